// ZDTableSectionDescription: one section of a table: its title, its identifier and its page of
// objects. The client reads sections from "resource_sections" replies; the dashboard's tables load
// further pages and merge them into the sections they show without showing a resource twice. The UI
// framework extends the record. Main thread.
#pragma once

#include <optional>
#include <string>

#include "ns/Object.h"
#include "ns/Ref.h"
#include "services/ZDPaginatedSeries.h"

class ZDTableSectionDescription : public ns::Object {
 public:
  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
  const std::optional<std::string>& identifier() const { return identifier_; }
  void setIdentifier(std::optional<std::string> identifier) { identifier_ = std::move(identifier); }
  ZDPaginatedSeries* page() const { return page_.get(); }
  void setPage(ns::Ref<ZDPaginatedSeries> page) { page_ = std::move(page); }

  // Merges the other section's page into this one and answers the number of objects added. Without
  // a page of its own the section adopts the other's page. Otherwise the new objects (see
  // arrayWithoutDuplicates) go before (prepend) or after the shown ones and the page takes the
  // other page's header; when nothing is new, nothing changes.
  size_t addContentsOfSectionWhereUnique(const ZDTableSectionDescription& other, bool areSortedDescending,
                                         bool shouldPrependContents);

  // The other page's objects, in order, that this page does not show yet, compared by the 64-bit
  // number of their ids. An id of 0 (none, or not a number) is always taken. The first object
  // already shown ends the list: it and everything after it are left out. In a descending page a
  // new object is taken as soon as a shown object with a lower id comes before any equal one.
  ZDPaginatedSeries::Objects arrayWithoutDuplicates(const ZDTableSectionDescription& other,
                                                    bool areSortedDescending) const;

 private:
  ~ZDTableSectionDescription() override = default;

  std::optional<std::string> title_;
  std::optional<std::string> identifier_;
  ns::Ref<ZDPaginatedSeries> page_;
};
