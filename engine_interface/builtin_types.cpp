#include "engine_interface/builtin_types.hpp"

#include "engine_interface/animator.hpp"
#include "engine_interface/camera.hpp"
#include "engine_interface/curve.hpp"
#include "engine_interface/effects.hpp"
#include "engine_interface/humanoid_rig.hpp"
#include "engine_interface/path_follower.hpp"
#include "engine_interface/physics.hpp"
#include "engine_interface/rendering.hpp"
#include "engine_interface/scene_actions.hpp"
#include "engine_interface/virtual_camera.hpp"
#include "engine_interface/widget_actions.hpp"
#include "engine_interface/widgets.hpp"

namespace engine {

// One line per type or kind.
void registerBuiltinTypes() {
  Curve::kind();
  Sprite::kind();
  Material::kind();
  typeOf<Text>();
  typeOf<Image>();
  typeOf<Button>();
  typeOf<Slider>();
  typeOf<Dropdown>();
  typeOf<BoxCollider>();
  typeOf<SphereCollider>();
  typeOf<Rigidbody>();
  typeOf<Camera>();
  typeOf<MeshRenderer>();
  typeOf<ParticleSystem>();
  typeOf<TrailEffect>();
  typeOf<LineRenderer>();
  typeOf<Path>();
  typeOf<PathFollower>();
  typeOf<VirtualCamera>();
  typeOf<MeshDestruction>();
  typeOf<CharacterSlicer>();
  typeOf<MaterialEffect>();
  Clip::kind();
  AnimatorController::kind();
  Avatar::kind();
  typeOf<Animator>();
  typeOf<HumanoidRig>();
  // Input-script actions, which are read with the scene files.
  registerWidgetInputActions();
  registerSceneInputActions();
}

}  // namespace engine
