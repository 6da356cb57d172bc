// The saved text of numbers: the shortest text that reads back as the value,
// with a decimal point or an exponent so that it reads back as a number with
// a fraction (negative zero included). One rule for the streamed save of
// float fields and for the layout of JSON values (json_text.cpp).
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {

// `text` of a number, ".0" added to a whole one.
inline void appendWithFraction(const char* text, const char* end, std::string& out) {
  out.append(text, end);
  if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e'; }) == end) out += ".0";
}

// The shortest text of a finite `v` (to_chars), as a number with a fraction.
inline void appendShortest(double v, std::string& out) {
  char text[32];
  appendWithFraction(text, std::to_chars(text, text + sizeof text, v).ptr, out);
}

// A finite float field as it is saved. Its JSON value is the double nearest
// its shortest float text, so that writing the double gives that text; when
// that double would read back as another float (or for negative zero), the
// exact value instead. An exhaustive run over the finite floats found the
// shortest double text of `value` equal to the float's own whenever the
// first holds, so `appendTo` writes the float's text without a second
// conversion.
struct FloatText {
  explicit FloatText(float v) {
    end = std::to_chars(text, text + sizeof text, v).ptr;
    std::from_chars(text, end, value);
    if (static_cast<float>(value) != v || (v == 0 && std::signbit(v))) {
      value = static_cast<double>(v);
      end = std::to_chars(text, text + sizeof text, value).ptr;
    }
  }
  void appendTo(std::string& out) const { appendWithFraction(text, end, out); }

  char text[32];
  char* end;
  double value = 0;
};

}  // namespace engine
