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

namespace {

using Getter = std::function<void(ui::View&, ZDISerializer&, const char*)>;

template <typename View>
Getter textOf() {
  return [](ui::View& view, ZDISerializer& serializer, const char* name) {
    std::string text = static_cast<View&>(view).text();
    serializer.io(name, text);
  };
}

// The text of a view that holds one; none for any other view.
std::optional<std::string> heldText(ui::View* view) {
  if (auto* field = dynamic_cast<ui::TextField*>(view)) return field->text();
  if (auto* text = dynamic_cast<ui::TextView*>(view)) return text->text();
  if (auto* label = dynamic_cast<ui::Label*>(view)) return label->text();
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

std::vector<std::string> ZDViewDataGetter::emptyRequiredFields() const {
  std::vector<std::string> empty;
  if (!mMap) return empty;
  for (const ZDViewDataMap::FieldReference& field : *mMap) {
    if (!field.required) continue;
    const std::optional<std::string> text = heldText(ZDViewHelper::findViewByTag(mRoot.get(), field.tag));
    if (text && text->find_first_not_of(" \t\r\n") == std::string::npos) empty.push_back(field.name);
  }
  return empty;
}

void ZDViewDataGetter::serialize(ZDISerializer* serializer) {
  if (serializer == nullptr || !mMap) return;
  for (const ZDViewDataMap::FieldReference& field : *mMap) {
    ui::View* view = ZDViewHelper::findViewByTag(mRoot.get(), field.tag);
    if (view == nullptr) continue;
    const auto& getters = availableGetters();
    auto found = getters.find(std::type_index(typeid(*view)));
    if (found != getters.end()) found->second(*view, *serializer, field.name.c_str());
  }
}
