#pragma once
// A recording device context for the drawing tests: while a registro_gdi lives, every
// polygon, polyline, rectangle, ellipse, pixel and text call on any surface is kept, with its
// pen, brush and points, in the order made.
#include <vector>

#include "platform/gdi.h"

namespace vardomix::prova {

class registro_gdi {
public:
  registro_gdi() { vardomix::registro_gdi = &chiamate_; }
  ~registro_gdi() { vardomix::registro_gdi = nullptr; }
  registro_gdi(const registro_gdi&) = delete;
  registro_gdi& operator=(const registro_gdi&) = delete;

  const std::vector<chiamata_gdi>& tutte() const { return chiamate_; }
  void svuota() { chiamate_.clear(); }

private:
  std::vector<chiamata_gdi> chiamate_;
};

}  // namespace vardomix::prova
