// ZDPageSelectors: the methods of a page that text from the server may name. A settings row can ask
// the page it opens to run a method by name; only names the page lists here are run, any other is
// logged and ignored. A page that lists nothing (the default) runs nothing. Main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

class ZDPageSelectors {
 public:
  using Method = std::function<void()>;

  // Method name to the call it makes on this page.
  virtual std::map<std::string, Method> allowedSelectors() { return {}; }

 protected:
  ~ZDPageSelectors() = default;
};
