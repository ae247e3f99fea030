// Fuzzes Facebook REST replies as the client reads them (FBRequest::parseReply over FBXMLHandler).
// Besides memory errors and deep nesting, it checks what the request relies on: a reply is either
// values or an error, never both, and reading the same bytes twice gives the same answer.
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "social/foundation/fbclient/FBRequest.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ns::Data reply(data, size);
  std::optional<ns::Error> error;
  const ns::Value result = FBRequest::parseReply(reply, &error);
  Check(!error || result.isNull());
  std::optional<ns::Error> again;
  Check(FBRequest::parseReply(reply, &again) == result);
  Check(again == error);
  return 0;
}
