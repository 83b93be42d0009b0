#pragma once
// Pictures drawn by code for the promotion of the studio's other game (the full-screen promotion's four
// layers and the main menu's icons) and for the heroism bar's fill.
#include <memory>

namespace eng {
class texture2d;
}  // namespace eng

namespace content {

// The promotion's layers, back to front: 0 the sky with its sun, 1 the far isles, 2 the balloon,
// 3 the near clouds. Each is made once and shared; transparent where the layers behind show through.
std::shared_ptr<eng::texture2d> promo_layer_texture(int layer);
// The menu's promotion icon; two looks (day and dusk), chosen by variant % 2.
std::shared_ptr<eng::texture2d> promo_icon_texture(int variant);
// The heroism bar's fill, clamped: its left column is the colour a filled bar shows, everything right of
// the first tenth the empty colour. The upper half is the bar's, the lower half its preview mask's. Drawn
// with a texture scale of (10, 0.5) it shows a bar filled to f at the texture offset (-10 f, 0.5) and the
// mask at (-10 f, 0).
std::shared_ptr<eng::texture2d> heroism_fill_texture();

}  // namespace content
