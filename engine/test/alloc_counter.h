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
// Memory comes from malloc and goes back to free, so sanitizers still see every block. Allocations made
// behind our back (Bullet's own allocator, say) can be routed through add().
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// GCC sees malloc/free behind a replaced operator new/delete and warns of a mismatch that is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace eng::alloc_counter {

namespace detail {
// Relaxed: a tally read between frames on the same thread; worker threads only add to it.
inline std::atomic<long> total{0};

inline void* take(std::size_t n) noexcept {
  total.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}

inline void* take_aligned(std::size_t n, std::align_val_t al) noexcept {
  total.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(al);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = ((n ? n : 1) + a - 1) / a * a;
  return std::aligned_alloc(a, rounded);
}
}  // namespace detail

// Allocations counted since the program started.
inline long count() noexcept { return detail::total.load(std::memory_order_relaxed); }

// Counts one allocation made outside operator new.
inline void add() noexcept { detail::total.fetch_add(1, std::memory_order_relaxed); }

}  // namespace eng::alloc_counter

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
