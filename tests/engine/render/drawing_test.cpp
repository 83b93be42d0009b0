// What cameras draw: layers, render textures and PNG, screen points and rays, materials, sorting,
// mirroring, instancing, the 2D batch, screenshots and the null renderer.
#include <cmath>

#include "engine/core/file.h"
#include "engine/platform/runtime.h"
#include "engine/render/gl_device.h"
#include "engine/render/interface_layer.h"
#include "engine/render/light.h"
#include "engine/render/merged_renderer.h"
#include "engine/render/quad_batch.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace eng;
using render_test::color_distance;
using render_test::offscreen;

// Most tests here build a small scene through runner_, step it to render a frame, then compare
// pixels of the read-back image or the counters in render_system::stats() with worked-out values.
// A change to a material, a render setting or a layer shows only after another step, so each
// change is followed by one before the next read. Shader globals and interface layers are
// registered outside the scene, so tests that set them must mind what they leave behind. The null
// renderer test stands apart from the fixture, because it needs a process that has no graphics
// context.
class drawing : public offscreen {
 protected:
  // Truncates x and y to a pixel and ignores z, so (100.9, 50.2, 4) reads pixel (100, 50). Row
  // numbers run the same way as screen y, so nothing is flipped. There is no range check here: the
  // point has to project inside the image.
  color at(texture2d& t, vec3 screen_point) {
    return t.get_pixel(static_cast<int>(screen_point.x), static_cast<int>(screen_point.y));
  }
  color center() {
    auto s = screen();
    return s->get_pixel(W / 2, H / 2);
  }
};

TEST_F(drawing, camera_leaves_out_layers_outside_its_culling_mask) {
  camera* cam = nullptr;
  runner_->build([&] {
    cam = &make_camera({0, 0, -5}, {0, 0, 0});
    make_shape(primitives::box(), {-1.5f, 0, 0}, "unlit", color::red(), vec3(1.0f), 0);
    make_shape(primitives::box(), {1.5f, 0, 0}, "unlit", color::green(), vec3(1.0f), 8);
  });
  // Clears bit 8 and leaves every other bit set, so the red box on layer 0 is still drawn and the
  // green one on layer 8 is not. The full mask set further down brings the green box back, which
  // shows that the black pixel came from the mask and not from a badly aimed point.
  cam->culling_mask = ~(1u << 8);
  runner_->step();
  auto s = screen();
  // The sample point is the middle of the front face: a default box is one unit wide, so its near
  // side lies at z = -0.5.
  const vec3 left = cam->world_to_screen_point({-1.5f, 0, -0.5f});
  const vec3 right = cam->world_to_screen_point({1.5f, 0, -0.5f});
  EXPECT_LT(color_distance(at(*s, left), color::red()), 0.02f);
  EXPECT_LT(color_distance(at(*s, right), color::black()), 0.02f);
  cam->culling_mask = 0xffffffffu;
  runner_->step();
  s = screen();
  EXPECT_LT(color_distance(at(*s, right), color::green()), 0.02f);
}

TEST_F(drawing, render_into_texture_reads_back_and_round_trips_through_png) {
  auto rt = std::make_shared<render_texture>(64, 32, 24);
  camera* cam = nullptr;
  runner_->build([&] {
    cam = &make_camera({0, 0, -5}, {0, 0, 0}, color(0.1f, 0.2f, 0.3f));
    make_shape(primitives::box({2, 2, 2}), {0, 0, 0}, "unlit", color(1.0f, 0.5f, 0.0f));
  });
  cam->set_target_texture(rt);
  cam->set_enabled(false);  // render() draws even so
  cam->render();
  // read_pixels takes its pixels from the active render texture, so rt has to be active before the
  // call. Setting it back to null afterwards keeps later reads from landing on this texture.
  render_texture::set_active(rt.get());
  texture2d shot(64, 32);
  ASSERT_TRUE(shot.read_pixels(0, 0, 64, 32));
  render_texture::set_active(nullptr);
  EXPECT_LT(color_distance(shot.get_pixel(32, 16), color(1.0f, 0.5f, 0.0f)), 0.01f);
  EXPECT_LT(color_distance(shot.get_pixel(1, 1), color(0.1f, 0.2f, 0.3f)), 0.01f);
  // The aspect follows the target, not the screen.
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);

  const std::string path = runner_->data_dir() + "/screen_1.png";
  const auto png = shot.encode_to_png();
  ASSERT_TRUE(file::write_atomic(path, png.data(), png.size()));
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(file::read_bytes(path, bytes));
  // Starts at 1 by 1 so that the 64 by 32 checked below can only come from the loaded file. PNG is
  // lossless, so the bytes are compared exactly, with no tolerance.
  texture2d back(1, 1);
  ASSERT_TRUE(back.load_image(bytes));
  ASSERT_EQ(back.width(), 64);
  ASSERT_EQ(back.height(), 32);
  EXPECT_EQ(back.raw_data(), shot.raw_data());
}

TEST_F(drawing, screen_points_and_rays_agree_with_each_other_and_the_image) {
  camera* cam = nullptr;
  runner_->build([&] { cam = &make_camera({1, 2, -6}, {12, -8, 0}); });
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    cam->orthographic_size = 3.0f;
    const vec3 points[] = {{0, 0, 0}, {1.5f, 1, 2}, {-2, 2.5f, 4}, {0.3f, -0.4f, 10}};
    for (vec3 p : points) {
      const vec3 s = cam->world_to_screen_point(p);
      const ray r = cam->screen_point_to_ray(s);
      // The ray through the point's screen position passes through the point.
      const vec3 to = p - r.origin;
      // Takes away the part of the offset that runs along the ray, leaving the perpendicular
      // distance from the point to the ray. This holds only for a direction of length 1, which is
      // why the length is checked too.
      const vec3 off = to - r.direction * glm::dot(to, r.direction);
      EXPECT_LT(glm::length(off), 1e-3f) << "ortho " << ortho;
      EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
      // Screen z is the depth along the camera's forward axis, not the straight distance. For a
      // camera at the origin looking along +z, the point (3, 0, 4) has depth 4 although it is 5
      // away. screen_to_world_point needs this same depth to get back to the point.
      EXPECT_NEAR(s.z, glm::dot(p - cam->transform().position(), cam->transform().forward()), 1e-4f);
      EXPECT_LT(glm::length(cam->screen_to_world_point(s) - p), 2e-3f);
    }
  }
  cam->orthographic = false;
  // A small marker drawn where world_to_screen_point says.
  const vec3 p{1.2f, 0.8f, 3};
  runner_->build([&] { make_shape(primitives::box(vec3(0.25f)), p, "unlit", color::yellow()); });
  runner_->step();
  auto s = screen();
  EXPECT_LT(color_distance(at(*s, cam->world_to_screen_point(p)), color::yellow()), 0.02f);
  // The ray through a pixel of the marker reaches it.
  const ray r = cam->screen_point_to_ray(cam->world_to_screen_point(p) + vec3(0.5f, 0.5f, 0));
  const vec3 to = p - r.origin;
  // 0.125 is half the marker's edge of 0.25. A ray that passes closer than that to the centre must
  // cross the box, whatever direction it comes from.
  EXPECT_LT(glm::length(to - r.direction * glm::dot(to, r.direction)), 0.125f);
}

TEST_F(drawing, mirrored_objects_show_their_outside) {
  camera* cam = nullptr;
  runner_->build([&] {
    cam = &make_camera({0, 0, -6}, {0, 0, 0});
    object* l = scene::create_object("light");
    l->add_component<light>();  // shines along +z, onto the faces the camera sees
    render_settings::set_ambient_light(color(0.2f, 0.2f, 0.2f));
    make_shape(primitives::box(), {-1.5f, 0, 0}, "lit", color::white());
    // A scale whose factors multiply to a negative number reverses the winding of the triangles,
    // as -1 * 1 * 1 = -1 does here. Unless the culled side is switched to match, the camera would
    // see the far inner faces instead of the near outer ones.
    make_shape(primitives::box(), {1.5f, 0, 0}, "lit", color::white(), {-1, 1, 1});
    make_shape(primitives::box(), {0, 1.6f, 0}, "lit", color::white(), {-1, -1, -1});
  });
  runner_->step();
  auto s = screen();
  // The unmirrored box gives the reference colour, so the comparisons below don't depend on the
  // exact lighting formula. An inner face turned away from the light would get little more than
  // the 0.2 of ambient, far below the 0.9 asked for next.
  const color plain = at(*s, cam->world_to_screen_point({-1.5f, 0, -0.5f}));
  EXPECT_GT(plain.r, 0.9f);  // the lit front face, not the dim inside
  EXPECT_LT(color_distance(at(*s, cam->world_to_screen_point({1.5f, 0, -0.5f})), plain), 0.02f);
  // Two negative axes are a rotation, not a mirror: still drawn right.
  EXPECT_LT(color_distance(at(*s, cam->world_to_screen_point({0, 1.6f, -0.5f})), plain), 0.02f);
}

TEST_F(drawing, materials_tint_unclamped_offset_scale_and_globals) {
  auto two = std::make_shared<texture2d>(2, 1);
  two->set_pixel(0, 0, color::red());
  two->set_pixel(1, 0, color::green());
  // Point filtering keeps the two texels apart. With blending between them, a sample off a texel's
  // centre could come out as a mix of red and green and match neither expected colour.
  two->set_filter_mode(filter_mode::point);
  two->apply();
  mesh_renderer* r = nullptr;
  runner_->build([&] {
    make_camera({0, 0, -2}, {0, 0, 0});
    r = &make_shape(primitives::quad({4, 4}), {0, 0, 0}, "unlit", color(0.3f, 0.3f, 0.3f));
  });
  struct tcase {
    const char* what;
    std::function<void(material&)> set;
    color want;
  };
  // The tint case works out as 0.3 * 3.01 = 0.903; a tint clamped to 1 would leave 0.3. For the
  // texture cases, the middle of the quad has u = 0.5, which is scaled first and then offset: 0.5
  // * 0.5 + 0.5 = 0.75 falls in the right, green texel, and 0.5 * 0.25 = 0.125 in the left, red
  // one.
  const tcase cases[] = {
      {"plain colour", [](material&) {}, color(0.3f, 0.3f, 0.3f)},
      {"tint 3.01 brightens", [](material& m) { m.set_color("_TintColor", color(3.01f, 3.01f, 3.01f)); },
       color(0.9f, 0.9f, 0.9f)},
      {"offset moves the texture",
       [&](material& m) {
         m.set_color(color::white());
         m.set_main_texture(two);
         m.set_main_texture_scale({0.5f, 1});
         m.set_main_texture_offset({0.5f, 0});
       },
       color::green()},
      {"scale stretches the left texel",
       [&](material& m) {
         m.set_color(color::white());
         m.set_main_texture(two);
         m.set_main_texture_scale({0.25f, 1});
       },
       color::red()},
  };
  for (const tcase& c : cases) {
    // Each case gets a new material, so a tint or texture set by one case can't carry over into
    // the next.
    r->set_shared_material(std::make_shared<material>("unlit"));
    r->shared_material()->set_color(color(0.3f, 0.3f, 0.3f));
    c.set(*r->shared_material());
    runner_->step();
    EXPECT_LT(color_distance(center(), c.want), 0.02f) << c.what;
  }
  // A global value reaches every material that does not set it.
  r->set_shared_material(std::make_shared<material>("unlit"));
  // The material just assigned has no colour of its own, so the global one shows. Once set_color
  // gives it red, that value wins although the global is still blue.
  shader::set_global_color("_Color", color::blue());
  runner_->step();
  EXPECT_LT(color_distance(center(), color::blue()), 0.02f);
  r->shared_material()->set_color(color::red());
  runner_->step();
  EXPECT_LT(color_distance(center(), color::red()), 0.02f);
}

// The glowing shader reads the global float global_x (a name without the leading underscore) and lifts
// only the hot parts: an orange brightens, a blue stays.
TEST_F(drawing, glowing_brightens_hot_colours_by_the_global_x) {
  mesh_renderer* r = nullptr;
  runner_->build([&] {
    make_camera({0, 0, -2}, {0, 0, 0});
    r = &make_shape(primitives::quad({4, 4}), {0, 0, 0}, "glowing", color(0.5f, 0.2f, 0));
  });
  struct tcase {
    color base;
    float x;
    color want;
  };
  const tcase cases[] = {
      {color(0.5f, 0.2f, 0), 0, color(0.5f, 0.2f, 0)},
      {color(0.5f, 0.2f, 0), 1, color(0.75f, 0.3f, 0)},  // x (1 + 0.5)
      {color(0.1f, 0.2f, 0.6f), 1, color(0.1f, 0.2f, 0.6f)},
  };
  for (const tcase& c : cases) {
    r->shared_material()->set_color(c.base);
    shader::set_global_float("global_x", c.x);
    runner_->step();
    EXPECT_LT(color_distance(center(), c.want), 0.02f) << "x " << c.x;
  }
  // The global outlives this scene, so it goes back to 0, the value at which the first case shows
  // the base colour unchanged.
  shader::set_global_float("global_x", 0);
}

TEST_F(drawing, own_material_copy_leaves_the_shared_one_alone) {
  mesh_renderer *a = nullptr, *b = nullptr;
  runner_->build([&] {
    make_camera({0, 0, -5}, {0, 0, 0});
    a = &make_shape(primitives::box(), {-1.5f, 0, 0}, "unlit", color::red());
    b = &make_shape(primitives::box(), {1.5f, 0, 0}, "unlit", color::red());
  });
  auto shared = std::make_shared<material>("unlit");
  shared->set_color(color::red());
  a->set_shared_material(shared);
  // Both renderers hold the same material object, so a write that went through to it from a would
  // also reach b.
  b->set_shared_material(shared);
  material& own = a->material();
  EXPECT_NE(&own, shared.get());
  EXPECT_EQ(&a->material(), &own);  // made once
  own.set_color(color::green());
  EXPECT_EQ(shared->color(), color::red());
  EXPECT_EQ(b->shared_material(), shared);
  // The reference own belongs to the copy dropped here, so it must not be used past this line.
  a->set_shared_material(shared);  // drops the copy
  EXPECT_EQ(a->shared_material(), shared);
  EXPECT_NE(&a->material(), shared.get());  // a new copy again
}

TEST_F(drawing, transparent_draws_far_to_near_after_opaque) {
  mesh_renderer *far = nullptr, *near = nullptr;
  runner_->build([&] {
    make_camera({0, 0, -5}, {0, 0, 0});
    // Added near first so that registry order cannot pass for sorting.
    near = &make_shape(primitives::quad({3, 3}), {0, 0, -1}, "transparent", color(0, 0, 1, 0.5f));
    far = &make_shape(primitives::quad({3, 3}), {0, 0, 1}, "transparent", color(1, 0, 0, 0.5f));
    // The opaque wall is both the last added and the farthest away, yet it has to be drawn first,
    // since the two blends need its white beneath them. From there the pixel goes (1, 1, 1), then
    // (1, 0.5, 0.5) after red, then (0.5, 0.25, 0.75) after blue.
    make_shape(primitives::quad({6, 6}), {0, 0, 3}, "unlit", color::white());
  });
  (void)far;
  (void)near;
  runner_->step();
  // White, then red at half, then blue at half; the other order would give (0.75, 0.25, 0.5).
  const color want(0.5f, 0.25f, 0.75f, 1);
  EXPECT_LT(color_distance(center(), want), 0.02f);
}

TEST_F(drawing, fog_covers_what_is_past_its_end) {
  runner_->build([&] {
    make_camera({0, 0, 0}, {0, 0, 0});
    make_shape(primitives::quad({40, 40}), {0, 0, 20}, "unlit", color::red());
  });
  render_settings::set_fog(true);
  render_settings::set_fog_color(color(0.2f, 0.6f, 0.4f));
  // The wall is 20 away, and the fog share is (20 - start) / (end - start), held between 0 and 1.
  // For 10..30 that is 10 / 20 = 0.5; for 5..10 it is 3, held to 1; for 25..40 it is negative,
  // held to 0.
  for (auto [start, end, frac] :
       {std::tuple{5.0f, 10.0f, 1.0f}, {10.0f, 30.0f, 0.5f}, {25.0f, 40.0f, 0.0f}}) {
    render_settings::set_fog_range(start, end);
    runner_->step();
    const color want = color::red() * (1 - frac) + color(0.2f, 0.6f, 0.4f) * frac;
    EXPECT_LT(color_distance(center(), want), 0.02f) << start << ".." << end;
  }
}

TEST_F(drawing, identical_static_objects_draw_instanced) {
  runner_->build([&] {
    make_camera({0, 5, -12}, {20, 0, 0});
    auto cube = primitives::box(vec3(0.4f));
    auto mat = std::make_shared<material>("lit");
    for (int i = 0; i < 50; ++i) {
      auto& r = make_shape(cube, {(i % 10) - 4.5f, 0, (i / 10) * 1.0f}, "lit", color::white());
      // Instancing needs the same mesh and the same material object, so the shared one replaces
      // whatever make_shape assigned. The 50 cubes stand in five rows of ten.
      r.set_shared_material(mat);
    }
    // One of them mirrored: its winding differs, so it draws apart.
    make_shape(cube, {0, 2, 0}, "lit", color::white(), {-1, 1, 1}).set_shared_material(mat);
  });
  runner_->step();
  const render_stats& st = render_system::stats();
  EXPECT_EQ(st.renderers_drawn, 51);
  // One instanced call covers the 50 cubes and one plain call the mirrored cube. The count of 51
  // above also shows that none was left out for being off screen.
  EXPECT_EQ(st.draw_calls, 2);
  EXPECT_EQ(st.instanced_draws, 1);
}

// Blended draws whose colours multiply to an alpha of 0 change no pixel and cost no call; anything with a
// little alpha, an opaque shader, or a texture of its own still draws.
TEST_F(drawing, blended_draws_with_no_alpha_are_skipped_and_the_picture_stays) {
  mesh_renderer* glass = nullptr;
  runner_->build([&] {
    make_camera({0, 0, -5}, {0, 0, 0}, color(0.2f, 0.3f, 0.4f));
    make_shape(primitives::quad({2, 2}), {0, 0, 1}, "unlit", color::red());
    glass = &make_shape(primitives::quad({6, 6}), {0, 0, -1}, "transparent", color::white());
  });
  runner_->step();
  // Both call counts are measured rather than written as numbers, so the cases below depend only
  // on whether the glass itself costs a call. The picture without it is kept as the reference for
  // the skipped cases.
  const int with_glass = render_system::stats().draw_calls;
  glass->set_enabled(false);
  runner_->step();
  const int without = render_system::stats().draw_calls;
  const auto bare = screen();
  glass->set_enabled(true);
  struct tcase {
    const char* shader;
    const char* property;
    float alpha;
    bool drawn;
  };
  const tcase cases[] = {
      {"transparent", "_TintColor", 0.0f, false}, {"transparent", "_Color", 0.0f, false},
      {"additive", "_TintColor", 0.0f, false},    {"transparent", "_TintColor", 0.01f, true},
      {"unlit", "_TintColor", 0.0f, true},
  };
  for (const tcase& c : cases) {
    auto m = std::make_shared<material>(c.shader);
    m->set_color(c.property, color(1, 1, 1, c.alpha));
    glass->set_shared_material(m);
    runner_->step();
    EXPECT_EQ(render_system::stats().draw_calls, c.drawn ? with_glass : without)
        << c.shader << " " << c.property << " " << c.alpha;
    if (!c.drawn) {
      const auto s = screen();
      // Looks at every seventh pixel in both directions to keep the loop short. The match is exact
      // because a skipped draw must not touch the target at all, not even by rounding.
      for (int y = 0; y < H; y += 7)
        for (int x = 0; x < W; x += 7)
          ASSERT_EQ(s->get_pixel(x, y), bare->get_pixel(x, y)) << c.shader << " at " << x << "," << y;
    }
  }
  // A global alpha of 0 hides it as well; the material's own value wins over it.
  glass->set_shared_material(std::make_shared<material>("transparent"));
  // The new material sets no tint, so it takes the global one and its alpha becomes 0. The tint
  // given to the material two steps later hides the global value, and the draw call returns.
  shader::set_global_color("_TintColor", color(1, 1, 1, 0));
  runner_->step();
  EXPECT_EQ(render_system::stats().draw_calls, without);
  glass->shared_material()->set_color("_TintColor", color(1, 1, 1, 0.5f));
  runner_->step();
  EXPECT_EQ(render_system::stats().draw_calls, with_glass);
}

// Materials left on the white texture draw with the variant that samples nothing: the same colours as a
// white texture gives, while a real texture is still sampled.
TEST_F(drawing, untextured_and_textured_materials_draw_the_same_colours) {
  auto white = std::make_shared<texture2d>(1, 1);
  white->fill(color::white());
  white->apply();
  auto checker = std::make_shared<texture2d>(2, 1);
  checker->set_pixel(0, 0, color::red());
  checker->set_pixel(1, 0, color::blue());
  checker->set_filter_mode(filter_mode::point);
  checker->apply();
  mesh_renderer* r = nullptr;
  runner_->build([&] {
    make_camera({0, 0, -2}, {0, 0, 0});
    r = &make_shape(primitives::quad({4, 4}), {0, 0, 0}, "lit", color(0.8f, 0.5f, 0.2f));
  });
  runner_->step();
  const color plain = center();
  r->shared_material()->set_main_texture(white);  // a white texture of its own: the sampling variant
  runner_->step();
  EXPECT_LT(color_distance(center(), plain), 0.01f);
  EXPECT_GT(plain.r, 0.1f) << "lit, not black";
  r->shared_material()->set_color(color::white());
  r->shared_material()->set_main_texture(checker);
  runner_->step();
  auto s = screen();
  // Lighting scales the texture's colours, so the test asks which channel dominates instead of
  // expecting pure red or blue. The columns at W / 4 and 3 * W / 4 sit well inside the left and
  // right texel.
  EXPECT_GT(s->get_pixel(W / 4, H / 2).r, 2 * s->get_pixel(W / 4, H / 2).b) << "the left texel is red";
  EXPECT_GT(s->get_pixel(3 * W / 4, H / 2).b, 2 * s->get_pixel(3 * W / 4, H / 2).r) << "the right blue";
}

// A flat-shaded mesh (each triangle one colour and one normal) draws with a colour per triangle and no
// interpolation; the picture is the one the interpolating variant gives, which fog (even too far to
// tint anything) brings back.
TEST_F(drawing, flat_shaded_meshes_draw_the_same_with_one_colour_per_triangle) {
  auto smooth = primitives::sphere(1.0f, 12, 6);
  auto flat = std::make_shared<mesh>(*smooth);
  flat->make_flat_shaded();
  auto two_tone = std::make_shared<mesh>(*flat);
  std::vector<color> tones(two_tone->vertices().size(), color::white());
  // Recolours a single corner of one triangle. That triangle no longer has one colour, which is
  // enough to make the whole mesh lose uniform_faces, although its normals are still flat.
  tones[1] = color::red();
  two_tone->set_colors(tones);
  for (auto& [m, uniform] : {std::pair{smooth, false}, {flat, true}, {two_tone, false}}) {
    ASSERT_TRUE(m->upload());
    EXPECT_EQ(m->uniform_faces(), uniform) << m->name;
  }
  runner_->build([&] {
    make_camera({0, 0, -4}, {0, 0, 0});
    make_shape(flat, {-1.1f, 0, 0}, "lit", color(0.8f, 0.5f, 0.2f));
    make_shape(flat, {1.1f, 0, 0}, "unlit", color(0.3f, 0.6f, 0.9f));
  });
  runner_->step();
  auto per_triangle = screen();
  render_settings::set_fog(true);
  // The spheres are about 4 units away, far short of the start at 1000, so the fog share is 0.
  // Only the shader variant changes between the two pictures, not the colours it should give.
  render_settings::set_fog_range(1000.0f, 2000.0f);
  runner_->step();
  auto interpolated = screen();
  int off = 0, lit = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const color a = per_triangle->get_pixel(x, y), b = interpolated->get_pixel(x, y);
      // Allows two steps of an 8-bit channel for rounding between the variants. The count of lit
      // pixels guards against two empty pictures that would agree perfectly.
      if (color_distance(a, b) > 2.0f / 255.0f) ++off;
      if (a.r + a.g + a.b > 0.1f) ++lit;
    }
  EXPECT_EQ(off, 0);
  EXPECT_GT(lit, W * H / 10) << "both spheres drawn";
}

// Parts below a merged_renderer that share its material draw as one call and look as they did apart,
// mirrored parts included; a part with another material, or switched off, is left to itself.
TEST_F(drawing, merged_parts_draw_in_one_call_and_look_the_same) {
  merged_renderer* merger = nullptr;
  mesh_renderer *wedge = nullptr, *hidden = nullptr;
  auto shared = std::make_shared<material>("lit");
  runner_->build([&] {
    make_camera({0, 2, -6}, {15, 0, 0}, color(0.2f, 0.3f, 0.4f));
    scene::create_object("sun")->add_component<light>()->transform().set_euler_angles({50, 30, 0});
    object* root = scene::create_object("figure");
    root->transform.set_position({0, 0, 1});
    merger = root->add_component<merged_renderer>();
    merger->set_shared_material(shared);
    auto part = [&](std::shared_ptr<mesh> m, vec3 at, vec3 euler, vec3 scale) -> mesh_renderer& {
      mesh_renderer& r = make_shape(std::move(m), at, "lit", color::white(), scale);
      // The parent has to be set before the local position: make_shape placed the part at those
      // coordinates in the world, and only under the root do they count from the figure at z = 1.
      // A part at (0, 0.4, 0) so ends up at (0, 0.4, 1).
      r.transform().set_parent(&root->transform);
      r.transform().set_local_position(at);
      r.transform().set_local_euler_angles(euler);
      r.set_shared_material(shared);
      return r;
    };
    part(primitives::box({0.8f, 0.8f, 0.8f}), {-1.5f, 0.4f, 0}, {0, 30, 0}, vec3(1));
    wedge = &part(primitives::wedge({1, 0.8f, 1.2f}), {0, 0.4f, 0}, {0, 90, 0}, vec3(1));
    part(primitives::wedge({1, 0.8f, 1.2f}), {1.5f, 0.4f, 0}, {0, 90, 0}, {1, 1, -1});  // mirrored
    hidden = &part(primitives::sphere(0.4f, 12, 6), {0, 1.4f, 0}, {0, 0, 0}, vec3(1));
    make_shape(primitives::quad({20, 20}), {0, 0, 2}, "unlit", color(0.3f, 0.6f, 0.3f))
        .transform()
        .set_euler_angles({90, 0, 0});
  });
  shared->set_color(color(0.9f, 0.5f, 0.2f));
  hidden->set_enabled(false);
  // The first frame is drawn with the merger off, giving the call count and the picture that the
  // merged frames are held against. The sphere is switched off in both, so it can't account for
  // any difference.
  merger->set_enabled(false);
  runner_->step();
  const int apart_calls = render_system::stats().draw_calls;
  const auto apart = screen();
  merger->set_enabled(true);
  runner_->step();
  EXPECT_EQ(merger->merged_parts(), 3);
  // Three calls become one, which saves two. The ground lies outside the figure and has its own
  // material, so its call is in both counts.
  EXPECT_EQ(render_system::stats().draw_calls, apart_calls - 2) << "three parts, one call";
  auto same_picture = [&](const char* what) {
    const auto s = screen();
    int off = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (color_distance(s->get_pixel(x, y), apart->get_pixel(x, y)) > 0.02f) ++off;
    // Up to one pixel in 500 may differ, which leaves room for edges that fall on a neighbouring
    // pixel when the vertices are transformed another way. A missing or inside-out part would
    // change far more.
    EXPECT_LE(off, W * H / 500) << what;
  };
  same_picture("merged");
  // Another material takes the wedge out of the merge; it still draws, with its own colour.
  auto other = std::make_shared<material>("lit");
  // The same colour as the shared material, so the picture taken with the parts apart is still the
  // right reference after the wedge leaves the merge.
  other->set_color(color(0.9f, 0.5f, 0.2f));
  wedge->set_shared_material(other);
  runner_->step();
  EXPECT_EQ(merger->merged_parts(), 2);
  same_picture("a part with its own material");
  wedge->set_shared_material(shared);
  merger->set_enabled(false);
  runner_->step();
  EXPECT_EQ(render_system::stats().draw_calls, apart_calls) << "every part handed back";
  same_picture("handed back");
}

// Adds two untextured rectangles next to each other. The blue one is always visible, so the number
// of quads drawn goes from 1 to 2 purely by the red one's alpha.
class faint_quads : public interface_layer {
 public:
  float alpha = 0;
  void draw_interface(quad_batch& b) override {
    b.add_rect(nullptr, {0, 0}, {40, 40}, color(1, 0, 0, alpha));
    b.add_rect(nullptr, {40, 0}, {80, 40}, color(0, 0, 1, 0.5f));
  }
};

TEST_F(drawing, interface_quads_with_no_alpha_are_left_out) {
  runner_->build([&] { make_camera({0, 0, -5}, {0, 0, 0}, color::white()); });
  faint_quads layer;
  render_system::add_interface_layer(&layer);
  quad_batch* seen = nullptr;
  // Keeps the address of the batch it is handed, so that the test can ask for quads_drawn() once
  // the frame is over. The pointer stays null until a step has run the layer.
  struct probe : interface_layer {
    quad_batch** out;
    explicit probe(quad_batch** o) : out(o) {}
    void draw_interface(quad_batch& b) override { *out = &b; }
  } p(&seen);
  render_system::add_interface_layer(&p, 1);
  runner_->step();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->quads_drawn(), 1);
  auto s = screen();
  EXPECT_LT(color_distance(s->get_pixel(10, 10), color::white()), 0.01f);
  layer.alpha = 0.5f;
  runner_->step();
  EXPECT_EQ(seen->quads_drawn(), 2);
  // Layers are registered by address and both of these live on the stack, so they have to be
  // removed before the test returns, or the next frame would call into dead objects.
  render_system::remove_interface_layer(&layer);
  render_system::remove_interface_layer(&p);
}

// Adds two untextured rectangles and then a textured one, so the batch has to change texture once.
// With clip set, only the textured one falls between push_clip and pop_clip, which must stay
// paired. The clip is given as a corner and a size: {0, 60, 20, 20} keeps x from 0 to 20 and y
// from 60 to 80, while add_rect takes two opposite corners.
class two_quads : public interface_layer {
 public:
  std::shared_ptr<texture2d> tex = std::make_shared<texture2d>(1, 1);
  bool clip = false;
  void draw_interface(quad_batch& b) override {
    tex->fill(color::green());
    tex->apply();
    b.add_rect(nullptr, {0, 0}, {40, 40}, color::red());
    b.add_rect(nullptr, {40, 0}, {80, 40}, color(0, 0, 1, 0.5f));
    if (clip) b.push_clip({0, 60, 20, 20});
    b.add_rect(tex.get(), {0, 60}, {40, 80}, color::white());
    if (clip) b.pop_clip();
  }
};

TEST_F(drawing, interface_quads_batch_by_texture_and_clip) {
  runner_->build([&] { make_camera({0, 0, -5}, {0, 0, 0}, color::white()); });
  two_quads layer;
  render_system::add_interface_layer(&layer);
  runner_->step();
  render_system::remove_interface_layer(&layer);
  EXPECT_EQ(render_system::stats().draw_calls, 2);  // untextured run, textured run; no camera geometry
  auto s = screen();
  EXPECT_LT(color_distance(s->get_pixel(10, 10), color::red()), 0.01f);
  // Blue at half over the white background: (1, 1, 1) * 0.5 + (0, 0, 1) * 0.5 = (0.5, 0.5, 1).
  EXPECT_LT(color_distance(s->get_pixel(50, 10), color(0.5f, 0.5f, 1.0f)), 0.01f);
  EXPECT_LT(color_distance(s->get_pixel(30, 70), color::green()), 0.01f);
  layer.clip = true;
  render_system::add_interface_layer(&layer);
  runner_->step();
  render_system::remove_interface_layer(&layer);
  s = screen();
  EXPECT_LT(color_distance(s->get_pixel(10, 70), color::green()), 0.01f);
  // This point is inside the rectangle but right of the clip's edge at x = 20, so the background
  // shows where the unclipped frame had green.
  EXPECT_LT(color_distance(s->get_pixel(30, 70), color::white()), 0.01f);
}

// A texture painted when needed: nothing runs until it is drawn or read, the painter runs once over
// transparent pixels of the promised size, and pixels replaced before use drop it unrun.
TEST_F(drawing, a_texture_painted_when_needed_paints_once_at_its_first_draw) {
  runner_->build([&] { make_camera({0, 0, -5}, {0, 0, 0}, color::white()); });
  int runs = 0;
  struct lazy_quad : interface_layer {
    std::shared_ptr<texture2d> tex = std::make_shared<texture2d>(1, 1);
    bool show = false;
    void draw_interface(quad_batch& b) override {
      if (show) b.add_rect(tex.get(), {0, 0}, {40, 40}, color::white());
    }
  } layer;
  layer.tex->paint_when_needed(4, 2, [&](texture2d& t) {
    ++runs;
    EXPECT_EQ(t.get_pixel(3, 1).a, 0.0f);
    for (int y = 0; y < 2; ++y) t.fill_span(0, 3, y, color::blue());
  });
  EXPECT_EQ(layer.tex->width(), 4);
  EXPECT_EQ(layer.tex->height(), 2);
  // The order of the two conditions matters: raw_data() is what triggers the painter, and only
  // then is runs read. The size is 4 * 2 pixels of 4 bytes, 32 in all.
  EXPECT_TRUE(layer.tex->raw_data().size() == 32 && runs == 1) << "a read paints it";

  layer.tex->paint_when_needed(4, 2, [&](texture2d& t) {
    ++runs;
    t.fill(color::green());
  });
  render_system::add_interface_layer(&layer);
  runner_->step();
  EXPECT_EQ(runs, 1) << "not drawn yet, not painted";
  EXPECT_FALSE(layer.tex->painted());
  layer.show = true;
  runner_->step();
  // A second frame draws the texture again. The count of 2 below, one from the earlier read and
  // one from here, shows that the painted pixels are kept and not made anew each frame.
  runner_->step();
  render_system::remove_interface_layer(&layer);
  EXPECT_EQ(runs, 2);
  EXPECT_LT(color_distance(screen()->get_pixel(20, 20), color::green()), 0.01f);

  texture2d replaced(1, 1);
  replaced.paint_when_needed(8, 8, [&](texture2d&) { ++runs; });
  // Resizing replaces the pixels and drops the waiting painter with them. The read that follows
  // therefore finds transparent pixels, and runs stays at 2.
  replaced.resize(2, 2);
  EXPECT_EQ(replaced.get_pixel(1, 1).a, 0.0f);
  EXPECT_EQ(runs, 2);
}

TEST_F(drawing, screenshot_writes_the_last_frame_as_png) {
  runner_->build([&] { make_camera({0, 0, -5}, {0, 0, 0}, color(0.0f, 1.0f, 0.0f)); });
  runner_->step(2);
  const std::string path = runner_->data_dir() + "/shots/last.png";
  ASSERT_TRUE(runtime::save_screenshot(path));
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(file::read_bytes(path, bytes));
  texture2d t(1, 1);
  ASSERT_TRUE(t.load_image(bytes));
  EXPECT_EQ(t.width(), W);
  EXPECT_EQ(t.height(), H);
  EXPECT_LT(color_distance(t.get_pixel(5, 5), color::green()), 0.01f);
}

// Without a context: everything updates, nothing is drawn, renders are counted.
TEST(null_renderer, counts_frames_and_renders_and_draws_nothing) {
  // The context belongs to the whole process, so if an earlier test has already made one, drawing
  // can't be off here and the test is skipped.
  if (gl_device::ready()) GTEST_SKIP() << "a context already exists in this process";
  test_runner run;
  camera* cam = nullptr;
  run.build([&] {
    object* o = scene::create_object("cam");
    cam = o->add_component<camera>();
    o->add_component<mesh_renderer>()->set_mesh(primitives::box());
  });
  run.step(3);
  EXPECT_FALSE(render_system::drawing());
  EXPECT_EQ(cam->frames_rendered(), 3);
  cam->render();
  // The statistics don't add up over the run: after three stepped frames and this direct render
  // the count is 1, not 4. The camera's own frames_rendered() is the figure that accumulates.
  EXPECT_EQ(render_system::stats().render_calls, 1);
  EXPECT_EQ(render_system::stats().draw_calls, 0);
  texture2d t(4, 4);
  EXPECT_FALSE(t.read_pixels(0, 0, 4, 4));
}

}  // namespace
