// ZDChallengeResult: the outcome of one attempt at a challenge, as the receiver reports it, with
// its word on the wire and the icon that shows it. 0 (incomplete) has neither: it is never sent.
#pragma once

#include <optional>
#include <string>

enum ZDChallengeResult : int {
  ZDChallengeResultIncomplete = 0,
  ZDChallengeResultWon = 1,
  ZDChallengeResultLost = 2,
  ZDChallengeResultTied = 3,
};

// "win", "lose" or "tie"; the empty string for incomplete or a value outside the enumeration.
std::string ZDChallengeResultWireWord(int result);
// The result a wire word names; none for any other text.
std::optional<ZDChallengeResult> ZDChallengeResultFromWireWord(const std::string& word);
// The icon file of a result; none for incomplete or a value outside the enumeration.
std::optional<std::string> ZDChallengeResultIconName(int result);
