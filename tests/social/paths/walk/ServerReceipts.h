// ServerReceipts: what one server did during one step: every request it received (with the verdict
// on its signature and how it was answered), and each record its own table kept (the stand-in's,
// not the requests' parameters: a request answered 500 before anything acted kept nothing), with
// how the request that sent it was answered: whole (a 2xx answer sent in full, with or without
// anything in it) or not (cut short).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/standin/KeptRecord.h"
#include "tests/standin/RecordedRequest.h"

namespace paths {

struct KeptEntry {
  standin::KeptRecord record;
  bool answeredWhole = false;  // the request that sent it had a whole 2xx answer
  bool answeredEmpty = false;  // ... with nothing in it
};

struct ServerReceipts {
  std::vector<standin::RecordedRequest> requests;
  std::vector<KeptEntry> kept;  // in the order kept
};

// The receipts of the requests (in arrival order) and the records kept since (`kept`, the entries
// of the server's table not read before).
ServerReceipts receiptsOf(std::vector<standin::RecordedRequest> requests,
                          std::vector<standin::KeptRecord> kept);

// The access token a request was signed with; none for a request without one.
std::optional<std::string> tokenOf(const standin::RecordedRequest& request);

}  // namespace paths
