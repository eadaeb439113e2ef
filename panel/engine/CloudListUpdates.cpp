#include "panel/engine/CloudListUpdates.h"

#include <chrono>
#include <map>
#include <set>
#include <vector>

#include "panel/core/PanelLog.h"
#include "platform/clock.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::XMLParser2;

namespace {

// One "cloud" element of the update.
struct CloudChoice {
  std::string id;
  bool active = false;
  std::string syncPreference;
};

std::string AttributeOf(const XMLParser2::StringMap& attributes, const char* name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

}  // namespace

bool CloudListUpdates::UpdateCloudsInfo(const std::string& xmlData) {
  PanelLog::kProcessor.info("HandlePrefMessagesFromUI....%s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return false;

  std::vector<CloudChoice> clouds;
  int count = 0;
  for (void* node : document.getNodeListForXQuery("//clouds/cloud", &count)) {
    if (node == nullptr) continue;
    const XMLParser2::StringMap attributes = document.getAttrsMapOfNode(node);
    clouds.push_back({AttributeOf(attributes, "id"), AttributeOf(attributes, "activeCloud") == "true",
                      AttributeOf(attributes, "syncPreference")});
  }

  for (const CloudChoice& cloud : clouds) {
    if (cloud.active) services.setActiveCloud(cloud.id, services.cloudName(cloud.id));
  }

  std::string selectedId;
  std::string selectedName;
  // Cloud id to the enable wish ("on") or the pause wish ("paused").
  std::map<std::string, bool> jobsToCreate;
  std::set<std::string> turnedOff;
  for (const CloudChoice& cloud : clouds) {
    if (cloud.active) {
      selectedId = cloud.id;
      selectedName = services.cloudName(cloud.id);
      services.setActiveCloud(selectedId, selectedName);
      services.announceCloudSwitch(selectedId);
    }
    services.setSyncPreference(cloud.id, cloud.syncPreference);
    if (cloud.syncPreference == "on" || cloud.syncPreference == "paused") {
      jobsToCreate[cloud.id] = cloud.syncPreference == "on";
    } else if (services.hasJob(cloud.id)) {
      services.turnOffJob(cloud.id);
      turnedOff.insert(cloud.id);
    }
  }

  // The jobs are created once the engine has let go of the ones turned off,
  // or after 5 seconds without its answer; not at all for a user who signed
  // out meanwhile.
  const uint64_t generation = services.signInGeneration();
  for (int slept = 0; !turnedOff.empty() && slept < 5 && !services.areJobsDestroyed(turnedOff); ++slept) {
    platform::CurrentClock().sleepFor(std::chrono::seconds(1));
  }
  if (services.signInGeneration() != generation) return true;

  // Only a create answer tells the UI that the switch is complete; a cloud
  // that already has a job is enabled or paused instead, and a refused
  // creation sends nothing, so without a create request the UI is told here.
  bool createSent = false;
  for (const auto& [cloudId, enable] : jobsToCreate) {
    const bool hadJob = services.hasJob(cloudId);
    if (services.createAndEnableJobForCloudId(cloudId, enable) && !hadJob) createSent = true;
  }
  if (!createSent) {
    services.clearJobCreationPending();
    services.sendUpdateActiveCloudCompleted(selectedName, selectedId);
  }
  return true;
}

bool CloudListUpdates::refreshAllInfoFromKestrun(bool preferences, const std::string& cloudId) {
  if (!cloudId.empty()) {
    if (services.syncPreference(cloudId) == "on") {
      if (preferences) services.requestTransferRates();
      services.requestQuota(cloudId);
    }
    return true;
  }
  for (const auto& [jobCloudId, state] : services.jobStates()) {
    if (state.empty()) continue;
    if (preferences) services.requestTransferRates();
    services.requestQuota(jobCloudId);
  }
  return true;
}
