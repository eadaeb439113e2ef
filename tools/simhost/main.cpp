// simhost: loads the applet bundle and plays a scenario against it as its
// host. See the usage text below and tools/scenarios/default.scn.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "Bundle.h"
#include "Host.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "Trace.h"

namespace {

constexpr int kExitFailedExpectation = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoBundle = 3;

const char kUsage[] =
    "usage: simhost [options] BUNDLE SCENARIO\n"
    "Loads the applet bundle BUNDLE, plays the host's side of SCENARIO and prints\n"
    "every message that crosses the boundary, then a summary.\n"
    "  --home DIR        set HOME and XDG_DATA_HOME to DIR (created) first\n"
    "  --state DIR       the host's own state folder (default: $HOME/.simhost)\n"
    "  --applet-dir DIR  the appletDIR passed at start-up (default: the bundle's folder)\n"
    "  --instance-id ID  the applet's instance id (default: a fresh GUID)\n"
    "  --high-dpi        pass isHighDPI 1\n"
    "  --log-level N     print the applet's log lines of level N and above (default 40)\n"
    "  --full            print payloads whole\n"
    "Exit status: 0 all expectations passed, 1 one failed, 2 bad usage or\n"
    "scenario, 3 the bundle could not be loaded.\n";

// Returns the exit code so that main can report a problem and leave in one statement. An empty
// problem prints the usage text alone.
int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "simhost: " << problem << "\n";
  std::cerr << kUsage;
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  simhost::HostOptions options;
  std::string home;
  std::string appletDir;
  // --full sets this to 0, the width at which payloads are not cut.
  std::size_t payloadWidth = 100;
  std::string positional[2];
  int positionals = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option, whatever it looks like, and moves i past it so that the
    // loop does not read it again. Returns false when the option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string number;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--home") {
      if (!value(home)) return Usage("--home needs a folder");
    } else if (arg == "--state") {
      if (!value(options.stateDir)) return Usage("--state needs a folder");
    } else if (arg == "--applet-dir") {
      if (!value(appletDir)) return Usage("--applet-dir needs a folder");
    } else if (arg == "--instance-id") {
      if (!value(options.appletInstanceID)) return Usage("--instance-id needs an id");
    } else if (arg == "--high-dpi") {
      options.isHighDPI = true;
    } else if (arg == "--log-level") {
      // The order matters: value must fill number before ParseInt32 reads it.
      if (!value(number) || !simhost::ParseInt32(number, options.logLevel)) {
        return Usage("--log-level needs a whole number");
      }
    } else if (arg == "--full") {
      payloadWidth = 0;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (positionals < 2) {
      // A lone "-" lands here too, since the option test above needs more than one character.
      positional[positionals++] = arg;
    } else {
      return Usage("too many arguments");
    }
  }
  // A third positional has already returned from the loop, so this catches none or one.
  if (positionals != 2) return Usage("");
  const std::string bundlePath = positional[0];

  std::error_code ec;
  // HOME has to change before the default state folder is derived from it below and before the
  // bundle is opened, so that both see the new value. The absolute path keeps its meaning if the
  // working directory changes later.
  if (!home.empty()) {
    fs::create_directories(home, ec);
    home = fs::absolute(home, ec).string();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
  }
  if (options.stateDir.empty()) {
    const char* h = std::getenv("HOME");
    // With HOME set to /tmp/h this gives /tmp/h/.simhost; without a HOME it is .simhost under the
    // working directory.
    options.stateDir = (fs::path(h != nullptr ? h : ".") / ".simhost").string();
  }
  // The bundle path is made absolute before its parent is taken, because a bare file name has an
  // empty parent: applet.so started from /work gives /work.
  options.appletDIR = appletDir.empty() ? fs::absolute(bundlePath, ec).parent_path().string()
                                        : fs::absolute(appletDir, ec).string();

  simhost::Scenario scenario;
  std::string error;
  // Read before the bundle is opened, so a scenario error exits with 2 without loading the applet.
  if (!simhost::LoadScenario(positional[1], scenario, error)) {
    std::cerr << "simhost: " << error << "\n";
    return kExitUsage;
  }

  simhost::Bundle bundle;
  if (!bundle.open(bundlePath, error)) {
    std::cerr << "simhost: " << error << "\n";
    return kExitNoBundle;
  }
  simhost::Trace trace(std::cout, payloadWidth);
  simhost::Summary summary;
  {
    // The inner scope destroys the runner and then the host while the bundle still exists, since
    // the host was given the bundle's entries. The summary is declared outside so that it outlives
    // them.
    simhost::Host host(bundle.entries(), options, trace);
    trace.note("bundle " + bundlePath + ", scenario " + positional[1] + ", HOME " +
               (std::getenv("HOME") != nullptr ? std::getenv("HOME") : "(unset)") + ", state " +
               options.stateDir);
    simhost::ScenarioRunner runner(host, trace);
    summary = runner.run(scenario);
  }
  return summary.failed == 0 ? 0 : kExitFailedExpectation;
}
