/*
 * Makes the two animation components reachable by name, binding each name to a member, a getter
 * and setter pair, or an operation. Values whose change needs work go through the component's
 * setter, so writing a path also loads the data. Plain settings are bound straight to their
 * fields. Runtime state such as the current sprite is given a getter and no setter.
 */
#include "engine/anim/animation_types.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
  // Writing "controller" runs SetControllerPath, which loads the data and puts the animator back
  // to its defaults, so parameters set before that write are lost. "sprite" is copied into a
  // string because CurrentSpriteName returns a view into the controller's data, which may be
  // released when the controller is replaced.
  registry.Register<Animator>("Animator")
      .Property<std::string>(
          "controller", [](const Animator& a) { return a.controllerPath(); },
          [](Animator& a, std::string path) { a.SetControllerPath(std::move(path)); })
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
      .Property<std::string>("currentState", [](const Animator& a) { return a.CurrentStateName(); })
      .Property<float>("normalizedTime", [](const Animator& a) { return a.NormalizedTime(); })
      .Property<std::string>("sprite",
                             [](const Animator& a) { return std::string(a.CurrentSpriteName()); })
      .Op("SetTrigger", &Animator::SetTrigger)
      .Op("ResetTrigger", &Animator::ResetTrigger)
      .Op("GetTrigger", &Animator::GetTrigger)
      .Op("SetBool", &Animator::SetBool)
      .Op("GetBool", &Animator::GetBool)
      .Op("SetFloat", &Animator::SetFloat)
      .Op("GetFloat", &Animator::GetFloat)
      .Op("IsInState", &Animator::IsInState)
      .Op("HasState", &Animator::HasState)
      .Op("Play", &Animator::Play);

  // Play is overloaded, so its address alone is ambiguous; the cast picks the overload that takes
  // a name and an int. A change to that signature has to be made in the cast as well.
  registry.Register<SkeletonAnimation>("SkeletonAnimation")
      .Property<std::string>(
          "skeleton", [](const SkeletonAnimation& s) { return s.skeletonPath(); },
          [](SkeletonAnimation& s, std::string path) { s.SetSkeletonPath(std::move(path)); })
      .Field("startAnimation", &SkeletonAnimation::startAnimation)
      .Field("sendEventMessages", &SkeletonAnimation::sendEventMessages)
      .Property<Color>(
          "colorMultiplier", [](const SkeletonAnimation& s) { return s.colorMultiplier(); },
          [](SkeletonAnimation& s, Color c) { s.SetColorMultiplier(c); })
      .Property<bool>("isPlaying", [](const SkeletonAnimation& s) { return s.IsPlaying(); })
      .Property<std::string>("lastAnimationName",
                             [](const SkeletonAnimation& s) { return s.LastAnimationName(); })
      // Play() with no arguments resumes the default animation, as Play("") does.
      .Op("Play", static_cast<bool (SkeletonAnimation::*)(const std::string&, int)>(
                      &SkeletonAnimation::Play))
      .Op("Stop", &SkeletonAnimation::Stop)
      .Op("HasAnimation", &SkeletonAnimation::HasAnimation)
      .Op("LastAnimationName", &SkeletonAnimation::LastAnimationName)
      .Op("Freeze", &SkeletonAnimation::Freeze)
      .Op("SetSlotColorMultiplier", &SkeletonAnimation::SetSlotColorMultiplier);
}

}  // namespace engine
