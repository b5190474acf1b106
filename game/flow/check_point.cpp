/*
 * Marks a place in the level where the player can be put, and resets the objects tied to that
 * place when the player returns. BuildTemplate makes the object with an unlit post and an inactive
 * lamp, and Light later turns both on through the handles kept there. AssignObjectToCheckPoint
 * fills the listener list that SpawnPlayer walks after it has hidden and moved the player. Start
 * concerns only check points given a skeleton or a flame, which it checks and hides.
 */
#include "game/flow/check_point.hpp"

#include <cmath>
#include <sstream>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/content/level_art.hpp"
#include "game/content/template_kit.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/i_player_respawn_listener.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/level/level_object_look.hpp"
#include "game/player/game_player.hpp"
#include "game/utils/sound_keys.hpp"

namespace game {

namespace {
constexpr const char* kPost = "Art/Items#checkpoint/idle_00";
constexpr const char* kLitPost = "Art/Items#checkpoint/active_00";
constexpr float kGroundBelow = -0.5f;  // the ground under a check point's position
constexpr float kLampHeight = 2.05f;   // the lamp at the post's top

// Level objects are placed on a half-unit grid; a small tolerance absorbs float rounding.
bool OnHalfGrid(float v) {
  // Doubling turns half units into whole numbers: 2.5 becomes 5 and passes, while 2.3 becomes 4.6,
  // which is 0.4 from the nearest whole number, and fails.
  const double twice = static_cast<double>(v) * 2.0;
  return std::abs(twice - std::round(twice)) < 1e-3;
}
}  // namespace

void CheckPoint::AssignObjectToCheckPoint(IPlayerRespawnListener& listener) {
  // The interface alone cannot tell whether its object still exists, so the listener must also be
  // a component that a handle can follow.
  auto* component = dynamic_cast<engine::Component*>(&listener);
  if (!component) {
    log().Error(gameObject().name() + ": a respawn listener that is not a component is refused");
    return;
  }
  listListener.push_back(Listener{engine::Handle<engine::Component>(component), &listener});
}

void CheckPoint::SpawnPlayer(GamePlayer& gamePlayer) {
  engine::GameObject& player = gamePlayer.gameObject();
  player.SetActive(false);
  // The player may be destroyed during the delay, so the callback holds a handle and tests it
  // instead of keeping the reference.
  Invoke(kShowPlayerDelay, [h = engine::Handle<engine::GameObject>(&player)] {
    if (h) h->SetActive(true);
  });
  gamePlayer.RespawnAt(transform().position());
  // Copy: a listener may be assigned while the others reset.
  const std::vector<Listener> listeners = listListener;
  // The handle is tested right before each call, because one listener's reset may destroy a later
  // one.
  for (const Listener& l : listeners)
    if (l.component) l.listener->OnPlayerRespawnInThisCheckPoint(*this, gamePlayer);
}

void CheckPoint::Start() {
  // BuildTemplate sets neither handle, so a check point made there stops here and stays visible.
  if (!armatureRig && !flame) return;
  const engine::Vec3 p = transform().position();
  if (!OnHalfGrid(p.y) || (GameManager::isDebugMode && !OnHalfGrid(p.x))) {
    std::ostringstream line;
    line << gameObject().name() << "===>(" << p.x << ", " << p.y << ", " << p.z << ")";
    log().Error(line.str());
  }
  gameObject().SetActive(false);
}

void CheckPoint::RegisterType(engine::TypeRegistry& types) {
  types.Register<CheckPoint>("CheckPoint")
      .Field("armatureRig", &CheckPoint::armatureRig)
      .Field("flame", &CheckPoint::flame)
      .Field("post", &CheckPoint::post)
      .Field("lamp", &CheckPoint::lamp)
      .Property<bool>("lit", [](const CheckPoint& c) { return c.lit(); })
      .Property<int>("listenerCount",
                     [](const CheckPoint& c) { return static_cast<int>(c.listListener.size()); });
}

void CheckPoint::Light(bool withSound) {
  // Reaching the point again changes nothing and plays no second sound.
  if (lit_) return;
  lit_ = true;
  // A sprite that is not found leaves the unlit post in place; the lamp still comes on.
  if (engine::SpriteRenderer* p = post.Get())
    if (auto sprite = engine().ModuleOrCreate<engine::RenderModule>().sprites().Find(kLitPost))
      p->sprite = std::move(sprite);
  if (engine::GameObject* l = lamp.Get()) l->SetActive(true);
  if (withSound) PlaySoundFx(engine(), SoundKeys::ReachCheckPoint, 1);
}

void CheckPoint::BuildTemplate(engine::GameObject& root) {
  auto& checkPoint = root.AddComponent<CheckPoint>();
  // The post stands on the ground half a unit under the point (where the player's middle is),
  // behind the player; its lamp burns once the check point is reached.
  engine::GameObject& postObject = kit::Child(root, "Post", {0, kGroundBelow});
  checkPoint.post = &kit::Sprite(postObject, kPost, kMarkerOrder);
  // The lamp's centre is at -0.5 + 2.05 = 1.55 units above the check point's position.
  engine::GameObject& lampObject = kit::Child(root, "Lamp", {0, kGroundBelow + kLampHeight});
  auto& burning = kit::Animate(lampObject, LevelArt::Plain(root.engine(), "checkpoint_flame"));
  // One order above the post, so that the flame is drawn over it.
  kit::AnimatedSprite(lampObject, kMarkerOrder + 1, &burning);
  lampObject.SetActive(false);
  checkPoint.lamp = &lampObject;
}

}  // namespace game
