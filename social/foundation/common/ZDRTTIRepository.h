// ZDRTTIRepository: the single registry of type records, keyed by hashed name and ordered by the
// unsigned hash. The first record registered under a hash wins; later ones with the same hash are
// not stored. Records register while static objects are built, before main runs.
// Only the creation of the singleton is thread-safe; registration and lookup happen on one thread.
#pragma once

#include <map>

#include "social/foundation/common/ZDRTTI.h"
#include "social/foundation/common/ZDSdbmHashedString.h"

class ZDRTTIRepository {
 public:
  // The repository, created on first use and destroyed at program exit. Every record asks for it
  // while it is built, so the repository outlives every record.
  static ZDRTTIRepository* Instance();

  ZDRTTIRepository(const ZDRTTIRepository&) = delete;
  ZDRTTIRepository& operator=(const ZDRTTIRepository&) = delete;

  // Stores type under its hashed name unless that hash is already taken. type is not owned.
  void RegisterType(const ZDRTTI* type);
  // Removes type when it is the record stored under its hash; otherwise does nothing.
  void UnregisterType(const ZDRTTI* type);

  // The record registered under hashedName, or null.
  const ZDRTTI* FindType(const ZDSdbmHashedString& hashedName) const;

 private:
  ZDRTTIRepository() = default;

  std::map<ZDSdbmHashedString, const ZDRTTI*> types_;
};
