// InGameHUD: the event handlers, the mode groups, popups, wind, timer and lives. The head-to-head
// operations are in InGameHUD_horse.cpp.
#include "game/frontend/hud/InGameHUD.h"

#include <algorithm>
#include <cmath>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/functors/JovPositionFunctor.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/hud/FeedbackMessages.h"
#include "game/frontend/hud/HudAnimation.h"
#include "game/frontend/menus/PauseMenu.h"
#include "game/frontend/resources/MenuSound.h"

using HudAnimation::ColourTo;
using HudAnimation::ScaleTo;
using HudAnimation::SetNumber;

namespace {

// Keeps the in-game widgets in step with the game. Score, kick and lives events call handlers that
// write the labels, while direct calls show a mode's groups, popups, the timer and time bonuses.
// Most movement is queued as functors with staggered delays, which advance when Tick passes the
// frame time to the layout's root. Code that restarts an animation therefore removes the old
// functors first, or both would act on the same widget. Two flags are shared between calls:
// mode_widgets_shown_ gates the best-score popups, and wind_shown_ stops a fade from being
// repeated.
constexpr float kYardsPerMetre = 1.0936133f;
// Squared lengths below this count as a kick from the goal centre.
constexpr float kTinySquaredLength = 3e-38f;
constexpr VyrColour kHalfFaded{1.0f, 1.0f, 1.0f, 0.5f};
constexpr const char* kPositivePopupSound = "SOUND_MENU_POSITIVE_POPUP";
// The best-score popups, dropped while the mode's widgets are hidden.
constexpr POPUP_MESSAGE_INDEX kFirstBestScorePopup = 3;
constexpr POPUP_MESSAGE_INDEX kLastBestScorePopup = 6;
// The popups that come with a cheer.
constexpr POPUP_MESSAGE_INDEX kFirstPositivePopup = 16;
// Must match the range FeedbackMessages draws congratulations from, 16 plus 0 to 5.
constexpr POPUP_MESSAGE_INDEX kLastPositivePopup = 21;

// Guards the index into the popup widgets.
bool IsPopupNumber(int popup) { return popup >= 0 && popup < kPopupCount; }

// The nodes of time bonus `i` that show and move together: its pill, then its label.
std::array<JovObject*, 2> TimeBonusNodes(const InGameHUDLayout::Widgets& widgets, int i) {
  return {widgets.time_bonus_pills[i], widgets.time_bonus_labels[i]};
}

}  // namespace

InGameHUD::InGameHUD(JovObjectDelegate* world, PauseMenu* pause_menu, const GameEvents& events)
    : events_(events), layout_(pause_menu, world) {
  // The layout is built in the initialiser list, so the widgets exist before a handler can be
  // called.
  Subscribe(true);
  ShowAllModes(false);
  FadeWind(false, 0.0f);
}

// The events hold handlers bound to this object, so they must be released before it goes, and the
// events must still exist at this point.
InGameHUD::~InGameHUD() { Subscribe(false); }

void InGameHUD::Subscribe(bool add) {
  // One list serves both adding and removing, so a handler added below is also removed by the
  // destructor.
  const auto bind = [this, add](auto* event, auto method) {
    if (add) {
      SubscribeIfPresent(event, this, method);
    } else {
      UnsubscribeIfPresent(event, this, method);
    }
  };
  bind(events_.mode.score_changed, &InGameHUD::SetScoreWidget);
  bind(events_.mode.score_changed, &InGameHUD::SetHighScoreWidget);
  bind(events_.mode.multiplier_changed, &InGameHUD::SetMultiplierWidget);
  bind(events_.mode.game_over, &InGameHUD::ShowGameOver);
  bind(events_.world.new_kick, &InGameHUD::SetDistanceWidget);
  bind(events_.world.tracker_info, &InGameHUD::SetKickCount);
  bind(events_.world.ball_kicked, &InGameHUD::FadeWindOut);
  bind(events_.world.new_kick, &InGameHUD::FadeWindInAtNewKick);
  bind(events_.mode.lives_changed, &InGameHUD::SetLivesWidget);
}

void InGameHUD::Tick(float dt) { layout_.GetRoot()->Tick(dt); }

void InGameHUD::Draw() { layout_.GetRoot()->DrawTopLevelObject(); }

void InGameHUD::SetScoreWidget(const ScoreInfo& info) {
  SetNumber(Widgets().score_label, info.score);
  JovLabel* second = Widgets().second_score_label;
  // The second label is written only while visible, so after being shown it keeps its old text
  // until the next score change.
  if (second != nullptr && second->IsVisible()) SetNumber(second, info.score);
}

void InGameHUD::SetHighScoreWidget(const ScoreInfo& info) {
  SetNumber(Widgets().best_score_label, info.best);
}

void InGameHUD::SetMultiplierWidget(int multiplier) {
  JovLabel* label = Widgets().multiplier_label;
  if (label == nullptr) return;
  // A multiplier of 1 has no effect on the score and is shown as no label at all.
  if (multiplier == 1) {
    label->SetVisible(false, false);
    return;
  }
  label->SetVisible(true, false);
  label->SetText(VyrString(0, "x %d", multiplier));
  label->SetDimensionsFromText();
}

// An index of -1 means every popup; hiding them also drops their pending animations.
void InGameHUD::ShowGameOver() { SetFeedbackMessageVisible(-1, false); }

void InGameHUD::SetDistanceWidget(const KickInfo& kick) {
  JovLabel* label = Widgets().distance_label;
  if (label == nullptr) return;
  const VyrVector3& p = kick.position;
  // The distance is measured from the origin and includes the height.
  const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
  const float metres = squared < kTinySquaredLength ? 0.0f : std::sqrt(squared);
  // Adding 0.5 before floor rounds to the nearest yard: 20 m is 21.87 yards and shows 22, while 5
  // m is 5.47 and shows 05.
  const int yards = static_cast<int>(std::floor(metres * kYardsPerMetre + 0.5f));
  label->SetText(VyrString(0, "%02d", yards));
  label->SetDimensionsFromText();
}

void InGameHUD::SetKickCount(const GoalTrackerInfo& info) {
  SetNumber(Widgets().kick_count_label, info.kicks);
}

void InGameHUD::SetLivesWidget(const LivesInfo& info) {
  const int now = info.lives;
  const int before = info.previous_lives;
  const auto& balls = Widgets().lives_balls;
  // Capped at the number of ball widgets, so a larger life count whitens them all without reading
  // past the array.
  const auto whiten_first = [&balls](int count) {
    for (int i = 0; i < std::min(count, InGameHUDLayout::kLives); ++i)
      balls[i]->SetColour(VyrColour::White, false);
  };
  if (before >= now && before > 0) {
    // Puts the crosses back to white at scale 0, so that the strokes have something to grow from;
    // the balls are then whitened up to the old count.
    ResetLives();
    whiten_first(before);
    // Lives count from 1 and balls from 0: going from 3 to 2 animates ball 2. A life beyond the
    // last ball has no widget, so nothing is animated.
    const int lost = before - 1;
    if (lost >= InGameHUDLayout::kLives) return;
    // The strokes grow one after the other, from 0 to 0.1 s and from 0.1 to 0.2 s. Their fade and
    // the ball's shrinking all end together at 0.51 s.
    ScaleTo(balls[lost], 0.0f, 0.17f, 0.34f);
    const BallCrosses& crosses = Widgets().lives_crosses[lost];
    ScaleTo(crosses.first, 1.0f, 0.1f, 0.0f);
    ColourTo(crosses.first, TRANSPARENT, 0.34f, 0.17f);
    ScaleTo(crosses.second, 1.0f, 0.1f, 0.1f);
    ColourTo(crosses.second, TRANSPARENT, 0.34f, 0.17f);
  } else if (before == 0 && now == 0) {
    for (JovImage* ball : balls) ball->RemoveAllFunctors();
  } else if (now > before && before >= 0) {
    const int gained = now - 1;
    if (gained >= InGameHUDLayout::kLives) return;
    JovImage* ball = balls[gained];
    // Clears an unfinished shrink from an earlier loss, which would otherwise work against the
    // growth queued below.
    ball->RemoveAllFunctors();
    HudAnimation::SetScale(ball, 0.0f);
    ball->SetColour(TRANSPARENT, false);
    // The new ball waits one second, then swells to 1.15, dips to 0.9 and settles at 1.0 after
    // 1.51 s. The delays follow on from each other, so changing one duration means shifting the
    // later ones.
    ColourTo(ball, VyrColour::White, 0.17f, 1.0f);
    ScaleTo(ball, 1.15f, 0.17f, 1.0f);
    ScaleTo(ball, 0.9f, 0.17f, 1.17f);
    ScaleTo(ball, 1.0f, 0.17f, 1.34f);
  } else {
    // Reached when the previous count is negative, or when 0 falls below 0: the balls are set
    // directly, with no animation.
    ResetLives();
    whiten_first(now);
  }
}

void InGameHUD::ResetLives() {
  for (JovImage* ball : Widgets().lives_balls) ball->SetColour(TRANSPARENT, false);
  for (const BallCrosses& crosses : Widgets().lives_crosses) {
    for (JovImage* stroke : {crosses.first, crosses.second}) {
      stroke->SetColour(VyrColour::White, false);
      // At scale 0 the strokes are hidden although their colour is opaque, ready for
      // SetLivesWidget to grow them.
      HudAnimation::SetScale(stroke, 0.0f);
    }
  }
}

void InGameHUD::ShowClassic(bool shown) {
  Widgets().score_group->SetVisible(shown, true);
  Widgets().lives_group->SetVisible(shown, true);
  // Hidden in both cases; SetMultiplierWidget brings it back when the multiplier is other than 1.
  Widgets().multiplier_label->SetVisible(false, false);
  for (JovImage* ball : Widgets().lives_balls) ball->SetVisible(shown, false);
  mode_widgets_shown_ = shown;
  // Leaves the balls visible but transparent, so no lives appear until SetLivesWidget whitens
  // them.
  ResetLives();
}

void InGameHUD::ShowTimeAttack(bool shown) {
  Widgets().time_group->SetVisible(shown, true);
  Widgets().score_group->SetVisible(shown, true);
  for (int i = 0; i < InGameHUDLayout::kTimeBonusLabels; ++i) {
    // Bonus nodes are hidden by colour and not by visibility, as ShowTimeBonus fades them in
    // without making them visible.
    for (JovObject* node : TimeBonusNodes(Widgets(), i)) node->SetColour(TRANSPARENT, false);
  }
  for (JovImage* ball : Widgets().lives_balls) ball->SetVisible(false, false);
  mode_widgets_shown_ = shown;
}

void InGameHUD::ShowPractice(bool shown) {
  mode_widgets_shown_ = shown;
  Widgets().goals_group->SetVisible(shown, true);
  Widgets().kicks_group->SetVisible(shown, true);
  Widgets().percentage_label->SetVisible(false, false);
  // This mode shows no lives, so the balls stay hidden whichever way it is switched.
  for (JovImage* ball : Widgets().lives_balls) ball->SetVisible(false, false);
}

// Like ShowSkillShot, leaves mode_widgets_shown_ alone, so the best-score popups keep following
// the last call that set it.
void InGameHUD::ShowHorse(bool shown) { Widgets().horse_group->SetVisible(shown, true); }

void InGameHUD::ShowSkillShot(bool shown) {
  Widgets().score_group->SetVisible(shown, true);
  if (shown) Widgets().score_group->SetTexture("hud_skillzones_background", 1.0f, 1.0f);
}

// The modes share widgets, so the order counts: with true, ShowClassic shows the life balls and
// the two calls after it hide them again.
void InGameHUD::ShowAllModes(bool shown) {
  ShowClassic(shown);
  ShowTimeAttack(shown);
  ShowPractice(shown);
  ShowHorse(shown);
  ShowSkillShot(shown);
  mode_widgets_shown_ = shown;
}

void InGameHUD::AddPracticeToolbar(JovObjectDelegate* world) { layout_.AddPracticeToolbar(world); }

void InGameHUD::SetFeedbackMessage(POPUP_MESSAGE_INDEX popup) {
  if (!IsPopupNumber(popup)) {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "InGameHUD: no feedback popup %d", popup);
    return;
  }
  // The checks that drop a popup come before the sound, so a dropped one is also silent.
  if (popups_suppressed_) return;
  if (popup >= kFirstBestScorePopup && popup <= kLastBestScorePopup && !mode_widgets_shown_) return;
  if (popup >= kFirstPositivePopup && popup <= kLastPositivePopup) MenuSound::Play(kPositivePopupSound);

  const float duration = FeedbackMessages::GetPopupDuration(popup);
  JovImage* image = Widgets().popups[popup];
  // Without this, the fade and the delayed hiding of an earlier showing would cut the new one
  // short.
  image->RemoveAllFunctors();
  image->SetVisible(true, true);
  HudAnimation::SetScale(image, 0.8f);
  ColourTo(image, VyrColour::White, 0.1f, 0.1f);
  // The fade starts when the popup's display time ends and takes 0.4 s. With a duration of 1.5 s
  // it runs from 1.5 to 1.9 s, and the image is hidden at 1.9 s, when the growth to 1.1 ends too.
  ColourTo(image, TRANSPARENT, 0.4f, duration);
  ScaleTo(image, 1.1f, duration + 0.4f, 0.0f);
  HudAnimation::VisibleAfter(image, false, duration + 0.4f, true);
}

void InGameHUD::SetFeedbackMessageVisible(int popup, bool visible) {
  if (popup >= kPopupCount) {
    VyrLog::Msg(LOGCHANNEL_UI, LOGTYPE_WARN, "InGameHUD: no feedback popup %d", popup);
    return;
  }
  // A negative number selects the whole range, otherwise the range is the one popup.
  const int first = popup < 0 ? 0 : popup;
  const int last = popup < 0 ? kPopupCount - 1 : popup;
  for (int n = first; n <= last; ++n) {
    JovImage* image = Widgets().popups[n];
    // Pending functors are dropped only when hiding, so they cannot act on the image if it is
    // shown again.
    if (!visible) image->RemoveAllFunctors();
    image->SetVisible(visible, false);
  }
}

void InGameHUD::RemoveCurrentFeedbackMessage() { SetFeedbackMessageVisible(-1, false); }

bool InGameHUD::IsPopupVisible(int& index) const {
  for (int n = 0; n < kPopupCount; ++n) {
    // SetFeedbackMessage hides each image at the end of its animation, so the visible flag tells
    // whether a popup is still running. With several visible, the lowest number is returned.
    if (Widgets().popups[n]->IsVisible()) {
      index = n;
      return true;
    }
  }
  index = kNoVisiblePopup;
  return false;
}

bool InGameHUD::ShouldDelayNewKick() const {
  int popup = kNoVisiblePopup;
  // Relies on IsPopupVisible filling in the number first; with no popup visible the definition is
  // not looked up.
  return IsPopupVisible(popup) && FeedbackMessages::ShouldDelayNewKick(popup);
}

void InGameHUD::FadeWind(bool shown, float duration) {
  // A repeated request returns here and so does not restart a fade in progress.
  if (shown == wind_shown_) return;
  const VyrColour target(1.0f, 1.0f, 1.0f, shown ? 1.0f : 0.0f);
  for (JovObject* widget : {static_cast<JovObject*>(Widgets().distance_background),
                            static_cast<JovObject*>(Widgets().distance_label)}) {
    // An opposite fade may still be running; it must go before the new one is added.
    widget->RemoveAllFunctors();
    ColourTo(widget, target, duration, 0.0f);
  }
  wind_shown_ = shown;
}

void InGameHUD::ShowDistance(bool shown) {
  // Visibility is separate from the fade: a label made visible here still cannot be seen while
  // FadeWind holds its alpha at 0.
  Widgets().distance_label->SetVisible(shown, true);
  Widgets().distance_background->SetVisible(shown, true);
}

void InGameHUD::ShowTimer(bool shown) {
  Widgets().time_group->SetVisible(shown, true);
  if (shown) return;
  for (int i = 0; i < InGameHUDLayout::kTimeBonusLabels; ++i) {
    // Done when the timer is hidden, so that the nodes are visible again for ShowTimeBonus, which
    // changes only their colour, scale and position.
    for (JovObject* node : TimeBonusNodes(Widgets(), i)) node->SetVisible(true, false);
  }
}

void InGameHUD::SetTimerWidget(float seconds) {
  JovLabel* label = Widgets().timer_label;
  const float t = std::max(seconds, 0.0f);
  const int whole = static_cast<int>(t);
  // Cut, not rounded, and negative times were raised to 0 above: 75.5 s gives whole 75 and
  // hundredths 7550 - 7500 = 50, shown as 1:15:50.
  const int hundredths = static_cast<int>(t * 100.0f - static_cast<float>(whole * 100));
  label->SetText(VyrString(0, "%d:%02d:%02d", whole / 60, whole % 60, hundredths));
  label->SetDimensionsFromText();
}

void InGameHUD::SetPulseTimer(bool on) {
  JovLabel* label = Widgets().timer_label;
  if (!on) {
    label->RemoveAllFunctors();
    // Removing the pulse can leave the label partway between colours, so white is set again.
    label->SetColour(VyrColour::White, false);
    return;
  }
  // Makes repeated calls harmless to the pulse: a second ping-pong is not added while one is
  // active or still pending.
  if (label->GetNumberOfFunctors() + label->GetNumberOfPendingFunctors() > 0) return;
  ColourTo(label, TIMER_PULSE_COLOUR, 0.3f, 0.0f, false, JovBaseFunctor::kPingPong);
}

void InGameHUD::SetTimerToPulseColour() {
  JovLabel* label = Widgets().timer_label;
  // A running pulse would go on changing the colour set below.
  label->RemoveAllFunctors();
  label->SetColour(TIMER_PULSE_COLOUR, false);
}

void InGameHUD::ShowTimeBonus(float seconds, int delay) {
  const int index = time_bonus_index_;
  // Slots are used in turn, so bonuses that follow closely overlap on different widgets until the
  // ring comes round again.
  time_bonus_index_ = (time_bonus_index_ + 1) % InGameHUDLayout::kTimeBonusLabels;
  JovLabel* label = Widgets().time_bonus_labels[index];
  // Only whole seconds are shown, followed by a fixed 00: a bonus of 5.7 prints as +5:00.
  label->SetText(VyrString(0, "+%d:%02d", static_cast<int>(seconds), 0));
  label->SetDimensionsFromText();
  const float d = static_cast<float>(delay);
  for (JovObject* node : TimeBonusNodes(Widgets(), index)) {
    // Only an immediate bonus resets its node. A delayed one leaves it alone and relies on the
    // last run having ended transparent and back at the start position.
    if (delay == 0) {
      node->RemoveAllFunctors();
      node->SetColour(TRANSPARENT, false);
      node->SetPosition(TIME_BONUS_START);
      HudAnimation::SetScale(node, 0.0f);
    }
    // Offsets are from d: the node pops up to 1.15, dips to 0.9 and settles by 0.83 s, then fades
    // and flies off between 1.0 and 1.17 s. The move home starts as the fade ends, so it is not
    // seen.
    ColourTo(node, VyrColour::White, 0.17f, d);
    ScaleTo(node, 1.15f, 0.17f, d);
    ScaleTo(node, 0.9f, 0.07f, d + 0.17f);
    ScaleTo(node, 1.05f, 0.1f, d + 0.23f);
    ScaleTo(node, 1.0f, 0.5f, d + 0.33f);
    ColourTo(node, TRANSPARENT, 0.17f, d + 1.0f);
    node->AddFunctor(new JovPositionFunctor(TIME_ATTACK_POPUP_DESTINATION, 0.17f, d + 1.0f));
    // Home again once it has arrived, so that a delayed bonus starts where an immediate one does.
    node->AddFunctor(new JovPositionFunctor(TIME_BONUS_START, 0.1f, d + 1.17f));
  }
}

void InGameHUD::SetFloatingNumber(const VyrVector3& position, int number, const VyrString& font) {
  JovLabel* label = Widgets().floating_number_label;
  // The font is set before the number because SetNumber sizes the label from its text. There is
  // one such label, so a new number replaces one still floating.
  label->SetFont(font, 20.0f);
  SetNumber(label, number);
  label->SetPosition(position);
  label->SetVisible(true, false);
  label->RemoveAllFunctors();
  label->SetColour(VyrColour::White, false);
  // Stays white until 0.264 s, reaches half alpha at 0.64 s and is gone at 0.8 s, just as the
  // 60-unit move in y ends. The label is then transparent but still flagged visible.
  ColourTo(label, kHalfFaded, 0.376f, 0.264f);
  ColourTo(label, TRANSPARENT, 0.16f, 0.64f);
  ScaleTo(label, 1.1f, 0.536f, 0.0f);
  ScaleTo(label, 0.9f, 0.536f, 0.264f);
  ScaleTo(label, 1.2f, 0.536f, 0.264f);
  label->AddFunctor(new JovPositionFunctor(position + VyrVector3(0.0f, 60.0f, 0.0f), 0.8f, 0.0f));
}
