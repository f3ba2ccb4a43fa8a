#pragma once
// Fixture of the tunnel and mountain tests: a line (straight or on a circle) with tunnels laid
// on its 50 m sections, the tunnel lists as the loader leaves them, and a canvas painted in a
// colour no drawer uses, so that untouched pixels can be told apart.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/gdi.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/gallerie.h"
#include "scenery/track/stato_track.h"
#include "tests/view/ambiente_vista.h"
#include "view/colori_scena_nomi.h"

namespace vardomix::prova {

inline constexpr COLORREF sfondo = RGB(1, 2, 3);

class AmbienteGallerie : public ::testing::Test {
protected:
  void SetUp() override {
    stato_iniziale();
    linea_retta(6000);
    tela.riempi(sfondo);
    tela_scena = &tela;
    numero_binari = 2;
    stato_fine_galleria = 0;
    meta_sezione_galleria = 0;
    intensita_nebbia = 0;
    soglia_nebbia = 200;
    numero_montagne = 0;
    inizi_montagne.fill(0);
    fini_montagne.fill(0);
  }
  void TearDown() override {
    stato_iniziale();
    numero_montagne = 0;
  }
  // Tunnels [da, a) on the section grid; byte = the covered byte of the first section.
  void gallerie(const std::vector<std::pair<int32_t, int32_t>>& g, uint8_t byte = 1) {
    numero_montagne = 0;
    for (const auto& [da, a] : g) {
      for (int32_t k = da / 50; 50 * k < a; ++k) segmenti_linea[static_cast<size_t>(k)].galleria = 1;
      segmenti_linea[static_cast<size_t>(da / 50)].galleria = byte;
      ++numero_montagne;
      inizi_montagne[static_cast<size_t>(numero_montagne)] = da;
      fini_montagne[static_cast<size_t>(numero_montagne)] = a;
    }
  }
  // The walk of a pass over the boundaries of one tunnel, far to near, from metre `da`.
  static void percorri(int32_t da) {
    for (int32_t m = da; m >= posizione_treno_intera + 6; m -= 50) {
      const bool coperta = segmenti_linea[static_cast<size_t>(m / 50)].galleria != 0;
      const bool vicina = segmenti_linea[static_cast<size_t>(m / 50 - 1)].galleria != 0;
      if (!vicina) continue;
      if (!coperta) stato_fine_galleria = 0;
      metro_disegno = m;
      galleria_prospettiva();
    }
  }
  COLORREF pixel(int x, int y) { return GetPixel(&tela, x, y); }
  bool intatta() const {
    for (int y = 0; y < tela.altezza(); ++y)
      for (int x = 0; x < tela.larghezza(); ++x)
        if (tela.riga(y)[x] != tela_vuota.riga(y)[x]) return false;
    return true;
  }
  Superficie tela{600, 400, sfondo};
  Superficie tela_vuota{600, 400, sfondo};
};

}  // namespace vardomix::prova
