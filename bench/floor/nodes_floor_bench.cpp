// The floor of the node benchmarks: the world poses of 5,250 points (21
// holders of 250 under one turned root) kept in packed arrays, read and
// written with no scene graph in between.
#include <benchmark/benchmark.h>

#include <vector>

#include "floor/flat_pose.hpp"

namespace {

using flat::Rot;
using flat::Vec;

constexpr int kHolders = 21;
constexpr int kPerHolder = 250;
constexpr int kPoints = kHolders * kPerHolder;

struct FlatPoints {
  // Each point's holder, and every world pose (holders' and points') kept composed.
  std::vector<int> holder;
  std::vector<Vec> holderPosition;
  std::vector<Rot> holderRotation;
  std::vector<Vec> holderScale;
  std::vector<Vec> localPosition, position;
  std::vector<Rot> localRotation, rotation;

  FlatPoints()
      : localPosition(kPoints),
        position(kPoints),
        localRotation(kPoints, flat::kIdentity),
        rotation(kPoints) {
    const Vec rootPosition{1, 2, 3};
    const Rot rootRotation = flat::euler({0, 30, 0});
    for (int h = 0; h < kHolders; ++h) {
      holderPosition.push_back(rootPosition +
                               flat::rotate(rootRotation, {static_cast<float>(h), 0, 0}));
      holderRotation.push_back(rootRotation);
      holderScale.push_back({1, 1, 1});
      for (int i = 0; i < kPerHolder; ++i) {
        holder.push_back(h);
        localPosition[holder.size() - 1] = {0, static_cast<float>(i) * 0.01f, 0};
      }
    }
    for (int p = 0; p < kPoints; ++p) {
      rotation[p] = holderRotation[holder[p]];
      position[p] = holderPosition[holder[p]] + flat::rotate(rotation[p], localPosition[p]);
    }
  }
};

void BM_FloorReadWorldPoses(benchmark::State& state) {
  const FlatPoints points;
  for (auto _ : state) {
    Vec positions{0, 0, 0};
    Rot rotations{0, 0, 0, 0};
    for (int p = 0; p < kPoints; ++p) {
      positions = positions + points.position[p];
      const Rot& r = points.rotation[p];
      rotations = {rotations.x + r.x, rotations.y + r.y, rotations.z + r.z, rotations.w + r.w};
    }
    benchmark::DoNotOptimize(positions);
    benchmark::DoNotOptimize(rotations);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FloorReadWorldPoses)->Unit(benchmark::kMicrosecond);

// Each point is given a world position and an Euler rotation; its local pose
// is worked out through its holder's world pose (scale included, as a flat
// scene cannot know it is one) and its world pose composed again, so every
// cached pose stays valid.
void BM_FloorWriteWorldPoses(benchmark::State& state) {
  FlatPoints points;
  float t = 0;
  for (auto _ : state) {
    t += 0.001f;
    for (int p = 0; p < kPoints; ++p) {
      float angle = t;
      benchmark::DoNotOptimize(angle);  // built per point, as each write is handed its own
      const Rot wanted = flat::normalised(flat::euler({angle, 0, 0}));
      const int h = points.holder[p];
      const Rot toLocal = flat::inverse(points.holderRotation[h]);
      points.localPosition[p] = flat::unscaled(
          flat::rotate(toLocal, Vec{t, 1, 2} - points.holderPosition[h]), points.holderScale[h]);
      points.localRotation[p] = flat::normalised(toLocal * wanted);
      points.rotation[p] = points.holderRotation[h] * points.localRotation[p];
      points.position[p] =
          points.holderPosition[h] +
          flat::rotate(points.holderRotation[h],
                       flat::scaled(points.localPosition[p], points.holderScale[h]));
    }
    benchmark::DoNotOptimize(points.position.data());
    benchmark::DoNotOptimize(points.rotation.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FloorWriteWorldPoses)->Unit(benchmark::kMicrosecond);

}  // namespace
