// ZDChallengeDefinition: its class object and field map, the definition downloads and the icon's
// delegate messages.
#include "social/services/challenges/ZDChallengeDefinition.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/services/challenges/ZDChallengeDefinitionDelegate.h"
#include "social/services/challenges/ZDChallengeDefinitionService.h"
#include "social/services/requests/ZDCallOutcome.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

namespace {

using ChallengeDefinitionClassDelegate = ZDClassDelegate<ZDChallengeDefinitionDelegate>;

// Connects challenge definitions to the server and to one class-wide delegate. The class object
// maps XML fields to setters and getters. The two downloads turn a reply into typed definitions
// and report them, or a failure, to the delegate. The delegate is looked up when an outcome
// arrives, not when the request starts, so one set or cleared in between takes effect. Handles of
// both downloads pass through this helper, which files them under the class module.
ns::Ref<ZDRequestHandle> filedUnderChallengeDefinition(ns::Ref<ZDRequestHandle> handle) {
  ZDRequestHandlesForModule::addHandle(handle,
                                       ns::Ref<ns::Object>(&ChallengeDefinitionClassDelegate::module()));
  return handle;
}

}  // namespace

// The class object is a function-local static, built on the first call and shared from then on. It
// holds a lambda instead of a service pointer, so it can be built before the service exists.
const ZDResourceClass& ZDChallengeDefinition::Class() {
  static const ZDResourceClassDefinition<ZDChallengeDefinition> instance(
      "ZDChallengeDefinition", "challenge_definition", "zuraduzav_challenge_definition_discovered",
      [] { return static_cast<ZDService*>(ZDChallengeDefinitionService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("name", &ZDChallengeDefinition::setTitle, &ZDChallengeDefinition::title);
        map.addField("client_application_id", &ZDChallengeDefinition::setClientApplicationId,
                     &ZDChallengeDefinition::clientApplicationId);
        map.addField("image_url", &ZDChallengeDefinition::setIconUrl, &ZDChallengeDefinition::iconUrl);
        // The flag travels as text: the setter parses the string into a bool, and the getter gives
        // back "1" or "0".
        map.addField("multi_attempt", &ZDChallengeDefinition::setMultiAttemptFromString,
                     &ZDChallengeDefinition::getMultiAttemptAsString);
      });
  return instance;
}

void ZDChallengeDefinition::setDelegate(ZDChallengeDefinitionDelegate* delegate) {
  ChallengeDefinitionClassDelegate::set(delegate);
}

ns::Object& ZDChallengeDefinition::module() { return ChallengeDefinitionClassDelegate::module(); }

void ZDChallengeDefinition::setMultiAttemptFromString(const std::string& text) { multiAttempt_ = ns::boolValue(text); }

// Asks the service for one definition and reduces the paginated reply to its first object. An
// empty id reaches the delegate as a failure before this call returns, because the service invokes
// onFailure at once.
ns::Ref<ZDRequestHandle> ZDChallengeDefinition::downloadChallengeDefinitionWithId(
    const std::optional<std::string>& definitionId) {
  const auto failed = [] {
    if (ZDChallengeDefinitionDelegate* target = ChallengeDefinitionClassDelegate::get())
      target->didFailDownloadChallengeDefinition();
  };
  // The success lambda holds its own copy of failed, because it runs after this function's locals
  // are gone.
  auto [onSuccess, onFailure] = ZDCallOutcome::delegates(
      [failed](const ns::Ref<ZDPaginatedSeries>& series) {
        const ns::Ref<ZDChallengeDefinition> definition = ZDFirstObjectOf<ZDChallengeDefinition>(series);
        // A reply without a definition counts as a failure even though the request itself
        // succeeded.
        if (!definition) return failed();
        if (ZDChallengeDefinitionDelegate* target = ChallengeDefinitionClassDelegate::get())
          target->didDownloadChallengeDefinition(definition);
      },
      failed);
  return filedUnderChallengeDefinition(
      ZDChallengeDefinitionService::getChallengeDefinitionWithId(definitionId, onSuccess, onFailure));
}

// Works like the single download, but collects the whole list before telling the delegate
// anything.
ns::Ref<ZDRequestHandle> ZDChallengeDefinition::downloadAllChallengeDefinitions() {
  const auto failed = [] {
    if (ZDChallengeDefinitionDelegate* target = ChallengeDefinitionClassDelegate::get())
      target->didFailDownloadChallengeDefinitions();
  };
  auto [onSuccess, onFailure] = ZDCallOutcome::delegates(
      [failed](const ns::Ref<ZDPaginatedSeries>& series) {
        std::vector<ns::Ref<ZDChallengeDefinition>> all;
        if (series) {
          for (const ns::Ref<ns::Object>& object : series->objects()) {
            // Objects of another class are skipped without failing the reply: two definitions and
            // one other object give a list of two.
            if (auto* definition = dynamic_cast<ZDChallengeDefinition*>(object.get())) all.emplace_back(definition);
          }
        }
        // A null series, an empty one and one with no definitions in it all end here, so the
        // delegate's success message carries at least one entry.
        if (all.empty()) return failed();
        if (ZDChallengeDefinitionDelegate* target = ChallengeDefinitionClassDelegate::get())
          target->didDownloadAllChallengeDefinitions(all);
      },
      failed);
  return filedUnderChallengeDefinition(ZDChallengeDefinitionService::getIndexOnSuccess(onSuccess, onFailure));
}

// The delegate serves the whole class, so the definition is passed along to tell whose icon
// arrived.
void ZDChallengeDefinition::iconArrived(const ns::Ref<ui::Image>& icon) {
  if (ZDChallengeDefinitionDelegate* target = ChallengeDefinitionClassDelegate::get())
    target->didGetIcon(icon, *this);
}

void ZDChallengeDefinition::iconFailed() {
  if (ZDChallengeDefinitionDelegate* target = ChallengeDefinitionClassDelegate::get())
    target->getFailGetIconZDChallengeDefinition(*this);
}
