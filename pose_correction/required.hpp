// References that a component relies on: an absent one raises an
// engine::Fault naming the field, which ends the current callback.
#pragma once

#include <string>
#include <string_view>

#include "engine_interface/core/object.hpp"

namespace pose_correction {

template <class T>
T& required(const engine::Ref<T>& ref, std::string_view field) {
  if (!ref) engine::raiseFault(std::string(field) + " is not set");
  return *ref;
}

}  // namespace pose_correction
