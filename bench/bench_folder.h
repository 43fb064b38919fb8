#pragma once
// A fresh current folder for one benchmark, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "sampledata/registry.h"

class BenchFolder {
public:
    // `fill` writes into the folder before it becomes the current one.
    template <class Fill>
    explicit BenchFolder(Fill fill) {
        std::string pattern = (std::filesystem::temp_directory_path() / "marevant-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        fill(path_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    BenchFolder() : BenchFolder([](const std::filesystem::path&) {}) {}
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    std::filesystem::path path_, previous_;
};

// The sample data set, written once for the whole program into a folder that stays the current
// one until it exits.
inline void useSampleData() {
    static BenchFolder folder([](const std::filesystem::path& path) { sample::generateSampleData(path); });
}
