#include "engine_interface/core/quote.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {
namespace {

TEST(QuoteShort, CutsLongTextAndEscapesControlCharacters) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::size_t max;
    std::string quoted;
  } cases[] = {
      {"Mover", 40, "\"Mover\""},
      {"Mo\0ver"s, 40, "\"Mo\\u0000ver\""},
      {"tab\there\nline\x1f\x7f", 40, "\"tab\\u0009here\\u000aline\\u001f\\u007f\""},
      {std::string(50, 'q'), 40, '"' + std::string(40, 'q') + "...\""},
      // The cut counts the text's own bytes, before escaping.
      {"\0\0\0\0xyz"s, 4, "\"\\u0000\\u0000\\u0000\\u0000...\""},
      // Never inside a UTF-8 sequence: "é" is two bytes.
      {"ab\xc3\xa9z", 3, "\"ab...\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quoteShort(c.text, c.max), c.quoted) << c.quoted;
}

}  // namespace
}  // namespace engine::testing
