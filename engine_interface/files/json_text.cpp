#include "engine_interface/files/json_text.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine_interface/files/json_quick_parse.hpp"

namespace engine {

namespace {

// Follows the parser's events to know the JSON pointer of each key, so a
// repeated key can be reported where it stands.
class DuplicateKeyCheck {
 public:
  explicit DuplicateKeyCheck(const std::string& file) : file_(file) {}

  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        open_.emplace_back(false);
        break;
      case Json::parse_event_t::array_start:
        open_.emplace_back(true);
        break;
      case Json::parse_event_t::key: {
        Level& top = open_.back();
        top.key = parsed.get<std::string>();
        if (!top.keys.insert(top.key).second)
          throw LoadError(file_ + ": at " + pointer() + ": the key \"" + top.key +
                          "\" is given twice");
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        open_.pop_back();
        elementDone();
        break;
      case Json::parse_event_t::value:
        elementDone();
        break;
    }
    return true;
  }

 private:
  struct Level {
    explicit Level(bool array) : isArray(array) {}
    bool isArray;
    std::size_t index = 0;
    std::string key;
    std::set<std::string> keys;
  };
  void elementDone() {
    if (!open_.empty() && open_.back().isArray) ++open_.back().index;
  }
  std::string pointer() const {
    std::string p;
    for (const Level& l : open_) p = pointerTo(p, l.isArray ? std::to_string(l.index) : l.key);
    return p;
  }

  const std::string& file_;
  std::vector<Level> open_;
};

// Numbers in their shortest round-trip form (std::to_chars), where nlohmann's
// own printer may give 17 digits. A float field's value is stored as the
// double nearest its shortest float text (see saveFloat), so it prints as that
// text. Non-integers keep a decimal point or exponent, as nlohmann writes them,
// so they read back as numbers with a fraction, negative zero included.
void writeNumber(const Json& v, std::string& out) {
  if (!v.is_number_float()) {
    out += v.dump();
    return;
  }
  char buf[32];
  char* const end = std::to_chars(buf, buf + sizeof buf, v.get<double>()).ptr;
  out.append(buf, end);
  if (std::find_if(buf, end, [](char c) { return c == '.' || c == 'e'; }) == end) out += ".0";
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

}  // namespace

Json parseJson(std::string_view text, const std::string& file) {
  if (auto plain = quickParseJson(text)) return std::move(*plain);
  try {
    DuplicateKeyCheck check(file);
    return Json::parse(text.begin(), text.end(), std::ref(check));
  } catch (const Json::exception& e) {
    // A syntax error reads "[json.exception.parse_error.N] parse error at line L, column C:
    // ...", a number beyond double's range "[json.exception.out_of_range.406] number
    // overflow parsing '1e400'".
    std::string what = e.what();
    const auto close = what.find("] ");
    throw LoadError(file + ": " + (close == std::string::npos ? what : what.substr(close + 2)));
  }
}

Json readJsonFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    throw LoadError(file.string() + ": is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file.string() + ": cannot be opened (" + std::strerror(errno) + ")");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw LoadError(file.string() + ": cannot be read");
  return parseJson(text.str(), file.string());
}

void checkKeys(const Json& object, const std::vector<std::string>& known, const std::string& what,
               LoadContext& ctx) {
  if (!object.is_object()) detail::wrongKind(ctx, ("an object describing " + what).c_str(), object);
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    if (std::find(known.begin(), known.end(), key) == known.end())
      ctx.at(key, [&] {
        ctx.fail("unknown key \"" + key + "\" in " + what + " (nearest: \"" +
                 nearestName(key, known) + "\")");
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
