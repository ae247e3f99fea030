// ZDPaginatedSeriesHeader: reading a header element and copying a header.
#include "social/services/resources/ZDPaginatedSeriesHeader.h"

#include <optional>
#include <string>

#include "platform/ns/strings/StringConversions.h"
#include "social/core/serialization/ZDXmlElement.h"

namespace {

// Builds pagination headers, either from the children of a header element or from another header.
// Each number is looked up by child name, so the order of the children does not matter, and a
// missing child or one without text counts as 0. An element with none of the five children
// therefore gives the same all-zero state as a newly made header, which reports its last page as
// loaded because 0 >= 0.
unsigned ChildNumber(ZDXmlElement& element, const char* name) {
  std::optional<std::string> text;
  if (!element.getValueWithName(name, text, true) || !text) return 0;
  return static_cast<unsigned>(ns::intValue(*text));
}

}  // namespace

ns::Ref<ZDPaginatedSeriesHeader> ZDPaginatedSeriesHeader::paginationHeaderWithXmlElement(ZDXmlElement& element) {
  auto header = ns::make<ZDPaginatedSeriesHeader>();
  header->currentOffset_ = ChildNumber(element, "current_offset");
  header->currentPage_ = ChildNumber(element, "current_page");
  header->totalPages_ = ChildNumber(element, "total_pages");
  header->perPage_ = ChildNumber(element, "per_page");
  // The total is read from "total_entries", the one child here whose name does not match its
  // field.
  header->totalObjects_ = ChildNumber(element, "total_entries");
  return header;
}

ns::Ref<ZDPaginatedSeriesHeader> ZDPaginatedSeriesHeader::paginationHeaderClonedFrom(
    const ZDPaginatedSeriesHeader* header) {
  if (header == nullptr) return nullptr;
  auto copy = ns::make<ZDPaginatedSeriesHeader>();
  // The copy is made field by field, so a field added to the class must be added here too, or
  // clones would carry its default.
  copy->currentOffset_ = header->currentOffset_;
  copy->currentPage_ = header->currentPage_;
  copy->totalPages_ = header->totalPages_;
  copy->perPage_ = header->perPage_;
  copy->totalObjects_ = header->totalObjects_;
  return copy;
}
