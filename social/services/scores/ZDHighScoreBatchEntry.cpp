// Writing and reading one high-score batch entry.
#include "social/services/scores/ZDHighScoreBatchEntry.h"

#include <cmath>

namespace {
// Whole seconds since 1970 as an unsigned 32-bit number: the fraction is cut off, and a date outside
// the 32-bit range wraps (as the number always has on the wire) instead of overflowing.
unsigned int timestampOf(const ns::Date& date) {
  double seconds = std::trunc(date.timeIntervalSince1970());
  if (!std::isfinite(seconds) || std::fabs(seconds) > 9.0e18) return 0;
  return static_cast<unsigned int>(static_cast<long long>(seconds));
}
}  // namespace

const ZDRTTI ZDHighScoreBatchEntry::s_RTTI("ZDHighScoreBatchEntry", &ZDSmartObject::s_RTTI, nullptr);

ZDHighScoreBatchEntry::ZDHighScoreBatchEntry(std::string leaderboardId, long long score,
                                             std::optional<std::string> displayText,
                                             std::optional<std::string> customData,
                                             std::optional<ns::Data> blob)
    : mLeaderboardId(std::move(leaderboardId)),
      mDisplayText(std::move(displayText)),
      mCustomData(std::move(customData)),
      mBlob(std::move(blob)),
      mScore(score) {}

ZDHighScoreBatchEntry::ZDHighScoreBatchEntry(ZDISerializer* serializer) { serialize(serializer); }

void ZDHighScoreBatchEntry::serialize(ZDISerializer* serializer) {
  bool reading = serializer->isReading();
  std::optional<std::string> leaderboardId = mLeaderboardId;
  if (serializer->io("leaderboard_id", leaderboardId) && reading) mLeaderboardId = leaderboardId.value_or("");
  serializer->io("score", mScore);
  // A reader cannot know what is present: it asks for every optional field, and absent ones stay nil.
  if (reading || mDisplayText) serializer->io("display_text", mDisplayText);
  if (reading || mCustomData) serializer->io("custom_data", mCustomData);
  bool hasBlob = mBlob.has_value();
  serializer->io("has_blob", hasBlob);
  if (reading) mBlob = hasBlob ? std::optional<ns::Data>(ns::Data()) : std::nullopt;
  if (reading || mGameCenterDate) {
    unsigned int timestamp = mGameCenterDate ? timestampOf(*mGameCenterDate) : 0;
    if (serializer->io("gamecenter_timestamp", timestamp) && reading) mGameCenterDate = ns::Date(timestamp);
  }
}
