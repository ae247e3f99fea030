// ZDLoadingController: the loading page a page stack or a page lays over itself while it waits. This
// least form is a translucent cover with the text; it is shown and taken away, nothing more.
// Main thread.
#pragma once

#include <string>

#include "ns/Ref.h"
#include "ui/ViewController.h"

class ZDLoadingController final : public ui::ViewController {
 public:
  static ns::Ref<ZDLoadingController> loadingControllerWithText(std::string text);

  const std::string& text() const { return text_; }
  // Shows the cover where its view was put.
  void showLoadingScreen();
  // Takes the cover away.
  void hide();

 private:
  ZDLoadingController() = default;
  ~ZDLoadingController() override = default;
  void loadView() override;

  std::string text_;
};
