// Loading a page of 1,000 and of 100,000 rows through the table framework (a paged page: sections
// from the series, cells chosen by resource class, heights measured by the cells for the rows in
// view and estimated for the others, backgrounds configured, then the rows in view made) against the
// same rows in a bare ui table with fixed heights and plain cells. The clock runs from the reply
// read (the series in hand) to the first screen. Compare the two times as a ratio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/plat/files/Paths.h"
#include "platform/ui/drawing/PngEncoder.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/tables/TableViewController.h"
#include "social/core/views/ZDImageCache.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/resources/ZDResource.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

namespace {

class BenchUser final : public ZDResource {
 public:
  static const ZDResourceClass& Class() {
    static const ZDResourceClassDefinition<BenchUser> instance("BenchUser", "user", std::nullopt, nullptr,
                                                               [](ZDResourceDataMap&) {});
    return instance;
  }
  const ZDResourceClass& resourceClass() const override { return Class(); }
  std::string name;
};

// Resources given to cells that measure heights, over all pages made.
long long heightHelperCalls = 0;

class BenchUserCell final : public ZDTableCellHelper {
 public:
  BenchUserCell() { setFrame(ui::Rect{{0, 0}, {320, 44}}); }
  void onResourceChanged(ns::Object* resource) override {
    if (isHeightHelper()) ++heightHelperCalls;
    if (auto* user = dynamic_cast<BenchUser*>(resource)) textLabel().setText(user->name);
  }
};

class BenchPage final : public ZDTableSequenceControllerHelper {
 public:
  void load(ns::Ref<ZDPaginatedSeries> series) { onDataLoadedWrapper(std::move(series), false); }
  void populateResourceMap(ZDResourceControllerMap& map) override {
    map.addResource(BenchUser::Class(), "BenchUser");
  }
  void doIndexActionWithPage(int, const ZDDelegate&, const ZDDelegate&) override {}
  std::string getNoDataFoundMessage() override { return "None"; }
};

// The bare table: fixed row height, one plain cell per row, reused by identifier.
class BareTable final : public ui::TableViewController {
 public:
  std::vector<std::string> names;
  int tableViewNumberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(names.size()); }
  ns::Ref<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                            const ui::IndexPath& path) override {
    ns::Ref<ui::TableViewCell> cell = table.dequeueReusableCellWithIdentifier("user");
    if (!cell) cell = ns::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, std::string("user"));
    cell->textLabel().setText(names[static_cast<size_t>(path.row)]);
    return cell;
  }
};

ns::Ref<ZDPaginatedSeries> users(int rows) {
  auto series = ZDPaginatedSeries::paginatedSeries();
  for (int id = 1; id <= rows; ++id) {
    auto user = ns::make<BenchUser>();
    user->setResourceId(std::to_string(id));
    user->name = "Player " + std::to_string(id);
    series->addObject(user);
  }
  return series;
}

// A bundle holding the cell backgrounds, as the client's bundle does.
void makeBundle() {
  const std::filesystem::path bundle = std::filesystem::temp_directory_path() / "ZDTablePageLoadBench";
  std::filesystem::create_directories(bundle);
  std::ofstream(bundle / "Info.json") << R"({"CFBundleIdentifier": "com.example.freekick"})";
  ui::DecodedImage pixels{320, 44, std::vector<std::uint8_t>(320 * 44 * 4, 200)};
  const std::optional<ns::Data> png = ui::encodePng(pixels);
  for (const char* name :
       {"ZDTableCellDefaultBackground.png", "ZDTableCellDefaultBackgroundOdd.png",
        "ZDTableCellDefaultBackgroundSelected.png", "ZDTableCellDefaultBackgroundOddSelected.png"}) {
    std::ofstream(bundle / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
  }
  plat::Paths::setBundleRoot(bundle);
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  makeBundle();
  ZDRegisterUserInterface();
  // The running client's image cache: backgrounds are looked up once, as on the device.
  ZDImageCache::initializeCache();
  ZDControllerLoader::setClassNamePrefix("ZD");
  ui::ClassRegistry::registerClass<BenchUserCell>("ZDBenchUserCell", "UITableViewCell");
}

void BM_FrameworkPage(benchmark::State& state) {
  setUp();
  ns::Ref<ZDPaginatedSeries> series = users(static_cast<int>(state.range(0)));
  heightHelperCalls = 0;
  for (auto _ : state) {
    auto page = ns::make<BenchPage>();
    page->view();
    page->load(ZDPaginatedSeries::paginatedSeriesFromSeries(*series));
    state.counters["cells shown"] = static_cast<double>(page->tableView().visibleCells().size());
  }
  // A measured row gives its resource to the measuring cell twice.
  state.counters["rows measured"] =
      static_cast<double>(heightHelperCalls) / 2.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameworkPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BareTable(benchmark::State& state) {
  setUp();
  std::vector<std::string> names;
  for (int id = 1; id <= state.range(0); ++id) names.push_back("Player " + std::to_string(id));
  for (auto _ : state) {
    auto table = ns::make<BareTable>();
    table->names = names;
    table->tableView().setRowHeight(44);
    table->tableView().reloadData();
    state.counters["cells shown"] = static_cast<double>(table->tableView().visibleCells().size());
  }
}
BENCHMARK(BM_BareTable)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
