// The cab-signal buttons of every desk in the built program folder read lit at a glance: the
// acknowledgement, pre-acknowledgement and re-arm buttons light when the cab signal asks for
// them, and a driver must see that from the seat. For each desk picture the test cuts the unlit
// look from the desk where the layout places the button, takes the lit sprite the program lays
// over it, and compares the mean brightness of the inner disc (the lens, clear of the collar).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_vb.h"
#include "platform/superficie.h"
#include "tests/support/posizioni_banco.h"

namespace vardomix::prova_spie_segnalamento {
namespace {

const std::string programma = std::string(VARDOMIX_PROGRAMMA_BUILD) + "/";

// Lit over unlit, in mean brightness of the inner disc: the E.444R's re-arm button, the
// weakest of the desks that drivers read without trouble, sets the bar.
constexpr double rapporto_minimo = 1.7;

Superficie carica(const std::string& relativo) {
  Superficie s;
  EXPECT_TRUE(s.carica_bmp(programma + relativo)) << relativo;
  return s;
}

std::string testo(const std::string& relativo) {
  const auto b = leggi_file_intero(programma + relativo);
  EXPECT_TRUE(b.has_value()) << relativo;
  return b ? std::string(b->begin(), b->end()) : std::string();
}

double luminanza(uint32_t p) {
  return 0.299 * double((p >> 16) & 255) + 0.587 * double((p >> 8) & 255) + 0.114 * double(p & 255);
}

// Mean brightness (Rec. 601 luma) of the button's cap, the disc inside its collar: 0.7 of the
// element's half-size about its centre, in the picture `s` whose element's top-left corner is at
// (x0, y0).
double disco_interno(const Superficie& s, int x0, int y0, int w, int h) {
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, r = 0.35 * std::min(w, h);
  double somma = 0;
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) continue;
      somma += luminanza(s.riga(y0 + y)[x0 + x] & 0xffffffu);
      ++n;
    }
  return n > 0 ? somma / n : 0;
}

struct Banco {
  const char* layout;   // cab layout file
  const char* desk;     // desk picture the unlit looks are in
  const char* sprite;   // lit sprites' prefix in the same bmp folder
  const char* stile;    // "_rs_" or "_rs_spia_": how the desk names its sprites
};

const Banco banchi[] = {
    {"444r/cabina_444r.txt", "444r/bmp/444r_cabina.bmp", "444r/bmp/444r", "_rs_spia_"},
    {"444r/banco_cabina_444r.txt", "444r/bmp/444r_banco_cabina.bmp", "444r/bmp/444r", "_rs_spia_"},
    {"646/cabina_646.txt", "646/bmp/646_cabina.bmp", "646/bmp/646", "_rs_"},
    {"645/cabina_645.txt", "645/bmp/645_cabina.bmp", "645/bmp/645", "_rs_"},
    {"Taf/cabina_TAF.txt", "Taf/bmp/Taf_cabina.bmp", "Taf/bmp/taf", "_rs_"},
    {"Taf/banco_cabina_TAF.txt", "Taf/bmp/Taf_banco_cabina.bmp", "Taf/bmp/taf", "_rs_"},
    {"642/cabina_ale642.txt", "642/bmp/642_cabina.bmp", "642/bmp/642", "_rs_"},
};

const std::pair<const char*, const char*> pulsanti[] = {
    {"rs riconoscimento", "riconoscimento_on.bmp"},
    {"rs prericonoscimento", "prericonoscimento_on.bmp"},
    {"rs riarmo freno", "riarmo_freno_on.bmp"},
};

TEST(SpieSegnalamento, OgniPulsanteAccesoSiDistingueDaSpentoSuOgniBanco) {
  for (const Banco& b : banchi) {
    SCOPED_TRACE(b.desk);
    const auto dove = prova::posizioni_banco(testo(b.layout));
    const Superficie banco = carica(b.desk);
    for (const auto& [chiave, file] : pulsanti) {
      SCOPED_TRACE(chiave);
      ASSERT_TRUE(dove.count(chiave));
      const Superficie acceso = carica(std::string(b.sprite) + b.stile + file);
      const auto [x, y] = dove.at(chiave);
      const int w = acceso.larghezza(), h = acceso.altezza();
      ASSERT_GE(w, 8);
      ASSERT_GE(h, 8);
      ASSERT_LE(x + w, banco.larghezza());
      ASSERT_LE(y + h, banco.altezza());
      const double luce = disco_interno(acceso, 0, 0, w, h), buio = disco_interno(banco, x, y, w, h);
      std::printf("%s %s: lit %.1f, unlit %.1f, %.2f times\n", b.desk, chiave, luce, buio, luce / buio);
      EXPECT_GE(luce, rapporto_minimo * buio);
    }
  }
}

}  // namespace
}  // namespace vardomix::prova_spie_segnalamento
