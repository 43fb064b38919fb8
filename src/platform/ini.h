#pragma once
// Integer lookup in INI text, as Windows' GetPrivateProfileIntA answers it: section and key
// matched without regard to case, first match wins, blanks around names and values ignored,
// ';' starts a comment line, the value's leading decimal integer with its sign (a value
// without digits is 0); a missing file, section, key or an empty value gives the default.
#include <cstdint>
#include <span>
#include <string_view>

namespace plat {
int profileInt(std::span<const uint8_t> text, std::string_view section, std::string_view key, int defaultValue);
// gamePath goes through the path resolver; a missing file gives the default.
int profileIntFromFile(std::string_view gamePath, std::string_view section, std::string_view key, int defaultValue);
}  // namespace plat
