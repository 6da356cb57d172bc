// A cursor over plain JSON text: whitespace, plain strings and JSON's number
// grammar with the general parser's typing. The quick reader builds JSON
// values with it, a scene's plan is read straight from plain text with it
// (scene_plan.hpp), and value kinds read their numbers from that text with it
// (ValueKind::read), so all of them accept exactly the same text.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine_interface/core/float_narrowing.hpp"

namespace engine {

class JsonCursor {
 public:
  explicit JsonCursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  const char* position() const { return p_; }
  bool atEnd() const { return p_ == end_; }
  std::string_view rest() const { return {p_, static_cast<std::size_t>(end_ - p_)}; }

  void skipSpace() {
    const char* q = p_;
    while (q != end_ && (*q == ' ' || *q == '\n' || *q == '\r' || *q == '\t')) ++q;
    p_ = q;
  }
  // The next character after any space, or '\0' at the end.
  char peek() {
    skipSpace();
    return p_ == end_ ? '\0' : *p_;
  }
  // Whether the next character after any space is `c`; taken if so.
  bool take(char c) {
    if (peek() != c) return false;
    ++p_;
    return true;
  }
  bool word(std::string_view w) {
    if (static_cast<std::size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w)
      return false;
    p_ += w.size();
    return true;
  }

  // A number in JSON's grammar (from_chars accepts more), typed as the general
  // parser types it: negative integers as int64, other integers as uint64,
  // the rest as a finite double. `store(value)` says whether it takes the
  // value. False for anything else, a number out of range included.
  template <class Store>
  bool number(Store&& store) {
    const Scan n = scan();
    if (!n.end) return false;
    if (n.integer && n.negative) return convert<std::int64_t>(n.end, store);
    if (n.integer) return convert<std::uint64_t>(n.end, store);
    if (const auto exact = exactDouble(n)) return finish(n.end, store, *exact);
    return convert<double>(n.end, store);
  }

  // A number in JSON's grammar, integers included, rounded once to the
  // nearest float, as from_chars into a float gives it (reading a double and
  // narrowing it would round twice). One below the smallest float is a
  // signed zero; the integer -0 is zero, as the general parser types it.
  // False for one beyond the largest float.
  bool floatNumber(float& out) {
    const Scan n = scan();
    if (!n.end) return false;
    if (n.integer && n.digits == 0) {
      out = 0;
      p_ = n.end;
      return true;
    }
    // The exact quick double narrows correctly unless it lies exactly on the
    // midpoint between two floats, where the first rounding may have decided
    // the tie; those, subnormals and the rest go to from_chars.
    if (const auto exact = exactDouble(n); exact && narrowsAsEveryText(*exact)) {
      out = static_cast<float>(*exact);
      p_ = n.end;
      return true;
    }
    float v = 0;
    const auto [ptr, ec] = std::from_chars(p_, n.end, v);
    if (ec == std::errc::result_out_of_range) {
      // Below the smallest float when the first significant digit stands
      // after the decimal point.
      if (n.count - n.zeros + n.scale > 0) return false;
      v = n.negative ? -0.0f : 0.0f;
    } else if (ec != std::errc() || ptr != n.end) {
      return false;
    }
    out = v;
    p_ = n.end;
    return true;
  }

  // A string (at its opening quote) of ASCII without control characters or
  // \u escapes; false for anything else.
  bool string(std::string& out) {
    ++p_;
    for (;;) {
      const char* run = p_;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\') {
        const auto c = static_cast<unsigned char>(*p_);
        if (c < 0x20 || c >= 0x80) return false;
        ++p_;
      }
      out.append(run, p_);
      if (p_ == end_) return false;
      if (*p_++ == '"') return true;
      if (p_ == end_) return false;
      switch (*p_++) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return false;
      }
    }
  }

  // Steps over the array or object at the cursor without reading it: only
  // brackets outside strings are matched. False when they do not close or
  // open more than `levels` deep (the value itself is the first level).
  bool skipContainer(int levels) {
    int open = 0;
    for (const char* q = p_;; ++q) {
      q = nextStructural(q);
      if (q == end_) return false;
      switch (*q) {
        case '[':
        case '{':
          if (++open > levels) return false;
          break;
        case ']':
        case '}':
          if (--open == 0) {
            p_ = q + 1;
            return true;
          }
          break;
        default:  // a string
          for (++q; q != end_ && *q != '"'; ++q)
            if (*q == '\\' && ++q == end_) return false;
          if (q == end_) return false;
          break;
      }
    }
  }

  // Steps over any value without reading it: a container as skipContainer
  // does, a string to its closing quote, anything else up to the next
  // separator. What was stepped over still has to be read to be known valid.
  bool skipValue(int levels) {
    switch (peek()) {
      case '[':
      case '{':
        return skipContainer(levels);
      case '"': {
        std::string ignored;
        return string(ignored);
      }
      default:
        while (p_ != end_ && *p_ != ',' && *p_ != '}' && *p_ != ']' && *p_ != ' ' && *p_ != '\n' &&
               *p_ != '\r' && *p_ != '\t')
          ++p_;
        return true;
    }
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // A number's extent and, while they fit, its digits as one integer and
  // the power of ten they are multiplied by; `end` is null when the text at
  // the cursor is not a number in JSON's grammar.
  struct Scan {
    const char* end = nullptr;
    bool negative = false;
    bool integer = true;
    std::uint64_t digits = 0;
    int count = 0;
    int zeros = 0;  // leading zeros among the `count` digits
    int scale = 0;
  };
  Scan scan() {
    skipSpace();
    Scan n;
    const char* q = p_;
    n.negative = q != end_ && *q == '-';
    if (n.negative) ++q;
    if (q == end_ || !isDigit(*q)) return {};
    const auto digit = [&](char c) {
      if (n.digits == 0 && c == '0') ++n.zeros;
      n.digits = n.digits * 10 + static_cast<unsigned>(c - '0');
      ++n.count;
    };
    if (*q == '0')
      digit(*q++);
    else
      while (q != end_ && isDigit(*q)) digit(*q++);
    if (q != end_ && *q == '.') {
      n.integer = false;
      ++q;
      if (q == end_ || !isDigit(*q)) return {};
      for (; q != end_ && isDigit(*q); ++q, --n.scale) digit(*q);
    }
    if (q != end_ && (*q == 'e' || *q == 'E')) {
      n.integer = false;
      ++q;
      const bool below = q != end_ && *q == '-';
      if (q != end_ && (*q == '+' || *q == '-')) ++q;
      if (q == end_ || !isDigit(*q)) return {};
      int e = 0;
      for (; q != end_ && isDigit(*q); ++q)
        if (e < 10000) e = e * 10 + (*q - '0');
      n.scale += below ? -e : e;
    }
    n.end = q;
    return n;
  }

  // Both the digits and the power of ten are exact doubles, so one division
  // or product rounds once: the correctly rounded value, as from_chars gives
  // it. Empty when they are not.
  static std::optional<double> exactDouble(const Scan& n) {
    if (n.integer || n.count > 19 || n.digits > (std::uint64_t{1} << 53) || n.scale < -22 ||
        n.scale > 22)
      return std::nullopt;
    double v = static_cast<double>(n.digits);
    v = n.scale < 0 ? v / kPowersOfTen[-n.scale] : v * kPowersOfTen[n.scale];
    return n.negative ? -v : v;
  }

  // The characters skipContainer stops at.
  static constexpr auto kStructural = [] {
    std::array<bool, 256> is{};
    for (const char c : std::string_view("[]{}\"")) is[static_cast<unsigned char>(c)] = true;
    return is;
  }();

  // The first of them at or after `q`, or the end. A take's numbers run for
  // dozens of bytes between brackets, so eight bytes are tested at a time.
  const char* nextStructural(const char* q) const {
    while (end_ - q >= 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, q, 8);
      if (holdsStructural(eight)) break;
      q += 8;
    }
    while (q != end_ && !kStructural[static_cast<unsigned char>(*q)]) ++q;
    return q;
  }
  static bool holdsStructural(std::uint64_t eight) {
    constexpr std::uint64_t kEach = 0x0101010101010101;
    const auto zeroByte = [](std::uint64_t v) { return (v - kEach) & ~v & (kEach * 0x80); };
    const std::uint64_t folded = eight | (kEach * 0x20);  // '[' and ']' as '{' and '}'
    return (zeroByte(folded ^ (kEach * '{')) | zeroByte(folded ^ (kEach * '}')) |
            zeroByte(eight ^ (kEach * '"'))) != 0;
  }

  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

  template <class T, class Store>
  bool convert(const char* numberEnd, Store& store) {
    T v{};
    const auto [ptr, ec] = std::from_chars(p_, numberEnd, v);
    if (ec != std::errc() || ptr != numberEnd) return false;
    if constexpr (std::is_floating_point_v<T>)
      if (!std::isfinite(v)) return false;
    return finish(numberEnd, store, v);
  }

  template <class T, class Store>
  bool finish(const char* numberEnd, Store& store, T v) {
    if (!store(v)) return false;
    p_ = numberEnd;
    return true;
  }

  const char* p_;
  const char* end_;
};

}  // namespace engine
