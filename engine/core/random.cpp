/*
 * Draws random numbers from one shared generator, with a queue in front of it that lets a caller
 * dictate coming results. Each draw through random takes at most one queued value: one that fits
 * the range is returned without advancing the generator; one that does not is counted, logged and
 * replaced by a generated number. random_stream is the generator alone and knows nothing of the
 * queue.
 */
#include "engine/core/random.h"

#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

struct random_state {
  random_stream gen{1};
  std::deque<random::queued> queue;
  int refused = 0;
};

}  // namespace

void random_stream::seed_with(std::uint64_t seed) {
  for (auto& s : s_) {
    // This is splitmix64, which spreads one seed over the state words so that neighbouring seeds
    // such as 1 and 2 start far apart.
    seed += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    s = static_cast<std::uint32_t>(z ^ (z >> 31));
  }
  // An all-zero state would stay zero for good, since a step only shifts, rotates and xors it.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t random_stream::next_u32() {
  auto rotl = [](std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); };
  std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  // The steps are xoshiro128**. t must be taken before s_[1] changes, and reordering the updates
  // would change the sequence for every seed.
  std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

float random_stream::value() {
  // 24 bits over (2^24 - 1) reaches both 0 and 1 exactly.
  return static_cast<float>(next_u32() >> 8) / 16777215.0f;
}

int random_stream::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widening first keeps the span right where hi - lo would overflow int.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Scales 32 random bits by the span and keeps the high half: for [0, 10) a draw of 0x80000000
  // gives 5 and the largest gives 9, so hi is not reached.
  return static_cast<int>(lo +
                          static_cast<std::int64_t>((static_cast<std::uint64_t>(next_u32()) * span) >> 32));
}

float random_stream::range(float lo, float hi) {
  float v = lo + (hi - lo) * value();
  // Rounding can land just past an end; the clamp works for ends given in either order.
  if (lo <= hi) return v < lo ? lo : (v > hi ? hi : v);
  return v < hi ? hi : (v > lo ? lo : v);
}

static random_state& rstate() {
  static random_state s;
  return s;
}

bool random::take(queued& out) {
  auto& q = rstate().queue;
  if (q.empty()) return false;
  out = q.front();
  // The value is gone before the caller checks it, so a refused one is not offered to the next
  // draw.
  q.pop_front();
  return true;
}

static void refuse(const std::string& what) {
  ++rstate().refused;
  log::error("random: queued value " + what + " refused");
}

int random::range(int lo, int hi) {
  queued v;
  if (take(v)) {
    // An empty range yields lo, so it is widened to hold just that: range(5, 5) accepts a queued
    // 5.
    int lo2 = lo, hi2 = hi <= lo ? lo + 1 : hi;
    if (v.is_int && v.i >= lo2 && v.i < hi2) return v.i;
    refuse(std::to_string(v.is_int ? v.i : v.f) + " for range [" + std::to_string(lo) + ", " +
           std::to_string(hi) + ")");
  }
  return rstate().gen.range(lo, hi);
}

int random::range_inclusive(int a, int b) {
  int lo = a < b ? a : b, hi = a < b ? b : a;
  queued v;
  if (take(v)) {
    if (v.is_int && v.i >= lo && v.i <= hi) return v.i;
    refuse(std::to_string(v.is_int ? v.i : v.f) + " for range [" + std::to_string(lo) + ", " +
           std::to_string(hi) + "]");
  }
  // The + 1 makes the upper end reachable: 1 to 6 has a span of 6. Even the full int range, with a
  // span of 2^32, fits the 64-bit product.
  return static_cast<int>(
      lo + static_cast<std::int64_t>((static_cast<std::uint64_t>(rstate().gen.next_u32()) *
                                      (static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1)) >>
                                     32));
}

float random::range(float lo, float hi) {
  queued v;
  if (take(v)) {
    float a = lo < hi ? lo : hi, b = lo < hi ? hi : lo;
    // A queued int may serve a float draw, while the int draws refuse a queued float, even a whole
    // one.
    float f = v.is_int ? static_cast<float>(v.i) : v.f;
    if (f >= a && f <= b) return f;
    refuse(std::to_string(f) + " for range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
  }
  return rstate().gen.range(lo, hi);
}

float random::value() { return range(0.0f, 1.0f); }

// Reseeding leaves the queue and the refusal count as they are.
void random::seed(std::uint64_t n) { rstate().gen.seed_with(n); }

void random::queue_int(int v) { rstate().queue.push_back({true, v, 0}); }
void random::queue_float(float v) { rstate().queue.push_back({false, 0, v}); }
void random::clear_queue() { rstate().queue.clear(); }
int random::refused_count() { return rstate().refused; }

}  // namespace eng
