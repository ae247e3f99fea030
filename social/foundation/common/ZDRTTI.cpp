// Construction and registration of type records.
#include "social/foundation/common/ZDRTTI.h"

#include "social/foundation/common/ZDRTTIRepository.h"

// Ties a record's registration to its lifetime; registering comes last, once the hashed name that
// serves as the key is set.
ZDRTTI::ZDRTTI(const char* name, const ZDRTTI* base, Factory factory)
    : name_(name != nullptr ? name : ""), baseType_(base), hashedName_(name), factory_(factory) {
  ZDRTTIRepository::Instance()->RegisterType(this);
}

ZDRTTI::~ZDRTTI() { ZDRTTIRepository::Instance()->UnregisterType(this); }
