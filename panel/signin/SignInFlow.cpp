#include "panel/signin/SignInFlow.h"

#include <chrono>

#include "panel/core/PanelLog.h"
#include "panel/signin/SignInLog.h"
#include "platform/clock.h"
#include "store/cloud/CloudProperties.h"
#include "utils/xml/XMLParser2.h"

namespace {

constexpr std::chrono::seconds kDestroyWait(2);

}  // namespace

VantrelUserProfileData SignInFlow::userProfile() {
  std::lock_guard<std::mutex> lock(mutex);
  return profile;
}

std::string SignInFlow::bucketId() {
  std::lock_guard<std::mutex> lock(mutex);
  return bucket;
}

void SignInFlow::setBucketId(const std::string& bucketId) {
  std::lock_guard<std::mutex> lock(mutex);
  bucket = bucketId;
}

uint64_t SignInFlow::generation() {
  std::lock_guard<std::mutex> lock(mutex);
  return signInGeneration;
}

bool SignInFlow::ended(uint64_t generation) {
  if (this->generation() == generation) {
    return false;
  }
  PanelLog::kContainer.info("The user signed out: the work of the sign-in stops here");
  return true;
}

bool SignInFlow::handOverFor(uint64_t generation, const std::function<void()>& work) {
  std::lock_guard<std::mutex> hold(handOver);
  if (this->generation() != generation) {
    return false;
  }
  work();
  return true;
}

// ---- The post-sign-in step and "SignInComplete" ----------------------------------

void SignInFlow::postSignIn(uint64_t waitMs) {
  // Of two engine answers arriving together only one goes on. The flag and
  // the generation are taken in one step, so that a sign-out cannot pass
  // between them: the step belongs to the sign-in whose flag it set.
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (signInFlags.postSignInStarted.exchange(true)) {
      return;
    }
    generation = signInGeneration;
  }
  const std::string activeCloudId = services.getFilesPreference("activeCloudId", "");
  if (ended(generation)) {
    return;
  }
  if (activeCloudId == "public") {
    services.setFilesPreference("activeCloudId", kPublicCloudId);
  } else {
    SignInLog::kOvePrivate.error("Could not fetch activeCloudId");
  }

  // The flag is tested again under the lock by the wait itself, so a signal
  // between this test and the wait still ends it. Lines are logged outside
  // the lock.
  if (!signInFlags.signInCompleteReceived) {
    SignInLog::kOvePrivate.info("SigninComplete is not executed yet hence waiting for the event..");
    bool signalled = false;
    bool signedOutMeanwhile = false;
    {
      std::unique_lock<std::mutex> lock(mutex);
      signalled = platform::CurrentClock().waitFor(
          lock, signInComplete, std::chrono::milliseconds(waitMs),
          [&] { return signInFlags.signInCompleteReceived || signInGeneration != generation; });
      signedOutMeanwhile = signInGeneration != generation;
    }
    if (signedOutMeanwhile) {
      // The user signed out during the wait: the workflow is not for them.
      ended(generation);
      return;
    }
    if (signalled) {
      SignInLog::kOvePrivate.info("SignInComplete executed sucessfully. Start performing task");
    } else {
      SignInLog::kOvePrivate.warning("Wait for SignInComplete timedout... Start performing task");
    }
  }
  runWorkflow(generation);
}

void SignInFlow::signInCompleted() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    signInFlags.signInCompleteReceived = true;
  }
  signInComplete.notify_all();
}

// ---- The sign-in workflow ---------------------------------------------------------

void SignInFlow::parseProfileDataXml(VantrelUserProfileData& profile, const std::string& profileXml) {
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(profileXml)) {
    return;
  }
  document.stringValueForXQuery("//profileData/AccountType", profile.accountType);
  document.stringValueForXQuery("//profileData/Email", profile.email);
  document.stringValueForXQuery("//profileData/UserID", profile.userId);
  document.stringValueForXQuery("//profileData/AuthID", profile.authId);
}

void SignInFlow::runWorkflow(uint64_t generation) {
  PanelLog::kContainer.info("Inside performTaskAfterSignInComplete");
  std::string profileXml;
  const bool answered = services.profileXml(profileXml);
  // A sign-out while the container answered: the answer, empty or not, is
  // not this sign-in's any more, and neither is the global error screen.
  if (ended(generation)) {
    return;
  }
  if (!answered) {
    PanelLog::kContainer.info("User profile is empty");
    services.showGlobalErrorScreen();
    return;
  }
  PanelLog::kContainer.info("User profile received successfully");
  // A fresh profile: a field the answer lacks is empty, never the earlier
  // user's.
  VantrelUserProfileData fresh;
  parseProfileDataXml(fresh, profileXml);
  if (fresh.userId.empty()) {
    PanelLog::kContainer.warning("User profile has no UserID");
    services.showGlobalErrorScreen();
    return;
  }
  if (!handOverUser(generation, fresh)) {
    return;
  }
  UserData data;
  if (prepareUser(generation, fresh, data) && startJobs(generation, fresh, data)) {
    finishWorkflow(generation, data.cloudEventsSent);
  }
}

bool SignInFlow::handOverUser(uint64_t generation, const VantrelUserProfileData& fresh) {
  const bool handedOver = handOverFor(generation, [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      profile = fresh;
    }
    services.setStoreUser(fresh);
  });
  if (!handedOver) {
    ended(generation);
  }
  return handedOver;
}

bool SignInFlow::prepareUser(uint64_t generation, const VantrelUserProfileData& user, UserData& data) {
  data.currentUserHasData = services.storeHasCurrentUserData();
  data.migratedUser = services.storeHasUser(user.authId) && !data.currentUserHasData;
  PanelLog::kContainer.info("isMigratedUser: %d", data.migratedUser ? 1 : 0);

  const bool foldersReady = services.initFolders(user, bucketId());
  if (ended(generation)) {
    return false;
  }
  if (!foldersReady) {
    services.showGlobalErrorScreen();
    return false;
  }
  data.cloudEventsSent = services.sendCloudEvents();
  return true;
}

bool SignInFlow::startJobs(uint64_t generation, const VantrelUserProfileData& user, const UserData& data) {
  if (!handOverFor(generation, [&] {
        services.initJobManager(user);
        signInFlags.signInTasksDone = true;
      })) {
    ended(generation);
    return false;
  }
  services.prepareCloudStructures();

  if (services.isTessalyEnabledInUserContext()) {
    services.migrateSyncPreference(data.currentUserHasData, data.migratedUser, generation);
  }
  if (ended(generation)) {
    return false;
  }
  services.refreshPreferences();
  if (ended(generation)) {
    return false;
  }

  if (!services.isEngineRunning()) {
    SignInLog::kTessaly.info("Kestrun is not launched when we received signin complete");
    return false;
  }
  SignInLog::kTessaly.info("Registering observers with kestrun from signin complete");
  services.registerEngineObservers();
  return !ended(generation);
}

void SignInFlow::finishWorkflow(uint64_t generation, bool cloudEventsSent) {
  services.destroyAllJobsForceFully(services.activeCloudId());
  services.waitForJobDestroyed(services.activeCloudId(), kDestroyWait);
  if (ended(generation)) {
    return;
  }
  services.createJobForCloudId(services.activeCloudId());
  if (ended(generation)) {
    return;
  }

  const std::string activeCloudId = services.activeCloudId();
  if (!activeCloudId.empty() && !cloudEventsSent) {
    services.sendUpdateCloudSignal(activeCloudId);
    if (ended(generation)) {
      return;
    }
  }
  services.updateView(activeCloudId);
}

// ---- The sign-in's side of a sign-out --------------------------------------------

void SignInFlow::beginSignOut() {
  {
    std::lock_guard<std::mutex> hold(handOver);
    std::lock_guard<std::mutex> lock(mutex);
    ++signInGeneration;
    signInFlags.signInTasksDone = false;
  }
  // A post-sign-in step still waiting stops without running the workflow.
  signInComplete.notify_all();
}

void SignInFlow::endSignIn(const std::function<void()>& takeBackUser) {
  {
    // The user is taken back from the components in the step that lets the
    // next sign-in start, so that nothing of the next user is taken with
    // it. A sign-in that started while the sign-out ran ends here too.
    std::lock_guard<std::mutex> hold(handOver);
    {
      std::lock_guard<std::mutex> lock(mutex);
      signInFlags.postSignInStarted = false;
      signInFlags.signInCompleteReceived = false;
      bucket.clear();
      profile = VantrelUserProfileData();
      ++signInGeneration;
    }
    takeBackUser();
  }
  signInComplete.notify_all();
}
