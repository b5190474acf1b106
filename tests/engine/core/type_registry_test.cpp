#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace engine {

enum class Mood { Calm = 0, Angry = 1 };
template <>
struct EnumTraits<Mood> {
  static constexpr std::array<std::pair<std::string_view, Mood>, 2> members{
      {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}}};
};

namespace {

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
  int Hit(int damage) { return hits += damage; }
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
    engine.types()
        .Register<Snail>("Snail")
        .Base<Walker>()
        .Field("inShell", &Snail::inShell)
        .Op("Hide", &Snail::Hide);
    ctx.resolveObject = [this](const Value& v) -> GameObject* {
      return v.is_string() ? engine.Find(v.get<std::string>(), true) : nullptr;
    };
  }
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
  engine.CreateGameObject("Player");
  struct Case {
    const char* field;
    Value value;
  };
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
    EXPECT_TRUE(engine.types().SetField(o, c.field, c.value, ctx, error))
        << c.field << ": " << error;
  }
  EXPECT_EQ(s.speed, 2.5f);
  EXPECT_EQ(s.hits, 3);
  EXPECT_TRUE(s.canFly);
  EXPECT_EQ(s.label, "boss");
  EXPECT_EQ(s.velocity, (Vec2{1.5f, -2}));
  EXPECT_FLOAT_EQ(s.tint.a, 128.0f / 255);
  EXPECT_FLOAT_EQ(s.tint.r, 1);
  EXPECT_EQ(s.mood, Mood::Angry);
  EXPECT_EQ(s.target.Get(), engine.Find("Player"));
  EXPECT_EQ(s.effect.path, "Prefabs/Effects/FloatingText");
  ASSERT_EQ(s.localWaypoints.size(), 2u);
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
  EXPECT_TRUE(w.moodTable.empty());
}

TEST_F(RegistryTest, OperationsByNameWithArgumentsAndInheritedOnes) {
  auto& o = engine.CreateGameObject("s");
  auto& s = o.AddComponent<Snail>();
  std::string error;
  EXPECT_EQ(engine.types().Call(s, "Hit", {2}, ctx, error), Value(2));
  EXPECT_EQ(engine.types().Call(s, "Describe", {"speed ", 3}, ctx, error), Value("speed 3"));
  EXPECT_TRUE(engine.types().SendMessage(o, "Hide", {}, ctx, error));
  EXPECT_TRUE(s.inShell);
  EXPECT_FALSE(engine.types().Call(s, "Fly", {}, ctx, error));
  EXPECT_FALSE(engine.types().Call(s, "Hit", {"lots"}, ctx, error));
  EXPECT_NE(error.find("argument 1"), std::string::npos);
}

}  // namespace
}  // namespace engine
