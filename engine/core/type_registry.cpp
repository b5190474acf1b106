/*
 * Keeps the table of registered types and resolves by-name access to component fields and
 * operations through it. Add and RegisterStatic own each TypeInfo in types_, while byName_ and
 * byType_ only point into it. Field and operation look-ups start at a type and climb its baseName
 * links. Access to a live component goes through LookupType first, which accepts only the
 * component's exact C++ type and reports a gap when just a base of it is registered. Ordinary
 * failures come back through the error string; broken contracts also go to the handler.
 */
#include "engine/core/type_registry.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

// The demangler allocates its result with malloc, hence the free; freeing null after a failed call
// does nothing. On failure the raw typeid name is returned, so the result can still go into a
// message.
std::string TypeRegistry::TypeName(std::type_index type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return out;
}

void TypeRegistry::ReportContractError(const std::string& message) const {
  if (contractHandler_) contractHandler_(message);
}

const TypeInfo* TypeRegistry::LookupType(const Component& c) const {
  const std::type_index exact(typeid(c));
  if (const TypeInfo* type = Find(exact)) return type;
  // The entry is made before the scan, so each unregistered type is scanned and reported once
  // until the next Add clears the map. Null stays stored when no registered base matches.
  auto [it, added] = unregisteredBases_.emplace(exact, nullptr);
  if (!added) return nullptr;  // reported (or found base-less) the first time
  for (const auto& t : types_) {
    // Static classes carry no isInstance, and calling an empty std::function would throw.
    if (!t->isComponent || !t->isInstance || !t->isInstance(c)) continue;
    // The most derived registered base names the gap best.
    if (!it->second || IsBaseOf(*it->second, *t)) it->second = t.get();
  }
  if (it->second)
    ReportContractError(TypeName(exact) + " is not registered, though its base " +
                        it->second->name + " is: its fields and operations are out of reach");
  return nullptr;
}

// Inclusive: a type counts as its own base. Identity is the TypeInfo address, reached by climbing
// base names.
bool TypeRegistry::IsBaseOf(const TypeInfo& base, const TypeInfo& derived) const {
  for (const TypeInfo* t = &derived; t; t = t->baseName.empty() ? nullptr : Find(t->baseName))
    if (t == &base) return true;
  return false;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
  unregisteredBases_.clear();  // a type looked at before may be this one
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  TypeInfo& ref = *info;
  // A repeated name or C++ type redirects its map entry to the newest TypeInfo. The earlier one
  // stays in types_, so All still lists it.
  byName_.insert_or_assign(ref.name, &ref);
  byType_.insert_or_assign(type, &ref);
  // The vector owns pointers, not values, so ref and the pointers in both maps stay valid when it
  // grows.
  types_.push_back(std::move(info));
  return ref;
}

// Makes no byType_ entry and sets no isInstance, so a static class is found by name only and
// LookupType never yields one.
StaticClassBuilder TypeRegistry::RegisterStatic(std::string name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->isComponent = false;
  TypeInfo& ref = *info;
  byName_.insert_or_assign(ref.name, &ref);
  types_.push_back(std::move(info));
  return StaticClassBuilder(ref);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Component& c) const {
  return Find(std::type_index(typeid(c)));
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

// The nearest type wins: a field declared on a derived type hides one of the same name on its
// base.
const FieldInfo* TypeRegistry::FindField(const TypeInfo& type, std::string_view field) const {
  for (const TypeInfo* t = &type; t; t = t->baseName.empty() ? nullptr : Find(t->baseName)) {
    for (const auto& f : t->fields)
      if (f.name == field) return &f;
  }
  return nullptr;
}

const OperationInfo* TypeRegistry::FindOperation(const TypeInfo& type, std::string_view op) const {
  for (const TypeInfo* t = &type; t; t = t->baseName.empty() ? nullptr : Find(t->baseName)) {
    for (const auto& o : t->operations)
      if (o.name == op) return &o;
  }
  return nullptr;
}

// Lists the type's own fields before those of its bases. A hidden base field is not filtered out,
// so a name can occur twice.
std::vector<const FieldInfo*> TypeRegistry::FieldsOf(const TypeInfo& type) const {
  std::vector<const FieldInfo*> out;
  for (const TypeInfo* t = &type; t; t = t->baseName.empty() ? nullptr : Find(t->baseName))
    for (const auto& f : t->fields) out.push_back(&f);
  return out;
}

bool TypeRegistry::SetField(Component& c, std::string_view field, const Value& value,
                            const FieldContext& ctx, std::string& error) const {
  const TypeInfo* type = LookupType(c);
  const FieldInfo* f = type ? FindField(*type, field) : nullptr;
  if (!f) {
    error = "no field \"" + std::string(field) + "\"";
    return false;
  }
  if (!f->set(c, value, ctx, error)) {
    error = "field \"" + std::string(field) + "\": " + error;
    return false;
  }
  return true;
}

// Splits at the first dot: "Enemy.speed" gives component "Enemy" and field "speed", while "speed"
// alone leaves the component name empty and searches all components in order.
bool TypeRegistry::SetField(GameObject& object, std::string_view field, const Value& value,
                            const FieldContext& ctx, std::string& error) const {
  const auto dot = field.find('.');
  const std::string_view componentName = dot == std::string_view::npos ? "" : field.substr(0, dot);
  const std::string_view fieldName = dot == std::string_view::npos ? field : field.substr(dot + 1);
  for (const auto& c : object.components()) {
    const TypeInfo* type = LookupType(*c);
    if (!type) continue;
    if (!componentName.empty()) {
      const TypeInfo* wanted = Find(componentName);
      // isInstance also accepts derived types, so naming a base selects components derived from
      // it. An unknown component name skips every component and ends in the error below.
      if (!wanted || !wanted->isInstance || !wanted->isInstance(*c)) continue;
    }
    if (const FieldInfo* f = FindField(*type, fieldName)) {
      // The first component that has the field decides the outcome; a value it rejects is not
      // offered to later ones.
      if (f->set(*c, value, ctx, error)) return true;
      error = "field \"" + std::string(field) + "\": " + error;
      return false;
    }
  }
  error = "no component of " + object.name() + " has a field \"" + std::string(field) + "\"";
  return false;
}

std::optional<Value> TypeRegistry::GetField(const Component& c, std::string_view field,
                                            const FieldContext& ctx) const {
  const TypeInfo* type = LookupType(c);
  const FieldInfo* f = type ? FindField(*type, field) : nullptr;
  if (!f) return std::nullopt;
  return f->get(c, ctx);
}

std::optional<Value> TypeRegistry::Call(Component& c, std::string_view op,
                                        const std::vector<Value>& args, const FieldContext& ctx,
                                        std::string& error) const {
  const TypeInfo* type = LookupType(c);
  const OperationInfo* o = type ? FindOperation(*type, op) : nullptr;
  if (!o) {
    error = "no operation \"" + std::string(op) + "\"";
    // An unregistered type with a registered base has been reported by the look-up already.
    const auto gap = unregisteredBases_.find(std::type_index(typeid(c)));
    // Reached with a registered type that lacks the operation, or with a type that has no
    // registered base, so that each failed call yields a report without doubling the look-up's
    // own.
    if (type || gap == unregisteredBases_.end() || !gap->second)
      ReportContractError((type ? type->name : TypeName(typeid(c))) + " has no operation \"" +
                          std::string(op) + "\"");
    return std::nullopt;
  }
  // A fresh string, because a failed decode and a void operation both return a null Value: only
  // the text tells them apart, and old text in the caller's error would look like a failure.
  std::string callError;
  Value result = o->call(&c, args, ctx, callError);
  if (!callError.empty()) {
    error = std::string(op) + ": " + callError;
    return std::nullopt;
  }
  return result;
}

bool TypeRegistry::SendMessage(GameObject& object, std::string_view op,
                               const std::vector<Value>& args, const FieldContext& ctx,
                               std::string& error, SendMessageOptions options) const {
  bool any = false;
  // Copy: an operation may add or remove components.
  std::vector<Component*> targets;
  for (const auto& c : object.components()) targets.push_back(c.get());
  for (Component* c : targets) {
    const TypeInfo* type = LookupType(*c);
    // Checked before Call, which would report a contract error for every component that merely
    // lacks the operation.
    if (!type || !FindOperation(*type, op)) continue;
    any = true;
    // The first failure ends the message; components earlier in the list have already run the
    // operation.
    if (!Call(*c, op, args, ctx, error)) return false;
  }
  if (any) return true;
  error = object.name() + " has no operation \"" + std::string(op) + "\"";
  if (options == SendMessageOptions::RequireReceiver) ReportContractError(error);
  return false;
}

}  // namespace engine
