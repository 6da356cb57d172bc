/*
 * Carries a scene from loading to unloading and runs its frames. A step advances the clock, then
 * runs pending starts, physics steps, widget events, updates, delayed calls, routines, animation
 * and late updates, and ends with requested destructions and scene changes. Component callbacks
 * run through guarded(), so a standard exception from one is logged and the frame goes on.
 * destroy() only marks and queues objects; memory is released in endOfFrame(), which lets the
 * passes walk raw pointers while callbacks ask for destruction.
 */
#include "engine_interface/core/engine.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {
// Absorbs rounding in sums of frame deltas, so a call due at exactly the
// frame's clock fires in that frame.
constexpr double kClockTolerance = 1e-7;
// A huge time scale or frame length would otherwise ask for a step count that
// never ends (at 1e38 s the accumulator no longer even shrinks).
constexpr int kMaxPhysicsStepsPerFrame = 1000;
}  // namespace

Engine::Engine() : settings_(std::make_unique<Settings>(Settings::inMemory())) {}

Engine::~Engine() {
  if (scene_) unloadScene();
}

// Null falls back to in-memory settings, so settings() can dereference the pointer without a
// check.
void Engine::setSettings(std::unique_ptr<Settings> settings) {
  settings_ = settings ? std::move(settings) : std::make_unique<Settings>(Settings::inMemory());
}

// --- scenes ---

int Engine::addScene(SceneSource source) {
  buildList_.push_back(std::move(source));
  return static_cast<int>(buildList_.size()) - 1;
}

void Engine::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log_.warning("Scene with build index " + std::to_string(buildIndex) +
                 " is not in the build list");
    return;
  }
  // With a scene loaded, even a request made between frames waits for the end of the next step.
  // Only one index is kept, so the last request wins.
  if (!inFrame_ && !scene_)
    applySceneLoad(buildIndex);
  else
    pendingLoad_ = buildIndex;
}

void Engine::loadScene(std::string_view name) {
  for (int i = 0; i < sceneCount(); ++i)
    if (buildList_[static_cast<std::size_t>(i)].name == name) return loadScene(i);
  log_.warning("Scene '" + std::string(name) + "' is not in the build list");
}

Scene& Engine::activeScene() const {
  if (!scene_) raiseFault("no scene is loaded");
  return *scene_;
}

// Each onDisable runs before the first onDestroy, and systems are told while the scene still
// exists. The lists of raw pointers and references are emptied before the scene itself is
// released.
void Engine::unloadScene() {
  disable(components_);
  for (Component* c : components_)
    if (c->woke_) guarded(*c, "onDestroy", [c] { c->onDestroy(); });
  for (auto& [type, sys] : systems_) sys->sceneUnloading();
  delayed_.clear();
  routines_.clear();
  widgetEvents_.clear();
  pendingDestroy_.clear();
  components_.clear();
  scene_.reset();
}

void Engine::applySceneLoad(int index) {
  if (scene_) unloadScene();
  const SceneSource& source = buildList_[static_cast<std::size_t>(index)];
  scene_ = std::make_unique<Scene>(*this, source.name, index);
  // While this is set, registerComponent only lists new components, so no awake runs before the
  // whole scene is built. A build that throws keeps what it made so far, and that part is still
  // woken.
  building_ = true;
  try {
    if (source.build) source.build(*scene_);
  } catch (const std::exception& e) {
    log_.error("Scene '" + source.name + "' failed to build: " + e.what());
  }
  building_ = false;
  // Walks a copy, because an awake or onEnable handler may add components and grow the list.
  auto all = components_;
  wakeAndEnable(all);
}

// --- life cycle ---

bool Engine::isLive(const Component& c) {
  // Tests enableCalled_ rather than enabled_, so a component switched on before it has woken does
  // not count as live yet.
  return c.enableCalled_ && c.node_->activeInHierarchy() && !c.destroyRequested();
}

void Engine::registerComponent(Component& c) {
  components_.push_back(&c);
  if (!building_ && c.node_->activeInHierarchy()) wakeAndEnable({&c});
}

// Can be called repeatedly on the same components: woke_ and enableCalled_ are set before their
// handlers run, so neither a repeat nor a nested call runs them twice. Inactive components are
// passed over and stay unwoken.
void Engine::wakeAndEnable(const std::vector<Component*>& comps) {
  for (Component* c : comps) {
    if (c->destroyRequested() || !c->node_->activeInHierarchy()) continue;
    if (!c->woke_) {
      c->woke_ = true;
      guarded(*c, "awake", [c] { c->awake(); });
    }
    // Tested again because awake may have switched the component off, deactivated its node or
    // destroyed it.
    if (c->enabled_ && !c->enableCalled_ && c->node_->activeInHierarchy() &&
        !c->destroyRequested()) {
      c->enableCalled_ = true;
      guarded(*c, "onEnable", [c] { c->onEnable(); });
    }
  }
}

void Engine::disable(const std::vector<Component*>& comps) {
  for (Component* c : comps) {
    if (!c->enableCalled_) continue;
    c->enableCalled_ = false;
    guarded(*c, "onDisable", [c] { c->onDisable(); });
  }
}

void Engine::reportFault(const Component* component, std::string_view callback,
                         std::string_view what) {
  std::string line = "Fault in ";
  if (component) {
    line += component->typeName();
    line += '.';
    line += callback;
    line += " on \"" + component->node().path() + "\"";
  } else {
    line += callback;
  }
  line += ": ";
  line += what;
  log_.error(line);
}

// --- frames ---

template <class F>
void Engine::forLive(std::string_view callback, F&& call) {
  // The count is taken once, so components added by a callback wait for a later pass. Indexing
  // keeps working when the list grows and reallocates.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c->started_ || !isLive(*c)) continue;
    guarded(*c, callback, [&] { call(*c); });
  }
}

void Engine::run(int frames) {
  for (int i = 0; i < frames; ++i) step();
}

void Engine::step() {
  inFrame_ = true;
  const float unscaled = time_.frameLength();
  time_.unscaledDelta_ = unscaled;
  // Everything on the scaled clock follows this delta: a frame length of 0.02 at time scale 0.5
  // advances the clock by 0.01.
  time_.delta_ = unscaled * time_.timeScale_;
  time_.clock_ += time_.delta_;
  ++time_.frameCount_;

  input_.takeSnapshot();
  for (auto& [type, sys] : systems_) sys->frameStart();
  runStarts();
  physicsSteps();
  runWidgetEvents();
  forLive("update", [](Component& c) { c.update(); });
  runDelayedCalls();
  runRoutines();
  phaseEnded(FramePhase::Updates);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->animate();
  phaseEnded(FramePhase::IkPass);
  forLive("lateUpdate", [](Component& c) { c.lateUpdate(); });
  phaseEnded(FramePhase::LateUpdates);
  endOfFrame();
  inFrame_ = false;
}

void Engine::phaseEnded(FramePhase phase) {
  // Indexed because a hook may create another system through system(), which appends to this list
  // and would invalidate iterators.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->phaseEnded(phase);
}

void Engine::runStarts() {
  // The size is read anew on each turn, so a component added and enabled by a start handler is
  // started in this same frame. started_ is set first, so a faulting start is not tried again.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->started_ || !isLive(*c)) continue;
    c->started_ = true;
    guarded(*c, "start", [c] { c->start(); });
  }
}

void Engine::physicsSteps() {
  const double fixed = time_.fixedDeltaTime_;
  time_.physicsAccumulator_ += time_.delta_;
  // Runs as many whole steps as fit and carries the rest over: with a fixed step of 0.02 and 0.05
  // accumulated, two steps run and 0.01 remains for the next frame.
  for (int steps = 0; time_.physicsAccumulator_ + kClockTolerance >= fixed; ++steps) {
    if (steps == kMaxPhysicsStepsPerFrame) {
      time_.physicsAccumulator_ = 0;  // the rest of the frame's scaled time is dropped
      break;
    }
    time_.physicsAccumulator_ -= fixed;
    time_.inPhysicsStep_ = true;
    forLive("fixedUpdate", [](Component& c) { c.fixedUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->afterPhysicsStep();
    time_.inPhysicsStep_ = false;
  }
  // The tolerance lets a step run slightly early, which can leave a tiny negative remainder.
  if (time_.physicsAccumulator_ < 0) time_.physicsAccumulator_ = 0;
}

void Engine::queueWidgetEvent(std::function<void()> event) {
  widgetEvents_.push_back(std::move(event));
}

void Engine::runWidgetEvents() {
  // The queue is taken out first, so an event queued by another event runs in the next frame and
  // the loop never walks a changing list.
  auto events = std::move(widgetEvents_);
  widgetEvents_.clear();
  for (auto& e : events) {
    try {
      e();
    } catch (const std::exception& ex) {
      reportFault(nullptr, "widget event", ex.what());
    }
  }
}

// --- delayed calls ---

void Engine::invoke(Component& target, std::string_view method, float delay) {
  // Negative, infinite and NaN delays all become 0. Such a call made in update runs later in the
  // same frame, one made in lateUpdate in the next.
  const double d = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
  delayed_.push_back(
      {Ref<Component>(target), std::string(method), time_.clock_ + d, delayedOrder_++});
}

void Engine::cancelInvoke(const Component& target) {
  std::erase_if(delayed_, [&](const DelayedCall& d) { return d.target.get() == &target; });
}

bool Engine::isInvoking(const Component& target, std::string_view method) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
    return d.target.get() == &target && (method.empty() || d.method == method);
  });
}

void Engine::runDelayedCalls() {
  const double now = time_.clock_ + kClockTolerance;
  std::vector<DelayedCall> due;
  // Due calls leave the queue before any of them runs, because a called method may invoke or
  // cancel and so change it. A method that invokes itself with delay 0 therefore runs once per
  // frame, not endlessly.
  std::erase_if(delayed_, [&](DelayedCall& d) {
    if (!d.target) return true;
    if (d.due > now) return false;
    due.push_back(std::move(d));
    return true;
  });
  // Earlier due time first, then request order: calls due at 1.5 with orders 3 and 7 run in that
  // order, before one due at 2.0.
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (DelayedCall& d : due) {
    Component* c = d.target.get();
    if (!c) continue;
    guarded(*c, d.method, [&] {
      if (!c->callMethod(d.method))
        log_.warning("Delayed call: " + std::string(c->typeName()) + " has no public method '" +
                     d.method + "'");
    });
  }
}

// --- routines ---

void Engine::startRoutine(Component& host, Routine routine) {
  routine.rethrowFault();
  // A routine that finished in its first step is not stored. The frame number keeps runRoutines
  // from resuming the others a second time in the frame that started them.
  if (!routine.done())
    routines_.push_back({Ref<Component>(host), std::move(routine), time_.frameCount_});
}

void Engine::runRoutines() {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RunningRoutine& r = routines_[i];
    Component* host = r.host.get();
    if (!host || r.startedInFrame == time_.frameCount_) continue;
    guarded(*host, "routine", [&] { r.routine.resume(); });
  }
  // Removal waits until the loop is over, so its indices stay valid.
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.host || r.routine.done(); });
}

// --- objects ---

void Engine::destroy(Node& node) {
  // The scene root cannot be destroyed, and repeated requests are ignored.
  if (node.destroyRequested() || node.isSceneRoot_) return;
  pendingDestroy_.push_back(&node);
  // The subtree gets no further callbacks but stays in place until the end of
  // the frame.
  std::vector<Node*> stack{&node};
  while (!stack.empty()) {
    Node* cur = stack.back();
    stack.pop_back();
    cur->markDestroyRequested();
    for (auto& c : cur->components_) c->markDestroyRequested();
    for (Node* ch : cur->children_) stack.push_back(ch);
  }
}

void Engine::destroy(Component& component) {
  if (component.destroyRequested()) return;
  component.markDestroyRequested();
  pendingDestroy_.push_back(&component);
}

void Engine::endOfFrame() {
  // Callbacks first (they may request more destruction), then the memory.
  std::vector<Node*> nodes;
  std::vector<Component*> comps;
  // The size is read anew because onDisable and onDestroy may queue more objects, which are then
  // handled in this same loop.
  for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
    Object* o = pendingDestroy_[i];
    std::vector<Component*> dying;
    if (auto* n = dynamic_cast<Node*>(o)) {
      nodes.push_back(n);
      std::vector<Node*> stack{n};
      while (!stack.empty()) {
        Node* cur = stack.back();
        stack.pop_back();
        // Marks again to catch nodes attached below after destroy() walked the subtree.
        cur->markDestroyRequested();
        for (auto& c : cur->components_) dying.push_back(c.get());
        for (Node* ch : cur->children_) stack.push_back(ch);
      }
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      dying.push_back(c);
      comps.push_back(c);
    }
    for (Component* c : dying) {
      const bool wasEnabled = c->enableCalled_;
      // A component destroyed by itself and then with its node is met twice; the flag keeps its
      // final callbacks to one run.
      if (c->onDestroyCalled_) continue;
      c->markDestroyRequested();
      c->onDestroyCalled_ = true;
      if (wasEnabled) {
        c->enableCalled_ = false;
        guarded(*c, "onDisable", [c] { c->onDisable(); });
      }
      if (c->woke_) guarded(*c, "onDestroy", [c] { c->onDestroy(); });
    }
  }
  pendingDestroy_.clear();
  if (!nodes.empty() || !comps.empty()) {
    // Must come before anything is freed, since the test reads through each pointer.
    std::erase_if(components_, [](Component* c) { return c->destroyRequested(); });
    // Singly destroyed components go before the nodes' own, while both the component and its node
    // still exist to be read.
    for (Component* c : comps) {
      auto& owned = c->node_->components_;
      std::erase_if(owned, [c](const auto& p) { return p.get() == c; });
    }
    // Flags instead of hash sets: one walk marks every freed node, then each
    // surviving parent's child list and the scene's node list are filtered
    // once, so destroying many siblings stays linear.
    std::vector<Node*> gone;
    for (Node* n : nodes) {
      if (n->freeing_) continue;
      std::vector<Node*> stack{n};
      while (!stack.empty()) {
        Node* cur = stack.back();
        stack.pop_back();
        cur->freeing_ = true;
        gone.push_back(cur);
        for (Node* ch : cur->children_) stack.push_back(ch);
      }
    }
    std::vector<Node*> parents;
    // Only surviving parents need filtering, and the sort and unique below reduce ten destroyed
    // siblings to one pass over their parent.
    for (Node* n : nodes)
      if (n->parent_ && !n->parent_->freeing_) parents.push_back(n->parent_);
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Node* p : parents) {
      std::erase_if(p->children_, [](const Node* c) { return c->freeing_; });
      p->childrenChanged();
    }
    // Components go while all the nodes still exist. A child queued before its ancestor is listed
    // twice here, and the second clear finds nothing.
    for (Node* n : gone) n->components_.clear();
    std::erase_if(scene_->nodes_, [](const auto& p) { return p->freeing_; });
    std::erase_if(delayed_, [](const DelayedCall& d) { return !d.target; });
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.host; });
  }
  if (pendingLoad_ >= 0) {
    // The request is reset before loading, so a loadScene call from the new scene's awake is kept
    // for the next frame's end.
    const int index = std::exchange(pendingLoad_, -1);
    applySceneLoad(index);
  }
}

Node* Engine::findWithTag(std::string_view tag) const {
  if (!scene_) return nullptr;
  for (Node* n : scene_->allNodes())
    if (n->activeInHierarchy() && n->tag() == tag && !n->destroyRequested()) return n;
  return nullptr;
}

Node& Engine::instantiate(const Node& original, Node* parent) {
  Scene& scene = activeScene();
  std::unordered_map<Object*, Object*> map;
  std::vector<Component*> created;
  // Holds back waking, so no copy runs awake before its fields and references are set. The old
  // value is put back later; inside a scene build it stays true and the clones wake with the
  // scene.
  const bool wasBuilding = std::exchange(building_, true);

  std::function<Node&(const Node&, Node*)> cloneTree = [&](const Node& src,
                                                           Node* dstParent) -> Node& {
    Node& dst = scene.createNode(src.name(), dstParent);
    map[const_cast<Node*>(&src)] = &dst;
    dst.tag_ = src.tag_;
    dst.activeSelf_ = src.activeSelf_;
    dst.localPosition_ = src.localPosition_;
    dst.localRotation_ = src.localRotation_;
    dst.localScale_ = src.localScale_;
    dst.eulerHint_ = src.eulerHint_;
    dst.eulerHintValid_ = src.eulerHintValid_;
    // The pose fields above were written directly, so the world transform has to be marked stale
    // by hand.
    dst.markWorldDirty();
    for (const auto& c : src.components_) {
      if (c->destroyRequested()) continue;
      Component& copy = dst.addComponent(c->type());
      copy.enabled_ = c->enabled_;
      for (const FieldInfo* f : c->type().allFields())
        f->kind->copy(f->in(static_cast<Component*>(&copy)),
                      f->in(static_cast<const Component*>(c.get())));
      map[c.get()] = &copy;
      created.push_back(&copy);
    }
    for (Node* ch : src.children_) cloneTree(*ch, &dst);
    return dst;
  };
  Node& root = cloneTree(original, parent ? parent : &scene.root());

  // Runs only after the whole tree is cloned, since a field may point to a sibling cloned later.
  // Objects outside the template are not in the map and keep their original reference.
  const RefRemap remap = [&](Object* o) -> Object* {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  };
  for (Component* c : created)
    for (const FieldInfo* f : c->type().allFields())
      f->kind->remap(f->in(static_cast<Component*>(c)), remap);

  // Parents before children, so each node reads its parent's new state.
  std::vector<Node*> stack{&root};
  while (!stack.empty()) {
    Node* cur = stack.back();
    stack.pop_back();
    cur->activeInHierarchy_ = cur->activeSelf_ && cur->parent_->activeInHierarchy_;
    for (Node* ch : cur->children_) stack.push_back(ch);
  }
  building_ = wasBuilding;
  if (!building_) wakeAndEnable(created);
  return root;
}

}  // namespace engine
