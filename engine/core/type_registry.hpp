#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/field_codec.hpp"

namespace engine {

class Component;
class GameObject;

// One registered field of a component type.
struct FieldInfo {
  std::string name;
  std::string kind;  // "bool", "int", "float", "string", "vector2", "enum", "object", "list", ...
  std::function<Value(const Component&, const FieldContext&)> get;
  std::function<bool(Component&, const Value&, const FieldContext&, std::string&)> set;
};

// One operation callable by name, with JSON arguments. On a static class `self` is null.
struct OperationInfo {
  std::string name;
  int arity = 0;
  std::function<Value(Component* self, const std::vector<Value>& args, const FieldContext&,
                      std::string& error)>
      call;
};

struct TypeInfo {
  std::string name;
  std::string baseName;  // the registered base type whose fields and operations it shares
  bool isComponent = true;
  std::function<Component&(GameObject&)> addTo;        // null for abstract types and static classes
  std::function<bool(const Component&)> isInstance;    // also true for derived types
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
};

namespace registry_detail {
template <class T>
bool DecodeArg(const std::vector<Value>& args, std::size_t i, T& out, const FieldContext& ctx,
               std::string& error) {
  if (i >= args.size()) {
    if constexpr (std::is_default_constructible_v<T>) return out = T{}, true;
    error = "missing argument " + std::to_string(i + 1);
    return false;
  }
  if (!FieldCodec<T>::Decode(args[i], out, ctx, error)) {
    error = "argument " + std::to_string(i + 1) + ": " + error;
    return false;
  }
  return true;
}

template <class R, class... A, class Invoke>
Value CallWithArgs(const std::vector<Value>& args, const FieldContext& ctx, std::string& error,
                   Invoke&& invoke) {
  std::tuple<std::decay_t<A>...> decoded;
  bool ok = true;
  std::size_t index = 0;
  std::apply([&](auto&... arg) { ((ok = ok && DecodeArg(args, index++, arg, ctx, error)), ...); },
             decoded);
  if (!ok) return nullptr;
  if constexpr (std::is_void_v<R>) {
    std::apply(invoke, decoded);
    return nullptr;
  } else {
    return FieldCodec<std::decay_t<R>>::Encode(std::apply(invoke, decoded));
  }
}
}  // namespace registry_detail

class TypeRegistry;

// Registers one type's fields and operations:
//   registry.Register<MonsterSnail>("MonsterSnail").Base<BaseEnemy>()
//       .Field("speed", &MonsterSnail::speed).Op("Play", &MonsterSnail::Play);
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  template <class B>
  TypeBuilder& Base();

  template <class C, class F>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<F>::kind;
    f.get = [member](const Component& c, const FieldContext& ctx) -> Value {
      const F& v = static_cast<const T&>(c).*member;
      if constexpr (std::is_same_v<F, Handle<GameObject>>)
        return FieldCodec<F>::Encode(v, ctx);
      else
        return (void)ctx, FieldCodec<F>::Encode(v);
    };
    f.set = [member](Component& c, const Value& v, const FieldContext& ctx, std::string& err) {
      F decoded = static_cast<T&>(c).*member;
      if (!FieldCodec<F>::Decode(v, decoded, ctx, err)) return false;
      static_cast<T&>(c).*member = std::move(decoded);
      return true;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field read and written through functions (a setter that must react).
  template <class F>
  TypeBuilder& Property(std::string name, std::function<F(const T&)> get,
                        std::function<void(T&, F)> set = {}) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<F>::kind;
    f.get = [get](const Component& c, const FieldContext&) -> Value {
      return FieldCodec<F>::Encode(get(static_cast<const T&>(c)));
    };
    const std::string fieldName = f.name;
    f.set = [set, get, fieldName](Component& c, const Value& v, const FieldContext& ctx,
                                  std::string& err) {
      if (!set) return err = "field " + fieldName + " is read-only", false;
      F decoded = get(static_cast<const T&>(c));
      if (!FieldCodec<F>::Decode(v, decoded, ctx, err)) return false;
      set(static_cast<T&>(c), std::move(decoded));
      return true;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C, class R, class... A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Op(std::string name, R (C::*fn)(A...)) {
    return AddOp<R, A...>(std::move(name), [fn](Component* self, auto&&... a) -> R {
      return (static_cast<T*>(self)->*fn)(std::forward<decltype(a)>(a)...);
    });
  }
  template <class C, class R, class... A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Op(std::string name, R (C::*fn)(A...) const) {
    return AddOp<R, A...>(std::move(name), [fn](Component* self, auto&&... a) -> R {
      return (static_cast<const T*>(self)->*fn)(std::forward<decltype(a)>(a)...);
    });
  }

 private:
  template <class R, class... A, class Fn>
  TypeBuilder& AddOp(std::string name, Fn fn) {
    OperationInfo op;
    op.name = std::move(name);
    op.arity = sizeof...(A);
    op.call = [fn](Component* self, const std::vector<Value>& args, const FieldContext& ctx,
                   std::string& error) -> Value {
      return registry_detail::CallWithArgs<R, A...>(
          args, ctx, error, [&](auto&... a) -> R { return fn(self, a...); });
    };
    info_.operations.push_back(std::move(op));
    return *this;
  }

  TypeRegistry& registry_;
  TypeInfo& info_;
};

// Operations of a static class (rules with no object: "PlayerInfoManager").
class StaticClassBuilder {
 public:
  explicit StaticClassBuilder(TypeInfo& info) : info_(info) {}
  template <class R, class... A>
  StaticClassBuilder& Op(std::string name, R (*fn)(A...)) {
    OperationInfo op;
    op.name = std::move(name);
    op.arity = sizeof...(A);
    op.call = [fn](Component*, const std::vector<Value>& args, const FieldContext& ctx,
                   std::string& error) -> Value {
      return registry_detail::CallWithArgs<R, A...>(args, ctx, error,
                                                    [&](auto&... a) -> R { return fn(a...); });
    };
    info_.operations.push_back(std::move(op));
    return *this;
  }
  // A value read (and optionally written) by name.
  template <class F>
  StaticClassBuilder& Property(std::string name, std::function<F()> get,
                               std::function<void(F)> set = {}) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<F>::kind;
    f.get = [get](const Component&, const FieldContext&) -> Value {
      return FieldCodec<F>::Encode(get());
    };
    f.set = [get, set](Component&, const Value& v, const FieldContext& ctx, std::string& err) {
      if (!set) return err = "read-only", false;
      F decoded = get();
      if (!FieldCodec<F>::Decode(v, decoded, ctx, err)) return false;
      set(std::move(decoded));
      return true;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Whether a by-name message must find a receiver: animation events may go unanswered (their
// players warn once per event), every other message must.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// The field and operation registry: what level files, prefab data, the automation driver and
// the by-name calls of the game can see of each type.
//
// It fails loudly: a type registered before its base, a component whose own type is not
// registered while a base of it is (when its fields or operations are looked up), and a
// by-name call nobody answers are each reported to the contract handler with the type or
// operation named. The engine's handler logs one error line (and, in strict runs such as the
// tests, stops the program).
class TypeRegistry {
 public:
  using ContractHandler = std::function<void(const std::string& message)>;
  void SetContractHandler(ContractHandler handler) { contractHandler_ = std::move(handler); }
  // Reports a broken contract; the by-name callers of the game report theirs here too.
  void ReportContractError(const std::string& message) const;

  template <class T>
  TypeBuilder<T> Register(std::string name) {
    TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.addTo = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
    return TypeBuilder<T>(*this, info);
  }
  StaticClassBuilder RegisterStatic(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The most derived registered type of a component (null if none is registered).
  const TypeInfo* TypeOf(const Component& c) const;
  std::vector<const TypeInfo*> All() const;

  // Fields and operations, looked up on the type and then its bases.
  const FieldInfo* FindField(const TypeInfo& type, std::string_view field) const;
  const OperationInfo* FindOperation(const TypeInfo& type, std::string_view op) const;
  std::vector<const FieldInfo*> FieldsOf(const TypeInfo& type) const;

  // The first component of `object` that has `field`; with "Component.field", the named one.
  bool SetField(GameObject& object, std::string_view field, const Value& value,
                const FieldContext& ctx, std::string& error) const;
  bool SetField(Component& c, std::string_view field, const Value& value, const FieldContext& ctx,
                std::string& error) const;
  std::optional<Value> GetField(const Component& c, std::string_view field,
                                const FieldContext& ctx) const;
  // Calls an operation by name; nullopt (and `error`) when there is none or the arguments fail.
  std::optional<Value> Call(Component& c, std::string_view op, const std::vector<Value>& args,
                            const FieldContext& ctx, std::string& error) const;
  // Calls `op` on every component of `object` that has it; false if none has (a broken
  // contract unless the receiver is optional).
  bool SendMessage(GameObject& object, std::string_view op, const std::vector<Value>& args,
                   const FieldContext& ctx, std::string& error,
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  // A readable name of a C++ type, for messages.
  static std::string TypeName(std::type_index type);

 private:
  template <class T>
  friend class TypeBuilder;
  TypeInfo& Add(std::string name, std::type_index type);
  // The registered type of `c` for a field or operation look-up; null (reported when a base of
  // it is registered) when its own type is not registered.
  const TypeInfo* LookupType(const Component& c) const;
  bool IsBaseOf(const TypeInfo& base, const TypeInfo& derived) const;

  ContractHandler contractHandler_;
  // Unregistered component types already looked at: the registered base found, or null.
  mutable std::map<std::type_index, const TypeInfo*> unregisteredBases_;
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T>);
  if (const TypeInfo* base = registry_.Find(std::type_index(typeid(B))))
    info_.baseName = base->name;
  else
    registry_.ReportContractError(info_.name + " is registered before its base " +
                                  TypeRegistry::TypeName(typeid(B)) +
                                  ": it would not have the base's fields and operations");
  return *this;
}

}  // namespace engine
