// What the dashboard pages read of the stack they sit on: the user the page compares the local
// player with, the game it is about, and the push of a scorer's profile. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/ViewController.h"

class ZDGameProfilePageInfo;
class ZDUser;

namespace zd_page_context {

// The user the page is about on its framed stack (its own context record); null outside one or
// before the page was pushed there.
ns::Ref<ZDUser> contextUser(const ui::ViewController& page);
// The same, or the local user where that is null.
ns::Ref<ZDUser> contextUserOrLocal(const ui::ViewController& page);

// The compared user of the page's framed stack; null outside one or without a comparison.
ZDUser* comparisonUser(const ui::ViewController& page);

// The game of the page's framed stack; null outside one or without a game.
ZDGameProfilePageInfo* contextGame(const ui::ViewController& page);

// Loads page "Profile" and pushes it in the context of the user, animated; nothing when the name
// does not load or the page sits on no stack.
void showProfileForUser(ui::ViewController& from, ns::Ref<ZDUser> user);

}  // namespace zd_page_context
