// OAuthURLResponse: what a request loader received: the platform response (nothing until one
// arrives) and, for a reply in OAuth's name=value form, its parsed parameters.
#pragma once

#include <optional>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/net/URLResponse.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class OAuthURLResponse final : public ns::Object {
 public:
  static ns::Ref<OAuthURLResponse> response() {
    return ns::Ref<OAuthURLResponse>::adopt(new OAuthURLResponse());
  }

  const std::optional<ns::URLResponse>& urlResponse() const { return urlResponse_; }
  void setUrlResponse(std::optional<ns::URLResponse> response) { urlResponse_ = std::move(response); }
  const std::optional<ns::Dictionary>& oauthParameters() const { return oauthParameters_; }
  void setOauthParameters(std::optional<ns::Dictionary> parameters) {
    oauthParameters_ = std::move(parameters);
  }

 private:
  OAuthURLResponse() = default;
  ~OAuthURLResponse() override = default;

  std::optional<ns::URLResponse> urlResponse_;
  std::optional<ns::Dictionary> oauthParameters_;
};
