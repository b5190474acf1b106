/*
 * Binds the drawing components' fields, computed properties and one operation to string names in a
 * TypeRegistry, so that data can reach them without knowing the C++ types. Plain members are bound
 * directly. Where the stored value is a shared object, a getter and a setter translate between it
 * and its name: reading takes the name from the object, and writing a name that is not empty looks
 * it up in the RenderModule's library through the component's engine.
 */
#include "engine/render/render_types.hpp"

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/render/follow_camera_driver.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tile_layer_renderer.hpp"

namespace engine {

namespace {

// A sprite made in code has an empty path, so it reads back the same as no sprite at all; writing
// that string back would clear it.
std::string SpriteName(const std::shared_ptr<Sprite>& s) {
  return s ? s->path : std::string();
}

// An empty name gives null without a message. A name the library doesn't know also gives null but
// logs an error on the component, so the setter that uses this drops the former material in both
// cases.
std::shared_ptr<Material> FindMaterial(Component& c, const std::string& name) {
  if (name.empty()) return nullptr;
  auto found = c.engine().ModuleOrCreate<RenderModule>().materials().Find(name);
  if (!found) c.log().Error("no material named \"" + name + "\"");
  return found;
}

}  // namespace

// The strings are what data refers to: a C++ member can be renamed while its string stays, but
// changing a string breaks the data that uses it. Renderer's own names are listed once and reached
// by the others through Base.
void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor);

  // isVisible has no setter, as it records the result of the last visibility check and is not a
  // setting.
  registry.Register<Renderer>("Renderer")
      .Field("sortingLayerName", &Renderer::sortingLayerName)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Property<bool>("isVisible", [](const Renderer& r) { return r.isVisible(); });

  registry.Register<SpriteRenderer>("SpriteRenderer")
      .Base<Renderer>()
      .Property<std::string>(
          "sprite", [](const SpriteRenderer& r) { return SpriteName(r.sprite); },
          [](SpriteRenderer& r, std::string v) {
            // An empty name removes the sprite without a lookup. Otherwise the result of Find is
            // stored as it is, and nothing is logged here, unlike for materials.
            r.sprite =
                v.empty() ? nullptr : r.engine().ModuleOrCreate<RenderModule>().sprites().Find(v);
          })
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Property<std::string>(
          "material",
          [](const SpriteRenderer& r) {
            return r.sharedMaterial ? r.sharedMaterial->name() : std::string();
          },
          [](SpriteRenderer& r, std::string v) { r.sharedMaterial = FindMaterial(r, v); })
      .Property<Vec2>(
          "textureOffset",
          [](const SpriteRenderer& r) {
            // Without a material a default Vec2 is read. The setter goes through material()
            // instead of sharedMaterial, so the two sides don't use the same accessor.
            return r.sharedMaterial ? r.sharedMaterial->mainTextureOffset : Vec2{};
          },
          [](SpriteRenderer& r, Vec2 v) { r.material().mainTextureOffset = v; });

  registry.Register<TileLayerRenderer>("TileLayerRenderer")
      .Base<Renderer>()
      .Field("color", &TileLayerRenderer::color);

  registry.Register<LineRenderer>("LineRenderer")
      .Base<Renderer>()
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop);

  // facing and framedHeight have getters only, so data can watch them but not set them.
  registry.Register<FollowCamera>("FollowCamera")
      .Field("target", &FollowCamera::target)
      .Field("orthographicSize", &FollowCamera::orthographicSize)
      .Field("screenX", &FollowCamera::screenX)
      .Field("screenY", &FollowCamera::screenY)
      .Field("deadZoneWidth", &FollowCamera::deadZoneWidth)
      .Field("deadZoneHeight", &FollowCamera::deadZoneHeight)
      .Field("xDamping", &FollowCamera::xDamping)
      .Field("yDamping", &FollowCamera::yDamping)
      .Field("confine", &FollowCamera::confine)
      .Field("lookAhead", &FollowCamera::lookAhead)
      .Field("turnTime", &FollowCamera::turnTime)
      .Field("lookAheadTime", &FollowCamera::lookAheadTime)
      .Field("platformSnapping", &FollowCamera::platformSnapping)
      .Field("topMargin", &FollowCamera::topMargin)
      .Property<int>("facing", [](const FollowCamera& f) { return f.facing(); })
      .Property<float>("framedHeight", [](const FollowCamera& f) { return f.framedHeight(); })
      .Property<std::vector<float>>(
          "confiner",
          [](const FollowCamera& f) {
            // The order is x, y, width, height: an area 20 wide and 10 high with its corner at
            // (-10, -5) reads as -10, -5, 20, 10. The setter expects the same order.
            return std::vector<float>{f.confiner.x, f.confiner.y, f.confiner.width,
                                      f.confiner.height};
          },
          [](FollowCamera& f, std::vector<float> v) {
            // A list of any other length is ignored without a message and the former confiner
            // stays.
            if (v.size() == 4) f.SetConfiner(Rect{v[0], v[1], v[2], v[3]});
          })
      .Field("priority", &FollowCamera::priority)
      .Op("SnapNextUpdate", &FollowCamera::SnapNextUpdate);

  // Registered without fields: it can be named in data, but nothing on it can be set there.
  registry.Register<FollowCameraDriver>("FollowCameraDriver");
}

}  // namespace engine
