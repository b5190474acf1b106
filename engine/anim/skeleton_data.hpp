#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"

namespace engine {

// The data of a skeletal animation, read from a JSON file:
//
//   {
//     "bones": [{"name": "root"},
//               {"name": "body", "parent": "root", "x": 0, "y": 0.5, "rotation": 0,
//                "scaleX": 1, "scaleY": 1}],              (parents before their children)
//     "slots": [{"name": "body", "bone": "body", "attachment": "hero_body",
//                "color": "#FFFFFFFF"}],                  (in draw order, back to front)
//     "defaultAnimation": "zhanli",                       (else the first animation)
//     "animations": [
//       {"name": "run", "duration": 0.6, "loop": true,
//        "bones": {"body": {"rotate": [[0, 0], [0.3, 10], [0.6, 0]],
//                           "translate": [[0, 0, 0], [0.3, 0, 0.1]],
//                           "scale": [[0, 1, 1], [0.3, 1.1, 0.9]]}},
//        "slots": {"body": {"color": [[0, "#FFFFFFFF"], [0.3, "#80FFFFFF"]],
//                           "attachment": [[0, "hero_run_1"], [0.3, null]]}},
//        "events": [{"time": 0.3, "name": "attack"}]},
//       {"name": "shot", "duration": 0.4, "playTimes": 1}
//     ]
//   }
//
// Units are world units and degrees. Keys are [time, values...] in time order. An animation
// changes the setup pose: rotations and translations add to it, scales multiply it, colours
// and attachments replace it (null hides the slot). Numbers are linear between keys; before the
// first key the setup pose holds, after the last key the last one. Attachments step. How often
// an animation plays "as authored": "loop": true (forever) or "playTimes" (1 when not given).
// "duration" defaults to the last key or event time.
class SkeletonData {
 public:
  struct Bone {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
  };
  struct Slot {
    std::string name;
    int bone = 0;
    std::string attachment;  // sprite name; empty: nothing drawn
    Color color{};
  };
  struct FloatKey {
    float time;
    float value;
  };
  struct Vec2Key {
    float time;
    Vec2 value;
  };
  struct ColorKey {
    float time;
    Color value;
  };
  struct AttachmentKey {
    float time;
    std::string name;  // empty hides the slot
  };
  struct BoneTimeline {
    int bone = 0;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> translate, scale;
  };
  struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;
    std::vector<AttachmentKey> attachment;
  };
  struct Event {
    float time;
    std::string name;
  };
  struct Animation {
    std::string name;
    float duration = 0;
    int playTimes = 1;  // 0: forever
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<Event> events;  // by time
  };

  // The data, or nullopt and `error` naming what is wrong and where.
  static std::optional<SkeletonData> Parse(const nlohmann::json& data, std::string& error);

  const std::vector<Bone>& bones() const { return bones_; }
  const std::vector<Slot>& slots() const { return slots_; }
  const std::vector<Animation>& animations() const { return animations_; }
  int defaultAnimation() const { return defaultAnimation_; }  // -1 with no animations
  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  int FindAnimation(std::string_view name) const;

 private:
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<Animation> animations_;
  int defaultAnimation_ = -1;
};

}  // namespace engine
