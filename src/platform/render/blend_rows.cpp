/*
 * Blends 0xAARRGGBB source pixels over destination rows, with a per-draw alpha that multiplies the
 * source alpha. The work goes through one static set of function pointers. On first use that set
 * takes the widest vector path the processor reports (AVX-512BW, AVX2, SSE2), else the scalar
 * loops; useBlendVectors can replace it. Each vector row hands its leftover pixels to the next
 * narrower row, down to the scalar code. The public entry points deal with alphas 0 and 255 before
 * dispatching. blendTexelRow splits a texture row into runs of per-block alpha kinds and sends
 * each run to the matching row function.
 */
#include "platform/render/blend_rows.h"

#include <cstring>

#include "platform/render/pixel.h"
#include "platform/render/simd_div255.h"

#if defined(__x86_64__)
#include <immintrin.h>
// Defined only on x86-64. Elsewhere `#if MAREVANT_X86` sees an undefined name as 0, so only the
// scalar paths are built.
#define MAREVANT_X86 1
#endif

namespace plat {

namespace {

// Each texel's own alpha is first combined with the row alpha by pixel::withModulatedAlpha and
// then blended. A count of zero or less does nothing.
void blendRowScalar(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) {
    for (int i = 0; i < count; ++i) dst[i] = pixel::blend(pixel::withModulatedAlpha(src[i], alpha), dst[i]);
}

// Opaque texels under one modulation alpha: every source pixel has that alpha.
void blendOpaqueRowScalar(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) {
    // The texel's alpha byte is replaced by the row alpha: with alpha 128, 0xFF102030 is blended
    // as 0x80102030.
    for (int i = 0; i < count; ++i) dst[i] = pixel::blend((src[i] & 0x00FFFFFFu) | alpha << 24, dst[i]);
}

#if MAREVANT_X86
// Wider rows where the processor has them; every path does the arithmetic of pixel::blend, to
// the last bit: per channel (s x a + d x (255 - a) + 128), divided by 255 with rounding.

using pixel::div255x8;
using pixel::div255x16;
using pixel::div255x32;

inline __m128i blendHalf(__m128i s, __m128i d) {
    // Copies word 3 (alpha) of each pixel's four 16-bit channels into all four, so every channel,
    // alpha included, is weighted by the same a.
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // Each product is at most 255 x 255 = 65025, and so is their sum s x a + d x (255 - a). This
    // fits an unsigned 16-bit word, so the low-half multiplies lose nothing.
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}

__attribute__((target("sse2"))) void blendRowSse2(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    // Each 32-bit lane holds one pixel, so four pixels go per 128-bit step.
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i rgbBits = _mm_set1_epi32(0x00FFFFFF);
    // Set per 32-bit lane, so the row alpha sits in each lane's low word and its high word is 0.
    const __m128i modAlpha = _mm_set1_epi32(static_cast<int>(alpha));
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // At 255 the modulation would leave every alpha unchanged, so it is skipped.
        if (alpha != 255) {
            // The shift leaves the source alpha in each lane's low word, so the 16-bit multiply
            // forms srcAlpha x alpha there and 0 in the high word. After the division, the shift
            // by 24 puts the result back in the alpha byte.
            const __m128i a = _mm_mullo_epi16(_mm_srli_epi32(s, 24), modAlpha);
            s = _mm_or_si128(_mm_and_si128(s, rgbBits), _mm_slli_epi32(div255x8(a), 24));
        }
        const __m128i sa = _mm_and_si128(s, alphaBits);
        // All four alphas are 0: the blend would leave the destination unchanged, so it is not
        // even loaded.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
        // All four alphas are 255: the blend would give the source exactly, so it is stored as it
        // is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Widening against zero gives pixels 0-1 in `lo` and pixels 2-3 in `hi`. packus narrows
        // them back in the same order.
        const __m128i lo = blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    // The 0-3 pixels left over go through the scalar loop.
    blendRowScalar(dst + i, src + i, count - i, alpha);
}

// Opaque texels under one alpha: the alpha and its complement are the same for every pixel,
// so nothing is read from the texels but their colour.
__attribute__((target("sse2"))) void blendOpaqueRowSse2(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i rgbBits = _mm_set1_epi32(0x00FFFFFF);
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(alpha << 24));
    // The weights are the same for every lane, so they are built once outside the loop.
    const __m128i a = _mm_set1_epi16(static_cast<int16_t>(alpha)), ia = _mm_set1_epi16(static_cast<int16_t>(255 - alpha));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        // The texel's alpha byte is swapped for the row alpha, so the output alpha channel is
        // alpha x alpha + d x (255 - alpha), as in the scalar path.
        const __m128i s = _mm_or_si128(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), rgbBits), alphaBits);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), a), _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia)));
        const __m128i hi = div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), a), _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    blendOpaqueRowScalar(dst + i, src + i, count - i, alpha);
}

__attribute__((target("avx2"))) inline __m256i blendHalf16(__m256i s, __m256i d) {
    __m256i a = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, ia)));
}

__attribute__((target("avx2"))) void blendRowAvx2(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i rgbBits = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i modAlpha = _mm256_set1_epi32(static_cast<int>(alpha));
    // Eight pixels per 256-bit step, with the same skip and copy tests as the SSE2 row.
    for (; i + 8 <= count; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (alpha != 255) {
            const __m256i a = _mm256_mullo_epi16(_mm256_srli_epi32(s, 24), modAlpha);
            s = _mm256_or_si256(_mm256_and_si256(s, rgbBits), _mm256_slli_epi32(div255x16(a), 24));
        }
        const __m256i sa = _mm256_and_si256(s, alphaBits);
        // movemask yields 32 bits as an int, so "all lanes equal" reads as -1.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) continue;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alphaBits)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        // Unpacking and packing both work within 128-bit lanes, so the pixel order holds.
        const __m256i lo = blendHalf16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi = blendHalf16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    // The 0-7 leftover pixels go to the SSE2 row, which takes four at a time and then falls back
    // to scalar.
    blendRowSse2(dst + i, src + i, count - i, alpha);
}

__attribute__((target("avx2"))) void blendOpaqueRowAvx2(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i rgbBits = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(alpha << 24));
    const __m256i a = _mm256_set1_epi16(static_cast<int16_t>(alpha)), ia = _mm256_set1_epi16(static_cast<int16_t>(255 - alpha));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), rgbBits), alphaBits);
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo = div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), a),
                                                      _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia)));
        const __m256i hi = div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), a),
                                                      _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    // Leftover pixels step down through the SSE2 opaque row to the scalar one.
    blendOpaqueRowSse2(dst + i, src + i, count - i, alpha);
}

// One colour over a row: its share (s x a + 128 per channel) is worked out once.
__attribute__((target("avx2"))) void blendColourRowAvx2(uint32_t* dst, uint32_t s, int count) {
    // A colour with alpha 0 or 255 never gets here: blendColourRow handles those first.
    const uint32_t a = s >> 24;
    const __m256i zero = _mm256_setzero_si256();
    // The low eight bytes hold the colour twice. Widened, they give two pixels' worth of 16-bit
    // channels per 128-bit lane, matching the layout of `lo` and `hi` below.
    const __m256i s16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(s)), zero);
    // s x a + 128 is at most 65153, and adding d x (255 - a) keeps the total at or below that,
    // within an unsigned 16-bit word.
    const __m256i share = _mm256_add_epi16(_mm256_mullo_epi16(s16, _mm256_set1_epi16(static_cast<int16_t>(a))),
                                           _mm256_set1_epi16(128));
    const __m256i ia = _mm256_set1_epi16(static_cast<int16_t>(255 - a));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia), share);
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia), share);
        // Taking the high half of x x 257 divides by 255 with the rounding already in `share`. For
        // s = 200, a = 128, d = 100: 25600 + 12700 + 128 = 38428, and 38428 x 257 >> 16 = 150.
        lo = _mm256_mulhi_epu16(lo, _mm256_set1_epi16(257));
        hi = _mm256_mulhi_epu16(hi, _mm256_set1_epi16(257));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    // The last 0-7 pixels go through pixel::blend one by one.
    for (; i < count; ++i) dst[i] = pixel::blend(s, dst[i]);
}

__attribute__((target("sse2"))) void blendColourRowSse2(uint32_t* dst, uint32_t s, int count) {
    const uint32_t a = s >> 24;
    const __m128i zero = _mm_setzero_si128();
    const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), zero);
    // Same scheme as the AVX2 colour row, four pixels per step.
    const __m128i share = _mm_add_epi16(_mm_mullo_epi16(s16, _mm_set1_epi16(static_cast<int16_t>(a))), _mm_set1_epi16(128));
    const __m128i ia = _mm_set1_epi16(static_cast<int16_t>(255 - a));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia), share);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia), share);
        lo = _mm_mulhi_epu16(lo, _mm_set1_epi16(257));
        hi = _mm_mulhi_epu16(hi, _mm_set1_epi16(257));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < count; ++i) dst[i] = pixel::blend(s, dst[i]);
}

// Sixteen pixels at a time where the processor has 512-bit byte and word operations; the
// tails go to the 256-bit rows.
__attribute__((target("avx512bw"))) inline __m512i blendHalf32(__m512i s, __m512i d) {
    __m512i a = _mm512_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm512_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    const __m512i ia = _mm512_sub_epi16(_mm512_set1_epi16(255), a);
    return div255x32(_mm512_add_epi16(_mm512_mullo_epi16(s, a), _mm512_mullo_epi16(d, ia)));
}

// Sixteen pixels, the lanes outside `m` neither read nor written (read as 0, so they count as
// clear): wholly clear ones are left, wholly solid ones copied.
__attribute__((target("avx512bw"))) inline void blendSixteen(uint32_t* dst, const uint32_t* src, __mmask16 m, uint32_t alpha) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i alphaBits = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    // Lanes outside m load as 0, so they count as clear both in the test below and in the blend.
    __m512i s = _mm512_maskz_loadu_epi32(m, src);
    if (alpha != 255) {
        const __m512i a = _mm512_mullo_epi16(_mm512_maskz_srli_epi32(0xFFFF, s, 24), _mm512_set1_epi32(static_cast<int>(alpha)));
        s = _mm512_or_si512(_mm512_and_si512(s, _mm512_set1_epi32(0x00FFFFFF)), _mm512_maskz_slli_epi32(0xFFFF, div255x32(a), 24));
    }
    const __m512i sa = _mm512_and_si512(s, alphaBits);
    // Returns only when every selected lane is clear. Unselected lanes are always 0, so the all-16
    // test covers partial masks too.
    if (_mm512_cmpeq_epi32_mask(sa, zero) == 0xFFFF) return;
    // The masked compare clears the bits outside m, so the result equals m exactly when every
    // selected lane is solid. Only then is the source kept unblended.
    if (_mm512_mask_cmpeq_epi32_mask(m, sa, alphaBits) != m) {
        const __m512i d = _mm512_maskz_loadu_epi32(m, dst);
        const __m512i lo = blendHalf32(_mm512_unpacklo_epi8(s, zero), _mm512_unpacklo_epi8(d, zero));
        const __m512i hi = blendHalf32(_mm512_unpackhi_epi8(s, zero), _mm512_unpackhi_epi8(d, zero));
        s = _mm512_packus_epi16(lo, hi);
    }
    // Only lanes in m are written, so a tail never touches memory past the row.
    _mm512_mask_storeu_epi32(dst, m, s);
}

__attribute__((target("avx512bw"))) void blendRowAvx512(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) {
    int i = 0;
    for (; i + 16 <= count; i += 16) blendSixteen(dst + i, src + i, 0xFFFF, alpha);
    // Fewer than 16 pixels remain; they step down through AVX2, SSE2 and scalar.
    blendRowAvx2(dst + i, src + i, count - i, alpha);
}

__attribute__((target("avx512bw"))) void blendOpaqueRowAvx512(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i rgbBits = _mm512_set1_epi32(0x00FFFFFF);
    const __m512i alphaBits = _mm512_set1_epi32(static_cast<int>(alpha << 24));
    const __m512i a = _mm512_set1_epi16(static_cast<int16_t>(alpha)), ia = _mm512_set1_epi16(static_cast<int16_t>(255 - alpha));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512i s = _mm512_or_si512(_mm512_and_si512(_mm512_loadu_si512(src + i), rgbBits), alphaBits);
        const __m512i d = _mm512_loadu_si512(dst + i);
        const __m512i lo = div255x32(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(s, zero), a),
                                                      _mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), ia)));
        const __m512i hi = div255x32(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(s, zero), a),
                                                      _mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), ia)));
        _mm512_storeu_si512(dst + i, _mm512_packus_epi16(lo, hi));
    }
    blendOpaqueRowAvx2(dst + i, src + i, count - i, alpha);
}

__attribute__((target("avx512bw"))) void blendColourRowAvx512(uint32_t* dst, uint32_t s, int count) {
    const uint32_t a = s >> 24;
    const __m512i zero = _mm512_setzero_si512();
    const __m512i s16 = _mm512_unpacklo_epi8(_mm512_set1_epi32(static_cast<int>(s)), zero);
    const __m512i share = _mm512_add_epi16(_mm512_mullo_epi16(s16, _mm512_set1_epi16(static_cast<int16_t>(a))),
                                           _mm512_set1_epi16(128));
    const __m512i ia = _mm512_set1_epi16(static_cast<int16_t>(255 - a));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512i d = _mm512_loadu_si512(dst + i);
        const __m512i lo = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), ia), share);
        const __m512i hi = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), ia), share);
        _mm512_storeu_si512(dst + i, _mm512_packus_epi16(_mm512_mulhi_epu16(lo, _mm512_set1_epi16(257)),
                                                         _mm512_mulhi_epu16(hi, _mm512_set1_epi16(257))));
    }
    blendColourRowAvx2(dst + i, s, count - i);
}

// A small draw's rows in one call: the row's last pixels under a mask rather than through the
// narrower rows, so a row of 8 or 24 costs one or two steps.
__attribute__((target("avx512bw"))) void blendRectAvx512(uint32_t* dst, size_t dstPitch, const uint32_t* src, size_t srcPitch,
                                                         int width, int height, uint32_t alpha) {
    // Width 24 gives whole = 16 and tail = (1 << 8) - 1 = 0xFF: one full step and one eight-lane
    // step. Width 16 gives tail 0, and the masked step is skipped.
    const int whole = width / 16 * 16;
    const auto tail = static_cast<__mmask16>((1u << (width % 16)) - 1);
    for (int y = 0; y < height; ++y, dst += dstPitch, src += srcPitch) {
        for (int i = 0; i < whole; i += 16) blendSixteen(dst + i, src + i, 0xFFFF, alpha);
        if (tail) blendSixteen(dst + whole, src + whole, tail, alpha);
    }
}
#endif

void blendColourRowScalar(uint32_t* dst, uint32_t s, int count) {
    for (int i = 0; i < count; ++i) dst[i] = pixel::blend(s, dst[i]);
}

using BlendRowFn = void (*)(uint32_t*, const uint32_t*, int, uint32_t);
using BlendColourRowFn = void (*)(uint32_t*, uint32_t, int);
using BlendRectFn = void (*)(uint32_t*, size_t, const uint32_t*, size_t, int, int, uint32_t);

// Turns a row function into a rect function. Pitches count uint32_t pixels, not bytes.
template <BlendRowFn row>
void blendRectByRows(uint32_t* dst, size_t dstPitch, const uint32_t* src, size_t srcPitch, int width, int height, uint32_t alpha) {
    for (int y = 0; y < height; ++y, dst += dstPitch, src += srcPitch) row(dst, src, width, alpha);
}

// The defaults are the scalar paths, used off x86 and when no vector width is supported.
struct BlendPaths {
    BlendRowFn row = blendRowScalar;
    BlendColourRowFn colourRow = blendColourRowScalar;
    BlendRowFn opaqueRow = blendOpaqueRowScalar;
    BlendRectFn rect = blendRectByRows<blendRowScalar>;
};

bool supported(BlendVectors vectors) {
#if MAREVANT_X86
    // Fills in the processor feature data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    switch (vectors) {
    case BlendVectors::None: return true;
    case BlendVectors::Sse2: return __builtin_cpu_supports("sse2");
    case BlendVectors::Avx2: return __builtin_cpu_supports("avx2");
    case BlendVectors::Avx512: return __builtin_cpu_supports("avx512bw");
    }
    // Reached only by a value outside the named ones.
    return false;
#else
    // Off x86 only the scalar paths exist.
    return vectors == BlendVectors::None;
#endif
}

// Each set's rows fall back on the narrower rows, so this choice also fixes what handles the
// tails.
BlendPaths pathsOf(BlendVectors vectors) {
#if MAREVANT_X86
    switch (vectors) {
    case BlendVectors::Avx512: return {blendRowAvx512, blendColourRowAvx512, blendOpaqueRowAvx512, blendRectAvx512};
    case BlendVectors::Avx2: return {blendRowAvx2, blendColourRowAvx2, blendOpaqueRowAvx2, blendRectByRows<blendRowAvx2>};
    case BlendVectors::Sse2: return {blendRowSse2, blendColourRowSse2, blendOpaqueRowSse2, blendRectByRows<blendRowSse2>};
    case BlendVectors::None: break;
    }
#endif
    return {};
}

// Tries the widest first; the first one supported wins.
BlendPaths widestPaths() {
    for (const BlendVectors v : {BlendVectors::Avx512, BlendVectors::Avx2, BlendVectors::Sse2})
        if (supported(v)) return pathsOf(v);
    return {};
}

BlendPaths& blendPaths() {
    // Initialised once, on first use, with the widest supported set; useBlendVectors assigns into
    // this same object.
    static BlendPaths paths = widestPaths();
    return paths;
}

}  // namespace

// An unsupported width returns false and leaves the current set alone. A narrower one, down to
// None, may be chosen on purpose.
bool useBlendVectors(BlendVectors widest) {
    if (!supported(widest)) return false;
    blendPaths() = pathsOf(widest);
    return true;
}

void blendRow(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) { blendPaths().row(dst, src, count, alpha); }

void blendRect(uint32_t* dst, size_t dstPitch, const uint32_t* src, size_t srcPitch, int width, int height, uint32_t alpha) {
    // A zero or negative size draws nothing.
    if (width <= 0 || height <= 0) return;
    blendPaths().rect(dst, dstPitch, src, srcPitch, width, height, alpha);
}

void blendOpaqueRow(uint32_t* dst, const uint32_t* src, int count, uint32_t alpha) {
    // Alpha 0 draws nothing. At 255, opaque texels under full alpha are copied as they are, alpha
    // bytes included.
    if (alpha == 0 || count <= 0) return;
    if (alpha == 255) {
        std::memcpy(dst, src, static_cast<size_t>(count) * 4);
        return;
    }
    blendPaths().opaqueRow(dst, src, count, alpha);
}

void blendTexelRow(uint32_t* dst, const Texture& tex, int row, int from, int count, uint32_t alpha) {
    // Texels are row-major with a pitch of tex.width(), and `dst` corresponds to texel `from` of
    // that row.
    const uint32_t* src = tex.texels() + static_cast<size_t>(row) * static_cast<size_t>(tex.width());
    // A wholly opaque texture needs no per-block look-up.
    if (tex.opaque()) {
        blendOpaqueRow(dst, src + from, count, alpha);
        return;
    }
    // Runs of blocks of one kind: skipped, taken as opaque, or blended texel by texel. A run's
    // end is looked for eight blocks at a time.
    const Texture::AlphaBlock* blocks = tex.alphaBlocks(row);
    constexpr int kBlock = Texture::kAlphaBlock;
    // blockEnd is one past the block holding the last pixel. For a block size of 8, from 5 and
    // count 30: end is 35, blockEnd is 34 / 8 + 1 = 5, and blocks 0-4 are visited.
    const int end = from + count, blockEnd = (end - 1) / kBlock + 1;
    for (int b = from / kBlock; b < blockEnd;) {
        const Texture::AlphaBlock kind = blocks[b];
        // The kind's byte repeated eight times, so eight block entries can be compared in one
        // test.
        const uint64_t same = 0x0101010101010101ull * static_cast<uint8_t>(kind);
        int e = b + 1;
        // Whole words only while eight entries remain before blockEnd; the loop below finishes the
        // run one block at a time.
        while (e + 8 <= blockEnd) {
            uint64_t word = 0;
            std::memcpy(&word, blocks + e, 8);
            if (word != same) break;
            e += 8;
        }
        while (e < blockEnd && blocks[e] == kind) ++e;
        // The first and last blocks may reach outside [from, end), so the run is clipped to the
        // requested span.
        const int x0 = std::max(b * kBlock, from), x1 = std::min(e * kBlock, end);
        // Solid runs take the opaque path, Mixed runs are blended texel by texel, and runs of any
        // other kind draw nothing.
        if (kind == Texture::AlphaBlock::Solid)
            blendOpaqueRow(dst + (x0 - from), src + x0, x1 - x0, alpha);
        else if (kind == Texture::AlphaBlock::Mixed)
            blendRow(dst + (x0 - from), src + x0, x1 - x0, alpha);
        // The next run starts at the first block of another kind.
        b = e;
    }
}

void blendColourRow(uint32_t* dst, uint32_t colour, int count) {
    const uint32_t a = colour >> 24;
    // A colour with alpha 0 leaves the row unchanged.
    if (a == 0 || count <= 0) return;
    // At alpha 255 the blend gives the colour itself, so it is just filled in.
    if (a == 255) {
        std::fill_n(dst, count, colour);
        return;
    }
    blendPaths().colourRow(dst, colour, count);
}

}  // namespace plat
