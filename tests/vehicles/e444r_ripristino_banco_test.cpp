// A slot restored shows the E.444R's anti-slip lamps as they were saved. The whole program is
// started on the light engine 94541 in a process of its own: after two seconds of its run the
// run is saved into slot 2, the desk photographed as the save's full redraw leaves it, the slot
// opened again, and the restored run's desk photographed three frames on. The anti-slip box
// (the device lamp, lit while the control circuits are fed, the four slip lamps, the four
// intervention lamps and the test button) must read the same in both photographs: the desk is
// loaded afresh under the restored run, whose drawn copies of those lamps come back with it.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/orologio.h"
#include "scenario/scenari_salvati.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/processo_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_e444r_ripristino_banco {
namespace {

constexpr int quadri_prima = 140;  // frames of 1/70 s before the save
constexpr int quadri_dopo = 3;     // frames of the restored run before its photograph

// The anti-slip box: every lamp's layout position, and the sprites' 16 pixels beyond.
struct riquadro {
  int sinistra = 1 << 20, sopra = 1 << 20, destra = -1, sotto = -1;
  void aggiungi(int32_t x, int32_t y) {
    sinistra = std::min(sinistra, int(x));
    sopra = std::min(sopra, int(y));
    destra = std::max(destra, int(x) + 16);
    sotto = std::max(sotto, int(y) + 16);
  }
};
riquadro scatola_antislittante() {
  riquadro r;
  for (size_t i = 0; i <= 4; ++i) {
    r.aggiungi(posizioni_x_antislittante[i], posizioni_y_antislittante[i]);
    r.aggiungi(posizioni_x_antislittante_intervento[i], posizioni_y_antislittante_intervento[i]);
  }
  return r;
}

std::string foto(const riquadro& r) {
  std::string p;
  for (int y = r.sopra; y < r.sotto; ++y)
    for (int x = r.sinistra; x < r.destra; ++x) p += std::to_string(GetPixel(&Form1, x, y)) + ",";
  return p;
}

int quadro = 0, avvii = 0, dopo = 0;
int32_t alimentati_al_salvataggio = -1;
std::string salvata, esito;

void osserva(passo_corsa p) {
  if (p == passo_corsa::avvio_finito) ++avvii;
  if (p != passo_corsa::attesa) return;
  orologio_prova_avanza(1000.0 / 70);
  if (avvii == 1 && ++quadro == quadri_prima) {
    alimentati_al_salvataggio = circuiti_comando_alimentati;
    salva_Click(2);
    salvata = foto(scatola_antislittante());
    apri_Click(2);
  }
  if (avvii == 2 && ++dopo == quadri_dopo) {
    if (foto(scatola_antislittante()) != salvata) esito += "the anti-slip box reads otherwise than at the save\n";
    if (circuiti_comando_alimentati != alimentati_al_salvataggio) esito += "the control circuits changed\n";
    esci_scenario = 1;
    tipo_mezzo = "";
    richiesta_carica_scenario = 0;
  }
}

// What went wrong, from a child process.
std::string corri() {
  return in_processo_figlio([] {
    CartellaProva cartella;
    cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"94541\"\r\n");
    // Yes to the save's and the open's questions.
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) {
      return (stile & 7) == vbYesNo ? vbYes : risposta_predefinita(stile);
    });
    osservatore_corsa = &osserva;
    Form_Load();
    osservatore_corsa = nullptr;
    if (alimentati_al_salvataggio != 1) esito += "the control circuits were not fed at the save\n";
    if (dopo < quadri_dopo) esito += "the slot was not restored (" + std::to_string(avvii) + " run starts)\n";
    return esito;
  });
}

TEST(E444rRipristinoBanco, LeSpieAntislittanteTornanoComeAlSalvataggio) { EXPECT_EQ(corri(), ""); }

}  // namespace
}  // namespace vardomix::prova_e444r_ripristino_banco
