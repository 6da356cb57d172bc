// The machinery behind the per-slot and per-body-part holders: a holder that
// keeps one member of type T per name, declared under that name, with a
// static table of member pointers so that rules can loop over the members
// and reflection registers each one under its name.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine_interface/core/fault.hpp"
#include "engine_interface/core/reflect.hpp"

namespace humanoid {

// Derived provides `static constexpr std::array<std::string_view, N> kNames`
// and `static const std::array<T Derived::*, N>& members()` in the same order.
template <class Derived, class T, std::size_t N>
class NamedMembers {
 public:
  using Element = T;
  static constexpr std::size_t kSize = N;

  T& at(std::size_t i) { return self().*Derived::members()[checked(i)]; }
  const T& at(std::size_t i) const { return self().*Derived::members()[checked(i)]; }
  void fill(const T& value) {
    for (auto member : Derived::members()) self().*member = value;
  }

  // Registers every member under its name; Owner is Derived or a holder
  // derived from it that adds members of its own.
  template <class Owner>
  static void reflectMembers(engine::TypeBuilder<Owner>& t) {
    for (std::size_t i = 0; i < N; ++i)
      t.field(std::string(Derived::kNames[i]), static_cast<T Owner::*>(Derived::members()[i]));
  }

 private:
  static std::size_t checked(std::size_t i) {
    if (i >= N)
      engine::raiseFault("member " + std::to_string(i) + " outside the " + std::to_string(N) +
                         " members of a holder");
    return i;
  }
  Derived& self() { return static_cast<Derived&>(*this); }
  const Derived& self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace humanoid
