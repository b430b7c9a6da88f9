// The dOVO request address: the server's address followed by the user name,
// password, action and message, joined with fixed pieces. Nothing is added,
// trimmed or encoded: the server reads the fields exactly as typed.
#pragma once

#include <string>

struct DovoFields {
  std::string server;
  std::string user;
  std::string password;
  std::string action;
  std::string message;
};

// server + "/user=" + user + ";pass=" + password + ";action=" + action + ";" + message
std::string DovoRequestAddress(const DovoFields& fields);

// What leads the password in the address; the secrets mask keys on it.
inline constexpr const char kDovoPasswordLead[] = ";pass=";
