// MainMenuLayout: the main menu's pages, in the root's drawing order.
#include "game/frontend/menus/MainMenuLayout.h"

#include "framework/GameCore3D/camera/CameraSystem.h"
#include "framework/IPhoneApp/functors/JovColourFunctor.h"
#include "framework/IPhoneApp/functors/JovEnableFunctor.h"
#include "framework/IPhoneApp/functors/JovPositionFunctor.h"
#include "framework/IPhoneApp/functors/JovScaleFunctor.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "framework/IPhoneApp/widgets/JovScrollPane.h"
#include "framework/IPhoneApp/widgets/JovUserScrollBehaviour.h"
#include "game/frontend/menus/MenuLayout.h"
#include "game/frontend/menus/QuotePage.h"
#include "game/frontend/menus/UIStatsUtility.h"

namespace {

// Builds the whole menu as one tree under `root_`, made of levels 512 units high, so that moving
// the root brings another level into view. The constructor takes one of two routes: a start-up
// adds the logo and title levels with a draggable title, a return adds a quote card. Both leave a
// functor for the caller to collect through TakePendingStartUpFunctor. Pages are then added in
// drawing order, parked one level down and recorded in `sub_windows_` by number; the main page
// goes straight into the root, last of all. Buttons report their ids to `menu_`.
constexpr float kLevel = 512.0f;
// The root's resting heights are one level apart: -32 for the main page, -32 - 512 = -544 for the
// title and -544 - 512 = -1056 for the logo.
constexpr float kMainPageY = -32.0f;
constexpr float kLogoY = -1056.0f;
constexpr float kTitleY = -544.0f;
constexpr float kMenuSlideTime = 0.5f;
constexpr float kTitleSlideDelay = 2.0f;
// Equals kTitleSlideDelay plus kMenuSlideTime, 2.0 + 0.5, so input starts when the title has
// arrived. Change the three together.
constexpr float kStartUpInputDelay = 2.5f;
constexpr float kReturnSlideDelay = 0.2f;
constexpr float kTitleScrollFriction = 2000.0f;
constexpr float kStatisticsPaneHeight = 260.0f;
constexpr float kResetWidth = 70.0f;
// Air between the back button and the reset button above it.
constexpr float kResetGap = 4.0f;
constexpr float kMenuTextSize = 20.0f;

// The parent takes the image over; the returned pointer is borrowed and lasts as long as the
// parent's tree.
JovImage* AddMenuImage(JovObject* parent, const char* name) {
  auto* image = new JovImage(name);
  parent->AddObject(image);
  return image;
}

JovImage* AddImageAt(JovObject* parent, const char* name, const VyrVector3& alignment,
                     const VyrVector3& position) {
  JovImage* image = AddMenuImage(parent, name);
  image->SetAlignment(alignment);
  image->SetPosition(position);
  return image;
}

void AddHeading(JovObject* parent, const char* name) {
  MenuLayout::PositionHeading(AddMenuImage(parent, name));
}

void AddOverlay(JovObject* parent) {
  JovImage* overlay = MenuLayout::CreateRandomOverlay(-1);
  MenuLayout::PositionBackground(overlay, 0);
  parent->AddObject(overlay);
}

// `dy` shifts the container from its usual place, and everything added to it moves along.
JovObject* AddContainer(JovObject* parent, float dy = 0.0f) {
  auto* container = new JovObject();
  MenuLayout::PositionButtonContainer(container, dy);
  parent->AddObject(container);
  return container;
}

JovLabel* AddMenuLabel(JovObject* parent, const VyrString& text, const char* font,
                       const VyrVector3& dimensions, const VyrVector3& alignment, const VyrVector3& position,
                       const VyrColour& colour) {
  auto* label = new JovLabel(text, font, kMenuTextSize, true);
  label->SetDimensions(dimensions);
  label->SetAlignment(alignment);
  label->SetPosition(position);
  label->SetTextAlignment(VyrVector3(0.5f, 0.5f, 0.0f));
  label->SetScale(VyrVector3(1.0f, 1.0f, 1.0f));
  label->SetColour(colour, false);
  parent->AddObject(label);
  return label;
}

}  // namespace

MainMenuLayout::MainMenuLayout(const Inputs& inputs, JovObjectDelegate* menu) : inputs_(inputs), menu_(menu) {
  const CameraSystem camera;
  // The screen size has to be known before any page is built, since NewPage and the start-up nodes
  // read it.
  screen_width_ = camera.GetScreenWidth();
  screen_height_ = camera.GetScreenHeight();
  root_ = std::make_unique<JovObject>();
  root_->SetDimensions(VyrVector3(screen_width_, 3.0f * kLevel, 0.0f));
  root_->SetPosition(VyrVector3(0.0f, kMainPageY, 0.0f));

  AddBackground(2);
  AddBackground(1);
  AddBackground(-2);
  // This choice comes before AddMainPage because the start-up route raises the stored launch count
  // that AddMainPage reads.
  if (inputs_.start_up) {
    AddStartUpNodes();
  } else {
    AddReturnNodes(inputs_.quote_id);
  }
  AddBackground(-1);
  root_->AddObject(NewPage(kEmptyPage, nullptr));
  root_->AddObject(BuildStatisticsPage());
  // Background 0 follows the statistics page, so it is drawn over that page wherever the two
  // overlap; the pages added after it are drawn over it.
  AddBackground(0);
  root_->AddObject(BuildGameModesPage());
  root_->AddObject(BuildHeadToHeadPage());
  root_->AddObject(BuildHeadedPage(kPage12, 1));
  root_->AddObject(BuildHeadedPage(kPage13, 1));
  root_->AddObject(BuildSearchingPage());
  root_->AddObject(BuildInformationPage());
  root_->AddObject(BuildMyProgressPage());
  AddMainPage();
}

MainMenuLayout::~MainMenuLayout() = default;

std::unique_ptr<JovBaseFunctor> MainMenuLayout::TakePendingStartUpFunctor() {
  // Ownership passes to the caller, so a second call returns null. The layout does not attach the
  // functor itself.
  return std::move(pending_start_up_functor_);
}

JovObject* MainMenuLayout::GetSubWindow(int page) const {
  // Unknown numbers give null instead of adding an entry, as operator[] would. The map also holds
  // the credits scroller, which is not a page.
  const auto found = sub_windows_.find(page);
  return found == sub_windows_.end() ? nullptr : found->second;
}

JovObject* MainMenuLayout::AddBackground(int n) {
  JovImage* background = AddMenuImage(root_.get(), "mm_background");
  MenuLayout::PositionBackground(background, n);
  return background;
}

JovObject* MainMenuLayout::NewPage(int page, JovObject* parent) {
  auto* node = new JovObject();
  node->SetDimensions(VyrVector3(screen_width_, screen_height_, 0.0f));
  // The position is relative to the parent. A page placed inside another parked page, as the quote
  // page is, therefore lies at -512 - 512 = -1024 in the root.
  node->SetPosition(VyrVector3(0.0f, -kLevel, 0.0f));
  // With a null parent the caller must add the returned node to the tree, or nothing owns it.
  if (parent != nullptr) parent->AddObject(node);
  sub_windows_[page] = node;
  return node;
}

JovObject* MainMenuLayout::AddMenuButton(JovObject* container, const char* image, int id, int index,
                                         float width, int group, float offset) {
  JovObject* button = JovHelperFunctions::CreateButton(image, image, menu_, id);
  // `index` is the row, and sub-headings take up rows too; `group` is 0 above the first
  // sub-heading and goes up by one after each.
  MenuLayout::PositionMenuButton(button, index, width, group, offset);
  container->AddObject(button);
  return button;
}

// `id` differs between pages so that `menu_` can tell which back button was pressed.
JovObject* MainMenuLayout::AddBackButton(JovObject* container, int id, float y_offset) {
  JovObject* back = JovHelperFunctions::CreateButton("gm_back", "gm_back", menu_, id);
  MenuLayout::PositionToBaseLine(back, VyrVector3(0.0f, y_offset, 0.0f));
  container->AddObject(back);
  return back;
}

void MainMenuLayout::AddStartUpNodes() {
  // The root's upper edge, 1536. With the root at kLogoY it appears at 1536 - 1056 = 480; at
  // kTitleY the title level's upper edge, 1024, appears at 1024 - 544 = 480.
  const float top = 3.0f * kLevel;
  AddImageAt(root_.get(), "brovik_logo", VyrVector3(0.5f, 1.0f, 0.0f),
             VyrVector3(screen_width_ / 2.0f, top, 0.0f));
  root_->AddObject(MenuLayout::CreateRandomBlurb(2.0f * kLevel, 1));
  JovImage* header = AddMenuImage(root_.get(), "brovik_header");
  MenuLayout::PositionHeading(header);
  // This comes after PositionHeading so that the position set here is the one that stays.
  header->SetPosition(VyrVector3(screen_width_, top, 0.0f));
  AddImageAt(root_.get(), "st_logo", VyrVector3(0.5f, 1.0f, 0.0f),
             VyrVector3(screen_width_ / 2.0f, 2.0f * kLevel, 0.0f));
  // Raised by one level, so that the start image belongs to the title and not to the main page.
  JovObject* start_container = AddContainer(root_.get(), kLevel);
  MenuLayout::PositionToBaseLine(AddMenuImage(start_container, "st_start"), VyrVector3());

  auto* drag_zone = new JovObject();
  // The zone is centred on the border between the main and title levels and moves with the root.
  // On a screen 480 high it covers 272 to 752 in the root, so with the title showing it takes the
  // lower part of the screen, up to 752 - 544 = 208.
  drag_zone->SetPosition(VyrVector3(0.0f, kLevel, 0.0f));
  drag_zone->SetAlignment(VyrVector3(0.0f, 0.5f, 0.0f));
  drag_zone->SetDimensions(VyrVector3(screen_width_, screen_height_, 0.0f));
  root_->AddObject(drag_zone);

  // The drag may move the root within its own box lowered by a level. The behaviour glides the root
  // towards where it was when the behaviour took it, so it takes the root at the title, where the
  // root rests when input starts; elsewhere, input would pull the title away unasked.
  JovObject::JovBox bounds = root_->GetBox();
  // Lowering by one level matches the distance from the main page to the title. The box is read
  // before the root is moved below.
  for (VyrVector3& corner : bounds.corners) corner.y -= kLevel;
  root_->SetPosition(VyrVector3(0.0f, kTitleY, 0.0f));
  title_scroll_ = JovHelperFunctions::CreateUserScrollObject(bounds, VyrVector3(0.0f, 1.0f, 0.0f),
                                                             root_.get(), drag_zone, kTitleScrollFriction);
  // Gives the drag a place to settle: the main page, one level below the title.
  title_scroll_->AddSnapPoint(VyrVector3(0.0f, kMainPageY, 0.0f));

  // Now that the behaviour has taken the root at the title, the root goes back up to the logo,
  // where the opening slide begins.
  root_->SetPosition(VyrVector3(0.0f, kLogoY, 0.0f));
  pending_start_up_functor_ = std::make_unique<JovEnableFunctor>(true, kStartUpInputDelay);
  // The logo stays for 2 s, then the root slides to the title in 0.5 s.
  root_->AddFunctor(
      new JovPositionFunctor(VyrVector3(0.0f, kTitleY, 0.0f), kMenuSlideTime, kTitleSlideDelay));

  // Counts launches. A return to the menu does not come through here, so the count stays the same
  // for the whole session.
  IPhoneApplication::SetStoredIntForKey(kMultiplayerNewKey,
                                        IPhoneApplication::GetStoredIntForKey(kMultiplayerNewKey) + 1);
}

// The card shows the quote whose id came in with the inputs, not `quote_id_`, which
// BuildGameModesPage draws afresh later. No title scroll is created on this route.
void MainMenuLayout::AddReturnNodes(int quote_id) {
  quote_card_ = new JovObject();
  quote_card_->SetDimensions(VyrVector3(320.0f, 480.0f, 0.0f));
  quote_card_->SetPosition(VyrVector3(0.0f, 742.0f, 0.0f));
  JovImage* heading =
      AddImageAt(quote_card_, "qm_heading", VyrVector3(0.0f, 0.0f, 0.0f), VyrVector3(110.0f, -20.0f, 0.0f));
  heading->SetRotation(VyrVector3(0.0f, 0.0f, MENU_ROTATION));
  auto* quote = new JovLabel(QuotePage::QuoteText(quote_id), "zubqc", kMenuTextSize, true);
  MenuLayout::PositionQuoteText(quote);
  quote_card_->AddObject(quote);
  root_->AddObject(quote_card_);
  // Here the pending functor is the slide to the main page: 0.5 s long, after a wait of 0.2 s.
  pending_start_up_functor_ = std::make_unique<JovPositionFunctor>(VyrVector3(0.0f, kMainPageY, 0.0f),
                                                                   kMenuSlideTime, kReturnSlideDelay);
}

JovObject* MainMenuLayout::BuildGameModesPage() {
  JovObject* page = NewPage(kGameModesPage, nullptr);
  page->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
  AddOverlay(page);
  JovObject* container = AddContainer(page, 27.0f);
  AddHeading(container, "gm_heading");
  struct Mode {
    const char* image;
    int id;
    float width;
  };
  // The order here is the order on screen; neither the image number nor the id follows it. The
  // first row is "gm_mode2" with id 24.
  constexpr Mode kModes[] = {{"gm_mode2", 24, 128}, {"gm_mode4", 26, 99},  {"gm_mode6", 30, 123},
                             {"gm_mode1", 23, 130}, {"gm_mode5", 27, 100}, {"gm_mode3", 25, 123}};
  for (int i = 0; i < 6; ++i) {
    // The offset grows with the row, from 0 for the first to -5 for the last, which changes the
    // spacing by one unit per row.
    AddMenuButton(container, kModes[i].image, kModes[i].id, i, kModes[i].width, 0, -static_cast<float>(i));
  }
  // The -27 cancels the 27 the container was raised by, so the back button keeps the height it has
  // on other pages.
  AddBackButton(container, 7, -27.0f);

  JovObject* quote = NewPage(kQuotePage, page);
  // The id is drawn once and kept, so the stored number matches the quote on the page.
  quote_id_ = QuotePage::DrawQuoteId();
  QuotePage::AddContents(quote, quote_id_);
  return page;
}

JovObject* MainMenuLayout::BuildHeadToHeadPage() {
  JovObject* page = NewPage(kHeadToHeadPage, nullptr);
  page->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
  AddOverlay(page);
  JovObject* container = AddContainer(page);
  AddHeading(container, "mpm_heading");
  // The first free row. With the match service, online play takes row 0 and the rest take 1 to 4;
  // without it they move up to 0 to 3 and leave no gap.
  int first = 0;
  if (inputs_.match_service_available) {
    AddMenuButton(container, "mpm_online", 33, 0, 94);
    first = 1;
  }
  AddMenuButton(container, "mpm_passandplay", 20, first, 125);
  AddMenuButton(container, "mpm_sendashot", 29, first + 1, 125);
  JovImage* sub_heading = AddMenuImage(container, "mwq_subheading_of");
  MenuLayout::PositionSubHeading(sub_heading, first + 2, 0, -12.0f);
  AddMenuButton(container, "mpm_challenges", 31, first + 3, 125, 1);
  AddBackButton(container, 7);
  return page;
}

JovObject* MainMenuLayout::BuildHeadedPage(int page_number, int back_id) {
  JovObject* page = NewPage(page_number, nullptr);
  page->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
  AddOverlay(page);
  JovObject* container = AddContainer(page);
  AddHeading(container, "gm_heading");
  // Both callers pass 1, the id of the main page's multiplayer button, so `menu_` receives the
  // same number from either.
  AddBackButton(container, back_id);
  return page;
}

JovObject* MainMenuLayout::BuildSearchingPage() {
  JovObject* page = NewPage(kSearchingPage, nullptr);
  page->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
  JovObject* container = AddContainer(page);
  JovLabel* searching = AddMenuLabel(container, "SEARCHING FOR\nPLAYERS...", "zubnfo",
                                     VyrVector3(320.0f, 60.0f, 0.0f), VyrVector3(0.5f, 0.5f, 0.0f),
                                     VyrVector3(160.0f, 270.0f, 0.0f), VyrColour(1.0f, 1.0f, 1.0f, 1.0f));
  // Ping-pong makes the text swing between full and 0.1 alpha, one second each way.
  searching->AddFunctor(
      new JovColourFunctor(VyrColour(1.0f, 1.0f, 1.0f, 0.1f), 1.0f, 0.0f, JovBaseFunctor::kPingPong, false));
  // Starts empty; the pointer is kept so that the text can be set later.
  players_online_label_ =
      AddMenuLabel(container, "", "hud_small", VyrVector3(320.0f, 10.0f, 0.0f), VyrVector3(0.5f, 1.0f, 0.0f),
                   VyrVector3(315.0f, 220.0f, 0.0f), VyrColour(0.0f, 0.0f, 0.0f, 1.0f));
  AddBackButton(container, 32);
  return page;
}

JovObject* MainMenuLayout::BuildInformationPage() {
  JovObject* page = NewPage(kInformationPage, nullptr);
  page->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
  AddOverlay(page);
  JovObject* container = AddContainer(page);
  AddHeading(container, "im_heading");
  // The last argument picks the picture to start with: 0 for the first, "on", and 1 for the
  // second, "off".
  JovObject* sound =
      MenuLayout::CreateToggle("im_sound_on", "im_sound_off", menu_, 11, inputs_.sound_enabled ? 0 : 1);
  MenuLayout::PositionMenuButton(sound, 0, 100.0f, 0, 0.0f);
  container->AddObject(sound);
  // This input is a negative, so true selects picture 1, the reverse of the sound toggle above.
  JovObject* glory = MenuLayout::CreateToggle("im_glorycam_on", "im_glorycam_off", menu_, 12,
                                              inputs_.glory_camera_off ? 1 : 0);
  MenuLayout::PositionMenuButton(glory, 1, 152.0f, 0, 0.0f);
  container->AddObject(glory);
  AddMenuButton(container, "mm_rate", 5, 2, 111);
  share_button_ = AddMenuButton(container, "mm_share", 6, 3, 81);
  AddMenuButton(container, "mm_credits", 16, 4, 89);
  AddBackButton(container, 8);
  // The credits are a child of this page, so they move with it and lie one level further down.
  page->AddObject(BuildCreditsPage());
  return page;
}

JovObject* MainMenuLayout::BuildCreditsPage() {
  JovObject* page = NewPage(kCreditsPage, nullptr);
  JovObject* scroller =
      JovHelperFunctions::CreateCreditsJovObject(kCreditsFile, nullptr, screen_width_, screen_height_);
  // Registered beside the pages so that GetSubWindow can also hand out the scroller.
  sub_windows_[kCreditsScroller] = scroller;
  page->AddObject(scroller);
  // The two strips come after the scroller so that they cover text running past the top and
  // bottom; the heading and back button then go over the strips.
  AddImageAt(page, "cm_bg_top", VyrVector3(0.5f, 1.0f, 0.0f), VyrVector3(screen_width_ / 2.0f, kLevel, 0.0f));
  AddImageAt(page, "cm_bg_bottom", VyrVector3(0.5f, 0.0f, 0.0f),
             VyrVector3(screen_width_ / 2.0f, 0.0f, 0.0f));
  AddHeading(page, "cm_heading");
  page->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
  AddBackButton(AddContainer(page), 17);
  return page;
}

JovObject* MainMenuLayout::BuildStatisticsPage() {
  JovObject* page = NewPage(kStatisticsPage, nullptr);
  // Created early because the reset button's place depends on this one's size, but added to the
  // page last.
  JovObject* back = JovHelperFunctions::CreateButton("gm_back", "gm_back", menu_, 38);
  MenuLayout::PositionToBaseLine(back, VyrVector3());
  // The tip fills the bottom left corner, so the reset button stands on the back button rather than
  // over the tip's words.
  JovObject* reset = JovHelperFunctions::CreateButton("gm_reset_stats", "gm_reset_stats", menu_, 15);
  // Centres the reset button over the back button: if the back button were 90 wide, x would be (90
  // - 70) / 2 = 10.
  MenuLayout::PositionToBaseLine(reset, VyrVector3((back->GetDimensions().x - kResetWidth) / 2.0f,
                                                   back->GetDimensions().y + kResetGap, 0.0f));
  // Sets the width the centring above assumed, and keeps the picture's own height.
  reset->SetDimensions(VyrVector3(kResetWidth, reset->GetDimensions().y, 0.0f));

  auto* pane = new JovScrollPane(true);
  pane->SetDimensions(VyrVector3(screen_width_, kStatisticsPaneHeight, 0.0f));
  // Aligned by its lower edge, so the pane covers y 140 to 400.
  pane->SetPosition(VyrVector3(screen_width_ / 2.0f, 140.0f, 0.0f));
  pane->SetAlignment(VyrVector3(0.5f, 0.0f, 0.0f));
  statistics_list_ = new JovObject();
  // A provisional size. LoadStatistics returns the height its rows need, and the list takes that
  // height before the pane receives it.
  statistics_list_->SetDimensions(pane->GetDimensions());
  statistics_list_->SetPosition(VyrVector3(screen_width_ / 2.0f, 0.0f, 0.0f));
  const float height = UIStatsUtility::LoadStatistics(statistics_list_, inputs_.statistic_names,
                                                      inputs_.statistic_values, "zubcrsm");
  statistics_list_->SetDimensions(VyrVector3(screen_width_, height, 0.0f));
  pane->AddObject(statistics_list_);
  pane->AddScrollBar("hm_scroll_top", "hm_scroll", "hm_scroll_bottom", 0.0f);
  page->AddObject(pane);

  // The frames go on before the buttons: they hide the rows outside the pane, not the buttons.
  UIStatsUtility::CreateTextViewer(page, "sm_heading", screen_width_);
  JovObject* container = AddContainer(page);
  container->AddObject(back);
  container->AddObject(reset);
  return page;
}

JovObject* MainMenuLayout::BuildMyProgressPage() {
  JovObject* page = NewPage(kMyProgressPage, nullptr);
  page->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
  AddOverlay(page);
  JovObject* container = AddContainer(page);
  AddHeading(container, "mwq_heading");
  AddMenuButton(container, "mwq_stats", 14, 0, 106);
  // The sub-heading takes row 1, which is why the next button is in row 2 and in group 1.
  MenuLayout::PositionSubHeading(AddMenuImage(container, "mwq_subheading_of"), 1, 0, 0.0f);
  AddMenuButton(container, "mwq_of_achievements", 2, 2, 142, 1);
  if (inputs_.match_service_available) {
    MenuLayout::PositionSubHeading(AddMenuImage(container, "mwq_subheading_gc"), 3, 1, 0.0f);
    JovObject* achievements = AddMenuButton(container, "mwq_gc_achievements", 37, 4, 142, 2);
    const VyrVector3& position = achievements->GetPosition();
    // A nudge of 2 units to the left, applied after AddMenuButton because that call sets the
    // position.
    achievements->SetPosition(VyrVector3(position.x - 2.0f, position.y, position.z));
    AddMenuButton(container, "mwq_gc_leaderboards", 36, 5, 144, 2);
  }
  AddBackButton(container, 7);
  return page;
}

void MainMenuLayout::AddMainPage() {
  // The main page has no NewPage node: its parts sit directly in the root at level 0, and
  // GetSubWindow does not know them.
  root_->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
  JovImage* overlay = MenuLayout::CreateRandomOverlay(1);
  MenuLayout::PositionBackground(overlay, 0);
  root_->AddObject(overlay);
  main_container_ = AddContainer(root_.get());
  // The fourth argument sets the row, not the order of the calls: multiplayer is added fourth but
  // stands in row 1, below play.
  AddMenuButton(main_container_, "mm_play", 0, 0, 90);
  AddMenuButton(main_container_, "mm_information", 3, 3, 92);
  AddMenuButton(main_container_, "mm_more_games", 4, 4, 125);
  AddMenuButton(main_container_, "mm_multiplayer", 1, 1, 125);
  AddMenuButton(main_container_, "mm_my_bramblehoof", 35, 2, 127);
  // From a stored count of 0, the first launch raises it to 1 and shows the markers, also on
  // returns during that session; the second launch makes it 2 and they stay away.
  if (IPhoneApplication::GetStoredIntForKey(kMultiplayerNewKey) <= 1) AddNewPulseMarkers();
  AddHeading(root_.get(), "mm_heading");
  MenuLayout::PositionFooter(AddMenuImage(root_.get(), "mm_footer"));
}

void MainMenuLayout::AddNewPulseMarkers() {
  // These are fixed places in the container, not tied to the buttons, so moving the menu rows
  // means adjusting them too.
  const struct {
    VyrVector3 position;
    VyrVector3 alignment;
  } kMarkers[] = {{VyrVector3(125.0f, 278.0f, 0.0f), VyrVector3(0.5f, 0.5f, 0.0f)},
                  {VyrVector3(137.0f, 233.0f, 0.0f), VyrVector3(0.5f, 0.0f, 0.0f)}};
  for (const auto& marker : kMarkers) {
    JovImage* pulse = AddImageAt(main_container_, "mmg_new_pulse", marker.alignment, marker.position);
    // Shrinks the marker to 95 percent in 0.3 s and back again, over and over.
    pulse->AddFunctor(
        new JovScaleFunctor(VyrVector3(0.95f, 0.95f, 1.0f), 0.3f, 0.0f, JovBaseFunctor::kPingPong));
    pulse->SetVisible(true, false);
    new_pulse_markers_.push_back(pulse);
  }
}
