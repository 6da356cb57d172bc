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
#include "engine_interface/core/frame_callbacks.hpp"
#include "engine_interface/core/input.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/object.hpp"
#include "engine_interface/core/quote.hpp"

namespace engine {

class Component;
class Node;
class Asset;
class JsonCursor;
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
  // Optional: the text of the file the values come from, so that a failure
  // gives the line and column of the value beside its pointer.
  std::string_view text;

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
  std::string refersTo;  // for references: the class they name
  Json (*save)(const void* value, const SaveContext&);
  void (*load)(void* value, const Json&, LoadContext&);
  void (*copy)(void* dst, const void* src);
  // A copy of the value on the heap, of the value's own type.
  std::shared_ptr<const void> (*duplicate)(const void* value);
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
  // Reads the value straight from a scene's text at the cursor when the text
  // is plain and what `load` takes, giving what `load` gives; false otherwise,
  // the value unchanged and the cursor anywhere. Null for kinds read only
  // from JSON. Numbers and number arrays have it, so a take loads without a
  // JSON value per number.
  bool (*read)(void* value, JsonCursor& text);
};

// A kind as scene files know it: "float", "array of vector3", "reference to
// Node", or a holder's name.
std::string describeKind(const ValueKind& kind);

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
  // The per-frame callbacks the class overrides, itself or through a base.
  FrameCallbacks frameCallbacks = 0;

  bool implements(FrameCallback c) const { return (frameCallbacks & bitOf(c)) != 0; }
  // Names of the implemented per-frame callbacks, in frame order.
  std::vector<std::string_view> frameCallbackNames() const;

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
  // The known name closest to `name` by edit distance, for error messages;
  // "" when none is near.
  std::string nearest(std::string_view name) const;

 private:
  std::vector<const TypeInfo*> types_;
};

// Nearest of `candidates` to `name` by edit distance, ignoring case; "" when
// none is near enough to be a likely misspelling.
std::string nearestName(std::string_view name, const std::vector<std::string>& candidates);
// " (nearest: \"NAME\")" for a message, or "" when there is no near name.
std::string nearestNote(const std::string& nearest);
std::string nearestNote(std::string_view name, const std::vector<std::string>& candidates);

// --- type names ------------------------------------------------------------
//
// Component types register under their class names, and messages name holders
// and the classes references point to. A class template's spelling is no name
// for a reader ("PerSlot<engine::Array<glm::vec<3, float, ...> > >"), so one
// over types reads as its template and its arguments' kinds as a scene stores
// them: "PerSlot of array of vector3".

namespace detail {
// T as the compiler spells it, namespaces and template arguments included.
template <class T>
constexpr std::string_view rawTypeName() {
  std::string_view f = __PRETTY_FUNCTION__;
  const auto eq = f.find("T = ");
  f.remove_prefix(eq + 4);
  f = f.substr(0, f.find_first_of(";]"));
  return f;
}
// A spelled type name after its last "::" outside template arguments and
// parentheses: without namespaces and enclosing classes.
std::string_view unqualifiedName(std::string_view spelled);
// The same without its template arguments: "PerSlot".
std::string_view templateName(std::string_view spelled);

template <class T>
struct ReadableName {
  static std::string get() { return std::string(unqualifiedName(rawTypeName<T>())); }
};
// Defined with the value kinds below, whose names it uses.
template <template <class...> class Template, class... Args>
struct ReadableName<Template<Args...>> {
  static std::string get();
};

// The name of class T in registrations and messages.
template <class T>
std::string readableTypeName() {
  return ReadableName<T>::get();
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
    throw std::logic_error("field \"" + field + "\" of " + detail::readableTypeName<T>() +
                           " is not a number and cannot have a limit");
  }

  explicit TypeBuilder(HolderInfo& info) : info_(info) {}

  // `declared` may name a member of a base class of T, so a type that shares
  // its fields through a base still lists them in its own stored order.
  template <class M, class Owner>
  TypeBuilder& field(std::string name, M Owner::*declared, FieldOptions options = {}) {
    static_assert(std::is_base_of_v<Owner, T>, "a field of the type or of one of its bases");
    M T::*member = declared;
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
    h.name = detail::readableTypeName<T>();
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
    t->name = detail::readableTypeName<T>();
    using B = typename detail::BaseOf<T>::type;
    if constexpr (!std::is_void_v<B> && !std::is_same_v<B, Component>) t->base = &typeOf<B>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    t->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    t->frameCallbacks = detail::frameCallbacksOf<T>();
    TypeBuilder<T> builder(*t);
    T::reflect(builder);
    TypeRegistry::global().add(*t);
    return t;
  }();
  return *info;
}

}  // namespace engine

// The stored forms of the field types, which TypeBuilder::field instantiates.
#include "engine_interface/core/field_values.hpp"
