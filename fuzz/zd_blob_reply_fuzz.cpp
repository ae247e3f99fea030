// Fuzzes replies (status, header fields, body) through a plain request, the HTTP service and the blob
// observer, in both modes, by feeding the request the connection events a reply would bring. Input:
// one byte of mode (bit 0: S3 answers), two bytes of status, header lines "Name: value" up to an empty
// line, then the body. Besides memory errors it checks what callers rely on: exactly one delegate
// runs, the success one exactly for statuses 200 to 299; S3 answers carry the status, and a plain
// success hands over the body itself when it does not carry the container's header.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ns/runloop/RunLoop.h"
#include "social/core/requests/ZDBlobDownloadObserver.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/services/common/ZDS3Response.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

class Receiver : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void onSuccess(const ns::Value& value, const ns::Value&) {
    ++successes;
    result = value;
  }
  void onFailure(const ns::Value& value, const ns::Value&) {
    ++failures;
    result = value;
  }
  int successes = 0;
  int failures = 0;
  ns::Value result;
};

ns::HTTPHeaderFields readFields(std::string_view& rest) {
  ns::HTTPHeaderFields fields;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty()) break;
    size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) continue;
    fields.addValue(line.substr(colon + 1), line.substr(0, colon));
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool s3 = (data[0] & 1) != 0;
  const int status = 100 + (data[1] << 8 | data[2]) % 500;
  std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  ns::HTTPHeaderFields fields = readFields(rest);
  const ns::Data body = ns::Data::fromString(rest);

  ns::Ref<Receiver> receiver = ns::make<Receiver>();
  {
    // A placeholder base: the real connection is never resolved nor contacted, and is stopped at once.
    ZDPointer<ZDHttpService> service(new ZDHttpService("https://fuzz.zuraduzav.example/", true));
    ZDPointer<ZDHttpServiceObserver> observer(
        new ZDBlobDownloadObserver(ZDDelegate(receiver.get(), &Receiver::onSuccess),
                                   ZDDelegate(receiver.get(), &Receiver::onFailure), s3));
    ns::Ref<ZDHttpRequest> request = service->startRequest("/blob", "GET", ns::Data(), observer);
    ns::Ref<ns::URLConnection> connection(request->url());
    connection->cancel();
    request->connectionDidReceiveResponse(
        *connection,
        ns::URLResponse(*ns::URL::URLWithString("https://fuzz.zuraduzav.example/blob"), status, fields));
    request->connectionDidReceiveData(*connection, body);
    request->connectionDidFinishLoading(*connection);
    ns::RunLoop::main().runUntilIdle();
  }

  const bool succeeded = status >= 200 && status <= 299;
  Check(receiver->successes + receiver->failures == 1);
  Check(receiver->successes == (succeeded ? 1 : 0));
  if (s3) {
    ns::Ref<ZDS3Response> response = receiver->result.objectAs<ZDS3Response>();
    Check(response && response->statusCode() == status);
    Check(succeeded ? response->data() == body : !response->data());
  } else if (!succeeded) {
    Check(receiver->result.isNull());
  } else if (body.text().rfind("ZDZLHDR0", 0) != 0) {
    Check(receiver->result == ns::Value(body));
  }
  return 0;
}
