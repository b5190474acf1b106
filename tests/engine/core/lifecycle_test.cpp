/*
 * Checks the order and number of lifecycle handlers, and the object services around them:
 * destruction, handles, lookup, instantiation and transforms. Most handler tests attach a
 * Recorder, step the engine with Frame and compare the shared journal with the expected sequence.
 * Awake and OnEnable are noted as soon as a component is added to an active object, Start waits
 * for a frame, and destruction is carried out at the end of one. Journals are cleared midway where
 * only later handlers matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine {
namespace {

// Writes every handler it receives into a shared journal as "<name>.<Handler>".
class Recorder : public Component {
 public:
  // The journal is held by reference and must outlive the component, so tests declare it before
  // the engine: locals are destroyed in reverse order.
  explicit Recorder(std::vector<std::string>& journal, std::string name = "r")
      : journal_(journal), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

 private:
  void Note(const char* what) { journal_.push_back(name_ + "." + what); }
  std::vector<std::string>& journal_;
  std::string name_;
};

// The fixed step is set to a sixtieth of a second so that a frame of that length runs exactly one
// FixedUpdate.
EngineConfig Quiet() {
  EngineConfig c;
  c.logToStderr = false;
  c.fixedDeltaTime = 1.0f / 60.0f;
  return c;
}

// Works on its own copy, leaving the caller's journal whole. The dot in the suffix makes the match
// exact: dropping "Update" would keep "r.LateUpdate" and "r.FixedUpdate".
std::vector<std::string> Without(std::vector<std::string> j, const std::string& handler) {
  std::erase_if(j, [&](const std::string& s) { return s.ends_with("." + handler); });
  return j;
}

TEST(Lifecycle, FirstFramesRunHandlersInFrameOrderAndOnceOnlyHandlersOnce) {
  std::vector<std::string> j;  // outlives the engine, which reports its last handlers
  Engine engine(Quiet());
  engine.CreateGameObject("a").AddComponent<Recorder>(j);
  // Both handlers have already run inside AddComponent, before any frame.
  EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(
      j, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update",
                                   "r.LateUpdate", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentIsAwakenedButNotStartedUntilEnabled) {
  std::vector<std::string> j;  // outlives the engine, which reports its last handlers
  Engine engine(Quiet());
  auto& go = engine.CreateGameObject("a");
  engine.mutableTime();
  auto& r = go.AddComponent<Recorder>(j);
  // Disabling comes after AddComponent has enabled the component, which is why the first journal
  // holds an OnEnable and OnDisable pair but no Start.
  r.SetEnabled(false);
  engine.Frame(0.01f);
  EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
  j.clear();
  r.SetEnabled(true);
  engine.Frame(0.01f);
  // Frames of 0.01 s are shorter than the fixed step, so FixedUpdate does not come once per frame;
  // it is filtered out to keep the expectation about the other handlers.
  EXPECT_EQ(Without(j, "FixedUpdate"),
            (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectsGetNoHandlersUntilActivated) {
  std::vector<std::string> j;  // outlives the engine, which reports its last handlers
  Engine engine(Quiet());
  auto& parent = engine.CreateGameObject("parent");
  auto& child = engine.CreateGameObject("child", &parent.transform());
  // Deactivating the parent before the component is added holds back even Awake. The child keeps
  // its own active flag and is inactive only through its parent.
  parent.SetActive(false);
  child.AddComponent<Recorder>(j);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  engine.Frame(0.02f);
  EXPECT_TRUE(j.empty());
  parent.SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // Switched off and on again before any frame has run, so Start is still pending and must come
  // once, after the second OnEnable.
  parent.SetActive(false);
  parent.SetActive(true);
  engine.Frame(0.01f);
  // Awake and Start once; OnEnable/OnDisable each time.
  EXPECT_EQ(Without(j, "FixedUpdate"),
            (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable",
                                      "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, DestroyHappensAtEndOfFrameAndHandlesReadEmptyAfter) {
  std::vector<std::string> j;  // outlives the engine, which reports its last handlers
  Engine engine(Quiet());
  auto& go = engine.CreateGameObject("a");
  auto& child = engine.CreateGameObject("kid", &go.transform());
  auto& r = go.AddComponent<Recorder>(j, "parent");
  child.AddComponent<Recorder>(j, "kid");
  // Handles are used because plain references would dangle after the destroying frame; a handle
  // reads as empty instead.
  Handle<GameObject> hObject(&go);
  Handle<GameObject> hChild(&child);
  Handle<Recorder> hComponent(&r);
  engine.Frame(0.01f);
  // Only the parent is destroyed here; the child has to go with it.
  engine.Destroy(go);
  EXPECT_TRUE(hObject) << "still alive until the end of the frame";
  j.clear();
  engine.Frame(0.01f);
  EXPECT_FALSE(hObject);
  EXPECT_FALSE(hChild);
  EXPECT_FALSE(hComponent);
  EXPECT_EQ(engine.Find("a"), nullptr);
  // It still had this frame's updates; then every OnDisable, then every OnDestroy.
  const std::vector<std::string> tail(j.end() - 4, j.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"parent.OnDisable", "kid.OnDisable", "parent.OnDestroy",
                                            "kid.OnDestroy"}));
  j.clear();
  engine.Frame(0.01f);
  EXPECT_TRUE(j.empty()) << "destroyed objects are never touched again";
}

TEST(Lifecycle, DelayedDestroyWaitsOnTheGameClock) {
  Engine engine(Quiet());
  auto& go = engine.CreateGameObject("a");
  Handle<GameObject> h(&go);
  engine.Destroy(go, 0.5f);
  // 29 frames reach about 0.483 s, short of the 0.5 s delay. The thirtieth lands on the limit,
  // where rounding could fall either way, so two more frames run before the handle is checked.
  for (int i = 0; i < 29; ++i) engine.Frame(1.0f / 60);
  EXPECT_TRUE(h);
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(h);
}

TEST(Lifecycle, DestroyingAComponentKeepsItsObject) {
  std::vector<std::string> j;  // outlives the engine, which reports its last handlers
  Engine engine(Quiet());
  auto& go = engine.CreateGameObject("a");
  auto& r = go.AddComponent<Recorder>(j);
  engine.Destroy(r);
  // The component, too, is removed only when a frame ends, so one must run before looking it up.
  engine.Frame(0.01f);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(engine.Find("a"), &go);
  EXPECT_EQ(j.back(), "r.OnDestroy");
}

TEST(Lifecycle, ApplicationPauseReachesActiveComponentsOnly) {
  std::vector<std::string> j;  // outlives the engine, which reports its last handlers
  Engine engine(Quiet());
  engine.CreateGameObject("on").AddComponent<Recorder>(j, "on");
  auto& off = engine.CreateGameObject("off");
  off.AddComponent<Recorder>(j, "off");
  off.SetActive(false);
  // Drops the entries from setup, including the OnDisable of "off", so only the pause messages are
  // compared.
  j.clear();
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  EXPECT_EQ(j, (std::vector<std::string>{"on.Pause", "on.Resume"}));
}

TEST(Lifecycle, FindByNamePathTypeAndInterface) {
  // Not derived from Component, so finding it shows that lookup also works through an unrelated
  // interface.
  struct Hurtable {
    virtual ~Hurtable() = default;
    virtual void Hurt() = 0;
  };
  struct Enemy : Component, Hurtable {
    void Hurt() override {}
  };
  Engine engine(Quiet());
  auto& canvas = engine.CreateGameObject("Canvas");
  auto& ui = engine.CreateGameObject("GameUi", &canvas.transform());
  auto& button = engine.CreateGameObject("JumpButton", &ui.transform());
  auto& enemy = engine.CreateGameObject("Snail");
  enemy.AddComponent<Enemy>();
  EXPECT_EQ(engine.Find("Canvas/GameUi/JumpButton"), &button);
  EXPECT_EQ(canvas.transform().Find("GameUi/JumpButton"), &button.transform());
  EXPECT_EQ(engine.Find("JumpButton"), &button);
  EXPECT_NE(engine.FindObjectOfType<Hurtable>(), nullptr);
  // Comparing converts the Enemy pointer to its Hurtable base, so equality means the same object
  // even though the two addresses may differ.
  EXPECT_EQ(enemy.GetComponent<Hurtable>(), enemy.GetComponent<Enemy>());
  // The button itself stays active; its inactive parent is enough to hide it from Find unless the
  // last argument asks for inactive objects as well.
  ui.SetActive(false);
  EXPECT_EQ(engine.Find("Canvas/GameUi/JumpButton"), nullptr);
  EXPECT_EQ(engine.Find("Canvas/GameUi/JumpButton", true), &button);
  enemy.SetActive(false);
  EXPECT_EQ(engine.FindObjectOfType<Hurtable>(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<Hurtable>(true), nullptr);
}

TEST(Lifecycle, InstantiateNamesCopiesCloneAndAwakensAfterConfiguration) {
  struct Speed : Component {
    float speed = 1;
    // Starts at -1 so that an Awake that never ran can be told from one that saw the default speed
    // of 1.
    float seenInAwake = -1;
    void Awake() override { seenInAwake = speed; }
  };
  Engine engine(Quiet());
  Template bullet{"PlayerBullet", [](GameObject& root) {
                    root.AddComponent<Speed>();
                    root.engine().CreateGameObject("Sprite", &root.transform());
                  }};
  // The callback runs once the template has built the object but before Awake, so Awake sees 7
  // here and the default 1 in the copy made without a callback.
  GameObject& a = engine.Instantiate(bullet, nullptr,
                                     [](GameObject& o) { o.GetComponent<Speed>()->speed = 7; });
  GameObject& b = engine.Instantiate(bullet);
  EXPECT_EQ(a.name(), "PlayerBullet(Clone)");
  EXPECT_EQ(b.name(), "PlayerBullet(Clone)");
  EXPECT_NE(a.transform().Find("Sprite"), nullptr);
  EXPECT_EQ(a.GetComponent<Speed>()->seenInAwake, 7);
  EXPECT_EQ(b.GetComponent<Speed>()->seenInAwake, 1);
}

TEST(Lifecycle, TransformsComposeThroughParents) {
  Engine engine(Quiet());
  auto& parent = engine.CreateGameObject("p");
  parent.transform().SetPosition({10, 5, 0});
  parent.transform().SetLocalScale({-1, 1, 1});
  auto& child = engine.CreateGameObject("c", &parent.transform());
  child.transform().SetLocalPosition({2, 1, 0});
  // The parent mirrors x: 10 + (-1 * 2) = 8, and 5 + 1 = 6.
  EXPECT_EQ(child.transform().position(), (Vec3{8, 6, 0}));
  // Passing true keeps the world placement. With the mirroring parent gone, the child's own scale
  // must take over the -1.
  child.transform().SetParent(nullptr, true);
  EXPECT_EQ(child.transform().position(), (Vec3{8, 6, 0}));
  EXPECT_EQ(child.transform().localScale().x, -1);
}

}  // namespace
}  // namespace engine
