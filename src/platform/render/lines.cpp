#include "platform/render/lines.h"

#include <algorithm>
#include <cmath>

#include "platform/render/pixel.h"

namespace plat {

namespace {
double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
int toInt(double v) { return static_cast<int>(std::clamp(v, -1.0e8, 1.0e8)); }
}  // namespace

void drawLineNow(const Target& t, float x1f, float y1f, float x2f, float y2f, float widthF, uint32_t colour) {
    const double x1 = x1f, y1 = y1f, x2 = x2f, y2 = y2f, half = widthF / 2.0;
    const double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length) || !(half > 0) || t.clip.width() <= 0 || t.clip.height() <= 0) return;
    const double ux = dx / length, uy = dy / length;
    // Walk the major axis; across it, visit only the band the line can touch. Along a run
    // across, the distances from the line change by constant steps.
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const double major1 = xMajor ? x1 : y1, major2 = xMajor ? x2 : y2;
    const double minor1 = xMajor ? y1 : x1, slope = xMajor ? dy / dx : dx / dy;
    // Beyond half + 0.5 across the line a pixel gets no coverage.
    const double reach = (half + 0.5) * length / std::fabs(xMajor ? dx : dy);
    // Per step across: how "along" and the signed distance across change.
    const double alongStep = xMajor ? uy : ux, acrossStep = xMajor ? -ux : uy;
    const Rect& c = t.clip;
    const int majorLo = std::max(toInt(std::floor(std::min(major1, major2) - half - 1)), xMajor ? c.left : c.top);
    const int majorHi = std::min(toInt(std::ceil(std::max(major1, major2) + half + 1)), (xMajor ? c.right : c.bottom) - 1);
    for (int m = majorLo; m <= majorHi; ++m) {
        const double centre = minor1 + (m - major1) * slope;
        const int lo = std::max(toInt(std::ceil(centre - reach)), xMajor ? c.top : c.left);
        const int hi = std::min(toInt(std::floor(centre + reach)), (xMajor ? c.bottom : c.right) - 1);
        const double rx = (xMajor ? m : lo) - x1, ry = (xMajor ? lo : m) - y1;
        double along = rx * ux + ry * uy, across = rx * uy - ry * ux;
        for (int n = lo; n <= hi; ++n, along += alongStep, across += acrossStep) {
            const double k = clamp01(half + 0.5 - std::fabs(across)) * clamp01(along + 0.5) * clamp01(length - along + 0.5);
            if (k <= 0) continue;
            uint32_t* d = xMajor ? t.row(n) + m : t.row(m) + n;
            pixel::blendCoverage(d, colour, static_cast<uint32_t>(k * 255.0 + 0.5));
        }
    }
}

}  // namespace plat
