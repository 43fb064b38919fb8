#include "app/debug_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/sjis.h"

namespace {

constexpr size_t kStampBufferSize = 50;

}  // namespace

DebugLog::DebugLog(bool debugMode, Clock clock)
    : debugMode_(debugMode), clock_(std::move(clock)), fileName_(plat::sj("★debugLog.txt")) {
    if (!debugMode_) return;
    if (std::FILE* f = std::fopen(plat::resolveForWrite(fileName_).c_str(), "ab")) std::fclose(f);
}

size_t DebugLog::formatTimestamp(char* buffer, size_t bufferSize) const {
    const plat::LocalTime t = clock_ ? clock_() : plat::LocalTime{};
    char stamp[kStampBufferSize * 2];
    const int length = std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d ", t.year, t.month, t.day,
                                     t.hour, t.minute, t.second);
    if (length <= 0 || static_cast<size_t>(length) >= bufferSize) return 0;
    std::memcpy(buffer, stamp, static_cast<size_t>(length) + 1);
    return static_cast<size_t>(length);
}

bool DebugLog::write(std::string_view text) {
    if (!debugMode_) return true;
    std::string line;
    char stamp[kStampBufferSize];
    line.append(stamp, formatTimestamp(stamp, sizeof stamp));
    line.append(text);
    line.append("\r\n");
    std::FILE* f = std::fopen(plat::resolveForWrite(fileName_).c_str(), "ab");
    if (!f) return false;
    const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    return std::fclose(f) == 0 && written;
}

void writeLogLine(DebugLog* log, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLogLineV(log, format, args);
    va_end(args);
}

void writeLogLineV(DebugLog* log, const char* format, va_list args) {
    if (!log || !log->debugMode()) return;
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    log->write(text);
}
