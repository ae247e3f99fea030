// VyrZuraDuzav: scores and unlocks on their way to the client, the achievements queue, the scores
// that wait, and their stored form.
#include <cstdlib>
#include <map>

#include "engine/VyrCore/common/VyrLog.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/StoredValues.h"

namespace {

// The id the client gives the signed-out user.
constexpr const char* kSignedOutUser = "0";

// "<leaderboard id> <score>", a waiting score's stored line, and back.
VyrString ScoreLine(const VyrZuraDuzav::WaitingScore& entry) {
  return VyrString(0, "%s %lld", entry.leaderboard_id.c_str(), entry.score);
}

bool ReadScoreLine(const VyrString& line, VyrZuraDuzav::WaitingScore& entry) {
  const std::size_t space = line.find(' ');
  if (space == 0 || space == VyrString::npos) return false;
  const char* digits = line.c_str() + space + 1;
  char* end = nullptr;
  entry.score = std::strtoll(digits, &end, 10);
  entry.leaderboard_id = VyrString(line.substr(0, space));
  return end != digits && *end == '\0';
}

template <typename Entry>
Entry* WithNumber(VyrVector<Entry>& entries, unsigned submission) {
  for (Entry& entry : entries) {
    if (entry.sending == submission) return &entry;
  }
  return nullptr;
}

template <typename Entry>
void Remove(VyrVector<Entry>& entries, const Entry* gone) {
  entries.erase(entries.begin() + (gone - entries.data()));
}

VyrString Described(const VyrZuraDuzav::AchievementQueueEntry& entry) {
  return VyrString(0, "Achievement %s of user %s", entry.achievement_id.c_str(), entry.user_id.c_str());
}

VyrString Described(const VyrZuraDuzav::WaitingScore& entry) {
  return VyrString(0, "Score %lld on leaderboard %s of user %s", entry.score, entry.leaderboard_id.c_str(),
                   entry.user_id.c_str());
}

// The client's answer for the entry of the list with the submission's number: a kept one leaves the
// list, one not kept waits (the log says so once). False when no entry has the number.
template <typename Entry>
bool SettleIn(VyrVector<Entry>& entries, unsigned submission, bool kept) {
  Entry* entry = WithNumber(entries, submission);
  if (entry == nullptr) return false;
  if (kept) {
    Remove(entries, entry);
    return true;
  }
  entry->sending = 0;
  if (!entry->reported) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN,
                "%s was neither stored nor sent: it waits, and goes again at the next menu or login",
                Described(*entry).c_str());
  }
  entry->reported = true;
  return true;
}

}  // namespace

VyrVector<VyrZuraDuzav::AchievementQueueEntry> VyrZuraDuzav::achievements_queue;
VyrVector<VyrZuraDuzav::WaitingScore> VyrZuraDuzav::waiting_scores;
const char* const VyrZuraDuzav::queue_key_suffix = "_aqueue";
StoredUserQueue VyrZuraDuzav::stored_achievements(queue_key_suffix, "achievements");
StoredUserQueue VyrZuraDuzav::stored_scores("_squeue", "scores");
unsigned VyrZuraDuzav::last_submission = 0;

bool VyrZuraDuzav::IsSignedOut(const VyrString& user_id) { return std::atoll(user_id.c_str()) <= 0; }

bool VyrZuraDuzav::GoesWithUser(const VyrString& entry_user, const VyrString& current_user) {
  return entry_user == current_user || IsSignedOut(entry_user);
}

void VyrZuraDuzav::TakeInStored(const VyrString& user_id) {
  for (const VyrString& id : stored_achievements.Load(user_id)) achievements_queue.emplace_back(user_id, id);
  for (const VyrString& line : stored_scores.Load(user_id)) {
    WaitingScore entry;
    entry.user_id = user_id;
    if (ReadScoreLine(line, entry)) waiting_scores.push_back(entry);
  }
}

void VyrZuraDuzav::SetHighScore(long long score, const VyrString& leaderboard_id) {
  if (!highscores_enabled || !initialized || leaderboard_id.empty()) return;
  const VyrString user_id = CurrentUserId();
  TakeInStored(user_id);
  WaitingScore entry;
  entry.leaderboard_id = leaderboard_id;
  entry.score = score;
  entry.user_id = user_id;
  waiting_scores.push_back(entry);
  SendScore(waiting_scores.back());
  SaveAchievementsQueue();
}

void VyrZuraDuzav::AwardAchievement(const VyrString& achievement_id) {
  if (!initialized || !achievements_enabled || achievement_id.empty()) return;
  const VyrString user_id = CurrentUserId();
  if (achievements_queue_enabled) {
    AddAchievementToQueue(user_id, achievement_id);
    return;
  }
  TakeInStored(user_id);
  // An unlock earned again while it waits goes now, once.
  AchievementQueueEntry* entry = QueuedUnlock(user_id, achievement_id);
  if (entry == nullptr) entry = &achievements_queue.emplace_back(user_id, achievement_id);
  if (entry->sending == 0) SendUnlock(*entry);
  SaveAchievementsQueue();
}

void VyrZuraDuzav::AddAchievementToQueue(const VyrString& user_id, const VyrString& achievement_id) {
  TakeInStored(user_id);
  // Unlocking twice is unlocking once: an unlock earned game after game while it waits is held once.
  if (QueuedUnlock(user_id, achievement_id) != nullptr) return;
  achievements_queue.emplace_back(user_id, achievement_id);
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Queued achievement %s for user %s", achievement_id.c_str(),
              user_id.c_str());
  SaveAchievementsQueue();
}

VyrZuraDuzav::AchievementQueueEntry* VyrZuraDuzav::QueuedUnlock(const VyrString& user_id,
                                                                const VyrString& achievement_id) {
  for (AchievementQueueEntry& entry : achievements_queue) {
    if (entry.user_id == user_id && entry.achievement_id == achievement_id) return &entry;
  }
  return nullptr;
}

// The entry may be gone, or moved, once the client has answered (even before the call returns): the
// call gets copies, and the answer finds the entry by its number.
void VyrZuraDuzav::SendUnlock(AchievementQueueEntry& entry) {
  const unsigned submission = entry.sending = ++last_submission;
  const VyrString achievement_id = entry.achievement_id;
  client->updateAchievement(achievement_id, 100.0, [submission](bool kept) { Settle(submission, kept); });
}

void VyrZuraDuzav::SendScore(WaitingScore& entry) {
  const unsigned submission = entry.sending = ++last_submission;
  const VyrString leaderboard_id = entry.leaderboard_id;
  client->setHighScore(entry.score, leaderboard_id, [submission](bool kept) { Settle(submission, kept); });
}

void VyrZuraDuzav::Settle(unsigned submission, bool kept) {
  if (SettleIn(achievements_queue, submission, kept) || SettleIn(waiting_scores, submission, kept)) {
    SaveAchievementsQueue();
  }
}

void VyrZuraDuzav::ProcessAchievementsQueue() {
  if (!initialized || !achievements_queue_enabled || !achievements_enabled) return;
  achievements_queue_enabled = false;
  const VyrString user_id = CurrentUserId();
  TakeInStored(user_id);
  TakeInStored(kSignedOutUser);
  // Numbered first and sent after: an answer given at once removes its entry from the list.
  std::vector<unsigned> unlocks;
  for (AchievementQueueEntry& entry : achievements_queue) {
    if (entry.sending != 0) continue;
    if (!GoesWithUser(entry.user_id, user_id)) {
      // Another user's entries stay queued, stored under that user's key.
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO,
                  "Skipping queued achievement %s as users don't match (%s != %s)",
                  entry.achievement_id.c_str(), user_id.c_str(), entry.user_id.c_str());
      continue;
    }
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Processing queued achievement %s for user %s",
                entry.achievement_id.c_str(), entry.user_id.c_str());
    entry.sending = ++last_submission;
    unlocks.push_back(entry.sending);
  }
  std::vector<unsigned> scores;
  for (WaitingScore& entry : waiting_scores) {
    if (entry.sending != 0 || !highscores_enabled || !GoesWithUser(entry.user_id, user_id)) continue;
    entry.sending = ++last_submission;
    scores.push_back(entry.sending);
  }
  for (const unsigned submission : unlocks) {
    if (AchievementQueueEntry* entry = WithNumber(achievements_queue, submission)) SendUnlock(*entry);
  }
  for (const unsigned submission : scores) {
    if (WaitingScore* entry = WithNumber(waiting_scores, submission)) SendScore(*entry);
  }
  achievements_queue_enabled = true;
  SaveAchievementsQueue();
}

void VyrZuraDuzav::LoadAchievementsQueue() {
  if (!initialized) return;
  const bool queue_was_enabled = achievements_queue_enabled;
  achievements_queue_enabled = true;
  ProcessAchievementsQueue();
  achievements_queue_enabled = queue_was_enabled;
}

void VyrZuraDuzav::SaveAchievementsQueue() {
  std::map<VyrString, std::vector<VyrString>> unlocks;
  for (const AchievementQueueEntry& entry : achievements_queue)
    unlocks[entry.user_id].push_back(entry.achievement_id);
  std::map<VyrString, std::vector<VyrString>> scores;
  for (const WaitingScore& entry : waiting_scores) scores[entry.user_id].push_back(ScoreLine(entry));
  const bool unlocks_changed = stored_achievements.Store(unlocks);
  if (stored_scores.Store(scores) || unlocks_changed) StoredValues::SynchronizeStoredValues();
}
