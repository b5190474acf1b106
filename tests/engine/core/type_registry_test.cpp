/*
 * Exercises the engine's type registry, which reaches component fields and operations by name and
 * converts JSON-like values on the way. A fixture registers Walker and its subclass Snail on a
 * quiet engine; the tests then go through engine.types() and check the C++ members, the results
 * and the error text. A second fixture installs a handler that collects contract reports, so
 * misuse can be counted and its wording checked. The last two tests build engines of their own to
 * see where a report goes without such a handler: into the log, or, in strict mode, to an abort. A
 * base type has to be registered before a type that names it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine {

enum class Mood { Calm = 0, Angry = 1 };
// The name table by which Mood travels as text: "Angry" in a level value becomes Mood::Angry and
// is read back as "Angry". The specialization has to be declared before anything uses
// EnumTraits<Mood>, so it stands ahead of the code that registers Mood fields.
template <>
struct EnumTraits<Mood> {
  static constexpr std::array<std::pair<std::string_view, Mood>, 2> members{
      {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}}};
};

namespace {

// Holds one member per kind of value the registry converts, from plain numbers to references and
// lists of pairs. The refusal tests compare against the defaults, so changing speed or mood here
// changes what they expect.
struct Walker : Component {
  float speed = 1;
  int hits = 0;
  bool canFly = false;
  std::string label;
  Vec2 velocity;
  Color tint;
  Mood mood = Mood::Calm;
  Handle<GameObject> target;
  TemplateRef effect;
  std::vector<Vec3> localWaypoints;
  std::vector<std::pair<Mood, int>> moodTable;
  // Returns the running total, not the damage passed in: a first call with 2 leaves hits at 2 and
  // answers 2.
  int Hit(int damage) { return hits += damage; }
  // The product is cut to an int because std::to_string of a float would print "3.000000". With
  // the default speed 1 and scale 3 the text ends in "3".
  std::string Describe(const std::string& prefix, float scale) const {
    return prefix + std::to_string(static_cast<int>(speed * scale));
  }
};
struct Snail : Walker {
  bool inShell = false;
  void Hide() { inShell = true; }
};

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.types()
        .Register<Walker>("Walker")
        .Field("speed", &Walker::speed)
        .Field("hits", &Walker::hits)
        .Field("canFly", &Walker::canFly)
        .Field("label", &Walker::label)
        .Field("velocity", &Walker::velocity)
        .Field("tint", &Walker::tint)
        .Field("mood", &Walker::mood)
        .Field("target", &Walker::target)
        .Field("effect", &Walker::effect)
        .Field("localWaypoints", &Walker::localWaypoints)
        .Field("moodTable", &Walker::moodTable)
        .Op("Hit", &Walker::Hit)
        .Op("Describe", &Walker::Describe);
    // Walker is known by now, so Base<Walker>() has something to refer to. Just Snail's own
    // members are listed; "speed" or "Hit" on a Snail is found through the base.
    engine.types()
        .Register<Snail>("Snail")
        .Base<Walker>()
        .Field("inShell", &Snail::inShell)
        .Op("Hide", &Snail::Hide);
    // Turns the text of a Handle field into an object. A value that is not a string resolves to
    // null without a search. The lambda reaches engine through the fixture, so ctx must not be
    // used after the fixture is gone.
    ctx.resolveObject = [this](const Value& v) -> GameObject* {
      return v.is_string() ? engine.Find(v.get<std::string>(), true) : nullptr;
    };
  }
  // Runs while the fixture is still being constructed, to initialise engine, so it must not touch
  // other members.
  EngineConfig Quiet() {
    EngineConfig c;
    c.logToStderr = false;
    return c;
  }
  Engine engine{Quiet()};
  FieldContext ctx;
};

TEST_F(RegistryTest, FieldsOfEveryKindReadFromLevelStyleValues) {
  auto& o = engine.CreateGameObject("snail");
  auto& s = o.AddComponent<Snail>();
  // Has to exist before the cases run, since "target" is resolved by this name at the moment it is
  // set.
  engine.CreateGameObject("Player");
  struct Case {
    const char* field;
    Value value;
  };
  // In the string forms a comma separates components and a semicolon separates list items.
  // "Snail.inShell" puts the component type in front of the field.
  const std::vector<Case> cases = {
      {"speed", 2.5},
      {"hits", 3.0},  // level files write whole numbers as doubles
      {"canFly", true},
      {"label", "boss"},
      {"velocity", "1.5,-2"},
      {"tint", "#80ff0000"},
      {"mood", "Angry"},
      {"target", "Player"},
      {"effect", "Prefabs/Effects/FloatingText"},
      {"localWaypoints", "0,0;3,1.5"},
      {"moodTable", Value::parse(R"([["Angry", 2], ["Calm", 5]])")},
      {"Snail.inShell", true},
  };
  for (const auto& c : cases) {
    std::string error;
    // The object is passed, not the component, so the registry has to find the component that owns
    // the field.
    EXPECT_TRUE(engine.types().SetField(o, c.field, c.value, ctx, error))
        << c.field << ": " << error;
  }
  EXPECT_EQ(s.speed, 2.5f);
  EXPECT_EQ(s.hits, 3);
  EXPECT_TRUE(s.canFly);
  EXPECT_EQ(s.label, "boss");
  EXPECT_EQ(s.velocity, (Vec2{1.5f, -2}));
  // The colour text is alpha first: in "#80ff0000" the 80 is 128, giving a = 128/255, and the ff
  // after it gives r = 1.
  EXPECT_FLOAT_EQ(s.tint.a, 128.0f / 255);
  EXPECT_FLOAT_EQ(s.tint.r, 1);
  EXPECT_EQ(s.mood, Mood::Angry);
  EXPECT_EQ(s.target.Get(), engine.Find("Player"));
  EXPECT_EQ(s.effect.path, "Prefabs/Effects/FloatingText");
  ASSERT_EQ(s.localWaypoints.size(), 2u);
  // "3,1.5" has two numbers for a Vec3, so z stays 0.
  EXPECT_EQ(s.localWaypoints[1], (Vec3{3, 1.5f, 0}));
  const std::vector<std::pair<Mood, int>> moods{{Mood::Angry, 2}, {Mood::Calm, 5}};
  EXPECT_EQ(s.moodTable, moods);
  EXPECT_EQ(engine.types().GetField(s, "moodTable", ctx),
            Value::parse(R"([["Angry",2],["Calm",5]])"));
  EXPECT_TRUE(s.inShell);
  EXPECT_EQ(engine.types().GetField(s, "mood", ctx), Value("Angry"));
}

TEST_F(RegistryTest, BadValuesAreRefusedWithAReasonAndLeaveTheFieldAlone) {
  auto& o = engine.CreateGameObject("w");
  auto& w = o.AddComponent<Walker>();
  // The object carries a plain Walker, so "Snail.inShell" has no component to land on. The two bad
  // tables differ: one has a pair with a single element, the other has number and mood swapped.
  const std::vector<std::pair<const char*, Value>> cases = {
      {"speed", "fast"},
      {"mood", "Sleepy"},
      {"velocity", "1"},
      {"tint", "#12"},
      {"target", "Nobody"},
      {"nosuchfield", 1},
      {"Snail.inShell", true},
      {"moodTable", Value::parse(R"([["Angry"]])")},
      {"moodTable", Value::parse(R"([[2, "Calm"]])")}};
  for (const auto& [field, value] : cases) {
    std::string error;
    EXPECT_FALSE(engine.types().SetField(o, field, value, ctx, error)) << field;
    EXPECT_FALSE(error.empty()) << field;
  }
  EXPECT_EQ(w.speed, 1);
  EXPECT_EQ(w.mood, Mood::Calm);
  // "Angry" in the short pair is a good name by itself, yet no half-read entry may reach the
  // field.
  EXPECT_TRUE(w.moodTable.empty());
}

TEST_F(RegistryTest, OperationsByNameWithArgumentsAndInheritedOnes) {
  auto& o = engine.CreateGameObject("s");
  auto& s = o.AddComponent<Snail>();
  std::string error;
  EXPECT_EQ(engine.types().Call(s, "Hit", {2}, ctx, error), Value(2));
  EXPECT_EQ(engine.types().Call(s, "Describe", {"speed ", 3}, ctx, error), Value("speed 3"));
  // Call is handed a component, while SendMessage is handed the object and looks for a component
  // that has the operation.
  EXPECT_TRUE(engine.types().SendMessage(o, "Hide", {}, ctx, error));
  EXPECT_TRUE(s.inShell);
  EXPECT_FALSE(engine.types().Call(s, "Hit", {"lots"}, ctx, error));
  // Arguments are counted from 1 in the error text, so "lots", the first one, is "argument 1".
  EXPECT_NE(error.find("argument 1"), std::string::npos);
}

// Slugs are walkers nobody registered: the registry knows their base, not them. (One kind per
// case: each unregistered type is reported the first time it is looked at, not every frame.)
template <int N>
struct SlugOf : Walker {};
using Slug = SlugOf<0>;
struct Rock : Component {};  // nothing of it is registered: not the registry's business

// The registry's broken contracts, each reported once with the type or operation named, instead
// of a look-up that quietly finds nothing.
class RegistryContractTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    // Installed after the base fixture has registered its types, so reports collects what the test
    // body causes.
    engine.types().SetContractHandler([this](const std::string& m) { reports.push_back(m); });
  }
  std::vector<std::string> reports;
};

TEST_F(RegistryContractTest, EachBrokenContractIsReportedNamingItsTypeOrOperation) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> run;
    std::vector<const char*> named;  // what the one report names
  };
  const Case cases[] = {
      {"a type registered before its base",
       [this](GameObject&) {
         // Hare stays unregistered, so Leveret names a base the registry does not know.
         struct Hare : Walker {};
         struct Leveret : Hare {};
         engine.types().Register<Leveret>("Leveret").Base<Hare>();
       },
       {"Leveret", "Hare", "before its base"}},
      {"setting a field of an unregistered type whose base is registered",
       [this](GameObject& o) {
         std::string error;
         auto& slug = o.AddComponent<SlugOf<1>>();
         EXPECT_FALSE(engine.types().SetField(slug, "speed", 3, ctx, error));
         EXPECT_EQ(slug.speed, 1);
       },
       {"SlugOf<1>", "Walker"}},
      {"reading one",
       [this](GameObject& o) {
         EXPECT_FALSE(engine.types().GetField(o.AddComponent<SlugOf<2>>(), "speed", ctx));
       },
       {"SlugOf<2>", "Walker"}},
      {"setting one on its object",
       [this](GameObject& o) {
         std::string error;
         auto& slug = o.AddComponent<SlugOf<3>>();
         EXPECT_FALSE(engine.types().SetField(o, "speed", 3, ctx, error));
         EXPECT_EQ(slug.speed, 1);
       },
       {"SlugOf<3>", "Walker"}},
      {"calling one of its operations",
       [this](GameObject& o) {
         std::string error;
         EXPECT_FALSE(engine.types().Call(o.AddComponent<SlugOf<4>>(), "Hit", {1}, ctx, error));
       },
       {"SlugOf<4>", "Walker"}},
      {"an operation the type does not have",
       [this](GameObject& o) {
         std::string error;
         EXPECT_FALSE(engine.types().Call(o.AddComponent<Snail>(), "Fly", {}, ctx, error));
       },
       {"Snail", "\"Fly\""}},
      {"a message no component answers",
       [this](GameObject& o) {
         std::string error;
         o.AddComponent<Snail>();
         // With no component answering there is no single type to name, so the report gives the
         // object's name, "slug" from the loop below.
         EXPECT_FALSE(engine.types().SendMessage(o, "Fly", {}, ctx, error));
       },
       {"slug", "\"Fly\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the earlier case's report, so the count below belongs to this case.
    reports.clear();
    GameObject& o = engine.CreateGameObject("slug");
    // Rock shares the object with the component under test. If passing over it were reported too,
    // the count of one would fail.
    o.AddComponent<Rock>();
    c.run(o);
    ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
    for (const char* part : c.named)
      EXPECT_NE(reports[0].find(part), std::string::npos) << reports[0];
    engine.DestroyImmediate(o);
  }
}

TEST_F(RegistryContractTest, WhatIsKeptReportsNothing) {
  auto& o = engine.CreateGameObject("snail");
  auto& snail = o.AddComponent<Snail>();
  o.AddComponent<Rock>();  // no base registered: skipped as before
  std::string error;
  EXPECT_TRUE(engine.types().SetField(o, "speed", 4, ctx, error)) << error;
  EXPECT_TRUE(engine.types().SendMessage(o, "Hide", {}, ctx, error)) << error;
  // Bad arguments and unknown field names are ordinary failures, told by the result and without a
  // report, unlike the unknown operation "Fly" above.
  EXPECT_FALSE(engine.types().Call(snail, "Hit", {"lots"}, ctx, error)) << "bad arguments";
  EXPECT_FALSE(engine.types().GetField(snail, "wings", ctx)) << "a field looked up by name";
  // Animation events may go unanswered; their players warn on their own.
  EXPECT_FALSE(engine.types().SendMessage(o, "Footstep", {}, ctx, error,
                                          SendMessageOptions::DontRequireReceiver));
  // Walker is already known and no Slug has been looked at yet, so neither this registration nor
  // the call below breaks a contract.
  engine.types().Register<Slug>("Slug").Base<Walker>();
  auto& slug = o.AddComponent<Slug>();
  EXPECT_TRUE(engine.types().Call(slug, "Hit", {2}, ctx, error)) << "registered late, found";
  EXPECT_EQ(reports, std::vector<std::string>{});
}

// Outside tests the engine logs each report as one error line and goes on.
TEST(RegistryContracts, TheEngineLogsEachReportAsOneErrorLine) {
  // The test runs are strict: this one plays the game's part.
  std::optional<std::string> strict;
  // Copied into a string because getenv's pointer need not stay valid once the variable is unset.
  if (const char* value = std::getenv("BRAMBLIX_STRICT_CONTRACTS")) strict = value;
  unsetenv("BRAMBLIX_STRICT_CONTRACTS");
  EngineConfig config;
  config.logToStderr = false;
  Engine engine(config);
  // Put back before Register runs, so the engine has to have taken the setting in its constructor.
  // A variable that was not set stays unset, and later tests find the environment as it was.
  if (strict) setenv("BRAMBLIX_STRICT_CONTRACTS", strict->c_str(), 1);
  // This engine is not the fixture's and Walker is not registered on it, which makes this the one
  // broken contract.
  engine.types().Register<Slug>("Slug").Base<Walker>();
  // Asks for more lines than expected, so that a second one would show in the size check.
  const auto lines = engine.log().LastLines(10);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("ERROR"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("TypeRegistry: Slug is registered before its base"), std::string::npos)
      << lines[0];
}

TEST(RegistryContractsDeathTest, AStrictEngineStopsAtTheFirstReport) {
  EngineConfig config;
  config.logToStderr = false;
  config.strictContracts = true;
  // The statement runs in a child process, so the engine is built inside it and the test program
  // survives. The pattern is matched against the child's stderr, so the message has to get there
  // even with logToStderr off.
  EXPECT_DEATH(
      {
        Engine engine(config);
        engine.types().Register<Slug>("Slug").Base<Walker>();
      },
      "Slug is registered before its base");
}

}  // namespace
}  // namespace engine
