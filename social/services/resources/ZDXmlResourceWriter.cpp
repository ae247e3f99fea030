// ZDXmlResourceWriter: the node tree of resources, built from their classes' field maps.
#include "social/services/resources/ZDXmlResourceWriter.h"

#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

// Builds a complete node tree from the resources and then prints it. The constructor makes the
// root, buildNodesFromResources makes a node for each resource, and buildNodeFromResource goes
// back into both for nested resources and lists. The getters run while the tree is built, so the
// text shows the resources as they were at that moment.
std::string ZDXmlResourceWriter::xmlStringFromResources(const ZDResourceArray& resources) {
  return xmlWriterWithResources(resources)->createXmlAsString();
}

ns::Ref<ZDXmlResourceWriter> ZDXmlResourceWriter::xmlWriterWithResources(const ZDResourceArray& resources) {
  return ns::make<ZDXmlResourceWriter>(resources);
}

ZDXmlResourceWriter::ZDXmlResourceWriter(const ZDResourceArray& resources)
    : rootNode_(ZDXmlResourceNode::nodeWithKey("resources", buildNodesFromResources(resources))) {}

ZDXmlResourceNode::Children ZDXmlResourceWriter::buildNodesFromResources(const ZDResourceArray& resources) {
  ZDXmlResourceNode::Children nodes;
  nodes.reserve(resources.size());
  for (const ns::Ref<ZDResource>& resource : resources) {
    // Null entries are skipped, so there may be fewer nodes than resources.
    if (resource != nullptr)
      nodes.push_back(buildNodeFromResource(*resource, resource->resourceClass().getResourceName()));
  }
  return nodes;
}

// The recursion ends only where no nested resource is left, so resources must not lead back to
// themselves through their getters. The caller chooses the key: a list uses the class's own name,
// a nested field its element name.
ns::Ref<ZDXmlResourceNode> ZDXmlResourceWriter::buildNodeFromResource(const ZDResource& resource, std::string key) {
  ZDXmlResourceNode::Children children;
  children.push_back(ZDXmlResourceNode::nodeWithKey("id", resource.resourceId()));
  for (const ZDResourceDataMap::FieldDescription& field : resource.resourceClass().dataMap().fields()) {
    if (!field.getter) continue;
    const ns::Value value = field.getter(resource);
    // The flag has to be asked first, since a list field has no resourceClass and would otherwise
    // be written as text.
    if (field.isResourceArray) {
      children.push_back(ZDXmlResourceNode::nodeWithKey(
          field.elementName, buildNodesFromResources(ZDResourceDataMap::toResourceArray(value))));
    } else if (field.resourceClass != nullptr) {
      // A nil nested resource is left out, so that reading the text back leaves the field nil.
      if (ns::Ref<ZDResource> nested = value.objectAs<ZDResource>())
        children.push_back(buildNodeFromResource(*nested, field.elementName));
    } else {
      // Number getters already answer text (see textGetter), so a null here means nil, not a
      // number.
      const std::string* text = value.string();
      children.push_back(ZDXmlResourceNode::nodeWithKey(
          field.elementName, text != nullptr ? std::optional<std::string>(*text) : std::nullopt));
    }
  }
  return ZDXmlResourceNode::nodeWithKey(std::move(key), std::move(children));
}
