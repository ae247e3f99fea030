// ServerReceipts: the records a server was sent, taken out of the requests' list parameters.
#include "tests/social/paths/walk/ServerReceipts.h"

#include <cstdlib>
#include <regex>

namespace paths {
namespace {

constexpr const char* kScoresPath = "/client_applications/@me/high_scores.xml";
constexpr const char* kProgressPath = "/users/@me/unlocked_achievements.xml";

// The entries of a list parameter ("list[][field]"), an entry starting at `first`, as (id, value).
std::vector<std::pair<std::string, std::string>> entriesOf(const standin::RecordedRequest& request,
                                                           const std::string& list, const std::string& first,
                                                           const std::string& valueField) {
  const std::regex field("^" + list + R"(\[\]\[([a-z_]+)\]$)");
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [name, value] : request.parameters) {
    std::smatch match;
    if (!std::regex_match(name, match, field)) continue;
    if (match[1] == first) entries.emplace_back(value, "");
    if (match[1] == valueField && !entries.empty()) entries.back().second = value;
  }
  return entries;
}

}  // namespace

std::optional<std::string> tokenOf(const standin::RecordedRequest& request) {
  return request.parameter("oauth_token");
}

ServerReceipts receiptsOf(std::vector<standin::RecordedRequest> requests) {
  ServerReceipts receipts;
  for (const standin::RecordedRequest& request : requests) {
    if (request.method != "POST" || request.signatureOutcome != "ok") continue;
    const bool whole =
        request.replyStatus / 100 == 2 && request.health == "up" && request.replySource == "route";
    if (request.path == kScoresPath) {
      for (const auto& [board, score] : entriesOf(request, "high_scores", "leaderboard_id", "score")) {
        receipts.records.push_back({true, board, score, request.account, whole});
      }
    } else if (request.path == kProgressPath) {
      for (const auto& [achievement, percent] :
           entriesOf(request, "achievement_list", "achievement_definition_id", "percent_complete")) {
        // A list of where every achievement stands names those not started at 0 %: no record.
        if (std::strtod(percent.c_str(), nullptr) <= 0) continue;
        receipts.records.push_back({false, achievement, percent, request.account, whole});
      }
    }
  }
  receipts.requests = std::move(requests);
  return receipts;
}

}  // namespace paths
