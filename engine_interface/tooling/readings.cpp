// Each kind of reading is a table of names and the functions that read them,
// so the names listed in errors are the names that work.
#include "engine_interface/tooling/readings.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/live_lookup.hpp"
#include "engine_interface/files/panel.hpp"
#include "engine_interface/files/scene_paths.hpp"
#include "engine_interface/services/debug_lines.hpp"
#include "engine_interface/services/rendering.hpp"

namespace engine {

namespace {

template <class T>
Json jsonOf(const T& value) {
  return valueKind<T>().save(&value, SaveContext{});
}

template <class Subject>
struct Reading {
  std::string_view name;
  Json (*read)(Subject&);
};

const std::vector<Reading<const Node>>& nodeReadings() {
  static const std::vector<Reading<const Node>> table{
      {"position", [](const Node& n) { return jsonOf(n.position()); }},
      {"rotation", [](const Node& n) { return jsonOf(n.rotation()); }},
      {"eulerAngles", [](const Node& n) { return jsonOf(n.eulerAngles()); }},
      {"localPosition", [](const Node& n) { return jsonOf(n.localPosition()); }},
      {"localRotation", [](const Node& n) { return jsonOf(n.localRotation()); }},
      {"localEulerAngles", [](const Node& n) { return jsonOf(n.localEulerAngles()); }},
      {"localScale", [](const Node& n) { return jsonOf(n.localScale()); }},
      {"active", [](const Node& n) { return Json(n.activeSelf()); }},
      {"activeInHierarchy", [](const Node& n) { return Json(n.activeInHierarchy()); }},
      {"childCount", [](const Node& n) { return Json(n.childCount()); }},
      {"children",
       [](const Node& n) {
         Json names = Json::array();
         for (const Node* c : n.children()) names.push_back(c->name());
         return names;
       }},
  };
  return table;
}

Json pose(Vec3 position, Quat rotation) {
  return Json{{"position", jsonOf(position)}, {"rotation", jsonOf(rotation)}};
}

constexpr std::pair<std::string_view, AvatarIKGoal> kGoals[] = {
    {"LeftFoot", AvatarIKGoal::LeftFoot},
    {"RightFoot", AvatarIKGoal::RightFoot},
    {"LeftHand", AvatarIKGoal::LeftHand},
    {"RightHand", AvatarIKGoal::RightHand}};
constexpr std::pair<std::string_view, AvatarIKHint> kHints[] = {
    {"LeftKnee", AvatarIKHint::LeftKnee},
    {"RightKnee", AvatarIKHint::RightKnee},
    {"LeftElbow", AvatarIKHint::LeftElbow},
    {"RightElbow", AvatarIKHint::RightElbow}};

Json animatorParameters(Animator& a) {
  Json out = Json::object();
  if (!a.controller) return out;
  for (const AnimatorParameter& p : a.controller->parameters) {
    switch (p.type) {
      case AnimatorParameterType::Float:
        out[p.name] = jsonOf(a.getFloat(p.name));
        break;
      case AnimatorParameterType::Int:
        out[p.name] = a.getInt(p.name);
        break;
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger:
        out[p.name] = a.getBool(p.name);
        break;
    }
  }
  return out;
}

Json animatorLayers(Animator& a) {
  Json out = Json::array();
  for (int layer = 0; layer < a.layerCount(); ++layer) {
    const AnimatorStateInfo state = a.currentState(layer);
    out.push_back({{"state", state.name}, {"normalizedTime", jsonOf(state.normalizedTime)}});
  }
  return out;
}

Json animatorGoals(Animator& a) {
  Json out = Json::object();
  for (const auto& [name, goal] : kGoals)
    out[std::string(name)] = {{"position", jsonOf(a.ikPosition(goal))},
                              {"rotation", jsonOf(a.ikRotation(goal))},
                              {"positionWeight", jsonOf(a.ikPositionWeight(goal))},
                              {"rotationWeight", jsonOf(a.ikRotationWeight(goal))}};
  return out;
}

Json animatorHints(Animator& a) {
  Json out = Json::object();
  for (const auto& [name, hint] : kHints)
    out[std::string(name)] = {{"position", jsonOf(a.ikHintPosition(hint))},
                              {"weight", jsonOf(a.ikHintPositionWeight(hint))}};
  return out;
}

// Null until the animator has run an IK pass.
Json animatorRoot(Animator& a) {
  const auto& kept = a.lastIkPassPose();
  return kept ? pose(kept->rootPosition, kept->rootRotation) : Json();
}
Json animatorBody(Animator& a) {
  const auto& kept = a.lastIkPassPose();
  return kept ? pose(kept->bodyPosition, kept->bodyRotation) : Json();
}

Json meshMaterial(MeshRenderer& r) {
  const Material* m = r.material();
  return m ? Json(m->name()) : Json();
}

// A reading of a component of type T, for tables of component readings.
template <class T, Json (*read)(T&)>
Json as(Component& c) {
  return read(static_cast<T&>(c));
}

// The readings of a component: the ones every component has, then its kind's.
std::vector<Reading<Component>> componentReadings(Component& c) {
  std::vector<Reading<Component>> out{{"enabled", [](Component& c) { return Json(c.enabled()); }}};
  if (dynamic_cast<Animator*>(&c))
    out.insert(out.end(), {{"parameters", as<Animator, animatorParameters>},
                           {"layers", as<Animator, animatorLayers>},
                           {"root", as<Animator, animatorRoot>},
                           {"body", as<Animator, animatorBody>},
                           {"ik", as<Animator, animatorGoals>},
                           {"hints", as<Animator, animatorHints>}});
  if (dynamic_cast<MeshRenderer*>(&c)) out.push_back({"material", as<MeshRenderer, meshMaterial>});
  return out;
}

[[noreturn]] void failAt(std::string_view path, const std::string& what) {
  throw PanelError(cutShort(path) + ": " + what);
}

// Follows `parts` into `value`; `reached` names what `value` is, for errors.
Json descend(Json value, const std::vector<std::string_view>& parts, std::size_t from,
             std::string reached, std::string_view path) {
  for (std::size_t i = from; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    if (value.is_object()) {
      const auto member = value.find(std::string(part));
      if (member == value.end()) {
        std::vector<std::string> keys;
        for (const auto& item : value.items()) keys.push_back(item.key());
        failAt(path, reached + " has no " + quoteShort(part) +
                         " (nearest: " + quoteShort(nearestName(part, keys)) + ")");
      }
      value = Json(*member);
    } else if (value.is_array()) {
      if (!isIndex(part) || std::stoul(std::string(part)) >= value.size())
        failAt(path, quoteShort(part) + " is not an index of " + reached + ", a list of length " +
                         std::to_string(value.size()));
      value = Json(value[std::stoul(std::string(part))]);
    } else {
      failAt(path, reached + " has no part " + quoteShort(part));
    }
    reached += "." + std::string(part);
  }
  return value;
}

template <class Subject>
std::vector<std::string> namesOf(const std::vector<Reading<Subject>>& readings) {
  std::vector<std::string> names;
  for (const Reading<Subject>& r : readings) names.emplace_back(r.name);
  return names;
}

Json readNode(Engine& engine, std::string_view path) {
  const auto slash = path.rfind('/');
  const auto dot = path.find('.', slash == std::string_view::npos ? 0 : slash);
  if (dot == std::string_view::npos)
    failAt(path, "expected \"node/path.reading\" or \"node/path:Type.field\"");
  const std::vector<std::string_view> parts = splitAtDots(path.substr(dot + 1));
  const Node& node = liveNode(engine, path.substr(0, dot));
  for (const Reading<const Node>& r : nodeReadings())
    if (r.name == parts[0])
      return descend(r.read(node), parts, 1, std::string(path.substr(0, dot + 1 + r.name.size())),
                     path);
  failAt(path, "a node has no reading " + quoteShort(parts[0]) + " (nearest: " +
                   quoteShort(nearestName(parts[0], namesOf(nodeReadings()))) + ")");
}

Json readOfComponent(Engine& engine, std::string_view path, const ComponentPathParts& parts) {
  const std::vector<std::string_view> names = splitAtDots(parts.type);
  const TypeInfo* type = TypeRegistry::global().find(names[0]);
  if (!type)
    failAt(path, "unknown component type " + quoteShort(names[0]) +
                     " (nearest: " + quoteShort(TypeRegistry::global().nearest(names[0])) + ")");
  if (names.size() < 2) failAt(path, "expected \"node/path:Type.field\"");
  Component& component = liveComponent(engine, parts.node, *type);
  const TypeInfo& actual = component.type();
  if (actual.findField(names[1])) return Panel(engine).get(path);

  const std::vector<Reading<Component>> readings = componentReadings(component);
  for (const Reading<Component>& r : readings)
    if (r.name == names[1])
      return descend(r.read(component), names, 2,
                     std::string(names[0]) + "." + std::string(names[1]), path);
  std::vector<std::string> candidates = namesOf(readings);
  for (const FieldInfo* f : actual.allFields()) candidates.push_back(f->name);
  failAt(path, "unknown field or reading " + quoteShort(names[1]) + " of " + actual.name +
                   " (nearest: " + quoteShort(nearestName(names[1], candidates)) + ")");
}

Json debugLines(Engine& engine) {
  Json out = Json::array();
  for (const DebugLine& line : engine.system<DebugLines>().lines())
    out.push_back(
        {{"from", jsonOf(line.from)}, {"to", jsonOf(line.to)}, {"color", jsonOf(line.color)}});
  return out;
}

}  // namespace

Json readValue(Engine& engine, std::string_view path) {
  try {
    if (path.starts_with('@')) {
      const std::vector<std::string_view> parts = splitAtDots(path.substr(1));
      if (parts[0] != "debugLines")
        failAt(path,
               "unknown engine reading " + quoteShort(parts[0]) + " (nearest: \"debugLines\")");
      return descend(debugLines(engine), parts, 1, "@debugLines", path);
    }
    if (const auto parts = splitComponentPath(path)) return readOfComponent(engine, path, *parts);
    return readNode(engine, path);
  } catch (const PanelError&) {
    throw;
  } catch (const std::exception& e) {
    failAt(path, e.what());
  }
}

}  // namespace engine
