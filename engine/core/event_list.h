#pragma once
// A list of handlers bound by scene code. An empty list does nothing; a handler added while the list
// is being invoked runs from the next invoke on.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class event_list {
 public:
  using handler = std::function<void(Args...)>;

  void add_listener(handler h) { handlers_.push_back(std::move(h)); }
  void remove_all_listeners() {
    if (invoking_ > 0) cleared_ = true;
    handlers_.clear();
  }
  std::size_t listener_count() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  void invoke(Args... args) {
    std::size_t n = handlers_.size();
    ++invoking_;
    for (std::size_t i = 0; i < n && i < handlers_.size(); ++i) {
      // Copy: the handler may clear or grow the list.
      handler h = handlers_[i];
      if (h) h(args...);
      if (cleared_) break;
    }
    if (--invoking_ == 0) cleared_ = false;
  }

 private:
  std::vector<handler> handlers_;
  int invoking_ = 0;
  bool cleared_ = false;
};

}  // namespace eng
