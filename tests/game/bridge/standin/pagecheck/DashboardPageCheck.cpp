// The page gathered once, then each group of rules run over it.
#include "tests/game/bridge/standin/pagecheck/DashboardPageCheck.h"

#include "tests/game/bridge/standin/pagecheck/ContrastRule.h"
#include "tests/game/bridge/standin/pagecheck/EdgeRules.h"
#include "tests/game/bridge/standin/pagecheck/OverlapRules.h"
#include "tests/game/bridge/standin/pagecheck/PageContentRules.h"
#include "tests/game/bridge/standin/pagecheck/PictureRules.h"
#include "tests/game/bridge/standin/pagecheck/ShownPage.h"
#include "tests/game/bridge/standin/pagecheck/TextFitRule.h"
#include "tests/game/bridge/standin/pagecheck/WordingRule.h"

namespace page_check {

// Gathers the window into one read-only page, then passes it to each group of rules in turn. Every
// group appends to the same list, so findings come out in the order of the calls. Parked views are
// settled at the gathering, before any rule runs; the error bodies matter only to the wording
// rule.
std::vector<std::string> Check(ui::View& window, const Picture& picture, const std::vector<std::string>& errorBodies,
                               const Options& options) {
  const ShownPage page(window, picture, options.parked);
  std::vector<std::string> findings;
  checkEdges(page, findings);
  checkOverlaps(page, findings);
  checkTextFit(page, findings);
  checkContrast(page, findings);
  checkWording(page, errorBodies, findings);
  checkPictures(page, findings);
  checkPageContent(page, options, findings);
  return findings;
}

}  // namespace page_check
