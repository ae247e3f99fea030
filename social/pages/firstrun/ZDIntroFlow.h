// What the pages of the approval and account flow share: closing the flow, the active container's
// frame, the stretched button backgrounds and the "Now Playing" line. Main thread.
#pragma once

#include <string>

#include "platform/ui/controls/Button.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/ViewController.h"
#include "social/foundation/common/ZDDelegate.h"

namespace zd_intro {

// Error screens come back, then the flow's modal closes.
void closeFlow();
// The flow's last page is done: the location manager starts when the player allows it, then closeFlow.
void finishFlow();
// Sends the active intro container setFullscreenFrame:, when one is on screen.
void setActiveContainerFullscreen(bool fullscreen, bool animated = true);
// The normal-state background of the button with the tag inside `view`, stretched by caps 7 and 7.
void stretchButtonBackground(ui::View& view, int tag);
// The button's normal-state background, stretched by caps 7 and 7.
void stretchButtonBackground(ui::Button& button);
// "Now Playing <the application's display name>".
std::string nowPlayingText();
// Pushes "LinkSocialNetworks" (animated) onto the page's stack with the flow's complete callback;
// false when there is no such page or stack.
bool pushLinkSocialNetworks(ui::ViewController& from, const ZDDelegate& complete);
// Pushes the page of the name (animated) onto the page's stack, handing it the two callbacks when it
// takes them; nothing when no such page is registered.
void pushLoginPage(ui::ViewController& from, const char* name, const ZDDelegate& completion,
                   const ZDDelegate& cancel);

}  // namespace zd_intro
