/*
 * Tests the world carousel: which worlds are open, which card a scroll position belongs to, and
 * how the carousel moves onto a card once the pointer is released. MakeCarousel builds cards,
 * scroll bar and dots and runs one frame; the tests then let time pass, because scale, fade and
 * position change gradually. The scroll bar's value runs from 0 to 1 across the cards, so six
 * cards lie 0.2 apart. Card indexes start at 0 and world numbers at 1, so card 3 is world 4.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "game/screens/select_world_controller.hpp"
#include "game/screens/select_world_scroll_view.hpp"
#include "tests/game/screens/screens_fixture.hpp"

namespace game::testing {
namespace {

class SelectWorldScrollViewTest : public ScreensTest {
 protected:
  // A carousel of `cards` world cards (each 400 wide, with "Image" and "Lock"), its scroll
  // bar and the page dots.
  SelectWorldScrollView& MakeCarousel(int cards = 6) {
    MakeLevelSceneObject();
    engine::GameObject& content = engine().CreateGameObject("Content", &levelScene->transform());
    // The content stays inactive while cards, bar and dots are built, so the carousel does not
    // start before its fields are set and its cards exist.
    content.SetActive(false);
    content.AddComponent<engine::HorizontalLayoutGroup>();
    for (int i = 0; i < cards; ++i) {
      engine::GameObject& card =
          engine().CreateGameObject("World" + std::to_string(i + 1), &content.transform());
      engine::RectTransform::Of(card).sizeDelta = {400, 300};
      // The names "Image" and "Lock" matter, as the tests find these children by name below each
      // card.
      engine::GameObject& image = engine().CreateGameObject("Image", &card.transform());
      engine::RectTransform::Of(image);
      image.AddComponent<engine::Image>();
      image.AddComponent<engine::Button>();
      engine::GameObject& lock = engine().CreateGameObject("Lock", &card.transform());
      engine::RectTransform::Of(lock);
      lock.AddComponent<engine::Image>();
    }
    engine::GameObject& bar = engine().CreateGameObject("Scrollbar", &levelScene->transform());
    engine::RectTransform::Of(bar);
    scrollbar = &bar.AddComponent<engine::Scrollbar>();
    engine::GameObject& dots = engine().CreateGameObject("Dots", &levelScene->transform());
    engine::RectTransform::Of(dots);
    auto& controller = dots.AddComponent<SelectWorldController>();
    controller.indicatorDotGroup = &dots;
    controller.selectDotSprite = MakeSprite("dotOn");
    controller.unSelectDotSprite = MakeSprite("dotOff");
    auto& carousel = content.AddComponent<SelectWorldScrollView>();
    carousel.selectWorldController = &controller;
    carousel.scrollbar = scrollbar;
    content.SetActive(true);
    Step();
    return carousel;
  }

  engine::GameObject& Card(SelectWorldScrollView& c, int i) {
    return c.transform().GetChild(i)->gameObject();
  }
  // Reads the lock object's own active flag, so the answer does not depend on whether the card or
  // its parents are active.
  bool Locked(SelectWorldScrollView& c, int i) {
    return Card(c, i).transform().Find("Lock")->gameObject().activeSelf();
  }
  std::vector<int> LitDots(SelectWorldController& dots) {
    std::vector<int> lit;
    for (int i = 0; i < static_cast<int>(dots.indicatorDots.size()); ++i)
      if (dots.indicatorDots[i]->sprite == dots.selectDotSprite) lit.push_back(i);
    return lit;
  }

  // Set by MakeCarousel and replaced on each call. It points into the level scene, so it is dead
  // once that scene is destroyed.
  engine::Scrollbar* scrollbar = nullptr;
};

TEST_F(SelectWorldScrollViewTest, ReachedWorldsAreOpenAndTheCarouselOpensOnTheHighest) {
  struct Case {
    int stored, open;
  };
  // A stored 9 is capped at 5, so the sixth card stays locked in every case, and a stored 0 still
  // opens world 1.
  for (const Case& c : {Case{3, 3}, Case{9, 5}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(c.stored);
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::WorldReached, c.stored);
    SelectWorldScrollView& carousel = MakeCarousel();
    EXPECT_EQ(carousel.highestWorld(), c.open);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Locked(carousel, i), i >= c.open) << "card " << i;
    EXPECT_FLOAT_EQ(Card(carousel, 5).transform().localScale().x, 0.7f);
    RunFor(0.1);
    // The opening position is the highest open card's own: world 3 is card 2, at 0.2 * 2 = 0.4. It
    // is reached early, while the selection and the card's full size are checked after another
    // second.
    EXPECT_NEAR(carousel.scrollPosition, 0.2f * (c.open - 1), 1e-5);
    RunFor(1);
    EXPECT_EQ(gm->selectedWorld, c.open);
    EXPECT_NEAR(Card(carousel, c.open - 1).transform().localScale().x, 1, 1e-3);
    auto* dots = carousel.selectWorldController.Get();
    EXPECT_EQ(LitDots(*dots), std::vector<int>{c.open - 1});
    for (int i = 0; i < 6; ++i) {
      auto* button =
          Card(carousel, i).transform().Find("Image")->gameObject().GetComponent<engine::Button>();
      // Only the chosen card's button reacts, so worlds that are open but not in the middle cannot
      // be pressed.
      EXPECT_EQ(button->interactable, i == c.open - 1) << "card " << i;
    }
    // The scene is removed before the next case, because each MakeCarousel call creates a new one
    // and the start-up state has to be read from the newly stored value.
    engine().Destroy(levelScene->gameObject());
    levelScene = nullptr;
    Step();
  }
}

TEST_F(SelectWorldScrollViewTest, BandsAroundEachCardExcludeTheirBounds) {
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::WorldReached, 2);
  SelectWorldScrollView& carousel = MakeCarousel();
  EXPECT_FLOAT_EQ(carousel.distance, 0.2f);
  EXPECT_EQ(carousel.CardAt(0.0f), 0);
  // Each card owns half a distance on either side: card 1 sits at 0.2 and covers 0.1 to 0.3, so
  // 0.29 belongs to it and 0.31 to card 2. The last band ends at 1.1, so 1.2 matches no card and
  // gives -1. The probes keep clear of the edges, where rounding could decide.
  EXPECT_EQ(carousel.CardAt(0.29f), 1);
  EXPECT_EQ(carousel.CardAt(0.31f), 2);
  EXPECT_EQ(carousel.CardAt(1.0f), 5);
  EXPECT_EQ(carousel.CardAt(1.2f), -1);
}

TEST_F(SelectWorldScrollViewTest, ReleasedTheCarouselEasesOntoTheCardUnderItAndHighlightsIt) {
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::WorldReached, 3);
  SelectWorldScrollView& carousel = MakeCarousel();
  RunFor(1);
  // The player drags to just past the middle between worlds 4 and 5, then lets go.
  input_->InjectPointer(0, 100, 700, engine::InputEvent::Phase::Down, 0);
  // The press needs its own frame before the bar is moved. While the pointer is held the carousel
  // follows the bar; otherwise it would pull the bar back to its card.
  Step();
  scrollbar->SetValue(0.65f);
  Step();
  EXPECT_FLOAT_EQ(carousel.scrollPosition, 0.65f);
  input_->InjectPointer(0, 100, 700, engine::InputEvent::Phase::Up, 0);
  Step();
  RunFor(2);
  // Card 3 sits at 0.6 and covers 0.5 to 0.7, so a release at 0.65 eases back to 0.6 and selects
  // world 4.
  EXPECT_NEAR(scrollbar->value(), 0.6f, 1e-3);
  EXPECT_EQ(gm->selectedWorld, 4);
  EXPECT_NEAR(Card(carousel, 3).transform().localScale().x, 1, 1e-3);
  // Card 2 was the chosen one before the drag, so this shows that a card shrinks back to 0.7 when
  // it loses the choice, and its lock image fades to the same value.
  EXPECT_NEAR(Card(carousel, 2).transform().localScale().x, 0.7f, 1e-3);
  auto* lockImage =
      Card(carousel, 2).transform().Find("Lock")->gameObject().GetComponent<engine::Image>();
  EXPECT_NEAR(lockImage->color.a, 0.7f, 1e-3);
  auto* chosenImage =
      Card(carousel, 3).transform().Find("Image")->gameObject().GetComponent<engine::Image>();
  EXPECT_NEAR(chosenImage->color.a, 1, 1e-3);
  // World 3 is the highest reached, so the carousel can rest on world 4 and select it while the
  // button stays off: being chosen is not enough, the world also has to be open.
  EXPECT_TRUE(Locked(carousel, 3));  // chosen, but still locked: its card does not open it
  EXPECT_FALSE(Card(carousel, 3)
                   .transform()
                   .Find("Image")
                   ->gameObject()
                   .GetComponent<engine::Button>()
                   ->interactable);
}

TEST_F(SelectWorldScrollViewTest, DotsWithoutTheirGroupAreOnlyLogged) {
  engine::GameObject& o = engine().CreateGameObject("Dots");
  auto& controller = o.AddComponent<SelectWorldController>();
  // Both start-up and the explicit update run with no dot group set, and neither may crash or add
  // dots.
  Step();
  controller.UpdateIndicatorDots();
  EXPECT_TRUE(controller.indicatorDots.empty());
}

}  // namespace
}  // namespace game::testing
