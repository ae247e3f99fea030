// MainMenuLayout: builds the main menu's whole widget tree from its inputs: the strip of levels
// (logo 1024 to 1536, title 512 to 1024, main page 0 to 512 of the root; pages of depth one hang
// at (0, -512) in the root, pages of depth two at (0, -512) in their parent), every page with its
// buttons and ids, the title sequence (start-up) or the quote card (return), and the statistics
// list. The main menu adds the behaviour over it: it owns the tree and is every button's delegate.
//
// With the root at y -1056, -544, -32, 480 and 992 the screen shows the logo, the title, the main
// page, a page of depth one and a page of depth two.
//
// The start-up branch also counts the run in the stored int "multiplayer_new".
// Threads: main thread, after the preload (images, fonts and the credits file come from it).
#pragma once

#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/functors/JovBaseFunctor.h"
#include "framework/IPhoneApp/ui/JovObject.h"

class JovLabel;
class JovObjectDelegate;
class JovUserScrollBehaviour;

class MainMenuLayout {
 public:
  // Sub-window numbers of the pages.
  enum Page : int {
    kGameModesPage = 3,
    kQuotePage = 5,
    kInformationPage = 6,
    kCreditsPage = 7,
    kCreditsScroller = 8,
    kStatisticsPage = 9,
    kEmptyPage = 10,
    kHeadToHeadPage = 11,
    kPage12 = 12,
    kPage13 = 13,
    kSearchingPage = 14,
    kMyProgressPage = 15,
  };

  static constexpr const char* kMultiplayerNewKey = "multiplayer_new";
  static constexpr const char* kCreditsFile = "language/pc_english_credits_data.xds";

  struct Inputs {
    bool start_up = false;
    // The quote the card of the return branch shows.
    int quote_id = 1;
    bool match_service_available = false;
    bool sound_enabled = true;
    // The stored "settings:glory_cam_off".
    bool glory_camera_off = false;
    VyrVector<VyrString> statistic_names;
    VyrVector<VyrString> statistic_values;
  };

  // Builds the tree; `menu` (not owned, may be null) hears every button.
  MainMenuLayout(const Inputs& inputs, JovObjectDelegate* menu);
  ~MainMenuLayout();
  MainMenuLayout(const MainMenuLayout&) = delete;
  MainMenuLayout& operator=(const MainMenuLayout&) = delete;

  // The tree; TakeRoot hands it over.
  JovObject* GetRoot() const { return root_.get(); }
  std::unique_ptr<JovObject> TakeRoot() { return std::move(root_); }
  // The functor the menu adds to the root on its first tick: input on after 2.5 s (start-up), or
  // the slide to the main page after 0.2 s (return).
  std::unique_ptr<JovBaseFunctor> TakePendingStartUpFunctor();
  JovBaseFunctor* GetPendingStartUpFunctor() const { return pending_start_up_functor_.get(); }

  // Page number to page node.
  const VyrMap<int, JovObject*>& GetSubWindows() const { return sub_windows_; }
  JovObject* GetSubWindow(int page) const;
  JovObject* GetShareButton() const { return share_button_; }
  JovObject* GetStatisticsList() const { return statistics_list_; }
  JovLabel* GetPlayersOnlineLabel() const { return players_online_label_; }
  // The quote page's quote (drawn at random, 1 to 34).
  int GetQuoteID() const { return quote_id_; }
  JovObject* GetMainContainer() const { return main_container_; }
  // The title's drag-to-start behaviour (start-up only; owned by the root).
  JovUserScrollBehaviour* GetTitleScroll() const { return title_scroll_; }
  // The quote card (return only).
  JovObject* GetQuoteCard() const { return quote_card_; }
  // The two new-pulse markers, when shown.
  const VyrVector<JovObject*>& GetNewPulseMarkers() const { return new_pulse_markers_; }

 private:
  void AddStartUpNodes();
  void AddReturnNodes(int quote_id);
  JovObject* BuildGameModesPage();
  JovObject* BuildHeadToHeadPage();
  JovObject* BuildHeadedPage(int page_number, int back_id);
  JovObject* BuildSearchingPage();
  JovObject* BuildInformationPage();
  JovObject* BuildCreditsPage();
  JovObject* BuildStatisticsPage();
  JovObject* BuildMyProgressPage();
  void AddMainPage();
  void AddNewPulseMarkers();
  // A node of the screen's size at (0, -512) in `parent` (the root when null), recorded as `page`.
  JovObject* NewPage(int page, JovObject* parent);
  // A button with the same image for both states, placed as row `index` of a list.
  JovObject* AddMenuButton(JovObject* container, const char* image, int id, int index, float width,
                           int group = 0, float offset = 0.0f);
  JovObject* AddBackButton(JovObject* container, int id, float y_offset = 0.0f);
  JovObject* AddBackground(int n);

  Inputs inputs_;
  JovObjectDelegate* menu_;
  float screen_width_;
  float screen_height_;
  std::unique_ptr<JovObject> root_;
  std::unique_ptr<JovBaseFunctor> pending_start_up_functor_;
  VyrMap<int, JovObject*> sub_windows_;
  JovObject* share_button_ = nullptr;
  JovObject* statistics_list_ = nullptr;
  JovLabel* players_online_label_ = nullptr;
  JovObject* main_container_ = nullptr;
  JovUserScrollBehaviour* title_scroll_ = nullptr;
  JovObject* quote_card_ = nullptr;
  VyrVector<JovObject*> new_pulse_markers_;
  int quote_id_ = 0;
};
