/*
 * Converts text between UTF-8 and CP932 through iconv, decodes CP932 one character at a time, and
 * cuts CP932 text at character boundaries for fixed-size, zero-terminated fields. convert is the
 * single iconv loop. cp932CharAt runs it on a one- or two-byte unit to get UTF-32LE.
 * cp932ToCodePoints walks a string with cp932CharAt, and cp932ToUtf8 encodes those code points
 * itself. cp932FitLength underlies both truncateCp932 and copyToField. sj keeps each converted
 * literal in a static map for the life of the process.
 */
#include "platform/sjis.h"

#include <iconv.h>

#include <cstring>
#include <unordered_map>

namespace plat {

namespace {

// Converts with iconv, replacing each unconvertible input unit by `replacement`.
std::string convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
                    size_t skipUnit) {
    iconv_t cd = iconv_open(to, from);
    // When iconv cannot open the pair of encodings, the input comes back unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    out.reserve(in.size() * 2);
    char buf[256];
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    while (inLeft > 0) {
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // Output is appended after every call, so on E2BIG the loop simply continues with the
        // buffer empty again.
        out.append(buf, static_cast<size_t>(outPtr - buf));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // Invalid or incomplete sequence: replace and skip one unit.
            out.append(replacement);
            size_t skip = skipUnit;
            // With skipUnit 0 the UTF-8 lead byte gives the length, for example 0xE3 gives 3.
            if (skipUnit == 0) {  // UTF-8: skip the whole sequence
                auto b = static_cast<uint8_t>(*inPtr);
                skip = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            }
            // Capped at what is left, so a sequence cut off at the end cannot move past the input.
            if (skip > inLeft) skip = inLeft;
            inPtr += skip;
            inLeft -= skip;
            // Resets the shift state before conversion resumes after the skipped bytes.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string utf8ToCp932(std::string_view utf8) { return convert("CP932", "UTF-8", utf8, "?", 0); }

char32_t cp932CharAt(std::string_view s, size_t pos, size_t& length) {
    length = 1;
    if (pos >= s.size()) return 0;
    auto b = static_cast<uint8_t>(s[pos]);
    if (b < 0x80) return b;
    std::string_view unit;
    if (isLeadByte(b)) {
        // A lead byte with no trail byte gives U+FFFD and consumes only that byte.
        if (pos + 1 >= s.size()) return 0xFFFD;
        length = 2;
        unit = s.substr(pos, 2);
    } else {
        unit = s.substr(pos, 1);  // half-width katakana 0xA1-0xDF, else invalid
    }
    // The replacement is U+FFFD as four UTF-32LE bytes; each bad unit skips one byte.
    std::string u = convert("UTF-32LE", "CP932", unit, std::string("\xFD\xFF\x00\x00", 4), 1);
    // Fewer than four bytes means no code point came out.
    if (u.size() < 4) return 0xFFFD;
    char32_t cp = static_cast<uint8_t>(u[0]) | (static_cast<uint8_t>(u[1]) << 8) | (static_cast<uint8_t>(u[2]) << 16) |
                  (static_cast<char32_t>(static_cast<uint8_t>(u[3])) << 24);
    return cp;
}

std::vector<char32_t> cp932ToCodePoints(std::string_view s) {
    std::vector<char32_t> out;
    // Advances by the length cp932CharAt reports, so 'A' followed by one two-byte character gives
    // two code points from three bytes.
    for (size_t i = 0; i < s.size();) {
        size_t len = 1;
        out.push_back(cp932CharAt(s, i, len));
        i += len;
    }
    return out;
}

std::string cp932ToUtf8(std::string_view s) {
    std::string out;
    for (char32_t cp : cp932ToCodePoints(s)) {
        // Standard UTF-8 by range, for example U+3042 becomes E3 81 82.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

size_t cp932FitLength(std::string_view s, size_t maxBytes) {
    size_t i = 0;
    while (i < s.size()) {
        // The length comes from the lead byte alone; the trail byte is not checked here.
        size_t len = isLeadByte(static_cast<uint8_t>(s[i])) ? 2 : 1;
        // Stops before a character that would pass maxBytes or lacks its trail byte. Example: 'A'
        // and two two-byte characters with maxBytes 4 gives 3.
        if (i + len > maxBytes || i + len > s.size()) break;
        i += len;
    }
    return i;
}

std::string truncateCp932(std::string_view s, size_t maxBytes) { return std::string(s.substr(0, cp932FitLength(s, maxBytes))); }

std::string_view fieldText(const char* field, size_t fieldSize) {
    // An unterminated field is taken whole, up to fieldSize.
    const void* end = std::memchr(field, 0, fieldSize);
    return {field, end ? static_cast<size_t>(static_cast<const char*>(end) - field) : fieldSize};
}

void copyToField(char* field, size_t fieldSize, std::string_view text) {
    if (fieldSize == 0) return;
    // One byte is left for the terminator, so at most fieldSize - 1 text bytes fit.
    size_t n = cp932FitLength(text, fieldSize - 1);
    std::memcpy(field, text.data(), n);
    field[n] = 0;  // like strcpy: the bytes after the terminator stay as they were
}

const std::string& sj(const char* utf8Literal) {
    // Keyed by the text, not the pointer, so a string built at run time is converted right too.
    static std::unordered_map<std::string, std::string> cache;
    auto it = cache.find(utf8Literal);
    // The returned reference stays valid for later calls, since unordered_map keeps its elements
    // in place when it rehashes; entries are never removed.
    if (it == cache.end()) it = cache.emplace(utf8Literal, utf8ToCp932(utf8Literal)).first;
    return it->second;
}

}  // namespace plat
