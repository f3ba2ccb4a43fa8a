#pragma once
// Freight 53417 with the E.645 driven from Prato Centrale to the loop at Vaiano and on to Vernio
// by the steps of the manual section "A first drive with the E.645" and nothing else, reading
// the desk as a person does (see leggimi_e646_famiglia.h, macchinista_banco). The drive's test
// checks what it did (leggimi_prato_vaiano_53417_test.cpp); the cards' sequences take the desk
// over from it where theirs begin.
#include "tests/integrazione/leggimi_e646_famiglia.h"

namespace vardomix::leggimi_53417 {
using namespace leggimi_e646_famiglia;
namespace {

// The stops of the manual: the protection signal the train brakes for (30 km/h at it) and the
// stopping point, as chainages (m).
struct fermata_leggimi {
  const char* nome;
  double segnale, punto;
};
constexpr fermata_leggimi fermate[] = {{"Vaiano", 74950, 73240}, {"Vernio", 64550, 62850}};
constexpr int numero_fermate = 2;

// The brake valve by counted strokes of E from running: for the protection signal three (the
// firmer application), for the stop two (the touch).
constexpr int colpi_segnale = 3, colpi_tocco = 2;

// The manual's table for the protection signal: the speed (km/h) for the metres still to run to
// it, 25 km/h at it, read between its columns.
constexpr double tabella_segnale[][2] = {{0, 25},     {100, 32},   {250, 40},   {500, 51},
                                         {1000, 67},  {1500, 80},  {2000, 92},  {2500, 102}};
double tabella(double metri) { return tra_colonne(tabella_segnale, metri); }
// The stop: power off 100 m before the braking point, the touch at the braking point for the
// speed (read between the manual's columns), then the speedometer against the speed the touch
// leaves the train with at each of the distances.
constexpr double tabella_tocco[][2] = {{15, 70}, {18, 95}, {20, 110}, {22, 130}, {25, 165}};
double punto_tocco(double kmh) { return tra_colonne(tabella_tocco, kmh); }
constexpr double confronti_punto[] = {50, 40, 30, 20, 15};
constexpr double velocita_punto[] = {15.5, 14, 12, 10, 8.5};
constexpr int numero_confronti = 5;

// The neutral section after Vaiano (km 70.590).
constexpr double neutro_prima = 70900, neutro_dopo = 70490;
// Out of the loop at Vaiano: notch 32 and no further until the chainage row passes km 72.850
// (30 km/h over the loop's points), where notch 32 holds some 25 km/h. Powered off at 25 there
// and notched up again, the train came back to notch 32 past the loop on the steeper climb, the
// needle stayed above its 200 A tick, and it ran in series at 24 km/h to the neutral section,
// where it stalled.
constexpr double fine_loop = 72850, tetto_loop = 28;

// What the drive did.
struct esito_53417 {
  int fatte = 0, prericonoscimenti = 0;
  std::vector<double> arresti;
  long ora_arrivo = 0;  // the desk clock at the stop at Vernio (s)
  bool neutro_passato = false;
  double km_aperto = -1;  // the breaker lamp seen dark before the neutral section (m)
  int riconoscimenti = 0, riarmi = 0, transizioni = 0;
  std::vector<std::string> lampade_ai_riconoscimenti;
  leggimi_valutazione::valutazione_letta letta;
};

// The drive, from the load to the evaluation at Vernio (or until `presa` takes the desk).
esito_53417 guida_53417(presa_guida& presa) {
  esito_53417 e;
  macchinista_banco m;
  m.tacca_massima = 43;
  enum class fase { attesa, marcia, segnale, loop, frenata, fermo, sfrena, fine } stato = fase::attesa;
  int prossima = 0;
  int& fatte = e.fatte;
  int& prericonoscimenti = e.prericonoscimenti;
  std::vector<double>& arresti = e.arresti;
  tratto_neutro_banco neutro{m.mano, neutro_prima, neutro_dopo};
  occhio vede_partenza, vede_pre, vede_fermo;
  int confronto = 0;
  bool rallenta = false;  // the speed has reached the signal's table: power off, then the brake
  bool fermo_tenuto = false;
  leggimi_valutazione::registro_valutazione registro;
  bool finito = false;
  passo_quadri passo;
  double ora_mossa = -1e9, pen_prima = 0, err_prima = 0;
  long& ora_arrivo = e.ora_arrivo;
  bool primo_quadro = true;
  guida_leggimi_corsa([&](passo_corsa p) {
    if (p == passo_corsa::pausa && registro.disegnata()) {
      finito = true;
      esci_scenario = 1;
      tipo_mezzo = "";
      return;
    }
    if (p == passo_corsa::avvio_finito) {
      EXPECT_EQ(tipo_mezzo, "645");
      // Step 1: the penalty, permitted-speed, line-speed and chainage rows.
      m.valvola.aggiungi({CTRL_F6, CTRL_F8, CTRL_F9, CTRL_F10}, false);
      return;
    }
    if (p != passo_corsa::attesa) return;
    registro.sfoltisci();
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
      if (stato == fase::fermo && fermo_tenuto && q.mani_libere && m.colpi == colpi_tocco && vede_partenza.r.visto_alle < 0)
        q.fermo_a = fermate[prossima - 1].nome;
      primo_quadro = false;
      if (presa.guarda(m, q)) return;
    }
    m.inizio_quadro();
    const double v = banco_e646::tachimetro(), km = banco_e646::progressiva_m();
    m.ripetizione_segnali();
    const fermata_leggimi& f = fermate[std::min(prossima, numero_fermate - 1)];
    // Steps 5 and 6: 40 m before the protection signal at Vaiano, under code 120, Shift+Space.
    if (prossima == 0 && prericonoscimenti == 0 && vede_pre.visto(km <= f.segnale + 40 && km > f.segnale)) {
      m.mano.batti(SHIFT_SPAZIO);
      ++prericonoscimenti;
      m.annota("Shift+Space at " + std::to_string(km));
    }
    double obiettivo = banco_e646::velocita_ammessa() - 5;
    const double avanti = banco_e646::velocita_linea();
    if (avanti >= 0 && avanti < v) obiettivo = std::min(obiettivo, avanti - 5);
    switch (stato) {
      case fase::attesa:
        if (vede_partenza.visto(banco_e646::partenza_consentita())) {
          m.annota("Partenza consentita: Ctrl+Up");
          m.mano.batti(CTRL_SU);
          stato = fase::marcia;
          ora_mossa = ora_simulata;
          vede_partenza.azzera();
        }
        break;
      case fase::fermo:
        // Standing in the loop: the touch (two strokes) holds the train, a third stroke given
        // back once the speedometer reads 0; "Partenza consentita", then the valve back to
        // running.
        if (!fermo_tenuto && vede_fermo.pronto(banco_e646::tachimetro_a_zero())) {
          fermo_tenuto = true;
          m.verso(colpi_tocco);
        }
        if (vede_partenza.visto(banco_e646::partenza_consentita())) {
          m.annota("Partenza consentita: D");
          m.a_marcia();
          stato = fase::sfrena;
          vede_partenza.azzera();
        }
        break;
      case fase::sfrena:
        // The strokes of D made: notch up at once, on the climb.
        if (m.valvola.vuota()) {
          stato = fase::loop;
          ora_mossa = ora_simulata;
        }
        break;
      case fase::marcia:
      case fase::loop: {
        // Out of the loop: notch 32 and no further until the train is past its exit.
        if (stato == fase::loop) {
          obiettivo = std::min(obiettivo, tetto_loop);
          m.tacca_massima = 32;
          if (km < fine_loop) {
            stato = fase::marcia;
            m.tacca_massima = 43;
          }
        }
        // Step 10: the neutral section.
        if (!neutro.passo(m, km)) obiettivo = 0;
        // Steps 5 and 12: brake for the protection signal once the speed reaches its table.
        const double d = km - f.segnale;
        if (stato == fase::marcia && prossima < numero_fermate && d > 0 && d < 2500 && v >= tabella(d)) rallenta = true;
        if (rallenta) obiettivo = 0;
        m.trazione(obiettivo);
        if (rallenta && m.a_zero()) {
          m.annota("brake for the signal at " + std::to_string(d) + " m, " + std::to_string(v) + " km/h");
          m.verso(colpi_segnale);
          stato = fase::segnale;
          rallenta = false;
        }
        break;
      }
      case fase::segnale: {
        const double d = km - f.segnale;
        // From the signal 17 to 25 km/h: the brake off, power as step 7 allows.
        if (d <= 0 && (v <= 22 || m.colpi == 0)) {
          m.annota("past the signal, " + std::to_string(v) + " km/h");
          m.a_marcia();
          stato = fase::frenata;
          confronto = 0;
          break;
        }
        m.trazione(0);
        // Down to the table: the valve back to running. Released and 3 km/h over the table:
        // the application again.
        if (m.colpi > 0 && m.valvola_ferma() && v <= tabella(d)) {
          m.a_marcia();
          m.annota("released at " + std::to_string(d) + " m, " + std::to_string(v) + " km/h");
        }
        if (m.colpi == 0 && m.valvola_ferma() && v >= tabella(d) + 3 && d > 100) {
          m.verso(colpi_segnale);
          m.annota("again at " + std::to_string(d) + " m, " + std::to_string(v) + " km/h");
        }
        break;
      }
      case fase::frenata: {
        double dist = km - f.punto;
        const double riga = banco_e646::punto_fermata();
        if (riga < lettore_banco::non_mostrato) dist = riga;
        // Step 8: 17 to 25 km/h until the stop's power-off point, the application at its
        // braking point, then the speed against the table.
        const bool in_frenata = confronto > 0;
        if (!in_frenata) {
          m.trazione(dist <= punto_tocco(v) + 100 ? 0 : 25);
          if (dist <= punto_tocco(v) && m.a_zero()) {
            m.annota("brake at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
            m.verso(colpi_tocco);
            confronto = 1;
          }
        } else {
          m.trazione(0);
          const int k = confronto - 1;
          if (k < numero_confronti && dist <= confronti_punto[k]) {
            // More than 2 km/h over: a stroke of E (three at most); more than 2 under: a stroke
            // of D (one left at least); with one stroke in and back up to the table, E again.
            const double t = velocita_punto[k];
            if (m.valvola.vuota()) {
              if (v > t + 2 && m.colpi < colpi_tocco + 1) m.colpi_e(1);
              else if (v < t - 2 && m.colpi > 1) m.colpi_d(1);
              else if (v >= t && m.colpi < colpi_tocco) m.colpi_e(1);
            }
            m.annota("at " + std::to_string(confronti_punto[k]) + " m: " + std::to_string(v) + " km/h, table " +
                     std::to_string(t) + ", strokes " + std::to_string(m.colpi));
            ++confronto;
          }
        }
        if (velocita_treno == 0 && in_frenata) {
          m.annota(std::string("stopped at ") + f.nome + ", row " + std::to_string(riga) + " m, errors " +
                   std::to_string(errori_conduzione));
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
    // each pull-away and below 12 km/h on each stop; 200 ms elsewhere.
    const bool adagio = m.mani_occupate() || !neutro.sequenza.vuota() || neutro.chiudendo() ||
                        ora_simulata < ora_mossa + 8 || (stato == fase::frenata && v < 12) || stato == fase::sfrena;
    m.fine_quadro();
    orologio_prova_avanza(adagio ? quadro_ms : 200);
    if (finito || ora_simulata > 10 * 3600 + 55 * 60) {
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
}  // namespace vardomix::leggimi_53417
