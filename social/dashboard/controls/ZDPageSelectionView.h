// ZDPageSelectionView: a strip of page numbers 30 points apart in a paging scroll view; the page
// under the strip's start is the current one. Main thread.
#pragma once

#include <cstdint>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/ScrollView.h"
#include "platform/ui/views/View.h"

class ZDPageSelectionView final : public ui::View, private ui::ScrollViewDelegate {
 public:
  static constexpr double kPageWidth = 30.0;

  ZDPageSelectionView(ui::Rect frame, int32_t maxPages);

  ui::ScrollView& pageScroller() { return *pageScroller_; }
  // 0-based.
  int32_t currentPage() const { return currentPage_; }
  int32_t maxPages() const { return maxPages_; }

 private:
  ~ZDPageSelectionView() override;

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  ns::Ref<ui::ScrollView> pageScroller_;
  // The last page reported; -1 once a scroll settles.
  int32_t iDontGetItYet_ = -1;
  int32_t currentPage_ = 0;
  int32_t maxPages_ = 0;
};
