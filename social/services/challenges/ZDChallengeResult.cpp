// ZDChallengeResult: the table of words and icons.
#include "social/services/challenges/ZDChallengeResult.h"

#include <array>

namespace {

// Ties each finished result to its wire word and icon in one table, searched by value or by word,
// so that both directions agree.
struct ResultNames {
  ZDChallengeResult result;
  const char* word;
  const char* icon;
};

constexpr std::array<ResultNames, 3> kNames{{
    {ZDChallengeResultWon, "win", "ZDChallengeIconWon.png"},
    {ZDChallengeResultLost, "lose", "ZDChallengeIconLost.png"},
    {ZDChallengeResultTied, "tie", "ZDChallengeIconTied.png"},
}};

// Takes an int, so values outside the enumeration are allowed; those and 0 match no row and give
// null.
const ResultNames* namesOf(int result) {
  for (const ResultNames& names : kNames) {
    if (names.result == result) return &names;
  }
  return nullptr;
}

}  // namespace

std::string ZDChallengeResultWireWord(int result) {
  const ResultNames* names = namesOf(result);
  return names != nullptr ? names->word : "";
}

std::optional<ZDChallengeResult> ZDChallengeResultFromWireWord(const std::string& word) {
  for (const ResultNames& names : kNames) {
    // The match is exact and case-sensitive: "win" gives ZDChallengeResultWon, "Win" gives none.
    if (word == names.word) return names.result;
  }
  return std::nullopt;
}

std::optional<std::string> ZDChallengeResultIconName(int result) {
  const ResultNames* names = namesOf(result);
  return names != nullptr ? std::optional<std::string>(names->icon) : std::nullopt;
}
