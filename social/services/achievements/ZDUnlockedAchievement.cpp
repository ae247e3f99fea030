// ZDUnlockedAchievement: its class object and field map.
#include "social/services/achievements/ZDUnlockedAchievement.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Describes how an unlocked_achievement element fills its object: the field map passes texts to
// the setters, and the nested definition is read through ZDAchievement's own class. The
// description is built on the first call and shared afterwards.
const ZDResourceClass& ZDUnlockedAchievement::Class() {
  static const ZDResourceClassDefinition<ZDUnlockedAchievement> instance(
      "ZDUnlockedAchievement", "unlocked_achievement", std::nullopt,
      [] { return static_cast<ZDService*>(ZDAchievementService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addNestedResourceField("achievement_definition", &ZDUnlockedAchievement::setAchievement,
                                   &ZDUnlockedAchievement::achievement, ZDAchievement::Class());
        map.addField("result", &ZDUnlockedAchievement::setResult);
        map.addField("percent_complete", &ZDUnlockedAchievement::setPercentCompleteFromString);
      });
  return instance;
}

void ZDUnlockedAchievement::setResult(const std::string& text) {
  if (text == "invalid") isInvalidResult_ = true;
}

void ZDUnlockedAchievement::setPercentCompleteFromString(const std::string& text) {
  // Built from the text to keep its decimals: a stored 33.3 is acknowledged by "33" (tolerance
  // 0.5) but not by "33.0" (tolerance 0.05).
  percentComplete_ = ZDShownPercent::fromText(text);
}
