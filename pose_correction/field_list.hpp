// Field registration for components that share their fields through a base
// class: the engine's TypeBuilder takes members of the registered class, so a
// member declared in a base is converted to one of the derived class here.
#pragma once

#include <string>
#include <type_traits>

#include "engine_interface/core/reflect.hpp"

namespace pose_correction {

template <class T>
class FieldList {
 public:
  explicit FieldList(engine::TypeBuilder<T>& t) : t_(t) {}

  template <class M, class Owner>
  FieldList& field(std::string name, M Owner::*member, engine::FieldOptions options = {}) {
    static_assert(std::is_base_of_v<Owner, T>);
    t_.field(std::move(name), static_cast<M T::*>(member), options);
    return *this;
  }

 private:
  engine::TypeBuilder<T>& t_;
};

using engine::privateField;

// A private field that the scene stores and the panel edits with a slider.
inline engine::FieldOptions privateSlider(float lo, float hi) {
  engine::FieldOptions o = engine::slider(lo, hi);
  o.isPrivate = true;
  return o;
}

}  // namespace pose_correction
