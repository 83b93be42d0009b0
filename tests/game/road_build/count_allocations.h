#pragma once
// Counts every allocation of the test program that includes it. Include it in exactly one file of a
// test program: it replaces the global operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

// GCC sees malloc/free behind a replaced operator new/delete and warns of a mismatch that is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace alloc_count {
inline std::atomic<long> total{0};
inline long now() { return total.load(); }
}  // namespace alloc_count

void* operator new(std::size_t n) {
  ++alloc_count::total;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// The standard library asks for temporary buffers (stable_sort) without exceptions.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++alloc_count::total;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
