// The encoding of a reply.
#include "social/foundation/oauth/EncodingAdditions.h"

namespace EncodingAdditions {

// Maps a reply's charset name to a string encoding through two lookups, either of which may come
// back empty.
ns::StringEncoding encoding(const ns::URLResponse& response) {
  std::optional<std::string> name = response.textEncodingName();
  if (!name) return ns::StringEncoding::UTF8;
  return ns::encodingForIANACharSetName(*name).value_or(ns::StringEncoding::UTF8);
}

}  // namespace EncodingAdditions
