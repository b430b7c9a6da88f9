// The maker's addresses, one of each, for both programs and the build: the
// browser opens the home page from the hidden picture window and writes to the
// mail address from the about window; setup's error box names the mail
// address; the installed bookmark "Kelvorant homepage.bkm" is made at build
// time from the home page (its bytes, no line end). Header only: setup and the
// browser share these texts, never code.
#pragma once

inline constexpr char kMakerHomePage[] = "http://quadrel.example.org/";
inline constexpr char kMakerMailAddress[] = "varek@example.org";
