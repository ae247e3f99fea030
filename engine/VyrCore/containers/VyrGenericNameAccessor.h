// VyrGenericNameAccessor: the name accessor of a VyrHashIndex over records whose key is their
// `name` member (a C string; null for a record without a name, which the index skips).
#pragma once

template <typename Record>
struct VyrGenericNameAccessor {
  const char* operator()(const Record& record) const { return record.name; }
};
