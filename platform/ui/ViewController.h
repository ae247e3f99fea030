// ui::ViewController: owns a screen's view and its place among screens (the platform's view
// controller). The view is built on first use by loadView (a plain view over the application frame
// unless overridden), then viewDidLoad runs.
//
// Modal presentation: a controller presents at most one child over itself. The presenter retains the
// child; the child knows its parent (parentViewController) without retaining it. Dismissing closes
// the child and everything the child presents in turn; a controller with nothing presented that is
// asked to dismiss passes the request to its parent, so a presented screen can close itself.
//
//   none --presentModalViewController--> presenting --dismissModalViewControllerAnimated--> none
//
// Appearance calls: the child gets viewWillAppear and viewDidAppear when presented, viewWillDisappear
// and viewDidDisappear when dismissed. The screens are not drawn: presenting and dismissing are
// logged. Main thread only.
#pragma once

#include <string>

#include "ns/Object.h"
#include "ns/Ref.h"
#include "ui/View.h"

namespace ui {

// Orientations of the interface, by the platform's numbers.
enum class InterfaceOrientation : int {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4,
};

// How a presented controller covers its presenter (the platform's numbers).
enum class ModalPresentationStyle : int { FullScreen = 0, PageSheet = 1, FormSheet = 2 };

class ViewController : public ns::Object {
 public:
  ViewController() = default;

  // The view, loaded on first call.
  View& view();
  bool isViewLoaded() const { return static_cast<bool>(view_); }
  // Replaces the view (loadView overrides call this); null unloads it.
  void setView(ns::Ref<View> view) { view_ = std::move(view); }

  // A name for log lines and navigation titles; "" by default.
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  // The controller that presented this one; null when it is not presented.
  ViewController* parentViewController() const { return parent_; }
  // The controller this one presents; null when none.
  ViewController* modalViewController() const { return modal_.get(); }

  // Presents child over this controller. Refused with a log line (false) when child is null, this
  // controller already presents one, or child is presented elsewhere.
  bool presentModalViewController(ns::Ref<ViewController> child, bool animated);
  // Closes the presented controller (and what it presents); with none, asks the parent to close this
  // one; with neither, does nothing.
  void dismissModalViewControllerAnimated(bool animated);

  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }

  // Whether the interface may turn to the orientation; portrait only by default.
  virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
    return orientation == InterfaceOrientation::Portrait;
  }

  // Appearance calls; whoever puts the view on screen or takes it off makes them.
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}

 protected:
  ~ViewController() override;

  // Builds the view and hands it to setView.
  virtual void loadView();
  virtual void viewDidLoad() {}

 private:
  std::string title_;
  ns::Ref<View> view_;
  ViewController* parent_ = nullptr;
  ns::Ref<ViewController> modal_;
  ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
};

}  // namespace ui
