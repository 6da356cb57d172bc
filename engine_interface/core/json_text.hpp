// JSON text as scene files, build lists and input scripts use it: strict
// reading that names the file and the place of every problem, and a stable,
// readable layout for writing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/core/file_access.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

// The deepest nesting of arrays and objects in any JSON the project reads:
// scene files, build lists, input scripts and settings. It leaves room for
// nodes nested to their own limit (each node takes two levels, itself and its
// "children") and keeps every recursive walk of a parsed value well within
// the stack.
inline constexpr int kMaxJsonDepth = 2048;

// A key given twice in one object would silently drop a value. Authored files
// (scenes, build lists, input scripts) refuse it; the settings file keeps the
// last, as it always has.
enum class RepeatedKeys { Refused, LastWins };

// Parses `text`: plain text (json_quick_parse.hpp) with the quick reader,
// anything else with the general parser, whose values and refusals are the
// ones given. Nesting beyond kMaxJsonDepth, a syntax error, a NUL byte
// outside a string, a number beyond double's range or a refused repeated key
// throws a FileError naming `file` and the place: a JSON pointer, or the line
// and column where the text cannot be parsed at all. Quoted tokens are cut
// short.
Json parseJson(std::string_view text, const std::string& file,
               RepeatedKeys repeated = RepeatedKeys::Refused);

struct TextPlace {
  std::size_t line = 0;
  std::size_t column = 0;  // in bytes, from 1
};
// Where the value at JSON `pointer` begins in valid JSON `text`; empty when
// it cannot be found (no text, or a key written with escapes).
std::optional<TextPlace> placeOfPointer(std::string_view text, std::string_view pointer);
// Reads and parses a file; FileError when it cannot be read (see
// readInputFile) or parsed.
Json readJsonFile(const std::filesystem::path& file);
// The text of a JSON file, unparsed, read by readInputFile.
std::string readJsonText(const std::filesystem::path& file);

// Two-space indentation, one object member per line, arrays of numbers,
// strings, bools and nulls on one line; ends with a newline. The same value
// always gives the same text.
std::string writeJson(const Json& value);
// The same layout for `value` placed inside a larger text: its first line at
// `indent`; `inArray`: it is an element of an array. No final newline.
void writeJsonAt(const Json& value, int indent, bool inArray, std::string& out);

// Fails on the first member of `object` whose key is not in `known`, naming
// the nearest known key; `what` describes the object ("a node").
void checkKeys(const Json& object, const std::vector<std::string>& known, const std::string& what,
               LoadContext& ctx);

}  // namespace engine
