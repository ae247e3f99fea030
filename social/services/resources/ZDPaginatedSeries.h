// ZDPaginatedSeries: what every successful service call hands its caller: the objects of one reply
// page in reply order (resources, or section descriptions for a sectioned reply), the page's
// pagination header, the reply's table metadata resources and the reply's HTTP status. Iterating
// a series visits its objects in order. A series belongs to one thread at a time: the reader's,
// then the main thread's once handed over.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/resources/ZDPaginatedSeriesHeader.h"
#include "social/services/resources/ZDResource.h"

class ZDPaginatedSeries : public ns::Object {
 public:
  using Objects = std::vector<ns::Ref<ns::Object>>;

  ZDPaginatedSeries();

  // An empty series (status -1, no header, no metadata), one with one object, one with an array's
  // objects, and one with a copy of another's objects and a clone of its header (metadata and
  // status are not copied).
  static ns::Ref<ZDPaginatedSeries> paginatedSeries();
  static ns::Ref<ZDPaginatedSeries> paginatedSeriesWithObject(ns::Ref<ns::Object> object);
  static ns::Ref<ZDPaginatedSeries> paginatedSeriesFromArray(const Objects& objects);
  static ns::Ref<ZDPaginatedSeries> paginatedSeriesFromSeries(const ZDPaginatedSeries& other);

  size_t count() const { return objects_.size(); }
  // The object at index; null for an index at or past the end.
  ns::Ref<ns::Object> objectAtIndex(size_t index) const;
  void addObject(ns::Ref<ns::Object> object) { objects_.push_back(std::move(object)); }
  void prependObject(ns::Ref<ns::Object> object);

  const Objects& objects() const { return objects_; }
  // Replaces the objects and clears the header (the old header described other objects).
  void setObjects(Objects objects);

  ZDPaginatedSeriesHeader* header() const { return header_.get(); }
  void setHeader(ns::Ref<ZDPaginatedSeriesHeader> header) { header_ = std::move(header); }
  const std::optional<ZDResourceArray>& tableMetaDataObjects() const { return tableMetaDataObjects_; }
  void setTableMetaDataObjects(std::optional<ZDResourceArray> objects) { tableMetaDataObjects_ = std::move(objects); }
  int httpResponseStatusCode() const { return httpResponseStatusCode_; }
  void setHttpResponseStatusCode(int status) { httpResponseStatusCode_ = status; }
  // What the document the reader made this series of held (ZDResource::resourcesFromXml); nothing
  // for a series made any other way. A series read from a broken document holds what came before
  // the fault; one read from an empty document holds nothing.
  const std::optional<ZDXmlDocument::Contents>& documentContents() const { return documentContents_; }
  // True only for a series the reader made of a whole document.
  bool isFromWholeDocument() const { return documentContents_ == ZDXmlDocument::Contents::Whole; }
  // True only for a series the reader made of a broken document (cut short or garbled).
  bool isFromBrokenDocument() const { return documentContents_ == ZDXmlDocument::Contents::Broken; }

  Objects::const_iterator begin() const { return objects_.begin(); }
  Objects::const_iterator end() const { return objects_.end(); }

 private:
  ~ZDPaginatedSeries() override = default;

  Objects objects_;
  ns::Ref<ZDPaginatedSeriesHeader> header_;
  std::optional<ZDResourceArray> tableMetaDataObjects_;
  int httpResponseStatusCode_ = -1;
  // Set by the reader alone.
  friend class ZDResource;
  std::optional<ZDXmlDocument::Contents> documentContents_;
};
