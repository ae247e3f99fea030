// ZDTableSectionDescription: merging later pages into a shown section without duplicates.
#include "social/services/resources/ZDTableSectionDescription.h"

#include <cstdint>

#include "platform/ns/strings/StringConversions.h"
#include "social/services/resources/ZDResource.h"

namespace {

// Compares two pages by the 64-bit numbers of their objects' ids and joins the new objects to the
// shown ones. addContentsOfSectionWhereUnique asks arrayWithoutDuplicates for the new objects,
// then rebuilds the page's list around them. An object that is not a ZDResource, or has no id,
// counts as 0 here and so never matches a shown one.
int64_t NumericId(const ns::Ref<ns::Object>& object) {
  const auto* resource = dynamic_cast<const ZDResource*>(object.get());
  if (resource == nullptr || !resource->resourceId()) return 0;
  return ns::longLongValue(*resource->resourceId());
}

}  // namespace

const ZDPaginatedSeries::Objects& ZDTableSectionDescription::pageObjects() const {
  // The empty list is static so that the returned reference stays valid when there is no page.
  static const ZDPaginatedSeries::Objects none;
  return page_ ? page_->objects() : none;
}

ZDPaginatedSeries::Objects ZDTableSectionDescription::arrayWithoutDuplicates(const ZDTableSectionDescription& other,
                                                                             bool areSortedDescending) const {
  ZDPaginatedSeries::Objects taken;
  if (other.page_ == nullptr) return taken;
  for (const ns::Ref<ns::Object>& candidate : *other.page_) {
    const int64_t id = NumericId(candidate);
    if (id != 0 && page_ != nullptr) {
      for (const ns::Ref<ns::Object>& shown : *page_) {
        const int64_t shownId = NumericId(shown);
        // Descending ids allow an early stop. With 90 and 80 shown, candidate 95 is taken at once
        // because 90 is lower; candidate 90 then matches and ends the merge, so a following 85 is
        // left out too.
        if (areSortedDescending && shownId < id) break;
        if (shownId == id) return taken;
      }
    }
    taken.push_back(candidate);
  }
  return taken;
}

size_t ZDTableSectionDescription::addContentsOfSectionWhereUnique(const ZDTableSectionDescription& other,
                                                                  bool areSortedDescending,
                                                                  bool shouldPrependContents) {
  if (page_ == nullptr) {
    // Both sections now refer to the same page object.
    page_ = other.page_;
    return page_ != nullptr ? page_->count() : 0;
  }
  ZDPaginatedSeries::Objects added = arrayWithoutDuplicates(other, areSortedDescending);
  if (added.empty()) return 0;
  ZDPaginatedSeries::Objects merged;
  merged.reserve(added.size() + page_->count());
  if (shouldPrependContents) {
    merged.insert(merged.end(), added.begin(), added.end());
    merged.insert(merged.end(), page_->begin(), page_->end());
  } else {
    merged.insert(merged.end(), page_->begin(), page_->end());
    merged.insert(merged.end(), added.begin(), added.end());
  }
  page_->setObjects(std::move(merged));
  // A non-empty list of added objects proves that the other section has a page, so no null check
  // is needed here.
  page_->setHeader(ns::Ref<ZDPaginatedSeriesHeader>(other.page_->header()));
  return added.size();
}
