#pragma once
// The mission templates and the director's template lists with their fixed roles. Templates are static:
// they outlive every scene, so the director keeps plain pointers to them.
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class prefab;
}
namespace game {
class levels;
}

namespace content {

const eng::prefab& mission_template(const char* name);
// all_missions, turn_missions, basic_missions and bosses_missions as the director's roles need them, and
// a zone queue of 15 zone parts.
void fill_mission_lists(game::levels& lv);

// The template for a mission name (a template's name or the mission component it carries, "mt_turn" being
// the right-hand connector), or nullptr; logs nothing.
const eng::prefab* find_mission_template(std::string_view name);
// The first name of the list that names no mission, or empty when all do.
std::string unknown_mission(const std::vector<std::string>& names);
// With --missions on the command line: the director's queue becomes those missions, so the first frame
// starts them instead of the tavern.
void apply_mission_flag(game::levels& lv);

}  // namespace content
