// The load-more cell and its layout.
#include "social/dashboard/tables/ZDTableSequenceControllerLoadMoreCell.h"

#include <algorithm>
#include <cstdint>

#include "platform/ns/strings/Format.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/services/resources/ZDTableSectionDescription.h"

namespace {

// Draws a paged table's load-more row from the page header of the section it is given. A new
// resource stores that header and puts the row in its idle state, and later switches between
// loading and idle redraw from the stored header without the section. The drawing code finds its
// views by tag, so the layout registered at the end of the file must use these same tags. A view
// that is missing or of another class is skipped.
constexpr int kIndicatorTag = 1;
constexpr int kMainLabelTag = 2;
constexpr int kSecondLabelTag = 3;

void setLabelHeight(ui::Label& label, double height) {
  ui::Rect rect = label.frame();
  rect.size.height = height;
  label.setFrame(rect);
}

}  // namespace

// A resource that is not a section, or a section without a page, leaves the header null, and the
// row then reads "No More To Load" and "Showing 0 of 0".
void ZDTableSequenceControllerLoadMoreCell::onResourceChanged(ns::Object* resource) {
  auto* section = dynamic_cast<ZDTableSectionDescription*>(resource);
  mLastLoadedPageHeader =
      ns::Ref<ZDPaginatedSeriesHeader>(section && section->page() ? section->page()->header() : nullptr);
  setIsLoading(false);
}

void ZDTableSequenceControllerLoadMoreCell::setIsLoading(bool loading) {
  auto* indicator = dynamic_cast<ui::ActivityIndicatorView*>(viewWithTag(kIndicatorTag));
  auto* mainLabel = dynamic_cast<ui::Label*>(viewWithTag(kMainLabelTag));
  auto* secondLabel = dynamic_cast<ui::Label*>(viewWithTag(kSecondLabelTag));
  if (loading) {
    if (indicator) indicator->startAnimating();
    if (mainLabel) {
      mainLabel->setText("Loading");
      // The taller label reaches from 6 to 32 and so runs into the second label, which starts at
      // 24; that is why the second text is emptied while loading.
      setLabelHeight(*mainLabel, kLoadingLabelHeight);
    }
    if (secondLabel) secondLabel->setText("");
  } else {
    if (indicator) indicator->stopAnimating();
    if (mainLabel) setLabelHeight(*mainLabel, kIdleLabelHeight);
    const ZDPaginatedSeriesHeader* header = mLastLoadedPageHeader.get();
    // The reply's numbers may be anything up to 2^32 - 1: their products are taken in 64 bits, and
    // no more is shown than there is in all.
    const std::uint64_t page = header ? header->currentPage() : 0;
    const std::uint64_t perPage = header ? header->perPage() : 0;
    const std::uint64_t total = header ? header->totalObjects() : 0;
    const std::uint64_t pages = header ? header->totalPages() : 0;
    std::uint64_t shown = 0;
    std::string offer;
    if (header == nullptr || header->isLastPageLoaded()) {
      offer = "No More To Load";
      shown = total;
      setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    } else {
      // With 20 per page, page 2 of 3 and 50 in all, 40 are shown. The next page is the last, so
      // the offer is the remaining 10; after page 1 it would be a full 20. The cap at the total
      // also keeps the subtraction below from wrapping under zero.
      shown = std::min(perPage * page, total);
      offer = ns::format("Load %llu More",
                         static_cast<unsigned long long>(pages == page + 1 ? total - shown : perPage));
    }
    if (mainLabel) mainLabel->setText(offer);
    if (secondLabel) {
      secondLabel->setText(ns::format("Showing %llu of %llu", static_cast<unsigned long long>(shown),
                                      static_cast<unsigned long long>(total)));
    }
  }
  // Runs for both states, so the row does not stay selected after the tap that started a load.
  setSelected(false, true);
}

void ZDTableSequenceControllerLoadMoreCell::registerInterfaceFile(const std::string& assetFileSuffix) {
  // The name registered here must match the class name of the layout's cell object below.
  ui::ClassRegistry::registerClass<ZDTableSequenceControllerLoadMoreCell>(
      "ZDTableSequenceControllerLoadMoreCell", "UITableViewCell");
  ui::InterfaceObjectLayout indicator{
      "",
      "UIActivityIndicatorView",
      {{"frame", zd_layout::rect(20, 12, 20, 20)}, {"tag", ns::Value(kIndicatorTag)}},
      {}};
  ui::InterfaceObjectLayout mainLabel{"",
                                      "UILabel",
                                      {{"frame", zd_layout::rect(50, 6, 250, kIdleLabelHeight)},
                                       {"tag", ns::Value(kMainLabelTag)},
                                       {"font", zd_layout::font(13, true)},
                                       {"textAlignment", ns::Value(1)}},
                                      {}};
  ui::InterfaceObjectLayout secondLabel{"",
                                        "UILabel",
                                        {{"frame", zd_layout::rect(50, 24, 250, kIdleLabelHeight)},
                                         {"tag", ns::Value(kSecondLabelTag)},
                                         {"font", zd_layout::font(11, false)},
                                         {"textAlignment", ns::Value(1)}},
                                        {}};
  ui::InterfaceObjectLayout cell{"cell",
                                 "ZDTableSequenceControllerLoadMoreCell",
                                 {{"frame", zd_layout::rect(0, 0, 320, 44)}},
                                 {indicator, mainLabel, secondLabel}};
  // The suffix becomes part of the registered name, so a lookup has to use the same one.
  ui::InterfaceFiles::registerLayout(std::string("TableSequenceControllerLoadMoreCell") + assetFileSuffix,
                                     ui::InterfaceLayout{{cell}, {}, {}});
}
