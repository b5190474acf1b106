#include "engine/physics/physics_world.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/physics/box2d_convert.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

namespace {

// Casts longer than this are cut to it (levels are a few hundred units long).
constexpr float kMaxCastLength = 100000.0f;
// Shorter casts only look at their start point.
constexpr float kMinCastLength = 1e-6f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* ColliderOf(const b2Fixture& f) {
  // Box2D 2.4 offers no const access to user data; nothing is written through it.
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}

// A distance proxy of the shape itself: Box2D pads polygons and edges with a collision skin
// that queries must not see (a box of size 1 is 1 wide to a query).
void SetCoreProxy(b2DistanceProxy& proxy, const b2Shape& shape, int32 child) {
  proxy.Set(&shape, child);
  if (shape.GetType() != b2Shape::e_circle) proxy.m_radius = 0;
}

bool CoreOverlap(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                 const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA = a;
  in.proxyB = b;
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance < 10.0f * b2_epsilon;
}

bool FixturesOverlap(const b2Fixture& a, int32 childA, const b2Fixture& b, int32 childB) {
  b2DistanceProxy pa, pb;
  SetCoreProxy(pa, *a.GetShape(), childA);
  SetCoreProxy(pb, *b.GetShape(), childB);
  return CoreOverlap(pa, a.GetBody()->GetTransform(), pb, b.GetBody()->GetTransform());
}

// Whether two pieces overlap (touching counts): boxes lined up with the axes and circles are
// compared directly, anything else through Box2D's distance between the shapes.
bool PiecesOverlap(const GridProxy& a, const GridProxy& b) {
  if (!b2TestOverlap(a.exact, b.exact)) return false;
  if (a.shape == PieceShape::AxisBox && b.shape == PieceShape::AxisBox) return true;
  auto circleOf = [](const GridProxy& p, b2Vec2& center, float& radius) {
    center = 0.5f * (p.exact.lowerBound + p.exact.upperBound);
    radius = 0.5f * (p.exact.upperBound.x - p.exact.lowerBound.x);
  };
  auto circleMeetsBox = [&](const GridProxy& circle, const GridProxy& box) {
    b2Vec2 c;
    float r;
    circleOf(circle, c, r);
    const b2Vec2 nearest = b2Clamp(c, box.exact.lowerBound, box.exact.upperBound);
    return b2DistanceSquared(c, nearest) <= r * r;
  };
  if (a.shape == PieceShape::Circle && b.shape == PieceShape::AxisBox) return circleMeetsBox(a, b);
  if (a.shape == PieceShape::AxisBox && b.shape == PieceShape::Circle) return circleMeetsBox(b, a);
  if (a.shape == PieceShape::Circle && b.shape == PieceShape::Circle) {
    b2Vec2 ca, cb;
    float ra, rb;
    circleOf(a, ca, ra);
    circleOf(b, cb, rb);
    return b2DistanceSquared(ca, cb) <= (ra + rb) * (ra + rb);
  }
  return FixturesOverlap(*a.fixture, a.child, *b.fixture, b.child);
}

bool HasInside(const b2Shape& shape) {
  return shape.GetType() == b2Shape::e_polygon || shape.GetType() == b2Shape::e_circle;
}

// An object's colliders and its children's are one thing (a character and its stomp zone):
// they neither trigger nor collide with each other.
bool SameAssembly(const Collider2D& a, const Collider2D& b) {
  const Transform& ta = a.transform();
  const Transform& tb = b.transform();
  return &ta == &tb || ta.IsChildOf(tb) || tb.IsChildOf(ta);
}

int MatrixLayer(int layer) {
  return layer >= 0 && layer < kLayerCount ? layer : 0;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      matrix_(DefaultLayerCollisionMatrix()) {
  world_->SetContactFilter(this);
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  // Objects normally leave first (the engine destroys them before its modules). Components of
  // any object still here forget the world before Box2D's world goes.
  for (auto& [id, body] : bodies_) body->DetachAll();
  bodies_.clear();
}

// Bodies and colliders -----------------------------------------------------------------------

PhysicsBody& PhysicsWorld::AcquireBody(GameObject& object) {
  auto& slot = bodies_[object.id()];
  if (!slot) slot = std::make_unique<PhysicsBody>(*this, object);
  return *slot;
}

void PhysicsWorld::ReleaseBody(PhysicsBody& body) {
  if (!body.unused()) return;
  std::erase(dirty_, &body);
  std::erase(simulated_, &body);
  bodies_.erase(body.object().id());
}

void PhysicsWorld::MarkDirty(PhysicsBody& body) {
  dirty_.push_back(&body);
}

void PhysicsWorld::SetSimulated(PhysicsBody& body, bool simulated) {
  const auto it = std::find(simulated_.begin(), simulated_.end(), &body);
  if (simulated && it == simulated_.end()) simulated_.push_back(&body);
  if (!simulated && it != simulated_.end()) simulated_.erase(it);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
  collider.world_ = this;
  collider.serial_ = nextSerial_++;
  collider.filterLayer_ = collider.layer();
  AcquireBody(collider.gameObject()).AddCollider(collider);
  if (collider.isTrigger()) triggers_.push_back(&collider);
  ++colliderCount_;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  // Its trigger contacts end now, while both objects are still whole. Collected first: the
  // handlers may switch off more colliders while we deliver.
  std::vector<TriggerPair> ending;
  for (TriggerPair& p : pairs_) {
    if ((p.a != &collider && p.b != &collider) || !p.entered) continue;
    if (delivering_ && p.SameAs(current_))
      currentEnded_ = true;  // its exit follows once both objects have heard the current event
    else
      ending.push_back(p);
  }
  std::erase_if(pairs_, [&](const TriggerPair& p) { return p.a == &collider || p.b == &collider; });
  if (dispatching_) {
    for (std::vector<PendingEvent>* list : {&events_, &stays_}) {
      for (PendingEvent& e : *list) {
        if (e.done || (e.pair.a != &collider && e.pair.b != &collider)) continue;
        e.done = true;
        if (e.kind == TriggerEvent::Exit) ending.push_back(e.pair);
      }
    }
  }

  if (collider.isTrigger()) std::erase(triggers_, &collider);
  if (collider.triggerChanged_) {
    std::erase(changed_, &collider);
    collider.triggerChanged_ = false;
  }
  PhysicsBody* body = collider.body_;
  body->RemoveCollider(collider);
  ReleaseBody(*body);
  --colliderCount_;

  for (const TriggerPair& p : ending) {
    const Collider2D& other = p.a == &collider ? *p.b : *p.a;
    const std::uint64_t otherSerial = p.a == &collider ? p.serialB : p.serialA;
    if (other.serial_ == otherSerial) DeliverPair(TriggerEvent::Exit, p);
  }
  collider.serial_ = 0;
}

void PhysicsWorld::ColliderTriggerChanged(Collider2D& collider) {
  std::erase(triggers_, &collider);
  if (collider.isTrigger()) triggers_.push_back(&collider);
  MarkTriggerChanged(collider);
}

void PhysicsWorld::MarkTriggerChanged(Collider2D& collider) {
  if (collider.triggerChanged_) return;
  collider.triggerChanged_ = true;
  changed_.push_back(&collider);
}

void PhysicsWorld::SyncTransforms() {
  // By index, and re-reading the size: a rebuild of shapes never moves another body, but the
  // list must stay valid whatever happens.
  for (std::size_t i = 0; i < dirty_.size(); ++i) dirty_[i]->SyncFromTransform();
  dirty_.clear();
}

// Settings -----------------------------------------------------------------------------------

Vec2 PhysicsWorld::gravity() const {
  return FromB2(world_->GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 gravity) {
  world_->SetGravity(ToB2(gravity));
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  const int a = MatrixLayer(layerA), b = MatrixLayer(layerB);
  return (matrix_[static_cast<std::size_t>(a)] & LayerBit(b)) == 0;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  const int a = MatrixLayer(layerA), b = MatrixLayer(layerB);
  auto set = [&](int row, int column) {
    auto& bits = matrix_[static_cast<std::size_t>(row)];
    bits = ignore ? (bits & ~LayerBit(column)) : (bits | LayerBit(column));
  };
  set(a, b);
  set(b, a);
  // Contacts already made between those layers are looked at again in the next step.
  for (PhysicsBody* body : simulated_)
    for (Collider2D* c : body->colliders())
      for (b2Fixture* f : c->fixtures_) f->Refilter();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  // Triggers are handled by our own pass, whatever the body types; Box2D never sees them.
  if (fa->IsSensor() || fb->IsSensor()) return false;
  const Collider2D* a = ColliderOf(*fa);
  const Collider2D* b = ColliderOf(*fb);
  if (GetIgnoreLayerCollision(a->layer(), b->layer())) return false;
  return !SameAssembly(*a, *b);
}

void PhysicsWorld::RefilterChangedLayers() {
  for (PhysicsBody* body : simulated_) {
    for (Collider2D* c : body->colliders()) {
      const int layer = c->layer();
      if (layer == c->filterLayer_) continue;
      c->filterLayer_ = layer;
      for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
  }
}

// Queries ------------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const GridProxy& piece, std::uint32_t layerMask) const {
  if (!(layerMask & LayerBit(piece.collider->gameObject().layer()))) return false;
  return queriesHitTriggers_ || !piece.fixture->IsSensor();
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                   std::uint32_t layerMask) {
  if (!dirty_.empty()) SyncTransforms();
  RaycastHit2D hit;
  const float len2 = direction.SqrLength();
  if (!(len2 > 0) || !(distance >= 0) || !std::isfinite(origin.x + origin.y)) return hit;
  const Vec2 dir = direction / std::sqrt(len2);
  const float length = std::min(distance, kMaxCastLength);

  if (length < kMinCastLength) {
    // No segment to walk: only a start inside a collider counts.
    if (Collider2D* c = OverlapPoint(origin, layerMask)) {
      hit.collider = c;
      hit.point = origin;
      hit.normal = -dir;
    }
    return hit;
  }

  const b2Vec2 o = ToB2(origin), d = ToB2(dir);
  const GridProxy* best = nullptr;
  b2Vec2 normal{0, 0};
  float bestDistance = 0;
  bool inside = false;
  grid_.RayCast(o, d, length, [&](const GridProxy& piece, float& reach) {
    if (!Accepts(piece, layerMask)) return;
    const b2Fixture& f = *piece.fixture;
    const b2Shape& shape = *f.GetShape();
    // Box2D's ray tests ignore a shape the ray starts in; that is a hit at distance 0.
    if (HasInside(shape) && shape.TestPoint(f.GetBody()->GetTransform(), o)) {
      best = &piece;
      inside = true;
      reach = 0;
      return;
    }
    b2RayCastInput input;
    input.p1 = o;
    input.p2 = o + reach * d;
    input.maxFraction = 1;
    b2RayCastOutput out;
    if (!f.RayCast(&out, input, piece.child)) return;
    best = &piece;
    bestDistance = out.fraction * reach;
    reach = bestDistance;
    normal = out.normal;
  });
  if (!best) return hit;

  hit.collider = best->collider;
  if (inside) {
    hit.point = origin;
    hit.normal = -dir;
    return hit;
  }
  hit.distance = bestDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromB2(normal);
  hit.fraction = std::isfinite(distance) && distance > 0 ? hit.distance / distance : 0;
  return hit;
}

RaycastHit2D PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      std::uint32_t layerMask) {
  if (!(radius > 0)) return Raycast(origin, direction, distance, layerMask);
  if (!dirty_.empty()) SyncTransforms();
  RaycastHit2D hit;
  const float len2 = direction.SqrLength();
  if (!(distance >= 0) || !std::isfinite(origin.x + origin.y + radius)) return hit;
  const Vec2 dir = len2 > 0 ? direction / std::sqrt(len2) : Vec2{};
  const float length = len2 > 0 ? std::min(distance, kMaxCastLength) : 0.0f;
  const Vec2 end = origin + dir * length;

  b2CircleShape circle;
  circle.m_radius = radius;
  b2DistanceProxy moving;
  moving.Set(&circle, 0);
  b2Transform start;
  start.Set(ToB2(origin), 0);
  const b2Vec2 translation = ToB2(end - origin);

  const GridProxy* best = nullptr;
  float lambda = 2;
  b2Vec2 point{0, 0}, normal{0, 0};
  bool inside = false;
  b2AABB box;
  box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
  box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
  grid_.QueryBox(box, [&](const GridProxy& piece) {
    if (!Accepts(piece, layerMask)) return true;
    const b2Fixture& f = *piece.fixture;
    b2DistanceProxy other;
    SetCoreProxy(other, *f.GetShape(), piece.child);
    const b2Transform& xf = f.GetBody()->GetTransform();
    if (CoreOverlap(other, xf, moving, start)) {
      best = &piece;
      lambda = 0;
      inside = true;
      return false;  // nothing can be nearer
    }
    if (length <= 0) return true;
    b2ShapeCastInput in;
    in.proxyA = other;
    in.proxyB = moving;
    in.transformA = xf;
    in.transformB = start;
    in.translationB = translation;
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in) && out.lambda < lambda) {
      best = &piece;
      lambda = out.lambda;
      point = out.point;
      normal = out.normal;
    }
    return true;
  });
  if (!best) return hit;

  hit.collider = best->collider;
  if (inside) {
    hit.point = origin;
    hit.normal = len2 > 0 ? -dir : Vec2{};
    return hit;
  }
  hit.distance = lambda * length;
  hit.point = FromB2(point);
  hit.normal = FromB2(normal);
  hit.fraction = std::isfinite(distance) && distance > 0 ? hit.distance / distance : 0;
  return hit;
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask,
                                   std::vector<Collider2D*>& results) {
  results.clear();
  if (!(radius >= 0) || !std::isfinite(center.x + center.y + radius)) return 0;
  if (!dirty_.empty()) SyncTransforms();
  b2CircleShape circle;
  circle.m_radius = radius;
  b2DistanceProxy probe;
  probe.Set(&circle, 0);
  b2Transform at;
  at.Set(ToB2(center), 0);
  b2AABB box;
  box.lowerBound = {center.x - radius, center.y - radius};
  box.upperBound = {center.x + radius, center.y + radius};
  grid_.QueryBox(box, [&](const GridProxy& piece) {
    if (!Accepts(piece, layerMask)) return true;
    if (std::find(results.begin(), results.end(), piece.collider) != results.end()) return true;
    b2DistanceProxy other;
    SetCoreProxy(other, *piece.fixture->GetShape(), piece.child);
    if (CoreOverlap(other, piece.fixture->GetBody()->GetTransform(), probe, at))
      results.push_back(piece.collider);
    return true;
  });
  return static_cast<int>(results.size());
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                        std::uint32_t layerMask) {
  std::vector<Collider2D*> results;
  OverlapCircleAll(center, radius, layerMask, results);
  return results;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) {
  if (!(radius > 0)) return OverlapPoint(center, layerMask);
  return CircleCast(center, radius, {}, 0, layerMask).collider;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
  if (!std::isfinite(point.x + point.y)) return nullptr;
  if (!dirty_.empty()) SyncTransforms();
  const b2Vec2 p = ToB2(point);
  Collider2D* found = nullptr;
  grid_.QueryBox(b2AABB{p, p}, [&](const GridProxy& piece) {
    if (!Accepts(piece, layerMask) || !HasInside(*piece.fixture->GetShape())) return true;
    if (!piece.fixture->TestPoint(p)) return true;
    found = piece.collider;
    return false;
  });
  return found;
}

// The step -----------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(Engine&, float dt) {
  SyncTransforms();
  RefilterChangedLayers();
  // With nothing simulated a step of no time still lets Box2D take in the moves of the level's
  // colliders (its broad phase keeps them until a step), without its per-body passes.
  world_->Step(simulated_.empty() ? 0.0f : dt, kVelocityIterations, kPositionIterations);
  for (PhysicsBody* body : simulated_) body->WriteToTransform();
  SyncTransforms();  // children of the bodies that moved
  RunTriggerPass();
}

void PhysicsWorld::FindTriggerOverlaps(Collider2D& trigger) {
  for (std::int32_t id : trigger.proxies_) {
    const GridProxy& mine = grid_.proxy(id);
    grid_.QueryBox(mine.box, [&](const GridProxy& piece) {
      Collider2D* other = piece.collider;
      if (other == &trigger) return true;
      // Two triggers: the pair is the later one's (its own pass finds the earlier one).
      if (other->isTrigger() && other->serial_ > trigger.serial_) return true;
      if (!found_.empty() && found_.back().a == &trigger && found_.back().b == other) return true;
      if (!PiecesOverlap(mine, piece) || SameAssembly(trigger, *other)) return true;
      found_.push_back(
          {&trigger, other, trigger.serial_, other->serial_, false, HooksOf(trigger, *other)});
      return true;
    });
  }
}

void PhysicsWorld::FindContactsOf(Collider2D& changed) {
  const bool trigger = changed.isTrigger();
  for (std::int32_t id : changed.proxies_) {
    const GridProxy& mine = grid_.proxy(id);
    grid_.QueryBox(mine.box, [&](const GridProxy& piece) {
      Collider2D* other = piece.collider;
      if (other == &changed) return true;
      // Whose pair it is, as a full pass has it: a trigger's with a solid collider, the later
      // trigger's of two.
      bool mineToOwn;
      if (trigger)
        mineToOwn = !other->isTrigger() || other->serial_ < changed.serial_;
      else if (other->isTrigger())
        mineToOwn = false;
      else
        return true;
      // Two changed colliders: the owner's own look finds it.
      if (!mineToOwn && other->triggerChanged_) return true;
      Collider2D* a = mineToOwn ? &changed : other;
      Collider2D* b = mineToOwn ? other : &changed;
      if (!found_.empty() && found_.back().a == a && found_.back().b == b) return true;
      const bool overlap = mineToOwn ? PiecesOverlap(mine, piece) : PiecesOverlap(piece, mine);
      if (!overlap || SameAssembly(*a, *b)) return true;
      found_.push_back({a, b, a->serial_, b->serial_, false, HooksOf(*a, *b)});
      return true;
    });
  }
}

void PhysicsWorld::RunTriggerPass() {
  const auto before = [](const TriggerPair& x, const TriggerPair& y) { return x.Before(y); };
  const auto same = [](const TriggerPair& x, const TriggerPair& y) { return x.SameAs(y); };
  found_.clear();
  const std::uint64_t hooksNow = engine_.triggerHandlersGained();
  if (fullTriggerQueries_) {
    for (Collider2D* trigger : triggers_) FindTriggerOverlaps(*trigger);
    std::sort(found_.begin(), found_.end(), before);
    found_.erase(std::unique(found_.begin(), found_.end(), same), found_.end());
  } else {
    // The contacts of two unchanged colliders stand (still sorted); the changed colliders find
    // theirs, which no kept contact can be.
    changedSerials_.fill(0);
    for (const Collider2D* c : changed_)
      changedSerials_[(c->serial_ / 64) % changedSerials_.size()] |= std::uint64_t{1}
                                                                     << (c->serial_ % 64);
    const bool refreshHooks = hooksNow != hooksKnownAt_;
    for (const TriggerPair& p : pairs_) {
      if ((MaybeChanged(p.serialA) && p.a->triggerChanged_) ||
          (MaybeChanged(p.serialB) && p.b->triggerChanged_))
        continue;
      found_.push_back(p);
      if (refreshHooks) found_.back().hooks = HooksOf(*p.a, *p.b);
    }
    const auto kept = static_cast<std::ptrdiff_t>(found_.size());
    for (Collider2D* c : changed_) FindContactsOf(*c);
    std::sort(found_.begin() + kept, found_.end(), before);
    found_.erase(std::unique(found_.begin() + kept, found_.end(), same), found_.end());
    std::inplace_merge(found_.begin(), found_.begin() + kept, found_.end(), before);
  }
  hooksKnownAt_ = hooksNow;
  // Changes from here on (handlers moving things) are the next pass's.
  for (Collider2D* c : changed_) c->triggerChanged_ = false;
  changed_.clear();

  // Both lists are sorted: one merge tells the new, the lasting and the ended contacts. Exits
  // come first, then enters, then stays; each kind in pair order (the merge order).
  events_.clear();
  enters_.clear();
  stays_.clear();
  std::size_t i = 0, j = 0;
  while (i < pairs_.size() || j < found_.size()) {
    if (j == found_.size() || (i < pairs_.size() && pairs_[i].Before(found_[j]))) {
      events_.push_back({pairs_[i++], TriggerEvent::Exit, false});
    } else if (i == pairs_.size() || found_[j].Before(pairs_[i])) {
      enters_.push_back({found_[j++], TriggerEvent::Enter, false});
    } else {
      found_[j].entered = pairs_[i].entered;
      stays_.push_back({found_[j++], TriggerEvent::Stay, false});
      ++i;
    }
  }
  pairs_.swap(found_);
  events_.insert(events_.end(), enters_.begin(), enters_.end());

  dispatching_ = true;
  // The exits and enters (events_), then the stays. By index, re-reading the size: a handler
  // that switches a collider off appends nothing but may mark events done.
  for (std::vector<PendingEvent>* list : {&events_, &stays_})
    for (std::size_t k = 0; k < list->size(); ++k) DispatchEvent((*list)[k]);
  dispatching_ = false;
}

void PhysicsWorld::DispatchEvent(PendingEvent& pending) {
  if (pending.done) return;
  pending.done = true;
  // A stay nobody listens to (as long as no handler has come since the hooks were looked at).
  if (pending.kind == TriggerEvent::Stay && !(pending.pair.hooks & Component::kHookTriggerStay) &&
      engine_.triggerHandlersGained() == hooksKnownAt_)
    return;
  const PendingEvent event = pending;  // the list may be written to while it is delivered
  if (!PairAlive(event.pair)) return;
  if (event.kind == TriggerEvent::Enter) {
    // Marked before delivery: a handler that switches either collider off gets its exit.
    auto it =
        std::lower_bound(pairs_.begin(), pairs_.end(), event.pair,
                         [](const TriggerPair& x, const TriggerPair& y) { return x.Before(y); });
    if (it != pairs_.end() && it->SameAs(event.pair)) it->entered = true;
  }
  current_ = event.pair;
  delivering_ = event.kind != TriggerEvent::Exit;
  currentEnded_ = false;
  DeliverPair(event.kind, event.pair);
  delivering_ = false;
  if (currentEnded_) DeliverPair(TriggerEvent::Exit, current_);
}

std::uint8_t PhysicsWorld::HooksOf(const Collider2D& a, const Collider2D& b) {
  return a.gameObject().hooks_ | b.gameObject().hooks_;
}

bool PhysicsWorld::PairAlive(const TriggerPair& pair) const {
  return pair.a->serial_ == pair.serialA && pair.b->serial_ == pair.serialB;
}

void PhysicsWorld::DeliverPair(TriggerEvent kind, const TriggerPair& pair) {
  DeliverTrigger(kind, *pair.a, *pair.b);
  DeliverTrigger(kind, *pair.b, *pair.a);
}

void PhysicsWorld::DeliverTrigger(TriggerEvent kind, Collider2D& self, Collider2D& other) {
  const GameObject& object = self.gameObject();
  const std::uint8_t hook = kind == TriggerEvent::Enter  ? Component::kHookTriggerEnter
                            : kind == TriggerEvent::Stay ? Component::kHookTriggerStay
                                                         : Component::kHookTriggerExit;
  if (!(object.hooks_ & hook)) return;  // no component of the object listens
  const auto& components = object.components();
  // Components added by a handler hear from the next step on.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!(c->hooks_ & hook) || !c->Token()->alive || !c->awoken()) continue;
    switch (kind) {
      case TriggerEvent::Enter:
        c->OnTriggerEnter2D(other);
        break;
      case TriggerEvent::Stay:
        c->OnTriggerStay2D(other);
        break;
      case TriggerEvent::Exit:
        c->OnTriggerExit2D(other);
        break;
    }
  }
}

}  // namespace engine
