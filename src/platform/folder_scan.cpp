#include "platform/folder_scan.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

namespace plat {

std::optional<std::vector<std::string>> folderNames(const std::filesystem::path& folder) {
    DIR* opened = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!opened) {
        if (errno == ENOMEM) throw std::bad_alloc();
        return std::nullopt;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opened, &::closedir);
    std::vector<std::string> names;
    // A read error ends the list where it came; what was read before stands.
    while (const dirent* entry = ::readdir(dir.get())) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) names.emplace_back(name);
    }
    return names;
}

}  // namespace plat
