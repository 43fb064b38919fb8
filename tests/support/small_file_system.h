#pragma once
// A small file system of the test's own: a tmpfs of a few pages and files, mounted on a folder in
// a child process's own mount namespace, so that only that child sees it and it goes with the
// child. Mounting needs root (or a user namespace that allows it); where it cannot be done, the
// test says so and skips.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

struct SmallFileSystem {
    size_t pages = 64;  // of sysconf(_SC_PAGESIZE) bytes
    size_t files = 64;  // inodes, the root folder's among them
};

// Runs `check` in a child with the file system mounted on `folder` (made when missing). Nothing
// when it could not be mounted; otherwise what the check returned, as inChild gives it.
std::optional<std::string> onSmallFileSystem(const std::filesystem::path& folder, SmallFileSystem size,
                                             const std::function<std::string()>& check);

// Fills the file system holding `folder`: files until no new one can be made, or blocks (a file
// "filler" written until the disk is full, then cut so that `freePages` pages are free again).
// What went wrong, empty when nothing did.
std::string takeEveryFreeFile(const std::filesystem::path& folder);
std::string takeFreeBlocks(const std::filesystem::path& folder, size_t freePages);

}  // namespace testing_support
