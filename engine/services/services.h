#pragma once
// Outside services: adverts, a games platform, analytics, a share sheet and a link opener. Each is an
// interface with a desktop implementation and a test fake, chosen at start. Callbacks run on the game thread
// with the interface events of a later frame, never inside the call that started them. Services create no
// scene objects (a level reset must not remove them).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class ad_result { finished, skipped, failed };

class advert_service {
 public:
  virtual ~advert_service() = default;
  virtual void initialize(std::string_view game_id, bool test_mode) = 0;
  virtual bool is_supported() const = 0;
  virtual bool is_initialized() const = 0;
  virtual bool is_ready(std::string_view placement) const = 0;
  // A placement that is not ready answers failed (later, like every result).
  virtual void show(std::string_view placement, std::function<void(ad_result)> on_result) = 0;
  virtual bool is_showing() const = 0;
  virtual void clear_cache() = 0;
};

class games_platform_service {
 public:
  virtual ~games_platform_service() = default;
  virtual void activate() = 0;
  virtual void sign_in(std::function<void(bool ok)> done) = 0;
  virtual bool is_signed_in() const = 0;
  virtual void report_score(long long score, std::string_view board_id,
                            std::function<void(bool ok)> done) = 0;
  virtual void show_leaderboard(std::string_view board_id) = 0;
  virtual void sign_out() = 0;
};

class analytics_service {
 public:
  using params = std::vector<std::pair<std::string, std::string>>;
  virtual ~analytics_service() = default;
  virtual void custom_event(std::string_view name, const params& parameters = {}) = 0;
};

class share_service {
 public:
  virtual ~share_service() = default;
  virtual void share_image(const std::string& image_path, std::string_view subject,
                           std::string_view text) = 0;
};

class link_service {
 public:
  virtual ~link_service() = default;
  virtual bool open(std::string_view url) = 0;
};

// The services in force. Until one of the use_* calls, the fakes are in force (tests need no set-up).
class services {
 public:
  static advert_service& adverts();
  static games_platform_service& games_platform();
  static analytics_service& analytics();
  static share_service& share();
  static link_service& links();

  // The desktop implementations (the game binary calls this at start).
  static void use_desktop();
  // Fresh fakes (test_runner state); see fake_services.h to drive them.
  static void use_fakes();
  static void set(std::unique_ptr<advert_service> a, std::unique_ptr<games_platform_service> g,
                  std::unique_ptr<analytics_service> an, std::unique_ptr<share_service> s,
                  std::unique_ptr<link_service> l);

  // True while a service panel (the desktop advert, the desktop board) covers the screen, and for the rest
  // of the frame in which one closed, so the click that closed it does not reach the game. Game input code
  // (taps, holds, the back key) ignores the finger while this is true.
  static bool blocks_input();

  // Draws the panels that are showing (the board first, the advert above it) through the installed
  // overlay painter; see overlay_draw.h for who calls it and when. Does nothing when none is showing.
  static void draw_overlays();

  // Opens the outside link whose address is kept in the settings under setting_key, or fallback when the
  // key is absent or empty. A stored address that is not http, https or file is refused with a warning and
  // the fallback is opened instead, so a damaged setting cannot send the player somewhere else. The opener
  // in force decides the rest (the desktop one opens only http, https and the game's own files).
  static bool open_link(std::string_view setting_key, std::string_view fallback);
  // Whether an address names one of the schemes the game opens (http, https, file; any case).
  static bool is_openable_scheme(std::string_view url);

  // Queues a callback for the next delivery of interface and service events. Replacing the services (set,
  // use_*) drops what is still queued: pending answers belong to the services that made them.
  static void post(std::function<void()> fn);
  // Frame loop: runs what was posted before this call (what those post runs next time).
  static void deliver_posted();
  static void clear_posted();
};

}  // namespace eng
