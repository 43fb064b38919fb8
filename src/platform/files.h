#pragma once
// Game paths are Windows-style, relative to the current folder ("DAT\SCEN\x.dat"), in CP932
// bytes. The resolver maps them onto the file system: backslash to slash, then each component
// matched exactly, else without regard to ASCII case; names on disk are UTF-8 (a name stored
// as raw CP932 bytes is found too). An absolute path ("/...") is resolved the same way.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

std::optional<std::filesystem::path> resolveExisting(std::string_view gamePath);
// Where to write: existing folders found as above, missing components named in UTF-8.
std::filesystem::path resolveForWrite(std::string_view gamePath);
bool fileExists(std::string_view gamePath);
// The whole file, when it is no longer than `maxBytes`, the longest file of its kind that the
// caller takes. A longer one is broken (no real file of the kind is that long): it is refused, as
// a missing one is, before any byte is read or any room made, with a line naming it on standard
// error.
std::optional<std::vector<uint8_t>> readWholeFile(std::string_view gamePath, uint64_t maxBytes);
// Only the first maxBytes of the file, for a record whose file may carry a longer tail.
std::optional<std::vector<uint8_t>> readFilePrefix(std::string_view gamePath, size_t maxBytes);
// At most maxBytes of a regular file; anything else (a FIFO, a folder, a device) reads as missing,
// so a stray special file named like a data file never blocks the game.
std::optional<std::vector<uint8_t>> readRegularFile(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);
// A regular file open for reading; anything else (missing, a FIFO, a folder, a device) is not
// open, so no read can block on it.
class InputFile {
public:
    explicit InputFile(std::string_view gamePath);
    // A file already found on the disk.
    struct Resolved {
        const std::filesystem::path& path;
    };
    explicit InputFile(Resolved file);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    uint64_t size() const { return size_; }
    // Reads from `offset` until `out` is full or the file ends; the number of bytes read.
    size_t readAt(uint64_t offset, std::span<uint8_t> out);

private:
    void open(const std::filesystem::path& path);

    int fd_ = -1;
    uint64_t size_ = 0;
};

// Creates the folder (and its parents) when missing, each new folder flushed to the disk.
bool ensureFolder(std::string_view gamePath);

// Writes the whole file through a temporary file in the same folder, flushed and renamed over
// the old one, the folder then flushed, so a failed write leaves the old file as it was. With
// keepLongerTail, bytes of the old file beyond the new content are kept (past 1 MiB of them the
// content is rewritten in place instead, the tail where it lies). A read-only file is refused
// (errno EACCES); a symbolic link is written through (the link stays, its target is replaced beside
// it); the old file's mode is kept. Only a regular file is replaced: a folder (errno EISDIR), a
// device, a FIFO or a socket (ENODEV) at the end of the links is refused. When no temporary can
// be made beside an existing file, or one cannot be filled for want of room and the new content
// fits in the old file's length, the file itself is rewritten, once its new length has room:
// otherwise the write is refused (ENOSPC, EDQUOT, EFBIG) and the old file is untouched. Content
// past the file-size limit is refused (EFBIG) before any byte is written.
bool writeFileAtomic(std::string_view gamePath, std::span<const uint8_t> bytes, bool keepLongerTail = false);
bool writeFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, bool keepLongerTail = false);
// Whether `fileName` is such a temporary ("<name>.tmp<process id>") of a name ending in
// `endOfName` (ASCII case ignored).
bool isWriteTemporaryName(std::string_view fileName, std::string_view endOfName);
// Removes the temporaries of names ending in `endOfName` from a folder ("" for the current
// one) that a killed write left: only those whose process has ended (or has our id, which we
// never leave), since another copy of the game may be writing its own. Only regular files go.
// The number removed.
int removeWriteTemporaries(std::string_view folderGamePath, std::string_view endOfName);
// The same for the temporaries of the one file named `fileName` (ASCII case ignored).
int removeWriteTemporariesOf(std::string_view folderGamePath, std::string_view fileName);
// The same for content given as consecutive pieces, written as they lie, without joining them.
using ByteSpans = std::span<const std::span<const uint8_t>>;
bool writeFileAtomic(std::string_view gamePath, ByteSpans pieces, bool keepLongerTail = false);
bool writeFileAtomic(const std::filesystem::path& path, ByteSpans pieces, bool keepLongerTail = false);

// Whether a path taken from a data file stays inside the game's folder: relative, no drive,
// no ".." component.
bool isConfinedGamePath(std::string_view gamePath);

// Joins a folder and a game path ("folder" + "\" + name) for files in the program's folder.
std::string joinGamePath(const std::string& folder, std::string_view name);

}  // namespace plat
