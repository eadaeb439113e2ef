// The test every web link of the panel passes before it is opened: only
// http and https addresses go to the browser or the container, never a file,
// a program or another scheme's handler.
#pragma once

#include <string>

namespace PanelLinks {

// Whether `url` starts with "http://" or "https://" (the scheme in any case)
// followed by a host, and holds no blank or control character.
bool IsWebAddress(const std::string& url);

}  // namespace PanelLinks
