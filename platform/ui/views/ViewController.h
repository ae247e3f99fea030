// ui::ViewController: owns a screen's view and its place among screens (the platform's view
// controller). The view is built on first use by loadView, then viewDidLoad runs: from the
// controller's layout (an interface file, InterfaceFiles; the file's owner outlet "view" gives the
// view) when it names one, else a plain view over the application frame unless overridden. Told of
// a memory warning (navigation stacks tell their pages), a controller unloads its view when that
// view is in no window, then hears viewDidUnload.
//
// Appearance calls: the stand-in makes them for what it puts on screen or takes off: a window's
// root controller, the pages of a navigation stack and presented (modal) controllers. Each
// appearance or disappearance makes one will call, then one did call, in that order; a controller
// already on its way is not told twice. Containers pass their calls on to the child they show
// (appearanceChild): the container's will call comes before the child's, its did call after.
//
//   disappeared --will appear--> appearing --did appear--> appeared
//   appeared --will disappear--> disappearing --did disappear--> disappeared
//
// Modal presentation: a controller presents at most one child over itself. The presenter retains the
// child; the child knows its parent (parentViewController) without retaining it. When the
// presenter's view is in a window, the child's view covers that window: animated, it slides up from
// the bottom over kModalSlideSeconds (did appear at the end) and back down when dismissed. Otherwise
// nothing is drawn and the calls come at once. Dismissing closes the child and everything the child
// presents in turn; a controller with nothing presented that is asked to dismiss passes the request
// to its parent, so a presented screen can close itself. The presenter itself gets no calls.
//
//   none --presentModalViewController--> presenting --dismissModalViewControllerAnimated--> none
//
// Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/interface/InterfaceDecodable.h"
#include "platform/ui/views/View.h"

namespace ui {

class NavigationController;
class NavigationItem;

// Orientations of the interface, by the platform's numbers.
enum class InterfaceOrientation : int {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4,
};

// How a presented controller covers its presenter (the platform's numbers).
enum class ModalPresentationStyle : int { FullScreen = 0, PageSheet = 1, FormSheet = 2 };

enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public ns::Object, public InterfaceDecodable {
 public:
  static constexpr double kModalSlideSeconds = 0.35;

  ViewController();
  // A controller whose view comes from the named layout.
  explicit ViewController(std::string layoutName);

  // The view, loaded on first call.
  View& view();
  bool isViewLoaded() const { return static_cast<bool>(view_); }
  // Replaces the view (loadView overrides and layouts call this); null unloads it.
  void setView(ns::Ref<View> view) { view_ = std::move(view); }
  const std::optional<std::string>& layoutName() const { return layoutName_; }

  // A name for log lines and navigation titles; "" by default.
  const std::string& title() const { return title_; }
  void setTitle(std::string title);

  // The item the navigation bar shows for this controller (made on first use).
  NavigationItem& navigationItem();
  // The navigation stack holding this controller; null when none does.
  NavigationController* navigationController() const;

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

  // Appearance calls; the transitions below make them.
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  // Starts an appearance (or disappearance) with its will call, passed on to the child shown; a
  // controller already appearing (or disappearing) or there is not told again.
  void beginAppearanceTransition(bool appearing, bool animated);
  // Ends the transition begun with its did call, passed on to the child shown.
  void endAppearanceTransition();
  AppearanceState appearanceState() const { return appearance_; }

  // The system ran short of memory: unloads the view when it is in no window, then viewDidUnload.
  // The stand-in tells navigation stacks' pages; others hear it from their owners.
  virtual void didReceiveMemoryWarning();
  virtual void viewDidUnload() {}

 protected:
  ~ViewController() override;

  // Builds the view and hands it to setView.
  virtual void loadView();
  virtual void viewDidLoad() {}
  // The child a container shows, which hears the container's appearance calls; null by default.
  virtual ViewController* appearanceChild() const { return nullptr; }

 private:
  friend class NavigationController;

  std::string title_;
  std::optional<std::string> layoutName_;
  ns::Ref<View> view_;
  ns::Ref<NavigationItem> navigationItem_;
  ns::Weak<NavigationController> navigationController_;
  ViewController* parent_ = nullptr;
  ns::Ref<ViewController> modal_;
  ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
  AppearanceState appearance_ = AppearanceState::Disappeared;
  bool animatedTransition_ = false;
};

}  // namespace ui
