// The per-frame callbacks a component type may implement, recorded at its
// registration so the frame loop visits only the components that have work in
// a pass.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

enum class FrameCallback : std::uint8_t {
  Start,
  FixedUpdate,
  Update,
  LateUpdate,
  TriggerEnter,
  TriggerExit,
  RootMotion,
  IkPass,
};

// One bit per FrameCallback.
using FrameCallbacks = std::uint8_t;

constexpr FrameCallbacks bitOf(FrameCallback c) {
  return static_cast<FrameCallbacks>(1u << static_cast<unsigned>(c));
}

// The callback names, in FrameCallback order, as a component declares them.
inline constexpr std::array<std::string_view, 8> kFrameCallbackNames{
    "start",          "fixedUpdate",   "update",       "lateUpdate",
    "onTriggerEnter", "onTriggerExit", "onRootMotion", "onIkPass",
};

namespace detail {
// Defined beside Component (component.hpp), which it inspects.
template <class T>
constexpr FrameCallbacks frameCallbacksOf();
}  // namespace detail

}  // namespace engine
