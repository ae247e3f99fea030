// The layer's classes by the platform's names, with what interface files may set on them.
#include "platform/ui/interface/InterfaceClasses.h"

#include <functional>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SearchBar.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/map/MapView.h"
#include "platform/ui/tables/TableViewController.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/PopoverController.h"
#include "platform/ui/views/ScrollView.h"
#include "platform/ui/webview/WebView.h"

namespace ui {
namespace {

// The numbers of an array of `least` to `most` numbers; nothing for any other value.
std::optional<std::vector<double>> numbers(const ns::Value& value, std::size_t least, std::size_t most) {
  // A value that is not an array gives a null pointer here and is refused with the wrong lengths.
  // An empty array fails the `least` test, since callers ask for at least two numbers. With bounds
  // 3 and 4, arrays of three or four items pass and one of five does not.
  const ns::Array* array = value.array();
  if (array == nullptr || array->size() < least || array->size() > most) return std::nullopt;
  std::vector<double> result;
  for (const ns::Value& item : *array) {
    // One item that is not a number refuses the whole array. The numbers already collected are
    // dropped, so a caller never sees a partly read rectangle or colour.
    if (!item.isNumber()) return std::nullopt;
    result.push_back(item.doubleValue());
  }
  return result;
}

// The plain readers below return an optional so that a refused value stays distinct from a real 0,
// false or empty string. property() turns the empty optional into false, which the interface
// builder logs, and leaves the object as it was.
std::optional<double> readNumber(const ns::Value& value) {
  if (!value.isNumber()) return std::nullopt;
  return value.doubleValue();
}

// A value of false comes back as an optional that holds false, not as an empty one. That is why
// "hidden": false still reaches setHidden instead of being reported as a wrong value.
std::optional<bool> readBool(const ns::Value& value) {
  if (!value.isNumber()) return std::nullopt;
  return value.boolValue();
}

// Takes any number and checks no range. Properties with a limited set of values go through
// readEnum, which adds the bounds; for the others, such as "tag" or "numberOfLines", the setter
// receives the number as read.
std::optional<int> readInt(const ns::Value& value) {
  if (!value.isNumber()) return std::nullopt;
  return value.intValue();
}

// Copies the text into the result, so the setter may move it on without touching the layout's own
// value. The same layout can be built many times from the same stored values.
std::optional<std::string> stringOfValue(const ns::Value& value) {
  if (const std::string* text = value.string()) return *text;
  return std::nullopt;
}

// Has two ways to refuse: the value is not a string, or imageNamed finds no image of that name.
// Both look alike to the caller, so a missing picture is logged as a value the property cannot
// take, and the image set before stays.
std::optional<ns::Ref<Image>> readImage(const ns::Value& value) {
  const std::string* name = value.string();
  if (name == nullptr) return std::nullopt;
  ns::Ref<Image> image = Image::imageNamed(*name);
  if (!image) return std::nullopt;
  return image;
}

// A reader of an enumeration given by the platform's numbers from 0 to `last`.
template <typename E>
std::function<std::optional<E>(const ns::Value&)> readEnum(int last) {
  // `last` is captured by copy because the returned reader is stored in the registry and runs long
  // after this call has ended.
  return [last](const ns::Value& value) -> std::optional<E> {
    const std::optional<int> number = readInt(value);
    // The range is checked before the cast, because static_cast would turn an unknown number into
    // an enumeration value without complaint. With readEnum<ContentMode>(12), 0 and 12 pass while
    // -1 and 13 are refused. "autoresizingMask" uses the same check for combined bits: its limit
    // of 63 is binary 111111, so each combination of the six lowest bits passes, for example 18
    // (16 + 2), and 64 does not.
    if (!number || *number < 0 || *number > last) return std::nullopt;
    return static_cast<E>(*number);
  };
}

// A property: the value read, then handed to the setter on the object as a T.
template <typename T, typename Reader, typename Setter>
ClassDescription::Property property(Reader read, Setter set) {
  // Captures the reader and the setter by copy, as the result outlives this call in a
  // description's table. The reader's return type decides what the setter gets: `parsed` is an
  // optional, and its content is moved out only after the check below.
  return [read, set](ns::Object& object, const ns::Value& value) {
    // The registry hands over a plain ns::Object, so the real type is tested here. An entry found
    // through the superclass names works for a derived object because the cast accepts any class
    // derived from T: "frame" on a label arrives here with T as View.
    auto* target = dynamic_cast<T*>(&object);
    auto parsed = read(value);
    // `!parsed` asks whether a value was read, not whether it is true or non-zero. The setter runs
    // only when both the object and the value fit, so a false result means nothing was changed.
    if (target == nullptr || !parsed) return false;
    set(*target, std::move(*parsed));
    return true;
  };
}

// An outlet whose target must be a Target (or is null); others are ignored.
template <typename T, typename Target, typename Setter>
ClassDescription::Outlet outlet(Setter set) {
  // An outlet reports nothing back, unlike a property: a target of the wrong type leaves the
  // present connection in place and no line is logged.
  return [set](ns::Object& object, ns::Object* target) {
    auto* owner = dynamic_cast<T*>(&object);
    auto* connected = dynamic_cast<Target*>(target);
    // The second test tells two kinds of null apart. `connected` is null both when the target is
    // null, which must clear the outlet, and when the target is not a Target, which must not. Only
    // the first case may reach the setter with null.
    if (owner != nullptr && (connected != nullptr || target == nullptr)) set(*owner, connected);
  };
}

// Registers the root of the view classes and the simple views on it. Each class lists only what it
// adds, because the registry's find functions go on to the class named as superclass: "alpha" on a
// "UILabel" is found on "UIView". The superclass string must therefore match the name under which
// the base is registered.
void registerViews() {
  ClassDescription& view = ClassRegistry::registerClass<View>("UIView", "");
  // Assigns the whole table, so whatever the description held before is replaced. The keys are
  // what interface files write, and renaming one makes existing layouts fail with a log line for
  // that property.
  view.properties = {
      {"frame", property<View>(interfaceRect, [](View& v, Rect r) { v.setFrame(r); })},
      {"backgroundColor", property<View>(interfaceColour, [](View& v, Colour c) { v.setBackgroundColour(c); })},
      {"tag", property<View>(readInt, [](View& v, int tag) { v.setTag(tag); })},
      {"hidden", property<View>(readBool, [](View& v, bool hidden) { v.setHidden(hidden); })},
      {"alpha", property<View>(readNumber, [](View& v, double alpha) { v.setAlpha(alpha); })},
      {"opaque", property<View>(readBool, [](View& v, bool opaque) { v.setOpaque(opaque); })},
      {"clipsToBounds", property<View>(readBool, [](View& v, bool clips) { v.setClipsToBounds(clips); })},
      {"userInteractionEnabled",
       property<View>(readBool, [](View& v, bool enabled) { v.setUserInteractionEnabled(enabled); })},
      {"autoresizingMask", property<View>(readEnum<unsigned>(63), [](View& v, unsigned m) { v.setAutoresizingMask(m); })},
      {"contentMode", property<View>(readEnum<ContentMode>(12), [](View& v, ContentMode m) { v.setContentMode(m); })},
  };

  // The limits given to readEnum must follow the enumerations they cast to: 2 for the alignment
  // and 5 for the line break mode are the highest numbers accepted. An enumerator added beyond the
  // limit stays out of reach of interface files until the limit is raised too.
  ClassDescription& label = ClassRegistry::registerClass<Label>("UILabel", "UIView");
  label.properties = {
      {"text", property<Label>(stringOfValue, [](Label& l, std::string text) { l.setText(std::move(text)); })},
      {"font", property<Label>(interfaceFont, [](Label& l, Font font) { l.setFont(font); })},
      {"textColor", property<Label>(interfaceColour, [](Label& l, Colour c) { l.setTextColour(c); })},
      {"textAlignment",
       property<Label>(readEnum<TextAlignment>(2), [](Label& l, TextAlignment a) { l.setTextAlignment(a); })},
      {"numberOfLines", property<Label>(readInt, [](Label& l, int lines) { l.setNumberOfLines(lines); })},
      {"lineBreakMode",
       property<Label>(readEnum<LineBreakMode>(5), [](Label& l, LineBreakMode m) { l.setLineBreakMode(m); })},
      {"adjustsFontSizeToFitWidth",
       property<Label>(readBool, [](Label& l, bool adjusts) { l.setAdjustsFontSizeToFitWidth(adjusts); })},
      {"minimumFontSize", property<Label>(readNumber, [](Label& l, double size) { l.setMinimumFontSize(size); })},
  };

  // An image is given by name and loaded when the property is set, so each object built from the
  // layout asks imageNamed again.
  ClassDescription& imageView = ClassRegistry::registerClass<ImageView>("UIImageView", "UIView");
  imageView.properties = {
      {"image", property<ImageView>(readImage, [](ImageView& v, ns::Ref<Image> image) { v.setImage(image); })},
  };

  ClassDescription& indicator = ClassRegistry::registerClass<ActivityIndicatorView>("UIActivityIndicatorView", "UIView");
  // Replaces whatever factory registerClass chose, so that an indicator made by name starts with
  // the WhiteLarge style. The builder sets properties after making the object, so
  // "activityIndicatorViewStyle" can still change it.
  indicator.make = [] { return ns::Ref<ns::Object>(ns::make<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge)); };
  indicator.properties = {
      {"hidesWhenStopped",
       property<ActivityIndicatorView>(readBool, [](ActivityIndicatorView& v, bool h) { v.setHidesWhenStopped(h); })},
      {"activityIndicatorViewStyle",
       property<ActivityIndicatorView>(readEnum<ActivityIndicatorStyle>(2),
                                       [](ActivityIndicatorView& v, ActivityIndicatorStyle s) { v.setStyle(s); })},
  };
}

// Registers the controls. Those that name "UIControl" as their superclass share its "enabled"
// entry, and "UIControl" in turn leads to the entries of "UIView".
void registerControls() {
  ClassDescription& control = ClassRegistry::registerClass<Control>("UIControl", "UIView");
  control.properties = {
      {"enabled", property<Control>(readBool, [](Control& c, bool enabled) { c.setEnabled(enabled); })},
  };

  // The four entries set the look for ControlState::Normal only. Looks for other control states
  // have no key here, so they must be set in code.
  ClassDescription& button = ClassRegistry::registerClass<Button>("UIButton", "UIControl");
  button.properties = {
      {"title", property<Button>(stringOfValue, [](Button& b, std::string t) { b.setTitle(t, ControlState::Normal); })},
      {"titleColor",
       property<Button>(interfaceColour, [](Button& b, Colour c) { b.setTitleColour(c, ControlState::Normal); })},
      {"image", property<Button>(readImage, [](Button& b, ns::Ref<Image> i) { b.setImage(i, ControlState::Normal); })},
      {"backgroundImage", property<Button>(readImage, [](Button& b, ns::Ref<Image> i) {
         b.setBackgroundImage(i, ControlState::Normal);
       })},
  };

  // "text", "font", "textColor" and "textAlignment" repeat the label's keys because a field does
  // not derive from "UILabel", and the tables are shared only along the superclass chain.
  ClassDescription& field = ClassRegistry::registerClass<TextField>("UITextField", "UIControl");
  field.properties = {
      {"text", property<TextField>(stringOfValue, [](TextField& f, std::string t) { f.setText(std::move(t)); })},
      {"placeholder",
       property<TextField>(stringOfValue, [](TextField& f, std::string t) { f.setPlaceholder(std::move(t)); })},
      {"font", property<TextField>(interfaceFont, [](TextField& f, Font font) { f.setFont(font); })},
      {"textColor", property<TextField>(interfaceColour, [](TextField& f, Colour c) { f.setTextColour(c); })},
      {"textAlignment",
       property<TextField>(readEnum<TextAlignment>(2), [](TextField& f, TextAlignment a) { f.setTextAlignment(a); })},
      {"borderStyle",
       property<TextField>(readEnum<TextBorderStyle>(3), [](TextField& f, TextBorderStyle s) { f.setBorderStyle(s); })},
      {"secureTextEntry", property<TextField>(readBool, [](TextField& f, bool s) { f.setSecureTextEntry(s); })},
      {"returnKeyType",
       property<TextField>(readEnum<ReturnKeyType>(10), [](TextField& f, ReturnKeyType k) { f.setReturnKeyType(k); })},
      {"keyboardType",
       property<TextField>(readEnum<KeyboardType>(7), [](TextField& f, KeyboardType k) { f.setKeyboardType(k); })},
  };
  // The target must be a TextFieldDelegate. It is handed on as a bare pointer, unlike the views
  // given to outlets further down, which are wrapped in an ns::Ref.
  field.outlets = {
      {"delegate", outlet<TextField, TextFieldDelegate>([](TextField& f, TextFieldDelegate* d) { f.setDelegate(d); })},
  };

  ClassDescription& toggle = ClassRegistry::registerClass<Switch>("UISwitch", "UIControl");
  toggle.properties = {
      {"on", property<Switch>(readBool, [](Switch& s, bool on) { s.setOn(on); })},
  };

  ClassDescription& segmented = ClassRegistry::registerClass<SegmentedControl>("UISegmentedControl", "UIControl");
  segmented.properties = {
      {"segments", property<SegmentedControl>(
                       [](const ns::Value& value) -> std::optional<std::vector<std::string>> {
                         // A reader written in place, since no other property takes a list of
                         // strings. It reads all the titles before the setter is called, so a bad
                         // list leaves the present segments alone.
                         const ns::Array* array = value.array();
                         if (array == nullptr) return std::nullopt;
                         std::vector<std::string> titles;
                         for (const ns::Value& item : *array) {
                           // One item that is not a string refuses the list: ["Day", 7] sets
                           // nothing, not a single "Day" segment. An empty array is accepted and
                           // leaves the control without segments.
                           if (item.string() == nullptr) return std::nullopt;
                           titles.push_back(*item.string());
                         }
                         return titles;
                       },
                       [](SegmentedControl& s, std::vector<std::string> titles) {
                         // Clears first, so that setting the property replaces the segments
                         // instead of adding to them. Each title then goes in at the current
                         // count, which keeps the list's order: for ["Day", "Week"], "Day" is
                         // inserted at 0 and "Week" at 1.
                         s.removeAllSegments();
                         for (std::string& title : titles) s.insertSegmentWithTitle(std::move(title), s.numberOfSegments());
                       })},
      {"selectedSegmentIndex",
       property<SegmentedControl>(readInt, [](SegmentedControl& s, int i) { s.setSelectedSegmentIndex(i); })},
      {"momentary", property<SegmentedControl>(readBool, [](SegmentedControl& s, bool m) { s.setMomentary(m); })},
      {"segmentedControlStyle", property<SegmentedControl>(readEnum<SegmentedControlStyle>(2), [](SegmentedControl& s,
                                                                                                  SegmentedControlStyle st) {
         s.setSegmentedControlStyle(st);
       })},
  };

  // Filed under "UIView" and not "UIControl", so the chain does not lead to the "enabled" entry of
  // the controls.
  ClassDescription& search = ClassRegistry::registerClass<SearchBar>("UISearchBar", "UIView");
  search.properties = {
      {"text", property<SearchBar>(stringOfValue, [](SearchBar& s, std::string t) { s.setText(std::move(t)); })},
      {"placeholder",
       property<SearchBar>(stringOfValue, [](SearchBar& s, std::string t) { s.setPlaceholder(std::move(t)); })},
      {"showsCancelButton", property<SearchBar>(readBool, [](SearchBar& s, bool b) { s.setShowsCancelButton(b); })},
      {"barStyle", property<SearchBar>(readEnum<BarStyle>(1), [](SearchBar& s, BarStyle b) { s.setBarStyle(b); })},
  };
  search.outlets = {
      {"delegate", outlet<SearchBar, SearchBarDelegate>([](SearchBar& s, SearchBarDelegate* d) { s.setDelegate(d); })},
  };
}

// Registers the scrolling views, the table cell, and the map and web views. "UITextView" and
// "UITableView" name "UIScrollView" as superclass and so accept "contentSize", "pagingEnabled" and
// "scrollEnabled" as well.
void registerScrolling() {
  ClassDescription& scroll = ClassRegistry::registerClass<ScrollView>("UIScrollView", "UIView");
  scroll.properties = {
      {"contentSize", property<ScrollView>(interfaceSize, [](ScrollView& s, Size size) { s.setContentSize(size); })},
      {"pagingEnabled", property<ScrollView>(readBool, [](ScrollView& s, bool p) { s.setPagingEnabled(p); })},
      {"scrollEnabled", property<ScrollView>(readBool, [](ScrollView& s, bool e) { s.setScrollEnabled(e); })},
  };
  scroll.outlets = {
      {"delegate",
       outlet<ScrollView, ScrollViewDelegate>([](ScrollView& s, ScrollViewDelegate* d) { s.setDelegate(d); })},
  };

  ClassDescription& textView = ClassRegistry::registerClass<TextView>("UITextView", "UIScrollView");
  textView.properties = {
      {"text", property<TextView>(stringOfValue, [](TextView& v, std::string t) { v.setText(std::move(t)); })},
      {"font", property<TextView>(interfaceFont, [](TextView& v, Font font) { v.setFont(font); })},
      {"textColor", property<TextView>(interfaceColour, [](TextView& v, Colour c) { v.setTextColour(c); })},
      {"editable", property<TextView>(readBool, [](TextView& v, bool e) { v.setEditable(e); })},
  };
  // Hides the "delegate" of "UIScrollView", because the nearest class of the chain wins. A target
  // for a text view must be a TextViewDelegate; one that is only a ScrollViewDelegate is ignored.
  textView.outlets = {
      {"delegate", outlet<TextView, TextViewDelegate>([](TextView& v, TextViewDelegate* d) { v.setDelegate(d); })},
  };

  ClassDescription& table = ClassRegistry::registerClass<TableView>("UITableView", "UIScrollView");
  table.properties = {
      {"rowHeight", property<TableView>(readNumber, [](TableView& t, double h) { t.setRowHeight(h); })},
      {"separatorStyle", property<TableView>(readEnum<TableViewSeparatorStyle>(1), [](TableView& t,
                                                                                      TableViewSeparatorStyle s) {
         t.setSeparatorStyle(s);
       })},
      {"allowsSelection", property<TableView>(readBool, [](TableView& t, bool a) { t.setAllowsSelection(a); })},
  };
  // "delegate" again takes precedence over the scroll view's entry, and here it goes to
  // setTableDelegate. The data source is a separate outlet, so a controller that plays both parts
  // needs two connections in the layout. The header and footer accept any View, and a null target
  // clears them through an empty Ref.
  table.outlets = {
      {"dataSource",
       outlet<TableView, TableViewDataSource>([](TableView& t, TableViewDataSource* d) { t.setDataSource(d); })},
      {"delegate",
       outlet<TableView, TableViewDelegate>([](TableView& t, TableViewDelegate* d) { t.setTableDelegate(d); })},
      {"tableHeaderView",
       outlet<TableView, View>([](TableView& t, View* v) { t.setTableHeaderView(ns::Ref<View>(v)); })},
      {"tableFooterView",
       outlet<TableView, View>([](TableView& t, View* v) { t.setTableFooterView(ns::Ref<View>(v)); })},
  };

  // "text" and "detailText" are written through to the cell's own labels. Other label settings,
  // such as the font, have no key on the cell.
  ClassDescription& cell = ClassRegistry::registerClass<TableViewCell>("UITableViewCell", "UIView");
  cell.properties = {
      {"reuseIdentifier",
       property<TableViewCell>(stringOfValue, [](TableViewCell& c, std::string id) { c.setReuseIdentifier(std::move(id)); })},
      {"text", property<TableViewCell>(stringOfValue, [](TableViewCell& c, std::string t) { c.textLabel().setText(t); })},
      {"detailText",
       property<TableViewCell>(stringOfValue, [](TableViewCell& c, std::string t) { c.detailTextLabel().setText(t); })},
      {"selectionStyle", property<TableViewCell>(readEnum<TableViewCellSelectionStyle>(2), [](TableViewCell& c,
                                                                                              TableViewCellSelectionStyle s) {
         c.setSelectionStyle(s);
       })},
      {"accessoryType", property<TableViewCell>(readEnum<TableViewCellAccessoryType>(3), [](TableViewCell& c,
                                                                                            TableViewCellAccessoryType a) {
         c.setAccessoryType(a);
       })},
  };
  // These three views are connected as outlets because they are objects of the layout, not values.
  // They must be made with an identifier, and they take their place in the cell when the
  // connections are made, after all properties have been set.
  cell.outlets = {
      {"backgroundView",
       outlet<TableViewCell, View>([](TableViewCell& c, View* v) { c.setBackgroundView(ns::Ref<View>(v)); })},
      {"selectedBackgroundView",
       outlet<TableViewCell, View>([](TableViewCell& c, View* v) { c.setSelectedBackgroundView(ns::Ref<View>(v)); })},
      {"accessoryView",
       outlet<TableViewCell, View>([](TableViewCell& c, View* v) { c.setAccessoryView(ns::Ref<View>(v)); })},
  };

  // The map and web views add only a delegate; their frame, colour and other settings come from
  // the "UIView" entries.
  ClassDescription& map = ClassRegistry::registerClass<MapView>("MKMapView", "UIView");
  map.outlets = {
      {"delegate", outlet<MapView, MapViewDelegate>([](MapView& m, MapViewDelegate* d) { m.setDelegate(d); })},
  };

  ClassDescription& web = ClassRegistry::registerClass<WebView>("UIWebView", "UIView");
  web.outlets = {
      {"delegate", outlet<WebView, WebViewDelegate>([](WebView& w, WebViewDelegate* d) { w.setDelegate(d); })},
  };
}

// Registers the controllers, which form a chain of their own. "UIViewController" has no
// superclass, so view keys such as "frame" are refused on a controller and belong on its view.
void registerControllers() {
  ClassDescription& controller = ClassRegistry::registerClass<ViewController>("UIViewController", "");
  controller.properties = {
      {"title", property<ViewController>(stringOfValue, [](ViewController& c, std::string t) { c.setTitle(std::move(t)); })},
  };
  // A controller gets its view through this outlet and not as a subview: the builder nests only a
  // View inside a View.
  controller.outlets = {
      {"view", outlet<ViewController, View>([](ViewController& c, View* v) { c.setView(ns::Ref<View>(v)); })},
  };

  ClassDescription& tableController =
      ClassRegistry::registerClass<TableViewController>("UITableViewController", "UIViewController");
  // Adds to the inherited "view" outlet and does not replace it. The target must be a TableView;
  // another kind of view is ignored here, though "view" would take it.
  tableController.outlets = {
      {"tableView", outlet<TableViewController, TableView>([](TableViewController& c, TableView* t) {
         c.setTableView(ns::Ref<TableView>(t));
       })},
  };

  // The returned description is not needed, as the class adds no entries. "title" and "view" are
  // still found through "UIViewController".
  ClassRegistry::registerClass<NavigationController>("UINavigationController", "UIViewController");
  // The name comes from the class's own constant, so code that looks the class up by that constant
  // finds this entry. With no superclass and no tables, an interface file can set or connect
  // nothing on it.
  ClassRegistry::registerClass<PopoverController>(PopoverController::kClassName, "");
}

}  // namespace

// Takes exactly four numbers, in the order x, y, width, height: [10, 20, 100, 44] becomes
// Rect::make(10, 20, 100, 44).
std::optional<Rect> interfaceRect(const ns::Value& value) {
  const std::optional<std::vector<double>> n = numbers(value, 4, 4);
  if (!n) return std::nullopt;
  return Rect::make((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

std::optional<Size> interfaceSize(const ns::Value& value) {
  const std::optional<std::vector<double>> n = numbers(value, 2, 2);
  if (!n) return std::nullopt;
  return Size{(*n)[0], (*n)[1]};
}

// The length decides the alpha: [1, 0, 0] gives opaque red with alpha 1.0, and [1, 0, 0, 0.5]
// gives the same red at half strength. Two or five numbers are refused.
std::optional<Colour> interfaceColour(const ns::Value& value) {
  const std::optional<std::vector<double>> n = numbers(value, 3, 4);
  if (!n) return std::nullopt;
  return Colour{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0};
}

// The size is required and must be above zero, whichever font is chosen; without it the value is
// refused and no default size is assumed.
std::optional<Font> interfaceFont(const ns::Value& value) {
  const ns::Dictionary* font = value.dictionary();
  if (font == nullptr) return std::nullopt;
  const ns::Value size = font->objectForKey("size");
  if (!size.isNumber() || size.doubleValue() <= 0) return std::nullopt;
  const ns::Value name = font->objectForKey("name");
  // A name wins over "bold", which is read only for the system font. {"size": 17, "bold": true}
  // gives the bold system font at 17, while adding a "name" to it selects that font and leaves
  // "bold" unread.
  if (name.string() != nullptr) return Font::fontWithName(*name.string(), size.doubleValue());
  return font->objectForKey("bold").boolValue() ? Font::boldSystemFont(size.doubleValue())
                                                : Font::systemFont(size.doubleValue());
}

// A repeated call replaces each description and fills its tables anew, so entries that other code
// added to one of these classes in between are lost. None of the functions called here fills an
// `actions` table; actions come from the descriptions other subsystems register.
void registerInterfaceClasses() {
  registerViews();
  registerControls();
  registerScrolling();
  registerControllers();
}

}  // namespace ui
