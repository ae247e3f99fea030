// The forum and announcement pages' classes and layouts.
#include "social/pages/forums/ZDForumPagesLayouts.h"

#include <utility>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/pages/forums/ZDAnnouncementBrowserController.h"
#include "social/pages/forums/ZDAnnouncementDetailController.h"
#include "social/pages/forums/ZDForumPostCell.h"
#include "social/pages/forums/ZDForumThreadCell.h"
#include "social/pages/forums/ZDForumThreadListController.h"
#include "social/pages/forums/ZDForumThreadViewController.h"
#include "social/pages/forums/ZDForumTopicCell.h"
#include "social/pages/forums/ZDForumTopicListController.h"
#include "social/pages/forums/ZDPostNewMessage.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::cellRoot;
using zd_layout::colour;
using zd_layout::container;
using zd_layout::headerView;
using zd_layout::image;
using zd_layout::kAlignRight;
using zd_layout::kFlexibleSize;
using zd_layout::kOwner;
using zd_layout::kTouchUpInside;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::resizing;

// Icon at the left, the title beside it.
void registerTopicCell(const std::string& suffix) {
  using Cell = ZDForumTopicCell;
  // The outlet names listed here have to match the middle names of the connections in the layout
  // below, since that is how a loaded view finds its setter. Renaming one side alone leaves the
  // label or the icon unconnected.
  ui::ClassRegistry::registerClass<Cell>("ZDForumTopicCell", "UITableViewCell").outlets = {
      {"titleLabel", outlet(&Cell::setTitleLabel)}, {"topicIcon", outlet(&Cell::setTopicIcon)}};
  // The icon sits 9 from the top and is 32 high, which leaves 9 below it in the 50 high row. The
  // title starts at 52, which is the icon's right edge of 42 plus a gap of 10, and is as high as
  // the row.
  ui::InterfaceFiles::registerLayout(
      "ForumTopicCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDForumTopicCell", "ForumTopic", 50,
                    {image("icon", "UIImageView", rect(10, 9, 32, 32), std::string(Cell::kTopicIcon)),
                     label("title", rect(52, 0, 250, 50), 16, true)})},
          {{"cell", "titleLabel", "title"}, {"cell", "topicIcon", "icon"}},
          {}});
}

// The sticky mark then the title over who posted last; the count (or the lock) at the right with
// the star below it.
void registerThreadCell(const std::string& suffix) {
  using Cell = ZDForumThreadCell;
  // The cell's own code tests each of these views for null before using it, so an outlet missing
  // from this list shows up as a part of the row that is never filled in, not as a failure.
  ui::ClassRegistry::registerClass<Cell>("ZDForumThreadCell", "UITableViewCell").outlets = {
      {"titleLabel", outlet(&Cell::setTitleLabel)},
      {"stickyLabel", outlet(&Cell::setStickyLabel)},
      {"postsCountLabel", outlet(&Cell::setPostsCountLabel)},
      {"lastPostByLabel", outlet(&Cell::setLastPostByLabel)},
      {"favoritedIcon", outlet(&Cell::setFavoritedIcon)},
      {"threadStatusIcon", outlet(&Cell::setThreadStatusIcon)}};
  // The sticky label and the title share the origin (10, 7) on purpose: the cell moves the title
  // to the label's right edge, 10 + 50 = 60, for a sticky thread and back to 10 for others.
  InterfaceObjectLayout sticky =
      label("sticky", rect(10, 7, 50, 20), 12, true, zd_layout::kAlignLeft, 1, colour(0.8, 0.4, 0.05, 1));
  // The word is fixed here because the cell only shows or hides this label and never sets its
  // text.
  sticky.properties.emplace_back("text", "Sticky");
  // The count (268 + 40), the lock (286 + 22) and the star (292 + 16) all end at 308, so they line
  // up at the right. The count and the lock overlap, which works because the cell shows just one
  // of them at a time. The title's width of 270 is only a starting value; the cell computes it
  // again for each thread.
  ui::InterfaceFiles::registerLayout(
      "ForumThreadCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDForumThreadCell", "ForumThread", 54,
                    {std::move(sticky), label("title", rect(10, 7, 270, 20), 15, true),
                     label("lastPostBy", rect(10, 30, 250, 16), 12, false),
                     // The count, the lock and the star keep to the row's right edge however wide it is.
                     resizing(label("count", rect(268, 7, 40, 20), 15, true, kAlignRight),
                              ui::kAutoresizingFlexibleLeftMargin),
                     resizing(image("status", "UIImageView", rect(286, 7, 22, 22),
                                    std::string("ZDForumThreadLocked.png"), true),
                              ui::kAutoresizingFlexibleLeftMargin),
                     resizing(image("star", "UIImageView", rect(292, 32, 16, 16),
                                    std::string(ZDForumThreadViewController::kSubscribedImage), true),
                              ui::kAutoresizingFlexibleLeftMargin)})},
          {{"cell", "titleLabel", "title"},
           {"cell", "stickyLabel", "sticky"},
           {"cell", "postsCountLabel", "count"},
           {"cell", "lastPostByLabel", "lastPostBy"},
           {"cell", "favoritedIcon", "star"},
           {"cell", "threadStatusIcon", "status"}},
          {}});
}

// The author's picture at the left; the name, the game and the body beside it.
void registerPostCell(const std::string& suffix) {
  using Cell = ZDForumPostCell;
  // The description is kept by reference because this class needs actions as well as outlets, and
  // both must be set on the registered entry itself.
  ui::ClassDescription& cell = ui::ClassRegistry::registerClass<Cell>("ZDForumPostCell", "UITableViewCell");
  cell.outlets = {{"authorPictureView", outlet(&Cell::setAuthorPictureView)},
                  {"authorLabel", outlet(&Cell::setAuthorLabel)},
                  {"gameLabel", outlet(&Cell::setGameLabel)},
                  {"bodyLabel", outlet(&Cell::setBodyLabel)},
                  {"contentWrapperView", outlet(&Cell::setContentWrapperView)}};
  // The layout's last list names this action as the target of a tap on the picture, so the two
  // strings must stay equal.
  cell.actions = {{"_goToProfile", action(&Cell::_goToProfile)}};
  // The frames agree with the constants of the cell: the picture fills 5 + 48 + 5 = 58, the
  // minimum height; the game ends at 162 + 126 = 288, which is 320 less the right margin of 32;
  // the body starts at 5 + 16 + 2 = 23, the author's bottom edge plus the gap. Change them
  // together, as the cell computes the same places again when it is filled. The picture is the
  // sender of the tap and the cell its receiver.
  ui::InterfaceFiles::registerLayout(
      "ForumPostCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDForumPostCell", "ForumPost", Cell::kMinimumHeight,
                    {resizing(container("wrapper", rect(58, 0, 262, Cell::kMinimumHeight), {}),
                              kFlexibleSize),
                     image("picture", "ZDImageView", rect(5, 5, 48, 48)),
                     label("author", rect(62, 5, 100, 16), 13, true),
                     label("game", rect(162, 5, 126, 16), 12, false, zd_layout::kAlignLeft, 1,
                           colour(0.35, 0.4, 0.45, 1)),
                     label("body", rect(62, 23, 250, 30), 13, false, zd_layout::kAlignLeft, 0)})},
          {{"cell", "authorPictureView", "picture"},
           {"cell", "authorLabel", "author"},
           {"cell", "gameLabel", "game"},
           {"cell", "bodyLabel", "body"},
           {"cell", "contentWrapperView", "wrapper"}},
          {{"picture", kTouchUpInside, "cell", "_goToProfile"}}});
}

// A cell of its layout alone: its button is the thread page's subscribe button.
void registerSubscribeCell(const std::string& suffix) {
  // Both the outlet and the action go to the owner, not to the cell, so the page that loads this
  // layout must have "subscribeButton" and "_subscribe" registered, as the thread page has below.
  // The title given here is that of a thread not subscribed to; the page sets it again as soon as
  // the button is connected.
  ui::InterfaceFiles::registerLayout(
      "ForumSubscribeButtonCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDTableCellHelper", "ForumSubscribeButton", 44,
                                    {{"button",
                                      "ZDBevelButton",
                                      // As wide as the row leaves it: the table is narrower than the screen.
                                      {{"frame", rect(10, 5, 300, 34)},
                                       {"autoresizingMask", static_cast<int>(zd_layout::kFlexibleWidth)},
                                       {"title", ZDForumThreadViewController::kUnsubscribedTitle}},
                                      {}}})},
                          {{kOwner, "subscribeButton", "button"}},
                          {{"button", kTouchUpInside, kOwner, "_subscribe"}}});
}

// The subject field above the body; the body takes the subject's place in a reply.
void registerPostForm(const std::string& suffix) {
  using Form = ZDPostNewMessage;
  // This name is used twice, by the factory below and by the registration of the view at the end.
  // Keeping it in one constant makes sure that the form asks for the layout that is registered.
  const std::string viewLayout = "PostNewMessage" + suffix;
  ui::ClassDescription& form =
      ui::ClassRegistry::registerClass<Form>("ZDPostNewMessage", "ZDFormControllerHelper");
  // The form's constructor takes the name of its view layout, so a factory is supplied for it. The
  // name is captured by value because the factory is kept after this function has returned.
  form.make = [viewLayout] { return ns::Ref<ns::Object>(ns::make<Form>(viewLayout)); };
  form.outlets = {{"subjectView", outlet(&Form::setSubjectView)},
                  {"bodyView", outlet(&Form::setBodyView)},
                  {"subjectField", outlet(&Form::setSubjectField)},
                  {"bodyField", outlet(&Form::setBodyField)}};
  // The form takes two layouts. This one holds nothing but the form object, without properties or
  // connections; its views are in the second layout, registered under viewLayout.
  ui::InterfaceFiles::registerLayout("PostNewMessageController" + suffix,
                                     ui::InterfaceLayout{{{"form", "ZDPostNewMessage", {}, {}}}, {}, {}});
  InterfaceObjectLayout subject{"subjectField",
                                "ZDDefaultTextField",
                                {{"frame", rect(10, 7, 300, 31)},
                                 {"placeholder", "Subject"},
                                 {"backgroundColor", colour(1, 1, 1, 1)},
                                 {"tag", Form::kSubjectTag}},
                                {}};
  // The text view resizes with its container in both directions, so it is the container's frame
  // alone that decides how much room there is for writing.
  InterfaceObjectLayout body{"bodyField",
                             "UITextView",
                             {{"frame", rect(10, 0, 300, 140)},
                              {"backgroundColor", colour(1, 1, 1, 1)},
                              {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                              {"tag", Form::kBodyTag}},
                             {}};
  // Each field has a container of its own, so the subject can be taken away and the body moved as
  // whole blocks. The subject fills 0 to 45 and the body 45 to 185. Only the body's container has
  // a flexible height: with a taller screen the subject stays 45 high and the body takes the extra
  // room.
  InterfaceObjectLayout root{
      "view",
      "UIView",
      {{"frame", rect(0, 0, 320, 367)},
       {"autoresizingMask", static_cast<int>(kFlexibleSize)},
       {"backgroundColor", colour(0.86, 0.88, 0.9, 1)}},
      {resizing(container("subjectView", rect(0, 0, 320, 45), {std::move(subject)}),
                ui::kAutoresizingFlexibleWidth),
       resizing(container("bodyView", rect(0, 45, 320, 140), {std::move(body)}), kFlexibleSize)}};
  // The form is the owner here, so these connections end in its setters. "view" is the one name
  // that is not in the form's own outlet list above.
  ui::InterfaceFiles::registerLayout(viewLayout,
                                     ui::InterfaceLayout{{std::move(root)},
                                                         {{kOwner, "view", "view"},
                                                          {kOwner, "subjectView", "subjectView"},
                                                          {kOwner, "bodyView", "bodyView"},
                                                          {kOwner, "subjectField", "subjectField"},
                                                          {kOwner, "bodyField", "bodyField"}},
                                                         {}});
}

// The title and buy button over the body in the detail area; the discussion's toolbar below it.
void registerAnnouncementHeader(const std::string& suffix) {
  const ns::Value white = colour(1, 1, 1, 1);
  // The 0 at the end stands where the one-line labels have 1: the body may run over as many lines
  // as its text needs.
  InterfaceObjectLayout body = label("body", rect(12, 0, 296, 40), 14, false, zd_layout::kAlignLeft, 0);
  // The wrapper starts at 36, below the title and the buy button, and grows with the detail area.
  // Extra height given to the detail area therefore goes to the body.
  InterfaceObjectLayout bodyWrapper =
      resizing(container("bodyWrapper", rect(0, 36, 320, 76), {std::move(body)}),
               kFlexibleSize);
  // Only the width follows the parent; the height starts at the least value and has to be set by
  // code when the body needs more. The title ends at 12 + 206 = 218, which leaves 12 before the
  // buy button at 230, and the button keeps its distance from the right edge.
  InterfaceObjectLayout detail{
      "detail",
      "UIView",
      {{"frame", rect(0, 0, 320, ZDAnnouncementDetailController::kLeastDetailHeight)},
       {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
       {"backgroundColor", colour(0.95, 0.95, 0.93, 1)}},
      {label("title", rect(12, 8, 206, 22), 17, true), std::move(bodyWrapper),
       resizing(zd_layout::button("buy", "ZDGreenButton", rect(230, 5, 80, 28), "Buy"),
                ui::kAutoresizingFlexibleLeftMargin)}};
  InterfaceObjectLayout discussion =
      label("discussion", rect(12, 12, 296, 20), 15, true, zd_layout::kAlignLeft, 1, white);
  discussion.properties.emplace_back("text", "Discussion");
  // The toolbar starts 1 above the detail area's lower edge, so that the two overlap by one unit.
  // Its flexible top margin keeps it at the bottom of the header when the header becomes taller.
  InterfaceObjectLayout toolbar{
      "toolbar",
      "UIView",
      {{"frame", rect(0, ZDAnnouncementDetailController::kLeastDetailHeight - 1, 320, 44)},
       {"autoresizingMask",
        static_cast<int>(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleTopMargin)},
       {"backgroundColor", colour(0.15, 0.3, 0.45, 1)}},
      {std::move(discussion)}};
  // The header's height follows from the toolbar: it starts at the least detail height less 1 and
  // is 44 high, so it ends at the least detail height plus 43. All seven outlets belong to the
  // owner and must be in the announcement page's list below.
  ui::InterfaceFiles::registerLayout(
      "AnnouncementDetailHeader" + suffix,
      ui::InterfaceLayout{{headerView(ZDAnnouncementDetailController::kLeastDetailHeight + 43,
                                      {std::move(detail), std::move(toolbar)})},
                          {{kOwner, "titleLabel", "title"},
                           {kOwner, "bodyLabel", "body"},
                           {kOwner, "bodyWrapperView", "bodyWrapper"},
                           {kOwner, "detailWrapperView", "detail"},
                           {kOwner, "headerToolbarView", "toolbar"},
                           {kOwner, "discussionLabel", "discussion"},
                           {kOwner, "buyButton", "buy"}},
                          {{"buy", kTouchUpInside, kOwner, "pressedBuy"}}});
}

// The thread and announcement pages are registered twice: with the class registry, for the outlets
// and actions their layouts connect to, and with the page loader, which creates pages by name. The
// other four pages have no connections of their own here and need only the loader.
void registerPageClasses() {
  using Thread = ZDForumThreadViewController;
  ui::ClassDescription& thread =
      ui::ClassRegistry::registerClass<Thread>("ZDForumThreadViewController", "UITableViewController");
  thread.outlets = {{"subscribeButton", outlet(&Thread::setSubscribeButton)}};
  thread.actions = {{"_subscribe", action(&Thread::_subscribe)}};
  using Detail = ZDAnnouncementDetailController;
  // The second name gives the thread page as the base, so only what the announcement page adds is
  // listed for it here.
  ui::ClassDescription& detail = ui::ClassRegistry::registerClass<Detail>("ZDAnnouncementDetailController",
                                                                          "ZDForumThreadViewController");
  detail.outlets = {{"titleLabel", outlet(&Detail::setTitleLabel)},
                    {"bodyLabel", outlet(&Detail::setBodyLabel)},
                    {"bodyWrapperView", outlet(&Detail::setBodyWrapperView)},
                    {"detailWrapperView", outlet(&Detail::setDetailWrapperView)},
                    {"headerToolbarView", outlet(&Detail::setHeaderToolbarView)},
                    {"discussionLabel", outlet(&Detail::setDiscussionLabel)},
                    {"buyButton", outlet(&Detail::setBuyButton)}};
  detail.actions = {{"pressedBuy", action(&Detail::pressedBuy)}};
  ZDControllerLoader::registerPageClass<ZDForumTopicListController>("ZDForumTopicListController");
  ZDControllerLoader::registerPageClass<ZDForumThreadListController>("ZDForumThreadListController");
  ZDControllerLoader::registerPageClass<Thread>("ZDForumThreadViewController");
  ZDControllerLoader::registerPageClass<ZDAnnouncementBrowserController>("ZDAnnouncementBrowserController");
  ZDControllerLoader::registerPageClass<Detail>("ZDAnnouncementDetailController");
  ZDControllerLoader::registerPageClass<ZDApplicationDescriptionController>("ZDApplicationDescriptionController");
}

}  // namespace

// The suffix is appended to the name of each layout, giving "ForumTopicCell" + suffix and so on,
// so the layouts must later be looked up with the same suffix. An empty one leaves the plain
// names. The classes do not depend on it, which is why their function takes no argument.
void ZDRegisterForumPages(const std::string& assetFileSuffix) {
  registerPageClasses();
  registerTopicCell(assetFileSuffix);
  registerThreadCell(assetFileSuffix);
  registerPostCell(assetFileSuffix);
  registerSubscribeCell(assetFileSuffix);
  registerPostForm(assetFileSuffix);
  registerAnnouncementHeader(assetFileSuffix);
}
