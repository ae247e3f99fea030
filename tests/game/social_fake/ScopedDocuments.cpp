// ScopedDocuments: a temporary documents directory with its own stored values.
#include "tests/game/social_fake/ScopedDocuments.h"

#include "platform/ns/data/UserDefaults.h"

ScopedDocuments::ScopedDocuments() { ns::UserDefaults::resetStandardUserDefaults(); }

// The documents go back (documents_'s end) after the store that read them is dropped.
ScopedDocuments::~ScopedDocuments() { ns::UserDefaults::resetStandardUserDefaults(); }

void ScopedDocuments::reload() const {
  ns::UserDefaults::standardUserDefaults().synchronize();
  ns::UserDefaults::resetStandardUserDefaults();
}
