/*
 * Converts field values between memory and their scene form along two paths: JSON values (load and
 * save) and plain text (read and write). A load reports a bad value through LoadContext::fail,
 * which does not return, while a read just gives false and lets the loader parse the value as
 * JSON, where the precise message is made. Vectors, quaternions and colours share the float array
 * helpers, so both paths must accept the same lengths and defaults. References are stored as names
 * and paths and resolved through lookup functions in the context, so their targets must be
 * findable before the fields that name them are loaded.
 */
#include "engine_interface/core/field_values.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/node.hpp"
#include "engine_interface/core/number_text.hpp"
#include "engine_interface/core/quote.hpp"
#include "engine_interface/core/scene.hpp"

namespace engine {

namespace detail {

std::string describeJson(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_float:
      return "a number";
    // Signed and unsigned integers are separate types in the JSON library; both are described the
    // same way here.
    default:
      return "an integer";
  }
}

void wrongKind(LoadContext& ctx, const char* expected, const Json& got) {
  ctx.fail(std::string("expected ") + expected + ", got " + describeJson(got));
}

namespace {
// The names scene files give the floats that are not finite.
std::optional<float> nonFinite(const Json& j) {
  // No value means "not one of the three names", for other strings and other kinds alike;
  // loadFloat turns that into its wrong kind message.
  if (!j.is_string()) return std::nullopt;
  const auto& s = j.get_ref<const std::string&>();
  if (s == "NaN") return std::nanf("");
  if (s == "Infinity") return INFINITY;
  if (s == "-Infinity") return -INFINITY;
  return std::nullopt;
}

// Whole numbers as integers, so the limits of counts read as counts.
std::string limitText(double v) {
  // The bound keeps the cast to long long in range. Infinity and NaN fail the first comparison, so
  // they are never cast. 100.0 gives "100", while 0.5 goes on to formatFloat.
  if (std::fabs(v) < 1e15 && v == std::trunc(v)) return std::to_string(static_cast<long long>(v));
  return formatFloat(static_cast<float>(v));
}
}  // namespace

void checkLimit(double value, const Limit& limit, LoadContext& ctx) {
  // Both ends are inclusive. NaN compares false with everything, so it fails this test whatever
  // the limit is.
  if (value >= limit.min && value <= limit.max) return;
  // A limit with no lower end is worded by its maximum alone: a minimum of minus infinity and a
  // maximum of 10 give "at most 10", while 0 and 10 give "from 0 to 10".
  const std::string range = std::isinf(limit.min)
                                ? "at most " + limitText(limit.max)
                                : "from " + limitText(limit.min) + " to " + limitText(limit.max);
  ctx.fail("expected a number " + range + ", got " + limitText(value));
}

namespace {
// Whether a double rounds to a finite float: below the midpoint between the
// largest float and 2^128. The shortest text of the largest float,
// 3.4028235e+38, lies above the largest float itself but rounds to it.
bool roundsToFiniteFloat(double d) { return std::fabs(d) < 0x1.ffffffp127; }

// Accepts integers as well as floats, then the three names of nonFinite.
float loadFloat(const Json& j, LoadContext& ctx) {
  if (j.is_number()) {
    const double d = j.get<double>();
    // Tested before narrowing, so that 1e39 is refused instead of quietly becoming infinity.
    // Infinity can only be asked for by name.
    if (!roundsToFiniteFloat(d)) ctx.fail("number " + j.dump() + " is outside the float range");
    return static_cast<float>(d);
  }
  if (const auto special = nonFinite(j)) return *special;
  wrongKind(ctx, "a number", j);
}

// JSON has no number for these values, so they are saved under the names that nonFinite reads
// back.
Json saveFloat(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return FloatText(v).value;
}

// A number as loadFloat takes it, from text.
bool readFloat(JsonCursor& text, float& out) { return text.floatNumber(out); }

// What loadFloats takes, from text.
template <std::size_t N>
bool readFloats(float (&out)[N], JsonCursor& text, std::size_t minimum = N) {
  // Elements go straight into `out`, so a false return can leave it partly filled. The callers
  // pass a local array and assign the field only on success.
  if (!text.take('[')) return false;
  // The count is tested before the element is read, so an element too many stops the loop without
  // writing past the array. For a colour, N is 4 and the minimum 3: "[1, 0, 0]" ends with n at 3
  // and leaves out[3] as the caller set it.
  std::size_t n = 0;
  do
    if (n == N || !readFloat(text, out[n++])) return false;
  while (text.take(','));
  return n >= minimum && text.take(']');
}

// The text counterpart of an array of saveFloat values, always on one line.
template <std::size_t N>
void writeFloats(const float (&v)[N], std::string& out) {
  out += '[';
  for (std::size_t i = 0; i < N; ++i) {
    if (i) out += ", ";
    appendFloat(v[i], out);
  }
  out += ']';
}

template <std::size_t N>
void loadFloats(float (&out)[N], const Json& j, LoadContext& ctx, const char* expected,
                std::size_t minimum = N) {
  // The size is checked before any element is loaded, which keeps the index below N. Elements that
  // a shorter array leaves out keep what the caller put in `out`.
  if (!j.is_array() || j.size() < minimum || j.size() > N) wrongKind(ctx, expected, j);
  for (std::size_t i = 0; i < j.size(); ++i) ctx.at(i, [&] { out[i] = loadFloat(j[i], ctx); });
}
}  // namespace

void checkFieldValue(const FieldOptions& options, const Json& j, LoadContext& ctx) {
  // nonFinite matches strings only, so taking the value as a string for the message cannot fail.
  if (options.finite && nonFinite(j))
    ctx.fail("expected a finite number, got " + j.get<std::string>());
}

}  // namespace detail

void appendInt(int v, std::string& out) {
  // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room. It
  // writes no terminator, which is why the append stops at the returned pointer.
  char text[16];
  out.append(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// Has to print the same names as saveFloat. The quotes are added by hand because this text goes
// straight to the output, with no JSON writer to add them.
void appendFloat(float v, std::string& out) {
  if (std::isnan(v)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(v)) {
    out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  FloatText(v).appendTo(out);
}

namespace detail {

// A null reference is saved as JSON null, which the loaders below turn back into a null pointer.
Json saveNodeRef(const Node* node, const SaveContext& ctx) {
  return node ? Json(ctx.nodePath(*node)) : Json(nullptr);
}

Json saveComponentRef(const Component* c, const SaveContext& ctx) {
  return c ? Json(ctx.componentPath(*c)) : Json(nullptr);
}

Json saveAssetRef(const Asset* a) { return a ? Json(a->name()) : Json(nullptr); }

Node* loadNodeRef(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) wrongKind(ctx, "a node path or null", j);
  const auto& path = j.get_ref<const std::string&>();
  // A context without a lookup behaves like one that finds nothing: a path then fails, and only
  // JSON null gives a null reference.
  Node* n = ctx.findNode ? ctx.findNode(path) : nullptr;
  if (!n) {
    ctx.fail("no node at path " + quoteShort(path) +
             nearestNote(ctx.nearestNodePath ? ctx.nearestNodePath(path) : ""));
  }
  return n;
}

Component* loadComponentRef(const Json& j, LoadContext& ctx, const std::type_info& wanted) {
  if (j.is_null()) return nullptr;
  const std::string expected = "a \"node/path:Type\" component reference or null";
  if (!j.is_string()) wrongKind(ctx, expected.c_str(), j);
  const auto& text = j.get_ref<const std::string&>();
  // Splits at the last colon, so a colon inside the node path is kept: "a:b/c:Light" gives the
  // path "a:b/c" and the type "Light".
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) ctx.fail("expected " + expected + ", got " + quoteShort(text));
  const std::string typeName = text.substr(colon + 1);
  // The type is checked before the node, so a misspelt type is reported as such and not as a
  // component the node lacks.
  if (!TypeRegistry::global().find(typeName))
    ctx.fail("unknown component type " + quoteShort(typeName) +
             nearestNote(TypeRegistry::global().nearest(typeName)));
  // Called for its failure alone; the node it returns is not used. After it, a failed component
  // lookup can only be blamed on the node's components.
  loadNodeRef(Json(text.substr(0, colon)), ctx);  // names a missing node precisely
  Component* c = ctx.findComponent ? ctx.findComponent(text, wanted) : nullptr;
  if (!c)
    ctx.fail("node " + quoteShort(text.substr(0, colon)) + " has no " + typeName + " component");
  return c;
}

Asset* loadAssetRef(const Json& j, LoadContext& ctx, const std::type_info& wanted) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) wrongKind(ctx, "an asset name or null", j);
  const auto& name = j.get_ref<const std::string&>();
  // The lookup is given the wanted type, but its result is still an Asset; Ref's `checked` makes
  // the cast.
  Asset* a = ctx.findAsset ? ctx.findAsset(name, wanted) : nullptr;
  if (!a) ctx.fail("no asset named " + quoteShort(name));
  return a;
}

}  // namespace detail

void ValueTraits<int>::load(int& v, const Json& j, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // Each form is compared in its own type, so nothing wraps before the test: 2147483647 passes
    // and 3000000000 fails. A number written as 1.0 is not an integer here and gets the wrong kind
    // message.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= INT_MAX
                          : j.get<std::int64_t>() >= INT_MIN && j.get<std::int64_t>() <= INT_MAX;
    if (!fits) ctx.fail("integer " + j.dump() + " is outside the 32-bit range");
    // Past the range test the value fits a signed 64-bit integer whichever form it was held in.
    v = static_cast<int>(j.get<std::int64_t>());
    return;
  }
  detail::wrongKind(ctx, "an integer", j);
}

// The cursor passes the number in the type it was parsed as, and the lambda is instantiated for
// each such type. A floating or oversized number gives false, leaving `v` unchanged, so that load
// can word the error.
bool ValueTraits<int>::read(int& v, JsonCursor& text) {
  return text.number([&](auto n) {
    if constexpr (std::is_floating_point_v<decltype(n)>) {
      return false;
    } else {
      // in_range compares by value across signed and unsigned types, where a plain comparison
      // could convert a negative number to a huge one.
      if (!std::in_range<int>(n)) return false;
      v = static_cast<int>(n);
      return true;
    }
  });
}

Json ValueTraits<float>::save(const float& v, const SaveContext&) { return detail::saveFloat(v); }
void ValueTraits<float>::load(float& v, const Json& j, LoadContext& ctx) {
  v = detail::loadFloat(j, ctx);
}

bool ValueTraits<float>::read(float& v, JsonCursor& text) { return detail::readFloat(text, v); }

// Finite values are saved in full double precision, without the shortening that saveFloat applies.
Json ValueTraits<double>::save(const double& v, const SaveContext&) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return v;
}
void ValueTraits<double>::load(double& v, const Json& j, LoadContext& ctx) {
  if (j.is_number()) {
    v = j.get<double>();
    return;
  }
  // Numbers have already returned, so only the three names get through here, and going by way of a
  // float loses nothing.
  v = detail::loadFloat(j, ctx);
}

// Integers are accepted too, as in load, so 3 is a valid double.
bool ValueTraits<double>::read(double& v, JsonCursor& text) {
  return text.number([&](auto n) {
    v = static_cast<double>(n);
    return true;
  });
}

Json ValueTraits<Vec2>::save(const Vec2& v, const SaveContext&) {
  return Json::array({detail::saveFloat(v.x), detail::saveFloat(v.y)});
}
void ValueTraits<Vec2>::write(const Vec2& v, std::string& out, int) {
  const float f[2] = {v.x, v.y};
  detail::writeFloats(f, out);
}
void ValueTraits<Vec2>::load(Vec2& v, const Json& j, LoadContext& ctx) {
  // Loaded into a local array first, so a failure in the second number leaves the vector as it
  // was.
  float f[2] = {};
  detail::loadFloats(f, j, ctx, "an array of 2 numbers");
  v = {f[0], f[1]};
}
bool ValueTraits<Vec2>::read(Vec2& v, JsonCursor& text) {
  float f[2] = {};
  if (!detail::readFloats(f, text)) return false;
  v = {f[0], f[1]};
  return true;
}

Json ValueTraits<Vec3>::save(const Vec3& v, const SaveContext&) {
  return Json::array({detail::saveFloat(v.x), detail::saveFloat(v.y), detail::saveFloat(v.z)});
}
// Packs the members in the order that load and read unpack them; the three must stay in step.
void ValueTraits<Vec3>::write(const Vec3& v, std::string& out, int) {
  const float f[3] = {v.x, v.y, v.z};
  detail::writeFloats(f, out);
}
void ValueTraits<Vec3>::load(Vec3& v, const Json& j, LoadContext& ctx) {
  float f[3] = {};
  detail::loadFloats(f, j, ctx, "an array of 3 numbers");
  v = {f[0], f[1], f[2]};
}
bool ValueTraits<Vec3>::read(Vec3& v, JsonCursor& text) {
  float f[3] = {};
  if (!detail::readFloats(f, text)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}

Json ValueTraits<Quat>::save(const Quat& v, const SaveContext&) {
  return Json::array({detail::saveFloat(v.x), detail::saveFloat(v.y), detail::saveFloat(v.z),
                      detail::saveFloat(v.w)});
}
void ValueTraits<Quat>::write(const Quat& v, std::string& out, int) {
  const float f[4] = {v.x, v.y, v.z, v.w};
  detail::writeFloats(f, out);
}
void ValueTraits<Quat>::load(Quat& v, const Json& j, LoadContext& ctx) {
  if (j.is_object()) {
    // `euler` must be the only member: an object that mixes it with other keys is refused instead
    // of having them ignored.
    if (j.size() != 1 || !j.contains("euler"))
      ctx.fail("expected [x, y, z, w] or {\"euler\": [x, y, z]}");
    Vec3 e{};
    ctx.at("euler", [&] { ValueTraits<Vec3>::load(e, j["euler"], ctx); });
    v = euler(e);
    return;
  }
  float f[4] = {};
  detail::loadFloats(f, j, ctx, "[x, y, z, w] or {\"euler\": [x, y, z]}");
  // Takes the four numbers as x, y, z, w, the order that save and write use.
  v = quat(f[0], f[1], f[2], f[3]);
}
// Reads the array form only. An object does not start with '[', so it gives false and reaches load
// as JSON.
bool ValueTraits<Quat>::read(Quat& v, JsonCursor& text) {
  float f[4] = {};
  if (!detail::readFloats(f, text)) return false;
  v = quat(f[0], f[1], f[2], f[3]);
  return true;
}

Json ValueTraits<Color>::save(const Color& v, const SaveContext&) {
  return Json::array({detail::saveFloat(v.r), detail::saveFloat(v.g), detail::saveFloat(v.b),
                      detail::saveFloat(v.a)});
}
void ValueTraits<Color>::write(const Color& v, std::string& out, int) {
  const float f[4] = {v.r, v.g, v.b, v.a};
  detail::writeFloats(f, out);
}
void ValueTraits<Color>::load(Color& v, const Json& j, LoadContext& ctx) {
  // The alpha of 1 stands when only three numbers are given: [1, 0, 0] loads as 1, 0, 0, 1. Saving
  // writes four numbers, so the short form does not come back.
  float f[4] = {0, 0, 0, 1};
  detail::loadFloats(f, j, ctx, "a colour [r, g, b] or [r, g, b, a]", 3);
  v = {f[0], f[1], f[2], f[3]};
}
bool ValueTraits<Color>::read(Color& v, JsonCursor& text) {
  // Must match the defaults and the minimum in load, or a colour would depend on which path read
  // it.
  float f[4] = {0, 0, 0, 1};
  if (!detail::readFloats(f, text, 3)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

void ValueTraits<KeyCode>::load(KeyCode& v, const Json& j, LoadContext& ctx) {
  if (!j.is_string()) detail::wrongKind(ctx, "a key name", j);
  const auto& name = j.get_ref<const std::string&>();
  const auto key = keyFromName(name);
  if (!key) {
    // The list of names is built only on failure, to suggest the nearest. It walks the codes from
    // 0 up to Count, so they have to be contiguous.
    std::vector<std::string> names;
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
      names.emplace_back(keyName(static_cast<KeyCode>(k)));
    ctx.fail("unknown key " + quoteShort(name) + nearestNote(name, names));
  }
  v = *key;
}

}  // namespace engine
