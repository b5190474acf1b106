#include "game/flow/check_point.hpp"

#include <cmath>
#include <sstream>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/i_player_respawn_listener.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
// Level objects are placed on a half-unit grid; a small tolerance absorbs float rounding.
bool OnHalfGrid(float v) {
  const double twice = static_cast<double>(v) * 2.0;
  return std::abs(twice - std::round(twice)) < 1e-3;
}
}  // namespace

void CheckPoint::AssignObjectToCheckPoint(IPlayerRespawnListener& listener) {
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
  Invoke(kShowPlayerDelay, [h = engine::Handle<engine::GameObject>(&player)] {
    if (h) h->SetActive(true);
  });
  gamePlayer.RespawnAt(transform().position());
  // Copy: a listener may be assigned while the others reset.
  const std::vector<Listener> listeners = listListener;
  for (const Listener& l : listeners)
    if (l.component) l.listener->OnPlayerRespawnInThisCheckPoint(*this, gamePlayer);
}

void CheckPoint::Start() {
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
      .Property<int>("listenerCount",
                     [](const CheckPoint& c) { return static_cast<int>(c.listListener.size()); });
}

void CheckPoint::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<CheckPoint>();
}

}  // namespace game
