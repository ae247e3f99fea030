// The common pages' registrations and layouts.
#include "social/dashboard/pages/ZDCommonPagesRegistration.h"

#include <utility>
#include <vector>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutPieces.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/dashboard/pages/ZDFriendPickerController.h"
#include "social/dashboard/pages/ZDLoadingController.h"
#include "social/dashboard/pages/ZDMustBeOnlineErrorController.h"
#include "social/dashboard/pages/ZDServerMaintenanceNoticeController.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"
#include "social/dashboard/tables/ZDDefaultLeadingCell.h"
#include "social/dashboard/tables/ZDPlainTableHeaderController.h"
#include "social/dashboard/tables/ZDTrailingCells.h"

namespace {

using zd_layout::action;
using zd_layout::colour;
using zd_layout::font;
using zd_layout::image;
using zd_layout::kAlignCentre;
using zd_layout::kFlexibleSize;
using zd_layout::kFlexibleWidth;
using zd_layout::kTouchUpInside;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::resizing;
using zd_layout::white;

using ui::InterfaceObjectLayout;

// Files the common pages with the interface loader. A typical registration describes a class
// (outlet names mapped to setters, action names to methods), files a factory for the page under
// its class name, and files a layout under a short name plus the client's suffix. A layout is a
// tree of objects followed by outlet connections and action connections. Those connections refer
// to objects by identifier and to outlets and actions by name, so a string in a layout has to
// match the same string in the class description. ZDRegisterCommonPages runs all the registrations
// with one suffix.
constexpr unsigned kFlexibleSideMargins =
    ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin;
// The factory makes a new page on each call and passes no arguments, so Page needs a constructor
// that can be called without any. The lambda has no captures and depends on nothing from the
// registration call. The key is the full class name, while layouts are filed under the short name
// plus suffix.
template <typename Page>
void registerPage(const std::string& className) {
  ZDControllerLoader::registerController(className,
                                         [] { return ns::Ref<ui::ViewController>(ns::make<Page>()); });
}

// An error page: the message in a dark panel and the offline button, hidden until asked for.
ui::InterfaceLayout errorPageLayout() {
  // Ten points of margin on each side fill the 320 width (10 + 300 + 10). The panel ends at y 130,
  // ten points above the offline button. Both its width and height flex, so it takes up the growth
  // when the page is resized.
  InterfaceObjectLayout message{"message",
                                "ZDTextView",
                                {{"frame", rect(10, 10, 300, 120)},
                                 {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                                 {"editable", false},
                                 {"font", font(16, false)},
                                 {"textColor", colour(1, 1, 1, 1)},
                                 {"backgroundColor", colour(0, 0, 0, 0.55)}},
                                {}};
  // Centred, as 80 + 160 + 80 = 320, and the flexible side margins keep it centred at other
  // widths. The flexible top margin holds it 16 points above the bottom edge (192 - 176) when the
  // page's height changes. It starts hidden, and setShowsOfflineButton shows it once the outlet is
  // connected.
  InterfaceObjectLayout offline{
      "offline",
      "ZDGreenBorderedButton",
      {{"frame", rect(80, 140, 160, 36)},
       {"autoresizingMask", static_cast<int>(kFlexibleSideMargins | ui::kAutoresizingFlexibleTopMargin)},
       {"title", "Go Offline"},
       {"hidden", true}},
      {}};
  // The 320 by 192 frame is the one the children's margins are measured against.
  // ZDDeadEndErrorController::viewDidLoad replaces it with a share of the real screen, and the
  // children then follow their autoresizing masks.
  InterfaceObjectLayout view{"view",
                             "UIView",
                             {{"frame", rect(0, 0, 320, 192)},
                              {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                              {"backgroundColor", colour(0, 0, 0, 0)},
                              {"opaque", false}},
                             {std::move(message), std::move(offline)}};
  // An outlet connection reads source, outlet name, destination identifier; an action connection
  // reads control, event, target, action name. The owner here is the page controller, so the names
  // must be among those registerErrorPages gives the controller class.
  return ui::InterfaceLayout{{std::move(view)},
                             {{ui::InterfaceFiles::kOwner, "view", "view"},
                              {ui::InterfaceFiles::kOwner, "messageView", "message"},
                              {ui::InterfaceFiles::kOwner, "offlineButton", "offline"}},
                             {{"offline", kTouchUpInside, ui::InterfaceFiles::kOwner, "offlinePressed"}}};
}

// The three error pages share one layout and one set of outlets and actions. These are described
// on ZDDeadEndErrorController alone; the other two classes name it as their superclass and list
// nothing of their own, though the shared layout connects the same outlets on them. A change to
// the base description or to errorPageLayout therefore affects all three pages.
void registerErrorPages(const std::string& suffix) {
  // Held by reference on purpose: the outlets and actions assigned below must land in the
  // registered description, and a copy would leave that one empty.
  ui::ClassDescription& page = ui::ClassRegistry::registerClass<ZDDeadEndErrorController>(
      "ZDDeadEndErrorController", "UIViewController");
  page.outlets = {{"messageView", outlet(&ZDDeadEndErrorController::setMessageView)},
                  {"offlineButton", outlet(&ZDDeadEndErrorController::setOfflineButton)}};
  page.actions = {{"offlinePressed", action(&ZDDeadEndErrorController::offlinePressed)},
                  {"dismiss", action(&ZDDeadEndErrorController::dismiss)}};
  ui::ClassRegistry::registerClass<ZDMustBeOnlineErrorController>("ZDMustBeOnlineErrorController",
                                                                  "ZDDeadEndErrorController");
  ui::ClassRegistry::registerClass<ZDServerMaintenanceNoticeController>("ZDServerMaintenanceNoticeController",
                                                                        "ZDDeadEndErrorController");
  registerPage<ZDDeadEndErrorController>("ZDDeadEndErrorController");
  registerPage<ZDMustBeOnlineErrorController>("ZDMustBeOnlineErrorController");
  registerPage<ZDServerMaintenanceNoticeController>("ZDServerMaintenanceNoticeController");
  // The layout is built afresh in each pass, so each name gets an object tree of its own.
  // ZDDeadEndErrorController's constructor appends kAssetFileSuffix to its layout name, so the
  // names filed here match only if suffix is that same string.
  for (const char* name : {"DeadEndError", "MustBeOnlineError", "ServerMaintenanceNotice"}) {
    ui::InterfaceFiles::registerLayout(name + suffix, errorPageLayout());
  }
}

// The overlay: a shade over the dashboard and an 80-point strip at the bottom whose centre image
// the edge patterns flank.
void registerLoading(const std::string& suffix) {
  // The outlets belong to the view class, not to the controller, because the view is the source of
  // those connections in the layout below. The controller is described without outlets and is
  // connected only to its view.
  ui::ClassDescription& view = ui::ClassRegistry::registerClass<ZDLoadingView>("ZDLoadingView", "UIView");
  view.outlets = {{"contentContainer", outlet(&ZDLoadingView::setContentContainer)},
                  {"backgroundView", outlet(&ZDLoadingView::setBackgroundView)},
                  {"centerImage", outlet(&ZDLoadingView::setCenterImage)}};
  ui::ClassRegistry::registerClass<ZDLoadingController>("ZDLoadingController", "UIViewController");
  registerPage<ZDLoadingController>("ZDLoadingController");
  // The shade carries the alpha itself. Set on the overlay instead, the alpha would fade the strip
  // and its image as well, since a view's alpha applies to its subviews too.
  InterfaceObjectLayout shade{"shade",
                              "UIView",
                              {{"frame", rect(0, 0, 320, 480)},
                               {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                               {"backgroundColor", colour(0, 0, 0, 1)},
                               {"alpha", ZDLoadingView::kShadeAlpha}},
                              {}};
  // Centred in the strip, as 100 + 120 + 100 = 320, and as tall as the strip. Only the side
  // margins flex, so the image keeps its 120 points of width at any screen width.
  InterfaceObjectLayout centre{"centre",
                               "UIImageView",
                               {{"frame", rect(100, 0, 120, 80)},
                                {"autoresizingMask", static_cast<int>(kFlexibleSideMargins)},
                                {"image", "ZDLoadingScreenCenter.png"}},
                               {}};
  // The strip fills the bottom of the 480-point overlay (400 + 80). With a flexible top margin and
  // a fixed height it stays there: in an overlay 568 points high it moves to y 488.
  InterfaceObjectLayout container{
      "container",
      "UIView",
      {{"frame", rect(0, 400, 320, 80)},
       {"autoresizingMask", static_cast<int>(kFlexibleWidth | ui::kAutoresizingFlexibleTopMargin)},
       {"backgroundColor", colour(0, 0, 0, 0)},
       {"opaque", false}},
      {std::move(centre)}};
  // The overlay is clear and not opaque, so what lies beneath shows through the shade. Subviews
  // are drawn in list order: the shade must come before the container or it would darken the
  // strip.
  InterfaceObjectLayout overlay{"view",
                                "ZDLoadingView",
                                {{"frame", rect(0, 0, 320, 480)},
                                 {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                                 {"backgroundColor", colour(0, 0, 0, 0)},
                                 {"opaque", false}},
                                {std::move(shade), std::move(container)}};
  // "view" has two roles here: in the first connection it is the owner's outlet and the object it
  // receives, in the others it is the object whose outlets are filled. The action list is empty
  // because nothing on the overlay is wired to a press.
  ui::InterfaceFiles::registerLayout(std::string("Loading") + suffix,
                                     ui::InterfaceLayout{{std::move(overlay)},
                                                         {{ui::InterfaceFiles::kOwner, "view", "view"},
                                                          {"view", "contentContainer", "container"},
                                                          {"view", "backgroundView", "shade"},
                                                          {"view", "centerImage", "centre"}},
                                                         {}});
}

// The page's outlets and its one action are all on the controller, so each connection in the
// layout below has the owner as source or target.
void registerMessagePage(const std::string& suffix) {
  ui::ClassDescription& page = ui::ClassRegistry::registerClass<ZDShowMessageAndReturnController>(
      "ZDShowMessageAndReturnController", "UIViewController");
  page.outlets = {{"messageLabel", outlet(&ZDShowMessageAndReturnController::setMessageLabel)},
                  {"messageTitleLabel", outlet(&ZDShowMessageAndReturnController::setMessageTitleLabel)},
                  {"continueButton", outlet(&ZDShowMessageAndReturnController::setContinueButton)}};
  page.actions = {{"clickedContinue", action(&ZDShowMessageAndReturnController::clickedContinue)}};
  registerPage<ZDShowMessageAndReturnController>("ZDShowMessageAndReturnController");
  // Only the side margins flex, so the button stays centred and keeps its 300 points from the top,
  // 20 below the message's end at 280, even in a taller view.
  InterfaceObjectLayout continueButton{"continue",
                                       "ZDGreenBorderedButton",
                                       {{"frame", rect(80, 300, 160, 40)},
                                        {"autoresizingMask", static_cast<int>(kFlexibleSideMargins)},
                                        {"title", "Continue"}},
                                       {}};
  // The title takes y 40 to 80 and the message 100 to 280. Both stretch in width only, so on a
  // larger screen the text gets wider lines while the vertical spacing down to the button stays as
  // laid out.
  InterfaceObjectLayout view{
      "view",
      "UIView",
      {{"frame", rect(0, 0, 320, 480)},
       {"autoresizingMask", static_cast<int>(kFlexibleSize)},
       {"backgroundColor", colour(0, 0, 0, 0)},
       {"opaque", false}},
      {resizing(label("title", rect(20, 40, 280, 40), 20, true, kAlignCentre, 0, white()), kFlexibleWidth),
       resizing(label("message", rect(20, 100, 280, 180), 16, false, kAlignCentre, 0, white()),
                kFlexibleWidth),
       std::move(continueButton)}};
  // Outlet names and identifiers differ here: "messageTitleLabel" receives the object "title" and
  // "messageLabel" receives "message". The button serves both as an outlet's destination and as
  // the source of the clickedContinue action.
  ui::InterfaceFiles::registerLayout(
      std::string("ShowMessageAndReturn") + suffix,
      ui::InterfaceLayout{{std::move(view)},
                          {{ui::InterfaceFiles::kOwner, "view", "view"},
                           {ui::InterfaceFiles::kOwner, "messageTitleLabel", "title"},
                           {ui::InterfaceFiles::kOwner, "messageLabel", "message"},
                           {ui::InterfaceFiles::kOwner, "continueButton", "continue"}},
                          {{"continue", kTouchUpInside, ui::InterfaceFiles::kOwner, "clickedContinue"}}});
}

// The view and its background both take their height from kHeight, so a change to it reaches both.
// The label's frame, y 10 to 50, is written out separately and has to be kept in step by hand.
void registerPlainTableHeader(const std::string& suffix) {
  ui::ClassDescription& header = ui::ClassRegistry::registerClass<ZDPlainTableHeaderController>(
      "ZDPlainTableHeaderController", "UIViewController");
  header.outlets = {{"headerLabel", outlet(&ZDPlainTableHeaderController::setHeaderLabel)},
                    {"bgView", outlet(&ZDPlainTableHeaderController::setBgView)}};
  registerPage<ZDPlainTableHeaderController>("ZDPlainTableHeaderController");
  InterfaceObjectLayout background{"background",
                                   "UIImageView",
                                   {{"frame", rect(0, 0, 320, ZDPlainTableHeaderController::kHeight)},
                                    {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                                    {"image", "ZDPlainTableHeaderBackground.png"}},
                                   {}};
  // The header stretches in width only and keeps its height, while the background flexes both ways
  // to fill it. The background is listed first so that it lies behind the label.
  InterfaceObjectLayout view{
      "view",
      "UIView",
      {{"frame", rect(0, 0, 320, ZDPlainTableHeaderController::kHeight)},
       {"autoresizingMask", static_cast<int>(kFlexibleWidth)},
       {"backgroundColor", colour(0, 0, 0, 0)},
       {"opaque", false}},
      {std::move(background),
       resizing(label("label", rect(10, 10, 300, 40), 17, true, kAlignCentre, 0, white()), kFlexibleWidth)}};
  ui::InterfaceFiles::registerLayout(
      std::string("PlainTableHeader") + suffix,
      ui::InterfaceLayout{{std::move(view)},
                          {{ui::InterfaceFiles::kOwner, "view", "view"},
                           {ui::InterfaceFiles::kOwner, "headerLabel", "label"},
                           {ui::InterfaceFiles::kOwner, "bgView", "background"}},
                          {}});
}

// A y of 7 centres the icon in the 44-point row (7 + 30 + 7). With the default mask of 0 the icon
// stays at its distance from the left edge; the right-hand icons pass a flexible left margin
// instead.
InterfaceObjectLayout icon(std::string identifier, double x, unsigned autoresizing = 0) {
  return resizing(image(std::move(identifier), "ZDImageView", rect(x, 7, 30, 30), std::nullopt, true),
                  autoresizing);
}

// The cell: icons 30 points square at 10 (left), 240 (second from right) and 280 (right); the
// header container spans 10 to 310 until icons take room. The right icons keep to the right edge
// and the container follows the width of a table narrower than the screen.
void registerDefaultLeadingCell(const std::string& suffix) {
  // The cell itself holds the outlets and handles the icon presses, so the connections below name
  // "cell" as source and target and need no owner.
  ui::ClassDescription& cell =
      ui::ClassRegistry::registerClass<ZDDefaultLeadingCell>("ZDDefaultLeadingCell", "UITableViewCell");
  cell.outlets = {{"headerLabel", outlet(&ZDDefaultLeadingCell::setHeaderLabel)},
                  {"headerContainerView", outlet(&ZDDefaultLeadingCell::setHeaderContainerView)},
                  {"leftIconView", outlet(&ZDDefaultLeadingCell::setLeftIconView)},
                  {"rightIconView", outlet(&ZDDefaultLeadingCell::setRightIconView)},
                  {"secondFromRightIconView", outlet(&ZDDefaultLeadingCell::setSecondFromRightIconView)}};
  cell.actions = {
      {"onClickedLeftIcon", action(&ZDDefaultLeadingCell::onClickedLeftIcon)},
      {"onClickedRightIcon", action(&ZDDefaultLeadingCell::onClickedRightIcon)},
      {"onClickedSecondFromRightIcon", action(&ZDDefaultLeadingCell::onClickedSecondFromRightIcon)}};
  // At its full width the container reaches under the right icons, which start at 240 and 280. It
  // is therefore the first of the cell's subviews, so the icons lie in front of it. The label
  // inside flexes both ways and follows the container's size.
  InterfaceObjectLayout container = resizing(
      zd_layout::container(
          "container", rect(10, 0, 300, 44),
          {resizing(label("label", rect(0, 0, 300, 44), 15, true, kAlignCentre, 0, white()), kFlexibleSize)}),
      kFlexibleWidth);
  // In a table 300 points wide the right icons move from 240 and 280 to 220 and 260, keeping their
  // distance from the right edge, and the container shrinks from 300 to 280. The left icon stays
  // at 10.
  InterfaceObjectLayout root{
      "cell",
      "ZDDefaultLeadingCell",
      {{"frame", rect(0, 0, 320, 44)}, {"reuseIdentifier", "DefaultLeading"}},
      {std::move(container), icon("left", 10), icon("second", 240, ui::kAutoresizingFlexibleLeftMargin),
       icon("right", 280, ui::kAutoresizingFlexibleLeftMargin)}};
  ui::InterfaceFiles::registerLayout(
      std::string("DefaultLeadingCell") + suffix,
      ui::InterfaceLayout{{std::move(root)},
                          {{"cell", "headerLabel", "label"},
                           {"cell", "headerContainerView", "container"},
                           {"cell", "leftIconView", "left"},
                           {"cell", "secondFromRightIconView", "second"},
                           {"cell", "rightIconView", "right"}},
                          {{"left", kTouchUpInside, "cell", "onClickedLeftIcon"},
                           {"second", kTouchUpInside, "cell", "onClickedSecondFromRightIcon"},
                           {"right", kTouchUpInside, "cell", "onClickedRightIcon"}}});
}

// A trailing cell: one label across the row, wired to the cell's outlet.
template <typename Cell>
void registerTrailingCell(const std::string& className, const std::string& shortName,
                          const std::string& outletName, void (Cell::*setter)(ns::Ref<ui::Label>),
                          const std::string& suffix) {
  // The outlet name given here is the same argument the layout's connection uses below, so the two
  // cannot drift apart.
  ui::ClassRegistry::registerClass<Cell>(className, "UITableViewCell").outlets = {
      {outletName, outlet(setter)}};
  // The object's class is the className just registered. The reuse identifier is the bare short
  // name, without the "Cell" and suffix that the layout's name gets: "PlainMessageTrailing" is
  // filed as "PlainMessageTrailingCell" plus the suffix.
  InterfaceObjectLayout root{
      "cell",
      className,
      {{"frame", rect(0, 0, 320, 44)}, {"reuseIdentifier", shortName}},
      {resizing(label("label", rect(10, 0, 300, 44), 14, false, kAlignCentre, 0, white()), kFlexibleSize)}};
  ui::InterfaceFiles::registerLayout(
      shortName + "Cell" + suffix,
      ui::InterfaceLayout{{std::move(root)}, {{"cell", outletName, "label"}}, {}});
}

}  // namespace

// Run this before any of these pages is loaded by name. The suffix goes unchanged to each
// registration that files a layout, so one call covers one set of layout names.
void ZDRegisterCommonPages(const std::string& assetFileSuffix) {
  registerErrorPages(assetFileSuffix);
  registerLoading(assetFileSuffix);
  registerMessagePage(assetFileSuffix);
  registerPlainTableHeader(assetFileSuffix);
  registerDefaultLeadingCell(assetFileSuffix);
  // The cell type is deduced from the setter's pointer. The setter must therefore be declared in
  // the cell class itself: a pointer to an inherited method has the base class's type, and the
  // base would be registered under this name.
  registerTrailingCell("ZDPlainMessageTrailingCell", "PlainMessageTrailing", "messageLabel",
                       &ZDPlainMessageTrailingCell::setMessageLabel, assetFileSuffix);
  // The outlet is called "textLabel" but is filled through setViewAllLabel, so look for the setter
  // when tracing this label.
  registerTrailingCell("ZDTrailingViewAllCell", "TrailingViewAll", "textLabel",
                       &ZDTrailingViewAllCell::setViewAllLabel, assetFileSuffix);
  // The friend picker gets only a factory here, with no class description or layout.
  registerPage<ZDFriendPickerController>("ZDFriendPickerController");
}
