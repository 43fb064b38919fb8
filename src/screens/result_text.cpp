/*
 * Names, reads and splits the stage's result text. A file is cut into fixed 52-byte records, and
 * each record is shown as two strings split at a fixed byte. Reading distinguishes a missing file
 * from one that could not be read, through the count.
 */
#include "screens/result_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "state/data_file_limits.h"

std::string resultMessageFileName(int scenario, int stage, int clearLevel) {
    char name[48];
    // For example, scenario 1, stage 2 and clear level 3 give 1023, which becomes
    // "ResultMsg1023.dat".
    std::snprintf(name, sizeof name, "DAT\\SCEN\\ResultMsg%04d.dat", 1000 * scenario + 10 * stage + clearLevel);
    return name;
}

std::vector<ResultMessageLine> parseResultMessage(std::span<const uint8_t> bytes) {
    // 110 bytes, for example, give 2 lines, and the last 6 bytes are dropped.
    std::vector<ResultMessageLine> lines(bytes.size() / kResultLineBytes);
    // A straight copy works because the record is a packed array of 52 chars.
    if (!lines.empty()) std::memcpy(lines.data(), bytes.data(), lines.size() * kResultLineBytes);
    return lines;
}

ResultMessageRead readResultMessageFile(std::string_view gamePath) {
    ResultMessageRead read;
    if (!plat::fileExists(gamePath)) return read;
    read.count = 0;
    // A file that is there but cannot be read shows no lines.
    if (auto bytes = plat::readWholeFile(gamePath, kResultTextFileLimit)) {
        read.lines = parseResultMessage(*bytes);
        read.count = static_cast<int32_t>(read.lines.size());
    }
    return read;
}

namespace {
size_t lineLength(const ResultMessageLine& line) {
    // The text runs to the first zero byte, or fills all 52 bytes when there is none.
    const void* zero = std::memchr(line.text, 0, kResultLineBytes);
    return zero ? static_cast<size_t>(static_cast<const char*>(zero) - line.text) : kResultLineBytes;
}
}  // namespace

std::string_view resultLineLeft(const ResultMessageLine& line) {
    return {line.text, std::min<size_t>(lineLength(line), kResultLeftBytes)};
}

std::string_view resultLineRight(const ResultMessageLine& line) {
    const size_t length = lineLength(line);
    // A line of 40 bytes gives a right half of 8 bytes. A line of 32 bytes or fewer gives an empty
    // right half.
    return length > kResultLeftBytes ? std::string_view(line.text + kResultLeftBytes, length - kResultLeftBytes) : std::string_view();
}
