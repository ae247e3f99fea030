// ZDRTTI: the run-time type record of one of the client's classes (name, base record, hashed name,
// and the factory that builds an object from a serializer stream). Records are static objects of
// their classes; each registers itself with ZDRTTIRepository under its hashed name when built.
#pragma once

#include <string>

#include "social/foundation/common/ZDSdbmHashedString.h"

class ZDISerializer;

class ZDRTTI {
 public:
  // Builds an object of the type from the serializer's current scope; the caller owns the result.
  using Factory = void* (*)(ZDISerializer*);

  // Copies name (null reads as ""), stores base and factory (either may be null) and registers the
  // record. When a record with the same hashed name is already registered, that one stays.
  ZDRTTI(const char* name, const ZDRTTI* base, Factory factory);
  // Removes the record from the repository when it is the registered one, so that a record with a
  // shorter life than the program never leaves a dangling entry.
  ~ZDRTTI();
  ZDRTTI(const ZDRTTI&) = delete;
  ZDRTTI& operator=(const ZDRTTI&) = delete;

  const char* GetName() const { return name_.c_str(); }
  const ZDRTTI* GetBaseType() const { return baseType_; }
  const ZDSdbmHashedString& GetHashedName() const { return hashedName_; }
  Factory GetFactory() const { return factory_; }

 private:
  std::string name_;
  const ZDRTTI* baseType_;
  ZDSdbmHashedString hashedName_;
  Factory factory_;
};
