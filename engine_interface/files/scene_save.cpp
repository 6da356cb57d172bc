// Writing a running scene in the scene-file format (declared in scene_file.hpp).
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_interface/core/json_text.hpp"
#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "engine_interface/files/scene_paths.hpp"

namespace engine {

namespace {

// Writes a scene, noting what will not reload as it was: references whose
// path names another object or none, components whose type name another
// class took, assets that cannot be written or named apart.
class SceneWriter {
 public:
  // The `true` makes the path writer count the siblings that reach the file: of two nodes named
  // "Bone" with the first pending destruction, the other is written as "Bone", not "Bone[1]".
  SceneWriter(const Scene& scene, std::vector<std::string>& warnings)
      : scene_(scene), warnings_(warnings), paths_(scene.root(), true) {
    // Both callbacks hold `this`, so the writer has to stay where it was constructed. A path asked
    // for through refs_ passes noted(), which is how misses are counted.
    refs_.nodePath = [this](const Node& n) { return noted(paths_.node(n)); };
    refs_.componentPath = [this](const Component& c) { return noted(paths_.component(c)); };
  }

  // Streams the document in writeJson's layout: fields whose kind writes
  // itself (numbers, vectors, arrays of them) go straight to text, so a take
  // costs no JSON value per number; everything else goes through its saved
  // JSON value.
  std::string scene() {
    out_ += "{\n  \"name\": " + Json(scene_.name()).dump() + ",\n  \"assets\": ";
    writeJsonAt(assets(), 2, false, out_);
    out_ += ",\n  \"nodes\": ";
    std::vector<const Node*> nodes;
    for (const Node* n : scene_.rootNodes())
      if (!n->destroyRequested()) nodes.push_back(n);
    list(nodes, 2, &SceneWriter::node);
    out_ += "\n}\n";
    // Has to follow both lists, since fields of assets and of components alike can add misses.
    warnMisses();
    // Moving empties the member, so a writer serves for one document.
    return std::move(out_);
  }

 private:
  void key(std::string_view name, int indent) {
    out_.append(static_cast<std::size_t>(indent), ' ');
    out_ += Json(name).dump();
    out_ += ": ";
  }

  // Calls the kind's `write` without testing for it, so T must be a type whose kind has one;
  // fields() makes that test for kinds it can't know beforehand.
  template <class T>
  void value(const T& v, int indent) {
    valueKind<T>().write(&v, out_, indent);
  }

  // An array of objects, one a line; "[]" when empty.
  template <class T, class F>
  void list(const std::vector<const T*>& items, int indent, F&& each) {
    // The text starts right after the key and ends without a newline, leaving separators to the
    // caller. The "nodes" list at indent 2 puts its nodes at 4, their members at 6 and their
    // components at 8.
    if (items.empty()) {
      out_ += "[]";
      return;
    }
    out_ += "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
      out_.append(static_cast<std::size_t>(indent + 2), ' ');
      (this->*each)(*items[i], indent + 2);
      out_ += i + 1 < items.size() ? ",\n" : "\n";
    }
    out_.append(static_cast<std::size_t>(indent), ' ');
    out_ += ']';
  }

  // Writes the members in the order of kNodeKeys, defaults included. Children come back here
  // through list(), so the recursion is as deep as the tree, and a node left out takes its whole
  // subtree with it.
  void node(const Node& n, int indent) {
    const int in = indent + 2;
    out_ += "{\n";
    key("name", in);
    out_ += Json(n.name()).dump() + ",\n";
    key("tag", in);
    out_ += Json(n.tag()).dump() + ",\n";
    key("active", in);
    value(n.activeSelf(), in);
    out_ += ",\n";
    key("position", in);
    value(n.localPosition(), in);
    out_ += ",\n";
    key("rotation", in);
    // Angles are kept as angles where the node has them, because a quaternion loses whole turns:
    // 730 degrees about an axis gives the same one as 10. The "euler" member is what planNode
    // looks for on reading.
    if (n.hasLocalEulerAngles()) {
      out_ += "{\n";
      key("euler", in + 2);
      value(n.localEulerAngles(), in + 2);
      out_ += '\n';
      out_.append(static_cast<std::size_t>(in), ' ');
      out_ += '}';
    } else {
      value(n.localRotation(), in);
    }
    out_ += ",\n";
    key("scale", in);
    value(n.localScale(), in);
    out_ += ",\n";
    key("components", in);
    std::vector<const Component*> components;
    for (const auto& c : n.components())
      if (!c->destroyRequested()) components.push_back(c.get());
    list(components, in, &SceneWriter::component);
    out_ += ",\n";
    key("children", in);
    std::vector<const Node*> children;
    for (const Node* child : n.children())
      if (!child->destroyRequested()) children.push_back(child);
    list(children, in, &SceneWriter::node);
    out_ += '\n';
    out_.append(static_cast<std::size_t>(indent), ' ');
    out_ += '}';
  }

  void component(const Component& c, int indent) {
    // Loading finds a type by name alone, so the name must lead back to this very TypeInfo, hence
    // the comparison of pointers. The component is written either way.
    if (TypeRegistry::global().find(c.typeName()) != &c.type())
      warnings_.push_back("a component on \"" + c.node().path() + "\" is saved as type " +
                          std::string(c.typeName()) + ", a name another class registered first");
    const int in = indent + 2;
    out_ += "{\n";
    key("type", in);
    out_ += Json(c.typeName()).dump() + ",\n";
    key("enabled", in);
    value(c.enabled(), in);
    out_ += ",\n";
    key("fields", in);
    fields(c, in);
    out_ += '\n';
    out_.append(static_cast<std::size_t>(indent), ' ');
    out_ += '}';
  }

  // Fields marked as not stored are left out. Both routes below write at the same indent, so the
  // caller need not know which was taken.
  void fields(const Component& c, int indent) {
    std::vector<const FieldInfo*> stored;
    for (const FieldInfo* f : c.type().allFields())
      if (f->options.stored) stored.push_back(f);
    // A name declared again by a derived class keeps its first place in the
    // JSON object; that rare case takes the JSON path.
    for (std::size_t i = 0; i < stored.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (stored[i]->name == stored[j]->name) {
          // Streaming would write the shared name twice, and parseJson refuses a key given twice;
          // a JSON object holds it once.
          writeJsonAt(saveComponentFields(c, refs_), indent, false, out_);
          return;
        }
    if (stored.empty()) {
      out_ += "{}";
      return;
    }
    out_ += "{\n";
    for (const FieldInfo* f : stored) {
      key(f->name, indent + 2);
      const void* at = f->in(static_cast<const void*>(&c));
      // `write` is given no SaveContext, so a kind that needs refs_ to turn a reference into a
      // path has to go through `save`.
      if (f->kind->write)
        f->kind->write(at, out_, indent + 2);
      else
        writeJsonAt(f->kind->save(at, refs_), indent + 2, false, out_);
      // Names are known to differ by now, so no entry occurs twice and comparing with the last
      // pointer finds the end.
      out_ += f != stored.back() ? ",\n" : "\n";
    }
    out_.append(static_cast<std::size_t>(indent), ' ');
    out_ += '}';
  }

  Json assets() {
    Json out = Json::array();
    std::set<std::pair<const AssetKind*, std::string>> written;
    for (const auto& a : scene_.assets()) {
      const AssetKind* kind = AssetRegistry::global().kindOf(*a);
      if (!kind) {
        warnings_.push_back("the asset \"" + a->name() + "\" is of no registered kind; not saved");
        // An entry could not be read back without a kind, as planAsset demands one.
        continue;
      }
      if (!written.insert({kind, a->name()}).second)
        warnings_.push_back("two " + kind->name + " assets are named \"" + a->name() +
                            "\"; references reload to the first");
      // The dynamic_cast to void gives the address of the whole object, which can differ from that
      // of the base the scene's pointer refers to.
      out.push_back(
          {{"name", a->name()},
           {"kind", kind->name},
           {"fields", saveHolderFields(*kind->fields, dynamic_cast<const void*>(a.get()), refs_)}});
    }
    return out;
  }

  // Counts references, not targets: three fields pointing at one node outside the scene add three.
  // The path is returned even on a miss, so the reference is still written.
  std::string noted(PathWriter::Written written) {
    if (written.miss != PathWriter::Miss::None) {
      ++misses_[static_cast<std::size_t>(written.miss)];
      if (firstMiss_.empty()) firstMiss_ = quoteShort(written.path);
    }
    return std::move(written.path);
  }

  // One line for all references that will not reload to their objects.
  void warnMisses() {
    static constexpr std::pair<PathWriter::Miss, const char*> kWhy[] = {
        {PathWriter::Miss::Outside, "to objects outside the saved scene"},
        {PathWriter::Miss::Unreadable, "through a name that holds '/' or reads as a sibling's"},
        {PathWriter::Miss::Shadowed, "to a component after another of its type on its node"},
    };
    std::size_t total = 0;
    std::string why;
    // With two Outside and one Shadowed, `total` is 3 and the text reads "2 to objects outside the
    // saved scene, 1 to a component after another of its type on its node".
    for (const auto& [miss, text] : kWhy) {
      const std::size_t count = misses_[static_cast<std::size_t>(miss)];
      if (count == 0) continue;
      total += count;
      why += (why.empty() ? "" : ", ") + std::to_string(count) + " " + text;
    }
    if (total == 0) return;
    warnings_.push_back(std::to_string(total) + (total == 1 ? " reference is" : " references are") +
                        " saved as paths that reload to another object or none: " + why +
                        " (first: " + firstMiss_ + ")");
  }

  const Scene& scene_;
  std::vector<std::string>& warnings_;
  PathWriter paths_;
  SaveContext refs_;
  // Indexed by PathWriter::Miss, whose four values run from None to Shadowed; slot 0 stays 0.
  // Another value would need a slot here and a row in kWhy.
  std::size_t misses_[4] = {};
  std::string firstMiss_;
  std::string out_;
};

}  // namespace

SavedScene saveScene(const Scene& scene) {
  SavedScene saved;
  // The writer refers to saved.warnings and is gone at the end of this statement, before `saved`
  // is returned.
  saved.text = SceneWriter(scene, saved.warnings).scene();
  return saved;
}

}  // namespace engine
