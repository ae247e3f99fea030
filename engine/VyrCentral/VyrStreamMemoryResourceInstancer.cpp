// VyrStreamMemoryResourceInstancer: parameter parsing of memory-stream resources.
#include "VyrCentral/VyrStreamMemoryResourceInstancer.h"

#include "VyrCentral/VyrStreamMemoryResource.h"
#include "VyrCore/VyrLog.h"
#include "VyrCore/VyrNamedValueList.h"

// Creates a memory-stream resource from a parameter string by parsing it into named values and
// handing name, path and auto_delete to the constructor. Without a name or a path it logs the
// string and returns null; the parent is not used.
VyrResourceBase* VyrStreamMemoryResourceInstancer::Instantiate(int heap, VyrResourceBase* /*parent*/,
                                                               const VyrString& parameters) {
  VyrNamedValueList values(parameters, "|", 10, GetHeap());
  const VyrVariant* name = values.GetNamedValue("name");
  const VyrVariant* path = values.GetNamedValue("path");
  if (name == nullptr || path == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                "VyrStreamMemoryResourceInstancer::Instantiate - name and path are required in \"%s\"",
                parameters.c_str());
    return nullptr;
  }
  // The default holds unless the string names auto_delete.
  bool auto_delete = false;
  if (VyrVariant* value = values.GetNamedValue("auto_delete")) auto_delete = value->ToBoolean();
  // The resource gets the caller's heap; the instancer's own heap serves just the parsed value
  // list above.
  return new VyrStreamMemoryResource(heap, name->ToString(), VyrFilePath(path->ToString()), auto_delete);
}

VyrString VyrStreamMemoryResourceInstancer::OwnParameterSpecification() const {
  // Name and path carry the star because Instantiate fails without them.
  return "name*,String,The internal name of the resource |path*,String,The file path to the resource set"
         "|auto_delete,Boolean,whether this resource deletes itself when refcount=0";
}
