// The one entry for loading a component's or an asset's stored fields while a
// scene is built, from whichever form the loader holds them in.
//
// Three forms, each for what the others cannot do:
// - A JSON value: a document that only the general parser reads (text
//   outside the quick reader's plain subset), and any member of the others
//   that no kind reads in place (names, references, keys). Simple, but a take
//   of a million numbers would build a million JSON values.
// - A span of the file's text: what the saver writes is plain, so numbers,
//   their vectors and arrays, and holders are read straight into their
//   fields (ValueKind::read), with no JSON value per number. Read once, by
//   the check build that refuses a bad file before anything runs.
// - A kept copy of what that reading loaded: the real build and every reload
//   copy it, so the text is read once and need not be kept. Members held as
//   JSON are loaded again each time, because references resolve in the scene
//   being built.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/core/field_holders.hpp"

namespace engine {

// A fields object read once from text, member by member in file order: a
// value that its kind read in place is kept as a copy of what it loaded, a
// holder read in place keeps its own members; any other member keeps its
// JSON, loaded again each time.
struct LoadedMember {
  std::string key;
  const FieldInfo* field = nullptr;   // null: load `json`
  std::shared_ptr<const void> value;  // null for a holder: load `members` into it
  Json json;
  std::vector<LoadedMember> members;
};
using LoadedFields = std::vector<LoadedMember>;

// Where one fields object comes from: exactly one of `json`, `text` (with
// `reading` to keep what it loaded) or `kept`.
struct StoredFields {
  const Json* json = nullptr;
  std::string_view text;
  LoadedFields* reading = nullptr;
  const LoadedFields* kept = nullptr;
};

// Loads `from` into `owner`. Throws LoadError for a value that does not fit
// its field; false when text turns out to lie outside the plain subset (a
// repeated key, a string beyond ASCII, a syntax error), for the caller to
// read the whole file with the general parser instead.
[[nodiscard]] bool loadStoredFields(const FieldOwner& owner, const StoredFields& from,
                                    LoadContext& ctx);

}  // namespace engine
