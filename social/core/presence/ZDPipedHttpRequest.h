// ZDPipedHttpRequest: one signed request travelling over the presence connection: the unstarted
// connection the request road made, the signed request, and the connection's delegate (retained
// through its object until the request ends). It ends exactly once, on the main thread: with a
// reply, which the delegate hears as response, data and finish, or with a failure. The request
// always has a URL (the pipe refuses one without).
#pragma once

#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/net/URLRequest.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDPipedHttpRequest final : public ns::Object {
 public:
  ZDPipedHttpRequest(ns::URLConnection& connection, ns::URLRequest request, ns::Object& delegateObject,
                     ns::URLConnectionDelegate& delegate)
      : connection_(&connection), request_(std::move(request)), delegateObject_(&delegateObject),
        delegate_(&delegate) {}

  const ns::URLRequest& request() const { return request_; }

  // Main thread: the reply with its status and body.
  void deliverReply(int statusCode, const ns::Data& body);
  // Main thread: the request failed.
  void deliverFailure(const ns::Error& error);

 private:
  ~ZDPipedHttpRequest() override = default;

  ns::Ref<ns::URLConnection> connection_;
  ns::URLRequest request_;
  ns::Ref<ns::Object> delegateObject_;
  ns::URLConnectionDelegate* delegate_;
};
