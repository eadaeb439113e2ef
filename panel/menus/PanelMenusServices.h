// What the container's menu needs of the panel's message processor.
//
// The menu lives beside the processor, which implements this interface and
// hands it to the menu it owns. Every operation may be called from any host
// thread, several at once; none is called while the menu holds a lock (it
// has none).
#pragma once

#include <cstdint>
#include <string>

class DisplayData;
namespace Analytics {
class IngestEvent;
}  // namespace Analytics

class PanelMenusServices {
 public:
  virtual ~PanelMenusServices() = default;

  // --- What the menu shows ---------------------------------------------------

  // The active cloud's id as the cloud model gives it, an id that is not in
  // the current cloud list refused: "" when there is none.
  virtual std::string activeCloudId() = 0;
  // The display data: the clouds' records (read by copy, never inserting),
  // their share of the quota in use and the menu texts.
  virtual const DisplayData& displayData() = 0;
  // The cloud's sync preference ("on", "paused" or "off"); "off" for a cloud
  // without one.
  virtual std::string syncPreference(const std::string& cloudId) = 0;
  // Whether an enable or disable request of the cloud awaits the engine's
  // answer.
  virtual bool syncRequestPending(const std::string& cloudId) = 0;
  // The number formatters of the localized texts: a percentage with one
  // decimal, and a size in bytes with its unit.
  virtual std::string percentageText(double value) = 0;
  virtual std::string spaceText(int64_t bytes) = 0;

  // --- What a click does -----------------------------------------------------

  // Opens the cloud's sync folder (an empty path), or the place of `path`
  // inside it.
  virtual void openSyncFolder(const std::string& cloudId, const std::string& path) = 0;
  // Pauses or resumes the cloud's sync as the user's choice from the menu.
  virtual void pauseSync(const std::string& cloudId) = 0;
  virtual void resumeSync(const std::string& cloudId) = 0;
  // Sends an ingest analytics event.
  virtual void sendIngestEvent(const Analytics::IngestEvent& event) = 0;
};
