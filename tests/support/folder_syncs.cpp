/*
 * Replaces fsync so that, while a FolderSyncRecorder lives, each fsync of a directory descriptor
 * first records the folder's path and the names it then holds. The real fsync runs afterwards. The
 * recording flag and the list are shared under one mutex.
 */
#include "support/folder_syncs.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <mutex>
#include <string>

namespace {

std::mutex recordLock;
bool recording = false;
std::vector<testing_support::FolderSync> recorded;

// Descriptors that are not folders, or that fstat rejects, are ignored. The error_code forms mean
// a failed link read or listing leaves an empty path or a partial name set rather than throwing.
void noteSync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return;
    std::error_code ec;
    testing_support::FolderSync sync{std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec), {}};
    for (std::filesystem::directory_iterator it(sync.folder, ec), end; !ec && it != end; it.increment(ec))
        sync.names.insert(it->path().filename().string());
    recorded.push_back(std::move(sync));
}

}  // namespace

// Takes the place of the C library's fsync in the test program, and calls it.
extern "C" int fsync(int fd) {
    // Looked up once; RTLD_NEXT finds the next definition of fsync after this program's, normally
    // the C library's.
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    {
        std::lock_guard<std::mutex> hold(recordLock);
        if (recording) noteSync(fd);
    }
    // The real call runs outside the lock, so a slow flush does not hold up other recording
    // threads.
    return real(fd);
}

namespace testing_support {

// Starting a recorder drops whatever an earlier one left.
FolderSyncRecorder::FolderSyncRecorder() {
    std::lock_guard<std::mutex> hold(recordLock);
    recorded.clear();
    recording = true;
}

FolderSyncRecorder::~FolderSyncRecorder() {
    std::lock_guard<std::mutex> hold(recordLock);
    recording = false;
    recorded.clear();
}

// Returns a copy, so callers use the records without holding the lock.
std::vector<FolderSync> FolderSyncRecorder::syncs() const {
    std::lock_guard<std::mutex> hold(recordLock);
    return recorded;
}

std::optional<std::set<std::string>> FolderSyncRecorder::lastSyncOf(const std::filesystem::path& folder) const {
    const std::vector<FolderSync> all = syncs();
    // Made canonical to match the absolute, link-resolved path read from /proc. The search runs
    // from the newest record back, so it finds the latest sync.
    const auto wanted = std::filesystem::weakly_canonical(folder);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->folder == wanted) return it->names;
    return std::nullopt;
}

}  // namespace testing_support
