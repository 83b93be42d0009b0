/*
 * A test built on this fixture gets its own runner and a W by H offscreen context, makes its
 * objects through make_camera and make_shape, steps the runner and then reads the frame back with
 * screen(). SetUp and screen() both read W and H, so a derived fixture has to change them in its
 * constructor, before SetUp runs, and leave them alone afterwards.
 */
#pragma once
// A fresh engine with an offscreen GL context of a fixed size, and helpers to read what was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/types.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace render_test {

class offscreen : public ::testing::Test {
 protected:
  int W = 160, H = 120;
  void SetUp() override {
    runner_ = std::make_unique<eng::test_runner>();
    // Skipping here keeps the test body from running, while TearDown still runs and drops the
    // runner.
    if (!eng::render_system::use_offscreen(W, H)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  }
  void TearDown() override { runner_.reset(); }

  eng::camera& make_camera(eng::vec3 pos, eng::vec3 euler, eng::color bg = eng::color::black()) {
    eng::object* o = eng::scene::create_object("cam");
    // A second camera made here carries the same tag, so the test has to retag it.
    o->tag = "MainCamera";
    o->transform.set_position(pos);
    o->transform.set_euler_angles(euler);
    auto* c = o->add_component<eng::camera>();
    c->background_color = bg;
    return *c;
  }
  eng::mesh_renderer& make_shape(std::shared_ptr<eng::mesh> m, eng::vec3 pos, const char* shader,
                                 eng::color c, eng::vec3 scale = eng::vec3(1.0f), int layer = 0) {
    eng::object* o = eng::scene::create_object("shape");
    o->layer = layer;
    o->transform.set_position(pos);
    o->transform.set_local_scale(scale);
    auto* r = o->add_component<eng::mesh_renderer>();
    r->set_mesh(std::move(m));
    // A new material per call: shapes that should share one need set_shared_material afterwards.
    auto mat = std::make_shared<eng::material>(shader);
    mat->set_color(c);
    r->set_shared_material(mat);
    return *r;
  }
  // The screen as drawn by the last frame.
  std::unique_ptr<eng::texture2d> screen() {
    auto t = std::make_unique<eng::texture2d>(W, H);
    EXPECT_TRUE(t->read_pixels(0, 0, W, H));
    return t;
  }
  std::unique_ptr<eng::test_runner> runner_;
};

// Largest channel difference, 0..1.
inline float color_distance(eng::color a, eng::color b) {
  // Alpha is ignored. (0.2, 0.5, 0.9) against (0.3, 0.5, 0.6) gives 0.3, from blue.
  float d = std::abs(a.r - b.r);
  d = std::max(d, std::abs(a.g - b.g));
  d = std::max(d, std::abs(a.b - b.b));
  return d;
}

}  // namespace render_test
