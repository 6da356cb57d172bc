// Writing a running scene in the scene-file format (declared in scene_file.hpp).
#include <set>
#include <utility>

#include "engine_interface/core/json_text.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "engine_interface/files/scene_paths.hpp"

namespace engine {

namespace {

// Writes a scene, noting what will not reload as it was: references whose
// path names another object, components whose type name another class took,
// assets that cannot be written or named apart.
class SceneWriter {
 public:
  SceneWriter(const Scene& scene, std::vector<std::string>& warnings)
      : scene_(scene), warnings_(warnings) {
    refs_.nodePath = [this](const Node& n) {
      std::string path = n.path();
      if (findNodeAt(scene_.root(), path) != &n) warnOnce("the node path \"" + path + "\"");
      return path;
    };
    refs_.componentPath = [this](const Component& c) {
      std::string path = componentPath(c);
      if (findComponentAt(scene_.root(), path) != &c)
        warnOnce("the component path \"" + path + "\"");
      return path;
    };
  }

  Json scene() {
    Json doc = Json::object();
    doc["name"] = scene_.name();
    doc["assets"] = assets();
    Json nodes = Json::array();
    for (const Node* n : scene_.rootNodes())
      if (!n->destroyRequested()) nodes.push_back(node(*n));
    doc["nodes"] = std::move(nodes);
    return doc;
  }

 private:
  template <class T>
  Json value(const T& v) {
    return valueKind<T>().save(&v, refs_);
  }

  Json rotation(const Node& n) {
    if (n.hasLocalEulerAngles()) return Json{{"euler", value(n.localEulerAngles())}};
    return value(n.localRotation());
  }

  Json component(const Component& c) {
    if (TypeRegistry::global().find(c.typeName()) != &c.type())
      warnings_.push_back("a component on \"" + c.node().path() + "\" is saved as type " +
                          std::string(c.typeName()) + ", a name another class registered first");
    return {{"type", c.typeName()},
            {"enabled", c.enabled()},
            {"fields", saveComponentFields(c, refs_)}};
  }

  Json node(const Node& n) {
    Json j = Json::object();
    j["name"] = n.name();
    j["tag"] = n.tag();
    j["active"] = n.activeSelf();
    j["position"] = value(n.localPosition());
    j["rotation"] = rotation(n);
    j["scale"] = value(n.localScale());
    Json components = Json::array();
    for (const auto& c : n.components())
      if (!c->destroyRequested()) components.push_back(component(*c));
    j["components"] = std::move(components);
    Json children = Json::array();
    for (const Node* child : n.children())
      if (!child->destroyRequested()) children.push_back(node(*child));
    j["children"] = std::move(children);
    return j;
  }

  Json assets() {
    Json out = Json::array();
    std::set<std::pair<const AssetKind*, std::string>> written;
    for (const auto& a : scene_.assets()) {
      const AssetKind* kind = AssetRegistry::global().kindOf(*a);
      if (!kind) {
        warnings_.push_back("the asset \"" + a->name() + "\" is of no registered kind; not saved");
        continue;
      }
      if (!written.insert({kind, a->name()}).second)
        warnings_.push_back("two " + kind->name + " assets are named \"" + a->name() +
                            "\"; references reload to the first");
      out.push_back(
          {{"name", a->name()},
           {"kind", kind->name},
           {"fields", saveHolderFields(*kind->fields, dynamic_cast<const void*>(a.get()), refs_)}});
    }
    return out;
  }

  void warnOnce(const std::string& what) {
    if (warned_.insert(what).second)
      warnings_.push_back("a reference is saved as " + what +
                          ", which names another object or none: names repeat or contain '/'");
  }

  const Scene& scene_;
  std::vector<std::string>& warnings_;
  SaveContext refs_;
  std::set<std::string> warned_;
};

}  // namespace

SavedScene saveScene(const Scene& scene) {
  SavedScene saved;
  saved.text = writeJson(SceneWriter(scene, saved.warnings).scene());
  return saved;
}

}  // namespace engine
