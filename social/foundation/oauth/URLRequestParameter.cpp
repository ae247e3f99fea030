// Request parameters and their parameter strings.
#include "social/foundation/oauth/URLRequestParameter.h"

#include "platform/ns/strings/Format.h"
#include "platform/ns/strings/StringEncoding.h"
#include "social/foundation/common/ZDStringUtility.h"
#include "social/foundation/oauth/URLEscapingAdditions.h"

namespace {

using URLEscapingAdditions::stringByAddingURIPercentEscapes;

// Builds request parameters, writes them as escaped name=value text and parses such text back.
// Both parsers share scanPairs, which cuts the text into views, and this function, which turns an
// escaped value into UTF-8 text or nothing. The list parser keeps repeated names and nil values,
// while the dictionary parser stores one text per name. Writing treats a nil value as empty text,
// so nil and "" look the same once written.
std::optional<std::string> unescapedValue(std::string_view escaped) {
  if (escaped.empty()) return std::nullopt;
  std::string bytes = ZDStringUtility::convertFromValidParameter(escaped);
  return ns::stringFromData(ns::Data::fromString(bytes), ns::StringEncoding::UTF8);
}

// Calls visit(name, escaped value) for each pair of name=value&name=value text: a name runs up to
// "=", a value up to "&".
template <typename Visit>
void scanPairs(std::string_view text, Visit visit) {
  // Traced on "a=1&b": the first round visits ("a", "1") and leaves "b"; the second finds no "=",
  // so it visits ("b", "") and ends. A trailing "&" leaves nothing and adds no pair. An "&" before
  // the "=" stays in the name, so "a&b=1" is one pair named "a&b".
  while (!text.empty()) {
    size_t equals = text.find('=');
    std::string_view name = text.substr(0, equals);
    text = equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1);
    size_t ampersand = text.find('&');
    std::string_view value = text.substr(0, ampersand);
    text = ampersand == std::string_view::npos ? std::string_view() : text.substr(ampersand + 1);
    visit(name, value);
  }
}

}  // namespace

ns::Ref<URLRequestParameter> URLRequestParameter::parameterWithName(std::string name,
                                                                    std::optional<std::string> value) {
  // The empty blob argument becomes an empty optional, so isBlob() is false for a text parameter.
  return ns::Ref<URLRequestParameter>::adopt(
      new URLRequestParameter(std::move(name), std::move(value), {}, {}));
}

ns::Ref<URLRequestParameter> URLRequestParameter::parameterWithBlob(std::string name, ns::Data blob,
                                                                    std::optional<std::string> blobDataType) {
  // Wrapping the data in an optional makes isBlob() true even for zero bytes. The value stays nil,
  // so a parameter string shows a blob only as "name=".
  return ns::Ref<URLRequestParameter>::adopt(
      new URLRequestParameter(std::move(name), std::nullopt, std::move(blob), std::move(blobDataType)));
}

std::string URLRequestParameter::URLEncodedParameterString() const {
  return stringByAddingURIPercentEscapes(name_) + "=" + stringByAddingURIPercentEscapes(value_.value_or(""));
}

int URLRequestParameter::compare(const URLRequestParameter& other) const {
  // The value decides only between equal names. Bytes are compared, so "Z" (0x5A) sorts before "a"
  // (0x61), and a nil value compares equal to "".
  if (int byName = name_.compare(other.name_); byName != 0) return byName;
  return value_.value_or("").compare(other.value_.value_or(""));
}

std::string URLRequestParameter::description() const {
  return ns::format("<%s: %p %s>", className(), static_cast<const void*>(this),
                    URLEncodedParameterString().c_str());
}

std::string URLRequestParameter::parameterStringForParameters(const URLRequestParameters& parameters) {
  std::string text;
  bool first = true;
  for (const ns::Ref<URLRequestParameter>& parameter : parameters) {
    if (!first) text += '&';
    first = false;
    text += parameter->URLEncodedParameterString();
  }
  return text;
}

std::string URLRequestParameter::parameterStringForDictionary(const ns::Dictionary& dictionary) {
  std::string text;
  bool first = true;
  for (const auto& [key, value] : dictionary) {
    if (!first) text += '&';
    first = false;
    text += stringByAddingURIPercentEscapes(key) + "=" + stringByAddingURIPercentEscapes(value.stringValue());
  }
  return text;
}

URLRequestParameters URLRequestParameter::parametersFromString(std::optional<std::string_view> text) {
  URLRequestParameters parameters;
  if (!text) return parameters;
  scanPairs(*text, [&parameters](std::string_view name, std::string_view value) {
    // The name is copied into a string because the view points into the caller's text, which the
    // parameter may outlive.
    parameters.push_back(parameterWithName(std::string(name), unescapedValue(value)));
  });
  return parameters;
}

ns::Dictionary URLRequestParameter::parameterDictionaryFromString(std::optional<std::string_view> text) {
  ns::Dictionary dictionary;
  dictionary.reserve(10);
  if (!text) return dictionary;
  scanPairs(*text, [&dictionary](std::string_view name, std::string_view value) {
    // An empty value and one that fails to decode both end up as "" here, so callers that must see
    // nil need parametersFromString.
    dictionary.setObject(ns::Value(unescapedValue(value).value_or("")), name);
  });
  return dictionary;
}

URLRequestParameters URLRequestParameter::parametersFromDictionary(const ns::Dictionary& dictionary) {
  URLRequestParameters parameters;
  for (const auto& [key, value] : dictionary)
    parameters.push_back(parameterWithName(key, value.stringValue()));
  return parameters;
}
