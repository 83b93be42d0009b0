#include "engine/render/mesh_renderer.h"

namespace eng {

mesh* mesh_renderer::geometry(const view_info&) { return mesh_.get(); }

}  // namespace eng
