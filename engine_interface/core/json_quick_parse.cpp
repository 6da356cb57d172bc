#include "engine_interface/core/json_quick_parse.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Recursive descent over the text; every method returns false at the first
// thing outside the plain subset and leaves the caller to give up.
class QuickParser {
 public:
  explicit QuickParser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  std::optional<Json> document() {
    Json value;
    if (!this->value(value, 0)) return std::nullopt;
    skipSpace();
    if (p_ != end_) return std::nullopt;
    return value;
  }

 private:
  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool value(Json& out, int depth) {
    skipSpace();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return object(out, depth + 1);
      case '[':
        return array(out, depth + 1);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        return word("true", out, true);
      case 'f':
        return word("false", out, false);
      case 'n':
        return word("null", out, nullptr);
      default:
        return number(out);
    }
  }

  template <class T>
  bool word(std::string_view w, Json& out, T v) {
    if (static_cast<std::size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w)
      return false;
    p_ += w.size();
    out = v;
    return true;
  }

  bool array(Json& out, int depth) {
    if (depth > kQuickParseDepth) return false;
    ++p_;
    const std::size_t base = elements_.size();
    skipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
    } else {
      for (;;) {
        Json element;  // nested arrays grow the stack: no reference into it
        if (!value(element, depth)) return false;
        elements_.push_back(std::move(element));
        skipSpace();
        if (p_ == end_) return false;
        if (*p_ == ']') {
          ++p_;
          break;
        }
        if (*p_++ != ',') return false;
      }
    }
    // Elements gather on one stack so each array allocates once, at its size.
    out = Json::array();
    auto& items = *out.get_ptr<Json::array_t*>();
    items.reserve(elements_.size() - base);
    for (std::size_t i = base; i < elements_.size(); ++i) items.push_back(std::move(elements_[i]));
    elements_.resize(base);
    return true;
  }

  bool object(Json& out, int depth) {
    if (depth > kQuickParseDepth) return false;
    ++p_;
    out = Json::object();
    auto& members = *out.get_ptr<Json::object_t*>();
    skipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      skipSpace();
      std::string key;
      if (p_ == end_ || *p_ != '"' || !string(key)) return false;
      skipSpace();
      if (p_ == end_ || *p_++ != ':') return false;
      Json member;
      if (!value(member, depth)) return false;
      if (!members.emplace(std::move(key), std::move(member)).second) return false;
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_++ != ',') return false;
    }
  }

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

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // JSON's number grammar, checked here since from_chars accepts more.
  bool number(Json& out) {
    const char* start = p_;
    if (p_ != end_ && *p_ == '-') ++p_;
    if (p_ == end_ || !isDigit(*p_)) return false;
    if (*p_ == '0')
      ++p_;
    else
      while (p_ != end_ && isDigit(*p_)) ++p_;
    bool integer = true;
    if (p_ != end_ && *p_ == '.') {
      integer = false;
      ++p_;
      if (p_ == end_ || !isDigit(*p_)) return false;
      while (p_ != end_ && isDigit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !isDigit(*p_)) return false;
      while (p_ != end_ && isDigit(*p_)) ++p_;
    }
    // As the general parser types them: negative integers signed,
    // non-negative ones unsigned, the rest double.
    if (integer && *start == '-') return convert<std::int64_t>(start, out);
    if (integer) return convert<std::uint64_t>(start, out);
    return convert<double>(start, out);
  }

  template <class T>
  bool convert(const char* start, Json& out) {
    T v{};
    const auto [ptr, ec] = std::from_chars(start, p_, v);
    if (ec != std::errc() || ptr != p_) return false;
    if constexpr (std::is_floating_point_v<T>)
      if (!std::isfinite(v)) return false;
    out = v;
    return true;
  }

  const char* p_;
  const char* end_;
  std::vector<Json> elements_;
};

}  // namespace

std::optional<Json> quickParseJson(std::string_view text) { return QuickParser(text).document(); }

}  // namespace engine
