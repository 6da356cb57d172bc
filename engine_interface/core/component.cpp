/*
 * Forwards a component's service shortcuts, delayed calls and routines to the engine reached
 * through its node, and switches the component on and off. The node and type pointers start null
 * and are followed without a check, so a component's constructor cannot use these calls.
 */
#include "engine_interface/core/component.hpp"

#include "engine_interface/core/engine.hpp"

namespace engine {

Component::~Component() = default;

Engine& Component::engine() const { return node_->engine(); }
Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Log& Component::log() const { return engine().log(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && woke_ && node_->activeInHierarchy() && !destroyRequested();
}

// The flag changes at once, but a handler runs only for a woken component in an active hierarchy.
// Otherwise the engine reads the flag when it next wakes or enables the component.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!woke_ || !node_->activeInHierarchy() || destroyRequested()) return;
  Engine& e = engine();
  if (on && !enableCalled_) {
    e.markEnabled(*this);
    e.guarded(*this, "onEnable", [this] { onEnable(); });
  } else if (!on && enableCalled_) {
    e.markDisabled(*this);
    e.guarded(*this, "onDisable", [this] { onDisable(); });
  }
}

void Component::invoke(std::string_view method, float delay) {
  engine().invoke(*this, method, delay);
}
void Component::cancelInvoke() { engine().cancelInvoke(*this); }
// The empty name matches a delayed call of any method.
bool Component::isInvoking() const { return engine().isInvoking(*this, {}); }
bool Component::isInvoking(std::string_view method) const {
  return engine().isInvoking(*this, method);
}

void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

bool Component::callMethod(std::string_view method, const MethodArg& arg) {
  const MethodInfo* m = type_->findMethod(method);
  if (!m) return false;
  m->call(*this, arg);
  return true;
}

}  // namespace engine
