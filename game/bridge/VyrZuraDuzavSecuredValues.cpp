// VyrZuraDuzav's check strings: the MD5 of a fixed prefix and the value's text, XOR-ed with a fixed
// key, stored as text beside the value under "<key>_key".
#include "engine/VyrCore/common/VyrCrypt.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/CheckString.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/StoredValues.h"

namespace {

const char KEY_PREFIX[] = "Vazeda_";
// 16 bytes, none of them zero.
const char KEY_ENCRYPTION[] = "\x5e\x13\xa7\xc2\x09\x4b\xd8\xf1\x6a\x2e\x70\xc3\xb5\xd9\x41\x8f";

VyrString EncryptValue(const VyrString& value) {
  const VyrString prefixed = VyrString(KEY_PREFIX) + value;
  const VyrString digest = VyrCrypt::MD5Hash(prefixed.data(), static_cast<int>(prefixed.size()));
  return check_string::MaskDigest(digest, KEY_ENCRYPTION);
}

VyrString CheckKey(const VyrString& key) { return key + "_key"; }

}  // namespace

void VyrZuraDuzav::SetSecuredValue(const VyrString& key, const VyrString& value) {
  IPhoneApplication::SetStoredStringForKey(CheckKey(key), check_string::BytesAsText(EncryptValue(value)));
}

int VyrZuraDuzav::ValidateSecuredValue(const VyrString& key, const VyrString& value) {
  const VyrString check_key = CheckKey(key);
  if (!StoredValues::HasStoredValueForKey(check_key)) return kSecuredMissing;
  const VyrString expected = check_string::BytesAsText(EncryptValue(value));
  return IPhoneApplication::GetStoredStringForKey(check_key) == expected ? kSecuredMatch : kSecuredMismatch;
}

void VyrZuraDuzav::RemoveSecuredValue(const VyrString& key) {
  IPhoneApplication::RemoveStoredValueForKey(CheckKey(key));
}
