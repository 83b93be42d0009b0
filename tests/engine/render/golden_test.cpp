// The reference scene: lit shapes in fog, a transparent quad, a mirrored wedge, a trail and 3D text,
// compared with a stored image within a tolerance. BRAK_UPDATE_GOLDEN=1 rewrites the stored image.
#include <cstdlib>

#include "engine/core/file.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace eng;
using render_test::offscreen;

const std::string k_golden = std::string(BRAK_CONTENT_DIR) + "/../tests/engine/render/golden/scene.png";

class golden : public offscreen {
 protected:
  golden() {
    W = 320;
    H = 240;
  }
  void build_scene() {
    make_camera({0, 3, -8}, {15, 0, 0}, color::hex(0x8fb8de));
    object* sun = scene::create_object("sun");
    sun->transform.set_euler_angles({50, 30, 0});
    sun->add_component<light>()->color = color(1.0f, 0.95f, 0.85f);
    render_settings::set_ambient_light(color(0.35f, 0.35f, 0.4f));
    render_settings::set_fog(true);
    render_settings::set_fog_color(color::hex(0x8fb8de));
    render_settings::set_fog_range(8.0f, 30.0f);

    make_shape(primitives::plane({40, 60}), {0, 0, 15}, "lit", color::hex(0x4f9a3a));
    make_shape(primitives::box({1.5f, 1.5f, 1.5f}), {-2.2f, 0.75f, 1}, "lit", color::hex(0xd04020));
    // A ramp and its mirror copy: both must show their slopes, not their insides.
    // Turned so the slopes rise along +x; the mirror copy (z scaled by -1) rises the other way.
    make_shape(primitives::wedge({1.5f, 1, 2}), {1.0f, 0.5f, 0}, "lit", color::hex(0xe0c040))
        .transform()
        .set_euler_angles({0, 90, 0});
    make_shape(primitives::wedge({1.5f, 1, 2}), {3.4f, 0.5f, 0}, "lit", color::hex(0xe0c040), {1, 1, -1})
        .transform()
        .set_euler_angles({0, 90, 0});
    // Far away: half in the fog.
    make_shape(primitives::sphere(2.0f, 16, 8), {5, 2, 16}, "lit", color::hex(0x8040c0));
    auto& glass = make_shape(primitives::quad({2.5f, 1.6f}), {-0.6f, 1.2f, -2.5f}, "transparent",
                             color(0.2f, 0.4f, 1.0f, 0.45f));
    (void)glass;

    object* t = scene::create_object("trail");
    t->transform.set_position({-3.5f, 0.3f, -3});
    trail_ = t->add_component<trail_renderer>();
    trail_->time = 0.5f;
    trail_->start_width = 0.35f;
    trail_->end_width = 0.1f;
    trail_->start_color = color(1.0f, 0.9f, 0.2f, 1.0f);
    trail_->end_color = color(1.0f, 0.2f, 0.1f, 0.6f);

    object* txt = scene::create_object("label");
    txt->transform.set_position({0, 3.6f, 2});
    auto* tm = txt->add_component<text_mesh>();
    tm->set_text("Brakmoor Привет");
    tm->set_character_size(0.8f);
    tm->set_color(color::white());
  }
  trail_renderer* trail_ = nullptr;
};

TEST_F(golden, small_lit_scene_matches_the_stored_image) {
  runner_->build([&] { build_scene(); });
  // Move the trail's head across the front of the scene over a few frames.
  for (int i = 0; i <= 20; ++i) {
    trail_->transform().set_position({-3.5f + i * 0.3f, 0.3f + 0.04f * i, -3.0f + 0.05f * i});
    runner_->step();
  }
  auto shot_ptr = screen();
  texture2d& shot = *shot_ptr;
  const std::vector<std::uint8_t> png = shot.encode_to_png();
  ASSERT_FALSE(png.empty());
  const bool update = std::getenv("BRAK_UPDATE_GOLDEN") != nullptr;
  if (update || !file::exists(k_golden)) {
    ASSERT_TRUE(file::write_atomic(k_golden, png.data(), png.size()));
    if (!update) FAIL() << "no stored image yet; wrote " << k_golden << " - check it and run again";
    return;
  }
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(file::read_bytes(k_golden, bytes));
  texture2d want(1, 1);
  ASSERT_TRUE(want.load_image(bytes));
  ASSERT_EQ(want.width(), W);
  ASSERT_EQ(want.height(), H);
  // Tolerance: a driver may round differently along edges; the picture must stay the same.
  int off = 0;
  float worst = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float d = render_test::color_distance(shot.get_pixel(x, y), want.get_pixel(x, y));
      worst = std::max(worst, d);
      if (d > 0.1f) ++off;
    }
  EXPECT_LE(off, W * H / 100) << "pixels off by more than 10%: " << off << " (worst " << worst << ")";
  if (off > W * H / 100)
    file::write_atomic(runner_->data_dir() + "/../render-golden-actual.png", png.data(), png.size());
}

}  // namespace
