// VyrResourceSetResourceInstancer: parameter parsing of resource-set resources.
#include "engine/VyrCentral/resources/VyrResourceSetResourceInstancer.h"

#include "engine/VyrCentral/resources/VyrResourceFileParameters.h"
#include "engine/VyrCentral/resources/VyrResourceSetResource.h"

// Builds resource-set resources from parameter text. Instantiate leaves the parsing to
// VyrResourceFileParameters, gives up when that yields nothing, and otherwise passes the name,
// path and auto-delete flag on to the new resource.
VyrResourceBase* VyrResourceSetResourceInstancer::Instantiate(int heap, VyrResourceBase* /*parent*/,
                                                              const VyrString& parameters) {
  const std::optional<VyrResourceFileParameters> parsed =
      VyrResourceFileParameters::Parse(parameters, GetHeap(), "VyrResourceSetResourceInstancer");
  if (!parsed) return nullptr;
  // The -1 stands in the set heap's place and makes the resource build its set on the heap handed
  // to Allocate.
  return new VyrResourceSetResource(heap, parsed->name.c_str(), GetHeap(), -1, parsed->path,
                                    parsed->auto_delete);
}

VyrString VyrResourceSetResourceInstancer::OwnParameterSpecification() const {
  // Entries are parted by '|', and each reads name, type, description; the star marks the two
  // required keys.
  return "name*,String,The internal name of the resource set resource|path*,String,The file path to the "
         "resource "
         "set|heap,String,The name of the heap we should load this resource "
         "into.|auto_delete,Boolean,whether this "
         "resource deletes itself when refcount=0";
}
