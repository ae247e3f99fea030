// QuotePage: the quote card the menus show while the game moves to another screen: a blurb, the
// quote heading and footer, and the text "[ID_QUOTE_%d]" of a quote id 1 to 34 in font "zubqc".
// The pause menu and the results screens show it on a page of its own; the main menu hangs the
// same contents on its quote page.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"

class JovLabel;
class JovObject;

namespace QuotePage {

inline constexpr int kQuoteCount = 34;

// A random quote id, 1 to 34 (the engine's RandInt).
int DrawQuoteId();
// The string id of quote `quote_id`: "[ID_QUOTE_%d]".
VyrString QuoteText(int quote_id);
// Adds the blurb, heading, footer and the quote's label to `page`; returns the label (the page
// owns it).
JovLabel* AddContents(JovObject* page, int quote_id);
// A new 320 by 512 page at (0, -512) with the menu background and the contents; `label` receives
// the quote label. The caller owns the page.
JovObject* BuildScreen(int quote_id, JovLabel** label);
// Shows quote `quote_id` in `label`.
void ShowQuote(JovLabel* label, int quote_id);

}  // namespace QuotePage
