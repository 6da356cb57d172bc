// The component base: the engine's callbacks as virtual handlers that a
// component overrides only where it needs them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine_interface/core/object.hpp"
#include "engine_interface/core/reflect.hpp"
#include "engine_interface/core/routine.hpp"

namespace engine {

class Engine;
class Node;
class Collider;
class Time;
class Input;
class Log;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node& node() const { return *node_; }
  Engine& engine() const;
  const TypeInfo& type() const { return *type_; }
  std::string_view typeName() const { return type_->name; }

  // A switched-off component gets no callbacks but keeps its delayed calls.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Shortcuts to the engine's services.
  Time& time() const;
  Input& input() const;
  Log& log() const;

  // Delayed call of a public method by name, in scaled time.
  void invoke(std::string_view method, float delay);
  void cancelInvoke();
  bool isInvoking() const;
  bool isInvoking(std::string_view method) const;

  // Runs the routine's first step now (a fault in it ends the caller's
  // callback) and the rest in later frames.
  void startRoutine(Routine routine);

  // Calls a registered public method; false when there is no such method.
  bool callMethod(std::string_view method, const MethodArg& arg = {});

  // Counts the panel's writes to this component's fields, so a component that
  // keeps values worked out from its fields can tell they may no longer hold.
  std::uint64_t fieldWrites() const { return fieldWrites_; }

  // --- engine callbacks ---
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  // A component that handles the animation system's root-motion step returns
  // true here; the engine then calls onRootMotion instead of applying root
  // motion itself.
  virtual bool handlesRootMotion() const { return false; }
  virtual void onRootMotion() {}
  virtual void onIkPass(int /*layer*/) {}
  virtual void lateUpdate() {}
  virtual void onDestroy() {}

 private:
  friend class Engine;
  friend class Node;
  friend class Scene;
  friend class Panel;
  Node* node_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool woke_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not
  bool onDestroyCalled_ = false;
  std::uint64_t fieldWrites_ = 0;
};

namespace detail {
// A callback counts as implemented when T, or a class between T and
// Component, overrides it: the member pointer then names that class instead
// of Component. An override declared private or protected cannot be named
// here, and counts too: Component declares every callback public, so only a
// redeclaration can hide it. Component authors write nothing beyond the
// override itself.
#define ENGINE_OVERRIDES(member)                                                  \
  [] {                                                                            \
    if constexpr (requires { &T::member; })                                       \
      return !std::is_same_v<decltype(&T::member), decltype(&Component::member)>; \
    else                                                                          \
      return true;                                                                \
  }()
template <class T>
constexpr FrameCallbacks frameCallbacksOf() {
  const struct {
    bool overridden;
    FrameCallback callback;
  } rules[] = {
      {ENGINE_OVERRIDES(start), FrameCallback::Start},
      {ENGINE_OVERRIDES(fixedUpdate), FrameCallback::FixedUpdate},
      {ENGINE_OVERRIDES(update), FrameCallback::Update},
      {ENGINE_OVERRIDES(lateUpdate), FrameCallback::LateUpdate},
      {ENGINE_OVERRIDES(onTriggerEnter), FrameCallback::TriggerEnter},
      {ENGINE_OVERRIDES(onTriggerExit), FrameCallback::TriggerExit},
      {ENGINE_OVERRIDES(onRootMotion), FrameCallback::RootMotion},
      {ENGINE_OVERRIDES(handlesRootMotion), FrameCallback::RootMotion},
      {ENGINE_OVERRIDES(onIkPass), FrameCallback::IkPass},
  };
  FrameCallbacks set = 0;
  for (const auto& rule : rules)
    if (rule.overridden) set |= bitOf(rule.callback);
  return set;
}
#undef ENGINE_OVERRIDES
}  // namespace detail

}  // namespace engine
