#pragma once
// A stand-in for an operation whose class is still being completed: it says so once a run, so a missing
// piece shows in the log instead of passing silently.
#include <string_view>

namespace game {

// Logs "<what> is not built yet" the first time it is called with that text.
void not_built_yet(std::string_view what);

}  // namespace game
