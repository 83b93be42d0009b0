// Replays: one seed, one run. The released main scene is ridden twice by the bot from the same seed, with a
// wreck forced half-way so the crash's random spins are drawn; the hero's path, frame by frame, and the
// last frame's pixels must come out identical.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "content/scenes/main_game_scene.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/vehicles/bike.h"

namespace {

// A running hash: each byte is mixed in and the state multiplied, so order counts as well as
// content. Floats go in as raw bytes, which makes the comparison bit for bit with no tolerance.
struct fnv1a {
  std::uint64_t h = 1469598103934665603ull;
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void add(float v) { add(&v, sizeof v); }
};

struct replay {
  std::uint64_t path = 0;
  std::uint64_t picture = 0;
  int wrecked_frames = 0;
  bool drawn = false;
};

// Each call has its own runner, seeded afresh, so nothing is meant to carry over from one ride to
// the next.
replay ride(std::uint64_t seed) {
  constexpr int W = 320, H = 180;
  eng::test_runner runner(seed);
  replay r;
  r.drawn = eng::render_system::use_offscreen(W, H);
  runner.build(content::build_main_game_scene);
  runner.step(1);
  game::player& pl = *game::S::PL;
  runner.build([&] { pl.game_object().add_component<game::autoplay_bot>(); });

  fnv1a path;
  for (int frame = 0; frame < 2400; ++frame) {
    // Looked up again each frame, since the hero can be gone or without a vehicle.
    game::bike* b = pl.Hero ? game::tovik::bbikeS(pl.Hero.get()) : nullptr;
    if (frame == 1200 && b && !b->crashed()) b->crash(eng::vec3(12, 0, 0));
    // Counted before the step, so the wreck forced on frame 1200 is seen on that same frame.
    if (b && b->crashed()) ++r.wrecked_frames;
    runner.step(1);
    if (!pl.Hero) {
      // A marker keeps frames without a hero in the hash, so two runs that lose the hero at
      // different times do not match by skipping them.
      path.add(-1.0f);
      continue;
    }
    const eng::vec3 p = pl.Hero->transform.position();
    const eng::quat q = pl.Hero->transform.rotation();
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) path.add(v);
  }
  r.path = path.h;

  if (r.drawn) {
    eng::texture2d screen(W, H);
    // If the read fails, picture stays 0, and the test rejects that value instead of finding two
    // zeros equal.
    if (screen.read_pixels(0, 0, W, H)) {
      fnv1a pic;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const eng::color c = screen.get_pixel(x, y);
          for (float v : {c.r, c.g, c.b}) pic.add(v);
        }
      r.picture = pic.h;
    }
  }
  return r;
}

TEST(Replay, TheSameSeedRidesTheSamePathAndDrawsTheSameLastFrame) {
  const replay first = ride(5);
  const replay second = ride(5);
  // Without a wreck the two rides could agree while the crash's random draws went unused.
  EXPECT_GT(first.wrecked_frames, 0) << "the forced wreck should have happened";
  EXPECT_EQ(first.wrecked_frames, second.wrecked_frames);
  EXPECT_EQ(first.path, second.path) << "the hero's path differs between two runs of one seed";
  // The skip comes after the path checks, so those still count on a machine that cannot draw.
  if (!first.drawn) GTEST_SKIP() << "no offscreen GL ES 3 context here; the picture was not compared";
  EXPECT_NE(first.picture, 0u);
  EXPECT_EQ(first.picture, second.picture) << "the last frame differs between two runs of one seed";
}

}  // namespace
