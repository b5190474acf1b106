/*
 * Sends one-line JSON requests to an automation driver and checks the JSON answers and the state
 * behind them. The fixture wires the driver to a real engine, an in-memory preference store, a
 * fake clock and a plug-in host that records calls, so requests can be checked from both sides.
 * Frames pass only when a step request reaches the fixture's hook. Bad requests must give an
 * answer with ok false and leave the driver usable.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/platform/automation_driver.hpp"
#include "engine/platform/fake_clock.hpp"
#include "engine/platform/local_time.hpp"
#include "engine/platform/none_plugin_host.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/storage/key_value_store.hpp"
#include "support/small_disk.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Registered below as "GameManager", so requests use that name and not the C++ one.
struct Counter : Component {
  int totalGolds = 0;
  // Returns the new total, which becomes the call's answer: 5 set, 2 added, 7 answered.
  int AddGolds(int n) { return totalGolds += n; }
};

class DriverTest : public ::testing::Test {
 protected:
  DriverTest() {
    EngineConfig c;
    c.logToStderr = false;
    engine = std::make_unique<Engine>(c);
    store = KeyValueStore::OpenInMemory(engine->log());
    plugin = std::make_unique<NonePluginHost>(engine->log());
    services.store = store.get();
    services.clock = &clock;
    services.plugin = plugin.get();
    // A fixed start, so the clock answers in the tests can be compared as exact text.
    clock.Set(*ParseLocalIso("2026-12-22T22:00:00"));
    engine->types()
        .Register<Counter>("GameManager")
        .Field("totalGolds", &Counter::totalGolds)
        .Op("AddGolds", &Counter::AddGolds);
    // A class without an object. Its property goes through getter and setter lambdas on the
    // fixture's bonus member, which lets a test see a write from the C++ side.
    engine->types()
        .RegisterStatic("PlayerInfoManager")
        .Op(
            "Twice", +[](int x) { return 2 * x; })
        .Property<int>(
            "bonus", [this] { return bonus; }, [this](int v) { bonus = v; });
    engine->scenes().Register("Home", 0, [](Engine& e) {
      auto& m = e.CreateGameObject("GameManager");
      m.AddComponent<Counter>();
      e.CreateGameObject("Child", &m.transform());
    });
    engine->scenes().Register("Level", 1, {});
    // Loaded at once, so tests begin in Home without stepping and with the frame count still at 0.
    engine->scenes().LoadSceneNow("Home");
    AutomationDriver::Hooks hooks;
    // The driver has no loop of its own here; a step of n runs n engine frames of 1/60 second.
    hooks.step = [this](int n) {
      for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
    };
    driver = std::make_unique<AutomationDriver>(*engine, services, &clock, hooks);
  }
  // The parse throws if the answer isn't JSON, so each use also checks that much.
  Json Ask(const std::string& line) { return Json::parse(driver->Handle(line)); }

  int bonus = 3;  // a field of a static class

  // Members are destroyed in reverse order of declaration. The driver goes first and the engine
  // last, because the store and the plug-in host were given the engine's log.
  std::unique_ptr<Engine> engine;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<NonePluginHost> plugin;
  FakeClock clock;
  PlatformServices services;
  std::unique_ptr<AutomationDriver> driver;
};

TEST_F(DriverTest, GoodRequestsAnswerWhatTheyAsk) {
  EXPECT_EQ(Ask(R"({"op":"step","frames":3})")["frame"], 3);
  EXPECT_EQ(Ask(R"({"op":"scene"})")["name"], "Home");
  // Without a path the component is found by its registered name alone. The value stays for the
  // requests that follow.
  EXPECT_EQ(Ask(R"({"op":"set","component":"GameManager","field":"totalGolds","value":5})")["ok"],
            true);
  EXPECT_EQ(
      Ask(R"({"op":"get","path":"GameManager","component":"GameManager","field":"totalGolds"})")
          ["value"],
      5);
  EXPECT_EQ(Ask(R"({"op":"call","class":"GameManager","method":"AddGolds","args":[2]})")["value"],
            7);
  EXPECT_EQ(
      Ask(R"({"op":"call","class":"PlayerInfoManager","method":"Twice","args":[21]})")["value"],
      42);
  EXPECT_EQ(Ask(R"({"op":"set","component":"GameManager","field":"position","value":[1,2]})")["ok"],
            true);
  // A two-number list sets x and y; z reads back as 0.
  EXPECT_EQ(Ask(R"({"op":"get","component":"GameManager","field":"position"})")["value"],
            Json::array({1, 2, 0}));
  // Only root objects appear at the top level, so the child is found inside its parent and the
  // size is 1.
  const Json tree = Ask(R"({"op":"tree"})")["tree"];
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0]["name"], "GameManager");
  EXPECT_EQ(tree[0]["components"], Json::array({"GameManager"}));
  EXPECT_EQ(tree[0]["children"][0]["name"], "Child");
}

TEST_F(DriverTest, PrefsAndClock) {
  EXPECT_EQ(Ask(R"({"op":"prefs_set","key":"coins_number","type":"int","value":30})")["ok"], true);
  EXPECT_EQ(Ask(R"({"op":"prefs_get","key":"coins_number","type":"int"})")["value"], 30);
  // A missing key is not an error: the answer has exists false and a null value.
  const Json absent = Ask(R"({"op":"prefs_get","key":"nope","type":"string"})");
  EXPECT_EQ(absent["exists"], false);
  EXPECT_TRUE(absent["value"].is_null());
  EXPECT_EQ(Ask(R"({"op":"prefs_dump"})")["prefs"]["coins_number"],
            (Json{{"type", "int"}, {"value", 30}}));
  EXPECT_EQ(Ask(R"({"op":"prefs_delete","key":"coins_number"})")["ok"], true);
  EXPECT_EQ(Ask(R"({"op":"prefs_get","key":"coins_number"})")["exists"], false);
  EXPECT_EQ(Ask(R"({"op":"clock"})")["now"], "2026-12-22T22:00:00");
  // The advance is in seconds, so 3600 moves 22:00 to 23:00.
  EXPECT_EQ(Ask(R"({"op":"clock","advance":3600})")["now"], "2026-12-22T23:00:00");
  EXPECT_EQ(Ask(R"({"op":"clock","set":"2027-01-01T08:30:00"})")["now"], "2027-01-01T08:30:00");
}

TEST_F(DriverTest, SceneLoadsAtTheEndOfTheNextStep) {
  // The answer names the scene asked for, but the change waits for the step that follows.
  EXPECT_EQ(Ask(R"({"op":"load_scene","name":"Level"})")["name"], "Level");
  Ask(R"({"op":"step"})");
  EXPECT_EQ(Ask(R"({"op":"scene"})")["name"], "Level");
}

TEST_F(DriverTest, MalformedAndUnknownRequestsGetAnErrorAnswer) {
  const std::vector<std::string> bad = {
      "not json",
      "[1,2]",
      R"({"frames":3})",
      R"({"op":"fly"})",
      R"({"op":"step","frames":-1})",
      R"({"op":"step","frames":"many"})",
      R"({"op":"get","component":"GameManager"})",
      R"({"op":"get","component":"Nobody","field":"x"})",
      R"({"op":"get","path":"Nowhere/Else","field":"name"})",
      R"({"op":"get","component":"GameManager","field":"nosuch"})",
      R"({"op":"set","component":"GameManager","field":"totalGolds","value":"many"})",
      R"({"op":"call","class":"GameManager","method":"AddGolds","args":["x"]})",
      R"({"op":"call","class":"GameManager","method":"Fly"})",
      R"({"op":"prefs_set","key":"k","type":"bool","value":true})",
      R"({"op":"clock","set":"yesterday"})",
      R"({"op":"app","event":"explode"})",
      R"({"op":"key","key":"Right","state":"down"})",  // this fixture has no input
      R"({"op":"screenshot","file":"/tmp/x.png"})",    // nor a renderer
      R"({"op":"load_scene","name":"Atlantis"})",
      "{\"op\":\"scene\"",
  };
  // One driver takes the whole list in turn, so damage left by an earlier line would show in a
  // later answer.
  for (const auto& line : bad) {
    const Json answer = Ask(line);
    EXPECT_EQ(answer["ok"], false) << line;
    EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty()) << line;
  }
  EXPECT_EQ(Ask(R"({"op":"scene"})")["ok"], true) << "still answering after bad requests";
}

// `inner` wrapped `depth` times in [ ].
std::string Nested(std::size_t depth, const std::string& inner = "1") {
  // With the default inner text, a depth of 2 gives "[[1]]".
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST_F(DriverTest, HostileRequestsAreRefusedWithTheirReasonNeverACrash) {
  struct Case {
    // The reason is searched for as part of the error text, so the wording around it may change.
    std::string what, line, reason;
  };
  // Far beyond the limit of 32, and reused in four requests, since a deep value can arrive as an
  // unused field, as arguments or as the value to store.
  const std::string deep = Nested(150'000);
  const Case cases[] = {
      {"a value nested 150,000 deep in a get",
       R"({"op":"get","component":"GameManager","field":"totalGolds","x":)" + deep + "}",
       "nests deeper than 32"},
      {"in a call's arguments",
       R"({"op":"call","class":"GameManager","method":"AddGolds","args":)" + deep + "}",
       "nests deeper than 32"},
      {"in a set's value",
       R"({"op":"set","component":"GameManager","field":"totalGolds","value":)" + deep + "}",
       "nests deeper than 32"},
      {"in an sdk answer",
       R"({"op":"sdk_answer","method":"onRewardedAdClosed","args":)" + deep + "}",
       "nests deeper than 32"},
      {"a request over a megabyte", R"({"op":"scene","pad":")" + std::string(1u << 20, 'x') + "\"}",
       "too big"},
      {"a truncated request", R"({"op":"get","component":)", "ends too early"},
      {"an int field set to 1e10",
       R"({"op":"set","component":"GameManager","field":"totalGolds","value":1e10})",
       "field \"totalGolds\": the number is out of range"},
      {"an int field set to 2^31",
       R"({"op":"set","component":"GameManager","field":"totalGolds","value":2147483648})",
       "out of range"},
      {"an int field set to 1e400",
       R"({"op":"set","component":"GameManager","field":"totalGolds","value":1e400})", ""},
      {"an int field set to \"nan\"",
       R"({"op":"set","component":"GameManager","field":"totalGolds","value":"nan"})",
       "expected a number"},
      {"an int field set to \"inf\"",
       R"({"op":"set","component":"GameManager","field":"totalGolds","value":"inf"})",
       "expected a number"},
      {"an int field set to a list",
       R"({"op":"set","component":"GameManager","field":"totalGolds","value":[1]})",
       "expected a number"},
      {"a static class's field set out of range",
       R"({"op":"set","class":"PlayerInfoManager","field":"bonus","value":1e10})",
       "field \"bonus\": the number is out of range"},
      {"prefs_set of an int 1e10",
       R"({"op":"prefs_set","key":"coins_number","type":"int","value":1e10})",
       "out of range for an int"},
      {"prefs_set of an int -2^31-1",
       R"({"op":"prefs_set","key":"coins_number","type":"int","value":-2147483649})",
       "out of range for an int"},
      {"prefs_set of a float 1e39",
       R"({"op":"prefs_set","key":"volume","type":"float","value":1e39})",
       "out of range for a float"},
      {"a pointer at 1e300", R"({"op":"pointer","x":1e300,"y":0,"state":"down"})", "screen pixels"},
      {"a pointer numbered 1e10", R"({"op":"pointer","x":1,"y":0,"state":"down","id":1e10})",
       "pointer number"},
      {"prefs_set of an int given as text",
       R"({"op":"prefs_set","key":"coins_number","type":"int","value":"5"})", "is a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json answer = Ask(c.line);
    EXPECT_EQ(answer["ok"], false);
    ASSERT_TRUE(answer["error"].is_string());
    EXPECT_NE(answer["error"].get<std::string>().find(c.reason), std::string::npos)
        << answer["error"];
  }
  // Nothing was changed by the refused requests.
  EXPECT_EQ(Ask(R"({"op":"get","component":"GameManager","field":"totalGolds"})")["value"], 0);
  // The key is absent, so the refused writes didn't leave a clamped number behind.
  EXPECT_EQ(Ask(R"({"op":"prefs_get","key":"coins_number"})")["exists"], false);
  EXPECT_EQ(bonus, 3);
  // At the limits, requests still work; more log lines than are kept are all of them.
  EXPECT_EQ(Ask(R"({"op":"log","lines":1e20})")["ok"], true);
  // The largest int is accepted, while 2147483648 in the table above, one more, is refused.
  EXPECT_EQ(Ask(R"({"op":"set","component":"GameManager","field":"totalGolds","value":2147483647})")
                ["ok"],
            true);
  EXPECT_EQ(
      Ask(R"({"op":"prefs_set","key":"coins_number","type":"int","value":-2147483648})")["ok"],
      true);
  EXPECT_EQ(Ask(R"({"op":"prefs_get","key":"coins_number"})")["value"], -2147483648LL);
  // Adds 0, because the total already stands at the largest int and adding more would overflow.
  EXPECT_EQ(Ask(R"({"op":"call","class":"GameManager","method":"AddGolds","args":)" +
                Nested(1, "0") + "}")["ok"],
            true);
}

TEST_F(DriverTest, OnAFullDiskPrefsSetAnswersNotOkAndTheValueIsKeptUntilSpaceReturns) {
  testing_support::SmallDisk disk;
  SCOPED_TRACE("full disk made by " + disk.how());
  auto onDisk = KeyValueStore::Open(disk.path(), engine->log());
  // The driver was built earlier with this struct, so the test counts on it reading the store from
  // there on each request.
  services.store = onDisk.get();
  ASSERT_EQ(Ask(R"({"op":"prefs_set","key":"coins_number","type":"int","value":5})")["ok"], true);
  // Puts 5 in the file before the disk is full, so a 6 found later can only come from the refused
  // write.
  onDisk->Save();

  disk.Fill();
  // The refusal is about the disk only: memory takes the 6, as the read below shows.
  const Json refused = Ask(R"({"op":"prefs_set","key":"coins_number","type":"int","value":6})");
  EXPECT_EQ(refused["ok"], false);
  EXPECT_NE(refused["error"].get<std::string>().find("could not write it to disk"),
            std::string::npos)
      << refused;
  EXPECT_EQ(Ask(R"({"op":"prefs_get","key":"coins_number"})")["value"], 6);

  disk.Free();
  // No request repeats the 6. It must reach the disk with this write or when the store closes.
  EXPECT_EQ(Ask(R"({"op":"prefs_set","key":"lives_number","type":"int","value":2})")["ok"], true);
  // Points back to the fixture's store before the other one is destroyed, or the driver would be
  // left with a dangling pointer.
  services.store = store.get();
  onDisk.reset();
  Log quiet(LogLevel::Debug, false);
  // Opened anew, so the 6 is read from the file and not from memory.
  EXPECT_EQ(KeyValueStore::Open(disk.path(), quiet)->GetInt("coins_number"), 6);
}

TEST_F(DriverTest, AStaticClassFieldIsReadAndWrittenWithoutAnObject) {
  EXPECT_EQ(Ask(R"({"op":"get","class":"PlayerInfoManager","field":"bonus"})")["value"], 3);
  EXPECT_EQ(Ask(R"({"op":"set","class":"PlayerInfoManager","field":"bonus","value":8})")["ok"],
            true);
  EXPECT_EQ(bonus, 8);
  EXPECT_EQ(Ask(R"({"op":"get","class":"PlayerInfoManager","field":"bonus"})")["value"], 8);
}

TEST_F(DriverTest, SdkCallsAndAnswersGoThroughThePluginHost) {
  plugin->Call("InitGame", {PluginValue(std::string("a")), PluginValue(3)});
  const Json calls = Ask(R"({"op":"sdk_calls"})")["calls"];
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["method"], "InitGame");
  // The arguments keep their types: text stays text and the 3 stays a number.
  EXPECT_EQ(calls[0]["args"], Json::array({"a", 3}));
  // An answer can come as typed arguments or, as in the request after it, as one message with
  // text.
  EXPECT_EQ(Ask(R"({"op":"sdk_answer","method":"onRewardedAdClosed","args":[true,"Sim"]})")["ok"],
            true);
  EXPECT_EQ(Ask(R"({"op":"sdk_answer","message":"onRewardedAdClosed","text":"1"})")["ok"], true);
}

}  // namespace
}  // namespace engine
