// BaseResultsScreen: what every results screen shares: the page (320 by 512, hidden below the
// screen at (0, -512)), the game-over banner, the exit and play-again buttons, the quote page, the
// slides and the exit countdown. The subclasses add their modes' figures.
//
// States:
//   built (hidden, inactive) --SlideOn--> banner 0 to 2.2 s, page slides in 2.2 to 2.7 s (on screen)
//   on screen --1 exit--> quote page, exit armed; the mode leaves for screen 1 after 2.5 s
//   on screen --other id, play again--> page slides out, hidden at 0.7 s; the mode restarts
// IsOnScreen holds from SlideOn until the play-again slide has gone.
//
// The mode is not owned. Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"

class JovLabel;
class RestartableGame;

class BaseResultsScreen : public JovObjectDelegate {
 public:
  enum ButtonId : int { kPlayAgain = 0, kExit = 1 };

  static constexpr float kSlideTime = 0.5f;
  static constexpr float kBannerTime = 2.2f;
  static constexpr float kExitDelay = 2.5f;

  ~BaseResultsScreen() override;
  BaseResultsScreen(const BaseResultsScreen&) = delete;
  BaseResultsScreen& operator=(const BaseResultsScreen&) = delete;

  // Shows the banner and slides the page in after it; `mode` hears play again.
  virtual void SlideOn(RestartableGame* mode);
  // Ticks the page and the banner and counts the exit delay down.
  virtual void Tick(float dt);
  // A hook for the modes' figures; nothing here.
  virtual void ClearResults() {}

  // The page exists and is slid on, or a slide is still moving it.
  bool IsOnScreen() const;
  // Banner, then page, with full-screen blending, while on screen.
  void Draw();
  void ButtonPressed(int button) override;
  // 1 exit; any other id plays again.
  void ButtonReleased(int button) override;

  bool IsExitArmed() const { return exit_armed_; }
  // True once an armed exit's delay has run out: the mode returns the requested screen.
  bool IsExitDue() const { return exit_armed_ && exit_delay_ <= 0.0f; }
  int GetRequestedScreen() const { return requested_screen_; }
  int GetQuoteID() const { return quote_id_; }
  JovObject* GetRoot() const { return root_.get(); }
  JovObject* GetBanner() const { return banner_.get(); }
  JovObject* GetLineContainer() const { return line_container_; }
  JovLabel* GetQuoteLabel() const { return quote_label_; }

  // Time played as "%02d:%02d:%02d" of minutes, seconds and hundredths, rounded to a hundredth.
  static VyrString FormatTimePlayed(float seconds);

 protected:
  BaseResultsScreen() = default;

  // The page with its backgrounds, heading and blurb, the banner and the line container holding the
  // exit button (`exit_image`, id 1). A scoring page also gets the overlay and play again, and the
  // container joins the page; otherwise the subclass adds the container when it has filled it.
  void InitCommonElements(const char* heading_image, const char* exit_image, bool scoring);
  // The quote page, added to the page.
  void InitQuoteScreen();
  // A name label (`name`, `name_font`), a value label ("0", `value_font`, returned) and the dots
  // between them, at height y in the line container.
  JovLabel* InitResultLine(const char* name, const char* name_font, const char* value_font, float y);
  // Every child of the page inactive, as the page waits to slide on.
  void DeactivatePage();
  // The slide-on without the banner: on screen, shown, slid to (0, -32) after `delay`.
  void SlidePageOn(RestartableGame* mode, float delay);
  // A label in `font` at size 20, translated, sized to its text.
  static JovLabel* CreateLabel(const VyrString& text, const char* font, const VyrVector3& alignment,
                               const VyrVector3& text_alignment, const VyrVector3& position);
  // Sets `text` and sizes the label to it.
  static void SetLabelText(JovLabel* label, const VyrString& text);
  void SetBanner(JovObject* banner) { banner_.reset(banner); }

 private:
  void Exit();
  void PlayAgain();

  bool on_screen_ = false;
  std::unique_ptr<JovObject> root_;
  int requested_screen_ = 0;
  float exit_delay_ = 0.0f;
  bool exit_armed_ = false;
  JovObject* line_container_ = nullptr;
  JovLabel* quote_label_ = nullptr;
  int quote_id_ = 0;
  std::unique_ptr<JovObject> banner_;
  RestartableGame* mode_ = nullptr;
};
