// ZDUnlockedAchievement: one entry of the server's answer to a progress submission (element
// "unlocked_achievement"): the achievement as the server now holds it, the progress it accepted,
// and whether the server refused the entry ("result" "invalid"). Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/achievements/ZDShownPercent.h"
#include "social/services/resources/ZDResource.h"

class ZDUnlockedAchievement : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  ns::Ref<ZDAchievement> achievement() const { return achievement_; }
  void setAchievement(ns::Ref<ZDAchievement> achievement) { achievement_ = std::move(achievement); }
  bool isInvalidResult() const { return isInvalidResult_; }
  // "invalid" marks the entry refused; any other text changes nothing.
  void setResult(const std::string& text);
  double percentComplete() const { return percentComplete_.value(); }
  // The percentage with the precision the server's text showed it with.
  const ZDShownPercent& shownPercentComplete() const { return percentComplete_; }
  void setPercentComplete(double percent) { percentComplete_ = percent; }
  void setPercentCompleteFromString(const std::string& text);

 private:
  ns::Ref<ZDAchievement> achievement_;
  bool isInvalidResult_ = false;
  ZDShownPercent percentComplete_ = 0.0;
};
