// Our renderer against SDL's own software blitter on the same work, in alternating pairs in one
// process ("ratio": ours over SDL's, below 1 where ours is faster): opaque and alpha sprites at
// 1:1, alpha-modulated sprites, scaled sprites, a frame of text and lines of width 1 and 5, all
// into an 896 by 640 ARGB8888 frame. Scaled sprites and lines do more work than SDL's: bilinear
// filtering against its nearest texel, antialiased lines against its aliased ones.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/graphics_device.h"
#include "paired_timing.h"
#include "platform/headless_platform.h"
#include "platform/render/lines.h"
#include "platform/sjis.h"

namespace {

constexpr int kW = 896, kH = 640, kTile = 128;

// Texels shared by both sides of each case.
enum class Pattern { Opaque, Icon, Gradient };

std::vector<uint32_t> texels(int w, int h, Pattern p) {
    std::vector<uint32_t> out(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t rgb = static_cast<uint32_t>((x * 2) & 0xFF) << 16 | static_cast<uint32_t>((y * 2) & 0xFF) << 8 | 0x80;
            uint32_t a = 0xFF;
            if (p == Pattern::Icon) {  // a disc with a soft edge: mostly 0 and 255, like icons
                const double d = std::hypot(x - w / 2.0 + 0.5, y - h / 2.0 + 0.5) - w * 0.4;
                a = d <= -1 ? 255 : (d >= 1 ? 0 : static_cast<uint32_t>((1 - d) * 127.5));
            } else if (p == Pattern::Gradient) {
                a = static_cast<uint32_t>((x + y) & 0xFF);
            }
            out[static_cast<size_t>(y * w + x)] = a << 24 | rgb;
        }
    return out;
}

struct Ours {
    plat::HeadlessPlatform platform;
    GraphicsDevice device{platform, kW, kH, true};
    Ours() {
        device.initialize();
        device.setHoldingBack(false);  // the same calls again are drawn again
    }
    static TexturePtr texture(int w, int h, Pattern p) {
        auto t = std::make_shared<plat::Texture>(w, h, false);
        const auto px = texels(w, h, p);
        std::copy(px.begin(), px.end(), t->mutableTexels());
        t->updateOpaque();
        return t;
    }
};

struct Sdl {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ~Sdl() { SDL_FreeSurface(frame); }
    static SDL_Surface* surface(int w, int h, Pattern p) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        const auto px = texels(w, h, p);
        for (int y = 0; y < h; ++y)
            std::copy_n(px.data() + y * w, w, reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
        return s;
    }
};

// 1:1 tiles covering the frame.
void tiles(benchmark::State& state, Pattern p, int percent) {
    Ours o;
    auto t = Ours::texture(kTile, kTile, p);
    Sdl s;
    SDL_Surface* st = Sdl::surface(kTile, kTile, p);
    SDL_SetSurfaceBlendMode(st, p == Pattern::Opaque && percent == 100 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(st, static_cast<Uint8>(percent * 255 / 100));
    timeInPairs(state, [&] {
        o.device.beginScene();
        o.device.setFrameRenderStates();
        o.device.beginSprite();
        for (int y = 0; y < kH; y += kTile)
            for (int x = 0; x < kW; x += kTile) o.device.drawTextureAlpha(t, x, y, {0, 0, kTile, kTile}, percent);
        o.device.endSprite();
        o.device.endScene();
    }, [&] {
        for (int y = 0; y < kH; y += kTile)
            for (int x = 0; x < kW; x += kTile) {
                SDL_Rect dst{x, y, kTile, kTile};
                SDL_BlitSurface(st, nullptr, s.frame, &dst);
            }
    });
    SDL_FreeSurface(st);
}

// Search circles: a 200 by 200 picture drawn 340 pixels across, six times.
constexpr int kCircle = 200, kScaled = 340;
const int kCirclePos[6][2] = {{0, 0}, {300, 0}, {556, 0}, {0, 300}, {300, 300}, {556, 300}};

void scaled(benchmark::State& state) {
    Ours o;
    auto t = Ours::texture(256, 256, Pattern::Icon);
    const float scale = static_cast<float>(kScaled) / kCircle;
    Sdl s;
    SDL_Surface* st = Sdl::surface(256, 256, Pattern::Icon);
    SDL_SetSurfaceBlendMode(st, SDL_BLENDMODE_BLEND);
    timeInPairs(state, [&] {
        o.device.setFrameRenderStates();
        o.device.beginSprite();
        for (const auto& p : kCirclePos) {
            o.device.setSpriteTransform({scale, scale, static_cast<float>(p[0]), static_cast<float>(p[1])});
            o.device.drawTexture(t, 0, 0, {0, 0, kCircle, kCircle});
        }
        o.device.setSpriteTransform({});
        o.device.endSprite();
    }, [&] {
        for (const auto& p : kCirclePos) {
            SDL_Rect src{0, 0, kCircle, kCircle}, dst{p[0], p[1], kScaled, kScaled};
            SDL_BlitScaled(st, &src, s.frame, &dst);
        }
    });
    SDL_FreeSurface(st);
}

// A frame of text: 25 lines of 35 full-width characters in the 25-pixel font.
const char* kLine = "艦隊司令部より入電、敵空母部隊を発見せり。直ちに攻撃隊を発進させよ。以上、";
constexpr int kLines = 25, kLineStep = 25;

// SDL draws the same glyphs, each rendered once by our font into a surface of its cell, with
// SDL_BlitSurface at the same pen positions.
void text(benchmark::State& state) {
    Sdl s;
    Ours o;
    plat::Font* font = o.device.font(1);
    const std::string line = plat::utf8ToCp932(kLine);
    struct Cell {
        SDL_Surface* surface;
        int advance;
    };
    std::vector<Cell> cells;
    for (size_t i = 0; i + 1 < line.size(); i += 2) {
        const std::string ch = line.substr(i, 2);
        const int adv = font->measure(ch);
        SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, adv, font->cellHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(g, nullptr, 0);
        plat::Target t;
        t.pixels = static_cast<uint32_t*>(g->pixels);
        t.width = g->pitch / 4;
        t.height = g->h;
        t.clip = {0, 0, adv, g->h};
        font->draw(t, 0, 0, ch, 0xFFFFFFFFu);
        SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_BLEND);
        cells.push_back({g, adv});
    }
    timeInPairs(state, [&] {
        for (int i = 0; i < kLines; ++i) o.device.drawText(8, i * kLineStep, line, 0, 24, 255, 255, 255);
    }, [&] {
        for (int i = 0; i < kLines; ++i) {
            int x = 8;
            for (const Cell& c : cells) {
                SDL_Rect dst{x, i * kLineStep, c.advance, c.surface->h};
                SDL_BlitSurface(c.surface, nullptr, s.frame, &dst);
                x += c.advance;
            }
        }
    });
    for (const Cell& c : cells) SDL_FreeSurface(c.surface);
}

// Lines: 64 lines fanning across the frame.
struct Segment {
    float x1, y1, x2, y2;
};
std::vector<Segment> fan() {
    std::vector<Segment> out;
    for (int i = 0; i < 64; ++i) out.push_back({10.0f, 10.0f + 9.5f * i, 880.0f, 620.0f - 9.5f * i});
    return out;
}

// Against SDL's software renderer: one-pixel lines, and wide lines as two triangles each.
void lines(benchmark::State& state) {
    Ours o;
    Sdl s;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.frame);
    SDL_SetRenderDrawColor(r, 0, 255, 255, 255);
    const int index = static_cast<int>(state.range(0));
    const float width = static_cast<float>(GraphicsDevice::kLineWidths[index]);
    const auto segments = fan();
    timeInPairs(state, [&] {
        for (const Segment& g : segments) o.device.drawLine(g.x1, g.y1, g.x2, g.y2, index, 0xFF00FFFFu);
    }, [&] {
        for (const Segment& g : segments) {
            if (width == 1.0f) {
                SDL_RenderDrawLineF(r, g.x1, g.y1, g.x2, g.y2);
                continue;
            }
            const float len = std::hypot(g.x2 - g.x1, g.y2 - g.y1);
            const float nx = -(g.y2 - g.y1) / len * width / 2, ny = (g.x2 - g.x1) / len * width / 2;
            const SDL_Color c{0, 255, 255, 255};
            const SDL_Vertex v[4] = {{{g.x1 + nx, g.y1 + ny}, c, {0, 0}}, {{g.x2 + nx, g.y2 + ny}, c, {0, 0}},
                                     {{g.x2 - nx, g.y2 - ny}, c, {0, 0}}, {{g.x1 - nx, g.y1 - ny}, c, {0, 0}}};
            const int order[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(r, nullptr, v, 4, order, 6);
        }
        SDL_RenderFlush(r);
    });
    SDL_DestroyRenderer(r);
}

}  // namespace

BENCHMARK_CAPTURE(tiles, OpaqueBlit, Pattern::Opaque, 100)->Name("OpaqueBlit");
BENCHMARK_CAPTURE(tiles, AlphaIconBlit, Pattern::Icon, 100)->Name("AlphaIconBlit");
BENCHMARK_CAPTURE(tiles, AlphaGradientBlit, Pattern::Gradient, 100)->Name("AlphaGradientBlit");
BENCHMARK_CAPTURE(tiles, HalfAlphaBlit, Pattern::Opaque, 50)->Name("HalfAlphaBlit");
// Ours filters bilinearly and antialiases where SDL takes the nearest texel and draws aliased
// lines: these cases say so, and their ratios are not like for like.
BENCHMARK(scaled)->Name("ScaledBlitBilinearOverSdlNearest");
BENCHMARK(text)->Name("TextFrame");
BENCHMARK(lines)->Name("OnePixelLineAntialiasedOverSdlAliased")->Arg(0);
BENCHMARK(lines)->Name("WideLineAntialiasedOverSdlAliased")->Arg(3);
