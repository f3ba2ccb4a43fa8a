#pragma once
// Fixture of the signal tests: a straight line, a 600 x 378 scene canvas, distinct colours for
// the keys the signals use, the test clock, and the drawing calls recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/orologio.h"
#include "scenery/signals/stato_signals.h"
#include "tests/view/ambiente_vista.h"

namespace vardomix::prova {

class AmbienteSegnali : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_iniziale();
    linea_retta(8000);
    tela.ridimensiona(600, 378);
    tela_scena = &tela;
    altezza_scena = 378;
    scostamento_vista = 0;
    segnale_proiezione_y = 0;
    indicatori_ad_spenti = 0;
    aspetto_segnale = {};
    orologio_prova_attiva(true);
    orologio_prova_imposta(0, 36000.0);
    // Every scene colour its own value, so that a recorded call tells which key it used.
    for (size_t i = 0; i < voci_colori_scena.size(); ++i)
      voci_colori_scena[i].colore = RGB(int(i % 251), int((i * 7) % 253), int(10 + i % 200));
    registro.clear();
    registro_gdi = &registro;
  }
  void TearDown() override {
    registro_gdi = nullptr;
    tela_scena = nullptr;
  }
  static tipo_oggetto& slot(int32_t s, int32_t i, uint8_t codice, int16_t p1 = 0, int16_t p2 = 0, int16_t p3 = 0,
                            int16_t p4 = 0, uint8_t p5 = 0) {
    tipo_oggetto& o = segmenti_linea[static_cast<size_t>(s)].oggetti[static_cast<size_t>(i)];
    o = {codice, {0, p1, p2, p3, p4}, p5};
    return o;
  }
  // The recorded calls of one kind, optionally only those whose brush is the colour.
  std::vector<chiamata_gdi> chiamate(tipo_chiamata_gdi tipo) const {
    std::vector<chiamata_gdi> r;
    for (const auto& c : registro)
      if (c.tipo == tipo) r.push_back(c);
    return r;
  }
  std::vector<chiamata_gdi> ellissi_di(int32_t colore) const {
    std::vector<chiamata_gdi> r;
    for (const auto& c : chiamate(tipo_chiamata_gdi::ellisse))
      if (c.pennello == colore) r.push_back(c);
    return r;
  }
  std::vector<std::string> testi() const {
    std::vector<std::string> r;
    for (const auto& c : chiamate(tipo_chiamata_gdi::testo)) r.push_back(c.testo);
    return r;
  }
  bool scritto(const std::string& t) const {
    for (const auto& s : testi())
      if (s == t) return true;
    return false;
  }
  const chiamata_gdi* testo(const std::string& t) const {
    for (const auto& c : registro)
      if (c.tipo == tipo_chiamata_gdi::testo && c.testo == t) return &c;
    return nullptr;
  }
  Superficie tela;
  std::vector<chiamata_gdi> registro;
};

}  // namespace vardomix::prova
