// Fuzz target: a challenge-to-user file from any bytes. Reading never fails loudly; a challenge
// that was read is written again, and that file must read back to the same fields and write the
// same text (the file form is stable once written by the client). A missing id is written empty,
// so nil and "" count as the same id.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzDocuments.h"
#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/files/FileContents.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/challenges/ZDChallengeToUser.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

std::string fields(const ZDChallengeToUser& challenge) {
  std::string text = challenge.resourceId().value_or("") + "|" + challenge.getResultAsString() + "|" +
                     challenge.resultDescription() + "|" + challenge.getNumAttemptsAsString() + "|" +
                     challenge.getIsCompletedAsString() + "|" + challenge.getHasBeenViewedAsString();
  if (const ns::Ref<ZDChallenge>& sent = challenge.challenge()) {
    text += "|" + sent->resourceId().value_or("") + "|" + sent->challengeDescription() + "|" +
            sent->challengeDataUrl();
    if (sent->challengeDefinition()) text += "|" + sent->challengeDefinition()->getMultiAttemptAsString();
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = FuzzDocumentsDirectory().string();
  const std::string input = folder + "/challenge_in.xml";
  const std::string again = folder + "/challenge_again.xml";
  Check(plat::writeFileAtomically(input, std::string(reinterpret_cast<const char*>(data), size)));

  ns::Ref<ZDChallengeToUser> read = ZDChallengeService::readChallengeToUserFromFile(input);
  if (!read) return 0;
  Check(ZDChallengeService::writeChallengeToUserToFile(again, *read));
  ns::Ref<ZDChallengeToUser> reread = ZDChallengeService::readChallengeToUserFromFile(again);
  Check(reread != nullptr);
  Check(fields(*reread) == fields(*read));
  const std::optional<std::string> written = plat::readFileContents(again);
  Check(ZDChallengeService::writeChallengeToUserToFile(again, *reread));
  Check(plat::readFileContents(again) == written);
  return 0;
}
