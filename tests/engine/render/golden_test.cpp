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

// A piece of the reference scene to leave out or break, to show the comparison would notice.
enum class broken { nothing, fog, glass, mirrored_wedge, trail, text, lighting, quarter_pixel };

class golden : public offscreen {
 protected:
  golden() {
    W = 320;
    H = 240;
  }
  void build_scene(broken b = broken::nothing) {
    // A quarter of a pixel sideways: as much as two drivers' rounding could ever differ, and more.
    const float shift = b == broken::quarter_pixel ? 0.007f : 0.0f;
    make_camera({shift, 3, -8}, {15, 0, 0}, color::hex(0x8fb8de));
    object* sun = scene::create_object("sun");
    sun->transform.set_euler_angles({50, 30, 0});
    sun->add_component<light>()->color = color(1.0f, 0.95f, 0.85f);
    // A renderer that lost its lighting would draw everything at full light.
    if (b == broken::lighting) sun->transform.set_euler_angles({-50, 30, 0});
    render_settings::set_ambient_light(color(0.35f, 0.35f, 0.4f));
    render_settings::set_fog(b != broken::fog);
    render_settings::set_fog_color(color::hex(0x8fb8de));
    render_settings::set_fog_range(8.0f, 30.0f);

    make_shape(primitives::plane({40, 60}), {0, 0, 15}, "lit", color::hex(0x4f9a3a));
    make_shape(primitives::box({1.5f, 1.5f, 1.5f}), {-2.2f, 0.75f, 1}, "lit", color::hex(0xd04020));
    // A ramp and its mirror copy: both must show their slopes, not their insides.
    // Turned so the slopes rise along +x; the mirror copy (z scaled by -1) rises the other way.
    make_shape(primitives::wedge({1.5f, 1, 2}), {1.0f, 0.5f, 0}, "lit", color::hex(0xe0c040))
        .transform()
        .set_euler_angles({0, 90, 0});
    if (b != broken::mirrored_wedge)
      make_shape(primitives::wedge({1.5f, 1, 2}), {3.4f, 0.5f, 0}, "lit", color::hex(0xe0c040), {1, 1, -1})
          .transform()
          .set_euler_angles({0, 90, 0});
    // Far away: half in the fog.
    make_shape(primitives::sphere(2.0f, 16, 8), {5, 2, 16}, "lit", color::hex(0x8040c0));
    if (b != broken::glass)
      make_shape(primitives::quad({2.5f, 1.6f}), {-0.6f, 1.2f, -2.5f}, "transparent",
                 color(0.2f, 0.4f, 1.0f, 0.45f));

    object* t = scene::create_object("trail");
    t->transform.set_position({-3.5f, 0.3f, -3});
    trail_ = t->add_component<trail_renderer>();
    trail_->time = 0.5f;
    trail_->start_width = 0.35f;
    trail_->end_width = 0.1f;
    trail_->start_color = color(1.0f, 0.9f, 0.2f, 1.0f);
    trail_->end_color = color(1.0f, 0.2f, 0.1f, 0.6f);
    trail_->emitting = b != broken::trail;

    object* txt = scene::create_object("label");
    txt->transform.set_position({0, 3.6f, 2});
    auto* tm = txt->add_component<text_mesh>();
    tm->set_text(b == broken::text ? "" : "Brakmoor Привет");
    tm->set_character_size(0.8f);
    tm->set_color(color::white());
  }

  // Builds the scene, moves the trail's head across the front of it over a few frames, and returns the
  // frame.
  std::unique_ptr<texture2d> draw(broken b = broken::nothing) {
    runner_->build([&] { build_scene(b); });
    for (int i = 0; i <= 20; ++i) {
      trail_->transform().set_position({-3.5f + i * 0.3f, 0.3f + 0.04f * i, -3.0f + 0.05f * i});
      runner_->step();
    }
    return screen();
  }
  // The tolerance: at most 1% of the pixels may differ by more than 10% in a channel (a driver may round
  // differently along edges; the picture must stay the same), and in no 8x8 block more than half of them:
  // rounding leaves thin lines along edges, while a small piece missing (a line of text) fills blocks.
  static int pixels_off(const texture2d& shot, const texture2d& want, float* worst = nullptr) {
    int off = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const float d = render_test::color_distance(shot.get_pixel(x, y), want.get_pixel(x, y));
        if (worst) *worst = std::max(*worst, d);
        if (d > 0.1f) ++off;
      }
    return off;
  }
  int allowed() const { return W * H / 100; }
  static constexpr int block_allowed = 32;
  // The most pixels off in any 8x8 block.
  static int worst_block(const texture2d& shot, const texture2d& want) {
    int worst = 0;
    for (int by = 0; by < shot.height(); by += 8)
      for (int bx = 0; bx < shot.width(); bx += 8) {
        int n = 0;
        for (int y = by; y < std::min(by + 8, shot.height()); ++y)
          for (int x = bx; x < std::min(bx + 8, shot.width()); ++x)
            if (render_test::color_distance(shot.get_pixel(x, y), want.get_pixel(x, y)) > 0.1f) ++n;
        worst = std::max(worst, n);
      }
    return worst;
  }
  bool load_golden(texture2d& want) {
    std::vector<unsigned char> bytes;
    return file::read_bytes(k_golden, bytes) && want.load_image(bytes) && want.width() == W &&
           want.height() == H;
  }
  trail_renderer* trail_ = nullptr;
};

TEST_F(golden, small_lit_scene_matches_the_stored_image) {
  auto shot_ptr = draw();
  texture2d& shot = *shot_ptr;
  const std::vector<std::uint8_t> png = shot.encode_to_png();
  ASSERT_FALSE(png.empty());
  const bool update = std::getenv("BRAK_UPDATE_GOLDEN") != nullptr;
  if (update || !file::exists(k_golden)) {
    ASSERT_TRUE(file::write_atomic(k_golden, png.data(), png.size()));
    if (!update) FAIL() << "no stored image yet; wrote " << k_golden << " - check it and run again";
    return;
  }
  texture2d want(1, 1);
  ASSERT_TRUE(load_golden(want)) << "cannot read a " << W << "x" << H << " image from " << k_golden;
  float worst = 0;
  const int off = pixels_off(shot, want, &worst);
  const int block = worst_block(shot, want);
  EXPECT_LE(off, allowed()) << "pixels off by more than 10%: " << off << " (worst " << worst << ")";
  EXPECT_LE(block, block_allowed) << "a small piece of the picture changed";
  if (off > allowed() || block > block_allowed)
    file::write_atomic(runner_->data_dir() + "/../render-golden-actual.png", png.data(), png.size());
}

// The tolerance must not hide a broken renderer: each piece of the scene, left out or broken on its own,
// moves more pixels than it allows.
class golden_sensitivity : public golden, public ::testing::WithParamInterface<broken> {};

TEST_P(golden_sensitivity, a_missing_or_broken_piece_fails_the_comparison) {
  texture2d want(1, 1);
  if (!load_golden(want)) GTEST_SKIP() << "no stored image yet";
  auto shot = draw(GetParam());
  EXPECT_TRUE(pixels_off(*shot, want) > allowed() || worst_block(*shot, want) > block_allowed)
      << pixels_off(*shot, want) << " pixels off, at most " << worst_block(*shot, want) << " in a block";
}

INSTANTIATE_TEST_SUITE_P(pieces, golden_sensitivity,
                         ::testing::Values(broken::fog, broken::glass, broken::mirrored_wedge, broken::trail,
                                           broken::text, broken::lighting));

TEST_F(golden, a_quarter_pixel_shift_of_the_view_still_matches) {
  texture2d want(1, 1);
  if (!load_golden(want)) GTEST_SKIP() << "no stored image yet";
  auto shot = draw(broken::quarter_pixel);
  EXPECT_LE(pixels_off(*shot, want), allowed());
  EXPECT_LE(worst_block(*shot, want), block_allowed);
}

}  // namespace
