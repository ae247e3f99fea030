// ZDTableSingleControllerHelper: the base of table pages that show one server resource, fetched by
// its id, as sections the page derives from it; each row pairs a cell name with a resource
// (ZDTableSectionCellDescription). The page names its fetch by overriding doIndexActionOnSuccess
// (a service's show call with resourceId). Main thread.
#pragma once

#include <optional>
#include <string>

#include "social/dashboard/tables/ZDTableControllerHelper.h"

// One row of a one-resource page: the cell name and the resource it shows.
class ZDTableSectionCellDescription : public ns::Object {
 public:
  ZDTableSectionCellDescription(std::string controllerName, ns::Ref<ns::Object> resource)
      : controllerName_(std::move(controllerName)), resource_(std::move(resource)) {}
  static ns::Ref<ZDTableSectionCellDescription> cellController(std::string controllerName,
                                                               ns::Ref<ns::Object> resource) {
    return ns::make<ZDTableSectionCellDescription>(std::move(controllerName), std::move(resource));
  }

  const std::string& controllerName() const { return controllerName_; }
  ns::Object* resource() const { return resource_.get(); }

 private:
  ~ZDTableSectionCellDescription() override = default;

  std::string controllerName_;
  ns::Ref<ns::Object> resource_;
};

class ZDTableSingleControllerHelper : public ZDTableControllerHelper {
 public:
  const std::optional<std::string>& resourceId() const { return mResourceId; }
  void setResourceId(std::optional<std::string> id) { mResourceId = std::move(id); }

  // Must: the sections for the fetched resource, whose pages hold ZDTableSectionCellDescription items.
  virtual Sections tableSectionDescriptionsForResource(ns::Object& resource);

  std::string getCellControllerNameFromSection(const Items& items, int dataRow) override;
  ns::Ref<ns::Object> getResourceFromSection(const Items& items, int dataRow) override;
  // The sections of the reply's first object; none for an empty reply.
  void onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool incremental) override;

 protected:
  ~ZDTableSingleControllerHelper() override = default;

 private:
  std::optional<std::string> mResourceId;
};
