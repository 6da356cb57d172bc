// Quoting outside text in messages: a name or value from a file can be any
// length, so a message quotes a short, cut form of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Longest text quoted whole; longer text keeps this many characters and "...".
inline constexpr std::size_t kQuotedLength = 40;

// `text` cut to kQuotedLength characters, with "..." when it was cut. A cut
// never splits a UTF-8 sequence.
inline std::string shortForm(std::string_view text) {
  if (text.size() <= kQuotedLength) return std::string(text);
  std::size_t end = kQuotedLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}

// "\"TEXT\"" with TEXT in its short form.
inline std::string quote(std::string_view text) { return "\"" + shortForm(text) + "\""; }

}  // namespace engine
