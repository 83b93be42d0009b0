// Meshes made by code, the glyph atlas and text layout, and trails: checked on the CPU (no GL needed).
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/font.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace {

using namespace eng;

// Six times the signed volume: positive when every face's front (the side cross(b - a, c - a) points to,
// from which the corners run clockwise in the left-handed world) looks outward.
float signed_volume6(const mesh& m) {
  float v = 0;
  const auto& p = m.vertices();
  const auto& idx = m.indices();
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
    v += glm::dot(p[idx[t]], glm::cross(p[idx[t + 1]], p[idx[t + 2]]));
  return v;
}

TEST(primitives, closed_shapes_face_outward_with_matching_normals) {
  struct shape {
    const char* name;
    std::function<std::shared_ptr<mesh>()> make;
    bool closed;
  };
  const shape shapes[] = {
      {"box",
       [] {
         return primitives::box({1, 2, 3});
       },
       true},
      {"cylinder", [] { return primitives::cylinder(0.5f, 2, 12); }, true},
      {"cone", [] { return primitives::cone(0.5f, 1, 12); }, true},
      {"sphere", [] { return primitives::sphere(0.5f, 12, 6); }, true},
      {"capsule", [] { return primitives::capsule(0.5f, 2, 12, 4); }, true},
      {"wedge",
       [] {
         return primitives::wedge({1, 1, 1});
       },
       true},
      {"torus", [] { return primitives::torus(0.5f, 0.15f, 12, 6); }, true},
      {"plane",
       [] {
         return primitives::plane({2, 2}, 2, 2);
       },
       false},
      {"quad",
       [] {
         return primitives::quad({1, 1});
       },
       false},
  };
  for (const shape& s : shapes) {
    auto m = s.make();
    ASSERT_TRUE(m->valid()) << s.name;
    ASSERT_GT(m->triangle_count(), 0) << s.name;
    EXPECT_EQ(m->normals().size(), m->vertices().size()) << s.name;
    EXPECT_EQ(m->uvs().size(), m->vertices().size()) << s.name;
    const auto& p = m->vertices();
    const auto& n = m->normals();
    const auto& idx = m->indices();
    int against = 0;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
      const vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
      if (glm::dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]) <= 0) ++against;
    }
    EXPECT_EQ(against, 0) << s.name;
    if (s.closed) {
      EXPECT_GT(signed_volume6(*m), 0.0f) << s.name;
    }
  }
  // The plane faces up, the quad faces -z (toward a camera looking along +z).
  EXPECT_GT(primitives::plane()->normals()[0].y, 0.99f);
  EXPECT_LT(primitives::quad()->normals()[0].z, -0.99f);
}

TEST(mesh_builder, merges_parts_with_transforms_colours_and_mirrors) {
  auto box = primitives::box();
  mesh_builder b;
  b.add(*box, mesh_builder::trs({0, 0, 0}), color::red());
  b.add(*box, mesh_builder::trs({3, 0, 0}, {0, 0, 0}, {-1, 1, 1}), color::blue(), 1);
  auto m = b.build("two");
  EXPECT_EQ(m->vertex_count(), 2 * box->vertex_count());
  EXPECT_EQ(m->submesh_count(), 2);
  EXPECT_EQ(m->colors().front(), color::red());
  EXPECT_EQ(m->colors().back(), color::blue());
  EXPECT_NEAR(m->local_bounds().max().x, 3.5f, 1e-5f);
  // The mirrored part still faces out: the merged volume is twice one box.
  EXPECT_NEAR(signed_volume6(*m), 2 * signed_volume6(*box), 1e-3f);
  b.set_flat_shading(true);
  auto flat = b.build();
  EXPECT_EQ(flat->vertex_count(), flat->triangle_count() * 3);
  EXPECT_EQ(flat->get_submesh(1).count, m->get_submesh(1).count);
}

TEST(font, default_atlas_holds_latin_and_cyrillic) {
  auto f = font::get_default();
  ASSERT_TRUE(f->loaded()) << "DejaVu Sans missing";
  EXPECT_LE(f->atlas_size(), 2048);  // fits every phone's texture limit
  EXPECT_GE(f->atlas_size(), 256);
  for (char32_t c : std::u32string(U"AZaz09?!éÉßŁЁёЖжЯя–«»€")) EXPECT_NE(f->find_glyph(c), nullptr) << int(c);
  const glyph_info* a = f->find_glyph(U'A');
  EXPECT_GT(a->advance, 0);
  EXPECT_GT(a->box_max.y, a->box_min.y);
  EXPECT_GT(a->uv_max.x, a->uv_min.x);
  EXPECT_EQ(f->find_glyph(U'\u4e2d'), nullptr);
  EXPECT_EQ(f->glyph_or_fallback(U'\u4e2d'), f->find_glyph(U'?'));
  EXPECT_GT(f->measure_line(U"WW"), f->measure_line(U"ii"));
}

TEST(font, utf8_decoding_replaces_malformed_bytes) {
  EXPECT_EQ(font::decode_utf8("Aя€"), std::u32string(U"Aя€"));
  EXPECT_EQ(font::decode_utf8("a\xff"
                              "b"),
            std::u32string(U"a\ufffdb"));
  EXPECT_EQ(font::decode_utf8("\xd0"), std::u32string(U"\ufffd"));  // cut short
}

TEST(text_mesh, lays_out_lines_anchored_and_sized) {
  test_runner run;
  text_mesh* t = nullptr;
  run.build([&] { t = scene::create_object("t")->add_component<text_mesh>(); });
  t->set_text("Hello");
  const bounds one = t->text_bounds();
  EXPECT_NEAR(one.center.x, 0.0f, 0.05f);  // middle_center (by advances; ink differs by the bearings)
  EXPECT_GT(one.size().x, one.size().y);
  t->set_character_size(2.0f);
  EXPECT_NEAR(t->text_bounds().size().x, one.size().x * 2, 1e-3f);
  t->set_character_size(1.0f);
  t->set_text("Hello\nПривет");
  EXPECT_GT(t->text_bounds().size().y, one.size().y * 1.8f);
  t->set_anchor(text_anchor::upper_left);
  EXPECT_GE(t->text_bounds().min().x, -0.05f);
  EXPECT_LE(t->text_bounds().max().y, 1e-4f);
  t->set_text("");
  view_info v;
  EXPECT_EQ(t->geometry(v), nullptr);
}

TEST(trail_renderer, adds_points_as_it_moves_and_ages_them_out) {
  test_runner run;
  trail_renderer* tr = nullptr;
  run.build([&] {
    object* o = scene::create_object("trail");
    tr = o->add_component<trail_renderer>();
    tr->time = 0.5f;
    tr->min_vertex_distance = 0.5f;
  });
  for (int i = 0; i < 10; ++i) {
    tr->transform().set_position({i * 0.2f, 0, 0});  // 0.2 per frame: a point every third frame
    run.step();
  }
  EXPECT_EQ(tr->position_count(), 4);
  view_info v;
  v.position = {0, 0, -10};
  mesh* m = tr->geometry(v);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertex_count(), 2 * tr->position_count());  // the head sits on the last point
  tr->transform().set_position({2.0f, 0, 0});
  EXPECT_EQ(tr->geometry(v)->vertex_count(), 2 * (tr->position_count() + 1));  // the ribbon reaches it
  tr->emitting = false;
  run.step_seconds(0.6f);
  EXPECT_EQ(tr->position_count(), 0);
  EXPECT_EQ(tr->geometry(v), nullptr);
  tr->emitting = true;
  tr->autodestruct = true;
  run.step();
  tr->emitting = false;
  object* o = &tr->game_object();
  ref<object> alive(o);
  run.step_seconds(0.7f);
  EXPECT_FALSE(alive);
}

}  // namespace

namespace {

// A road piece rebuilt in place: the old mesh is freed and the new one, made by the same calls, often
// lands at the same address. The renderer's cached world box must still follow the new geometry.
TEST(mesh_renderer, world_bounds_follow_a_new_mesh_made_at_the_old_address) {
  test_runner t;
  mesh_renderer* r = nullptr;
  t.build([&] { r = scene::create_object("piece")->add_component<mesh_renderer>(); });
  r->set_mesh(primitives::box(vec3(1.0f)));
  EXPECT_NEAR(r->world_bounds().extents.x, 0.5f, 1e-5f);
  const mesh* old = r->shared_mesh().get();
  r->set_mesh(nullptr);
  std::shared_ptr<mesh> bigger = primitives::box(vec3(10.0f));
  if (bigger.get() != old) GTEST_SKIP() << "the allocator did not reuse the address";
  r->set_mesh(bigger);
  EXPECT_NEAR(r->world_bounds().extents.x, 5.0f, 1e-5f);
}

}  // namespace
