/*
 * Lays out the canvases, turns mouse and touch input into presses, drags and clicks, and draws the
 * result. One walk serves both sides: layout visits the root canvases in sorted order, parents
 * before children, and fills a draw list and a list of pointer targets, so drawing runs forwards
 * and hit tests backwards. deliver_events lays out before it routes input; end_frame lays out
 * again to take in the frame's changes and the 3D renderers. draw_interface draws what the last
 * layout left. The lists point into the scene, so removing a canvas or clearing the scene empties
 * them.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/quad_batch.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_graphic.h"

namespace eng {
namespace {

// The mouse shares the pointer slots with the touches, so its id must differ from the finger ids.
constexpr int kMouse = -1;

// The upright box around the world corners, which serve as screen positions here. A mask turned by
// 45 degrees therefore clips to a larger box: 100 square becomes about 141.
ui_rect screen_box(const rect_transform& r) {
  vec3 c[4];
  r.get_world_corners(c);
  vec2 lo(c[0]), hi(c[0]);
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, vec2(c[i]));
    hi = glm::max(hi, vec2(c[i]));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

ui_rect intersect(const ui_rect& a, const ui_rect& b) {
  const vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
  // Boxes that do not meet give a size of 0, never a negative one: 0..50 with 80..120 starts at 80
  // with width 0.
  return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

// The first enabled component at or above o that takes presses (or drags).
component* find_handler(object& o, bool drag) {
  // The nearest object wins, so a button inside a scroll view gets the press while the search for
  // a drag goes on up to the view.
  for (object* p = &o; p; p = p->parent_object())
    for (auto& c : p->components()) {
      if (!c->is_active_and_enabled()) continue;
      auto* h = dynamic_cast<pointer_handler*>(c.get());
      if (h && (drag ? h->handles_drag() : h->handles_press())) return c.get();
    }
  return nullptr;
}

// Handlers are looked up again before each call, because one may have been destroyed or disabled
// since the press.
pointer_handler* handler_of(const ref<component>& c) {
  component* p = c.try_get();
  return p && p->is_active_and_enabled() ? dynamic_cast<pointer_handler*>(p) : nullptr;
}

}  // namespace

// ---- Registration

ui_system& ui_system::get() {
  static ui_system* sys = [] {
    auto* s = new ui_system();  // lives as long as the process: the frame loop keeps a pointer to it
    s->items_.reserve(256);
    s->targets_.reserve(128);
    runtime::add_system(s, system_order::interface);
    render_system::add_interface_layer(s, 0);
    return s;
  }();
  return *sys;
}

void ui_system::add_canvas(canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
  canvases_sorted_ = false;
}

void ui_system::remove_canvas(canvas* c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
  // The lists may point into the canvas's branch: drop them until the next layout.
  items_.clear();
  targets_.clear();
}

void ui_system::sort_canvases() {
  if (canvases_sorted_) return;
  // Enable serials are unique, so the order is total: std::sort gives what a stable sort would, without
  // stable_sort's temporary buffer on every layout.
  std::sort(canvases_.begin(), canvases_.end(), [](const canvas* a, const canvas* b) {
    if (a->sort_order() != b->sort_order()) return a->sort_order() < b->sort_order();
    // At equal sort order, the canvas with the higher enable serial is drawn later, on top.
    return a->enable_serial() < b->enable_serial();
  });
  canvases_sorted_ = true;
}

// ---- Draw list

void ui_system::layout() {
  items_.clear();
  targets_.clear();
  // A sort order may have changed since the last frame; the list is a handful of canvases.
  canvases_sorted_ = false;
  sort_canvases();
  int order = 0;
  for (canvas* c : canvases_) {
    if (!c->is_root() || !c->is_active_and_enabled()) continue;
    walk(c->transform(), nullptr, {1.0f, true, {}, false}, order++);
  }
}

// st is passed by value: what a group or mask changes reaches this object and its children but not
// its siblings.
void ui_system::walk(const eng::transform& t, const rect_transform* parent, walk_state st, int canvas_order) {
  object& o = t.game_object();
  rect_transform* r = o.get_component<rect_transform>();
  if (r) {
    // Has to come before the corners and the matrix are read below, and before the children, which
    // are laid out from this rectangle.
    r->layout_from(parent);
    if (canvas_group* g = r->group(); g && g->is_active_and_enabled()) {
      if (g->ignore_parent_groups()) {
        st.alpha = g->alpha();
        st.blocks = g->blocks_raycasts();
      } else {
        // Nested groups multiply, so 0.5 inside 0.5 shows at 0.25; one group that does not block
        // keeps the whole branch below out of the targets, unless a group further down ignores its
        // parents.
        st.alpha *= g->alpha();
        st.blocks = st.blocks && g->blocks_raycasts();
      }
    }
    if (ui_graphic* gr = r->graphic(); gr && gr->is_active_and_enabled()) {
      items_.push_back({gr, nullptr, t.local_to_world_matrix(), st.alpha, st.clip, st.clipped, canvas_order});
      if (gr->raycast_target() && st.blocks) targets_.push_back({gr, st.clip, st.clipped});
    }
    // Applied after the object's own graphic is listed, so a mask clips its children and not its
    // own image.
    if (rect_mask* m = r->mask(); m && m->is_active_and_enabled()) {
      const ui_rect box = screen_box(*r);
      st.clip = st.clipped ? intersect(st.clip, box) : box;
      st.clipped = true;
    }
  }
  // 3D pieces need no rectangle of their own.
  if (collect_renderers_)
    for (auto& c : o.components())
      if (auto* rd = dynamic_cast<eng::renderer*>(c.get()); rd && rd->is_active_and_enabled()) {
        rd->drawn_by_interface = true;
        flagged_.push_back(rd);
        items_.push_back(
            {nullptr, rd, t.local_to_world_matrix(), st.alpha, st.clip, st.clipped, canvas_order});
      }
  for (const eng::transform* ch : t.children())
    if (ch->game_object().active_in_hierarchy()) walk(*ch, r, st, canvas_order);
}

ui_graphic* ui_system::raycast(vec2 p) const {
  // Last drawn is topmost, hence the reverse order. A spot the clip hides cannot be hit.
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    if (it->clipped && !it->clip.contains(p)) continue;
    if (it->graphic->raycast(p)) return it->graphic;
  }
  return nullptr;
}

// ---- Pointer routing

bool ui_system::is_pointer_over_ui(int id) const {
  // A press that began over the interface counts as over it until released, even when the pointer
  // slides off.
  for (const auto& p : pointers_)
    if (p.used && p.id == id) return p.over || (p.down && p.press_over);
  return false;
}

bool ui_system::is_pointer_over_ui() const {
  for (const auto& p : pointers_)
    if (p.used && (p.over || (p.down && p.press_over))) return true;
  return false;
}

ui_system::pointer_track* ui_system::track(int id, bool create) {
  for (auto& p : pointers_)
    if (p.used && p.id == id) return &p;
  if (!create) return nullptr;
  for (auto& p : pointers_)
    if (!p.used) {
      p = pointer_track{};
      p.id = id;
      p.used = true;
      return &p;
    }
  return nullptr;  // more fingers than slots: the extra ones are the game's
}

void ui_system::press(int id, vec2 pos) {
  pointer_track* t = track(id, true);
  if (!t) return;
  // t stays valid: release ends the press but keeps the slot in use.
  if (t->down) release(id, t->last_pos, true);  // a lost release: end the old press without a click
  t->down = true;
  t->dragging = false;
  t->press_pos = t->last_pos = pos;
  ui_graphic* hit = raycast(pos);
  t->over = t->press_over = hit != nullptr;
  // Press and drag handlers are found separately and may be two components, such as a button and
  // the scroll view around it.
  t->press = hit ? find_handler(hit->game_object(), false) : nullptr;
  t->drag = hit ? find_handler(hit->game_object(), true) : nullptr;
  t->click_ok = static_cast<bool>(t->press);
  if (pointer_handler* h = handler_of(t->press)) h->handle_pointer_down({id, pos, vec2(0), pos});
}

void ui_system::move(int id, vec2 pos) {
  pointer_track* t = track(id, false);
  if (!t || !t->down) return;
  const vec2 delta = pos - t->last_pos;
  // With a threshold of 10, a press at x = 100 that reaches 112 becomes a drag: it begins at 100
  // and gets a first step of 12. Without a drag handler the press stays a possible click however
  // far it moves.
  if (!t->dragging && t->drag && glm::length(pos - t->press_pos) >= drag_threshold) {
    t->dragging = true;
    t->click_ok = false;
    // The drag takes over the press: a button under a scroll view lets go without a click.
    if (!(t->press == t->drag)) {
      if (pointer_handler* h = handler_of(t->press)) h->handle_pointer_up({id, pos, delta, t->press_pos});
      t->press = nullptr;
    }
    // The drag starts where the press did, so the threshold's pixels are not lost.
    if (pointer_handler* h = handler_of(t->drag)) {
      h->handle_begin_drag({id, t->press_pos, vec2(0), t->press_pos});
      h->handle_drag({id, pos, pos - t->press_pos, t->press_pos});
    }
  } else if (t->dragging && delta != vec2(0)) {
    if (pointer_handler* h = handler_of(t->drag)) h->handle_drag({id, pos, delta, t->press_pos});
  }
  t->last_pos = pos;
}

void ui_system::release(int id, vec2 pos, bool canceled) {
  pointer_track* t = track(id, false);
  if (!t || !t->down) return;
  // Delivers the last stretch first; if that crosses the threshold, the press becomes a drag and
  // click_ok is cleared before it is read below.
  move(id, pos);
  const pointer_event e{id, pos, vec2(0), t->press_pos};
  t->down = false;
  // The slot is emptied before the handlers run, so they already see the press as over.
  ref<component> pressed = std::move(t->press), dragged = std::move(t->drag);
  const bool click = t->click_ok && !canceled;
  const bool was_dragging = t->dragging;
  t->dragging = false;
  ui_graphic* hit = raycast(pos);
  t->over = hit != nullptr;
  if (pointer_handler* h = handler_of(pressed)) {
    h->handle_pointer_up(e);
    // A click needs the release to lead to the same handler as the press. Sliding onto another
    // button gives the first its pointer up and neither a click.
    if (click && hit && pressed == find_handler(hit->game_object(), false))
      if (pointer_handler* h2 = handler_of(pressed)) h2->handle_click(e);
  }
  if (was_dragging)
    if (pointer_handler* h = handler_of(dragged)) h->handle_end_drag(e);
}

// ---- Frame hooks

void ui_system::deliver_events() {
  // A released pointer keeps its slot until here, so is_pointer_over_ui can still answer for it
  // after the release.
  for (auto& p : pointers_)
    if (p.used && !p.down) p.used = false;
  if (canvases_.empty()) return;
  layout();

  const vec2 mouse = input::mouse_position();
  // Press, move, release in this order lets a button pressed and released within one frame still
  // click.
  if (input::get_mouse_button_down(0)) press(kMouse, mouse);
  if (input::get_mouse_button(0) || input::get_mouse_button_up(0)) move(kMouse, mouse);
  if (input::get_mouse_button_up(0)) release(kMouse, mouse, false);
  // Without a button down, the mouse still needs a slot for hovering to be known.
  if (pointer_track* t = track(kMouse, true); t && !t->down) t->over = raycast(mouse) != nullptr;

  const int n = input::touch_count();
  for (int i = 0; i < n; ++i) {
    const touch tc = input::get_touch(i);
    switch (tc.phase) {
      case touch_phase::began:
        press(tc.finger_id, tc.position);
        break;
      case touch_phase::moved:
      case touch_phase::stationary:
        move(tc.finger_id, tc.position);
        if (pointer_track* t = track(tc.finger_id, false)) t->over = raycast(tc.position) != nullptr;
        break;
      case touch_phase::ended:
      case touch_phase::canceled:
        // A tap that began and ended within one frame still presses first.
        if (tc.phase == touch_phase::ended)
          if (pointer_track* t = track(tc.finger_id, false); !t || !t->down) press(tc.finger_id, tc.position);
        release(tc.finger_id, tc.position, tc.phase == touch_phase::canceled);
        break;
    }
  }
}

void ui_system::end_frame(float) {
  // The renderers flagged last time move to flagged_prev_, and the walk fills flagged_ anew; those
  // found in the old list alone are handed back below.
  std::swap(flagged_, flagged_prev_);
  flagged_.clear();
  collect_renderers_ = true;
  layout();
  collect_renderers_ = false;
  // Renderers that left every canvas go back to the cameras.
  for (const auto& r : flagged_prev_)
    if (eng::renderer* rd = r.try_get())
      if (std::find(flagged_.begin(), flagged_.end(), r) == flagged_.end()) rd->drawn_by_interface = false;
  flagged_prev_.clear();
}

void ui_system::draw_interface(quad_batch& batch) {
  bool clipping = false;
  ui_rect clip;
  for (const ui_draw_item& it : items_) {
    // Neighbours with the same clip share one push. One level is enough, because walk has already
    // intersected nested masks.
    if (it.clipped != clipping || (it.clipped && !(it.clip == clip))) {
      if (clipping) batch.pop_clip();
      clipping = it.clipped;
      clip = it.clip;
      if (clipping) {
        // Rounded outwards to keep partly covered pixels: 10.4 with width 20.2 ends at 30.6 and
        // becomes 10..31.
        const int x0 = static_cast<int>(std::floor(clip.x)), y0 = static_cast<int>(std::floor(clip.y));
        const int x1 = static_cast<int>(std::ceil(clip.x + clip.width)),
                  y1 = static_cast<int>(std::ceil(clip.y + clip.height));
        batch.push_clip({x0, y0, x1 - x0, y1 - y0});
      }
    }
    if (it.renderer) {
      batch.draw_renderer(*it.renderer);
      continue;
    }
    const ui_graphic* g = it.graphic;
    const auto& verts = g->geometry();
    if (verts.empty()) continue;
    color m = g->vertex_multiplier() * g->tint();
    // Group alpha fades only the alpha: a tint of 0.5 on a white graphic in a group of 0.5 gives
    // 0.25.
    m.a *= it.alpha;
    if (m.a <= 0) continue;
    batch.add(g->main_texture(), verts, it.local_to_screen, m);
  }
  if (clipping) batch.pop_clip();
}

void ui_system::on_scene_clear() {
  items_.clear();
  targets_.clear();
  flagged_.clear();
  flagged_prev_.clear();
  // Forgets held presses without telling their handlers, so nothing from the old scene is called.
  for (auto& p : pointers_) p = pointer_track{};
}

void ui_system::on_reset() {
  on_scene_clear();
  canvases_.clear();
  // In the units of the pointer positions, since move compares it with their distance.
  drag_threshold = 10.0f;
}

}  // namespace eng
