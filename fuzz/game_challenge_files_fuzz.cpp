// Fuzz target: the two active-challenge files. The input is split at its first zero byte into the
// challenge file and the data file (the data file is absent when there is no zero byte), loaded by
// the challenge manager over the production client, and saved again. A loaded challenge must come
// back with exactly the data file's bytes, and load again after the save.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/FuzzDocuments.h"
#include "game/bridge/VyrZuraDuzavChallengeManager.h"
#include "game/bridge/zdclient/ZuraDuzavSocialClient.h"
#include "platform/plat/files/AtomicFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ZuraDuzavSocialClient client;
  FuzzDocumentsDirectory();
  const std::filesystem::path challenge_file = VyrZuraDuzavChallengeManager::ChallengeFile();
  const std::filesystem::path data_file = VyrZuraDuzavChallengeManager::ChallengeDataFile();

  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  std::filesystem::remove(data_file);
  if (!plat::writeFileAtomically(challenge_file, input.substr(0, split))) abort();
  if (split != std::string::npos && !plat::writeFileAtomically(data_file, input.substr(split + 1))) abort();

  VyrZuraDuzavChallengeManager manager(client);
  VyrZuraDuzavChallengeLaunch* launch = manager.GetCurrentChallenge();
  if (launch != nullptr && (split == std::string::npos || launch->data->text() != input.substr(split + 1)))
    abort();
  manager.SaveActiveChallenge();

  VyrZuraDuzavChallengeManager reloaded(client);
  if ((reloaded.GetCurrentChallenge() != nullptr) != (launch != nullptr)) abort();
  return 0;
}
