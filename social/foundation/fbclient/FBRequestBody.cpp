// Query and multipart layouts of the Facebook client.
#include "social/foundation/fbclient/FBRequestBody.h"

#include <optional>

#include "platform/ns/strings/PercentEncoding.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// Builds the two forms in which parameters leave the client: an escaped query appended to a URL,
// and a multipart body with an optional file part. The body code writes one opening boundary and
// then ends each part with a shared separator, so the parts can simply be appended one after
// another.
bool isUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

void appendBodyText(ns::Data& body, const std::string& text) { body.append(text.data(), text.size()); }

void appendFilePart(ns::Data& body, const char* filename, const char* contentType, const ns::Data& bytes,
                    const std::string& separator) {
  // This part carries a filename but no name; the blank line after the content type ends its
  // headers.
  appendBodyText(body, std::string("Content-Disposition: form-data; filename=\"") + filename + "\"\r\n");
  appendBodyText(body, std::string("Content-Type: ") + contentType + "\r\n\r\n");
  body.append(bytes);
  appendBodyText(body, separator);
}

}  // namespace

namespace FBRequestBody {

std::string multipartContentType() { return std::string("multipart/form-data; boundary=") + kBoundary; }

std::string urlWithParams(const std::string& url, const ns::Dictionary& params) {
  if (params.empty()) return url;
  std::string result = url;
  // "p?x=1" with b set to "c d" gives "p?x=1&b=c%20d", while plain "p" would give "p?b=c%20d".
  result += url.find('?') == std::string::npos ? '?' : '&';
  bool first = true;
  for (const auto& [name, value] : params) {
    if (!first) result += '&';
    first = false;
    // Only the value is escaped; the name goes in as it is, so it must already be fit for a query.
    result += name + "=" + ns::percentEscape(value.stringValue(), isUnreserved);
  }
  return result;
}

ns::Data multipartBody(const ns::Dictionary& params, const FBDataParam& dataParam) {
  // The leading line break ends the content before it, which is why the very first boundary is
  // written without one.
  const std::string separator = std::string("\r\n--") + kBoundary + "\r\n";
  ns::Data body;
  appendBodyText(body, std::string("--") + kBoundary + "\r\n");
  for (const auto& [name, value] : params) {
    appendBodyText(body, "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n");
    appendBodyText(body, value.stringValue());
    appendBodyText(body, separator);
  }
  if (const auto* image = std::get_if<ns::Ref<ui::Image>>(&dataParam)) {
    // A null image reference is handled like an image without a PNG form: it is logged and the
    // other parameters still go out.
    std::optional<ns::Data> png = *image ? (*image)->pngRepresentation() : std::nullopt;
    if (png) {
      appendFilePart(body, "photo", "image/png", *png, separator);
    } else {
      ZDLog("FBRequest: the image has no PNG form; the request goes without it");
    }
  } else if (const auto* bytes = std::get_if<ns::Data>(&dataParam)) {
    appendFilePart(body, "data", "content/unknown", *bytes, separator);
  }
  return body;
}

}  // namespace FBRequestBody
