#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The data of a frame animator, read from a JSON file:
//
//   {
//     "parameters": [{"name": "speedX", "type": "float", "default": 0},
//                    {"name": "isGrounded", "type": "bool", "default": true},
//                    {"name": "collected", "type": "trigger"}],
//     "defaultState": "Idle",                      (else the first state)
//     "states": [
//       {"name": "Idle", "frames": ["gold_0", "gold_1", "gold_2"], "fps": 8, "loop": true,
//        "transitions": [
//          {"to": "Collected", "conditions": [{"parameter": "collected"}]},
//          {"to": "Run", "conditions": [{"parameter": "speedX", "mode": "greater", "value": 0.1}]}
//        ]},
//       {"name": "Collected", "frames": ["gold_pop_0", "gold_pop_1"], "fps": 10, "loop": false,
//        "events": [{"time": 0.2, "name": "Stopped"}],
//        "transitions": [{"to": "Idle", "exitTime": 1}]}
//     ],
//     "anyState": [{"to": "Dead", "conditions": [{"parameter": "dead"}]}]
//   }
//
// A state shows its frames at `fps` (looping, or holding the last frame); a state without frames
// may give its "length" in seconds. Conditions: a trigger is set; a bool is "true" (the default
// mode) or "false"; a float is "greater" or "less" than "value". "exitTime" (in plays of the
// state: 1 is the end of the first play) adds "the state has played that far"; a transition with
// neither conditions nor exit time is refused. Any-state transitions are tried before the
// current state's; they do not re-enter the state they lead to unless "canTransitionToSelf".
// Events call the operation of that name on the object's components when a play passes them.
class AnimatorController {
 public:
  enum class ParameterType { Float, Bool, Trigger };
  enum class ConditionMode { If, IfNot, Greater, Less };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
  };
  struct Condition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    int to = 0;  // index into states
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;  // normalized: plays of the state
    bool canTransitionToSelf = false;
  };
  struct Event {
    float time = 0;  // seconds into a play of the state
    std::string name;
  };
  struct State {
    std::string name;
    std::vector<std::string> frames;
    float fps = 0;
    bool loop = true;
    float length = 0;  // seconds of one play
    std::vector<Transition> transitions;
    std::vector<Event> events;  // by time
  };

  // The controller, or nullopt and `error` naming what is wrong and where.
  static std::optional<AnimatorController> Parse(const nlohmann::json& data, std::string& error);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }
  int FindState(std::string_view name) const;      // -1 when there is none
  int FindParameter(std::string_view name) const;  // -1 when there is none

 private:
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> anyState_;
  int defaultState_ = 0;
};

}  // namespace engine
