// The stored form of every field type: how a value is read from and written to
// a scene file's JSON (and straight to saved text), checked against its field's
// options, with references written by path and name. The field registry
// (reflect.hpp) declares fields; this file gives each type of value its kind.
#pragma once

#include "engine_interface/core/field_holders.hpp"
#include "engine_interface/core/json_cursor.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

// Enumerations are stored as their numbers; each enum provides
// `constexpr int enumCount(E)` found by argument-dependent lookup.
template <class E>
concept CountedEnum = std::is_enum_v<E> && requires(E e) {
  { enumCount(e) } -> std::convertible_to<int>;
};

namespace detail {
// Does not return, so a loader can end with it and needs no value after it, as loadFloat does.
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

// Has no `read`, so the kind's `read` is null and a bool in a scene's text is parsed and loaded as
// JSON. That is the general rule here: valueKind looks for the optional members and leaves out
// what a type does not offer.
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

// Offers both text forms and a limit, so an int field and an array of ints can be read in place,
// written directly and limited.
template <>
struct ValueTraits<int> {
  static constexpr const char* kind = "int";
  static Json save(const int& v, const SaveContext&) { return v; }
  static void write(const int& v, std::string& out, int) { appendInt(v, out); }
  static void load(int& v, const Json& j, LoadContext& ctx);
  static bool read(int& v, JsonCursor& text);
  static void checkLimit(const int& v, const Limit& l, LoadContext& ctx) {
    // An int converts to double exactly, so the comparison with the limit involves no rounding.
    detail::checkLimit(v, l, ctx);
  }
};

template <>
struct ValueTraits<float> {
  static constexpr const char* kind = "float";
  static Json save(const float& v, const SaveContext&);
  static void write(const float& v, std::string& out, int) { appendFloat(v, out); }
  static void load(float& v, const Json& j, LoadContext& ctx);
  static bool read(float& v, JsonCursor& text);
  // The float is widened to double, so it is the stored value, already rounded to float, that
  // meets the limit, not the number as typed.
  static void checkLimit(const float& v, const Limit& l, LoadContext& ctx) {
    detail::checkLimit(v, l, ctx);
  }
};

// Has `read` but no `write`: doubles are read in place, while saving goes through their JSON form.
template <>
struct ValueTraits<double> {
  static constexpr const char* kind = "double";
  static Json save(const double& v, const SaveContext&);
  static void load(double& v, const Json& j, LoadContext& ctx);
  static bool read(double& v, JsonCursor& text);
  static void checkLimit(const double& v, const Limit& l, LoadContext& ctx) {
    detail::checkLimit(v, l, ctx);
  }
};

// Has no text forms, so a string member of a scene's text is kept as JSON and loaded again from
// it.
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
  // Makes an array of these put each element on a line of its own.
  static constexpr bool structured = true;
  static Json save(const Vec2& v, const SaveContext&);
  static void write(const Vec2& v, std::string& out, int);
  static void load(Vec2& v, const Json& j, LoadContext& ctx);
  static bool read(Vec2& v, JsonCursor& text);
};

template <>
struct ValueTraits<Vec3> {
  static constexpr const char* kind = "vector3";
  static constexpr bool structured = true;
  static Json save(const Vec3& v, const SaveContext&);
  static void write(const Vec3& v, std::string& out, int);
  static void load(Vec3& v, const Json& j, LoadContext& ctx);
  static bool read(Vec3& v, JsonCursor& text);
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
  static bool read(Quat& v, JsonCursor& text);
};

// Declares no checkLimit, as with the vectors, so its kind offers none either.
template <>
struct ValueTraits<Color> {
  static constexpr const char* kind = "colour";
  static constexpr bool structured = true;
  static Json save(const Color& v, const SaveContext&);
  static void write(const Color& v, std::string& out, int);
  static void load(Color& v, const Json& j, LoadContext& ctx);
  static bool read(Color& v, JsonCursor& text);
};

// Stored by name, so a saved scene does not depend on the numeric values of the codes. Being a
// full specialisation, it is preferred to the one for counted enumerations.
template <>
struct ValueTraits<KeyCode> {
  static constexpr const char* kind = "key";
  static Json save(const KeyCode& v, const SaveContext&) { return std::string(keyName(v)); }
  static void load(KeyCode& v, const Json& j, LoadContext& ctx);
};

// The count is the only thing checked, so the enumerators have to run from 0 without gaps for each
// accepted number to be one of them.
template <CountedEnum E>
struct ValueTraits<E> {
  static constexpr const char* kind = "enumeration";
  static Json save(const E& v, const SaveContext&) { return static_cast<int>(v); }
  static void write(const E& v, std::string& out, int) { appendInt(static_cast<int>(v), out); }
  static void load(E& v, const Json& j, LoadContext& ctx) {
    int n = 0;
    // Loading as an int first gives the same messages for a wrong kind or an oversized number as
    // an int field has.
    ValueTraits<int>::load(n, j, ctx);
    const int count = enumCount(E{});
    // With a count of 3, the numbers 0, 1 and 2 pass, and 3 fails with "from 0 to 2". The cast
    // comes after this test, so `v` is unchanged on failure.
    if (n < 0 || n >= count)
      ctx.fail("expected an enumeration value from 0 to " + std::to_string(count - 1) + ", got " +
               std::to_string(n));
    v = static_cast<E>(n);
  }
};

// Whether T saves as an array or object (one a line inside arrays).
template <class T>
constexpr bool isStructured() {
  // A type that does not declare the member counts as a scalar. Holders do not declare it, but
  // they have no `write` either, so the array's `write`, which asks this question, does not exist
  // for them.
  if constexpr (requires { ValueTraits<T>::structured; })
    return ValueTraits<T>::structured;
  else
    return false;
}

// Builds on the element type's traits. The text forms and the limit exist only where the element
// has them, which the trailing requires clauses check; this also works for arrays of arrays.
template <class T>
struct ValueTraits<Array<T>> {
  static constexpr const char* kind = "array";
  static constexpr bool structured = true;
  static Json save(const Array<T>& v, const SaveContext& ctx) {
    Json out = Json::array();
    // Goes through the element's kind, so elements that are references or holders are saved with
    // the same context.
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
    // Three ints give "[1, 2, 3]". An empty array gives "[]" even when its elements are
    // structured.
    if (!isStructured<T>() || items.empty()) {
      out += '[';
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        ValueTraits<T>::write(items[i], out, indent);
      }
      out += ']';
      return;
    }
    // `indent` is that of the line the array starts on. At 2, the elements are indented by 4
    // spaces and the closing bracket by 2.
    out += "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
      out.append(static_cast<std::size_t>(indent + 2), ' ');
      // The deeper indent is passed on so that an array nested inside lines up its own elements
      // from there.
      ValueTraits<T>::write(items[i], out, indent + 2);
      out += i + 1 < items.size() ? ",\n" : "\n";
    }
    out.append(static_cast<std::size_t>(indent), ' ');
    out += ']';
  }
  static void load(Array<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) detail::wrongKind(ctx, "an array", j);
    // Sized in advance, so the element addresses handed to the kind stay valid throughout the
    // loop.
    std::vector<T> items(j.size());
    const ValueKind& element = valueKind<T>();
    for (std::size_t i = 0; i < j.size(); ++i)
      ctx.at(i, [&] { element.load(&items[i], j[i], ctx); });
    // The field is replaced whole, and only once every element has loaded: old elements are not
    // merged with new ones, and a failure leaves the old array in place.
    v = Array<T>(std::move(items));
  }
  static bool read(Array<T>& v, JsonCursor& text) requires requires(T& e, JsonCursor& c) {
    ValueTraits<T>::read(e, c);
  }
  {
    if (!text.take('[')) return false;
    // Collected apart from `v`, so that giving up halfway leaves the field alone before the loader
    // tries the value as JSON.
    std::vector<T> items;
    // The empty array is handled first because the loop below reads an element before it looks for
    // a comma.
    if (!text.take(']')) {
      do
        if (!ValueTraits<T>::read(items.emplace_back(), text)) return false;
      while (text.take(','));
      if (!text.take(']')) return false;
    }
    v = Array<T>(std::move(items));
    return true;
  }
  // Calls the kind's remap, which exists for every type and does nothing where there are no
  // references, so no constraint is needed.
  static void remap(Array<T>& v, const RefRemap& map) {
    for (T& item : v) valueKind<T>().remap(&item, map);
  }
  // The limit applies to each element, not to the length, so an empty array meets any limit.
  static void checkLimit(const Array<T>& v, const Limit& l, LoadContext& ctx) requires
      requires(const T& item) {
    ValueTraits<T>::checkLimit(item, l, ctx);
  }
  {
    for (std::size_t i = 0; i < v.items().size(); ++i)
      ctx.at(std::to_string(i), [&] { ValueTraits<T>::checkLimit(v.items()[i], l, ctx); });
  }
};

// Members defined in the class: clang 14 refuses out-of-line definitions for a
// constrained partial specialisation.
template <HolderType H>
struct ValueTraits<H> {
  // Has no `read` or `write`. Reading in place works through the kind's `holder` instead, which
  // lets the loader go member by member and keep each one separately.
  static constexpr const char* kind = "holder";
  static Json save(const H& v, const SaveContext& ctx) {
    return saveHolderFields(holderInfo<H>(), &v, ctx);
  }
  // Members missing from `j` keep their values in `v`, so an element of a newly loaded array keeps
  // its defaults for them.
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

// One template serves three sorts of target: nodes, components and, for any other T, assets. The
// order of the tests below decides which text form is used.
template <class T>
struct ValueTraits<Ref<T>> {
  static constexpr const char* kind = "reference";
  // The class a reference names, for describing its field: "Node", "Curve".
  static std::string refersTo() { return detail::readableTypeName<T>(); }
  static Json save(const Ref<T>& v, const SaveContext& ctx) {
    if constexpr (std::is_same_v<T, Node>)
      return detail::saveNodeRef(v.get(), ctx);
    else if constexpr (std::is_base_of_v<Component, T>)
      return detail::saveComponentRef(v.get(), ctx);
    else
      return detail::saveAssetRef(v.get());
  }
  static void load(Ref<T>& v, const Json& j, LoadContext& ctx) {
    // The lookup already returns a Node, so this branch needs no cast; the other two return a base
    // class and go through `checked`.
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
    // A null `found` stays null and passes the test below, so a null reference is accepted. A
    // non-null one can only have come from a string, which is why the message may take `j` as one.
    T* typed = dynamic_cast<T*>(found);
    if (found && !typed)
      ctx.fail(quoteShort(j.get<std::string>()) + " is not a " + detail::readableTypeName<T>());
    return typed;
  }
  static void remap(Ref<T>& v, const RefRemap& map) {
    if (T* o = v.get()) {
      // A map that returns the same object leaves the reference alone. One that returns null, or
      // an object that is not a T, makes it null, with no error.
      Object* m = map(o);
      if (m != o) v = dynamic_cast<T*>(m);
    }
  }
};

namespace detail {
// Lets valueKind recognise arrays and name their element type.
template <class T>
struct IsArray : std::false_type {};
template <class E>
struct IsArray<Array<E>> : std::true_type {
  using Element = E;
};
}  // namespace detail

// Turns the static traits of T into a table of functions on untyped addresses, which is how the
// field code handles values without knowing their type. An address passed to any of them must
// point to a T, as nothing checks it.
template <class T>
const ValueKind& valueKind() {
  using Tr = ValueTraits<T>;
  // Built once, on the first call for each T, and kept until the program ends, so references and
  // pointers to a kind can be stored.
  static const ValueKind kind = [] {
    ValueKind k;
    k.name = Tr::kind;
    if constexpr (requires { Tr::refersTo(); }) k.refersTo = Tr::refersTo();
    k.save = [](const void* v, const SaveContext& c) {
      return Tr::save(*static_cast<const T*>(v), c);
    };
    k.load = [](void* v, const Json& j, LoadContext& c) { Tr::load(*static_cast<T*>(v), j, c); };
    k.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    // The shared pointer remembers how to destroy a T although its type is void, so a kept copy
    // frees its strings and vectors properly.
    k.duplicate = [](const void* v) -> std::shared_ptr<const void> {
      return std::make_shared<const T>(*static_cast<const T*>(v));
    };
    // Left as an empty function, not null, so that callers can remap a field of any kind without
    // testing for it first.
    if constexpr (requires(T & v, const RefRemap& m) { Tr::remap(v, m); })
      k.remap = [](void* v, const RefRemap& m) { Tr::remap(*static_cast<T*>(v), m); };
    else
      k.remap = [](void*, const RefRemap&) {};
    // Callable for every kind: a null result, not a missing function, says that T is not a holder.
    if constexpr (HolderType<T>)
      k.holder = [] { return &holderInfo<T>(); };
    else
      k.holder = [] { return static_cast<const HolderInfo*>(nullptr); };
    // Worked out once here so that `assign` and `checkLimit` agree on whether T can be limited.
    constexpr bool limited = requires(const T& v, const Limit& l, LoadContext& c) {
      Tr::checkLimit(v, l, c);
    };
    // Loads into a copy and stores it only after the load and the limit have passed, so a refused
    // value leaves the original intact, which plain `load` does not promise. The copy starts from
    // the current value, so a holder with a = 1 and b = 2 that is given {"b": 5} ends with a = 1
    // and b = 5. `limit` may be null for none.
    k.assign = [](void* v, const Json& j, LoadContext& c, const Limit* limit) {
      T copy = *static_cast<T*>(v);
      Tr::load(copy, j, c);
      if constexpr (limited)
        if (limit) Tr::checkLimit(copy, *limit, c);
      *static_cast<T*>(v) = std::move(copy);
    };
    // Null for a kind that cannot be limited. loadField calls it untested once a field has a
    // limit, so a limit belongs only on numbers and arrays of them.
    if constexpr (limited)
      k.checkLimit = [](const void* v, const Limit& l, LoadContext& c) {
        Tr::checkLimit(*static_cast<const T*>(v), l, c);
      };
    else
      k.checkLimit = nullptr;
    // Null means there is no direct text form and the value has to be saved as JSON.
    if constexpr (requires(const T& v, std::string& out) { Tr::write(v, out, 0); })
      k.write = [](const void* v, std::string& out, int indent) {
        Tr::write(*static_cast<const T*>(v), out, indent);
      };
    else
      k.write = nullptr;
    // Null tells the loader not to try reading in place. For an array this follows its element: an
    // array of floats has it, an array of strings does not.
    if constexpr (requires(T & v, JsonCursor & c) { Tr::read(v, c); })
      k.read = [](void* v, JsonCursor& c) { return Tr::read(*static_cast<T*>(v), c); };
    else
      k.read = nullptr;
    // The three functions go together: element type, length, and address by index. Other kinds get
    // versions that report no element type, a length of zero and a null address.
    if constexpr (detail::IsArray<T>::value) {
      using E = typename detail::IsArray<T>::Element;
      // The element's kind is looked up when asked for, not while this one is being built.
      k.element = [] { return &valueKind<E>(); };
      k.length = [](const void* v) { return static_cast<const T*>(v)->items().size(); };
      // The index is bounds-checked. The address points into the array's own storage, so it is
      // good only until the array is resized or replaced.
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

namespace detail {
// An argument of a class template named in a type's name: by its kind when it
// has one, else by its own name.
template <class T>
std::string argumentName() {
  // The kind's description comes first, so an argument that is a field type reads as it does
  // elsewhere in messages.
  if constexpr (requires { ValueTraits<T>::kind; })
    return describeKind(valueKind<T>());
  else
    return readableTypeName<T>();
}

// Defined after valueKind because naming the arguments may need their kinds.
template <template <class...> class Template, class... Args>
std::string ReadableName<Template<Args...>>::get() {
  // The fold adds the arguments from left to right, with a comma before all but the first. A
  // template named Pair with arguments described as A and B gives "Pair of A, B"; with no
  // arguments, the name stands alone.
  std::string arguments;
  ((arguments += (arguments.empty() ? "" : ", ") + argumentName<Args>()), ...);
  const std::string name(templateName(rawTypeName<Template<Args...>>()));
  return arguments.empty() ? name : name + " of " + arguments;
}
}  // namespace detail

}  // namespace engine
