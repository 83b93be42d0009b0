// Index: registry / context and frame / camera pass (collect, sort, instance upload, submit) /
// interface / screenshot / reset
#include "engine/render/render_system.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/host.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/interface_layer.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quad_batch.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"

namespace eng {
namespace {

constexpr int k_instance_floats = 25;  // model matrix (16) and normal matrix (9)
// 25 floats make 100 bytes: the model matrix at offset 0, the normal matrix at offset 64. The
// attribute pointers in submit() rely on this layout.
constexpr GLsizei k_instance_stride = k_instance_floats * sizeof(float);

// Counts from 1, so every view_uniforms gets its own number, even when two passes use equal
// matrices.
std::uint64_t next_view_serial() {
  static std::uint64_t n = 0;
  return ++n;
}

// The six planes of a GL clip volume (a x + b y + c z + d >= 0 inside).
struct frustum {
  vec4 planes[6];
  // glm stores columns, so m[column][row] is read across to build the rows. A point is inside when
  // -w <= x <= w, so r3 + r0 is the left plane and r3 - r0 the right one; y and z follow the same
  // way. The planes are not normalised, which is enough for the sign test in sees().
  explicit frustum(const mat4& m) {
    const vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  // r is the box's reach along the plane normal, so a box is rejected only when its nearest corner
  // is still behind some plane. With n = (1, 0, 0), d = 1 and centre x = -3, extent 1 gives -1
  // (culled) and extent 2 gives 0 (kept). A box just outside a frustum edge may still pass, which
  // costs a draw but loses nothing.
  bool sees(const bounds& b) const {
    for (const vec4& p : planes) {
      const vec3 n(p);
      const float r = glm::dot(glm::abs(n), b.extents);
      if (glm::dot(n, b.center) + p.w + r < 0.0f) return false;
    }
    return true;
  }
};

// Looks at the material and then the shader's defaults; unlike resolve(), it does not consult the
// globals. With no value anywhere the width is 0, which turns the outline pass off in collect().
float outline_width(const material& m) {
  static const int id = shader::property_to_id("_Outline");
  const property_value* p = m.properties().find(id);
  if (!p) p = m.shader()->defaults().find(id);
  return p ? p->value.x : 0.0f;
}

// Precedence is material, then global, then shader default; the first one found wins.
const property_value* resolve(const material& m, int id) {
  if (const property_value* p = m.properties().find(id)) return p;
  if (const property_value* p = shader::globals().find(id)) return p;
  return m.shader()->defaults().find(id);
}

// A blended draw that writes no depth and whose colours multiply to an alpha of 0 leaves every pixel as
// it was (both blend modes weigh the source by its alpha and keep the target's alpha): skip it.
bool draws_nothing(const material& m) {
  static const int k_color = shader::property_to_id("_Color");
  static const int k_tint = shader::property_to_id("_TintColor");
  const shader& sh = *m.shader();
  // An opaque or depth-writing draw leaves a mark even at alpha 0, so it must not be skipped.
  if (sh.blend() == blend_mode::opaque || sh.depth_write()) return false;
  const property_value* c = resolve(m, k_color);
  const property_value* t = resolve(m, k_tint);
  // A missing property counts as 1, so it cannot hide a draw by itself. Alphas 0.5 and 0 multiply
  // to 0 and skip it; 0.5 alone does not.
  const float a = (c ? c->value.w : 1.0f) * (t ? t->value.w : 1.0f);
  return a == 0.0f;
}

// Its pass clears colour and depth of every screen pixel.
bool clears_whole_screen(const camera& c) {
  if (c.target_texture() || c.clear_flags != camera_clear::solid_color) return false;
  const int sw = std::max(1, screen::width()), sh = std::max(1, screen::height());
  // Rounded the same way as the viewport in render_camera(). The two must agree, because
  // draw_frame() leaves out its own clear when this returns true, and a border the camera missed
  // would keep old pixels.
  const int vx = static_cast<int>(c.rect.x * static_cast<float>(sw) + 0.5f);
  const int vy = static_cast<int>(c.rect.y * static_cast<float>(sh) + 0.5f);
  return vx <= 0 && vy <= 0 && vx + c.pixel_width() >= sw && vy + c.pixel_height() >= sh;
}

view_uniforms make_view(const mat4& view, const mat4& proj, bool no_fog) {
  view_uniforms v;
  v.view = view;
  v.proj = proj;
  if (light* l = light::current()) {
    // light_dir points towards the light, the reverse of the way it shines, hence the minus here
    // and for the sun below.
    v.light_dir = -l->transform().forward();
    const color c = l->color * l->intensity;
    v.light_color = vec3(c.r, c.g, c.b);
  } else {
    v.light_dir = -render_settings::sun_direction();
    const color c = render_settings::sun_color();
    v.light_color = vec3(c.r, c.g, c.b);
  }
  const color a = render_settings::ambient_light();
  v.ambient = vec3(a.r, a.g, a.b);
  // Equal start and end stand for no fog: submit() takes fog as on only when fog.y > fog.x.
  if (render_settings::fog() && !no_fog)
    v.fog = vec2(render_settings::fog_start(), render_settings::fog_end());
  else
    v.fog = vec2(0.0f);
  v.fog_color = render_settings::fog_color().to_vec4();
  v.time = time::now();
  v.serial = next_view_serial();
  return v;
}

}  // namespace

// ---- registry ----

render_system& render_system::instance() {
  static render_system s;
  return s;
}

render_system::render_system() {
  renderers_.reserve(1024);
  items_.reserve(2048);
  runtime::add_system(this, system_order::drawing);
}

render_system::~render_system() {
  runtime::remove_system(this);
  gl_device::delete_buffer(instance_vbo_, instance_gen_);
  delete batch_;
}

void render_system::add(renderer* r) {
  // The slot is the renderer's index in renderers_, negative while unregistered, so a second add()
  // does nothing.
  if (r->registry_slot() >= 0) return;
  r->set_registry_slot(static_cast<int>(renderers_.size()));
  renderers_.push_back(r);
}

void render_system::remove(renderer* r) {
  const int s = r->registry_slot();
  if (s < 0) return;
  // Swap-remove keeps removal O(1); draw order never depends on the registry order.
  renderer* last = renderers_.back();
  // Removing B from [A, B, C] moves C into slot 1. When r is itself the last entry it is written
  // over itself, so its slot must be set to -1 after the moved entry's slot, not before.
  renderers_[static_cast<std::size_t>(s)] = last;
  last->set_registry_slot(s);
  renderers_.pop_back();
  r->set_registry_slot(-1);
}

void render_system::add(camera* c) {
  // Appending keeps cameras_ in enabling order, which cameras_in_enable_order() returns directly.
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
  cameras_dirty_ = true;
}

void render_system::remove(camera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
  cameras_dirty_ = true;
}

// The returned list is a reused member: it is refilled by the next call, and add() or remove()
// does not change it until then.
const std::vector<camera*>& render_system::cameras() {
  // Depth can change any time, so the order is checked every frame. Enable serials are unique, so the
  // order is total and std::sort gives what a stable sort would, without stable_sort's buffer each frame.
  sorted_cameras_.assign(cameras_.begin(), cameras_.end());
  std::sort(sorted_cameras_.begin(), sorted_cameras_.end(), [](const camera* a, const camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->enable_serial() < b->enable_serial();
  });
  cameras_dirty_ = false;
  return sorted_cameras_;
}

void render_system::add_interface_layer(interface_layer* l, int order) {
  auto& v = instance().layers_;
  for (auto& e : v)
    if (e.layer == l) return;
  // upper_bound places a new layer after those of equal order, so ties draw in the order they were
  // added. A layer already present keeps its old order; to change it, remove the layer first.
  auto it =
      std::upper_bound(v.begin(), v.end(), order, [](int o, const layer_entry& e) { return o < e.order; });
  v.insert(it, {l, order});
}

void render_system::remove_interface_layer(interface_layer* l) {
  auto& v = instance().layers_;
  v.erase(std::remove_if(v.begin(), v.end(), [l](const layer_entry& e) { return e.layer == l; }), v.end());
}

const render_stats& render_system::stats() { return instance().stats_; }

// ---- context and frame ----

bool render_system::use_offscreen(int width, int height) {
  // Makes sure the system exists and is registered with the runtime before a context is created.
  instance();
  return gl_device::init_offscreen(width, height);
}

bool render_system::drawing() { return gl_device::ready(); }

bool render_system::ensure_context() {
  if (gl_device::ready()) return true;
  // The host's context is tried once, so a run without a window logs its message once and not
  // every frame. The ready() test comes first so that an offscreen context made later is still
  // picked up.
  if (context_tried_) return false;
  context_tried_ = true;
  if (host::window() && host::gl_context()) return gl_device::adopt_host_context();
  log::info("render: no window; the null renderer counts frames and draws nothing");
  return false;
}

// Offscreen contexts give false here, although drawing() is true for them.
bool render_system::draws_frames() const { return gl_device::ready() && !gl_device::offscreen(); }

void render_system::advance_effects(float scaled_dt) {
  // Indexing with the size read again at each step stays valid if an advance() registers a
  // renderer and renderers_ reallocates.
  for (std::size_t i = 0; i < renderers_.size(); ++i)
    if (renderers_[i]->advances()) renderers_[i]->advance(scaled_dt);
}

void render_system::draw() {
  // Only the per-frame counters restart; frame and render_calls keep growing until on_reset().
  stats_.draw_calls = stats_.instanced_draws = stats_.renderers_drawn = stats_.triangles = 0;
  stats_.camera_passes = 0;
  ++stats_.frame;
  if (!ensure_context()) {
    // Without a context the cameras are still counted, so rendered_ and camera_passes move as they
    // do in a drawing run.
    for (camera* c : cameras()) {
      ++c->rendered_;
      ++stats_.camera_passes;
    }
    return;
  }
  draw_frame();
  gl_device::present();
}

void render_system::draw_frame() {
  // Lets render_camera() tell the frame's own passes from those started outside it; only the
  // latter add to render_calls.
  in_frame_ = true;
  gl_device::bind_framebuffer(gl_device::screen_framebuffer());
  gl_device::set_scissor(false);
  gl_device::set_viewport(0, 0, std::max(1, screen::width()), std::max(1, screen::height()));
  // A camera's render() may add or remove cameras; iterate over a copy of the order.
  const std::vector<camera*>& cams = cameras();
  // When the first camera clears the whole screen anyway, a clear before it is a second full-screen fill.
  if (cams.empty() || !clears_whole_screen(*cams.front())) {
    // glClear obeys the depth write mask, and an earlier blended draw may have left it off; the
    // depth clear would then do nothing.
    gl_device::set_depth(true, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (std::size_t i = 0; i < cams.size(); ++i) render_camera(*cams[i]);
  draw_interface();
  in_frame_ = false;
}

// ---- camera pass ----

void render_system::render_camera(camera& c) {
  if (!in_frame_) ++stats_.render_calls;
  ++c.rendered_;
  ++stats_.camera_passes;
  // The counters above come before this test so that the null renderer counts passes too.
  if (!gl_device::ready()) return;
  render_texture* rt = c.target_.get();
  const unsigned fbo = rt ? rt->gl_framebuffer() : gl_device::screen_framebuffer();
  // Framebuffer 0 is GL's default one, so binding it here would draw the camera over the screen
  // instead of into its texture.
  if (rt && !fbo) return;
  const int tw = rt ? rt->width() : std::max(1, screen::width());
  const int th = rt ? rt->height() : std::max(1, screen::height());
  // Adding 0.5 before the cast rounds to the nearest pixel: 0.25 of a 1366 pixel target is 341.5,
  // which becomes 342.
  const int vx = static_cast<int>(c.rect.x * static_cast<float>(tw) + 0.5f);
  const int vy = static_cast<int>(c.rect.y * static_cast<float>(th) + 0.5f);
  const int vw = c.pixel_width(), vh = c.pixel_height();
  gl_device::bind_framebuffer(fbo);
  gl_device::set_viewport(vx, vy, vw, vh);
  if (c.clear_flags != camera_clear::nothing) {
    // glClear ignores the viewport but obeys the scissor box. Without the box, a camera covering
    // part of the target would wipe what other cameras drew beside it.
    gl_device::set_scissor(true, vx, vy, vw, vh);
    gl_device::set_depth(true, true);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    // The remaining clear modes reset depth only, so the camera draws over the colours already
    // there.
    if (c.clear_flags == camera_clear::solid_color) {
      const color& b = c.background_color;
      glClearColor(b.r, b.g, b.b, b.a);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    gl_device::set_scissor(false);
  }
  const mat4 view = c.world_to_camera_matrix();
  const mat4 proj = c.projection_matrix();
  const eng::transform& t = c.transform();
  const std::size_t opaque = collect(view, proj * view, t.position(), t.forward(), c.orthographic, t.right(),
                                     t.up(), c.culling_mask, false, nullptr);
  submit(opaque, view, proj);
}

void render_system::draw_single(renderer& r, const mat4& view, const mat4& proj) {
  if (!gl_device::ready()) return;
  // The inverse view matrix holds the camera's axes: columns 0 and 1 are right and up, column 2
  // points backwards (hence the minus), and column 3 is the eye.
  const mat4 inv = glm::inverse(view);
  const vec3 eye(inv[3]);
  const vec3 fwd = -vec3(inv[2]);
  const std::size_t opaque =
      collect(view, proj * view, eye, fwd, true, vec3(inv[0]), vec3(inv[1]), 0xffffffffu, true, &r);
  // make_view() reads this flag inside submit(), so it is set just around that call and later
  // camera passes get their fog back.
  no_fog_ = true;
  submit(opaque, view, proj);
  no_fog_ = false;
}

std::size_t render_system::collect(const mat4& view, const mat4& vp, vec3 eye, vec3 fwd, bool ortho,
                                   vec3 right, vec3 up, std::uint32_t mask, bool single, renderer* only) {
  (void)view;
  // items_ is shared with submit(), so each collect() has to be followed by its submit() before
  // another pass collects.
  items_.clear();
  const frustum fr(vp);
  view_info vi;
  vi.position = eye;
  vi.forward = fwd;
  vi.right = right;
  vi.up = up;
  vi.orthographic = ortho;
  auto consider = [&](renderer* r) {
    // Geometry is requested before culling because a world-space renderer takes its bounds from
    // the mesh returned for this view.
    mesh* m = r->geometry(vi);
    if (!m || m->vertex_count() == 0 || m->indices().empty()) return;
    const bool ws = r->world_space();
    bounds b = ws ? m->local_bounds() : r->world_bounds();
    if (!single && !fr.sees(b)) return;
    // A pointer to the transform's own matrix, not a copy: it has to stay valid and unchanged
    // until submit() reads it. World-space vertices need no matrix.
    const mat4* model = ws ? nullptr : &r->transform().local_to_world_matrix();
    // A negative determinant reverses the triangle winding, which set_cull() has to know. Scale
    // (-1, 1, 1) is mirrored; (-1, -1, 1) is not.
    const bool mirrored = model && glm::determinant(mat3(*model)) < 0.0f;
    // Depth along the view direction, not straight-line distance: from the origin looking along
    // (0, 0, 1), a centre at (3, 0, 4) gives 4, not 5.
    const float dist = glm::dot(b.center - eye, fwd);
    // A mesh without submeshes still yields one item; submit() then draws its whole index range.
    const int subs = std::max(1, m->submesh_count());
    for (int s = 0; s < subs; ++s) {
      material* mat = r->material_for(s);
      if (draws_nothing(*mat)) continue;
      draw_item it;
      it.r = r;
      it.m = m;
      it.mat = mat;
      it.sh = mat->shader();
      it.model = model;
      it.submesh = s;
      it.queue = mat->render_queue();
      it.sorting_order = r->sorting_order;
      it.distance = dist;
      it.mirrored = mirrored;
      it.outline = it.sh->has_outline_pass() && outline_width(*mat) > 0.0f;
      it.textured = shader_program::samples_texture(*it.sh, mat);
      items_.push_back(it);
    }
    // Reached whenever the bounds pass, even if every submesh was skipped as invisible.
    r->mark_visible(stats_.frame);
  };
  if (only) {
    consider(only);
  } else {
    for (renderer* r : renderers_) {
      if (r->drawn_by_interface || r->merged) continue;
      // The & 31 keeps the shift within the 32-bit mask, as a larger shift is undefined; layer 33
      // therefore tests bit 1. A renderer passed as only bypasses this mask and the test above.
      if (!(mask & (1u << (static_cast<unsigned>(r->game_object().layer) & 31u)))) continue;
      consider(r);
    }
  }
  stats_.renderers_drawn += static_cast<int>(items_.size());
  // Opaque: grouped by state so identical draws sit together; transparent: far to near.
  std::sort(items_.begin(), items_.end(), [](const draw_item& a, const draw_item& b) {
    const bool ta = a.queue >= render_queue::transparent_threshold;
    const bool tb = b.queue >= render_queue::transparent_threshold;
    if (ta != tb) return !ta;
    if (a.queue != b.queue) return a.queue < b.queue;
    // These keys include all that the run test in submit() compares (mesh, submesh, material,
    // mirroring), so draws that can merge end up side by side.
    if (!ta) {
      if (a.sh != b.sh) return a.sh < b.sh;
      if (a.mat->serial() != b.mat->serial()) return a.mat->serial() < b.mat->serial();
      if (a.m != b.m) return a.m < b.m;
      if (a.submesh != b.submesh) return a.submesh < b.submesh;
      if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
      return a.r->registry_slot() < b.r->registry_slot();
    }
    // Within one transparent queue, sorting_order outranks distance, and the larger distance draws
    // first.
    if (a.sorting_order != b.sorting_order) return a.sorting_order < b.sorting_order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.r->registry_slot() < b.r->registry_slot();
  });
  // Opaque items were sorted to the front, so their count is the length of that prefix: queues
  // 2000, 2450, 3000 give 2.
  std::size_t opaque = 0;
  while (opaque < items_.size() && items_[opaque].queue < render_queue::transparent_threshold) ++opaque;
  return opaque;
}

void render_system::upload_instances() {
  // A new generation means the old buffer name belongs to a context that is gone, so it is
  // forgotten rather than deleted, and the zero capacity forces a new allocation.
  if (instance_gen_ != gl_device::generation()) {
    instance_vbo_ = 0;
    instance_capacity_ = 0;
    instance_gen_ = gl_device::generation();
  }
  if (!instance_vbo_) glGenBuffers(1, &instance_vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  const std::size_t bytes = instance_data_.size() * sizeof(float);
  if (bytes > instance_capacity_) {
    // Growing at least twofold keeps reallocations rare: from 1000 bytes, a need of 1200 allocates
    // 2000 and a need of 5000 allocates 5000.
    instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instance_data_.data());
}

void render_system::submit(std::size_t opaque_count, const mat4& view, const mat4& proj) {
  if (items_.empty()) return;
  // Runs: consecutive opaque items drawing the same thing become one instanced call.
  run_start_.clear();
  run_len_.clear();
  instance_data_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const draw_item& it = items_[i];
    // Transparent items and world-space geometry (model is nullptr) are never merged. Opaque items
    // A, A, B give run starts 0, 2 and lengths 2, 1.
    const bool joins = i > 0 && i < opaque_count && !run_len_.empty() && it.model && items_[i - 1].model &&
                       items_[i - 1].m == it.m && items_[i - 1].mat == it.mat &&
                       items_[i - 1].submesh == it.submesh && items_[i - 1].mirrored == it.mirrored;
    if (joins) {
      ++run_len_.back();
    } else {
      run_start_.push_back(static_cast<std::uint32_t>(i));
      run_len_.push_back(1);
    }
    // Every item writes its 25 floats, world-space ones with an identity matrix, so an item's
    // index is also its instance index and run_start_ can locate a run's data in the buffer.
    const mat4 model = it.model ? *it.model : mat4(1.0f);
    const mat3 lin(model);
    const float det = glm::determinant(lin);
    // The inverse transpose keeps normals perpendicular under uneven scale: (2, 1, 1) becomes
    // (0.5, 1, 1). A flattened matrix has no inverse, so its linear part is used as it is.
    const mat3 nrm = std::fabs(det) > 1e-12f ? glm::transpose(glm::inverse(lin)) : lin;
    const float* mp = &model[0][0];
    instance_data_.insert(instance_data_.end(), mp, mp + 16);
    const float* np = &nrm[0][0];
    instance_data_.insert(instance_data_.end(), np, np + 9);
  }
  upload_instances();
  const view_uniforms vu = make_view(view, proj, no_fog_);
  // Without fog a flat-shaded mesh's colour is one value per triangle.
  const bool fogged = vu.fog.y > vu.fog.x;
  for (std::size_t r = 0; r < run_start_.size(); ++r) {
    const draw_item& it = items_[run_start_[r]];
    const GLsizei n = static_cast<GLsizei>(run_len_[r]);
    // A mesh that fails to upload, or a missing program below, drops this run only; the others
    // still draw.
    if (!it.m->upload()) continue;
    shader_program* prog = it.sh->program(it.textured, !fogged && it.m->uniform_faces());
    if (!prog) continue;
    gl_device::bind_vertex_array(it.m->vertex_array());
    // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
    // buffer has to be bound before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    // GL ES 3.0 has no base-instance draw, so the pointers are moved to the run's first instance
    // instead: a run starting at item 3 begins at byte 300.
    const std::size_t base = static_cast<std::size_t>(run_start_[r]) * k_instance_stride;
    for (unsigned a = 0; a < 4; ++a)
      glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, k_instance_stride,
                            reinterpret_cast<void*>(base + a * 16));
    for (unsigned a = 0; a < 3; ++a)
      glVertexAttribPointer(8 + a, 3, GL_FLOAT, GL_FALSE, k_instance_stride,
                            reinterpret_cast<void*>(base + 64 + a * 12));
    mesh::submesh sm = it.m->get_submesh(it.submesh);
    if (it.m->submesh_count() == 0) sm = {0, static_cast<std::uint32_t>(it.m->indices().size())};
    if (sm.count == 0) continue;
    // With an element buffer bound, GL reads this pointer as a byte offset: start 36 becomes 144.
    const void* offset = reinterpret_cast<void*>(static_cast<std::size_t>(sm.start) * sizeof(std::uint32_t));
    if (it.outline) {
      if (shader_program* op = it.sh->outline_program()) {
        op->use(vu);
        op->apply_material(*it.sh, it.mat);
        gl_device::set_blend(blend_mode::opaque);
        gl_device::set_depth(true, true);
        // Culling front faces leaves the back faces, drawn before the main pass so that it can
        // cover them. The main pass sets blend, depth and cull again, so nothing set here leaks
        // into it.
        gl_device::set_cull(cull_mode::front, it.mirrored);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.count), GL_UNSIGNED_INT, offset, n);
        ++stats_.draw_calls;
      }
    }
    prog->use(vu);
    prog->apply_material(*it.sh, it.mat);
    gl_device::set_blend(it.sh->blend());
    gl_device::set_depth(it.sh->depth_test(), it.sh->depth_write());
    gl_device::set_cull(it.sh->cull(), it.mirrored);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.count), GL_UNSIGNED_INT, offset, n);
    ++stats_.draw_calls;
    if (n > 1) ++stats_.instanced_draws;
    // 36 indices over 5 instances count as 60 triangles; the outline pass adds a draw call but no
    // triangles.
    stats_.triangles += static_cast<int>(sm.count / 3) * n;
  }
}

// ---- interface ----

void render_system::draw_interface() {
  if (layers_.empty()) return;
  // Created when the first layer is drawn, by which time a context is ready.
  if (!batch_) batch_ = new quad_batch();
  // The last camera may have left its own target texture bound.
  gl_device::bind_framebuffer(gl_device::screen_framebuffer());
  batch_->begin(std::max(1, screen::width()), std::max(1, screen::height()));
  for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].layer->draw_interface(*batch_);
  batch_->end();
  stats_.draw_calls += batch_->draw_calls();
}

// ---- screenshot ----

bool render_system::save_screenshot(const std::string& path) {
  if (!gl_device::ready()) {
    // A headless run that asked for a picture: bring up the offscreen path just for it.
    if (!gl_device::init_offscreen(screen::width(), screen::height())) return false;
  }
  // The frame is drawn again (the world has not moved since the last one) and read before any swap.
  draw_frame();
  const int w = std::max(1, screen::width()), h = std::max(1, screen::height());
  texture2d shot(w, h);
  render_texture* was = render_texture::active();
  // A null active texture makes read_pixels() read the screen. The previous one is put back before
  // the result is tested, so a failed read restores it too.
  render_texture::set_active(nullptr);
  const bool ok = shot.read_pixels(0, 0, w, h);
  render_texture::set_active(was);
  if (!ok) return false;
  // The screen has no meaningful alpha; a photo is opaque.
  std::vector<std::uint8_t> px = shot.raw_data();
  // Pixels are four bytes with alpha last, so the loop starts at 3 and steps by 4.
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  shot.set_raw_data(px);
  const std::vector<std::uint8_t> png = shot.encode_to_png();
  if (png.empty() || !file::write_atomic(path, png.data(), png.size())) {
    log::error("render: cannot write the screenshot " + path);
    return false;
  }
  log::info("render: screenshot " + std::to_string(w) + "x" + std::to_string(h) + " written to " + path);
  return true;
}

void render_system::describe_last_frame(std::string& out) const {
  // Starts with a comma because it appends to text the caller has already begun.
  out += ", " + std::to_string(stats_.draw_calls) + " draws, " + std::to_string(stats_.triangles) +
         " triangles, " + std::to_string(stats_.renderers_drawn) + " drawn";
}

// ---- reset ----

void render_system::on_reset() {
  // Registered renderers, cameras, layers and GL objects survive a reset, and so does
  // context_tried_; only counters and shared render state go back to their defaults.
  stats_ = render_stats{};
  render_settings::reset();
  shader::clear_globals();
  render_texture::set_active(nullptr);
}

}  // namespace eng
