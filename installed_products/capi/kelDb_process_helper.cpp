// A second process for the multi-process tests of the installed-products
// library: a caller that writes products through the C interface.
//
//   kel_process_helper <machine root> <tag> <transactions> <rows per transaction>
//
// Waits for one byte or the end of its standard input, opens a read-write
// session, writes the line "ready" on stdout, waits until its standard input
// ends (the test's signal to write), then runs the named transactions "Install <tag> <n>", each reading a
// product's status and then adding rows "<tag>-<n>-<row>", and closes the session. Exit status 0 when every
// call answered 0; otherwise the failed call is named on stderr.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kelwrapper/kelDb.h"

namespace {

bool Check(int status, const char* what, const std::string& detail) {
  if (status == kKELDBSuccess) return true;
  std::fprintf(stderr, "kel_process_helper: %s %s answered %d\n", what, detail.c_str(), status);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <machine root> <tag> <transactions> <rows>\n", argv[0]);
    return 2;
  }
  setenv("TESSALY_ROOT_PREFIX", argv[1], 1);
  const std::string tag = argv[2];
  const int transactions = std::atoi(argv[3]);
  const int rows = std::atoi(argv[4]);

  // Processes of one test wait here, so that they open at once.
  char byte;
  if (read(STDIN_FILENO, &byte, 1) < 0) return 2;
  const char* session = nullptr;
  if (!Check(kelDbCreateSession(&session, kDBOpenModeReadWrite), "kelDbCreateSession", tag)) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  while (read(STDIN_FILENO, &byte, 1) > 0) {
  }

  bool ok = true;
  for (int n = 0; n < transactions && ok; ++n) {
    std::string name = "Install " + tag + " " + std::to_string(n);
    ok = Check(kelDbBeginTransaction(session, name.c_str()), "kelDbBeginTransaction", name);
    ZQInstallStatus status = 0;
    // A read before the writes: the transaction must already hold the write
    // lock here.
    int read = kelDbGetProductInstallStatusDBOnly(session, tag.c_str(), "1.0", 1, &status);
    ok = ok && (read == kKELDBSuccess || Check(read == kKELDBNotFound ? 0 : read, "read", name));
    for (int row = 0; row < rows && ok; ++row) {
      std::string code = tag + "-" + std::to_string(n) + "-" + std::to_string(row);
      ok = Check(kelDbAddProduct(session, code.c_str(), "1.0", 1, kZQInstallStatusInstalled),
                 "kelDbAddProduct", code);
    }
    ok = ok && Check(kelDbEndTransaction(session, name.c_str()), "kelDbEndTransaction", name);
  }
  ok = Check(kelDbCloseSession(session), "kelDbCloseSession", tag) && ok;
  return ok ? 0 : 1;
}
