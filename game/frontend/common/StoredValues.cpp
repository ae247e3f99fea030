// StoredValues over the application's standard user defaults.
#include "game/frontend/common/StoredValues.h"

#include "platform/ns/data/UserDefaults.h"

// Asks the shared user defaults directly; only a null object counts as absent, so a stored 0 is
// present.
bool StoredValues::HasStoredValueForKey(const VyrString& key) {
  return !ns::UserDefaults::standardUserDefaults().objectForKey(key).isNull();
}

bool StoredValues::SynchronizeStoredValues() {
  return ns::UserDefaults::standardUserDefaults().synchronize();
}
