// Table pages and cells for the table framework's suites: a paged page of test users whose every
// overridable the tests may set, cells that record the resources they are given, and replies of
// users with a pagination header.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/interface/ClassRegistry.h"
#include "social/dashboard/tables/ZDTableCellHelperActionCell.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/requests/ZDService.h"
#include "tests/social/services/ZDTestResources.h"

namespace table_test {

// What a user cell was given: its row's user name ("" for none) and whether it measured heights.
struct CellCall {
  std::string name;
  bool heightHelper;
};

inline std::vector<CellCall>& cellCalls() {
  // A static local of an inline function is one object across the files that include this header.
  // It outlives a test, so suites clear it before they start.
  static std::vector<CellCall> calls;
  return calls;
}

inline std::string nameOf(const ns::Object* resource) {
  // The cast gives null for a null pointer as well as for another type, so both read as "", the
  // same as a user without a name. Callers can pass a cell's resource unchecked.
  auto* user = dynamic_cast<const test_resources::TestUser*>(resource);
  return user != nullptr ? user->name().value_or("") : "";
}

class UserCell : public ZDTableCellHelper {
 public:
  UserCell() { setFrame(ui::Rect{{0, 0}, {320, 40}}); }
  void onResourceChanged(ns::Object* resource) override {
    // The height flag tells a cell that was filled for measuring from one filled for display, as
    // both come through here.
    cellCalls().push_back({nameOf(resource), isHeightHelper()});
    textLabel().setText(nameOf(resource));
  }
};

// Measured once: its height never changes.
class FixedUserCell final : public UserCell {
 public:
  bool hasConstantHeight() const override { return true; }
};

inline void registerCells() {
  // Pages ask for these cells by the middle of the name: "TestUser" finds ZDTestUserCell, and
  // "TestFixedUser" and "TestAction" work the same way. A rename here must be matched in the
  // pages.
  ui::ClassRegistry::registerClass<UserCell>("ZDTestUserCell", "UITableViewCell");
  ui::ClassRegistry::registerClass<FixedUserCell>("ZDTestFixedUserCell", "UITableViewCell");
  ui::ClassRegistry::registerClass<ZDTableCellHelperActionCell>("ZDTestActionCell", "UITableViewCell");
}

inline ns::Ref<test_resources::TestUser> user(int id, const std::string& name) {
  auto made = ns::make<test_resources::TestUser>();
  made->setResourceId(std::to_string(id));
  made->setName(name);
  return made;
}

// Users with ids first.., named "User <id>".
inline ns::Ref<ZDPaginatedSeries> usersSeries(int first, int count) {
  auto series = ZDPaginatedSeries::paginatedSeries();
  // The end is exclusive: first 26 and count 25 give ids 26 to 50, and a count of 0 gives an empty
  // series.
  for (int id = first; id < first + count; ++id) series->addObject(user(id, "User " + std::to_string(id)));
  return series;
}

// The numbers are stored as given and not checked against the items in the series, so a test can
// describe a list far larger than the one it builds. They are unsigned so that values up to
// 4294967295 fit.
inline void setHeader(ZDPaginatedSeries& series, unsigned page, unsigned perPage, unsigned totalPages,
                      unsigned total, unsigned offset = 0) {
  auto header = ns::make<ZDPaginatedSeriesHeader>();
  header->setCurrentPage(page);
  header->setPerPage(perPage);
  header->setTotalPages(totalPages);
  header->setTotalObjects(total);
  header->setCurrentOffset(offset);
  series.setHeader(header);
}

// The reply body of users first.. with a pagination header when totalPages is set.
inline std::string usersReply(int first, int count, std::optional<int> page = std::nullopt, int perPage = 0,
                              int totalPages = 0, int total = 0) {
  // Built as text so that a reply passes through the service's real XML parsing. A count of 0
  // leaves an empty resources element, which is the reply for nothing found.
  std::string body = "<?xml version=\"1.0\"?><resources>";
  for (int id = first; id < first + count; ++id) {
    body += "<user><id>" + std::to_string(id) + "</id><name>User " + std::to_string(id) + "</name></user>";
  }
  // The header depends on page alone. Without it the other three numbers are ignored and the page
  // sees a list that is not paginated.
  if (page) {
    body += "<pagination_header><current_page>" + std::to_string(*page) + "</current_page><per_page>" +
            std::to_string(perPage) + "</per_page><total_pages>" + std::to_string(totalPages) +
            "</total_pages><total_entries>" + std::to_string(total) + "</total_entries></pagination_header>";
  }
  return body + "</resources>";
}

// A paged page of users. The service, when set, answers its requests ("users.xml" with "page");
// otherwise the requests are only recorded and the test delivers replies itself.
class UsersPage : public ZDTableSequenceControllerHelper {
 public:
  // Not owned, so it must outlive the page's requests. Null switches the page to recording alone
  // and lets it take callbacks without being on a stack.
  ZDService* service = nullptr;
  // Serves both the resource map and streaming cells, so the two kinds of section show users in
  // the same cell.
  std::string cellName = "TestUser";
  std::vector<std::string> requests;  // "page N" or "offset N"
  // This and the flags below are returned as they are by the overrides, so a test sets them before
  // it shows the page.
  bool autoLoad = true;
  bool streaming = false;
  bool newContentAtBottom = false;
  bool alphabetical = false;
  bool editing = false;
  bool confirmDeletion = false;
  bool headerResource = false;
  // One value answers two questions: being set turns the refresh on, and its text is the
  // notification to listen for.
  std::optional<std::string> refreshNotification;
  std::optional<std::string> foreignTrailingCell;
  std::vector<std::string> headerResources;
  std::vector<std::string> deleted;
  std::vector<std::string> clicked;
  std::vector<std::pair<int, ui::IndexPath>> actions;

  // A reply as the service would hand it.
  void deliver(ns::Ref<ZDPaginatedSeries> series, bool incremental = false) {
    // The series is moved on to the base class, which does the rest as for a loaded reply.
    // incremental is passed through untouched.
    onDataLoadedWrapper(std::move(series), incremental);
  }

  void populateResourceMap(ZDResourceControllerMap& map) override {
    map.addResource(test_resources::TestUser::Class(), cellName);
  }
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override {
    // The first load is page 1 of the same request, so it is recorded as "page 1" and there is one
    // place that sends.
    doIndexActionWithPage(1, onSuccess, onFailure);
  }
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override {
    // Recorded before the service is looked at, so the list is right in both modes.
    requests.push_back("page " + std::to_string(page));
    if (service == nullptr) return;
    // The page number travels as the query parameter "page", which is what the table page tests
    // read back from the server.
    ZDService::Parameters parameters(new ZDHttpNestedQueryStringWriter());
    std::string number = std::to_string(page);
    parameters->io("page", number);
    service->getAction("users.xml", parameters, onSuccess, onFailure, 0, nullptr);
  }
  void doIndexActionWithOffset(int offset, const ZDDelegate&, const ZDDelegate&) override {
    // Recorded and nothing more, even with a service set, and neither callback is called. A test
    // that loads by offset has to hand over the reply through deliver().
    requests.push_back("offset " + std::to_string(offset));
  }
  std::string getCellControllerNameForStreamingCells() override { return cellName; }
  std::string getNoDataFoundMessage() override { return "No friends yet"; }
  std::string getDataNotLoadedYetMessage() override { return "Tap search to look for friends"; }
  bool autoLoadData() override { return autoLoad; }
  bool hasStreamingSections() override { return streaming; }
  bool isNewContentShownAtBottom() override { return newContentAtBottom; }
  bool isAlphabeticalList() override { return alphabetical; }
  bool allowEditing() override { return editing; }
  bool shouldConfirmResourceDeletion() override { return confirmDeletion; }
  std::string getResourceDeletePromptText(ns::Object* resource) override {
    return "Remove " + nameOf(resource) + "?";
  }
  void onResourceWasDeleted(ns::Object* resource) override { deleted.push_back(nameOf(resource)); }
  bool usesHeaderResource() override { return headerResource; }
  int getHeaderResourceSectionIndex() override { return 0; }
  void onHeaderResourceDownloaded(ns::Object& resource) override {
    headerResources.push_back(nameOf(&resource));
  }
  bool shouldRefreshAfterNotification() override { return refreshNotification.has_value(); }
  std::string getNotificationToRefreshAfter() override { return refreshNotification.value_or(""); }
  // Only users whose name starts with "User" belong on the page.
  bool isNotificationResourceValid(ns::Object& resource) override {
    // Searching backwards from position 0 can match just at the start, so this is a prefix test:
    // "User 3" passes, "A User" does not, and neither does a user without a name.
    return nameOf(&resource).rfind("User", 0) == 0;
  }
  void onSectionsCreated(std::optional<Sections>& sections) override {
    // The sections may be unset or empty after a load, and back() on an empty list is undefined,
    // so both are ruled out first. The name goes on the last section.
    if (foreignTrailingCell && sections && !sections->empty()) {
      sections->back()->setTrailingCellName(*foreignTrailingCell);
    }
  }
  // A click on a row without a user is still logged, as "".
  void onCellWasClicked(ns::Object* item, const ui::IndexPath&) override { clicked.push_back(nameOf(item)); }
  std::optional<std::string> actionCellClassName() override { return std::string("TestAction"); }
  void actionPressedForTag(int tag, const ui::IndexPath& path) override { actions.emplace_back(tag, path); }
  bool canReceiveCallbacksNow() override {
    // Without a service the test delivers replies to a page that may be on no stack, so they are
    // let through. With one, the base class decides, and that is what drops a reply for a page
    // that has left its stack.
    return service == nullptr || ZDTableSequenceControllerHelper::canReceiveCallbacksNow();
  }
};

}  // namespace table_test
