// The trigger pass keeps the contacts of colliders that did not change and looks again only for
// those of the ones that did. These tests play the same little scenes with that bookkeeping and
// with every trigger looking for its contacts every step, and want the same events, in the same
// order, on every side.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/physics_test_world.hpp"

namespace engine {
namespace {

using testing::PhysicsTestWorld;

// Notes every trigger event its object hears as "<step> <object> <kind> <other>" in one log
// shared by the whole scene, so the order across objects counts too.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& log, const int& step) : log_(log), step_(step) {}
  void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }

 private:
  void Note(const char* kind, Collider2D& other) {
    log_.push_back(std::to_string(step_) + " " + gameObject().name() + " " + kind + " " +
                   other.gameObject().name());
  }
  std::vector<std::string>& log_;
  const int& step_;
};

// A scene: named boxes, each with a Recorder, in a world that checks or keeps contacts.
class Scene {
 public:
  explicit Scene(bool fullQueries) { w.physics().SetFullTriggerQueries(fullQueries); }

  GameObject& Box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
    GameObject& o = w.Box(name, at, size, "Default", trigger);
    o.AddComponent<Recorder>(log, step);
    objects[name] = &o;
    return o;
  }
  GameObject& operator[](const std::string& name) { return *objects.at(name); }
  Collider2D& collider(const std::string& name) {
    return *(*this)[name].GetComponent<Collider2D>();
  }
  void Step() {
    ++step;
    w.Step();
  }

  std::vector<std::string> log;  // before the world: its teardown still reports exits
  int step = 0;
  PhysicsTestWorld w;
  std::map<std::string, GameObject*> objects;
};

std::vector<std::string> WithoutStays(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const std::string& line : log)
    if (line.find(" stay ") == std::string::npos) out.push_back(line);
  return out;
}

struct Case {
  const char* name;
  std::function<void(Scene&)> build;
  // What happens before step `step` (1 = before the first).
  std::function<void(Scene&, int step)> act;
  int steps;
  std::vector<std::string> enterExits;  // the scene's enters and exits, in order
};

// Steps aside when something enters and puts itself there at once (as a query would), while
// the pass is still delivering.
class StepAside : public Component {
 public:
  void OnTriggerEnter2D(Collider2D&) override {
    transform().Translate({10, 0, 0});
    engine().ModuleOrCreate<PhysicsWorld>().SyncTransforms();
  }
};

TEST(PhysicsTriggerBookkeeping, ChangedCollidersMeetAndLeaveAsAFullLookWouldHaveIt) {
  const Case cases[] = {
      {"a static trigger pair starts when one of them moves in",
       [](Scene& s) {
         s.Box("a", {0, 0}, {1, 1}, true);
         s.Box("b", {3, 0}, {1, 1}, true);
       },
       [](Scene& s, int step) {
         if (step == 3) s["b"].transform().SetPosition({0.8f, 0, 0});
       },
       5,
       {"3 b enter a", "3 a enter b"}},
      {"a static trigger pair ends when one of them moves out",
       [](Scene& s) {
         s.Box("a", {0, 0}, {1, 1}, true);
         s.Box("b", {0.5f, 0}, {1, 1}, true);
       },
       [](Scene& s, int step) {
         if (step == 3) s["a"].transform().SetPosition({-2, 0, 0});
       },
       5,
       {"1 b enter a", "1 a enter b", "3 b exit a", "3 a exit b"}},
      {"a solid box moved into a trigger that stands still",
       [](Scene& s) {
         s.Box("zone", {0, 0}, {2, 2}, true);
         s.Box("box", {5, 0}, {1, 1});
       },
       [](Scene& s, int step) {
         if (step == 2) s["box"].transform().SetPosition({1.4f, 0, 0});
         if (step == 4) s["box"].transform().SetPosition({1.6f, 0, 0});  // out by a hair
       },
       5,
       {"2 zone enter box", "2 box enter zone", "4 zone exit box", "4 box exit zone"}},
      {"a collider disabled and enabled again in place, in one frame and across steps",
       [](Scene& s) {
         s.Box("zone", {0, 0}, {2, 2}, true);
         s.Box("box", {0, 0}, {1, 1});
       },
       [](Scene& s, int step) {
         Collider2D& box = s.collider("box");
         if (step == 2) {
           box.SetEnabled(false);
           box.SetEnabled(true);
         }
         if (step == 3) box.SetEnabled(false);
         if (step == 5) box.SetEnabled(true);
       },
       6,
       {"1 zone enter box", "1 box enter zone", "1 zone exit box", "1 box exit zone",
        "2 zone enter box", "2 box enter zone", "2 zone exit box", "2 box exit zone",
        "5 zone enter box", "5 box enter zone"}},
      {"a solid box made a trigger and back where it stands",
       [](Scene& s) {
         s.Box("wall", {0, 0}, {2, 2});
         s.Box("box", {0.5f, 0}, {1, 1});
       },
       [](Scene& s, int step) {
         if (step == 2) s.collider("box").SetIsTrigger(true);
         if (step == 4) s.collider("box").SetIsTrigger(false);
       },
       5,
       {"2 box enter wall", "2 wall enter box", "4 box exit wall", "4 wall exit box"}},
      {"the later of two triggers made solid: the contact changes hands",
       [](Scene& s) {
         s.Box("first", {0, 0}, {1, 1}, true);
         s.Box("second", {0.5f, 0}, {1, 1}, true);
       },
       [](Scene& s, int step) {
         if (step == 3) s.collider("second").SetIsTrigger(false);
       },
       4,
       {"1 second enter first", "1 first enter second", "3 second exit first",
        "3 first exit second", "3 first enter second", "3 second enter first"}},
      {"re-parented into the trigger's assembly and out again, without moving",
       [](Scene& s) {
         s.Box("zone", {0, 0}, {2, 2}, true);
         s.Box("box", {0.5f, 0}, {1, 1});
         s.Box("zone2", {0.2f, 0}, {2, 2}, true);  // overlaps the box but stays its own
       },
       [](Scene& s, int step) {
         if (step == 2) s["box"].transform().SetParent(&s["zone"].transform());
         if (step == 4) s["box"].transform().SetParent(nullptr);
       },
       5,
       {"1 zone enter box", "1 box enter zone", "1 zone2 enter zone", "1 zone enter zone2",
        "1 zone2 enter box", "1 box enter zone2", "2 zone exit box", "2 box exit zone",
        "4 zone enter box", "4 box enter zone"}},
      {"a parent without a collider re-parented under the trigger takes its child along",
       [](Scene& s) {
         s.Box("zone", {0, 0}, {2, 2}, true);
         GameObject& group = s.w.engine().CreateGameObject("group");
         s.objects["group"] = &group;
         s.Box("box", {0.5f, 0}, {1, 1}).transform().SetParent(&group.transform());
       },
       [](Scene& s, int step) {
         if (step == 3) s["group"].transform().SetParent(&s["zone"].transform());
       },
       4,
       {"1 zone enter box", "1 box enter zone", "3 zone exit box", "3 box exit zone"}},
      {"a turn that keeps the shape's box but not the shape",
       [](Scene& s) {
         GameObject& wedge = s.w.engine().CreateGameObject("wedge");
         wedge.AddComponent<PolygonCollider2D>().SetPoints({{-1, -1}, {1, -1}, {-1, 1}});
         wedge.GetComponent<Collider2D>()->SetIsTrigger(true);
         wedge.AddComponent<Recorder>(s.log, s.step);
         s.objects["wedge"] = &wedge;
         s.Box("box", {0.7f, 0.7f}, {0.2f, 0.2f});  // beyond the long side until the turn
       },
       [](Scene& s, int step) {
         if (step == 2) s["wedge"].transform().SetRotation(180);
         if (step == 4) s["wedge"].transform().SetRotation(0);
       },
       5,
       {"2 wedge enter box", "2 box enter wedge", "4 wedge exit box", "4 box exit wedge"}},
      {"a shape grown and shifted in place",
       [](Scene& s) {
         s.Box("zone", {0, 0}, {1, 1}, true);
         s.Box("box", {2, 0}, {1, 1});
       },
       [](Scene& s, int step) {
         auto& zone = static_cast<BoxCollider2D&>(s.collider("zone"));
         if (step == 2) zone.SetSize({3.2f, 1});
         if (step == 3) zone.SetSize({1, 1});
         if (step == 4) zone.SetOffset({1.5f, 0});
         if (step == 5) s["zone"].transform().SetLocalScale({0.2f, 1, 1});  // offset shrinks too
       },
       6,
       {"2 zone enter box", "2 box enter zone", "3 zone exit box", "3 box exit zone",
        "4 zone enter box", "4 box enter zone", "5 zone exit box", "5 box exit zone"}},
      {"a kinematic trigger flying through solid boxes and a standing trigger",
       [](Scene& s) {
         GameObject& bullet = s.Box("bullet", {-1, 0}, {0.2f, 0.2f}, true);
         auto& rb = bullet.AddComponent<Rigidbody2D>();
         rb.SetBodyType(RigidbodyType2D::Kinematic);
         rb.SetVelocity({25, 0});  // half a unit a step
         s.Box("crate", {0.5f, 0}, {0.4f, 0.4f});
         s.Box("cloud", {1.5f, 0}, {0.4f, 0.4f}, true);
       },
       [](Scene&, int) {},
       6,
       {"3 bullet enter crate", "3 crate enter bullet", "4 bullet exit crate",
        "4 crate exit bullet", "5 cloud enter bullet", "5 bullet enter cloud",
        "6 cloud exit bullet", "6 bullet exit cloud"}},
      {"a box falling into a trigger and coming to rest on the floor in it",
       [](Scene& s) {
         s.Box("floor", {0, -0.5f}, {4, 1});
         s.Box("water", {0, 0.25f}, {4, 0.5f}, true);
         s.Box("crate", {0, 2}, {0.5f, 0.5f}).AddComponent<Rigidbody2D>();
       },
       // 1.25 to fall: half a second under gravity.
       [](Scene&, int) {},
       60,
       {"1 water enter floor", "1 floor enter water", "25 water enter crate",
        "25 crate enter water"}},
      {"a trigger moved along a chain of edges, piece by piece",
       [](Scene& s) {
         GameObject& hills = s.w.engine().CreateGameObject("hills");
         hills.AddComponent<EdgeCollider2D>().SetPoints({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}});
         hills.AddComponent<Recorder>(s.log, s.step);
         s.objects["hills"] = &hills;
         s.Box("probe", {-1, 2}, {0.2f, 0.2f}, true);
       },
       [](Scene& s, int step) {
         // Over the chain and down to touch it only at step 4 (x = 1.5, on the way down).
         const float x = -1 + 0.5f * static_cast<float>(step);
         s["probe"].transform().SetPosition({x, step == 5 ? 0.6f : 1.5f, 0});
       },
       6,
       {"5 probe enter hills", "5 hills enter probe", "6 probe exit hills", "6 hills exit probe"}},
      {"a handler that moves its object away while the pass delivers",
       [](Scene& s) {
         s.Box("zone", {0, 0}, {2, 2}, true);
         s.Box("box", {5, 0}, {1, 1}).AddComponent<StepAside>();
       },
       [](Scene& s, int step) {
         if (step == 2) s["box"].transform().SetPosition({0, 0, 0});
       },
       4,
       {"2 zone enter box", "2 box enter zone", "3 zone exit box", "3 box exit zone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> logs[2];
    for (int full = 0; full < 2; ++full) {
      Scene scene(full == 1);
      c.build(scene);
      for (int s = 1; s <= c.steps; ++s) {
        c.act(scene, s);
        scene.Step();
      }
      logs[full] = scene.log;  // (the teardown's exits are left out)
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(WithoutStays(logs[0]), c.enterExits);
  }
}

// Gives the other object a Recorder when it meets it.
class GiveRecorder : public Component {
 public:
  GiveRecorder(std::vector<std::string>& log, const int& step) : log_(log), step_(step) {}
  void OnTriggerEnter2D(Collider2D& other) override {
    if (!other.GetComponent<Recorder>()) other.gameObject().AddComponent<Recorder>(log_, step_);
  }

 private:
  std::vector<std::string>& log_;
  const int& step_;
};

// An object with no listener is passed over, but only while it has none: one added by a handler
// hears the pass's later events, and one that goes leaves the others hearing.
TEST(PhysicsTriggerBookkeeping, AnObjectsListenersAreKnownAsTheyComeAndGo) {
  Scene s(false);
  GameObject& box = s.w.Box("box", {0, 0}, {1, 1});
  GameObject& giver = s.w.Box("giver", {0, 0}, {2, 2}, "Default", true);
  giver.AddComponent<GiveRecorder>(s.log, s.step);
  s.Box("zone", {0, 0}, {2, 2}, true);
  s.Step();
  // The giver's handler gives the box a Recorder, which hears that very contact (the box's side
  // of it comes after the giver's) and the later ones.
  EXPECT_EQ(WithoutStays(s.log),
            (std::vector<std::string>{"1 box enter giver", "1 zone enter box", "1 box enter zone",
                                      "1 zone enter giver"}));

  box.AddComponent<Recorder>(s.log, s.step);
  s.w.engine().Destroy(*box.GetComponent<Recorder>());  // the first one, at the frame's end
  s.Step();
  s.log.clear();
  s.Step();
  EXPECT_EQ(s.log, (std::vector<std::string>{"3 box stay giver", "3 zone stay box",
                                             "3 box stay zone", "3 zone stay giver"}));
}

// Switches its own collider off when something enters every second time, while the pass
// delivers.
class Skittish : public Component {
 public:
  void OnTriggerEnter2D(Collider2D&) override {
    if (++enters_ % 2 == 0) GetComponent<Collider2D>()->SetEnabled(false);
  }

 private:
  int enters_ = 0;
};

// Many colliders crowded together, moved, switched, re-parented, resized, hidden and destroyed
// at random for a few hundred steps: every event the same, stays too.
TEST(PhysicsTriggerBookkeeping, ACrowdShuffledAtRandomHearsWhatAFullLookHears) {
  constexpr int kObjects = 24;
  constexpr int kSteps = 300;
  std::vector<std::string> logs[2];
  for (int full = 0; full < 2; ++full) {
    Scene scene(full == 1);
    std::mt19937 random(20261226);
    auto uniform = [&](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto name = [](int i) { return "o" + std::to_string(i); };
    std::vector<bool> gone(kObjects, false);
    for (int i = 0; i < kObjects; ++i) {
      const Vec2 at{uniform(0, 6), uniform(0, 4)};
      if (i % 5 == 4) {
        GameObject& o = scene.w.engine().CreateGameObject(name(i));
        o.transform().SetPosition(at);
        auto& circle = o.AddComponent<CircleCollider2D>();
        circle.SetRadius(uniform(0.3f, 1));
        circle.SetIsTrigger(i % 2 == 0);
        o.AddComponent<Recorder>(scene.log, scene.step);
        scene.objects[name(i)] = &o;
      } else {
        scene.Box(name(i), at, {uniform(0.3f, 2), uniform(0.3f, 2)}, i % 2 == 0);
      }
      if (i % 7 == 3) scene[name(i)].AddComponent<Skittish>();
    }
    for (int step = 1; step <= kSteps; ++step) {
      for (int op = 0; op < 3; ++op) {
        const int i = pick(kObjects);
        const int what = pick(8);
        const Vec2 to{uniform(0, 6), uniform(0, 4)};
        const Vec2 size{uniform(0.3f, 2), uniform(0.3f, 2)};
        const int other = pick(kObjects + 1);  // kObjects: no parent
        if (gone[static_cast<std::size_t>(i)]) continue;
        GameObject& o = scene[name(i)];
        Collider2D& c = *o.GetComponent<Collider2D>();
        switch (what) {
          case 0:
          case 1:
            o.transform().SetPosition(to);
            break;
          case 2:
            c.SetEnabled(!c.enabled());
            break;
          case 3:
            c.SetIsTrigger(!c.isTrigger());
            break;
          case 4:
            if (other == kObjects || gone[static_cast<std::size_t>(other)])
              o.transform().SetParent(nullptr);
            else
              o.transform().SetParent(&scene[name(other)].transform());
            break;
          case 5:
            if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) box->SetSize(size);
            break;
          case 6:
            o.SetActive(!o.activeSelf());
            break;
          case 7:
            if (step % 50 == 0) {  // now and then, one for good
              const std::vector<Transform*> children = o.transform().children();
              for (Transform* child : children) child->SetParent(nullptr);
              scene.w.engine().DestroyImmediate(o);
              gone[static_cast<std::size_t>(i)] = true;
            }
            break;
        }
      }
      scene.Step();
    }
    logs[full] = scene.log;
  }
  EXPECT_GT(logs[0].size(), 500u);  // a crowd that meets a lot
  EXPECT_EQ(logs[0], logs[1]);
}

}  // namespace
}  // namespace engine
