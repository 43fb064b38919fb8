#include "platform/render/font_locate.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/folder_scan.h"

namespace fs = std::filesystem;

namespace plat {

namespace {
// Best first: the fixed-pitch faces, then the proportional one as a last resort.
const char* const kNames[] = {"ipag.ttf", "fonts-japanese-gothic.ttf", "ipaexg.ttf", "ipagp.ttf"};

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);  // follows the alternatives' symbolic links
}

// The folder and those under it, depth first, never through a link to a folder; a folder that
// cannot be read is passed over.
std::string searchFolder(const fs::path& folder, const char* name) {
    const auto entries = folderNames(folder);
    if (!entries) return {};
    for (const auto& entry : *entries) {
        const fs::path path = folder / entry;
        if (entry == name && isFile(path)) return path.string();
        std::error_code ec;
        if (fs::symlink_status(path, ec).type() == fs::file_type::directory)
            if (auto found = searchFolder(path, name); !found.empty()) return found;
    }
    return {};
}
}  // namespace

std::string findGothicFontFile() {
    const fs::path packaged[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                 "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};
    for (const auto& p : packaged)
        if (isFile(p)) return p.string();
    std::vector<fs::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) {
        folders.emplace_back(fs::path(home) / ".local/share/fonts");
        folders.emplace_back(fs::path(home) / ".fonts");
    }
    for (const char* name : kNames)
        for (const auto& folder : folders)
            if (auto found = searchFolder(folder, name); !found.empty()) return found;
    return {};
}

}  // namespace plat
