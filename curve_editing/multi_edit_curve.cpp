#include "curve_editing/multi_edit_curve.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "curve_editing/slider_min_max.hpp"
#include "curve_editing/take_access.hpp"

namespace curve_editing {

using humanoid::BoneSlot;
using M = multiEditCurve;

namespace {

// The slots that get selection markers, in the order markers are made.
constexpr std::array<BoneSlot, 12> kMarkedSlots = {
    BoneSlot::Hips,          BoneSlot::Spine,         BoneSlot::Chest,         BoneSlot::UpperChest,
    BoneSlot::LeftShoulder,  BoneSlot::LeftUpperArm,  BoneSlot::LeftLowerArm,  BoneSlot::LeftHand,
    BoneSlot::RightShoulder, BoneSlot::RightUpperArm, BoneSlot::RightLowerArm, BoneSlot::RightHand,
};

constexpr int kX = 0, kY = 1, kZ = 2;

// The local scale that gives a top-level `scale` under `parent`.
engine::Vec3 scaleUnder(engine::Vec3 scale, const engine::Node& parent) {
  const engine::Vec3 p = parent.lossyScale();
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(scale.x, p.x), div(scale.y, p.y), div(scale.z, p.z)};
}

}  // namespace

void M::DirectionCurves::reflect(engine::TypeBuilder<DirectionCurves>& t) {
  using C = DirectionCurves;
  t.field("up", &C::up)
      .field("dwn", &C::dwn)
      .field("fwd", &C::fwd)
      .field("bck", &C::bck)
      .field("lft", &C::lft)
      .field("rgt", &C::rgt);
}

void M::DirectionCoefs::reflect(engine::TypeBuilder<DirectionCoefs>& t) {
  using C = DirectionCoefs;
  t.field("up", &C::up)
      .field("dwn", &C::dwn)
      .field("fwd", &C::fwd)
      .field("bck", &C::bck)
      .field("lft", &C::lft)
      .field("rgt", &C::rgt);
}

void M::AC::reflect(engine::TypeBuilder<AC>& t) { t.field("P", &AC::P).field("R", &AC::R); }

void M::COEF::reflect(engine::TypeBuilder<COEF>& t) { t.field("P", &COEF::P).field("R", &COEF::R); }

void M::INS::reflect(engine::TypeBuilder<INS>& t) {
  t.field("showSelection", &INS::showSelection)
      .field("cleanSelection", &INS::cleanSelection)
      .field("PUp", &INS::PUp)
      .field("PDwn", &INS::PDwn)
      .field("PFwd", &INS::PFwd)
      .field("PBck", &INS::PBck)
      .field("PLft", &INS::PLft)
      .field("PRgt", &INS::PRgt)
      .field("RUp", &INS::RUp)
      .field("RDwn", &INS::RDwn)
      .field("RFwd", &INS::RFwd)
      .field("RBck", &INS::RBck)
      .field("RLft", &INS::RLft)
      .field("RRgt", &INS::RRgt);
}

void M::DSP::reflect(engine::TypeBuilder<DSP>& t) {
  t.field("selection", &DSP::selection).field("root", &DSP::root);
}

void M::reflect(engine::TypeBuilder<M>& t) {
  t.field("ikRecordNPlay", &M::ikRecordNPlay)
      .field("sliderMinMax", &M::rangeSliders)
      .field("selectedMin", &M::selectedMin)
      .field("selectedMax", &M::selectedMax)
      .field("x", &M::x, engine::privateField())
      .field("bones", &M::bones)
      .field("aCurves", &M::aCurves)
      .field("coef", &M::coef)
      .field("ins", &M::ins)
      .field("display", &M::display)
      .field("insta", &M::insta, engine::privateField())
      .field("iP", &M::iP, engine::privateField())
      .field("iPerc", &M::iPerc);
  t.method("showSelection", &M::showSelection)
      .method("cleanSelection", &M::cleanSelection)
      .method("setPointsToNewUP", &M::setPointsToNewUP)
      .method("setPointsToNewDWN", &M::setPointsToNewDWN)
      .method("setPointsToNewFWD", &M::setPointsToNewFWD)
      .method("setPointsToNewBCK", &M::setPointsToNewBCK)
      .method("setPointsToNewLFT", &M::setPointsToNewLFT)
      .method("setPointsToNewRGT", &M::setPointsToNewRGT);
}

void M::update() {
  if (rangeSliders) {
    selectedMin = engine::truncToInt(rangeSliders->minSliderX);
    selectedMax = engine::truncToInt(rangeSliders->maxSliderX);
  }
  // Each flag is cleared before its request runs, so a request that faults is
  // not repeated; the ones after it wait for the next frame.
  struct Request {
    bool INS::*flag;
    void (M::*serve)();
  };
  static constexpr std::array<Request, 8> kRequests = {{
      {&INS::showSelection, &M::refreshSelection},
      {&INS::cleanSelection, &M::cleanSelection},
      {&INS::PUp, &M::setPointsToNewUP},
      {&INS::PDwn, &M::setPointsToNewDWN},
      {&INS::PFwd, &M::setPointsToNewFWD},
      {&INS::PBck, &M::setPointsToNewBCK},
      {&INS::PLft, &M::setPointsToNewLFT},
      {&INS::PRgt, &M::setPointsToNewRGT},
  }};
  for (const Request& r : kRequests) {
    if (!(ins.*r.flag)) continue;
    ins.*r.flag = false;
    (this->*r.serve)();
  }
}

void M::setPointsToNewUP() { reshape({&DirectionCurves::up, &DirectionCoefs::up, kY, "up"}); }
void M::setPointsToNewDWN() { reshape({&DirectionCurves::dwn, &DirectionCoefs::dwn, kY, "dwn"}); }
void M::setPointsToNewFWD() { reshape({&DirectionCurves::fwd, &DirectionCoefs::fwd, kZ, "fwd"}); }
void M::setPointsToNewBCK() { reshape({&DirectionCurves::bck, &DirectionCoefs::bck, kZ, "bck"}); }
void M::setPointsToNewLFT() { reshape({&DirectionCurves::lft, &DirectionCoefs::lft, kX, "lft"}); }
void M::setPointsToNewRGT() { reshape({&DirectionCurves::rgt, &DirectionCoefs::rgt, kX, "rgt"}); }

// Every direction adds curve value × coefficient; a move toward the negative
// axis comes from negative curve values or a negative coefficient.
void M::reshape(const Reshape& rule) {
  RecordNPlay& rec = *ikRecordNPlay;
  // Differences in 64 bits: the range may come from any stored values.
  const auto span = static_cast<float>(std::int64_t{selectedMax} - selectedMin);
  for (BoneSlot s : humanoid::kLiveSlots) {
    if (!bones[s]) continue;
    for (x = selectedMin; x < selectedMax; ++x) {
      iPerc = static_cast<float>(std::int64_t{x} - selectedMin) / span;
      engine::Node& point = requireCurvePoint(rec, s, x);
      iP = point.position();
      const engine::Curve* profile = (aCurves.P.*rule.curve).get();
      if (!profile) engine::raiseFault(std::string("no profile curve aCurves.P.") + rule.name);
      iP[rule.axis] += profile->evaluate(iPerc) * (coef.P.*rule.coef);
      point.setPosition(iP);
    }
  }
  refreshSelection();
  rec.editCurvePoints();
}

// The markers follow the points. With a root, the markers this component made
// last are posed again in place of clones of the template: only the markers
// the new range lacks are cloned and only those it no longer needs, and every
// other child of the root, are destroyed, as cleaning would.
void M::refreshSelection() {
  if (!display.selection || !display.root) {
    cleanSelection();
    showSelection();
    return;
  }
  std::vector<engine::Ref<engine::Node>> spare = takeReusableMarkers();
  std::size_t used = 0;
  const auto destroyUnused = [&] {
    for (std::size_t i = used; i < spare.size(); ++i) engine().destroy(*spare[i]);
  };
  try {
    placeMarkers(
        [&]() -> engine::Node* { return used < spare.size() ? spare[used++].get() : nullptr; });
  } catch (...) {
    destroyUnused();
    throw;
  }
  destroyUnused();
}

// The root's children that are this component's markers from the current
// template, in child order; every other child is destroyed.
std::vector<engine::Ref<engine::Node>> M::takeReusableMarkers() {
  engine::Node& root = *display.root;
  const bool sameTemplate = markerTemplate == display.selection;
  std::vector<engine::Ref<engine::Node>> reusable;
  reusable.reserve(static_cast<std::size_t>(root.childCount()));
  std::size_t next = 0;
  for (int i = 0; i < root.childCount(); ++i) {
    engine::Node& child = root.child(i);
    while (next < markers.size() && !markers[next]) ++next;  // destroyed since
    if (sameTemplate && next < markers.size() && markers[next].get() == &child &&
        !child.destroyRequested()) {
      reusable.push_back(child);
      ++next;
    } else {
      engine().destroy(child);
    }
  }
  markers.clear();
  return reusable;
}

void M::showSelection() {
  if (!display.selection) return;
  placeMarkers([]() -> engine::Node* { return nullptr; });
}

template <class Reuse>
void M::placeMarkers(Reuse&& reuse) {
  engine::Engine& e = engine();
  RecordNPlay& rec = *ikRecordNPlay;
  const engine::Node& template_ = *display.selection;
  engine::Node* root = display.root.get();
  if (markerTemplate != display.selection) markers.clear();
  markerTemplate = display.selection;
  // Placing markers moves neither the template nor the root.
  const engine::Vec3 markerScale =
      root ? scaleUnder(template_.localScale(), *root) : template_.localScale();
  for (x = selectedMin; x < selectedMax; ++x) {
    for (BoneSlot s : kMarkedSlots) {
      if (!bones[s]) continue;
      const engine::Node& point = requireCurvePoint(rec, s, x);
      // Cloned straight under the root (the top level without one) and posed
      // there once: the same world pose and scale as posing the clone at the
      // top level and re-parenting it keeping its world pose, without the
      // second pose.
      engine::Node* reused = reuse();
      engine::Node& marker = reused ? *reused : e.instantiate(template_, root);
      insta = &marker;
      if (root) {
        markers.push_back(marker);
        marker.setLocalScale(markerScale);
      }
      marker.setPositionAndRotation(point.position(), point.rotation());
    }
  }
}

// Destruction waits for the end of the frame, so the walk covers the children
// the root has now and markers made later in the frame survive.
void M::cleanSelection() {
  if (!display.selection || !display.root) return;
  engine::Node& root = *display.root;
  for (x = 0; x < root.childCount(); ++x) engine().destroy(root.child(x));
}

}  // namespace curve_editing
