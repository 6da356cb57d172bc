/*
 * Drives the animators through their frame stages and calls the components that sit on the same
 * node. Each stage builds on the one before: events see the new pose, root motion moves the posed
 * character, and IK starts from where it then stands. Handlers may change the scene while they
 * run, so the loops work on copied lists and check each entry again before using it.
 */
#include "engine_interface/animation/animation_system.hpp"

#include "engine_interface/animation/animator.hpp"

namespace engine {

namespace {
// The components on the animator's node, taken before any of them runs so
// that handlers may add or remove components.
std::vector<Ref<Component>> componentsBeside(const Animator& animator) {
  std::vector<Ref<Component>> out;
  for (const auto& c : animator.node().components()) out.emplace_back(c.get());
  return out;
}
}  // namespace

void AnimationSystem::add(Animator& animator) { animators_.emplace_back(animator); }

void AnimationSystem::animate() {
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  // An animator added by a handler during this pass goes into `animators_`, not into this copy,
  // and is first evaluated on the next frame.
  const auto animators = animators_;
  for (const Ref<Animator>& ref : animators) {
    Animator* a = ref.get();
    if (!a || !Engine::isLive(*a)) continue;
    engine_.guarded(*a, "animate", [&] { evaluate(*a); });
  }
}

void AnimationSystem::evaluate(Animator& animator) {
  animator.advance(engine_.time().deltaTime());
  animator.samplePose();
  fireEvents(animator);
  rootMotionStep(animator);
  ikStage(animator);
}

void AnimationSystem::fireEvents(Animator& animator) {
  // `crossedEvents` returns its own list, so a handler that restarts or recompiles the animator
  // does not disturb this loop.
  for (const ClipEvent& event : animator.crossedEvents()) {
    bool received = false;
    for (const Ref<Component>& ref : componentsBeside(animator)) {
      Component* c = ref.get();
      if (!c || c->destroyRequested()) continue;
      const MethodInfo* method = c->type().findMethod(event.method);
      if (!method) continue;
      // Finding the method is enough to count as received, however the call itself turns out.
      received = true;
      engine_.guarded(*c, event.method,
                      [&] { c->callMethod(event.method, event.argumentFor(method->arg)); });
    }
    if (!received)
      engine_.log().warning("Animation event \"" + event.method + "\" on \"" +
                            animator.node().path() + "\" has no receiver");
  }
}

void AnimationSystem::rootMotionStep(Animator& animator) {
  std::vector<Component*> handlers;
  const auto beside = componentsBeside(animator);
  for (const Ref<Component>& ref : beside)
    if (Component* c = ref.get(); c && Engine::isLive(*c) && c->handlesRootMotion())
      handlers.push_back(c);
  animator.beginRootMotionStep();
  // The destructor closes the step on every way out, exceptions included, so that
  // `applyBuiltinRootMotion` is refused again afterwards.
  struct StepEnd {
    Animator& animator;
    ~StepEnd() { animator.endRootMotionStep(); }
  } stepEnd{animator};
  // A root-motion handler replaces the automatic movement: the character then moves by the clip
  // only if a handler calls `applyBuiltinRootMotion` itself.
  if (handlers.empty()) {
    if (animator.applyRootMotion) animator.applyBuiltinRootMotion();
  } else {
    for (Component* c : handlers)
      if (Engine::isLive(*c)) engine_.guarded(*c, "onRootMotion", [c] { c->onRootMotion(); });
  }
}

void AnimationSystem::ikStage(Animator& animator) {
  animator.beginIkStage();
  const std::vector<int> layers = animator.ikLayers();
  // With IK on layers 0 and 2, every handler is called for layer 0 before any is called for layer
  // 2.
  for (const int layer : layers)
    for (const Ref<Component>& ref : componentsBeside(animator))
      if (Component* c = ref.get();
          c && c->type().implements(FrameCallback::IkPass) && Engine::isLive(*c))
        engine_.guarded(*c, "onIkPass", [c, layer] { c->onIkPass(layer); });
  // Kept before the solve, so the stored pose is what the handlers left.
  if (!layers.empty()) animator.keepIkPassPose();
  animator.solveIk();
}

}  // namespace engine
