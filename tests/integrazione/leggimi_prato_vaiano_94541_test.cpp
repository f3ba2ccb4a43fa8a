// The manual's drive of the light engine 94541, followed literally: the E.444R held on the
// grade at Carmignanello by its straight air brake from the load, away on notch 1 as the
// brake comes off, through the slow-down for works, into Vernio's stub track at walking pace,
// coupled to its three coaches by pushing against their buffers (held first by its own brake
// against their rebound) on notches taken by hand, one at a time, the link seen on the brake pipe (it is announced by sound only), and on to the
// end of the run: REC off once the coaches' brake pipe has recharged,
// and the evaluation drawn over the view with a clean record.
#include "frame/menu_corsa.h"
#include "platform/directsound.h"
#include "platform/gdi.h"
#include "sound/stato_sound.h"
#include "tests/integrazione/leggimi_e444r_94541.h"

namespace vardomix::prova_leggimi_prato_vaiano_94541 {
using namespace leggimi_e444r;
using namespace leggimi_e444r_94541;
namespace {

class Leggimi94541 : public LeggimiE444R {
 protected:
  // The manual's drive; with `gara` the driver first switches Opzioni › Gara on, as a
  // competitor does, and the run is loaded again in competition mode.
  void guida_leggimi_94541(bool gara);
};

constexpr tasto_guida TASTO_6{54, 0};        // (38) REC

// The link's sound: the shunter has made the screw coupling.
bool suono_maglia_sentito = false;
bool suono_maglia() {
  const bool suona = buffer_aggancio_maglia && (buffer_aggancio_maglia->GetStatus() & DSBSTATUS_PLAYING) != 0;
  suono_maglia_sentito = suono_maglia_sentito || suona;
  return suona;
}

void Leggimi94541::guida_leggimi_94541(bool gara) {
  prepara("\"Prato_Vaiano\",\"94541\"\r\n");
  cartella.rimuovi("punteggio.txt");
  bool gara_chiesta = false;
  if (gara) {
    // "Vuoi attivare la gara?" answered Yes; the other boxes as the manual's driver answers them.
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      return prompt == testi(42) || prompt == testi(44) ? vbYes : (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  guida_leggimi g = guida_leggimi::a_passo_di_persona();
  g.ora_fine = hms(8, 30, 0);
  double x_iniziale = -1;
  corsa_94541 corsa{g};
  lettore_banco::tasto_mano& S = tasto(TASTO_S);
  lettore_banco::tasto_mano& W = tasto(TASTO_W);
  // Notching by hand to 6 against the coaches, the field weakening taken off first: Ctrl+→ half
  // a second after the notch display shows what the last press did.
  bool a_mano = false;
  int display_alla_pressione = -1;
  double cambiato_alle = -1;  // when the display last showed a press's effect
  const auto display_tacche = [] { return tacca_mostrata() * 10 + indebolimento_campo; };
  double prossima_nota = 0;  // the creep's log, once a second
  leggimi_valutazione::registro_valutazione registro;
  corsa.alla_partenza();
  g.nota("frenata dal carico", [] { return true; }, [&] {
    // Held by its brake on the grade since the load.
    EXPECT_DOUBLE_EQ(posizione_treno, x_iniziale);
    EXPECT_GT(pressione_manometro_cilindri, 2);
  });
  corsa.alle_carrozze();
  g.aggiungi({
      // The engine's own brake holds it against the buffers' rebound; notch 1 against it, and the
      // brake let off.
      {"respingenti: S", [] { return true; }, [&S] { S.premi(); }},
      {"CIL. a 1,5", [] { return letto.cilindri >= 1.5; }, [&S] { S.lascia_alla_lettura(); }, true},
      {"F2", [] { return true; }, [] { colpo(TASTO_F2); }},
      {"M: Ctrl+destra", [] { return display_modo == 4; }, [] { colpo(CTRL_DESTRA); }},
      {"M 01: W", [] { return tacca_mostrata() == 1; }, [&W] { W.premi(); }},
      {"cilindri a 0", [] { return cilindri_a_zero(); }, [&W] { W.lascia_alla_lettura(); }, true},
      {"campo: Ctrl+destra", [] { return true; }, [&] {
         colpo(CTRL_DESTRA);
         a_mano = true;
         display_alla_pressione = display_tacche();
       }},
      {"tacca 6", [] { return tacca_mostrata() >= 6; }, [&] { a_mano = false; }, true},
      // The link is announced by sound only: the driver watches the brake pipe, whose needle
      // dips as the coaches' pipe is connected some 15 s after it.
      {"condotta: cala, F1", [] { return condotta_letta() < 4.8; }, [] { colpo(TASTO_F1); }},
  });
  g.aggiungi({{"condotta di nuovo a 5: REC", [] { return lettore_banco::al_segno(condotta_letta(), 5.0, 0.2); }, [&] {
                 colpo(TASTO_6);
                 // From here the engine stands with nothing held: coarse frames, and the texts
                 // drawn over the view kept.
                 g.lento = true;
                 registro.avvia();
               }}});
  g.nota("valutazione", [&] { return registro.disegnata(); });
  g.ogni_quadro_prova = [&] {
    if (gara && !gara_chiesta) {
      gara_chiesta = true;
      gara__Click();
      EXPECT_EQ(gara_attiva, -1) << "the scenario carries its competition value";
    }
    // Where the engine stands at the first frame of the run.
    if (x_iniziale < 0) x_iniziale = posizione_treno;
    // The link's sound, heard or not: the test's own check that the coupling was made.
    suono_maglia();
    // The creep's speeds, once a second, for the log.
    if (corsa.accosto && adesso() >= prossima_nota) {
      prossima_nota = adesso() + 1;
      std::printf("   accosto %.1f s %.1f m %.2f km/h tacca %d\n", adesso(), posizione_treno, kmh(), tacca);
    }
    registro.sfoltisci();
    // The run-in towards the coaches, as the card holds it.
    corsa.quadro();
    // Each notch at once after the last: the display counts the field weakening down to "pp"
    // first, then one notch a press.
    if (a_mano && tacca_mostrata() < 6 && display_tacche() != display_alla_pressione && indebolimento_campo == 0) {
      if (cambiato_alle < 0) cambiato_alle = adesso();
      if (adesso() - cambiato_alle >= 0.5 && !mano_e444r().occupata()) {
        colpo(CTRL_DESTRA);
        display_alla_pressione = display_tacche();
        cambiato_alle = -1;
      }
    }
  };
  g.guida();
  registro.ferma();
  // The REC lamp went out with its switch.
  EXPECT_EQ(spia_rec, 0);
  // The evaluation, drawn over the view once the coupling task had ended: nothing counted.
  const leggimi_valutazione::valutazione_letta v = registro.leggi();
  EXPECT_TRUE(v.disegnata);
  EXPECT_EQ(v.servizio, 0);
  EXPECT_EQ(v.errori, 0);
  EXPECT_EQ(v.punti, 0);
  EXPECT_EQ(v.totale, 0);
  // The one stop of the scenario: Vernio, against the coaches' buffers.
  const int fermate = suono_maglia_sentito ? 1 : 0;
  leggimi_valutazione::stampa_valutazione(fermate, 1, v);
  // A competition run ends with its score file; a run as a driver writes none.
  const auto punteggio = cartella.leggi("punteggio.txt");
  ASSERT_EQ(punteggio.has_value(), gara);
  if (gara) {
    EXPECT_NE(punteggio->find(" " + testi(128) + " 94541\r\n"), std::string::npos) << *punteggio;
    EXPECT_NE(punteggio->find(" " + testi(130) + " Prato_Vaiano\r\n"), std::string::npos) << *punteggio;
    EXPECT_NE(punteggio->find(" " + testi(106) + " 0\r\n"), std::string::npos) << *punteggio;
    EXPECT_EQ(gara_attiva, 0);
  }
}

TEST_F(Leggimi94541, DaCarmignanelloAllAggancioAVernio) { guida_leggimi_94541(false); }

TEST_F(Leggimi94541, LaStessaCorsaInGaraScriveIlPunteggio) { guida_leggimi_94541(true); }

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_94541
