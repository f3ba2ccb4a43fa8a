#pragma once
// Fixture of the scenery tests: a straight open line, the camera at a position, one station
// record to fill, and a scene canvas whose drawing calls are logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/form1.h"
#include "platform/gdi.h"
#include "platform/superficie.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "tests/view/ambiente_vista.h"

namespace vardomix::prova {


class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_iniziale();
    linea_retta(8000);
    scenario.stazioni.fill(tipo_stazione{});
    camera_a(1000);
    tela.ridimensiona(600, 400);
    tela.riempi(RGB(0, 0, 0));
    registro_gdi = &chiamate;
    tela_scena = &tela;
    Form1.disegna_segnale_.Checked(false);
  }
  void TearDown() override {
    registro_gdi = nullptr;
    tela_scena = nullptr;
    scenario.stazioni.fill(tipo_stazione{});
    stazione_corrente = 0;
  }
  // Station 1, current.
  tipo_stazione& stazione(int32_t inizio, int32_t fine, int32_t centro, const std::string& nome = "Vaiano") {
    tipo_stazione& s = scenario.stazioni[1];
    s.tipo = 7;
    s.inizio = inizio;
    s.fine = fine;
    s.centro = centro;
    s.nome = nome;
    stazione_corrente = 1;
    return s;
  }
  // The logged calls of one function.
  std::vector<chiamata_gdi> di(const std::string& funzione) const {
    std::vector<chiamata_gdi> v;
    for (const auto& c : chiamate)
      if (c.funzione == funzione) v.push_back(c);
    return v;
  }
  std::string testi() const {
    std::string t;
    for (const auto& c : chiamate)
      if (c.funzione == "DrawTextA") t += c.testo + "|";
    return t;
  }
  Superficie tela;
  std::vector<chiamata_gdi> chiamate;
};

}  // namespace vardomix::prova
