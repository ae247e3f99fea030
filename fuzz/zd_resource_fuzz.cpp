// Fuzz target: any bytes through the reply document builder and the resource reader, with a name
// map covering nested resources, nested lists of any depth and sections. The resources read are
// written with the resource writer and read back: writing what was read back must give the same
// text again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "tests/social/services/ZDTestResources.h"

namespace {

void CollectResources(const ZDPaginatedSeries& series, ZDResourceArray& out) {
  for (const ns::Ref<ns::Object>& object : series) {
    if (auto* resource = dynamic_cast<ZDResource*>(object.get())) {
      out.emplace_back(resource);
    } else if (auto* section = dynamic_cast<ZDTableSectionDescription*>(object.get());
               section != nullptr && section->page() != nullptr) {
      CollectResources(*section->page(), out);
    }
  }
}

ZDResourceArray ReadResources(const std::string& xml, const ZDResourceNameMap& map) {
  auto document = ZDXmlDocument::xmlDocumentWithString(xml);
  ns::Ref<ZDPaginatedSeries> series = ZDResource::resourcesFromXml(*document, map);
  ZDResourceArray resources;
  CollectResources(*series, resources);
  return resources;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ZDPointer<ZDResourceNameMap> map = test_resources::MakeNameMap();
  const ZDResourceArray resources = ReadResources(std::string(reinterpret_cast<const char*>(data), size), *map);
  const std::string written = ZDResource::resourcesToXml(resources);
  const ZDResourceArray reread = ReadResources(written, *map);
  if (reread.size() != resources.size() || ZDResource::resourcesToXml(reread) != written) std::abort();
  return 0;
}
