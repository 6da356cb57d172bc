// Quoting text from outside (names, values, tokens, JSON pointers) in
// messages. A name or value can be megabytes long; a message shows only its
// head, so refusing a huge input never echoes it whole. Control characters are
// written as \u escapes: a NUL in a name would otherwise end the message there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How much of a JSON pointer a message shows: a pointer into a deeply nested
// file runs to kilobytes.
inline constexpr std::size_t kPointerShown = 200;

// `text`, or its first `max` bytes and "..." when it is longer, with each
// control character as \u00XX. The cut never splits a UTF-8 sequence.
inline std::string cutShort(std::string_view text, std::size_t max = 40) {
  std::size_t cut = text.size();
  if (cut > max) {
    cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out;
  out.reserve(cut + 3);
  for (const char c : text.substr(0, cut)) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code != 0x7F) {
      out += c;
      continue;
    }
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[code >> 4];
    out += kHex[code & 0xF];
  }
  if (cut < text.size()) out += "...";
  return out;
}

// `text` cut as above, in double quotes: "name" or "a long na...".
inline std::string quoteShort(std::string_view text, std::size_t max = 40) {
  return '"' + cutShort(text, max) + '"';
}

}  // namespace engine
