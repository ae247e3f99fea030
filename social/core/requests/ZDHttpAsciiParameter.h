// ZDHttpAsciiParameter: a text parameter; its value may be nil, which travels as "".
#pragma once

#include <optional>

#include "social/core/requests/ZDHttpQueryParameter.h"

class ZDHttpAsciiParameter : public ZDHttpQueryParameter {
 public:
  ZDHttpAsciiParameter(std::string name, std::optional<std::string> value)
      : ZDHttpQueryParameter(std::move(name)), mValue(std::move(value)) {}

  const std::optional<std::string>& getValue() const { return mValue; }

  std::string getAsUrlParameter() const override;
  // Content-Disposition: form-data; name="<name>" CR LF, CR LF, the value, CR LF.
  void appendToMultipartFormData(ns::Data& body) const override;
  ns::Ref<URLRequestParameter> getAsMPURLRequestParameter() const override;
  std::string getValueAsString() const override { return mValue.value_or(""); }

 private:
  std::optional<std::string> mValue;
};
