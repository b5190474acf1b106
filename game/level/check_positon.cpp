/*
 * Tests an object's x and y against the grid and logs the ones that are off; Start runs the test
 * in debug mode only.
 */
#include "game/level/check_positon.hpp"

#include <cmath>
#include <sstream>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

namespace {
bool OnGrid(float v) {
  // Counted in grid steps: 1.5 is 3 steps and passes, while 1.25 is 2.5 steps, 0.5 away from the
  // nearest whole one, and fails. The small tolerance absorbs float rounding.
  const float steps = v / CheckPositon::kGrid;
  return std::fabs(steps - std::round(steps)) < 1e-4f;
}

std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

bool CheckPositon::CheckGrid(const engine::GameObject& object, engine::Log& log) {
  const engine::Vec3 p = object.transform().position();
  if (OnGrid(p.x) && OnGrid(p.y)) return true;
  log.Error(object.name() + "===>(" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")");
  log.Error("x===>" + Number(p.x));
  log.Error("y===>" + Number(p.y));
  return false;
}

void CheckPositon::Start() {
  if (GameManager::isDebugMode) CheckGrid(gameObject(), log());
}

void CheckPositon::RegisterType(engine::TypeRegistry& types) {
  types.Register<CheckPositon>("CheckPositon");
}

void CheckPositon::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<CheckPositon>();
}

}  // namespace game
