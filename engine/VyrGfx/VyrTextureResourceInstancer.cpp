// VyrTextureResourceInstancer: parameter parsing of texture files.
#include "engine/VyrGfx/VyrTextureResourceInstancer.h"

#include "engine/VyrCentral/resources/VyrResourceFileParameters.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"

namespace {

// Builds file textures from parameter text. The shared parser supplies the name, path and
// auto_delete, and ReadFlag picks the two texture flags out of a second parse of the same text. An
// absent flag reads as false, because the null test comes before the conversion.
bool ReadFlag(VyrNamedValueList& values, const char* name) {
  VyrVariant* value = values.GetNamedValue(name);
  return value != nullptr && value->ToBoolean();
}

}  // namespace

VyrResourceBase* VyrTextureResourceInstancer::Instantiate(int heap, VyrResourceBase* /*parent*/,
                                                          const VyrString& parameters) {
  const std::optional<VyrResourceFileParameters> parsed =
      VyrResourceFileParameters::Parse(parameters, GetHeap(), "VyrTextureResourceInstancer");
  if (!parsed) return nullptr;
  // Parsed again because the flags are looked up by name; this waits until the required parameters
  // are known to be there.
  VyrNamedValueList values(parameters, "|", 10, GetHeap());
  return new VyrTextureResourceFile(heap, parsed->name.c_str(), parsed->path, ReadFlag(values, "mipmap"),
                                    parsed->auto_delete, ReadFlag(values, "is_cubemap"));
}

VyrString VyrTextureResourceInstancer::OwnParameterSpecification() const {
  return "name*,String,The internal name of the texture resource|path*,String,The file path to the texture "
         "resource|mipmap,Boolean,Should this texture be mipmapped|auto_delete,Boolean,whether this resource "
         "deletes itself when refcount=0";
}
