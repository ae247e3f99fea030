// ns::CurlLibrary: libcurl's entry points, loaded at the first URL load rather than with the program.
// Most runs (offline, headless) never load a URL, and libcurl brings some thirty shared libraries
// whose loading would otherwise be a good part of every start-up.
//
// get() loads the library, runs curl_global_init and resolves every entry point once, on whichever
// thread asks first; the table stays for the rest of the process. Null, with one log line, when the
// library or an entry point is missing: callers then fail their transfer as when curl refuses one.
// Entry points are called only on handles that came from the table, so a live handle means it is there.
#pragma once

#include <curl/curl.h>

namespace ns {

struct CurlLibrary {
  // The loaded library, or null when it cannot be loaded. Any thread.
  static const CurlLibrary* get();

  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_setopt) multi_setopt;
  decltype(&::curl_multi_socket_action) multi_socket_action;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_strerror) multi_strerror;
};

// The loaded library, for code that only runs once a transfer exists (so get() succeeded).
inline const CurlLibrary& curl() { return *CurlLibrary::get(); }

}  // namespace ns
