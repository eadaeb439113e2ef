// Test tooling: a throwaway user of the machine for tests about acting as
// another user. Made with useradd (which needs root) under a fresh name, with
// its home at a given folder that the user owns; removed with userdel when
// the object goes away.
#pragma once

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tessaly::testing {

class ScopedUser {
 public:
  // Makes the user with `home` as its home folder (created). made() tells
  // whether it worked; without root it never does.
  explicit ScopedUser(const std::string& home) {
    if (geteuid() != 0) return;
    name_ = "tsy" + std::to_string(getpid() % 100000) + "x" + std::to_string(counter()++);
    const std::string command =
        "useradd --no-user-group --gid nogroup --no-create-home --shell /usr/sbin/nologin "
        "--home-dir '" +
        home + "' " + name_ + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    const passwd* entry = getpwnam(name_.c_str());
    if (entry == nullptr) return;
    uid_ = entry->pw_uid;
    gid_ = entry->pw_gid;
    made_ = std::system(
                ("mkdir -p '" + home + "' && chown " + name_ + " '" + home + "' && chmod 0700 '" + home + "'")
                    .c_str()) == 0;
  }
  ~ScopedUser() {
    if (uid_ != static_cast<uid_t>(-1)) std::system(("userdel " + name_ + " >/dev/null 2>&1").c_str());
  }
  ScopedUser(const ScopedUser&) = delete;
  ScopedUser& operator=(const ScopedUser&) = delete;

  bool made() const { return made_; }
  const std::string& name() const { return name_; }
  uid_t uid() const { return uid_; }
  gid_t gid() const { return gid_; }

 private:
  static int& counter() {
    static int value = 0;
    return value;
  }

  std::string name_;
  uid_t uid_ = static_cast<uid_t>(-1);
  gid_t gid_ = static_cast<gid_t>(-1);
  bool made_ = false;
};

}  // namespace tessaly::testing
