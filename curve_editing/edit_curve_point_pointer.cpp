// The editor's frame update: step sizes from the step slider, drag words for
// the log and the ring gizmo under the pointer.
#include <cmath>

#include "curve_editing/edit_curve_point.hpp"
#include "engine_interface/physics/physics.hpp"

namespace curve_editing {

void editCurvePoint::update() {
  if (sliderCoef) {
    pUnit = sliderCoef->value() * 0.002f;
    rUnit = sliderCoef->value();
  }
  if (swipe.use) {
    engine::Input& in = input();
    if (in.getMouseButtonDown(0)) swipe.initialPos = in.mousePosition();
    // Classified with the `coord` of the previous frame, set just below.
    if (in.getMouseButtonUp(0)) CalculateSwipe(in.mousePosition());
    coord = in.getKey(swipe.switchCOORD) ? xy::fwd : xy::up;
  }
  if (ring.use) showRingUnderPointer();
}

void editCurvePoint::CalculateSwipe(engine::Vec2 finalPos) {
  const engine::Vec2 start = swipe.initialPos;
  swipe.disX = std::abs(start.x - finalPos.x);
  swipe.disY = std::abs(start.y - finalPos.y);
  if (!(swipe.disX > 0) && !(swipe.disY > 0)) return;
  const char* word = nullptr;
  if (swipe.disX > swipe.disY)
    word = finalPos.x < start.x ? "Left" : "Right";
  else if (finalPos.y < start.y)
    word = coord == xy::up ? "Down" : "Back";
  else
    word = coord == xy::up ? "Up" : "Fwd";
  if (doDebug) log().info(word);
}

// The ring under the pointer is the chosen axis; no button is needed.
void editCurvePoint::showRingUnderPointer() {
  engine::MeshRenderer& x = ring.coll.x->requireComponent<engine::MeshRenderer>();
  engine::MeshRenderer& y = ring.coll.y->requireComponent<engine::MeshRenderer>();
  engine::MeshRenderer& z = ring.coll.z->requireComponent<engine::MeshRenderer>();
  x.setMaterial(ring.mat.x);
  y.setMaterial(ring.mat.y);
  z.setMaterial(ring.mat.z);
  const engine::Ray ray = camera->screenPointToRay(input().mousePosition());
  const auto hit = engine().system<engine::Physics>().raycast(ray);
  if (!hit) return;
  hitObj = hit->node;
  const engine::Node* hovered = hit->node;
  if (hovered == ring.coll.x.get()) {
    z.setMaterial(ring.mat.unselected);
    y.setMaterial(ring.mat.unselected);
    ax = sd::x;
  } else if (hovered == ring.coll.y.get()) {
    x.setMaterial(ring.mat.unselected);
    z.setMaterial(ring.mat.unselected);
    ax = sd::y;
  } else if (hovered == ring.coll.z.get()) {
    x.setMaterial(ring.mat.unselected);
    y.setMaterial(ring.mat.unselected);
    ax = sd::z;
  }
}

}  // namespace curve_editing
