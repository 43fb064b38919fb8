/*
 * Reads one integer from an INI-style profile. profileIntFromFile loads the file, then profileInt
 * scans it line by line for the first section whose name matches, then for the first key in it
 * that matches, both with ASCII case ignored. A missing file, section or key, or an empty value,
 * gives defaultValue.
 */
#include "platform/ini.h"

#include <string>

#include "platform/files.h"

namespace plat {

namespace {

// A profile of a few keys; a file past this is no profile and reads as missing.
constexpr uint64_t kIniFileLimit = uint64_t{1} << 20;

std::string_view trim(std::string_view s) {
    // Newline is not a blank because lines are split on it first; dropping '\r' handles CRLF line
    // endings.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Only ASCII letters are folded; any other byte, CP932 included, must match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Reads an optional sign and the digits after it, stopping at the first non-digit: "12abc" gives
// 12 and "abc" gives 0. Because the value saturates and is then cut to 32 bits, "4294967295",
// "99999999999" and "-1" all give -1.
int leadingInteger(std::string_view v) {
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    int64_t value = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        value = value * 10 + (v[i] - '0');
        if (value > 0xFFFFFFFFLL) value = 0xFFFFFFFFLL;  // saturate; the result wraps to 32 bits like UINT
    }
    if (negative) value = -value;
    return static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(value)));
}

}  // namespace

int profileInt(std::span<const uint8_t> text, std::string_view section, std::string_view key, int defaultValue) {
    std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
    bool inSection = false;
    bool sectionSeen = false;
    size_t pos = 0;
    // Testing <= keeps the last line even when it lacks a final newline.
    while (pos <= all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = trim(all.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            // A name without ']' runs to the end of the line, so "[Game" still matches Game.
            std::string_view name = trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            // Only the first section of that name counts.
            inSection = !sectionSeen && sameIgnoringCase(name, section);
            if (inSection) sectionSeen = true;
            continue;
        }
        if (!inSection) continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // The first matching key decides the result; later lines with the same key are never read.
        if (!sameIgnoringCase(trim(line.substr(0, eq)), key)) continue;
        std::string_view value = trim(line.substr(eq + 1));
        if (value.empty()) return defaultValue;
        return leadingInteger(value);
    }
    return defaultValue;
}

int profileIntFromFile(std::string_view gamePath, std::string_view section, std::string_view key, int defaultValue) {
    // A file over 1 MiB is refused by readWholeFile and so gives the default.
    auto bytes = readWholeFile(gamePath, kIniFileLimit);
    if (!bytes) return defaultValue;
    return profileInt(*bytes, section, key, defaultValue);
}

}  // namespace plat
