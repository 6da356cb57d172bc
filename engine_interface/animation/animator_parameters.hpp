// The live values of an animator's parameters, started from the controller's
// defaults.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/animation/animator_controller.hpp"

namespace engine {

class AnimatorParameters {
 public:
  struct Value {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float real = 0;
    int integer = 0;
    bool flag = false;  // a bool's or trigger's value

    // A float's or int's value, as conditions compare it.
    float number() const {
      return type == AnimatorParameterType::Int ? static_cast<float>(integer) : real;
    }
  };
  using Warn = std::function<void(const std::string&)>;

  void reset(const Array<AnimatorParameter>& declared);
  int indexOf(std::string_view name) const;  // -1 when there is none
  Value& at(int index) { return values_[static_cast<std::size_t>(index)]; }
  const Value& at(int index) const { return values_[static_cast<std::size_t>(index)]; }

  // The parameter of that name and of one of the accepted types; otherwise
  // nullptr after one warning.
  Value* lookup(std::string_view name, std::initializer_list<AnimatorParameterType> accepted,
                const Warn& warn);

  bool holds(int index, ConditionMode mode, float threshold) const;

 private:
  std::vector<Value> values_;
};

std::string_view parameterTypeName(AnimatorParameterType type);

}  // namespace engine
