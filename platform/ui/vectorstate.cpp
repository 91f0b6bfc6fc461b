#include "platform/ui/vectorstate.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

namespace {

__attribute__((target("avx"))) void zeroUpperHalves()
{
    _mm256_zeroupper();
}

} // namespace

void platform::clearUpperVectorState()
{
    // The instruction exists only where the processor and the system enable AVX.
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    if (hasAvx)
        zeroUpperHalves();
}

#else

void platform::clearUpperVectorState() {}

#endif
