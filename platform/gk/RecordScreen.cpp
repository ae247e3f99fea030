// Drawing the record screens, and finishing them at once, later, or on request.
#include "platform/gk/RecordScreen.h"

#include <algorithm>
#include <string>

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/Log.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/NavigationBar.h"
#include "platform/ui/views/NavigationItem.h"

namespace gk {

namespace {
// Builds a page with a bar and one label, fills the label before each appearance, and ends the
// presentation through finish(). The "Done" button and the optional timer both lead there, and
// showing_ lets one of them through per appearance. The subclass supplies the lines and receives
// reportFinished(). The finish delay is one static value shared by all record screens and is read
// when a screen has appeared.
std::optional<double>& ConfiguredFinishDelay() {
  static std::optional<double> delay;
  return delay;
}
}  // namespace

void RecordScreen::setFinishDelay(std::optional<double> seconds) { ConfiguredFinishDelay() = seconds; }

std::optional<double> RecordScreen::finishDelay() { return ConfiguredFinishDelay(); }

std::string RecordScreen::recordsText() const {
  const std::vector<std::string> lines = recordLines();
  if (lines.empty()) return noRecordsLine();
  std::string text;
  // The separator goes in front of a line once there is text, so "A" and "B" give "A\nB" with no
  // trailing newline.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

void RecordScreen::loadView() {
  constexpr double kMargin = 12;
  const ui::Rect frame = ui::Screen::mainScreen().applicationFrame();
  auto page = ns::make<ui::View>(frame);
  page->setBackgroundColour(ui::Colour(0.12, 0.14, 0.18));
  auto bar = ns::make<ui::NavigationBar>(ui::Rect::make(0, 0, frame.size.width, ui::NavigationBar::kHeight));
  auto done = ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Done);
  // The button belongs to this screen's own navigation item, so a strong reference in its action
  // would make the screen keep itself alive.
  ns::Weak<RecordScreen> weak(this);
  done->setAction(
      [weak](ui::BarButtonItem&) {
        if (ns::Ref<RecordScreen> self = weak.lock()) self->finish();
      },
      this);
  navigationItem().setRightBarButtonItem(done);
  bar->setItems(ns::Ref<ui::NavigationItem>(&navigationItem()), nullptr);
  page->addSubview(bar);
  // The height stays 0 here because the text is not known yet; viewWillAppear fits it.
  records_ = ns::make<ui::Label>(
      ui::Rect::make(kMargin, ui::NavigationBar::kHeight + kMargin, frame.size.width - 2 * kMargin, 0));
  records_->setNumberOfLines(0);
  records_->setTextAlignment(ui::TextAlignment::Left);
  records_->setTextColour(ui::Colour::white());
  records_->setBackgroundColour(ui::Colour::clear());
  page->addSubview(records_);
  setView(page);
}

void RecordScreen::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (!records_) return;
  const std::string text = recordsText();
  records_->setText(text);
  // One line in the log says what the player is shown.
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ';');
  plat::LogInfo("gk: %s shows %s", title().c_str(), line.c_str());
  // As tall as its lines, from the top of the space below the bar.
  ui::Rect area = records_->frame();
  // Two steps: first offer the label the whole space down to the page's bottom, then shrink it to
  // what the text needs. In a view 480 high with the label starting at 60, the text is measured
  // within 420, and a result of 90 becomes the height.
  area.size.height = view().bounds().size.height - area.origin.y;
  area.size.height = records_->textRectForBounds(ui::Rect{{0, 0}, area.size}, 0).size.height;
  records_->setFrame(area);
}

void RecordScreen::viewDidAppear(bool) {
  showing_ = true;
  const std::optional<double> delay = finishDelay();
  if (!delay) return;
  ns::Weak<RecordScreen> weak(this);
  // Even a delay of 0 goes through the run loop, so the screen does not finish inside
  // viewDidAppear. Passing this as the target lets cancelPerformRequests withdraw the request.
  ns::RunLoop::main().performAfterDelay(
      *delay,
      [weak] {
        if (ns::Ref<RecordScreen> self = weak.lock()) self->finish();
      },
      this);
}

void RecordScreen::viewDidDisappear(bool) {
  showing_ = false;
  // A timer left over from this appearance would otherwise finish a later one too early.
  ns::RunLoop::main().cancelPerformRequests(this);
}

void RecordScreen::finish() {
  if (!showing_) return;
  // Cleared before the report, so a second finish() made from within the delegate's reaction
  // returns at once.
  showing_ = false;
  ns::RunLoop::main().cancelPerformRequests(this);
  // The delegate dismisses the screen during the report, which may drop the last other reference
  // to it.
  ns::Ref<RecordScreen> keepAlive(this);
  reportFinished();
}

}  // namespace gk
