#pragma once
// The bridge from the service panels to the screen: an interface layer of the render system that draws
// them last, above the game's own interface, with the 2D quad batch and the default font. install() puts
// it in force (the desktop services call it); the panels reach it through overlay_draw.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/interface_layer.h"
#include "engine/render/quad_batch.h"
#include "engine/services/overlay_draw.h"

namespace eng {

class overlay_layer : public interface_layer, public overlay_painter {
 public:
  // After every other interface layer.
  static constexpr int layer_order = 1 << 30;

  // Registers the one layer with the render system and puts it in force as the pulling overlay painter.
  static void install();
  static overlay_layer& instance();

  void draw_interface(quad_batch& batch) override;

  void backdrop(vec2 screen) override;
  void box(const overlay_rect& r, float shade) override;
  void label(const overlay_rect& r, std::string_view text) override;

  // Label text height as a share of its rectangle's height, and its bounds in pixels.
  static float text_height(const overlay_rect& r);

 private:
  overlay_layer() = default;
  quad_batch* batch_ = nullptr;
  // Reused every frame, so drawing allocates nothing in steady state.
  std::u32string codepoints_;
  std::vector<quad_vertex> glyph_quads_;
};

}  // namespace eng
