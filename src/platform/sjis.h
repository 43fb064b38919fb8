#pragma once
// Game text is Shift-JIS (code page 932) bytes; UTF-8 only at the edges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// 0x81-0x9F and 0xE0-0xFC start a two-byte character.
constexpr bool isLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Unconvertible characters become '?'.
std::string utf8ToCp932(std::string_view utf8);
// Invalid bytes become U+FFFD.
std::string cp932ToUtf8(std::string_view cp932);
// One code point per character; a lone lead byte at the end or an invalid pair gives U+FFFD.
std::vector<char32_t> cp932ToCodePoints(std::string_view cp932);
// Decodes one character starting at s[pos]; sets `length` to 1 or 2 bytes consumed.
char32_t cp932CharAt(std::string_view s, size_t pos, size_t& length);

// The longest prefix of at most maxBytes that does not split a two-byte character.
size_t cp932FitLength(std::string_view s, size_t maxBytes);
std::string truncateCp932(std::string_view s, size_t maxBytes);
// Bytes of a fixed-size, zero-terminated field, stopping at the field's end when unterminated.
std::string_view fieldText(const char* field, size_t fieldSize);
// Copies text into a fixed field of `fieldSize` bytes, zero-terminated, cut at a character boundary.
void copyToField(char* field, size_t fieldSize, std::string_view text);

// A UTF-8 literal converted to CP932 once and kept: sj("艦隊").
const std::string& sj(const char* utf8Literal);

}  // namespace plat
