// Fuzz target: the archives the client keeps in the user defaults (the local user and the game
// profile page) read from any stored value. The input is the JSON form of the defaults file; the
// value itself and each value under its keys (as a damaged or hand-edited file may hold them under
// the archives' keys) are read as both archives. Besides memory errors it checks that what is read
// writes an archive that reads back to the same archive.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ns/data/PropertyListJson.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/resources/ZDArchiveValues.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// Archives compare by their stored text, so that a NaN position equals itself.
template <typename T>
void ReadBack(const ns::Value& stored) {
  ns::Ref<T> object = ZDArchiveValues::unarchive<T>(stored);
  Check(static_cast<bool>(object) == (stored.dictionary() != nullptr));
  if (!object) return;
  const ns::Dictionary archive = object->encodeWithCoder();
  ns::Ref<T> reread = ZDArchiveValues::unarchive<T>(ns::Value(archive));
  Check(static_cast<bool>(reread));
  Check(ns::encodePropertyList(ns::Value(reread->encodeWithCoder())) ==
        ns::encodePropertyList(ns::Value(archive)));
}

void ReadAsArchives(const ns::Value& stored) {
  ReadBack<ZDUser>(stored);
  ReadBack<ZDGameProfilePageInfo>(stored);
  if (ns::Ref<ZDUser> user = ZDArchiveValues::unarchive<ZDUser>(stored)) {
    // Without a facade nobody is logged in: only the placeholder id is local.
    Check(user->isLocalUser() == (user->resourceId() == "0"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<ns::Value> value = ns::decodePropertyList(text);
  if (!value) return 0;
  ReadAsArchives(*value);
  if (const ns::Dictionary* file = value->dictionary()) {
    for (const auto& [key, stored] : *file) ReadAsArchives(stored);
  }
  return 0;
}
