// ZDPaginatedSeriesHeader: the pagination state of one reply page ("pagination_header"): offset,
// page, page count, page size and total number of objects.
#pragma once

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDXmlElement;

class ZDPaginatedSeriesHeader : public ns::Object {
 public:
  // The element name of a header in a reply.
  static const char* getElementName() { return "pagination_header"; }

  // Each field is the integer text of the element's first unread child of its name (marked read),
  // or 0 when there is none.
  static ns::Ref<ZDPaginatedSeriesHeader> paginationHeaderWithXmlElement(ZDXmlElement& element);
  // A copy of the header, or null for null.
  static ns::Ref<ZDPaginatedSeriesHeader> paginationHeaderClonedFrom(const ZDPaginatedSeriesHeader* header);

  // True when the current page is at least the page count (so 0 of 0 is the last page).
  bool isLastPageLoaded() const { return currentPage_ >= totalPages_; }

  unsigned currentOffset() const { return currentOffset_; }
  void setCurrentOffset(unsigned value) { currentOffset_ = value; }
  unsigned currentPage() const { return currentPage_; }
  void setCurrentPage(unsigned value) { currentPage_ = value; }
  unsigned totalPages() const { return totalPages_; }
  void setTotalPages(unsigned value) { totalPages_ = value; }
  unsigned perPage() const { return perPage_; }
  void setPerPage(unsigned value) { perPage_ = value; }
  unsigned totalObjects() const { return totalObjects_; }
  void setTotalObjects(unsigned value) { totalObjects_ = value; }

 private:
  ~ZDPaginatedSeriesHeader() override = default;

  unsigned currentOffset_ = 0;
  unsigned currentPage_ = 0;
  unsigned totalPages_ = 0;
  unsigned perPage_ = 0;
  unsigned totalObjects_ = 0;
};
