// Particles drawn for real (offscreen GL ES): camera-facing quads with the material's blend and the
// particles' colour, at their world positions.
#include <gtest/gtest.h>

#include <memory>

#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

constexpr int size = 64;

struct shot {
  std::shared_ptr<render_texture> target;
  camera* cam = nullptr;
  particle_system* ps = nullptr;

  // Renders once and reads pixel (x, y).
  color pixel(int x, int y) {
    cam->render();
    render_texture::set_active(target.get());
    texture2d read(size, size);
    const bool ok = read.read_pixels(0, 0, size, size);
    render_texture::set_active(nullptr);
    EXPECT_TRUE(ok);
    return read.get_pixel(x, y);
  }
};

shot make_shot(test_runner& t, const char* shader_name, color tint) {
  shot s;
  t.build([&] {
    object* c = scene::create_object("camera");
    c->transform.set_position(vec3(0, 0, -10));  // looking along +z at the origin
    s.cam = c->add_component<camera>();
    s.cam->background_color = color(0, 0, 0, 1);
    s.target = std::make_shared<render_texture>(size, size);
    s.cam->set_target_texture(s.target);

    object* fx = scene::create_object("sparks");
    s.ps = fx->add_component<particle_system>();
    s.ps->play_on_awake = false;
    s.ps->start_speed = 0;
    s.ps->start_size = 2;
    s.ps->start_lifetime = 10;
    s.ps->start_color = tint;
    auto m = std::make_shared<material>(shader_name);
    s.ps->set_shared_material(m);
  });
  return s;
}

TEST(ParticleDrawing, QuadsShowWithTheMaterialsBlendAtTheirPositions) {
  struct row {
    const char* shader;
    color tint;
    float red;  // expected red at the quad's centre over black
  };
  const row rows[] = {
      {"additive", color(1, 0.2f, 0, 1), 1.0f},
      {"transparent", color(1, 0, 0, 0.5f), 0.5f},
  };
  for (const row& w : rows) {
    SCOPED_TRACE(w.shader);
    test_runner t;
    if (!render_system::use_offscreen(size, size)) GTEST_SKIP() << "no offscreen GL context here";
    shot s = make_shot(t, w.shader, w.tint);
    EXPECT_NEAR(s.pixel(size / 2, size / 2).r, 0, 0.02f);  // nothing emitted: background
    s.ps->emit(1);
    t.step();
    const color centre = s.pixel(size / 2, size / 2);
    EXPECT_NEAR(centre.r, w.red, 0.05f);
    EXPECT_NEAR(s.pixel(2, 2).r, 0, 0.02f);  // far outside the 2 m quad

    // Moved to the right of the view (+x is screen right for a camera looking along +z).
    s.ps->particles()[0].position = vec3(3, 0, 0);
    EXPECT_NEAR(s.pixel(size / 2, size / 2).r, 0, 0.02f);
    const int right = size / 2 + static_cast<int>(3.0f / (10 * 0.57735f) * (size / 2));
    EXPECT_NEAR(s.pixel(right, size / 2).r, w.red, 0.05f);
  }
}

TEST(ParticleDrawing, TheQuadShowsTheMaterialsTextureUpright) {
  test_runner t;
  if (!render_system::use_offscreen(size, size)) GTEST_SKIP() << "no offscreen GL context here";
  shot s = make_shot(t, "transparent", color::white());
  // Left texel green, right texel red; bottom row dark, top row bright.
  auto tex = std::make_shared<texture2d>(2, 2);
  tex->set_pixel(0, 0, color(0, 0.4f, 0, 1));
  tex->set_pixel(1, 0, color(0.4f, 0, 0, 1));
  tex->set_pixel(0, 1, color(0, 1, 0, 1));
  tex->set_pixel(1, 1, color(1, 0, 0, 1));
  tex->set_filter_mode(filter_mode::point);
  tex->apply();
  s.ps->shared_material()->set_main_texture(tex);
  s.ps->start_size = 4;  // about 22 pixels across
  s.ps->emit(1);
  t.step();
  const color left_top = s.pixel(size / 2 - 5, size / 2 + 5);
  const color right_top = s.pixel(size / 2 + 5, size / 2 + 5);
  const color left_bottom = s.pixel(size / 2 - 5, size / 2 - 5);
  EXPECT_GT(left_top.g, 0.9f);
  EXPECT_LT(left_top.r, 0.1f);
  EXPECT_GT(right_top.r, 0.9f);
  EXPECT_NEAR(left_bottom.g, 0.4f, 0.05f);
}

}  // namespace
}  // namespace eng
