// ZDLoadingController: the loading overlay ("Loading", layout of the same name, whose view is a
// ZDLoadingView with the outlets "contentContainer", "backgroundView" and "centerImage"). The page
// stacks and pages show it while they wait for the server. It shows no text; its view covers the
// dashboard's bounds and leaves its superview once it has disappeared. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/pages/ZDLoadingView.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDLoadingController : public ui::ViewController, public ZDCallbackable {
 public:
  static constexpr const char* kEdgePatternImage = "ZDLoadingScreenEdge.png";

  // The overlay loaded as "Loading", told the text and that it will appear; null when the loader
  // has no such page.
  static ns::Ref<ZDLoadingController> loadingControllerWithText(const std::string& text);

  ZDLoadingController();

  // The overlay shows no text: nothing is kept.
  void setLoadingText(const std::string& /*text*/) {}
  // Plays the appearance (animated).
  void showLoadingScreen() { showLoadingScreen(true); }
  void showLoadingScreen(bool animated);
  // Plays the disappearance; the view then leaves its superview.
  void hide();
  bool canReceiveCallbacksNow() override { return true; }

  // The view as the overlay's; null when the layout gave another kind.
  ZDLoadingView* loadingView();

 protected:
  ~ZDLoadingController() override = default;
  void viewDidLoad() override;

 private:
  void noop(const ns::Value& /*unused*/, const ns::Value& /*unused*/) {}
};
