// Float fields read from a JSON tree narrow the double the tree holds. That
// rounds twice, and differs from rounding the text once (from_chars into a
// float, as fields read straight from a scene's text are) only where the
// double lands exactly on the midpoint between two floats and the text does
// not: the tie then goes to the even float, not to the text's side. So the
// trees built from text hold, in that case alone, the adjacent double on the
// text's side, and every narrowing downstream rounds as the text does.
//
// Carrying each number's text in the tree would keep doubles exact too, but
// the tree's number is the library's double, and every reader of a float
// (fields, vectors, euler angles, input-script numbers) would need the text
// passed along. The cost of the step: a double read from such a tree is one
// unit off the nearest double for a text within half a unit of a float
// midpoint; double fields read from a plain scene's text are read in place
// and keep their nearest double.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {

// Whether narrowing `v` to float gives the float nearest any text whose
// nearest double is `v`: a normal float's range, off its midpoints. The rest
// (midpoints, subnormals, the edge of the range) needs the text.
inline bool narrowsAsEveryText(double v) {
  const double a = std::fabs(v);
  return a >= 0x1p-126 && a < 0x1p127 &&
         (std::bit_cast<std::uint64_t>(v) & 0x1FFFFFFF) != 0x10000000;
}

// `v`, the double nearest the number `text`, or, when narrowing it would
// round otherwise than from_chars reads `text` into a float, its neighbour
// towards that float. A text from_chars finds out of the float range keeps
// `v`: narrowing it gives the same zero, and the same refusal past the
// largest float.
inline double narrowingAsText(double v, std::string_view text) {
  if (narrowsAsEveryText(v)) return v;
  float once = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), once);
  if (ec != std::errc() || static_cast<float>(v) == once) return v;
  return std::nextafter(v, static_cast<double>(once));
}

}  // namespace engine
