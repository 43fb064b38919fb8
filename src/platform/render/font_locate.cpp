#include "platform/render/font_locate.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace plat {

namespace {
// Best first: the fixed-pitch faces, then the proportional one as a last resort.
const char* const kNames[] = {"ipag.ttf", "fonts-japanese-gothic.ttf", "ipaexg.ttf", "ipagp.ttf"};

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);  // follows the alternatives' symbolic links
}

std::string searchFolder(const fs::path& folder, const char* name) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return {};
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->path().filename() == name && isFile(it->path())) return it->path().string();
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
