#pragma once
// The interface's looks, drawn by code: rounded panels and buttons with a gradient, a rim and a raised
// lip, round badges, and the fonts. Textures are made at the size they show (one texel per reference
// pixel), so corners keep their shape; each look is made once and shared, a panel when it is first drawn.
#include <memory>

#include "engine/core/types.h"

namespace eng {
class font;
class texture2d;
}  // namespace eng

namespace content {

struct panel_look {
  int width = 400, height = 120;
  int radius = 28;
  eng::color top{1, 1, 1, 1};
  eng::color bottom{0.8f, 0.8f, 0.8f, 1};
  eng::color rim{0, 0, 0, 1};
  int rim_width = 4;
  // Pixels of darker lip under the face (a button standing out of the screen); 0 for a flat panel.
  int lip = 0;
  // A light band over the upper half of the face.
  bool gloss = false;
};

std::shared_ptr<eng::texture2d> panel_texture(const panel_look& look);
// A filled disc with a rim, size x size.
std::shared_ptr<eng::texture2d> disc_texture(int size, eng::color fill, eng::color rim, int rim_width);
// A soft horizontal band, transparent at its top and bottom edges (behind titles and the banner text).
std::shared_ptr<eng::texture2d> band_texture(eng::color c);

// The interface's heavy face; the default font when no bold face is installed.
std::shared_ptr<eng::font> bold_font();

// Colours of the interface.
namespace ui_colors {
inline constexpr eng::color ink = eng::color::hex(0x1d1a2b);
inline constexpr eng::color paper = eng::color::hex(0xfff6e0);
inline constexpr eng::color gold = eng::color::hex(0xffc83d);
inline constexpr eng::color orange = eng::color::hex(0xf07a1a);
inline constexpr eng::color sky = eng::color::hex(0x2f8fe0);
}  // namespace ui_colors

}  // namespace content
