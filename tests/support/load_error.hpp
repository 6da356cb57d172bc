// Load errors as the tables of refusals compare them: without the line and
// column that follow the JSON pointer, which the scene-file tests check apart.
#pragma once

#include <regex>
#include <string>

namespace engine::testing {

inline std::string withoutPlace(const std::string& message) {
  static const std::regex place(R"( \(line \d+, column \d+\))");
  return std::regex_replace(message, place, "", std::regex_constants::format_first_only);
}

}  // namespace engine::testing
