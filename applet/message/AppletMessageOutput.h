// A handler's reply and the rule by which a reply text is handed to the host.
#pragma once

#include <cstddef>
#include <string>

#include "tessaly/applet.h"

// Releases a reply text that the applet handed to the host: frees it with the
// C allocator when it is non-null. Returns true in every case. This is the
// function the applet leaves in the host's release slot with a built reply.
bool freeOutputString(const void* text);

// The reply of one handler: either a constant text that the applet owns for
// its whole life (a string literal such as "Success"), or a built text.
class AppletMessageOutput {
 public:
  // The empty reply.
  AppletMessageOutput() = default;
  // A built reply; the text is copied.
  explicit AppletMessageOutput(std::string builtText) : text(std::move(builtText)) {}
  // A bare pointer is refused: it may point into a string that dies before the
  // host reads the reply. Constants go through Constant(), built texts through
  // the std::string form.
  AppletMessageOutput(const char*) = delete;
  AppletMessageOutput(std::nullptr_t) = delete;

  // A constant reply: a string literal (or another character array of static
  // storage) that lives as long as the applet. The pointer is kept, not
  // copied.
  template <std::size_t N>
  static AppletMessageOutput Constant(const char (&literal)[N]) {
    AppletMessageOutput output;
    output.staticText = literal;
    return output;
  }

  // Hands the reply to the host. Sets *releaseSlot to null first, then:
  // a constant reply is returned as it is (also an empty constant) and the
  // slot stays null; an empty built reply gives a constant empty text and the
  // slot stays null; any other built reply is copied into a new allocation of
  // the C allocator, the slot is set to freeOutputString and the copy is
  // returned: the host owns it and releases it once through the slot. When
  // that allocation fails the constant empty text is returned, slot null.
  // A null releaseSlot is never written; a built reply then cannot be handed
  // over and the constant empty text is returned instead.
  const char* GetOutput(TessalyReleaseFunction* releaseSlot) const;

  // True when the constant text is non-null and not empty, or the built text
  // is not empty.
  bool HasOutputData() const;
  // The constant text when it is non-null and not empty, else the built text.
  std::string GetOutputStr() const;

  std::string text;
  const char* staticText = nullptr;
};
