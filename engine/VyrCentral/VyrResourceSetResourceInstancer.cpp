// VyrResourceSetResourceInstancer: parameter parsing of resource-set resources.
#include "VyrCentral/VyrResourceSetResourceInstancer.h"

#include "VyrCentral/VyrResourceSetResource.h"
#include "VyrCore/VyrLog.h"
#include "VyrCore/VyrNamedValueList.h"

// Builds a resource-set resource from a parameter string. The string is parsed into named values,
// from which the required name and path and the optional auto_delete are read; the parent plays no
// part. An absent name or path ends in a log line and null before anything is allocated.
VyrResourceBase* VyrResourceSetResourceInstancer::Instantiate(int heap, VyrResourceBase* /*parent*/,
                                                              const VyrString& parameters) {
  VyrNamedValueList values(parameters, "|", 10, GetHeap());
  const VyrVariant* name = values.GetNamedValue("name");
  const VyrVariant* path = values.GetNamedValue("path");
  if (name == nullptr || path == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR,
                "VyrResourceSetResourceInstancer::Instantiate - name and path are required in \"%s\"",
                parameters.c_str());
    return nullptr;
  }
  // An absent auto_delete counts as false and is not an error.
  bool auto_delete = false;
  if (VyrVariant* value = values.GetNamedValue("auto_delete")) auto_delete = value->ToBoolean();
  // The path text becomes a VyrFilePath here; this method does not check that the file exists.
  return new VyrResourceSetResource(heap, name->ToString().c_str(), GetHeap(), -1,
                                    VyrFilePath(path->ToString()), auto_delete);
}

VyrString VyrResourceSetResourceInstancer::OwnParameterSpecification() const {
  // A star marks a parameter that Instantiate refuses to do without.
  return "name*,String,The internal name of the resource set resource|path*,String,The file path to the "
         "resource "
         "set|heap,String,The name of the heap we should load this resource "
         "into.|auto_delete,Boolean,whether this "
         "resource deletes itself when refcount=0";
}
