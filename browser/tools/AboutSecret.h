// The about window's hidden double-click sequence: the date line, then the
// credit line, then the frame around them arm it; the mascot then opens the
// window far enough to show its portrait button, while the product name
// raises an artificial error instead. Any other order changes nothing visible.
#pragma once

class AboutSecret {
 public:
  enum class Outcome { Nothing, Reveal, RaiseError };

  void DateDoubleClicked() {
    date_ = true;
    credit_ = false;
    frame_ = false;
  }
  void CreditDoubleClicked() {
    credit_ = true;
    frame_ = false;
  }
  void FrameDoubleClicked() { frame_ = true; }
  // Armed: disarms and reveals; else nothing changes.
  Outcome MascotDoubleClicked() {
    if (!Armed()) return Outcome::Nothing;
    Disarm();
    return Outcome::Reveal;
  }
  // Armed: the error, and the sequence stays armed; else it disarms.
  Outcome ProductNameDoubleClicked() {
    if (Armed()) return Outcome::RaiseError;
    Disarm();
    return Outcome::Nothing;
  }

 private:
  bool Armed() const { return date_ && credit_ && frame_; }
  void Disarm() { date_ = credit_ = frame_ = false; }

  bool date_ = false, credit_ = false, frame_ = false;
};

// The artificial error's message: two lines joined by a carriage return.
inline constexpr const char kArtificialErrorText[] =
    "HA HA HA! Detta \xe4r ett konstgjort fel! men vad bryr jag mig om det?\r"
    "Jag hade bara j\xe4vlig kul n\xe4r jag gjorde det... Ha\xb4 det s\xe5 bra! vi ses \xe4r ute! "
    ":)";
