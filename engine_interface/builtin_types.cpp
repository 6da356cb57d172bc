/*
 * Calls the kind or type accessor of each built-in asset, component and effect listed here, then
 * registers the input-script actions of widgets and scenes. The accessors' results are dropped, so
 * the calls matter only for what they set up. A new built-in type needs its own line.
 */
#include "engine_interface/builtin_types.hpp"

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/curve.hpp"
#include "engine_interface/animation/humanoid_rig.hpp"
#include "engine_interface/physics/path_follower.hpp"
#include "engine_interface/physics/physics.hpp"
#include "engine_interface/services/camera.hpp"
#include "engine_interface/services/effects.hpp"
#include "engine_interface/services/rendering.hpp"
#include "engine_interface/services/virtual_camera.hpp"
#include "engine_interface/tooling/scene_actions.hpp"
#include "engine_interface/ui/widget_actions.hpp"
#include "engine_interface/ui/widgets.hpp"

namespace engine {

// One line per type or kind.
void registerBuiltinTypes() {
  // Assets go through their kind(), which for Curve also supplies the kind name "curve".
  Curve::kind();
  Sprite::kind();
  Material::kind();
  // These types have no kind name to give here and are named through typeOf alone.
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
  // The animation assets use kind() like the curves above, while Animator and HumanoidRig go
  // through typeOf.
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
