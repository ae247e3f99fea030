// The find-user page's header and its layout.
#include "social/pages/friends/ZDFindUserHeaderController.h"

#include <string>

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutValues.h"

// Sizes the search header and describes its layout in code. registerClass ties the class name to
// its "searchBar" outlet and registers a layout under a suffixed name; loading that layout fills
// mSearchBar, which resizeView then uses for the height. Without a bar the header collapses to
// height 0.
void ZDFindUserHeaderController::resizeView(ui::View& page) {
  const double height = mSearchBar ? mSearchBar->frame().maxY() : 0.0;
  this->view().setFrame(ui::Rect::make(0, 0, page.frame().size.width, height));
}

void ZDFindUserHeaderController::registerClass(const std::string& assetFileSuffix) {
  ui::ClassRegistry::registerClass<ZDFindUserHeaderController>("ZDFindUserHeaderController",
                                                               "UIViewController")
      .outlets = {{"searchBar", zd_layout::outlet(&ZDFindUserHeaderController::setSearchBar)}};
  // The 320 below is only a starting width; the flexible mask lets bar and view follow when
  // resizeView applies the page's width.
  const int flexibleWidth = ui::kAutoresizingFlexibleWidth;
  ui::InterfaceObjectLayout bar{"searchBar",
                                "UISearchBar",
                                {{"frame", zd_layout::rect(0, 0, 320, ui::SearchBar::kHeight)},
                                 {"autoresizingMask", flexibleWidth},
                                 {"placeholder", "Rivez name"}},
                                {}};
  ui::InterfaceObjectLayout view{"view",
                                 "UIView",
                                 {{"frame", zd_layout::rect(0, 0, 320, ui::SearchBar::kHeight)},
                                  {"autoresizingMask", flexibleWidth},
                                  {"backgroundColor", zd_layout::clear()}},
                                 {std::move(bar)}};
  // The bar was moved into the view, and the view is moved in here, so neither local may be used
  // afterwards. The connections name objects by their identifiers: the header gets its view and
  // bar, and the bar's delegate is the layout's owner rather than the header.
  ui::InterfaceFiles::registerLayout(
      "FindUserHeaderController" + assetFileSuffix,
      ui::InterfaceLayout{
          {ui::InterfaceObjectLayout{"header", "ZDFindUserHeaderController", {}, {}}, std::move(view)},
          {{"header", "view", "view"},
           {"header", "searchBar", "searchBar"},
           {"searchBar", "delegate", ui::InterfaceFiles::kOwner}},
          {}});
}
