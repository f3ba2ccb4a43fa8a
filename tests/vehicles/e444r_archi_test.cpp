// The E.444R on a stretch of iced wire (the arc object, class 2, as after Castagneto) at walking
// pace, with what the line current then is: traction on, coasting with only the auxiliaries
// and the train's supply (REC lit) drawn, and the breaker open. The arcs come with any current
// the pantograph carries, the auxiliaries' some 40 A included, as often as under traction: each
// costs a fixed part and a part by the current, so that coasting costs about a quarter of what
// 600 A do, and only with no current at all (the breaker open) is there no arc. Every arc that
// is charged flashes the whole view, for the one frame it starts in (its intensity fades by 10
// a second).
#include <gtest/gtest.h>

#include "tests/vehicles/e444r_prova.h"
#include "platform/gdi.h"
#include "platform/orologio.h"
#include "platform/superficie.h"
#include "view/colori_scena_nomi.h"
#include "view/pioggia.h"
#include "view/stato_view.h"

namespace vardomix::prova_e444r_archi {
namespace {

using namespace prova_e444r;

struct caso_archi {
  const char* nome;
  double corrente_motori;  // A
  bool interruttore;       // the breaker closed
};

struct esito_archi {
  int archi = 0;           // arcs charged
  int lampi = 0;           // frames whose view is flashed in the arc's colour
  int archi_senza_lampo = 0;
  double errori = 0;
  double corrente = 0;     // A: the line current on the stretch
};

// The locomotive's models of a frame but its motion: the train is put where the test wants it,
// at 25 km/h, and the motors draw `corrente_motori`.
void modelli_senza_moto(double dt, double motori) {
  passo_tempo = dt;
  ora_simulata += dt;
  velocita_treno = 25 / 3.6;
  aggiorna_riferimenti_posizione();
  e444r_leve();
  e444r_compressore_primo_alzamento();
  e444r_batteria_servizi();
  corrente_motori = motori;
  e444r_pantografi_linea(1);
  e444r_compressore();
  disegna_come_il_banco();
  orologio_prova_avanza(dt * 1000);
  esegui_timer_scaduti();
}

// 300 m of class-2 arcs from 2,000 m, run at 25 km/h in frames of 1/70 s, the view drawn after
// the models as the run draws it.
esito_archi percorri(const caso_archi& c) {
  prepara(200);
  for (int32_t s = 40; s < 46; ++s) aggiungi_oggetto(s, 32, 2);
  Superficie tela(600, 378);
  tela_scena = &tela;
  colore_arco = RGB(230, 230, 255);
  servizio_viaggiatori = 2;
  lunghezza_treno = 80;
  rec_comando = 1;
  // The desk up, the compressors and blowers running as the models keep them, a few seconds.
  for (int i = 0; i < 200; ++i) modelli_senza_moto(0.05, 0);
  if (!c.interruttore) {
    ir_comando_apertura = 1;
    for (int i = 0; i < 20; ++i) modelli_senza_moto(0.05, 0);
    ir_comando_apertura = 0;
  }
  intensita_arco = intensita_arco_precedente = 0;
  errori_conduzione = punti_penalita = 0;
  esito_archi e;
  const double dt = 1.0 / 70;
  posizione_treno = 1990;
  Randomize_seme(4441);
  while (posizione_treno < 2300) {
    posizione_treno += 25 / 3.6 * dt;
    const double prima = errori_conduzione;
    modelli_senza_moto(dt, c.corrente_motori);
    tela.riempi(RGB(0, 0, 0));
    disegna_arco();
    const bool lampo = GetPixel(&tela, 300, 189) == colore_arco;
    if (errori_conduzione > prima) {
      ++e.archi;
      if (!lampo) ++e.archi_senza_lampo;
    }
    if (lampo) ++e.lampi;
    if (posizione_treno > 2000) e.corrente = e444r.corrente_linea;
  }
  e.errori = errori_conduzione;
  tela_scena = nullptr;
  return e;
}

TEST(E444rArchi, SulFiloGhiacciatoGliArchiVengonoConOgniCorrenteEOgniArcoSiVede) {
  const caso_archi casi[] = {{"traction, 600 A", 600, true},
                             {"coasting: auxiliaries and the train's supply", 0, true},
                             {"breaker open", 0, false}};
  esito_archi sotto_corrente;
  for (const caso_archi& c : casi) {
    SCOPED_TRACE(c.nome);
    const esito_archi e = percorri(c);
    std::printf("%-46s line %5.0f A: %3d arcs, %3d frames flashed, %.1f driving errors\n", c.nome, e.corrente, e.archi,
                e.lampi, e.errori);
    EXPECT_EQ(e.archi_senza_lampo, 0) << "an arc charged and not drawn";
    if (!c.interruttore) {
      EXPECT_EQ(e.archi, 0);
      EXPECT_EQ(e.errori, 0);
    } else if (c.corrente_motori > 0) {
      sotto_corrente = e;
      EXPECT_GT(e.archi, 20);
    } else {
      // Coasting: the auxiliaries' current is enough for the arcs, and their cost is most of
      // what it is under traction.
      EXPECT_GT(e.corrente, 30);
      EXPECT_GT(e.archi, 20);
      EXPECT_GT(e.archi, 0.8 * sotto_corrente.archi);
      EXPECT_GT(e.errori, 2);
      EXPECT_GT(e.errori, 0.2 * sotto_corrente.errori);
      EXPECT_LT(e.errori, 0.5 * sotto_corrente.errori);
      EXPECT_EQ(e.lampi, e.archi);
    }
  }
}

}  // namespace
}  // namespace vardomix::prova_e444r_archi
