/*
 * Tests the loading of animator controllers and skeletons by resource path, using real files in
 * temporary folders. The fixture writes two good and two broken files, then hands the library a
 * root made of an assets folder and a mod folder. The tests go on to ask for data directly,
 * through components, or by field and operation name. Failures are checked twice over: by the null
 * answer and by counting log lines.
 */
#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_types.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/resources/resource_root.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::TempDir;

// The parent folders are made first, since opening an output file does not create them.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

class AnimationLibraryTest : public testing::Test {
 protected:
  // The log stays off stderr but is still recorded, which LogLinesWith depends on.
  static EngineConfig Quiet() {
    EngineConfig c;
    c.logToStderr = false;
    return c;
  }
  void SetUp() override {
    Write(assets.path() / "Animations/Gold.json",
          R"({"parameters": [{"name": "collected", "type": "trigger"}],
              "states": [{"name": "Idle", "frames": ["gold_0", "gold_1"], "fps": 8,
                          "transitions": [{"to": "Collected",
                                           "conditions": [{"parameter": "collected"}]}]},
                         {"name": "Collected", "frames": ["gold_pop"], "loop": false}]})");
    Write(assets.path() / "Animations/Flag.json",
          R"({"bones": [{"name": "pole"}], "slots": [{"name": "cloth", "bone": "pole",
              "attachment": "flag_0"}], "animations": [{"name": "wave", "duration": 1,
              "loop": true}]})");
    // Valid JSON with a bad value, unlike the next file, which does not parse at all; the two must
    // give different reasons.
    Write(assets.path() / "Animations/Broken.json", R"({"states": [{"name": "A", "fps": -1}]})");
    Write(assets.path() / "Animations/NotJson.json", "{ states: ");
    library.SetResourceRoot(&root);
  }
  // Looks at the last 200 lines, so a test must not log more than that before it counts.
  int LogLinesWith(const std::string& text) {
    int n = 0;
    for (const auto& line : engine.log().LastLines(200)) n += line.find(text) != std::string::npos;
    return n;
  }

  TempDir assets, mod;
  // The order of these members matters: the root is built from the folders' paths and the library
  // comes out of the engine. Destruction runs in reverse, so the engine is gone before the root it
  // points to and before the folders are removed.
  ResourceRoot root{assets.path(), {mod.path()}};
  Engine engine{Quiet()};
  AnimationLibrary& library = engine.ModuleOrCreate<AnimationLibrary>();
};

TEST_F(AnimationLibraryTest, ComponentsLoadTheirDataByResourcePathAndShareIt) {
  // As the game runs: the platform's resource root, no root given to the library.
  library.SetResourceRoot(nullptr);
  // The library was left without a root above, so it has to find this one through the platform
  // module.
  engine.AddModule(std::make_unique<PlatformServices>()).resources = &root;
  auto& a = engine.CreateGameObject("gold1").AddComponent<Animator>();
  auto& b = engine.CreateGameObject("gold2").AddComponent<Animator>();
  a.SetControllerPath("Animations/Gold");
  // The extension is optional: the path resolves with and without it.
  b.SetControllerPath("Animations/Gold.json");
  ASSERT_NE(a.controller(), nullptr);
  EXPECT_EQ(a.CurrentSpriteName(), "gold_0");
  EXPECT_EQ(library.Controller("Animations/Gold").get(), a.controller()) << "read once";

  auto& flag = engine.CreateGameObject("flag").AddComponent<SkeletonAnimation>();
  flag.SetSkeletonPath("Animations/Flag");
  ASSERT_NE(flag.skeleton(), nullptr);
  EXPECT_TRUE(flag.Play("wave", 0));
}

TEST_F(AnimationLibraryTest, AModFolderComesBeforeTheAssets) {
  // The assets folder holds a Gold.json too, whose first state is Idle, so the name Modded proves
  // which file was read. The file must be in place before the path is set, because loaded data is
  // kept.
  Write(mod.path() / "Animations/Gold.json",
        R"({"states": [{"name": "Modded", "frames": ["mod_gold"]}]})");
  auto& a = engine.CreateGameObject("gold").AddComponent<Animator>();
  a.SetControllerPath("Animations/Gold");
  EXPECT_EQ(a.CurrentStateName(), "Modded");
}

TEST_F(AnimationLibraryTest, MissingBrokenAndEscapingFilesAreReportedOnceAndAnswerNull) {
  // The second round must answer null again without adding to the log, which is why the counts
  // below are 1 and not 2.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(library.Controller("Animations/Missing"), nullptr);
    EXPECT_EQ(library.Controller("Animations/Broken"), nullptr);
    EXPECT_EQ(library.Skeleton("Animations/NotJson"), nullptr);
    // These two are turned down for the form of the path, and the log gives each its own reason
    // instead of calling the file missing.
    EXPECT_EQ(library.Controller("../outside"), nullptr);
    EXPECT_EQ(library.Controller("/etc/passwd"), nullptr);
  }
  EXPECT_EQ(LogLinesWith("no file at resource path \"Animations/Missing\""), 1);
  EXPECT_EQ(LogLinesWith("Animations/Broken.json: states[0]: \"fps\" must be above 0"), 1);
  EXPECT_EQ(LogLinesWith("Animations/NotJson.json: not valid JSON"), 1);
  EXPECT_EQ(LogLinesWith("refused: it goes up"), 1);
  EXPECT_EQ(LogLinesWith("refused: it is absolute"), 1);

  // A component with bad data shows nothing and keeps working.
  auto& a = engine.CreateGameObject("gold").AddComponent<Animator>();
  a.SetControllerPath("Animations/Broken");
  // With no controller there is no such parameter and no state to leave, so neither the trigger
  // nor the frame may have an effect.
  a.SetTrigger("collected");
  engine.Frame(1.0f / 60);
  EXPECT_EQ(a.CurrentStateName(), "");
}

TEST_F(AnimationLibraryTest, ALinkOutOfTheRootIsRefused) {
  TempDir outside;
  // The file outside is a valid controller, so a null answer must come from the link and not from
  // the content.
  Write(outside.path() / "Secret.json", R"({"states": [{"name": "A"}]})");
  std::error_code ec;
  fs::create_directory_symlink(outside.path(), assets.path() / "Animations/Linked", ec);
  // If the link could not be made, the lookup would also answer null and the test would pass for
  // the wrong reason, so it stops here.
  ASSERT_FALSE(ec) << ec.message();
  EXPECT_EQ(library.Controller("Animations/Linked/Secret"), nullptr);
  EXPECT_EQ(LogLinesWith("leads out of the resource root"), 1);
}

TEST_F(AnimationLibraryTest, RegisteredFieldsLoadDataAndOperationsAnswerByName) {
  // Fields and operations are found by name in the type registry, so the types have to be
  // registered before the first SetField.
  RegisterAnimationTypes(engine.types());
  GameObject& gold = engine.CreateGameObject("gold");
  auto& animator = gold.AddComponent<Animator>();
  std::string error;
  // On an object the field name carries its component, as in Animator.controller; on a component,
  // as with the skeleton below, the bare name is enough.
  ASSERT_TRUE(engine.types().SetField(gold, "Animator.controller", "Animations/Gold", {}, error))
      << error;
  ASSERT_TRUE(engine.types().Call(animator, "SetTrigger", {"collected"}, {}, error)) << error;
  // Setting the trigger changes no state by itself; the frame tests the transition and moves from
  // Idle to Collected, whose single sprite is gold_pop.
  engine.Frame(1.0f / 60);
  auto state = engine.types().Call(animator, "IsInState", {"Collected"}, {}, error);
  ASSERT_TRUE(state) << error;
  EXPECT_EQ(*state, true);
  EXPECT_EQ(engine.types().GetField(animator, "sprite", {}), Value("gold_pop"));

  auto& flag = gold.AddComponent<SkeletonAnimation>();
  ASSERT_TRUE(engine.types().SetField(flag, "skeleton", "Animations/Flag", {}, error)) << error;
  ASSERT_TRUE(engine.types().Call(flag, "Play", {"wave", -1}, {}, error)) << error;
  EXPECT_EQ(engine.types().GetField(flag, "lastAnimationName", {}), Value("wave"));
  // Stopping first makes the last check mean something: isPlaying can then be true only because of
  // the Play without a name.
  ASSERT_TRUE(engine.types().Call(flag, "Stop", {}, {}, error)) << error;
  ASSERT_TRUE(engine.types().Call(flag, "Play", {}, {}, error)) << "no name: the default";
  EXPECT_EQ(engine.types().GetField(flag, "isPlaying", {}), Value(true));
}

}  // namespace
}  // namespace engine
