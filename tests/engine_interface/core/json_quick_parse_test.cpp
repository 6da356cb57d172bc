#include "engine_interface/core/json_quick_parse.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {
namespace {

// Same value and the same number types all the way down (Json's own ==
// treats 1 and 1.0 as equal).
bool sameTree(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_array() || a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if ((a.is_object() && i.key() != j.key()) || !sameTree(*i, *j)) return false;
    return true;
  }
  return a == b &&
         (!a.is_number_float() || std::signbit(a.get<double>()) == std::signbit(b.get<double>()));
}

TEST(QuickParseJson, PlainTextsGiveTheGeneralParsersTree) {
  const char* const plain[] = {
      "{}",
      " [ ] ",
      "0",
      "-0",
      "-0.0",
      "18446744073709551615",
      "-9223372036854775808",
      "[1, -2, 3.5, 1e3, 1E-3, 2.5e+2, 0.1, 1.17549435e-38, 1.7976931348623157e308]",
      R"({"a": {"b": [true, false, null, "x"]}, "c": "tab\tquote\"slash\/back\\"})",
      "\r\n\t{\"nodes\": [[[1, 2, 3], [4, 5, 6]], []]}\n",
      R"({"B": 1, "A": 2})",  // order kept
  };
  for (const char* text : plain) {
    const auto quick = quickParseJson(text);
    ASSERT_TRUE(quick.has_value()) << text;
    EXPECT_TRUE(sameTree(*quick, Json::parse(text))) << text;
  }
}

// Everything outside the subset, valid or not, is left to the general parser,
// which gives the result or the error text that users see.
TEST(QuickParseJson, AnythingElseIsLeftToTheGeneralParser) {
  std::string deep(kQuickParseDepth + 1, '[');
  deep += std::string(kQuickParseDepth + 1, ']');
  const std::string notPlain[] = {
      "",
      "   ",
      "{\"a\": 1, \"a\": 2}",  // a repeated key
      "\"caf\xc3\xa9\"",       // beyond ASCII
      R"("\u0041")",
      "\"a\x01\"",
      "18446744073709551616",  // beyond uint64
      "-9223372036854775809",  // beyond int64
      "1e400",
      "1e-400",
      "01",
      "1.",
      ".5",
      "-",
      "+1",
      "1e",
      "[1,]",
      "[1 2]",
      "{\"a\" 1}",
      "{\"a\": 1,}",
      "{1: 2}",
      "tru",
      "nul",
      "[1] x",
      "[\"open",
      "\"bad \\x escape\"",
      "// comment\n{}",
      "\xef\xbb\xbf{}",  // byte-order mark
      "NaN",
      deep,
  };
  for (const std::string& text : notPlain) EXPECT_FALSE(quickParseJson(text).has_value()) << text;
}

}  // namespace
}  // namespace engine::testing
