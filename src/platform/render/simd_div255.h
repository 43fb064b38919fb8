#pragma once
// Exact round(x / 255) in every 16-bit lane, for x up to 255 x 255 (the product of two bytes):
// (r + (r >> 8)) >> 8 with r = x + 128 equals (r x 257) >> 16, one multiply-high.
#if defined(__x86_64__)
#include <immintrin.h>

namespace plat::pixel {

inline __m128i div255x8(__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257)); }

__attribute__((target("avx2"))) inline __m256i div255x16(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

__attribute__((target("avx512bw"))) inline __m512i div255x32(__m512i x) {
    return _mm512_mulhi_epu16(_mm512_add_epi16(x, _mm512_set1_epi16(128)), _mm512_set1_epi16(257));
}

}  // namespace plat::pixel
#endif
