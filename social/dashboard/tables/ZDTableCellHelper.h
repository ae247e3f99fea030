// ZDTableCellHelper: the cell of every dashboard table row, bound to one resource (for a leading or
// trailing cell, its section). A cell fills its outlets in onResourceChanged. The table page that
// loaded it is its owning table (not retained). A cell the page keeps off screen to measure row
// heights is marked as a height helper, so that a cell can keep side effects to rows on screen.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/tables/TableViewCell.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"

class ZDTableControllerHelper;

class ZDTableCellHelper : public ui::TableViewCell, public ZDLoadableCell {
 public:
  // The loader's class fallback: the default style with the reuse identifier.
  explicit ZDTableCellHelper(std::optional<std::string> reuseIdentifier = std::nullopt);

  // Overridables.
  virtual void onResourceChanged(ns::Object* /*resource*/) {}
  virtual bool wantsToConfigureSelf() const { return false; }
  virtual void configureSelfAsLeading(bool /*leading*/, bool /*trailing*/, bool /*odd*/) {}
  virtual void viewDidAppear() {}
  virtual void viewDidDisappear() {}
  virtual void onResourceChangedWithCellIndex(ns::Object* resource, int /*index*/) {
    onResourceChanged(resource);
  }
  // Fixed-height cells answer true: the table measures them once.
  virtual bool hasConstantHeight() const { return false; }

  // Keeps the resource, then onResourceChanged, then tells the owning table.
  void changeResource(ns::Ref<ns::Object> resource);
  // The same swap, then onResourceChangedWithCellIndex; the owning table is not told.
  void changeResourceWithCellIndex(ns::Ref<ns::Object> resource, int index);
  ns::Object* resource() const { return mResource.get(); }

  // Passed to the background and selected background views that are cell backgrounds.
  void setEdgeStyle(int edgeStyle);

  ns::Ref<ZDTableControllerHelper> owningTable() const;
  void setOwningTable(ZDTableControllerHelper* table);

  bool isHeightHelper() const { return mIsHeightHelper; }
  void setIsHeightHelper(bool helper) { mIsHeightHelper = helper; }

  void initWithShortName(const std::string& shortName) override { setReuseIdentifier(shortName); }
  void setOwner(ns::Object* /*owner*/) override {}

 protected:
  ~ZDTableCellHelper() override;

 private:
  ns::Weak<ZDTableControllerHelper> mOwningTable;
  ns::Ref<ns::Object> mResource;
  bool mIsHeightHelper = false;
};
