#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The daily features' buttons down the two sides of the level map's world page: the check-in
// calendar and the daily challenge on the left, the lucky wheel and the daily video on the
// right. Answers the daily video's button, which the level map shows once an ad can be
// watched (it starts hidden).
engine::GameObject* BuildDailyWidgetsTemplate(engine::GameObject& widgetPanel);

}  // namespace game
