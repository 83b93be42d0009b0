#include "engine/physics/physics_world.h"

// Index: Bullet setup / registration / structural changes / pose sync / steps and write-back /
// trigger contacts / queries
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/bullet_memory.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace eng {
namespace {

// Bullet objects carry which of ours they stand for.
constexpr int k_collider = 1;
constexpr int k_body = 2;
// Casts of unbounded length stop here: far beyond any stretch of road, near enough for float tests.
constexpr float k_far = 1.0e5f;

btVector3 to_bt(vec3 v) { return btVector3(v.x, v.y, v.z); }
vec3 to_vec(const btVector3& v) { return vec3(v.x(), v.y(), v.z()); }
btQuaternion to_bt(quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
quat to_quat(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }
btTransform to_bt(vec3 p, quat q) { return btTransform(to_bt(q), to_bt(p)); }

collider* collider_of(const btCollisionObject* o) {
  return o->getUserIndex() == k_collider ? static_cast<collider*>(o->getUserPointer()) : nullptr;
}
rigidbody* body_of(const btCollisionObject* o) {
  return o->getUserIndex() == k_body ? static_cast<rigidbody*>(o->getUserPointer()) : nullptr;
}

bool near_equal(vec3 a, vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), vec3(1e-6f))); }
bool near_equal(quat a, quat b) { return std::fabs(std::fabs(glm::dot(a, b)) - 1.0f) < 1e-7f; }

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::uint32_t layer_bit(const collider* c) {
  return 1u << (static_cast<unsigned>(c->game_object().layer) & 31u);
}

std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace

// Which pairs Bullet looks at. Bodies meet bodies (not two kinematic ones) and static solids; a collider
// object meets another only when one of them is a trigger and a rigidbody is involved, for contacts.
struct physics_pair_filter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    rigidbody* b0 = body_of(o0);
    rigidbody* b1 = body_of(o1);
    if (b0 && b1) return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
    collider* c0 = collider_of(o0);
    collider* c1 = collider_of(o1);
    if (b0 || b1) {
      // Only a dynamic body is stopped by static solids.
      const btCollisionObject* body = b0 ? o0 : o1;
      collider* c = b0 ? c1 : c0;
      return c && !body->isStaticOrKinematicObject() && !c->is_trigger_ && !c->body_;
    }
    if (!c0 || !c1) return false;
    if (!c0->is_trigger_ && !c1->is_trigger_) return false;
    return (c0->body_ || c1->body_) && c0->body_ != c1->body_;
  }
};

namespace {

// Broadphase walks for the queries: every collider object whose box the ray (or swept box) meets.
template <class Callback, class F>
struct proxy_walk : Callback {
  F* f;
  bool process(const btBroadphaseProxy* proxy) override {
    if (collider* c = collider_of(static_cast<const btCollisionObject*>(proxy->m_clientObject))) (*f)(c);
    return true;
  }
};

template <class F>
void walk_ray(btBroadphaseInterface& bp, vec3 from, vec3 dir, float len, vec3 expand, F& f) {
  proxy_walk<btBroadphaseRayCallback, F> cb;
  cb.f = &f;
  const btVector3 d = to_bt(dir);
  for (int i = 0; i < 3; ++i) cb.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
  cb.m_signs[0] = cb.m_rayDirectionInverse[0] < 0;
  cb.m_signs[1] = cb.m_rayDirectionInverse[1] < 0;
  cb.m_signs[2] = cb.m_rayDirectionInverse[2] < 0;
  cb.m_lambda_max = len;
  bp.rayTest(to_bt(from), to_bt(from + dir * len), cb, to_bt(-expand), to_bt(expand));
}

void warn_once(bool& said, const char* text) {
  if (said) return;
  said = true;
  log::warning(text);
}

// What both casts refuse before they look: a non-finite origin, a zero or non-finite direction or radius, or
// a max distance that is not a number (warned once per cast kind). On success `unit` is the direction
// normalised and `reach` the distance searched (infinity is capped to the world's far edge).
bool cast_arguments(vec3 origin, vec3 dir, float radius, float max_distance, bool& warned,
                    const char* warning, vec3& unit, float& reach) {
  const float len = glm::length(dir);
  if (!finite(origin) || !(len > 0) || !std::isfinite(len) || !(radius >= 0) || !std::isfinite(radius) ||
      std::isnan(max_distance)) {
    warn_once(warned, warning);
    return false;
  }
  unit = dir / len;
  reach = std::min(max_distance, k_far);
  return true;
}

// A cast's answer: the nearest collider it met (if any) and where.
bool report_hit(collider* c, const shape_hit& h, raycast_hit& hit) {
  if (!c) return false;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  hit.collider = c;
  hit.object = &c->game_object();
  return true;
}

}  // namespace

// ---- Bullet setup ----

// Before any Bullet object exists: the pool must own every block Bullet will ever free.
[[maybe_unused]] const bool k_bullet_memory_pooled = (bullet_memory::install(), true);

struct physics_world::bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  physics_pair_filter filter;
  bool warned_ray = false, warned_sphere = false, warned_overlap = false;

  bullet() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static objects sleep and are re-boxed only when moved; everything else stays awake.
    world.setForceUpdateAllAabbs(false);
  }
};

physics_world& physics_world::instance() {
  static physics_world* w = [] {
    auto* p = new physics_world();
    runtime::add_system(p, system_order::physics);
    return p;
  }();
  return *w;
}

physics_world::physics_world() : bt_(std::make_unique<bullet>()) {
  bt_->world.setGravity(to_bt(gravity_));
  colliders_.reserve(256);
  bodies_.reserve(64);
  pending_colliders_.reserve(256);
  pending_bodies_.reserve(64);
  pairs_prev_.reserve(256);
  pairs_cur_.reserve(256);
  events_.reserve(64);
  delivering_.reserve(64);
  recipients_.reserve(32);
}

physics_world::~physics_world() = default;

void physics_world::set_gravity(vec3 g) {
  gravity_ = g;
  bt_->world.setGravity(to_bt(g));
}

// ---- registration ----

template <class T>
void physics_world::unlist(T* x, std::vector<T*>& all, std::vector<T*>& pending) {
  const int i = x->slot_;
  all[static_cast<std::size_t>(i)] = all.back();
  all[static_cast<std::size_t>(i)]->slot_ = i;
  all.pop_back();
  x->slot_ = -1;
  if (x->pending_) {
    auto it = std::find(pending.begin(), pending.end(), x);
    if (it != pending.end()) pending.erase(it);
    x->pending_ = false;
  }
}

void physics_world::add(collider* c) {
  if (c->slot_ >= 0) return;
  c->slot_ = static_cast<int>(colliders_.size());
  c->id_ = ++next_id_;
  colliders_.push_back(c);
  mark(c);
}

void physics_world::remove(collider* c) {
  if (c->slot_ < 0) return;
  detach(c);
  drop_object(c);
  unlist(c, colliders_, pending_colliders_);
}

void physics_world::mark(collider* c) {
  if (c->slot_ < 0 || c->pending_) return;
  c->pending_ = true;
  pending_colliders_.push_back(c);
}

void physics_world::add(rigidbody* b) {
  if (b->slot_ >= 0) return;
  b->slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  mark(b);
  // Colliders below it may now belong to it: each re-finds its owner at the next sync.
  struct walker {
    physics_world* w;
    void operator()(object& o) {
      for (auto& comp : o.components())
        if (auto* c = dynamic_cast<collider*>(comp.get())) w->mark(c);
      for (auto* ch : o.transform.children()) (*this)(ch->game_object());
    }
  } walk{this};
  walk(b->game_object());
}

void physics_world::remove(rigidbody* b) {
  if (b->slot_ < 0) return;
  pull_body(b);
  // Its colliders turn static or join a body further up at the next sync.
  for (collider* c : b->attached_) {
    c->body_ = nullptr;
    c->child_index_ = -1;
    drop_object(c);
    mark(c);
  }
  b->attached_.clear();
  unlist(b, bodies_, pending_bodies_);
}

void physics_world::mark(rigidbody* b) {
  if (b->slot_ < 0 || b->pending_) return;
  b->pending_ = true;
  pending_bodies_.push_back(b);
}

rigidbody* physics_world::owner_of(const collider* c) const {
  for (const object* o = &c->game_object(); o; o = o->parent_object())
    for (auto& comp : o->components())
      if (auto* b = dynamic_cast<rigidbody*>(comp.get()))
        if (b->slot_ >= 0) return b;
  return nullptr;
}

// ---- structural changes ----

void physics_world::take_out(rigidbody* b) {
  if (b->in_world_) {
    // A rebuilt dynamic body carries on at the speed it had.
    if (!b->simulated_kinematic_) {
      b->velocity_ = to_vec(b->body_->getLinearVelocity());
      b->angular_velocity_ = to_vec(b->body_->getAngularVelocity());
    }
    bt_->world.removeRigidBody(b->body_.get());
    b->in_world_ = false;
  }
}

void physics_world::pull_body(rigidbody* b) {
  if (!b->body_) return;
  take_out(b);
  // A fresh compound: the old one may point at shapes that are about to go.
  b->compound_ = std::make_unique<btCompoundShape>(true, 4);
  b->body_->setCollisionShape(b->compound_.get());
  for (collider* c : b->attached_) c->child_index_ = -1;
  mark(b);
}

void physics_world::detach(collider* c) {
  rigidbody* b = c->body_;
  if (!b) return;
  auto it = std::find(b->attached_.begin(), b->attached_.end(), c);
  if (it != b->attached_.end()) b->attached_.erase(it);
  if (c->child_index_ >= 0 || b->in_world_) pull_body(b);
  c->body_ = nullptr;
  c->child_index_ = -1;
}

void physics_world::drop_object(collider* c) {
  if (c->bt_object_ && c->bt_object_->getBroadphaseHandle())
    bt_->world.removeCollisionObject(c->bt_object_.get());
}

void physics_world::process_pending() {
  // Colliders first: they decide which bodies must be rebuilt.
  const std::size_t built = pending_colliders_.size();
  for (std::size_t i = 0; i < pending_colliders_.size(); ++i) build_collider(pending_colliders_[i]);
  pending_colliders_.clear();
  // A tree grown one insertion at a time along a road is deep; after a large batch (a scene build, a
  // pool filling) it is rebuilt top-down, once the broadphase has moved the new, unmoving objects into
  // its fixed tree (two steps).
  if (built >= 64) optimize_in_ = 3;
  for (std::size_t i = 0; i < pending_bodies_.size(); ++i) build_body(pending_bodies_[i]);
  pending_bodies_.clear();
}

void physics_world::build_collider(collider* c) {
  c->pending_ = false;
  rigidbody* owner = owner_of(c);
  if (owner != c->body_) detach(c);
  drop_object(c);
  const bool convex = owner && !owner->is_kinematic_;
  const vec3 scale = c->transform().lossy_scale();
  if (c->shape_dirty_ || c->shape_convex_ != convex || !near_equal(scale, c->shape_scale_)) {
    if (c->body_) pull_body(c->body_);  // its compound may hold the old shape
    c->shape_.reset();
    c->shape_ = c->make_shape(scale, convex);
    c->shape_scale_ = scale;
    c->shape_convex_ = convex;
    c->shape_dirty_ = false;
  }
  if (owner && !c->body_) {
    c->body_ = owner;
    owner->attached_.push_back(c);
    mark(owner);
  }
  if (!c->shape_) return;
  if (!c->bt_object_) {
    c->bt_object_ = std::make_unique<btCollisionObject>();
    c->bt_object_->setUserPointer(c);
    c->bt_object_->setUserIndex(k_collider);
  }
  btCollisionObject& o = *c->bt_object_;
  o.setCollisionShape(c->shape_.get());
  int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (c->body_)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;  // follows its body; the body itself collides
  else if (c->is_trigger_)
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  else
    flags = btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  place(c);
  bt_->world.addCollisionObject(&o);
  // Static ones sleep (re-boxed only when moved); those on bodies stay awake for contacts.
  o.forceActivationState(c->body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c->synced_stamp_ = c->transform().change_stamp();
}

void physics_world::build_body(rigidbody* b) {
  b->pending_ = false;
  if (b->slot_ < 0) return;
  if (!b->body_) {
    b->compound_ = std::make_unique<btCompoundShape>(true, 4);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound_.get());
    b->body_ = std::make_unique<btRigidBody>(info);
    b->body_->setUserPointer(b);
    b->body_->setUserIndex(k_body);
  }
  if (b->in_world_) take_out(b);
  b->compound_ = std::make_unique<btCompoundShape>(true, 4);
  b->body_->setCollisionShape(b->compound_.get());
  btRigidBody& rb = *b->body_;
  // The solid colliders make up the shape, each at its pose relative to the body.
  int n = 0;
  for (collider* c : b->attached_) {
    c->child_index_ = -1;
    if (c->is_trigger_ || !c->shape_) continue;
    b->compound_->addChildShape(to_bt(c->rel_position_, c->rel_rotation_), c->shape_.get());
    c->child_index_ = n++;
  }
  const transform& t = b->transform();
  const btTransform pose = to_bt(t.position(), t.rotation());
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  const bool kinematic = b->is_kinematic_;
  if (kinematic) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (n == 1 && b->attached_.size() >= 1) {
      // One shape: its own inertia (the compound's estimate is a box around everything).
      for (collider* c : b->attached_)
        if (c->child_index_ == 0) c->shape_->calculateLocalInertia(b->mass_, inertia);
    } else if (n > 1) {
      b->compound_->calculateLocalInertia(b->mass_, inertia);
    }
    rb.setMassProps(b->mass_, inertia);
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  rb.updateInertiaTensor();
  rb.setDamping(0, 0);
  rb.setAngularFactor(b->freeze_rotation_ ? 0.0f : 1.0f);
  rb.setFlags(b->use_gravity_ ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                              : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  bt_->world.addRigidBody(&rb);
  rb.setGravity(b->use_gravity_ ? to_bt(gravity_) : btVector3(0, 0, 0));
  if (!kinematic) {
    rb.setLinearVelocity(to_bt(b->velocity_));
    rb.setAngularVelocity(to_bt(b->angular_velocity_));
  }
  rb.forceActivationState(DISABLE_DEACTIVATION);
  b->in_world_ = true;
  b->simulated_kinematic_ = kinematic;
  b->synced_stamp_ = t.change_stamp();
}

// ---- pose sync ----

void physics_world::place(collider* c) {
  const transform& t = c->transform();
  const vec3 p = t.transform_point(c->local_center());
  const quat q = t.rotation();
  c->pose_position_ = p;
  c->pose_rotation_ = q;
  if (rigidbody* b = c->body_) {
    const transform& bt = b->transform();
    const quat inv = glm::inverse(bt.rotation());
    const vec3 rp = inv * (p - bt.position());
    const quat rq = glm::normalize(inv * q);
    if (!near_equal(rp, c->rel_position_) || !near_equal(rq, c->rel_rotation_)) {
      c->rel_position_ = rp;
      c->rel_rotation_ = rq;
      if (c->child_index_ >= 0) b->compound_->updateChildTransform(c->child_index_, to_bt(rp, rq), true);
    }
  }
  if (c->bt_object_) c->bt_object_->setWorldTransform(to_bt(p, q));
}

void physics_world::sync() {
  if (!pending_colliders_.empty() || !pending_bodies_.empty()) process_pending();
  if (transform::current_stamp() != synced_global_) sync_poses();
}

void physics_world::sync_poses() {
  for (rigidbody* b : bodies_) {
    if (!b->in_world_) continue;
    const transform& t = b->transform();
    if (t.change_stamp() == b->synced_stamp_) continue;
    b->synced_stamp_ = t.change_stamp();
    btRigidBody& rb = *b->body_;
    const btTransform pose = to_bt(t.position(), t.rotation());
    rb.setWorldTransform(pose);
    // A kinematic body keeps its previous pose for interpolation, so Bullet gives it the velocity of the
    // move and it pushes what it meets; a dynamic one is put there as it is.
    if (!b->simulated_kinematic_) rb.setInterpolationWorldTransform(pose);
    bt_->world.updateSingleAabb(&rb);
  }
  bool reshape = false;
  for (collider* c : colliders_) {
    const transform& t = c->transform();
    if (t.change_stamp() == c->synced_stamp_) continue;
    c->synced_stamp_ = t.change_stamp();
    if (!near_equal(t.lossy_scale(), c->shape_scale_)) {
      mark(c);
      reshape = true;
      continue;
    }
    place(c);
    if (c->bt_object_ && c->bt_object_->getBroadphaseHandle())
      bt_->world.updateSingleAabb(c->bt_object_.get());
  }
  if (reshape) process_pending();
  synced_global_ = transform::current_stamp();
}

// ---- steps and write-back ----

void physics_world::fixed_step(float dt) {
  sync();
  for (rigidbody* b : bodies_) {
    if (!b->in_world_ || b->simulated_kinematic_) continue;
    btRigidBody& rb = *b->body_;
    // Linear drag as a mainstream engine applies it, never reversing the motion.
    if (b->drag_ > 0) rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1.0f - b->drag_ * dt));
    if (b->angular_drag_ > 0)
      rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.0f, 1.0f - b->angular_drag_ * dt));
  }
  bt_->world.stepSimulation(dt, 0, dt);
  if (optimize_in_ > 0 && --optimize_in_ == 0) bt_->broadphase.optimize();
  write_back();
  collect_contacts();
}

void physics_world::write_back() {
  for (rigidbody* b : bodies_) {
    if (!b->in_world_ || b->simulated_kinematic_) continue;
    const btTransform& w = b->body_->getWorldTransform();
    const vec3 p = to_vec(w.getOrigin());
    const quat q = glm::normalize(to_quat(w.getRotation()));
    transform& t = b->transform();
    if (p != t.position() || q != t.rotation()) t.set_position_and_rotation(p, q);
    b->synced_stamp_ = t.change_stamp();
    for (collider* c : b->attached_) {
      c->pose_position_ = p + q * c->rel_position_;
      c->pose_rotation_ = q * c->rel_rotation_;
      c->synced_stamp_ = c->transform().change_stamp();
      if (c->bt_object_ && c->bt_object_->getBroadphaseHandle()) {
        c->bt_object_->setWorldTransform(to_bt(c->pose_position_, c->pose_rotation_));
        bt_->world.updateSingleAabb(c->bt_object_.get());
      }
    }
  }
  // Nothing but the write-back ran since the sync before the step.
  synced_global_ = transform::current_stamp();
}

// ---- trigger contacts ----

void physics_world::collect_contacts() {
  pairs_cur_.clear();
  btDispatcher& d = bt_->dispatcher;
  const int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    collider* a = collider_of(m->getBody0());
    collider* b = collider_of(m->getBody1());
    if (!a || !b) continue;
    bool touching = false;
    for (int j = 0; j < m->getNumContacts() && !touching; ++j)
      touching = m->getContactPoint(j).getDistance() <= 0;
    if (!touching) continue;
    const std::uint64_t key = pair_key(a->id_, b->id_);
    pairs_cur_.push_back(key);
    if (!std::binary_search(pairs_prev_.begin(), pairs_prev_.end(), key))
      events_.push_back({ref<collider>(a->is_trigger_ ? a : b), ref<collider>(a->is_trigger_ ? b : a)});
  }
  std::sort(pairs_cur_.begin(), pairs_cur_.end());
  pairs_cur_.erase(std::unique(pairs_cur_.begin(), pairs_cur_.end()), pairs_cur_.end());
  pairs_prev_.swap(pairs_cur_);
}

namespace {

// Live for contacts: registered (enabled, active), and neither it nor an ancestor is marked for
// destruction.
bool side_live(const ref<collider>& r) {
  collider* c = r.try_get();
  if (!c || c->destroy_marked() || !c->is_active_and_enabled()) return false;
  for (const object* o = &c->game_object(); o; o = o->parent_object())
    if (o->destroy_marked()) return false;
  return true;
}

}  // namespace

bool physics_world::contact_live(const contact& ct) const { return side_live(ct.a) && side_live(ct.b); }

void physics_world::deliver_side(const contact& ct, bool a_side) {
  if (!contact_live(ct)) return;
  collider* self = (a_side ? ct.a : ct.b).get();
  const ref<collider>& other = a_side ? ct.b : ct.a;
  object* own = &self->game_object();
  rigidbody* body = self->body_;
  object* body_obj = body ? &body->game_object() : nullptr;
  recipients_.clear();
  for (auto& comp : own->components()) recipients_.emplace_back(comp.get());
  if (body_obj && body_obj != own)
    for (auto& comp : body_obj->components()) recipients_.emplace_back(comp.get());
  for (auto& r : recipients_) {
    component* comp = r.try_get();
    if (!comp || !comp->is_active_and_enabled() || !comp->started()) continue;
    // A side destroyed or disabled by an earlier callback ends the contact.
    if (!contact_live(ct)) break;
    comp->on_trigger_enter(*other.get());
  }
  recipients_.clear();
}

void physics_world::after_fixed_steps() {
  if (events_.empty() || delivering_now_) return;
  delivering_now_ = true;
  delivering_.swap(events_);
  for (const contact& ct : delivering_) {
    deliver_side(ct, true);
    deliver_side(ct, false);
  }
  delivering_.clear();
  delivering_now_ = false;
}

void physics_world::on_scene_clear() {
  events_.clear();
  delivering_.clear();
}

void physics_world::on_reset() {
  events_.clear();
  delivering_.clear();
  pairs_prev_.clear();
  set_gravity(vec3(0.0f, -9.81f, 0.0f));
  if (!colliders_.empty() || !bodies_.empty())
    log::error("physics: " + std::to_string(colliders_.size()) + " colliders and " +
               std::to_string(bodies_.size()) + " bodies outlived the scene");
}

// ---- queries ----

bool physics_world::raycast(vec3 origin, vec3 dir, raycast_hit& hit, float max_distance, std::uint32_t mask) {
  vec3 d;
  float reach;
  if (!cast_arguments(origin, dir, 0.0f, max_distance, bt_->warned_ray,
                      "physics::raycast: zero or non-finite origin or direction; nothing is hit", d, reach))
    return false;
  if (!(max_distance > 0)) return false;
  sync();
  float best = reach;
  collider* best_c = nullptr;
  shape_hit best_h;
  auto test = [&](collider* c) {
    if (!(layer_bit(c) & mask) || c->contains(origin)) return;
    shape_hit h;
    if (c->cast_ray(origin, d, best, h) && (!best_c || h.distance < best)) {
      best = h.distance;
      best_c = c;
      best_h = h;
    }
  };
  walk_ray(bt_->broadphase, origin, d, reach, vec3(0.0f), test);
  return report_hit(best_c, best_h, hit);
}

bool physics_world::sphere_cast(vec3 origin, float radius, vec3 dir, raycast_hit& hit, float max_distance,
                                std::uint32_t mask) {
  vec3 d;
  float reach;
  if (!cast_arguments(origin, dir, radius, max_distance, bt_->warned_sphere,
                      "physics::sphere_cast: zero or non-finite origin, direction or radius; nothing is hit",
                      d, reach))
    return false;
  if (!(max_distance >= 0)) return false;
  sync();
  float best = reach;
  collider* best_c = nullptr;
  shape_hit best_h;
  auto test = [&](collider* c) {
    if (!(layer_bit(c) & mask) || c->contains(origin)) return;
    if (best_c && best == 0) return;
    shape_hit h;
    vec3 closest;
    if (c->overlaps_sphere(origin, radius, closest)) {
      // Already touching at the start.
      h.point = closest;
      const vec3 away = origin - closest;
      const float l = glm::length(away);
      h.normal = l > 1e-6f ? away / l : -d;
      h.distance = 0;
    } else if (!c->cast_sphere(origin, radius, d, best, h)) {
      return;
    }
    if (!best_c || h.distance < best) {
      best = h.distance;
      best_c = c;
      best_h = h;
    }
  };
  walk_ray(bt_->broadphase, origin, d, std::max(reach, 1e-6f), vec3(radius), test);
  return report_hit(best_c, best_h, hit);
}

int physics_world::overlap_sphere(vec3 center, float radius, std::vector<collider*>& out,
                                  std::uint32_t mask) {
  out.clear();
  if (!finite(center) || !(radius >= 0) || !std::isfinite(radius)) {
    warn_once(bt_->warned_overlap, "physics::overlap_sphere: non-finite centre or radius; nothing is found");
    return 0;
  }
  sync();
  auto test = [&](collider* c) {
    if (!(layer_bit(c) & mask)) return;
    vec3 closest;
    if (c->contains(center) || c->overlaps_sphere(center, radius, closest)) out.push_back(c);
  };
  proxy_walk<btBroadphaseAabbCallback, decltype(test)> cb;
  cb.f = &test;
  const btVector3 e(radius, radius, radius);
  bt_->broadphase.aabbTest(to_bt(center) - e, to_bt(center) + e, cb);
  return static_cast<int>(out.size());
}

}  // namespace eng
