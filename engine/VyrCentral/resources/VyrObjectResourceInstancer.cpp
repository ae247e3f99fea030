// VyrObjectResourceInstancer: parameter parsing of object resources.
#include "engine/VyrCentral/resources/VyrObjectResourceInstancer.h"

#include "engine/VyrCentral/resources/VyrObjectResource.h"
#include "engine/VyrCentral/resources/VyrResourceFileParameters.h"

// Turns parameter text into a new VyrObjectResource, leaving the parsing and the error log to
// VyrResourceFileParameters::Parse.
VyrResourceBase* VyrObjectResourceInstancer::Instantiate(int heap, VyrResourceBase* /*parent*/,
                                                         const VyrString& parameters) {
  const std::optional<VyrResourceFileParameters> parsed =
      VyrResourceFileParameters::Parse(parameters, GetHeap(), "VyrObjectResourceInstancer");
  if (!parsed) return nullptr;
  // The resource copies the name and the path, so `parsed` may end with this call.
  return new VyrObjectResource(heap, parsed->name.c_str(), GetHeap(), parsed->path, parsed->auto_delete);
}

// The names listed here must match those Parse reads; the asterisk stands on the two it insists
// on.
VyrString VyrObjectResourceInstancer::OwnParameterSpecification() const {
  return "name*,String,The internal name of the object resource|path*,String,The file path to the object data"
         "|auto_delete,Boolean,whether this resource deletes itself when refcount=0";
}
