// Hot loops over pixels built twice, for every x86-64 processor and for those with AVX2, which take
// eight values at a time; the processor picks its build of each when the program starts. The
// sanitizer builds, whose run time is not ready that early, build them once.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(ZARNIT_ONE_BUILD_OF_LOOPS)
#define VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_CLONES
#endif
