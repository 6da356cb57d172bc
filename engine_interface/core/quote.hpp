// Quoting text from outside (names, values, tokens) in messages. A name or
// value can be megabytes long; a message shows only its head, so refusing a
// huge input never echoes it whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text`, or its first `max` bytes and "..." when it is longer. The cut never
// splits a UTF-8 sequence.
inline std::string cutShort(std::string_view text, std::size_t max = 40) {
  if (text.size() <= max) return std::string(text);
  std::size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

// `text` cut as above, in double quotes: "name" or "a long na...".
inline std::string quoteShort(std::string_view text, std::size_t max = 40) {
  return '"' + cutShort(text, max) + '"';
}

}  // namespace engine
