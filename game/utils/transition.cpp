/*
 * Covers the screen with a colour, switches scenes and uncovers it again, all driven by one
 * coroutine. LoadLevel creates the object, Awake makes a canvas that outlives the scene, and Fade
 * raises the cover's alpha, requests the load and lowers the alpha. The objects are reached
 * through handles because they may be destroyed while the coroutine waits.
 */
#include "game/utils/transition.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

engine::Handle<engine::GameObject> Transition::canvasObject;

engine::GameObject& Transition::LoadLevel(engine::Engine& engine, const std::string& level,
                                          float duration, engine::Color fadeColor) {
  engine::GameObject& object = engine.CreateGameObject("Transition");
  Transition& transition = object.AddComponent<Transition>();
  // Awake must have run by now, since Fade gives up at once when canvas_ is empty.
  transition.StartCoroutine(transition.Fade(level, duration, fadeColor));
  if (engine::GameObject* canvas = transition.canvas_.Get()) {
    // Under the kept canvas this object, and with it the running coroutine, survives the scene
    // load.
    object.transform().SetParent(&canvas->transform(), true);
    object.transform().SetAsLastSibling();
  }
  return object;
}

void Transition::Awake() {
  engine::GameObject& canvas = engine().CreateGameObject("TransitionCanvas");
  canvas.AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
  engine().DontDestroyOnLoad(canvas);
  canvas_ = &canvas;
  canvasObject = &canvas;
}

float Transition::overlayAlpha() const {
  const engine::GameObject* overlay = m_overlay.Get();
  const auto* image = overlay ? overlay->GetComponent<engine::Image>() : nullptr;
  return image ? image->color.a : -1.0f;
}

// The level name is taken by value because the coroutine goes on long after the caller's string
// may be gone.
engine::Routine Transition::Fade(std::string level, float duration, engine::Color fadeColor) {
  engine::GameObject* canvas = canvas_.Get();
  if (!canvas) co_return;
  engine::GameObject& overlay = engine().CreateGameObject("Overlay", &canvas->transform());
  overlay.transform().SetSiblingIndex(0);
  overlay.transform().SetLocalScale({1, 1, 1});
  engine::RectTransform::Of(overlay).Stretch();
  auto& image = overlay.AddComponent<engine::Image>();
  // The colour sits in the texture, so the image's tint stays white and its alpha alone drives the
  // fade.
  image.sprite = engine::Sprite::Create(engine::Texture::Solid(fadeColor));
  image.color = {1, 1, 1, 0};
  m_overlay = &overlay;

  // A duration of 1 gives 0.5 s for covering and 0.5 s for uncovering.
  const double half = duration / 2.0;
  const auto setAlpha = [this](double a) {
    if (engine::GameObject* o = m_overlay.Get())
      if (auto* img = o->GetComponent<engine::Image>())
        img->color.a = static_cast<float>(std::clamp(a, 0.0, 1.0));
  };

  double timer = 0;
  while (timer < half) {
    co_await engine::WaitEndOfFrame();
    timer += engine::Component::time().deltaTime;
    setAlpha(half > 0 ? timer / half : 1.0);
  }
  // With a duration of 0 the loop above never runs, so full cover has to be set here before the
  // load.
  setAlpha(1);

  engine().scenes().LoadScene(level);  // switched at the end of this very frame, under the cover
  timer = 0;
  while (timer < half) {
    co_await engine::WaitEndOfFrame();
    timer += engine::Component::time().deltaTime;
    setAlpha(half > 0 ? 1.0 - timer / half : 0.0);
  }
  setAlpha(0);

  co_await engine::WaitEndOfFrame();
  // This comes last because the Transition object is a child of the canvas and goes with it.
  if (engine::GameObject* c = canvas_.Get()) engine().Destroy(*c);
}

void Transition::RegisterType(engine::TypeRegistry& types) {
  types.Register<Transition>("Transition").Property<float>("overlayAlpha", [](const Transition& t) {
    return t.overlayAlpha();
  });
}

}  // namespace game
