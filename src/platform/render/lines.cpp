#include "platform/render/lines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/pixel.h"

namespace plat {

namespace {
double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
int toInt(double v) { return static_cast<int>(std::clamp(v, -1.0e8, 1.0e8)); }
// A position along the major axis as a whole step, held well inside int range.
int toStep(double v) { return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); }
}  // namespace

void drawLineNow(const Target& t, float x1f, float y1f, float x2f, float y2f, float widthF, uint32_t colour) {
    const double x1 = x1f, y1 = y1f, x2 = x2f, y2 = y2f, half = widthF / 2.0;
    // A line wholly clear of the clip draws nothing: the band it can touch reaches less than
    // 2 x half + 2 beyond its end points on either axis.
    const double margin = 2 * half + 2;
    const Rect& c = t.clip;
    if (std::max(x1, x2) + margin < c.left || std::min(x1, x2) - margin > c.right || std::max(y1, y2) + margin < c.top ||
        std::min(y1, y2) - margin > c.bottom)
        return;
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
    const int minorLo = xMajor ? c.top : c.left, minorHi = (xMajor ? c.bottom : c.right) - 1;
    int majorLo = std::max(toInt(std::floor(std::min(major1, major2) - half - 1)), xMajor ? c.left : c.top);
    int majorHi = std::min(toInt(std::ceil(std::max(major1, major2) + half + 1)), (xMajor ? c.right : c.bottom) - 1);
    // Only the steps whose band can meet the clip across: two more on each side than the band's
    // edges say, so that rounding never drops one; the steps themselves decide. Far off the
    // screen the centres round in coarse steps, and every step is visited.
    constexpr double kNear = 1.0e7;
    if (slope != 0 && std::fabs(major1) < kNear && std::fabs(minor1) < kNear) {
        const double enter = major1 + (minorLo - reach - minor1) / slope, leave = major1 + (minorHi + reach - minor1) / slope;
        majorLo = std::max(majorLo, toStep(std::floor(std::min(enter, leave))) - 2);
        majorHi = std::min(majorHi, toStep(std::ceil(std::max(enter, leave))) + 2);
    }
    // Where a whole run lies this far inside the ends, both end factors are exactly 1: the run
    // needs only its distances across. The margin covers the steps' rounding on any line
    // shorter than `kNear`.
    const double endMargin = 0.5 + 1.0e-6;
    const bool interiorRuns = length < kNear;
    for (int m = majorLo; m <= majorHi; ++m) {
        const double centre = minor1 + (m - major1) * slope;
        const int lo = std::max(toInt(std::ceil(centre - reach)), minorLo);
        const int hi = std::min(toInt(std::floor(centre + reach)), minorHi);
        if (lo > hi) continue;
        const double rx = (xMajor ? m : lo) - x1, ry = (xMajor ? lo : m) - y1;
        double along = rx * ux + ry * uy, across = rx * uy - ry * ux;
        const double alongLast = along + (hi - lo) * alongStep;
        uint32_t* d = xMajor ? t.row(lo) + m : t.row(m) + lo;
        const std::ptrdiff_t next = xMajor ? t.width : 1;
        if (interiorRuns && std::min(along, alongLast) >= endMargin && std::max(along, alongLast) <= length - endMargin) {
            for (int n = lo; n <= hi; ++n, across += acrossStep, d += next) {
                const double k = clamp01(half + 0.5 - std::fabs(across));
                if (k <= 0) continue;
                pixel::blendCoverage(d, colour, static_cast<uint32_t>(k * 255.0 + 0.5));
            }
            continue;
        }
        for (int n = lo; n <= hi; ++n, along += alongStep, across += acrossStep, d += next) {
            const double k = clamp01(half + 0.5 - std::fabs(across)) * clamp01(along + 0.5) * clamp01(length - along + 0.5);
            if (k <= 0) continue;
            pixel::blendCoverage(d, colour, static_cast<uint32_t>(k * 255.0 + 0.5));
        }
    }
}

}  // namespace plat
