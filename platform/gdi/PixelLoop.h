#pragma once
// The pixel loops a paint spends most of its time in get a wider-vector copy where the
// processor has one; the loader picks it once (an ELF loader: the choice is an ifunc).

#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__) && !defined(__SANITIZE_THREAD__) && \
    !defined(__SANITIZE_ADDRESS__)
#define RINGLEAPER_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define RINGLEAPER_PIXEL_LOOP
#endif

#include <cstdint>

namespace platform {

// Eight pixels as one value: an AVX register where the loop is built for one, two SSE
// registers otherwise. Passed by reference only: a vector argument's convention differs
// between the two builds of a loop.
using Pixels8 = std::uint32_t __attribute__((vector_size(32)));

}  // namespace platform
