// Planning a scene straight from plain text (scene_plan.hpp): the node tree
// goes into the plan with no JSON value in between, and each "fields" object
// is left in the text for the check to read.
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine_interface/core/field_values.hpp"
#include "engine_interface/core/json_cursor.hpp"
#include "engine_interface/core/json_quick_parse.hpp"
#include "engine_interface/files/scene_plan.hpp"

namespace engine {

namespace {

// The registered component type `name` when it can be created, else null.
const TypeInfo* creatableType(const std::string& name) {
  const TypeInfo* type = TypeRegistry::global().find(name);
  return type && type->create ? type : nullptr;
}

// One pass over the text, front to back; every method returns false at the
// first thing outside the plain subset or that the plan would refuse, and
// leaves the caller to give up. `level` is the nesting of the array or object
// about to be read, the document being the first, within the quick reader's
// limit.
class PlainPlanner {
 public:
  PlainPlanner(std::string_view text, ScenePlan& plan) : c_(text), text_(text), plan_(plan) {}

  bool scene() {
    return object(
               kSceneKeys, 1,
               [&](std::size_t key) {
                 switch (key) {
                   case 0:
                     return string(plan_.name);
                   case 1:
                     return array(2, "/assets", [&] { return asset(plan_.assets.emplace_back()); });
                   default:
                     return array(2, "/nodes", [&] { return node(plan_.nodes.emplace_back(), 3); });
                 }
               }) &&
           (c_.skipSpace(), c_.atEnd());
  }

  std::size_t fieldsLeft() const { return left_; }

 private:
  // The members of the object at the cursor, each handed to `member` by its
  // position in `known`; an unknown or repeated key gives up.
  template <class Member>
  bool object(const std::vector<std::string>& known, int level, Member&& member) {
    if (level > kQuickParseDepth || !c_.take('{')) return false;
    if (c_.take('}')) return true;
    unsigned seen = 0;
    do {
      key_.clear();
      if (c_.peek() != '"' || !c_.string(key_) || !c_.take(':')) return false;
      std::size_t k = 0;
      while (k < known.size() && known[k] != key_) ++k;
      if (k == known.size() || (seen & (1u << k))) return false;
      seen |= 1u << k;
      if (!member(k)) return false;
    } while (c_.take(','));
    return c_.take('}');
  }

  // The elements of the array at the cursor, under the member `key`: the
  // pointer of the element being read is `pointer_` while `element` runs.
  template <class Element>
  bool array(int level, std::string_view key, Element&& element) {
    if (level > kQuickParseDepth || !c_.take('[')) return false;
    if (c_.take(']')) return true;
    const std::size_t keep = pointer_.size();
    pointer_ += key;
    pointer_ += '/';
    const std::size_t at = pointer_.size();
    std::size_t index = 0;
    do {
      pointer_.resize(at);
      pointer_ += std::to_string(index++);
      if (!element()) return false;
    } while (c_.take(','));
    pointer_.resize(keep);
    return c_.take(']');
  }

  bool string(std::string& out) {
    out.clear();
    return c_.peek() == '"' && c_.string(out);
  }
  bool boolean(bool& out) {
    c_.skipSpace();
    if (c_.word("true"))
      out = true;
    else if (c_.word("false"))
      out = false;
    else
      return false;
    return true;
  }
  template <class T>
  bool value(T& out, int level) {
    return level <= kQuickParseDepth && ValueTraits<T>::read(out, c_);
  }

  // The object at the cursor, left as text; within the nesting limit
  // counted from the object that holds it, at `level` - 1. Its entry in the
  // plan's `loaded` is given once the owner is known.
  bool fields(std::optional<FieldsText>& out, int level) {
    if (c_.peek() != '{') return false;
    const std::size_t from = static_cast<std::size_t>(c_.position() - text_.data());
    if (!c_.skipContainer(kQuickParseDepth - level + 1)) return false;
    out = FieldsText{from, static_cast<std::size_t>(c_.position() - text_.data()) - from};
    return true;
  }

  // Components of one type whose fields have the same short text load the
  // same values (references are resolved again in every build), so they
  // share one entry: the check reads that text once, and a take's thousands
  // of points keep one copy of what they load. Long texts are rarely
  // repeated, and hashing them would cost a good part of reading them.
  static constexpr std::size_t kSharedFieldsBytes = 4096;
  std::size_t sharedEntry(const TypeInfo* type, const FieldsText& at) {
    if (at.size > kSharedFieldsBytes) return left_++;
    const auto [entry, isNew] = shared_.try_emplace({type, text_.substr(at.from, at.size)}, left_);
    if (isNew) ++left_;
    return entry->second;
  }

  bool node(NodePlan& plan, int level) {
    bool named = false;
    return object(kNodeKeys, level,
                  [&](std::size_t key) {
                    switch (key) {
                      case 0:
                        return named = string(plan.name);
                      case 1:
                        return string(plan.tag);
                      case 2:
                        return boolean(plan.active);
                      case 3:
                        return value(plan.position, level + 1);
                      case 4:
                        return rotation(plan, level + 1);
                      case 5:
                        return value(plan.scale, level + 1);
                      case 6:
                        return array(level + 1, "/components", [&] {
                          return component(plan.components.emplace_back(), level + 2);
                        });
                      default:
                        return array(level + 1, "/children",
                                     [&] { return node(plan.children.emplace_back(), level + 2); });
                    }
                  }) &&
           named;
  }

  bool rotation(NodePlan& plan, int level) {
    if (c_.peek() != '{') return value(plan.rotation, level);
    return object(kRotationKeys, level,
                  [&](std::size_t) { return value(plan.eulerAngles.emplace(), level + 1); }) &&
           plan.eulerAngles;
  }

  bool component(ComponentPlan& plan, int level) {
    plan.pointer = pointer_;
    std::optional<std::string> type;
    if (!object(kComponentKeys, level,
                [&](std::size_t key) {
                  switch (key) {
                    case 0:
                      return string(type.emplace());
                    case 1:
                      return boolean(plan.enabled);
                    default:
                      return fields(plan.fieldsText, level + 1);
                  }
                }) ||
        !type || !(plan.type = creatableType(*type)))
      return false;
    if (plan.fieldsText)
      plan.fieldsText->loaded = sharedEntry(plan.type, *plan.fieldsText);
    else
      plan.fields = Json::object();
    return true;
  }

  bool asset(AssetPlan& plan) {
    plan.pointer = pointer_;
    bool named = false;
    std::optional<std::string> kind;
    if (!object(kAssetKeys, 3,
                [&](std::size_t key) {
                  switch (key) {
                    case 0:
                      return named = string(plan.name);
                    case 1:
                      return string(kind.emplace());
                    default:
                      return fields(plan.fieldsText, 4);
                  }
                }) ||
        !named || !kind || !(plan.kind = AssetRegistry::global().find(*kind)))
      return false;
    if (plan.fieldsText)
      plan.fieldsText->loaded = left_++;
    else
      plan.fields = Json::object();
    return declared_.emplace(plan.kind, plan.name).second;
  }

  JsonCursor c_;
  std::string_view text_;
  ScenePlan& plan_;
  std::string key_;
  std::string pointer_;
  std::size_t left_ = 0;
  std::set<std::pair<const AssetKind*, std::string>> declared_;
  using Owned = std::pair<const TypeInfo*, std::string_view>;
  struct OwnedHash {
    std::size_t operator()(const Owned& o) const {
      return std::hash<std::string_view>()(o.second) ^ std::hash<const void*>()(o.first);
    }
  };
  std::unordered_map<Owned, std::size_t, OwnedHash> shared_;
};

}  // namespace

std::optional<ScenePlan> planPlainScene(std::string_view text, const std::string& file,
                                        const std::string& defaultName) {
  ScenePlan plan;
  plan.file = file;
  plan.name = defaultName;
  PlainPlanner planner(text, plan);
  if (!planner.scene()) return std::nullopt;
  plan.loaded.resize(planner.fieldsLeft());
  return plan;
}

}  // namespace engine
