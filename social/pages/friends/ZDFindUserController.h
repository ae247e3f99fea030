// ZDFindUserController: finds users by name (page "FindUser", header "FindUserHeader"). Nothing
// loads until the player searches; the search bar's text is then sent as the name, a page of users
// at a time, each a "User" row that opens the user's profile. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/SearchBar.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"

class ZDFindUserController final : public ZDTableSequenceControllerHelper, public ui::SearchBarDelegate {
 public:
  static ns::Ref<ZDFindUserController> page();

  // The name searched for; none before the first search.
  const std::optional<std::string>& currentName() const { return mCurrentName; }

  // Table hooks.
  bool autoLoadData() override { return false; }
  std::string getDataNotLoadedYetMessage() override { return "Search for friends by their Rivez name."; }
  std::string getNoDataFoundMessage() override { return "No user with that name was found."; }
  std::optional<std::string> getTableHeaderControllerName() override { return "FindUserHeader"; }
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;

  // Keeps the bar's text as the name and searches.
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override;

 private:
  ZDFindUserController() = default;
  ~ZDFindUserController() override = default;

  std::optional<std::string> mCurrentName;
};
