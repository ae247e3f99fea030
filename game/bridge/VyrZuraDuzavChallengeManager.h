// VyrZuraDuzavChallengeManager: the bridge's side of shot challenges. It opens the client's send and
// result pages, submits results, remembers the challenge being played and keeps it across a restart
// in two files of the documents directory: "challenge_of.xml" (the challenge object, in the
// client's file form) and "challenge_app.dat" (the data bytes as received). A launched challenge is
// announced to the observers, then through the launched event; the number of friends challenged
// through the sent event. Owned by VyrZuraDuzav. Main thread.
//
// States: inactive --ChallengeLaunched / ChallengeRelaunched--> active --SetChallengeResult--> inactive.
// The constructor loads the files (active when both yield something); SaveActiveChallenge writes
// them while active and deletes them otherwise.
#pragma once

#include <filesystem>

#include "engine/VyrCore/events/VyrEvent.h"
#include "engine/VyrCore/events/VyrObservable.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "game/bridge/SocialClient.h"
#include "game/bridge/VyrZuraDuzavChallengeLaunch.h"

class VyrZuraDuzavChallengeManager : public VyrObservable<VyrZuraDuzavChallengeLaunch> {
 public:
  using LaunchedEvent = event_detail::EventType<1>::Create<VyrZuraDuzavChallengeLaunch*>;
  using SentEvent = event_detail::EventType<1>::Create<int>;

  // The challenge result handed to the client; INCOMPLETE sends none.
  enum ZDChallengeResult { INCOMPLETE = 0, RECIPIENT_WON = 1, RECIPIENT_LOST = 2, TIE = 3 };

  // The two files of the active challenge; empty while the documents directory is unknown.
  static std::filesystem::path ChallengeFile();
  static std::filesystem::path ChallengeDataFile();

  // The client is not owned and must outlive the manager. Loads a challenge left in the files.
  explicit VyrZuraDuzavChallengeManager(SocialClient& client);
  VyrZuraDuzavChallengeManager(const VyrZuraDuzavChallengeManager&) = delete;
  VyrZuraDuzavChallengeManager& operator=(const VyrZuraDuzavChallengeManager&) = delete;

  void LoadActiveChallenge();
  void SaveActiveChallenge();
  // The current launch while a challenge is active, else null.
  VyrZuraDuzavChallengeLaunch* GetCurrentChallenge();

  void ChallengeLaunched(ns::Ref<ns::Object> challenge, std::optional<ns::Data> data);
  // Plays the current challenge again.
  void ChallengeRelaunched();
  void ChallengesSent(int count) { sent_event(count); }

  // Opens the send page only when the player approved the platform and the definition id is not empty.
  static void SendChallenge(SocialClient& client, const VyrString& definition_id, const VyrString& text,
                            const ns::Data& data);
  // Submits the result of the current challenge and ends it; with re-challenge data, also opens the
  // completed-challenge page. Nothing without a current challenge.
  void SetChallengeResult(ZDChallengeResult result, const VyrString& description,
                          const ns::Data* rechallenge_data, const VyrString& rechallenge_description);
  void SetChallengeResult(ZDChallengeResult result, const VyrString& description) {
    SetChallengeResult(result, description, nullptr, VyrString());
  }
  void SendRechallenge(const VyrString& result_description, const ns::Data* data,
                       const VyrString& rechallenge_description);

  LaunchedEvent launched_event;
  SentEvent sent_event;

 private:
  static std::filesystem::path DocumentsFile(const char* name);
  void Announce();

  SocialClient& client_;
  VyrZuraDuzavChallengeLaunch current_;
  bool active_ = false;
};
