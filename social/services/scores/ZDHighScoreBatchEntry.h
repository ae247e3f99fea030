// ZDHighScoreBatchEntry: one score on its way to Game Center and the server, the element of every
// high-score batch. It writes itself (and reads itself back) through the serializer interface, in
// this order: "leaderboard_id", "score", "display_text" and "custom_data" when present, "has_blob",
// and "gamecenter_timestamp" (whole seconds since 1970, unsigned 32-bit) when a Game Center date is
// set. The blob's bytes never travel with the entry; they go to cloud storage.
//
// A batch is a vector of shared entries (copying a batch shares its entries), written as the series
// "high_scores" of "entry" scopes. Counted (ZDSmartObject), held through ZDPointer; main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/time/Date.h"
#include "social/core/serialization/ZDISerializer.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/foundation/common/ZDSmartObject.h"

class ZDHighScoreBatchEntry : public ZDSmartObject {
 public:
  // The names the high-score request writes a batch under.
  static constexpr const char* kBatchName = "high_scores";
  static constexpr const char* kItemName = "entry";

  // No leaderboard, score 0, nothing optional.
  ZDHighScoreBatchEntry() = default;
  // A score without a Game Center date.
  ZDHighScoreBatchEntry(std::string leaderboardId, long long score, std::optional<std::string> displayText,
                        std::optional<std::string> customData, std::optional<ns::Data> blob);
  // An entry read from a reading serializer's current scope. A blob that was present reads back as
  // present but empty (its bytes are not in the stream).
  explicit ZDHighScoreBatchEntry(ZDISerializer* serializer);

  const ZDRTTI* GetRTTI() const override { return &s_RTTI; }
  static const ZDRTTI s_RTTI;

  // Writes, or reads, the fields in the order above.
  void serialize(ZDISerializer* serializer);

  const std::string& leaderboardId() const { return mLeaderboardId; }
  long long score() const { return mScore; }
  const std::optional<std::string>& displayText() const { return mDisplayText; }
  const std::optional<std::string>& customData() const { return mCustomData; }
  const std::optional<ns::Data>& blob() const { return mBlob; }
  bool hasBlob() const { return mBlob.has_value(); }
  const std::optional<ns::Date>& gameCenterDate() const { return mGameCenterDate; }
  // Set while the batch is being sent; cleared with nothing.
  void setGameCenterDate(std::optional<ns::Date> date) { mGameCenterDate = date; }

 private:
  std::string mLeaderboardId;
  std::optional<std::string> mDisplayText;
  std::optional<std::string> mCustomData;
  std::optional<ns::Data> mBlob;
  std::optional<ns::Date> mGameCenterDate;
  long long mScore = 0;
};

using ZDHighScoreBatch = std::vector<ZDPointer<ZDHighScoreBatchEntry>>;
