// The compare hooks that the coverage instrumentation calls, wrapped at link (--wrap): while the
// harness has its compares untraced they return at once, else they jump on to libFuzzer's, which
// take the caller's address as their own.

#include <cstdint>

#include "FuzzSupport.h"

#define BRX_UNTRACED_HOOK(hook, First, Second)                                                    \
    extern "C" void __real_##hook(First, Second);                                                 \
    extern "C" void __wrap_##hook(First first, Second second)                                     \
    {                                                                                             \
        if (fuzz::untracedCompares)                                                               \
            return;                                                                               \
        [[clang::musttail]] return __real_##hook(first, second);                                  \
    }

BRX_UNTRACED_HOOK(__sanitizer_cov_trace_cmp1, uint8_t, uint8_t)
BRX_UNTRACED_HOOK(__sanitizer_cov_trace_cmp2, uint16_t, uint16_t)
BRX_UNTRACED_HOOK(__sanitizer_cov_trace_cmp4, uint32_t, uint32_t)
BRX_UNTRACED_HOOK(__sanitizer_cov_trace_cmp8, uint64_t, uint64_t)
BRX_UNTRACED_HOOK(__sanitizer_cov_trace_const_cmp1, uint8_t, uint8_t)
BRX_UNTRACED_HOOK(__sanitizer_cov_trace_const_cmp2, uint16_t, uint16_t)
BRX_UNTRACED_HOOK(__sanitizer_cov_trace_const_cmp4, uint32_t, uint32_t)
BRX_UNTRACED_HOOK(__sanitizer_cov_trace_const_cmp8, uint64_t, uint64_t)
BRX_UNTRACED_HOOK(__sanitizer_cov_trace_switch, uint64_t, uint64_t*)
