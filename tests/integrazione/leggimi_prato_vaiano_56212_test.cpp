// Freight 56212, the E.645 that follows the regional 2398, driven by the manual's section "The
// night freight 56212: Vaiano to the wagons at Vernio" and nothing else: away from Vaiano in
// the night with the headlights on and the signals lit, through the neutral section, into
// Vernio's stub track at walking pace, coupled to the four wagons there by pushing against
// their buffers, then the cab changed: everything switched off, the brake pipe emptied, the
// battery left on. The run recording started at the load is offered at the end.
#include "tests/integrazione/leggimi_sera.h"

namespace vardomix::prova_leggimi_prato_vaiano_56212 {
using namespace leggimi_e646_famiglia;
using namespace leggimi_sera;
namespace {

class Leggimi56212 : public guida_leggimi {
 protected:
  Leggimi56212() : guida_leggimi("56212") {}
};

// The wagons' buffers, chainage (m), and the protection signal of Vernio.
constexpr double km_carri = 63050, km_protezione = 64550;

TEST_F(Leggimi56212, DaVaianoAiCarriDiVernioDiNotte) {
  macchinista_leggimi m;
  m.corrente_transizione = 200;
  m.corrente_dopo_transizione = 200;
  enum class fase { attesa, marcia, avvicinamento, accosto, spinta, cambio_banco, fine } stato = fase::attesa;
  occhio vede_partenza, vede_f1, vede_f4;
  // Power off 510 m before the neutral section: from notch 43 the handle takes seconds to run
  // down, and the breaker must be open before it.
  tratto_neutro_leggimi neutro{71100, 70490};
  passo_quadri passo_q;
  leggimi_valutazione::registro_valutazione registro;
  double ora_mossa = -1e9, prossima_nota = 0, ora_tacca = 0;
  bool finito = false, maglia = false, foto_notte = false, foto_carri = false, luci_notte = false;
  double luce_alla_partenza = -1, km_contatto = 0;
  bool registrazione_in_corso = false;
  // E held through the whole emptying: the brake-valve hand of the drive lets go of its own E.
  tasto_tenuto tieni_e{TASTO_E};
  passi cambio;
  cambio.aggiungi({
      {"the link made: F4", [&] { return maglia; }, [&] {
         m.f4.tieni(true);
         m.ora_f4 = ora_simulata;
       }},
      // A dip of some 0.3 bar, half a division: seen as the needle leaves the 5 mark.
      {"the pipe dips as the wagons' brakes are joined", [] { return ago_bianco() <= 4.75; }, [] {}, true},
      {"notch 0, the pipe back at 5: N, 3, Z, X, 6, 2", [&] { return m.a_zero() && ago_bianco() >= 4.875; },
       [&] { cambio.mano.aggiungi({TASTO_N, TASTO_3, TASTO_Z, TASTO_X, TASTO_6, TASTO_2}); }},
      {"E held", [] { return true; }, [&] { tieni_e.tieni(true); }},
      {"white needle at 0: E let go", [] { return ago_bianco() <= 0.125; }, [&] {
         tieni_e.tieni(false);
         registro.avvia();
       }, true},
  });
  guida_leggimi_corsa([&](passo_corsa p) {
    if (p == passo_corsa::pausa && registro.disegnata()) {
      finito = true;
      esci_scenario = 1;
      tipo_mezzo = "";
      return;
    }
    if (p == passo_corsa::avvio_finito) {
      EXPECT_EQ(tipo_mezzo, "645");
      for (tasto_guida t : {CTRL_F6, CTRL_F8, CTRL_F9, CTRL_F10}) batti(t);
      return;
    }
    if (p != passo_corsa::attesa) return;
    registro.sfoltisci();
    rilascia_battuti();
    const std::vector<std::string> vista = testi_sulla_vista();
    const double v = tachimetro(), km = progressiva_m(vista);
    m.mano_valvola();
    if (suona(buffer_aggancio_maglia)) maglia = true;
    if (ora_simulata > prossima_nota) {
      prossima_nota = ora_simulata + 30;
      m.annota("km " + std::to_string(km) + ", " + std::to_string(v) + " km/h, notch " + std::to_string(tacca_disegnata()) +
               ", " + std::to_string(amperometro_motori()) + " A, red " + std::to_string(ago_rosso()));
    }
    switch (stato) {
      case fase::attesa:
        if (!foto_notte) {
          foto_notte = true;
          luce_alla_partenza = luminosita;
          luci_notte = intensita_fari > 0;
          registrazione_in_corso = Form1.zona_estrai.Enabled();
          fotografa("56212_vaiano");
        }
        if (vede_partenza.visto(mostrato(vista, 138))) {
          batti(CTRL_SU);
          stato = fase::marcia;
          ora_mossa = ora_simulata;
        }
        break;
      case fase::marcia: {
        const double ammessa = valore_riga(vista, 120), avanti = valore_riga(vista, 122);
        double obiettivo = ammessa - 5;
        if (avanti < v) obiettivo = std::min(obiettivo, avanti - 5);
        if (!neutro.passo(m, km)) obiettivo = 0;
        m.trazione(obiettivo);
        // Step 6: power off 1,000 m before the protection signal of Vernio.
        if (km <= km_protezione + 1000) {
          stato = fase::avvicinamento;
          m.annota("Vernio: power off");
        }
        break;
      }
      case fase::avvicinamento:
        // 25 to 35 km/h on the climb to Vernio: down to it by touches of the brake with power
        // off, then power on below 25 (the master controller as in the drive).
        if (v > 38) {
          m.trazione(0);
          if (m.a_zero() && m.valvola_ferma() && ago_rosso() > 4.95) m.vuoi(macchinista_leggimi::tocco::piu);
        } else if (ago_rosso() < 4.95) {
          m.trazione(0);
          if (m.valvola_ferma()) m.vuoi(macchinista_leggimi::tocco::marcia);
        } else {
          m.trazione(33);
        }
        if (km <= km_carri + 300) {
          stato = fase::accosto;
          m.annota("300 m to the wagons");
        }
        break;
      case fase::accosto:
        // Walking pace: notch 1 (F1) below 2 km/h, power off at 4.
        if (!m.a_zero() && v > 5) m.trazione(0);
        m.mano_f4();
        if (km <= km_carri + 50 && !foto_carri) {
          foto_carri = true;
          fotografa("56212_carri");
        }
        if (m.valvola_ferma() && v > 8 && ago_rosso() > 4.95) m.vuoi(macchinista_leggimi::tocco::piu);
        if (m.valvola_ferma() && v < 5 && ago_rosso() < 4.95) m.vuoi(macchinista_leggimi::tocco::marcia);
        if (v <= 5 && ago_rosso() > 4.95) {
          // One stroke for each sight of the cue: a key struck again stops the handle.
          if (vede_f1.pronto(v < 2 && tacca_disegnata() == 0)) {
            batti(TASTO_F1);
            vede_f1.azzera();
          }
          if (vede_f4.pronto(v >= 4 && tacca_disegnata() > 0 && !m.f4.giu)) {
            m.f4.tieni(true);
            m.ora_f4 = ora_simulata;
            vede_f4.azzera();
          }
        }
        if (lettore_banco::a_zero(tachimetro(), lettore_banco::divisioni_e645.tachimetro) && km <= km_carri + 5) {
          km_contatto = km;
          m.annota("buffers met at " + std::to_string(km));
          stato = fase::spinta;
        }
        break;
      case fase::spinta:
        // Push: F1 a second apart below 300 A up to notch 6, held until the link's sound.
        m.mano_f4();
        if (vede_f1.pronto(tacca_disegnata() < 6 && amperometro_motori() < 300 && !maglia) &&
            ora_simulata > ora_tacca + 1) {
          batti(TASTO_F1);
          vede_f1.azzera();
          ora_tacca = ora_simulata;
        }
        if (maglia) stato = fase::cambio_banco;
        break;
      case fase::cambio_banco:
        m.mano_f4();
        cambio.quadro(m);
        break;
      case fase::fine:
        break;
    }
    const bool adagio = m.mani_occupate() || neutro.chiudi.giu || ora_simulata < ora_mossa + 8 ||
                        stato == fase::accosto || stato == fase::spinta || stato == fase::cambio_banco;
    m.fine_quadro();
    orologio_prova_avanza(adagio ? quadro_ms : 200);
    if (finito || ora_simulata > 22 * 3600) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  });
  registro.ferma();
  const leggimi_valutazione::valutazione_letta letta = registro.leggi();
  // Night at Vaiano, the headlights on, the recording running from the load.
  EXPECT_EQ(luce_alla_partenza, 0);
  EXPECT_TRUE(luci_notte);
  EXPECT_TRUE(registrazione_in_corso);
  EXPECT_TRUE(neutro.passato());
  EXPECT_NEAR(km_contatto, km_carri, 10);
  EXPECT_TRUE(maglia);
  // The end of the run comes only once the cab is left as a change of cab wants it: the
  // evaluation drawn, with no driving error and no service penalty.
  EXPECT_TRUE(letta.disegnata);
  EXPECT_EQ(letta.errori, 0);
  EXPECT_EQ(letta.servizio, 0);
  // The recording is offered before the evaluation.
  bool offerta = false;
  for (const auto& f : finestre_richieste()) offerta = offerta || f.prompt == testi(558);
  EXPECT_TRUE(offerta);
  leggimi_valutazione::stampa_valutazione(maglia ? 1 : 0, 1, letta);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_56212
