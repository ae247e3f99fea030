// Loading libcurl by its run-time name and resolving the entry points the URL loading uses.
#include "platform/ns/net/CurlLibrary.h"

#include <optional>

#include "platform/plat/system/LoadedLibrary.h"
#include "platform/plat/system/Log.h"

namespace ns {
namespace {

// Binds libcurl's functions at run time: loadCurl fills a table of pointers by name and readies
// the library, and get() keeps the outcome for later callers.
std::optional<CurlLibrary> loadCurl() {
  // Static because the table's pointers lead into the library, which has to stay loaded after this
  // function returns.
  static const plat::LoadedLibrary library("libcurl.so.4");
  CurlLibrary curl{};
  decltype(&::curl_global_init) globalInit = nullptr;
  // The chain stops at the first name not found and leaves the later pointers null; a table with
  // such gaps is dropped below.
  const bool resolved = library.resolve("curl_global_init", globalInit) &&
                        library.resolve("curl_easy_init", curl.easy_init) &&
                        library.resolve("curl_easy_cleanup", curl.easy_cleanup) &&
                        library.resolve("curl_easy_setopt", curl.easy_setopt) &&
                        library.resolve("curl_easy_getinfo", curl.easy_getinfo) &&
                        library.resolve("curl_easy_perform", curl.easy_perform) &&
                        library.resolve("curl_easy_strerror", curl.easy_strerror) &&
                        library.resolve("curl_slist_append", curl.slist_append) &&
                        library.resolve("curl_slist_free_all", curl.slist_free_all) &&
                        library.resolve("curl_multi_init", curl.multi_init) &&
                        library.resolve("curl_multi_cleanup", curl.multi_cleanup) &&
                        library.resolve("curl_multi_add_handle", curl.multi_add_handle) &&
                        library.resolve("curl_multi_remove_handle", curl.multi_remove_handle) &&
                        library.resolve("curl_multi_setopt", curl.multi_setopt) &&
                        library.resolve("curl_multi_socket_action", curl.multi_socket_action) &&
                        library.resolve("curl_multi_info_read", curl.multi_info_read) &&
                        library.resolve("curl_multi_strerror", curl.multi_strerror);
  if (!resolved) return std::nullopt;
  // Comes before the table is handed out, so no handle is made through it earlier. A failure is
  // logged and the table still returned.
  const CURLcode result = globalInit(CURL_GLOBAL_DEFAULT);
  if (result != CURLE_OK) plat::Log("url loading: curl_global_init failed: %s", curl.easy_strerror(result));
  return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
  // Threads that ask during the load wait for it. A failed load is kept too, as an empty optional,
  // so it is not tried again.
  static const std::optional<CurlLibrary> library = loadCurl();
  return library ? &*library : nullptr;
}

}  // namespace ns
