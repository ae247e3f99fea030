// Reading a 5 MB reply of 10,000 resources with 20 text fields each into a paginated series (reply
// document, then resources through the field map), side by side with libexpat building the same
// element tree (name, text and children per element) from the same bytes.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResource.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"
#include "social/services/resources/ZDResourceNameMap.h"

namespace {

constexpr int kResources = 10000;
constexpr int kFields = 20;

// Pads to two digits, so 3 gives "f03" and 12 gives "f12". The reply and the field map both take
// their names from here, which keeps them matching.
std::string FieldName(int index) { return (index < 10 ? "f0" : "f") + std::to_string(index); }

class BenchResource : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }
  // The field index is a template argument because a setter receives only the value; each N yields
  // a separate member function of the same signature for the map.
  template <int N>
  void setField(const std::string& value) {
    fields_[N] = value;
  }
  // The index must lie in 0 to kFields - 1; it is not checked.
  const std::string& field(int index) const { return fields_[static_cast<size_t>(index)]; }

 private:
  std::array<std::string, kFields> fields_;
};

class BenchResourceClass final : public ZDResourceClassOf<BenchResource> {
 public:
  BenchResourceClass() : ZDResourceClassOf("BenchResource") {}
  std::string getResourceName() const override { return "bench_resource"; }
  const ZDResourceDataMap& getDataMap() const override {
    // Built on the first call and shared afterwards, so the map is not rebuilt for each resource.
    static const ZDPointer<ZDResourceDataMap> map = [] {
      ZDPointer<ZDResourceDataMap> fields(new ZDResourceDataMap());
      // The fold expands to one addField call per index, from "f00" with setField<0> to "f19" with
      // setField<19>.
      [&]<int... N>(std::integer_sequence<int, N...>) {
        (fields->addField(FieldName(N), &BenchResource::setField<N>), ...);
      }(std::make_integer_sequence<int, kFields>());
      return fields;
    }();
    return *map;
  }
  ZDService* getService() const override { return nullptr; }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }
};

// Defined after BenchResourceClass, since the static instance needs that type complete. The
// reference stays valid until program exit.
const ZDResourceClass& BenchResource::Class() {
  static const BenchResourceClass instance;
  return instance;
}

// About 5 MB: a pagination header, then the resources, each with an id and 20 fields of text (some
// with entity references), one element a line.
const std::string& Reply() {
  static const std::string reply = [] {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources>\n  <pagination_header>"
                      "<current_page>1</current_page><total_pages>1</total_pages></pagination_header>\n";
    for (int i = 0; i < kResources; ++i) {
      out += "<bench_resource>\n<id>" + std::to_string(100000 + i) + "</id>\n";
      for (int f = 0; f < kFields; ++f) {
        // Fields 3, 10 and 17 carry an entity, so decoding is exercised in 3 of 20 fields. The
        // number is unique per field: resource 2, field 5 gives 45.
        out += "<" + FieldName(f) + ">" + (f % 7 == 3 ? "Fish &amp; chips " : "value ") +
               std::to_string(i * kFields + f) + "</" + FieldName(f) + ">\n";
      }
      out += "</bench_resource>\n";
    }
    out += "</resources>\n";
    return out;
  }();
  return reply;
}

void BM_ZDResourceSeries(benchmark::State& state) {
  ZDPointer<ZDResourceNameMap> map(new ZDResourceNameMap());
  // The name must equal the element name in the reply, as it selects the class for each element.
  map->addResource("bench_resource", BenchResource::Class());
  const std::string& reply = Reply();
  size_t count = 0;
  for (auto _ : state) {
    auto document = ZDXmlDocument::xmlDocumentWithString(reply);
    ns::Ref<ZDPaginatedSeries> series = ZDResource::resourcesFromXml(*document, *map);
    count = series->count();
    benchmark::DoNotOptimize(series.get());
  }
  // The pagination header must not count as a resource, so exactly 10,000 are expected.
  if (count != kResources) state.SkipWithError("wrong number of resources");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
  state.counters["reply_MB"] = static_cast<double>(reply.size()) / 1e6;
}

// Times the document step alone; the difference from the series benchmark is the cost of turning
// elements into resources.
void BM_ZDXmlDocumentOnly(benchmark::State& state) {
  const std::string& reply = Reply();
  for (auto _ : state) {
    auto document = ZDXmlDocument::xmlDocumentWithString(reply);
    benchmark::DoNotOptimize(document->documentRoot());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}

// Children are held by pointer so that an element keeps its address when its parent's vector
// grows; the stack of open elements relies on that.
struct ExpatElement {
  std::string name;
  std::string text;
  std::vector<std::unique_ptr<ExpatElement>> children;
};

// The stack starts with a nameless root, so the document element has a parent too. It points into
// the object itself, so a tree must not be copied or moved.
struct ExpatTree {
  ExpatElement root;
  std::vector<ExpatElement*> open{&root};
};

void ExpatStart(void* data, const XML_Char* name, const XML_Char**) {
  auto* tree = static_cast<ExpatTree*>(data);
  auto element = std::make_unique<ExpatElement>();
  element->name = name;
  // Taken before the move below empties the owning pointer.
  ExpatElement* raw = element.get();
  tree->open.back()->children.push_back(std::move(element));
  tree->open.push_back(raw);
}

void ExpatEnd(void* data, const XML_Char*) { static_cast<ExpatTree*>(data)->open.pop_back(); }

// Expat may deliver one text in several pieces, for instance around an entity, and without a
// terminating zero, hence the append with a length.
void ExpatText(void* data, const XML_Char* text, int length) {
  static_cast<ExpatTree*>(data)->open.back()->text.append(text, static_cast<size_t>(length));
}

void BM_ExpatElementTree(benchmark::State& state) {
  const std::string& reply = Reply();
  size_t count = 0;
  for (auto _ : state) {
    ExpatTree tree;
    XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
    XML_SetUserData(parser, &tree);
    XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
    XML_SetCharacterDataHandler(parser, ExpatText);
    if (XML_Parse(parser, reply.data(), static_cast<int>(reply.size()), XML_TRUE) != XML_STATUS_OK)
      state.SkipWithError("expat parse failed");
    XML_ParserFree(parser);
    // The first child of the nameless root is <resources>; its children are the pagination header
    // and the resources.
    count = tree.root.children.empty() ? 0 : tree.root.children.front()->children.size();
    benchmark::DoNotOptimize(tree.root.children.data());
  }
  // 10,000 resources plus the pagination header make 10,001.
  if (count != kResources + 1) state.SkipWithError("wrong number of elements");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}

BENCHMARK(BM_ZDResourceSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZDXmlDocumentOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpatElementTree)->Unit(benchmark::kMillisecond);

}  // namespace
