// The resolver's search domains from resolv.conf.
#include <sstream>

#include "platform/fs/fs_internal.h"
#include "platform/platform.h"

namespace platform {

std::vector<std::string> ParseResolverSearchDomains(const std::string& text) {
  std::vector<std::string> domains;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Without a comment character find_first_of gives npos, and substr then keeps the whole line.
    line = line.substr(0, line.find_first_of("#;"));
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword) || (keyword != "search" && keyword != "domain")) continue;
    // Clearing here, not after a domain is found, means a bare "search" line also discards the
    // earlier list.
    domains.clear();
    std::string domain;
    while (words >> domain) domains.push_back(domain);
  }
  return domains;
}

std::vector<std::string> ReadResolverSearchDomains() {
  std::string text;
  // An unreadable file gives the same empty list as one without a search line.
  if (!fs_internal::ReadSmallFile(fs_internal::RootPrefix() + "/etc/resolv.conf", text)) return {};
  return ParseResolverSearchDomains(text);
}

}  // namespace platform
