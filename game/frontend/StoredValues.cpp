// StoredValues over the application's standard user defaults.
#include "frontend/StoredValues.h"

#include "ns/UserDefaults.h"

namespace {

// Forwards each call to the one shared user defaults object, fetched afresh through this helper,
// so nothing is cached here and a value set is visible to the next read.
ns::UserDefaults& Store() { return ns::UserDefaults::standardUserDefaults(); }

}  // namespace

int StoredValues::GetStoredIntForKey(const VyrString& key) { return Store().integerForKey(key); }

void StoredValues::SetStoredIntForKey(const VyrString& key, int value) { Store().setInteger(value, key); }

float StoredValues::GetStoredFloatForKey(const VyrString& key) { return Store().floatForKey(key); }

void StoredValues::SetStoredFloatForKey(const VyrString& key, float value) { Store().setFloat(value, key); }

VyrString StoredValues::GetStoredStringForKey(const VyrString& key) {
  const ns::Value value = Store().objectForKey(key);
  // Yields null unless the entry is text, so a number stored under the key reads as empty, just
  // like a missing key.
  const std::string* text = value.string();
  return text != nullptr ? VyrString(*text) : VyrString();
}

// Tells an absent key from a stored 0 or empty text, which the getters cannot.
bool StoredValues::HasStoredValueForKey(const VyrString& key) { return !Store().objectForKey(key).isNull(); }

void StoredValues::SetStoredStringForKey(const VyrString& key, const VyrString& value) {
  Store().setObject(ns::Value(std::string(value)), key);
}

void StoredValues::RemoveStoredValueForKey(const VyrString& key) { Store().removeObjectForKey(key); }

bool StoredValues::SynchronizeStoredValues() { return Store().synchronize(); }
