// URLRequestParameter: one parameter of a request to the service: a name and either a text value (a
// text parameter; the value may be nil) or binary content with a type word (a blob, sent as a file
// part of a multipart body). Also the parameter-string forms: name=value pairs joined by "&", each
// side percent-escaped the OAuth way, and their parsing.
//
// Properties are copied on assignment. Main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class URLRequestParameter;
using URLRequestParameters = std::vector<ns::Ref<URLRequestParameter>>;

class URLRequestParameter : public ns::Object {
 public:
  // A text parameter (initWithName:andValue:); a nil value is written as "name=".
  static ns::Ref<URLRequestParameter> parameterWithName(std::string name, std::optional<std::string> value);
  // A blob parameter (initWithName:andBlob:andDataType:); the type word is the file name's extension
  // and the part's content type.
  static ns::Ref<URLRequestParameter> parameterWithBlob(std::string name, ns::Data blob,
                                                        std::optional<std::string> blobDataType);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::optional<std::string>& value() const { return value_; }
  void setValue(std::optional<std::string> value) { value_ = std::move(value); }
  const std::optional<ns::Data>& blob() const { return blob_; }
  void setBlob(std::optional<ns::Data> blob) { blob_ = std::move(blob); }
  const std::optional<std::string>& blobDataType() const { return blobDataType_; }
  void setBlobDataType(std::optional<std::string> type) { blobDataType_ = std::move(type); }

  bool isBlob() const { return blob_.has_value(); }

  // "name=value", both escaped; a nil value leaves nothing after "=".
  std::string URLEncodedParameterString() const;
  // Orders by name (byte-wise), then by value (nil as ""): negative, 0 or positive.
  int compare(const URLRequestParameter& other) const;
  // "<URLRequestParameter: 0x... name=value>": holds the value, so never log it for signed requests.
  std::string description() const;

  // The parameters' URLEncodedParameterString, in order, joined by "&".
  static std::string parameterStringForParameters(const URLRequestParameters& parameters);
  // "key=value" for each entry in the dictionary's order, both escaped, joined by "&".
  static std::string parameterStringForDictionary(const ns::Dictionary& dictionary);
  // Parses name=value&name=value: names are taken as they are, values percent-unescaped as UTF-8; an
  // empty value (or one that does not unescape to UTF-8) gives a nil value.
  static URLRequestParameters parametersFromString(std::optional<std::string_view> text);
  // The same parse into a dictionary from name to value (text; "" for an empty value); nil text gives
  // an empty dictionary. A repeated name keeps its last value.
  static ns::Dictionary parameterDictionaryFromString(std::optional<std::string_view> text);
  // One text parameter per entry, in the dictionary's order.
  static URLRequestParameters parametersFromDictionary(const ns::Dictionary& dictionary);

 protected:
  URLRequestParameter(std::string name, std::optional<std::string> value, std::optional<ns::Data> blob,
                      std::optional<std::string> blobDataType)
      : name_(std::move(name)),
        value_(std::move(value)),
        blob_(std::move(blob)),
        blobDataType_(std::move(blobDataType)) {}
  ~URLRequestParameter() override = default;

  // The class's name in descriptions.
  virtual const char* className() const { return "URLRequestParameter"; }

 private:
  std::string name_;
  std::optional<std::string> value_;
  std::optional<ns::Data> blob_;
  std::optional<std::string> blobDataType_;
};
