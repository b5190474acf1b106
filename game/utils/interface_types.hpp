#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the scene and dialog framework (BaseScene, BaseDialog, ConfirmDialog, CommonUtils),
// the sound manager with its pool (SoundsManager, SoundObject, ObjectPool, PooledObject,
// AutoKillPooled, PlaySound) and the interface utilities (Transition, SceneTransition,
// ScreenFadeInEffect, LoadingCircle, SafeAreaPositioner, SafeAreaFitter, SetFPS,
// DevicePerformance, FPSOnGUIText, AnimatedButton, SpriteSwapper, RotateAround, LoadingSreen)
// with their fields and by-name operations, for level and template data, the automation
// driver and the calls other parts make by name ("SoundsManager.PlaySoundFx").
void RegisterInterfaceTypes(engine::TypeRegistry& types);

}  // namespace game
