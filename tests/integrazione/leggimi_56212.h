#pragma once
// Freight 56212, the E.645 that follows the regional 2398, driven by the manual's section "The
// night freight 56212: Vaiano to the wagons at Vernio" and nothing else: away from Vaiano in the
// night, through the neutral section, into Vernio's stub track at walking pace, coupled to the
// four wagons there by pushing against their buffers, then the cab changed. The drive's test
// checks what it did (leggimi_prato_vaiano_56212_test.cpp); the cards' sequences take the desk
// over from it where theirs begin.
#include "tests/integrazione/leggimi_sera.h"

namespace vardomix::leggimi_56212 {
using namespace leggimi_e646_famiglia;
using namespace leggimi_sera;
namespace {

// The handle at 0 on its dial.
bool al_zero_maniglia() { return lettore_banco::al_segno(lettore_banco::e646_banco::combinatore(), 0, 1); }
// The wagons' buffers, chainage (m), and the protection signal of Vernio.
constexpr double km_carri = 63050, km_protezione = 64550;

// What the drive did.
struct esito_56212 {
  double luce_alla_partenza = -1, km_contatto = 0;
  bool luci_notte = false, registrazione_in_corso = false, maglia = false, neutro_passato = false;
  double km_aperto = -1;  // the breaker lamp seen dark before the neutral section (m)
  leggimi_valutazione::valutazione_letta letta;
};

// The drive, from the load to the evaluation at Vernio (or until `presa` takes the desk).
esito_56212 guida_56212(presa_guida& presa) {
  esito_56212 e;
  macchinista_banco m;
  enum class fase { attesa, marcia, avvicinamento, accosto, spinta, cambio_banco, fine } stato = fase::attesa;
  occhio vede_partenza, vede_f1, vede_f4;
  // Power off 510 m before the neutral section: from notch 43 the handle takes seconds to run
  // down, and the breaker must be open before it.
  tratto_neutro_banco neutro{m.mano, 71100, 70490};
  passo_quadri passo_q;
  leggimi_valutazione::registro_valutazione registro;
  double ora_mossa = -1e9, prossima_nota = 0, ora_tacca = 0;
  bool finito = false, foto_notte = false, foto_carri = false;
  bool& maglia = e.maglia;
  bool& luci_notte = e.luci_notte;
  double& luce_alla_partenza = e.luce_alla_partenza;
  double& km_contatto = e.km_contatto;
  bool& registrazione_in_corso = e.registrazione_in_corso;
  bool primo_quadro = true;
  lettore_banco::tasto_mano& tieni_e = m.mano.tasto(TASTO_E);
  lettore_banco::tasto_mano& tieni_f4 = m.mano.tasto(TASTO_F4);
  passi_banco cambio{m.mano};
  cambio.aggiungi({
      {"the link made: F4 held", [&] { return maglia; }, [&] { tieni_f4.premi(); }},
      // A dip of some 0.3 bar, half a division: seen as the needle leaves the 5 mark.
      {"the pipe dips as the wagons' brakes are joined", [] { return ago_bianco() <= 4.75; }, [] {}, true},
      {"notch 0, the pipe back at 5: N, 3, Z, X, 6, 2", [&] { return m.a_zero() && ago_bianco() >= 4.875; },
       [&] { cambio.batti({TASTO_N, TASTO_3, TASTO_Z, TASTO_X, TASTO_6, TASTO_2}); }},
      {"E held", [] { return true; }, [&] { tieni_e.premi(); }},
      {"white needle at 0: E let go",
       [] { return lettore_banco::al_segno(ago_bianco(), 0, lettore_banco::divisioni_e645.doppio_manometro); },
       [&] {
         tieni_e.lascia_alla_lettura();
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
      cambio.batti({CTRL_F6, CTRL_F8, CTRL_F9, CTRL_F10});
      return;
    }
    if (p != passo_corsa::attesa) return;
    registro.sfoltisci();
    {
      momento_guida q;
      q.km = banco_e646::progressiva_m();
      q.al_carico = primo_quadro;
      q.mani_libere = !m.mani_occupate() && neutro.sequenza.vuota() && !neutro.chiudendo() && cambio.mano.vuota() &&
                      !tieni_f4.giu;
      // Against the wagons' buffers, standing, before the first push.
      if (stato == fase::spinta && q.mani_libere && m.tacca_contata == 0) q.fermo_a = "the wagons";
      primo_quadro = false;
      if (presa.guarda(m, q)) return;
    }
    m.inizio_quadro();
    cambio.mano.ogni_quadro();
    const double v = banco_e646::tachimetro(), km = banco_e646::progressiva_m();
    if (suona(buffer_aggancio_maglia)) maglia = true;
    if (ora_simulata > prossima_nota) {
      prossima_nota = ora_simulata + 30;
      m.annota("km " + std::to_string(km) + ", " + std::to_string(v) + " km/h, notch " + std::to_string(tacca_roncola) +
               ", strokes " + std::to_string(m.colpi) + ", errors " + std::to_string(errori_conduzione));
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
        if (vede_partenza.visto(banco_e646::partenza_consentita())) {
          m.mano.batti(CTRL_SU);
          stato = fase::marcia;
          ora_mossa = ora_simulata;
        }
        break;
      case fase::marcia: {
        const double ammessa = banco_e646::velocita_ammessa(), avanti = banco_e646::velocita_linea();
        double obiettivo = ammessa - 5;
        if (avanti >= 0 && avanti < v) obiettivo = std::min(obiettivo, avanti - 5);
        if (!neutro.passo(m, km)) obiettivo = 0;
        m.trazione(obiettivo);
        // Step 5: power off 1,000 m before the protection signal of Vernio.
        if (km <= km_protezione + 1000) {
          stato = fase::avvicinamento;
          m.annota("Vernio: power off");
        }
        break;
      }
      case fase::avvicinamento:
        // 25 to 35 km/h on the climb to Vernio: down to it by touches of the brake with power
        // off, each given back once the brake has followed; power on below 25 (the master
        // controller as in the drive).
        if (v > 38) {
          m.trazione(0);
          if (m.a_zero() && m.valvola_ferma() && m.colpi == 0) m.verso(2);
        } else if (m.colpi > 0) {
          m.trazione(0);
          if (m.valvola_ferma()) m.a_marcia();
        } else {
          m.trazione(33);
        }
        if (km <= km_carri + 300) {
          stato = fase::accosto;
          m.annota("300 m to the wagons");
        }
        break;
      case fase::accosto:
        // Walking pace: notch 1 (F1) below 2 km/h, power off at 4. Power off here is F4 held
        // until the handle stands at 0 on its dial: on notch 1 at speed the A MOTORI needle
        // shows nothing.
        if (!tieni_f4.giu && m.valvola.vuota() && v > 5 && !al_zero_maniglia()) tieni_f4.premi();
        if (tieni_f4.tenuto() && al_zero_maniglia()) {
          tieni_f4.lascia_alla_lettura();
          m.tacca_contata = 0;
        }
        if (km <= km_carri + 50 && !foto_carri) {
          foto_carri = true;
          fotografa("56212_carri");
        }
        // The valve's strokes not while F4 is held: a key struck stops the handle.
        if (m.valvola_ferma() && !tieni_f4.giu && v > 8 && m.colpi == 0) m.verso(2);
        if (m.valvola_ferma() && !tieni_f4.giu && v < 5 && m.colpi > 0) m.a_marcia();
        if (v <= 5 && m.colpi == 0 && m.valvola.vuota()) {
          // One stroke for each sight of the cue: a key struck again stops the handle.
          if (vede_f1.pronto(v < 2 && m.tacca_contata == 0 && !tieni_f4.giu)) {
            m.mano.batti(TASTO_F1);
            m.tacca_contata = 1;
            vede_f1.azzera();
          }
          if (vede_f4.pronto(v >= 4 && !al_zero_maniglia() && !tieni_f4.giu)) {
            tieni_f4.premi();
            vede_f4.azzera();
          }
        }
        if (banco_e646::tachimetro_a_zero() && km <= km_carri + 5) {
          km_contatto = km;
          m.annota("buffers met at " + std::to_string(km));
          stato = fase::spinta;
        }
        break;
      case fase::spinta:
        // Push: F1 a second apart below 300 A up to notch 6, held until the link's sound.
        m.mano_f4();
        if (vede_f1.pronto(m.tacca_contata < 6 && banco_e646::amperometro() < 300 && !maglia && !tieni_f4.giu) &&
            ora_simulata > ora_tacca + 1) {
          m.mano.batti(TASTO_F1);
          ++m.tacca_contata;
          vede_f1.azzera();
          ora_tacca = ora_simulata;
        }
        if (maglia) stato = fase::cambio_banco;
        break;
      case fase::cambio_banco:
        cambio.quadro(m);
        m.mano_f4();
        break;
      case fase::fine:
        break;
    }
    const bool adagio = m.mani_occupate() || !neutro.sequenza.vuota() || neutro.chiudendo() || !cambio.mano.vuota() ||
                        ora_simulata < ora_mossa + 8 || stato == fase::accosto || stato == fase::spinta ||
                        stato == fase::cambio_banco;
    m.fine_quadro();
    orologio_prova_avanza(adagio ? quadro_ms : 200);
    if (finito || ora_simulata > 22 * 3600) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  });
  registro.ferma();
  e.letta = registro.leggi();
  e.neutro_passato = neutro.passato();
  e.km_aperto = neutro.km_aperto;
  return e;
}

}  // namespace
}  // namespace vardomix::leggimi_56212
