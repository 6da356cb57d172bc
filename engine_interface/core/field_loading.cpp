// Loading stored fields from a scene's text and from the copy kept of that
// reading (field_loading.hpp); the JSON form is field_holders.cpp's.
#include "engine_interface/core/field_loading.hpp"

#include <algorithm>

#include "engine_interface/core/json_cursor.hpp"
#include "engine_interface/core/json_quick_parse.hpp"

namespace engine {

namespace {

bool readFields(const FieldOwner& owner, JsonCursor& text, LoadContext& ctx, LoadedFields& loaded);

// Reads the value at `text` into the field `f` in place, when its kind can:
// numbers and their arrays by the kind's `read`, a holder's object member by
// member. Numbers are never refused by a field's `finite` option, so only its
// limit is checked. `read` is false when it cannot, with the cursor where it
// was; `plain` false when the text is not plain.
struct InPlace {
  bool read = false;
  bool plain = true;
};
InPlace readInPlace(const FieldInfo& f, const FieldOwner& owner, const std::string& key,
                    JsonCursor& text, LoadContext& ctx, LoadedFields& loaded) {
  void* value = f.in(owner.address);
  if (const HolderInfo* holder = f.kind->holder(); holder && text.peek() == '{') {
    LoadedMember member{key, &f, nullptr, {}, {}};
    if (!readFields(FieldOwner::of(*holder, value), text, ctx, member.members))
      return {false, false};
    loaded.push_back(std::move(member));
    return {true, true};
  }
  const JsonCursor start = text;
  if (!f.kind->read || !f.kind->read(value, text)) {
    text = start;
    return {};
  }
  if (f.options.limit) f.kind->checkLimit(value, *f.options.limit, ctx);
  loaded.push_back({key, &f, f.kind->duplicate(value), {}, {}});
  return {true, true};
}

// The object at `text`, each member read in place when its field's kind can,
// otherwise parsed on its own and loaded as JSON.
bool readFields(const FieldOwner& owner, JsonCursor& text, LoadContext& ctx, LoadedFields& loaded) {
  if (!text.take('{')) return false;
  if (text.take('}')) return true;
  bool plain = true;
  do {
    std::string key;
    if (text.peek() != '"' || !text.string(key) || !text.take(':') ||
        std::any_of(loaded.begin(), loaded.end(), [&](const auto& m) { return m.key == key; }))
      return false;
    ctx.at(key, [&] {
      if (const FieldInfo* f = owner.stored(key)) {
        const InPlace in = readInPlace(*f, owner, key, text, ctx, loaded);
        if (in.read || !in.plain) {
          plain = in.plain;
          return;
        }
      }
      text.skipSpace();
      const char* from = text.position();
      std::optional<Json> value;
      if (text.skipValue(kQuickParseDepth))
        value = quickParseJson(
            std::string_view(from, static_cast<std::size_t>(text.position() - from)));
      if (!value) {
        plain = false;
        return;
      }
      loadField(owner, key, *value, ctx);
      loaded.push_back({key, nullptr, nullptr, std::move(*value), {}});
    });
    if (!plain) return false;
  } while (text.take(','));
  return text.take('}');
}

void loadKept(const FieldOwner& owner, const LoadedFields& kept, LoadContext& ctx) {
  for (const LoadedMember& m : kept) {
    if (m.value) {
      m.field->kind->copy(m.field->in(owner.address), m.value.get());
    } else if (m.field) {
      ctx.at(m.key, [&] {
        loadKept(FieldOwner::of(*m.field->kind->holder(), m.field->in(owner.address)), m.members,
                 ctx);
      });
    } else {
      ctx.at(m.key, [&] { loadField(owner, m.key, m.json, ctx); });
    }
  }
}

}  // namespace

bool loadStoredFields(const FieldOwner& owner, const StoredFields& from, LoadContext& ctx) {
  if (from.json) {
    loadFields(owner, *from.json, ctx);
    return true;
  }
  if (from.kept) {
    loadKept(owner, *from.kept, ctx);
    return true;
  }
  JsonCursor c(from.text);
  if (!readFields(owner, c, ctx, *from.reading)) return false;
  c.skipSpace();
  return c.atEnd();
}

}  // namespace engine
