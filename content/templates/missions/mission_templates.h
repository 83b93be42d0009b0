#pragma once
// The mission templates and the director's template lists with their fixed roles. Templates are static:
// they outlive every scene, so the director keeps plain pointers to them.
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

}  // namespace content
