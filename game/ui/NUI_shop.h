#pragma once
// The rider shop: a vertical list of the riders' names that springs to the selected one, a turning 3D
// preview of it that a sideways drag spins, and the controls of its state. A rider is earned in three
// steps: its price in crowns owned, then a full heroism bar (on the run-end screen, or here for adverts),
// which makes it the next race's rival; a won race hands it over at the next opening. Owned riders can be
// taken as the hero's.
//
// A label's colour carries its rider's state and is read back to choose the controls: not owned
// (0.5, 0.5, 0.5, 0.5), red below 0.55, locked; the hero's (0.898, 0.341, 0.156, 1); owned and free to take
// (1, 1, 1, 1), red above 0.9.
//
// Positions (n riders, row height s, selection k counted from 1): label i at s n / 2 - s / 2 - s i; the
// list centres label k when it stands at s / 2 + s (k - 1) - s n / 2.
//
// Index: fields / opening / selection / the shop's heroism bar / frame
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class mesh_renderer;
class object;
class rect_transform;
class scroll_rect;
class ui_text;
}  // namespace eng

namespace game {

class NUI_elements;
class get_string;

class NUI_shop : public eng::component {
 public:
  // ---- fields ----
  eng::ref<eng::object> content;                 // scene: the preview's parent
  eng::ref<eng::object> cur_skin;                // the preview shown
  eng::ref<eng::rect_transform> _SR_controller;  // scene: the preview view's content; its x spins the preview
  eng::ref<eng::rect_transform> shop_skins;      // scene: the labels, one per rider in the shop's order
  eng::ref<eng::scroll_rect> _SR;                // scene: the list's vertical view
  eng::ref<eng::scroll_rect> _PREV_SR;           // scene: the preview's sideways view
  eng::ref<NUI_elements> accept_btn;             // scene: take the rider on show
  eng::ref<NUI_elements> back_btn;               // scene: out of the shop
  eng::ref<NUI_elements> crown_lock;             // scene: price owned, not won yet
  eng::ref<NUI_elements> crown_lock_crown;       // scene: price not owned; child 0 the "owned/price" text
  eng::ref<NUI_elements> crown_lock_progress;    // scene: the shop's heroism bar panel
  eng::ref<NUI_elements> crown_lock_add_btn;     // scene: asks for the progress advert
  eng::ref<get_string> crown_lock_progress_lable;
  eng::ref<eng::mesh_renderer> MR, MR_mask;  // scene: the bar and its advert-preview mask
  float skin_txt_size = 60;
  int selected_skin = 1;  // counted from 1; may stand one past either end while the list is dragged there
  float select_hold = 0;  // seconds left of a label tap's glide
  bool loaded = false;
  float lerp_score = 0, old_score = 0, max_score = 0;
  float lerp_add_progress = 0;
  float lerp = 1;  // 1 at rest; below 1 the fill after an advert
  eng::ref<eng::object> op_preview;

  // ---- opening (open_shop calls load_shop then set_shop) ----
  // Makes the labels, once.
  void load_shop();
  // Hands over a won rider, colours the labels, centres and shows the selection.
  void set_shop();
  void reset_shop();
  // The preview and every label gone; the next load_shop makes the labels again.
  void clear_shop();

  // ---- selection ----
  // The rider on show becomes the hero's rider (the hero rebuilt with it) and the shop is stored.
  void select_this();
  // A tap on the label at this index among the labels.
  void select_label(int index);
  void reload_preview_skin();
  int label_count() const;
  // The list height that centres selection k (from 1).
  float target_height(int k) const;
  // The text colour of label k (from 1); false outside the list.
  bool label_color(int k, eng::color& out) const;

  // ---- the shop's heroism bar ----
  void prepare_progressor();
  // The shop's share of a finished progress advert (the run-end screen's bar hands it over).
  void reward_progressor();
  // A full bar: the rider on show becomes the next race's rival and the challenge is shown.
  void newchar_progressor();

  // ---- frame ----
  void update() override;
  void late_update() override;

 private:
  bool open() const;
  float step_score4add() const;
  void draw_bar(float shown);
};

// On each list label: a tap selects its rider.
class NUI_skin_select_this : public eng::component {
 public:
  eng::ref<NUI_shop> owner;
  void select_this();
};

}  // namespace game
