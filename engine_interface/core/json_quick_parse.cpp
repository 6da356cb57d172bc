#include "engine_interface/core/json_quick_parse.hpp"

#include <utility>
#include <vector>

#include "engine_interface/core/float_narrowing.hpp"
#include "engine_interface/core/json_cursor.hpp"

namespace engine {

namespace {

// Recursive descent over the text; every method returns false at the first
// thing outside the plain subset and leaves the caller to give up.
class QuickParser {
 public:
  explicit QuickParser(std::string_view text) : c_(text) {}

  std::optional<Json> document() {
    Json value;
    if (!this->value(value, 0)) return std::nullopt;
    c_.skipSpace();
    if (!c_.atEnd()) return std::nullopt;
    return value;
  }

 private:
  bool value(Json& out, int depth) {
    switch (c_.peek()) {
      case '{':
        return object(out, depth + 1);
      case '[':
        return array(out, depth + 1);
      case '"': {
        std::string s;
        if (!c_.string(s)) return false;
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

  // A number as the general parser's tree holds it (float_narrowing.hpp).
  bool number(Json& out) {
    const char* from = c_.position();
    if (!c_.number([&](auto v) {
          out = v;
          return true;
        }))
      return false;
    if (auto* d = out.get_ptr<Json::number_float_t*>())
      *d = narrowingAsText(*d, {from, static_cast<std::size_t>(c_.position() - from)});
    return true;
  }

  template <class T>
  bool word(std::string_view w, Json& out, T v) {
    if (!c_.word(w)) return false;
    out = v;
    return true;
  }

  bool array(Json& out, int depth) {
    if (depth > kQuickParseDepth) return false;
    c_.take('[');
    if (c_.take(']')) {
      out = Json::array();
      return true;
    }
    if (const std::size_t count = flatCount()) return flatArray(out, count);
    // Elements gather on one stack so each array allocates once, at its size.
    const std::size_t base = elements_.size();
    do {
      Json element;  // nested arrays grow the stack: no reference into it
      if (!value(element, depth)) return false;
      elements_.push_back(std::move(element));
    } while (c_.take(','));
    if (!c_.take(']')) return false;
    out = Json::array();
    auto& items = *out.get_ptr<Json::array_t*>();
    items.reserve(elements_.size() - base);
    for (std::size_t i = base; i < elements_.size(); ++i) items.push_back(std::move(elements_[i]));
    elements_.resize(base);
    return true;
  }

  // The number of elements when the array at the cursor holds no string,
  // array or object (a sample's numbers), found by counting its commas up to
  // the closing bracket; 0 otherwise. Such an array is built in place.
  std::size_t flatCount() const {
    std::size_t commas = 0;
    for (const char c : c_.rest()) {
      switch (c) {
        case ',':
          ++commas;
          break;
        case ']':
          return commas + 1;
        case '[':
        case '{':
        case '"':
          return 0;
        default:
          break;
      }
    }
    return 0;
  }

  bool flatArray(Json& out, std::size_t count) {
    out = Json::array();
    auto& items = *out.get_ptr<Json::array_t*>();
    items.reserve(count);
    do {
      switch (c_.peek()) {
        case 't':
          if (!word("true", items.emplace_back(), true)) return false;
          break;
        case 'f':
          if (!word("false", items.emplace_back(), false)) return false;
          break;
        case 'n':
          if (!word("null", items.emplace_back(), nullptr)) return false;
          break;
        default:
          if (!number(items.emplace_back())) return false;
      }
    } while (c_.take(','));
    return c_.take(']');
  }

  bool object(Json& out, int depth) {
    if (depth > kQuickParseDepth) return false;
    c_.take('{');
    out = Json::object();
    auto& members = *out.get_ptr<Json::object_t*>();
    if (c_.take('}')) return true;
    do {
      std::string key;
      if (c_.peek() != '"' || !c_.string(key) || !c_.take(':')) return false;
      Json member;
      if (!value(member, depth) || !members.emplace(std::move(key), std::move(member)).second)
        return false;
    } while (c_.take(','));
    return c_.take('}');
  }

  JsonCursor c_;
  std::vector<Json> elements_;
};

}  // namespace

std::optional<Json> quickParseJson(std::string_view text) { return QuickParser(text).document(); }

}  // namespace engine
