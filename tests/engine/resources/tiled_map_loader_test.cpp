/*
 * Loads Tiled maps into a live engine and checks the objects, component fields and messages that
 * come out. The fixture first registers small components and templates under the names the maps
 * use; a test then loads the level on disk or a map written in the test, and looks up the children
 * of the returned root by name. Faults inside a map are collected in the shared `error` while the
 * rest still loads, whereas a refused file gives a null root. The refusal tests reuse the same
 * set-up but write their own files to a temporary resource root.
 */
#include "engine/resources/tiled_map_loader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/engine.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/resources/resource_root.hpp"
#include "support/temp_dir.hpp"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Stand-ins for the physics colliders: only their registered data matters to the loader.
struct BoxStandIn : Component {
  Vec2 size;
  Vec2 offset;
};
// The points are relative to the object's own position with y pointing up, so a test has to check
// position and points together to know where the shape lies.
struct PolygonStandIn : Component {
  std::vector<Vec2> points;
};
struct EdgeStandIn : Component {
  std::vector<Vec2> points;
};

// The fields cover the kinds of value a map property can set here: numbers, a flag, text, a
// colour, a vector, a list of points, another object and a template path. The defaults differ from
// the values the fixture level sets, so a property that was not applied shows.
struct Walker : Component {
  float speed = 1;
  int hits = 0;
  bool canFly = false;
  std::string label;
  Color tint;
  Vec2 velocity;
  std::vector<Vec2> localWaypoints;
  Handle<GameObject> target;
  TemplateRef effect;
  // What the walker saw when it woke: the level must be complete by then.
  bool targetAtAwake = false;
  float speedAtAwake = 0;
  void Awake() override {
    targetAtAwake = static_cast<bool>(target);
    // Three outcomes can be told apart: 0 means Awake did not run, 1 means it ran before the
    // properties were applied, and 2.5 is the value from the fixture level.
    speedAtAwake = speed;
  }
};
// Sits on the same template as Walker and has a field of the same name, so the tests can tell
// which of the two components a "speed" property reached.
struct Runner : Component {
  float speed = 1;
};
struct Bounds : Component {
  Vec2 size;
};
// `timerAtAwake` separates a manager that woke too early (120, the default) from one that woke
// with the map's value.
struct Manager : Component {
  int totalTimer = 120;
  bool isBossLevel = false;
  int timerAtAwake = 0;
  void Awake() override { timerAtAwake = totalTimer; }
};

class TiledMapLoaderTest : public ::testing::Test {
 protected:
  // Only the copy to stderr is turned off; the log itself is still kept, and a test below reads
  // its last lines.
  static EngineConfig Quiet() {
    EngineConfig c;
    c.logToStderr = false;
    return c;
  }

  void SetUp() override {
    auto& types = engine.types();
    // The names given here are what maps and messages use, and they need not match the C++ types:
    // Bounds is registered as "MapBounds" and Manager as "LevelManager". Renaming one breaks the
    // maps that mention it.
    types.Register<BoxStandIn>("BoxCollider2D")
        .Field("size", &BoxStandIn::size)
        .Field("offset", &BoxStandIn::offset);
    types.Register<PolygonStandIn>("PolygonCollider2D").Field("points", &PolygonStandIn::points);
    types.Register<EdgeStandIn>("EdgeCollider2D").Field("points", &EdgeStandIn::points);
    types.Register<Walker>("Walker")
        .Field("speed", &Walker::speed)
        .Field("hits", &Walker::hits)
        .Field("canFly", &Walker::canFly)
        .Field("label", &Walker::label)
        .Field("tint", &Walker::tint)
        .Field("velocity", &Walker::velocity)
        .Field("localWaypoints", &Walker::localWaypoints)
        .Field("target", &Walker::target)
        .Field("effect", &Walker::effect);
    types.Register<Runner>("Runner").Field("speed", &Runner::speed);
    types.Register<Bounds>("MapBounds").Field("size", &Bounds::size);
    types.Register<Manager>("LevelManager")
        .Field("totalTimer", &Manager::totalTimer)
        .Field("isBossLevel", &Manager::isBossLevel);

    auto& templates = engine.templates();
    // A template without components: its objects have nothing but a name and a place, which is all
    // SmallMap needs to fill a map with objects.
    templates.Register("Marker", {"Marker", {}});
    templates.Register("Crate", {"Crate", [](GameObject& o) { o.AddComponent<BoxStandIn>(); }});
    templates.Register("Coin", {"Coin", [](GameObject& o) { o.AddComponent<BoxStandIn>(); }});
    templates.Register("Mover", {"Mover", [](GameObject& o) { o.AddComponent<PolygonStandIn>(); }});
    // Two components with a "size" field each, so that one rectangle has to reach both of them.
    templates.Register("MapBounds", {"MapBounds", [](GameObject& o) {
                                       o.AddComponent<Bounds>();
                                       o.AddComponent<BoxStandIn>();
                                     }});
    templates.Register("Walker", {"Walker", [](GameObject& o) {
                                    o.AddComponent<Walker>();
                                    o.AddComponent<Runner>();
                                  }});
    templates.Register("LevelManager",
                       {"LevelManager", [](GameObject& o) { o.AddComponent<Manager>(); }});
  }

  // Gives null when there is no such child, so tests assert on it before using an object whose
  // presence is in question. Where several children share a name, use Children.
  GameObject* Child(GameObject& root, std::string_view name) {
    Transform* t = root.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
  }
  // Keeps the order of the children under the root; the terrain and slope tests index into the
  // result and depend on that order.
  std::vector<GameObject*> Children(GameObject& root, std::string_view name) {
    std::vector<GameObject*> out;
    for (Transform* t : root.transform().children())
      if (t->gameObject().name() == name) out.push_back(&t->gameObject());
    return out;
  }

  // The loaded level, or a failed test.
  GameObject& LoadFixture() {
    GameObject* root = loader.Load(engine, "Levels/World1/1_1", nullptr, &error);
    EXPECT_NE(root, nullptr) << error;
    // An ASSERT macro returns without a value and cannot be used in a function that returns a
    // reference. Throwing ends the test here instead, before a null root is dereferenced.
    if (!root) throw std::runtime_error("no level");
    return *root;
  }

  // Skips reading from disk: the text is parsed here and handed over with a made-up file name,
  // which appears in messages and is the place relative tileset paths start from. Only a null root
  // throws; complaints about single objects stay in `error` for the test to check.
  GameObject& LoadText(std::string_view json, std::string_view file = "Levels/Test/t.tmj") {
    GameObject* root = loader.LoadMap(engine, nlohmann::json::parse(json), file, nullptr, &error);
    if (!root) throw std::runtime_error("no level: " + error);
    return *root;
  }

  Engine engine{Quiet()};
  // The declaration order matters: the loader is given the address of `resources`, so `resources`
  // must be built before it and destroyed after it.
  ResourceRoot resources{std::filesystem::path(BRAMBLIX_SOURCE_DIR) /
                         "tests/engine/resources/fixtures"};
  TiledMapLoader loader{&resources};
  std::string error;
};

// Compares x and y only and leaves z out. The small tolerance absorbs float rounding in positions
// worked out from pixels.
void ExpectNear(Vec3 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
}

TEST_F(TiledMapLoaderTest, ObjectsSitWhereTheContractPutsThem) {
  GameObject& root = LoadFixture();
  EXPECT_EQ(error, "");
  EXPECT_EQ(root.name(), "1_1");
  struct Case {
    const char* name;
    Vec2 position;
    const char* why;
  };
  // Expected positions are in world units with y pointing up, while the map counts pixels down
  // from the top. What the position stands for depends on the shape: the centre for rectangles and
  // tiles, the origin for polygons, and the bottom-left corner for MapBounds.
  const std::vector<Case> cases = {
      {"Spawn", {2, 7}, "a point sits at its point, y flipped"},
      {"Crate", {2, 7.5f}, "a rectangle sits at its centre; unnamed, it keeps the template's name"},
      {"Slope", {3, 1}, "a polygon sits at its origin"},
      {"Coin1", {4.5f, 0.5f}, "a tile object sits at the centre of its drawn tile"},
      {"Coin2", {6.5f, 0.5f}, "a flipped tile object too"},
      {"Turned", {-0.5f, 9}, "a rectangle turned 90 degrees about its top-left corner"},
      {"Bounds", {0, 0}, "MapBounds sits at the bottom-left corner of its rectangle"},
      {"Walker", {1, 9}, "a point near the top"},
      {"Offset", {1, 9}, "a point in a group layer moved by its offset"},
  };
  for (const Case& c : cases) {
    GameObject* o = Child(root, c.name);
    ASSERT_NE(o, nullptr) << c.name;
    ExpectNear(o->transform().localPosition(), c.position, std::string(c.name) + ": " + c.why);
  }
  // Tiled counts clockwise turns as positive and the engine, with y up, counts them as negative.
  // The centre moves with the turn: a 2 by 1 rectangle with its top-left corner at (0, 10) has its
  // centre at (1, 9.5) unturned and at (-0.5, 9) after 90 degrees clockwise.
  EXPECT_FLOAT_EQ(Child(root, "Turned")->transform().localRotation(), -90);
  EXPECT_EQ(Children(root, "Crate(Clone)").size(), 0u)
      << "copies of a level are named as in the map";
}

TEST_F(TiledMapLoaderTest, ShapesReachTheTemplatesColliders) {
  GameObject& root = LoadFixture();
  EXPECT_EQ(Child(root, "Crate")->GetComponent<BoxStandIn>()->size, Vec2(2, 1));
  EXPECT_EQ(Child(root, "Coin1")->GetComponent<BoxStandIn>()->size, Vec2(1, 1));
  const auto& points = Child(root, "Slope")->GetComponent<PolygonStandIn>()->points;
  EXPECT_EQ(points, (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}})) << "vertices relative, y flipped";

  // The bounds rectangle: its size on every "size" field, the box centred on the rectangle.
  GameObject* bounds = Child(root, "Bounds");
  EXPECT_EQ(bounds->GetComponent<Bounds>()->size, Vec2(10, 10));
  EXPECT_EQ(bounds->GetComponent<BoxStandIn>()->size, Vec2(10, 10));
  // The object sits at the corner of its rectangle, so the box needs an offset of half its size,
  // 10 / 2 = 5 each way, to cover the rectangle.
  EXPECT_EQ(bounds->GetComponent<BoxStandIn>()->offset, Vec2(5, 5));
}

TEST_F(TiledMapLoaderTest, FlippedTileObjectTakesItsTilesClassAndMirrors) {
  GameObject& root = LoadFixture();
  GameObject* coin = Child(root, "Coin2");
  ASSERT_NE(coin, nullptr);
  EXPECT_NE(coin->GetComponent<BoxStandIn>(), nullptr) << "made from the tile's class, Coin";
  // The flip is a negative x scale around the centre of the tile, which is why the position needs
  // no correction for it.
  EXPECT_EQ(coin->transform().localScale().x, -1);
  EXPECT_EQ(Child(root, "Coin1")->transform().localScale().x, 1);
}

TEST_F(TiledMapLoaderTest, PropertiesOfEveryTypeSetFieldsBeforeAnyAwake) {
  GameObject& root = LoadFixture();
  GameObject* o = Child(root, "Walker");
  ASSERT_NE(o, nullptr);
  const Walker& w = *o->GetComponent<Walker>();
  EXPECT_FLOAT_EQ(w.speed, 2.5f);
  EXPECT_EQ(w.hits, 3);
  EXPECT_TRUE(w.canFly);
  EXPECT_EQ(w.label, "hello");
  // Tiled puts alpha first and Color takes it last, so opaque green is #ff00ff00 in a map and {0,
  // 1, 0, 1} here. Reading the text as RRGGBBAA would give another colour.
  EXPECT_EQ(w.tint, (Color{0, 1, 0, 1})) << "#AARRGGBB";
  EXPECT_EQ(w.velocity, Vec2(1.5f, -2));
  EXPECT_EQ(w.localWaypoints, (std::vector<Vec2>{{0, 0}, {2, 3}}));
  EXPECT_EQ(w.effect.path, "Prefabs/Effects/Dust") << "file properties become resource paths";
  EXPECT_EQ(w.target.Get(), Child(root, "Target")) << "object 9 comes after the walker in the file";
  EXPECT_FLOAT_EQ(o->GetComponent<Runner>()->speed, 7) << "\"Runner.speed\" names the component";

  EXPECT_TRUE(w.awoken());
  // A reference to a later object can be filled only once that object exists, so every object has
  // to be made and every field set before the first Awake. These values were copied during Awake
  // and would show a wrong order even if the fields are right by now.
  EXPECT_TRUE(w.targetAtAwake);
  EXPECT_FLOAT_EQ(w.speedAtAwake, 2.5f);
}

TEST_F(TiledMapLoaderTest, MapPropertiesSetTheLevelManager) {
  GameObject& root = LoadFixture();
  // This level has a manager object of its own, named "Manager", and the map's properties must
  // land on it. A map without one is covered further down.
  const Manager& m = *Child(root, "Manager")->GetComponent<Manager>();
  EXPECT_EQ(m.totalTimer, 90);
  EXPECT_TRUE(m.isBossLevel);
  EXPECT_EQ(m.timerAtAwake, 90) << "the manager wakes with the level's timer";
}

TEST_F(TiledMapLoaderTest, TerrainObjectsBecomeStaticColliders) {
  GameObject& root = LoadFixture();
  const int platform = LayerFromName("Platform");
  const int wall = LayerFromName("Wall");

  // Object 10 (class Ground in the objects layer) and object 12 (in the Terrain layer).
  std::vector<GameObject*> grounds = Children(root, "Ground");
  ASSERT_EQ(grounds.size(), 2u);
  // Centre (5, 1.5) with size 10 by 1 covers x 0 to 10 and y 1 to 2. Position and size are checked
  // together because either could be right while the ground is in the wrong place.
  ExpectNear(grounds[0]->transform().localPosition(), {5, 1.5f}, "class Ground");
  EXPECT_EQ(grounds[0]->GetComponent<BoxStandIn>()->size, Vec2(10, 1));
  ExpectNear(grounds[1]->transform().localPosition(), {1, 0.5f}, "Terrain layer rectangle");
  EXPECT_EQ(grounds[1]->GetComponent<BoxStandIn>()->size, Vec2(2, 1));
  for (GameObject* g : grounds) {
    EXPECT_EQ(g->tag(), "Ground");
    EXPECT_EQ(g->layer(), platform);
  }

  GameObject* ramp = Child(root, "Ramp");
  ASSERT_NE(ramp, nullptr);
  ExpectNear(ramp->transform().localPosition(), {2, 0}, "polygon terrain at its origin");
  EXPECT_EQ(ramp->GetComponent<PolygonStandIn>()->points,
            (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}}));
  // The ramp carries a tag and a layer different from those of the two plain grounds above, which
  // shows that terrain is not forced to Ground and Platform.
  EXPECT_EQ(ramp->tag(), "Through");
  EXPECT_EQ(ramp->layer(), wall);
}

TEST_F(TiledMapLoaderTest, SolidTilesBecomeCollidersWithFlipsApplied) {
  GameObject& root = LoadFixture();
  struct Box {
    Vec2 centre, size;
    std::string tag;
    int layer;
  };
  std::vector<Box> boxes;
  std::vector<GameObject*> polygons;
  // Tile colliders are named after their layer.
  for (GameObject* o : Children(root, "Tiles")) {
    if (o->GetComponent<PolygonStandIn>()) polygons.push_back(o);
  }
  for (GameObject* o : Children(root, "Tiles")) {
    auto* box = o->GetComponent<BoxStandIn>();
    if (!box) continue;
    boxes.push_back({o->transform().localPosition().xy(), box->size, o->tag(), o->layer()});
  }
  // Looks for a box anywhere in the list, so the order in which boxes are made is free. Centres
  // are compared with a tolerance, but size, tag and layer must match exactly.
  auto has = [&](Vec2 centre, Vec2 size, const std::string& tag, const char* layer) {
    for (const Box& b : boxes)
      if (std::abs(b.centre.x - centre.x) < 1e-5 && std::abs(b.centre.y - centre.y) < 1e-5 &&
          b.size == size && b.tag == tag && b.layer == LayerFromName(layer))
        return true;
    return false;
  };
  // Neighbouring full tiles are joined: columns 0, 1 and 2 of the bottom row cover x 0 to 3, which
  // gives centre 1.5 and width 3.
  EXPECT_TRUE(has({1.5f, 0.5f}, {3, 1}, "Ground", "Platform")) << "three full tiles, one box";
  EXPECT_TRUE(has({0.5f, 1.5f}, {1, 1}, "Ground", "Platform")) << "a vertically flipped gid";
  // The tile fills column 7, x 7 to 8. Its solid half lies on the right after the flip, from 7.5
  // to 8, so the centre is 7.75.
  EXPECT_TRUE(has({7.75f, 0.5f}, {0.5f, 1}, "Ground", "Wall")) << "half tile flipped to the right";
  EXPECT_TRUE(has({9.5f, 0.5f}, {1, 1}, "Untagged", "Platform")) << "from the external tileset";

  ASSERT_EQ(polygons.size(), 2u);
  ExpectNear(polygons[0]->transform().localPosition(), {4, 0}, "slope tile");
  EXPECT_EQ(polygons[0]->GetComponent<PolygonStandIn>()->points,
            (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(polygons[0]->tag(), "Through") << "the tile's own tag";
  ExpectNear(polygons[1]->transform().localPosition(), {6, 0}, "slope tile flipped");
  // The flip negates x in the points and moves the origin to the tile's right edge. For the tile
  // in column 5 the origin is x = 6 and the points reach back to 6 - 1 = 5, so the slope still
  // fills its own tile.
  EXPECT_EQ(polygons[1]->GetComponent<PolygonStandIn>()->points,
            (std::vector<Vec2>{{0, 0}, {-1, 0}, {-1, 1}}))
      << "mirrored: it rises to the left";
}

TEST_F(TiledMapLoaderTest, BrokenOrMissingFilesGiveNothingAndSayWhy) {
  // The path is given without its extension, yet the message must name the real file, so that
  // whoever edits the level can find it.
  EXPECT_EQ(loader.Load(engine, "Levels/World1/broken", nullptr, &error), nullptr);
  EXPECT_THAT(error, HasSubstr("Levels/World1/broken.tmj"));
  EXPECT_THAT(
      error,
      HasSubstr("broken.tmj: the level file is refused: it ends too early (truncated?) at line 2"));

  EXPECT_EQ(loader.Load(engine, "Levels/World9/9_9", nullptr, &error), nullptr);
  EXPECT_THAT(error, HasSubstr("Levels/World9/9_9.tmj"));

  // Followed literally, this path leads back to the good fixture level, so only its ".." can be
  // the reason for the refusal.
  EXPECT_EQ(loader.Load(engine, "../fixtures/Levels/World1/1_1", nullptr, &error), nullptr);
  EXPECT_THAT(error, HasSubstr("refused"));

  // Valid JSON that lacks what makes it a map. LoadMap takes a parsed value, so it has to check
  // this itself and not leave it to the file reading.
  EXPECT_EQ(loader.LoadMap(engine, nlohmann::json::parse(R"({"tilewidth":32,"layers":[]})"),
                           "Levels/Test/t.tmj", nullptr, &error),
            nullptr);
  EXPECT_THAT(error, HasSubstr("not a Tiled map"));
  // After four failed loads no object may be left in the engine: a refused level must not leave
  // half of itself behind.
  EXPECT_EQ(engine.ObjectCount(), 0u);
  bool logged = false;
  for (const std::string& line : engine.log().LastLines(10))
    logged = logged || line.find("not a Tiled map") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(TiledMapLoaderTest, FaultyObjectsAreReportedAndTheRestLoads) {
  // Object 4 is the only one without a fault; object 3 has three, next to one good property. The
  // tileset path climbs four folders from Levels/Test, which is only two deep, and so ends up
  // outside the resource root.
  GameObject& root = LoadText(R"({
    "type": "map", "orientation": "orthogonal", "width": 4, "height": 4,
    "tilewidth": 16, "tileheight": 16, "nextobjectid": 9, "nextlayerid": 3,
    "tilesets": [{"firstgid": 1, "source": "../../../../outside.tsj"}],
    "layers": [
      {"id": 1, "name": "Objects", "type": "objectgroup", "opacity": 1, "visible": true,
       "objects": [
         {"id": 2, "name": "", "type": "Dragon", "x": 0, "y": 0, "width": 0, "height": 0},
         {"id": 3, "name": "W", "type": "Walker", "x": 16, "y": 16, "point": true,
          "properties": [{"name": "wings", "type": "int", "value": 2},
                         {"name": "speed", "type": "float", "value": 4},
                         {"name": "hits", "type": "string", "value": "many"},
                         {"name": "target", "type": "object", "value": 77}]},
         {"id": 4, "name": "", "type": "Crate", "x": 0, "y": 0, "width": 16, "height": 16},
         {"id": 5, "name": "", "x": "left", "y": 0}
       ]},
      {"id": 2, "name": "Terrain", "type": "objectgroup", "opacity": 1, "visible": true,
       "objects": [
         {"id": 6, "name": "", "type": "", "x": 0, "y": 48, "width": 64, "height": 16,
          "properties": [{"name": "layer", "type": "string", "value": "Lava"}]},
         {"id": 7, "name": "", "type": "", "x": 0, "y": 0, "point": true}
       ]}
    ]})");
  // Each message starts with the file and the object's id, the two things needed to find the
  // object again in Tiled.
  const std::string file = "Levels/Test/t.tmj: ";
  EXPECT_THAT(error, HasSubstr(file + "object 2: unknown class \"Dragon\""));
  EXPECT_THAT(error, HasSubstr(file + "object 3: unknown field \"wings\""));
  EXPECT_THAT(error, HasSubstr(file + "object 3: field \"hits\""));
  EXPECT_THAT(error, HasSubstr(file + "object 3: field \"target\": no object 77"));
  EXPECT_THAT(error, HasSubstr(file + "object 5:"));
  EXPECT_THAT(error, HasSubstr(file + "object 6: unknown physics layer \"Lava\""));
  EXPECT_THAT(error, HasSubstr(file + "object 7: terrain must be"));
  EXPECT_THAT(error, HasSubstr("outside.tsj"));
  EXPECT_THAT(error, HasSubstr("leaves the resource root"));

  EXPECT_EQ(Child(root, "Dragon"), nullptr);
  GameObject* walker = Child(root, "W");
  ASSERT_NE(walker, nullptr);
  EXPECT_FLOAT_EQ(walker->GetComponent<Walker>()->speed, 4) << "its good property still applies";
  // The text "many" is no number, so the field keeps its default while the property beside it is
  // applied.
  EXPECT_EQ(walker->GetComponent<Walker>()->hits, 0);
  EXPECT_NE(Child(root, "Crate"), nullptr);
  // Object 6 has neither name nor class; being in the Terrain layer is enough to make it ground
  // and to name it so.
  GameObject* ground = Child(root, "Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->layer(), LayerFromName("Platform")) << "an unknown layer falls back";
}

TEST_F(TiledMapLoaderTest, AMapWithoutAManagerObjectGetsOneFromItsTemplate) {
  GameObject& root = LoadText(R"({
    "type": "map", "orientation": "orthogonal", "width": 1, "height": 1,
    "tilewidth": 16, "tileheight": 16, "layers": [],
    "properties": [{"name": "totalTimer", "type": "int", "value": 60}]})");
  EXPECT_EQ(error, "");
  const std::vector<GameObject*> managers = Children(root, "LevelManager");
  // Exactly one: the map properties need a manager to go to, so it is made from the template even
  // though the map has no layers at all.
  ASSERT_EQ(managers.size(), 1u);
  const Manager* manager = managers[0]->GetComponent<Manager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->totalTimer, 60);
  EXPECT_EQ(manager->timerAtAwake, 60) << "set from the map before it woke";
  ExpectNear(managers[0]->transform().position(), {0, 0}, "at the level's origin");
}

TEST_F(TiledMapLoaderTest, MapPropertiesForAClassWithoutTemplateOrObjectAreReported) {
  // Runner is a registered component, but no template has that name and no object in the map
  // carries one, so "speed" has nowhere to go. That is a complaint and not a refusal: LoadText
  // would throw if no level came back.
  LoadText(R"({
    "type": "map", "orientation": "orthogonal", "width": 1, "height": 1,
    "tilewidth": 16, "tileheight": 16, "layers": [],
    "properties": [{"name": "managerClass", "type": "string", "value": "Runner"},
                   {"name": "speed", "type": "float", "value": 9}]})");
  EXPECT_THAT(error, HasSubstr("t.tmj: map:"));
  EXPECT_THAT(error, HasSubstr("\"Runner\""));
}

TEST_F(TiledMapLoaderTest, ManagerClassNamesWhereMapPropertiesGo) {
  GameObject& root = LoadText(R"({
    "type": "map", "orientation": "orthogonal", "width": 1, "height": 1,
    "tilewidth": 16, "tileheight": 16,
    "properties": [{"name": "managerClass", "type": "string", "value": "Runner"},
                   {"name": "speed", "type": "float", "value": 9}],
    "layers": [{"id": 1, "name": "Objects", "type": "objectgroup", "opacity": 1, "visible": true,
                "objects": [{"id": 1, "name": "W", "type": "Walker", "x": 0, "y": 0, "point": true}]}]})");
  EXPECT_EQ(error, "");
  GameObject* w = Child(root, "W");
  // The walker has two "speed" fields. Naming Runner as the manager class sends the map's 9 to
  // that component, and Walker keeps its default of 1.
  EXPECT_FLOAT_EQ(w->GetComponent<Runner>()->speed, 9);
  EXPECT_FLOAT_EQ(w->GetComponent<Walker>()->speed, 1);
}

TEST_F(TiledMapLoaderTest, NewerTiledFilesLoadToo) {
  // Later Tiled versions write "class" for the class; infinite maps keep tiles in chunks that
  // may start left of the origin.
  GameObject& root = LoadText(R"({
    "type": "map", "orientation": "orthogonal", "width": 4, "height": 4, "infinite": true,
    "tilewidth": 16, "tileheight": 16,
    "tilesets": [{"firstgid": 1, "name": "solid", "tilewidth": 16, "tileheight": 16,
                  "tilecount": 1, "tiles": [{"id": 0, "objectgroup": {"objects": [
                    {"id": 1, "x": 0, "y": 0, "width": 16, "height": 16}]}}]}],
    "layers": [
      {"id": 1, "name": "Solid", "type": "tilelayer", "opacity": 1, "visible": true,
       "chunks": [{"x": -2, "y": 0, "width": 2, "height": 1, "data": [1, 1]}]},
      {"id": 2, "name": "Objects", "type": "objectgroup", "opacity": 1, "visible": true,
       "objects": [{"id": 1, "name": "", "class": "Crate", "x": 0, "y": 0,
                    "width": 16, "height": 16}]}
    ]})");
  EXPECT_EQ(error, "");
  GameObject* solid = Child(root, "Solid");
  ASSERT_NE(solid, nullptr);
  // The chunk covers columns -2 and -1 of the top row. With a map four tiles high that is x -2 to
  // 0 and y 3 to 4, so the joined box has its centre at (-1, 3.5).
  ExpectNear(solid->transform().localPosition(), {-1, 3.5f}, "two tiles left of the origin");
  EXPECT_EQ(solid->GetComponent<BoxStandIn>()->size, Vec2(2, 1));
  ASSERT_NE(Child(root, "Crate"), nullptr);
  EXPECT_EQ(Child(root, "Crate")->GetComponent<BoxStandIn>()->size, Vec2(1, 1));
}

TEST_F(TiledMapLoaderTest, LevelGoesUnderTheParentGiven) {
  GameObject& scene = engine.CreateGameObject("Level");
  GameObject* root = loader.Load(engine, "Levels/World1/1_1.tmj", &scene.transform(), &error);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->transform().parent(), &scene.transform());
  // The level's root is named after its file without the extension, so "1_1" is the middle part of
  // the path under the given parent.
  EXPECT_EQ(engine.Find("Level/1_1/Walker"), Child(*root, "Walker"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A small valid map with `objects` point objects of class "Marker" and a row of `tiles` cells.
std::string SmallMap(int objects, int tiles, const std::string& mapProperties = "[]") {
  std::string list;
  for (int i = 0; i < objects; ++i)
    list += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i + 1) +
            R"(,"type":"Marker","x":16,"y":16,"point":true})";
  std::string cells;
  for (int i = 0; i < tiles; ++i) cells += (i ? "," : "") + std::string("1");
  return R"({"type":"map","orientation":"orthogonal","width":)" + std::to_string(tiles) +
         R"(,"height":1,"tilewidth":16,"tileheight":16,"tilesets":[],"properties":)" +
         mapProperties + R"(,"layers":[{"id":1,"name":"Ground","type":"tilelayer","width":)" +
         std::to_string(tiles) + R"(,"height":1,"data":[)" + cells +
         R"(]},{"id":2,"name":"Objects","type":"objectgroup","objects":[)" + list + "]}]}";
}

// Takes over the engine, types and templates of the base fixture but loads from its own temporary
// folder. Here `root` is that folder, while in the other tests it is a loaded level.
class TiledMapLoaderRefusalTest : public TiledMapLoaderTest {
 protected:
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(root.path() / "Levels");
    // Binary mode keeps the byte count equal to the text's length on every platform, which matters
    // for the size limits.
    std::ofstream(root.path() / "Levels" / name, std::ios::binary) << text;
  }
  // The error of loading Levels/<name> under `rules`; "" when it loaded.
  std::string Refusal(const std::string& name, const TiledMapRules& rules = {}) {
    // A new root and loader for every call, so each case can bring its own rules. The root must
    // stay alive as long as the loader that was given its address.
    const ResourceRoot resourcesHere(root.path());
    const TiledMapLoader strict(&resourcesHere, rules);
    std::string why;
    GameObject* level = strict.Load(engine, "Levels/" + name, nullptr, &why);
    if (level) {
      // The engine is shared by all cases of a test, so a level that did load is removed before
      // the next one. Complaints that did not stop the loading are dropped here.
      engine.DestroyImmediate(*level);
      return "";
    }
    return why;
  }

  testing_support::TempDir root;
  testing_support::TempDir outside;
};

TEST_F(TiledMapLoaderRefusalTest, EveryRefusedLevelFileSaysWhy) {
  const std::string good = SmallMap(2, 4);
  // 150,000 nested arrays: code that calls itself once per level could run out of stack here and
  // end the whole test run, so the depth limit has to stop the reading first.
  std::string deepProperty = R"([{"name":"label","type":"string","value":)" +
                             std::string(150'000, '[') + std::string(150'000, ']') + "}]";
  Write("deep.tmj", SmallMap(1, 1, deepProperty));
  Write("truncated.tmj", good.substr(0, good.size() / 2));
  Write("empty.tmj", "");
  Write("broken.tmj", "{\n  \"type\": \"map\",\n  oops\n}");
  // Trailing spaces leave the JSON valid, so the size is the only thing wrong with this file: the
  // map itself is far below the 10,000 bytes allowed and the padding alone is 20,000.
  Write("huge.tmj", good + std::string(20'000, ' '));
  // The file behind the link is a good level, so only the place it lies in can be the reason to
  // refuse it.
  std::ofstream(outside.path() / "elsewhere.tmj") << good;
  std::filesystem::create_symlink(outside.path() / "elsewhere.tmj",
                                  root.path() / "Levels" / "link.tmj");
  TiledMapRules small;
  small.budget.fileBytes = 10'000;

  struct Case {
    const char* file;
    std::string reason;
  };
  // The size limit is the small one for huge.tmj; the others meet the game's default budget.
  const Case cases[] = {
      {"deep.tmj", "Levels/deep.tmj: the level file is refused: it nests deeper than 100 levels"},
      {"truncated.tmj",
       "Levels/truncated.tmj: the level file is refused: it ends too early "
       "(truncated?) at line 1"},
      {"empty.tmj", "Levels/empty.tmj: the level file is refused: it is empty"},
      {"broken.tmj",
       "Levels/broken.tmj: the level file is refused: it does not parse at line 3, "
       "column 3"},
      {"huge.tmj", "Levels/huge.tmj: the level file is refused: it is too big"},
      {"link.tmj", "leads out of the resource root through a link"},
      {"missing.tmj", "Levels/missing.tmj: cannot load the level: no file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // One side is made a std::string because comparing two character pointers would compare
    // addresses, not text.
    EXPECT_THAT(Refusal(c.file, c.file == std::string("huge.tmj") ? small : TiledMapRules{}),
                HasSubstr(c.reason));
  }
}

TEST_F(TiledMapLoaderRefusalTest, ALevelOverItsBudgetIsRefusedWithWhatIsOver) {
  Write("crowded.tmj", SmallMap(4, 3));
  struct Case {
    const char* what;
    std::function<void(TiledMapRules::Budget&)> limit;
    const char* reason;
  };
  // The file holds 4 objects and 3 tiles, so the first two limits are each one too low. The
  // objects are five levels deep: map, layer list, layer, object list, object; a limit of 3 is
  // therefore passed.
  const Case cases[] = {
      {"objects", [](auto& b) { b.objects = 3; }, "over the level budget: 4 objects (at most 3)"},
      {"tiles", [](auto& b) { b.tiles = 2; }, "over the level budget: 3 tiles (at most 2)"},
      {"nesting", [](auto& b) { b.depth = 3; }, "nests deeper than 3 levels"},
      {"file size", [](auto& b) { b.fileBytes = 100; }, "too big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TiledMapRules rules;
    c.limit(rules.budget);
    EXPECT_THAT(Refusal("crowded.tmj", rules), HasSubstr("Levels/crowded.tmj: "));
    EXPECT_THAT(Refusal("crowded.tmj", rules), HasSubstr(c.reason));
  }
  EXPECT_EQ(Refusal("crowded.tmj"), "") << "the default budget takes it";
}

TEST_F(TiledMapLoaderRefusalTest, ADeepValueInAMapAlreadyReadIsRefusedToo) {
  // The value reaches LoadMap already parsed, so the checks made while reading a file's text do
  // not apply, and the depth has to be checked again on the value.
  nlohmann::json map = nlohmann::json::parse(SmallMap(1, 1));
  nlohmann::json deep = 1;
  // Builds the nest from the inside out, wrapping the value once per turn. Moving it matters: a
  // copy would go through the whole nest again on every turn.
  for (int i = 0; i < 150'000; ++i) deep = nlohmann::json::array({std::move(deep)});
  // The inner braces hold pairs that start with a string, which the JSON library turns into an
  // object; the explicit array call keeps the outer level a list with that one property.
  map["properties"] = nlohmann::json::array({{{"name", "label"}, {"value", std::move(deep)}}});
  std::string why;
  EXPECT_EQ(loader.LoadMap(engine, map, "Levels/Test/t.tmj", nullptr, &why), nullptr);
  EXPECT_THAT(why, HasSubstr("t.tmj: too deep: it nests deeper than 100 levels"));
}

TEST_F(TiledMapLoaderTest, NumbersOutOfRangeInPropertiesAreErrorsNamingTheField) {
  struct Case {
    const char* value;
    const char* reason;
  };
  // 2147483648 is one more than the largest 32-bit int. "1e400" is text for a number that is too
  // large even for a double, so it counts as out of range, while "nan" and a list are no usable
  // numbers at all.
  const Case cases[] = {
      {"2147483648",
       "map: property \"totalTimer\": field \"totalTimer\": the number is out of range"},
      {"-1e300", "field \"totalTimer\": the number is out of range"},
      {"\"1e400\"", "field \"totalTimer\": the number is out of range"},
      {"\"nan\"", "field \"totalTimer\": expected a number"},
      {"[1]", "field \"totalTimer\": expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // No objects and no tiles: the manager made from its template is the only thing the property
    // can reach, so the message and the kept default both concern it.
    GameObject& root = LoadText(SmallMap(
        0, 0, std::string(R"([{"name":"totalTimer","type":"int","value":)") + c.value + "}]"));
    EXPECT_THAT(error, HasSubstr(c.reason));
    const std::vector<GameObject*> managers = Children(root, "LevelManager");
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0]->GetComponent<Manager>()->totalTimer, 120)
        << "the field keeps its default";
    // Clears the level before the next case loads another into the same engine. `root` refers to a
    // destroyed object from here on and must not be used again.
    engine.DestroyImmediate(root);
  }
}

}  // namespace
}  // namespace engine
