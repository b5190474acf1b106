/*
 * Writes map properties into component fields through the type registry. Objects are remembered by
 * map id and in the order they were made; Apply() sets plain values at once and queues those that
 * may refer to other objects. SetPending() must run after the last object is remembered, because
 * ResolveObject() finds map objects through these records.
 */
#include "engine/resources/tiled_field_setter.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/resources/tiled_problems.hpp"

namespace engine {

TiledFieldSetter::TiledFieldSetter(Engine& engine, TiledProblems& problems)
    : engine_(engine), types_(engine.types()), problems_(problems) {
  // The callback holds this setter's address, so the setter must not be copied or moved while its
  // context is in use.
  context_.resolveObject = [this](const Value& v) { return ResolveObject(v); };
}

void TiledFieldSetter::Remember(std::int64_t id, GameObject& o, const std::string& label) {
  made_.emplace_back(&o);
  // emplace() keeps the first entry for an id. The second object is still in made_, so it can be
  // found by name.
  if (!byId_.emplace(id, Handle<GameObject>(&o)).second)
    problems_.Report(label, "the id is used twice; references name the first object with it");
}

bool TiledFieldSetter::IsA(const Component& c, std::string_view typeName) const {
  const TypeInfo* wanted = types_.Find(typeName);
  return wanted && wanted->isInstance && wanted->isInstance(c);
}

Component* TiledFieldSetter::ComponentOf(const GameObject& o, std::string_view typeName) const {
  const TypeInfo* wanted = types_.Find(typeName);
  if (!wanted || !wanted->isInstance) return nullptr;
  for (const auto& c : o.components())
    if (wanted->isInstance(*c)) return c.get();
  return nullptr;
}

void TiledFieldSetter::SetOn(Component& c, std::string_view field, const Value& value,
                             const std::string& label) {
  std::string error;
  if (!types_.SetField(c, field, value, context_, error)) problems_.Report(label, error);
}

bool TiledFieldSetter::TrySet(Component& c, std::string_view field, const Value& value,
                              std::string& error) {
  return types_.SetField(c, field, value, context_, error);
}

const FieldInfo* TiledFieldSetter::TargetField(const GameObject& o, std::string_view field,
                                               std::string& reason) const {
  // "BoxCollider2D.size" splits at the first dot into component and field. A plain "size" leaves
  // the component empty, and every component is searched in order.
  const auto dot = field.find('.');
  const std::string_view componentName = dot == std::string_view::npos ? "" : field.substr(0, dot);
  const std::string_view fieldName = dot == std::string_view::npos ? field : field.substr(dot + 1);
  const TypeInfo* wanted = nullptr;
  if (!componentName.empty()) {
    wanted = types_.Find(componentName);
    if (!wanted) {
      reason =
          "unknown component " + TiledQuoted(componentName) + " in property " + TiledQuoted(field);
      return nullptr;
    }
  }
  for (const auto& c : o.components()) {
    const TypeInfo* type = types_.TypeOf(*c);
    if (!type) continue;
    if (wanted && (!wanted->isInstance || !wanted->isInstance(*c))) continue;
    if (const FieldInfo* f = types_.FindField(*type, fieldName)) return f;
  }
  reason = "unknown field " + TiledQuoted(field) + " (no component of " + TiledQuoted(o.name()) +
           (wanted ? " of type " + TiledQuoted(componentName) : std::string()) + " has it)";
  return nullptr;
}

void TiledFieldSetter::Apply(GameObject& o, const std::vector<TiledProperty>& properties,
                             const std::string& label) {
  for (const TiledProperty& p : properties) {
    std::string reason;
    const FieldInfo* field = TargetField(o, p.name, reason);
    if (!field) {
      problems_.Report(label, reason + "; the property is skipped");
      continue;
    }
    const std::string_view kind = field->kind;
    // Name, value and label are copied into the queue, since the caller's property list is gone by
    // the time SetPending() runs.
    if (p.type == "object" || kind == "object" || kind == "component" || kind == "list") {
      pending_.push_back({Handle<GameObject>(&o), label, p.name, p.value});
      continue;
    }
    std::string error;
    if (!types_.SetField(o, p.name, p.value, context_, error)) problems_.Report(label, error);
  }
}

GameObject* TiledFieldSetter::ResolveObject(const Value& v) const {
  std::optional<std::int64_t> id;
  if (v.is_number()) {
    const double d = v.get<double>();
    // Below 9.0e15 a double holds whole numbers exactly and the cast cannot overflow. 12.0 becomes
    // id 12, while 12.5 gives no id and so null.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
      id = static_cast<std::int64_t>(d);
  } else if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    std::int64_t parsed = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // The whole string must be a number: "12" is an id, while "12a" is looked up as a name. An
    // object named "12" therefore cannot be reached by its name.
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) {
      id = parsed;
    } else {
      // By name: an object of this map first, else one of the scene ("Canvas/GameUi").
      for (const auto& h : made_)
        if (h && h->name() == s) return h.Get();
      return engine_.Find(s, true);
    }
  }
  if (!id) return nullptr;
  auto it = byId_.find(*id);
  return it == byId_.end() ? nullptr : it->second.Get();
}

void TiledFieldSetter::SetPending() {
  for (const PendingField& p : pending_) {
    // A handle that no longer yields an object is passed over without a report.
    if (!p.object) continue;
    std::string error;
    if (!types_.SetField(*p.object.Get(), p.field, p.value, context_, error))
      problems_.Report(p.where, error);
  }
  pending_.clear();
}

}  // namespace engine
