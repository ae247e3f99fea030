// VyrStreamMemoryResourceInstancer: parameter parsing of memory-stream resources.
#include "engine/VyrCentral/resources/VyrStreamMemoryResourceInstancer.h"

#include "engine/VyrCentral/resources/VyrResourceFileParameters.h"
#include "engine/VyrCentral/resources/VyrStreamMemoryResource.h"

// Builds memory-stream resources from parameter text. Instantiate has the text parsed by
// VyrResourceFileParameters and creates the resource only from a complete result; no file is
// opened here, so a wrong path shows up at the first reference and not at this call.
VyrResourceBase* VyrStreamMemoryResourceInstancer::Instantiate(int heap, VyrResourceBase* /*parent*/,
                                                               const VyrString& parameters) {
  const std::optional<VyrResourceFileParameters> parsed =
      VyrResourceFileParameters::Parse(parameters, GetHeap(), "VyrStreamMemoryResourceInstancer");
  if (!parsed) return nullptr;
  return new VyrStreamMemoryResource(heap, parsed->name, parsed->path, parsed->auto_delete);
}

VyrString VyrStreamMemoryResourceInstancer::OwnParameterSpecification() const {
  // The star marks the keys without which Instantiate returns null.
  return "name*,String,The internal name of the resource |path*,String,The file path to the resource set"
         "|auto_delete,Boolean,whether this resource deletes itself when refcount=0";
}
