// ZDPipedHttpRequest: the delegate calls that end a piped request.
#include "social/core/presence/ZDPipedHttpRequest.h"

#include "social/core/presence/ZDPresenceHTTPResponse.h"

// Ends a piped request by replaying its outcome to the connection's delegate, either as response,
// data and finish in that order or as one failure, while a local reference keeps the request alive
// until the calls return.
void ZDPipedHttpRequest::deliverReply(int statusCode, const ns::Data& body) {
  ns::Ref<ZDPipedHttpRequest> keep(this);
  ZDPresenceHTTPResponse response(*request_.url(), statusCode);
  delegate_->connectionDidReceiveResponse(*connection_, response);
  delegate_->connectionDidReceiveData(*connection_, body);
  delegate_->connectionDidFinishLoading(*connection_);
}

void ZDPipedHttpRequest::deliverFailure(const ns::Error& error) {
  ns::Ref<ZDPipedHttpRequest> keep(this);
  delegate_->connectionDidFailWithError(*connection_, error);
}
