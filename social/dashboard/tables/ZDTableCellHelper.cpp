// The table cell bound to a resource.
#include "social/dashboard/tables/ZDTableCellHelper.h"

#include "social/dashboard/tables/ZDTableCellBackgroundView.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"

// Binds a cell to its resource and links it weakly to the table page that owns it. A change of
// resource stores the object before the cell's hook runs, so code in the hook can already read it
// through resource().
ZDTableCellHelper::ZDTableCellHelper(std::optional<std::string> reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

ZDTableCellHelper::~ZDTableCellHelper() = default;

void ZDTableCellHelper::changeResource(ns::Ref<ns::Object> resource) {
  mResource = std::move(resource);
  onResourceChanged(mResource.get());
  // The table comes last, so its onCell sees a cell already filled in; if the page is gone, this
  // step is skipped.
  if (auto table = owningTable()) table->onCell(*this, mResource.get());
}

void ZDTableCellHelper::changeResourceWithCellIndex(ns::Ref<ns::Object> resource, int index) {
  mResource = std::move(resource);
  onResourceChangedWithCellIndex(mResource.get(), index);
}

void ZDTableCellHelper::setEdgeStyle(int edgeStyle) {
  for (ui::View* view : {backgroundView(), selectedBackgroundView()}) {
    // A missing view, or one of another class, fails the cast and is passed over.
    if (auto* background = dynamic_cast<ZDTableCellBackgroundView*>(view))
      background->setEdgeStyle(edgeStyle);
  }
}

ns::Ref<ZDTableControllerHelper> ZDTableCellHelper::owningTable() const { return mOwningTable.lock(); }

void ZDTableCellHelper::setOwningTable(ZDTableControllerHelper* table) { mOwningTable = table; }
