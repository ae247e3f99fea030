// FeedbackMessages: the choice rules.
#include "game/frontend/hud/FeedbackMessages.h"

#include "engine/VyrCore/math/VyrMath.h"

namespace {

// Picks at most one popup per kick. A forced popup wins, then the approach to the best score, then
// a sweet spot, then the streak, with a congratulation as the fallback for a goal that got nothing
// else. Two step indices remember what has been shown; ResetStreakMessages rewinds only the streak
// one.
constexpr POPUP_MESSAGE_INDEX kFirstStreakPopup = 0;
constexpr int kFirstStreakThreshold = 3;
constexpr POPUP_MESSAGE_INDEX kBestPassedPopup = 6;
constexpr POPUP_MESSAGE_INDEX kSweetSpotPopup = 22;
constexpr POPUP_MESSAGE_INDEX kSweetGoalPopup = 23;
constexpr POPUP_MESSAGE_INDEX kFirstCongratulationPopup = 16;
constexpr int kCongratulationCount = 6;

const PopupDefinition* DefinitionOf(POPUP_MESSAGE_INDEX popup) {
  const int type = GetPopupType(popup);
  return type < kNoPopupType ? &popup_definitions[static_cast<std::size_t>(type)] : nullptr;
}

}  // namespace

FeedbackMessages::FeedbackMessages()
    : congratulation_cooldown_(DrawCooldown()), sweet_spot_cooldown_(DrawCooldown()) {
  streak_steps_.assign({{3, 0}, {5, 1}, {7, 2}});
  // Thresholds must fall here and rise in the streak list, as the searches walk forward. The gap
  // is never below 0, so the -1 step is not skipped by distance and waits for the best to be
  // passed.
  high_score_steps_.assign({{10, 3}, {5, 4}, {1, 5}, {-1, 6}});
}

int FeedbackMessages::DrawCooldown() { return VyrMath::RandInt(5) + 5; }

POPUP_MESSAGE_INDEX FeedbackMessages::GetMessage(const FeedbackMessageInfo& info) {
  if (info.forced_popup != kNoPopup) return info.forced_popup;
  // Both count down on every unforced kick, whatever popup is chosen, and may go below 0.
  --congratulation_cooldown_;
  --sweet_spot_cooldown_;
  POPUP_MESSAGE_INDEX result;
  // Within 10 points this branch is taken even when it yields nothing, so sweet spot and streak
  // are not tried on that kick.
  if (info.points_to_best <= high_score_steps_.front().threshold &&
      next_high_score_step_ < high_score_steps_.size()) {
    result = GetHighScoreMessage(info.points_to_best, info.best_passed);
  } else if (info.sweet_spot) {
    result = GetSweetSpotMessage();
  } else if (info.goal_streak < kFirstStreakThreshold) {
    return info.goal ? GetCongratulatoryMessage() : kNoPopup;
  } else {
    result = GetStreakMessage(info.goal_streak);
  }
  if (result == kNoPopup && info.goal) return GetCongratulatoryMessage();
  return result;
}

POPUP_MESSAGE_INDEX FeedbackMessages::GetHighScoreMessage(int points_to_best, bool best_passed) {
  if (next_high_score_step_ >= high_score_steps_.size()) return kNoPopup;
  const std::size_t first = next_high_score_step_;
  const int noted_threshold = high_score_steps_[first].threshold;
  // Skips thresholds the score has already come inside: 3 behind on a first call passes 10 and 5
  // and stops on 1, and the step back below then shows the popup for 5.
  while (next_high_score_step_ < high_score_steps_.size() &&
         high_score_steps_[next_high_score_step_].threshold > points_to_best) {
    ++next_high_score_step_;
  }
  // The waiting step is nearer the best than the score is, for example 7 behind while waiting for
  // 5, so only passing the best shows anything.
  if (noted_threshold < points_to_best) {
    if (!best_passed) return kNoPopup;
    ++next_high_score_step_;
    return kBestPassedPopup;
  }
  if (next_high_score_step_ >= high_score_steps_.size()) return kNoPopup;
  const bool last_step = next_high_score_step_ + 1 == high_score_steps_.size();
  // Jumping past a step can stop on one the score has not reached (8 behind stops on "within 5"):
  // the step to show is the last one passed over.
  if (!last_step && next_high_score_step_ > first &&
      high_score_steps_[next_high_score_step_].threshold < points_to_best) {
    --next_high_score_step_;
  }
  if (!best_passed && last_step) return kNoPopup;
  return high_score_steps_[next_high_score_step_++].popup;
}

POPUP_MESSAGE_INDEX FeedbackMessages::GetStreakMessage(int streak) {
  if (next_streak_step_ >= streak_steps_.size() || streak < streak_steps_[next_streak_step_].threshold) {
    return kNoPopup;
  }
  // One step is used per call, even if the streak has passed several.
  const POPUP_MESSAGE_INDEX popup = streak_steps_[next_streak_step_++].popup;
  if (streak == kFirstStreakThreshold) return kFirstStreakPopup;
  // The first popup is only for a streak of exactly 3; met later, at 4 say, its step is used up
  // silently.
  return popup == kFirstStreakPopup ? kNoPopup : popup;
}

POPUP_MESSAGE_INDEX FeedbackMessages::GetSweetSpotMessage() {
  if (sweet_spot_cooldown_ > 0) return kNoPopup;
  sweet_spot_cooldown_ = DrawCooldown();
  return VyrMath::RandInt(2) != 0 ? kSweetGoalPopup : kSweetSpotPopup;
}

POPUP_MESSAGE_INDEX FeedbackMessages::GetCongratulatoryMessage() {
  if (congratulation_cooldown_ > 0) return kNoPopup;
  congratulation_cooldown_ = DrawCooldown();
  // Gives popups 16 to 21.
  return VyrMath::RandInt(kCongratulationCount) + kFirstCongratulationPopup;
}

float FeedbackMessages::GetPopupDuration(POPUP_MESSAGE_INDEX popup) {
  const PopupDefinition* definition = DefinitionOf(popup);
  return definition != nullptr ? definition->duration : 0.0f;
}

bool FeedbackMessages::ShouldDelayNewKick(POPUP_MESSAGE_INDEX popup) {
  const PopupDefinition* definition = DefinitionOf(popup);
  return definition != nullptr && definition->holds_next_kick;
}
