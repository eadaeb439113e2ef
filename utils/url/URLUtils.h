// Adding query parameters to URL texts and reading their name=value
// arguments. Texts are UTF-8 and handled as bytes; nothing is encoded or
// decoded except as stated. Free of state; any thread may call them.
#pragma once

#include <map>
#include <string>

namespace YarrowUtils {

class URLUtils {
 public:
  // The url with every entry of `parameters` added as name=value, in the
  // multimap's order, unencoded, before the url's fragment (from its first
  // "#"). The first added entry follows a new "?" when the url (before its
  // fragment) has none, follows directly when it ends in "?" or "&", and
  // follows "&" otherwise; so a url never gets a second "?". Every further
  // entry follows "&". An empty multimap gives the url unchanged.
  static std::string addQueryParamsToUrl(const std::string& url,
                                         const std::multimap<std::string, std::string>& parameters);

  // Adds the name=value arguments of `url` to `arguments`, keeping entries
  // already there (so for a repeated name the first value wins). The text
  // read starts 8 bytes after the first occurrence of `marker` (the whole
  // url when the marker does not occur; 8 bytes into the url for an empty
  // marker), loses a trailing "/", is cut to what follows its first "?",
  // and has every "%20" turned into a blank; it is then split at "&".
  // Pieces without "=" are skipped. False when that text is empty.
  static bool parseURLArguments(const std::string& url, const std::string& marker,
                                std::map<std::string, std::string>& arguments);
};

// Splits "name=value" at its first "="; both parts may be empty. False for
// an empty argument or one without "=".
bool parseSingleArgument(const std::string& argument, std::string& name, std::string& value);

}  // namespace YarrowUtils
