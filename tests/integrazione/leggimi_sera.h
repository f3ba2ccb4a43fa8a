#pragma once
// What the evening drives on Prato–Vaiano (regional 2398 with the E.646, freight 56212 with
// the E.645) share beyond the E.646 family's manual driver: the keys of the cold start, the
// stabling and the change of cab, the braking tables of the E.646's first drive, the steps of a
// section done one after the other on their cues, and the pictures of the events.
#include <cstdlib>

#include "platform/directsound.h"
#include "platform/superficie.h"
#include "scenery/signals/stato_signals.h"
#include "sound/stato_sound.h"
#include "tests/integrazione/leggimi_e646_famiglia.h"
#include "tests/integrazione/lettore_banco.h"
#include "view/stato_view.h"

namespace vardomix::leggimi_sera {
using namespace leggimi_e646_famiglia;
namespace {

// The keys the section names beyond the family's, from 646/tasti_646.txt.
constexpr tasto_guida TASTO_M{77, 0};     // (43) further-controls panel
constexpr tasto_guida TASTO_B{66, 0};     // (44) battery
constexpr tasto_guida TASTO_L{76, 0};     // (46) hand brake
constexpr tasto_guida TASTO_9{57, 0};     // (49) control circuits CC
constexpr tasto_guida TASTO_2{50, 0};     // (35) pantograph T2
constexpr tasto_guida TASTO_6{54, 0};     // (38) REC
constexpr tasto_guida TASTO_FARI{70, 0};  // (41) dipped headlights
constexpr tasto_guida CTRL_GIU{40, 2};    // (22) reverser back
constexpr tasto_guida TASTO_N{78, 0};     // (20) reverser neutral

// The line voltmeter (kV LINEA), V.
[[maybe_unused]] double voltmetro() { return lettore_banco::voltmetro_linea(lettore_banco::divisioni_e646); }
// The brake gauge's white needle (the brake pipe), bar.
[[maybe_unused]] double ago_bianco() { return lettore_banco::condotta(lettore_banco::divisioni_e646); }
// With VARDOMIX_VEDUTE set to a folder, the scene as it stands is written there (<name>.bmp).
void fotografa(const char* nome) {
  const char* cartella = std::getenv("VARDOMIX_VEDUTE");
  if (cartella == nullptr) return;
  Superficie scena(Form1.Picture2.larghezza(), Form1.Picture2.altezza());
  std::copy(Form1.Picture2.dati(), Form1.Picture2.dati() + size_t(scena.larghezza()) * scena.altezza(), scena.dati());
  scena.salva_bmp(std::string(cartella) + "/" + nome + ".bmp");
}
// The stars drawn in the sky this frame (points of the star lines).
[[maybe_unused]] int conteggio_stelle() {
  return conteggio_punti_stelle[0] + conteggio_punti_stelle[1];
}
template <class B>
bool suona(const B& b) {
  return b && (b->GetStatus() & DSBSTATUS_PLAYING) != 0;
}

// The steps of a section for the driver who reads the desk: each done the reaction time after
// its cue holds (at once for a key let go on its reading); the keys a step strikes go one after
// the other through the hand.
struct passo_banco {
  std::string nome;
  std::function<bool()> spunto;
  std::function<void()> azione;
  bool subito = false;
};
struct passi_banco {
  explicit passi_banco(lettore_banco::mano& m) : mano(m) {}
  std::vector<passo_banco> elenco;
  size_t prossimo = 0;
  occhio vede;
  sequenza_mano mano;
  bool finiti() const { return prossimo >= elenco.size(); }
  void aggiungi(std::initializer_list<passo_banco> p) { elenco.insert(elenco.end(), p.begin(), p.end()); }
  void batti(std::initializer_list<tasto_guida> t) { mano.aggiungi(t, false); }
  void quadro(macchinista_banco& m) {
    mano.ogni_quadro();
    if (finiti() || !mano.vuota()) return;
    passo_banco& p = elenco[prossimo];
    const bool si = p.spunto();
    if (p.subito ? si : vede.pronto(si)) {
      m.annota(p.nome);
      p.azione();
      vede.azzera();
      ++prossimo;
    }
  }
};

}  // namespace
}  // namespace vardomix::leggimi_sera
