// ZDWhosPlayingController: the friends of a user who play a game (page "WhosPlaying"), a page of
// "WhosPlaying" rows at a time under "WhosPlayingSectionHeaderView" section headers; a row opens
// the player's profile. With no rows and credentials to link in the reply, the full-screen import
// prompt stands in for the table. The pushing page sets the game and the user. Reloads on presence
// changes while visible. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"

class ZDWhosPlayingController final : public ZDTableSequenceControllerHelper {
 public:
  static constexpr const char* kNoDataMessage =
      "None of your friends have played this game.  Why don't you tell them about it?";

  static ns::Ref<ZDWhosPlayingController> page();

  const std::string& applicationId() const { return mApplicationId; }
  void setApplicationId(std::string id) { mApplicationId = std::move(id); }
  const std::string& userId() const { return mUserId; }
  void setUserId(std::string id) { mUserId = std::move(id); }
  const std::string& applicationName() const { return mApplicationName; }
  void setApplicationName(std::string name) { mApplicationName = std::move(name); }
  const std::string& applicationIconUrl() const { return mApplicationIconUrl; }
  void setApplicationIconUrl(std::string url) { mApplicationIconUrl = std::move(url); }

  // Table hooks.
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  bool usePlainTableSectionHeaders() override { return true; }
  ns::Ref<ui::View> createPlainTableSectionHeader(int section) override;
  std::string getNoDataFoundMessage() override { return kNoDataMessage; }
  ns::Ref<ui::ViewController> getNoDataFoundViewController() override;

  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  ZDWhosPlayingController();
  ~ZDWhosPlayingController() override;

  std::string mApplicationId;
  std::string mUserId;
  std::string mApplicationName;
  std::string mApplicationIconUrl;
};
