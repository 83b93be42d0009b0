#pragma once
// A call into a part of the game that is not built yet: it logs one information line per named piece,
// the first time the game reaches it, so a run shows what it passed over.
namespace game {

class stand_in {
 public:
  // `what` names the missing piece; a string literal (kept by address).
  static void say(const char* what);
  // Forgets what was said (tests).
  static void reset();
};

}  // namespace game
