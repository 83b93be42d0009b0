#pragma once
// The interface's layout blocks shared by the scenes' builders: a rectangle placed on the reference canvas
// (anchored, centred on its pivot) and one that fills its parent.
#include "engine/core/types.h"

namespace eng {
class object;
}  // namespace eng

namespace content {

eng::object* node(const char* name, eng::object* parent, eng::vec2 pos = eng::vec2(0),
                  eng::vec2 size = eng::vec2(100), eng::vec2 anchor = eng::vec2(0.5f));
eng::object* stretch(const char* name, eng::object* parent);

}  // namespace content
