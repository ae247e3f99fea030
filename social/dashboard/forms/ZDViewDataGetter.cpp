// Reading a form's views into request parameters.
#include "social/dashboard/forms/ZDViewDataGetter.h"

#include <functional>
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
