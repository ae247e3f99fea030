// ServerReceipts: a step's requests, and the records the server's table kept, each with its answer.
#include "tests/social/paths/walk/ServerReceipts.h"

#include <algorithm>

namespace paths {

std::optional<std::string> tokenOf(const standin::RecordedRequest& request) {
  return request.parameter("oauth_token");
}

// The answers are matched to the records first, and the requests are moved into the result only
// after the loop, which still searches them.
ServerReceipts receiptsOf(std::vector<standin::RecordedRequest> requests,
                          std::vector<standin::KeptRecord> kept) {
  ServerReceipts receipts;
  for (standin::KeptRecord& record : kept) {
    KeptEntry entry{std::move(record), false, false};
    const auto sent =
        std::find_if(requests.begin(), requests.end(), [&](const standin::RecordedRequest& request) {
          // A record that names no request matches none, and both its flags stay false.
          return entry.record.request && request.index == *entry.record.request;
        });
    // Integer division keeps 200 to 299; a reply from any source but "route" leaves both flags
    // false.
    if (sent != requests.end() && sent->replyStatus / 100 == 2 && sent->replySource == "route") {
      // An empty answer counts as whole too, so answeredEmpty never holds without answeredWhole.
      entry.answeredWhole = sent->health == "up" || sent->health == "empty";
      entry.answeredEmpty = sent->health == "empty";
    }
    receipts.kept.push_back(std::move(entry));
  }
  receipts.requests = std::move(requests);
  return receipts;
}

}  // namespace paths
