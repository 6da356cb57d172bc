// The configuration panel as an API: any field of a component in the active
// scene read or written by path between frames, and the fields a panel shows.
//
// A field path is a component path (see scene_paths.hpp) followed by field
// names through holders, each after a '.': "Character:RecordNPlay.curve.show.Hips".
// A number steps into an array: "Ground:Slope.keys.0.value". Values are JSON
// in the scene-file form of their kind.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_interface/core/engine.hpp"

namespace engine {

class PanelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PanelField {
  std::string path;  // below the component, such as "curve.show.Hips"
  std::string kind;  // "bool", "float", "array", ...
  std::optional<std::pair<float, float>> slider;
  Json value;
};

class Panel {
 public:
  explicit Panel(Engine& engine) : engine_(engine) {}

  // Throws PanelError for a path that names no field.
  Json get(std::string_view path) const;
  // Writes the value; when the path or the value is wrong, throws PanelError
  // and nothing changes. Hidden and unstored fields can be written too.
  void set(std::string_view path, const Json& value);
  // The same, but a value that does not fit throws LoadError with the file and
  // pointer of `where`, for values read from a file.
  void set(std::string_view path, const Json& value, const LoadContext& where);

  // The fields that are not hidden, in declaration order, holders opened up
  // into their own shown fields.
  std::vector<PanelField> shownFields(const Component& component) const;

 private:
  struct Target {
    Component* owner;
    void* value;
    const ValueKind* kind;
    const FieldOptions* options;  // of the field reached last; null for an array element
    const Limit* limit;           // of the field, or of the array that holds the element
  };
  Target find(std::string_view path) const;
  Engine& engine_;
};

}  // namespace engine
