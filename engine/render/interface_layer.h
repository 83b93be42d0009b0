#pragma once
// What draws over the 3D view after every camera: the interface toolkit's canvases, the service panels.
// A layer registers itself with render_system::add_interface_layer and is called once per drawn frame
// (and once more for a screenshot) with the frame's 2D batch already begun in screen pixels.
namespace eng {

class quad_batch;

class interface_layer {
 public:
  virtual ~interface_layer() = default;
  // Adds this layer's quads (and any 3D pieces through quad_batch::draw_renderer). The batch is flushed
  // after the last layer; a layer never calls begin() or end() itself.
  virtual void draw_interface(quad_batch& batch) = 0;
};

}  // namespace eng
