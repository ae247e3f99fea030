// ZDHttpBinaryParameter: a binary parameter, sent as a file part. Its data type is both the file
// name's extension and the part's content type ("blob" for data values; the writer's class name for
// inner binary streams). The bytes live in a memory sink that the parameter shares.
#pragma once

#include "social/core/requests/ZDHttpQueryParameter.h"
#include "social/core/serialization/ZDBinaryMemorySink.h"
#include "social/foundation/common/ZDPointer.h"

class ZDHttpBinaryParameter : public ZDHttpQueryParameter {
 public:
  ZDHttpBinaryParameter(std::string name, std::string dataType, ZDPointer<ZDBinaryMemorySink> data)
      : ZDHttpQueryParameter(std::move(name)), mDataType(std::move(dataType)), mData(std::move(data)) {}

  const std::string& getDataType() const { return mDataType; }
  const ZDPointer<ZDBinaryMemorySink>& getData() const { return mData; }

  std::string getAsUrlParameter() const override { return ""; }
  // Content-Disposition: form-data; name="<name>"; filename="<name>.<type>" CR LF,
  // Content-Type: <type> CR LF, Content-Transfer-Encoding: binary CR LF, CR LF, the bytes, CR LF.
  void appendToMultipartFormData(ns::Data& body) const override;
  ns::Ref<URLRequestParameter> getAsMPURLRequestParameter() const override;
  std::string getValueAsString() const override { return ""; }

 private:
  std::string mDataType;
  ZDPointer<ZDBinaryMemorySink> mData;
};
