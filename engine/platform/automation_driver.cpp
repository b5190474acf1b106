/*
 * Lets a program outside the game play and inspect it through lines of JSON. Handle parses a line,
 * Dispatch picks the operation by its "op", and the result or the error goes back as one JSON
 * line. Operations report a bad request by throwing DriverError, which Handle turns into an
 * answer, so a mistake does not end the run. Input, frames and screenshots go through the hooks
 * the owner supplies, while objects, saves, clock and plug-in are reached through the engine and
 * its services. Get, Set and Call share ResolveTarget, which decides what a request is about.
 */
#include "engine/platform/automation_driver.hpp"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/platform/fake_clock.hpp"
#include "engine/platform/local_time.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/platform/plugin_host.hpp"
#include "engine/platform/plugin_value_json.hpp"
#include "engine/storage/key_value_store.hpp"

namespace engine {

namespace {
// Marks a mistake in the request: Handle passes its text on as it stands, while other exceptions
// get "request failed: " in front.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Json = nlohmann::json;

// The reference points into the request, so it must not be kept longer than the request. A field
// holding null counts as present.
const Json& Need(const Json& r, const char* field) {
  auto it = r.find(field);
  if (it == r.end()) throw DriverError(std::string("missing \"") + field + "\"");
  return *it;
}
std::string NeedString(const Json& r, const char* field) {
  const Json& v = Need(r, field);
  if (!v.is_string()) throw DriverError(std::string("\"") + field + "\" must be a text");
  return v.get<std::string>();
}
double NeedNumber(const Json& r, const char* field) {
  const Json& v = Need(r, field);
  if (!v.is_number()) throw DriverError(std::string("\"") + field + "\" must be a number");
  return v.get<double>();
}
Json Ok() {
  return Json{{"ok", true}};
}

constexpr const char* kNotWritten =
    "the preference store could not write it to disk (see the log); it is kept in memory and "
    "written when the disk takes it";
}  // namespace

// Walks up the parents and puts each name in front, giving for example "Canvas/Menu/Play".
// Siblings of the same name get the same path.
std::string ObjectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// Prefers the registered name. Otherwise the C++ type name is demangled and cut after its last
// "::", so engine::Camera is answered as "Camera"; if demangling fails, the raw name is used.
std::string ComponentTypeName(const Engine& engine, const Component& c) {
  if (const TypeInfo* t = const_cast<Engine&>(engine).types().TypeOf(c)) return t->name;
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && name ? name.get() : typeid(c).name();
  const auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

AutomationDriver::AutomationDriver(Engine& engine, PlatformServices& services, FakeClock* clock,
                                   Hooks hooks)
    : engine_(engine), services_(services), clock_(clock), hooks_(std::move(hooks)) {}

// Every std::exception thrown by an operation ends here as {"ok": false, "error": ...}. An
// operation that throws halfway keeps the changes it has already made.
std::string AutomationDriver::Handle(std::string_view line) {
  Json answer;
  try {
    std::string why;
    auto request = kRequestLimits.Parse(line, why);
    if (!request) throw DriverError("malformed request: not JSON: " + why);
    if (!request->is_object()) throw DriverError("a request is a JSON object");
    answer = Dispatch(*request);
  } catch (const DriverError& e) {
    answer = Json{{"ok", false}, {"error", e.what()}};
  } catch (const std::exception& e) {
    answer = Json{{"ok", false}, {"error", std::string("request failed: ") + e.what()}};
  }
  // An indent of -1 keeps the answer on one line, which the line protocol needs. Bytes that are
  // not valid UTF-8, as in an object's name, are replaced, since dump would otherwise throw here,
  // outside the try.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AutomationDriver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << Handle(line) << '\n';
    out.flush();
  }
}

AutomationDriver::Json AutomationDriver::Dispatch(const Json& r) {
  const std::string op = NeedString(r, "op");
  if (op == "step") return Step(r);
  if (op == "key") return Key(r);
  if (op == "tap") return Tap(r);
  if (op == "pointer") return Pointer(r);
  if (op == "scene") return Json{{"ok", true}, {"name", engine_.scenes().activeSceneName()}};
  if (op == "load_scene") {
    const std::string name = NeedString(r, "name");
    if (!engine_.scenes().LoadScene(name)) throw DriverError("no scene named \"" + name + "\"");
    return Json{{"ok", true}, {"name", name}};
  }
  if (op == "tree") return Tree(r);
  if (op == "get") return Get(r);
  if (op == "set") return Set(r);
  if (op == "call") return Call(r);
  if (op == "prefs_get") return PrefsGet(r);
  if (op == "prefs_set") return PrefsSet(r);
  if (op == "prefs_delete") return PrefsDelete(r);
  if (op == "prefs_dump") return PrefsDump(r);
  if (op == "clock") return Clock(r);
  if (op == "app") return App(r);
  if (op == "sdk_calls") return SdkCalls(r);
  if (op == "sdk_answer") return SdkAnswer(r);
  if (op == "log") return Log(r);
  if (op == "screenshot") return Screenshot(r);
  if (op == "quit") {
    // Only a flag: the request is still answered, and the loop reading the lines stops before
    // taking the next one.
    quit_ = true;
    return Ok();
  }
  throw DriverError("unknown op \"" + op + "\"");
}

// Ends the presses begun by Key. Step calls it after each frame, as does the Application while it
// replays; clearing the list makes a second call harmless. Keys sent with "down" are not in the
// list and stay down until an "up".
void AutomationDriver::ReleasePressedKeys() {
  std::string error;
  for (const auto& key : pressed_)
    if (hooks_.key) hooks_.key(key, false, error);
  pressed_.clear();
}

AutomationDriver::Json AutomationDriver::Step(const Json& r) {
  double frames = 1;
  if (r.contains("frames")) frames = NeedNumber(r, "frames");
  // Fractions, negative numbers and counts above ten million are refused before the cast to long.
  // 0 is allowed and just answers the present frame and time.
  if (frames < 0 || frames > 10'000'000 || frames != std::floor(frames))
    throw DriverError("\"frames\" must be a whole number from 0");
  // Frames go one by one so that a pressed key is down for a single frame: after a press, a step
  // of 3 has it down in the first frame and released before the second. A quit request ends the
  // loop early, so the answered frame shows how far it got.
  for (long i = 0; i < static_cast<long>(frames) && !engine_.quitRequested(); ++i) {
    if (hooks_.step) hooks_.step(1);
    ReleasePressedKeys();
  }
  return Json{{"ok", true}, {"frame", engine_.time().frameCount}, {"time", engine_.time().time}};
}

AutomationDriver::Json AutomationDriver::Key(const Json& r) {
  const std::string key = NeedString(r, "key");
  const std::string state = r.contains("state") ? NeedString(r, "state") : "press";
  if (state != "down" && state != "up" && state != "press")
    throw DriverError("\"state\" is down, up or press");
  if (!hooks_.key) throw DriverError("this run has no input");
  std::string error;
  // "press" and "down" both put the key down; they differ only in the list below. A key the hook
  // refuses does not get into that list.
  if (!hooks_.key(key, state != "up", error)) throw DriverError(error);
  if (state == "press") pressed_.push_back(key);
  return Ok();
}

AutomationDriver::Json AutomationDriver::Tap(const Json& r) {
  const std::string path = NeedString(r, "path");
  // Unlike the other lookups by path, this one leaves out inactive objects, because a player could
  // not tap them.
  GameObject* element = engine_.Find(path);
  if (!element) throw DriverError("no active object at \"" + path + "\"");
  if (!hooks_.tap) throw DriverError("this run has no interface to tap");
  std::string error;
  if (!hooks_.tap(*element, error)) throw DriverError(error);
  return Ok();
}

AutomationDriver::Json AutomationDriver::Pointer(const Json& r) {
  const double x = NeedNumber(r, "x"), y = NeedNumber(r, "y");
  // Screen pixels: anything a float cannot hold is no place on a screen.
  constexpr double kFarthest = 1e9;
  if (std::fabs(x) > kFarthest || std::fabs(y) > kFarthest)
    throw DriverError("\"x\" and \"y\" are screen pixels, within a billion");
  const std::string state = NeedString(r, "state");
  if (state != "down" && state != "move" && state != "up")
    throw DriverError("\"state\" is down, move or up");
  const double pointer = r.contains("id") ? NeedNumber(r, "id") : 0;
  // The range is checked on the double, so the cast to int below cannot overflow or drop a
  // fraction. Without an "id" the pointer is 0.
  if (pointer < 0 || pointer > 1000 || pointer != std::floor(pointer))
    throw DriverError("\"id\" is a pointer number from 0 to 1000");
  const int id = static_cast<int>(pointer);
  if (!hooks_.pointer) throw DriverError("this run has no input");
  std::string error;
  if (!hooks_.pointer(id, static_cast<float>(x), static_cast<float>(y), state, error))
    throw DriverError(error);
  return Ok();
}

// Goes down the hierarchy by recursion. Components no longer alive and destroyed children can
// still be in their lists, so both are passed over.
AutomationDriver::Json AutomationDriver::TreeOf(const GameObject& o) const {
  Json components = Json::array();
  for (const auto& c : o.components())
    if (c->Token()->alive) components.push_back(ComponentTypeName(engine_, *c));
  Json children = Json::array();
  for (const Transform* child : o.transform().children())
    if (!child->gameObject().IsDestroyed()) children.push_back(TreeOf(child->gameObject()));
  return Json{{"name", o.name()},
              {"active", o.activeSelf()},
              {"components", components},
              {"children", children}};
}

// Answers a list in both cases: one tree for a "path", which may name an inactive object, or one
// for each root object.
AutomationDriver::Json AutomationDriver::Tree(const Json& r) {
  Json tree = Json::array();
  if (r.contains("path")) {
    const std::string path = NeedString(r, "path");
    GameObject* o = engine_.Find(path, true);
    if (!o) throw DriverError("no object at \"" + path + "\"");
    tree.push_back(TreeOf(*o));
  } else {
    for (const GameObject* root : engine_.RootObjects()) tree.push_back(TreeOf(*root));
  }
  return Json{{"ok", true}, {"tree", tree}};
}

// Lets field values refer to objects by path: a text is looked up, inactive objects included, and
// an object is written as its path. Values that are not texts resolve to null. The lambda captures
// this, so a context must not outlive the driver.
FieldContext AutomationDriver::Context() const {
  FieldContext ctx;
  ctx.resolveObject = [this](const Value& v) -> GameObject* {
    return v.is_string() ? engine_.Find(v.get<std::string>(), true) : nullptr;
  };
  ctx.pathOf = [](const GameObject& o) { return ObjectPath(o); };
  return ctx;
}

// Returns one of two shapes: staticClass alone, for a class that is not a component, or an object
// with or without a component. Callers test staticClass first, because object is null in that
// case.
AutomationDriver::Target AutomationDriver::ResolveTarget(const Json& r) const {
  Target t;
  const bool hasPath = r.contains("path");
  const bool hasComponent = r.contains("component");
  if (r.contains("class")) {
    const std::string name = NeedString(r, "class");
    const TypeInfo* type = engine_.types().Find(name);
    if (!type) throw DriverError("no class \"" + name + "\"");
    if (!type->isComponent) {
      t.staticClass = name;
      return t;
    }
    // A component class named as a class: the singleton, its one live instance.
    Json asComponent = r;
    // "class" must go before the recursion, or the call would come back here without end. A "path"
    // in the request is kept and still narrows the search.
    asComponent.erase("class");
    asComponent["component"] = name;
    return ResolveTarget(asComponent);
  }
  if (!hasPath && !hasComponent)
    throw DriverError("a target needs \"path\", \"component\" or \"class\"");
  const TypeInfo* type = nullptr;
  if (hasComponent) {
    const std::string name = NeedString(r, "component");
    type = engine_.types().Find(name);
    if (!type || !type->isComponent) throw DriverError("no component type \"" + name + "\"");
  }
  if (hasPath) {
    const std::string path = NeedString(r, "path");
    t.object = engine_.Find(path, true);
    if (!t.object) throw DriverError("no object at \"" + path + "\"");
    if (type) {
      // With several components of the type on the object, the first live one is taken.
      for (const auto& c : t.object->components())
        if (c->Token()->alive && type->isInstance(*c)) {
          t.component = c.get();
          break;
        }
      if (!t.component) throw DriverError(path + " has no " + type->name);
    }
    return t;
  }
  // Without a path the component has to be the only live one of its type. With none or two the
  // request is refused with the count, rather than one being picked by chance. type is set here,
  // since a request with neither path nor component was refused above.
  std::vector<Component*> live;
  for (Component* c : engine_.AllComponents())
    if (c->Token()->alive && !c->gameObject().IsBeingDestroyed() && type->isInstance(*c))
      live.push_back(c);
  if (live.size() != 1)
    throw DriverError(std::to_string(live.size()) + " live " + type->name +
                      " components; name a \"path\"");
  t.component = live.front();
  t.object = &t.component->gameObject();
  return t;
}

namespace {
// Fields every component target answers, taken from its object.
std::optional<Json> ObjectField(GameObject& o, const std::string& field) {
  // Position is in world space and localPosition relative to the parent; an unknown field gives
  // nullopt, which Get turns into an error.
  if (field == "position") return FieldCodec<Vec3>::Encode(o.transform().position());
  if (field == "localPosition") return FieldCodec<Vec3>::Encode(o.transform().localPosition());
  if (field == "localScale") return FieldCodec<Vec3>::Encode(o.transform().localScale());
  if (field == "active") return Json(o.activeSelf());
  if (field == "activeInHierarchy") return Json(o.activeInHierarchy());
  if (field == "name") return Json(o.name());
  if (field == "tag") return Json(o.tag());
  return std::nullopt;
}

// False means the field is not one of these, while a value of the wrong kind throws. "tag" and
// "activeInHierarchy" can be read but not set, so they answer false here.
bool SetObjectField(GameObject& o, const std::string& field, const Json& value,
                    const FieldContext& ctx, std::string& error) {
  Vec3 v;
  if (field == "position" || field == "localPosition" || field == "localScale") {
    if (!FieldCodec<Vec3>::Decode(value, v, ctx, error)) throw DriverError(field + ": " + error);
    if (field == "position") o.transform().SetPosition(v);
    if (field == "localPosition") o.transform().SetLocalPosition(v);
    if (field == "localScale") o.transform().SetLocalScale(v);
    return true;
  }
  if (field == "active") {
    if (!value.is_boolean()) throw DriverError("active must be true or false");
    o.SetActive(value.get<bool>());
    return true;
  }
  if (field == "name") {
    if (!value.is_string()) throw DriverError("name must be a text");
    o.SetName(value.get<std::string>());
    return true;
  }
  return false;
}
}  // namespace

AutomationDriver::Json AutomationDriver::Get(const Json& r) {
  const std::string field = NeedString(r, "field");
  Target t = ResolveTarget(r);
  const FieldContext ctx = Context();
  if (!t.staticClass.empty()) {
    // The lookup repeats the one ResolveTarget has just made with the same name, so it finds the
    // type again.
    const TypeInfo* type = engine_.types().Find(t.staticClass);
    const FieldInfo* f = engine_.types().FindField(*type, field);
    if (!f) throw DriverError(t.staticClass + " has no field \"" + field + "\"");
    return Json{{"ok", true}, {"value", f->get(noObject_, ctx)}};
  }
  if (t.component) {
    // The component's own fields come first: one registered as "name" hides the object's name.
    // Fields it does not have are looked for on the object.
    if (auto v = engine_.types().GetField(*t.component, field, ctx))
      return Json{{"ok", true}, {"value", *v}};
  }
  if (auto v = ObjectField(*t.object, field)) return Json{{"ok", true}, {"value", *v}};
  throw DriverError("no field \"" + field + "\"");
}

AutomationDriver::Json AutomationDriver::Set(const Json& r) {
  const std::string field = NeedString(r, "field");
  const Json& value = Need(r, "value");
  Target t = ResolveTarget(r);
  const FieldContext ctx = Context();
  std::string error;
  if (!t.staticClass.empty()) {
    const TypeInfo* type = engine_.types().Find(t.staticClass);
    const FieldInfo* f = engine_.types().FindField(*type, field);
    if (!f) throw DriverError(t.staticClass + " has no field \"" + field + "\"");
    if (!f->set(noObject_, value, ctx, error))
      throw DriverError("field \"" + field + "\": " + error);
    return Ok();
  }
  if (t.component) {
    const TypeInfo* type = engine_.types().TypeOf(*t.component);
    // The field is looked up before it is set so that a bad value for a component's field is
    // reported as such, instead of falling through to an object field of the same name.
    if (type && engine_.types().FindField(*type, field)) {
      if (!engine_.types().SetField(*t.component, field, value, ctx, error))
        throw DriverError(error);
      return Ok();
    }
  }
  if (SetObjectField(*t.object, field, value, ctx, error)) return Ok();
  throw DriverError("no field \"" + field + "\"");
}

AutomationDriver::Json AutomationDriver::Call(const Json& r) {
  const std::string method = NeedString(r, "method");
  std::vector<Value> args;
  if (r.contains("args")) {
    const Json& a = r["args"];
    if (!a.is_array()) throw DriverError("\"args\" must be a list");
    args.assign(a.begin(), a.end());
  }
  Target t = ResolveTarget(r);
  const FieldContext ctx = Context();
  std::string error;
  if (!t.staticClass.empty()) {
    const TypeInfo* type = engine_.types().Find(t.staticClass);
    const OperationInfo* op = engine_.types().FindOperation(*type, method);
    if (!op) throw DriverError(t.staticClass + " has no operation \"" + method + "\"");
    // A static operation signals failure through error alone, so the text must be empty before the
    // call and is checked before the result is used.
    Value result = op->call(nullptr, args, ctx, error);
    if (!error.empty()) throw DriverError(method + ": " + error);
    return Json{{"ok", true}, {"value", result}};
  }
  if (!t.component) {
    // An object target: the first component that has the operation.
    for (const auto& c : t.object->components()) {
      const TypeInfo* type = engine_.types().TypeOf(*c);
      if (c->Token()->alive && type && engine_.types().FindOperation(*type, method)) {
        t.component = c.get();
        break;
      }
    }
    if (!t.component) throw DriverError(t.object->name() + " has no operation \"" + method + "\"");
  }
  // A request naming a method that is not there is the caller's mistake, answered as such.
  const TypeInfo* type = engine_.types().TypeOf(*t.component);
  if (!type || !engine_.types().FindOperation(*type, method))
    throw DriverError((type ? type->name : t.component->gameObject().name()) +
                      " has no operation \"" + method + "\"");
  auto result = engine_.types().Call(*t.component, method, args, ctx, error);
  if (!result) throw DriverError(error);
  return Json{{"ok", true}, {"value", *result}};
}

namespace {
KeyValueStore& StoreOf(PlatformServices& s) {
  if (!s.store) throw DriverError("this run has no preference store");
  return *s.store;
}
Json EntryValue(const StoreEntry& e) {
  // The stored value is a variant; visiting it gives a JSON number or text according to what it
  // holds.
  return std::visit([](const auto& v) { return Json(v); }, e.value);
}
const char* TypeName(StoreValueType t) {
  switch (t) {
    case StoreValueType::Int:
      return "int";
    case StoreValueType::Float:
      return "float";
    case StoreValueType::String:
      return "string";
  }
  return "?";
}
}  // namespace

AutomationDriver::Json AutomationDriver::PrefsGet(const Json& r) {
  KeyValueStore& store = StoreOf(services_);
  const std::string key = NeedString(r, "key");
  const std::string type = r.contains("type") ? NeedString(r, "type") : "";
  if (!type.empty() && type != "int" && type != "float" && type != "string")
    throw DriverError("\"type\" is int, float or string");
  auto entry = store.Get(key);
  // A key stored under another type counts as missing: asking for an int saved as "float" answers
  // exists false. Neither case is an error.
  if (!entry || (!type.empty() && type != TypeName(entry->type)))
    return Json{{"ok", true}, {"exists", false}, {"value", nullptr}};
  return Json{{"ok", true},
              {"exists", true},
              {"type", TypeName(entry->type)},
              {"value", EntryValue(*entry)}};
}

AutomationDriver::Json AutomationDriver::PrefsSet(const Json& r) {
  KeyValueStore& store = StoreOf(services_);
  const std::string key = NeedString(r, "key");
  const std::string type = NeedString(r, "type");
  const Json& value = Need(r, "value");
  bool written = false;
  if (type == "int") {
    if (!value.is_number()) throw DriverError("an int value is a number");
    // Rounds halves away from zero, 2.5 to 3 and -2.5 to -3, and checks the range afterwards:
    // 2147483647.4 is accepted, while 2147483647.5 becomes 2147483648 and is refused. Casting a
    // double outside int's range would be undefined.
    const double d = std::round(value.get<double>());
    if (!(d >= std::numeric_limits<int>::lowest() && d <= std::numeric_limits<int>::max()))
      throw DriverError("\"value\" " + value.dump() +
                        " is out of range for an int (-2147483648 to 2147483647)");
    written = store.SetInt(key, static_cast<int>(d));
  } else if (type == "float") {
    if (!value.is_number()) throw DriverError("a float value is a number");
    const double d = value.get<double>();
    // 1e39 is refused because a float ends near 3.4e38. Smaller values are rounded to the nearest
    // float, so 0.1 does not come back exactly.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
      throw DriverError("\"value\" " + value.dump() + " is out of range for a float");
    written = store.SetFloat(key, static_cast<float>(d));
  } else if (type == "string") {
    if (!value.is_string()) throw DriverError("a string value is a text");
    written = store.SetString(key, value.get<std::string>());
  } else {
    throw DriverError("\"type\" is int, float or string");
  }
  // The error concerns the disk only; a following prefs_get in the same run can still see the new
  // value.
  if (!written) throw DriverError(kNotWritten);
  return Ok();
}

AutomationDriver::Json AutomationDriver::PrefsDelete(const Json& r) {
  if (!StoreOf(services_).DeleteKey(NeedString(r, "key"))) throw DriverError(kNotWritten);
  return Ok();
}

AutomationDriver::Json AutomationDriver::PrefsDump(const Json&) {
  Json prefs = Json::object();
  for (const StoreEntry& e : StoreOf(services_).Dump())
    prefs[e.key] = Json{{"type", TypeName(e.type)}, {"value", EntryValue(e)}};
  return Json{{"ok", true}, {"prefs", prefs}};
}

// With neither "set" nor "advance" it only tells the time. With both, "set" goes first:
// 2026-12-22T22:00:00 advanced by 7200 seconds answers 2026-12-23T00:00:00. If "advance" is then
// refused, the clock stays where "set" put it.
AutomationDriver::Json AutomationDriver::Clock(const Json& r) {
  if (!services_.clock) throw DriverError("this run has no device clock");
  if (r.contains("set") || r.contains("advance")) {
    // clock_ is null when the run uses the real clock, which can be read but not moved.
    if (!clock_) throw DriverError("the clock is the real one; start with --clock to move it");
    if (r.contains("set")) {
      const std::string text = NeedString(r, "set");
      auto when = ParseLocalIso(text);
      if (!when) throw DriverError("\"set\" is a local date and time like 2026-12-22T22:00:00");
      clock_->Set(*when);
    }
    if (r.contains("advance")) {
      const double seconds = NeedNumber(r, "advance");
      if (!clock_->Advance(seconds)) throw DriverError("\"advance\" is out of range");
    }
  }
  return Json{{"ok", true}, {"now", FormatLocalIso(services_.clock->Now())}};
}

AutomationDriver::Json AutomationDriver::App(const Json& r) {
  const std::string event = NeedString(r, "event");
  static constexpr std::string_view kEvents[] = {"pause", "resume", "focus_lost", "focus_gained",
                                                 "quit"};
  // Unknown events are refused first because the last branch below takes whatever is left as
  // "quit".
  if (std::find(std::begin(kEvents), std::end(kEvents), event) == std::end(kEvents))
    throw DriverError("\"event\" is pause, resume, focus_lost, focus_gained or quit");
  // An app hook replaces the direct calls to the engine; without one the engine is told here.
  if (hooks_.app) {
    hooks_.app(event);
  } else if (event == "pause" || event == "resume") {
    engine_.SendApplicationPause(event == "pause");
  } else if (event == "focus_lost" || event == "focus_gained") {
    engine_.SendApplicationFocus(event == "focus_gained");
  } else {
    engine_.SendApplicationQuit();
  }
  if (event == "quit") quit_ = true;
  return Ok();
}

// Lists the calls the host has kept, with arguments turned into JSON, so that a test can check
// what the game asked of the plug-in.
AutomationDriver::Json AutomationDriver::SdkCalls(const Json&) {
  if (!services_.plugin) throw DriverError("this run has no plug-in host");
  Json calls = Json::array();
  for (const auto& call : services_.plugin->Calls()) {
    Json args = Json::array();
    for (const auto& a : call.args) args.push_back(PluginValueToJson(a));
    calls.push_back(Json{{"method", call.method}, {"args", args}});
  }
  return Json{{"ok", true}, {"calls", calls}};
}

AutomationDriver::Json AutomationDriver::SdkAnswer(const Json& r) {
  if (!services_.plugin) throw DriverError("this run has no plug-in host");
  // Takes two forms: a "message" with an optional "text", or a "method" with a list of arguments.
  // If both are given, "message" wins and "method" is not read.
  if (r.contains("message")) {
    const std::string text = r.contains("text") ? NeedString(r, "text") : "";
    services_.plugin->AnswerMessage(NeedString(r, "message"), text);
    return Ok();
  }
  const std::string method = NeedString(r, "method");
  std::vector<PluginValue> args;
  if (r.contains("args")) {
    if (!r["args"].is_array()) throw DriverError("\"args\" must be a list");
    // All arguments are converted before the host is called, so one bad value means that nothing
    // is delivered.
    for (const auto& a : r["args"]) {
      std::string error;
      auto v = PluginValueFromJson(a, error);
      if (!v) throw DriverError("an argument is not a plug-in value: " + error);
      args.push_back(std::move(*v));
    }
  }
  services_.plugin->Answer(method, std::move(args));
  return Ok();
}

AutomationDriver::Json AutomationDriver::Log(const Json& r) {
  double count = 50;
  if (r.contains("lines")) count = NeedNumber(r, "lines");
  if (count < 0) throw DriverError("\"lines\" must be a count");
  // The log keeps far fewer lines than this; a larger count asks for all of them.
  constexpr double kAll = 1e6;
  Json lines = Json::array();
  // The cap is applied before the cast, since converting a double too large for size_t is
  // undefined. A fraction is dropped, so 2.9 asks for two lines.
  for (auto& l : engine_.log().LastLines(static_cast<std::size_t>(std::min(count, kAll))))
    lines.push_back(l);
  return Json{{"ok", true}, {"lines", lines}};
}

AutomationDriver::Json AutomationDriver::Screenshot(const Json& r) {
  const std::string file = NeedString(r, "file");
  if (!hooks_.screenshot) throw DriverError("this run has no renderer");
  int width = 0, height = 0;
  std::string error;
  // The hook fills in the size of the picture it wrote, or the error text when it answers false.
  if (!hooks_.screenshot(file, width, height, error)) throw DriverError(error);
  return Json{{"ok", true}, {"width", width}, {"height", height}};
}

}  // namespace engine
