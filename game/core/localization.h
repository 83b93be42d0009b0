#pragma once
// Text lookup by key in the selected language, and the refresh of every registered text when the
// language changes. Any code may write `selected_lang` (the selector, the stored settings at start-up):
// the change takes effect once, in the next frame of this component. `set_lang_N` switches at once and
// stores the choice.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/frame_order.h"

namespace game {

class get_string;

class localization : public eng::component {
 public:
  // One text resource name per language ("lang/english"); the index is the language's number.
  std::vector<std::string> all;
  int selected_lang = 0;
  // The loaded language's lines ("key;text").
  std::vector<std::string> text;
  // Every registered text component, in registration order.
  std::vector<eng::ref<get_string>> texts;

  void awake() override;
  // Early, so texts refreshed by a switch are right before anything draws or reads them this frame.
  int execution_order() const override { return order_of(frame_order::localization); }
  // The language switch: a changed, valid selected_lang is loaded and every text refreshed; an invalid
  // one is put back.
  void update() override;

  // Loads the lines of all[selected_lang].
  void set_lang();
  // The key's text, or "$" and the key when it has none (logged once per key).
  std::string find_string(std::string_view key) const;
  // The same in another language's table, read afresh.
  std::string find_string_in_lang(std::string_view key, int language) const;
  // Selects, loads, refreshes and stores at once when the index differs from the loaded one.
  void set_lang_N(int index);
  // The next language, wrapping.
  void next_lang();
  // Selects the language whose "systemLanguage" is the device's; no change when none is.
  void set_systemLanguage();
  // Drops destroyed texts, then rebuilds every remaining one (inactive ones included).
  void update_texts();

  int loaded_lang() const { return old_selected_lang_; }

 private:
  static std::vector<std::string> split_lines(const std::string& src);
  static bool lookup(const std::vector<std::string>& lines, std::string_view key, std::string& out);
  void report_missing(std::string_view key) const;

  int old_selected_lang_ = 0;
  mutable std::vector<std::string> reported_;
};

}  // namespace game
