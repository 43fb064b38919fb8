#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/sjis.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

struct Split {
    bool absolute = false;
    std::vector<std::string> parts;
};

Split splitGamePath(std::string_view gamePath) {
    Split out;
    std::string cur;
    size_t i = 0;
    if (!gamePath.empty() && (gamePath[0] == '/' || gamePath[0] == '\\')) out.absolute = true;
    while (i < gamePath.size()) {
        auto b = static_cast<uint8_t>(gamePath[i]);
        // A trail byte of a two-byte character may be 0x5C; it is not a separator.
        if (isLeadByte(b) && i + 1 < gamePath.size()) {
            cur += gamePath[i];
            cur += gamePath[i + 1];
            i += 2;
            continue;
        }
        if (b == '\\' || b == '/') {
            if (!cur.empty() && cur != ".") out.parts.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(b);
        }
        ++i;
    }
    if (!cur.empty() && cur != ".") out.parts.push_back(cur);
    return out;
}

// Candidate spellings of one component on disk: UTF-8, and the raw bytes when they differ.
std::vector<std::string> spellings(const std::string& component) {
    if (isAscii(component)) return {component};
    return {cp932ToUtf8(component), component};
}

std::optional<fs::path> findChild(const fs::path& dir, const std::string& component) {
    std::error_code ec;
    auto names = spellings(component);
    for (const auto& n : names) {
        fs::path p = dir / n;
        if (fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec) return p;
    }
    if (component == "..") return dir / "..";
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return std::nullopt;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        for (const auto& n : names)
            if (equalsIgnoreAsciiCase(name, n)) return dir / entry.path().filename();
    }
    return std::nullopt;
}

fs::path rootOf(const Split& s) { return s.absolute ? fs::path("/") : fs::path(); }

}  // namespace

std::optional<fs::path> resolveExisting(std::string_view gamePath) {
    Split s = splitGamePath(gamePath);
    if (s.parts.empty()) return std::nullopt;
    fs::path cur = rootOf(s);
    for (const auto& part : s.parts) {
        auto next = findChild(cur, part);
        if (!next) return std::nullopt;
        cur = *next;
    }
    return cur;
}

fs::path resolveForWrite(std::string_view gamePath) {
    Split s = splitGamePath(gamePath);
    fs::path cur = rootOf(s);
    bool found = true;
    for (const auto& part : s.parts) {
        if (found) {
            if (auto next = findChild(cur, part)) {
                cur = *next;
                continue;
            }
            found = false;
        }
        cur /= spellings(part).front();
    }
    return cur;
}

bool fileExists(std::string_view gamePath) {
    auto p = resolveExisting(gamePath);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

std::optional<std::vector<uint8_t>> readWholeFile(std::string_view gamePath) {
    auto p = resolveExisting(gamePath);
    if (!p) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*p, ec)) return std::nullopt;
    std::ifstream f(*p, std::ios::binary | std::ios::ate);
    if (!f) return std::nullopt;
    const std::streamoff size = f.tellg();
    if (size < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    f.seekg(0);
    f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (f.bad()) return std::nullopt;
    bytes.resize(static_cast<size_t>(f.gcount()));  // a file that shrank meanwhile gives what was there
    return bytes;
}

bool ensureFolder(std::string_view gamePath) {
    fs::path p = resolveForWrite(gamePath);
    std::error_code ec;
    if (fs::is_directory(p, ec)) return true;
    fs::create_directories(p, ec);
    return !ec && fs::is_directory(p, ec);
}

bool writeFileAtomic(const fs::path& path, std::span<const uint8_t> bytes, bool keepLongerTail) {
    std::vector<uint8_t> content(bytes.begin(), bytes.end());
    std::error_code ec;
    if (keepLongerTail && fs::is_regular_file(path, ec)) {
        std::ifstream old(path, std::ios::binary);
        std::vector<uint8_t> oldBytes((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (oldBytes.size() > content.size()) content.insert(content.end(), oldBytes.begin() + static_cast<std::ptrdiff_t>(content.size()), oldBytes.end());
    }
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool writeFileAtomic(std::string_view gamePath, std::span<const uint8_t> bytes, bool keepLongerTail) {
    return writeFileAtomic(resolveForWrite(gamePath), bytes, keepLongerTail);
}

bool isConfinedGamePath(std::string_view gamePath) {
    if (gamePath.empty()) return false;
    Split s = splitGamePath(gamePath);
    if (s.absolute || s.parts.empty()) return false;
    if (gamePath.size() >= 2 && gamePath[1] == ':') return false;  // a drive letter
    for (const auto& part : s.parts)
        if (part == "..") return false;
    return true;
}

std::string joinGamePath(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out = folder;
    if (out.back() != '/' && out.back() != '\\') out += '/';
    out += name;
    return out;
}

}  // namespace plat
