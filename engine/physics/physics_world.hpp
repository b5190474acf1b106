#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_module.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/query_grid.hpp"
#include "engine/physics/raycast_hit_2d.hpp"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class Engine;
class GameObject;
class PhysicsBody;
class Rigidbody2D;

// The 2D physics of one Engine, over a Box2D world: the colliders' shapes, the simulated
// bodies, the queries and the trigger contacts. Reached with engine.ModuleOrCreate<PhysicsWorld>().
//
// Keeping queries current: every object with a collider or body has its transform listened to.
// A move, turn or scale of the object (or of any parent) puts its body on a dirty list; every
// query and every step first puts the dirty bodies where their transforms are. A query right
// after a move therefore sees the new place, and a query costs nothing extra when nothing
// moved — no scan over the level's colliders.
//
// Queries and the trigger pass look shapes up in a QueryGrid of the level (a few shapes per
// cell); Box2D's own tree serves the simulation of dynamic bodies only.
//
// Each physics step (after every FixedUpdate): dirty bodies are synchronised, Box2D simulates
// the dynamic and kinematic bodies, their objects are moved to the result, then the trigger pass
// reports enter / stay / exit for every trigger collider against every other collider it
// overlaps, whatever the two bodies' types. Each event goes to every component of both objects
// whose type has a handler for it. A collider that leaves the world (disabled, its object
// deactivated or destroyed) reports its exits at once.
//
// The trigger pass costs what changed: contacts between two colliders neither of which moved,
// changed shape, came into the world, was re-parented or had its trigger flag switched since the
// last pass are kept as they were; only the changed colliders look for their contacts again.
//
// Queries take a layer mask; disabled colliders and colliders of inactive objects are never
// found. A ray or cast that starts inside a collider hits it at distance 0 with the reverse of
// its direction as normal.
class PhysicsWorld final : public EngineModule, private b2ContactFilter {
 public:
  // The length of a ray or cast asked for without a limit.
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Queries ----------------------------------------------------------------------------------
  // The first collider on the segment origin .. origin + direction * distance.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                       std::uint32_t layerMask = kAllLayers);
  // The first collider met by a circle of `radius` moving from origin along direction.
  RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kUnlimited,
                          std::uint32_t layerMask = kAllLayers);
  // Every collider overlapping the circle, into `results` (cleared first; keep one vector and
  // pass it again to avoid allocating). Returns the count.
  int OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask,
                       std::vector<Collider2D*>& results);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            std::uint32_t layerMask = kAllLayers);
  // A collider overlapping the circle, or null.
  Collider2D* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers);
  // A collider containing the point, or null (edges contain no point).
  Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);

  // Settings ---------------------------------------------------------------------------------
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  // Whether queries see trigger colliders (as the game's level data expects: on).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
  // Whether every trigger pass looks for the contacts of every trigger again, changed or not
  // (off, as the game runs: only the changed colliders'). The same events either way; on is
  // for checking that.
  bool fullTriggerQueries() const { return fullTriggerQueries_; }
  void SetFullTriggerQueries(bool on) { fullTriggerQueries_ = on; }
  // The layer collision matrix for dynamic bodies (DefaultLayerCollisionMatrix to start with).
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

  // Puts every moved body where its transform is. Queries and steps do it themselves.
  void SyncTransforms();

  // What is in the world (for tests and the debug inspector).
  std::size_t colliderCount() const { return colliderCount_; }
  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t triggerContactCount() const { return pairs_.size(); }

  void OnPhysicsStep(Engine& engine, float dt) override;

 private:
  friend class Collider2D;
  friend class PhysicsBody;
  friend class Rigidbody2D;
  friend class SpringJoint2D;

  enum class TriggerEvent : std::uint8_t { Exit, Enter, Stay };
  // One trigger collider `a` overlapping another collider `b`. The serials tell a pair of the
  // same two colliders from one made after either left the world and came back.
  struct TriggerPair {
    Collider2D* a;
    Collider2D* b;
    std::uint64_t serialA;
    std::uint64_t serialB;
    bool entered;        // its enter has been delivered
    std::uint8_t hooks;  // the trigger handlers of both objects' components, as last known
    bool SameAs(const TriggerPair& o) const { return serialA == o.serialA && serialB == o.serialB; }
    bool Before(const TriggerPair& o) const {
      return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
    }
  };
  struct PendingEvent {
    TriggerPair pair;
    TriggerEvent kind;
    bool done;
  };

  // Bodies and colliders come and go.
  PhysicsBody& AcquireBody(GameObject& object);
  void ReleaseBody(PhysicsBody& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void ColliderTriggerChanged(Collider2D& collider);
  // The collider's contacts are to be looked for again in the next trigger pass.
  void MarkTriggerChanged(Collider2D& collider);
  void MarkDirty(PhysicsBody& body);
  void SetSimulated(PhysicsBody& body, bool simulated);
  b2World& box2d() { return *world_; }
  QueryGrid& grid() { return grid_; }
  b2Body* ground() const { return ground_; }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  bool Accepts(const GridProxy& piece, std::uint32_t layerMask) const;
  void RefilterChangedLayers();
  void RunTriggerPass();
  void FindTriggerOverlaps(Collider2D& trigger);
  // Every contact of a changed collider, with a trigger or as one, into found_.
  void FindContactsOf(Collider2D& changed);
  void DispatchEvent(PendingEvent& pending);
  void DeliverTrigger(TriggerEvent kind, Collider2D& self, Collider2D& other);
  void DeliverPair(TriggerEvent kind, const TriggerPair& pair);
  bool PairAlive(const TriggerPair& pair) const;
  static std::uint8_t HooksOf(const Collider2D& a, const Collider2D& b);
  // Whether a collider of this serial may be in changed_ (a filter before asking the collider).
  bool MaybeChanged(std::uint64_t serial) const {
    return (changedSerials_[(serial / 64) % changedSerials_.size()] >> (serial % 64)) & 1;
  }

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;  // a static body at the origin: the far end of joints to a point
  QueryGrid grid_;
  LayerCollisionMatrix matrix_;
  bool queriesHitTriggers_ = true;
  bool fullTriggerQueries_ = false;

  std::unordered_map<std::uint64_t, std::unique_ptr<PhysicsBody>> bodies_;  // by object id
  std::vector<PhysicsBody*> dirty_;
  std::vector<PhysicsBody*> simulated_;
  std::vector<Collider2D*> triggers_;
  std::vector<Collider2D*> changed_;  // marked triggerChanged_, in the order they changed
  std::array<std::uint64_t, 64> changedSerials_{};  // bits of their serials, for MaybeChanged
  // The engine's triggerHandlersGained() when the pairs' hooks were last looked at.
  std::uint64_t hooksKnownAt_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::size_t colliderCount_ = 0;

  // The trigger pass: the contacts of the last step (sorted), the ones found now, the events.
  std::vector<TriggerPair> pairs_;
  std::vector<TriggerPair> found_;
  std::vector<PendingEvent> events_;
  // The merge puts exits in events_, enters in enters_ (then appended to events_) and stays in
  // stays_, delivered after events_.
  std::vector<PendingEvent> enters_, stays_;
  bool dispatching_ = false;
  // The enter or stay being delivered; a collider that leaves during it ends it afterwards.
  TriggerPair current_{};
  bool delivering_ = false;
  bool currentEnded_ = false;
};

}  // namespace engine
