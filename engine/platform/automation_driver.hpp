#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/core/json_limits.hpp"

namespace engine {

class Component;
class Engine;
class FakeClock;
class GameObject;
struct FieldContext;
struct PlatformServices;

// The automation driver: JSON requests, one per line, each answered by exactly one line,
// {"ok":true,...} or {"ok":false,"error":"..."}. Tests and tools play the game through it as
// a person would and look inside it. It never crashes on a bad request.
class AutomationDriver {
 public:
  // What the driver cannot do by itself; the application fills these in.
  struct Hooks {
    std::function<void(int frames)> step;  // run frames of the game loop
    std::function<bool(std::string_view key, bool down, std::string& error)> key;
    std::function<bool(int id, float x, float y, std::string_view phase, std::string& error)>
        pointer;
    std::function<bool(GameObject& element, std::string& error)> tap;
    std::function<bool(const std::string& file, int& width, int& height, std::string& error)>
        screenshot;
    std::function<void(std::string_view event)>
        app;  // pause, resume, focus_lost, focus_gained, quit
  };

  AutomationDriver(Engine& engine, PlatformServices& services, FakeClock* clock, Hooks hooks);

  // Answers one request line (without the newline).
  std::string Handle(std::string_view line);
  // Reads requests until end of input or a quit; answers each on `out`.
  void Run(std::istream& in, std::ostream& out);
  bool quit() const { return quit_; }

  // Keys pressed with "press" go up on the next step.
  void ReleasePressedKeys();

  // A request is one line of at most 1 MB, nested at most 32 deep (far beyond any request).
  static constexpr JsonLimits kRequestLimits{1u << 20, 32};

 private:
  using Json = nlohmann::json;
  Json Dispatch(const Json& request);
  Json Step(const Json& r);
  Json Key(const Json& r);
  Json Tap(const Json& r);
  Json Pointer(const Json& r);
  Json Tree(const Json& r);
  Json Get(const Json& r);
  Json Set(const Json& r);
  Json Call(const Json& r);
  Json PrefsGet(const Json& r);
  Json PrefsSet(const Json& r);
  Json PrefsDelete(const Json& r);
  Json PrefsDump(const Json& r);
  Json Clock(const Json& r);
  Json App(const Json& r);
  Json SdkCalls(const Json& r);
  Json SdkAnswer(const Json& r);
  Json Log(const Json& r);
  Json Screenshot(const Json& r);

  struct Target {
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::string staticClass;
  };
  // Finds the request's target or throws a DriverError.
  Target ResolveTarget(const Json& r) const;
  FieldContext Context() const;
  Json TreeOf(const GameObject& o) const;

  Engine& engine_;
  PlatformServices& services_;
  FakeClock* clock_;
  Hooks hooks_;
  std::vector<std::string> pressed_;
  bool quit_ = false;
  // Fields of static classes belong to no object; their accessors are handed this stand-in,
  // which they never look at.
  Component noObject_;
};

// The path of an object from its scene root, names joined by "/".
std::string ObjectPath(const GameObject& object);
// A readable name of a component's type: its registered name, else the C++ one.
std::string ComponentTypeName(const Engine& engine, const Component& c);

}  // namespace engine
