// A slot restored shows every vehicle's anti-slip lamps as they were saved. For each vehicle of
// the table the whole program is started on one of its scenarios in a process of its own: the
// run is saved into slot 2 with its lamps lit, the desk photographed as the save's full redraw
// leaves it, the slot opened again, and the restored run's desk photographed three frames on.
// The desk is loaded afresh under the restored run, whose drawn copies of the lamps come back
// with it; the lamps must read the same in both photographs.
//
// The E.444R's lamps are its anti-slip box: the device lamp, lit while the control circuits are
// fed, the four slip lamps, the four intervention lamps and the test button. The other vehicles'
// lamps light only in a slip, which no key brings about at will; so a slip is started in the
// model's own terms a little before the save (the E.646's and E.645's slip stamp, which lights
// all six axle lamps for ten seconds; the TAF's and the ALe 642's slip timers, with the ALe
// 642's anti-slip fault lamp drawn as a slip may draw it), and the photograph taken before it
// must differ from the one at the save: the lamps were lit when the run was saved. The slip is
// still in progress after the restore, so the vehicle's own conditions still light them there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/orologio.h"
#include "scenario/scenari_salvati.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/processo_prova.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzi.h"

namespace vardomix::prova_ripristino_spie_slittamento {
namespace {

constexpr int quadri_dopo = 3;       // frames of 1/70 s of the restored run before its photograph
constexpr int quadri_per_accendersi = 200;  // at most, from the slip to the lamps lit

// A lamp's box: its layout position, and the sprite's pixels beyond.
struct riquadro {
  int sinistra = 1 << 20, sopra = 1 << 20, destra = -1, sotto = -1;
  void aggiungi(int32_t x, int32_t y, int lato) {
    sinistra = std::min(sinistra, int(x));
    sopra = std::min(sopra, int(y));
    destra = std::max(destra, int(x) + lato);
    sotto = std::max(sotto, int(y) + lato);
  }
};

struct caso {
  const char* codice;  // the vehicle of the table the scenario must run
  const char* linea;
  const char* treno;
  // The lamps' boxes on the desk.
  std::vector<riquadro> (*spie)();
  // What the driver does first, frame by frame (nullptr: nothing), up to the frame of the slip.
  void (*prepara)(int quadro);
  int quadro_slittamento;
  // Starts a slip (nullptr: the lamps are lit without one).
  void (*slitta)();
  // Whether the vehicle's own conditions light the lamps; the run is saved at the first frame
  // from the slip on where they do, and they must still do after the restore.
  bool (*accese)();
};

riquadro uno(int32_t x, int32_t y, int lato) {
  riquadro r;
  r.aggiungi(x, y, lato);
  return r;
}

std::vector<riquadro> scatola_e444r() {
  riquadro r;
  for (size_t i = 0; i <= 4; ++i) {
    r.aggiungi(posizioni_x_antislittante[i], posizioni_y_antislittante[i], 16);
    r.aggiungi(posizioni_x_antislittante_intervento[i], posizioni_y_antislittante_intervento[i], 16);
  }
  return {r};
}
// The lamps at elements first…last of the anti-slip positions, each on its own.
template <size_t primo, size_t ultimo>
std::vector<riquadro> spie_in_fila() {
  std::vector<riquadro> v;
  for (size_t i = primo; i <= ultimo; ++i) v.push_back(uno(posizioni_x_antislittante[i], posizioni_y_antislittante[i], 8));
  return v;
}

bool batterie() { return tensione_batterie >= soglia_tensione_batterie; }

// A key through the main window, pressed at one frame and released at another.
void tasto(const tipo_tasto& t, int quadro, int giu, int su) {
  int16_t k = t.codice1;
  if (quadro == giu) Form_KeyDown(k, t.modificatori1);
  if (quadro == su) Form_KeyUp(k, t.modificatori1);
}

// The 18560's unit stands with its batteries out: the driver puts them in on the
// further-controls panel (the panel, the bipolar switch, the panel again), each key held
// 0.3 s, 1.1 s apart.
void batterie_ale642(int quadro) {
  tasto(tasto_altri_comandi, quadro, 10, 30);
  tasto(tasto_bipolare, quadro, 110, 130);
  tasto(tasto_altri_comandi, quadro, 210, 230);
}

bool slip_646_acceso() {
  return circuiti_comando_alimentati == 1 && pulsante_v == 1 && secondi_trascorsi_da(ora_slittamento) < 10;
}

const caso casi[] = {
    {"444R", "Prato_Vaiano", "94541", &scatola_e444r, nullptr, 140, nullptr,
     [] { return circuiti_comando_alimentati == 1; }},
    {"646", "Prato_Vaiano", "2310", &spie_in_fila<1, 6>, nullptr, 140, [] { ora_slittamento = Timer(); },
     &slip_646_acceso},
    {"645", "Prato_Vaiano", "53417", &spie_in_fila<1, 6>, nullptr, 140, [] { ora_slittamento = Timer(); },
     &slip_646_acceso},
    {"TAF", "Borgonuovo_Roccalta", "6235", &spie_in_fila<0, 0>, nullptr, 140, [] { tempi_slittamento[1] = 6; },
     [] { return batterie() && assi_slittanti[0] == 1; }},
    // The slip lamp lights after a second of slip, the fault lamp goes out 1.2 s into it.
    {"642", "Prato_Vaiano", "18560", &spie_in_fila<0, 1>, &batterie_ale642, 330,
     [] {
       tempi_slittamento[1] = 5;
       assi_slittanti[2] = 1;
     },
     [] { return batterie() && assi_slittanti[3] == 1 && assi_slittanti[2] == 1; }},
};

std::string foto(const std::vector<riquadro>& spie) {
  std::string p;
  for (const riquadro& r : spie) {
    for (int y = r.sopra; y < r.sotto; ++y)
      for (int x = r.sinistra; x < r.destra; ++x) p += std::to_string(GetPixel(&Form1, x, y)) + ",";
    p += ";";
  }
  return p;
}

const caso* in_prova = nullptr;
int quadro = 0, avvii = 0, dopo = 0;
bool salvato = false;
std::string prima, salvata, esito;

void salva_e_riapri(const caso& c) {
  if (trova_mezzo(tipo_mezzo) != trova_mezzo(c.codice)) esito += "the scenario runs " + tipo_mezzo + "\n";
  salva_Click(2);
  salvata = foto(c.spie());
  if (c.slitta != nullptr && salvata == prima) esito += "the lamps read at the save as before the slip\n";
  salvato = true;
  apri_Click(2);
}

void osserva(passo_corsa p) {
  if (p == passo_corsa::avvio_finito) ++avvii;
  if (p != passo_corsa::attesa) return;
  orologio_prova_avanza(1000.0 / 70);
  const caso& c = *in_prova;
  if (avvii == 1 && !salvato) {
    ++quadro;
    if (c.prepara != nullptr) c.prepara(quadro);
    if (quadro == c.quadro_slittamento && c.slitta != nullptr) {
      prima = foto(c.spie());
      c.slitta();
    } else if (quadro >= c.quadro_slittamento && c.accese()) {
      salva_e_riapri(c);
    } else if (quadro > c.quadro_slittamento + quadri_per_accendersi) {
      esito += "the lamps did not light\n";
      salva_e_riapri(c);
    }
  }
  if (avvii == 2 && ++dopo == quadri_dopo) {
    if (!c.accese()) esito += "the lamps were not lit by the vehicle after the restore\n";
    if (foto(c.spie()) != salvata) esito += "the lamps read otherwise than at the save\n";
    esci_scenario = 1;
    tipo_mezzo = "";
    richiesta_carica_scenario = 0;
  }
}

// What went wrong, from a child process.
std::string corri(const caso& c) {
  return in_processo_figlio([&c] {
    CartellaProva cartella;
    cartella.scrivi("scenari/percorso_iniziale.inf", std::string("\"") + c.linea + "\",\"" + c.treno + "\"\r\n");
    // Yes to the save's and the open's questions.
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) {
      return (stile & 7) == vbYesNo ? vbYes : risposta_predefinita(stile);
    });
    in_prova = &c;
    osservatore_corsa = &osserva;
    Form_Load();
    osservatore_corsa = nullptr;
    if (dopo < quadri_dopo) esito += "the slot was not restored (" + std::to_string(avvii) + " run starts)\n";
    return esito;
  });
}

TEST(RipristinoSpieSlittamento, LeSpieTornanoComeAlSalvataggioSuOgniMezzo) {
  for (const caso& c : casi) EXPECT_EQ(corri(c), "") << c.codice;
}

}  // namespace
}  // namespace vardomix::prova_ripristino_spie_slittamento
