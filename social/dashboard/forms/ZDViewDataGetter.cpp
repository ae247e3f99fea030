// Reading a form's views into request parameters.
#include "social/dashboard/forms/ZDViewDataGetter.h"

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/ui/controls/Switch.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextView.h"
#include "social/dashboard/core/ZDViewHelper.h"
#include "social/dashboard/forms/ZDExpandableSinglelineTextField.h"
#include "social/dashboard/forms/ZDFieldText.h"

namespace {

using Getter = std::function<void(ui::View&, ZDISerializer&, const char*)>;

// The cast is unchecked, so a getter must be registered under exactly the class it is made for.
template <typename View>
Getter textOf() {
  return [](ui::View& view, ZDISerializer& serializer, const char* name) {
    std::string text = static_cast<View&>(view).text();
    serializer.io(name, text);
  };
}

struct TypedText {
  std::string text;
  bool severalLines;
};

// The text of a view the player types into; none for any other view.
std::optional<TypedText> typedText(ui::View* view) {
  // dynamic_cast gives null for a null view, so a tag without a view falls through to no text.
  if (auto* field = dynamic_cast<ui::TextField*>(view)) return TypedText{field->text(), false};
  if (auto* text = dynamic_cast<ui::TextView*>(view)) return TypedText{text->text(), true};
  if (auto* grown = dynamic_cast<ZDExpandableSinglelineTextField*>(view))
    return TypedText{grown->text(), true};
  return std::nullopt;
}

// Exact classes only: a subclass may hold something the server should not get.
const std::unordered_map<std::type_index, Getter>& availableGetters() {
  static const std::unordered_map<std::type_index, Getter> getters{
      {typeid(ui::Label), textOf<ui::Label>()},
      {typeid(ui::TextField), textOf<ui::TextField>()},
      {typeid(ui::TextView), textOf<ui::TextView>()},
      {typeid(ui::Switch),
       [](ui::View& view, ZDISerializer& serializer, const char* name) {
         bool on = static_cast<ui::Switch&>(view).isOn();
         serializer.io(name, on);
       }},
  };
  return getters;
}

}  // namespace

// Each typed field is first checked against its own rule, and only a field that passes is compared
// with the one it confirms. A field therefore gives at most one refusal.
std::vector<ZDViewDataGetter::Refusal> ZDViewDataGetter::refusedFields() const {
  std::vector<Refusal> refused;
  if (!mMap) return refused;
  const auto reasonFor = [&](const ZDViewDataMap::FieldReference& field, const TypedText& typed) {
    return ZDFieldText::refusal(typed.text, field.rule, typed.severalLines);
  };
  for (const ZDViewDataMap::FieldReference& field : *mMap) {
    const std::optional<TypedText> typed = typedText(ZDViewHelper::findViewByTag(mRoot.get(), field.tag));
    if (!typed) continue;
    std::string reason = reasonFor(field, *typed);
    // A confirmsTag of 0 means the field confirms nothing.
    if (reason.empty() && field.rule.confirmsTag != 0) {
      for (const ZDViewDataMap::FieldReference& confirmed : *mMap) {
        if (confirmed.tag != field.rule.confirmsTag) continue;
        const std::optional<TypedText> original =
            typedText(ZDViewHelper::findViewByTag(mRoot.get(), confirmed.tag));
        // The mismatch is reported only when the confirmed text is itself sendable. If the first
        // field is refused as it stands, a differing confirmation adds no second line; once the
        // first passes, "abc" against "abd" is refused here.
        if (original && original->text != typed->text && reasonFor(confirmed, *original).empty())
          reason = ZDFieldText::mismatch(confirmed.name);
        // Tags may repeat, and the first entry with the confirmed tag decides.
        break;
      }
    }
    if (!reason.empty()) refused.push_back({field.name, std::move(reason)});
  }
  return refused;
}

void ZDViewDataGetter::serialize(ZDISerializer* serializer) {
  if (serializer == nullptr || !mMap) return;
  // Two entries with the same tag both write that view's value, each under its own name.
  for (const ZDViewDataMap::FieldReference& field : *mMap) {
    // A field the page sends itself is treated like a missing view and skipped.
    ui::View* view = field.sentByForm ? ZDViewHelper::findViewByTag(mRoot.get(), field.tag) : nullptr;
    if (view == nullptr) continue;
    const auto& getters = availableGetters();
    // typeid of the dereferenced view gives its run-time class, which is why null has to be ruled
    // out first. A subclass of ui::TextField has another type index and finds no getter, although
    // refusedFields does check it.
    auto found = getters.find(std::type_index(typeid(*view)));
    if (found != getters.end()) found->second(*view, *serializer, field.name.c_str());
  }
}
