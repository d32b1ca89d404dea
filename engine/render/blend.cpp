/*
 * Blends a row in stages, widest first: a step loop consumes whole groups of pixels and returns
 * how many it finished, and a one-pixel loop takes the rest from that index. The rounding, and
 * whether a faded row is plain, are settled once per row as template arguments, so the inner loops
 * carry no test for them. Nothing is kept between calls, and the target is read and written in
 * place. Since one row may pass through several of these loops, a change to one formula has to be
 * made in its scalar, SSE2, NEON and, for faded rows, AVX2 forms together.
 */
#include "engine/render/blend.h"

#include <algorithm>

#include "engine/render/cpu_features.h"

#if BF_RENDER_AVX2
#include <immintrin.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace engine {

namespace {

// x / 255 rounded down, exact for every x up to 255 * 255: the vector paths use the same shifts.
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// One pixel: the formulas of blend.h, which every vector path must match bit for bit.
template <Rounding R>
inline void blendOne(uint8_t* out, const uint8_t* texel) {
    const unsigned a = texel[3];
    // Under Shifted the formula would not leave the pixel alone: with a = 0 a target of 200 gives
    // 200 * 255 >> 8 = 199.
    if (a == 0) return;
    // Copying also spares Shifted a loss, as 255 * 255 >> 8 is 254, not 255.
    if (a == 255) {
        std::copy(texel, texel + 4, out);
        return;
    }
    const unsigned keep = 255 - a;
    for (int c = 0; c < 4; ++c) {
        const unsigned s = c == 3 ? 255 : texel[c];
        // Both terms are rounded down on their own, so the roundings differ: white over white at a
        // = 128 gives 128 + 127 = 255 when Exact, but 127 + 126 = 253 when Shifted.
        out[c] = static_cast<uint8_t>(R == Rounding::Exact ? s * a / 255 + keep * out[c] / 255
                                                           : ((s * a) >> 8) + ((out[c] * keep) >> 8));
    }
}

// Needs alpha and tint within 0 to 255, which keeps every product inside the range where div255 is
// exact. Skipping the division at alpha 255 changes nothing, since texel alpha * 255 / 255 is
// itself; the vector paths always multiply.
inline void fadedOne(uint8_t* out, const uint8_t* texel, unsigned alpha, const unsigned tint[3]) {
    const unsigned a = alpha == 255 ? texel[3] : div255(texel[3] * alpha);
    if (a == 0) return;
    const unsigned keep = 255 - a;
    // The two products are summed before the one division, unlike in blendOne: colour 100 over 100
    // at a = 128 gives 25500 / 255 = 100, where Exact gives 50 + 49 = 99. The sum is at most 255 *
    // (a + keep) = 65025.
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(div255(div255(texel[c] * tint[c]) * a + out[c] * keep));
    out[3] = static_cast<uint8_t>(a + div255(out[3] * keep));
}

#if defined(__SSE2__)

// Four pixels a step; each half of a register widened to 16-bit lanes holds two.
constexpr size_t Step = 4;

// Stays within an unsigned 16-bit lane: the largest input, 65025, becomes 65025 + 254 + 1 = 65280,
// and 255 after the shift. The shifts must be the logical ones, because lanes above 32767 would
// count as negative in an arithmetic shift.
inline __m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), _mm_set1_epi16(1)), 8);
}
// Each 16-bit lane gets the alpha of its pixel.
inline __m128i alphaOf(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// Meant to be ORed in: lanes hold at most 255, so the alpha lane becomes 255 whatever it held, and
// the colour lanes, ORed with 0, stay as they are.
inline __m128i alphaLanes() { return _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0); }
// Bitwise choice: each mask lane must be all ones or all zeros, as the compare instructions leave
// it.
inline __m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Blends two widened pixels. The two quotients add up to at most 255 in each lane, so the caller's
// saturating pack never clips.
template <Rounding R>
inline __m128i blendWide(__m128i s, __m128i d) {
    const __m128i a = alphaOf(s), keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i colour = _mm_or_si128(s, alphaLanes());   // alpha blends as a colour of 255
    // Keeping only the low 16 bits of each product loses nothing, as 255 * 255 = 65025 fits.
    const __m128i over = _mm_mullo_epi16(colour, a), under = _mm_mullo_epi16(d, keep);
    if constexpr (R == Rounding::Exact) return _mm_add_epi16(div255(over), div255(under));
    return _mm_add_epi16(_mm_srli_epi16(over, 8), _mm_srli_epi16(under, 8));
}

// Returns the pixels done, a multiple of Step: of 11 pixels it handles 8, and the caller blends
// the last 3.
template <Rounding R>
size_t blendSteps(uint8_t* out, const uint8_t* texels, size_t count) {
    const __m128i zero = _mm_setzero_si128(), alphaBytes = _mm_set1_epi32(int(0xFF000000u));
    size_t i = 0;
    for (; i + Step <= count; i += Step) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i * 4));
        const __m128i alphas = _mm_and_si128(s, alphaBytes);
        // Only the alpha bytes survive the mask, so comparing 32-bit lanes gives one all-ones or
        // all-zeros mask for a whole pixel.
        const __m128i clear = _mm_cmpeq_epi32(alphas, zero), solid = _mm_cmpeq_epi32(alphas, alphaBytes);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        __m128i* to = reinterpret_cast<__m128i*>(out + i * 4);
        if (_mm_movemask_epi8(solid) == 0xFFFF) {
            _mm_storeu_si128(to, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(to);
        // Interleaving with zero widens bytes to 16-bit lanes, low two pixels and high two apart;
        // the pack joins them again in the same order.
        __m128i blended = _mm_packus_epi16(blendWide<R>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                           blendWide<R>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        // Needed by the shift, whose formula would darken the ends; the exact one gives them anyway.
        blended = select(clear, d, select(solid, s, blended));
        _mm_storeu_si128(to, blended);
    }
    return i;
}

// The alpha lane goes through the same sum as the colours: (255 * a + p * keep) / 255 equals a + p
// * keep / 255, because 255 * a divides evenly. That is how it agrees with fadedOne's separate
// alpha line.
inline __m128i fadedWide(__m128i t, __m128i d, __m128i alpha, __m128i tint) {
    const __m128i a = div255(_mm_mullo_epi16(alphaOf(t), alpha)), keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i colour = _mm_or_si128(div255(_mm_mullo_epi16(t, tint)), alphaLanes());
    return div255(_mm_add_epi16(_mm_mullo_epi16(colour, a), _mm_mullo_epi16(d, keep)));
}

// `Plain`: neither faded nor tinted, so solid texels are copied as they are.
template <bool Plain>
size_t fadedSteps(uint8_t* out, const uint8_t* texels, size_t count, unsigned alpha, const unsigned tint[3]) {
    const __m128i zero = _mm_setzero_si128(), alphaBytes = _mm_set1_epi32(int(0xFF000000u));
    const __m128i alphaWide = _mm_set1_epi16(static_cast<short>(alpha));
    // The alpha lane's tint is 255 only to fill the place; fadedWide then ORs 255 over that lane.
    const __m128i tintWide = _mm_set_epi16(255, short(tint[2]), short(tint[1]), short(tint[0]), 255, short(tint[2]),
                                           short(tint[1]), short(tint[0]));
    size_t i = 0;
    for (; i + Step <= count; i += Step) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i * 4));
        const __m128i alphas = _mm_and_si128(t, alphaBytes);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
        __m128i* to = reinterpret_cast<__m128i*>(out + i * 4);
        // With a fade or a tint even a solid texel has to go through the formula, so only Plain
        // may copy.
        if (Plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBytes)) == 0xFFFF) {
            _mm_storeu_si128(to, t);
            continue;
        }
        const __m128i d = _mm_loadu_si128(to);
        // Clear and solid pixels in a mixed group need no select here: a = 0 gives p * 255 / 255 =
        // p, and a = 255 leaves the colour alone.
        _mm_storeu_si128(to, _mm_packus_epi16(fadedWide(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero), alphaWide, tintWide),
                                              fadedWide(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero), alphaWide, tintWide)));
    }
    return i;
}

#elif defined(__aarch64__)

// Eight pixels a step, loaded as four planes of R, G, B and A.
constexpr size_t Step = 8;

// The narrowing shift does the last >> 8 and returns bytes, each at most 255 for products of two
// bytes.
inline uint8x8_t div255(uint16x8_t x) { return vshrn_n_u16(vaddq_u16(vaddq_u16(x, vshrq_n_u16(x, 8)), vdupq_n_u16(1)), 8); }

// Blends one channel of eight pixels; the byte addition cannot wrap, as the two rounded-down terms
// sum to at most 255.
template <Rounding R>
inline uint8x8_t blendPlane(uint8x8_t s, uint8x8_t d, uint8x8_t a, uint8x8_t keep) {
    const uint16x8_t over = vmull_u8(s, a), under = vmull_u8(d, keep);
    if constexpr (R == Rounding::Exact) return vadd_u8(div255(over), div255(under));
    return vadd_u8(vshrn_n_u16(over, 8), vshrn_n_u16(under, 8));
}

template <Rounding R>
size_t blendSteps(uint8_t* out, const uint8_t* texels, size_t count) {
    size_t i = 0;
    for (; i + Step <= count; i += Step) {
        const uint8x8x4_t s = vld4_u8(texels + i * 4);
        const uint8x8_t a = s.val[3];
        const uint8x8_t clear = vceq_u8(a, vdup_n_u8(0)), solid = vceq_u8(a, vdup_n_u8(255));
        // The eight byte masks read as one 64-bit number, so a single comparison tests all eight
        // pixels.
        const uint64_t clearBits = vget_lane_u64(vreinterpret_u64_u8(clear), 0);
        if (clearBits == ~uint64_t(0)) continue;
        if (vget_lane_u64(vreinterpret_u64_u8(solid), 0) == ~uint64_t(0)) {
            vst4_u8(out + i * 4, s);
            continue;
        }
        const uint8x8x4_t d = vld4_u8(out + i * 4);
        // For a byte, inverting the bits is the same as 255 - a.
        const uint8x8_t keep = vmvn_u8(a);
        uint8x8x4_t blended;
        for (int c = 0; c < 4; ++c) {
            const uint8x8_t colour = c == 3 ? vdup_n_u8(255) : s.val[c];   // alpha blends as a colour of 255
            const uint8x8_t mixed = blendPlane<R>(colour, d.val[c], a, keep);
            // Clear wins first, then solid, then the mix: without this Shifted would take 1 off
            // nonzero channels at both ends.
            blended.val[c] = vbsl_u8(clear, d.val[c], vbsl_u8(solid, s.val[c], mixed));
        }
        vst4_u8(out + i * 4, blended);
    }
    return i;
}

template <bool Plain>
size_t fadedSteps(uint8_t* out, const uint8_t* texels, size_t count, unsigned alpha, const unsigned tint[3]) {
    const uint8x8_t alphaLanes = vdup_n_u8(static_cast<uint8_t>(alpha));
    size_t i = 0;
    for (; i + Step <= count; i += Step) {
        const uint8x8x4_t t = vld4_u8(texels + i * 4);
        const uint64_t alphas = vget_lane_u64(vreinterpret_u64_u8(t.val[3]), 0);
        if (alphas == 0) continue;
        if (Plain && alphas == ~uint64_t(0)) {
            vst4_u8(out + i * 4, t);
            continue;
        }
        const uint8x8x4_t d = vld4_u8(out + i * 4);
        const uint8x8_t a = div255(vmull_u8(t.val[3], alphaLanes)), keep = vmvn_u8(a);
        uint8x8x4_t blended;
        for (int c = 0; c < 3; ++c) {
            const uint8x8_t colour = div255(vmull_u8(t.val[c], vdup_n_u8(static_cast<uint8_t>(tint[c]))));
            // The second product is added in 16 bits before dividing, which fits because a + keep
            // is 255.
            blended.val[c] = div255(vmlal_u8(vmull_u8(colour, a), d.val[c], keep));
        }
        blended.val[3] = vadd_u8(a, div255(vmull_u8(d.val[3], keep)));
        vst4_u8(out + i * 4, blended);
    }
    return i;
}

#else

// Reporting no pixels done sends the whole row through the one-pixel loops.
template <Rounding R>
size_t blendSteps(uint8_t*, const uint8_t*, size_t) { return 0; }
template <bool Plain>
size_t fadedSteps(uint8_t*, const uint8_t*, size_t, unsigned, const unsigned*) { return 0; }

#endif

#if BF_RENDER_AVX2

// The faded blend eight pixels a step where the processor has AVX2: the same lanes as the SSE2
// path, two of its registers side by side (each 128-bit half is shuffled, widened and packed
// on its own, so the pixels keep their order).
#define BF_AVX2 __attribute__((target("avx2")))
// The target attribute lets these functions use AVX2 in a build that does not assume it, so they
// may run only after hasAvx2() has said yes.
BF_AVX2 inline __m256i div255x8(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), _mm256_set1_epi16(1)), 8);
}
BF_AVX2 inline __m256i fadedx8(__m256i t, __m256i d, __m256i alpha, __m256i tint) {
    const __m256i alphaOf = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(t, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i a = div255x8(_mm256_mullo_epi16(alphaOf, alpha)), keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i colour = _mm256_or_si256(div255x8(_mm256_mullo_epi16(t, tint)), alphaLanes);
    return div255x8(_mm256_add_epi16(_mm256_mullo_epi16(colour, a), _mm256_mullo_epi16(d, keep)));
}
template <bool Plain>
BF_AVX2 size_t fadedStepsx8(uint8_t* out, const uint8_t* texels, size_t count, unsigned alpha, const unsigned tint[3]) {
    const __m256i zero = _mm256_setzero_si256(), alphaBytes = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i alphaWide = _mm256_set1_epi16(static_cast<short>(alpha));
    const short t0 = short(tint[0]), t1 = short(tint[1]), t2 = short(tint[2]);
    const __m256i tintWide = _mm256_set_epi16(255, t2, t1, t0, 255, t2, t1, t0, 255, t2, t1, t0, 255, t2, t1, t0);
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i * 4));
        const __m256i alphas = _mm256_and_si256(t, alphaBytes);
        // All 32 mask bits set read as the int -1.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) continue;
        __m256i* to = reinterpret_cast<__m256i*>(out + i * 4);
        if (Plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alphaBytes)) == -1) {
            _mm256_storeu_si256(to, t);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(to);
        _mm256_storeu_si256(to, _mm256_packus_epi16(
                                    fadedx8(_mm256_unpacklo_epi8(t, zero), _mm256_unpacklo_epi8(d, zero), alphaWide, tintWide),
                                    fadedx8(_mm256_unpackhi_epi8(t, zero), _mm256_unpackhi_epi8(d, zero), alphaWide, tintWide)));
    }
    return i;
}
#undef BF_AVX2

#endif

// Runs the wide steps, then the narrower ones on what is left, and returns the total done. With
// AVX2, a row of 15 goes 8, then 4, and returns 12, leaving 3 for the caller.
template <bool Plain>
size_t fadedAll(uint8_t* out, const uint8_t* texels, size_t count, unsigned alpha, const unsigned tint[3]) {
    size_t i = 0;
#if BF_RENDER_AVX2
    if (hasAvx2()) i = fadedStepsx8<Plain>(out, texels, count, alpha, tint);
#endif
    return i + fadedSteps<Plain>(out + i * 4, texels + i * 4, count - i, alpha, tint);
}

// The loop starts where the vector steps stopped, so a row shorter than Step is blended wholly by
// blendOne.
template <Rounding R>
void blendAll(uint8_t* out, const uint8_t* texels, size_t count) {
    for (size_t i = blendSteps<R>(out, texels, count); i < count; ++i) blendOne<R>(out + i * 4, texels + i * 4);
}

}  // namespace

void blendRow(Rounding rounding, uint8_t* out, const uint8_t* texels, size_t count) {
    if (rounding == Rounding::Exact)
        blendAll<Rounding::Exact>(out, texels, count);
    else
        blendAll<Rounding::Shifted>(out, texels, count);
}

void blendFadedRow(uint8_t* out, const uint8_t* texels, size_t count, uint8_t alpha, uint8_t r, uint8_t g,
                   uint8_t b) {
    const unsigned tint[3] = {r, g, b};
    // All four must be 255: a tint alone, at full alpha, already rules out copying solid texels.
    const bool plain = alpha == 255 && r == 255 && g == 255 && b == 255;
    size_t i = plain ? fadedAll<true>(out, texels, count, alpha, tint) : fadedAll<false>(out, texels, count, alpha, tint);
    for (; i < count; ++i)
        fadedOne(out + i * 4, texels + i * 4, alpha, tint);
}

}  // namespace engine
