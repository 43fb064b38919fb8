#pragma once
// The stage's result text: a headerless run of 52-byte lines, "DAT\SCEN\ResultMsg%04d.dat"
// numbered 1000 x scenario + 10 x stage + clear level.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr int kResultLineBytes = 52;
constexpr int kResultLeftBytes = 32;  // the left half of a line; the rest goes right

#pragma pack(push, 1)
struct ResultMessageLine {
    char text[kResultLineBytes];  // Shift-JIS, ends at its first zero or the record's end
};
#pragma pack(pop)
static_assert(sizeof(ResultMessageLine) == 52);

std::string resultMessageFileName(int scenario, int stage, int clearLevel);

// Whole records only: a trailing part of a record is ignored.
std::vector<ResultMessageLine> parseResultMessage(std::span<const uint8_t> bytes);

struct ResultMessageRead {
    int32_t count = -1;  // -1 when the file does not exist; 0 when it cannot be read
    std::vector<ResultMessageLine> lines;
};
ResultMessageRead readResultMessageFile(std::string_view gamePath);

// The line's text split at byte 32, whatever character that falls in.
std::string_view resultLineLeft(const ResultMessageLine& line);
std::string_view resultLineRight(const ResultMessageLine& line);
