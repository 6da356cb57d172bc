// Writes the scenes of the field sweep: for every registered component type and
// asset kind, a scene holding it with one numeric field set to an extreme
// value. scripts/sweep runs each scene under the sanitizers and fails on
// anything but a clean run or a clean refusal.
//
//   field-sweep write-all FOLDER [--type NAME]  writes every case's scene to FOLDER
//                                               and a line per case: FILE TYPE FIELD VALUE
//   field-sweep write TYPE FIELD VALUE OUT      writes one case's scene to OUT
//
// A type that a sample scene under scenes/ holds is swept in the first (the
// smallest) such scene, so its references and neighbours are those it is made
// for; any other type is swept alone on one node. Asset kinds are named
// "asset:KIND". A field path steps through holders with '.'; "*" stands for
// every element of an array (an empty array gets one element) or every slot
// of a per-slot holder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/scene_runner/all_types.hpp"
#include "engine_interface/core/asset.hpp"
#include "engine_interface/core/component.hpp"
#include "engine_interface/core/reflect.hpp"

namespace {

using engine::Json;

const std::vector<std::string> kIntValues = {"0", "-1", "2147483647", "-2147483648"};
const std::vector<std::string> kFloatValues = {
    "NaN", "Infinity", "-Infinity", "1e38", "-1e38", "0", "-1", "2147483647", "-2147483648"};

struct Leaf {
  std::string path;                // "ikCCD.*.weight"
  std::vector<std::string> steps;  // field names and "*"
  int width;                       // 0: an int; 1: a float; more: that many floats in a list
  // Per step: for a "*" over a per-slot holder its members' names, else none.
  std::vector<std::vector<std::string>> slots;
};

std::optional<int> widthOf(const std::string& kind) {
  if (kind == "int") return 0;
  if (kind == "float" || kind == "double") return 1;
  if (kind == "vector2") return 2;
  if (kind == "vector3") return 3;
  if (kind == "quaternion" || kind == "colour") return 4;
  return std::nullopt;
}

void collect(const engine::ValueKind& kind, std::vector<std::string> steps,
             std::vector<std::vector<std::string>> slots, std::vector<Leaf>& out);

// A holder of one value per bone slot or body part, which one loop over the
// slot table serves: swept as a whole, every slot set at once. Five or more
// fields of one kind make one; a keyframe's four numbers and the four limbs
// are swept field by field.
bool isSlotTable(const engine::HolderInfo& holder) {
  if (holder.fields.size() < 5) return false;
  return std::all_of(holder.fields.begin(), holder.fields.end(), [&](const engine::FieldInfo& f) {
    return f.kind == holder.fields.front().kind && f.options.stored;
  });
}

void collectFields(const std::vector<const engine::FieldInfo*>& fields,
                   const std::vector<std::string>& steps,
                   const std::vector<std::vector<std::string>>& slots, std::vector<Leaf>& out) {
  for (const engine::FieldInfo* f : fields) {
    if (!f->options.stored) continue;
    std::vector<std::string> inner = steps;
    inner.push_back(f->name);
    std::vector<std::vector<std::string>> innerSlots = slots;
    innerSlots.emplace_back();
    collect(*f->kind, inner, innerSlots, out);
  }
}

std::vector<const engine::FieldInfo*> fieldsOf(const engine::HolderInfo& holder) {
  std::vector<const engine::FieldInfo*> fields;
  for (const engine::FieldInfo& f : holder.fields) fields.push_back(&f);
  return fields;
}

void collect(const engine::ValueKind& kind, std::vector<std::string> steps,
             std::vector<std::vector<std::string>> slots, std::vector<Leaf>& out) {
  if (const auto width = widthOf(kind.name)) {
    std::string path;
    for (const std::string& s : steps) path += (path.empty() ? "" : ".") + s;
    out.push_back({path, steps, *width, slots});
  } else if (const engine::HolderInfo* holder = kind.holder()) {
    if (isSlotTable(*holder)) {
      steps.push_back("*");
      std::vector<std::string>& members = slots.emplace_back();
      for (const engine::FieldInfo& f : holder->fields) members.push_back(f.name);
      collect(*holder->fields.front().kind, steps, slots, out);
    } else {
      collectFields(fieldsOf(*holder), steps, slots, out);
    }
  } else if (const engine::ValueKind* element = kind.element()) {
    steps.push_back("*");
    slots.emplace_back();
    collect(*element, steps, slots, out);
  }
}

// Sets the value at the leaf's steps from `k` on, making the objects and array
// elements on the way: a per-slot holder in an element made here gets every
// member, as it has in a stored one.
void place(Json& at, const Leaf& leaf, std::size_t k, const Json& value) {
  if (k == leaf.steps.size()) {
    at = value;
    return;
  }
  if (const std::vector<std::string>& members = leaf.slots[k]; !members.empty()) {
    if (!at.is_object()) at = Json::object();
    for (const std::string& m : members) place(at[m], leaf, k + 1, value);
    return;
  }
  if (leaf.steps[k] == "*") {
    if (!at.is_array() && !at.is_object()) at = Json::array();
    if (at.empty()) at.push_back(nullptr);
    for (Json& item : at) place(item, leaf, k + 1, value);
    return;
  }
  if (!at.is_object()) at = Json::object();
  place(at[leaf.steps[k]], leaf, k + 1, value);
}

void merge(Json& into, const Json& given) {
  if (!into.is_object() || !given.is_object()) {
    into = given;
    return;
  }
  for (const auto& item : given.items()) merge(into[item.key()], item.value());
}

Json stored(const std::vector<const engine::FieldInfo*>& fields, const void* owner) {
  engine::SaveContext ctx;
  ctx.nodePath = [](const engine::Node&) { return std::string(); };
  ctx.componentPath = [](const engine::Component&) { return std::string(); };
  Json out = Json::object();
  for (const engine::FieldInfo* f : fields)
    if (f->options.stored) out[f->name] = f->kind->save(f->in(owner), ctx);
  return out;
}

// A swept type: its fields, their defaults, and where a base scene holds it.
struct Subject {
  std::string name;
  std::vector<const engine::FieldInfo*> fields;
  Json defaults;
  bool isAsset;
  std::string kindOrType;  // the name scene files use
};

std::vector<Subject> subjects() {
  std::vector<Subject> out;
  const engine::TypeRegistry& types = engine::TypeRegistry::global();
  for (const std::string& name : types.names()) {
    const engine::TypeInfo& type = *types.find(name);
    if (!type.create) continue;
    const auto instance = type.create();
    const auto fields = type.allFields();
    out.push_back(
        {name, fields, stored(fields, static_cast<const void*>(instance.get())), false, name});
  }
  const engine::AssetRegistry& assets = engine::AssetRegistry::global();
  for (const std::string& kind : assets.names()) {
    const engine::AssetKind& k = *assets.find(kind);
    const auto instance = k.create();
    const auto fields = fieldsOf(*k.fields);
    out.push_back({"asset:" + kind, fields,
                   stored(fields, dynamic_cast<const void*>(instance.get())), true, kind});
  }
  return out;
}

struct Base {
  Json scene;
  Json::json_pointer subject;  // the component or asset entry swept
};

void findEntries(const Json& nodes, const std::string& at, const Subject& s,
                 std::optional<std::string>& found) {
  if (!nodes.is_array()) return;
  for (std::size_t i = 0; i < nodes.size() && !found; ++i) {
    const Json& node = nodes[i];
    const std::string here = at + "/" + std::to_string(i);
    if (node.contains("components"))
      for (std::size_t c = 0; c < node["components"].size() && !found; ++c)
        if (node["components"][c].value("type", "") == s.kindOrType)
          found = here + "/components/" + std::to_string(c);
    if (node.contains("children")) findEntries(node["children"], here + "/children", s, found);
  }
}

std::vector<std::filesystem::path> sampleScenes(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const auto sa = std::filesystem::file_size(a), sb = std::filesystem::file_size(b);
    return sa != sb ? sa < sb : a < b;
  });
  return files;
}

Base baseFor(const Subject& s, const std::filesystem::path& scenes) {
  for (const auto& file : sampleScenes(scenes)) {
    std::ifstream in(file);
    const Json scene = Json::parse(in, nullptr, false);
    if (!scene.is_object() || !scene.contains("nodes")) continue;  // scripts and build lists
    std::optional<std::string> found;
    if (s.isAsset) {
      const Json& assets = scene.value("assets", Json::array());
      for (std::size_t i = 0; i < assets.size() && !found; ++i)
        if (assets[i].value("kind", "") == s.kindOrType) found = "/assets/" + std::to_string(i);
    } else {
      findEntries(scene["nodes"], "/nodes", s, found);
    }
    if (found) return {scene, Json::json_pointer(*found)};
  }
  if (s.isAsset)
    return {Json{{"name", "Sweep"},
                 {"assets", Json::array({Json{{"name", "Subject"}, {"kind", s.kindOrType}}})}},
            Json::json_pointer("/assets/0")};
  Json node{{"name", "Subject"}, {"components", Json::array({Json{{"type", s.kindOrType}}})}};
  return {Json{{"name", "Sweep"}, {"nodes", Json::array({node})}},
          Json::json_pointer("/nodes/0/components/0")};
}

Json valueJson(const std::string& text, int width) {
  const Json one =
      text == "NaN" || text == "Infinity" || text == "-Infinity" ? Json(text) : Json::parse(text);
  if (width <= 1) return one;
  return Json(std::vector<Json>(static_cast<std::size_t>(width), one));
}

int usage() {
  std::cerr << "usage: field-sweep [--scenes DIR] write-all FOLDER [--type NAME]\n"
               "       field-sweep [--scenes DIR] write TYPE FIELD VALUE OUT\n";
  return 2;
}

std::vector<Leaf> leavesOf(const Subject& s) {
  std::vector<Leaf> leaves;
  collectFields(s.fields, {}, {}, leaves);
  return leaves;
}

const std::vector<std::string>& valuesFor(const Leaf& leaf) {
  return leaf.width == 0 ? kIntValues : kFloatValues;
}

bool writeCase(const Subject& s, const Base& base, const Leaf& leaf, const std::string& value,
               const std::filesystem::path& out) {
  Json scene = base.scene;
  Json& entry = scene[base.subject];
  Json fields = s.defaults;
  if (entry.contains("fields")) merge(fields, entry["fields"]);
  place(fields, leaf, 0, valueJson(value, leaf.width));
  entry["fields"] = fields;
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << scene.dump(1) << '\n';
  return static_cast<bool>(file);
}

int writeAll(const std::vector<Subject>& all, const std::filesystem::path& scenes,
             const std::filesystem::path& folder, const std::optional<std::string>& only) {
  bool any = false;
  int n = 0;
  for (const Subject& s : all) {
    if (only && s.name != *only) continue;
    any = true;
    const Base base = baseFor(s, scenes);
    for (const Leaf& leaf : leavesOf(s))
      for (const std::string& v : valuesFor(leaf)) {
        const std::string file = std::to_string(++n) + ".json";
        if (!writeCase(s, base, leaf, v, folder / file)) return 1;
        std::cout << file << ' ' << s.name << ' ' << leaf.path << ' ' << v << '\n';
      }
  }
  if (!any) std::cerr << "field-sweep: no type or asset kind \"" << *only << "\"\n";
  return any ? 0 : 2;
}

int writeOne(const std::vector<Subject>& all, const std::filesystem::path& scenes,
             const std::string& type, const std::string& field, const std::string& value,
             const std::filesystem::path& out) {
  const auto s =
      std::find_if(all.begin(), all.end(), [&](const Subject& x) { return x.name == type; });
  if (s == all.end()) return usage();
  const std::vector<Leaf> leaves = leavesOf(*s);
  const auto leaf =
      std::find_if(leaves.begin(), leaves.end(), [&](const Leaf& l) { return l.path == field; });
  if (leaf == leaves.end()) {
    std::cerr << "field-sweep: " << type << " has no numeric field " << field << "\n";
    return 2;
  }
  return writeCase(*s, baseFor(*s, scenes), *leaf, value, out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path scenes = SCENES_DIR;
  if (args.size() >= 2 && args[0] == "--scenes") {
    scenes = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  runner::registerAllTypes();
  const std::vector<Subject> all = subjects();
  if (args.size() == 2 && args[0] == "write-all")
    return writeAll(all, scenes, args[1], std::nullopt);
  if (args.size() == 4 && args[0] == "write-all" && args[2] == "--type")
    return writeAll(all, scenes, args[1], args[3]);
  if (args.size() == 5 && args[0] == "write")
    return writeOne(all, scenes, args[1], args[2], args[3], args[4]);
  return usage();
}
