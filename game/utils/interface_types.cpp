/*
 * Publishes the game's components and static helpers to the type registry, so that data and
 * by-name calls can reach them through strings. RegisterInterfaceTypes runs three groups: dialogs,
 * sounds and utilities. Plain members are bound directly as fields and methods as operations,
 * while values that need converting or must stay read-only go through small getter and setter
 * functions. Clips and sprites cross this border as names: they are turned into text on reading
 * and looked up again on writing. The quoted names are what data and callers depend on, so
 * renaming a C++ member must leave its string alone.
 */
#include "game/utils/interface_types.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/common_utils.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/utils/animated_button.hpp"
#include "game/utils/auto_kill_pooled.hpp"
#include "game/utils/device_performance.hpp"
#include "game/utils/fps_on_gui_text.hpp"
#include "game/utils/loading_circle.hpp"
#include "game/utils/loading_sreen.hpp"
#include "game/utils/object_pool.hpp"
#include "game/utils/play_sound.hpp"
#include "game/utils/pooled_object.hpp"
#include "game/utils/rotate_around.hpp"
#include "game/utils/safe_area_fitter.hpp"
#include "game/utils/safe_area_positioner.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/screen_fade_in_effect.hpp"
#include "game/utils/set_fps.hpp"
#include "game/utils/sound_object.hpp"
#include "game/utils/sounds_manager.hpp"
#include "game/utils/sprite_swapper.hpp"
#include "game/utils/transition.hpp"

namespace game {

namespace {

// Sprites are named by reference ("Art/Ui#ui/btn_music_on") in data.
std::string SpriteName(const std::shared_ptr<engine::Sprite>& s) {
  // A missing sprite reads as an empty string, which FindSprite turns back into null, so a saved
  // value can be written back unchanged.
  return s ? s->path : std::string();
}
// The component is needed only as the way to its engine, whose render module holds the sprites.
std::shared_ptr<engine::Sprite> FindSprite(engine::Component& c, const std::string& reference) {
  // Clearing a sprite ends here, before the render module is looked up and perhaps created.
  if (reference.empty()) return nullptr;
  return c.engine().ModuleOrCreate<engine::RenderModule>().sprites().Find(reference);
}

void RegisterDialogs(engine::TypeRegistry& types) {
  // The two counts have a getter and no setter: data can watch how many dialogs and panels are
  // open, but the lists change only through the scene's own code. The cast on CloseDialog selects
  // the form without parameters.
  types.Register<BaseScene>("BaseScene")
      .Field("canvas", &BaseScene::canvas)
      .Field("contentPanel", &BaseScene::contentPanel)
      .Property<int>("dialogCount",
                     [](const BaseScene& s) { return static_cast<int>(s.currentDialogs.size()); })
      .Property<int>("panelCount",
                     [](const BaseScene& s) { return static_cast<int>(s.currentPanels.size()); })
      .Op("CloseDialog", static_cast<void (BaseScene::*)()>(&BaseScene::CloseDialog))
      .Op("CloseCurrentDialog", &BaseScene::CloseCurrentDialog)
      .Op("AdapterNotchScreen", &BaseScene::AdapterNotchScreen);

  // isClosing is read through the dialog's own accessor and cannot be set from data; Close and
  // DestroyDialog are the ways to act on it.
  types.Register<BaseDialog>("BaseDialog")
      .Field("parentScene", &BaseDialog::parentScene)
      .Field("animator", &BaseDialog::animator)
      .Field("hasOpenAndCloseSound", &BaseDialog::hasOpenAndCloseSound)
      .Property<bool>("isClosing", [](const BaseDialog& d) { return d.isClosing(); })
      .Op("Close", &BaseDialog::Close)
      .Op("DestroyDialog", &BaseDialog::DestroyDialog);

  // Base ties this type to BaseDialog, so the members registered for BaseDialog are not repeated
  // here.
  types.Register<ConfirmDialog>("ConfirmDialog")
      .Base<BaseDialog>()
      .Field("tileText", &ConfirmDialog::tileText)
      .Field("messageText", &ConfirmDialog::messageText)
      .Op("OnAcceptButtonPressed", &ConfirmDialog::OnAcceptButtonPressed)
      .Op("OnCancelButtonPressed", &ConfirmDialog::OnCancelButtonPressed);

  // These operations are static functions and need no component. The cast picks the
  // GetDayIndexOfWeek that takes no arguments.
  types.RegisterStatic("CommonUtils")
      .Op("GetDayIndexOfWeek", static_cast<int (*)()>(&CommonUtils::GetDayIndexOfWeek))
      .Op("IsThereConnection", &CommonUtils::IsThereConnection);
}

void RegisterSounds(engine::TypeRegistry& types) {
  // Two lists are published separately: "sounds" is the manager's clip list and can be replaced,
  // while "registeredSounds" shows the keys of nameToSoundsDic and is read-only. Writing "sounds"
  // does not touch the dictionary. Several operations are bound to methods ending in Here, but
  // callers use the shorter quoted name.
  types.Register<SoundsManager>("SoundsManager")
      .Property<std::vector<std::string>>(
          "sounds",
          [](const SoundsManager& m) {
            std::vector<std::string> names;
            // The list may hold null clips, and asking one for its name would crash.
            for (const auto& clip : m.sounds)
              if (clip) names.push_back(clip->name());
            return names;
          },
          [](SoundsManager& m, std::vector<std::string> names) {
            auto& audio = m.engine().ModuleOrCreate<engine::AudioSystem>();
            // Writing replaces the whole list. Names without a clip are dropped, so writing three
            // names of which one is unknown leaves two entries.
            m.sounds.clear();
            for (const std::string& name : names)
              if (auto clip = audio.Clip(name)) m.sounds.push_back(std::move(clip));
          })
      .Field("musicBgVolume", &SoundsManager::musicBgVolume)
      .Property<std::vector<std::string>>("registeredSounds",
                                          [](const SoundsManager& m) {
                                            std::vector<std::string> names;
                                            // Only the key is reported; the clip is unpacked
                                            // because the binding needs a name for both halves of
                                            // the pair.
                                            for (const auto& [name, clip] : m.nameToSoundsDic)
                                              names.push_back(name);
                                            return names;
                                          })
      .Property<std::string>("bgMusicClip",
                             [](const SoundsManager& m) {
                               // The music player is held by handle and may be gone, and it may
                               // lack an audio source; either case reads as an empty string.
                               const SoundObject* music = m.bgMusic.Get();
                               return music && music->audioSource ? music->audioSource->clipName()
                                                                  : std::string();
                             })
      .Op("PlaySound", &SoundsManager::PlaySound)
      .Op("StopSound", &SoundsManager::StopSound)
      .Op("AddSounds", &SoundsManager::AddSoundsByName)
      .Op("RemoveSounds", &SoundsManager::RemoveSoundsByName)
      .Op("PlaySoundFx", &SoundsManager::PlaySoundFxHere)
      .Op("PlayMusic", &SoundsManager::PlayMusicHere)
      .Op("StopSoundByName", &SoundsManager::StopSoundByNameHere)
      .Op("StopMusic", &SoundsManager::StopMusicHere)
      .Op("PauseMusic", &SoundsManager::PauseMusicHere)
      .Op("ResumeMusic", &SoundsManager::ResumeMusicHere)
      .Op("UpdateSoundStatus", &SoundsManager::UpdateSoundStatusHere)
      .Op("UpdateMusicStatus", &SoundsManager::UpdateMusicStatusHere);

  types.Register<SoundObject>("SoundObject")
      .Field("audioSource", &SoundObject::audioSource)
      .Op("DisableSoundObject", &SoundObject::DisableSoundObject);

  // "queued" is the length of the waiting line, not the number of copies made: with 8 copies and 3
  // in use it reads 5. Copies destroyed while waiting still count until GetObject drops them.
  types.Register<ObjectPool>("ObjectPool")
      .Field("itemTemplate", &ObjectPool::itemTemplate)
      .Field("parent", &ObjectPool::parent)
      .Field("initialSize", &ObjectPool::initialSize)
      .Property<int>("queued",
                     [](const ObjectPool& p) { return static_cast<int>(p.instances.size()); })
      .Op("Reset", &ObjectPool::Reset);

  types.Register<PooledObject>("PooledObject").Field("pool", &PooledObject::pool);

  // Both values are writable, so data can set the accumulated time as well as the limit.
  types.Register<AutoKillPooled>("AutoKillPooled")
      .Field("time", &AutoKillPooled::time)
      .Field("accTime", &AutoKillPooled::accTime);

  types.Register<PlaySound>("PlaySound")
      .Op("Play", &PlaySound::Play)
      .Op("PlayLooped", &PlaySound::PlayLooped)
      .Op("Stop", &PlaySound::Stop);
}

void RegisterUtilities(engine::TypeRegistry& types) {
  // The alpha comes from an accessor and has no setter, so it can be observed but not forced.
  types.Register<Transition>("Transition").Property<float>("overlayAlpha", [](const Transition& t) {
    return t.overlayAlpha();
  });

  types.Register<SceneTransition>("SceneTransition")
      .Field("scene", &SceneTransition::scene)
      .Field("duration", &SceneTransition::duration)
      .Field("color", &SceneTransition::color)
      .Op("PerformTransition", &SceneTransition::PerformTransition);

  types.Register<ScreenFadeInEffect>("ScreenFadeInEffect")
      .Field("color", &ScreenFadeInEffect::color)
      .Field("time", &ScreenFadeInEffect::time)
      .Field("currentTime", &ScreenFadeInEffect::currentTime)
      .Field("colorLerp", &ScreenFadeInEffect::colorLerp);

  // The request count is read-only, because setting it from outside would break the balance
  // between WaitAndShow and Hide.
  types.Register<LoadingCircle>("LoadingCircle")
      .Field("Degree", &LoadingCircle::Degree)
      .Field("InTime", &LoadingCircle::InTime)
      .Property<int>("_displayCount", [](const LoadingCircle& l) { return l.displayCount(); })
      .Op("DisplayInstant", &LoadingCircle::DisplayInstant)
      .Op("HideInstant", &LoadingCircle::HideInstant)
      .Op("WaitAndShow", &LoadingCircle::WaitAndShow)
      .Op("Hide", &LoadingCircle::Hide);

  // The orientation flag is spelled isLandspace here and isLandscape in SafeAreaFitter; data must
  // use the exact spelling of the type it addresses.
  types.Register<SafeAreaPositioner>("SafeAreaPositioner")
      .Field("TopSpace", &SafeAreaPositioner::TopSpace)
      .Field("BottomSpace", &SafeAreaPositioner::BottomSpace)
      .Field("isLandspace", &SafeAreaPositioner::isLandspace);

  types.Register<SafeAreaFitter>("SafeAreaFitter")
      .Field("drag", &SafeAreaFitter::drag)
      .Field("offset", &SafeAreaFitter::offset)
      .Field("isLandscape", &SafeAreaFitter::isLandscape);

  types.Register<SetFPS>("SetFPS")
      .Field("fps", &SetFPS::fps)
      .Field("autoAdapter", &SetFPS::autoAdapter);

  // Registered as static like CommonUtils, with the cast choosing the form that takes no
  // arguments.
  types.RegisterStatic("DevicePerformance")
      .Op("GetDevicePerformanceLevel",
          static_cast<int (*)()>(&DevicePerformance::GetDevicePerformanceLevel));

  types.Register<FPSOnGUIText>("FPSOnGUIText")
      .Field("updateInterval", &FPSOnGUIText::updateInterval)
      .Field("fps", &FPSOnGUIText::fps);

  types.Register<AnimatedButton>("AnimatedButton")
      .Field("interactable", &AnimatedButton::interactable)
      .Field("blockInput", &AnimatedButton::blockInput)
      .Field("animator", &AnimatedButton::animator)
      .Op("Press", &AnimatedButton::Press)
      .Op("ResetStatus", &AnimatedButton::ResetStatus);

  // Both sprites are published as reference strings. A getter gives the path or an empty string,
  // and a setter resolves the text at once, so the component itself stores only sprite pointers.
  types.Register<SpriteSwapper>("SpriteSwapper")
      .Property<std::string>(
          "enabledSprite", [](const SpriteSwapper& s) { return SpriteName(s.enabledSprite); },
          [](SpriteSwapper& s, std::string v) { s.enabledSprite = FindSprite(s, v); })
      .Property<std::string>(
          "disabledSprite", [](const SpriteSwapper& s) { return SpriteName(s.disabledSprite); },
          [](SpriteSwapper& s, std::string v) { s.disabledSprite = FindSprite(s, v); })
      .Property<bool>("isShowingEnabled",
                      [](const SpriteSwapper& s) { return s.IsShowingEnabled(); })
      .Op("SetEnabled", &SpriteSwapper::SetEnabled)
      .Op("SwapSprite", &SpriteSwapper::SwapSprite);

  types.Register<RotateAround>("RotateAround")
      .Field("speed", &RotateAround::speed)
      .Field("isClockwise", &RotateAround::isClockwise);

  // The name alone is registered: the type has no data fields, and its static Show is not offered
  // as an operation.
  types.Register<LoadingSreen>("LoadingSreen");
}

}  // namespace

// The entry point for all three groups; a new type belongs in the group it fits, or it stays
// unknown by name.
void RegisterInterfaceTypes(engine::TypeRegistry& types) {
  RegisterDialogs(types);
  RegisterSounds(types);
  RegisterUtilities(types);
}

}  // namespace game
