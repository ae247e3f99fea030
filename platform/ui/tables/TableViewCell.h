// ui::TableViewCell: one row of a table (the platform's table cell): a content view holding a text
// label, a detail label and an image view by the cell's style; a background view and a selected
// background view; the selection style; an accessory (a drawn indicator, a detail button, a check
// mark, or a view of the owner's); and the reuse identifier the table files it under.
//
// Selected or highlighted (and a selection style other than none), the cell shows its selected
// background (a plain fill of the style's colour without one) and white label text; the labels get
// their own colours back afterwards. Editing, the content moves right past a delete control; a
// delete confirmation is a "Delete" button at the right edge, shown while the table asks. The table
// lays out and positions its cells; a cell outside a table works on its own. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

namespace ui {

// The layout of the cell's own labels (the platform's numbers).
enum class TableViewCellStyle : int { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellSelectionStyle : int { None = 0, Blue = 1, Grey = 2 };
enum class TableViewCellAccessoryType : int {
  None = 0,
  DisclosureIndicator = 1,
  DetailDisclosureButton = 2,
  Checkmark = 3,
};
enum class TableViewCellEditingStyle : int { None = 0, Delete = 1, Insert = 2 };

class TableViewCell : public View {
 public:
  static constexpr double kDefaultHeight = 44.0;
  static constexpr double kAccessoryWidth = 30.0;
  static constexpr double kEditingIndent = 32.0;

  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                         std::optional<std::string> reuseIdentifier = std::nullopt);

  const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::optional<std::string> identifier) { reuseIdentifier_ = std::move(identifier); }
  TableViewCellStyle style() const { return style_; }

  View& contentView() { return *contentView_; }
  Label& textLabel() { return *textLabel_; }
  Label& detailTextLabel() { return *detailTextLabel_; }
  ImageView& imageView() { return *imageView_; }

  View* backgroundView() const { return backgroundView_.get(); }
  void setBackgroundView(ns::Ref<View> view);
  View* selectedBackgroundView() const { return selectedBackgroundView_.get(); }
  void setSelectedBackgroundView(ns::Ref<View> view);

  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style);
  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  // A view of the owner's shown in place of the accessory type's.
  View* accessoryView() const { return accessoryView_.get(); }
  void setAccessoryView(ns::Ref<View> view);
  // The accessory's detail button (a detail disclosure accessory); null otherwise.
  Button* accessoryButton() const { return accessoryButton_.get(); }

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated);
  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated);
  bool showsDeleteConfirmation() const { return static_cast<bool>(deleteButton_); }
  // Shows or hides the "Delete" button; its taps run `confirmed`.
  void showDeleteConfirmation(bool shows, std::function<void()> confirmed = {});

  // The table files the cell away for reuse: selection, highlight and editing state are cleared.
  virtual void prepareForReuse();

  void layoutSubviews() override;
  void drawRect(Context& context, const Rect& rect) override;

  // The table's separator below the cell (none by default).
  void setSeparatorColour(std::optional<Colour> colour);

 protected:
  ~TableViewCell() override = default;

 private:
  void updateLabelColours();
  double accessoryWidth() const;

  std::optional<std::string> reuseIdentifier_;
  TableViewCellStyle style_;
  ns::Ref<View> contentView_;
  ns::Ref<Label> textLabel_;
  ns::Ref<Label> detailTextLabel_;
  ns::Ref<ImageView> imageView_;
  ns::Ref<View> backgroundView_;
  ns::Ref<View> selectedBackgroundView_;
  ns::Ref<View> accessoryView_;
  ns::Ref<Button> accessoryButton_;
  ns::Ref<Button> deleteButton_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
  std::optional<Colour> separatorColour_;
  // The labels' own colours (text, detail) while the cell shows them white for its selection.
  std::optional<std::pair<Colour, Colour>> unlitColours_;
  bool selected_ = false;
  bool highlighted_ = false;
  bool editing_ = false;
};

}  // namespace ui
