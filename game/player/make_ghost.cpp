/*
 * Leaves a trail of frozen copies behind the player. Each frame Update drops dead handles, then
 * either lets ShowTrail grow the trail or takes one ghost off its tail. New ghosts join the back
 * of ghostList and removals come from the front, an order that both DestroyOldest and Recolor rely
 * on.
 */
#include "game/player/make_ghost.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
// The child of a ghost that carries its skeleton.
constexpr const char* kGhostSkeleton = "armatureName";

// Null when the ghost has no such child or the child has no skeleton; both callers then leave that
// ghost's look alone.
engine::SkeletonAnimation* GhostSkeleton(engine::GameObject& ghost) {
  engine::Transform* child = ghost.transform().Find(kGhostSkeleton);
  return child ? child->gameObject().GetComponent<engine::SkeletonAnimation>() : nullptr;
}
}  // namespace

void MakeGhost::RegisterType(engine::TypeRegistry& types) {
  types.Register<MakeGhost>("MakeGhost")
      .Field("trailSize", &MakeGhost::trailSize)
      .Field("spacing", &MakeGhost::spacing)
      .Field("playerGhostTemplate", &MakeGhost::playerGhostTemplate)
      .Field("ghostList", &MakeGhost::ghostList)
      .Field("spacingCounter", &MakeGhost::spacingCounter)
      .Field("alpha", &MakeGhost::alpha);
}

// Without a GamePlayer on the same object the handle stays empty, and Update can then only shrink
// the trail.
void MakeGhost::Awake() {
  player_ = GetComponent<GamePlayer>();
}

void MakeGhost::Update() {
  // Ghosts removed with their scene (or by anyone else) leave the list.
  std::erase_if(ghostList, [](const engine::Handle<engine::GameObject>& g) { return !g; });
  const GamePlayer* player = player_.Get();
  if (player && player->runShoesAddition > 0 && std::fabs(player->velocity.y) > 0.5f)
    ShowTrail();
  else if (!ghostList.empty())
    DestroyOldest();
}

void MakeGhost::OnDestroy() {
  for (auto& ghost : ghostList)
    if (ghost) engine().Destroy(*ghost);
  ghostList.clear();
}

void MakeGhost::ShowTrail() {
  // With spacing 4, four calls only count up and the fifth makes a ghost. The count is kept when
  // the trail stops, so the next jump resumes it.
  if (spacingCounter < std::max(spacing, 0)) {
    ++spacingCounter;
    return;
  }
  if (static_cast<int>(ghostList.size()) >= trailSize) DestroyOldest();
  CreateGhost();
  Recolor();
  spacingCounter = 0;
}

void MakeGhost::CreateGhost() {
  if (static_cast<int>(ghostList.size()) > trailSize || playerGhostTemplate.empty()) return;
  engine::GameObject* ghost = engine().Instantiate(playerGhostTemplate.path);
  if (!ghost) return;
  ghost->SetName(gameObject().name() + " _Ghost");
  const engine::Transform& from = transform();
  ghost->transform().SetPosition(from.position());
  ghost->transform().SetLocalScale(from.localScale());
  ghost->transform().SetRotation(from.rotation());
  if (engine::SkeletonAnimation* skeleton = GhostSkeleton(*ghost)) {
    const engine::SkeletonAnimation* rig = player_ ? player_->armatureRig.Get() : nullptr;
    if (rig && !rig->LastAnimationName().empty()) skeleton->Freeze(rig->LastAnimationName(), 1);
  }
  ghostList.emplace_back(ghost);
}

void MakeGhost::DestroyOldest() {
  if (ghostList.empty()) return;
  if (engine::GameObject* oldest = ghostList.front().Get()) engine().Destroy(*oldest);
  ghostList.erase(ghostList.begin());
}

// Runs after the new ghost is in the list, since every opacity depends on the list's length. With
// alpha 0.8 and five ghosts, newest to oldest get 0.64, 0.48, 0.32, 0.16 and 0; a lone ghost gets
// 0.
void MakeGhost::Recolor() {
  const int n = static_cast<int>(ghostList.size());
  for (int k = 1; k <= n; ++k) {
    engine::GameObject* ghost = ghostList[static_cast<std::size_t>(n - k)].Get();
    engine::SkeletonAnimation* skeleton = ghost ? GhostSkeleton(*ghost) : nullptr;
    if (!skeleton) continue;
    const float opacity = alpha * (1 - static_cast<float>(k) / static_cast<float>(n));
    skeleton->SetColorMultiplier({1, 1, 1, opacity});
  }
}

}  // namespace game
