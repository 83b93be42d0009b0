#pragma once
// Fades, disables or lets the pointer through a whole branch of the interface at once. Groups nest: alpha
// multiplies down the hierarchy, and interactable and blocks_raycasts are and-ed, unless a group ignores
// the groups above it.
#include "engine/scene/component.h"

namespace eng {
class transform;
}

namespace eng {

class canvas_group : public component {
 public:
  float alpha() const { return alpha_; }
  // Clamped to [0, 1].
  void set_alpha(float a) { alpha_ = a < 0 ? 0.0f : (a > 1 ? 1.0f : a); }
  // Buttons and scroll views below answer the pointer.
  bool interactable() const { return interactable_; }
  void set_interactable(bool on) { interactable_ = on; }
  // Graphics below can be hit; when false the pointer passes through them to what lies beneath.
  bool blocks_raycasts() const { return blocks_raycasts_; }
  void set_blocks_raycasts(bool on) { blocks_raycasts_ = on; }
  bool ignore_parent_groups() const { return ignore_parent_groups_; }
  void set_ignore_parent_groups(bool on) { ignore_parent_groups_ = on; }

  // The groups at and above t, combined: whether the pointer may act on what sits at t.
  static bool allows_interaction(const eng::transform& t);

  void awake() override;
  void on_destroy() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

}  // namespace eng
