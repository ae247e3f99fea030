// VyrSubObjectSerialiserResourceSet: resource-set members as resource objects.
#include "engine/VyrCentral/serialisation/VyrSubObjectSerialiserResourceSet.h"

#include <memory>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "engine/VyrCentral/serialisation/VyrStreamer.h"
#include "engine/VyrCore/common/VyrLog.h"

// Streams the members of a resource set as whole objects, with the streamer doing the actual
// reading and writing. A member read back passes through three checks: something was read, it is a
// resource, and the set accepts it. Failing one logs a warning and still returns true, so a bad
// member is skipped and not reported as an error. Until the set accepts the object, this code has
// to dispose of it.
bool VyrSubObjectSerialiserResourceSet::DeserialiseSubObject(VyrStreamer* streamer, void* container,
                                                             unsigned long /*index*/, unsigned long /*count*/,
                                                             const char* name, VyrStream* stream) {
  auto* set = static_cast<VyrResourceSet*>(container);
  VyrObject* read = streamer != nullptr ? streamer->ReadObject(stream, nullptr) : nullptr;
  if (read == nullptr) {
    // The name may be null, which must not reach a %s conversion.
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "Member '%s' of resource set %s could not be read; skipped.",
                name == nullptr ? "" : name, set->GetObjectName());
    return true;
  }
  VyrResourceBase* resource = VyrCast<VyrResourceBase>(read);
  if (resource == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "Member '%s' of resource set %s is not a resource; skipped.",
                read->RTTGetClassName(), set->GetObjectName());
    // The cast gave null, so `read` is still the only handle on the object and is deleted through
    // its base class.
    delete read;
    return true;
  }
  if (!set->AddResource(resource)) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_WARN, "Resource set %s cannot take %s; dropped.",
                set->GetObjectName(), resource->GetObjectName());
    // Reached only when the set refused the resource; an accepted one must not be touched here.
    // Resources go through Destroy, unlike the plain object deleted above.
    resource->Destroy();
  }
  return true;
}

bool VyrSubObjectSerialiserResourceSet::SerialiseSubObject(VyrStreamer* streamer, void* container,
                                                           unsigned long index, const char** /*name*/,
                                                           VyrStream* stream) {
  VyrResourceBase* resource = static_cast<VyrResourceSet*>(container)->FetchResource(index);
  if (resource == nullptr) return false;
  // Without a streamer nothing is written, yet an existing member still gives true.
  if (streamer != nullptr) streamer->WriteObject(stream, resource);
  return true;
}

unsigned long VyrSubObjectSerialiserResourceSet::GetSubObjectCount(VyrStreamer* /*streamer*/,
                                                                   void* container) {
  return static_cast<unsigned long>(static_cast<VyrResourceSet*>(container)->GetResourceCount());
}
