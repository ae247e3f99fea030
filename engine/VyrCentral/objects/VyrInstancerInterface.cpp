// VyrInstancerInterface: the parameter-name filter of specification texts.
#include "engine/VyrCentral/objects/VyrInstancerInterface.h"

VyrString VyrInstancerInterface::FilterParameterSpecName(const VyrString& name, bool& required) {
  required = !name.empty() && name.back() == '*';
  return required ? VyrString(name.substr(0, name.size() - 1)) : name;
}
