/*
 * Builds small 2D scenes, steps them and checks which trigger events reach which components, in
 * what order, and when two shapes count as overlapping. Components append events to string vectors
 * owned by the test, and the expectations read those vectors between or after steps. Contacts
 * begin on a step, one enter followed by a stay on later steps, while leaving the world ends them
 * at once. The shape test keeps no logs and reads the physics world's contact count instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/physics_test_world.hpp"

namespace engine {
namespace {

using testing::PhysicsTestWorld;

// Notes every trigger event as "<kind> <other object>", in order.
class TriggerLog : public Component {
 public:
  // Keeps a reference, not a copy, so the test reads the events straight from its own vector. That
  // vector must outlive the component, which is why the tests declare their logs before the world.
  explicit TriggerLog(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }

 private:
  void Note(const char* kind, Collider2D& other) {
    log_.push_back(std::string(kind) + " " + other.gameObject().name());
  }
  std::vector<std::string>& log_;
};

// Handlers inherited from a base of its own.
class InheritedTriggerLog : public TriggerLog {
 public:
  using TriggerLog::TriggerLog;
};

int Count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST(PhysicsTriggers, AZoneMovedAcrossAStaticBoxEntersStaysOnceAStepAndExits) {
  std::vector<std::string> boxLog, zoneLog;
  PhysicsTestWorld w;  // after the logs: its teardown still reports exits
  GameObject& box = w.Box("box", {0, 0}, {1, 1});
  box.AddComponent<TriggerLog>(boxLog);
  GameObject& zone = w.Box("zone", {-3.2f, 0}, {1, 1}, "Default", /*trigger=*/true);
  zone.AddComponent<TriggerLog>(zoneLog);

  // 0.5 a step from x = -3.2: overlapping (|x| < 1) at x = -0.7, -0.2, 0.3, 0.8; out at 1.3.
  std::vector<std::string> perStep;
  for (int step = 0; step < 10; ++step) {
    zone.transform().Translate({0.5f, 0, 0});
    // The log only grows, so a larger size after the step means an event came in it. Just the last
    // one is kept for the step; the full comparison of boxLog below catches extra events on the
    // other side.
    const std::size_t before = zoneLog.size();
    w.Step();
    perStep.push_back(zoneLog.size() > before ? zoneLog.back() : "");
  }
  // The fifth move brings the zone to -3.2 + 5 * 0.5 = -0.7, hence the enter at index 4. Indexes 5
  // to 7 are the stays, index 8 at x = 1.3 is the exit, and index 9 at x = 1.8 must be silent.
  EXPECT_EQ(perStep, (std::vector<std::string>{"", "", "", "", "enter box", "stay box", "stay box",
                                               "stay box", "exit box", ""}));
  // The box's own components hear the same, about the zone.
  EXPECT_EQ(boxLog, (std::vector<std::string>{"enter zone", "stay zone", "stay zone", "stay zone",
                                              "exit zone"}));
}

TEST(PhysicsTriggers, EveryComponentOfBothObjectsHearsAndDisabledOnesToo) {
  std::vector<std::string> a, b, c, d;
  PhysicsTestWorld w;  // after the logs: its teardown still reports exits
  GameObject& player = w.Box("player", {0, 0}, {1, 1}, "Player");
  player.AddComponent<TriggerLog>(a);
  // A disabled component is expected to log the same events as its enabled neighbour: disabling it
  // doesn't cut it off from triggers.
  player.AddComponent<TriggerLog>(b).SetEnabled(false);
  GameObject& coin = w.Box("coin", {0.5f, 0}, {0.5f, 0.5f}, "Items", true);
  coin.AddComponent<TriggerLog>(c);
  coin.AddComponent<InheritedTriggerLog>(d);
  // Two steps, two events: the step that brings the enter must not bring a stay as well.
  w.Step();
  w.Step();
  EXPECT_EQ(a, (std::vector<std::string>{"enter coin", "stay coin"}));
  EXPECT_EQ(b, (std::vector<std::string>{"enter coin", "stay coin"}));
  EXPECT_EQ(c, (std::vector<std::string>{"enter player", "stay player"}));
  EXPECT_EQ(d, c);
}

TEST(PhysicsTriggers, LeavingTheWorldEndsContactsAtOnceAndHiddenCollidersNeverStartOne) {
  struct Case {
    const char* name;
    void (*leave)(PhysicsTestWorld&, GameObject& box);
    // Null where there is no way back: a destroyed object must not be touched again, and its
    // reference dangles once leave has run.
    void (*comeBack)(PhysicsTestWorld&, GameObject& box);
  };
  const Case cases[] = {
      {"disable collider",
       [](PhysicsTestWorld&, GameObject& o) { o.GetComponent<BoxCollider2D>()->SetEnabled(false); },
       [](PhysicsTestWorld&, GameObject& o) { o.GetComponent<BoxCollider2D>()->SetEnabled(true); }},
      {"deactivate object", [](PhysicsTestWorld&, GameObject& o) { o.SetActive(false); },
       [](PhysicsTestWorld&, GameObject& o) { o.SetActive(true); }},
      {"destroy object", [](PhysicsTestWorld& w, GameObject& o) { w.engine().DestroyImmediate(o); },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> zoneLog, boxLog;
    PhysicsTestWorld w;  // after the logs: its teardown still reports exits
    GameObject& zone = w.Box("zone", {0, 0}, {2, 2}, "Default", true);
    zone.AddComponent<TriggerLog>(zoneLog);
    GameObject& box = w.Box("box", {0, 0}, {1, 1});
    box.AddComponent<TriggerLog>(boxLog);
    w.Step();
    // Fixes the log at one entry, on which the size check further down relies, and keeps back()
    // from running on an empty vector.
    ASSERT_EQ(zoneLog, std::vector<std::string>{"enter box"});

    c.leave(w, box);
    EXPECT_EQ(zoneLog.back(), "exit box");  // before any step
    EXPECT_EQ(boxLog.back(), "exit zone");
    EXPECT_EQ(w.physics().triggerContactCount(), 0u);
    w.Step(3);
    // The enter and the exit make two; a stay or a second exit during the three steps would make
    // more.
    EXPECT_EQ(zoneLog.size(), 2u);  // nothing while it is out of the world
    if (c.comeBack) {
      c.comeBack(w, box);
      w.Step();
      // Coming back starts a new contact, so the event is an enter and not a stay.
      EXPECT_EQ(zoneLog.back(), "enter box");
    }
  }
}

TEST(PhysicsTriggers, AKinematicBodysTriggerMeetsAStaticColliderAndTwoTriggersPairOnce) {
  std::vector<std::string> wallLog, bulletLog, areaLog;
  PhysicsTestWorld w;  // after the logs: its teardown still reports exits
  GameObject& wall = w.Box("wall", {2, 0}, {1, 4}, "Wall");
  wall.AddComponent<TriggerLog>(wallLog);
  GameObject& bullet = w.Box("bullet", {0, 0}, {0.2f, 0.2f}, "Projectile", true);
  bullet.AddComponent<TriggerLog>(bulletLog);
  auto& rb = bullet.AddComponent<Rigidbody2D>();
  rb.SetBodyType(RigidbodyType2D::Kinematic);
  rb.SetVelocity({10, 0});  // 0.2 a step; reaches the wall (x 1.5 .. 2.5) at x = 1.4
  GameObject& area = w.Box("area", {1, 0}, {4, 4}, "Default", true);
  area.AddComponent<TriggerLog>(areaLog);

  // Eight steps take the bullet to 8 * 0.2 = 1.6, where its right edge at 1.7 is well inside the
  // wall. After seven the edge only touches at 1.5, so whichever way rounding falls there, one
  // enter has come by the end.
  w.Step(8);
  EXPECT_NEAR(bullet.transform().position().x, 1.6f, 1e-4f);
  EXPECT_EQ(Count(bulletLog, "enter wall"), 1);
  EXPECT_EQ(Count(wallLog, "enter bullet"), 1);
  // Two triggers make one contact, heard once a step on each side.
  EXPECT_EQ(Count(bulletLog, "enter area"), 1);
  EXPECT_EQ(Count(areaLog, "enter bullet"), 1);
  // The area spans x -1 to 3, so the bullet is in it from the first step: one enter, then 8 - 1 =
  // 7 stays.
  EXPECT_EQ(Count(areaLog, "stay bullet"), 7);
  EXPECT_EQ(Count(areaLog, "enter wall"), 1);
}

// Switches its own collider off when something enters, as a pick-up does.
class HideOnEnter : public Component {
 public:
  explicit HideOnEnter(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter2D(Collider2D& other) override {
    // Logged before the object is switched off, because switching it off ends the contact and
    // leads to the exit.
    log_.push_back("enter " + other.gameObject().name());
    // Runs while the enter is still being delivered. The player may not have heard its own enter
    // yet, so the exit must not overtake it.
    gameObject().SetActive(false);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    log_.push_back("exit " + other.gameObject().name());
  }

 private:
  std::vector<std::string>& log_;
};

TEST(PhysicsTriggers, AHandlerThatHidesItsObjectStillLetsBothSidesHearEnterBeforeExit) {
  std::vector<std::string> coinLog, playerLog;
  PhysicsTestWorld w;  // after the logs: its teardown still reports exits
  GameObject& player = w.Box("player", {0, 0}, {1, 1}, "Player");
  player.AddComponent<TriggerLog>(playerLog);
  GameObject& coin = w.Box("coin", {0, 0}, {0.5f, 0.5f}, "Items", true);
  coin.AddComponent<HideOnEnter>(coinLog);
  w.Step(2);
  EXPECT_EQ(coinLog, (std::vector<std::string>{"enter player", "exit player"}));
  EXPECT_EQ(playerLog, (std::vector<std::string>{"enter coin", "exit coin"}));
  EXPECT_FALSE(coin.activeSelf());
}

TEST(PhysicsTriggers, AnObjectsOwnPartsNeverTriggerEachOther) {
  std::vector<std::string> log;
  PhysicsTestWorld w;  // after the logs: its teardown still reports exits
  GameObject& monster = w.Box("monster", {0, 0}, {1, 1}, "Enemies");
  // Spans y 0.35 to 0.65, while the monster reaches up to 0.5, so there is a real overlap between
  // the two parts for the physics to ignore.
  GameObject& head = w.Box("KillOnHead", {0, 0.5f}, {1, 0.3f}, "Enemies", true);
  head.transform().SetParent(&monster.transform());
  head.AddComponent<TriggerLog>(log);
  GameObject& player = w.Box("player", {0, 0.8f}, {1, 1}, "Player");
  w.Step();
  EXPECT_EQ(log, std::vector<std::string>{"enter player"});
  (void)player;
}

TEST(PhysicsTriggers, OverlapIsExactForEveryPairOfShapes) {
  // A trigger of each shape against boxes and circles just inside and just outside its reach.
  enum class Shape { Box, Circle, TurnedBox, Triangle };
  // Each pair of shapes comes with a near hit and a near miss. For the boxes the reach is 1 + 0.25
  // = 1.25, so x = 1.2 overlaps and 1.3 doesn't. The circle at (1.15, 1.15) is 0.21 from the
  // corner (1, 1), within its radius of 0.25, while at (1.2, 1.2) it is 0.28 away.
  struct Case {
    Shape trigger;
    bool otherIsCircle;
    // Diagonal positions tell exact shapes from their bounding boxes: a 0.5 box at (1, 1) has its
    // near corner at (0.75, 0.75), 1.06 from the centre of the unit circle, so it misses although
    // the bounding boxes overlap.
    Vec2 otherAt;
    bool overlaps;
  };
  // Trigger at the origin: a 2x2 box, a circle of radius 1, a 2x2 box turned 45 degrees (corner
  // at x = 1.414), or the triangle (0,0) (2,0) (0,2). The other: a 0.5 box or a 0.25 circle.
  const Case cases[] = {
      {Shape::Box, false, {1.2f, 0}, true},          {Shape::Box, false, {1.3f, 0}, false},
      {Shape::Box, true, {1.2f, 0}, true},           {Shape::Box, true, {1.3f, 0}, false},
      {Shape::Box, true, {1.15f, 1.15f}, true},      {Shape::Box, true, {1.2f, 1.2f}, false},
      {Shape::Circle, true, {1.2f, 0}, true},        {Shape::Circle, true, {1.3f, 0}, false},
      {Shape::Circle, false, {1.0f, 1.0f}, false},   {Shape::Circle, false, {0.85f, 0.85f}, true},
      {Shape::TurnedBox, false, {1.6f, 0}, true},    {Shape::TurnedBox, false, {1.7f, 0}, false},
      {Shape::TurnedBox, true, {1.0f, 1.0f}, false}, {Shape::TurnedBox, true, {0.85f, 0.85f}, true},
      {Shape::Triangle, false, {1.3f, 1.3f}, false}, {Shape::Triangle, false, {1.1f, 1.1f}, true},
      {Shape::Triangle, true, {-0.2f, 1}, true},     {Shape::Triangle, true, {-0.3f, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.trigger) << " vs " << (c.otherIsCircle ? "circle" : "box")
                 << " at " << c.otherAt.x << ", " << c.otherAt.y);
    PhysicsTestWorld w;
    GameObject& zone = w.engine().CreateGameObject("zone");
    Collider2D* trigger = nullptr;
    switch (c.trigger) {
      case Shape::Box:
      case Shape::TurnedBox: {
        auto& box = zone.AddComponent<BoxCollider2D>();
        box.SetSize({2, 2});
        trigger = &box;
        if (c.trigger == Shape::TurnedBox) zone.transform().SetRotation(45);
        break;
      }
      case Shape::Circle:
        trigger = &zone.AddComponent<CircleCollider2D>();
        break;
      case Shape::Triangle: {
        auto& poly = zone.AddComponent<PolygonCollider2D>();
        poly.SetPoints({{0, 0}, {2, 0}, {0, 2}});
        trigger = &poly;
        break;
      }
    }
    // The cast gives null for the box and polygon colliders, so only the circle case gets a
    // radius.
    if (auto* circle = dynamic_cast<CircleCollider2D*>(trigger)) circle->SetRadius(1);
    trigger->SetIsTrigger(true);
    GameObject& other = w.engine().CreateGameObject("other");
    other.transform().SetPosition(c.otherAt);
    if (c.otherIsCircle)
      other.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    else
      other.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    w.Step();
    // The count is per pair, not per side, so an overlap gives 1.
    EXPECT_EQ(w.physics().triggerContactCount(), c.overlaps ? 1u : 0u);
  }
}

}  // namespace
}  // namespace engine
