// FBRequestBody: the layouts that the Facebook client's requests and web dialogs send: a URL with its
// parameters in the query, and the multipart body of a POST. Any thread (pure functions).
#pragma once

#include <string>
#include <variant>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"

// A file part of a REST call: none, an image (sent as PNG) or bytes.
using FBDataParam = std::variant<std::monostate, ns::Ref<ui::Image>, ns::Data>;

namespace FBRequestBody {

inline constexpr const char* kBoundary = "2s5anJhg4wCOcGgfKvqnXiQvRtCQjeHIPqwu0u5q";

// "multipart/form-data; boundary=" and the boundary.
std::string multipartContentType();

// The URL, then "?" ("&" when it has a query already) and each parameter as name=value joined with
// "&", values percent-escaped as UTF-8 (all but letters, digits and "-._~"). The URL alone
// without parameters.
std::string urlWithParams(const std::string& url, const ns::Dictionary& params);

// "--boundary\r\n", then per parameter its form-data header, two CRLFs, its value as text and
// "\r\n--boundary\r\n"; then the data part (an image as "photo" in PNG, bytes as "data"), ended by the
// same separator. No closing "--" follows: the peers read the body as it is.
ns::Data multipartBody(const ns::Dictionary& params, const FBDataParam& dataParam);

}  // namespace FBRequestBody
