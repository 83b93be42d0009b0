#pragma once
// Rewarded adverts on a desktop: a placement becomes ready a short load after initialisation (and again after
// each show or cache clear), and show() opens the simulated panel (advert_panel) that answers finished after
// its countdown or skipped on its skip control.
//
// Failing on purpose (to try the game's no-advert paths): the environment variable BRAK_ADS_FAIL=1, or the
// settings key "dev_ads_fail" set to 1. Then no placement is ever ready and every show answers failed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/advert_panel.h"
#include "engine/services/service_overlay.h"
#include "engine/services/services.h"

namespace eng {

class desktop_adverts : public advert_service, public service_overlay {
 public:
  static constexpr float load_seconds = 1.5f;
  static constexpr float advert_seconds = 5.0f;
  static constexpr const char* fail_setting = "dev_ads_fail";

  void initialize(std::string_view game_id, bool test_mode) override;
  bool is_supported() const override { return true; }
  bool is_initialized() const override { return initialized_; }
  bool is_ready(std::string_view placement) const override;
  void show(std::string_view placement, std::function<void(ad_result)> on_result) override;
  bool is_showing() const override { return panel_.is_open(); }
  void clear_cache() override;

  void overlay_tick(float unscaled_dt, const overlay_pointer& pointer) override;
  bool overlay_showing() const override { return panel_.is_open(); }
  void overlay_draw() override;

  // Development builds always run in test mode, whatever the game asked for.
  bool test_mode() const { return test_mode_; }
  const std::string& game_id() const { return game_id_; }
  const advert_panel& panel() const { return panel_; }
  static bool failing();

 private:
  struct placement_load {
    std::string name;
    double ready_at;
  };
  double ready_at(std::string_view placement) const;
  void reload(std::string_view placement);
  void answer(ad_result r);

  bool initialized_ = false;
  bool test_mode_ = false;
  std::string game_id_;
  double all_ready_at_ = 0;
  std::vector<placement_load> loads_;
  std::function<void(ad_result)> on_result_;
  advert_panel panel_;
};

}  // namespace eng
