// Fuzz target: a challenge-data body from any bytes, answered with status 200 through the plain
// HTTP service and the blob observer to ZDChallenge, as a download brings it. Exactly one delegate
// message follows; a body without the container's header arrives unchanged, and a body with it
// arrives unpacked or fails.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ns/runloop/RunLoop.h"
#include "social/core/requests/ZDBlobDownloadObserver.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeResourceDelegate.h"
#include "social/services/common/ZDCompressableData.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

class Receiver final : public ZDChallengeResourceDelegate {
 public:
  void didDownloadChallengeData(const ns::Data& received, ZDChallenge&) override {
    ++messages;
    data = received;
  }
  void didFailDownloadChallengeDataZDChallenge(ZDChallenge&) override { ++messages; }
  int messages = 0;
  std::optional<ns::Data> data;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const ns::Data body(std::vector<uint8_t>(bytes, bytes + size));
  Receiver receiver;
  ZDChallenge::setDelegate(&receiver);
  {
    ns::Ref<ZDChallenge> challenge = ns::make<ZDChallenge>();
    // A placeholder base: the real connection is never resolved nor contacted, and is stopped at once.
    ZDPointer<ZDHttpService> service(new ZDHttpService("https://fuzz.zuraduzav.example/", false));
    ZDPointer<ZDHttpServiceObserver> observer(
        new ZDBlobDownloadObserver(ZDDelegate(challenge.get(), &ZDChallenge::_downloadedData),
                                   ZDDelegate(challenge.get(), &ZDChallenge::_downloadFailed), false));
    ns::Ref<ZDHttpRequest> request = service->startRequest("/challenges/1/data.blob", "GET", ns::Data(), observer);
    ns::Ref<ns::URLConnection> connection(request->url());
    connection->cancel();
    request->connectionDidReceiveResponse(
        *connection, ns::URLResponse(*ns::URL::URLWithString("https://fuzz.zuraduzav.example/challenges/1/data.blob"),
                                     200, ns::HTTPHeaderFields()));
    request->connectionDidReceiveData(*connection, body);
    request->connectionDidFinishLoading(*connection);
    ns::RunLoop::main().runUntilIdle();
  }
  ZDChallenge::setDelegate(nullptr);

  Check(receiver.messages == 1);
  if (body.text().rfind("ZDZLHDR0", 0) != 0) {
    Check(receiver.data == body);
  } else if (receiver.data) {
    Check(ZDCompressableData::uncompressedDataFromSerializedData(body) == receiver.data);
  }
  return 0;
}
