#include "content/scenes/main_interface.h"

// Index: building blocks / the heads-up display / the main menu and first-run start / pause and dialogs /
// run end and lives / journal and credits / language choice / later screens' roots / the banner

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/ui/promo_looks.h"
#include "content/templates/ui/ui_looks.h"
#include "content/templates/ui/ui_nodes.h"
#include "content/templates/ui/wheel_looks.h"
#include "engine/anim/anim_clip.h"
#include "engine/anim/animation.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/NUI_lang.h"
#include "game/core/S.h"
#include "game/core/_debug.h"
#include "game/core/debug_log_receiver.h"
#include "game/core/get_string.h"
#include "game/core/instance_content.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/core/set_fps.h"
#include "game/core/temp_progress_stat.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_activate_on_start.h"
#include "game/ui/NUI_add_score.h"
#include "game/ui/NUI_blick.h"
#include "game/ui/NUI_cloud.h"
#include "game/ui/NUI_crown_screen.h"
#include "game/ui/NUI_dead_screen.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_in_out_arrow.h"
#include "game/ui/NUI_journal_special.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/NUI_pulsar.h"
#include "game/ui/NUI_shop.h"
#include "game/ui/NUI_skin_promo.h"
#include "game/ui/NUI_wheel_ico.h"
#include "game/ui/NUI_wheel_of_fortune.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/autodestruct.h"
#include "game/ui/cur_score2txt.h"
#include "game/ui/menu_promo.h"
#include "game/ui/mission_caption.h"
#include "game/ui/progress_bar.h"
#include "game/ui/promo.h"
#include "game/ui/rewarded_events.h"
#include "game/ui/special_mission_button.h"
#include "game/ui/special_mission_set.h"
#include "game/ui/temp_block_screen.h"
#include "game/ui/zone_lable.h"
#include "game/ui/zone_progressor.h"

namespace content {
namespace {

using eng::color;
using eng::object;
using eng::vec2;
using game::NUI_elements;
using game::NUI_menu;
using list = NUI_menu::element_list;
namespace uc = ui_colors;

// ---- building blocks ----

NUI_elements* element(object* o, list& l, float speed = 3, float delay = 0) {
  auto* e = o->add_component<NUI_elements>();
  e->speed = speed;
  e->start_offsert = delay;
  l.push_back(e);
  return e;
}

// An element that slides in from a displaced place instead of growing.
NUI_elements* slide(object* o, list& l, eng::vec3 from, float delay = 0) {
  NUI_elements* e = element(o, l, 3, delay);
  e->type = NUI_elements::_type::offset;
  e->offset_pos = from;
  return e;
}

// A list place whose contents come with a later screen: an empty rectangle.
NUI_elements* placeholder(const char* name, object* parent, list& l) {
  return element(node(name, parent, vec2(0), vec2(10)), l);
}

eng::ui_image* picture(object* o, std::shared_ptr<eng::texture2d> tex, color tint = color::white()) {
  auto* img = o->add_component<eng::ui_image>();
  img->set_texture(std::move(tex));
  img->set_color(tint);
  return img;
}

struct text_look {
  int size = 40;
  color col = uc::paper;
  eng::text_anchor align = eng::text_anchor::middle_center;
  bool shadow = true;
};

eng::ui_text* label_text(object* o, const text_look& t) {
  auto* txt = o->add_component<eng::ui_text>();
  txt->set_font(bold_font());
  txt->set_font_size(t.size);
  txt->set_color(t.col);
  txt->set_alignment(t.align);
  txt->set_wrap(true);
  txt->set_raycast_target(false);
  if (t.shadow) {
    txt->set_shadow(true);
    txt->set_shadow_color(color(0, 0, 0, 0.55f));
    txt->set_shadow_distance(vec2(3, -3));
  }
  return txt;
}

// A localized label filling its parent (or at the given place): its pieces are keys and "$" literals.
game::get_string* label(object* parent, std::vector<std::string> keys, const text_look& t,
                        const char* name = "text", vec2 pos = vec2(0), vec2 size = vec2(0)) {
  object* o = size.x > 0 ? node(name, parent, pos, size) : stretch(name, parent);
  label_text(o, t);
  auto* g = o->add_component<game::get_string>();
  g->ID = std::move(keys);
  return g;
}

// A plain text set by code (a number).
eng::ui_text* value_text(object* parent, const text_look& t, const char* name, vec2 pos, vec2 size) {
  object* o = node(name, parent, pos, size);
  auto* txt = label_text(o, t);
  txt->set_text("0");
  return txt;
}

enum class tone { go, plain, warm, cold, danger };

panel_look button_look(tone k, int w, int h) {
  panel_look l;
  l.width = w;
  l.height = h;
  l.radius = std::min(h / 2 - 4, 34);
  l.rim_width = 5;
  l.lip = 10;
  l.gloss = true;
  l.rim = color::hex(0x1d1a2b);
  switch (k) {
    case tone::go:
      l.top = color::hex(0x8fe35a);
      l.bottom = color::hex(0x3ca02c);
      break;
    case tone::plain:
      l.top = color::hex(0xfff1c9);
      l.bottom = color::hex(0xe6c98a);
      break;
    case tone::warm:
      l.top = color::hex(0xffc24a);
      l.bottom = color::hex(0xf07a1a);
      break;
    case tone::cold:
      l.top = color::hex(0x6ec3ff);
      l.bottom = color::hex(0x2f74d0);
      break;
    case tone::danger:
      l.top = color::hex(0xff7a6a);
      l.bottom = color::hex(0xc8342a);
      break;
  }
  return l;
}

// A pressable button: a raised face, a label and a click handler. The object is named for the bot.
object* button(const char* name, object* parent, vec2 pos, vec2 size, tone k, std::vector<std::string> keys,
               std::function<void()> on_click, int text_size = 48, vec2 anchor = vec2(0.5f)) {
  object* o = node(name, parent, pos, size, anchor);
  picture(o, panel_texture(button_look(k, static_cast<int>(size.x), static_cast<int>(size.y))));
  auto* b = o->add_component<eng::ui_button>();
  b->pressed_color = color(0.82f, 0.82f, 0.82f, 1);
  b->on_click.add_listener(std::move(on_click));
  const bool dark_text = k == tone::plain;
  object* face = node("face", o, vec2(0, 5), vec2(size.x - 24, size.y - 24));
  text_look t{text_size, dark_text ? uc::ink : color::white(), eng::text_anchor::middle_center, !dark_text};
  label(face, std::move(keys), t);
  return o;
}

object* panel(const char* name, object* parent, vec2 pos, vec2 size, color top, color bottom,
              vec2 anchor = vec2(0.5f)) {
  object* o = node(name, parent, pos, size, anchor);
  panel_look l;
  l.width = static_cast<int>(size.x);
  l.height = static_cast<int>(size.y);
  l.radius = 36;
  l.top = top;
  l.bottom = bottom;
  l.rim = color::hex(0x1d1a2b, 0.9f);
  l.rim_width = 5;
  picture(o, panel_texture(l));
  return o;
}

object* paper_panel(const char* name, object* parent, vec2 pos, vec2 size) {
  return panel(name, parent, pos, size, color::hex(0x3b3357, 0.96f), color::hex(0x221d36, 0.96f));
}

// A dark veil over the whole view: the game behind a menu, dimmed; it also keeps taps off the road.
object* veil(const char* name, object* parent, float alpha) {
  object* o = stretch(name, parent);
  auto* img = o->add_component<eng::ui_image>();
  img->set_color(color(0.04f, 0.03f, 0.08f, alpha));
  return o;
}

object* screen(const char* name, object* canvas_root) { return stretch(name, canvas_root); }

// A settings switch: a row that flips a setting when pressed. Its first child (the track with its knob)
// is turned half round by the player's settings when on, which carries the knob to the other end; its
// second child is the row's label.
object* toggle(const char* name, object* parent, vec2 pos, std::vector<std::string> keys,
               std::function<void()> on_click, bool with_rate = false) {
  object* o = node(name, parent, pos, vec2(520, 90));
  auto* hit = o->add_component<eng::ui_image>();
  hit->set_texture(panel_texture(button_look(tone::plain, 520, 90)));
  auto* b = o->add_component<eng::ui_button>();
  b->on_click.add_listener(std::move(on_click));
  object* face = node("face", o, vec2(170, 4), vec2(150, 64));
  panel_look track;
  track.width = 150;
  track.height = 64;
  track.radius = 30;
  track.top = color::hex(0x4a4566);
  track.bottom = color::hex(0x2a2540);
  track.rim = uc::ink;
  picture(face, panel_texture(track))->set_raycast_target(false);
  object* knob = node("knob", face, vec2(-40, 0), vec2(56, 56));
  picture(knob, disc_texture(56, color::hex(0x8fe35a), uc::ink, 4))->set_raycast_target(false);
  // The frame-rate line, where a switch carries it, is the second child.
  if (with_rate)
    label(o, {}, text_look{24, uc::ink, eng::text_anchor::middle_right, false}, "rate", vec2(330, 0),
          vec2(120, 80));
  label(o, std::move(keys), text_look{36, uc::ink, eng::text_anchor::middle_left, false}, "label",
        vec2(-70, 4), vec2(330, 80));
  return o;
}

// Makes an element without putting it on a list (for lists whose order differs from the drawing order).
NUI_elements* make(object* o, float speed = 3, float delay = 0) {
  auto* e = o->add_component<NUI_elements>();
  e->speed = speed;
  e->start_offsert = delay;
  return e;
}

// Control handlers reach the game through the registry, as game code does, and do nothing while a slot
// is empty.
std::function<void()> on_nui(void (NUI_menu::*f)()) {
  return [f] {
    if (NUI_menu* n = game::S::NUI.try_get()) (n->*f)();
  };
}
std::function<void()> with_nui(std::function<void(NUI_menu&)> f) {
  return [f] {
    if (NUI_menu* n = game::S::NUI.try_get()) f(*n);
  };
}
std::function<void()> with_pl(std::function<void(game::player&)> f) {
  return [f] {
    if (game::player* p = game::S::PL.try_get()) f(*p);
  };
}

// A full-screen veil comes and goes at once (a veil that grew from a point would look odd).
NUI_elements* veil_element(object* o, list& l) {
  NUI_elements* e = element(o, l, 6);
  e->type = NUI_elements::_type::offset;
  return e;
}

// The guide's face clip: one second per mood (simple, shock, smile, passion, ooy). Each mood eases from
// the resting face into its own over its first third and holds it.
std::shared_ptr<eng::anim_clip> guide_face_clip() {
  struct pose {
    eng::vec3 eye, mouth, goggles;
    float tilt;
  };
  const pose rest{{1, 1, 1}, {1, 0.45f, 1}, {0, 62, 0}, 0};
  const pose moods[5] = {
      {{1, 1, 1}, {1, 0.45f, 1}, {0, 62, 0}, 0},            // simple
      {{1.45f, 1.45f, 1}, {0.6f, 1.1f, 1}, {0, 82, 0}, 0},  // shock: wide eyes, round mouth
      {{1, 0.45f, 1}, {1.35f, 0.7f, 1}, {0, 64, 0}, -6},    // smile: squint, wide grin
      {{1.2f, 1.2f, 1}, {1.2f, 1.0f, 1}, {0, 70, 0}, 8},    // passion
      {{0.8f, 1.1f, 1}, {0.5f, 0.5f, 1}, {0, 58, 0}, 12},   // ooy: a small worried mouth, head to one side
  };
  std::vector<eng::vec3_key> eye, mouth, goggles, tilt;
  for (int m = 0; m < 5; ++m) {
    const float t = static_cast<float>(m);
    const pose& p = moods[m];
    eye.push_back({t, rest.eye});
    eye.push_back({t + 0.3f, p.eye});
    eye.push_back({t + 0.999f, p.eye});
    mouth.push_back({t, rest.mouth});
    mouth.push_back({t + 0.3f, p.mouth});
    mouth.push_back({t + 0.999f, p.mouth});
    goggles.push_back({t, rest.goggles});
    goggles.push_back({t + 0.3f, p.goggles});
    goggles.push_back({t + 0.999f, p.goggles});
    tilt.push_back({t, eng::vec3(0, 0, rest.tilt)});
    tilt.push_back({t + 0.3f, eng::vec3(0, 0, p.tilt)});
    tilt.push_back({t + 0.999f, eng::vec3(0, 0, p.tilt)});
  }
  auto clip = std::make_shared<eng::anim_clip>(game::NUI_kiwi::clip_name, eng::anim_wrap::once);
  clip->set_scale("eye_l", eye);
  clip->set_scale("eye_r", eye);
  clip->set_scale("mouth", mouth);
  clip->set_position("goggles", goggles);
  clip->set_euler("", tilt);
  clip->set_length(5);
  return clip;
}

// ---- the heroism bar ----

// One strip of the bar in its own units: the bar object's rest scale makes it size pixels. Its u runs 0..1
// along the bar; v keeps off the texture's edge rows, where the bar's half and the mask's half meet.
std::shared_ptr<eng::mesh> bar_strip(vec2 size, eng::vec3 scale) {
  const float w = size.x / scale.x, h = size.y / scale.y;
  auto m = std::make_shared<eng::mesh>();
  m->set_vertices({{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, h / 2, 0}});
  m->set_uvs({{0, 0.1f}, {1, 0.1f}, {1, 0.9f}, {0, 0.9f}});
  m->set_indices({0, 1, 2, 0, 2, 3});
  return m;
}

eng::mesh_renderer* bar_fill(const char* name, object* bar, const std::shared_ptr<eng::mesh>& strip) {
  object* o = eng::scene::create_object(name, bar);
  auto* r = o->add_component<eng::mesh_renderer>();
  r->set_mesh(strip);
  auto mat = std::make_shared<eng::material>("interface");
  mat->set_main_texture(heroism_fill_texture());
  mat->set_main_texture_scale(vec2(10, 0.5f));
  r->set_shared_material(std::move(mat));
  return r;
}

// The bar on its panel, over the track drawn at `at` (size pixels): the advert's preview mask under the
// fill, and the gain text at the bar's right end. The panel's element carries the bar.
game::progress_bar* build_heroism_bar(object* panel_o, NUI_elements* panel_el, game::NUI_dead_screen* ds,
                                      vec2 at, vec2 size) {
  object* bar = eng::scene::create_object("heroism_bar", panel_o);
  bar->transform.set_local_position(eng::vec3(at.x, at.y, 0));
  auto* pb = bar->add_component<game::progress_bar>();
  bar->transform.set_local_scale(pb->pulse_scale);
  const auto strip = bar_strip(vec2(size.x - 12, size.y - 14), pb->pulse_scale);
  pb->MR_mask = bar_fill("mask", bar, strip);
  pb->MR = bar_fill("fill", bar, strip);
  eng::ui_text* gain = value_text(panel_o, text_look{44, color::white(), eng::text_anchor::middle_right},
                                  "gain", vec2(at.x + size.x / 2 - 260, at.y + 66), vec2(520, 60));
  gain->set_wrap(false);
  pb->counter = gain;
  pb->PARENT = panel_el;
  pb->NUIds = ds;
  // Quick out of the start, easing into the total; the level-up pops past its size and settles.
  pb->lerp_curve = eng::anim_curve({{0, 0, 0, 2.2f}, {1, 1, 0.2f, 0}});
  pb->progress_scale_curve =
      eng::anim_curve({{0, 1, 0, 0}, {0.3f, 1.25f, 0, 0}, {0.6f, 0.92f, 0, 0}, {1, 1, 0, 0}});
  return pb;
}

// Element 3 of the run-end list: the frame the new rider stands in; the model hangs under its first child.
NUI_elements* build_opponent_frame(object* parent) {
  object* f = node("new_opponent", parent, vec2(0, 60), vec2(640, 560));
  // Turned half round, so the rider's own 309 degrees show its front three-quarters.
  object* stand = node("stand", f, vec2(0, -165), vec2(10));
  stand->transform.set_local_scale(eng::vec3(240));
  stand->transform.set_local_euler_angles(eng::vec3(0, 180, 0));
  object* disc = node("floor", f, vec2(0, -190), vec2(420, 120));
  picture(disc, disc_texture(420, color::hex(0x3b3357, 0.9f), uc::gold, 10))->set_raycast_target(false);
  label(f, {"new_rider_ready"}, text_look{56, uc::gold}, "title", vec2(0, 240), vec2(640, 90));
  return make(f, 4);
}

// Element 7 of the run-end list: the offer of more heroism for a video.
NUI_elements* build_progress_offer(object* parent, vec2 pos) {
  object* o = paper_panel("progress_offer", parent, pos, vec2(520, 200));
  label(o, {"progress_offer"}, text_look{32, uc::paper}, "text", vec2(0, 45), vec2(480, 90));
  button(
      "watch", o, vec2(0, -45), vec2(300, 90), tone::warm, {"watch_btn"},
      [] {
        if (auto* ads = game::S::ADS.try_get()) ads->ShowRewarded("progress");
      },
      40);
  return make(o, 4);
}

// ---- the wheel of fortune ----

// A flat disc of radius 1 in its own units, for the blur drawn over the spinning drum.
std::shared_ptr<eng::mesh> disc_mesh(int segments) {
  auto m = std::make_shared<eng::mesh>();
  std::vector<eng::vec3> v{{0, 0, 0}};
  std::vector<eng::vec2> uv{{0.5f, 0.5f}};
  std::vector<std::uint32_t> idx;
  for (int i = 0; i <= segments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    v.emplace_back(std::cos(a), std::sin(a), 0);
    uv.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    if (i > 0) idx.insert(idx.end(), {0u, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
  }
  m->set_vertices(std::move(v));
  m->set_uvs(std::move(uv));
  m->set_indices(std::move(idx));
  return m;
}

// A small drum that wobbles on a badge (the main menu's and the run-end screen's).
void add_wheel_icon(object* badge, vec2 at, bool dead_screen) {
  object* ico = node("wheel_icon", badge, at, vec2(74, 74));
  picture(ico, wheel_drum_texture(128))->set_raycast_target(false);
  auto* w = badge->add_component<game::NUI_wheel_ico>();
  w->T1 = ico;
  w->dead_screen = dead_screen;
  // One swing out and back on the run-end screen; a slow sway, still half the time, on the menu.
  w->rot = dead_screen ? eng::anim_curve({{0, 0, 0, 0}, {0.35f, 1, 0, 0}, {0.7f, -0.4f, 0, 0}, {1, 0, 0, 0}})
                       : eng::anim_curve({{0, 0, 0, 0},
                                          {0.25f, 0.5f, 0, 0},
                                          {0.5f, -0.5f, 0, 0},
                                          {0.75f, 0.3f, 0, 0},
                                          {1, 0, 0, 0},
                                          {2, 0, 0, 0}});
}

// The wheel's screen: element 0 the wheel itself (its component works while it is fully shown), 1 the
// title. The tap-to-stop prompt is the wheel's own element, outside the list, so an opening does not show
// it before the drum spins.
void build_wheel_screen(object* ui_root, list& l, const text_look& heading) {
  object* w = screen("screen_wheel", ui_root);
  object* panel_o = node("wheel", w, vec2(0, 10), vec2(640, 640));
  NUI_elements* nel = element(panel_o, l, 3);
  auto* wof = panel_o->add_component<game::NUI_wheel_of_fortune>();
  wof->NEL = nel;
  object* root = node("root", panel_o, vec2(0), vec2(3, 3));
  root->transform.set_local_scale(eng::vec3(wof->rest_scale));
  wof->root = root;
  // The burst behind the drum, switched on at the stop.
  object* burst = node("burst", root, vec2(0), vec2(4.6f, 4.6f));
  picture(burst, wheel_burst_texture())->set_raycast_target(false);
  auto* beat = burst->add_component<game::NUI_pulsar>();
  beat->speed = 1.2f;
  beat->puls = eng::anim_curve({{0, 0.6f, 0, 0}, {0.25f, 1.1f, 0, 0}, {1, 0.95f, 0, 0}});
  wof->shotPRT = burst;
  object* drum = node("baraban", root, vec2(0), vec2(2.6f, 2.6f));
  picture(drum, wheel_drum_texture(560))->set_raycast_target(false);
  wof->baraban = drum;
  // The blur: a black disc over the drum whose alpha follows the spin speed.
  object* blur = eng::scene::create_object("blur", root);
  blur->transform.set_local_scale(eng::vec3(1.3f));
  auto* mr = blur->add_component<eng::mesh_renderer>();
  mr->set_mesh(disc_mesh(48));
  mr->set_shared_material(std::make_shared<eng::material>("interface"));
  wof->MR = mr;
  // The pointer stands over the drum's top; its bump lifts it off the studs.
  object* holder = node("pointer_place", root, vec2(0, 1.38f), vec2(0.1f, 0.1f));
  object* pointer = node("counter", holder, vec2(0), vec2(0.42f, 0.52f));
  picture(pointer, wheel_pointer_texture())->set_raycast_target(false);
  wof->counter = pointer;
  // Quick to full speed; the stop overshoots back and settles, the prize pulse is one beat.
  wof->StartCur = eng::anim_curve({{0, 0, 0, 2}, {1, 1, 0, 0}});
  wof->EndCur = eng::anim_curve({{0, 0, 0, 0}, {0.35f, -0.25f, 0, 0}, {1, 1, 2, 0}});

  // Beside the drum, clear of the guide's bubble under it.
  object* tap = node("tap", w, vec2(640, -60), vec2(520, 220));
  label(tap, {"wof_tap"}, text_look{72, uc::gold});
  NUI_elements* tap_el = make(tap, 4);
  tap_el->active_btn = true;
  wof->TAP = tap_el;

  object* t = node("title", w, vec2(0, 420), vec2(1200, 120));
  label(t, {"wof_title"}, heading);
  element(t, l, 3, 0.1f);
}

// ---- the rider shop ----

// The shop's screen on its root (the screen controller switches the root on while the shop is open):
// 0 the veil, 1 the way back, 2 the title, 3 the list of riders, 4 the preview stage. The take control,
// the locks, the shop's heroism bar with its advert control and the promotion panel are the shop's own
// to show.
void build_shop_screen(game::S& s, object* sh, list& l, const text_look& heading) {
  game::NUI_shop* shop = s.ref_SHOP.try_get();
  veil_element(veil("veil", sh, 0.6f), l);
  NUI_elements* back = element(button("close", sh, vec2(-200, 100), vec2(300, 110), tone::go, {"back_btn"},
                                      on_nui(&NUI_menu::close_shop), 44, vec2(1, 0)),
                               l, 3, 0.2f);
  object* t = node("title", sh, vec2(0, 430), vec2(1200, 110));
  label(t, {"shop_title"}, heading);
  element(t, l, 3, 0.05f);
  if (!shop) return;
  shop->back_btn = back;

  // The list: a masked view exactly as high as the labels' spread plus the content's margins, so the
  // elastic view stops at the first and the last label and the half-row test brings a selection dragged
  // past an end back.
  object* frame = paper_panel("list_frame", sh, vec2(-560, -10), vec2(440, 700));
  object* view = node("list", frame, vec2(0), vec2(400, 650));
  view->add_component<eng::rect_mask>();
  auto* view_img = view->add_component<eng::ui_image>();
  view_img->set_color(color(0, 0, 0, 0.001f));  // takes the drag over the whole view
  object* mark = node("chosen", view, vec2(0, 0), vec2(380, 64));
  // A dark band, so every state's label colour reads on it.
  picture(mark,
          panel_texture(panel_look{380, 64, 28, color::hex(0x15111f), color::hex(0x0d0a14), uc::gold, 4}))
      ->set_raycast_target(false);
  object* labels = node("shop_skins", view, vec2(0, 0), vec2(270, 650));
  auto* sr = view->add_component<eng::scroll_rect>();
  sr->content = labels->get_component<eng::rect_transform>();
  sr->horizontal = false;
  sr->movement = eng::movement_type::elastic;
  shop->shop_skins = labels->get_component<eng::rect_transform>();
  shop->_SR = sr;
  element(frame, l, 3, 0.1f);
  if (auto* ic = s.ref_IC.try_get()) {
    static const eng::prefab entry("skin_name", [](object& o) {
      auto* r = o.add_component<eng::rect_transform>();
      r->set_size(vec2(380, 60));
      auto* hit = o.add_component<eng::ui_image>();
      hit->set_color(color(0, 0, 0, 0.001f));
      auto* sel = o.add_component<game::NUI_skin_select_this>();
      auto* b = o.add_component<eng::ui_button>();
      b->on_click.add_listener([sel] { sel->select_this(); });
      object* txt = stretch("text", &o);
      label_text(txt, text_look{40, color::white()});
      txt->add_component<game::get_string>();
    });
    ic->UI.skin_name = &entry;
  }

  // The stage: the preview stands on a disc; a sideways drag anywhere on the stage spins it.
  object* stage = node("stage", sh, vec2(90, -20), vec2(720, 760));
  auto* stage_img = stage->add_component<eng::ui_image>();
  stage_img->set_color(color(0, 0, 0, 0.001f));
  object* floor = node("floor", stage, vec2(0, -290), vec2(520, 150));
  picture(floor, disc_texture(520, color::hex(0x3b3357, 0.92f), uc::gold, 10))->set_raycast_target(false);
  object* spin = node("spin", stage, vec2(0), vec2(720, 760));
  auto* psr = stage->add_component<eng::scroll_rect>();
  psr->content = spin->get_component<eng::rect_transform>();
  psr->vertical = false;
  psr->movement = eng::movement_type::unrestricted;
  psr->deceleration_rate = 0.05f;
  shop->_PREV_SR = psr;
  shop->_SR_controller = spin->get_component<eng::rect_transform>();
  object* holder = node("content", stage, vec2(0, -275), vec2(10));
  holder->transform.set_local_scale(eng::vec3(300));
  // The turn-in (a sideways glide of 500 at this deceleration) ends some 167 degrees on: from this base the
  // rider comes to rest facing the camera three-quarters on.
  holder->transform.set_local_euler_angles(eng::vec3(0, 296, 0));
  shop->content = holder;
  element(stage, l, 4, 0.15f);

  // The take control stands where the way back is; one of the two shows.
  object* take = button(
      "take", sh, vec2(-200, 100), vec2(300, 110), tone::warm, {"take_btn"},
      [] {
        if (game::NUI_shop* sp = game::S::SHOP.try_get()) {
          sp->select_this();
          sp->set_shop();
        }
      },
      44, vec2(1, 0));
  shop->accept_btn = make(take, 3);

  // The locks: the price not owned yet (child 0 the "owned/price" text), or owned with the race to win.
  object* lc = paper_panel("crown_lock_crown", sh, vec2(620, 150), vec2(480, 220));
  eng::ui_text* count = value_text(lc, text_look{72, uc::gold}, "count", vec2(40, 30), vec2(220, 100));
  count->game_object().transform.set_as_first_sibling();
  object* lc_icon = node("icon", lc, vec2(-110, 30), vec2(80, 80));
  picture(lc_icon, disc_texture(80, uc::gold, color::hex(0x8a5a00), 6))->set_raycast_target(false);
  label(lc, {"skin_lock_crowns"}, text_look{30, uc::paper}, "text", vec2(0, -60), vec2(440, 80));
  shop->crown_lock_crown = make(lc, 4);
  object* lk = paper_panel("crown_lock", sh, vec2(620, 200), vec2(480, 160));
  label(lk, {"skin_lock_race"}, text_look{32, uc::paper}, "text", vec2(0), vec2(440, 140));
  shop->crown_lock = make(lk, 4);

  // The shop's heroism bar: the level over the bar (its fill and its advert preview mask), and under it
  // the control that asks for the advert.
  object* bar = paper_panel("crown_lock_progress", sh, vec2(620, -10), vec2(520, 130));
  shop->crown_lock_progress_lable =
      label(bar, {"HEROISM"}, text_look{34, uc::gold, eng::text_anchor::middle_left}, "lvl", vec2(0, 30),
            vec2(470, 50));
  object* track = node("bar_place", bar, vec2(0, -25), vec2(470, 44));
  picture(track,
          panel_texture(panel_look{470, 44, 20, color::hex(0x15111f), color::hex(0x0d0a14), uc::ink, 4}))
      ->set_raycast_target(false);
  object* fill = eng::scene::create_object("heroism_bar", bar);
  fill->transform.set_local_position(eng::vec3(0, -25, 0));
  const eng::vec3 fill_scale(200, 100, 200);
  fill->transform.set_local_scale(fill_scale);
  const auto strip = bar_strip(vec2(458, 32), fill_scale);
  shop->MR_mask = bar_fill("mask", fill, strip);
  shop->MR = bar_fill("fill", fill, strip);
  shop->crown_lock_progress = make(bar, 4);
  object* add = button(
      "watch", sh, vec2(620, -140), vec2(360, 100), tone::warm, {"watch_more_btn"},
      [] {
        if (auto* ads = game::S::ADS.try_get()) ads->ShowRewarded("progress");
      },
      36);
  shop->crown_lock_add_btn = make(add, 4);

  // The promotion panel of an owned rider with a link.
  object* pp = paper_panel("skin_promo", sh, vec2(620, -300), vec2(480, 120));
  object* pic = node("icon", pp, vec2(-170, 0), vec2(90, 90));
  auto* promo = pp->add_component<game::NUI_skin_promo>();
  promo->IM = picture(pic, disc_texture(90, uc::sky, uc::ink, 4));
  promo->GS = label(pp, {"skin_promo_lable", "$ ", "$", "$"}, text_look{30, uc::paper}, "text", vec2(50, 0),
                    vec2(360, 100));
  auto* pb = pp->add_component<eng::ui_button>();
  pb->on_click.add_listener([promo] { promo->press_this(); });
  promo->EL = make(pp, 4);
  if (game::player* pl = s.ref_PL.try_get()) pl->skin_promo = promo;
}

// A shine that sweeps across a button's face every few seconds: a pale slanted strip in a mask the size
// of the face, drawn over the button's picture and under its label.
void add_shine(object* btn, vec2 size) {
  object* mask = node("shine_mask", btn, vec2(0, 5), vec2(size.x - 16, size.y - 22));
  mask->add_component<eng::rect_mask>();
  mask->transform.set_as_first_sibling();
  object* strip = node("shine", mask, vec2(-250, 0), vec2(70, size.y * 1.6f));
  strip->transform.set_local_euler_angles({0, 0, -20});
  auto* img = strip->add_component<eng::ui_image>();
  img->set_color(color(1, 1, 1, 0.35f));
  img->set_raycast_target(false);
  strip->add_component<game::NUI_blick>();
}

// A cloud-mode element: puffs around a line of text that fly out from `from` (in the parent's space) to
// `pos` as the element shows, with a trail of small puffs pointing back along the way it came.
NUI_elements* cloud(const char* name, object* parent, vec2 pos, vec2 from, list& l,
                    std::vector<std::string> keys, float delay) {
  const vec2 dir = glm::normalize(pos - from);
  const vec2 rest = pos - dir * 150.0f;
  object* c = node(name, parent, rest, vec2(520, 190));
  NUI_elements* e = element(c, l, 3, delay);
  e->cloud = true;
  e->cloud_center = eng::vec3(from, 0);
  // The puffs' container: one unit across is 320 reference pixels and 220 high, so the puffs (placed
  // within half a unit of its centre) make a wide cloud.
  object* puffs = node("puffs", c, vec2(0), vec2(1));
  puffs->transform.set_local_scale(eng::vec3(320, 220, 1));
  const auto puff = disc_texture(128, color::white(), color::hex(0xc9d6ea), 6);
  for (int i = 0; i < 7; ++i) {
    object* p = node("puff", puffs, vec2(0), vec2(0.55f, 0.55f));
    picture(p, puff)->set_raycast_target(false);
    p->add_component<game::NUI_cloud>();
  }
  // The trail: shrinking puffs along its own -x, turned by the arrow to point back the way the cloud came.
  object* trail = node("trail", puffs, -dir * 0.75f, vec2(0.1f, 0.1f));
  trail->add_component<game::NUI_cloud>()->arrow = true;
  for (int i = 0; i < 3; ++i) {
    const float k = 1 - 0.3f * static_cast<float>(i);
    object* d = node("dot", trail, vec2(-0.14f * static_cast<float>(i), 0), vec2(0.13f * k, 0.09f * k));
    picture(d, puff)->set_raycast_target(false);
  }
  label(c, std::move(keys), text_look{40, uc::ink, eng::text_anchor::middle_center, false}, "text",
        vec2(0, 0), vec2(460, 150));
  return e;
}

// The tutorial finger (a hand that taps or holds, with its touch mark), the ring of floating score texts
// over the road, and the full-screen input blocker.
void build_interface_aids(game::pool& po, object* root) {
  {
    object* f = node("finger", root, vec2(0, -330), vec2(200, 260));
    NUI_elements* el = make(f, 4);
    object* mark = node("tap", f, vec2(0, -60), vec2(150, 150));
    picture(mark, disc_texture(150, color(1, 1, 1, 0.35f), color(1, 1, 1, 0.9f), 8))
        ->set_raycast_target(false);
    object* hand = node("hand", f, vec2(0, 0), vec2(110, 170));
    picture(hand,
            panel_texture(panel_look{110, 170, 50, color::hex(0xffe0c0), color::hex(0xf0b890), uc::ink, 6}))
        ->set_raycast_target(false);
    object* nail = node("nail", hand, vec2(0, 55), vec2(60, 44));
    picture(nail, disc_texture(60, color::hex(0xfff6f0), uc::ink, 3))->set_raycast_target(false);
    auto* js = f->add_component<game::NUI_journal_special>();
    js->finger = hand;
    js->tap = mark;
    js->_this = el;
    // Heights over one cycle, 0 = touching: a quick tap in the middle of the tap cycle, a long press
    // in the hold cycle.
    js->finger_ride = eng::anim_curve(
        {{0, 1, 0, 0}, {0.35f, 1, 0, 0}, {0.45f, 0, 0, 0}, {0.6f, 0, 0, 0}, {0.7f, 1, 0, 0}, {1, 1, 0, 0}});
    js->finger_drift = eng::anim_curve({{0, 1, 0, 0}, {0.15f, 0, 0, 0}, {0.85f, 0, 0, 0}, {1, 1, 0, 0}});
    f->set_active(false);
    po.finger_el = el;
    po.finger_sc = js;
  }
  {
    // The corner hint: a ring with a marker that spins over the hero while the piece steers it round.
    object* h = node("turning", root, vec2(0), vec2(130, 130));
    picture(h, disc_texture(130, color(1, 1, 1, 0), color::hex(0xffd23a), 12))->set_raycast_target(false);
    object* mark = node("mark", h, vec2(0, 56), vec2(34, 34));
    picture(mark, disc_texture(34, color::hex(0xffd23a), uc::ink, 4))->set_raycast_target(false);
    NUI_elements* el = make(h, 4);
    h->set_active(false);
    po.turning = el;
  }
  {
    object* shown = stretch("addscore", root);
    object* idle = stretch("addscore_pool", root);
    po.addscore = shown;
    po.addscore_pool = idle;
    // Pops to full size at once and shrinks in the text's last third.
    po.addscore_scale =
        eng::anim_curve({{0, 0, 0, 0}, {0.35f, 0.9f, 0, 0}, {0.8f, 1.15f, 0, 0}, {1, 1, 0, 0}});
    for (int i = 0; i < 10; ++i) {
      object* t = node("score_text", idle, vec2(0), vec2(420, 80));
      eng::ui_text* txt = label_text(t, text_look{45, uc::gold});
      txt->set_text("+1");
      auto* as = t->add_component<game::NUI_add_score>();
      as->RT = t->get_component<eng::rect_transform>();
      t->set_active(false);
      po.addscoreT.push_back(t);
    }
  }
  {
    object* b = stretch("temp_block_screen", root);
    auto* img = b->add_component<eng::ui_image>();
    img->set_color(color(0, 0, 0, 0.01f));
    b->add_component<game::temp_block_screen>()->send_error_connect_msg = true;
    b->set_active(false);
    po.temp_block_screen = b;
  }
}

// The zone map strip of the run-end screen: a rail of mission dots with their names and the zone-part
// chips beside it, sliding under the progress line and its bouncing marker. The strip draws a depth 2 pixels
// per unit upward (later places higher); the dots sit 140/3 apart, the chips 140 apart at each part's
// start, so a slide over one part lands every dot and chip on its neighbour's place.
NUI_elements* build_zone_strip(game::S& s, object* parent, vec2 pos, NUI_elements* screen_root) {
  object* strip = paper_panel("zone_strip", parent, pos, vec2(380, 440));
  object* cap = node("caption", strip, vec2(0, 250), vec2(340, 50));
  label(cap, {"zone_lable"}, text_look{32, color::hex(0xd9cfee), eng::text_anchor::middle_center, false});
  auto* zp = strip->add_component<game::zone_progressor>();
  zp->unit = -2;
  zp->pb_NUIE = screen_root;
  object* track = node("track", strip, vec2(-70, 0), vec2(10));
  object* rail = node("rail", track, vec2(0), vec2(14, 400));
  picture(rail, panel_texture(panel_look{14, 400, 6, color::hex(0x8a7fb0), color::hex(0x5b5280), uc::ink, 2}))
      ->set_raycast_target(false);
  object* slider = node("slider", track, vec2(0), vec2(10));
  zp->slider = slider;
  for (std::size_t i = 0; i < zp->dot.size(); ++i) {
    const float h = -54.0f + 140.0f / 3.0f * static_cast<float>(i);
    object* dot = node("dot", slider, vec2(0, 2 * h), vec2(34, 34));
    zp->dot[i] = picture(dot, disc_texture(34, color::white(), uc::ink, 4));
    zp->dot[i]->set_raycast_target(false);
    object* t = node("dot_text", slider, vec2(138, 2 * h), vec2(216, 44));
    zp->dot_text[i] = label_text(t, text_look{24, color::white(), eng::text_anchor::middle_left, true});
  }
  for (std::size_t j = 0; j < zp->zone_text.size(); ++j) {
    const float h = -77.0f + 140.0f * static_cast<float>(j);
    object* chip = node("zone_text", slider, vec2(-75, 2 * h), vec2(90, 44));
    zp->zone_text[j] = label_text(chip, text_look{34, color::white(), eng::text_anchor::middle_right});
  }
  object* line = node("line", track, vec2(0), vec2(90, 8));
  picture(line, panel_texture(panel_look{90, 8, 3, uc::gold, uc::orange, uc::ink, 1}))
      ->set_raycast_target(false);
  zp->line = line;
  object* base = node("marker", line, vec2(-56, 0), vec2(10));
  object* point = node("point", base, vec2(0), vec2(30, 30));
  picture(point, disc_texture(30, uc::gold, uc::ink, 4))->set_raycast_target(false);
  zp->point = point;
  // Eased slide; the marker's hop (0 where it lands, 1 at the top, one hop a second).
  zp->smooth = eng::anim_curve({{0, 0, 0, 0}, {1, 1, 0, 0}});
  zp->point_loop = eng::anim_curve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
  NUI_elements* el = make(strip, 4);
  zp->this_NUIE = el;
  s.ref_ZP = zp;
  return el;
}

// The developer tools have their own canvas, drawn over every other one (the photo card's included), so
// the panel opened from the pause is never covered by the pause's photo.
constexpr const char* developer_root = "developer_tools";
constexpr int developer_sort_order = 100;

// The developer panel waits switched off under the developer canvas; only a developer start builds it.
void show_developer_panel(bool on) {
  if (eng::object* root = eng::scene::find(developer_root))
    if (eng::transform* t = root->transform.find("screen_debug")) t->game_object().set_active(on);
}

}  // namespace

void build_main_interface(game::S& s) {
  NUI_menu* menu = s.ref_NUI.try_get();
  if (!menu) return;
  auto& E = menu->elements;

  object* root = eng::scene::create_object("NUI_GO");
  auto* cv = root->add_component<eng::canvas>();
  cv->set_reference_resolution(vec2(1920, 1080));
  cv->set_match_width_or_height(0.5f);
  menu->NUI_GO = root;

  const text_look title{110, uc::gold};
  const text_look heading{72, uc::gold};
  const text_look body{40, uc::paper};
  const text_look caption{30, color::hex(0xd9cfee), eng::text_anchor::middle_center, false};

  // ---- the heads-up display ----
  {
    object* hud = screen("screen_game", root);
    object* pause_btn = button("pause", hud, vec2(-90, -90), vec2(120, 120), tone::plain, {"$II"},
                               on_nui(&NUI_menu::pause_game), 52, vec2(1, 1));
    element(pause_btn, E.game);
    object* zone = panel("zone_badge", hud, vec2(150, -75), vec2(240, 100), color::hex(0x3b3357, 0.85f),
                         color::hex(0x221d36, 0.85f), vec2(0, 1));
    value_text(zone, text_look{48, uc::gold}, "zone_part", vec2(40, -4), vec2(140, 80));
    label(zone, {"zone_lable"}, text_look{24, color::hex(0xd9cfee), eng::text_anchor::middle_center, false},
          "caption", vec2(-70, 0), vec2(110, 80));
    slide(zone, E.game, eng::vec3(-300, 0, 0));
    // The zone badge is the interface root's first child: its chevron flips as the badge slides in.
    zone->transform.set_parent(&root->transform, false);
    zone->transform.set_as_first_sibling();
    object* chevron = node("chevron", zone, vec2(140, 0), vec2(40, 80));
    label_text(chevron, text_look{52, uc::gold})->set_text(">");
    chevron->add_component<game::NUI_in_out_arrow>();
    object* badge = panel("new_rider", hud, vec2(0, -80), vec2(520, 90), uc::gold, uc::orange, vec2(0.5f, 1));
    label(badge, {"new_rider_ready"}, text_look{40, uc::ink, eng::text_anchor::middle_center, false});
    element(badge, E.game)->active_btn = true;
    // 3: the run's score, bouncing at every score event.
    object* score = panel("score_badge", hud, vec2(-380, -75), vec2(300, 100), color::hex(0x3b3357, 0.85f),
                          color::hex(0x221d36, 0.85f), vec2(1, 1));
    eng::ui_text* points = value_text(score, text_look{56, uc::gold}, "score", vec2(30, -2), vec2(220, 86));
    label(score, {"score_lable"}, text_look{22, color::hex(0xd9cfee), eng::text_anchor::middle_center, false},
          "caption", vec2(-105, 0), vec2(80, 80));
    slide(score, E.game, eng::vec3(300, 0, 0));
    score->add_component<game::cur_score2txt>()->T = points;
  }

  // ---- the main menu and the first-run start ----
  {
    object* m = screen("screen_main", root);
    // 0: the title over a soft band.
    object* band = node("title_band", m, vec2(0, -150), vec2(2600, 250), vec2(0.5f, 1));
    picture(band, band_texture(color(0.06f, 0.04f, 0.12f, 0.7f)))->set_raycast_target(false);
    label(band, {"$BRAKMOOR"}, text_look{130, uc::gold});
    slide(band, E.main, eng::vec3(0, 300, 0));
    // 1: the start control.
    object* start = button("start", m, vec2(0, 160), vec2(600, 160), tone::go, {"main_start_btn"},
                           with_pl([](game::player& p) { p.leave_tavern(); }), 72, vec2(0.5f, 0));
    element(start, E.main, 3, 0.1f)->active_btn = true;
    add_shine(start, vec2(600, 160));
    // 2: the language choice.
    element(button("language", m, vec2(-560, 130), vec2(380, 110), tone::cold, {"lang_btn"},
                   on_nui(&NUI_menu::open_lang), 40, vec2(0.5f, 0)),
            E.main, 3, 0.2f);
    // 3: the zone part the run starts in (its first child is the number).
    object* zone = panel("zone", m, vec2(0, -330), vec2(300, 110), color::hex(0x3b3357, 0.92f),
                         color::hex(0x221d36, 0.92f), vec2(0.5f, 1));
    value_text(zone, text_look{52, uc::gold}, "zone_part", vec2(55, -4), vec2(150, 90));
    label(zone, {"zone_lable"}, text_look{28, color::hex(0xd9cfee), eng::text_anchor::middle_center, false},
          "caption", vec2(-75, 0), vec2(140, 90));
    element(zone, E.main, 3, 0.15f);
    // 4: the wheel-of-fortune badge.
    object* wheel =
        panel("wheel_badge", m, vec2(330, 300), vec2(340, 80), uc::gold, uc::orange, vec2(0.5f, 0));
    game::get_string* wheel_text =
        label(wheel, {"wheel_badge"}, text_look{30, uc::ink, eng::text_anchor::middle_center, false});
    wheel_text->game_object().add_component<game::spec_miss_btn>();
    auto* wheel_set = wheel_text->game_object().add_component<game::spec_miss_set>();
    wheel_set->name = "wheel_of_fortune";
    add_wheel_icon(wheel, vec2(-170, 8), false);
    element(wheel, E.main, 3, 0.3f)->active_btn = true;
    // 5: crowns owned (first child the count).
    object* crowns = panel("crowns", m, vec2(170, -70), vec2(260, 100), color::hex(0x3b3357, 0.92f),
                           color::hex(0x221d36, 0.92f), vec2(0, 1));
    value_text(crowns, text_look{52, uc::gold}, "count", vec2(55, -4), vec2(120, 90));
    object* crown_icon = node("icon", crowns, vec2(-60, 0), vec2(64, 64));
    picture(crown_icon, disc_texture(64, uc::gold, color::hex(0x8a5a00), 5))->set_raycast_target(false);
    auto* beat = crown_icon->add_component<game::NUI_pulsar>();
    beat->speed = 0.8f;
    beat->puls = eng::anim_curve(
        {{0, 1, 0, 0}, {0.12f, 1.18f, 0, 0}, {0.3f, 0.96f, 0, 0}, {0.45f, 1, 0, 0}, {1, 1, 0, 0}});
    element(crowns, E.main, 3, 0.2f);
    // 6: how to play.
    element(button("journal", m, vec2(560, 130), vec2(380, 110), tone::cold, {"how2play_btn"},
                   on_nui(&NUI_menu::open_how2play), 40, vec2(0.5f, 0)),
            E.main, 3, 0.2f);
    // 7: leaving the game (and the back key's sign that the main menu is up).
    element(button("exit", m, vec2(-80, -80), vec2(110, 110), tone::danger, {"$X"}, with_nui([](NUI_menu& n) {
                     n.old_element = "main_menu";
                     n.open_exit_game();
                   }),
                   52, vec2(1, 1)),
            E.main);
    // 8: the best score (first child the number).
    object* best = panel("best", m, vec2(-310, -70), vec2(300, 100), color::hex(0x3b3357, 0.92f),
                         color::hex(0x221d36, 0.92f), vec2(1, 1));
    value_text(best, text_look{52, uc::gold}, "score", vec2(55, -4), vec2(160, 90));
    label(best, {"best_lable"}, text_look{26, color::hex(0xd9cfee), eng::text_anchor::middle_center, false},
          "caption", vec2(-80, 0), vec2(120, 90));
    element(best, E.main, 3, 0.2f);
    // 9: the studio's other game; the icon draws one of its entries each time the menu comes up.
    object* pi = panel("promo_icon", m, vec2(150, 40), vec2(210, 250), color::hex(0x3b3357, 0.92f),
                       color::hex(0x221d36, 0.92f), vec2(0, 0.5f));
    object* ico = node("icon", pi, vec2(0, 22), vec2(170, 170));
    eng::ui_image* ico_img = picture(ico, promo_icon_texture(0));
    ico_img->set_raycast_target(false);
    label(pi, {"dont_miss_lable"}, text_look{28, uc::gold}, "caption", vec2(0, -90), vec2(200, 50));
    auto* mp = pi->add_component<game::menu_promo>();
    mp->IMG = ico_img;
    mp->promo_ico = {{"skyharbor",
                      {promo_icon_texture(0), promo_icon_texture(1)},
                      "",
                      "https://brakmoor.example/skyharbor"}};
    auto* pib = pi->add_component<eng::ui_button>();
    pib->pressed_color = color(0.82f, 0.82f, 0.82f, 1);
    pib->on_click.add_listener([mp] { mp->open_link(); });
    element(pi, E.main, 3, 0.25f)->active_btn = true;
    // 10: the run's aim in a cloud that rises out of the how-to-play control.
    cloud("tip_cloud", m, vec2(560, -120), vec2(560, -410), E.main, {"main_tip"}, 0.35f);
    // 11: the rider shop.
    element(button("shop", m, vec2(-560, 260), vec2(380, 110), tone::warm, {"shop_btn"},
                   on_nui(&NUI_menu::open_shop), 40, vec2(0.5f, 0)),
            E.main, 3, 0.25f);

    // The first-run start: the title and a hint; the tavern's intro runs under it.
    object* ms = screen("screen_main_start", root);
    object* band2 = node("title_band", ms, vec2(0, -150), vec2(2600, 250), vec2(0.5f, 1));
    picture(band2, band_texture(color(0.06f, 0.04f, 0.12f, 0.7f)))->set_raycast_target(false);
    label(band2, {"$BRAKMOOR"}, text_look{130, uc::gold});
    slide(band2, E.main_start, eng::vec3(0, 300, 0));
    object* hint = node("hint", ms, vec2(0, 150), vec2(1200, 120), vec2(0.5f, 0));
    label(hint, {"tap_to_start"}, text_look{64, color::white()});
    element(hint, E.main_start, 3, 0.5f)->active_btn = true;
  }

  // ---- pause and dialogs ----
  {
    // Pause: 0 and 1 the sound and music switches, 2 the continue control (the back key's sign that the
    // pause menu is up), 7 the race-available hint, 8 the developer button. The run's photo card shows in
    // the middle (a little above it), so the controls stand around it: none lies under the card.
    object* p = screen("screen_pause", root);
    NUI_elements* pveil = make(veil("veil", p, 0.55f), 6);
    pveil->type = NUI_elements::_type::offset;
    object* t = node("title", p, vec2(0, 420), vec2(1200, 160));
    label(t, {"pause_lable"}, title);
    NUI_elements* ptitle = make(t);
    NUI_elements* cont = make(button("continue", p, vec2(0, -205), vec2(560, 150), tone::go, {"continue_btn"},
                                     on_nui(&NUI_menu::unpause_game), 64),
                              3, 0.05f);
    NUI_elements* tavern = make(button("tavern", p, vec2(0, -350), vec2(460, 110), tone::plain,
                                       {"to_tavern_btn"}, on_nui(&NUI_menu::open_pause_confirm), 40),
                                3, 0.1f);
    NUI_elements* sound = make(toggle("sound", p, vec2(-560, -350), {"sound_lable"},
                                      with_pl([](game::player& q) { q.change_sound(); })),
                               3, 0.15f);
    NUI_elements* music = make(toggle("music", p, vec2(560, -350), {"music_lable"},
                                      with_pl([](game::player& q) { q.change_music(); })),
                               3, 0.15f);
    NUI_elements* journal = make(button("journal", p, vec2(-560, 40), vec2(380, 110), tone::cold,
                                        {"how2play_btn"}, on_nui(&NUI_menu::open_how2play), 40),
                                 3, 0.15f);
    NUI_elements* language = make(button("language", p, vec2(560, 40), vec2(380, 110), tone::cold,
                                         {"lang_btn"}, on_nui(&NUI_menu::open_lang), 40),
                                  3, 0.15f);
    object* h = node("hint", p, vec2(0, -470), vec2(1400, 70));
    label(h, {"pause_hint"}, caption);
    NUI_elements* hint = make(h, 3, 0.2f);
    object* race = panel("race_available", p, vec2(0, 290), vec2(620, 80), uc::gold, uc::orange);
    label(race, {"race_available"}, text_look{34, uc::ink, eng::text_anchor::middle_center, false});
    NUI_elements* race_e = make(race);
    race_e->active_btn = true;
    NUI_elements* dev = make(button(
        "developer", p, vec2(-90, 90), vec2(140, 80), tone::danger, {"$DEV"},
        [] { show_developer_panel(true); }, 30, vec2(1, 0)));
    E.pause = {sound, music, cont, tavern, journal, language, pveil, race_e, dev, ptitle, hint};

    auto dialog = [&](const char* name, list& l, std::vector<std::string> question,
                      std::vector<std::string> yes_keys, std::function<void()> yes,
                      std::vector<std::string> no_keys, std::function<void()> no) {
      object* d = screen(name, root);
      veil_element(veil("veil", d, 0.6f), l);
      object* box = paper_panel("box", d, vec2(0, 20), vec2(1000, 460));
      label(box, std::move(question), text_look{48, uc::paper}, "question", vec2(0, 90), vec2(900, 200));
      element(box, l, 4);
      element(button("yes", d, vec2(-230, -110), vec2(380, 120), tone::danger, std::move(yes_keys),
                     std::move(yes), 48),
              l, 3, 0.1f);
      element(button("refuse", d, vec2(230, -110), vec2(380, 120), tone::go, std::move(no_keys),
                     std::move(no), 48),
              l, 3, 0.1f);
    };
    dialog("screen_exit_game", E.exit_game, {"exit_game_question"}, {"yes_btn"},
           with_nui([](NUI_menu& n) { n.exit_game(true); }), {"no_btn"},
           with_nui([](NUI_menu& n) { n.exit_game(false); }));
    dialog(
        "screen_pause_confirm", E.pause_confirm, {"pause_confirm_question"}, {"yes_btn"},
        [] {
          if (game::levels* l = game::S::LVLS.try_get()) l->goto_tavern();
        },
        {"no_btn"}, on_nui(&NUI_menu::pause_game));
    dialog("screen_clear_all_saves", E.clear_all_saves, {"clear_all_saves_question"}, {"erase_btn"},
           on_nui(&NUI_menu::clear_all_saves), {"no_btn"}, on_nui(&NUI_menu::auto_open_menu));

    // The rating prompt: the guide asks; the first question's answers, then the second's.
    object* r = screen("screen_rate_menu", root);
    veil_element(veil("veil", r, 0.45f), E.rate_menu);
    auto rate = [&](const char* name, vec2 pos, tone k, const char* key, const char* cmd) {
      std::string c = cmd;
      element(button(name, r, pos, vec2(380, 120), k, {key}, with_pl([c](game::player& p) { p.Rate_btn(c); }),
                     44),
              E.rate_menu, 3, 0.1f);
    };
    rate("yes1", vec2(-230, -60), tone::go, "rate_yes1", "yes1");
    rate("refuse", vec2(230, -60), tone::plain, "rate_no1", "no1");
    rate("yes2", vec2(-420, -60), tone::go, "rate_yes2", "yes2");
    rate("refuse", vec2(0, -60), tone::plain, "rate_no2", "no2");
    rate("later", vec2(420, -60), tone::cold, "rate_later", "later");
  }

  // ---- run end and lives ----
  {
    object* d = screen("screen_dead", root);
    placeholder("dead_0", d, E.dead);
    // 1: the run-end root slides down over the view; its panels come in as the screen reveals them.
    object* v = veil("root", d, 0.55f);
    NUI_elements* run_end = slide(v, E.dead, eng::vec3(0, 1200, 0));
    auto* ds = v->add_component<game::NUI_dead_screen>();
    object* box = paper_panel("box", v, vec2(0, 365), vec2(900, 130));
    label(box, {"run_over_lable"}, heading, "title", vec2(0, 0), vec2(820, 110));
    ds->nopopup = make(box, 4);
    ds->nopopup->status = true;
    // The crowns, right of the moment photo's card.
    object* crowns = panel("crowns", v, vec2(210, 80), vec2(320, 130), color::hex(0x3b3357, 0.96f),
                           color::hex(0x221d36, 0.96f));
    object* crown_icon = node("icon", crowns, vec2(-90, 0), vec2(80, 80));
    picture(crown_icon, disc_texture(80, uc::gold, color::hex(0x8a5a00), 6))->set_raycast_target(false);
    ds->crown_counter = value_text(crowns, text_look{64, uc::gold}, "count", vec2(50, -2), vec2(200, 110));
    ds->crown_lbl = make(crowns, 4);
    ds->zone_progressor = build_zone_strip(s, v, vec2(700, 40), run_end);
    // The heroism bar's panel: the level, and under it the place of the bar (its fill, mask and gain text
    // come with the bar's own component on this object).
    object* bar = paper_panel("heroism", v, vec2(-100, -215), vec2(1100, 150));
    ds->score_lvl = label(bar, {"HEROISM"}, text_look{40, uc::gold, eng::text_anchor::middle_left}, "lvl",
                          vec2(-80, 38), vec2(860, 60));
    object* track = node("bar_place", bar, vec2(0, -28), vec2(1020, 52));
    picture(track,
            panel_texture(panel_look{1020, 52, 24, color::hex(0x15111f), color::hex(0x0d0a14), uc::ink, 4}))
        ->set_raycast_target(false);
    ds->progress_lbl = make(bar, 4);
    game::progress_bar* pb =
        build_heroism_bar(bar, ds->progress_lbl.try_get(), ds, vec2(0, -28), vec2(1020, 52));
    if (auto* ads = s.ref_ADS.try_get())
      if (auto* rew = ads->game_object().get_component<game::rewarded_events>()) rew->PB = pb;
    const char* badges[] = {"wheel_badge", "life_badge", "race_badge"};
    const char* badge_keys[] = {"wheel_next_start", "life_next_start", "race_next_start"};
    eng::ref<NUI_elements>* badge_refs[] = {&ds->wheel_lbl, &ds->b_life_lbl, &ds->b_race_lbl};
    for (int i = 0; i < 3; ++i) {
      object* b = panel(badges[i], v, vec2(700, -235 - 80.0f * static_cast<float>(i)), vec2(330, 70),
                        uc::gold, uc::orange);
      label(b, {badge_keys[i]}, text_look{30, uc::ink, eng::text_anchor::middle_center, false}, "text",
            vec2(0), vec2(310, 60));
      if (i == 0) add_wheel_icon(b, vec2(-165, 0), true);
      *badge_refs[i] = make(b, 4);
      (*badge_refs[i])->active_btn = true;
    }
    // A tap anywhere on the screen is the player's tap, which the heroism bar reads (it speeds the count).
    auto* root_tap = v->add_component<eng::ui_button>();
    root_tap->pressed_color = root_tap->normal_color;
    root_tap->on_pointer_down.add_listener(with_pl([](game::player& p) { p.press_this(); }));
    // 2: the tap prompt the heroism bar ends in; the bar turns the tap into the end of the screen.
    element(button("continue", d, vec2(-100, -380), vec2(480, 110), tone::go, {"continue_btn"},
                   with_pl([](game::player& p) { p.press_this(); }), 56),
            E.dead, 3, 0.1f)
        ->active_btn = true;
    E.dead.push_back(build_opponent_frame(d));
    placeholder("dead_4", d, E.dead);
    // 5: comes in with the heroism bar.
    object* hint = node("hint", d, vec2(270, -45), vec2(480, 90));
    label(hint, {"run_over_hint"}, caption);
    element(hint, E.dead, 3);
    placeholder("dead_6", d, E.dead);
    E.dead.push_back(build_progress_offer(d, vec2(-580, -390)));

    object* l = screen("screen_life", root);
    // 0: a heart is left; the tap that brings the hero back lands on the road, not on this panel.
    object* lost = node("lost_life", l, vec2(0, 200), vec2(1200, 200), vec2(0.5f, 0));
    label(lost, {"tap_to_ride_on"}, text_look{72, color::white()});
    element(lost, E.life)->active_btn = true;
    // 1, 2: the extra heart for a video, or no.
    object* offer = paper_panel("offer", l, vec2(0, 60), vec2(900, 260));
    label(offer, {"extra_life_offer"}, text_look{44, uc::paper}, "text", vec2(0, 40), vec2(820, 160));
    object* watch = button(
        "watch", offer, vec2(0, -70), vec2(440, 110), tone::warm, {"watch_btn"},
        [] {
          if (auto* ads = game::S::ADS.try_get()) ads->ShowRewarded("extra_life");
        },
        44);
    (void)watch;
    element(offer, E.life, 3);
    element(button("refuse", l, vec2(0, -200), vec2(380, 110), tone::plain, {"no_thanks_btn"},
                   with_pl([](game::player& p) {
                     p.set_requested_event([] {
                       if (game::player* q = game::S::PL.try_get()) q->no_extra_life();
                     });
                   }),
                   40),
            E.life, 3, 0.4f);
  }

  // ---- journal and credits ----
  {
    auto page = [&](const char* name, list& l, const char* title_key, const char* text_key) {
      object* pg = screen(name, root);
      veil_element(veil("veil", pg, 0.6f), l);
      element(paper_panel("box", pg, vec2(0, 0), vec2(1300, 760)), l, 4);
      object* t = node("title", pg, vec2(0, 290), vec2(1100, 120));
      label(t, {title_key}, heading);
      element(t, l, 3, 0.05f);
      object* body_o = node("body", pg, vec2(0, 20), vec2(1100, 400));
      label(body_o, {text_key}, text_look{38, uc::paper, eng::text_anchor::upper_left, false});
      element(body_o, l, 3, 0.1f);
      return pg;
    };
    auto arrows = [&](object* pg, list& l) {
      element(button("prev", pg, vec2(-720, 0), vec2(120, 140), tone::cold, {"$<"},
                     on_nui(&NUI_menu::journal_prew), 64),
              l, 3, 0.15f);
      element(button("next", pg, vec2(720, 0), vec2(120, 140), tone::cold, {"$>"},
                     on_nui(&NUI_menu::journal_next), 64),
              l, 3, 0.15f);
    };
    auto back = [&](object* pg, list& l) {
      element(button("close", pg, vec2(0, -300), vec2(380, 110), tone::go, {"back_btn"},
                     on_nui(&NUI_menu::journal_close), 44),
              l, 3, 0.2f);
    };
    // The controls page: 6 and 7 are its arrows (their status tells the journal which page is up).
    object* h = page("screen_how2play", E.how2play, "how2play_lable", "how2play_text");
    placeholder("how2play_4", h, E.how2play);
    back(h, E.how2play);
    arrows(h, E.how2play);
    // The supply-box page: 1 (its title) tells the back key the journal is up.
    object* a = page("screen_airbox", E.airbox, "airbox_lable", "airbox_text");
    arrows(a, E.airbox);
    back(a, E.airbox);
    // Settings and credits: 0 sound, 1 music, 11 automatic turns and 13 full resolution are the settings
    // switches (13's second child also shows the frame rate); 6 is shown only where a platform needs it.
    {
      object* c = screen("screen_credits", root);
      NUI_elements* cveil = make(veil("veil", c, 0.6f), 6);
      cveil->type = NUI_elements::_type::offset;
      NUI_elements* box = make(paper_panel("box", c, vec2(0, 0), vec2(1300, 780)), 4);
      object* ct = node("title", c, vec2(0, 300), vec2(1100, 120));
      label(ct, {"credits_lable"}, heading);
      NUI_elements* ctitle = make(ct, 3, 0.05f);
      auto sw = [&](const char* name, float y, const char* key, void (game::player::*f)(),
                    bool rate = false) {
        return make(toggle(name, c, vec2(-290, y), {key}, with_pl([f](game::player& q) { (q.*f)(); }), rate),
                    3, 0.1f);
      };
      NUI_elements* sound2 = sw("sound", 170, "sound_lable", &game::player::change_sound);
      NUI_elements* music2 = sw("music", 60, "music_lable", &game::player::change_music);
      NUI_elements* rot = sw("auto_turn", -50, "auto_rotation_lable", &game::player::change_autorotation);
      NUI_elements* full =
          sw("full_resolution", -160, "full_resolution_lable", &game::player::change_full_resolution, true);
      object* body_o = node("body", c, vec2(330, 40), vec2(520, 380));
      label(body_o, {"credits_text"}, text_look{32, uc::paper, eng::text_anchor::upper_left, false});
      NUI_elements* cbody = make(body_o, 3, 0.1f);
      NUI_elements* erase = make(button("erase", c, vec2(-420, -300), vec2(380, 100), tone::danger,
                                        {"erase_progress_btn"}, on_nui(&NUI_menu::open_clear_all_saves), 34),
                                 3, 0.2f);
      NUI_elements* cback = make(button("close", c, vec2(0, -300), vec2(380, 110), tone::go, {"back_btn"},
                                        on_nui(&NUI_menu::journal_close), 44),
                                 3, 0.2f);
      NUI_elements* cnext = make(button("next", c, vec2(720, 0), vec2(120, 140), tone::cold, {"$>"},
                                        on_nui(&NUI_menu::journal_next), 64),
                                 3, 0.15f);
      auto spare = [&](const char* name) { return make(node(name, c, vec2(0), vec2(10))); };
      E.credits = {sound2,
                   music2,
                   cveil,
                   box,
                   ctitle,
                   cbody,
                   spare("credits_6"),
                   cback,
                   erase,
                   cnext,
                   spare("credits_10"),
                   rot,
                   spare("credits_12"),
                   full};
    }
  }

  // ---- language choice ----
  {
    object* lr = screen("lang", root);
    menu->lang = lr;
    veil_element(veil("veil", lr, 0.55f), E.lang);
    element(paper_panel("box", lr, vec2(0, 20), vec2(700, 640)), E.lang, 4);
    object* t = node("title", lr, vec2(0, 250), vec2(700, 110));
    label(t, {"lang_lable"}, heading);
    element(t, E.lang, 3, 0.05f);
    // The list: a masked view; the entries scroll in it and the chosen one sits in the middle band.
    object* view = node("list", lr, vec2(0, 20), vec2(560, 300));
    view->add_component<eng::rect_mask>();
    auto* view_img = view->add_component<eng::ui_image>();
    view_img->set_color(color(0, 0, 0, 0.001f));  // takes the drag over the whole view
    object* mark = node("chosen", view, vec2(0, 0), vec2(540, 64));
    picture(mark, panel_texture(button_look(tone::warm, 540, 64)), color(1, 1, 1, 0.85f))
        ->set_raycast_target(false);
    object* pts = node("lang_points", view, vec2(0, 0), vec2(270, 650));
    auto* sr = view->add_component<eng::scroll_rect>();
    sr->content = pts->get_component<eng::rect_transform>();
    sr->horizontal = false;
    sr->movement = eng::movement_type::unrestricted;
    auto* selector = lr->add_component<game::NUI_lang>();
    selector->lang_points = pts->get_component<eng::rect_transform>();
    selector->_SR = sr;
    element(view, E.lang, 3, 0.1f);
    element(button("close", lr, vec2(0, -220), vec2(380, 120), tone::go, {"ok_btn"},
                   on_nui(&NUI_menu::close_shop), 52),
            E.lang, 3, 0.2f);
    if (auto* ic = s.ref_IC.try_get()) {
      static const eng::prefab entry("lang_point", [](object& o) {
        auto* r = o.add_component<eng::rect_transform>();
        r->set_size(vec2(520, 60));
        auto* hit = o.add_component<eng::ui_image>();
        hit->set_color(color(0, 0, 0, 0.001f));
        auto* sel = o.add_component<game::NUI_lang_select_this>();
        auto* b = o.add_component<eng::ui_button>();
        b->on_click.add_listener([sel] { sel->select_this(); });
        object* t2 = stretch("text", &o);
        label_text(t2, text_look{40, color::white()});
      });
      ic->UI.lang_point = &entry;
    }
  }

  // ---- the shop's root and the later screens' roots ----
  {
    object* sh = screen("shop", root);
    menu->shop = sh;
    build_shop_screen(s, sh, E.shop, heading);

    object* later = screen("later_screens", root);
    for (auto [name, l] :
         std::initializer_list<std::pair<const char*, list*>>{{"bar", &E.bar},
                                                              {"lvl_upgrades", &E.lvl_upgrades},
                                                              {"lvl_progress", &E.lvl_progress},
                                                              {"indicators", &E.indicators}})
      placeholder(name, later, *l);
    // The lost race's restart for a video: the offer and its control, high on the view, so that a tap on
    // the road below returns to the tavern.
    object* again = paper_panel("race_restart4ad", later, vec2(0, 230), vec2(820, 250));
    label(again, {"restart_race4ad_offer"}, text_look{44, uc::paper}, "text", vec2(0, 50), vec2(760, 120));
    button(
        "watch", again, vec2(0, -60), vec2(440, 110), tone::warm, {"watch_btn"},
        [] {
          if (auto* ads = game::S::ADS.try_get()) ads->ShowRewarded("restart_race");
        },
        44);
    element(again, E.race_restart4ad, 3);
    // Indicator 1: the lava's time left, at the top under the badges, sliding down into view.
    object* lava_t = panel("lava_timer", later, vec2(0, -190), vec2(300, 110), uc::orange,
                           color::hex(0x8a2a08), vec2(0.5f, 1));
    value_text(lava_t, text_look{64, uc::paper}, "time", vec2(0, -2), vec2(280, 100))->set_text("0:00");
    slide(lava_t, E.indicators, eng::vec3(0, 400, 0));
    // The fallen general's crown: 0 the tap prompt, 1 the crown count (crown_counters item 1), 2 the new
    // crown's "+1"; the photo card shows beside them. The race's end shows 0 and 2 as well: there the prompt
    // says the tap goes on, and the "+1", lying on the count, stays hidden with it.
    {
      object* tc = screen("screen_take_crown", root);
      object* prompt = node("tap", tc, vec2(0, -330), vec2(1000, 110));
      auto* caption = prompt->add_component<game::mission_caption>();
      caption->label = label(prompt, {"take_crown_tap"}, heading);
      caption->default_ID = {"take_crown_tap"};
      caption->by_mission = {{"mt04_race", {"race_end_tap"}}};
      element(prompt, E.take_crown, 3);
      object* counter = panel("crowns", tc, vec2(260, -130), vec2(300, 120), color::hex(0x3b3357, 0.96f),
                              color::hex(0x221d36, 0.96f));
      object* icon = node("icon", counter, vec2(-80, 0), vec2(80, 80));
      picture(icon, disc_texture(80, uc::gold, color::hex(0x8a5a00), 6))->set_raycast_target(false);
      eng::ui_text* count =
          value_text(counter, text_look{60, uc::gold}, "count", vec2(50, -2), vec2(180, 100));
      count->set_text("= 0");
      element(counter, E.take_crown, 4);
      menu->crown_counters = {nullptr, count};
      object* plus = node("plus", counter, vec2(210, 70), vec2(200, 90));
      label(plus, {"$+1"}, text_look{72, uc::gold});
      element(plus, E.take_crown, 3);
    }
    build_wheel_screen(root, E.wheel_of_fortune, heading);
    // The crown screen: 0 its root, 1 the close control, 3 the first-time explanation.
    object* cs = screen("screen_crown", root);
    object* crown_root = veil("root", cs, 0.55f);
    veil_element(crown_root, E.crown_screen);
    element(button("close", cs, vec2(0, -300), vec2(380, 110), tone::go, {"back_btn"},
                   on_nui(&NUI_menu::close_btn), 44),
            E.crown_screen, 3, 0.3f);
    object* ct = node("title", cs, vec2(0, 300), vec2(1200, 120));
    label(ct, {"crown_screen_lable"}, heading);
    element(ct, E.crown_screen);
    object* explain = node("explain", cs, vec2(0, 150), vec2(1200, 120));
    label(explain, {"crown_screen_first"}, body);
    element(explain, E.crown_screen);
    // The ladder: one card per crown upgrade, made by the ladder itself from this card.
    static const eng::prefab crown_card("crown_card", [](object& c) {
      auto* r = c.add_component<eng::rect_transform>();
      r->set_anchors(vec2(0.5f), vec2(0.5f));
      r->set_pivot(vec2(0.5f));
      r->set_size(vec2(620, 100));
      // 0: the face that turns over as the card opens; its first child shows the crowns needed.
      object* face = panel("face", &c, vec2(0), vec2(620, 100), color::hex(0x4a4168, 0.97f),
                           color::hex(0x2a2342, 0.97f));
      value_text(face, text_look{44, uc::gold}, "lock", vec2(250, -2), vec2(100, 90));
      // 1: the crown.
      object* icon = node("icon", &c, vec2(-255, 0), vec2(70, 70));
      picture(icon, disc_texture(70, uc::gold, color::hex(0x8a5a00), 5))->set_raycast_target(false);
      // 2: the title once open, a large question mark before.
      label(&c, {"$?"}, text_look{40, uc::paper}, "text", vec2(20, 0), vec2(440, 96));
    });
    // On the screen's root, so it is switched on and off with the screen.
    // Between the title and the close control, so the cards slide under neither as the ladder moves on.
    object* view = node("view", crown_root, vec2(0, -10), vec2(1920, 460));
    view->add_component<eng::rect_mask>();
    object* ladder = node("ladder", view, vec2(0, 0), vec2(1920, 690));
    auto* lad = crown_root->add_component<game::NUI_crown_screen>();
    lad->parent = ladder;
    lad->card = &crown_card;
    lad->touches = cs->add_component<eng::canvas_group>();
    // Enemy lives: a panel and three pips.
    object* el = screen("screen_ene_lifes", root);
    object* ep = panel("panel", el, vec2(0, -180), vec2(300, 90), color::hex(0x3b3357, 0.9f),
                       color::hex(0x221d36, 0.9f), vec2(0.5f, 1));
    element(ep, E.ene_lifes);
    for (int i = 0; i < 3; ++i) {
      object* pip =
          node("pip", el, vec2(-80.0f + 80.0f * static_cast<float>(i), -180), vec2(60, 60), vec2(0.5f, 1));
      picture(pip, disc_texture(60, color::hex(0xe0413a), color::hex(0x4a0d0a), 5))
          ->set_raycast_target(false);
      element(pip, E.ene_lifes, 3, 0.05f * static_cast<float>(i));
    }
    // The promotion screen: the other game's picture in four layers that settle in and move against each
    // other as the phone tilts, its title, the store control and the way on to the menu.
    object* pr = screen("screen_promo", root);
    veil_element(veil("veil", pr, 0.6f), E.promo);
    object* art = panel("art", pr, vec2(0, 80), vec2(1400, 700), color::hex(0x1d1a2b), color::hex(0x1d1a2b));
    art->add_component<eng::rect_mask>();
    auto* pm = art->add_component<game::promo>();
    eng::ref<eng::object>* layers[] = {&pm->img1, &pm->img_mid, &pm->img2, &pm->img_top};
    const char* layer_names[] = {"img1", "img_mid", "img2", "img_top"};
    for (int i = 0; i < 4; ++i) {
      object* layer = node(layer_names[i], art, vec2(0), vec2(1392, 692));
      picture(layer, promo_layer_texture(i))->set_raycast_target(false);
      *layers[i] = layer;
    }
    object* ptitle = node("title", art, vec2(0, 250), vec2(1200, 140));
    label(ptitle, {"promo_title"}, title);
    object* ptext = node("text", art, vec2(0, -250), vec2(1200, 100));
    label(ptext, {"promo_text"}, text_look{40, color::white()});
    element(art, E.promo, 4);
    pm->android_link = "https://brakmoor.example/skyharbor";
    object* get = button(
        "promo_link", pr, vec2(0, -330), vec2(420, 120), tone::warm, {"promo_btn"}, [pm] { pm->open_link(); },
        52);
    pm->BTN = element(get, E.promo, 3, 0.15f);
    pm->BTN->active_btn = true;
    element(button("close", pr, vec2(-190, 90), vec2(300, 110), tone::plain, {"back_btn"},
                   on_nui(&NUI_menu::auto_open_menu), 44, vec2(1, 0)),
            E.promo, 3, 0.2f);
  }

  // ---- the guide's place: her portrait and speech bubble ----
  {
    object* g = screen("screen_plane_girl", root);
    object* face = node("guide", g, vec2(150, 150), vec2(220, 220), vec2(0, 0));
    picture(face, disc_texture(220, color::hex(0xffb35c), color::hex(0x1d1a2b), 8))
        ->set_raycast_target(false);
    for (float x : {-40.0f, 40.0f}) {
      object* eye = node(x < 0 ? "eye_l" : "eye_r", face, vec2(x, 20), vec2(34, 34));
      picture(eye, disc_texture(34, color::hex(0x1d1a2b), color::hex(0x1d1a2b), 0))
          ->set_raycast_target(false);
    }
    object* mouth = node("mouth", face, vec2(0, -50), vec2(70, 36));
    picture(mouth, disc_texture(70, color::hex(0x8a2030), color::hex(0x1d1a2b), 5))
        ->set_raycast_target(false);
    object* goggles = node("goggles", face, vec2(0, 62), vec2(170, 44));
    panel_look gl;
    gl.width = 170;
    gl.height = 44;
    gl.radius = 20;
    gl.top = color::hex(0x6ec3ff);
    gl.bottom = color::hex(0x2f74d0);
    gl.rim = uc::ink;
    picture(goggles, panel_texture(gl))->set_raycast_target(false);
    auto* kiwi = face->add_component<game::NUI_kiwi>();
    menu->kiwi = kiwi;
    kiwi->nui_root = element(face, E.plane_girl, 4);
    auto* anim = face->add_component<eng::animation>();
    anim->play_automatically = false;
    anim->add_clip(guide_face_clip());
    kiwi->Kiwi = anim;
    object* bubble =
        panel("bubble", g, vec2(700, 170), vec2(860, 190), uc::paper, color::hex(0xf2e2bd), vec2(0, 0));
    bubble->get_component<eng::ui_image>()->set_raycast_target(false);
    menu->plane_girl_text = label(bubble, {}, text_look{36, uc::ink, eng::text_anchor::middle_left, false},
                                  "text", vec2(0, 0), vec2(800, 170));
    element(bubble, E.plane_girl, 4, 0.1f);
  }

  // ---- help aids on the interface: the finger, the floating score texts, the input blocker ----
  if (game::pool* po = s.ref_POOL.try_get()) build_interface_aids(*po, root);

  // ---- the banner ----
  if (game::zone_lable* zl = s.ref_ZL.try_get()) {
    object* b = stretch("banner", root);
    // Above the middle, where the race-win and crown photo cards (just below it) leave it readable.
    b->get_component<eng::rect_transform>()->set_anchored_position(vec2(0, 120));
    object* top = node("top", b, vec2(0), vec2(2600, 100));
    top->get_component<eng::rect_transform>()->set_pivot(vec2(0.5f, 0));
    auto* top_img = top->add_component<eng::ui_image>();
    top_img->set_raycast_target(false);
    object* bottom = node("bottom", b, vec2(0), vec2(2600, 100));
    bottom->get_component<eng::rect_transform>()->set_pivot(vec2(0.5f, 1));
    auto* bottom_img = bottom->add_component<eng::ui_image>();
    bottom_img->set_raycast_target(false);
    object* middle = node("middle", b, vec2(0), vec2(1800, 200));
    auto* mt = label_text(middle, text_look{70, color::white()});
    mt->set_line_spacing(0.9f);
    zl->GS.push_back(middle->add_component<game::get_string>());
    zl->top = top;
    zl->bottom = bottom;
    zl->middle = middle;
    zl->topMAT = top_img;
    zl->bottomMAT = bottom_img;
    // Apart at both ends, closed in the middle for most of the show.
    zl->AC = eng::anim_curve({{0, 2.6f, 0, -40}, {0.1f, 0, 0, 0}, {0.82f, 0, 0, 0}, {1, -2.6f, -40, 0}});
  }

  // ---- the opening cover ----
  // The scene's first moments (the tavern and the camera settling, the screens opening) stay under a dark
  // cover for a quarter second of game time; it is built off and switched on as the scene starts.
  {
    object* cover = stretch("opening_cover", root);
    auto* img = cover->add_component<eng::ui_image>();
    img->set_color(color(0.04f, 0.03f, 0.08f, 1));
    img->set_raycast_target(false);
    cover->add_component<game::autodestruct>()->life_timer = 0.25f;
    cover->set_active(false);
    root->add_component<game::NUI_activate_on_start>()->GOS.push_back(cover);
  }
}

// ---- developer tools ----

namespace {

// A corner overlay: placed by its own corner, so that it lies wholly inside the screen's.
object* corner_node(const char* name, object* parent, vec2 pos, vec2 size, vec2 corner) {
  object* o = node(name, parent, pos, size, corner);
  o->get_component<eng::rect_transform>()->set_pivot(corner);
  return o;
}

}  // namespace

void build_developer_tools(game::S& s) {
  NUI_menu* menu = s.ref_NUI.try_get();
  const eng::object* nui_root = menu ? menu->NUI_GO.try_get() : nullptr;
  const eng::canvas* nui_canvas = nui_root ? nui_root->get_component<eng::canvas>() : nullptr;
  if (!nui_canvas) return;
  object* root = eng::scene::create_object(developer_root);
  auto* cv = root->add_component<eng::canvas>();
  cv->set_reference_resolution(nui_canvas->reference_resolution());
  cv->set_match_width_or_height(nui_canvas->match_width_or_height());
  cv->set_sort_order(developer_sort_order);

  // The log, newest line first, over the top left of every screen.
  {
    object* log = corner_node("debug_log", root, vec2(20, -130), vec2(760, 420), vec2(0, 1));
    auto* txt = label_text(log, text_look{22, color::hex(0xffe08a), eng::text_anchor::upper_left, true});
    auto* rec = log->add_component<game::debug_log_receiver>();
    rec->TXT = txt;
    rec->max_length = 600;
  }
  // The cheat overlay, filled only in pause with the developer keys on.
  {
    object* stat = corner_node("temp_progress_stat", root, vec2(-30, -160), vec2(520, 260), vec2(1, 1));
    label_text(stat, text_look{26, color::hex(0xb8ffb0), eng::text_anchor::upper_right, true});
    stat->add_component<game::temp_progress_stat>();
  }

  object* p = screen("screen_debug", root);
  veil("veil", p, 0.7f);
  paper_panel("box", p, vec2(0, 0), vec2(1820, 1000));
  object* holder = node("buttons", p, vec2(0, 0), vec2(1820, 1000));
  auto* dbg = holder->add_component<game::_debug>();
  auto call = [dbg](void (game::_debug::*f)()) { return [dbg, f] { (dbg->*f)(); }; };
  struct entry {
    const char* name;
    void (game::_debug::*handler)();
  };
  const entry rows[][6] = {
      {{"1-x", &game::_debug::set_1_x},
       {"2-x", &game::_debug::set_2_x},
       {"3-x", &game::_debug::set_3_x},
       {"4-x", &game::_debug::set_4_x},
       {"5-x", &game::_debug::set_5_x},
       {"x-1", &game::_debug::set_x_1}},
      {{"x-2", &game::_debug::set_x_2},
       {"x-3", &game::_debug::set_x_3},
       {"from start", &game::_debug::start_from_start},
       {"from middle", &game::_debug::start_from_middle},
       {"from end", &game::_debug::start_from_end},
       {"GO", &game::_debug::start_from_go}},
      {{"+1000 score", &game::_debug::add_current_score_1000},
       {"0 crowns", &game::_debug::cur_0_crowns},
       {"+1 crown", &game::_debug::add_1_crown},
       {"lock upgrades", &game::_debug::lock_all_upgrades},
       {"unlock upgrades", &game::_debug::unlock_all_upgrades},
       {"lock riders", &game::_debug::lock_all_riders}},
      {{"unlock riders", &game::_debug::unlock_all_riders},
       {"+1 heart", &game::_debug::add_life},
       {"shield", &game::_debug::shield_on},
       {"tutorial done", &game::_debug::fin_education},
       {"fps", &game::_debug::fps_visible},
       {"clear saves", &game::_debug::clear_saves}},
      {{"low res", &game::_debug::low_Resolution},
       {"high res", &game::_debug::hi_Resolution},
       {nullptr, nullptr},
       {nullptr, nullptr},
       {nullptr, nullptr},
       {nullptr, nullptr}},
  };
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c) {
      const entry& e = rows[r][c];
      if (!e.name) continue;
      const vec2 at(-750 + 300 * static_cast<float>(c), 360 - 140 * static_cast<float>(r));
      const tone t = e.handler == &game::_debug::clear_saves ? tone::danger : tone::cold;
      button(e.name, holder, at, vec2(270, 110), t, {std::string("$") + e.name}, call(e.handler), 32);
    }
  // The two cheat switches show their state in their own labels.
  for (auto [name, f, x] : {std::tuple{"god", &game::_debug::switch_god_mode, -150.0f},
                            std::tuple{"gun", &game::_debug::switch_gun_mode, 150.0f}}) {
    object* b = button(name, holder, vec2(x, -340), vec2(270, 110), tone::warm, {}, call(f), 32);
    eng::ui_text* t = value_text(b, text_look{30, color::white()}, "state", vec2(0, 5), vec2(250, 90));
    (name[1] == 'o' ? dbg->god_mode : dbg->gun_mode) = t;
  }
  object* keys = button("keys", holder, vec2(450, -340), vec2(270, 110), tone::plain, {"$keys on/off"},
                        with_pl([](game::player& q) { q.temp_hotkeys = !q.temp_hotkeys; }), 30);
  (void)keys;
  button(
      "close", holder, vec2(750, -340), vec2(240, 110), tone::go, {"$close"},
      [] { show_developer_panel(false); }, 40);
  // The frame-rate display the panel switches.
  {
    object* fps = corner_node("fps", root, vec2(-30, 30), vec2(240, 60), vec2(1, 0));
    label_text(fps, text_look{30, color::white(), eng::text_anchor::middle_right, true});
    auto* counter = fps->add_component<game::set_fps>();
    counter->T = fps->add_component<game::get_string>();
    fps->set_active(false);
    dbg->fps_GO = fps;
  }
  p->set_active(false);
}

}  // namespace content
