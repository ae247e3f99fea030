// ui::SearchBar: a bar holding a search field (the platform's search bar), kHeight points high: text,
// placeholder, an optional "Cancel" button, a bar style and tint. The field types like a text field
// (its return key is Search); the delegate hears editing begin and end, each change of the text, the
// search key and the cancel button. The delegate is not retained. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/views/NavigationBar.h"

namespace ui {

class SearchBar;

class SearchBarDelegate {
 public:
  virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
  virtual void searchBarTextDidBeginEditing(SearchBar&) {}
  virtual void searchBarTextDidEndEditing(SearchBar&) {}
  virtual void searchBarTextDidChange(SearchBar&, const std::string& /*text*/) {}
  virtual void searchBarSearchButtonClicked(SearchBar&) {}
  virtual void searchBarCancelButtonClicked(SearchBar&) {}

 protected:
  ~SearchBarDelegate() = default;
};

class SearchBar : public View, private TextFieldDelegate {
 public:
  static constexpr double kHeight = 44.0;

  explicit SearchBar(Rect frame = {});

  const std::string& text() const { return field_->text(); }
  void setText(std::string text);
  const std::string& placeholder() const { return field_->placeholder(); }
  void setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }
  bool showsCancelButton() const { return static_cast<bool>(cancel_); }
  void setShowsCancelButton(bool shows);
  BarStyle barStyle() const { return style_; }
  void setBarStyle(BarStyle style);
  const std::optional<Colour>& tintColour() const { return tint_; }
  void setTintColour(std::optional<Colour> colour);
  SearchBarDelegate* delegate() const { return delegate_; }
  void setDelegate(SearchBarDelegate* delegate) { delegate_ = delegate; }
  // The field the player types in.
  TextField& searchField() { return *field_; }

  bool becomeFirstResponder() override { return field_->becomeFirstResponder(); }
  bool resignFirstResponder() override { return field_->resignFirstResponder(); }

  void layoutSubviews() override;
  void drawRect(Context& context, const Rect& rect) override;

 protected:
  ~SearchBar() override = default;

 private:
  bool textFieldShouldBeginEditing(TextField&) override;
  void textFieldDidBeginEditing(TextField&) override;
  void textFieldDidEndEditing(TextField&) override;
  bool textFieldShouldReturn(TextField&) override;

  ns::Ref<TextField> field_;
  ns::Ref<Button> cancel_;
  BarStyle style_ = BarStyle::Default;
  std::optional<Colour> tint_;
  SearchBarDelegate* delegate_ = nullptr;
};

}  // namespace ui
