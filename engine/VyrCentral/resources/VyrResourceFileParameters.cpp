// VyrResourceFileParameters: the name, path and auto-delete flag of a file resource.
#include "engine/VyrCentral/resources/VyrResourceFileParameters.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"

// Splits the text at "|" into a temporary list, checks that both required names are present, and
// copies the values into a result that outlives the list. For «name=ball|path=fs:data/ball.xml»
// the result has the name "ball", that path and auto_delete false.
std::optional<VyrResourceFileParameters> VyrResourceFileParameters::Parse(const VyrString& parameters,
                                                                          int heap, const char* instancer) {
  VyrNamedValueList values(parameters, "|", 10, heap);
  const VyrVariant* name = values.GetNamedValue("name");
  const VyrVariant* path = values.GetNamedValue("path");
  if (name == nullptr || path == nullptr) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "%s::Instantiate - name and path are required in \"%s\"",
                instancer, parameters.c_str());
    return std::nullopt;
  }
  VyrResourceFileParameters parsed;
  parsed.name = name->ToString();
  parsed.path = VyrFilePath(path->ToString());
  // Without this value the member keeps its initial false.
  if (VyrVariant* auto_delete = values.GetNamedValue("auto_delete"))
    parsed.auto_delete = auto_delete->ToBoolean();
  return parsed;
}
