// ZDHttpQueryParameter: one parameter of a request as the nested query writer made it: a full,
// bracketed name and a text (ZDHttpAsciiParameter) or binary (ZDHttpBinaryParameter) value.
// Counted (ZDSmartObject); main thread.
#pragma once

#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDSmartObject.h"
#include "social/foundation/oauth/URLRequestParameter.h"

class ZDHttpQueryParameter : public ZDSmartObject {
 public:
  explicit ZDHttpQueryParameter(std::string name) : mName(std::move(name)) {}

  const std::string& getName() const { return mName; }

  // "name=value", nothing escaped; "" for binary parameters.
  virtual std::string getAsUrlParameter() const = 0;
  // Appends this parameter's multipart part (headers, blank line, value, CR LF); the boundary lines
  // are the body builder's.
  virtual void appendToMultipartFormData(ns::Data& body) const = 0;
  // The parameter as the request road takes it.
  virtual ns::Ref<URLRequestParameter> getAsMPURLRequestParameter() const = 0;
  // The text value; "" for binary parameters.
  virtual std::string getValueAsString() const = 0;

 private:
  std::string mName;
};
