#include "engine_interface/core/json_quick_parse.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "engine_interface/core/json_cursor.hpp"
#include "engine_interface/core/json_text.hpp"
#include "support/float_midpoints.hpp"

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
      "{}", " [ ] ", "0", "-0", "-0.0", "18446744073709551615", "-9223372036854775808",
      "[1, -2, 3.5, 1e3, 1E-3, 2.5e+2, 0.1, 1.17549435e-38, 1.7976931348623157e308]",
      // Around the exact quick conversion: 19 digits, 2^53, and 10^22.
      "[9007199254740992.0, 9007199254740993.0, 1234567890123456789.0, 12345678901234567890.0]",
      "[1e22, 1e23, 1.5e-22, 1.5e-23, 0.30000000000000004, -0.0e5, 4.9e-324, "
      "2.2250738585072014e-308]",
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

// The exact quick conversion (digits over a power of ten) must round as
// from_chars does: floats as scene files save them, doubles at full length,
// and decimals of every length and scale.
TEST(QuickParseJson, NumbersRoundAsFromCharsDoes) {
  std::mt19937_64 g(7);
  std::vector<std::string> texts;
  char buffer[64];
  for (int i = 0; i < 20000; ++i) {
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(g()));
    const auto d = std::bit_cast<double>(g());
    // As the saver writes them: with a fraction or an exponent.
    const auto written = [&](auto v) {
      std::string text(buffer, std::to_chars(buffer, buffer + 64, v).ptr);
      return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
    };
    if (std::isfinite(f)) texts.push_back(written(f));
    if (std::isfinite(d)) texts.push_back(written(d));
    std::string fraction = std::to_string(g());
    fraction.resize(1 + g() % fraction.size());
    texts.push_back(std::to_string(g() % 1000000) + "." + fraction + "e" +
                    std::to_string(static_cast<int>(g() % 61) - 30));
  }
  for (const std::string& text : texts) {
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto quick = quickParseJson(text);
    ASSERT_TRUE(quick.has_value()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(quick->get<double>()),
              std::bit_cast<std::uint64_t>(expected))
        << text;
  }
}

// Both tree builders hold, for a number a hair from a float midpoint, a
// double that narrows to the float from_chars reads from its text.
TEST(JsonTrees, NumbersNarrowToTheFloatTheirTextReadsAs) {
  const std::vector<std::string> texts = textsBesideFloatMidpoints();
  std::string list;
  for (const std::string& t : texts) list += ", " + t;
  const Json quick = parseJson("[0" + list + "]", "quick.json");
  const Json general = parseJson(R"(["\u0041")" + list + "]", "general.json");
  for (const Json* tree : {&quick, &general}) {
    std::vector<std::uint32_t> bits;
    for (std::size_t i = 1; i < tree->size(); ++i)
      bits.push_back(std::bit_cast<std::uint32_t>(static_cast<float>((*tree)[i].get<double>())));
    EXPECT_EQ(bits, bitsReadOnce(texts)) << (tree == &quick ? "quick" : "general");
  }
}

// A container is stepped over to its own closing bracket, only brackets
// outside strings counted, wherever each one falls in the eight bytes the
// cursor tests at a time; one that does not close, or opens too deep, is not.
TEST(JsonCursor, SkippingAContainerStopsAtItsOwnClosingBracket) {
  const std::string inner = R"({"k": "]}\"[{", "n": [1, [2.5, -3]], "e": {}})";
  for (std::size_t pad = 0; pad < 17; ++pad) {
    const std::string digits(pad, '7');
    const std::string value =
        "[" + digits + ", " + inner + ", \"" + digits + "\", [" + digits + "]]";
    const std::string text = " " + value + " , ]";
    JsonCursor c(text);
    c.skipSpace();
    ASSERT_TRUE(c.skipContainer(4)) << text;
    EXPECT_EQ(c.position() - text.data(), static_cast<std::ptrdiff_t>(1 + value.size())) << text;
    JsonCursor shallow(value);
    EXPECT_FALSE(shallow.skipContainer(3)) << value;
    for (std::size_t cut = 1; cut < value.size(); ++cut) {
      JsonCursor open(std::string_view(value).substr(0, cut));
      EXPECT_FALSE(open.skipContainer(4)) << value.substr(0, cut);
    }
  }
}

// Decimals a hair either side of the midpoint between two floats, and the
// midpoint itself: read through a double, the first rounding lands on the
// midpoint and the second breaks the tie, often the wrong way.
TEST(JsonCursor, FloatsRoundOnceAsFromCharsIntoAFloat) {
  std::mt19937 g(11);
  std::uniform_real_distribution<float> any(-20, 20);
  std::vector<std::string> texts = {"0",     "1",      "16777217", "9007199254740993",
                                    "1e-50", "-7e-46", "1e-45",    "3.4028235e38",
                                    "0.1",   "-2.5e-3"};
  for (int i = 0; i < 2000; ++i) {
    const float f = std::ldexp(1.0f + std::abs(any(g)) / 20, static_cast<int>(any(g)));
    const MidpointTexts m = textsAtMidpointAbove(f);
    texts.insert(texts.end(), {m.exact, m.above, m.below});
  }
  for (const std::string& text : texts) {
    float expected = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    if (ec == std::errc::result_out_of_range) expected = text[0] == '-' ? -0.0f : 0.0f;
    float read = 1;
    JsonCursor c(text);
    ASSERT_TRUE(c.floatNumber(read)) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(expected)) << text;
  }
  for (const char* refused : {"3.5e38", "-3.4028236e38", "1e400", "01", "1.", "-"}) {
    float read = 0;
    JsonCursor c(refused);
    EXPECT_FALSE(c.floatNumber(read) && c.atEnd()) << refused;
  }
}

}  // namespace
}  // namespace engine::testing
