// Paginated series and their headers.
#include "social/services/resources/ZDPaginatedSeries.h"

#include <gtest/gtest.h>

#include "social/core/serialization/ZDXmlDocument.h"

namespace {

// The id is all that tells these resources apart, and the tests compare nothing else.
ns::Ref<ZDResource> Resource(const char* id) { return ns::make<ZDResource>(std::optional<std::string>(id)); }

ns::Ref<ZDPaginatedSeriesHeader> Header(unsigned page, unsigned pages) {
  auto header = ns::make<ZDPaginatedSeriesHeader>();
  header->setCurrentPage(page);
  header->setTotalPages(pages);
  return header;
}

TEST(ZDPaginatedSeries, NewSeriesHasNoStatusHeaderMetadataOrObjects) {
  auto series = ZDPaginatedSeries::paginatedSeries();
  // -1 stands for no response yet, which no HTTP status can be confused with.
  EXPECT_EQ(series->httpResponseStatusCode(), -1);
  EXPECT_EQ(series->header(), nullptr);
  EXPECT_FALSE(series->tableMetaDataObjects().has_value());
  EXPECT_EQ(series->count(), 0u);
  // An index past the end answers null and does not throw.
  EXPECT_EQ(series->objectAtIndex(0), nullptr);
}

TEST(ZDPaginatedSeries, SetObjectsClearsTheHeader) {
  auto series = ZDPaginatedSeries::paginatedSeriesWithObject(Resource("1"));
  series->setHeader(Header(1, 2));
  // Replacing the objects drops the header set just before, so a caller who wants one has to set
  // it after the objects.
  series->setObjects({Resource("2"), Resource("3")});
  EXPECT_EQ(series->header(), nullptr);
  EXPECT_EQ(series->count(), 2u);
}

TEST(ZDPaginatedSeries, AddPrependAndIterateInOrder) {
  auto series = ZDPaginatedSeries::paginatedSeriesFromArray({Resource("2")});
  series->addObject(Resource("3"));
  series->prependObject(Resource("1"));
  std::string ids;
  // The cast to a reference throws if an element is not a ZDResource, so a wrong type fails the
  // test and is not skipped.
  for (const ns::Ref<ns::Object>& object : *series) ids += *dynamic_cast<ZDResource&>(*object).resourceId();
  EXPECT_EQ(ids, "123");
}

TEST(ZDPaginatedSeries, CopyTakesObjectsAndAClonedHeaderOnly) {
  auto original = ZDPaginatedSeries::paginatedSeriesWithObject(Resource("1"));
  original->setHeader(Header(2, 5));
  original->setTableMetaDataObjects(ZDResourceArray{Resource("9")});
  original->setHttpResponseStatusCode(200);
  auto copy = ZDPaginatedSeries::paginatedSeriesFromSeries(*original);
  // Both changes come after the copying: the original now has two objects and page 3, while the
  // copy must still show one object and page 2.
  original->addObject(Resource("2"));
  original->header()->setCurrentPage(3);

  EXPECT_EQ(copy->count(), 1u);
  ASSERT_NE(copy->header(), nullptr);
  EXPECT_NE(copy->header(), original->header());
  EXPECT_EQ(copy->header()->currentPage(), 2u);
  EXPECT_EQ(copy->header()->totalPages(), 5u);
  EXPECT_FALSE(copy->tableMetaDataObjects().has_value());
  EXPECT_EQ(copy->httpResponseStatusCode(), -1);
  // A series without a header can therefore be copied without a check of its own.
  EXPECT_EQ(ZDPaginatedSeriesHeader::paginationHeaderClonedFrom(nullptr), nullptr);
}

TEST(ZDPaginatedSeriesHeader, LastPageLoaded) {
  struct Case {
    unsigned page, pages;
    bool last;
  };
  // The current page only has to reach the total: 0 of 0 counts as loaded, and so does 3 of 2, a
  // page beyond the end.
  for (const Case& c : {Case{0, 0, true}, Case{1, 2, false}, Case{2, 2, true}, Case{3, 2, true}})
    EXPECT_EQ(Header(c.page, c.pages)->isLastPageLoaded(), c.last) << c.page << " of " << c.pages;
}

TEST(ZDPaginatedSeriesHeader, ReadsFirstUnreadChildrenAndZeroForMissingOnes) {
  // The text covers three cases: current_page occurs twice, per_page is not a number, and
  // total_pages and the offset are absent. The last two cases both read as 0.
  auto document = ZDXmlDocument::xmlDocumentWithString(
      "<pagination_header><current_page>4</current_page><current_page>9</current_page>"
      "<per_page>x</per_page><total_entries>12</total_entries></pagination_header>");
  // Reading a field marks its element as read in the document, so the element passed in is changed
  // by this call.
  auto header = ZDPaginatedSeriesHeader::paginationHeaderWithXmlElement(*document->documentRoot());
  EXPECT_EQ(header->currentPage(), 4u);
  EXPECT_EQ(header->totalPages(), 0u);
  EXPECT_EQ(header->currentOffset(), 0u);
  EXPECT_EQ(header->perPage(), 0u);
  EXPECT_EQ(header->totalObjects(), 12u);
  // The first current_page was taken; the second is still unread.
  EXPECT_EQ(document->documentRoot()->dequeueNextUnreadChild()->value(), "9");
}

}  // namespace
