// The challenge manager: launches, results, and the active challenge's two files.
#include "game/bridge/VyrZuraDuzavChallengeManager.h"

#include <system_error>

#include "engine/VyrCore/common/VyrLog.h"
#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/files/FileContents.h"
#include "platform/plat/files/Paths.h"

// Keeps the one challenge in play with its recorded data, tells the game when it starts and hands
// its result to the client. A launch fills current_ and sets active_, a result clears active_
// alone, and two files carry the pair across a restart. The constructor reads them at once,
// through client_, which turns the challenge file back into an object. A launch or a result does
// not touch the files: they follow at the next SaveActiveChallenge.
VyrZuraDuzavChallengeManager::VyrZuraDuzavChallengeManager(SocialClient& client)
    : VyrObservable<VyrZuraDuzavChallengeLaunch>(8, -1), client_(client) {
  LoadActiveChallenge();
}

std::filesystem::path VyrZuraDuzavChallengeManager::DocumentsFile(const char* name) {
  const std::filesystem::path documents = plat::Paths::documentsDirectory();
  // Without this test an unknown directory would give the relative path "challenge_of.xml", a file
  // in the working directory.
  if (documents.empty()) return {};
  return documents / name;
}

std::filesystem::path VyrZuraDuzavChallengeManager::ChallengeFile() {
  return DocumentsFile("challenge_of.xml");
}

std::filesystem::path VyrZuraDuzavChallengeManager::ChallengeDataFile() {
  return DocumentsFile("challenge_app.dat");
}

void VyrZuraDuzavChallengeManager::LoadActiveChallenge() {
  active_ = false;
  current_ = VyrZuraDuzavChallengeLaunch();
  const std::filesystem::path challenge_file = ChallengeFile();
  const std::filesystem::path data_file = ChallengeDataFile();
  // Testing one path is enough: both come from the same directory, so they are empty together.
  if (challenge_file.empty()) return;
  current_.challenge = client_.readChallengeToUserFromFile(challenge_file.string());
  if (std::optional<std::string> bytes = plat::readFileContents(data_file)) {
    current_.data = ns::Data::fromString(*bytes);
  }
  // Both halves are needed: a challenge file without its data file leaves the manager inactive,
  // and GetCurrentChallenge gives null.
  active_ = current_.challenge && current_.data.has_value();
}

void VyrZuraDuzavChallengeManager::SaveActiveChallenge() {
  const std::filesystem::path challenge_file = ChallengeFile();
  const std::filesystem::path data_file = ChallengeDataFile();
  if (challenge_file.empty()) return;
  std::error_code ignored;
  if (active_ && current_.challenge) {
    client_.writeChallengeToUserToFile(challenge_file.string(), *current_.challenge);
    if (current_.data) {
      // The length is passed along, so zero bytes inside the recorded data do not cut it short.
      plat::writeFileAtomically(
          data_file,
          std::string_view(reinterpret_cast<const char*>(current_.data->bytes()), current_.data->length()));
    } else {
      // A challenge without data is not restored; an older challenge's data must not pair with it.
      std::filesystem::remove(data_file, ignored);
    }
    return;
  }
  // No active challenge: files of an earlier one must go, or the next start would bring back a
  // finished challenge. The error code keeps a failed removal from throwing.
  std::filesystem::remove(challenge_file, ignored);
  std::filesystem::remove(data_file, ignored);
}

VyrZuraDuzavChallengeLaunch* VyrZuraDuzavChallengeManager::GetCurrentChallenge() {
  return active_ ? &current_ : nullptr;
}

// Replaces both members, so a launch without data also clears the data of the challenge before it.
void VyrZuraDuzavChallengeManager::ChallengeLaunched(ns::Ref<ns::Object> challenge,
                                                     std::optional<ns::Data> data) {
  current_.challenge = std::move(challenge);
  current_.data = std::move(data);
  Announce();
}

void VyrZuraDuzavChallengeManager::ChallengeRelaunched() { Announce(); }

void VyrZuraDuzavChallengeManager::Announce() {
  // Set before anyone is told, so that an observer calling GetCurrentChallenge gets the launch,
  // and one that ends the challenge at once is not overruled afterwards.
  active_ = true;
  Notify(current_);
  launched_event(&current_);
}

void VyrZuraDuzavChallengeManager::SendChallenge(SocialClient& client, const VyrString& definition_id,
                                                 const VyrString& text, const ns::Data& data) {
  if (!client.hasUserApprovedRivez() || definition_id.empty()) return;
  client.displaySendChallengeModal(definition_id, text, data);
}

void VyrZuraDuzavChallengeManager::SetChallengeResult(ZDChallengeResult result, const VyrString& description,
                                                      const ns::Data* rechallenge_data,
                                                      const VyrString& rechallenge_description) {
  if (!current_.challenge) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "Challenge result %d without a challenge, ignored", result);
    return;
  }
  client_.submitChallengeResult(*current_.challenge, result, description);
  client_.setChallengeResult(*current_.challenge, result);
  if (rechallenge_data != nullptr)
    SendRechallenge(description + " ", rechallenge_data, rechallenge_description);
  // Cleared last and alone: current_ keeps the challenge, so ChallengeRelaunched can announce it
  // again.
  active_ = false;
}

void VyrZuraDuzavChallengeManager::SendRechallenge(const VyrString& result_description, const ns::Data* data,
                                                   const VyrString& rechallenge_description) {
  if (!current_.challenge) return;
  client_.displayChallengeCompletedModal(*current_.challenge, data, result_description,
                                         rechallenge_description);
}
