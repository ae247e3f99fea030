// ZDImportFriendsController: the friend import page ("ImportFriends", layout of the same name with
// the actions "onImportFromFacebook", "onImportFromTwitter" and "onFindByName"). It owns one
// ZDFriendImporter, made with the page, that pushes on this page's stack unless another page is
// handed to it (setController, also the load parameter "controller"). Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/pages/friends/ZDFriendImporter.h"

class ZDImportFriendsController final : public ZDViewController {
 public:
  static ns::Ref<ZDImportFriendsController> page();

  ZDFriendImporter& importer() const { return *mImporter; }
  // The page whose stack the importer pushes on.
  void setController(ui::ViewController* controller) { mImporter->setController(controller); }

  void onImportFromFacebook() { mImporter->importFromFacebook(); }
  void onImportFromTwitter() { mImporter->importFromTwitter(); }
  void onFindByName() { mImporter->findByName(); }

  // Registers the class (property "controller", the three actions) and its layout.
  static void registerClass(const std::string& assetFileSuffix);

 private:
  ZDImportFriendsController();
  ~ZDImportFriendsController() override;

  ns::Ref<ZDFriendImporter> mImporter;
};
