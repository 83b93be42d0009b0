#pragma once
// The playing state of one clip inside an `animation`: its time, speed, wrap mode and blend weight.
// States are owned by their animation and live until their clip is removed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_clip.h"

namespace eng {

class animation_state {
 public:
  animation_state(const animation_state&) = delete;
  animation_state& operator=(const animation_state&) = delete;

  const std::string& name() const { return name_; }
  const anim_clip& clip() const { return *clip_; }

  // Seconds into the clip. Once stays within [0, length]; loop and ping-pong keep counting, so
  // normalized_time() counts the passes. A time set (or a play) shows in the frame it is made: the
  // state first advances in the next frame.
  float time() const { return static_cast<float>(time_); }
  void set_time(float seconds);
  // time / length (0 for a clip of length 0).
  float normalized_time() const;
  void set_normalized_time(float t);
  // Negative plays backwards; a play from the rewound state then starts at the end.
  float speed() const { return speed_; }
  void set_speed(float s);
  float length() const { return clip_->length(); }
  // Starts as the clip's wrap mode.
  anim_wrap wrap_mode() const { return wrap_; }
  void set_wrap_mode(anim_wrap w) { wrap_ = w; }
  // The blend weight: playing states mix by weight, normalised over the states that animate each value.
  float weight() const { return weight_; }
  // Cancels a fade under way.
  void set_weight(float w);
  // Playing: advanced every frame and applied. Switching it off pauses it where it is; play() or
  // set_enabled(true) goes on from there.
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // A cross-fade is moving the weight.
  bool fading() const { return fading_; }

  // The time at which the clip is sampled now (the wrap mode applied).
  float sample_time() const;

 private:
  friend class animation;
  animation_state(std::string name, std::shared_ptr<const anim_clip> clip);
  // Stops and rewinds; the pose stays as last applied.
  void halt();

  std::string name_;
  std::shared_ptr<const anim_clip> clip_;
  double time_ = 0;
  float speed_ = 1;
  float weight_ = 1;
  anim_wrap wrap_;
  bool enabled_ = false;
  bool fading_ = false;
  bool stop_when_faded_ = false;  // a fade to 0 ends the state
  bool ended_ = false;            // once reached its end this frame; stops after the pose is applied
  float fade_target_ = 0;
  float fade_rate_ = 0;                // weight per second of scaled time
  std::int64_t time_frame_ = -1;       // frame of the last request that set the time: not advanced then
  std::int64_t fade_frame_ = -1;       // frame a fade began: its weight first moves in the next frame
  std::vector<int> binding_of_track_;  // the animation's binding index for each track of the clip
  std::uint64_t bound_revision_ = 0;   // the clip's structure_revision() when mapped
};

}  // namespace eng
