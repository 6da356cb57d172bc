/*
 * Reads JSON text into a tree and writes trees back in a fixed layout. parseJson goes over the
 * text twice, first through DuplicateKeyCheck to refuse repeated keys and then to build the value,
 * and turns the library's errors into LoadError with the file's name in front; readJsonFile feeds
 * it a file's contents. checkKeys works later, on the finished tree, when a loader knows which
 * members an object may have. On the way out, writeJson recurses through write(), which picks one
 * line or several from the shape of each value.
 */
#include "engine_interface/json_text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine_interface/quote.hpp"

namespace engine {

namespace {

// Follows the parser's events to know the JSON pointer of each key, so a
// repeated key can be reported where it stands. A pass of its own, since the
// library's callback parser rescans each array at every element's end, which
// is quadratic in the length of the array.
class DuplicateKeyCheck : public nlohmann::json_sax<Json> {
 public:
  explicit DuplicateKeyCheck(const std::string& file) : file_(file) {}

  bool null() override { return elementDone(); }
  bool boolean(bool) override { return elementDone(); }
  bool number_integer(number_integer_t) override { return elementDone(); }
  bool number_unsigned(number_unsigned_t) override { return elementDone(); }
  bool number_float(number_float_t, const string_t&) override { return elementDone(); }
  bool string(string_t&) override { return elementDone(); }
  bool binary(binary_t&) override { return elementDone(); }
  // The parent's index is not advanced here: while this container is open the pointer must still
  // name it. closed() advances it.
  bool start_object(std::size_t) override {
    open_.emplace_back(false);
    return true;
  }
  bool key(string_t& key) override {
    // A key event comes only inside an object, so there is an open level.
    Level& top = open_.back();
    top.key = key;
    // top.key is set first so that pointer() ends in the repeated key: {"a": [1, {"b": 1, "b":
    // 2}]} is reported at /a/1/b. The library's own tree would quietly keep just one of the two
    // values.
    if (!top.keys.insert(top.key).second)
      throw LoadError(file_ + ": at " + pointer() + ": the key " + quote(top.key) +
                      " is given twice");
    return true;
  }
  bool end_object() override { return closed(); }
  bool start_array(std::size_t) override {
    open_.emplace_back(true);
    return true;
  }
  bool end_array() override { return closed(); }
  // Throws a copy typed as the base exception, which is what parseJson catches; a handler for
  // parse_error alone would not match it.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    throw e;
  }

 private:
  struct Level {
    explicit Level(bool array) : isArray(array) {}
    bool isArray;
    std::size_t index = 0;
    std::string key;
    std::set<std::string> keys;
  };
  // Objects need no count, as the next key replaces the last; a scalar that is the whole document
  // finds no level open.
  bool elementDone() {
    if (!open_.empty() && open_.back().isArray) ++open_.back().index;
    return true;
  }
  // Popped first, so that the count goes to the container around the one that ended.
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
  // One level per container still open, outermost first.
  std::vector<Level> open_;
};

// Empty containers are flat too.
bool isFlat(const Json& v) {
  return std::none_of(v.begin(), v.end(), [](const Json& e) { return e.is_structured(); });
}

// `inArray`: objects of scalars inside arrays (keys, samples) take one line.
void write(const Json& v, int indent, bool inArray, std::string& out) {
  // Only the array branch passes `inArray` on as true, so {"t": 0, "v": 1} takes one line as an
  // array element but three or more as an object's member. Outside arrays an empty object falls
  // through to dump() and gives "{}".
  if (v.is_object() && inArray && isFlat(v)) {
    out += '{';
    std::size_t i = 0;
    for (const auto& [key, member] : v.items())
      out += (i++ ? ", " : "") + Json(key).dump() + ": " + member.dump();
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
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i].dump();
    out += ']';
  } else {
    out += v.dump();
  }
}

}  // namespace

Json parseJson(std::string_view text, const std::string& file) {
  try {
    DuplicateKeyCheck check(file);
    // The result can be ignored because the check reports errors by throwing.
    Json::sax_parse(text.begin(), text.end(), &check);
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // A syntax error reads "[json.exception.parse_error.N] parse error at line L, column C:
    // ...", a number beyond double's range "[json.exception.out_of_range.406] number
    // overflow parsing '1e400'".
    std::string what = e.what();
    // Drops the library's bracketed tag: what follows "] " is kept, so the message begins "parse
    // error at line".
    const auto close = what.find("] ");
    throw LoadError(file + ": " + (close == std::string::npos ? what : what.substr(close + 2)));
  }
}

Json readJsonFile(const std::filesystem::path& file) {
  std::error_code ec;
  // Some platforms open a folder as a stream and fail only on reading. The error_code form does
  // not throw, so a missing file goes on to the open below and its message.
  if (std::filesystem::is_directory(file, ec))
    throw LoadError(file.string() + ": is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file.string() + ": cannot be opened (" + std::strerror(errno) + ")");
  std::ostringstream text;
  // An empty file sets the fail bit on `text`, not on `in`, so it passes the check below and is
  // refused by parseJson as a syntax error.
  text << in.rdbuf();
  if (in.bad()) throw LoadError(file.string() + ": cannot be read");
  return parseJson(text.str(), file.string());
}

// Looks for unknown members only; a missing one is the caller's to notice, as readName does.
void checkKeys(const Json& object, const std::vector<std::string>& known, const std::string& what,
               LoadContext& ctx) {
  if (!object.is_object()) detail::wrongKind(ctx, ("an object describing " + what).c_str(), object);
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    if (std::find(known.begin(), known.end(), key) == known.end())
      ctx.at(key, [&] {
        ctx.fail("unknown key " + quote(key) + " in " + what +
                 " (nearest: " + quote(nearestName(key, known)) + ")");
      });
  }
}

// The outermost object is not in an array, so it is spread over lines even when flat.
std::string writeJson(const Json& value) {
  std::string out;
  write(value, 0, false, out);
  out += '\n';
  return out;
}

}  // namespace engine
