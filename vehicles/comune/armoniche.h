#pragma once
// A motor's tone is a sum of whole harmonics of one phase, worked out for every sample of its
// buffer (11,025 a second). One sine and one cosine a sample give all the harmonics by the
// angle-sum rule sin((k+1)f) = 2·cos f·sin(kf) − sin((k−1)f), where a sine per harmonic costs
// several times as much; for the dozen harmonics a tone has, the two ways agree to about 1e-15,
// far below the 16-bit sample's step.
#include <cmath>

namespace vardomix {

// sin(f), sin(2f), sin(3f)… in turn: seno() is the harmonic reached, avanza() moves to the next
// one and gives it. Plain values, no array, so that the sample loops keep them in registers.
class seni_multipli {
 public:
  explicit seni_multipli(double f) : attuale_(std::sin(f)), due_coseno_(2 * std::cos(f)) {}
  double seno() const { return attuale_; }
  double avanza() {
    const double s = due_coseno_ * attuale_ - precedente_;
    precedente_ = attuale_;
    attuale_ = s;
    return s;
  }

 private:
  double precedente_ = 0, attuale_, due_coseno_;
};

}  // namespace vardomix
