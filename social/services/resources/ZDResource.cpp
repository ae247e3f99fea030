// ZDResource: the generic reader of replies into resources, driven by field maps and name maps.
#include "social/services/resources/ZDResource.h"

#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/core/serialization/ZDXmlElement.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDPaginatedSeriesHeader.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceClassRegistry.h"
#include "social/services/resources/ZDResourceDataMap.h"
#include "social/services/resources/ZDResourceNameMap.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "social/services/resources/ZDXmlResourceWriter.h"

namespace {

// The class of the server's notices; the UI framework registers it.
constexpr const char* kServerNotificationClassName = "ZDServerNotification";

// One reading of a document: the map, the notice class looked up once, and where notices go.
class DocumentReading {
 public:
  // Members are initialised in the order they are declared, so notificationClass_ must stay
  // declared before notificationName_, which asks it for its element name. The lookup also has a
  // lasting effect: made from a thread other than the main one, it closes the registry to new
  // classes.
  DocumentReading(const ZDResourceNameMap& map, ZDResourceArray& serverNotifications)
      : map_(map),
        notificationClass_(ZDResourceClassRegistry::sharedInstance().findClass(kServerNotificationClassName)),
        notificationName_(notificationClass_ != nullptr ? notificationClass_->getResourceName() : ""),
        serverNotifications_(serverNotifications) {}

  // A "resource_sections" reply to a series of section descriptions, any other to a series of resources.
  ns::Ref<ZDPaginatedSeries> series(ZDXmlDocument& document) {
    // The push is both the test and the entry. When it succeeds, the scope must be popped at the
    // end; when it fails, there is nothing to pop and page looks for a plain "resources" block.
    if (!document.pushNextUnreadScopeWithNameIfAvailable("resource_sections")) return page(document);
    ns::Ref<ZDPaginatedSeries> series = ZDPaginatedSeries::paginatedSeries();
    // Each successful push is matched by one pop, so the search for sections starts again from the
    // "resource_sections" scope.
    if (document.pushNextUnreadScopeWithNameIfAvailable("table_meta_data")) {
      series->setTableMetaDataObjects(ZDResource::parseNestedResourceArrayFromDocument(document, map_));
      document.popScope();
    }
    // Each pass takes the next unread section, so three sections give a series of three
    // descriptions, each with a page of its own.
    while (document.pushNextUnreadScopeWithNameIfAvailable("resource_section")) {
      series->addObject(section(document));
      document.popScope();
    }
    document.popScope();
    return series;
  }

 private:
  // The current "resource_section" scope to a section description (+parseSection:withMap:).
  ns::Ref<ZDTableSectionDescription> section(ZDXmlDocument& document) {
    ns::Ref<ZDTableSectionDescription> section = ns::make<ZDTableSectionDescription>();
    std::optional<std::string> title;
    document.nextValueAtCurrentScopeWithKey("name", title);
    section->setTitle(std::move(title));
    std::optional<std::string> identifier;
    document.nextValueAtCurrentScopeWithKey("identifier", identifier);
    section->setIdentifier(std::move(identifier));
    // A section's resources are read by the same code as a plain reply, so each section can have
    // its own header and table meta data, while its notices join the one list shared by the whole
    // reading.
    section->setPage(page(document));
    return section;
  }

  // One "resources" block of the current scope to a series (+pagintedSeriesFromXmlDocument:withMap:).
  ns::Ref<ZDPaginatedSeries> page(ZDXmlDocument& document) {
    ns::Ref<ZDPaginatedSeries> series = ZDPaginatedSeries::paginatedSeries();
    // This push and the pop after the loop are both unconditional and must stay paired, because
    // for a section the caller pops its own scope next.
    document.pushNextScope("resources");
    while (ZDXmlElement* element = document.readNextElement()) {
      // The fixed names are tested before the map, so meta data, a header or a registered notice
      // does not become a resource of the series even if the map knows its name. For example, a
      // header followed by two elements the map knows gives a series of two objects with its
      // header set.
      if (element->name() == "table_meta_data") {
        series->setTableMetaDataObjects(ZDResource::parseNestedResourceArrayFromElement(*element, map_));
      } else if (element->name() == ZDPaginatedSeriesHeader::getElementName()) {
        series->setHeader(ZDPaginatedSeriesHeader::paginationHeaderWithXmlElement(*element));
      } else if (notificationClass_ != nullptr && element->name() == notificationName_) {
        keepServerNotification(*element);
      } else if (ns::Ref<ZDResource> resource = ZDResource::parseResource(*element, map_)) {
        series->addObject(std::move(resource));
      }
    }
    document.popScope();
    return series;
  }

  // A notice the server attached to a reply is read with a map of its class alone, never into the series.
  void keepServerNotification(ZDXmlElement& element) {
    // With this map, a nested array inside the notice keeps only elements that are notices
    // themselves. A field with a class of its own is still built, since that path does not look
    // names up in the map.
    ZDPointer<ZDResourceNameMap> onlyNotices(new ZDResourceNameMap());
    onlyNotices->addResource(notificationName_, *notificationClass_);
    // The name was just added to the map, so null here means that the class made an object that is
    // not a ZDResource.
    if (ns::Ref<ZDResource> notification = ZDResource::parseResource(element, *onlyNotices)) {
      serverNotifications_.push_back(std::move(notification));
    } else {
      ZDLog("ZDResource: a server notice in the reply was dropped: it did not build a notice");
    }
  }

  // The map and the notice list are references to the caller's objects, so a reading must not
  // outlive them; resourcesFromXml uses it as a temporary within one statement.
  const ZDResourceNameMap& map_;
  const ZDResourceClass* notificationClass_;
  std::string notificationName_;
  ZDResourceArray& serverNotifications_;
};

}  // namespace

// The static object is made once, so its address can stand for the class. It does not override
// getDataMap, so populating an object that answers this class reports the missing override and
// keeps only the id.
const ZDResourceClass& ZDResource::resourceClass() const {
  static const ZDResourceClassOf<ZDResource> baseClass("ZDResource");
  return baseClass;
}

ns::Ref<ZDPaginatedSeries> ZDResource::resourcesFromXml(ZDXmlDocument& document, const ZDResourceNameMap& map,
                                                        ZDResourceArray& serverNotifications) {
  // Whoever reads the series drops a broken document whole, notices and all (a notice may itself be
  // cut): it is not turned into resources, which takes the main thread up to 100 ms at the bound.
  if (document.contents() == ZDXmlDocument::Contents::Broken) {
    ZDLog("ZDResource: a reply cut short or garbled is not read; its server notices are dropped");
    ns::Ref<ZDPaginatedSeries> series = ZDPaginatedSeries::paginatedSeries();
    // The contents are recorded here too, so the caller can tell this empty series from a reply
    // that had no resources.
    series->documentContents_ = document.contents();
    return series;
  }
  // Notices are gathered locally and appended once the reading is done, so those already in the
  // caller's list stay in front: two there and one new give three, with the new one last.
  ZDResourceArray notices;
  ns::Ref<ZDPaginatedSeries> series = DocumentReading(map, notices).series(document);
  series->documentContents_ = document.contents();
  serverNotifications.insert(serverNotifications.end(), notices.begin(), notices.end());
  return series;
}

ns::Ref<ZDPaginatedSeries> ZDResource::resourcesFromXml(ZDXmlDocument& document,
                                                        const ZDResourceNameMap& map) {
  ZDResourceArray serverNotifications;
  ns::Ref<ZDPaginatedSeries> series = resourcesFromXml(document, map, serverNotifications);
  // The notices go out after the whole reply is read but before the caller receives the series.
  showServerNotifications(serverNotifications);
  return series;
}

void ZDResource::showServerNotifications(const ZDResourceArray& notices) {
  // Most of the work is skipped for a reply without notices, which also avoids logging a drop of
  // zero notices when no centre is installed.
  if (notices.empty()) return;
  ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance();
  if (centre == nullptr) {
    ZDLog("ZDResource: %zu server notice(s) dropped: no notice centre is installed", notices.size());
    return;
  }
  for (const ns::Ref<ZDResource>& notice : notices) centre->showServerNotification(notice);
}

ZDResourceArray ZDResource::parseNestedResourceArrayFromDocument(ZDXmlDocument& document,
                                                                 const ZDResourceNameMap& map) {
  ZDResourceArray resources;
  resources.reserve(1);
  // Nothing is pushed or popped here: the caller enters the scope first and leaves it afterwards,
  // as the sections reading does for "table_meta_data".
  while (ZDXmlElement* element = document.readNextElement()) {
    if (ns::Ref<ZDResource> resource = parseResource(*element, map)) resources.push_back(std::move(resource));
  }
  return resources;
}

ZDResourceArray ZDResource::parseNestedResourceArrayFromElement(ZDXmlElement& element, const ZDResourceNameMap& map) {
  ZDResourceArray resources;
  resources.reserve(10);
  // Taking a child uses it up, so a second call on the same element finds nothing more.
  while (ZDXmlElement* child = element.dequeueNextUnreadChild()) {
    if (ns::Ref<ZDResource> resource = parseResource(*child, map)) resources.push_back(std::move(resource));
  }
  return resources;
}

ns::Ref<ZDResource> ZDResource::parseResource(ZDXmlElement& element, const ZDResourceNameMap& map) {
  const ZDResourceClass* resourceClass = map.getTypeNamed(element.name());
  return resourceClass != nullptr ? buildIdentifiedResource(element, *resourceClass, map) : nullptr;
}

ns::Ref<ZDResource> ZDResource::buildIdentifiedResource(ZDXmlElement& element, const ZDResourceClass& resourceClass,
                                                        const ZDResourceNameMap& map) {
  // The reference returned by createInstance lasts until the end of this statement, which keeps
  // the object alive until the new reference holds it. The cast gives null for a class whose
  // instances are not resources, and nothing is populated then.
  ns::Ref<ZDResource> resource(dynamic_cast<ZDResource*>(resourceClass.createInstance().get()));
  if (resource != nullptr) resource->populateFromXml(element, map);
  return resource;
}

void ZDResource::populateFromXml(ZDXmlElement& element, const ZDResourceNameMap& map) {
  std::optional<std::string> id;
  // The id is taken first and marked read, so the loop below does not meet it. A second "id" child
  // would go through the field map like any other.
  element.getValueWithName("id", id, true);
  // This is assigned even when no id was found, so populating a resource again from an element
  // without one clears the old id.
  resourceId_ = std::move(id);
  // resourceClass is virtual, so this is the field map of the object's own class although the code
  // runs in the base.
  const ZDResourceDataMap& dataMap = resourceClass().dataMap();
  while (ZDXmlElement* child = element.dequeueNextUnreadChild()) {
    const ZDResourceDataMap::FieldDescription* field = dataMap.getFieldDescription(child->name());
    if (field == nullptr) continue;
    ns::Value value;
    // The array flag is tested first: the classes in an array come from the children's names in
    // the name map, while a single nested resource takes the class given by the field, whatever
    // its element is called.
    if (field->isResourceArray) {
      value = ZDResourceDataMap::toValue(parseNestedResourceArrayFromElement(*child, map));
    } else if (field->resourceClass != nullptr) {
      if (ns::Ref<ZDResource> nested = buildIdentifiedResource(*child, *field->resourceClass, map))
        value = ns::Value(std::move(nested));
    } else {
      value = child->value().value_or("");
    }
    // The setter runs even when a nested resource could not be built, so it must accept a value
    // that holds no object. Plain text arrives unconverted: a child with text 120 reaches its
    // setter as the string "120", and a child without text as an empty string.
    field->setter(*this, value);
  }
}

// This goes through the array writer with a list of one, so a single resource and an array of one
// give the same text.
std::string ZDResource::toResourceArrayXml() { return resourcesToXml({ns::Ref<ZDResource>(this)}); }

std::string ZDResource::resourcesToXml(const ZDResourceArray& resources) {
  return ZDXmlResourceWriter::xmlStringFromResources(resources);
}
