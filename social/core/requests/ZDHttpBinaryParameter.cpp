// Binary request parameters.
#include "social/core/requests/ZDHttpBinaryParameter.h"

// Writes a binary parameter as a multipart file part or hands its bytes on as a blob parameter.
// Both fetch the bytes from the shared sink when called, so the sink must not be null.
void ZDHttpBinaryParameter::appendToMultipartFormData(ns::Data& body) const {
  std::string headers = "Content-Disposition: form-data; name=\"" + getName() + "\"; filename=\"" +
                        getName() + "." + mDataType + "\"\r\nContent-Type: " + mDataType +
                        "\r\nContent-Transfer-Encoding: binary\r\n\r\n";
  body.append(ns::Data::fromString(headers));
  body.append(mData->getNSData());
  body.append(ns::Data::fromString("\r\n"));
}

ns::Ref<URLRequestParameter> ZDHttpBinaryParameter::getAsMPURLRequestParameter() const {
  return URLRequestParameter::parameterWithBlob(getName(), mData->getNSData(), mDataType);
}
