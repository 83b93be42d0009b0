#include "engine/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace eng::bullet_memory {
namespace {

// Every block starts with this header, so a free knows where the block came from. 16 bytes keep the
// payload as aligned as malloc's (Bullet aligns within the block itself).
struct header {
  std::uint32_t size_class;
  std::uint32_t check;
  std::uint64_t pad;
};
static_assert(sizeof(header) == 16);

constexpr std::uint32_t k_check = 0x42756c6cu;
constexpr std::size_t k_step = 32;
constexpr std::uint32_t k_classes = 16;  // pooled up to 512 bytes
constexpr std::uint32_t k_large = 0xffffffffu;

struct free_block {
  free_block* next;
};

struct pool_state {
  std::mutex lock;
  free_block* heads[k_classes] = {};
  std::size_t in_use = 0, pooled = 0;
};

pool_state& pool() {
  // Never destroyed: Bullet objects with static lifetime may still free blocks while the program exits.
  static pool_state* p = new pool_state();
  return *p;
}

void* take(std::size_t n) {
  pool_state& p = pool();
  const std::size_t want = n ? n : 1;
  const std::uint32_t cls = static_cast<std::uint32_t>((want - 1) / k_step);
  header* h = nullptr;
  if (cls < k_classes) {
    std::lock_guard<std::mutex> g(p.lock);
    ++p.in_use;
    if (free_block* b = p.heads[cls]) {
      p.heads[cls] = b->next;
      --p.pooled;
      h = reinterpret_cast<header*>(b);
    }
  }
  if (!h) {
    const std::size_t bytes = cls < k_classes ? (cls + 1) * k_step : want;
    h = static_cast<header*>(std::malloc(sizeof(header) + bytes));
    if (!h) {
      if (cls < k_classes) {
        std::lock_guard<std::mutex> g(p.lock);
        --p.in_use;
      }
      return nullptr;
    }
  }
  h->size_class = cls < k_classes ? cls : k_large;
  h->check = k_check;
  return h + 1;
}

void give_back(void* ptr) {
  if (!ptr) return;
  header* h = static_cast<header*>(ptr) - 1;
  if (h->check != k_check) std::abort();  // not one of ours: freeing it anywhere would corrupt the heap
  if (h->size_class == k_large) {
    h->check = 0;
    std::free(h);
    return;
  }
  pool_state& p = pool();
  std::lock_guard<std::mutex> g(p.lock);
  auto* b = reinterpret_cast<free_block*>(h);
  b->next = p.heads[h->size_class];
  p.heads[h->size_class] = b;
  --p.in_use;
  ++p.pooled;
}

}  // namespace

// Under the address or leak sanitizer Bullet keeps the system heap: the checker then sees each of Bullet's
// blocks as it is made and freed, and nothing the pool holds is mistaken for a leak.
#if defined(__SANITIZE_ADDRESS__)
#define BRAK_BULLET_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define BRAK_BULLET_POOL 0
#endif
#endif
#ifndef BRAK_BULLET_POOL
#define BRAK_BULLET_POOL 1
#endif

bool pooling() { return BRAK_BULLET_POOL != 0; }

void install() {
  if (!pooling()) return;
  static const bool done = [] {
    pool();
    btAlignedAllocSetCustom(take, give_back);
    return true;
  }();
  (void)done;
}

std::size_t blocks_in_use() {
  std::lock_guard<std::mutex> g(pool().lock);
  return pool().in_use;
}

std::size_t blocks_pooled() {
  std::lock_guard<std::mutex> g(pool().lock);
  return pool().pooled;
}

}  // namespace eng::bullet_memory
