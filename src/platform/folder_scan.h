#pragma once
// The names in a folder, read with opendir and readdir. std::filesystem's iterators take each
// step in noexcept code, where running out of memory ends the program at once; here it reaches
// the caller as std::bad_alloc, as any allocation does.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// Every name in `folder` ("" for the current one) but "." and "..", in the order the file system
// gives them; nothing when the folder cannot be read. A folder that cannot be opened for want of
// memory throws std::bad_alloc.
std::optional<std::vector<std::string>> folderNames(const std::filesystem::path& folder);

}  // namespace plat
