#pragma once
// A fresh current folder for one test, filled with the sample data set (or left empty), and
// the previous current folder restored afterwards.
#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
public:
    enum class Content { Empty, SampleData };
    explicit TempFolder(Content content = Content::SampleData);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Helpers on files relative to the folder (slashes).
    void writeFile(const std::string& relative, const std::string& bytes) const;
    // Where a test may write a file of its own: any file there is removed first, so that a
    // writer that opens the path in place never writes through a hard link into the sample data.
    std::string freshPath(const std::string& relative) const;
    std::string readFile(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace testing_support
