#include "game/utils/interface_templates.hpp"

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/utils/loading_circle.hpp"
#include "game/utils/object_pool.hpp"
#include "game/utils/screen_fade_in_effect.hpp"
#include "game/utils/sound_object.hpp"
#include "game/utils/sounds_manager.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The toast draws over dialogs and under a scene change's fade.
constexpr int kToastSortingOrder = 1;
// Players made when the sound pool starts; more are made when that many sound at once.
constexpr int kSoundPoolSize = 8;

constexpr Color kInk{0.27f, 0.16f, 0.09f, 1};  // the dark brown of the panels' text
constexpr Color kOutline{0.16f, 0.09f, 0.04f, 1};

// Interface pieces for template builders; art is found by reference in the atlases.
class UiPieces {
 public:
  explicit UiPieces(engine::Engine& engine)
      : sprites_(engine.ModuleOrCreate<engine::RenderModule>().sprites()), engine_(engine) {}

  GameObject& Element(const char* name, GameObject& parent, Vec2 size, Vec2 at = {}) {
    GameObject& o = engine_.CreateGameObject(name, &parent.transform());
    engine::RectTransform& rt = engine::RectTransform::Of(o);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return o;
  }
  // A picture at its art's size (`fallback` when the art is not there).
  engine::Image& Picture(const char* name, GameObject& parent, const std::string& sprite,
                         Vec2 fallback, Vec2 at = {}) {
    auto art = sprites_.Find(sprite);
    GameObject& o = Element(name, parent, art ? art->pixelSize() : fallback, at);
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = art;
    return image;
  }
  engine::Text& Label(const char* name, GameObject& parent, const std::string& text, int size,
                      Color color, Vec2 box, Vec2 at = {}) {
    GameObject& o = Element(name, parent, box, at);
    auto& label = o.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
  }
  // A long button with a caption; its click runs `onClick`.
  engine::Button& LongButton(const char* name, GameObject& parent, const std::string& look,
                             const std::string& caption, Vec2 at) {
    engine::Image& image = Picture(name, parent, "Art/Ui#ui/btn_long_" + look, {260, 90}, at);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    engine::Text& label =
        Label("Label", image.gameObject(), caption, 30, Color::White(), {240, 80});
    label.fontStyle = engine::FontStyle::Bold;
    label.outlineWidth = 2;
    label.outlineColor = kOutline;
    return button;
  }
  // The root of a dialog: stretched over the canvas, so its children sit around the centre.
  static void DialogRoot(GameObject& root) { engine::RectTransform::Of(root).Stretch(); }

 private:
  engine::SpriteLibrary& sprites_;
  engine::Engine& engine_;
};

// The confirmation dialogs differ only in their buttons.
struct ConfirmLook {
  const char* path;
  const char* acceptCaption;
  const char* acceptLook;
  const char* cancelCaption;
  const char* cancelLook;
};
constexpr std::array<ConfirmLook, 4> kConfirmLooks{{
    {kConfirmDialogPath, "Yes", "green", "No", "red"},
    {kQuitLevelDialogPath, "Leave", "red", "Stay", "green"},
    {kStartGameDialogPath, "Get it", "green", "No thanks", "blue"},
    {kRateDialogPath, "Rate", "yellow", "Later", "blue"},
}};

void BuildConfirmDialog(GameObject& root, const ConfirmLook& look) {
  UiPieces ui(root.engine());
  UiPieces::DialogRoot(root);
  auto& dialog = root.AddComponent<ConfirmDialog>();
  engine::Image& frame = ui.Picture("Frame", root, "Art/UiMenu#ui_menu/panel_medium", {720, 480});
  GameObject& panel = frame.gameObject();
  engine::Image& ribbon =
      ui.Picture("TitleBg", panel, "Art/UiMenu#ui_menu/panel_title", {480, 96}, {0, 215});
  engine::Text& title = ui.Label("Title", ribbon.gameObject(), "", 36, Color::White(), {440, 80});
  title.fontStyle = engine::FontStyle::Bold;
  title.outlineWidth = 2;
  title.outlineColor = kOutline;
  engine::Text& message = ui.Label("Message", panel, "", 30, kInk, {600, 220}, {0, 25});
  dialog.tileText = &title;
  dialog.messageText = &message;

  const engine::Handle<ConfirmDialog> self(&dialog);
  ui.LongButton("AcceptButton", panel, look.acceptLook, look.acceptCaption, {150, -160})
      .onClick.AddListener([self] {
        if (self) self->OnAcceptButtonPressed();
      });
  ui.LongButton("CancelButton", panel, look.cancelLook, look.cancelCaption, {-150, -160})
      .onClick.AddListener([self] {
        if (self) self->OnCancelButtonPressed();
      });
}

void BuildLoadingDialog(GameObject& root) {
  UiPieces ui(root.engine());
  UiPieces::DialogRoot(root);
  root.AddComponent<BaseDialog>();
  engine::Image& frame = ui.Picture("Frame", root, "Art/UiMenu#ui_menu/panel_small", {560, 360});
  engine::Image& spinner =
      ui.Picture("Spinner", frame.gameObject(), "Art/Ui#ui/spinner", {80, 80}, {0, 30});
  spinner.raycastTarget = false;
  auto& circle = spinner.gameObject().AddComponent<LoadingCircle>();
  circle.Degree = -30;  // clockwise, a twelfth of a turn per step
  circle.InTime = 0.08f;
  ui.Label("Message", frame.gameObject(), "Loading...", 30, kInk, {480, 60}, {0, -70});
}

void BuildToast(GameObject& root) {
  UiPieces ui(root.engine());
  root.AddComponent<engine::Canvas>().sortingOrder = kToastSortingOrder;
  engine::Image& panel = ui.Picture("Panel", root, "Art/Ui#ui/toast_bg", {604, 76});
  panel.raycastTarget = false;  // a toast never takes the touch meant for what lies below
  GameObject& holder = ui.Element("Content", panel.gameObject(), {0, 0});
  engine::RectTransform::Of(holder).Stretch();
  engine::Text& text = ui.Label("Message", holder, "", 26, Color::White(), {0, 0});
  engine::RectTransform::Of(text.gameObject()).Stretch();
  text.outlineWidth = 1.5f;
  text.outlineColor = kOutline;
}

void BuildScreenFadeIn(GameObject& root) {
  auto& effect = root.AddComponent<ScreenFadeInEffect>();
  effect.color = Color::Black();
  effect.time = 1;
}

void BuildSoundObject(GameObject& root) {
  root.AddComponent<engine::AudioSource>();
  root.AddComponent<SoundObject>();
}

// Every clip name under "Audio/": "Audio/CollectCoin.ogg" is "CollectCoin".
std::vector<std::string> AudioNames(engine::AudioSystem& audio) {
  std::set<std::string> names;
  for (const std::string& file : audio.Root().ListFiles("Audio")) {
    const std::filesystem::path p(file);
    const std::string ext = p.extension().string();
    if (ext == ".ogg" || ext == ".wav") names.insert(p.stem().string());
  }
  return {names.begin(), names.end()};
}

}  // namespace

void RegisterInterfaceTemplates(engine::Engine& engine) {
  auto& templates = engine.templates();
  for (const ConfirmLook& look : kConfirmLooks) {
    templates.Register(look.path,
                       {{}, [&look](GameObject& root) { BuildConfirmDialog(root, look); }});
  }
  templates.Register(kLoadingDialogPath, {{}, BuildLoadingDialog});
  templates.Register(ToastMessageUtils::kTemplatePath, {{}, BuildToast});
  templates.Register(kScreenFadeInEffectPath, {{}, BuildScreenFadeIn});
  templates.Register(kSoundObjectPath, {{}, BuildSoundObject});
}

void BuildSoundsManagerObject(engine::Engine& engine) {
  engine::Template manager;
  manager.name = "SoundsManager";
  manager.build = [](GameObject& root) {
    root.AddComponent<ObjectPool>();
    root.AddComponent<SoundsManager>();
  };
  // The manager keeps its object across scene loads when it wakes (or removes a second copy).
  engine.Instantiate(manager, nullptr, [&engine](GameObject& o) {
    o.SetName("SoundsManager");
    auto& pool = *o.GetComponent<ObjectPool>();
    pool.itemTemplate = {kSoundObjectPath};
    pool.parent = &o;
    pool.initialSize = kSoundPoolSize;
    if (SoundsManager::instance) return;  // a copy: it goes at once, no need for the clips
    auto& sounds = *o.GetComponent<SoundsManager>();
    auto& audio = engine.ModuleOrCreate<engine::AudioSystem>();
    for (const std::string& name : AudioNames(audio))
      if (auto clip = audio.Clip(name)) sounds.sounds.push_back(std::move(clip));
  });
}

}  // namespace game
