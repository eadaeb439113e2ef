// Canonical composition through ICU, the Unicode library of this platform.
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <limits>

#include "platform/platform.h"

namespace platform {

bool ComposeCanonical(std::string_view utf8, std::string& out) {
  // ICU takes 32-bit lengths; ill-formed input would be replaced silently.
  if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) || !IsValidUtf8(utf8)) {
    return false;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status) || nfc == nullptr) return false;
  const icu::UnicodeString source =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  const icu::UnicodeString composed = nfc->normalize(source, status);
  if (U_FAILURE(status) || composed.isBogus()) return false;
  std::string result;
  composed.toUTF8String(result);
  out.swap(result);
  return true;
}

}  // namespace platform
