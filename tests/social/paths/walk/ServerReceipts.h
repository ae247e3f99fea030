// ServerReceipts: what one server received during one step, read from the stand-in's record: each
// score and each achievement's progress above 0 % it was sent (an entry of a list, with the account
// of the token that signed it and whether the server answered it whole), and every request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/standin/RecordedRequest.h"

namespace paths {

struct SentRecord {
  bool isScore = true;
  std::string id;
  std::string value;
  std::optional<std::string> account;  // of the signing token; none when no account's token signed it
  bool answeredWhole = false;          // a 2xx answer the server sent in full, naming the entry
};

struct ServerReceipts {
  std::vector<standin::RecordedRequest> requests;
  std::vector<SentRecord> records;
};

// The receipts of the requests (in arrival order).
ServerReceipts receiptsOf(std::vector<standin::RecordedRequest> requests);

// The access token a request was signed with; none for a request without one.
std::optional<std::string> tokenOf(const standin::RecordedRequest& request);

}  // namespace paths
