// A scene file read and checked for its structure: the node tree, the
// component types and the asset kinds it names. Stored values stay JSON until
// a build fills them in (see scene_build.hpp); those the quick reader left in
// the file's text are read from it once, by the check.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine_interface/core/asset.hpp"
#include "engine_interface/core/field_loading.hpp"
#include "engine_interface/core/json_quick_parse.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

// Deeper trees are refused rather than risking the stack.
inline constexpr int kMaxNodeDepth = 1000;

// A fields object left in the file's text: where it stands, and its entry in
// the plan's `loaded`, which the check fills.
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
// the plan rather than copied. `raw`: the "fields" objects quickParseJson
// left in the text; each one the plan takes is removed from it.
ScenePlan planScene(Json& doc, const std::string& file, const std::string& defaultName,
                    std::string_view text, RawValues* raw);

}  // namespace engine
