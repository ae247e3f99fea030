// ZDChallengeDefinition: a challenge type the game set up on the server (element
// "challenge_definition"): its title, game, icon and whether a receiver may try more than once;
// with the class calls that download one or all definitions and the icon download. The class keeps
// one delegate (not retained); requests it starts are filed under its module, and no delegate
// cancels them. Main thread.
#pragma once

#include <optional>
#include <string>

#include "social/services/resources/ZDIconResource.h"

class ZDChallengeDefinitionDelegate;

class ZDChallengeDefinition : public ZDIconResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  static void setDelegate(ZDChallengeDefinitionDelegate* delegate);
  static ns::Object& module();

  // The definition with that id; the delegate hears it (an empty reply or a bad id fails).
  static ns::Ref<ZDRequestHandle> downloadChallengeDefinitionWithId(const std::optional<std::string>& definitionId);
  // Every definition of the game; the delegate hears them (an empty list fails).
  static ns::Ref<ZDRequestHandle> downloadAllChallengeDefinitions();
  // The icon: at once through the delegate when cached (null returned), else its download's handle.
  ns::Ref<ZDRequestHandle> getIcon() { return fetchIcon(iconUrl_, module()); }

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }
  const std::string& clientApplicationId() const { return clientApplicationId_; }
  void setClientApplicationId(const std::string& id) { clientApplicationId_ = id; }
  const std::string& iconUrl() const { return iconUrl_; }
  void setIconUrl(const std::string& url) { iconUrl_ = url; }
  bool multiAttempt() const { return multiAttempt_; }
  void setMultiAttempt(bool multiAttempt) { multiAttempt_ = multiAttempt; }
  void setMultiAttemptFromString(const std::string& text);
  std::string getMultiAttemptAsString() const { return multiAttempt_ ? "1" : "0"; }

 protected:
  void iconArrived(const ns::Ref<ui::Image>& icon) override;
  void iconFailed() override;

 private:
  std::string title_;
  std::string clientApplicationId_;
  std::string iconUrl_;
  bool multiAttempt_ = false;
};
