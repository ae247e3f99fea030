// ZDViewController: the base of every dashboard page. It turns only to the dashboard's orientation,
// sizes its first scroll view to its content, and covers itself (or asks its page stack to cover
// it) with the loading page while it waits for the server. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/ViewController.h"
#include "social/core/hooks/ZDLoadingScreenHost.h"
#include "social/dashboard/pages/ZDLoadingController.h"
#include "social/dashboard/tabs/ZDTabOwned.h"

class ZDViewController : public ui::ViewController, public ZDLoadingScreenHost, public ZDTabOwned {
 public:
  ZDViewController() = default;
  explicit ZDViewController(std::string layoutName) : ui::ViewController(std::move(layoutName)) {}

  // The loading text while the page waits for the server.
  virtual std::string getLoadingScreenText() const { return "Downloading"; }
  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const override;

  // Forwarded to the page stack's loading indicator; nothing outside a stack.
  void showLoadingScreen() override;
  void hideLoadingScreen() override;
  // Lays a loading page with the text over this page's own view, replacing any earlier one.
  void showLoadingScreenWithMessage(const std::string& text);
  ZDLoadingController* loadingScreen() const { return mLoadingScreen.get(); }

  // The badge of the tab that owns the page's stack (or the page itself outside a stack).
  void setBadgeValue(const std::string& value);

  // Whether the page's stack is the one of the intro flow on screen.
  bool isCurrentlyInIntroFlow() const;

  void viewWillDisappear(bool animated) override;

 protected:
  ~ZDViewController() override = default;
  void viewDidLoad() override;

 private:
  ns::Ref<ZDLoadingController> mLoadingScreen;
};
