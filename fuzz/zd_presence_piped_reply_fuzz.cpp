// Fuzzes what the presence server sends: the input's first line is a piped reply's "X-HTTP-STATUS"
// and the rest its body, delivered to a pending piped request; the whole input is then pushed as a
// resource message. Presence runs once for the whole run with no server (a placeholder host, which
// is never resolved), so its thread holds piped requests until their reply. Besides memory errors
// it checks that the request's delegate hears exactly one response (the status read as an integer),
// the body byte for byte, and one finish.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/strings/StringConversions.h"
#include "platform/plat/files/Paths.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDProvider.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

struct ReplyRecorder final : ns::Object, ns::URLConnectionDelegate {
  std::vector<int> statuses;
  std::string body;
  int finishes = 0;
  int failures = 0;
  void connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) override {
    statuses.push_back(response.statusCode());
  }
  void connectionDidReceiveData(ns::URLConnection&, const ns::Data& data) override { body += data.text(); }
  void connectionDidFinishLoading(ns::URLConnection&) override { ++finishes; }
  void connectionDidFailWithError(ns::URLConnection&, const ns::Error&) override { ++failures; }
};

ZDPresenceService* startPresence() {
  const auto folder = std::filesystem::temp_directory_path() / "zd_presence_piped_reply_fuzz";
  plat::Paths::setDocumentsDirectory(folder);
  ns::UserDefaults::resetStandardUserDefaults();
  ZuraDuzav::initializeWithProductKey("fuzz-key", "fuzz-secret", "Fuzz", ns::Dictionary());
  ZuraDuzav::provider()->setAccessToken("token", "secret");
  ZDPresenceService* presence = ZDPresenceService::sharedInstance();
  presence->setPresenceQueue("/queue/u1");
  presence->connect();
  Check(presence->isActive());
  std::atexit([] { ZuraDuzav::shutdown(); });
  return presence;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ZDPresenceService* presence = startPresence();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = input.find('\n');
  const std::string status = input.substr(0, lineEnd);
  const std::string body = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);

  auto recorder = ns::make<ReplyRecorder>();
  ns::URLRequest request(ns::URL::URLWithString("https://127.0.0.1/forums.xml?page=1"));
  auto connection = ns::URLConnection::connectionWithRequest(request, recorder.get(), false);
  const std::string requestId = presence->wrapUrlConnection(*connection, request, *recorder, *recorder);
  auto client = ns::make<ZDStompClient>();
  presence->stompClient(*client, body,
                        ns::Dictionary{{"X-HTTP-REQUEST", ns::Value(requestId)}, {"X-HTTP-STATUS", ns::Value(status)},
                                       {"message-id", ns::Value("m-1")}});
  presence->stompClient(*client, input, ns::Dictionary{{"message-id", ns::Value("m-2")}});
  ns::RunLoop::main().runUntilIdle();

  Check(recorder->statuses == std::vector<int>{ns::intValue(status)});
  Check(recorder->body == body);
  Check(recorder->finishes == 1 && recorder->failures == 0);
  Check(presence->pendingHttpRequestCount() == 0);
  return 0;
}
