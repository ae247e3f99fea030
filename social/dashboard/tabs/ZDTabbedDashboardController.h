// ZDTabbedDashboardController: the dashboard the game opens (page "TabbedDashboard"): a tab-bar page
// with three tabs (the game's own "GameProfile", "MyRivez" and "GameDiscovery"), each a page stack
// loaded when first shown, under a 24-point news ticker whose close button dismisses the dashboard.
// It is its own tab-bar delegate. Offline, the two server tabs are disabled; online again they are
// enabled, the game's tab reloads and both badges show the stored counts. The server's initial web
// content, when there is one, opens as a modal over it once it has come into view. A game's own
// dashboard class derives from it (the loader's override prefix). Main thread.
//
//   ticker: ask the queue --message--> scrolling --finished--> (a modal up: again in 5 s) ask again
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/banners/ZDTickerProxy.h"
#include "social/dashboard/banners/ZDTickerView.h"
#include "social/dashboard/tabs/ZDTabBarController.h"
#include "social/dashboard/web/ZDWebNavController.h"

class ZDTabbedDashboardController : public ZDTabBarController,
                                    public ZDTabBarControllerDelegate,
                                    public ZDTickerViewDelegate,
                                    public ZDTickerProxyRecipient {
 public:
  static constexpr const char* kNowPlayingTab = "GameProfile";
  static constexpr const char* kMyRivezTab = "MyRivez";
  static constexpr const char* kGamesTab = "GameDiscovery";
  static constexpr const char* kGlobalChatRoomTabName = "Rivez Lobby";
  static constexpr double kTickerHeight = 24;
  static constexpr double kTabBarHeight = 36;
  static constexpr int kTabBarStyle = 2;
  static constexpr double kTickerRetrySeconds = 5.0;

  static ns::Ref<ZDTabbedDashboardController> dashboard();

  std::string defaultTab() const override { return kNowPlayingTab; }
  std::string offlineTab() const override { return kNowPlayingTab; }
  void setOnlineMode() override;
  void setOfflineMode() override;
  void presentModalContentController() override;

  ui::View& hostView() const { return *mHostView; }
  ZDTickerView* tickerView() const { return mTickerView.get(); }
  ZDWebNavController* modalDashboardContentController() const { return mModalDashboardContentController.get(); }

  std::optional<ns::Ref<ui::ViewController>> tabBarLoadViewController(ZDTabBar&, const std::string& name,
                                                                      ZDTabBarItem&) override;
  void tabBarControllerDidLoadViewController(ui::ViewController&, ui::ViewController& page,
                                             ZDTabBarItem& tab) override;
  void tabBarControllerDidSelectViewController(ui::ViewController&, ui::ViewController* selected) override;
  void textFinishedScrolling() override;
  void onXPressed() override;
  void newTickerMessage(const std::string& message) override;

 protected:
  ZDTabbedDashboardController();
  ~ZDTabbedDashboardController() override;
  void loadView() override;
  void viewDidDisappear(bool animated) override;
  // The base's bar, 36 points high at the container's foot, in the segment style.
  ns::Ref<ZDTabBar> createTabBar() override;

 private:
  void configureTabBar();
  void addAllViewControllers();
  void addModalContentController();
  void stopTickerTimer();

  ns::Ref<ui::View> mHostView;
  ns::Ref<ZDTickerView> mTickerView;
  ns::Ref<ns::Timer> mTickerTimer;
  ns::Ref<ZDWebNavController> mModalDashboardContentController;
};
