// The processor's holder of view texts.
//
// One DisplayData is a member of the panel's message processor. Its texts are
// loaded once from the localization applet at start-up and only read
// afterwards; it is a value type, and readers that need several texts may
// copy it whole.
#pragma once

#include <string>

class DisplayData {
 public:
  // Texts of the cloud model. The cloud model itself reads them through the
  // processor (CloudModelServices), which lives above it.

  // "$$$/Tessaly/PublicCloudName=Orvane": the public cloud's name in the
  // cloud list.
  std::string publicCloudName;
  // "$$$/Tessaly/CloudSwitchTitle": title of the cloud-switch notification.
  std::string cloudSwitchTitle;
  // "$$$/Tessaly/CloudSwitchSuccess": its text after a switch, with the
  // placeholder "@#<cloudName>@#".
  std::string cloudSwitchSuccess;
  // "$$$/Tessaly/CloudSwitchFailure": its text after a failed switch.
  std::string cloudSwitchFailure;
};
