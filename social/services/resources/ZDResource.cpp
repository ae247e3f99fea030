// ZDResource: the generic reader of replies into resources, driven by field maps and name maps.
#include "social/services/resources/ZDResource.h"

#include "platform/ns/runloop/RunLoop.h"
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

// Main thread.
void ShowNotice(ns::Ref<ZDResource> notification) {
  ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance();
  if (notification == nullptr || centre == nullptr) {
    ZDLog("ZDResource: a server notice in the reply was dropped: %s",
          centre == nullptr ? "no notice centre is installed" : "it did not build a notice");
    return;
  }
  centre->showServerNotification(std::move(notification));
}

// A notice the server attached to a reply goes to the notice centre, never into the series.
void ShowServerNotification(ZDXmlElement& element, const ZDResourceClass& notificationClass) {
  ZDPointer<ZDResourceNameMap> onlyNotices(new ZDResourceNameMap());
  onlyNotices->addResource(notificationClass.getResourceName(), notificationClass);
  ns::Ref<ZDResource> notification = ZDResource::parseResource(element, *onlyNotices);
  if (ns::RunLoop::isMainThread()) {
    ShowNotice(std::move(notification));
  } else {
    // Pushes are read on the presence thread; the notice centre lives on the main thread.
    ns::RunLoop::main().perform([notification = std::move(notification)]() mutable { ShowNotice(std::move(notification)); });
  }
}

}  // namespace

const ZDResourceClass& ZDResource::resourceClass() const {
  static const ZDResourceClassOf<ZDResource> baseClass("ZDResource");
  return baseClass;
}

ns::Ref<ZDPaginatedSeries> ZDResource::resourcesFromXml(ZDXmlDocument& document, const ZDResourceNameMap& map) {
  if (!document.pushNextUnreadScopeWithNameIfAvailable("resource_sections"))
    return pagintedSeriesFromXmlDocument(document, map);
  ns::Ref<ZDPaginatedSeries> series = ZDPaginatedSeries::paginatedSeries();
  if (document.pushNextUnreadScopeWithNameIfAvailable("table_meta_data")) {
    series->setTableMetaDataObjects(parseNestedResourceArrayFromDocument(document, map));
    document.popScope();
  }
  while (document.pushNextUnreadScopeWithNameIfAvailable("resource_section")) {
    series->addObject(parseSection(document, map));
    document.popScope();
  }
  document.popScope();
  return series;
}

ns::Ref<ZDTableSectionDescription> ZDResource::parseSection(ZDXmlDocument& document, const ZDResourceNameMap& map) {
  ns::Ref<ZDTableSectionDescription> section = ns::make<ZDTableSectionDescription>();
  std::optional<std::string> title;
  document.nextValueAtCurrentScopeWithKey("name", title);
  section->setTitle(std::move(title));
  std::optional<std::string> identifier;
  document.nextValueAtCurrentScopeWithKey("identifier", identifier);
  section->setIdentifier(std::move(identifier));
  section->setPage(pagintedSeriesFromXmlDocument(document, map));
  return section;
}

ns::Ref<ZDPaginatedSeries> ZDResource::pagintedSeriesFromXmlDocument(ZDXmlDocument& document,
                                                                     const ZDResourceNameMap& map) {
  ns::Ref<ZDPaginatedSeries> series = ZDPaginatedSeries::paginatedSeries();
  const ZDResourceClass* notificationClass =
      ZDResourceClassRegistry::sharedInstance().findClass(kServerNotificationClassName);
  const std::string notificationName = notificationClass != nullptr ? notificationClass->getResourceName() : "";
  document.pushNextScope("resources");
  while (ZDXmlElement* element = document.readNextElement()) {
    if (element->name() == "table_meta_data") {
      series->setTableMetaDataObjects(parseNestedResourceArrayFromElement(*element, map));
    } else if (element->name() == ZDPaginatedSeriesHeader::getElementName()) {
      series->setHeader(ZDPaginatedSeriesHeader::paginationHeaderWithXmlElement(*element));
    } else if (notificationClass != nullptr && element->name() == notificationName) {
      ShowServerNotification(*element, *notificationClass);
    } else if (ns::Ref<ZDResource> resource = parseResource(*element, map)) {
      series->addObject(std::move(resource));
    }
  }
  document.popScope();
  return series;
}

ZDResourceArray ZDResource::parseNestedResourceArrayFromDocument(ZDXmlDocument& document,
                                                                 const ZDResourceNameMap& map) {
  ZDResourceArray resources;
  resources.reserve(1);
  while (ZDXmlElement* element = document.readNextElement()) {
    if (ns::Ref<ZDResource> resource = parseResource(*element, map)) resources.push_back(std::move(resource));
  }
  return resources;
}

ZDResourceArray ZDResource::parseNestedResourceArrayFromElement(ZDXmlElement& element, const ZDResourceNameMap& map) {
  ZDResourceArray resources;
  resources.reserve(10);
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
  ns::Ref<ZDResource> resource(dynamic_cast<ZDResource*>(resourceClass.createInstance().get()));
  if (resource != nullptr) resource->populateFromXml(element, map);
  return resource;
}

void ZDResource::populateFromXml(ZDXmlElement& element, const ZDResourceNameMap& map) {
  std::optional<std::string> id;
  element.getValueWithName("id", id, true);
  resourceId_ = std::move(id);
  const ZDResourceDataMap& dataMap = resourceClass().dataMap();
  while (ZDXmlElement* child = element.dequeueNextUnreadChild()) {
    const ZDResourceDataMap::FieldDescription* field = dataMap.getFieldDescription(child->name());
    if (field == nullptr) continue;
    ns::Value value;
    if (field->isResourceArray) {
      value = ZDResourceDataMap::toValue(parseNestedResourceArrayFromElement(*child, map));
    } else if (field->resourceClass != nullptr) {
      if (ns::Ref<ZDResource> nested = buildIdentifiedResource(*child, *field->resourceClass, map))
        value = ns::Value(std::move(nested));
    } else {
      value = child->value().value_or("");
    }
    field->setter(*this, value);
  }
}

std::string ZDResource::toResourceArrayXml() { return resourcesToXml({ns::Ref<ZDResource>(this)}); }

std::string ZDResource::resourcesToXml(const ZDResourceArray& resources) {
  return ZDXmlResourceWriter::xmlStringFromResources(resources);
}
