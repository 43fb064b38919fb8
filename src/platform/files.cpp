#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <system_error>

#include "platform/folder_scan.h"
#include "platform/sjis.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

// writeFileAtomic's temporary beside the file: "<name>.tmp<pid>".
constexpr char kTemporaryMark[] = ".tmp";

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

struct Split {
    bool absolute = false;
    std::vector<std::string> parts;
};

Split splitGamePath(std::string_view gamePath) {
    Split out;
    std::string cur;
    size_t i = 0;
    if (!gamePath.empty() && (gamePath[0] == '/' || gamePath[0] == '\\')) out.absolute = true;
    while (i < gamePath.size()) {
        auto b = static_cast<uint8_t>(gamePath[i]);
        // A trail byte of a two-byte character may be 0x5C; it is not a separator.
        if (isLeadByte(b) && i + 1 < gamePath.size()) {
            cur += gamePath[i];
            cur += gamePath[i + 1];
            i += 2;
            continue;
        }
        if (b == '\\' || b == '/') {
            if (!cur.empty() && cur != ".") out.parts.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(b);
        }
        ++i;
    }
    if (!cur.empty() && cur != ".") out.parts.push_back(cur);
    return out;
}

// Candidate spellings of one component on disk: UTF-8, and the raw bytes when they differ.
std::vector<std::string> spellings(const std::string& component) {
    if (isAscii(component)) return {component};
    return {cp932ToUtf8(component), component};
}

std::optional<fs::path> findChild(const fs::path& dir, const std::string& component) {
    std::error_code ec;
    auto names = spellings(component);
    for (const auto& n : names) {
        fs::path p = dir / n;
        if (fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec) return p;
    }
    if (component == "..") return dir / "..";
    const auto entries = folderNames(dir);
    if (!entries) return std::nullopt;
    for (const auto& name : *entries)
        for (const auto& n : names)
            if (equalsIgnoreAsciiCase(name, n)) return dir / name;
    return std::nullopt;
}

fs::path rootOf(const Split& s) { return s.absolute ? fs::path("/") : fs::path(); }

}  // namespace

std::optional<fs::path> resolveExisting(std::string_view gamePath) {
    Split s = splitGamePath(gamePath);
    if (s.parts.empty()) return std::nullopt;
    fs::path cur = rootOf(s);
    for (const auto& part : s.parts) {
        auto next = findChild(cur, part);
        if (!next) return std::nullopt;
        cur = *next;
    }
    return cur;
}

fs::path resolveForWrite(std::string_view gamePath) {
    Split s = splitGamePath(gamePath);
    fs::path cur = rootOf(s);
    bool found = true;
    for (const auto& part : s.parts) {
        if (found) {
            if (auto next = findChild(cur, part)) {
                cur = *next;
                continue;
            }
            found = false;
        }
        cur /= spellings(part).front();
    }
    return cur;
}

bool fileExists(std::string_view gamePath) {
    auto p = resolveExisting(gamePath);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

namespace {

// An open regular file, non-blocking, so that opening a FIFO returns at once; -1 for anything else.
int openRegular(const fs::path& path, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Up to `size` bytes from the start of `fd`, which it closes.
std::optional<std::vector<uint8_t>> readAndClose(int fd, size_t size) {
    std::vector<uint8_t> bytes(size);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;  // a file that shrank meanwhile gives what was there
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> readRegularFile(const fs::path& path, size_t maxBytes) {
    struct stat st {};
    const int fd = openRegular(path, st);
    if (fd < 0) return std::nullopt;
    return readAndClose(fd, std::min(static_cast<size_t>(st.st_size), maxBytes));
}

std::optional<std::vector<uint8_t>> readWholeFile(std::string_view gamePath, uint64_t maxBytes) {
    auto p = resolveExisting(gamePath);
    if (!p) return std::nullopt;
    struct stat st {};
    const int fd = openRegular(*p, st);
    if (fd < 0) return std::nullopt;
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > maxBytes) {
        ::close(fd);
        std::fprintf(stderr, "marevant: %s: %llu bytes, longer than any file of its kind (%llu); refused as broken\n",
                     cp932ToUtf8(gamePath).c_str(), static_cast<unsigned long long>(size),
                     static_cast<unsigned long long>(maxBytes));
        return std::nullopt;
    }
    return readAndClose(fd, static_cast<size_t>(size));
}

std::optional<std::vector<uint8_t>> readFilePrefix(std::string_view gamePath, size_t maxBytes) {
    auto p = resolveExisting(gamePath);
    if (!p) return std::nullopt;
    return readRegularFile(*p, maxBytes);
}

InputFile::InputFile(std::string_view gamePath) {
    if (auto p = resolveExisting(gamePath)) open(*p);
}

InputFile::InputFile(Resolved file) { open(file.path); }

void InputFile::open(const fs::path& path) {
    // Non-blocking, so that opening a FIFO cannot wait for a writer.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) return;
    struct stat st{};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    size_ = static_cast<uint64_t>(st.st_size);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

size_t InputFile::readAt(uint64_t offset, std::span<uint8_t> out) {
    size_t got = 0;
    while (fd_ >= 0 && got < out.size()) {
        ssize_t n = ::pread(fd_, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

namespace {

// The pieces go in batches of a fixed array: nothing is allocated while a file is open, so that
// running out of memory cannot leave a temporary behind.
bool writeAll(int fd, ByteSpans pieces) {
    constexpr size_t kBatch = 64;
    iovec vectors[kBatch];
    size_t next = 0;  // the first piece not yet in a batch
    for (;;) {
        size_t count = 0;
        for (; next < pieces.size() && count < kBatch; ++next)
            if (!pieces[next].empty()) vectors[count++] = {const_cast<uint8_t*>(pieces[next].data()), pieces[next].size()};
        if (count == 0) return true;
        size_t first = 0;
        while (first < count) {
            ssize_t n = ::writev(fd, vectors + first, static_cast<int>(count - first));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            // Step past what was written, possibly in the middle of a piece.
            auto done = static_cast<size_t>(n);
            while (first < count && done >= vectors[first].iov_len) done -= vectors[first++].iov_len;
            if (done > 0) {
                vectors[first].iov_base = static_cast<uint8_t*>(vectors[first].iov_base) + done;
                vectors[first].iov_len -= done;
            }
        }
    }
}

// Flushes a folder's entries (a file renamed into it, a folder made in it) to the disk. A file
// system that cannot sync a folder has nothing to flush; a folder we may not read cannot be
// synced and is taken as it is.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

// The file a write goes to: symbolic links are followed to their end, so that a link stays and
// its target gets the content. A loop is no file to write.
std::optional<fs::path> followLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) return path;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec) return std::nullopt;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return std::nullopt;
}

// A read-only file: no write bit at all (root would write it regardless), or none for us. The
// refusal leaves its reason in errno, as a failed call would.
bool refusesWrites(const fs::path& file, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        errno = EACCES;
        return true;
    }
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

// The old file's bytes past new content kept by keepLongerTail are copied into the new file up to
// this length; a file padded far beyond its record is not copied whole.
constexpr uint64_t kLargestCopiedTail = uint64_t{1} << 20;

// `size` bytes of a regular file from `offset`, all of them or none.
bool readRange(const fs::path& file, uint64_t offset, uint64_t size, std::vector<uint8_t>& out) {
    InputFile in(InputFile::Resolved{file});
    out.resize(static_cast<size_t>(size));
    out.resize(in.readAt(offset, out));
    return out.size() == size;
}

// A fresh temporary, never through a link. One already there under our process id was left by
// a killed write of an earlier process with the same id (one copy of the game runs at a time).
int openTemporary(const fs::path& tmp, mode_t mode) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), kFlags, mode);
    if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), kFlags, mode);
    return fd;
}

// A file of `total` bytes would pass the file-size limit (errno EFBIG): refused before any byte is
// written, since the write that crosses it raises SIGXFSZ, which kills a program that has not set
// it aside.
bool beyondFileSizeLimit(uint64_t total) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || total <= limit.rlim_cur) return false;
    errno = EFBIG;
    return true;
}

// A write that runs out of room.
bool isNoRoom(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Writes zeros over [from, to) of the file; 0 or the error that stopped it.
int writeZeros(int fd, off_t from, off_t to) {
    static constexpr uint8_t kZeros[65536] = {};
    for (off_t at = from; at < to;) {
        const ssize_t n = ::pwrite(fd, kZeros, static_cast<size_t>(std::min<off_t>(to - at, sizeof kZeros)), at);
        if (n > 0) at += n;
        else if (n == 0) return ENOSPC;
        else if (errno != EINTR) return errno;
    }
    return 0;
}

// Where the file system cannot allocate: the holes inside the first `total` bytes (a copy made
// sparse has them) and the new length past the old end are written as zeros, which changes no
// byte that reads back. 0 or the error that stopped it.
int writeBlocksOut(int fd, off_t size, off_t total) {
    const off_t inside = std::min(size, total);
    // Looking for holes moves the file's offset, from which the content is then written.
    const off_t offset = ::lseek(fd, 0, SEEK_CUR);
    for (off_t at = 0; at < inside;) {
        const off_t hole = ::lseek(fd, at, SEEK_HOLE);
        if (hole < 0 || hole >= inside) break;  // no way to find holes, or none left
        off_t data = ::lseek(fd, hole, SEEK_DATA);
        if (data < 0) data = size;  // a hole to the end
        if (const int error = writeZeros(fd, hole, std::min(data, inside))) return error;
        at = data;
    }
    if (::lseek(fd, offset, SEEK_SET) != offset) return errno;
    if (const int error = writeZeros(fd, size, total)) return error;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Makes the file, `size` bytes long, hold `total` bytes before any of its bytes is overwritten, so
// that a full disk, a quota or the file-size limit refuses the write with the old file whole.
// Every block of the new length is allocated, holes inside the old length too: a write into a
// hole needs a new block as surely as one past the end.
bool makeRoom(int fd, off_t size, off_t total) {
    // A write past the file-size limit would stop there, even inside the old length.
    if (beyondFileSizeLimit(total)) return false;
    if (total == 0) return true;
    int error = ::fallocate(fd, 0, 0, total) == 0 ? 0 : errno;
    if (error == EOPNOTSUPP || error == ENOSYS) error = writeBlocksOut(fd, size, total);
    if (error == 0) return true;
    // What was grown before the failure goes again; no old byte was touched.
    while (total > size && ::ftruncate(fd, size) != 0 && errno == EINTR) {
    }
    errno = error;
    return false;
}

// Where no temporary can be made or filled beside the file, the file itself is rewritten: not
// atomic, but the write is not lost, and no old byte goes before the new length has room.
// With keepTail the file keeps its length: the bytes past the new content stay where they lie.
bool writeInPlace(const fs::path& file, ByteSpans all, bool keepTail = false) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    off_t total = 0;
    for (const auto& piece : all) total += static_cast<off_t>(piece.size());
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && makeRoom(fd, st.st_size, total) && writeAll(fd, all) &&
              (keepTail || ::ftruncate(fd, total) == 0) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace

bool ensureFolder(std::string_view gamePath) {
    const fs::path p = resolveForWrite(gamePath);
    std::error_code ec;
    if (fs::is_directory(p, ec)) return true;
    // The folders to make, deepest first.
    std::vector<fs::path> made{p};
    while (made.back().has_parent_path() && !fs::exists(made.back().parent_path(), ec)) made.push_back(made.back().parent_path());
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p, ec)) return false;
    // Each new folder's entry flushed, from the folder holding the first one down.
    bool ok = syncFolder(made.back().parent_path());
    for (size_t i = made.size() - 1; i > 0; --i) ok = syncFolder(made[i]) && ok;
    return ok;
}

bool writeFileAtomic(const fs::path& path, ByteSpans pieces, bool keepLongerTail) {
    const auto target = followLinks(path);
    if (!target) {
        errno = ELOOP;
        return false;
    }
    struct stat old {};
    const bool replacing = ::stat(target->c_str(), &old) == 0;
    // Only a regular file is replaced: a folder, a device, a FIFO or a socket stays as it is.
    if (replacing && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : ENODEV;
        return false;
    }
    if (replacing && refusesWrites(*target, old)) return false;
    size_t total = 0;
    for (const auto& piece : pieces) total += piece.size();
    std::vector<std::span<const uint8_t>> all(pieces.begin(), pieces.end());
    std::vector<uint8_t> tail;
    if (keepLongerTail && replacing && static_cast<uint64_t>(old.st_size) > total) {
        const uint64_t tailSize = static_cast<uint64_t>(old.st_size) - total;
        // A tail too long to copy is kept where it lies, and only the content is rewritten, in place.
        if (tailSize > kLargestCopiedTail) return writeInPlace(*target, pieces, true);
        if (!readRange(*target, total, tailSize, tail)) return false;
        all.emplace_back(tail);
    }
    if (beyondFileSizeLimit(total + tail.size())) return false;
    fs::path tmp = *target;
    tmp += kTemporaryMark + std::to_string(::getpid());
    const fs::path folder = target->parent_path();
    // The new file keeps the old one's mode (past the umask); a new one is 0644 less the umask.
    const mode_t mode = replacing ? old.st_mode & 07777 : 0644;
    const int fd = openTemporary(tmp, mode);
    if (fd < 0) return replacing && writeInPlace(*target, all);
    bool ok = !replacing || ::fchmod(fd, mode) == 0;
    ok = ok && writeAll(fd, all);
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        const int error = errno;
        ::unlink(tmp.c_str());
        // On a full disk the old file's own blocks still take new content that fits in them.
        if (replacing && isNoRoom(error) && total + tail.size() <= static_cast<uint64_t>(old.st_size)) return writeInPlace(*target, all);
        errno = error;
        return false;
    }
    if (std::rename(tmp.c_str(), target->c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        errno = error;
        return false;
    }
    return syncFolder(folder);
}

bool writeFileAtomic(std::string_view gamePath, ByteSpans pieces, bool keepLongerTail) {
    return writeFileAtomic(resolveForWrite(gamePath), pieces, keepLongerTail);
}

bool writeFileAtomic(const fs::path& path, std::span<const uint8_t> bytes, bool keepLongerTail) {
    const std::span<const uint8_t> pieces[] = {bytes};
    return writeFileAtomic(path, ByteSpans(pieces), keepLongerTail);
}

namespace {

// The name a temporary ("<name>.tmp<process id>") was written for, or nothing when `fileName`
// is not one.
std::optional<std::string_view> temporaryOf(std::string_view fileName) {
    const size_t mark = fileName.rfind(kTemporaryMark);
    if (mark == std::string_view::npos) return std::nullopt;
    const std::string_view digits = fileName.substr(mark + sizeof kTemporaryMark - 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return fileName.substr(0, mark);
}

// Whether the process a temporary names ("<name>.tmp<process id>") may still be writing it: one
// that runs (ours aside: we leave none of our own behind), also another user's, which we may not
// signal. A number no process can have names none.
bool writerMayRun(std::string_view fileName) {
    const std::string_view digits = fileName.substr(fileName.rfind(kTemporaryMark) + sizeof kTemporaryMark - 1);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid == ::getpid()) return false;
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Removes the regular files of a folder ("" for the current one) whose names `isStale` picks; a
// link, a folder or a device of such a name is left alone. The number removed.
template <class Picks>
int removeFromFolder(std::string_view folderGamePath, Picks isStale) {
    const auto folder = folderGamePath.empty() ? std::optional<fs::path>(".") : resolveExisting(folderGamePath);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return 0;
    int removed = 0;
    const auto names = folderNames(*folder);
    for (const auto& name : names ? *names : std::vector<std::string>{}) {
        const fs::path path = *folder / name;
        std::error_code typeError;
        if (fs::symlink_status(path, typeError).type() != fs::file_type::regular || !isStale(name)) continue;
        if (fs::remove(path, typeError)) ++removed;
    }
    return removed;
}

}  // namespace

bool isWriteTemporaryName(std::string_view fileName, std::string_view endOfName) {
    const auto name = temporaryOf(fileName);
    return name && name->size() >= endOfName.size() &&
           equalsIgnoreAsciiCase(name->substr(name->size() - endOfName.size()), endOfName);
}

int removeWriteTemporaries(std::string_view folderGamePath, std::string_view endOfName) {
    return removeFromFolder(folderGamePath,
                            [&](std::string_view name) { return isWriteTemporaryName(name, endOfName) && !writerMayRun(name); });
}

int removeWriteTemporariesOf(std::string_view folderGamePath, std::string_view fileName) {
    return removeFromFolder(folderGamePath, [&](std::string_view name) {
        const auto of = temporaryOf(name);
        return of && equalsIgnoreAsciiCase(*of, fileName) && !writerMayRun(name);
    });
}

bool writeFileAtomic(std::string_view gamePath, std::span<const uint8_t> bytes, bool keepLongerTail) {
    return writeFileAtomic(resolveForWrite(gamePath), bytes, keepLongerTail);
}

bool isConfinedGamePath(std::string_view gamePath) {
    if (gamePath.empty()) return false;
    Split s = splitGamePath(gamePath);
    if (s.absolute || s.parts.empty()) return false;
    if (gamePath.size() >= 2 && gamePath[1] == ':') return false;  // a drive letter
    for (const auto& part : s.parts)
        if (part == "..") return false;
    return true;
}

std::string joinGamePath(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out = folder;
    if (out.back() != '/' && out.back() != '\\') out += '/';
    out += name;
    return out;
}

}  // namespace plat
