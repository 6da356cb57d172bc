/*
 * Resolves a field path to a typed address inside a live component, then reads or writes the value
 * there as JSON. Both get and set go through find, which walks the path afresh on each call, so no
 * address is kept while the scene changes. References become paths on the way out through
 * pathWriter and objects again on the way in through referenceReader. shownFields needs no path:
 * it walks the component's own fields and saves each shown one.
 */
#include "engine_interface/files/panel.hpp"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/scene_paths.hpp"

namespace engine {

namespace {

std::vector<std::string> fieldNames(const std::vector<const FieldInfo*>& fields) {
  std::vector<std::string> names;
  for (const FieldInfo* f : fields) names.push_back(f->name);
  return names;
}

const Limit* limitOf(const FieldInfo& f) { return f.options.limit ? &*f.options.limit : nullptr; }

[[noreturn]] void failAt(std::string_view path, const std::string& what) {
  throw PanelError(cutShort(path, 120) + ": " + what);
}

// References read as the paths that name exactly their objects.
SaveContext pathWriter(const Scene& scene) {
  // Both callbacks share one writer, which keeps the sibling ordinals it has counted, so a context
  // serves one reading and must not outlast a change to the tree.
  const auto writer = std::make_shared<PathWriter>(scene.root());
  SaveContext ctx;
  ctx.nodePath = [writer](const Node& n) { return writer->node(n).path; };
  ctx.componentPath = [writer](const Component& c) { return writer->component(c).path; };
  return ctx;
}

LoadContext referenceReader(const Scene& scene) {
  LoadContext ctx;
  const Node& root = scene.root();
  ctx.findNode = [&root](std::string_view path) { return findNodeAt(root, path); };
  // The wanted type is ignored here: the type named in the text alone decides.
  ctx.findComponent = [&root](std::string_view text, const std::type_info&) {
    return findComponentAt(root, text);
  };
  ctx.findAsset = [&scene](std::string_view name, const std::type_info& wanted) {
    return scene.findAsset(name, wanted);
  };
  ctx.nearestNodePath = [&root](std::string_view path) { return nearestNodePath(root, path); };
  return ctx;
}

}  // namespace

Panel::Target Panel::find(std::string_view path) const {
  const auto parts = splitComponentPath(path);
  // A path without a colon leaves the list empty and fails with the same message as one without a
  // field.
  const auto names = parts ? splitAtDots(parts->type) : std::vector<std::string_view>{};
  if (names.size() < 2) failAt(path, "expected \"node/path:Type.field\"");
  if (!engine_.hasScene()) failAt(path, "no scene is loaded");
  const Node& root = engine_.activeScene().root();

  const Node* node = findNodeAt(root, parts->node);
  if (!node)
    failAt(path, "no node at path " + quoteShort(parts->node) +
                     nearestNote(nearestNodePath(root, parts->node)));
  const TypeRegistry& registry = TypeRegistry::global();
  const TypeInfo* type = registry.find(names[0]);
  if (!type)
    failAt(path, "unknown component type " + quoteShort(names[0]) +
                     nearestNote(registry.nearest(names[0])));
  Component* component = findComponentOfType(*node, *type);
  if (!component)
    failAt(path, "node " + quoteShort(parts->node) + " has no " + type->name + " component");

  // The path may name a base type, so fields are looked up on the component's actual type.
  const TypeInfo& actual = component->type();
  const FieldInfo* field = actual.findField(names[1]);
  if (!field)
    failAt(path, "unknown field " + quoteShort(names[1]) + " of " + actual.name +
                     nearestNote(names[1], fieldNames(actual.allFields())));
  Target t{component, field->in(static_cast<void*>(component)), field->kind, &field->options,
           limitOf(*field)};
  std::string reached = std::string(names[0]) + "." + std::string(names[1]);

  // For "Ground:Slope.keys.0.value" the loop starts at the array keys; "0" moves to its first
  // element and "value" to that element's field.
  for (std::size_t i = 2; i < names.size(); ++i) {
    const std::string name(names[i]);
    if (const HolderInfo* holder = t.kind->holder()) {
      const FieldInfo* f = holder->find(name);
      if (!f) {
        std::vector<const FieldInfo*> fields;
        for (const FieldInfo& g : holder->fields) fields.push_back(&g);
        failAt(path, "unknown field " + quoteShort(name) + " of " + holder->name +
                         nearestNote(name, fieldNames(fields)));
      }
      t = {t.owner, f->in(t.value), f->kind, &f->options, limitOf(*f)};
    } else if (const ValueKind* element = t.kind->element()) {
      const std::size_t length = t.kind->length(t.value);
      // isIndex comes first, so stoul sees one to nine digits and cannot throw; with length 3, "3"
      // is refused.
      if (!isIndex(name) || std::stoul(name) >= length)
        failAt(path, quoteShort(name) + " is not an index of " + reached + ", an array of length " +
                         std::to_string(length));
      // An element has no options of its own, so set skips the option check for it, but the
      // array's limit still applies.
      t = {t.owner, t.kind->at(t.value, std::stoul(name)), element, nullptr, t.limit};
    } else {
      failAt(path, reached + " (" + t.kind->name + ") has no part " + quoteShort(name));
    }
    reached += "." + name;
  }
  return t;
}

Json Panel::get(std::string_view path) const {
  const Target t = find(path);
  return t.kind->save(t.value, pathWriter(engine_.activeScene()));
}

void Panel::set(std::string_view path, const Json& value) {
  LoadContext where;
  where.file = std::string(path);
  try {
    set(path, value, where);
  } catch (const LoadError& e) {
    // A path error is already a PanelError and passes this handler untouched.
    throw PanelError(e.what());
  }
}

void Panel::set(std::string_view path, const Json& value, const LoadContext& where) {
  const Target t = find(path);
  // Only the file and pointer come from `where`; references resolve in the active scene.
  LoadContext ctx = referenceReader(engine_.activeScene());
  ctx.file = where.file;
  ctx.pointer = where.pointer;
  if (t.options) detail::checkFieldValue(*t.options, value, ctx);
  t.kind->assign(t.value, value, ctx, t.limit);
  // Reached only when nothing above threw, so a refused value does not count as a write.
  ++t.owner->fieldWrites_;
}

std::vector<PanelField> Panel::shownFields(const Component& component) const {
  std::vector<PanelField> out;
  const SaveContext ctx = pathWriter(component.node().scene());
  // The lambda takes itself as `self` to recurse. A hidden holder hides everything in it, while an
  // array stays one entry; the prefix grows from "curve." to "curve.show.".
  const auto add = [&](auto& self, const FieldInfo& f, const void* owner,
                       const std::string& prefix) -> void {
    if (f.options.hidden) return;
    const void* value = f.in(owner);
    if (const HolderInfo* holder = f.kind->holder()) {
      for (const FieldInfo& inner : holder->fields) self(self, inner, value, prefix + f.name + ".");
      return;
    }
    out.push_back({prefix + f.name, f.kind->name, f.options.range, f.kind->save(value, ctx)});
  };
  for (const FieldInfo* f : component.type().allFields())
    add(add, *f, static_cast<const void*>(&component), "");
  return out;
}

}  // namespace engine
