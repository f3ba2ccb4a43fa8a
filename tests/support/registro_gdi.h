#pragma once
// A recording device context for the drawing tests: while a registro_gdi lives, every
// polygon, polyline, rectangle and ellipse call on any surface is kept, with its pen, brush
// and points, in the order made.
#include <vector>

#include "platform/gdi.h"

namespace vardomix::prova {

class registro_gdi {
public:
  registro_gdi() {
    chiamate().clear();
    registratore_gdi = [](const chiamata_gdi& c) { chiamate().push_back(c); };
  }
  ~registro_gdi() { registratore_gdi = nullptr; }
  registro_gdi(const registro_gdi&) = delete;
  registro_gdi& operator=(const registro_gdi&) = delete;

  const std::vector<chiamata_gdi>& tutte() const { return chiamate(); }
  void svuota() { chiamate().clear(); }

private:
  static std::vector<chiamata_gdi>& chiamate() {
    static std::vector<chiamata_gdi> c;
    return c;
  }
};

}  // namespace vardomix::prova
