#pragma once
// Time-stamped diagnostic lines appended to "★debugLog.txt" in the current folder, written only
// when the debug switch file was present at start-up. The file is opened and closed for every
// line, so the log survives a crash.
#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"

class DebugLog {
public:
    using Clock = std::function<plat::LocalTime()>;

    // With debugMode set, creates the log when it does not exist; an existing log is appended to.
    // When something other than a regular file has the log's name, the log is off.
    DebugLog(bool debugMode, Clock clock);
    virtual ~DebugLog() = default;

    // Appends the time stamp, the text (CP932, unchanged) and CRLF. True when the log is off or
    // the line was written; false when the file cannot be opened or is no longer a regular file.
    bool write(std::string_view text);
    // Writes "YYYY/MM/DD hh:mm:ss " and a terminating zero; returns its length, or 0 (and writes
    // nothing) when the buffer is not larger than the stamp.
    size_t formatTimestamp(char* buffer, size_t bufferSize) const;

    // Whether lines are written: the switch, unless the log's name was taken at start-up.
    bool debugMode() const { return debugMode_; }
    // The log's game path (CP932).
    const std::string& fileName() const { return fileName_; }

private:
    bool debugMode_;
    Clock clock_;
    std::string fileName_;
};

// Writes one line formatted from a CP932 printf format, while `log` is given and on.
void writeLogLine(DebugLog* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
void writeLogLineV(DebugLog* log, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
