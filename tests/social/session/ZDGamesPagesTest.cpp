// The games lists and discovery pages over the stand-in: what each scope asks for and shows in its
// leading cell, the loader's parameters, the no-data texts, the game rows (friends line, scores
// and the higher one marked, the cart), taps on games, categories and news items, the banner
// section, the top discovery page's footer, the featured games page, the shake on "rivez_five",
// and captures of the pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/plat/input/Accelerometer.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/views/ZDImageCache.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/tables/ZDDefaultLeadingCell.h"
#include "social/dashboard/tables/ZDEmptyDataSetController.h"
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/pages/discovery/ZDFeaturedGamesController.h"
#include "social/pages/discovery/ZDGameDiscoveryController.h"
#include "social/pages/discovery/ZDGameDiscoveryImageHyperlinkCell.h"
#include "social/pages/discovery/ZDGameDiscoveryNewsItemController.h"
#include "social/pages/discovery/ZDPlayedGameCell.h"
#include "social/pages/discovery/ZDPlayedGameController.h"
#include "social/pages/friends/ZDImportFriendsController.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/discovery/ZDClientApplicationService.h"
#include "social/services/discovery/ZDGameDiscoveryCategory.h"
#include "social/services/discovery/ZDGameDiscoveryImageHyperlink.h"
#include "social/services/discovery/ZDGameDiscoveryNewsItem.h"
#include "social/services/discovery/ZDGameDiscoveryService.h"
#include "social/services/discovery/ZDPlayedGame.h"
#include "social/services/discovery/ZDUserGameStat.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// The value goes in as it stands, without escaping, so a caller can pass nested XML, and plain
// text must not contain markup characters.
std::string element(const std::string& name, const std::string& value) {
  return "<" + name + ">" + value + "</" + name + ">";
}

using session_test::resources;

// Sections of a reply: (identifier, objects).
std::string identifiedSections(const std::vector<std::pair<std::string, std::string>>& parts) {
  // Each pair's first string becomes both the section's name and its identifier. The objects are
  // ready-made XML, such as the output of gameXml, and an empty list of parts gives a reply with
  // no sections.
  std::string inner;
  for (const auto& [identifier, objects] : parts)
    inner += "<resource_section>" + element("name", identifier) + element("identifier", identifier) +
             "<resources>" + objects + "</resources></resource_section>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resource_sections>" + inner + "</resource_sections>";
}

// One player's standing in one game, from which both the XML replies and the directly built games
// are made. In these tests "42" is the logged-in player and "9" is the other one.
struct Stat {
  std::string userId;
  bool hasGame;
  unsigned score;
  bool favorite;
};

// Flags are written as the words true and false and the score as decimal text, the same forms
// playedGame hands to the setters.
std::string statXml(const Stat& stat) {
  return "<user_game_stat>" + element("user_id", stat.userId) +
         element("user_has_game", stat.hasGame ? "true" : "false") +
         element("user_gamerscore", std::to_string(stat.score)) +
         element("user_favorited_game", stat.favorite ? "true" : "false") + "</user_game_stat>";
}

// The stats keep the order they are given in, so a test can put either player first. The store
// address ends in appId, which lets the cart test tell from the opened address which game it came
// from.
std::string gameXml(const std::string& name, const std::string& appId, const std::string& iconUrl,
                    const std::vector<Stat>& stats, unsigned friends = 0) {
  std::string statsXml;
  for (const Stat& stat : stats) statsXml += statXml(stat);
  return "<played_game>" + element("name", name) + element("client_application_id", appId) +
         element("icon_url", iconUrl) + element("friends_with_app", std::to_string(friends)) +
         element("i_tunes_app_store_url", "https://store.example/app/" + appId) + "<user_game_stats>" +
         statsXml + "</user_game_stats></played_game>";
}

// The action decides what a tap on the row opens, and the title becomes the opened page's title.
// An empty action makes a category that leads nowhere.
std::string categoryXml(const std::string& name, const std::string& action, const std::string& title = "",
                        const std::string& iconUrl = "") {
  return "<game_discovery_category>" + element("icon_url", iconUrl) + element("name", name) +
         element("subtext", "Games to play") + element("secondary_text", "12 games") +
         element("target_discovery_action_name", action) + element("target_discovery_page_title", title) +
         "</game_discovery_category>";
}

// The id matters beyond identity: it becomes part of the path of the web page that a tap on the
// item asks for.
std::string newsXml(const std::string& id, const std::string& title, const std::string& iconUrl = "") {
  return "<game_discovery_news_item>" + element("id", id) + element("icon_url", iconUrl) +
         element("title", title) + element("subtitle", "Out now") + "</game_discovery_news_item>";
}

// The page title is fixed to "Picks", so a test that follows the link can expect that title
// whatever the action is.
std::string linkXml(const std::string& action, const std::string& imageUrl = "") {
  return "<game_discovery_image_hyperlink>" + element("image_url", imageUrl) +
         element("target_discovery_action_name", action) + element("target_discovery_page_title", "Picks") +
         "</game_discovery_image_hyperlink>";
}

// Builds a game through its setters instead of through a reply, so that a cell can be tested
// without a request. Every game made here has the id "77" and gets no store address, so it suits
// tests of what a row shows, not of where it leads.
ns::Ref<ZDPlayedGame> playedGame(const std::string& name, const std::string& iconUrl,
                                 const std::vector<Stat>& stats, unsigned friends = 0) {
  auto made = ns::make<ZDPlayedGame>();
  made->setName(name);
  made->setClientApplicationId("77");
  made->setIconUrl(iconUrl);
  made->setFriendsWithApp(std::to_string(friends));
  // Numbers and flags are passed as text, as they would stand in a reply, and the entries keep the
  // order of the stats so that cases can vary it.
  ZDResourceArray entries;
  for (const Stat& stat : stats) {
    auto entry = ns::make<ZDUserGameStat>();
    entry->setUserId(stat.userId);
    entry->setUserHasGame(stat.hasGame ? "true" : "false");
    entry->setUserGamerscore(std::to_string(stat.score));
    entry->setUserFavoritedGame(stat.favorite ? "true" : "false");
    entries.push_back(entry);
  }
  made->setUserGameStats(std::move(entries));
  return made;
}

// A missing view or a view without an image gives an empty name, so a comparison with an icon's
// name simply fails where a null would otherwise be followed.
std::string imageName(const ui::ImageView* view) {
  return view != nullptr && view->image() ? view->image()->name() : "";
}

using session_test::player;

// Plays the part of the game's own accelerometer delegate. The count shows whether samples reach
// the game or are kept from it by a page.
class Accelerations final : public plat::AccelerometerDelegate {
 public:
  void accelerometer(plat::Accelerometer&, const plat::Acceleration&) override { ++samples; }
  int samples = 0;
};

class GamesPages : public SessionFixture {
 protected:
  // The player is logged in and online and both services are up before the dashboard is launched,
  // so pages pushed later can send their requests. If the final assertion fails, gtest skips the
  // test body but still runs TearDown.
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    logIn(scores_test::kUserId);
    goOnline();
    ZDClientApplicationService::initializeService();
    ZDGameDiscoveryService::initializeService();
    useGameArt();
    ZuraDuzav::launchDashboard();
    advance(0.5);
    tab_ = dynamic_cast<ZDFramedNavigationController*>(ZuraDuzav::getActiveNavigationController());
    ASSERT_NE(tab_, nullptr);
  }

  // The window lets go of its controllers while the services still exist. The accelerometer is
  // shared by the whole process, so its delegate and interval are reset here, or the next test
  // would start with a pointer to an object of this one. The services go down in the reverse of
  // the order they were started in.
  void TearDown() override {
    tab_ = nullptr;
    window_->setRootViewController(nullptr);
    plat::Accelerometer::sharedAccelerometer().setDelegate(nullptr);
    plat::Accelerometer::sharedAccelerometer().setUpdateInterval(0);
    SessionFixture::TearDown();
    ZDGameDiscoveryService::shutdownService();
    ZDClientApplicationService::shutdownService();
  }

  // With no parameters the page lists the player's own games. The result is null when the loader
  // gives nothing or a controller of another class; push checks for that before using the page.
  static ns::Ref<ZDPlayedGameController> load(const ns::Dictionary& params = {}) {
    ns::Ref<ui::ViewController> page = ZDControllerLoader::loadWithParamsDictionary("PlayedGame", params);
    return ns::Ref<ZDPlayedGameController>(dynamic_cast<ZDPlayedGameController*>(page.get()));
  }

  // Pushed (in the user's context when one is given) and its first reply shown.
  void push(const ns::Ref<ZDPlayedGameController>& page, ns::Ref<ZDUser> user = nullptr) {
    // gtest's fatal assertions need a function that returns void, so the helpers return nothing. A
    // failure here leaves only the helper, not the test that called it.
    ASSERT_TRUE(page);
    if (user) {
      tab_->pushViewControllerInContextOfUser(page, false, user);
    } else {
      tab_->pushViewController(page, false);
    }
    advance(0.5);
    waitForLoad(*page);
  }

  // Either outcome ends the wait: sections for a list, or the no-data page for an empty one. A
  // page that still has sections from an earlier load passes at once, so after a reload a test
  // first waits for the new request. The layout at the end creates the cells that tests then look
  // up by index path.
  void waitForLoad(ZDPlayedGameController& page) {
    ASSERT_TRUE(waitFor([&] { return page.sections().has_value() || page.emptyDataPage() != nullptr; }));
    pumpFor(0.2);
    page.tableView().layoutIfNeeded();
  }

  // The reply to the next request for the path, or to every one when repeating.
  void script(const std::string& path, const std::string& body, bool repeat = false) {
    // Call this before the step that sends the request, since the reply is given to a request that
    // comes after it. Without repeat it serves one request, so a page that reloads needs a second
    // script.
    standin::ScriptedReply reply;
    reply.path = path;
    reply.body = body;
    reply.repeat = repeat;
    server_.scriptReply(reply);
  }

  // Row 0 of section 0 is the leading cell where a scope has one. On other pages that row is an
  // ordinary cell or missing, the cast fails, and the marker text is returned so that a case can
  // expect the absence.
  static std::string leadingText(ZDPlayedGameController& page) {
    auto* cell =
        dynamic_cast<ZDDefaultLeadingCell*>(page.tableView().cellForRowAtIndexPath(ui::IndexPath{0, 0}));
    return cell != nullptr && cell->headerLabel() != nullptr ? cell->headerLabel()->text()
                                                             : "<no leading cell>";
  }

  // Selects the row and taps it, as the player does.
  static void tap(ZDPlayedGameController& page, ui::IndexPath path) {
    // The row is selected first so that a test can check afterwards that the page deselected it.
    // The page's handler is then called directly.
    page.tableView().selectRowAtIndexPath(path, false, ui::TableViewScrollPosition::None);
    page.tableViewDidSelectRowAtIndexPath(page.tableView(), path);
  }

  // A "PlayedGame" cell showing the game.
  static ns::Ref<ZDPlayedGameCell> gameCell(const ns::Ref<ZDPlayedGame>& playedGame) {
    // The cell is loaded outside any table, so its labels and icons can be checked without pushing
    // a page. The result is null if the loader gives a cell of another class.
    ns::Ref<ui::TableViewCell> loaded = ZDControllerLoader::loadCell("PlayedGame");
    auto cell = ns::Ref<ZDPlayedGameCell>(dynamic_cast<ZDPlayedGameCell*>(loaded.get()));
    if (cell) cell->changeResource(playedGame);
    return cell;
  }

  // The path is appended without a slash, so the base address has to end in one. The same picture
  // is served under "/icons/game.png" in the capture test.
  std::string iconUrl() const { return server_.baseUrl() + "icons/game.png"; }

  // The stand-in serves the built bundle's image at the path, to every request.
  void servePicture(const std::string& path, const std::string& bundleImage) {
    // Binary mode and the stream buffer iterators copy the file byte for byte; formatted reading
    // would skip whitespace bytes and spoil the image.
    std::ifstream file(std::filesystem::path(TEST_BINARY_DIR) / "game/bundle" / bundleImage,
                       std::ios::binary);
    standin::ScriptedReply reply;
    reply.path = path;
    reply.body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    reply.headers = {{"Content-Type", "image/png"}};
    reply.repeat = true;
    reply.requireSignature = false;
    server_.scriptReply(reply);
  }

  // Draws the window once it has settled and writes it to the build folder.
  void capture(const std::string& name) {
    // The order matters: moving time on finishes transitions, pumping lets replies that are under
    // way arrive, and only then is the layout brought up to date for drawing.
    advance(1);
    pumpFor(0.2);
    window_->layoutIfNeeded();
    EXPECT_FALSE(composeForLook(*window_, name)->isEmpty());
  }

  // A plain pointer that owns nothing. It is set once the dashboard is up and cleared before the
  // window drops its controllers.
  ZDFramedNavigationController* tab_ = nullptr;
};

TEST_F(GamesPages, EachScopeAsksForItsListAndTitlesItsLeadingCell) {
  // One way of opening the page and what must follow from it: the request sent, the leading cell's
  // text and whether there are tabs.
  struct Case {
    const char* name;
    ns::Dictionary params;
    ns::Ref<ZDUser> user;
    std::string path;
    // A parameter paired with nullopt must be absent from the request. The player's own list, for
    // instance, must not carry compared_to_user_id, while another player's list must carry it with
    // the value "me".
    std::vector<std::pair<std::string, std::optional<std::string>>> sent;
    std::string leading;
    bool tabs;
  };
  const std::vector<Case> cases = {
      {"own games",
       {},
       nullptr,
       "/profiles/me/list_games",
       {{"page", "1"}, {"per_page", "10"}, {"compared_to_user_id", std::nullopt}},
       "Rivez Games",
       true},
      {"a player's games",
       {},
       player("9", "Bo"),
       "/profiles/9/list_games",
       {{"page", "1"}, {"per_page", "10"}, {"compared_to_user_id", "me"}},
       "Bo's Games",
       true},
      {"friends' games",
       ns::Dictionary{{"scope", 1}},
       nullptr,
       "/apps.xml",
       {{"page", "1"}, {"scope", "people-of-interest"}},
       "Friends' Games",
       false},
      {"a discovery page",
       ns::Dictionary{{"targetDiscoveryPageName", "sports"}},
       nullptr,
       "/game_discovery_categories/sports.xml",
       {{"page", "1"}},
       "<no leading cell>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgetting the earlier requests makes the count of one below belong to this case alone.
    server_.clearRequests();
    ns::Ref<ZDPlayedGameController> page = load(c.params);
    push(page, c.user);
    const auto sent = requestsTo("GET", c.path);
    // Exactly one request is allowed, so a page that loaded twice on being shown would fail here.
    ASSERT_EQ(sent.size(), 1u);
    for (const auto& [name, value] : c.sent) EXPECT_EQ(sent[0].parameter(name), value) << name;
    EXPECT_EQ(leadingText(*page), c.leading);
    // Tabs belong to the lists of a player's games, own or another's. The friends' list and the
    // discovery pages have no table header controller.
    EXPECT_EQ(page->tableHeaderController() != nullptr, c.tabs);
    // Going back to the root gives the next case the same starting stack, with no page or user
    // context left from this one.
    tab_->popToRootViewControllerAnimated(false);
  }
}

TEST_F(GamesPages, TheLoadersParametersSetTheScopeAndThePageName) {
  // The scope is given as a number, as a loader parameter would carry it, and read back as the
  // enumerator.
  ns::Ref<ZDPlayedGameController> picks =
      load(ns::Dictionary{{"scope", 2}, {"targetDiscoveryPageName", "developers_picks"}});
  ASSERT_TRUE(picks);
  EXPECT_EQ(picks->scope(), ZDPlayedGameController::kDiscoveryPage);
  EXPECT_EQ(picks->targetDiscoveryPageName(), "developers_picks");
  push(picks);
  EXPECT_EQ(requestsTo("GET", "/game_discovery_categories/developers_picks.xml").size(), 1u);

  ns::Ref<ZDPlayedGameController> friends = load(ns::Dictionary{{"scope", 1}});
  ASSERT_TRUE(friends);
  EXPECT_EQ(friends->scope(), ZDPlayedGameController::kFriendsGames);
  EXPECT_EQ(friends->targetDiscoveryPageName(), "");
  // A name makes the page a discovery page whatever scope came before it.
  ns::Ref<ZDPlayedGameController> named =
      load(ns::Dictionary{{"scope", 1}, {"targetDiscoveryPageName", "x"}});
  EXPECT_EQ(named->scope(), ZDPlayedGameController::kDiscoveryPage);
}

TEST_F(GamesPages, TheFavouritesTabAsksForFavouritesAndTheAllGamesTabForEverything) {
  // Showing the page sends the first request for the list, so the tab changes below account for
  // the second and the third.
  ns::Ref<ZDPlayedGameController> page = load();
  push(page);
  auto* tabs = dynamic_cast<ZDTabbedPageHeaderController*>(page->tableHeaderController());
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(tabs->tabBar(), nullptr);
  // The tab is chosen by name through the tab bar's callback, the same way a touch on the bar
  // would report it. Each choice sends one new request.
  tabs->tabBarDidSelectTabNamed(*tabs->tabBar(), "Favorite Games");
  ASSERT_TRUE(waitFor([&] { return requestsTo("GET", "/profiles/me/list_games").size() == 2; }));
  EXPECT_TRUE(page->inFavoriteTab());
  // Requests are kept in the order they came: index 0 is the first load, 1 the favourites and 2
  // the return to all games. The last must drop only_favorites again, which shows that the tab's
  // state is not left behind in the parameters.
  EXPECT_TRUE(requestsTo("GET", "/profiles/me/list_games")[1].parameter("only_favorites").has_value());
  tabs->tabBarDidSelectTabNamed(*tabs->tabBar(), "All Games");
  ASSERT_TRUE(waitFor([&] { return requestsTo("GET", "/profiles/me/list_games").size() == 3; }));
  EXPECT_FALSE(page->inFavoriteTab());
  EXPECT_FALSE(requestsTo("GET", "/profiles/me/list_games")[2].parameter("only_favorites").has_value());
}

TEST_F(GamesPages, AnEmptyListShowsTheTextOfItsScopeAndTab) {
  // A scope, a user and a tab, with the no-data text they lead to. The path names the request that
  // is to be answered with an empty list.
  struct Case {
    const char* name;
    ns::Dictionary params;
    ns::Ref<ZDUser> user;
    bool favourites;
    std::string path;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"friends' games", ns::Dictionary{{"scope", 1}}, nullptr, false, "/apps.xml",
       "You have not added any ZuraDuzav friends yet. Find friends on the friends tab."},
      {"own games", {}, nullptr, false, "/profiles/me/list_games", "Failed to download games list"},
      {"own favourites",
       {},
       nullptr,
       true,
       "/profiles/me/list_games",
       "You don't have any favorite games. To favorite this game go to the game tab and press the Fan Club "
       "button."},
      {"a player's favourites",
       {},
       player("9", "Bo"),
       true,
       "/profiles/9/list_games",
       "Bo has not added any favorite games yet."},
      {"a discovery page", ns::Dictionary{{"targetDiscoveryPageName", "sports"}}, nullptr, false,
       "/game_discovery_categories/sports.xml", "Failed to download games list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ns::Ref<ZDPlayedGameController> page = load(c.params);
    // The empty reply serves one request only. For the first tab it must be in place before the
    // push; for favourites the first load has to pass normally, or it would use the reply up
    // before the tab is changed.
    if (!c.favourites) script(c.path, resources(""));
    push(page, c.user);
    if (c.favourites) {
      script(c.path, resources(""));
      page->onFavoriteGamesSelected();
      // The tab change starts a load that ends later, so the no-data page is waited for and not
      // read straight away.
      ASSERT_TRUE(waitFor([&] { return page->emptyDataPage() != nullptr; }));
    }
    auto* empty = dynamic_cast<ZDEmptyDataSetController*>(page->emptyDataPage());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->message(), c.text);
    tab_->popToRootViewControllerAnimated(false);
  }
}

TEST_F(GamesPages, AGameRowShowsFriendsScoresWithTheHigherMarkedAndTheCartForAGameThePlayerLacks) {
  const std::string icon = iconUrl();
  // The icon is held already: the rows start no downloads that could outlive the test.
  ZDImageCache::sharedInstance()->store(ZDImageLoader::loadImage("ZDDefaultApplicationIcon.png"), icon);
  // A game and the full look of its row. Empty strings for the friends line and the second score
  // mean that the view is hidden, not that it shows empty text.
  struct Case {
    const char* name;
    ns::Ref<ZDPlayedGame> game;
    std::string friends;  // "" hidden
    std::string firstScore;
    std::string secondScore;  // "" the second score hidden
    bool firstWins;
    bool secondWins;
    bool dividerShown;
    bool cart;
  };
  // The other player's score comes first and the player's own second, whatever the order of the
  // reply: in "A" the reply lists 300 for "42" and then 200 for "9", and the row shows 200, then
  // 300 with the mark. Alone, the player's own score takes the first place. In "E" the cart
  // replaces the missing second score and nothing is marked; in "F", with no icon, the second
  // score shows as 0 and 50 wins against it.
  const std::vector<Case> cases = {
      {"own higher, own first in the reply",
       playedGame("A", icon, {{"42", true, 300, false}, {"9", true, 200, true}}, 1), "1 friend has this game",
       "200", "300", false, true, true, false},
      {"other higher, other first",
       playedGame("B", icon, {{"9", true, 500, false}, {"42", true, 100, false}}, 0), "", "500", "100", true,
       false, true, false},
      {"a tie marks neither", playedGame("C", icon, {{"42", true, 250, false}, {"9", true, 250, false}}, 3),
       "3 friends have this game", "250", "250", false, false, true, false},
      {"own only", playedGame("D", icon, {{"42", true, 120, true}}), "", "120", "", false, false, false,
       false},
      {"lacking, with an icon: the cart",
       playedGame("E", icon, {{"42", false, 0, false}, {"9", true, 50, false}}), "", "50", "", false, false,
       true, true},
      {"lacking, without an icon: no cart",
       playedGame("F", "", {{"42", false, 0, false}, {"9", true, 50, false}}), "", "50", "0", true, false,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ns::Ref<ZDPlayedGameCell> cell = gameCell(c.game);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), c.game->name());
    EXPECT_EQ(cell->friendsWithAppLabel()->isHidden(), c.friends.empty());
    if (!c.friends.empty()) {
      EXPECT_EQ(cell->friendsWithAppLabel()->text(), c.friends);
    }
    EXPECT_FALSE(cell->firstStatView()->isHidden());
    EXPECT_EQ(cell->firstGamerScoreLabel()->text(), c.firstScore);
    EXPECT_EQ(cell->secondStatView()->isHidden(), c.secondScore.empty());
    // A hidden second score may hold any text, so its label is compared only when it is shown.
    if (!c.secondScore.empty()) {
      EXPECT_EQ(cell->secondGamerScoreLabel()->text(), c.secondScore);
    }
    // The winner is told by the icon's name alone. Comparing both sides with the case also proves
    // that a tie such as 250 to 250 marks neither.
    EXPECT_EQ(imageName(cell->firstGamerScoreIcon()) == ZDPlayedGameCell::kWinningGamerScoreIcon,
              c.firstWins);
    EXPECT_EQ(imageName(cell->secondGamerScoreIcon()) == ZDPlayedGameCell::kWinningGamerScoreIcon,
              c.secondWins);
    EXPECT_FALSE(imageName(cell->firstGamerScoreIcon()).empty()) << "the points mark";
    EXPECT_EQ(cell->comparisonDividerIcon()->isHidden(), !c.dividerShown);
    EXPECT_EQ(cell->shoppingCartButton()->isHidden(), !c.cart);
    // A hidden cart must also ignore touches, or a tap at that spot would be taken by the button
    // and not by the row.
    EXPECT_EQ(cell->shoppingCartButton()->isUserInteractionEnabled(), c.cart);
    EXPECT_EQ(cell->frame().size.height, ZDPlayedGameCell::kHeight);
  }
  // The favourite marks follow each player's flag: the other's first, the player's own second.
  ns::Ref<ZDPlayedGameCell> marked = gameCell(cases[0].game);
  // In game "A" the flag is set for "9" and not for "42", so the first mark shows and the second
  // is hidden.
  EXPECT_FALSE(marked->firstFavoritedIcon()->isHidden());
  EXPECT_TRUE(marked->secondFavoritedIcon()->isHidden());
  // Game "D" has only the player's own entry, which moves to the first place, and its favourite
  // mark moves with it.
  EXPECT_FALSE(gameCell(cases[3].game)->firstFavoritedIcon()->isHidden());
}

TEST_F(GamesPages, TheCartOpensTheDescriptionAndTheStorePageGoesToTheBrowser) {
  // The player's own entry says the game is lacking and the game has an icon, which together bring
  // up the cart in the row.
  script("/profiles/9/list_games",
         resources(gameXml("Lacking", "78", iconUrl(), {{"42", false, 0, false}, {"9", true, 40, false}})));
  ns::Ref<ZDPlayedGameController> page = load();
  push(page, player("9", "Bo"));
  // The game is in row 1, since row 0 holds the leading cell of this scope. The pointer stays
  // usable after the push below because the test still holds the page and its table.
  auto* cell = dynamic_cast<ZDPlayedGameCell*>(page->tableView().cellForRowAtIndexPath(ui::IndexPath{0, 1}));
  ASSERT_NE(cell, nullptr);
  ASSERT_FALSE(cell->shoppingCartButton()->isHidden());
  cell->shoppingCartButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  advance(0.5);
  auto* description = dynamic_cast<ZDApplicationDescriptionController*>(tab_->topViewController());
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->resourceId(), "78");
  // The placement names the cell as the origin. A tap on the row itself reports a different one,
  // so the two ways to the description can be told apart.
  EXPECT_EQ(description->appBannerPlacement(), std::optional<std::string>("playedGameCell"));

  std::vector<std::string> opened;
  // The handler writes into a local vector by reference, so it has to be removed before the test
  // ends; it is taken off right after the call.
  plat::ExternalBrowser::setHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  cell->showAppStorePage();
  plat::ExternalBrowser::setHandler(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app/78"});
}

TEST_F(GamesPages, ATapOpensAnOwnedGamesProfileComparedWithThePagesUserOrALackingGamesDescription) {
  // One game for each outcome of a tap: owned, lacking with an icon, and lacking without one. They
  // take rows 1 to 3, below the leading cell.
  const std::string games =
      gameXml("Owned", "76", iconUrl(), {{"42", true, 10, false}, {"9", true, 20, false}}) +
      gameXml("Lacking", "78", iconUrl(), {{"42", false, 0, false}, {"9", true, 20, false}}) +
      gameXml("No icon", "79", "", {{"42", false, 0, false}, {"9", true, 20, false}});
  script("/profiles/9/list_games", resources(games));
  ns::Ref<ZDPlayedGameController> page = load();
  push(page, player("9", "Bo"));
  ASSERT_EQ(page->getNumCellsInSection(0), 4) << "the leading cell and three games";

  tap(*page, ui::IndexPath{0, 1});
  advance(0.5);
  ASSERT_NE(dynamic_cast<ZDGameProfileController*>(tab_->topViewController()), nullptr);
  // Opening the profile carries the page's user along as the one to compare with, so the
  // navigation controller must know "9" by now.
  ASSERT_NE(tab_->comparisonUser(), nullptr);
  EXPECT_EQ(tab_->comparisonUser()->resourceId(), std::optional<std::string>("9"));
  tab_->popToViewController(page.get(), false);

  // The lacking game sits in row 2, and the expected placement ends in that number.
  tap(*page, ui::IndexPath{0, 2});
  advance(0.5);
  auto* description = dynamic_cast<ZDApplicationDescriptionController*>(tab_->topViewController());
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->resourceId(), "78");
  EXPECT_EQ(description->appBannerPlacement(), std::optional<std::string>("playedGameController__2"));
  tab_->popToViewController(page.get(), false);

  // A game that is lacking and has no icon opens nothing. The page must stay on top and the
  // selection must still be cleared, so that the row does not stay highlighted.
  tap(*page, ui::IndexPath{0, 3});
  advance(0.5);
  EXPECT_EQ(tab_->topViewController(), page.get());
  EXPECT_FALSE(page->tableView().indexPathForSelectedRow().has_value()) << "only deselected";
}

TEST_F(GamesPages, TheBannerSectionBecomesTheBannerNotARowAndAReplyWithoutItRemovesIt) {
  const std::string games = gameXml("Game", "76", "", {{"42", true, 10, false}});
  // The banner section comes first in the reply, so leaving it in the list would show up as a
  // second section and shift the games.
  script("/game_discovery_categories/sports.xml",
         identifiedSections({{"banner_frame_content", linkXml("picks")}, {"games", games}}));
  ns::Ref<ZDPlayedGameController> page = load(ns::Dictionary{{"targetDiscoveryPageName", "sports"}});
  push(page);
  ASSERT_NE(dynamic_cast<ZDGameDiscoveryImageHyperlink*>(page->headerBannerResource()), nullptr);
  // Only the games remain as a section. Discovery pages have no leading cell, so that section's
  // single cell is the game itself.
  ASSERT_EQ(page->sections()->size(), 1u);
  EXPECT_EQ((*page->sections())[0]->identifier(), std::optional<std::string>("games"));
  EXPECT_EQ(page->getNumCellsInSection(0), 1);
  EXPECT_TRUE(page->isBannerAvailableNow());
  // The banner handed to the navigation controller must be the very object taken from the reply,
  // hence the comparison of pointers.
  EXPECT_EQ(page->getBannerResource().get(), page->headerBannerResource());
  EXPECT_TRUE(tab_->visibilityShould().showBanner);
  ASSERT_NE(tab_->bannerView(), nullptr);
  EXPECT_NE(dynamic_cast<ZDGameDiscoveryImageHyperlinkCell*>(tab_->bannerView()->bannerSubview()), nullptr);

  // The reply without a banner is put in place before the reload asks for it.
  script("/game_discovery_categories/sports.xml", identifiedSections({{"games", games}}));
  page->reloadDataFromServer();
  // The banner resource turning null is the sign that the second reply was taken in; the old
  // banner stays until then.
  ASSERT_TRUE(waitFor([&] { return page->headerBannerResource() == nullptr; }));
  EXPECT_FALSE(page->isBannerAvailableNow());
  EXPECT_FALSE(tab_->visibilityShould().showBanner);
  EXPECT_EQ(page->getNumCellsInSection(0), 1);
}

TEST_F(GamesPages, CategoriesOpenTheFriendImportOrADiscoveryPageAndANewsItemItsWebPage) {
  // The reply repeats because the list loads again after the friend import, and the same five rows
  // must come back for the later taps. There is no leading cell, so row numbers match the order of
  // the objects here.
  script("/game_discovery_categories/sports.xml",
         resources(categoryXml("Find friends", ZDPlayedGameController::kFindFriendsAction) +
                   categoryXml("Puzzles", "puzzles", "Puzzle Games") + categoryXml("Nowhere", "") +
                   newsXml("77", "New levels") + linkXml("picks")),
         true);
  ns::Ref<ZDPlayedGameController> page = load(ns::Dictionary{{"targetDiscoveryPageName", "sports"}});
  push(page);
  ASSERT_EQ(page->getNumCellsInSection(0), 5);

  tap(*page, ui::IndexPath{0, 0});
  advance(0.5);
  EXPECT_NE(dynamic_cast<ZDImportFriendsController*>(tab_->topViewController()), nullptr);
  // Friends may have been added by the time the player returns, so this action marks the page for
  // a reload. An ordinary category does not, as checked further down.
  EXPECT_TRUE(page->reloadWhenShownNext());
  tab_->popToViewController(page.get(), false);
  advance(0.5);
  // Two requests in all: the first load and the one on return. Waiting for the second keeps the
  // next tap from landing before the reload has begun.
  ASSERT_TRUE(waitFor([&] { return requestsTo("GET", "/game_discovery_categories/sports.xml").size() == 2; }))
      << "the list reloads when shown again";
  waitForLoad(*page);

  tap(*page, ui::IndexPath{0, 1});
  advance(0.5);
  auto* puzzles = dynamic_cast<ZDPlayedGameController*>(tab_->topViewController());
  ASSERT_NE(puzzles, nullptr);
  // The opened page has the same class as the one below it, so the cast alone would also succeed
  // if nothing had been pushed.
  ASSERT_NE(puzzles, page.get());
  EXPECT_EQ(puzzles->targetDiscoveryPageName(), "puzzles");
  EXPECT_EQ(puzzles->scope(), ZDPlayedGameController::kDiscoveryPage);
  EXPECT_EQ(puzzles->navigationItem().title(), "Puzzle Games");
  EXPECT_FALSE(page->reloadWhenShownNext());
  tab_->popToViewController(page.get(), false);

  // The category with an empty action opens nothing; the row is only deselected.
  tap(*page, ui::IndexPath{0, 2});
  advance(0.5);
  EXPECT_EQ(tab_->topViewController(), page.get());
  EXPECT_FALSE(page->tableView().indexPathForSelectedRow().has_value());

  // Clearing here makes the request found below one that this tap caused.
  server_.clearRequests();
  tap(*page, ui::IndexPath{0, 3});
  advance(0.5);
  auto* news = dynamic_cast<ZDGameDiscoveryNewsItemController*>(tab_->topViewController());
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(news->title(), "News");
  EXPECT_TRUE(waitFor([&] { return !requestsTo("GET", "/game_discovery_news_items/77.iphone").empty(); }));
  tab_->popToViewController(page.get(), false);

  // An image link's row opens what its cell opens.
  tap(*page, ui::IndexPath{0, 4});
  advance(0.5);
  auto* picks = dynamic_cast<ZDPlayedGameController*>(tab_->topViewController());
  ASSERT_NE(picks, nullptr);
  EXPECT_EQ(picks->targetDiscoveryPageName(), "picks");
  EXPECT_EQ(picks->navigationItem().title(), "Picks");
  EXPECT_FALSE(page->tableView().indexPathForSelectedRow().has_value());
}

TEST_F(GamesPages, ANewsItemsIdFromTheReplyStaysOnePathSegment) {
  auto item = ns::make<ZDGameDiscoveryNewsItem>();
  item->setResourceId("../users/5?x=1");
  // The id holds characters that would split a path or start a query. Encoded, "/" becomes %2F,
  // "?" becomes %3F and "=" becomes %3D, while the dots stay, so the whole id remains a single
  // segment before ".iphone".
  EXPECT_EQ(ZDGameDiscoveryNewsItemController::pageForNewsItem(item)->getAction(),
            "game_discovery_news_items/..%2Fusers%2F5%3Fx%3D1.iphone");
}

// A news item that came without an id names no page of its own: nothing is asked for, and the log
// says why, where "game_discovery_news_items/.iphone" would have asked for another.
TEST_F(GamesPages, ANewsItemWithoutAnIdAsksForNoPage) {
  server_.clearRequests();
  // The capture starts before the push and ends after time has moved on, so it holds the message
  // whether it is written when the page is made, shown or asked to load.
  testing::internal::CaptureStderr();
  tab_->pushViewController(
      ZDGameDiscoveryNewsItemController::pageForNewsItem(ns::make<ZDGameDiscoveryNewsItem>()), false);
  advance(0.5);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(
      log.find("A web page was not requested: an id in its path game_discovery_news_items/.iphone is empty"),
      std::string::npos)
      << log;
  // The log line alone would not prove that nothing was sent, so the request itself is looked for
  // too.
  EXPECT_TRUE(requestsTo("GET", "/game_discovery_news_items/.iphone").empty());
}

TEST_F(GamesPages, TheTopDiscoveryPageListsTheCategoriesUnderItsFooter) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("GameDiscovery");
  // A cast that fails gives a null page, which push reports. The discovery controller is held as
  // its base class so that the helpers for game lists work on it.
  ns::Ref<ZDPlayedGameController> page(dynamic_cast<ZDGameDiscoveryController*>(loaded.get()));
  push(page);
  // The top page asks for the list of categories itself, so the path has neither a page name nor
  // the ".xml" ending of the named pages.
  EXPECT_EQ(requestsTo("GET", "/game_discovery_categories").size(), 1u);
  EXPECT_EQ(page->scope(), ZDPlayedGameController::kDiscoveryPage);
  EXPECT_EQ(page->targetDiscoveryPageName(), "");
  EXPECT_EQ(page->tableHeaderController(), nullptr) << "no tabs";
  EXPECT_EQ(page->getNoDataFoundMessage(), "No game categories were found. This is probably an error.");
  ui::View* footer = page->tableView().tableFooterView();
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->frame().size.height, ZDGameDiscoveryController::kFooterHeight);
  const ui::Label* text = nullptr;
  // The footer may hold other views besides the text, so its subviews are searched for the label.
  for (const ns::Ref<ui::View>& view : footer->subviews()) {
    if (auto* label = dynamic_cast<const ui::Label*>(view.get())) text = label;
  }
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), ZDGameDiscoveryController::kFooterText);
}

TEST_F(GamesPages, TheFeaturedGamesPageNamesTheRunningGame) {
  // The id is set before the page is loaded and shown, since the request made then has to carry
  // it.
  ZuraDuzav::setClientApplicationId("5150");
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load("FeaturedGames");
  ASSERT_NE(dynamic_cast<ZDFeaturedGamesController*>(page.get()), nullptr);
  // This is a web page and not a game list, so push and its wait for sections do not apply; the
  // test waits for the request itself.
  tab_->pushViewController(page, false);
  advance(0.5);
  EXPECT_EQ(page->title(), "Featured Games");
  ASSERT_TRUE(waitFor([&] { return !requestsTo("GET", "/featured_apps_by_dev.iphone").empty(); }));
  EXPECT_EQ(requestsTo("GET", "/featured_apps_by_dev.iphone")[0].parameter("client_application_id"),
            std::optional<std::string>("5150"));
}

// ---- The shake on "rivez_five" ----

class ShakePage : public GamesPages {
 protected:
  static constexpr const char* kPath = "/game_discovery_categories/rivez_five.xml";

  // The interval and the game's delegate are set before the page is pushed, because the page takes
  // the accelerometer over on appearing and must have these values to put back. The first reply is
  // scripted in time for that push, so each test here starts with one load done and "First" shown.
  void SetUp() override {
    GamesPages::SetUp();
    shared().setUpdateInterval(0.01);
    shared().setDelegate(&game_);
    script(kPath, resources(categoryXml("First", "a")));
    page_ = load(ns::Dictionary{{"targetDiscoveryPageName", ZDPlayedGameController::kShufflePageName}});
    push(page_);
  }

  // The fixture gives up its hold on the page first, so that the base class can release it along
  // with the window's controllers.
  void TearDown() override {
    page_ = nullptr;
    GamesPages::TearDown();
  }

  static plat::Accelerometer& shared() { return plat::Accelerometer::sharedAccelerometer(); }

  // Samples on the x axis, one per value.
  static void samples(const std::vector<double>& xs) {
    // The other two axes stay at 0.2 and -0.9, inside the range from -1 to 1, so only the x values
    // can make a shake.
    for (double x : xs) shared().deliverSample(x, 0.2, -0.9);
  }

  // The requests for the page the stand-in has seen once what was sent has arrived.
  size_t loads() const {
    // Pumping first lets a request that was just sent reach the server before the count is taken.
    // The count includes the load made in SetUp, so 1 means that no reload has happened.
    pumpFor(0.2);
    return requestsTo("GET", kPath).size();
  }

  // Waits until the page's first row is the category of that name.
  void waitForShown(const std::string& name) {
    // Looks at the page's data and not at a drawn cell. A cell that is missing or of another class
    // counts as not yet shown, so the wait carries on through a reload.
    ASSERT_TRUE(waitFor([&] {
      auto* category =
          dynamic_cast<ZDGameDiscoveryCategory*>(page_->getCellAtIndexPath(ui::IndexPath{0, 0}).get());
      return category != nullptr && category->name() == name;
    }));
  }

  // The delegate that was in place before the page. The accelerometer holds only a plain pointer
  // to it, so it has to live until TearDown has cleared that pointer.
  Accelerations game_;
  ns::Ref<ZDPlayedGameController> page_;
};

TEST_F(ShakePage, TheShownPageHoldsTheAccelerometerWithAShuffleButton) {
  EXPECT_EQ(shared().delegate(), page_.get());
  // The page runs the accelerometer at its own interval in place of the 0.01 set before it
  // appeared.
  EXPECT_DOUBLE_EQ(shared().updateInterval(), ZDPlayedGameController::kShakeUpdateInterval);
  ui::BarButtonItem* shuffle = page_->navigationItem().rightBarButtonItem();
  ASSERT_NE(shuffle, nullptr);
  EXPECT_EQ(shuffle->title(), std::optional<std::string>("Shuffle"));
  EXPECT_EQ(shuffle->style(), ui::BarButtonItemStyle::Plain);
  EXPECT_TRUE(page_->enableShake());
  samples({0.5, -0.3});
  EXPECT_EQ(game_.samples, 0) << "the game hears nothing while the page holds the accelerometer";

  // The new name makes the reload visible: the row changes from "First" to "Shuffled" only when
  // the button's request has been answered.
  script(kPath, resources(categoryXml("Shuffled", "a")));
  EXPECT_TRUE(shuffle->sendAction());
  waitForShown("Shuffled");
  EXPECT_EQ(loads(), 2u);
}

TEST_F(ShakePage, AShakeWithinTenSamplesReloadsOnceAndIsIgnoredDuringTheLoadAndOneSecondAfter) {
  standin::ScriptedReply slow;
  slow.path = kPath;
  slow.body = resources(categoryXml("Second", "a"));
  // The delay keeps the load open long enough for the samples below to arrive while it is still
  // running.
  slow.delaySeconds = 0.6;
  server_.scriptReply(slow);
  // Nine samples, the second of them below -1. With none above 1 there is only half a shake, and
  // the count stays at the first load.
  samples({0.1, -1.4, 0.3, 0.2, 0.0, 0.1, 0.2, 0.1, 0.0});
  EXPECT_EQ(loads(), 1u) << "below -1 alone is no shake";
  // This is the tenth sample, so -1.4 is still among the last ten. With -1.4 and 1.3 on one axis
  // the page reloads and switches shaking off at once.
  samples({1.3});
  EXPECT_FALSE(page_->enableShake()) << "the tenth sample brings the rise above 1";
  samples({-2.0, 2.0, -2.0, 2.0});
  EXPECT_EQ(loads(), 2u) << "one reload, and shakes during it are ignored";
  samples({-2.0, 2.0});
  waitForShown("Second");
  samples({-2.0, 2.0});
  // At 0.9 seconds the pause of one second is not yet over, so the full swing that follows must do
  // nothing. The further 0.2 brings it to 1.1 and shaking is allowed again.
  advance(0.9);
  samples({-2.0, 2.0});
  EXPECT_EQ(loads(), 2u) << "within a second after the load shakes are ignored";
  EXPECT_FALSE(page_->enableShake());
  advance(0.2);
  EXPECT_TRUE(page_->enableShake());
  // The third reply is scripted only now; had an ignored shake started a load earlier, the count
  // checked above would already have shown it.
  script(kPath, resources(categoryXml("Third", "a")));
  samples({-2.0, 2.0});
  EXPECT_EQ(loads(), 3u);
  waitForShown("Third");
}

TEST_F(ShakePage, ExtremesMoreThanTenSamplesApartOrOnDifferentAxesAreNoShake) {
  // With nine zeros after -1.5, the value 1.5 is the eleventh sample, and the ten that are kept no
  // longer include the low one.
  samples({-1.5});
  samples(std::vector<double>(9, 0.0));
  samples({1.5});
  // Nine more zeros leave 1.5 as the oldest sample on x, and the next one pushes it out.
  samples(std::vector<double>(9, 0.0));
  // The low value is on y and the high one on z. Each axis is judged by itself, so together they
  // are no shake, and the last sample completes no axis either.
  shared().deliverSample(0, -1.5, 0);
  shared().deliverSample(0, 0, 1.5);
  shared().deliverSample(1.0, -1.0, 1.0);
  EXPECT_EQ(loads(), 1u);
  EXPECT_TRUE(page_->enableShake());
}

TEST_F(ShakePage, LeavingThePagePutsTheIntervalAndDelegateBack) {
  tab_->popToRootViewControllerAnimated(false);
  advance(0.5);
  EXPECT_EQ(shared().delegate(), &game_);
  EXPECT_DOUBLE_EQ(shared().updateInterval(), 0.01);
  // A full swing after leaving must reach the game as two plain samples and must not make the old
  // page reload.
  samples({-2.0, 2.0});
  EXPECT_EQ(game_.samples, 2);
  EXPECT_EQ(loads(), 1u);
}

// The accelerometer keeps a plain pointer to its delegate: a page that goes while it holds it puts
// the kept delegate back, so no sample reaches a page that is gone.
TEST_F(ShakePage, APageThatGoesWhileHoldingTheAccelerometerGivesItBack) {
  // A second page with the same name, never pushed. Calling viewDidAppear directly makes it take
  // the accelerometer from the shown page, which it keeps as the delegate to give back.
  ns::Ref<ZDPlayedGameController> other =
      load(ns::Dictionary{{"targetDiscoveryPageName", ZDPlayedGameController::kShufflePageName}});
  ASSERT_TRUE(other);
  other->viewDidAppear(false);
  EXPECT_EQ(shared().delegate(), other.get());
  // Drops the test's own hold without viewWillDisappear having been called, so the accelerometer
  // can be given back only as the page goes away.
  other = nullptr;
  // Its request holds it until the reply, which it no longer takes.
  const plat::AccelerometerDelegate* shown = page_.get();
  EXPECT_TRUE(waitFor([&] { return shared().delegate() == shown; }));
  EXPECT_DOUBLE_EQ(shared().updateInterval(), ZDPlayedGameController::kShakeUpdateInterval);
  // Delivered after the other page is gone, this sample would go through a dangling pointer if the
  // delegate had not been put back.
  samples({0.3});
}

TEST(ShakeHistory, KeepsTheLastTenSamplesNewestFirst) {
  ZDShakeHistory history;
  // Twelve samples from 0.01 to 0.12 go into a history of ten. The two oldest, 0.01 and 0.02, drop
  // out, so the front is 0.12 and the back is 0.03.
  for (int sample = 1; sample <= 12; ++sample) history.addSample(static_cast<float>(sample) / 100, 0, 0);
  EXPECT_FLOAT_EQ(history.previousX().front(), 0.12f);
  EXPECT_FLOAT_EQ(history.previousX().back(), 0.03f);
  // Clearing sets the values back to zero, so an extreme from before cannot pair with a later one.
  history.clear();
  EXPECT_FLOAT_EQ(history.previousX().front(), 0.0f);
}

// ---- Captures ----

TEST_F(GamesPages, CaptureOfThePages) {
  // Both pictures are served before any page is pushed, since rows and the banner ask for them as
  // soon as they are shown.
  servePicture("/icons/game.png", "ZDDefaultApplicationIcon.png");
  servePicture("/images/banner.png", "ZDDashboardTabDiscoveryIPadHit.png");
  // Three rows that differ in look: both players own the first game with unlike scores, the second
  // is lacking and has an icon for the cart, and the third is a tie at 300 without an icon. The
  // list is used for the other player's page and for the friends' page.
  const std::string games =
      gameXml("Free Kick Cup", "76", iconUrl(), {{"42", true, 1250, true}, {"9", true, 900, false}}, 2) +
      gameXml("Penalty Duel", "78", iconUrl(), {{"42", false, 0, false}, {"9", true, 400, true}}, 1) +
      gameXml("Corner Kings", "79", "", {{"42", true, 300, false}, {"9", true, 300, false}});
  // The player's own list has one stat per game, so its rows show a single score and no
  // comparison.
  script("/profiles/me/list_games",
         resources(gameXml("Free Kick Cup", "76", "", {{"42", true, 1250, true}}, 2) +
                   gameXml("Goal Rush", "80", "", {{"42", true, 80, false}})));
  push(load());
  capture("played_games_own");
  tab_->popToRootViewControllerAnimated(false);

  script("/profiles/9/list_games", resources(games));
  push(load(), player("9", "Bo"));
  capture("played_games_other");
  tab_->popToRootViewControllerAnimated(false);

  script("/apps.xml", resources(games));
  push(load(ns::Dictionary{{"scope", 1}}));
  capture("played_games_friends");
  tab_->popToRootViewControllerAnimated(false);

  // One reply with three sections covers the banner, the category rows and a news row in a single
  // picture. The banner's link carries an image address here, unlike in the tests above.
  script("/game_discovery_categories",
         identifiedSections(
             {{"banner_frame_content", linkXml("picks", server_.baseUrl() + "images/banner.png")},
              {"categories",
               categoryXml("Sports", "sports", "", iconUrl()) +
                   categoryXml("Find friends", ZDPlayedGameController::kFindFriendsAction, "", iconUrl())},
              {"news", newsXml("77", "New levels in Free Kick Cup", iconUrl())}}));
  ns::Ref<ui::ViewController> discovery = ZDControllerLoader::load("GameDiscovery");
  push(ns::Ref<ZDPlayedGameController>(dynamic_cast<ZDPlayedGameController*>(discovery.get())));
  capture("game_discovery");
}

}  // namespace
