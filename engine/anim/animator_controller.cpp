/*
 * Turns an animator's JSON into checked data in which names have become indices, so that playing
 * it needs no name lookups for transitions or conditions. Parse works in an order that later steps
 * rely on: parameters, then states with their events, then transitions, then the default state.
 * The first error ends it with a message that says where in the file the problem lies. The two
 * Find methods serve both the finished controller and the half-built one, where they detect
 * duplicates and resolve references.
 */
#include "engine/anim/animator_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_json.hpp"

namespace engine {

using nlohmann::json;
using namespace anim_json;

// A linear search over the states in file order. While Parse is running it sees only the states
// added so far, which is how a repeated name is noticed.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Fills a local controller and hands it out only at the end, so a caller never gets a partly read
// one. In the failing returns the comma runs Fail for its message and then yields nullopt.
std::optional<AnimatorController> AnimatorController::Parse(const json& data, std::string& error) {
  AnimatorController c;
  if (!data.is_object()) return Fail(error, "", "an animator must be a JSON object"), std::nullopt;
  // Unknown keys are refused, so a misspelled optional key gives an error instead of being
  // silently ignored.
  if (!CheckKeys(data, {"parameters", "defaultState", "states", "anyState"}, "", error))
    return std::nullopt;

  // Parameters.
  if (auto it = data.find("parameters"); it != data.end()) {
    if (!it->is_array()) return Fail(error, "parameters", "must be a list"), std::nullopt;
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& p = (*it)[i];
      const std::string where = At("parameters", i);
      if (!p.is_object()) return Fail(error, where, "must be an object"), std::nullopt;
      if (!CheckKeys(p, {"name", "type", "default"}, where, error)) return std::nullopt;
      Parameter param;
      if (!ReadName(p, "name", where, param.name, error)) return std::nullopt;
      // Conditions refer to parameters by name and the search stops at the first match, so a
      // second one of the same name could never be reached.
      if (c.FindParameter(param.name) >= 0)
        return Fail(error, where, "a second parameter named \"" + param.name + "\""), std::nullopt;
      std::string type;
      if (!ReadText(p, "type", where, type, error)) return std::nullopt;
      if (type == "float") {
        param.type = ParameterType::Float;
        if (!ReadNumber(p, "default", where, param.defaultFloat, error)) return std::nullopt;
      } else if (type == "bool") {
        param.type = ParameterType::Bool;
        if (!ReadBool(p, "default", where, param.defaultBool, error)) return std::nullopt;
      } else if (type == "trigger") {
        param.type = ParameterType::Trigger;
        if (p.contains("default"))
          return Fail(error, where, "a trigger has no default"), std::nullopt;
      } else {
        // A type left empty ends here as well as an unknown one, so no parameter falls back to
        // Float unnoticed.
        return Fail(error, where, "\"type\" must be \"float\", \"bool\" or \"trigger\""),
               std::nullopt;
      }
      c.parameters_.push_back(std::move(param));
    }
  }

  // States, without their transitions (which name states further down).
  auto states = data.find("states");
  // At least one state is required because the default state's index starts at 0 and Animator
  // enters it without a range check.
  if (states == data.end() || !states->is_array() || states->empty())
    return Fail(error, "states", "must be a non-empty list"), std::nullopt;
  for (std::size_t i = 0; i < states->size(); ++i) {
    const json& s = (*states)[i];
    const std::string where = At("states", i);
    if (!s.is_object()) return Fail(error, where, "must be an object"), std::nullopt;
    if (!CheckKeys(s, {"name", "frames", "fps", "loop", "length", "transitions", "events"}, where,
                   error))
      return std::nullopt;
    State state;
    if (!ReadName(s, "name", where, state.name, error)) return std::nullopt;
    if (c.FindState(state.name) >= 0)
      return Fail(error, where, "a second state named \"" + state.name + "\""), std::nullopt;
    if (auto frames = s.find("frames"); frames != s.end()) {
      if (!frames->is_array()) return Fail(error, where, "\"frames\" must be a list"), std::nullopt;
      for (const json& f : *frames) {
        if (!f.is_string() || f.get_ref<const std::string&>().empty())
          return Fail(error, where, "every frame must be a sprite name"), std::nullopt;
        state.frames.push_back(f.get<std::string>());
      }
    }
    // The field's own default of 0 would be refused just below, so a usable rate is set before the
    // file's value is read.
    state.fps = 12;
    if (!ReadNumber(s, "fps", where, state.fps, error)) return std::nullopt;
    // This must come before the length is worked out, which divides by the rate.
    if (state.fps <= 0) return Fail(error, where, "\"fps\" must be above 0"), std::nullopt;
    if (!ReadBool(s, "loop", where, state.loop, error)) return std::nullopt;
    if (s.contains("length")) {
      // Frames and rate already fix the length, so a second figure could contradict them.
      if (!state.frames.empty())
        return Fail(error, where, "a state with frames takes its length from them"), std::nullopt;
      if (!ReadNumber(s, "length", where, state.length, error)) return std::nullopt;
      if (state.length < 0)
        return Fail(error, where, "\"length\" must not be negative"), std::nullopt;
    } else {
      // 3 frames at 8 fps give 0.375 s. A state with neither frames nor a length gets 0, which
      // NormalizedTime treats as over from the frame after it was entered.
      state.length = static_cast<float>(state.frames.size()) / state.fps;
    }
    if (auto events = s.find("events"); events != s.end()) {
      if (!events->is_array()) return Fail(error, where, "\"events\" must be a list"), std::nullopt;
      for (std::size_t e = 0; e < events->size(); ++e) {
        const json& ev = (*events)[e];
        const std::string ewhere = where + "." + At("events", e);
        if (!ev.is_object()) return Fail(error, ewhere, "must be an object"), std::nullopt;
        if (!CheckKeys(ev, {"time", "name"}, ewhere, error)) return std::nullopt;
        Event event;
        if (!ReadName(ev, "name", ewhere, event.name, error)) return std::nullopt;
        // Needs its own test because event.time already holds 0, which is a valid time and would
        // hide the omission.
        if (!ev.contains("time")) return Fail(error, ewhere, "\"time\" is missing"), std::nullopt;
        if (!ReadNumber(ev, "time", ewhere, event.time, error)) return std::nullopt;
        // Events are read after the length because of this check. The end itself is allowed: 2
        // frames at 10 fps last 0.2 s, and an event at 0.2 is accepted.
        if (event.time < 0 || event.time > state.length)
          return Fail(error, ewhere, "\"time\" must lie within the state's length"), std::nullopt;
        state.events.push_back(std::move(event));
      }
      // FireEvents goes through the list as it stands, so sorting makes events within a play fire
      // by time. The stable sort keeps file order for events at the same time.
      std::stable_sort(state.events.begin(), state.events.end(),
                       [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    c.states_.push_back(std::move(state));
  }

  // Reads one list of transitions, for a single state or for any state. It looks up targets in
  // c.states_, so it must not run until all states have been added; before that, a transition to a
  // later state would be refused.
  auto readTransitions = [&](const json& list, const std::string& where,
                             std::vector<Transition>& out) -> bool {
    if (!list.is_array()) return Fail(error, where, "must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& t = list[i];
      const std::string twhere = At(where, i);
      if (!t.is_object()) return Fail(error, twhere, "must be an object");
      if (!CheckKeys(t, {"to", "conditions", "exitTime", "canTransitionToSelf"}, twhere, error))
        return false;
      Transition transition;
      std::string to;
      if (!ReadName(t, "to", twhere, to, error)) return false;
      transition.to = c.FindState(to);
      // Refusing unknown names here keeps `to` a valid index, which Animator uses on the state
      // list without checking.
      if (transition.to < 0) return Fail(error, twhere, "no state named \"" + to + "\"");
      if (t.contains("exitTime")) {
        // A separate flag is needed because 0 is a valid exit time: such a transition may leave at
        // the first test.
        transition.hasExitTime = true;
        if (!ReadNumber(t, "exitTime", twhere, transition.exitTime, error)) return false;
        if (transition.exitTime < 0)
          return Fail(error, twhere, "\"exitTime\" must not be negative");
      }
      if (!ReadBool(t, "canTransitionToSelf", twhere, transition.canTransitionToSelf, error))
        return false;
      if (auto conds = t.find("conditions"); conds != t.end()) {
        if (!conds->is_array()) return Fail(error, twhere, "\"conditions\" must be a list");
        for (std::size_t k = 0; k < conds->size(); ++k) {
          const json& cj = (*conds)[k];
          const std::string cwhere = twhere + "." + At("conditions", k);
          if (!cj.is_object()) return Fail(error, cwhere, "must be an object");
          if (!CheckKeys(cj, {"parameter", "mode", "value"}, cwhere, error)) return false;
          std::string name;
          if (!ReadName(cj, "parameter", cwhere, name, error)) return false;
          Condition cond;
          cond.parameter = c.FindParameter(name);
          if (cond.parameter < 0) return Fail(error, cwhere, "no parameter named \"" + name + "\"");
          std::string mode;
          if (!ReadText(cj, "mode", cwhere, mode, error)) return false;
          // Which modes are legal depends on the parameter's type, so the parameter is looked up
          // first. For a float, mode "greater" with value 0.1 becomes Greater with threshold 0.1,
          // and ConditionsHold then passes at 0.2 but not at 0.1. Since the match is settled here,
          // ConditionsHold compares without looking at types.
          switch (c.parameters_[static_cast<std::size_t>(cond.parameter)].type) {
            case ParameterType::Trigger:
              if (!mode.empty() || cj.contains("value"))
                return Fail(error, cwhere, "a trigger condition takes no mode or value");
              cond.mode = ConditionMode::If;
              break;
            case ParameterType::Bool:
              if (mode.empty() || mode == "true")
                cond.mode = ConditionMode::If;
              else if (mode == "false")
                cond.mode = ConditionMode::IfNot;
              else
                return Fail(error, cwhere, "a bool condition's mode is \"true\" or \"false\"");
              if (cj.contains("value"))
                return Fail(error, cwhere, "a bool condition takes no value");
              break;
            case ParameterType::Float:
              if (mode == "greater")
                cond.mode = ConditionMode::Greater;
              else if (mode == "less")
                cond.mode = ConditionMode::Less;
              else
                return Fail(error, cwhere, "a float condition's mode is \"greater\" or \"less\"");
              // The threshold starts at 0, a legitimate limit, so a missing value has to be caught
              // by itself.
              if (!cj.contains("value")) return Fail(error, cwhere, "\"value\" is missing");
              if (!ReadNumber(cj, "value", cwhere, cond.threshold, error)) return false;
              break;
          }
          transition.conditions.push_back(cond);
        }
      }
      // ConditionsHold would accept such a transition at once, and the state would be left the
      // first time it was tested.
      if (transition.conditions.empty() && !transition.hasExitTime)
        return Fail(error, twhere, "a transition needs conditions or an exit time");
      out.push_back(std::move(transition));
    }
    return true;
  };

  // The second pass over the states. Index i fits both lists because the first pass added exactly
  // one state per entry or gave up. The state list no longer grows, so the reference to a state's
  // transitions stays valid while it is being filled.
  for (std::size_t i = 0; i < states->size(); ++i) {
    const json& s = (*states)[i];
    if (auto t = s.find("transitions"); t != s.end())
      if (!readTransitions(*t, At("states", i) + ".transitions", c.states_[i].transitions))
        return std::nullopt;
  }
  if (auto any = data.find("anyState"); any != data.end())
    if (!readTransitions(*any, "anyState", c.anyState_)) return std::nullopt;

  // Without this key the index stays 0, the first state. The type is tested before get is called,
  // since get on a value that isn't a string would throw.
  if (auto def = data.find("defaultState"); def != data.end()) {
    if (!def->is_string()) return Fail(error, "defaultState", "must be a state name"), std::nullopt;
    c.defaultState_ = c.FindState(def->get<std::string>());
    if (c.defaultState_ < 0)
      return Fail(error, "defaultState", "no state named \"" + def->get<std::string>() + "\""),
             std::nullopt;
  }
  return c;
}

}  // namespace engine
