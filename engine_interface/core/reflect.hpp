// The field registry: every component and holder class declares its fields and
// public methods once, in a static `reflect(TypeBuilder<T>&)` function next to
// the class. Scene loading and saving, cloning, the configuration panel and
// calls by method name all work from these declarations.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine_interface/core/array.hpp"
#include "engine_interface/core/input.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/object.hpp"
#include "engine_interface/core/quote.hpp"

namespace engine {

class Component;
class Node;
class Asset;
// Objects keep their keys in insertion order, so saved files list fields in
// declaration order and errors come in file order.
using Json = nlohmann::ordered_json;

// The values a number field may hold. A value outside them, NaN included, is
// refused when a scene file or the panel sets it, so counts that size an
// allocation and bounds of a loop stay within what a scene can need.
struct Limit {
  double min;
  double max;
};

struct FieldOptions {
  bool stored = true;                            // written to and read from scene files
  bool hidden = false;                           // not listed by the configuration panel
  bool isPrivate = false;                        // a private field marked for storage
  std::optional<std::pair<float, float>> range;  // a slider's bounds
  bool finite = false;                           // NaN and infinities refused
  std::optional<Limit> limit;                    // for numbers and arrays of numbers

  // These options with a limit added.
  FieldOptions within(double min, double max) const {
    FieldOptions o = *this;
    o.limit = Limit{min, max};
    return o;
  }
};
inline FieldOptions within(double min, double max) { return FieldOptions{}.within(min, max); }
// For counts whose negative values already mean "none": only the top is bounded.
inline FieldOptions atMost(double max) { return within(-HUGE_VAL, max); }
inline FieldOptions hidden() {
  FieldOptions o;
  o.hidden = true;
  return o;
}
inline FieldOptions privateStored() {
  FieldOptions o;
  o.hidden = true;
  o.isPrivate = true;
  return o;
}
inline FieldOptions unstored() {
  FieldOptions o;
  o.stored = false;
  return o;
}
// A private working field: hidden, never written to scene files, but listed for
// the panel's reads and copied by cloning.
inline FieldOptions privateField() {
  FieldOptions o = unstored();
  o.hidden = true;
  o.isPrivate = true;
  return o;
}
// A number that must be finite, such as a key time: a scene file or the
// panel giving "NaN", "Infinity" or "-Infinity" is refused.
inline FieldOptions finiteOnly() {
  FieldOptions o;
  o.finite = true;
  return o;
}
inline FieldOptions slider(float lo, float hi) {
  FieldOptions o;
  o.range = std::pair{lo, hi};
  return o;
}

// How references are written: nodes by path from the scene root, components by
// "path:Type", assets by name.
struct SaveContext {
  std::function<std::string(const Node&)> nodePath;
  std::function<std::string(const Component&)> componentPath;
};

// Appends `key` to a JSON pointer, escaping '~' and '/'.
std::string pointerTo(std::string_view pointer, std::string_view key);

class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LoadContext {
  std::string file;
  // JSON pointer of the value being read, but for the array positions below
  // it that `at(index, ...)` keeps in `indices`: a load builds no pointer text
  // per element, only `where()` when it fails.
  std::string pointer;
  std::vector<std::size_t> indices;
  std::function<Node*(std::string_view path)> findNode;
  std::function<Component*(std::string_view path, const std::type_info& wanted)> findComponent;
  std::function<Asset*(std::string_view name, const std::type_info& wanted)> findAsset;
  // Optional: the known node path closest to `path`, for error messages.
  std::function<std::string(std::string_view path)> nearestNodePath;

  [[noreturn]] void fail(const std::string& what) const;
  // The full JSON pointer of the value being read.
  std::string where() const;
  // Runs `read` with `key` appended to the pointer.
  template <class F>
  void at(std::string_view key, F&& read) {
    const std::size_t keep = pointer.size();
    std::vector<std::size_t> below = std::move(indices);
    indices.clear();
    for (std::size_t i : below) pointer = pointerTo(pointer, std::to_string(i));
    pointer = pointerTo(pointer, key);
    read();
    pointer.resize(keep);
    indices = std::move(below);
  }
  // Runs `read` on the array element at `index`.
  template <class F>
  void at(std::size_t index, F&& read) {
    indices.push_back(index);
    read();
    indices.pop_back();
  }
};

// Maps objects of a cloned template to their clones.
using RefRemap = std::function<Object*(Object*)>;

struct HolderInfo;

// Type-erased operations on one value type.
struct ValueKind {
  std::string name;
  Json (*save)(const void* value, const SaveContext&);
  void (*load)(void* value, const Json&, LoadContext&);
  void (*copy)(void* dst, const void* src);
  void (*remap)(void* value, const RefRemap&);
  const HolderInfo* (*holder)();  // set for holder kinds
  // Like load, but into a copy that replaces the value only once the whole
  // value has loaded (and kept within `limit`, when given), so a failed load
  // changes nothing.
  void (*assign)(void* value, const Json&, LoadContext&, const Limit* limit);
  // Fails unless every number of the value is within the limit; null for
  // kinds that hold no numbers.
  void (*checkLimit)(const void* value, const Limit&, LoadContext&);
  // For array kinds: the element kind, the length and an element's address;
  // element() is null for every other kind.
  const ValueKind* (*element)();
  std::size_t (*length)(const void* value);
  void* (*at)(void* value, std::size_t index);
  // Appends the value's JSON text in writeJson's layout, its first line at
  // `indent`, with no JSON value built; null for kinds that only `save`
  // (holders, references, text). Numbers and number arrays have it, so a take
  // streams to text at the speed of std::to_chars.
  void (*write)(const void* value, std::string& out, int indent);
};

struct FieldInfo {
  std::string name;
  FieldOptions options;
  const ValueKind* kind;
  // Owner is the holder object for holder fields and the Component for
  // component fields.
  std::function<void*(void* owner)> access;

  void* in(void* owner) const { return access(owner); }
  const void* in(const void* owner) const { return access(const_cast<void*>(owner)); }
};

struct HolderInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  const FieldInfo* find(std::string_view field) const;
};

using MethodArg = std::variant<std::monostate, float, int, std::string>;
enum class ArgKind { None, Float, Int, String };
// A missing or other-kind argument converts: numbers to each other, text to 0,
// numbers to their text form, none to 0 or "".
float methodArgAsFloat(const MethodArg& a);
int methodArgAsInt(const MethodArg& a);
std::string methodArgAsString(const MethodArg& a);

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo : HolderInfo {
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<MethodInfo> methods;
  bool (*isInstance)(const Component&) = nullptr;

  // Fields of the base classes first, then this class's, in declaration order.
  std::vector<const FieldInfo*> allFields() const;
  const FieldInfo* findField(std::string_view field) const;
  const MethodInfo* findMethod(std::string_view method) const;
  bool derivesFrom(const TypeInfo& other) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& global();
  const TypeInfo* find(std::string_view name) const;
  void add(const TypeInfo& type);
  std::vector<std::string> names() const;
  // The known name closest to `name` by edit distance, for error messages.
  std::string nearest(std::string_view name) const;

 private:
  std::vector<const TypeInfo*> types_;
};

// Nearest of `candidates` to `name` by edit distance ("" when there are none).
std::string nearestName(std::string_view name, const std::vector<std::string>& candidates);

namespace detail {
template <class T>
constexpr std::string_view rawTypeName() {
  std::string_view f = __PRETTY_FUNCTION__;
  const auto eq = f.find("T = ");
  f.remove_prefix(eq + 4);
  f = f.substr(0, f.find_first_of(";]"));
  return f;
}
template <class T>
std::string shortTypeName() {
  std::string_view n = rawTypeName<T>();
  const auto colon = n.rfind("::");
  return std::string(colon == std::string_view::npos ? n : n.substr(colon + 2));
}
}  // namespace detail

// --- value kinds -----------------------------------------------------------

template <class T>
struct ValueTraits;  // specialised per supported field type below

template <class T>
concept HolderType = requires {
  &T::reflect;
}
&&!std::is_base_of_v<Component, T>;

template <class T>
const ValueKind& valueKind();

template <class T>
const HolderInfo& holderInfo();

template <class T>
class TypeBuilder {
 public:
  // A registration error: only numbers, and arrays of numbers, take a limit.
  [[noreturn]] static void limitOnNonNumber(const std::string& field) {
    throw std::logic_error("field \"" + field + "\" of " + detail::shortTypeName<T>() +
                           " is not a number and cannot have a limit");
  }

  explicit TypeBuilder(HolderInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& field(std::string name, M T::*member, FieldOptions options = {}) {
    FieldInfo f{std::move(name), options, &valueKind<M>(), nullptr};
    if (options.limit && !f.kind->checkLimit) limitOnNonNumber(f.name);
    if constexpr (std::is_base_of_v<Component, T>)
      f.access = [member](void* owner) -> void* {
        return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
      };
    else
      f.access = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& method(std::string name, void (T::*fn)()) {
    return addMethod(std::move(name), ArgKind::None,
                     [fn](T& self, const MethodArg&) { (self.*fn)(); });
  }
  TypeBuilder& method(std::string name, void (T::*fn)(float)) {
    return addMethod(std::move(name), ArgKind::Float,
                     [fn](T& self, const MethodArg& a) { (self.*fn)(methodArgAsFloat(a)); });
  }
  TypeBuilder& method(std::string name, void (T::*fn)(int)) {
    return addMethod(std::move(name), ArgKind::Int,
                     [fn](T& self, const MethodArg& a) { (self.*fn)(methodArgAsInt(a)); });
  }
  TypeBuilder& method(std::string name, void (T::*fn)(const std::string&)) {
    return addMethod(std::move(name), ArgKind::String,
                     [fn](T& self, const MethodArg& a) { (self.*fn)(methodArgAsString(a)); });
  }

 private:
  template <class F>
  TypeBuilder& addMethod(std::string name, ArgKind kind, F call) {
    static_assert(std::is_base_of_v<Component, T>, "only components have public methods");
    auto& type = static_cast<TypeInfo&>(info_);
    type.methods.push_back({std::move(name), kind, [call](Component& c, const MethodArg& a) {
                              call(static_cast<T&>(c), a);
                            }});
    return *this;
  }
  HolderInfo& info_;
};

template <class T>
const HolderInfo& holderInfo() {
  static const HolderInfo info = [] {
    HolderInfo h;
    h.name = detail::shortTypeName<T>();
    TypeBuilder<T> builder(h);
    T::reflect(builder);
    return h;
  }();
  return info;
}

// The registered type of component class T; registers it on first use.
template <class T>
const TypeInfo& typeOf();

namespace detail {
template <class T>
struct BaseOf {
  using type = void;
};
template <class T>
requires requires { typename T::Base; }
struct BaseOf<T> {
  using type = typename T::Base;
};
}  // namespace detail

template <class T>
const TypeInfo& typeOf() {
  static_assert(std::is_base_of_v<Component, T>);
  static const TypeInfo* info = [] {
    auto* t = new TypeInfo();
    t->name = detail::shortTypeName<T>();
    using B = typename detail::BaseOf<T>::type;
    if constexpr (!std::is_void_v<B> && !std::is_same_v<B, Component>) t->base = &typeOf<B>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    t->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeBuilder<T> builder(*t);
    T::reflect(builder);
    TypeRegistry::global().add(*t);
    return t;
  }();
  return *info;
}

// Enumerations are stored as their numbers; each enum provides
// `constexpr int enumCount(E)` found by argument-dependent lookup.
template <class E>
concept CountedEnum = std::is_enum_v<E> && requires(E e) {
  { enumCount(e) } -> std::convertible_to<int>;
};

namespace detail {
[[noreturn]] void wrongKind(LoadContext& ctx, const char* expected, const Json& got);
std::string describeJson(const Json& v);
// Refuses a value for a field that its options rule out, before it is loaded.
void checkFieldValue(const FieldOptions& options, const Json& j, LoadContext& ctx);
void checkLimit(double value, const Limit& limit, LoadContext& ctx);
}  // namespace detail

// Text of a float as its saved form prints: the shortest text that reads
// back as `v`, with a decimal point; "NaN" and "Infinity" as strings.
void appendFloat(float v, std::string& out);
void appendInt(int v, std::string& out);

template <>
struct ValueTraits<bool> {
  static constexpr const char* kind = "bool";
  static Json save(const bool& v, const SaveContext&) { return v; }
  static void write(const bool& v, std::string& out, int) { out += v ? "true" : "false"; }
  static void load(bool& v, const Json& j, LoadContext& ctx) {
    if (!j.is_boolean()) detail::wrongKind(ctx, "a bool", j);
    v = j.get<bool>();
  }
};

template <>
struct ValueTraits<int> {
  static constexpr const char* kind = "int";
  static Json save(const int& v, const SaveContext&) { return v; }
  static void write(const int& v, std::string& out, int) { appendInt(v, out); }
  static void load(int& v, const Json& j, LoadContext& ctx);
  static void checkLimit(const int& v, const Limit& l, LoadContext& ctx) {
    detail::checkLimit(v, l, ctx);
  }
};

template <>
struct ValueTraits<float> {
  static constexpr const char* kind = "float";
  static Json save(const float& v, const SaveContext&);
  static void write(const float& v, std::string& out, int) { appendFloat(v, out); }
  static void load(float& v, const Json& j, LoadContext& ctx);
  static void checkLimit(const float& v, const Limit& l, LoadContext& ctx) {
    detail::checkLimit(v, l, ctx);
  }
};

template <>
struct ValueTraits<double> {
  static constexpr const char* kind = "double";
  static Json save(const double& v, const SaveContext&);
  static void load(double& v, const Json& j, LoadContext& ctx);
  static void checkLimit(const double& v, const Limit& l, LoadContext& ctx) {
    detail::checkLimit(v, l, ctx);
  }
};

template <>
struct ValueTraits<std::string> {
  static constexpr const char* kind = "string";
  static Json save(const std::string& v, const SaveContext&) { return v; }
  static void load(std::string& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) detail::wrongKind(ctx, "a string", j);
    v = j.get<std::string>();
  }
};

template <>
struct ValueTraits<Vec2> {
  static constexpr const char* kind = "vector2";
  static constexpr bool structured = true;
  static Json save(const Vec2& v, const SaveContext&);
  static void write(const Vec2& v, std::string& out, int);
  static void load(Vec2& v, const Json& j, LoadContext& ctx);
};

template <>
struct ValueTraits<Vec3> {
  static constexpr const char* kind = "vector3";
  static constexpr bool structured = true;
  static Json save(const Vec3& v, const SaveContext&);
  static void write(const Vec3& v, std::string& out, int);
  static void load(Vec3& v, const Json& j, LoadContext& ctx);
};

// Quaternions are written [x, y, z, w] exactly as stored (all-zero stays
// all-zero); a scene may also give {"euler": [x, y, z]}.
template <>
struct ValueTraits<Quat> {
  static constexpr const char* kind = "quaternion";
  static constexpr bool structured = true;
  static Json save(const Quat& v, const SaveContext&);
  static void write(const Quat& v, std::string& out, int);
  static void load(Quat& v, const Json& j, LoadContext& ctx);
};

template <>
struct ValueTraits<Color> {
  static constexpr const char* kind = "colour";
  static constexpr bool structured = true;
  static Json save(const Color& v, const SaveContext&);
  static void write(const Color& v, std::string& out, int);
  static void load(Color& v, const Json& j, LoadContext& ctx);
};

template <>
struct ValueTraits<KeyCode> {
  static constexpr const char* kind = "key";
  static Json save(const KeyCode& v, const SaveContext&) { return std::string(keyName(v)); }
  static void load(KeyCode& v, const Json& j, LoadContext& ctx);
};

template <CountedEnum E>
struct ValueTraits<E> {
  static constexpr const char* kind = "enumeration";
  static Json save(const E& v, const SaveContext&) { return static_cast<int>(v); }
  static void write(const E& v, std::string& out, int) { appendInt(static_cast<int>(v), out); }
  static void load(E& v, const Json& j, LoadContext& ctx) {
    int n = 0;
    ValueTraits<int>::load(n, j, ctx);
    const int count = enumCount(E{});
    if (n < 0 || n >= count)
      ctx.fail("expected an enumeration value from 0 to " + std::to_string(count - 1) + ", got " +
               std::to_string(n));
    v = static_cast<E>(n);
  }
};

// Whether T saves as an array or object (one a line inside arrays).
template <class T>
constexpr bool isStructured() {
  if constexpr (requires { ValueTraits<T>::structured; })
    return ValueTraits<T>::structured;
  else
    return false;
}

template <class T>
struct ValueTraits<Array<T>> {
  static constexpr const char* kind = "array";
  static constexpr bool structured = true;
  static Json save(const Array<T>& v, const SaveContext& ctx) {
    Json out = Json::array();
    for (const T& item : v) out.push_back(valueKind<T>().save(&item, ctx));
    return out;
  }
  // As writeJson lays the saved form out: scalars (or nothing) on one line,
  // arrays and vectors one a line.
  static void write(const Array<T>& v, std::string& out, int indent) requires
      requires(const T& e, std::string& s) {
    ValueTraits<T>::write(e, s, 0);
  }
  {
    const auto& items = v.items();
    if (!isStructured<T>() || items.empty()) {
      out += '[';
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        ValueTraits<T>::write(items[i], out, indent);
      }
      out += ']';
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
      out.append(static_cast<std::size_t>(indent + 2), ' ');
      ValueTraits<T>::write(items[i], out, indent + 2);
      out += i + 1 < items.size() ? ",\n" : "\n";
    }
    out.append(static_cast<std::size_t>(indent), ' ');
    out += ']';
  }
  static void load(Array<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) detail::wrongKind(ctx, "an array", j);
    std::vector<T> items(j.size());
    const ValueKind& element = valueKind<T>();
    for (std::size_t i = 0; i < j.size(); ++i)
      ctx.at(i, [&] { element.load(&items[i], j[i], ctx); });
    v = Array<T>(std::move(items));
  }
  static void remap(Array<T>& v, const RefRemap& map) {
    for (T& item : v) valueKind<T>().remap(&item, map);
  }
  static void checkLimit(const Array<T>& v, const Limit& l, LoadContext& ctx) requires
      requires(const T& item) {
    ValueTraits<T>::checkLimit(item, l, ctx);
  }
  {
    for (std::size_t i = 0; i < v.items().size(); ++i)
      ctx.at(std::to_string(i), [&] { ValueTraits<T>::checkLimit(v.items()[i], l, ctx); });
  }
};

// The stored fields of a holder (or asset) at `owner`, in declaration order.
Json saveHolderFields(const HolderInfo& info, const void* owner, const SaveContext& ctx);
void loadHolderFields(const HolderInfo& info, void* owner, const Json& j, LoadContext& ctx);
void remapHolderFields(const HolderInfo& info, void* owner, const RefRemap& map);
// A component's stored fields, its base classes' first.
Json saveComponentFields(const Component& component, const SaveContext& ctx);
void loadComponentFields(Component& component, const Json& j, LoadContext& ctx);

// Members defined in the class: clang 14 refuses out-of-line definitions for a
// constrained partial specialisation.
template <HolderType H>
struct ValueTraits<H> {
  static constexpr const char* kind = "holder";
  static Json save(const H& v, const SaveContext& ctx) {
    return saveHolderFields(holderInfo<H>(), &v, ctx);
  }
  static void load(H& v, const Json& j, LoadContext& ctx) {
    loadHolderFields(holderInfo<H>(), &v, j, ctx);
  }
  static void remap(H& v, const RefRemap& map) { remapHolderFields(holderInfo<H>(), &v, map); }
};

namespace detail {
Json saveNodeRef(const Node* node, const SaveContext& ctx);
Json saveComponentRef(const Component* c, const SaveContext& ctx);
Json saveAssetRef(const Asset* a);
Node* loadNodeRef(const Json& j, LoadContext& ctx);
Component* loadComponentRef(const Json& j, LoadContext& ctx, const std::type_info& wanted);
Asset* loadAssetRef(const Json& j, LoadContext& ctx, const std::type_info& wanted);
}  // namespace detail

template <class T>
struct ValueTraits<Ref<T>> {
  static constexpr const char* kind = "reference";
  static Json save(const Ref<T>& v, const SaveContext& ctx) {
    if constexpr (std::is_same_v<T, Node>)
      return detail::saveNodeRef(v.get(), ctx);
    else if constexpr (std::is_base_of_v<Component, T>)
      return detail::saveComponentRef(v.get(), ctx);
    else
      return detail::saveAssetRef(v.get());
  }
  static void load(Ref<T>& v, const Json& j, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, Node>)
      v = detail::loadNodeRef(j, ctx);
    else if constexpr (std::is_base_of_v<Component, T>)
      v = checked(detail::loadComponentRef(j, ctx, typeid(T)), j, ctx);
    else
      v = checked(detail::loadAssetRef(j, ctx, typeid(T)), j, ctx);
  }
  // The object found as a T; one of another type is an error, not a null.
  template <class Found>
  static T* checked(Found* found, const Json& j, LoadContext& ctx) {
    T* typed = dynamic_cast<T*>(found);
    if (found && !typed)
      ctx.fail(quoteShort(j.get<std::string>()) + " is not a " + detail::shortTypeName<T>());
    return typed;
  }
  static void remap(Ref<T>& v, const RefRemap& map) {
    if (T* o = v.get()) {
      Object* m = map(o);
      if (m != o) v = dynamic_cast<T*>(m);
    }
  }
};

namespace detail {
template <class T>
struct IsArray : std::false_type {};
template <class E>
struct IsArray<Array<E>> : std::true_type {
  using Element = E;
};
}  // namespace detail

template <class T>
const ValueKind& valueKind() {
  using Tr = ValueTraits<T>;
  static const ValueKind kind = [] {
    ValueKind k;
    k.name = Tr::kind;
    k.save = [](const void* v, const SaveContext& c) {
      return Tr::save(*static_cast<const T*>(v), c);
    };
    k.load = [](void* v, const Json& j, LoadContext& c) { Tr::load(*static_cast<T*>(v), j, c); };
    k.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    if constexpr (requires(T & v, const RefRemap& m) { Tr::remap(v, m); })
      k.remap = [](void* v, const RefRemap& m) { Tr::remap(*static_cast<T*>(v), m); };
    else
      k.remap = [](void*, const RefRemap&) {};
    if constexpr (HolderType<T>)
      k.holder = [] { return &holderInfo<T>(); };
    else
      k.holder = [] { return static_cast<const HolderInfo*>(nullptr); };
    constexpr bool limited = requires(const T& v, const Limit& l, LoadContext& c) {
      Tr::checkLimit(v, l, c);
    };
    k.assign = [](void* v, const Json& j, LoadContext& c, const Limit* limit) {
      T copy = *static_cast<T*>(v);
      Tr::load(copy, j, c);
      if constexpr (limited)
        if (limit) Tr::checkLimit(copy, *limit, c);
      *static_cast<T*>(v) = std::move(copy);
    };
    if constexpr (limited)
      k.checkLimit = [](const void* v, const Limit& l, LoadContext& c) {
        Tr::checkLimit(*static_cast<const T*>(v), l, c);
      };
    else
      k.checkLimit = nullptr;
    if constexpr (requires(const T& v, std::string& out) { Tr::write(v, out, 0); })
      k.write = [](const void* v, std::string& out, int indent) {
        Tr::write(*static_cast<const T*>(v), out, indent);
      };
    else
      k.write = nullptr;
    if constexpr (detail::IsArray<T>::value) {
      using E = typename detail::IsArray<T>::Element;
      k.element = [] { return &valueKind<E>(); };
      k.length = [](const void* v) { return static_cast<const T*>(v)->items().size(); };
      k.at = [](void* v, std::size_t i) -> void* { return &static_cast<T*>(v)->items().at(i); };
    } else {
      k.element = [] { return static_cast<const ValueKind*>(nullptr); };
      k.length = [](const void*) { return std::size_t{0}; };
      k.at = [](void*, std::size_t) -> void* { return nullptr; };
    }
    return k;
  }();
  return kind;
}

}  // namespace engine
