// The engine: the frame loop, scene loading, object life cycles, delayed calls,
// routines and the services components reach through it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/input.hpp"
#include "engine_interface/core/log.hpp"
#include "engine_interface/core/node.hpp"
#include "engine_interface/core/ordered_components.hpp"
#include "engine_interface/core/random.hpp"
#include "engine_interface/core/scene.hpp"
#include "engine_interface/core/settings.hpp"
#include "engine_interface/core/time.hpp"

namespace engine {

// Points in the frame after which systems are told, for observers such as a
// recorder of values over time: after the pending start-ups (where the scene
// runner's input script acts), after the frame updates (with delayed calls
// and routines), after the animation system's IK pass, after the late updates.
enum class FramePhase { StartUps, Updates, IkPass, LateUpdates };

// An engine-wide service with hooks into the frame (physics contacts, the
// animation system, per-frame rendering state). Created on first use.
class System {
 public:
  explicit System(Engine& engine) : engine_(engine) {}
  virtual ~System() = default;
  virtual void frameStart() {}
  virtual void afterPhysicsStep() {}
  virtual void animate() {}
  virtual void sceneUnloading() {}
  virtual void phaseEnded(FramePhase) {}

 protected:
  Engine& engine_;
};

struct SceneSource {
  std::string name;
  std::function<void(Scene&)> build;  // creates nodes, components and assets
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Settings& settings() { return *settings_; }
  void setSettings(std::unique_ptr<Settings> settings);

  // --- scenes ---
  int addScene(SceneSource source);  // returns its build index
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  // Takes effect at the end of the current frame; at once between frames when
  // no scene is loaded. An unknown index or name writes a warning.
  void loadScene(int buildIndex);
  void loadScene(std::string_view name);
  bool hasScene() const { return scene_ != nullptr; }
  Scene& activeScene() const;

  // --- frames ---
  void step();
  void run(int frames);

  // --- objects ---
  // Deferred to the end of the frame; until then the object reads present.
  void destroy(Node& node);
  void destroy(Component& component);
  // Clones `original` with its subtree and components under `parent` (top
  // level when null), keeping the template's local pose. References inside the
  // clone that point into the template's subtree point to the clones.
  Node& instantiate(const Node& original, Node* parent = nullptr);
  Node* findWithTag(std::string_view tag) const;  // first active node

  // Queued actions run in the widget phase of the next frame.
  void queueWidgetEvent(std::function<void()> event);

  // Runs `body` as `callback` of `component`, catching and logging a fault.
  template <class F>
  void guarded(Component& component, std::string_view callback, F&& body) {
    try {
      body();
    } catch (const std::exception& e) {
      reportFault(&component, callback, e.what());
    }
  }
  void reportFault(const Component* component, std::string_view callback, std::string_view what);

  template <class S>
  S& system() {
    for (auto& [type, sys] : systems_)
      if (type == std::type_index(typeid(S))) return static_cast<S&>(*sys);
    auto created = std::make_unique<S>(*this);
    S& ref = *created;
    systems_.emplace_back(std::type_index(typeid(S)), std::move(created));
    return ref;
  }

  // The components of `type` and of the types derived from it whose onEnable
  // ran and whose onDisable has not, in creation order: what a system walks
  // instead of the whole scene (it still tests isLive). Kept from the first
  // request on.
  OrderedComponents& enabledOfType(const TypeInfo& type);
  // Does the component get per-frame callbacks now?
  static bool isLive(const Component& c);

  // --- delayed calls and routines (used through Component) ---
  void invoke(Component& target, std::string_view method, float delay);
  void cancelInvoke(const Component& target);
  bool isInvoking(const Component& target, std::string_view method) const;
  void startRoutine(Component& host, Routine routine);

 private:
  friend class Node;
  friend class Component;
  friend class Scene;

  struct DelayedCall {
    Ref<Component> target;
    std::string method;
    double due;
    std::uint64_t order;
  };
  struct RunningRoutine {
    Ref<Component> host;
    Routine routine;
    int startedInFrame;
  };

  // The frame passes over components, each walking only the live components
  // that implement its callback; indexed by Pass.
  enum class Pass { FixedUpdate, Update, LateUpdate };
  struct PassRule {
    FrameCallback callback;
    const char* name;
    void (Component::*call)();
  };
  static constexpr PassRule kPassRules[] = {
      {FrameCallback::FixedUpdate, "fixedUpdate", &Component::fixedUpdate},
      {FrameCallback::Update, "update", &Component::update},
      {FrameCallback::LateUpdate, "lateUpdate", &Component::lateUpdate},
  };

  void registerComponent(Component& c);
  // Every change of Component::enableCalled_ goes through these two, which
  // keep the start queue, the pass lists and the systems' type lists.
  void markEnabled(Component& c);
  void markDisabled(Component& c);
  void joinPasses(Component& c);
  void forget(const Component& c);
  void wakeAndEnable(const std::vector<Component*>& comps);
  void disable(const std::vector<Component*>& comps);
  void runStarts();
  void physicsSteps();
  void runWidgetEvents();
  void runDelayedCalls();
  void runRoutines();
  void runPass(Pass pass);
  void endOfFrame();
  void phaseEnded(FramePhase phase);
  void destroyNow(Node& node);
  void destroyComponentNow(Component& c);
  void unloadScene();
  void applySceneLoad(int index);

  Time time_;
  Input input_;
  Log log_;
  Random random_;
  std::unique_ptr<Settings> settings_;

  std::vector<SceneSource> buildList_;
  std::unique_ptr<Scene> scene_;
  int pendingLoad_ = -1;

  OrderedComponents components_;  // every component of the scene
  // Enabled components with a frame callback that have not started.
  OrderedComponents starting_;
  OrderedComponents passes_[std::size(kPassRules)];
  // Stable addresses: systems keep the lists they asked for.
  std::deque<std::pair<const TypeInfo*, OrderedComponents>> byType_;
  std::vector<Object*> pendingDestroy_;
  // Components marked by a node's destruction this frame.
  std::vector<Component*> condemned_;
  std::vector<DelayedCall> delayed_;
  std::uint64_t delayedOrder_ = 0;
  std::vector<RunningRoutine> routines_;
  std::vector<std::function<void()>> widgetEvents_;
  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
  bool building_ = false;  // components created now wake after the build
  bool inFrame_ = false;
};

}  // namespace engine
