/*
 * Every shape here is built from Picture::fillRect, so clipping to the canvas happens there.
 * Polygons are filled scanline by scanline, discs and rings are tested pixel by pixel at pixel
 * centres, and lines become quadrilaterals. Buttons, portraits and panel frames are layered from
 * gradients, rectangles and labels, each later layer covering the earlier ones. Colour arithmetic
 * works per 8-bit ARGB channel: mix blends all four channels, while shade scales the three colour
 * channels and keeps alpha.
 */
#include "sampledata/picture_shapes.h"

#include <algorithm>
#include <cmath>

namespace sample {

namespace {
uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }
}  // namespace

// Clamping t makes any value outside 0 to 1 give exactly a or b. Each channel is rounded, so
// channels 0 and 255 at t 0.5 give 127.5, which becomes 128.
uint32_t mix(uint32_t a, uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift : {0, 8, 16, 24}) {
        const double v = channel(a, shift) + (static_cast<double>(channel(b, shift)) - channel(a, shift)) * t;
        out |= static_cast<uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

// Clamping before the shift makes a bright factor saturate instead of spilling into the next
// channel: 0xC0 times 1.7 is 326, which is kept at 255.
uint32_t shade(uint32_t argb, double f) {
    uint32_t out = argb & 0xFF000000u;
    for (int shift : {0, 8, 16})
        out |= static_cast<uint32_t>(std::clamp(std::lround(channel(argb, shift) * f), 0L, 255L)) << shift;
    return out;
}

// Fewer than three points enclose nothing. For each row, the edges crossing the row's centre line
// give x crossings; once sorted, they pair into spans (even-odd rule, so overlapping parts of a
// self-crossing outline are left empty).
void fillPolygon(Picture& p, const std::vector<Point>& pts, uint32_t argb) {
    if (pts.size() < 3) return;
    double top = pts[0].y, bottom = pts[0].y;
    for (const Point& q : pts) top = std::min(top, q.y), bottom = std::max(bottom, q.y);
    const int y0 = std::max(0, static_cast<int>(std::floor(top))), y1 = std::min(p.height() - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            // The half-open test skips horizontal edges, which avoids dividing by zero, and counts
            // a vertex lying on the centre line for only one of its two edges.
            if ((a.y <= cy) != (b.y <= cy)) xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // A pixel is filled when its centre lies between the two crossings: crossings 2.3 and
            // 5.7 give xa 2 and xb 6, so pixels 2 to 5 are filled.
            const int xa = static_cast<int>(std::ceil(xs[i] - 0.5)), xb = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
            if (xb > xa) p.fillRect(xa, y, xb - xa, 1, argb);
        }
    }
}

// Scans the bounding square and fills each pixel whose centre is within r; anything off the canvas
// is left to fillRect's clipping.
void fillDisc(Picture& p, double cx, double cy, double r, uint32_t argb) {
    for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y)
        for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) p.fillRect(x, y, 1, 1, argb);
        }
}

// Fills pixel centres whose distance from the centre lies between r − t and r: with r 10 and t 2,
// that is distances 8 to 10.
void ring(Picture& p, double cx, double cy, double r, double t, uint32_t argb) {
    for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y)
        for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d2 = dx * dx + dy * dy;
            if (d2 <= r * r && d2 >= (r - t) * (r - t)) p.fillRect(x, y, 1, 1, argb);
        }
}

// A zero-length line becomes a disc of the line's width. Otherwise (nx, ny) is half the width long
// and perpendicular to a→b, and the ends stay square: (0,0) to (10,0) at width 4 gives corners
// (0,2), (10,2), (10,−2) and (0,−2).
void line(Picture& p, Point a, Point b, double width, uint32_t argb) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len <= 0) return fillDisc(p, a.x, a.y, width / 2, argb);
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    fillPolygon(p, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, argb);
}

// t runs from 0 on the first row to 1 on the last, so both end colours appear exactly; a single
// row gets `top`, and h ≤ 0 draws nothing.
void verticalGradient(Picture& p, int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    for (int row = 0; row < h; ++row) p.fillRect(x, y + row, w, 1, mix(top, bottom, h > 1 ? row / (h - 1.0) : 0.0));
}

// The signs suit y pointing down: (1,0) turned by π/2 lands at (cx, cy − 1), above the centre.
std::vector<Point> placed(const std::vector<Point>& shape, double cx, double cy, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    std::vector<Point> out;
    out.reserve(shape.size());
    for (const Point& q : shape) out.push_back({cx + q.x * c + q.y * s, cy - q.x * s + q.y * c});
    return out;
}

// The bottom and right edges are painted after the top and left, so they take the bottom-left and
// top-right corners; the black frame then covers the outermost ring.
void bevelButton(Picture& p, int x, int y, int w, int h, uint32_t face, Bevel bevel, std::string_view utf8, uint32_t text) {
    verticalGradient(p, x, y, w, h, shade(face, 1.15), shade(face, 0.85));
    const uint32_t light = shade(face, 1.7), dark = shade(face, 0.45);
    if (bevel != Bevel::Flat) {
        const uint32_t tl = bevel == Bevel::Raised ? light : dark, br = bevel == Bevel::Raised ? dark : light;
        p.fillRect(x, y, w, 2, tl);
        p.fillRect(x, y, 2, h, tl);
        p.fillRect(x, y + h - 2, w, 2, br);
        p.fillRect(x + w - 2, y, 2, h, br);
    }
    p.frame(x, y, w, h, 0xFF101010u);
    const int shift = bevel == Bevel::Sunk ? 1 : 0;
    if (!utf8.empty()) p.centredLabel(x + shift, y + shift, w, h, utf8, text);
}

// Cell c sits c widths right, or c heights down when vertical; every index from 3 up draws the
// disabled face, and cells ≤ 0 draws nothing.
void buttonStates(Picture& p, int x, int y, int w, int h, uint32_t face, std::string_view utf8, int cells, bool vertical) {
    for (int c = 0; c < cells; ++c) {
        const int cx = x + (vertical ? 0 : c * w), cy = y + (vertical ? c * h : 0);
        switch (c) {
            case 0: bevelButton(p, cx, cy, w, h, face, Bevel::Raised, utf8); break;
            case 1: bevelButton(p, cx, cy, w, h, mix(face, 0xFFFFFFFFu, 0.22), Bevel::Raised, utf8, 0xFFFFFF80u); break;
            case 2:  // also the chosen state's cell: lit, not sunk, so the choice reads at a glance
                // The gold frame is drawn after bevelButton's black one, so it replaces it.
                bevelButton(p, cx, cy, w, h, mix(face, 0xFFF8D060u, 0.75), Bevel::Raised, utf8);
                p.frame(cx, cy, w, h, 0xFFFFE080u);
                break;
            default: bevelButton(p, cx, cy, w, h, 0xFF585858u, Bevel::Flat, utf8, 0xFF909090u); break;
        }
    }
}

// Opaque black taken 60% of the way, so channel 200 becomes 80.
uint32_t officerUniform(uint32_t colour) { return mix(colour, 0xFF000000u, 0.6); }

// The design is on a 160-unit square scaled by u = size/160, and `at` rounds to the nearest pixel:
// at size 64, at(120) is 48.
void officerPortrait(Picture& p, int x, int y, int size, uint32_t colour) {
    const double u = size / 160.0;
    auto at = [&](double v) { return static_cast<int>(v * u + 0.5); };
    // The shoulders stop at the square's bottom edge.
    for (int row = at(120); row < size; ++row) {
        // The shoulders are the upper half of an ellipse centred at (80, 170) with half-width 70
        // and half-height 50 (2500 is 50²); the row at design y 160 has dy −10 and a half-width of
        // about 68.6.
        const double dy = (row + 0.5) / u - 170, half = 70 * std::sqrt(std::max(0.0, 1 - dy * dy / 2500));
        p.fillRect(x + at(80 - half), y + row, at(80 + half) - at(80 - half), 1, officerUniform(colour));
    }
    p.fillRect(x + at(70), y + at(100), at(20), at(24), 0xFFC09070u);  // neck
    fillDisc(p, x + 80 * u, y + 80 * u, 32 * u, 0xFFE0B090u);         // head
    p.fillRect(x + at(46), y + at(38), at(68), at(18), 0xFFF0F0F0u);  // cap
    // std::max(1, …) keeps the visor, badge and eyes visible in small portraits, where rounding
    // would give a zero size.
    p.fillRect(x + at(42), y + at(54), at(76), std::max(1, at(6)), 0xFF202020u);  // visor
    p.fillRect(x + at(74), y + at(42), std::max(1, at(12)), std::max(1, at(8)), 0xFFE0C060u);  // badge
    p.fillRect(x + at(66), y + at(76), std::max(1, at(8)), std::max(1, at(3)), 0xFF302010u);  // eyes
    p.fillRect(x + at(86), y + at(76), std::max(1, at(8)), std::max(1, at(3)), 0xFF302010u);
}

// The face shows from 4 pixels in: a black outer line, a 2-pixel border, then the border at half
// brightness.
void panelFrame(Picture& p, int x, int y, int w, int h, uint32_t face, uint32_t border) {
    p.fillRect(x, y, w, h, face);
    p.frame(x, y, w, h, 0xFF000000u);
    p.frame(x + 1, y + 1, w - 2, h - 2, border, 2);
    p.frame(x + 3, y + 3, w - 6, h - 6, shade(border, 0.5));
}

}  // namespace sample
