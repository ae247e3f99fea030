// ZDChallengeDefinitionStats: its class object, field map and count setters.
#include "social/services/challenges/ZDChallengeDefinitionStats.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/services/challenges/ZDChallengeDefinitionService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Fills a statistics entry from its XML element, whose counts arrive as text. The local player's
// counts are parsed directly, while the compared player's pass through comparedValue, which also
// records that a comparison was present.
const ZDResourceClass& ZDChallengeDefinitionStats::Class() {
  static const ZDResourceClassDefinition<ZDChallengeDefinitionStats> instance(
      "ZDChallengeDefinitionStats", "challenge_definition_stats", "zuraduzav_challenge_definition_stats_discovered",
      [] { return static_cast<ZDService*>(ZDChallengeDefinitionService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        // The null getter leaves the nested definition without a way to be written back; the count
        // fields below have no getter either.
        map.addNestedResourceField("challenge_definition", &ZDChallengeDefinitionStats::setChallengeDefinition,
                                   nullptr, ZDChallengeDefinition::Class());
        map.addField("local_users_wins", &ZDChallengeDefinitionStats::setLocalUsersWins);
        map.addField("local_users_losses", &ZDChallengeDefinitionStats::setLocalUsersLosses);
        map.addField("local_users_ties", &ZDChallengeDefinitionStats::setLocalUsersTies);
        map.addField("compared_users_wins", &ZDChallengeDefinitionStats::setComparedUsersWins);
        map.addField("compared_users_losses", &ZDChallengeDefinitionStats::setComparedUsersLosses);
      });
  return instance;
}

void ZDChallengeDefinitionStats::setLocalUsersWins(const std::string& text) { localUsersWins_ = ns::intValue(text); }

void ZDChallengeDefinitionStats::setLocalUsersLosses(const std::string& text) {
  localUsersLosses_ = ns::intValue(text);
}

void ZDChallengeDefinitionStats::setLocalUsersTies(const std::string& text) { localUsersTies_ = ns::intValue(text); }

// Both compared setters share this, so either one is enough to mark the entry, and nothing here
// clears the mark again.
int ZDChallengeDefinitionStats::comparedValue(const std::string& text) {
  if (text.empty()) return 0;
  // The mark depends on text being present, not on its value: "0" returns 0 and still marks a
  // comparison, while empty text returns 0 and does not.
  comparison_ = true;
  return ns::intValue(text);
}
