/*
 * Turns the type and asset registries into the text printed by --types and --describe. A name is
 * looked up first as a component type and then as an asset kind; the match is created once,
 * outside any scene, and its fields are saved to JSON to learn their defaults. A recursive lister
 * then writes the fields with those defaults and their limits. The registries must be filled
 * first, which tellAbout does before it asks for either text.
 */
#include "apps/scene_runner/catalogue.hpp"

#include <cmath>
#include <cstdio>
#include <memory>

#include "apps/scene_runner/all_types.hpp"
#include "engine_interface/core/asset.hpp"
#include "engine_interface/core/component.hpp"
#include "engine_interface/core/maths.hpp"

namespace runner {

namespace {

constexpr const char* kFieldsHeading = "Stored fields (name: kind = default, limits):\n";

// Limits go through the same JSON writer as the defaults, so both show numbers in one form.
std::string number(double v) { return engine::Json(v).dump(); }

// Each part brings its own leading comma, so the result can follow a field's kind or default
// directly and is empty for a field without limits.
std::string limitsOf(const engine::FieldOptions& options) {
  std::string out;
  if (const auto& limit = options.limit) {
    // An infinite minimum means that only the upper bound was set, so just that one is shown.
    if (std::isinf(limit->min))
      out += ", at most " + number(limit->max);
    else
      out += ", from " + number(limit->min) + " to " + number(limit->max);
  }
  if (options.finite) out += ", finite";
  if (const auto& range = options.range)
    out += ", slider from " + number(range->first) + " to " + number(range->second);
  if (options.isPrivate) out += ", private";
  return out;
}

// The members of a holder kind, or of an array's holder elements, below its
// field.
const engine::HolderInfo* membersOf(const engine::ValueKind& kind) {
  // Recurses so that an array of arrays of holders still leads to the innermost holder's members;
  // a kind with no holder at the end gives null.
  if (const engine::ValueKind* element = kind.element()) return membersOf(*element);
  return kind.holder();
}

// Appends one line per stored field to out and recurses into holders, two spaces deeper each time.
// A null defaults leaves out the " = value" part; so does a field missing from it.
void listFields(const std::vector<const engine::FieldInfo*>& fields, const engine::Json* defaults,
                int indent, std::string& out) {
  for (const engine::FieldInfo* f : fields) {
    if (!f->options.stored) continue;
    out.append(static_cast<std::size_t>(indent), ' ');
    out += f->name + ": " + engine::describeKind(*f->kind);
    // A holder's default shows member by member below it.
    if (defaults && defaults->contains(f->name) && !f->kind->holder())
      out += " = " + (*defaults)[f->name].dump();
    out += limitsOf(f->options) + "\n";
    if (const engine::HolderInfo* members = membersOf(*f->kind)) {
      // The recursive call takes pointers, while a holder keeps its fields by value; these point
      // into the holder's own list and are used only during that call.
      std::vector<const engine::FieldInfo*> inner;
      for (const engine::FieldInfo& m : members->fields) inner.push_back(&m);
      // An array's elements have no default of their own to show.
      const engine::Json* memberDefaults =
          defaults && f->kind->holder() && defaults->contains(f->name) ? &(*defaults)[f->name]
                                                                       : nullptr;
      listFields(inner, memberDefaults, indent + 2, out);
    }
  }
}

// Saving a field that refers to a node or component needs a way to write its path. The objects
// described here are in no scene, so both callbacks return an empty path.
engine::SaveContext plainPaths() {
  engine::SaveContext paths;
  paths.nodePath = [](const engine::Node&) { return std::string(); };
  paths.componentPath = [](const engine::Component&) { return std::string(); };
  return paths;
}

const char* argumentOf(engine::ArgKind kind) {
  switch (kind) {
    case engine::ArgKind::None:
      return "";
    case engine::ArgKind::Float:
      return "float";
    case engine::ArgKind::Int:
      return "int";
    case engine::ArgKind::String:
      return "string";
  }
  // Reached only for a value outside the enumerators; without a default label, compilers can warn
  // when a new kind is not handled above.
  return "";
}

// The frame callbacks line. The registry does not record yet which callbacks
// a type implements; this is the one place that will read them.
std::string frameCallbacks(const engine::TypeInfo& type) {
  const std::vector<std::string_view> names = type.frameCallbackNames();
  if (names.empty()) return "Frame callbacks: none\n";
  std::string out = "Frame callbacks (in frame order):";
  for (std::string_view name : names) out.append(" ").append(name);
  return out + "\n";
}

// Defaults come from a freshly created instance, so they are what the type's own initialisers
// give. A type without a create function has no instance to read, and its fields are listed
// without defaults.
std::string describeComponent(const engine::TypeInfo& type) {
  std::string out = type.name + ": a component type";
  if (type.base) out += ", derived from " + type.base->name + " (whose fields come first)";
  out += "\n";
  engine::Json defaults;
  if (type.create) {
    // Read through the type's own fields: a component made outside a scene
    // has no type of its own yet.
    const std::unique_ptr<engine::Component> fresh = type.create();
    const engine::SaveContext paths = plainPaths();
    for (const engine::FieldInfo* f : type.allFields())
      if (f->options.stored)
        defaults[f->name] = f->kind->save(f->in(static_cast<const void*>(fresh.get())), paths);
  } else {
    out += "(cannot be created by a scene file: only its derived types can)\n";
  }
  out += kFieldsHeading;
  listFields(type.allFields(), type.create ? &defaults : nullptr, 2, out);
  out += "Methods (for \"call\" actions and widget bindings):\n";
  // Goes from the type up to its bases, so its own methods come before inherited ones, the reverse
  // of the field order. A name registered at two levels is listed twice.
  for (const engine::TypeInfo* t = &type; t; t = t->base)
    for (const engine::MethodInfo& m : t->methods)
      out += "  " + m.name + "(" + argumentOf(m.arg) + ")\n";
  return out + frameCallbacks(type);
}

std::string describeAsset(const engine::AssetKind& kind) {
  std::string out = kind.name + ": an asset kind\n";
  const std::unique_ptr<engine::Asset> fresh = kind.create();
  // The cast to void gives the address of the complete object, whatever asset class the pointer
  // was declared with, and the fields are read from there.
  const engine::Json defaults =
      engine::saveHolderFields(*kind.fields, dynamic_cast<const void*>(fresh.get()), plainPaths());
  std::vector<const engine::FieldInfo*> fields;
  for (const engine::FieldInfo& f : kind.fields->fields) fields.push_back(&f);
  out += kFieldsHeading;
  listFields(fields, &defaults, 2, out);
  return out;
}

}  // namespace

std::string typeList() {
  std::string out = "Component types:\n";
  for (const std::string& name : engine::TypeRegistry::global().names()) out += "  " + name + "\n";
  out += "Asset kinds:\n";
  for (const std::string& name : engine::AssetRegistry::global().names()) out += "  " + name + "\n";
  return out;
}

std::string describeType(std::string_view name) {
  if (const engine::TypeInfo* type = engine::TypeRegistry::global().find(name))
    return describeComponent(*type);
  if (const engine::AssetKind* kind = engine::AssetRegistry::global().find(name))
    return describeAsset(*kind);
  // Both kinds of name go into one list, so the suggestion for a mistyped name can come from
  // either.
  std::vector<std::string> names = engine::TypeRegistry::global().names();
  for (const std::string& kind : engine::AssetRegistry::global().names()) names.push_back(kind);
  throw UsageError("--describe: no component type or asset kind " + engine::quoteShort(name) +
                   engine::nearestNote(name, names) + "; --types lists them");
}

void tellAbout(const RunOptions& o) {
  registerAllTypes();
  // The whole text is built before printing, so an unknown name throws without leaving partial
  // output.
  const std::string text = o.listTypes ? typeList() : describeType(*o.describe);
  std::fputs(text.c_str(), stdout);
}

}  // namespace runner
