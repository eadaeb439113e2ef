// The localization keys the panel asks for: the keys of the one bulk
// request, and the key of each text field of DisplayData and of
// PreferencesTexts in loading order. A key is "$$$/Tessaly/" and the text's
// name, with "=" and a default text for some.
#pragma once

#include <string>
#include <vector>

#include "panel/localization/PreferencesTexts.h"
#include "sync/view/DisplayData.h"

// One text field of `Texts` and the key it is loaded from.
template <typename Texts>
struct LocalizedTextKey {
  const char* key;
  std::string Texts::*field;
};

// The 81 keys of the bulk request, in request order.
const std::vector<std::string>& BulkLocalizationKeys();
// The 111 loaded texts of DisplayData, in loading order.
const std::vector<LocalizedTextKey<DisplayData>>& DisplayDataTextKeys();
// The 12 texts of PreferencesTexts, in loading order.
const std::vector<LocalizedTextKey<PreferencesTexts>>& PreferencesTextKeys();
