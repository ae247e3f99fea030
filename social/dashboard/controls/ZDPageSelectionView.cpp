// The page-number strip.
#include "social/dashboard/controls/ZDPageSelectionView.h"

#include <cmath>
#include <string>

#include "platform/ui/text/Label.h"

// Builds a row of labels numbered from 1 inside a scroll view and turns the scroll offset into a
// 0-based page. The constructor lays the labels out once, so 7 pages make content 210 points wide,
// and makes this view the scroller's delegate. Scroll callbacks then update the current page,
// which the owner has to read, since no change is announced.
ZDPageSelectionView::ZDPageSelectionView(ui::Rect frame, int32_t maxPages) : ui::View(frame), maxPages_(maxPages) {
  const double height = frame.size.height;
  pageScroller_ = ns::make<ui::ScrollView>(ui::Rect{{0, 0}, frame.size});
  pageScroller_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  pageScroller_->setContentSize(ui::Size{maxPages * kPageWidth, height});
  pageScroller_->setShowsHorizontalScrollIndicator(false);
  pageScroller_->setShowsVerticalScrollIndicator(false);
  pageScroller_->setScrollsToTop(false);
  pageScroller_->setPagingEnabled(true);
  pageScroller_->setDelegate(this);
  for (int32_t page = 0; page < maxPages; ++page) {
    auto label = ns::make<ui::Label>(ui::Rect{{kPageWidth * page, 0}, {kPageWidth, height}});
    label->setBackgroundColour(ui::Colour::clear());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::boldSystemFont(10));
    label->setText(std::to_string(page + 1));
    pageScroller_->addSubview(label);
  }
  addSubview(pageScroller_);
}

// The scroll view is reference counted and may outlive this view, so its pointer back here is
// cleared first.
ZDPageSelectionView::~ZDPageSelectionView() { pageScroller_->setDelegate(nullptr); }

void ZDPageSelectionView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The strip measures pages by its height, which is the page width in a 30-point strip.
  const double h = scrollView.bounds().size.height;
  // Rounds to the nearest page. With h = 30, an offset of 14 gives floor(-1 / 30) + 1 = 0, and 15
  // gives floor(0) + 1 = 1.
  const auto page = static_cast<int32_t>(std::floor((scrollView.contentOffset().x - h / 2) / h) + 1);
  if (page != iDontGetItYet_) {
    currentPage_ = page;
    iDontGetItYet_ = -1;
  }
}

void ZDPageSelectionView::scrollViewDidEndDecelerating(ui::ScrollView& /*scrollView*/) { iDontGetItYet_ = -1; }
