// The manual's drive of the light engine 94541, followed literally: the E.444R held on the
// grade at Carmignanello by its straight air brake from the load, away on notch 1 as the
// brake comes off, through the slow-down for works, into Vernio's stub track at walking pace,
// coupled to its three coaches by pushing against their buffers on notches taken by hand, one
// at a time, the link seen on the brake pipe (it is announced by sound only), and on to the
// end of the run: REC off once the coaches' brake pipe has recharged,
// and the evaluation drawn over the view with a clean record.
#include "frame/menu_corsa.h"
#include "platform/directsound.h"
#include "platform/gdi.h"
#include "sound/stato_sound.h"
#include "tests/integrazione/leggimi_e444r.h"

namespace vardomix::prova_leggimi_prato_vaiano_94541 {
using namespace leggimi_e444r;
namespace {

class Leggimi94541 : public LeggimiE444R {
 protected:
  // The manual's drive; with `gara` the driver first switches Opzioni › Gara on, as a
  // competitor does, and the run is loaded again in competition mode.
  void guida_leggimi_94541(bool gara);
};

constexpr tasto_guida TASTO_6{54, 0};        // (38) REC
constexpr tasto_guida TASTO_F2{113, 0};      // (51) combination M, manual notching
constexpr tasto_guida CTRL_DESTRA{39, 2};    // (52) manual-control lever: one notch more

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
  bool accosto = false;  // walking pace to the coaches: F3 below 2 km/h, F1 at 3
  // Notching by hand to 6 against the coaches: Ctrl+→ each time the notch display shows what the
  // last press did (a press may take off the field weakening, its digits counting down to "pp",
  // rather than add a notch).
  bool a_mano = false;
  int display_alla_pressione = -1;
  const auto display_tacche = [] { return tacca_mostrata() * 10 + indebolimento_campo; };
  leggimi_valutazione::reazione r_tacca;
  double prossima_nota = 0;  // the creep's log, once a second
  lettore_banco::tasto_mano& W = tasto(TASTO_W);
  leggimi_valutazione::registro_valutazione registro;
  g.righe();
  g.partenza_consentita("Carmignanello");
  g.nota("frenata dal carico", [] { return true; }, [&] {
    // Held by its brake on the grade since the load.
    EXPECT_DOUBLE_EQ(posizione_treno, x_iniziale);
    EXPECT_GT(pressione_manometro_cilindri, 2);
  });
  g.aggiungi({
      {"invertitore avanti", [] { return true; }, [] { colpo(CTRL_SU); }},
      {"F3", [] { return invertitore_in_av(); }, [] { colpo(TASTO_F3); }},
      {"tacca 1: W", [] { return tacca_mostrata() == 1; }, [&] {
         g.km_tacca_1 = progressiva_mostrata();
         W.premi();
       }},
      {"cilindri a 0", [] { return cilindri_a_zero(); }, [&] { W.lascia_alla_lettura(); }, true},
      {"50 m: su", [&] { return std::abs(progressiva_mostrata() - g.km_tacca_1) >= 0.050; }, [&] { g.su.premi(); }},
      {"REGOL. A a 650", [] { return regolazione_a_650(); }, [&] {
         g.su.lascia_alla_lettura();
         g.tieni_sotto = true;
       }, true},
  });
  g.nota("40 km/h", [] { return tachimetro_letto() >= 40; }, [&] { g.lento = true; });
  g.aggiungi({
      {"km 67.200 rallentamento", [] { return progressiva_mostrata() <= 67.2; }, [&] {
         g.tieni_sotto = false;
         g.lento = false;
         colpo(TASTO_F1);
       }},
      {"COMB. a 0: E", [] { return combinatore_a_0(); }, [&] { g.valvola(4.6); }},
      {"55 km/h: D", [&] { return tachimetro_letto() <= 55; }, [&] { g.valvola(5.1); }},
  });
  // The light engine gathers speed quickly in series: through the slow-down F1 at 50, F3 at 40.
  g.nota("riga 60: 10-20 sotto", [] { return velocita_ammessa_mostrata() == 60; }, [&] {
    g.margine_f1 = 10;
    g.margine_f3 = 20;
    g.tieni_sotto = true;
  });
  g.nota("riga 110: fine del rallentamento", [] { return velocita_ammessa_mostrata() == 110; }, [&] {
    g.margine_f1 = 5;
    g.margine_f3 = 15;
    g.lento = true;
  });
  g.aggiungi({
      {"km 64.500 per Vernio", [] { return progressiva_mostrata() <= 64.5; }, [&] {
         g.tieni_sotto = false;
         g.lento = false;
         colpo(TASTO_F1);
       }},
      {"COMB. a 0: E", [] { return combinatore_a_0(); }, [&] { g.valvola(4.6); }},
      {"giu: REGOL. A a 300", [&] { return g.valvola_ferma(); }, [&] { g.giu.premi(); }},
      {"REGOL. A a 300", [] { return regolazione_a_300(); }, [&] { g.giu.lascia_alla_lettura(); }, true},
      {"sotto i 20 km/h: D", [&] { return tachimetro_letto() < 20; }, [&] {
         g.valvola(5.1);
         accosto = true;
       }},
      {"respingenti: fermo", [&] { return fermo_letto() && progressiva_mostrata() <= 63.0505; }, [&] {
         accosto = false;
         g.lento = false;
         colpo(TASTO_F2);
       }},
      {"M: Ctrl+destra", [] { return display_modo == 4; }, [&] {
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
    if (accosto && adesso() >= prossima_nota) {
      prossima_nota = adesso() + 1;
      std::printf("   accosto %.1f s %.1f m %.2f km/h tacca %d\n", adesso(), posizione_treno, kmh(), tacca);
    }
    registro.sfoltisci();
    // The creep towards the coaches, some ten minutes at walking pace on notch 1 or none:
    // coarse frames until the last 30 m.
    if (accosto) g.lento = progressiva_mostrata() > 63.08;
    if (a_mano && tacca_mostrata() < 6 &&
        g.su_spunto(r_tacca, display_tacche() != display_alla_pressione && !mano_e444r().occupata())) {
      colpo(CTRL_DESTRA);
      display_alla_pressione = display_tacche();
    }
    if (accosto && g.valvola_ferma()) {
      if (g.su_spunto(g.r_f3, fermo_letto() && combinatore_a_0())) colpo(TASTO_F3);
      // In the last 30 m a push of notch 1 is ended as soon as the display shows it: waited for
      // until the needle leaves 0, it runs the engine onto the buffers too fast.
      const bool ultimi_30_m = progressiva_mostrata() <= 63.080;
      if (g.su_spunto(g.r_f1, (!fermo_letto() || (ultimi_30_m && tacca_mostrata() >= 1)) && !combinatore_a_0()))
        colpo(TASTO_F1);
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
