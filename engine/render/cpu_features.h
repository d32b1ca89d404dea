#pragma once
// What the processor offers beyond what the build targets (plain x86-64), asked once: the few
// drawing loops that gain most from wider steps choose them at run time. Internal to render/.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define BF_RENDER_AVX2 1
#endif

namespace engine {

#if BF_RENDER_AVX2
bool hasAvx2();
#else
constexpr bool hasAvx2() { return false; }
#endif

}  // namespace engine
