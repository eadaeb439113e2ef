// The file references that the install-folder and launch-path records keep:
// alias records and bookmarks, each stored as Base64 text. The desktop
// platform resolves both to the current location of a file or folder even
// after it was moved; Linux has neither, and this is what takes their place.
//
// - An alias record never resolves: this system cannot read one, so a stored
//   alias counts as one that no longer finds its target.
// - A bookmark is this system's own record of an absolute path. Only a
//   bookmark written by createBookmarkData resolves, and it resolves to the
//   path it recorded (it does not follow a moved folder).
//
// Free of state; any thread may call.
#pragma once

#include <string>

namespace KELWrapper {

// Always false (`path` unchanged): alias records cannot be resolved here.
bool resolveAliasData(const std::string& text, std::string& path);

// `path` := the path recorded in the bookmark text, true. False, `path`
// unchanged, for an empty text, text that is not Base64 (line breaks and
// other characters outside the alphabet are skipped), and data that
// createBookmarkData did not write.
bool resolveBookmarkData(const std::string& text, std::string& path);

// `text` := a bookmark of the path, made absolute against the working folder
// and without trailing "/", in Base64 with a CR LF between lines of 64
// characters. When nothing exists at the path no bookmark can be made and
// `text` becomes empty.
void createBookmarkData(const std::string& path, std::string& text);

}  // namespace KELWrapper
