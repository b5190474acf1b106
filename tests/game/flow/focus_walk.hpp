#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/focus_navigator.hpp"

namespace game::testing {

// A button's path under `root` ("Frame/RetryButton").
inline std::string PathUnder(const engine::GameObject& root, const engine::GameObject& o) {
  std::string path = o.name();
  for (const engine::Transform* t = o.transform().parent(); t && &t->gameObject() != &root;
       t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// The buttons the arrows walk between on the navigator's scope now, in reading order.
inline std::vector<std::string> ReadingOrder(const engine::FocusNavigator& nav) {
  std::vector<std::string> out;
  for (const engine::Button* b : nav.Candidates())
    out.push_back(PathUnder(*nav.scope(), b->gameObject()));
  return out;
}

// The buttons the arrows reach from the focused one, itself included (the focus is put back).
inline std::set<std::string> ReachedByArrows(engine::FocusNavigator& nav) {
  engine::Button* start = nav.focused();
  std::set<std::string> reached;
  if (!start) return reached;
  std::vector<engine::Button*> todo{start};
  std::set<engine::Button*> seen{start};
  constexpr std::array<engine::Vec2, 4> kArrows{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  while (!todo.empty()) {
    engine::Button* from = todo.back();
    todo.pop_back();
    reached.insert(PathUnder(*nav.scope(), from->gameObject()));
    for (const engine::Vec2 arrow : kArrows) {
      nav.Focus(from);
      if (!nav.Move(arrow)) continue;
      if (engine::Button* to = nav.focused(); to && seen.insert(to).second) todo.push_back(to);
    }
  }
  nav.Focus(start);
  return reached;
}

// The focus shown on `first` (after the first arrow), the buttons in `order` as they read, and
// every one of them reached with the arrows.
inline void ExpectFocusWalk(engine::FocusNavigator& nav, const std::string& first,
                            const std::vector<std::string>& order) {
  ASSERT_NE(nav.focused(), nullptr);
  EXPECT_TRUE(nav.highlightShown());
  EXPECT_EQ(PathUnder(*nav.scope(), nav.focused()->gameObject()), first);
  const std::vector<std::string> found = ReadingOrder(nav);
  EXPECT_EQ(found, order);
  EXPECT_EQ(ReachedByArrows(nav), std::set<std::string>(found.begin(), found.end()))
      << "every button is reached with the arrows";
}

}  // namespace game::testing
