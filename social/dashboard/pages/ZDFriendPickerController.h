// ZDFriendPickerController: the modal page ("FriendPicker") on which the player chooses one of the
// users they follow, alphabetically, optionally only those who play an application. Launched only
// online: as the dashboard's own modal page when no dashboard shows, in a popover anchored at the
// delegate's right bar button on a large screen, else presented over the dashboard. While it shows,
// the client's error screens are off; a failed download pushes a dead-end page that closes the
// picker. The delegate (retained until the picker goes) hears the chosen user, or the cancel.
//
//   launched --choose a user | cancel | popover dismissed from outside--> gone
//
// The picker keeps its popover until the popover goes (released on either dismissal). Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/PopoverController.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"

class ZDUser;

// What the friend picker tells its launcher. The launcher is an ns::Object; when it is a page, its
// navigation item's right bar button anchors the popover on a large screen.
class ZDFriendPickerDelegate {
 public:
  virtual void pickerFinishedWithSelectedUser(ZDUser& user) = 0;
  // Optional; nothing by default.
  virtual void pickerCancelled() {}

 protected:
  ~ZDFriendPickerDelegate() = default;
};

class ZDFriendPickerController final : public ZDTableSequenceControllerHelper, public ui::PopoverControllerDelegate {
 public:
  static constexpr const char* kDefaultPrompt = "Select Friend";
  static constexpr const char* kDownloadFailedMessage = "Unable to download your friends list.";

  // The delegate must be an ns::Object; a null or other delegate launches nothing.
  static void launchPickerWithDelegate(ZDFriendPickerDelegate* delegate);
  static void launchPickerWithDelegate(ZDFriendPickerDelegate* delegate, const std::string& promptText);
  // An empty application id lists every followed user.
  static void launchPickerWithDelegate(ZDFriendPickerDelegate* delegate, const std::string& promptText,
                                       const std::string& mustHaveApplicationId);

  void setDelegate(ZDFriendPickerDelegate* delegate);
  ZDFriendPickerDelegate* delegate() const { return mDelegate; }
  const std::string& promptText() const { return mPromptText; }
  void setPromptText(std::string text) { mPromptText = std::move(text); }
  const std::optional<std::string>& scopedByApplicationId() const { return mScopedByApplicationId; }
  void setScopedByApplicationId(std::optional<std::string> id) { mScopedByApplicationId = std::move(id); }
  ui::PopoverController* owningPopoverController() const { return mOwningPopoverController.get(); }

  // Turns error screens back on and closes the picker (its popover, or the root's modal page).
  void dismiss();
  // Closes, then tells the delegate.
  void cancel();

  // Table hooks.
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  bool allowPagination() override { return false; }
  bool usePlainTableSectionHeaders() override { return true; }
  std::optional<std::string> getLeadingCellControllerNameForSection(ZDTableSectionDescription&) override {
    return std::nullopt;
  }
  std::optional<std::string> getTableHeaderControllerName() override { return "PlainTableHeader"; }
  void onTableHeaderCreated(ui::ViewController* header) override;
  void onLeadingCellWasLoaded(ZDTableCellHelper& cell, ZDTableSectionDescription& section) override;
  std::string getNoDataFoundMessage() override { return "There are no friends."; }
  // The page "ImportFriends" given this picker as its "controller"; null when there is none.
  ns::Ref<ui::ViewController> getNoDataFoundViewController() override;
  ZDDelegate getOnFailureDelegate() override;
  bool canReceiveCallbacksNow() override { return true; }
  // A user row shown by a ZDUserCell picks that user; other rows do nothing.
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;

  void viewWillAppear(bool animated) override;

  // The popover was dismissed from outside.
  void popoverControllerDidDismissPopover(ui::PopoverController& popover) override;

 private:
  ~ZDFriendPickerController() override = default;
  // The delegate as a page, or null.
  ui::ViewController* delegatePage() const;
  void customFailHandler(const ns::Value& failure, const ns::Value& unused);

  ns::Ref<ns::Object> mDelegateObject;
  ZDFriendPickerDelegate* mDelegate = nullptr;
  std::string mPromptText;
  std::optional<std::string> mScopedByApplicationId;
  ns::Ref<ui::PopoverController> mOwningPopoverController;
};
