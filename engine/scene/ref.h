#pragma once
// Weak references to scene objects and components. A ref tests false once its target is destroyed;
// a dead ref then compares equal to an empty ref and to every other dead ref.
#include <cassert>
#include <cstddef>
#include <type_traits>

namespace eng {

// Shared between a target and its refs; freed when the last of them lets go. Single-threaded by
// contract (scene objects live on the game thread), so the count is a plain int.
struct life_token {
  int refs = 1;
  bool alive = true;
};

inline void token_retain(life_token* t) {
  if (t) ++t->refs;
}
inline void token_release(life_token* t) {
  if (t && --t->refs == 0) delete t;
}

// Base of everything a ref can point at.
class tracked {
 public:
  tracked() : token_(new life_token) {}
  tracked(const tracked&) = delete;
  tracked& operator=(const tracked&) = delete;
  virtual ~tracked() {
    token_->alive = false;
    token_release(token_);
  }
  life_token* life() const { return token_; }

 private:
  life_token* token_;
};

template <class T>
class ref {
 public:
  ref() noexcept = default;
  ref(std::nullptr_t) noexcept {}
  ref(T* p) : ptr_(p), tok_(p ? static_cast<const tracked*>(p)->life() : nullptr) { token_retain(tok_); }
  ref(T& p) : ref(&p) {}
  ref(const ref& o) : ptr_(o.ptr_), tok_(o.tok_) { token_retain(tok_); }
  ref(ref&& o) noexcept : ptr_(o.ptr_), tok_(o.tok_) {
    o.ptr_ = nullptr;
    o.tok_ = nullptr;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  ref(const ref<U>& o) : ptr_(o.raw_unchecked()), tok_(o.token()) {
    token_retain(tok_);
  }
  ~ref() { token_release(tok_); }
  ref& operator=(const ref& o) {
    token_retain(o.tok_);
    token_release(tok_);
    ptr_ = o.ptr_;
    tok_ = o.tok_;
    return *this;
  }
  ref& operator=(ref&& o) noexcept {
    if (this != &o) {
      token_release(tok_);
      ptr_ = o.ptr_;
      tok_ = o.tok_;
      o.ptr_ = nullptr;
      o.tok_ = nullptr;
    }
    return *this;
  }
  ref& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  void reset() {
    token_release(tok_);
    ptr_ = nullptr;
    tok_ = nullptr;
  }

  bool alive() const { return tok_ && tok_->alive; }
  explicit operator bool() const { return alive(); }
  // Using a dead ref is a programming error.
  T* get() const {
    assert(alive() && "dead eng::ref used");
    return alive() ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // The target, or nullptr when it is gone.
  T* try_get() const { return alive() ? ptr_ : nullptr; }

  bool operator==(const ref& o) const {
    bool a = alive(), b = o.alive();
    if (!a || !b) return a == b;
    return ptr_ == o.ptr_;
  }
  bool operator==(std::nullptr_t) const { return !alive(); }
  bool operator==(const T* p) const { return p ? (alive() && ptr_ == p) : !alive(); }

  T* raw_unchecked() const { return ptr_; }
  life_token* token() const { return tok_; }

 private:
  T* ptr_ = nullptr;
  life_token* tok_ = nullptr;
};

// A ref of a derived type, empty when the target is gone or of another type.
template <class U, class T>
ref<U> ref_cast(const ref<T>& r) {
  return ref<U>(dynamic_cast<U*>(r.try_get()));
}

}  // namespace eng
