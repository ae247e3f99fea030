// Byte runs.
#include "platform/ns/data/Data.h"

namespace ns {

// Copies bytes into an owned vector; a zero length returns early, so the pointer may then be null.
Data::Data(const void* bytes, size_t length) { append(bytes, length); }

void Data::append(const void* bytes, size_t length) {
  if (length == 0) return;
  const auto* first = static_cast<const uint8_t*>(bytes);
  bytes_.insert(bytes_.end(), first, first + length);
}

}  // namespace ns
