// VyrResourceSetInstancer: parameter parsing and default names of resource sets.
#include "engine/VyrCentral/resources/VyrResourceSetInstancer.h"

#include "engine/VyrCentral/resources/VyrResourceSet.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

// Turns a text of key=value pairs separated by '|' into a new resource set. Instantiate parses the
// text and applies the defaults; CreateDefaultInstance composes such a text with a numbered name
// and hands it to Instantiate, so both routes build the set in one place.
VyrResourceBase* VyrResourceSetInstancer::Instantiate(int heap, VyrResourceBase* /*parent*/,
                                                      const VyrString& parameters) {
  VyrNamedValueList values(parameters, "|", 10, GetHeap());
  const VyrVariant* name = values.GetNamedValue("name");
  if (name == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrResourceSetInstancer::Instantiate - no name in \"%s\"",
                parameters.c_str());
    return nullptr;
  }
  int max_size = kDefaultMaxSize;
  bool add_reference = true;
  bool auto_delete = true;
  // A key that is absent leaves its default alone, so "name=a|max_size=16" gives a size of 16 with
  // both flags still true.
  if (VyrVariant* value = values.GetNamedValue("max_size")) max_size = value->ToInt();
  if (VyrVariant* value = values.GetNamedValue("add_reference")) add_reference = value->ToBoolean();
  if (VyrVariant* value = values.GetNamedValue("auto_delete")) auto_delete = value->ToBoolean();
  return new VyrResourceSet(heap, name->ToString().c_str(), max_size, add_reference, auto_delete);
}

VyrResourceBase* VyrResourceSetInstancer::CreateDefaultInstance(int heap) {
  // Static, so all instancers of this class share one numbering: the first call names its set
  // ResourceSet0, the next ResourceSet1.
  static int created = 0;
  return Instantiate(heap, nullptr, VyrString(0, "name=ResourceSet%d", created++));
}

VyrString VyrResourceSetInstancer::OwnParameterSpecification() const {
  // Adjacent literals join into one string, so each further entry must bring its own leading '|'.
  return "name*,String,The name of the resource set"
         "|max_size*,Integer,The maximum number of resources that space has been allocated for"
         "|auto_delete,Boolean,Indicate that this resource set is top level"
         "|add_reference,Boolean,Indicate that this resource set should add a reference to contained "
         "resources";
}
