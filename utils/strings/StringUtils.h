// The text functions of the utility library, namespace StringUtils.
//
// Texts are byte strings holding UTF-8; the platform's native encoding is
// UTF-8 too. Every function is free of state of its own, may be called from
// any thread at the same time and never throws. Functions that take a trailing
// `logger` write their failure lines (level 40, component "StringUtils") to
// that logger object when it is not null, else through the library logging
// hook (logging/Logging.h).
#pragma once

#include "utils/strings/Gunzip.h"
#include "utils/strings/RegularExpressions.h"
#include "utils/strings/StringConversions.h"
#include "utils/strings/StringEncodings.h"
#include "utils/strings/TextOperations.h"
#include "utils/strings/VersionStrings.h"
