// A scene file read and checked for its structure: the node tree, the
// component types and the asset kinds it names. Stored values stay JSON until
// a build fills them in (see scene_build.hpp); those left in the file's text
// are read from it once, by the check.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine_interface/core/asset.hpp"
#include "engine_interface/core/field_loading.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

// Deeper trees are refused rather than risking the stack.
inline constexpr int kMaxNodeDepth = 1000;

// The members each object of a scene may have.
inline const std::vector<std::string> kSceneKeys = {"name", "assets", "nodes"};
inline const std::vector<std::string> kAssetKeys = {"name", "kind", "fields"};
inline const std::vector<std::string> kNodeKeys = {"name",     "tag",   "active",     "position",
                                                   "rotation", "scale", "components", "children"};
inline const std::vector<std::string> kRotationKeys = {"euler"};
inline const std::vector<std::string> kComponentKeys = {"type", "enabled", "fields"};

// A fields object left in the file's text: where it stands, and its entry in
// the plan's `loaded`, which the check fills. Components of one type whose
// fields have the same text share an entry.
struct FieldsText {
  std::size_t from = 0;
  std::size_t size = 0;
  std::size_t loaded = 0;
};

struct ComponentPlan {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  Json fields;
  std::optional<FieldsText> fieldsText;  // instead of `fields`, when left as text
  std::string pointer;                   // of the component in the file
};

struct NodePlan {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position{0, 0, 0};
  Quat rotation = identity();
  std::optional<Vec3> eulerAngles;  // set when the file gives the rotation as Euler angles
  Vec3 scale{1, 1, 1};
  std::vector<ComponentPlan> components;
  std::vector<NodePlan> children;
};

struct AssetPlan {
  const AssetKind* kind = nullptr;
  std::string name;
  Json fields;
  std::optional<FieldsText> fieldsText;
  std::string pointer;
};

struct ScenePlan {
  std::string file;
  std::string name;
  std::vector<AssetPlan> assets;
  std::vector<NodePlan> nodes;
  std::vector<LoadedFields> loaded;  // one per FieldsText
};

// Reads the scene document `doc` parsed from `text` of `file`; the scene is
// called `defaultName` unless the file names it. Throws LoadError, giving the
// line and column in `text`. The stored values are moved out of `doc` into
// the plan rather than copied.
ScenePlan planScene(Json& doc, const std::string& file, const std::string& defaultName,
                    std::string_view text);

// The same plan straight from plain text (json_quick_parse.hpp), what the
// saver writes, with no JSON value in between: each component's and asset's
// "fields" object is left in `text` for the check to read (FieldsText).
// Empty when the text is not plain, or when planScene would refuse it, for
// planScene to read the general parser's tree and give its result or error.
std::optional<ScenePlan> planPlainScene(std::string_view text, const std::string& file,
                                        const std::string& defaultName);

}  // namespace engine
