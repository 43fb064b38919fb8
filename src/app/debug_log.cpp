/*
 * Appends timestamped lines to a debug log when debug mode is on. The log file is opened fresh for
 * every line and closed again, so no descriptor stays open. If the log's name is taken by
 * something other than a regular file, logging is turned off at construction. Each later open
 * checks the file type again. Formatted lines go through writeLogLine, which measures the text,
 * formats it and hands it to write.
 */
#include "app/debug_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/sjis.h"

namespace {

// The stamp "YYYY/MM/DD hh:mm:ss " is 20 characters, so it fits with room to spare.
constexpr size_t kStampBufferSize = 50;

// The log opened for appending, created when missing; -1 when it cannot be opened or is not a
// regular file. Opened without blocking, so that a FIFO of that name cannot hold the game up.
int openLog(const std::string& gamePath) {
    const int fd = ::open(plat::resolveForWrite(gamePath).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    // The check is made on the opened descriptor, so a name replaced by a FIFO or a folder after
    // construction is still refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A write cut short by a signal is retried. Partial writes loop on the rest, and a zero or
        // failed write stops with false.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

DebugLog::DebugLog(bool debugMode, Clock clock)
    : debugMode_(debugMode), clock_(std::move(clock)), fileName_(plat::sj("★debugLog.txt")) {
    if (!debugMode_) return;
    // Something other than a regular file under the log's name: the game runs without the log.
    struct stat st {};
    if (::stat(plat::resolveForWrite(fileName_).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        debugMode_ = false;
        return;
    }
    // Opening and closing once creates the file when it is missing.
    if (const int fd = openLog(fileName_); fd >= 0) ::close(fd);
}

size_t DebugLog::formatTimestamp(char* buffer, size_t bufferSize) const {
    const plat::LocalTime t = clock_ ? clock_() : plat::LocalTime{};
    // The buffer is twice the caller's size, so snprintf never truncates here. A stamp that would
    // not fit the caller's buffer yields 0, and the line goes out without a stamp.
    char stamp[kStampBufferSize * 2];
    const int length = std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d ", t.year, t.month, t.day,
                                     t.hour, t.minute, t.second);
    if (length <= 0 || static_cast<size_t>(length) >= bufferSize) return 0;
    std::memcpy(buffer, stamp, static_cast<size_t>(length) + 1);
    return static_cast<size_t>(length);
}

bool DebugLog::write(std::string_view text) {
    // Disabled logging counts as success. False means the open, a write or the close failed.
    if (!debugMode_) return true;
    std::string line;
    char stamp[kStampBufferSize];
    line.append(stamp, formatTimestamp(stamp, sizeof stamp));
    line.append(text);
    line.append("\r\n");
    const int fd = openLog(fileName_);
    if (fd < 0) return false;
    const bool written = writeAll(fd, line);
    return ::close(fd) == 0 && written;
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
    // The length is measured on a copy, because a va_list cannot be used again after vsnprintf has
    // read it.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // An empty result or a format error writes nothing.
    if (length <= 0) return;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    log->write(text);
}
