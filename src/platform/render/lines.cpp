#include "platform/render/lines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/pixel.h"
#include "platform/render/simd_div255.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define MAREVANT_X86 1
#endif

namespace plat {

namespace {
double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
int toInt(double v) { return static_cast<int>(std::clamp(v, -1.0e8, 1.0e8)); }
// A position along the major axis as a whole step, held well inside int range.
int toStep(double v) { return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); }

// Far off the screen the centres round in coarse steps; lines this near and this short keep
// every value of their walk well inside int range.
constexpr double kNear = 1.0e7;
// Where a whole run lies this far inside the ends, both end factors are exactly 1: the run
// needs only its distances across. The margin covers the steps' rounding on any line shorter
// than `kNear`.
constexpr double kEndMargin = 0.5 + 1.0e-6;

// What stays the same along one line's walk of its major axis.
struct Walk {
    bool xMajor;
    double x1, y1, major1, minor1, slope, reach, ux, uy, alongStep, acrossStep, edge, length;
    int minorLo, minorHi;
    bool interiorRuns;
};

// The run across the major axis at step m. Along a run the distances from the line change
// by constant steps.
void drawStep(const Target& t, const Walk& w, int m, uint32_t colour) {
    const double centre = w.minor1 + (m - w.major1) * w.slope;
    const int lo = std::max(toInt(std::ceil(centre - w.reach)), w.minorLo);
    const int hi = std::min(toInt(std::floor(centre + w.reach)), w.minorHi);
    if (lo > hi) return;
    const double rx = (w.xMajor ? m : lo) - w.x1, ry = (w.xMajor ? lo : m) - w.y1;
    double along = rx * w.ux + ry * w.uy, across = rx * w.uy - ry * w.ux;
    const double alongLast = along + (hi - lo) * w.alongStep;
    uint32_t* d = w.xMajor ? t.row(lo) + m : t.row(m) + lo;
    const std::ptrdiff_t next = w.xMajor ? t.width : 1;
    if (w.interiorRuns && std::min(along, alongLast) >= kEndMargin && std::max(along, alongLast) <= w.length - kEndMargin) {
        for (int n = lo; n <= hi; ++n, across += w.acrossStep, d += next) {
            const double k = clamp01(w.edge - std::fabs(across));
            if (k <= 0) continue;
            pixel::blendCoverage(d, colour, static_cast<uint32_t>(k * 255.0 + 0.5));
        }
        return;
    }
    for (int n = lo; n <= hi; ++n, along += w.alongStep, across += w.acrossStep, d += next) {
        const double k = clamp01(w.edge - std::fabs(across)) * clamp01(along + 0.5) * clamp01(w.length - along + 0.5);
        if (k <= 0) continue;
        pixel::blendCoverage(d, colour, static_cast<uint32_t>(k * 255.0 + 0.5));
    }
}

#if MAREVANT_X86
// Four pixels `next` apart, each blended with the colour at its own coverage, to the bit as
// pixel::blendCoverage does it: at coverage 0 a pixel keeps its value.
struct FourPixels {
    __m256i colour16;
    __m128i colourAlpha;
    __attribute__((target("avx2"))) explicit FourPixels(uint32_t colour)
        : colour16(_mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(colour & 0x00FFFFFFu)))),
          colourAlpha(_mm_set1_epi16(static_cast<int16_t>(colour >> 24))) {}

    // `coverage`: four 32-bit lanes of 0 to 255.
    __attribute__((target("avx2"))) void blend(uint32_t* p, std::ptrdiff_t next, __m128i coverage) const {
        // Each pixel's alpha, spread over its four 16-bit lanes.
        const __m128i a = pixel::div255x8(_mm_mullo_epi16(_mm_packs_epi32(coverage, _mm_setzero_si128()), colourAlpha));
        const __m256i spread = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 2, -1, 2, -1, 2, -1, 2, -1,  //
                                                4, -1, 4, -1, 4, -1, 4, -1, 6, -1, 6, -1, 6, -1, 6, -1);
        const __m256i alpha = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(a), spread);
        __m128i d;
        if (next == 1) {
            d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        } else {
            d = _mm_cvtsi32_si128(static_cast<int>(p[0]));
            d = _mm_insert_epi32(d, static_cast<int>(p[next]), 1);
            d = _mm_insert_epi32(d, static_cast<int>(p[2 * next]), 2);
            d = _mm_insert_epi32(d, static_cast<int>(p[3 * next]), 3);
        }
        const __m256i alphaLane = _mm256_set1_epi64x(static_cast<long long>(0xFFFF000000000000ull));
        const __m256i src = _mm256_or_si256(colour16, _mm256_and_si256(alpha, alphaLane));
        const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
        const __m256i mixed =
            pixel::div255x16(_mm256_add_epi16(_mm256_mullo_epi16(src, alpha), _mm256_mullo_epi16(_mm256_cvtepu8_epi16(d), rest)));
        const __m256i packed = _mm256_packus_epi16(mixed, mixed);
        const __m128i out = _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08));
        if (next == 1) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
            return;
        }
        p[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
        p[next] = static_cast<uint32_t>(_mm_extract_epi32(out, 1));
        p[2 * next] = static_cast<uint32_t>(_mm_extract_epi32(out, 2));
        p[3 * next] = static_cast<uint32_t>(_mm_extract_epi32(out, 3));
    }
};

__attribute__((target("avx2"))) inline __m256d clamp01Four(__m256d v) {
    return _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(1.0));
}

// k x 255 + 0.5, truncated, in four lanes.
__attribute__((target("avx2"))) inline __m128i coverageFour(__m256d k) {
    return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(k, _mm256_set1_pd(255.0)), _mm256_set1_pd(0.5)));
}

// Steps from..to of a near line, four at a time: the same operations in the same order as
// drawStep, one step per lane. A step whose run spans at most four pixels and has four pixels
// of room before the clip is blended here, the pixels past its run at coverage 0; any other
// step is left to drawStep.
__attribute__((target("avx2"))) void drawStepsFourAtOnce(const Target& t, const Walk& w, int from, int to, uint32_t colour) {
    const FourPixels four(colour);
    const __m256d major1 = _mm256_set1_pd(w.major1), minor1 = _mm256_set1_pd(w.minor1), slope = _mm256_set1_pd(w.slope);
    const __m256d reach = _mm256_set1_pd(w.reach), x1 = _mm256_set1_pd(w.x1), y1 = _mm256_set1_pd(w.y1);
    const __m256d ux = _mm256_set1_pd(w.ux), uy = _mm256_set1_pd(w.uy), alongStep = _mm256_set1_pd(w.alongStep);
    const __m256d acrossStep = _mm256_set1_pd(w.acrossStep), edge = _mm256_set1_pd(w.edge);
    const __m256d minorLo = _mm256_set1_pd(w.minorLo), minorHi = _mm256_set1_pd(w.minorHi);
    const __m256d firstEnd = _mm256_set1_pd(kEndMargin), lastEnd = _mm256_set1_pd(w.length - kEndMargin);
    const __m256d wide = _mm256_set1_pd(4.0), lanes = _mm256_set_pd(3, 2, 1, 0);
    const __m256d length = _mm256_set1_pd(w.length), half = _mm256_set1_pd(0.5);
    const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFFll));
    const __m128i pixelIndex = _mm_set_epi32(3, 2, 1, 0);
    const std::ptrdiff_t next = w.xMajor ? t.width : 1;
    int m = from;
    for (; m + 3 <= to; m += 4) {
        const __m256d steps = _mm256_add_pd(_mm256_set1_pd(m), lanes);
        const __m256d centre = _mm256_add_pd(minor1, _mm256_mul_pd(_mm256_sub_pd(steps, major1), slope));
        const __m256d lo = _mm256_max_pd(_mm256_ceil_pd(_mm256_sub_pd(centre, reach)), minorLo);
        const __m256d hi = _mm256_min_pd(_mm256_floor_pd(_mm256_add_pd(centre, reach)), minorHi);
        const __m256d rx = _mm256_sub_pd(w.xMajor ? steps : lo, x1), ry = _mm256_sub_pd(w.xMajor ? lo : steps, y1);
        const __m256d along = _mm256_add_pd(_mm256_mul_pd(rx, ux), _mm256_mul_pd(ry, uy));
        const __m256d across = _mm256_sub_pd(_mm256_mul_pd(rx, uy), _mm256_mul_pd(ry, ux));
        const __m256d span = _mm256_sub_pd(hi, lo);
        const __m256d alongLast = _mm256_add_pd(along, _mm256_mul_pd(span, alongStep));
        const __m256d inside = _mm256_and_pd(_mm256_cmp_pd(_mm256_min_pd(along, alongLast), firstEnd, _CMP_GE_OQ),
                                             _mm256_cmp_pd(_mm256_max_pd(along, alongLast), lastEnd, _CMP_LE_OQ));
        const __m256d roomy = _mm256_and_pd(_mm256_cmp_pd(span, wide, _CMP_LT_OQ),
                                            _mm256_cmp_pd(_mm256_add_pd(lo, _mm256_set1_pd(3.0)), minorHi, _CMP_LE_OQ));
        const int quick = _mm256_movemask_pd(roomy);
        const bool ends = _mm256_movemask_pd(inside) != 0xF;
        // Pixel i of every step at once, the distances stepped as drawStep steps them; the end
        // factors only where a run reaches into the ends.
        __m128i c[4];
        __m256d acrossHere = across, alongHere = along;
        for (int i = 0; i < 4; ++i) {
            if (i > 0) acrossHere = _mm256_add_pd(acrossHere, acrossStep), alongHere = _mm256_add_pd(alongHere, alongStep);
            __m256d k = clamp01Four(_mm256_sub_pd(edge, _mm256_and_pd(acrossHere, absMask)));
            if (ends) {
                const __m256d first = clamp01Four(_mm256_add_pd(alongHere, half));
                const __m256d last = clamp01Four(_mm256_add_pd(_mm256_sub_pd(length, alongHere), half));
                k = _mm256_blendv_pd(_mm256_mul_pd(_mm256_mul_pd(k, first), last), k, inside);
            }
            c[i] = coverageFour(k);
        }
        // Turned so that each lane holds one step's four pixels.
        const __m128i t01lo = _mm_unpacklo_epi32(c[0], c[1]), t23lo = _mm_unpacklo_epi32(c[2], c[3]);
        const __m128i t01hi = _mm_unpackhi_epi32(c[0], c[1]), t23hi = _mm_unpackhi_epi32(c[2], c[3]);
        const __m128i perStep[4] = {_mm_unpacklo_epi64(t01lo, t23lo), _mm_unpackhi_epi64(t01lo, t23lo),
                                    _mm_unpacklo_epi64(t01hi, t23hi), _mm_unpackhi_epi64(t01hi, t23hi)};
        alignas(16) int los[4], his[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(los), _mm256_cvttpd_epi32(lo));
        _mm_store_si128(reinterpret_cast<__m128i*>(his), _mm256_cvttpd_epi32(hi));
        for (int j = 0; j < 4; ++j) {
            if (los[j] > his[j]) continue;
            if (!(quick >> j & 1)) {
                drawStep(t, w, m + j, colour);
                continue;
            }
            const __m128i past = _mm_cmpgt_epi32(pixelIndex, _mm_set1_epi32(his[j] - los[j]));
            uint32_t* d = w.xMajor ? t.row(los[j]) + m + j : t.row(m + j) + los[j];
            four.blend(d, next, _mm_andnot_si128(past, perStep[j]));
        }
    }
    for (; m <= to; ++m) drawStep(t, w, m, colour);
}

#define MAREVANT_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq")))
// GCC's AVX-512 headers start some results from an undefined register and warn about it.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Eight neighbouring pixels of one row, each blended with the colour at its own coverage, to
// the bit as pixel::blendCoverage does it.
struct EightPixels {
    __m512i colour16;
    __m128i colourAlpha;
    bool opaque;
    MAREVANT_AVX512 explicit EightPixels(uint32_t colour)
        : colour16(_mm512_cvtepu8_epi16(_mm256_set1_epi32(static_cast<int>(colour & 0x00FFFFFFu)))),
          colourAlpha(_mm_set1_epi16(static_cast<int16_t>(colour >> 24))), opaque(colour >> 24 == 255) {}

    // `coverage`: eight 32-bit lanes of 0 to 255, one per pixel of `d`.
    MAREVANT_AVX512 __m256i blended(__m256i d, __m256i coverage) const {
        // An opaque colour's alpha is the coverage itself: round(c x 255 / 255) = c.
        const __m128i c = _mm256_cvtepi32_epi16(coverage);
        const __m128i a = opaque ? c : pixel::div255x8(_mm_mullo_epi16(c, colourAlpha));
        const __m512i spread = _mm512_set_epi16(7, 7, 7, 7, 6, 6, 6, 6, 5, 5, 5, 5, 4, 4, 4, 4,  //
                                                3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0);
        const __m512i alpha = _mm512_permutexvar_epi16(spread, _mm512_castsi128_si512(a));
        // The colour's own alpha lane (the fourth of each pixel) carries the blend's alpha.
        const __m512i src = _mm512_mask_blend_epi16(0x88888888u, colour16, alpha);
        const __m512i rest = _mm512_sub_epi16(_mm512_set1_epi16(255), alpha);
        const __m512i mixed = pixel::div255x32(
            _mm512_add_epi16(_mm512_mullo_epi16(src, alpha), _mm512_mullo_epi16(_mm512_cvtepu8_epi16(d), rest)));
        return _mm512_cvtepi16_epi8(mixed);
    }
};

MAREVANT_AVX512 inline __m512d clamp01Eight(__m512d v) {
    return _mm512_min_pd(_mm512_max_pd(v, _mm512_setzero_pd()), _mm512_set1_pd(1.0));
}

// k x 255 + 0.5 for one pixel per lane, k as drawStep works it out: the end factors only where
// a run reaches into the ends.
MAREVANT_AVX512 inline __m512d coverageEight(const Walk& w, __m512d across, __m512d along, bool ends, __mmask8 inside) {
    const __m512d half = _mm512_set1_pd(0.5);
    __m512d k = clamp01Eight(_mm512_sub_pd(_mm512_set1_pd(w.edge), _mm512_abs_pd(across)));
    if (ends) {
        const __m512d first = clamp01Eight(_mm512_add_pd(along, half));
        const __m512d last = clamp01Eight(_mm512_add_pd(_mm512_sub_pd(_mm512_set1_pd(w.length), along), half));
        k = _mm512_mask_blend_pd(inside, _mm512_mul_pd(_mm512_mul_pd(k, first), last), k);
    }
    return _mm512_add_pd(_mm512_mul_pd(k, _mm512_set1_pd(255.0)), half);
}

// Steps from..to of a near line, eight at a time, one step per lane, with the same operations
// in the same order as drawStep. Along the x axis the eight steps are neighbouring columns, so
// they are blended a row at a time: each lane starts its distances at its run's first row and
// steps them once per row, as drawStep steps them once per pixel. Along the y axis each step's
// run is a row of its own, blended as four pixels where it fits.
// How many steps ahead the x-major walk fetches its rows: two blocks.
constexpr int kAhead = 16;
MAREVANT_AVX512 void drawStepsEightAtOnce(const Target& t, const Walk& w, int from, int to, uint32_t colour) {
    const EightPixels eight(colour);
    const __m512d major1 = _mm512_set1_pd(w.major1), minor1 = _mm512_set1_pd(w.minor1), slope = _mm512_set1_pd(w.slope);
    const __m512d reach = _mm512_set1_pd(w.reach), x1 = _mm512_set1_pd(w.x1), y1 = _mm512_set1_pd(w.y1);
    const __m512d ux = _mm512_set1_pd(w.ux), uy = _mm512_set1_pd(w.uy), alongStep = _mm512_set1_pd(w.alongStep);
    const __m512d acrossStep = _mm512_set1_pd(w.acrossStep);
    const __m512d minorLo = _mm512_set1_pd(w.minorLo), minorHi = _mm512_set1_pd(w.minorHi);
    const __m512d firstEnd = _mm512_set1_pd(kEndMargin), lastEnd = _mm512_set1_pd(w.length - kEndMargin);
    const __m512d lanes = _mm512_set_pd(7, 6, 5, 4, 3, 2, 1, 0);
    constexpr int kUp = _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC, kDown = _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC;
    for (int m = from; m <= to; m += 8) {
        // The last block's lanes past `to` stay out: only the pixels of live runs are read or written.
        const __mmask8 live = to - m >= 7 ? 0xFF : static_cast<__mmask8>((1u << (to - m + 1)) - 1);
        const __m512d steps = _mm512_add_pd(_mm512_set1_pd(m), lanes);
        const __m512d centre = _mm512_add_pd(minor1, _mm512_mul_pd(_mm512_sub_pd(steps, major1), slope));
        const __m512d lo = _mm512_max_pd(_mm512_roundscale_pd(_mm512_sub_pd(centre, reach), kUp), minorLo);
        const __m512d hi = _mm512_min_pd(_mm512_roundscale_pd(_mm512_add_pd(centre, reach), kDown), minorHi);
        const __mmask8 runs = live & _mm512_cmp_pd_mask(lo, hi, _CMP_LE_OQ);
        if (!runs) continue;
        const __m512d rx = _mm512_sub_pd(w.xMajor ? steps : lo, x1), ry = _mm512_sub_pd(w.xMajor ? lo : steps, y1);
        const __m512d along = _mm512_add_pd(_mm512_mul_pd(rx, ux), _mm512_mul_pd(ry, uy));
        const __m512d across = _mm512_sub_pd(_mm512_mul_pd(rx, uy), _mm512_mul_pd(ry, ux));
        const __m512d span = _mm512_sub_pd(hi, lo);
        const __m512d alongLast = _mm512_add_pd(along, _mm512_mul_pd(span, alongStep));
        const __mmask8 inside = _mm512_cmp_pd_mask(_mm512_min_pd(along, alongLast), firstEnd, _CMP_GE_OQ) &
                                _mm512_cmp_pd_mask(_mm512_max_pd(along, alongLast), lastEnd, _CMP_LE_OQ);
        const bool ends = (inside & runs) != runs;
        if (w.xMajor) {
            // Each column block is a stack of rows, each row a fresh cache line: the rows of the
            // block two ahead are fetched now, at its first and last columns.
            if (m + kAhead + 7 <= to) {
                const double a = w.minor1 + (m + kAhead - w.major1) * w.slope, b = w.minor1 + (m + kAhead + 7 - w.major1) * w.slope;
                const int first = std::max(toInt(std::floor(std::min(a, b) - w.reach)), w.minorLo);
                const int last = std::min(toInt(std::ceil(std::max(a, b) + w.reach)), w.minorHi);
                for (int r = first; r <= last; ++r) {
                    _mm_prefetch(reinterpret_cast<const char*>(t.row(r) + m + kAhead), _MM_HINT_T0);
                    _mm_prefetch(reinterpret_cast<const char*>(t.row(r) + m + kAhead + 7), _MM_HINT_T0);
                }
            }
            const int top = static_cast<int>(_mm512_mask_reduce_min_pd(runs, lo));
            const int bottom = static_cast<int>(_mm512_mask_reduce_max_pd(runs, hi));
            __m512d acrossHere = across, alongHere = along;
            uint32_t* d = t.row(top) + m;
            for (int r = top; r <= bottom; ++r, d += t.width) {
                const __m512d row = _mm512_set1_pd(r);
                const __mmask8 first = _mm512_cmp_pd_mask(row, lo, _CMP_EQ_OQ);
                const __mmask8 in = runs & _mm512_cmp_pd_mask(row, lo, _CMP_GE_OQ) & _mm512_cmp_pd_mask(row, hi, _CMP_LE_OQ);
                acrossHere = _mm512_mask_blend_pd(first, _mm512_add_pd(acrossHere, acrossStep), across);
                if (ends) alongHere = _mm512_mask_blend_pd(first, _mm512_add_pd(alongHere, alongStep), along);
                const __m256i cover = _mm512_cvttpd_epi32(coverageEight(w, acrossHere, alongHere, ends, inside));
                _mm256_mask_storeu_epi32(d, in, eight.blended(_mm256_maskz_loadu_epi32(in, d), cover));
            }
            continue;
        }
        // Each step along y is a row of its own: the rows two blocks ahead are fetched now.
        if (m + 23 <= to) {
            const double ahead = w.minor1 + (m + 16 - w.major1) * w.slope;
            const int x = std::clamp(static_cast<int>(ahead), w.minorLo, w.minorHi);
            for (int k = 16; k < 24; ++k) _mm_prefetch(reinterpret_cast<const char*>(t.row(m + k) + x), _MM_HINT_T0);
        }
        // Pixel i of every step's run, the distances stepped as drawStep steps them; a one-pixel
        // line's runs are at most three pixels long.
        const int count = _mm512_mask_cmp_pd_mask(runs, span, _mm512_set1_pd(3.0), _CMP_GE_OQ) ? 4 : 3;
        __m256i c[4] = {};
        __m512d acrossHere = across, alongHere = along;
        for (int i = 0; i < count; ++i) {
            if (i > 0) acrossHere = _mm512_add_pd(acrossHere, acrossStep), alongHere = _mm512_add_pd(alongHere, alongStep);
            c[i] = _mm512_cvttpd_epi32(coverageEight(w, acrossHere, alongHere, ends, inside));
        }
        // Turned so that each lane holds one step's four pixels: steps j and j + 4 share a register.
        const __m256i t01lo = _mm256_unpacklo_epi32(c[0], c[1]), t23lo = _mm256_unpacklo_epi32(c[2], c[3]);
        const __m256i t01hi = _mm256_unpackhi_epi32(c[0], c[1]), t23hi = _mm256_unpackhi_epi32(c[2], c[3]);
        const __m256i perStep[4] = {_mm256_unpacklo_epi64(t01lo, t23lo), _mm256_unpackhi_epi64(t01lo, t23lo),
                                    _mm256_unpacklo_epi64(t01hi, t23hi), _mm256_unpackhi_epi64(t01hi, t23hi)};
        alignas(32) int los[8], spans[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(los), _mm512_cvttpd_epi32(lo));
        _mm256_store_si256(reinterpret_cast<__m256i*>(spans), _mm512_cvttpd_epi32(span));
        // A run of up to four pixels is blended here, the rest by drawStep.
        __mmask8 pixels[8];
        uint32_t* at[8];
        for (int k = 0; k < 8; ++k) {
            const bool mine = runs >> k & 1;
            if (mine && spans[k] >= 4) drawStep(t, w, m + k, colour);
            const bool here = mine && spans[k] < 4;
            pixels[k] = here ? static_cast<__mmask8>((2u << spans[k]) - 1) : 0;
            at[k] = here ? t.row(m + k) + los[k] : t.pixels;
        }
        for (int j = 0; j < 4; ++j) {
            const __mmask8 both = static_cast<__mmask8>(pixels[j] | pixels[j + 4] << 4);
            if (!both) continue;
            const __m256i d = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_maskz_loadu_epi32(pixels[j], at[j])),
                                                      _mm_maskz_loadu_epi32(pixels[j + 4], at[j + 4]), 1);
            const __m256i out = eight.blended(d, perStep[j]);
            _mm_mask_storeu_epi32(at[j], pixels[j], _mm256_castsi256_si128(out));
            _mm_mask_storeu_epi32(at[j + 4], pixels[j + 4], _mm256_extracti128_si256(out, 1));
        }
    }
}

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The widest walk this processor runs.
LineWalk widestWalk() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512dq"))
        return LineWalk::EightAtOnce;
    return __builtin_cpu_supports("avx2") ? LineWalk::FourAtOnce : LineWalk::StepByStep;
}
#else
LineWalk widestWalk() { return LineWalk::StepByStep; }
#endif

void drawLine(const Target& t, float x1f, float y1f, float x2f, float y2f, float widthF, uint32_t colour, LineWalk walk) {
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
    // Walk the major axis; across it, visit only the band the line can touch.
    Walk w{};
    w.xMajor = std::fabs(dx) >= std::fabs(dy);
    w.x1 = x1, w.y1 = y1, w.length = length;
    w.ux = dx / length, w.uy = dy / length;
    w.major1 = w.xMajor ? x1 : y1;
    const double major2 = w.xMajor ? x2 : y2;
    w.minor1 = w.xMajor ? y1 : x1, w.slope = w.xMajor ? dy / dx : dx / dy;
    // Beyond half + 0.5 across the line a pixel gets no coverage.
    w.edge = half + 0.5;
    w.reach = (half + 0.5) * length / std::fabs(w.xMajor ? dx : dy);
    // Per step across: how "along" and the signed distance across change.
    w.alongStep = w.xMajor ? w.uy : w.ux, w.acrossStep = w.xMajor ? -w.ux : w.uy;
    w.minorLo = w.xMajor ? c.top : c.left, w.minorHi = (w.xMajor ? c.bottom : c.right) - 1;
    int majorLo = std::max(toInt(std::floor(std::min(w.major1, major2) - half - 1)), w.xMajor ? c.left : c.top);
    int majorHi = std::min(toInt(std::ceil(std::max(w.major1, major2) + half + 1)), (w.xMajor ? c.right : c.bottom) - 1);
    // Only the steps whose band can meet the clip across: two more on each side than the band's
    // edges say, so that rounding never drops one; the steps themselves decide. Far off the
    // screen every step is visited.
    const bool near = std::fabs(w.major1) < kNear && std::fabs(w.minor1) < kNear;
    if (w.slope != 0 && near) {
        const double enter = w.major1 + (w.minorLo - w.reach - w.minor1) / w.slope;
        const double leave = w.major1 + (w.minorHi + w.reach - w.minor1) / w.slope;
        majorLo = std::max(majorLo, toStep(std::floor(std::min(enter, leave))) - 2);
        majorHi = std::min(majorHi, toStep(std::ceil(std::max(enter, leave))) + 2);
    }
    w.interiorRuns = length < kNear;
#if MAREVANT_X86
    if (near && w.interiorRuns && walk == LineWalk::EightAtOnce) return drawStepsEightAtOnce(t, w, majorLo, majorHi, colour);
    if (near && w.interiorRuns && walk == LineWalk::FourAtOnce) return drawStepsFourAtOnce(t, w, majorLo, majorHi, colour);
#else
    (void)walk;
#endif
    for (int m = majorLo; m <= majorHi; ++m) drawStep(t, w, m, colour);
}

LineWalk widest() {
    static const LineWalk walk = widestWalk();
    return walk;
}

}  // namespace

bool lineWalkAvailable(LineWalk walk) { return walk <= widest(); }

void drawLineNow(const Target& t, float x1, float y1, float x2, float y2, float width, uint32_t colour) {
    drawLine(t, x1, y1, x2, y2, width, colour, widest());
}

void drawLineWalked(const Target& t, float x1, float y1, float x2, float y2, float width, uint32_t colour, LineWalk walk) {
    drawLine(t, x1, y1, x2, y2, width, colour, lineWalkAvailable(walk) ? walk : LineWalk::StepByStep);
}

}  // namespace plat
