// One function per thing a page must show: its rows' content, its bar's title, its tables whole,
// the alert it expects and no other.
#include "tests/game/bridge/standin/pagecheck/PageContentRules.h"

#include <algorithm>

#include "platform/ui/tables/TableView.h"
#include "platform/ui/tables/TableViewCell.h"
#include "platform/ui/views/NavigationBar.h"
#include "platform/ui/views/NavigationItem.h"

namespace page_check {
namespace {

void checkRowsShowSomething(const ShownPage& page, std::vector<std::string>& findings) {
  for (const Shown& item : page.views()) {
    auto* cell = dynamic_cast<ui::TableViewCell*>(item.view);
    // A row scrolled mostly out of sight may have its content cut away, so it is judged only when
    // at least half its area shows: a 44-point row cut to 20 points is skipped, one cut to 22 is
    // judged.
    if (cell == nullptr || area(item.visible) < area(item.screen) / 2 || !page.counts(item)) continue;
    const bool shows = std::any_of(page.views().begin(), page.views().end(), [&](const Shown& inside) {
      // Content is matched to its row by the cell's address, so rows of the same class stay apart;
      // content that is clipped away does not count.
      if (inside.row != cell || inside.visible.isEmpty()) return false;
      return hasPicture(*inside.view) || textOf(inside).has_value();
    });
    if (!shows) findings.push_back("the row " + describe(*cell) + " shows nothing");
  }
}

// A page in a stack says what it is: its bar shows a title or a title view.
void checkTitles(const ShownPage& page, std::vector<std::string>& findings) {
  for (const Shown& item : page.views()) {
    auto* bar = dynamic_cast<ui::NavigationBar*>(item.view);
    // A bar with no top item has nothing to name and is passed over.
    if (bar == nullptr || item.visible.isEmpty() || !page.counts(item) || bar->topItem() == nullptr) continue;
    if (bar->topItem()->title().empty() && bar->topItem()->titleView() == nullptr)
      findings.push_back(describe(*bar) + " shows no title");
  }
}

// Holes are read from the composed pixels, not from the views: a pixel counts when its alpha is
// below 250, whichever view should have covered it.
void checkTableHoles(const ShownPage& page, std::vector<std::string>& findings) {
  const Picture& picture = page.picture();
  for (const Shown& item : page.views()) {
    if (dynamic_cast<ui::TableView*>(item.view) == nullptr || item.visible.isEmpty() || !page.counts(item)) continue;
    int holes = 0;
    const ui::Rect rect = item.visible;
    for (int y = static_cast<int>(rect.minY()); y < static_cast<int>(rect.maxY()) && y < picture.height; ++y) {
      for (int x = static_cast<int>(rect.minX()); x < static_cast<int>(rect.maxX()) && x < picture.width; ++x)
        holes += picture.pixel(x, y)[3] < 250 ? 1 : 0;
    }
    // Up to 10 such pixels per table are tolerated; the eleventh gives a finding.
    if (holes > 10)
      findings.push_back(describe(*item.view) + " lets the game show through " + std::to_string(holes) + " pixels");
  }
}

// The alert's texts are joined by spaces in drawing order, and the expected words need only occur
// somewhere in the result, so they may run from one label into the next.
void checkAlert(const ShownPage& page, const std::string& expectedAlert, std::vector<std::string>& findings) {
  std::string message;
  for (const Text& text : page.texts()) {
    if (text.shown->inAlert) message += (message.empty() ? "" : " ") + text.text;
  }
  // The page's flag decides whether an alert is up, not the message, which is empty for an alert
  // that draws no text. An empty expectation needs its own test below, because searching for an
  // empty string succeeds in any message.
  if (!page.alertUp()) {
    if (!expectedAlert.empty()) findings.push_back("the alert \"" + expectedAlert + "\" is not up");
  } else if (expectedAlert.empty() || message.find(expectedAlert) == std::string::npos) {
    findings.push_back("an alert is up: \"" + message + "\"");
  }
}

}  // namespace

void checkPageContent(const ShownPage& page, const Options& options, std::vector<std::string>& findings) {
  checkRowsShowSomething(page, findings);
  if (!options.headingInPlaceOfTitle) checkTitles(page, findings);
  checkTableHoles(page, findings);
  checkAlert(page, options.expectedAlert, findings);
}

}  // namespace page_check
