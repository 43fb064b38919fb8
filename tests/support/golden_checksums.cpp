/*
 * Hashes presented frames and compares each hash with a stored name-to-checksum file. When
 * MAREVANT_UPDATE_GOLDEN is set, it records the hashes instead and rewrites the file on
 * destruction, optionally saving each frame as a PNG in MAREVANT_GOLDEN_PNG.
 */
#include "support/golden_checksums.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

// This is 64-bit FNV-1a over each pixel's four bytes, lowest byte first, so the hash does not
// depend on the host's byte order. It is printed as hex without leading zeros.
std::string frameChecksum(const std::vector<uint32_t>& frame) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint32_t p : frame)
        for (int b = 0; b < 4; ++b) h = (h ^ ((p >> (8 * b)) & 0xFFu)) * 0x100000001b3ull;
    std::ostringstream s;
    s << std::hex << h;
    return s.str();
}

GoldenChecksums::GoldenChecksums(const std::string& fileName)
    : path_(std::string(MAREVANT_GOLDEN_DIR) + "/" + fileName),
      stem_(std::filesystem::path(fileName).stem().string()),
      pngFolder_(std::filesystem::current_path()),
      update_(std::getenv("MAREVANT_UPDATE_GOLDEN") != nullptr) {
    if (const char* folder = std::getenv("MAREVANT_GOLDEN_PNG"); update_ && folder && *folder) {
        updatePngFolder_ = folder;
        std::filesystem::create_directories(updatePngFolder_);
    }
    // A missing file leaves the stored map empty; each entry is a name followed by a checksum.
    std::ifstream in(path_);
    std::string name, sum;
    while (in >> name >> sum) stored_[name] = sum;
}

GoldenChecksums::~GoldenChecksums() {
    if (!update_) return;
    // Only the names checked in this run are written, sorted by name, so checksums of frames no
    // longer checked drop out.
    std::ofstream out(path_);
    for (const auto& [name, sum] : seen_) out << name << ' ' << sum << '\n';
}

void GoldenChecksums::checkFrame(const std::string& name, const plat::HeadlessPlatform& platform) {
    const std::string sum = frameChecksum(platform.frame());
    seen_[name] = sum;
    if (update_) {
        if (!updatePngFolder_.empty()) platform.saveFramePng((updatePngFolder_ / (stem_ + "_" + name + ".png")).string());
        return;
    }
    const auto stored = stored_.find(name);
    // A frame with no stored checksum counts as a failure, not a pass.
    if (stored == stored_.end()) {
        ADD_FAILURE() << name << " has no stored checksum in " << path_;
        return;
    }
    EXPECT_EQ(sum, stored->second) << name;
    // On a mismatch, the frame is saved in the current folder as <stem>_<name>.png so it can be
    // looked at.
    if (sum != stored->second) platform.saveFramePng((pngFolder_ / (stem_ + "_" + name + ".png")).string());
}

}  // namespace testing_support
