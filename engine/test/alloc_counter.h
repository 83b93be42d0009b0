#pragma once
// Counts every heap allocation of the test or benchmark program that includes it, so a check can say
// "these frames allocate nothing". It replaces the global operator new and delete in all their forms
// (plain, array, nothrow, sized, aligned), so include it in exactly ONE .cpp file of a program: a second
// one defines the operators twice and the link fails with "multiple definition of operator new".
//
//   const long before = eng::alloc_counter::count();
//   ...frames...
//   EXPECT_EQ(eng::alloc_counter::count() - before, 0);
//
// What is counted is what a counter on malloc sees: the program's malloc, calloc, realloc and aligned
// allocations are replaced too (glibc's own allocator still does the work), so the C libraries' blocks
// count (Bullet's btAlignedAlloc, SDL, the GL driver), on every thread. Under AddressSanitizer or
// ThreadSanitizer, which own malloc, only operator new is counted; add() counts a block by hand.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// GCC sees malloc/free behind a replaced operator new/delete and warns of a mismatch that is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define BRAK_ALLOC_COUNTER_SANITIZED 1
#endif
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && \
    !defined(BRAK_ALLOC_COUNTER_SANITIZED)
#define BRAK_ALLOC_COUNTER_MALLOC 1
#else
#define BRAK_ALLOC_COUNTER_MALLOC 0
#endif

namespace eng::alloc_counter {

namespace detail {
// Relaxed: a tally read between frames on the same thread; worker threads only add to it.
inline std::atomic<long> total{0};

inline std::atomic<long> news{0};

inline void count_one() noexcept { total.fetch_add(1, std::memory_order_relaxed); }

// operator new goes through malloc; it counts itself in the total only where malloc is not counted.
inline void count_new() noexcept {
  news.fetch_add(1, std::memory_order_relaxed);
  if (!BRAK_ALLOC_COUNTER_MALLOC) count_one();
}

inline void* take(std::size_t n) noexcept {
  count_new();
  return std::malloc(n ? n : 1);
}

inline void* take_aligned(std::size_t n, std::align_val_t al) noexcept {
  count_new();
  const auto a = static_cast<std::size_t>(al);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = ((n ? n : 1) + a - 1) / a * a;
  return std::aligned_alloc(a, rounded);
}
}  // namespace detail

// Allocations counted since the program started: every malloc-family call and operator new, from any
// library and thread.
inline long count() noexcept { return detail::total.load(std::memory_order_relaxed); }

// Of those, the operator new calls: the C++ code's own (ours and the standard library's), without the
// C libraries' blocks. Checks on drawn frames use this one: the GL driver's per-frame blocks are its own
// business (llvmpipe allocates its scene bins every frame) and no change of ours removes them.
inline long new_count() noexcept { return detail::news.load(std::memory_order_relaxed); }

// Counts one allocation made outside operator new.
inline void add() noexcept { detail::total.fetch_add(1, std::memory_order_relaxed); }

}  // namespace eng::alloc_counter

// ---- the replaced C allocator (glibc: its __libc_ entry points do the work) ----

#if BRAK_ALLOC_COUNTER_MALLOC
extern "C" {
void* __libc_malloc(std::size_t n);
void* __libc_calloc(std::size_t count, std::size_t n);
void* __libc_realloc(void* p, std::size_t n);
void __libc_free(void* p);
void* __libc_memalign(std::size_t alignment, std::size_t n);

void* malloc(std::size_t n) noexcept {
  eng::alloc_counter::detail::count_one();
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) noexcept {
  eng::alloc_counter::detail::count_one();
  return __libc_calloc(count, n);
}
// A realloc may move the block: counted as an allocation, unless it only frees.
void* realloc(void* p, std::size_t n) noexcept {
  if (n) eng::alloc_counter::detail::count_one();
  return __libc_realloc(p, n);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t n) noexcept {
  eng::alloc_counter::detail::count_one();
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) noexcept {
  eng::alloc_counter::detail::count_one();
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) noexcept {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  eng::alloc_counter::detail::count_one();
  void* p = __libc_memalign(alignment, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
#endif

// ---- the replaced operators ----

void* operator new(std::size_t n) {
  if (void* p = eng::alloc_counter::detail::take(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// The standard library asks for temporary buffers (stable_sort) without exceptions.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return eng::alloc_counter::detail::take(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return eng::alloc_counter::detail::take(n);
}

void* operator new(std::size_t n, std::align_val_t al) {
  if (void* p = eng::alloc_counter::detail::take_aligned(n, al)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t al) { return operator new(n, al); }
void* operator new(std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
  return eng::alloc_counter::detail::take_aligned(n, al);
}
void* operator new[](std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
  return eng::alloc_counter::detail::take_aligned(n, al);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
