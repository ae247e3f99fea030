// The new account page: keeping or changing the given name.
#include "social/pages/firstrun/ZDNewAccountController.h"

#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/forms/ZDFieldText.h"
#include "social/pages/firstrun/ZDExistingAccountController.h"
#include "social/pages/firstrun/ZDIntroFlow.h"
#include "social/pages/firstrun/ZDIntroNavigationController.h"

namespace {

// Distances in points by which content moves up to fill the room of hidden decoration: the first
// is used by hideContentFrame, the next two by hideIntroFlowViews.
constexpr double kTabletContentRise = 5;
constexpr double kIntroContentRise = 42;
constexpr double kPlainContentRise = 32;
constexpr double kLoadingGap = 4;

bool isLargeScreenInPortrait() { return ZuraDuzav::isLargeScreen() && !ZuraDuzav::isInLandscapeModeOniPad(); }

// y grows downwards, so raising subtracts: a view at y 100 raised by 42 ends at 58. Calls add up;
// nothing remembers the original position.
void moveUp(ui::View& view, double points) {
  ui::Rect frame = view.frame();
  frame.origin.y -= points;
  view.setFrame(frame);
}

}  // namespace

ns::Ref<ZDNewAccountController> ZDNewAccountController::page() {
  return ns::Ref<ZDNewAccountController>::adopt(new ZDNewAccountController());
}

ZDNewAccountController::ZDNewAccountController()
    : ZDFormControllerHelper(std::string("NewAccount") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

void ZDNewAccountController::populateViewDataMap(ZDViewDataMap& map) {
  // The tag is how the form finds the field's view. The constant stands in while the outlet is not
  // connected.
  map.addFieldReference("name", nameEntryField_ ? nameEntryField_->tag() : kNameFieldTag, ZDFieldRule::name());
}

// Adds a value to the submitted form that no field on the page shows.
void ZDNewAccountController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  std::string me = "me";
  writer.io("id", me);
}

void ZDNewAccountController::viewWillAppear(bool animated) {
  ZDFormControllerHelper::viewWillAppear(animated);
  setTitle("Creating New Account");
  zd_intro::stretchButtonBackground(view(), kContinueButtonTag);
  if (appNameLabel_) appNameLabel_->setText(zd_intro::nowPlayingText());
  if (profileImageView_) profileImageView_->useLocalPlayerProfilePictureDefault();
  // Clears a cover left from an earlier submission before the page shows again.
  removeNameLoadingView();
  const std::string givenName = ZuraDuzav::lastLoggedInUserName();
  if (useDefaultNameButton_) useDefaultNameButton_->setTitle("Use " + givenName, ui::ControlState::Normal);
  // The given name is both text and placeholder. The placeholder keeps it after the player clears
  // the field, and onSubmitForm falls back on it.
  if (nameEntryField_) {
    nameEntryField_->setText(givenName);
    nameEntryField_->setPlaceholder(givenName);
  }
  // Either condition is enough: the back button shows only when the bar is shown and going back is
  // allowed.
  navigationItem().setHidesBackButton(hideNavigationBar_ || !allowNavigatingBack_);
  zd_intro::setActiveContainerFullscreen(false);
  // Arms dismiss again, which otherwise ignores calls after its first.
  hasBeenDismissed_ = false;
}

void ZDNewAccountController::viewDidAppear(bool animated) {
  ZDFormControllerHelper::viewDidAppear(animated);
  ui::NavigationController* stack = navigationController();
  // Done only for a page that hides the bar; viewDidDisappear makes the opposite call under the
  // same condition.
  if (hideNavigationBar_ && stack != nullptr) ZDExistingAccountController::customAnimateNavigationController(*stack, false);
}

void ZDNewAccountController::viewWillDisappear(bool animated) {
  ZDFormControllerHelper::viewWillDisappear(animated);
  // Full-screen may have been switched on by hideIntroFlowViews; the container is set back before
  // another page takes over.
  zd_intro::setActiveContainerFullscreen(false);
}

void ZDNewAccountController::viewDidDisappear(bool animated) {
  ZDFormControllerHelper::viewDidDisappear(animated);
  ui::NavigationController* stack = navigationController();
  if (hideNavigationBar_ && stack != nullptr) ZDExistingAccountController::customAnimateNavigationController(*stack, true);
}

void ZDNewAccountController::textFieldDidBeginEditing(ui::TextField& field) {
  ZDFormControllerHelper::textFieldDidBeginEditing(field);
  if (acceptNameButton_) acceptNameButton_->setTitle("Submit", ui::ControlState::Normal);
  if (useDefaultNameButton_) useDefaultNameButton_->setHidden(false);
}

// On a large screen in portrait the form's keyboard handling is left out. Showing and hiding use
// the same test, so the helper normally gets both notifications or neither.
void ZDNewAccountController::keyboardDidShow(const ns::Notification& notification) {
  if (!isLargeScreenInPortrait()) ZDFormControllerHelper::keyboardDidShow(notification);
}

void ZDNewAccountController::keyboardDidHide(const ns::Notification& notification) {
  if (!isLargeScreenInPortrait()) ZDFormControllerHelper::keyboardDidHide(notification);
}

// With the given name "Ann", an empty field is refilled with "Ann", equals the current name and
// moves on without a request. Entering "Bob" disables the buttons, covers the field and submits
// the form.
void ZDNewAccountController::onSubmitForm(ns::Object* sender) {
  desiredName_.reset();
  if (!nameEntryField_) return;
  if (ZDFieldText::isBlank(nameEntryField_->text())) nameEntryField_->setText(nameEntryField_->placeholder());
  // Kept apart from the field, because onFormSubmitted needs the name that was sent, whatever the
  // field holds by then.
  desiredName_ = nameEntryField_->text();
  if (*desiredName_ == ZuraDuzav::lastLoggedInUserName()) {
    continueFlow();
    return;
  }
  // Done before the request starts, so a second press cannot submit again while it runs.
  // onPresentingErrorDialog turns the buttons back on.
  setButtonsEnabled(false);
  showNameLoadingView(kSubmittingText);
  ZDFormControllerHelper::onSubmitForm(sender);
}

// The facade learns the new name only here, once the form has gone through; after an error it
// keeps the old one.
void ZDNewAccountController::onFormSubmitted() {
  removeNameLoadingView();
  if (desiredName_) {
    ZuraDuzav::loggedInUserChangedNameTo(*desiredName_);
    if (nameEntryField_) nameEntryField_->setText(*desiredName_);
  }
  desiredName_.reset();
  continueFlow();
}

// The entered text stays in the field, so the player can correct it and submit again.
void ZDNewAccountController::onPresentingErrorDialog() {
  removeNameLoadingView();
  setButtonsEnabled(true);
}

void ZDNewAccountController::setButtonsEnabled(bool enabled) {
  if (acceptNameButton_) acceptNameButton_->setEnabled(enabled);
  if (alreadyHaveAccountButton_) alreadyHaveAccountButton_->setEnabled(enabled);
}

// Lays a dark cover with a spinner and text over the name field. Any previous cover goes first, so
// there is at most one.
void ZDNewAccountController::showNameLoadingView(const std::string& text) {
  removeNameLoadingView();
  // The cover is added beside the field, in the field's own coordinates, so the field must have a
  // superview.
  if (!nameEntryField_ || nameEntryField_->superview() == nullptr) return;
  const ui::Rect field = nameEntryField_->frame();
  auto cover = ns::make<ui::View>(field);
  cover->setBackgroundColour(ui::Colour(0, 0, 0, 0.5));
  cover->setOpaque(false);
  auto indicator = ns::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::White);
  indicator->startAnimating();
  auto label = ns::make<ui::Label>(ui::Rect::make(0, 0, field.size.width, field.size.height));
  label->setBackgroundColour(ui::Colour::clear());
  label->setTextColour(ui::Colour::white());
  label->setText(text);
  const double textWidth = label->sizeThatFits(field.size).width;
  const ui::Size spinner = indicator->frame().size;
  // Centres spinner, gap and text as one group. For a field 200 wide, a spinner of 20 and text of
  // 76, the group is 100 wide: the spinner starts at 50 and the label at 74.
  const double x = (field.size.width - (spinner.width + textWidth + kLoadingGap)) / 2;
  indicator->setFrame(ui::Rect::make(x, (field.size.height - spinner.height) / 2, spinner.width, spinner.height));
  label->setFrame(ui::Rect::make(x + spinner.width + kLoadingGap, 0, field.size.width, field.size.height));
  cover->addSubview(indicator);
  cover->addSubview(label);
  // Added last to the superview, so it lies over the field.
  nameEntryField_->superview()->addSubview(cover);
  nameLoadingView_ = cover;
}

void ZDNewAccountController::removeNameLoadingView() {
  if (!nameLoadingView_) return;
  nameLoadingView_->removeFromSuperview();
  nameLoadingView_ = nullptr;
}

// When the dashboard is not to close on completion, the page ends here. Otherwise the
// link-networks page follows once bootstrap has completed, and complete_ is passed on to it
// instead of being run here.
void ZDNewAccountController::continueFlow() {
  if (!closeDashboardOnCompletion_) {
    dismiss();
    return;
  }
  if (ZuraDuzav::hasBootstrapCompleted()) zd_intro::pushLinkSocialNetworks(*this, complete_);
}

// Also serves as a login delegate, whose two values it ignores. The flag lets complete_ run once
// per appearance, though several paths lead here.
void ZDNewAccountController::dismiss(const ns::Value&, const ns::Value&) {
  if (hasBeenDismissed_) return;
  // Closing the dashboard can release the last other reference to this page, and its members are
  // still used afterwards.
  ns::Ref<ZDNewAccountController> keepAlive(this);
  ZuraDuzav::allowErrorScreens(true);
  if (closeDashboardOnCompletion_) ZuraDuzav::dismissRootControllerOrItsModal();
  hasBeenDismissed_ = true;
  complete_.invoke();
}

void ZDNewAccountController::cancelled() { cancel_.invoke(); }

void ZDNewAccountController::_alreadyCreatedAccount() {
  // The first delegate ends this page as if its own form were done; the second comes back to it.
  zd_intro::pushLoginPage(*this, "ZuraDuzavAccountLogin", ZDDelegate(this, &ZDNewAccountController::dismiss),
                          ZDDelegate(this, &ZDNewAccountController::popBackToMe));
}

void ZDNewAccountController::popBackToMe(const ns::Value&, const ns::Value&) {
  // Removes everything above this page, however many pages the login has pushed.
  if (ui::NavigationController* stack = navigationController()) stack->popToViewController(this, true);
}

// Call once per loaded layout: each further call raises the content by another 5 points. The large
// logo keeps its place while the rest moves.
void ZDNewAccountController::hideContentFrame() {
  // Asked for first, since loading the view is what connects contentView_.
  ui::View& page = view();
  if (ui::View* decoration = page.viewWithTag(kFrameDecorationTag)) decoration->setHidden(true);
  if (!contentView_) return;
  for (const ns::Ref<ui::View>& subview : contentView_->subviews()) {
    if (subview != rivezLogoLargeView_) moveUp(*subview, kTabletContentRise);
  }
}

// Turns the page into its plain form: decoration and intro-only views are hidden, content is
// raised, and the content view becomes the page's view. Like hideContentFrame, it is not
// repeatable without raising the content again.
void ZDNewAccountController::hideIntroFlowViews() {
  ui::View& page = view();
  if (ui::View* decoration = page.viewWithTag(kFrameDecorationTag)) decoration->setHidden(true);
  const bool inIntro = ZDIntroNavigationController::activeIntroNavigationController() != nullptr;
  if (contentView_) {
    for (const ns::Ref<ui::View>& subview : contentView_->subviews())
      moveUp(*subview, inIntro ? kIntroContentRise : kPlainContentRise);
  }
  // Comes after the raise, so the row ends at the bottom even if it moved with the rest: a row 50
  // high in a superview 480 high gets y 430.
  if (ui::View* bottomRow = page.viewWithTag(kBottomRowTag); bottomRow != nullptr && bottomRow->superview()) {
    ui::Rect frame = bottomRow->frame();
    frame.origin.y = bottomRow->superview()->bounds().size.height - frame.size.height;
    bottomRow->setFrame(frame);
  }
  for (int tag : kIntroOnlyTags) {
    if (ui::View* introOnly = page.viewWithTag(tag)) introOnly->setHidden(true);
  }
  zd_intro::setActiveContainerFullscreen(true);
  // Must stay last: the tag lookups above search the old view, and the reference to it may no
  // longer be valid once it is replaced.
  if (contentView_) setView(contentView_);
}
