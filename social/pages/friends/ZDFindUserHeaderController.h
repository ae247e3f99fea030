// ZDFindUserHeaderController: the find-user page's header ("FindUserHeader"): a search bar whose
// delegate is the page that loaded the header. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/SearchBar.h"
#include "platform/ui/tables/TableViewController.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"

class ZDFindUserHeaderController final : public ui::ViewController, public ZDTableControllerHeader {
 public:
  ZDFindUserHeaderController() = default;

  ui::SearchBar* searchBar() const { return mSearchBar.get(); }
  void setSearchBar(ns::Ref<ui::SearchBar> bar) { mSearchBar = std::move(bar); }

  // At the origin, the given view's width, down to the search bar's bottom edge.
  void resizeView(ui::View& view) override;

  // Registers the class (outlet "searchBar") and its layout.
  static void registerClass(const std::string& assetFileSuffix);

 private:
  ~ZDFindUserHeaderController() override = default;

  ns::Ref<ui::SearchBar> mSearchBar;
};
