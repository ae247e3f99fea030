// VyrFontResourceInstancer: parameter parsing of font resources.
#include "engine/VyrGfx/VyrFontResourceInstancer.h"

#include "engine/VyrCentral/resources/VyrResourceFileParameters.h"
#include "engine/VyrGfx/VyrFontResource.h"

// Turns parameter text into a font resource: the shared file-parameter parser supplies name, path
// and auto_delete, and a failed parse gives null before anything is built. The file itself is not
// read here but in the resource's Allocate.
VyrResourceBase* VyrFontResourceInstancer::Instantiate(int heap, VyrResourceBase* /*parent*/,
                                                       const VyrString& parameters) {
  const std::optional<VyrResourceFileParameters> parsed =
      VyrResourceFileParameters::Parse(parameters, GetHeap(), "VyrFontResourceInstancer");
  if (!parsed) return nullptr;
  return new VyrFontResource(heap, parsed->name.c_str(), parsed->path, parsed->auto_delete);
}

// Entries are parted by '|' and hold name, type and description; the star marks the required ones.
VyrString VyrFontResourceInstancer::OwnParameterSpecification() const {
  return "name*,String,The internal name of the font resource|path*,String,The file path to the font "
         "resource|auto_delete,Boolean,whether this resource deletes itself when refcount=0";
}
