// ZDChallengeService: the challenge pages, results, and the file form of a challenge. Offline form:
// no page opens and a result submission fails through its failure delegate; the files work.
#pragma once

#include <optional>
#include <string>

#include "foundation/common/ZDDelegate.h"
#include "ns/Data.h"
#include "ns/Ref.h"

class ZDChallengeToUser;

class ZDChallengeService {
 public:
  ZDChallengeService() = delete;

  static void displaySendChallengeModal(const std::string& challengeDefinitionId,
                                        const std::string& challengeText, const ns::Data& challengeData);
  static void displayChallengeCompletedModal(const ns::Ref<ZDChallengeToUser>& challenge,
                                             const std::optional<ns::Data>& resultData,
                                             const std::string& resultDescription,
                                             const std::string& reChallengeDescription);
  // Result 1 "win", 2 "lose", 3 "tie"; 0 sends none.
  static void submitChallengeResult(const std::optional<std::string>& challengeId, int result,
                                    const std::string& resultDescription, const ZDDelegate& onSuccess,
                                    const ZDDelegate& onFailure);
  // The first challenge of a resource XML file; null when the file is missing or holds none.
  static ns::Ref<ZDChallengeToUser> readChallengeToUserFromFile(const std::string& path);
  // The challenge's resource-array XML in UTF-8, written atomically; false (logged) on failure.
  static bool writeChallengeToUserToFile(const std::string& path, ZDChallengeToUser& challenge);
};
