// The stored fields of holders and components as a whole (declared in
// field_values.hpp): loaded member by member by name, read in place from a
// scene's text where a value kind can, saved in declaration order.
#include <algorithm>
#include <string>
#include <vector>

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/field_values.hpp"
#include "engine_interface/core/json_quick_parse.hpp"
#include "engine_interface/core/quote.hpp"

namespace engine {

namespace {
const FieldInfo* fieldNamed(const std::vector<const FieldInfo*>& fields, const std::string& key) {
  const auto named = std::find_if(fields.begin(), fields.end(),
                                  [&](const FieldInfo* f) { return f->name == key; });
  return named != fields.end() ? *named : nullptr;
}

// Loads `value` into the field named `key` among `fields`.
void loadMember(const std::string& ownerName, const std::vector<const FieldInfo*>& fields,
                void* owner, const std::string& key, const Json& value, LoadContext& ctx) {
  const FieldInfo* named = fieldNamed(fields, key);
  if (!named) {
    std::vector<std::string> names;
    for (const FieldInfo* f : fields) names.push_back(f->name);
    ctx.fail("unknown field " + quoteShort(key) + " of " + ownerName +
             (names.empty() ? " (it has no fields)" : nearestNote(key, names)));
  }
  const FieldInfo& f = *named;
  if (!f.options.stored) ctx.fail("field \"" + key + "\" of " + ownerName + " is not stored");
  detail::checkFieldValue(f.options, value, ctx);
  f.kind->load(f.in(owner), value, ctx);
  if (f.options.limit) f.kind->checkLimit(f.in(owner), *f.options.limit, ctx);
}

// Loads each member of `j` into the field of that name among `fields`.
void loadFields(const std::string& ownerName, const std::vector<const FieldInfo*>& fields,
                void* owner, const Json& j, LoadContext& ctx) {
  if (!j.is_object())
    detail::wrongKind(ctx, ("an object with the fields of " + ownerName).c_str(), j);
  for (const auto& item : j.items())
    ctx.at(item.key(),
           [&] { loadMember(ownerName, fields, owner, item.key(), item.value(), ctx); });
}

std::vector<const FieldInfo*> fieldsOf(const HolderInfo& info) {
  std::vector<const FieldInfo*> fields;
  for (const FieldInfo& f : info.fields) fields.push_back(&f);
  return fields;
}

const FieldInfo* storedField(const std::vector<const FieldInfo*>& fields, const std::string& key) {
  const FieldInfo* named = fieldNamed(fields, key);
  return named && named->options.stored ? named : nullptr;
}

void readFields(const std::string& ownerName, const std::vector<const FieldInfo*>& fields,
                void* owner, JsonCursor& text, LoadContext& ctx, LoadedFields& loaded);

// Reads the value at `text` into the field `f` in place, when its kind can:
// numbers and their arrays by the kind's `read`, a holder's object member by
// member (a holder kind loads as loadHolderFields). False when it cannot,
// with the cursor where it was. Numbers are never refused by a field's
// `finite` option, so only its limit is checked.
bool readInPlace(const FieldInfo& f, void* owner, const std::string& key, JsonCursor& text,
                 LoadContext& ctx, LoadedFields& loaded) {
  void* value = f.in(owner);
  if (const HolderInfo* holder = f.kind->holder(); holder && text.peek() == '{') {
    LoadedMember member{key, &f, nullptr, {}, {}};
    readFields(holder->name, fieldsOf(*holder), value, text, ctx, member.members);
    loaded.push_back(std::move(member));
    return true;
  }
  const JsonCursor start = text;
  if (!f.kind->read || !f.kind->read(value, text)) {
    text = start;
    return false;
  }
  if (f.options.limit) f.kind->checkLimit(value, *f.options.limit, ctx);
  loaded.push_back({key, &f, f.kind->duplicate(value), {}, {}});
  return true;
}

// loadFields over the object at `text`: each value read in place when its
// field's kind can, otherwise parsed on its own and loaded as JSON.
void readFields(const std::string& ownerName, const std::vector<const FieldInfo*>& fields,
                void* owner, JsonCursor& text, LoadContext& ctx, LoadedFields& loaded) {
  if (!text.take('{')) throw NotPlainJson();
  if (text.take('}')) return;
  do {
    std::string key;
    if (text.peek() != '"' || !text.string(key) || !text.take(':') ||
        std::any_of(loaded.begin(), loaded.end(), [&](const auto& m) { return m.key == key; }))
      throw NotPlainJson();
    ctx.at(key, [&] {
      const FieldInfo* f = storedField(fields, key);
      if (f && readInPlace(*f, owner, key, text, ctx, loaded)) return;
      text.skipSpace();
      const char* from = text.position();
      if (!text.skipValue(kQuickParseDepth)) throw NotPlainJson();
      auto value =
          quickParseJson(std::string_view(from, static_cast<std::size_t>(text.position() - from)));
      if (!value) throw NotPlainJson();
      loadMember(ownerName, fields, owner, key, *value, ctx);
      loaded.push_back({key, nullptr, nullptr, std::move(*value), {}});
    });
  } while (text.take(','));
  if (!text.take('}')) throw NotPlainJson();
}

void loadFieldsText(const std::string& ownerName, const std::vector<const FieldInfo*>& fields,
                    void* owner, std::string_view text, LoadContext& ctx, LoadedFields& loaded) {
  JsonCursor c(text);
  readFields(ownerName, fields, owner, c, ctx, loaded);
  c.skipSpace();
  if (!c.atEnd()) throw NotPlainJson();
}

void loadFieldsAgain(const std::string& ownerName, const std::vector<const FieldInfo*>& fields,
                     void* owner, const LoadedFields& loaded, LoadContext& ctx) {
  for (const LoadedMember& m : loaded) {
    if (m.value) {
      m.field->kind->copy(m.field->in(owner), m.value.get());
    } else if (m.field) {
      const HolderInfo& holder = *m.field->kind->holder();
      ctx.at(m.key, [&] {
        loadFieldsAgain(holder.name, fieldsOf(holder), m.field->in(owner), m.members, ctx);
      });
    } else {
      ctx.at(m.key, [&] { loadMember(ownerName, fields, owner, m.key, m.json, ctx); });
    }
  }
}
}  // namespace

Json saveHolderFields(const HolderInfo& info, const void* owner, const SaveContext& ctx) {
  Json out = Json::object();
  for (const FieldInfo& f : info.fields)
    if (f.options.stored) out[f.name] = f.kind->save(f.in(owner), ctx);
  return out;
}

void loadHolderFields(const HolderInfo& info, void* owner, const Json& j, LoadContext& ctx) {
  loadFields(info.name, fieldsOf(info), owner, j, ctx);
}

void loadHolderFieldsText(const HolderInfo& info, void* owner, std::string_view text,
                          LoadContext& ctx, LoadedFields& loaded) {
  loadFieldsText(info.name, fieldsOf(info), owner, text, ctx, loaded);
}

void loadHolderFields(const HolderInfo& info, void* owner, const LoadedFields& loaded,
                      LoadContext& ctx) {
  loadFieldsAgain(info.name, fieldsOf(info), owner, loaded, ctx);
}

Json saveComponentFields(const Component& component, const SaveContext& ctx) {
  Json out = Json::object();
  for (const FieldInfo* f : component.type().allFields())
    if (f->options.stored) out[f->name] = f->kind->save(f->in(&component), ctx);
  return out;
}

void loadComponentFields(Component& component, const Json& j, LoadContext& ctx) {
  loadFields(component.type().name, component.type().allFields(), static_cast<void*>(&component), j,
             ctx);
}

void loadComponentFieldsText(Component& component, std::string_view text, LoadContext& ctx,
                             LoadedFields& loaded) {
  loadFieldsText(component.type().name, component.type().allFields(),
                 static_cast<void*>(&component), text, ctx, loaded);
}

void loadComponentFields(Component& component, const LoadedFields& loaded, LoadContext& ctx) {
  loadFieldsAgain(component.type().name, component.type().allFields(),
                  static_cast<void*>(&component), loaded, ctx);
}

void remapHolderFields(const HolderInfo& info, void* owner, const RefRemap& map) {
  for (const FieldInfo& f : info.fields) f.kind->remap(f.in(owner), map);
}

}  // namespace engine
