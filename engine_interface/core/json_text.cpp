#include "engine_interface/core/json_text.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <vector>

#include "engine_interface/core/float_narrowing.hpp"
#include "engine_interface/core/json_quick_parse.hpp"
#include "engine_interface/core/number_text.hpp"
#include "engine_interface/core/quote.hpp"

namespace engine {

namespace {

// Follows the parser's events to know the JSON pointer of each key, so a
// repeated key, or a value the parser refuses, can be reported where it stands.
// A pass of its own, since the library's callback parser rescans each array at
// every element's end, which is quadratic in the length of the array.
class DuplicateKeyCheck : public nlohmann::json_sax<Json> {
 public:
  DuplicateKeyCheck(const std::string& file, RepeatedKeys repeated)
      : file_(file), repeated_(repeated) {}

  bool null() override { return elementDone(); }
  bool boolean(bool) override { return elementDone(); }
  bool number_integer(number_integer_t) override { return elementDone(); }
  bool number_unsigned(number_unsigned_t) override { return elementDone(); }
  bool number_float(number_float_t, const string_t&) override { return elementDone(); }
  bool string(string_t&) override { return elementDone(); }
  bool binary(binary_t&) override { return elementDone(); }
  bool start_object(std::size_t) override {
    open_.emplace_back(false);
    return true;
  }
  bool key(string_t& key) override {
    Level& top = open_.back();
    top.key = key;
    if (!top.keys.insert(top.key).second && repeated_ == RepeatedKeys::Refused)
      throw FileError(file_, "at " + cutShort(pointer(), kPointerShown) + ": the key " +
                                 quoteShort(top.key) + " is given twice");
    return true;
  }
  bool end_object() override { return closed(); }
  bool start_array(std::size_t) override {
    open_.emplace_back(true);
    return true;
  }
  bool end_array() override { return closed(); }
  // Stops here; the parse that follows raises the library's own error.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

  // The pointer of the value being read: the parser stops on a bad number
  // before reporting it, so the open levels still lead to it.
  std::string currentPointer() const {
    const std::string p = pointer();
    return p.empty() ? "/" : cutShort(p, kPointerShown);
  }

 private:
  struct Level {
    explicit Level(bool array) : isArray(array) {}
    bool isArray;
    std::size_t index = 0;
    std::string key;
    std::set<std::string> keys;
  };
  bool elementDone() {
    if (!open_.empty() && open_.back().isArray) ++open_.back().index;
    return true;
  }
  bool closed() {
    open_.pop_back();
    return elementDone();
  }
  std::string pointer() const {
    std::string p;
    for (const Level& l : open_) p = pointerTo(p, l.isArray ? std::to_string(l.index) : l.key);
    return p;
  }

  const std::string& file_;
  RepeatedKeys repeated_;
  std::vector<Level> open_;
};

// The library's tree builder, each number's double made to narrow to a float
// as its text does (float_narrowing.hpp).
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using json_sax_dom_parser::json_sax_dom_parser;
  bool number_float(number_float_t v, const string_t& text) {
    return json_sax_dom_parser::number_float(narrowingAsText(v, text), text);
  }
};

// Numbers in their shortest round-trip form, where nlohmann's own printer may
// give 17 digits; a float field's value prints as its float's text (see
// FloatText).
void writeNumber(const Json& v, std::string& out) {
  if (v.is_number_float())
    appendShortest(v.get<double>(), out);
  else
    out += v.dump();
}

bool isFlat(const Json& v) {
  return std::none_of(v.begin(), v.end(), [](const Json& e) { return e.is_structured(); });
}

// `inArray`: objects of scalars inside arrays (keys, samples) take one line.
void write(const Json& v, int indent, bool inArray, std::string& out) {
  if (v.is_object() && inArray && isFlat(v)) {
    out += '{';
    std::size_t i = 0;
    for (const auto& [key, member] : v.items()) {
      out += (i++ ? ", " : "") + Json(key).dump() + ": ";
      writeNumber(member, out);
    }
    out += '}';
  } else if (v.is_object() && !v.empty()) {
    out += "{\n";
    std::size_t i = 0;
    for (const auto& [key, member] : v.items()) {
      out.append(static_cast<std::size_t>(indent + 2), ' ');
      out += Json(key).dump() + ": ";
      write(member, indent + 2, false, out);
      out += ++i < v.size() ? ",\n" : "\n";
    }
    out.append(static_cast<std::size_t>(indent), ' ');
    out += '}';
  } else if (v.is_array() && !isFlat(v)) {
    out += "[\n";
    for (std::size_t i = 0; i < v.size(); ++i) {
      out.append(static_cast<std::size_t>(indent + 2), ' ');
      write(v[i], indent + 2, true, out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out.append(static_cast<std::size_t>(indent), ' ');
    out += ']';
  } else if (v.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out += ", ";
      writeNumber(v[i], out);
    }
    out += ']';
  } else {
    writeNumber(v, out);
  }
}

// The part of a library message after its "[json.exception.NAME] " prefix.
std::string withoutPrefix(const Json::exception& e) {
  const std::string what = e.what();
  const auto close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

// Where the token that the library quotes after `lead` stands in `message`:
// up to the closing quote at the end, or before "; expected ...", the short
// list of tokens a parse error may end with. `size` is 0 when there is none.
struct TokenSpan {
  std::size_t from = 0, size = 0;
};
TokenSpan tokenAfter(const std::string& message, std::string_view lead) {
  const auto start = message.find(lead);
  if (start == std::string::npos) return {};
  const std::size_t from = start + lead.size();
  std::size_t close = message.rfind('\'');
  const auto expected = message.rfind("'; expected ");
  if (expected != std::string::npos && expected >= from && message.size() - expected < 80)
    close = expected;
  if (close == std::string::npos || close < from) return {};
  return {from, close - from};
}

// `message` with the token after `lead` cut short.
std::string withShortToken(std::string message, std::string_view lead) {
  const TokenSpan t = tokenAfter(message, lead);
  message.replace(t.from, t.size, cutShort(std::string_view(message).substr(t.from, t.size)));
  return message;
}

std::string placeText(std::size_t line, std::size_t column) {
  return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "at line L, column C: ..." for the first array or object of `text` that
// opens beyond kMaxJsonDepth, or the first NUL byte outside a string (the
// library takes it for the end of the text); "" when there is none. One pass
// over the bytes, skipping strings, before the parser sees the text.
std::string placedError(std::string_view text) {
  int depth = 0;
  std::size_t line = 1;
  std::size_t lineStart = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    } else if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        return placeText(line, i - lineStart + 1) + ": arrays and objects nest deeper than " +
               std::to_string(kMaxJsonDepth) + " levels";
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '\0') {
      return placeText(line, i - lineStart + 1) + ": a NUL byte outside a string";
    }
  }
  return {};
}

// Steps over a string at its opening quote, escapes and all.
bool skipString(std::string_view text, std::size_t& i) {
  for (++i; i < text.size(); ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '"')
      return ++i, true;
  }
  return false;
}

// Steps over the value at `i`: a container to its matching bracket, a string
// to its closing quote, anything else up to the next separator.
bool skipValue(std::string_view text, std::size_t& i) {
  if (i >= text.size()) return false;
  if (text[i] == '"') return skipString(text, i);
  if (text[i] != '[' && text[i] != '{') {
    while (i < text.size() && text.find_first_of(",]} \t\r\n", i) != i) ++i;
    return true;
  }
  int open = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      if (!skipString(text, i)) return false;
      continue;
    }
    ++i;
    if (c == '[' || c == '{') ++open;
    if ((c == ']' || c == '}') && --open == 0) return true;
  }
  return false;
}

void skipSpace(std::string_view text, std::size_t& i) {
  while (i < text.size() &&
         (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
    ++i;
}

// The next step of a JSON pointer at `p`, unescaped; `p` moves past it.
std::string pointerStep(std::string_view pointer, std::size_t& p) {
  std::string step;
  for (++p; p < pointer.size() && pointer[p] != '/'; ++p) {
    if (pointer[p] == '~' && p + 1 < pointer.size()) {
      step += pointer[++p] == '1' ? '/' : '~';
    } else {
      step += pointer[p];
    }
  }
  return step;
}

// The offset of the value at `pointer` in valid JSON `text`, when found.
std::optional<std::size_t> offsetOf(std::string_view text, std::string_view pointer) {
  std::size_t i = 0;
  skipSpace(text, i);
  for (std::size_t p = 0; p < pointer.size();) {
    const std::string step = pointerStep(pointer, p);
    if (i >= text.size()) return std::nullopt;
    const char open = text[i++];
    if (open == '[') {
      std::size_t index = 0;
      const auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
      if (ec != std::errc() || end != step.data() + step.size()) return std::nullopt;
      for (std::size_t n = 0;; ++n) {
        skipSpace(text, i);
        if (n == index) break;
        if (!skipValue(text, i)) return std::nullopt;
        skipSpace(text, i);
        if (i >= text.size() || text[i++] != ',') return std::nullopt;
      }
    } else if (open == '{') {
      for (;;) {
        skipSpace(text, i);
        const std::size_t keyStart = i;
        if (i >= text.size() || text[i] != '"' || !skipString(text, i)) return std::nullopt;
        // Keys with escapes are compared as written: such a pointer is not found.
        const bool named = text.substr(keyStart + 1, i - keyStart - 2) == step;
        skipSpace(text, i);
        if (i >= text.size() || text[i++] != ':') return std::nullopt;
        skipSpace(text, i);
        if (named) break;
        if (!skipValue(text, i)) return std::nullopt;
        skipSpace(text, i);
        if (i >= text.size() || text[i++] != ',') return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return i;
}

}  // namespace

std::optional<TextPlace> placeOfPointer(std::string_view text, std::string_view pointer) {
  if (text.empty()) return std::nullopt;
  const auto offset = offsetOf(text, pointer);
  if (!offset) return std::nullopt;
  const std::string_view before = text.substr(0, *offset);
  const auto lineStart = before.rfind('\n');
  return TextPlace{static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1,
                   *offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1};
}

namespace {
// The general parser's result for `text`, or its refusal.
Json parseGeneral(std::string_view text, const std::string& file, RepeatedKeys repeated) {
  if (const std::string placed = placedError(text); !placed.empty()) throw FileError(file, placed);
  DuplicateKeyCheck check(file, repeated);
  try {
    Json::sax_parse(text.begin(), text.end(), &check);
    Json tree;
    TreeBuilder build(tree);
    Json::sax_parse(text.begin(), text.end(), &build);
    return tree;
  } catch (const Json::parse_error& e) {
    // "parse error at line L, column C: ...; last read: 'TOKEN'; expected ..."
    throw FileError(file, withShortToken(withoutPrefix(e), "; last read: '"));
  } catch (const Json::out_of_range& e) {
    // The only one parsing raises: a number beyond double's range, "number
    // overflow parsing '1e400'".
    const std::string message = withoutPrefix(e);
    const TokenSpan t = tokenAfter(message, "parsing '");
    throw FileError(file, "at " + check.currentPointer() + ": number " +
                              cutShort(std::string_view(message).substr(t.from, t.size)) +
                              " is outside the range of a double");
  }
}

}  // namespace

Json parseJson(std::string_view text, const std::string& file, RepeatedKeys repeated) {
  if (auto plain = quickParseJson(text)) return std::move(*plain);
  return parseGeneral(text, file, repeated);
}

std::string readJsonText(const std::filesystem::path& file) { return readInputFile(file); }

Json readJsonFile(const std::filesystem::path& file) {
  return parseJson(readJsonText(file), file.string());
}

void checkKeys(const Json& object, const std::vector<std::string>& known, const std::string& what,
               LoadContext& ctx) {
  if (!object.is_object()) detail::wrongKind(ctx, ("an object describing " + what).c_str(), object);
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    if (std::find(known.begin(), known.end(), key) == known.end())
      ctx.at(key, [&] {
        ctx.fail("unknown key " + quoteShort(key) + " in " + what + nearestNote(key, known));
      });
  }
}

void writeJsonAt(const Json& value, int indent, bool inArray, std::string& out) {
  write(value, indent, inArray, out);
}

std::string writeJson(const Json& value) {
  std::string out;
  write(value, 0, false, out);
  out += '\n';
  return out;
}

}  // namespace engine
