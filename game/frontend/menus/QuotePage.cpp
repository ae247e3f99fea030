// QuotePage: the quote card's contents.
#include "game/frontend/menus/QuotePage.h"

#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/menus/MenuLayout.h"

namespace QuotePage {

// Builds the quote card and changes its text later. BuildScreen makes a page with its background
// and passes it to AddContents, while a caller with a page of its own calls AddContents directly.
// Either way the caller gets the label back and needs it for ShowQuote, which swaps the text
// without rebuilding the card. Quote ids start at 1, hence the shift of the random draw.
int DrawQuoteId() { return VyrMath::RandInt(kQuoteCount) + 1; }

VyrString QuoteText(int quote_id) { return VyrString(0, "[ID_QUOTE_%d]", quote_id); }

JovLabel* AddContents(JovObject* page, int quote_id) {
  page->AddObject(MenuLayout::CreateRandomBlurb(0.0f, -1));
  auto* heading = new JovImage("qm_heading");
  MenuLayout::PositionHeading(heading);
  page->AddObject(heading);
  auto* footer = new JovImage("qm_footer");
  MenuLayout::PositionFooter(footer);
  page->AddObject(footer);
  auto* label = new JovLabel(QuoteText(quote_id), "zubqc", 20.0f, true);
  MenuLayout::PositionQuoteText(label);
  page->AddObject(label);
  return label;
}

JovObject* BuildScreen(int quote_id, JovLabel** label) {
  auto* screen = new JovObject();
  screen->SetDimensions(VyrVector3(320.0f, 512.0f, 0.0f));
  // The offset equals the page height, so the page starts exactly one page below y 0.
  screen->SetPosition(VyrVector3(0.0f, -512.0f, 0.0f));
  auto* background = new JovImage("mm_background");
  MenuLayout::PositionBackground(background, 0);
  screen->AddObject(background);
  *label = AddContents(screen, quote_id);
  return screen;
}

void ShowQuote(JovLabel* label, int quote_id) { label->SetText(QuoteText(quote_id)); }

}  // namespace QuotePage
