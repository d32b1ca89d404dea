#include "engine/render/cpu_features.h"

namespace engine {

#if BF_RENDER_AVX2
bool hasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();   // the features may not be read yet this early
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

}  // namespace engine
