// Decimal texts a hair either side of the midpoint between two floats, where
// a number read into a double and then narrowed rounds twice: the double is
// the midpoint itself, and the tie goes to the even float whichever side the
// text lies on. One of each pair goes wrong that way.
#pragma once

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace engine::testing {

// The midpoint between `f` and the next float away from zero, written out
// exactly, then a hair above and a hair below it.
struct MidpointTexts {
  std::string exact, above, below;
};

inline MidpointTexts textsAtMidpointAbove(float f) {
  const double midpoint =
      (static_cast<double>(f) + std::nextafter(f, std::copysign(INFINITY, f))) / 2;
  char exact[160];
  std::snprintf(exact, sizeof exact, "%.120e", midpoint);
  std::string digits(exact, std::strchr(exact, 'e'));
  const std::string exponent = std::strchr(exact, 'e');
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string below = digits;
  --below.back();  // an exact midpoint ends in 5
  return {digits + exponent, digits + "00000000000000000001" + exponent,
          below + "99999999999999999999" + exponent};
}

// Around the floats above 0 (the tie with the smallest subnormal), a
// subnormal, 1, 0.1, a large and a negative one.
inline std::vector<std::string> textsBesideFloatMidpoints() {
  std::vector<std::string> texts;
  for (const float f : {0.0f, 3 * FLT_TRUE_MIN, 1.0f, 0.1f, 6.02e23f, -1234.567f, -3e-5f}) {
    const MidpointTexts m = textsAtMidpointAbove(f);
    texts.push_back(m.above);
    texts.push_back(m.below);
  }
  return texts;
}

// The bits of the float from_chars reads from `text`; one below the
// smallest float is a signed zero.
inline std::uint32_t bitsReadOnce(const std::string& text) {
  float f = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), f).ec ==
      std::errc::result_out_of_range)
    f = text[0] == '-' ? -0.0f : 0.0f;
  return std::bit_cast<std::uint32_t>(f);
}

inline std::vector<std::uint32_t> bitsReadOnce(const std::vector<std::string>& texts) {
  std::vector<std::uint32_t> bits;
  for (const std::string& t : texts) bits.push_back(bitsReadOnce(t));
  return bits;
}

}  // namespace engine::testing
