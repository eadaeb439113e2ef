// The signed-in user's profile as the panel hands it to the store.
#pragma once

#include <string>

// Four texts in this order: e-mail, user id, authentication id, account type.
// A default-constructed record holds four empty texts; it is copied by value.
struct VantrelUserProfileData {
  std::string email;
  std::string userId;
  std::string authId;
  std::string accountType;
};
