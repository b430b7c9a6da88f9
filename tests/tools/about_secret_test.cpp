#include <gtest/gtest.h>

#include <sstream>

#include "browser/tools/AboutSecret.h"

namespace {

// Plays double-clicks by name; returns one letter per click: R reveals, E
// raises the error, . does nothing visible.
std::string Play(const std::string& clicks) {
  AboutSecret secret;
  std::string outcomes;
  std::istringstream names(clicks);
  for (std::string name; names >> name;) {
    AboutSecret::Outcome outcome = AboutSecret::Outcome::Nothing;
    if (name == "date") secret.DateDoubleClicked();
    if (name == "credit") secret.CreditDoubleClicked();
    if (name == "frame") secret.FrameDoubleClicked();
    if (name == "mascot") outcome = secret.MascotDoubleClicked();
    if (name == "name") outcome = secret.ProductNameDoubleClicked();
    outcomes += outcome == AboutSecret::Outcome::Reveal       ? 'R'
                : outcome == AboutSecret::Outcome::RaiseError ? 'E'
                                                              : '.';
  }
  return outcomes;
}

TEST(AboutSecretTest, DateCreditFrameArmTheMascotAndTheProductName) {
  const struct {
    const char* clicks;
    const char* outcomes;
  } rows[] = {
      {"date credit frame mascot", "...R"},
      {"date credit frame mascot mascot", "...R."},  // revealing disarms
      {"date credit frame name", "...E"},
      {"date credit frame name name mascot", "...EER"},  // the error leaves it armed
      {"date date credit frame frame mascot", ".....R"},
      {"credit date frame mascot", "...."},        // the date clears the credit
      {"date frame credit mascot", "...."},        // the credit clears the frame
      {"date credit frame date mascot", "....."},  // the date clears both
      {"date credit frame credit mascot", "....."},
      {"date credit name frame mascot", "....."},  // an unarmed name disarms
      {"date credit mascot frame mascot", "....R"},
      {"frame credit date mascot", "...."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.clicks);
    EXPECT_EQ(Play(row.clicks), row.outcomes);
  }
}

}  // namespace
