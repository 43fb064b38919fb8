/*
 * Runs a check in a child process with a size-limited tmpfs mounted over a folder. Helpers use up
 * that file system's inodes or its blocks, so the check sees a full file system.
 */
#include "support/small_file_system.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "support/child_process.h"

namespace testing_support {

namespace {
// What the child says when the file system could not be mounted; no check returns it.
constexpr char kNotMounted[] = "\x01not mounted";
}  // namespace

std::optional<std::string> onSmallFileSystem(const std::filesystem::path& folder, SmallFileSystem size,
                                             const std::function<std::string()>& check) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // tmpfs options: the size in bytes as pages times the page size, and the inode count from
    // files.
    const std::string options =
        "size=" + std::to_string(size.pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE))) + ",nr_inodes=" + std::to_string(size.files);
    const std::string answer = inChild([&]() -> std::string {
        // Private, so that the mount does not spread to the rest of the machine.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            return kNotMounted;
        return check();
    });
    // The marker means the mount failed, which callers receive as no result rather than as a
    // check's answer.
    if (answer == kNotMounted) return std::nullopt;
    return answer;
}

std::string takeEveryFreeFile(const std::filesystem::path& folder) {
    for (int i = 0; i < 100000; ++i) {
        const int fd = ::open((folder / ("inode" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Running out with ENOSPC counts as success; any other error is reported.
        if (fd < 0) return errno == ENOSPC ? "" : "a file could not be made for another reason than room";
        ::close(fd);
    }
    return "the file system took every file made";
}

std::string takeFreeBlocks(const std::filesystem::path& folder, size_t freePages) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "no filler file";
    const std::vector<char> block(page, 'f');
    off_t size = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        // Writing whole pages until the file system is full leaves no free block.
        if (n < 0 && errno == ENOSPC) break;
        // A short write that is not ENOSPC also ends here as a failure.
        if (n != static_cast<ssize_t>(block.size())) {
            ::close(fd);
            return "the filler was cut short for another reason than room";
        }
        size += n;
    }
    const off_t freed = static_cast<off_t>(freePages * page);
    // Shrinking the filler frees exactly freePages pages: 10 pages written with freePages 2 leaves
    // 8.
    const bool cut = freed <= size && ::ftruncate(fd, size - freed) == 0;
    ::close(fd);
    return cut ? "" : "the filler could not free the pages asked for";
}

}  // namespace testing_support
