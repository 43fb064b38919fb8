#pragma once
// Watches the program's fsync calls on folders: the folder and the names in it at that moment,
// so a test sees that a rename or a new folder was flushed, and after which step.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

struct FolderSync {
    std::filesystem::path folder;  // absolute, as the kernel names it
    std::set<std::string> names;
};

// Records while it lives (one at a time).
class FolderSyncRecorder {
public:
    FolderSyncRecorder();
    ~FolderSyncRecorder();
    FolderSyncRecorder(const FolderSyncRecorder&) = delete;
    FolderSyncRecorder& operator=(const FolderSyncRecorder&) = delete;

    std::vector<FolderSync> syncs() const;
    // The names the last sync of `folder` saw, or nothing when it was never synced.
    std::optional<std::set<std::string>> lastSyncOf(const std::filesystem::path& folder) const;
};

}  // namespace testing_support
