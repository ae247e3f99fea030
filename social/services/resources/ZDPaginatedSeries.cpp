// ZDPaginatedSeries: constructors and object access of a reply page.
#include "social/services/resources/ZDPaginatedSeries.h"

// Room for eight objects is a starting reserve, not a page limit.
ZDPaginatedSeries::ZDPaginatedSeries() { objects_.reserve(8); }

ns::Ref<ZDPaginatedSeries> ZDPaginatedSeries::paginatedSeries() { return ns::make<ZDPaginatedSeries>(); }

ns::Ref<ZDPaginatedSeries> ZDPaginatedSeries::paginatedSeriesWithObject(ns::Ref<ns::Object> object) {
  auto series = paginatedSeries();
  series->addObject(std::move(object));
  return series;
}

// Copies the references, so both holders share the same objects.
ns::Ref<ZDPaginatedSeries> ZDPaginatedSeries::paginatedSeriesFromArray(const Objects& objects) {
  auto series = paginatedSeries();
  series->objects_.insert(series->objects_.end(), objects.begin(), objects.end());
  return series;
}

// The header is cloned, so changing one page's header leaves the other's alone. The document
// contents are not carried over either: a copy of a broken series no longer reports itself as
// broken.
ns::Ref<ZDPaginatedSeries> ZDPaginatedSeries::paginatedSeriesFromSeries(const ZDPaginatedSeries& other) {
  auto series = paginatedSeriesFromArray(other.objects_);
  series->header_ = ZDPaginatedSeriesHeader::paginationHeaderClonedFrom(other.header_.get());
  return series;
}

ns::Ref<ns::Object> ZDPaginatedSeries::objectAtIndex(size_t index) const {
  return index < objects_.size() ? objects_[index] : nullptr;
}

// Shifts the others back by one: c put before [a, b] gives [c, a, b].
void ZDPaginatedSeries::prependObject(ns::Ref<ns::Object> object) {
  objects_.insert(objects_.begin(), std::move(object));
}

// Metadata, status and document contents stay as they were.
void ZDPaginatedSeries::setObjects(Objects objects) {
  objects_ = std::move(objects);
  header_ = nullptr;
}
