/*
 * Looks up registered types, their fields and methods by name, and words the errors of a failed
 * load. Type records are linked by their base pointers: lookups walk from the derived class
 * upwards, while the full field list is built from the base down. The registry keeps only pointers
 * to those records, in registration order. A name that matches nothing can go through the
 * edit-distance search, whose result is wrapped as a note for the message.
 */
#include "engine_interface/core/reflect.hpp"

#include <algorithm>

#include "engine_interface/core/json_text.hpp"
#include "engine_interface/core/quote.hpp"

namespace engine {

// Escapes in one pass over the key, so the '~' it writes is never escaped again: key "a/b~c"
// appends "/a~1b~0c".
std::string pointerTo(std::string_view pointer, std::string_view key) {
  std::string p(pointer);
  p += '/';
  for (char c : key) {
    if (c == '~')
      p += "~0";
    else if (c == '/')
      p += "~1";
    else
      p += c;
  }
  return p;
}

// The indices always lie below the pointer text, because at(key) folds pending ones into the
// pointer before adding its key. Pointer "/nodes" with indices 3 and 0 gives "/nodes/3/0".
std::string LoadContext::where() const {
  std::string p = pointer;
  for (std::size_t i : indices) p = pointerTo(p, std::to_string(i));
  return p;
}

void LoadContext::fail(const std::string& what) const {
  // The whole pointer is kept for the place lookup; only the copy shown in the message is cut. An
  // empty pointer means the document itself and is shown as "/".
  const std::string p = where();
  std::string at = p.empty() ? std::string("/") : cutShort(p, kPointerShown);
  if (const auto place = placeOfPointer(text, p))
    at +=
        " (line " + std::to_string(place->line) + ", column " + std::to_string(place->column) + ")";
  throw LoadError(file + ": at " + at + ": " + what);
}

namespace detail {

// Depth counts open '<' and '(' so that a "::" inside them is passed over. In
// "engine::PerSlot<glm::vec3>" the first "::" sets start to 8, the second sits at depth 1, and the
// result is "PerSlot<glm::vec3>". The result is a view into `spelled` and lives no longer than its
// text.
std::string_view unqualifiedName(std::string_view spelled) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < spelled.size(); ++i) {
    const char c = spelled[i];
    if (c == '<' || c == '(') {
      ++depth;
    } else if (c == '>' || c == ')') {
      --depth;
    } else if (depth == 0 && spelled.substr(i, 2) == "::") {
      start = i + 2;
      ++i;
    }
  }
  return spelled.substr(start);
}

std::string_view templateName(std::string_view spelled) {
  const std::string_view name = unqualifiedName(spelled);
  // For a name without '<', find gives npos and substr keeps it whole.
  return name.substr(0, name.find('<'));
}

}  // namespace detail

std::string describeKind(const ValueKind& kind) {
  if (const ValueKind* element = kind.element()) return "array of " + describeKind(*element);
  if (const HolderInfo* holder = kind.holder()) return holder->name;
  return kind.refersTo.empty() ? kind.name : kind.name + " to " + kind.refersTo;
}

const FieldInfo* HolderInfo::find(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

// The pointers refer into the `fields` vectors of the type records, so they hold only while no
// field is added to those types.
std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const FieldInfo*> out = base ? base->allFields() : std::vector<const FieldInfo*>{};
  for (const FieldInfo& f : fields) out.push_back(&f);
  return out;
}

// The most derived class is searched first, so its field hides a base field of the same name,
// though allFields lists both.
const FieldInfo* TypeInfo::findField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (const FieldInfo* f = t->find(field)) return f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

std::vector<std::string_view> TypeInfo::frameCallbackNames() const {
  std::vector<std::string_view> out;
  // The index doubles as the enum value, so kFrameCallbackNames must stay in the order of
  // FrameCallback.
  for (std::size_t i = 0; i < kFrameCallbackNames.size(); ++i)
    if (implements(static_cast<FrameCallback>(i))) out.push_back(kFrameCallbackNames[i]);
  return out;
}

// A type counts as derived from itself. Types are compared by address, which relies on one
// TypeInfo per class, as typeOf provides.
bool TypeInfo::derivesFrom(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  for (const TypeInfo* t : types_)
    if (t->name == name) return t;
  return nullptr;
}

// The first type registered under a name wins and a later one is ignored. Only the address is
// stored, so the type must outlive its use through the registry.
void TypeRegistry::add(const TypeInfo& type) {
  if (!find(type.name)) types_.push_back(&type);
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const TypeInfo* t : types_) out.push_back(t->name);
  std::sort(out.begin(), out.end());
  return out;
}

std::string TypeRegistry::nearest(std::string_view name) const {
  // names() is sorted and a tie never replaces the best so far, so equal distances give the
  // alphabetically first name whatever the registration order.
  return nearestName(name, names());
}

// Bounded in cost whatever the input: both sides are cut to kCompared
// characters (a 10 MB name costs no more than a short one), a candidate whose
// length alone puts it past the best so far is skipped, and a row of the
// distance table that is already past the best ends that candidate. Two
// neighbours swapped count as one edit, so "spcae" is nearer "space" than
// "scale". Only a candidate within a third of the name's length (at least
// one edit) is near enough to suggest.
std::string nearestName(std::string_view name, const std::vector<std::string>& candidates) {
  constexpr std::size_t kCompared = 64;
  const std::string_view a = name.substr(0, kCompared);
  // Three rows of the table: two back, one back and the current one.
  std::vector<std::size_t> before(kCompared + 1), last(kCompared + 1), row(kCompared + 1);
  const auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  };
  // Edit distance between `a` and `b`, or `bound` as soon as the distance cannot be below it.
  const auto distance = [&](std::string_view b, std::size_t bound) {
    for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
      row[0] = i;
      std::size_t rowBest = row[0];
      for (std::size_t j = 1; j <= b.size(); ++j) {
        row[j] = std::min(
            {last[j] + 1, row[j - 1] + 1, last[j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
        if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
          row[j] = std::min(row[j], before[j - 2] + 1);
        rowBest = std::min(rowBest, row[j]);
      }
      // Stopping here is sound even with swaps: a swap reads two rows back at cost 1, and a value
      // there under bound - 1 would already have put this row under the bound.
      if (rowBest >= bound) return bound;
      // Rotates the rows: the current one becomes `last`, and the oldest becomes scratch space to
      // overwrite. After the loop `last` therefore holds the final row.
      std::swap(before, last);
      std::swap(last, row);
    }
    return last[b.size()];
  };
  const std::size_t nearEnough = std::max<std::size_t>(1, a.size() / 3);
  std::string best;
  // One more than the accepted distance, since a candidate must be strictly below it. A 9-letter
  // name allows 3 edits, so the search starts at 4.
  std::size_t bestDistance = nearEnough + 1;
  for (const std::string& c : candidates) {
    const std::string_view b = std::string_view(c).substr(0, kCompared);
    // Each edit changes the length by at most one, so the gap is a lower bound on the distance.
    // The sizes are unsigned, hence the smaller is taken from the larger.
    const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (gap >= bestDistance) continue;
    const std::size_t d = distance(b, bestDistance);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

std::string nearestNote(const std::string& nearest) {
  return nearest.empty() ? "" : " (nearest: " + quoteShort(nearest) + ")";
}

std::string nearestNote(std::string_view name, const std::vector<std::string>& candidates) {
  return nearestNote(nearestName(name, candidates));
}

// --- method arguments ---

float methodArgAsFloat(const MethodArg& a) {
  // Text is not parsed: an argument holding "2.5" matches neither alternative and falls through to
  // 0.
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  return 0.0f;
}

int methodArgAsInt(const MethodArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return toInt(*f);
  return 0;
}

std::string methodArgAsString(const MethodArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* i = std::get_if<int>(&a)) return formatInt(*i);
  if (auto* f = std::get_if<float>(&a)) return formatFloat(*f);
  return "";
}

}  // namespace engine
