// The services registry, the queue of posted callbacks, and the frame system that delivers them and runs
// the desktop panels. use_desktop() is in services_desktop.cpp, so code that only needs the fakes (the
// test runner) links none of the desktop services or the drawing behind their panels.
#include "engine/services/services.h"

#include <cctype>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/runtime.h"
#include "engine/services/fake_services.h"
#include "engine/services/overlay_draw.h"
#include "engine/services/service_overlay.h"
#include "engine/settings/settings.h"

namespace eng {
namespace {

struct registry {
  std::unique_ptr<advert_service> adverts = std::make_unique<fake_adverts>();
  std::unique_ptr<games_platform_service> games = std::make_unique<fake_games_platform>();
  std::unique_ptr<analytics_service> analytics = std::make_unique<fake_analytics>();
  std::unique_ptr<share_service> share = std::make_unique<fake_share>();
  std::unique_ptr<link_service> links = std::make_unique<fake_links>();
  // Topmost first: the advert covers the board.
  std::vector<service_overlay*> overlays;

  std::vector<std::function<void()>> queue;
  std::vector<std::function<void()>> work;
  unsigned generation = 0;
  bool delivering = false;
  bool closed_this_frame = false;
};

registry& reg() {
  static registry r;
  return r;
}

bool overlay_showing() {
  auto& r = reg();
  if (r.adverts->is_showing()) return true;
  for (auto* o : r.overlays)
    if (o->overlay_showing()) return true;
  return false;
}

class services_system : public frame_system {
 public:
  void deliver_events() override {
    auto& r = reg();
    const bool before = overlay_showing();
    const vec2 screen_size(static_cast<float>(screen::width()), static_cast<float>(screen::height()));
    const float dt = time::unscaled_delta_time();
    bool taken = false;
    // Index loop: a panel's tick may not replace the services, but stay safe if a future one does.
    for (std::size_t i = 0; i < r.overlays.size(); ++i) {
      service_overlay* o = r.overlays[i];
      const bool showing = o->overlay_showing();
      o->overlay_tick(dt,
                      taken ? overlay_pointer::none(screen_size) : overlay_pointer::from_input(screen_size));
      taken = taken || showing;
    }
    services::deliver_posted();
    if (before && !overlay_showing()) reg().closed_this_frame = true;
  }
  void end_frame(float) override { reg().closed_this_frame = false; }
  void draw() override {
    if (!overlay_draw::painter_pulls()) services::draw_overlays();
  }
  void on_reset() override {
    services::clear_posted();
    reg().closed_this_frame = false;
  }
};

// Registered once, the first time the services are touched; it stays for the life of the process (the
// runtime keeps systems across resets).
void ensure_system() {
  static services_system sys;
  static bool added = false;
  if (added) return;
  added = true;
  // After the interface's own events in the same phase, and drawn after everything else.
  runtime::add_system(&sys, system_order::services);
}

template <class T>
T& with_system(T& t) {
  ensure_system();
  return t;
}

}  // namespace

advert_service& services::adverts() { return with_system(*reg().adverts); }
games_platform_service& services::games_platform() { return with_system(*reg().games); }
analytics_service& services::analytics() { return with_system(*reg().analytics); }
share_service& services::share() { return with_system(*reg().share); }
link_service& services::links() { return with_system(*reg().links); }

void services::use_fakes() {
  set(std::make_unique<fake_adverts>(), std::make_unique<fake_games_platform>(),
      std::make_unique<fake_analytics>(), std::make_unique<fake_share>(), std::make_unique<fake_links>());
}

void services::set(std::unique_ptr<advert_service> a, std::unique_ptr<games_platform_service> g,
                   std::unique_ptr<analytics_service> an, std::unique_ptr<share_service> s,
                   std::unique_ptr<link_service> l) {
  ensure_system();
  auto& r = reg();
  // Posted answers may point at the services being replaced.
  clear_posted();
  r.overlays.clear();
  // A missing one falls back to a fake so callers never see a null service.
  r.adverts = a ? std::move(a) : std::make_unique<fake_adverts>();
  r.games = g ? std::move(g) : std::make_unique<fake_games_platform>();
  r.analytics = an ? std::move(an) : std::make_unique<fake_analytics>();
  r.share = s ? std::move(s) : std::make_unique<fake_share>();
  r.links = l ? std::move(l) : std::make_unique<fake_links>();
  if (auto* o = dynamic_cast<service_overlay*>(r.adverts.get())) r.overlays.push_back(o);
  if (auto* o = dynamic_cast<service_overlay*>(r.games.get())) r.overlays.push_back(o);
  r.closed_this_frame = false;
}

bool services::blocks_input() { return overlay_showing() || reg().closed_this_frame; }

void services::draw_overlays() {
  auto& r = reg();
  bool any = false;
  for (auto* o : r.overlays) any = any || o->overlay_showing();
  if (!any) return;
  overlay_painter* p = overlay_draw::painter();
  const vec2 size(static_cast<float>(screen::width()), static_cast<float>(screen::height()));
  if (p) p->begin(size);
  // Bottom first, so the topmost panel (the advert) ends up above the board.
  for (auto it = r.overlays.rbegin(); it != r.overlays.rend(); ++it)
    if ((*it)->overlay_showing()) (*it)->overlay_draw();
  if (p) p->end();
}

bool services::is_openable_scheme(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https" || scheme == "file";
}

bool services::open_link(std::string_view setting_key, std::string_view fallback) {
  std::string url = settings::get_string(setting_key);
  if (!url.empty() && !is_openable_scheme(url)) {
    // The value itself stays out of the log: a setting is outside input and may hold anything.
    log::warning("services: the link setting '" + std::string(setting_key) +
                 "' is not an http, https or file address; the default address is opened");
    url.clear();
  }
  if (url.empty()) url.assign(fallback);
  if (url.empty()) {
    log::warning("services: no address for the link '" + std::string(setting_key) + "'");
    return false;
  }
  return links().open(url);
}

void services::post(std::function<void()> fn) {
  ensure_system();
  if (fn) reg().queue.push_back(std::move(fn));
}

void services::deliver_posted() {
  auto& r = reg();
  if (r.delivering || r.queue.empty()) return;  // a callback asking for delivery gets it next frame
  r.delivering = true;
  r.work.swap(r.queue);
  const unsigned gen = r.generation;
  for (std::size_t i = 0; i < r.work.size(); ++i) {
    r.work[i]();
    if (r.generation != gen) break;  // the services were replaced: the rest answer for ones now gone
  }
  r.work.clear();
  r.delivering = false;
}

void services::clear_posted() {
  auto& r = reg();
  r.queue.clear();
  ++r.generation;
}

}  // namespace eng
