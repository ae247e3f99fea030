// VyrObjectResourceInstancer: parameter parsing of object resources.
#include "VyrCentral/VyrObjectResourceInstancer.h"

#include "VyrCentral/VyrObjectResource.h"
#include "VyrCore/VyrLog.h"
#include "VyrCore/VyrNamedValueList.h"

// Turns a parameter string into a new object resource: the string is parsed into named values,
// name and path are looked up, and both go to the constructor. If either is absent, the whole
// string is logged and the result is null, so callers must check for it. The parent is ignored.
VyrResourceBase* VyrObjectResourceInstancer::Instantiate(int heap, VyrResourceBase* /*parent*/,
                                                         const VyrString& parameters) {
  VyrNamedValueList values(parameters, "|", 10, GetHeap());
  const VyrVariant* name = values.GetNamedValue("name");
  const VyrVariant* path = values.GetNamedValue("path");
  if (name == nullptr || path == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                "VyrObjectResourceInstancer::Instantiate - name and path are required in \"%s\"",
                parameters.c_str());
    return nullptr;
  }
  // Stays false when the parameter is left out.
  bool auto_delete = false;
  if (VyrVariant* value = values.GetNamedValue("auto_delete")) auto_delete = value->ToBoolean();
  return new VyrObjectResource(heap, name->ToString().c_str(), GetHeap(), VyrFilePath(path->ToString()),
                               auto_delete);
}

VyrString VyrObjectResourceInstancer::OwnParameterSpecification() const {
  // The starred entries are the two that Instantiate insists on; keep the names here in step with
  // its lookups.
  return "name*,String,The internal name of the object resource|path*,String,The file path to the object data"
         "|auto_delete,Boolean,whether this resource deletes itself when refcount=0";
}
