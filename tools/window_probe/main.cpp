// Pixel probes over screenshots of the real window, for scripts/real_window_test.sh.
//
//   window_probe shows <shot> <x> <y> <w> <h> <picture> <px> <py>
//       The shot's rectangle shows the picture's rectangle from (px, py) as it is (the picture's
//       opaque texels only: the game copies those unchanged at 1:1).
//   window_probe moved <before> <after> <x> <y> <w> <h> <dx> <dy>
//       The after shot's rectangle shows what the before shot showed dx, dy further on (the view
//       scrolled by that much), and the picture did change there.
//   window_probe size <shot>
//       Prints the shot's width and height.
//
// Prints one line saying what was found; exits 0 when the probe holds, 1 when not, 2 on bad
// input. Pictures are read with the game's own decoder, so any format the game loads works.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/image_decode.h"

namespace {

// A pixel counts as the same when no channel is further off than this; a probe holds when at
// most this share of its pixels differ.
constexpr int kChannelTolerance = 6;
constexpr double kAllowedMismatch = 0.02;

std::optional<plat::Image> load(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "window_probe: cannot open %s\n", path);
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto image = plat::decodeImage(bytes);
    if (!image) std::fprintf(stderr, "window_probe: %s is not a picture\n", path);
    return image;
}

int number(const char* text) { return std::atoi(text); }

uint32_t at(const plat::Image& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

bool inside(const plat::Image& image, int x, int y, int w, int h) {
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= image.width && y + h <= image.height;
}

bool sameColour(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > kChannelTolerance || d < -kChannelTolerance) return false;
    }
    return true;
}

struct Tally {
    long compared = 0, differing = 0;
    bool holds() const { return compared > 0 && differing <= static_cast<long>(kAllowedMismatch * compared); }
};

int shows(char** a) {
    const auto shot = load(a[0]), picture = load(a[5]);
    if (!shot || !picture) return 2;
    const int x = number(a[1]), y = number(a[2]), w = number(a[3]), h = number(a[4]);
    const int px = number(a[6]), py = number(a[7]);
    if (!inside(*shot, x, y, w, h) || !inside(*picture, px, py, w, h)) {
        std::printf("rectangle %dx%d+%d+%d outside the shot or the picture\n", w, h, x, y);
        return 2;
    }
    Tally t;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint32_t texel = at(*picture, px + i, py + j);
            if (texel >> 24 != 0xFF) continue;
            ++t.compared;
            t.differing += !sameColour(at(*shot, x + i, y + j), texel);
        }
    std::printf("%ld of %ld pixels differ from %s at %d,%d\n", t.differing, t.compared, a[5], px, py);
    return t.holds() ? 0 : 1;
}

int moved(char** a) {
    const auto before = load(a[0]), after = load(a[1]);
    if (!before || !after) return 2;
    const int x = number(a[2]), y = number(a[3]), w = number(a[4]), h = number(a[5]);
    const int dx = number(a[6]), dy = number(a[7]);
    if (!inside(*after, x, y, w, h) || !inside(*before, x + dx, y + dy, w, h) || !inside(*before, x, y, w, h)) {
        std::printf("rectangle %dx%d+%d+%d moved by %d,%d is outside the shots\n", w, h, x, y, dx, dy);
        return 2;
    }
    Tally shifted, still;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint32_t now = at(*after, x + i, y + j);
            ++shifted.compared;
            shifted.differing += !sameColour(now, at(*before, x + dx + i, y + dy + j));
            ++still.compared;
            still.differing += !sameColour(now, at(*before, x + i, y + j));
        }
    std::printf("%ld of %ld pixels differ from the earlier picture moved by %d,%d; %ld unmoved\n", shifted.differing,
                shifted.compared, dx, dy, still.differing);
    return shifted.holds() && !still.holds() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "shows" && argc == 10) return shows(argv + 2);
    if (what == "moved" && argc == 10) return moved(argv + 2);
    if (what == "size" && argc == 3) {
        const auto shot = load(argv[2]);
        if (!shot) return 2;
        std::printf("%d %d\n", shot->width, shot->height);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: window_probe shows <shot> <x> <y> <w> <h> <picture> <px> <py>\n"
                 "       window_probe moved <before> <after> <x> <y> <w> <h> <dx> <dy>\n"
                 "       window_probe size <shot>\n");
    return 2;
}
