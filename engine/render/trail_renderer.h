#pragma once
// A ribbon left behind a moving object: a point is added whenever the object has moved min_vertex_distance
// since the last one, each point lives `time` seconds of scaled time, and the ribbon is built facing the
// camera, its width and colour blended from start (newest) to end (oldest). Drawn in world space with
// the default "transparent" material unless one is set. Points keep ageing while emitting is off.
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

class trail_renderer : public renderer {
 public:
  float time = 1.0f;
  float start_width = 1.0f;
  float end_width = 0.0f;
  eng::color start_color = eng::color::white();
  eng::color end_color{1.0f, 1.0f, 1.0f, 0.0f};
  float min_vertex_distance = 0.1f;
  bool emitting = true;
  // Destroys its object once the trail is empty after having had points.
  bool autodestruct = false;

  // Removes every point.
  void clear();
  int position_count() const { return static_cast<int>(points_.size()); }
  vec3 get_position(int i) const;

  eng::mesh* geometry(const view_info& view) override;
  bool world_space() const override { return true; }
  bool advances() const override { return true; }
  void advance(float dt) override;
  std::shared_ptr<eng::material> default_material() const override;

 protected:
  void on_enable() override;

 private:
  struct point {
    vec3 position;
    float age;
  };
  std::vector<point> points_;
  eng::mesh mesh_{"trail"};
  std::vector<vec3> v_;
  std::vector<vec2> uv_;
  std::vector<eng::color> c_;
  std::vector<std::uint32_t> idx_;
  bool had_points_ = false;
};

}  // namespace eng
