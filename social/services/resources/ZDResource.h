// ZDResource: the base of every server object (a user, a high score, an achievement ...), known by
// the server's id, and the generic reader that turns a reply document into a paginated series of
// resources through each class's field map and the service's name map, with no class-specific
// parsing code. Reading never fails: unknown elements and fields are skipped, and a resource keeps
// whatever setters ran before the reply ended; the series says whether its document was whole.
//
// Threads: the reader runs on any thread (the presence thread reads pushes), over a document and
// resources that thread alone uses; the class registry, the services' name maps and the classes'
// field maps it consults are shared and read-only once built. A resource belongs to one thread at a
// time: the one that reads it, then the main thread once handed over. Showing server notices, and
// the writer, are main-thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDPaginatedSeries;
class ZDResource;
class ZDResourceClass;
class ZDResourceNameMap;
class ZDXmlDocument;
class ZDXmlElement;

using ZDResourceArray = std::vector<ns::Ref<ZDResource>>;

class ZDResource : public ns::Object {
 public:
  ZDResource() = default;
  // A resource with that id (-initWithId:).
  explicit ZDResource(std::optional<std::string> resourceId) : resourceId_(std::move(resourceId)) {}

  // The server's id, from the child element "id"; nil when the resource has none.
  const std::optional<std::string>& resourceId() const { return resourceId_; }
  void setResourceId(std::optional<std::string> resourceId) { resourceId_ = std::move(resourceId); }

  // The object's class; every resource class overrides it with its own class object.
  virtual const ZDResourceClass& resourceClass() const;

  // A reply to a series (+resourcesFromXml:withMap:), on any thread: a "resource_sections" reply gives
  // a series of section descriptions, any other a series of resources (documentContents tells
  // whether the document was whole, empty or broken; a broken one gives an empty series, with a log
  // line). A server notice among the resources ("server_notification", once its class is registered)
  // is not part of the series: it is appended to serverNotifications.
  static ns::Ref<ZDPaginatedSeries> resourcesFromXml(ZDXmlDocument& document, const ZDResourceNameMap& map,
                                                     ZDResourceArray& serverNotifications);
  // The same on the main thread, where the server notices then go to the notice centre.
  static ns::Ref<ZDPaginatedSeries> resourcesFromXml(ZDXmlDocument& document, const ZDResourceNameMap& map);
  // Main thread: hands each server notice to the notice centre; without one installed they are
  // dropped with a log line.
  static void showServerNotifications(const ZDResourceArray& notices);
  // The resources among the elements read from the current scope, or among the element's unread
  // children; elements the map does not know are left out.
  static ZDResourceArray parseNestedResourceArrayFromDocument(ZDXmlDocument& document, const ZDResourceNameMap& map);
  static ZDResourceArray parseNestedResourceArrayFromElement(ZDXmlElement& element, const ZDResourceNameMap& map);
  // The resource the element stands for in the map, or null for a name the map does not know.
  static ns::Ref<ZDResource> parseResource(ZDXmlElement& element, const ZDResourceNameMap& map);
  // A new instance of the class populated from the element; null when the class does not make resources.
  static ns::Ref<ZDResource> buildIdentifiedResource(ZDXmlElement& element, const ZDResourceClass& resourceClass,
                                                     const ZDResourceNameMap& map);
  // Takes the id from the first unread "id" child (nil when there is none), then hands every other
  // unread child to the setter its name maps to in the class's field map, in document order.
  void populateFromXml(ZDXmlElement& element, const ZDResourceNameMap& map);

  // The XML text of this resource alone, or of an array, in the form the reader reads back.
  std::string toResourceArrayXml();
  static std::string resourcesToXml(const ZDResourceArray& resources);

 protected:
  ~ZDResource() override = default;

 private:
  std::optional<std::string> resourceId_;
};
