/*
 * Assembles the consent scene from nothing: a camera, then one canvas with its privacy_screen
 * component, the notice card, two buttons and a white cover. The builder only creates and wires
 * objects; what a tap does is left to privacy_screen, which both button callbacks call into and
 * which is handed the accept button and the cover. The two local helpers put their nodes under a
 * given parent. Registration merely passes the builder to the scene manager under the scene's
 * name.
 */
#include "content/scenes/privacy_scene.h"

#include <functional>
#include <string>

#include "content/templates/ui/ui_looks.h"
#include "content/templates/ui/ui_nodes.h"
#include "engine/platform/host.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/privacy_screen.h"

namespace content {
namespace {

using eng::color;
using eng::object;
using eng::vec2;
namespace uc = ui_colors;

// Labels give up raycasts so that a caption lying over a button does not take the tap meant for
// it.
eng::ui_text* text(object* parent, const char* name, vec2 pos, vec2 size, const std::string& s, int px,
                   color c) {
  object* o = node(name, parent, pos, size);
  auto* t = o->add_component<eng::ui_text>();
  t->set_font(bold_font());
  t->set_font_size(px);
  t->set_color(c);
  t->set_alignment(eng::text_anchor::middle_center);
  t->set_wrap(true);
  t->set_raycast_target(false);
  t->set_text(s);
  return t;
}

// The caption box is 24 units smaller than the button each way, 456x116 for a 480x140 button, and
// sits 5 units up, half the lip's 10, to centre on the face.
object* button(const char* name, object* parent, vec2 pos, vec2 size, color top, color bottom,
               const std::string& caption, std::function<void()> on_click) {
  object* o = node(name, parent, pos, size);
  panel_look l;
  l.width = static_cast<int>(size.x);
  l.height = static_cast<int>(size.y);
  l.radius = 34;
  l.rim_width = 5;
  l.lip = 10;
  l.gloss = true;
  l.rim = uc::ink;
  l.top = top;
  l.bottom = bottom;
  o->add_component<eng::ui_image>()->set_texture(panel_texture(l));
  auto* b = o->add_component<eng::ui_button>();
  b->pressed_color = color(0.82f, 0.82f, 0.82f, 1);
  b->on_click.add_listener(std::move(on_click));
  text(o, "face", vec2(0, 5), vec2(size.x - 24, size.y - 24), caption, 48, color::white());
  return o;
}

}  // namespace

void build_privacy_scene() {
  object* cam = eng::scene::create_object("Main Camera");
  cam->tag = "MainCamera";
  auto* c = cam->add_component<eng::camera>();
  c->orthographic = true;
  c->background_color = color::hex(0x221d36);

  object* root = eng::scene::create_object("privacy_canvas");
  auto* cv = root->add_component<eng::canvas>();
  cv->set_reference_resolution(vec2(1920, 1080));
  cv->set_match_width_or_height(0.5f);
  root->add_component<eng::rect_transform>();
  // Both click callbacks capture this raw pointer, so the component must live as long as the
  // buttons; all of them sit under the same root.
  auto* screen = root->add_component<game::privacy_screen>();
  // Configuration: where the full policy lives.
  if (eng::host::options().autoplay) screen->auto_accept_after = 0.6f;
  screen->read_more_link = "https://brakmoor.example/privacy";

  object* card = node("notice", root, vec2(0, 60), vec2(1300, 620));
  // The texture repeats the node's 1300x620, so a change of the card's size belongs in both places
  // or the picture is stretched.
  panel_look pl;
  pl.width = 1300;
  pl.height = 620;
  pl.radius = 40;
  pl.rim_width = 6;
  pl.top = color::hex(0x3b3357);
  pl.bottom = color::hex(0x221d36);
  pl.rim = color::hex(0xffc83d);
  card->add_component<eng::ui_image>()->set_texture(panel_texture(pl));
  text(card, "title", vec2(0, 210), vec2(1200, 120), "Before you ride", 84, uc::gold);
  text(card, "body", vec2(0, 20), vec2(1160, 260),
       "Brakmoor counts a few anonymous game events (runs, adverts watched, races) to learn what to make "
       "better. Nothing is sent until you accept. You can read the full policy at any time.",
       40, uc::paper);
  // With positions as centres, this button spans x -500 to -20 and the next one 40 to 520, which
  // leaves a gap of 60.
  object* accept = button("accept", root, vec2(-260, -380), vec2(480, 140), color::hex(0x8fe35a),
                          color::hex(0x3ca02c), "Accept", [screen] { screen->press_skip(); });
  screen->btnTR = accept;
  button("read_more", root, vec2(280, -380), vec2(480, 140), color::hex(0x6ec3ff), color::hex(0x2f74d0),
         "Read more", [screen] { screen->open_read_more(); });

  // The white cover the notice fades in from (and out to); it keeps taps off the controls while drawn.
  object* fade = stretch("fader", root);
  auto* f = fade->add_component<eng::ui_image>();
  f->set_color(color::white());
  screen->fader = f;
}

void register_privacy_scene() { eng::scene_manager::register_scene("privacy_screen", build_privacy_scene); }

}  // namespace content
