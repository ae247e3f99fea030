// ZDXmlResourceWriter: turns resources back into the XML the server sends ("resources" holding one
// element per resource), from the same field maps that drive reading, so that the reader can read
// them again later (a stored challenge file, for one). Every field with a getter is written under
// its element name; fields without one are not.
#pragma once

#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/services/resources/ZDResource.h"
#include "social/services/resources/ZDXmlResourceNode.h"

class ZDXmlResourceWriter : public ns::Object {
 public:
  // The XML text of the resources (+xmlStringFromResources:).
  static std::string xmlStringFromResources(const ZDResourceArray& resources);
  // A writer whose node tree is built at once (+xmlWriterWithResources:, -initWithResources:).
  static ns::Ref<ZDXmlResourceWriter> xmlWriterWithResources(const ZDResourceArray& resources);
  explicit ZDXmlResourceWriter(const ZDResourceArray& resources);

  // The declaration and the "resources" element.
  std::string createXmlAsString() const { return rootNode_->toXmlString(); }

  // One node per resource, keyed by its class's element name.
  static ZDXmlResourceNode::Children buildNodesFromResources(const ZDResourceArray& resources);
  // The node of one resource: the leaf "id", then each field with a getter in map order: a nested
  // list as a node of its resources' nodes, a nested resource as its node (left out when nil), a
  // text as a leaf (empty for nil).
  static ns::Ref<ZDXmlResourceNode> buildNodeFromResource(const ZDResource& resource, std::string key);

 private:
  ~ZDXmlResourceWriter() override = default;

  ns::Ref<ZDXmlResourceNode> rootNode_;
};
