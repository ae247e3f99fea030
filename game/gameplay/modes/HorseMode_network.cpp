// HorseMode: the frame, the shot clock and its time-outs, player names, and the goal corrections
// that keep both sides of a match agreeing on every kick.
#include <cmath>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/screens/AlertMessage.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/gameplay/events/GoalTracker.h"
#include "game/gameplay/modes/HorseMode.h"
#include "game/gameplay/network/KickTimedOutPacket.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/SoundResourcePlayer.h"

// Runs a frame of the match: shot clock, names that arrive late, then the game behind the results
// screen, and last the check for a lost or broken match. An expired clock goes to KickTimedOut,
// which ends the local player's kick and tells the peer, or marks the peer as waited for. Verdicts
// leave through SendGoalCorrection, arrive in ReceivedData, rest in the inbox and are compared
// with the local goal tracker in CheckAndApplyGoalCorrection. An unrecoverable difference sets a
// flag that InternalTick turns into an alert and screen 1.
int HorseMode::InternalTick(UpdateTime& time) {
  if (IsInMatch()) TickShotClock(time.components[kRealTime].real_time);
  TickPlayerNames();
  const int screen = TickBehindResults(results_, time);
  // Once the match is left, later frames keep asking for screen 1 without raising the alert again.
  if (match_left_) return kMainMenuScreen;
  if (!IsInMatch() || (!manager_->IsMatchLost() && !desync_disconnect_)) return screen;
  match_left_ = true;
  alert_showing_ = true;
  // The alerts go without a response handler: the mode is gone by the time one is answered.
  if (desync_disconnect_) {
    AlertMessage::OKAlert("Connection Dropped", "Your connection with the other player has been lost.", "",
                          nullptr);
  } else {
    other_player_quit_ = true;
    AlertMessage::OKAlert("Player Quit", "The other player has left the game.", "", nullptr);
  }
  return kMainMenuScreen;
}

void HorseMode::TickShotClock(float real_dt) {
  // timed_out_ matters here: the clock stays at or below zero after it runs out, and KickTimedOut
  // would otherwise fire again in the next frame.
  if (real_dt >= kShotClockLongestFrame || ball_kicked_ || timed_out_ || waiting_ || alert_showing_ ||
      results_.IsOnScreen())
    return;
  // The HUD is told when the rounded second changes: going from 4.51 to 4.49 takes it from 5 to 4.
  const long before = std::lround(shot_clock_);
  shot_clock_ -= real_dt;
  const long after = std::lround(shot_clock_);
  if (after != before) GetHUD().UpdateHorseKickTimer(static_cast<int>(std::max(after, 0L)));
  if (shot_clock_ <= 0.0f) KickTimedOut();
}

void HorseMode::KickTimedOut() {
  timed_out_ = true;
  const int player = GetCurrentPlayer();
  // The peer's kick is not ended from here. This side shows the waiting notice, and waiting_ keeps
  // the clock stopped.
  if (IsInMatch() && !IsLocal(player)) {
    GetHUD().HorseSetWaitingForPlayer(player_names_[static_cast<std::size_t>(player)]);
    waiting_ = true;
    return;
  }
  GetWorld().ForceKickedTimeOut();
  if (IsInMatch()) manager_->SendToAllPlayers(KickTimedOutPacket::ToWire(), true);
}

void HorseMode::KickHasTimedOut() {
  GetHUD().SetPopupsSuppressed(false);
  GetHUD().SetFeedbackMessage(IsLocal(GetCurrentPlayer()) ? kLocalTimedOutPopup : kOtherTimedOutPopup);
  SoundResourcePlayer::Play("SOUND_SHORT_WHISTLE", false, 1.0f, 0.4f);
}

void HorseMode::TickPlayerNames() {
  for (int player = 0; player < player_count_; ++player) {
    VyrString& name = player_names_[static_cast<std::size_t>(player)];
    if (!name.empty()) continue;
    name = GetPlayerName(player);
    if (name.empty()) continue;
    GetHUD().SetHorsePlayerString(player, name);
    // The turn label and waiting notice restart their animations: only when the name arrives.
    if (player != GetCurrentPlayer()) continue;
    GetHUD().SetHorseCurrentPlayer(player, TurnLabel(player));
    if (waiting_) GetHUD().HorseSetWaitingForPlayer(name);
  }
}

// Reads the current player's record and round_, so it must run before either moves on. A missing
// record is sent as a miss.
void HorseMode::SendGoalCorrection() {
  const GoalTrackerInfo* record = GetGoalTracker().GetRecord(GetCurrentPlayer());
  GoalCorrectionPacket packet;
  packet.goal = record != nullptr && record->converted;
  packet.flames = GetWorld().AreFlamesEnabled();
  packet.round = round_;
  manager_->SendToAllPlayers(packet.ToWire(), true);
}

void HorseMode::ReceivedData(const NetPacketBase* packet, const VyrString& sender) {
  if (IsInMatch()) inbox_.Receive(packet, sender, *manager_, player_count_, round_);
}

// With packet round k and local round r, false means the packet must be kept and offered again,
// because this side has not reached that kick yet.
bool HorseMode::CheckAndApplyGoalCorrection(int player, const GoalCorrectionPacket& packet) {
  if (player < 0 || player >= player_count_) return true;
  const int k = packet.round;
  const int r = round_;
  if (r < k) return false;
  const GoalTrackerInfo* record = GetGoalTracker().GetRecord(player);
  const bool local_goal = record != nullptr && record->converted;
  // A goal at the peer takes back the letter given here for a miss; a miss there adds the letter
  // not given here.
  const int correction = packet.goal ? -1 : 1;
  if (r == k) {
    // A player still queued has not kicked in this round, so the tracker's record is not yet about
    // round k.
    if (IsQueued(player)) return false;
    if (local_goal != packet.goal) {
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "Desync has occured! Goal Conversion incorrect.");
      ChangeLetters(player, correction);
    }
    return true;
  }
  // One round on, the record still describes round k as long as the player waits in the queue.
  if (r == k + 1 && IsQueued(player)) {
    if (local_goal == packet.goal) return true;
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "Desync has occured! Goal Conversion incorrect.");
    const int letters = letters_[static_cast<std::size_t>(player)];
    // The queue of this round is already built, so a fix may not put a player out or bring one
    // back. One letter plus one gives 2 and is applied; two plus one gives 3 and ends the match.
    if (letters < kLettersOut && letters + correction < kLettersOut) {
      ChangeLetters(player, correction);
    } else {
      DesyncDisconnect("Can't recover from desync. Disconnecting.");
    }
    return true;
  }
  DesyncDisconnect("Desync has occured! Correction was too late, cannot recover. Disconnecting.");
  return true;
}

void HorseMode::DesyncDisconnect(const char* why) {
  // InternalTick tests this flag first, so the alert speaks of a dropped connection even if the
  // match also counts as lost.
  desync_disconnect_ = true;
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "%s", why);
  if (manager_ != nullptr) manager_->Disconnect();
}
