// Component-wise closeness of vectors, with the values in the failure message.
#pragma once

#include <gtest/gtest.h>

#include "engine_interface/core/maths.hpp"

namespace engine::testing {

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance)
      << formatVec3(actual) << " vs " << formatVec3(expected);
  EXPECT_NEAR(actual.y, expected.y, tolerance)
      << formatVec3(actual) << " vs " << formatVec3(expected);
  EXPECT_NEAR(actual.z, expected.z, tolerance)
      << formatVec3(actual) << " vs " << formatVec3(expected);
}

}  // namespace engine::testing
