#pragma once
// The pixel loops a paint spends most of its time in get a wider-vector copy where the
// processor has one; the loader picks it once (an ELF loader: the choice is an ifunc).

#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__) && !defined(__SANITIZE_THREAD__) && \
    !defined(__SANITIZE_ADDRESS__)
#define RINGLEAPER_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define RINGLEAPER_PIXEL_LOOP
#endif
