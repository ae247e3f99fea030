// Text request parameters.
#include "social/core/requests/ZDHttpAsciiParameter.h"

// Renders one text parameter as a query pair, a multipart part or a request-road object, each
// built from getName and getValueAsString, so an absent value reads as an empty text in all three.
std::string ZDHttpAsciiParameter::getAsUrlParameter() const { return getName() + "=" + getValueAsString(); }

void ZDHttpAsciiParameter::appendToMultipartFormData(ns::Data& body) const {
  std::string part =
      "Content-Disposition: form-data; name=\"" + getName() + "\"\r\n\r\n" + getValueAsString() + "\r\n";
  body.append(ns::Data::fromString(part));
}

ns::Ref<URLRequestParameter> ZDHttpAsciiParameter::getAsMPURLRequestParameter() const {
  return URLRequestParameter::parameterWithName(getName(), getValueAsString());
}
