// The common part of matches: players, delegate, description.
#include "platform/gk/Match.h"

namespace gk {

void Match::setDelegate(MatchDelegate* delegate) {
  delegate_ = delegate;
  if (delegate != nullptr && !reporting_) {
    reporting_ = true;
    startReporting();
  }
}

std::string Match::description() const {
  std::string text = "match with";
  for (const std::string& id : playerIDs_) text += " " + id;
  return text + ", expecting " + std::to_string(expectedPlayerCount_);
}

}  // namespace gk
