// The loader the game uses, on a save file of arbitrary bytes: the input is laid over the counts
// of a valid empty save, so the fuzzer reaches the counts and the variable blocks behind the
// 8 MB of fixed blocks; the first two bytes pick how much of the empty save's counts stays
// before the rest of the input. The file is read through the loader's kept buffers, run after
// run, as loads follow one another in the game.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "state/save_files.h"

namespace {

constexpr size_t kCountsAt = kSaveFixedSize - sizeof(SaveCounts);

bool writeAllAt(int fd, const uint8_t* data, size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
        at += n;
    }
    return true;
}

// The save file, its fixed blocks written once; each run writes what follows them.
struct SaveOnDisk {
    SaveOnDisk() {
        std::string folder = (std::filesystem::temp_directory_path() / "marevant-fuzz-save-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        path = folder + "/fuzz.sav";
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || !writeAllAt(fd, emptySave.data(), kCountsAt, 0)) std::abort();
    }
    ~SaveOnDisk() {
        ::close(fd);
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ec);
    }
    const std::vector<uint8_t> emptySave = buildSaveFile(SaveStamp{}, "fuzz", nullptr);
    std::string path;
    int fd = -1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SaveOnDisk save;
    if (size < 2) return 0;
    const size_t kept = (data[0] | data[1] << 8) % (sizeof(SaveCounts) + 1);
    if (!writeAllAt(save.fd, save.emptySave.data() + kCountsAt, kept, kCountsAt) ||
        !writeAllAt(save.fd, data + 2, size - 2, static_cast<off_t>(kCountsAt + kept)) ||
        ::ftruncate(save.fd, static_cast<off_t>(kCountsAt + kept + size - 2)) != 0)
        std::abort();
    int32_t clearLevel = 0;
    if (readSaveFileAt(save.path, clearLevel, nullptr)) {
        volatile size_t sink = eventMessages.size() + eventVariables.size() + eventFlags.size() + messageLog.size();
        for (const auto& side : fleetTrails)
            for (const auto& trail : side) sink = sink + trail.size();
        (void)sink;
    }
    return 0;
}
