#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The entries of the daily challenge's reward rows: a booster with its amount ("Icon",
// "Amount"), and unlimited lives with their hours ("Amount").
inline constexpr const char* kChallengeRewardItemPath = "Prefabs/Rewards/ChallengeRewardItem";
inline constexpr const char* kChallengeInfiniteLifeItemPath =
    "Prefabs/Rewards/ChallengeInfiniteLifeItem";

void BuildChallengeRewardItemTemplate(engine::GameObject& root);
void BuildChallengeInfiniteLifeItemTemplate(engine::GameObject& root);

}  // namespace game
