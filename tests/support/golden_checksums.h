#pragma once
// Whole frames compared against checksums stored in tests/golden/: one file per test, a line
// per case. MAREVANT_UPDATE_GOLDEN=1 rewrites the file instead of comparing; a frame that does
// not match is left as a PNG for inspection. While updating, MAREVANT_GOLDEN_PNG=<folder> also
// writes every case's frame there as a PNG, so that each can be looked at before it is stored.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/headless_platform.h"

namespace testing_support {

// FNV-1a over the frame's pixels.
std::string frameChecksum(const std::vector<uint32_t>& frame);

class GoldenChecksums {
public:
    // `fileName` inside the golden folder; PNGs of mismatches go to the current folder of now
    // (the game later moves into its own).
    explicit GoldenChecksums(const std::string& fileName);
    // Writes the file when updating.
    ~GoldenChecksums();
    GoldenChecksums(const GoldenChecksums&) = delete;
    GoldenChecksums& operator=(const GoldenChecksums&) = delete;

    bool updating() const { return update_; }
    // Records the checksum of the last presented frame as the case's; when not updating, adds
    // a test failure unless it matches the stored one.
    void checkFrame(const std::string& name, const plat::HeadlessPlatform& platform);

private:
    std::string path_, stem_;
    std::filesystem::path pngFolder_, updatePngFolder_;
    bool update_;
    std::map<std::string, std::string> stored_, seen_;
};

}  // namespace testing_support
