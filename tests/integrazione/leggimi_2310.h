#pragma once
// Regional 2310 with the E.646 driven from Prato Centrale to Vernio by its card in the manual
// ("A first drive with the E.646: regional 2310", doc/e646.md: its table of stops, "On the way"
// and the table of what comes where) and each stop by "A stop, step by step" of "Their brakes",
// and nothing else, reading the desk as a person does (see leggimi_e646_famiglia.h,
// macchinista_banco). The drive's test checks what it did (leggimi_prato_vaiano_2310_test.cpp);
// the cards' sequences take the desk over from it where theirs begin.
#include "tests/integrazione/leggimi_e646_famiglia.h"
#include "vehicles/stato_mezzi.h"

namespace vardomix::leggimi_2310 {
using namespace leggimi_e646_famiglia;
namespace {

// The card's table of stops, each with its stopping point's chainage (m) and the metres the
// card adds to the final board there.
struct fermata_leggimi {
  const char* nome;
  double punto, in_piu;
};
constexpr fermata_leggimi fermate[] = {
    {"Prato Santa Lucia", 78721, 7}, {"Vaiano", 73214, 8}, {"Carmignanello", 69421, 0}, {"Vernio", 62814, 9}};
constexpr int numero_fermate = 4;

// The long walk-in of "A stop, step by step" (step 2: down to walking pace from the braking point
// for the speed; step 3: walking with the brake off; step 4: three strokes at the final board for
// the speed read, one given back six seconds later; step 5: the touch left as it is):
// `inizio_avvicinamento`, `frenata_passo` (leggimi_e646_famiglia.h).

// The neutral section after Vaiano (km 70.590), as the card's table of what comes where has it:
// power off and the breaker open from km 70.900, closed again at km 70.490.
constexpr double neutro_prima = 70900, neutro_dopo = 70490;

// What the drive did.
struct esito_2310 {
  int fatte = 0;                  // stops made
  std::vector<double> arresti;    // the stop-distance row at each stop (m)
  long ora_arrivo = 0;            // the desk clock at the stop at Vernio (s)
  // The harsh-stop count the stop's step 6 warns of: charged in the frame the train comes to rest
  // when the touch is still in (the block friction of a standstill), each up to some 40.
  double brusche = 0;
  bool neutro_passato = false;
  double km_aperto = -1;          // the breaker lamp seen dark before the neutral section (m)
  int riconoscimenti = 0, riarmi = 0, transizioni = 0;
  std::vector<std::string> lampade_ai_riconoscimenti;
  leggimi_valutazione::valutazione_letta letta;
};

// The drive, from the load to the evaluation at Vernio (or until `presa` takes the desk).
esito_2310 guida_2310(presa_guida& presa) {
  esito_2310 e;
  macchinista_banco m;
  enum class fase { attesa, sfrena, marcia, frenata, fermo, fine } stato = fase::attesa;
  int prossima = 0;
  int& fatte = e.fatte;
  std::vector<double>& arresti = e.arresti;
  tratto_neutro_banco neutro{m.mano, neutro_prima, neutro_dopo};
  occhio vede_partenza, vede_fermo;
  // A third stroke is given back fourteen seconds after it at the latest.
  frenata_passo frenata;
  frenata_colpi& colpi = frenata.colpi;
  colpi.resa_terzo_s = 14;
  colpi.nota_in_piu = [] { return ", red " + std::to_string(banco_e646::ago_rosso()); };
  bool spegni = false, tardi = false, fermo_tenuto = false;
  leggimi_valutazione::registro_valutazione registro;
  bool finito = false;
  passo_quadri passo;
  double ora_mossa = -1e9, pen_prima = 0, err_prima = 0;
  long& ora_arrivo = e.ora_arrivo;
  double& brusche = e.brusche;
  double brusco_visto = 0;
  bool primo_quadro = true;
  guida_leggimi_corsa([&](passo_corsa p) {
    if (p == passo_corsa::pausa && registro.disegnata()) {
      finito = true;
      esci_scenario = 1;
      tipo_mezzo = "";
      return;
    }
    if (p == passo_corsa::avvio_finito) {
      EXPECT_EQ(tipo_mezzo, "646");
      brusco_visto = penalita_arresto_brusco;
      // On the way, step 1: the rows of the penalties, the permitted speed, the line speed ahead
      // and the chainage, one stroke after the other.
      m.valvola.aggiungi({CTRL_F6, CTRL_F8, CTRL_F9, CTRL_F10}, false);
      return;
    }
    if (p != passo_corsa::attesa) return;
    registro.sfoltisci();
    if (penalita_arresto_brusco != brusco_visto) {
      brusco_visto = penalita_arresto_brusco;
      brusche += brusco_visto;
      EXPECT_LE(brusco_visto, 45) << "a harsh stop beyond the touch's";
      m.annota("harsh stop counted: " + std::to_string(brusco_visto));
    }
    if (penalita_servizio != pen_prima || errori_conduzione != err_prima) {
      m.annota("penalties " + std::to_string(penalita_servizio) + ", errors " + std::to_string(errori_conduzione) +
               " at " + std::to_string(posizione_treno) + ", notch " + std::to_string(tacca) + ", " +
               std::to_string(corrente_amperometro) + " A");
      pen_prima = penalita_servizio;
      err_prima = errori_conduzione;
    }
    {
      momento_guida q;
      q.km = banco_e646::progressiva_m();
      q.al_carico = primo_quadro;
      q.mani_libere = !m.mani_occupate() && neutro.sequenza.vuota() && !neutro.chiudendo() && stato != fase::sfrena;
      if (stato == fase::fermo && fermo_tenuto && q.mani_libere && m.colpi == 2 && !(vede_partenza.r.visto_alle < 0))
        q.fermo_a = fermate[prossima - 1].nome;
      primo_quadro = false;
      if (presa.guarda(m, q)) return;
    }
    m.inizio_quadro();
    const double v = banco_e646::tachimetro(), km = banco_e646::progressiva_m();
    m.ripetizione_segnali();
    switch (stato) {
      case fase::attesa:
        // On the way, step 2: "Partenza consentita", then Ctrl+Up.
        if (vede_partenza.visto(banco_e646::partenza_consentita())) {
          m.annota("Partenza consentita: Ctrl+Up");
          m.mano.batti(CTRL_SU);
          stato = fase::marcia;
          ora_mossa = ora_simulata;
          vede_partenza.azzera();
        }
        break;
      case fase::fermo:
        // The stop's step 7: the speedometer at 0, the touch to hold the train; "Partenza
        // consentita", then the valve back to running.
        if (!fermo_tenuto && vede_fermo.pronto(banco_e646::tachimetro_a_zero())) {
          fermo_tenuto = true;
          m.verso(2);
        }
        if (vede_partenza.visto(banco_e646::partenza_consentita())) {
          m.annota("Partenza consentita: D");
          m.a_marcia();
          stato = fase::sfrena;
          vede_partenza.azzera();
        }
        break;
      case fase::sfrena:
        // The strokes of D made: notch up at once.
        if (m.valvola.vuota()) {
          stato = fase::marcia;
          ora_mossa = ora_simulata;
          m.annota("valve at running, red needle " + std::to_string(banco_e646::ago_rosso()));
        }
        break;
      case fase::marcia: {
        const double ammessa = banco_e646::velocita_ammessa(), avanti = banco_e646::velocita_linea();
        // On the way, step 3: 5 km/h under the permitted speed, or under the line speed ahead
        // when that is lower.
        double obiettivo = ammessa - 5;
        if (avanti >= 0 && avanti < v) obiettivo = std::min(obiettivo, avanti - 5);
        // The neutral section (the card's table at km 70.900 and 70.490).
        if (!neutro.passo(m, km)) obiettivo = 0;
        // Braked by the cab signal: power off, the train let stop.
        if (presa.frenato) obiettivo = 0;
        // The stop ahead, steps 1 and 2: no new notch from 1,200 m before its point; power off
        // 350 m before the braking point, the touch at it (at walking pace already: the final
        // board, step 4).
        const fermata_leggimi& f = fermate[prossima];
        const double dist = km - f.punto;
        const double inizio = inizio_avvicinamento(v, f.in_piu);
        if (dist <= inizio + 350) spegni = true;
        if (spegni) obiettivo = 0;
        if (spegni && dist <= inizio && !m.a_zero() && !tardi) {
          tardi = true;
          m.annota("late: power not off at " + std::to_string(dist));
        }
        m.trazione(obiettivo, dist >= 1200);
        if (spegni && dist <= inizio && m.a_zero()) {
          m.annota("brake at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
          frenata.in_piu = f.in_piu;
          frenata.avvia(m, dist, v);
          stato = fase::frenata;
          spegni = tardi = false;
        }
        break;
      }
      case fase::frenata: {
        double dist = km - fermate[prossima].punto;
        const double riga = banco_e646::punto_fermata();
        if (riga < lettore_banco::non_mostrato) dist = riga;
        // The stop's steps 2 to 6: down to walking pace, the final board, the touch eased at 8 m.
        frenata.passo(m, dist, v);
        if (velocita_treno == 0) {
          m.annota(std::string("stopped at ") + fermate[prossima].nome + ", row " + std::to_string(riga) + " m");
          arresti.push_back(riga);
          ++fatte;
          ++prossima;
          stato = fase::fermo;
          fermo_tenuto = false;
          vede_fermo.azzera();
          vede_partenza.azzera();
          if (fatte == numero_fermate) {
            ora_arrivo = ore * 3600 + minuti * 60 + secondi;
            stato = fase::fine;
            registro.avvia();
          }
        }
        break;
      }
      case fase::fine:
        break;
    }
    // Frames of 1/70 s while a hand is on a key or the handle moves, through the first 8 s of
    // each pull-away and on the braking below 40 km/h; 200 ms elsewhere.
    const bool adagio = m.mani_occupate() || !neutro.sequenza.vuota() || neutro.chiudendo() ||
                        ora_simulata < ora_mossa + 8 || (stato == fase::frenata && v < 40) || stato == fase::sfrena ||
                        stato == fase::fermo;
    m.fine_quadro();
    orologio_prova_avanza(adagio ? quadro_ms : 200);
    if (finito || ora_simulata > 9 * 3600 + 50 * 60) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  });
  registro.ferma();
  e.letta = registro.leggi();
  e.neutro_passato = neutro.passato();
  e.km_aperto = neutro.km_aperto;
  e.riconoscimenti = m.riconoscimenti;
  e.riarmi = m.riarmi;
  e.transizioni = m.transizioni;
  e.lampade_ai_riconoscimenti = m.lampade_ai_riconoscimenti;
  return e;
}

}  // namespace
}  // namespace vardomix::leggimi_2310
