// The in-memory sink and the type records of the sink family.
#include "social/core/serialization/ZDBinaryMemorySink.h"

const ZDRTTI ZDBinarySink::s_RTTI("ZDBinarySink", &ZDSmartObject::s_RTTI, nullptr);
const ZDRTTI ZDBinaryMemorySink::s_RTTI("ZDBinaryMemorySink", &ZDBinarySink::s_RTTI, nullptr);

namespace {
// A file-backed sink is a name in the registry only.
const ZDRTTI sBinaryFileSinkRecord("ZDBinaryFileSink", &ZDBinaryMemorySink::s_RTTI, nullptr);
}  // namespace

void ZDBinaryMemorySink::write(const void* bytes, unsigned int count) {
  if (count > 0) mData.append(bytes, count);
}
