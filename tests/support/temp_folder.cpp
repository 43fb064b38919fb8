#include "support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "sampledata/registry.h"

namespace fs = std::filesystem;

namespace testing_support {

namespace {
// The sample data set is written once and copied into each folder: by the test run for all its
// processes when it names the folder in MAREVANT_SAMPLE_DATA, else once per process.
const fs::path& sampleTemplate() {
    // A set written for this process alone goes when the process ends.
    static struct Owned {
        fs::path path;
        ~Owned() {
            std::error_code ec;
            if (!path.empty()) fs::remove_all(path, ec);
        }
    } owned;
    static fs::path dir = [] {
        if (const char* shared = std::getenv("MAREVANT_SAMPLE_DATA"); shared && *shared && fs::is_directory(shared))
            return fs::path(shared);
        std::string pattern = (fs::temp_directory_path() / "marevant-sample-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        owned.path = pattern;
        sample::generateSampleData(pattern);
        return fs::path(pattern);
    }();
    return dir;
}
}  // namespace

TempFolder::TempFolder(Content content) {
    std::string pattern = (fs::temp_directory_path() / "marevant-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    // Hard links keep this cheap; the game replaces files by renaming, and writes in place only
    // into a folder that takes no new file, which a test makes of its own files.
    if (content == Content::SampleData) {
        std::error_code linked;
        fs::copy(sampleTemplate(), path_, fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
        if (linked) {  // another file system: plain copies
            fs::remove_all(path_);
            fs::create_directory(path_);
            fs::copy(sampleTemplate(), path_, fs::copy_options::recursive);
        }
    }
    previous_ = fs::current_path();
    fs::current_path(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TempFolder::freshPath(const std::string& relative) const {
    const fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    fs::remove(p);  // never write through a hard link into the shared sample data
    return p.string();
}

void TempFolder::writeFile(const std::string& relative, const std::string& bytes) const {
    std::ofstream f(freshPath(relative), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::readFile(const std::string& relative) const {
    std::ifstream f(path_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool TempFolder::exists(const std::string& relative) const { return fs::exists(path_ / relative); }

}  // namespace testing_support
