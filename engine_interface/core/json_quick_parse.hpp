// A fast reader for the plain JSON that saved scenes consist of: a take of
// tens of thousands of numbers parses at the speed of std::from_chars, where
// the general parser's lexer and callback cost several times the data.
//
// It accepts only a subset and reports anything else as "not plain" rather
// than an error: the general parser (parseJson) then reads the text again and
// gives its own result or its own error text. The subset: ASCII strings
// without \u escapes, numbers that fit int64, uint64 or a finite double,
// objects without a repeated key, nesting up to kQuickParseDepth.
#pragma once

#include <optional>
#include <string_view>

#include "engine_interface/core/reflect.hpp"

namespace engine {

inline constexpr int kQuickParseDepth = 64;

// The same value the general parser gives for `text`, or nullopt when the
// text is not plain (including every text the general parser refuses).
std::optional<Json> quickParseJson(std::string_view text);

}  // namespace engine
