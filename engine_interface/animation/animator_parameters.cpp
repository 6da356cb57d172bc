/*
 * Holds the live parameter values in declaration order and answers the two questions asked of
 * them: which value a name means, and whether a condition holds. Names are searched linearly,
 * while compiled conditions go straight to a value by index.
 */
#include "engine_interface/animation/animator_parameters.hpp"

#include <algorithm>

namespace engine {

std::string_view parameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// Drops all live values. Compiled conditions store positions in this list, so it must be filled
// from the same declarations, in the same order, as when they were compiled.
void AnimatorParameters::reset(const Array<AnimatorParameter>& declared) {
  values_.clear();
  for (const AnimatorParameter& p : declared)
    values_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
}

int AnimatorParameters::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < values_.size(); ++i)
    if (values_[i].name == name) return static_cast<int>(i);
  return -1;
}

// `accepted` must not be empty, since its first type is the one named in the warning. The pointer
// refers into the stored values and must not be kept across a reset.
AnimatorParameters::Value* AnimatorParameters::lookup(
    std::string_view name, std::initializer_list<AnimatorParameterType> accepted,
    const Warn& warn) {
  const int index = indexOf(name);
  if (index < 0) {
    warn("no parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  Value& v = at(index);
  if (std::find(accepted.begin(), accepted.end(), v.type) == accepted.end()) {
    warn("parameter \"" + v.name + "\" is a " + std::string(parameterTypeName(v.type)) +
         ", not a " + std::string(parameterTypeName(*accepted.begin())));
    return nullptr;
  }
  return &v;
}

// The index is not checked, and the mode is taken to fit the type, which compiling has ensured.
bool AnimatorParameters::holds(int index, ConditionMode mode, float threshold) const {
  const Value& v = at(index);
  switch (mode) {
    case ConditionMode::If:
      return v.flag;
    case ConditionMode::IfNot:
      return !v.flag;
    case ConditionMode::Greater:
      return v.number() > threshold;
    case ConditionMode::Less:
      return v.number() < threshold;
    case ConditionMode::Equals:
      // Equality is exact, after an int is converted to float: 3 matches a threshold of 3 but not
      // 3.5.
      return v.number() == threshold;
    case ConditionMode::NotEqual:
      return v.number() != threshold;
  }
  return false;
}

}  // namespace engine
