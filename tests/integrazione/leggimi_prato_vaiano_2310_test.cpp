// Regional 2310 with the E.646 driven from Prato Centrale to Vernio by the steps of the manual
// section "A first drive with the E.646" and nothing else (see leggimi_e646_famiglia.h): every
// stop made within 10 m of its point, the neutral section after Vaiano passed with the breaker
// open, no driving errors, no service penalties but the lateness at Vernio the section warns of
// (none at the default reaction time), and the evaluation drawn at Vernio.
#include "tests/integrazione/leggimi_e646_famiglia.h"
#include "vehicles/stato_mezzi.h"

namespace vardomix::prova_leggimi_prato_vaiano_2310 {
using namespace leggimi_e646_famiglia;
namespace {

// The stops of the manual, each with its stopping point's chainage (m) and the metres the manual
// adds to the braking point there (Vernio lies on the level).
struct fermata_leggimi {
  const char* nome;
  double punto, in_piu;
};
constexpr fermata_leggimi fermate[] = {
    {"Prato Santa Lucia", 78721, 0}, {"Vaiano", 73214, 0}, {"Carmignanello", 69421, 0}, {"Vernio", 62814, 50}};
constexpr int numero_fermate = 4;

// The manual's first table: the braking point, in metres before the stopping point, for the
// speed (km/h) there.
constexpr double tabella_inizio[][2] = {{30, 195}, {40, 310}, {50, 455}, {60, 620}, {70, 810}, {80, 1020}};
double inizio_frenata(double kmh) { return tra_colonne(tabella_inizio, kmh); }
// Its second table: the speed (km/h) one touch leaves the train with for the metres still to run,
// read between its columns; at its distances the manual compares the speedometer with it.
constexpr double confronti[] = {300, 200, 150, 100, 70, 50, 30, 20, 10};
constexpr double velocita_confronti[] = {45, 37, 32, 26, 22, 18, 14, 12, 8};
constexpr int numero_confronti = 9;
double tabella(double metri) {
  if (metri >= confronti[0]) return velocita_confronti[0];
  for (int i = 1; i < numero_confronti; ++i)
    if (metri >= confronti[i])
      return velocita_confronti[i] + (metri - confronti[i]) / (confronti[i - 1] - confronti[i]) *
                                         (velocita_confronti[i - 1] - velocita_confronti[i]);
  return velocita_confronti[numero_confronti - 1] * std::max(0.0, metri) / confronti[numero_confronti - 1];
}

// The neutral section after Vaiano (km 70.590): power off and the breaker open from km 70.900,
// closed again at km 70.490.
constexpr double neutro_prima = 70900, neutro_dopo = 70490;

class Leggimi2310 : public guida_leggimi {
 protected:
  Leggimi2310() : guida_leggimi("2310") {}
};

TEST_F(Leggimi2310, DaPratoCentraleAVernioComeDiceIlLeggimi) {
  macchinista_leggimi m;
  enum class fase { attesa, sfrena, marcia, frenata, fermo, fine } stato = fase::attesa;
  int prossima = 0, fatte = 0;
  std::vector<double> arresti;  // the stop-distance row at each stop (m)
  tratto_neutro_leggimi neutro{neutro_prima, neutro_dopo};
  occhio vede_partenza, vede_confronto;
  int confronto = 0;         // the next of `confronti`
  bool finale = false;       // the last metres: the brake eased
  bool riga_vista = false, frena_ora = false, spegni = false, tardi = false;
  leggimi_valutazione::registro_valutazione registro;
  bool finito = false;
  passo_quadri passo;
  double ora_mossa = -1e9, pen_prima = 0, err_prima = 0;
  long ora_arrivo = 0;  // the desk clock at the stop at Vernio (s)
  guida_leggimi_corsa([&](passo_corsa p) {
    if (p == passo_corsa::pausa && registro.disegnata()) {
      finito = true;
      esci_scenario = 1;
      tipo_mezzo = "";
      return;
    }
    if (p == passo_corsa::avvio_finito) {
      EXPECT_EQ(tipo_mezzo, "646");
      // Step 1: the rows of the penalties, the permitted speed, the line speed ahead and the
      // chainage.
      for (tasto_guida t : {CTRL_F6, CTRL_F8, CTRL_F9, CTRL_F10}) batti(t);
      return;
    }
    if (p != passo_corsa::attesa) return;
    registro.sfoltisci();
    if (penalita_servizio != pen_prima || errori_conduzione != err_prima) {
      m.annota("penalties " + std::to_string(penalita_servizio) + ", errors " + std::to_string(errori_conduzione) +
               " at " + std::to_string(posizione_treno) + ", notch " + std::to_string(tacca) + ", " +
               std::to_string(amperometro_motori()) + " A");
      pen_prima = penalita_servizio;
      err_prima = errori_conduzione;
    }
    rilascia_battuti();
    const std::vector<std::string> vista = testi_sulla_vista();
    const double v = tachimetro(), km = progressiva_m(vista);
    m.ripetizione_segnali();
    m.mano_valvola();
    switch (stato) {
      case fase::attesa:
        // Steps 2-3: "Partenza consentita", then Ctrl+Up.
        if (vede_partenza.visto(mostrato(vista, 138))) {
          m.annota("Partenza consentita: Ctrl+Up");
          batti(CTRL_SU);
          stato = fase::marcia;
          ora_mossa = ora_simulata;
        }
        break;
      case fase::fermo:
        // Stopped: the red needle at 4.5 bar; "Partenza consentita", then D until it reads 5.
        if (vede_partenza.visto(mostrato(vista, 138))) {
          m.annota("Partenza consentita: D");
          m.vuoi(macchinista_leggimi::tocco::marcia);
          stato = fase::sfrena;
          vede_partenza.azzera();
        }
        break;
      case fase::sfrena:
        // The red needle back at 5 bar: notch up at once.
        if (m.valvola_ferma()) {
          stato = fase::marcia;
          ora_mossa = ora_simulata;
          m.annota("red needle at 5 bar");
        }
        break;
      case fase::marcia: {
        const double ammessa = valore_riga(vista, 120), avanti = valore_riga(vista, 122);
        double obiettivo = ammessa - 5;
        if (avanti < v) obiettivo = std::min(obiettivo, avanti - 5);
        // The neutral section.
        if (!neutro.passo(m, km)) obiettivo = 0;
        // The stop ahead: no power from 1,200 m before its point; brake on the table.
        const double dist = km - fermate[prossima].punto;
        const fermata_leggimi& f = fermate[prossima];
        const double inizio = inizio_frenata(v) + f.in_piu;
        if (dist < 1200 && dist <= inizio + 200) spegni = true;
        if (spegni) obiettivo = 0;
        if (spegni && m.a_zero() && dist <= inizio) frena_ora = true;
        if (spegni && !frena_ora && dist <= inizio && !tardi) {
          tardi = true;
          m.annota("late: handle not at 0 at " + std::to_string(dist));
        }
        if (frena_ora) obiettivo = 0;
        m.trazione(obiettivo, dist >= 1200);
        if (frena_ora && m.a_zero()) {
          m.annota("brake at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
          m.vuoi(macchinista_leggimi::tocco::piu);
          stato = fase::frenata;
          confronto = 0;
          finale = false;
          riga_vista = false;
          frena_ora = spegni = tardi = false;
          while (confronto < numero_confronti && confronti[confronto] >= dist) ++confronto;
          vede_confronto.azzera();
        }
        break;
      }
      case fase::frenata: {
        double dist = km - fermate[prossima].punto;
        const double riga = valore_riga(vista, 140);
        if (!std::isnan(riga)) dist = riga;
        if (!std::isnan(riga) && !riga_vista) {
          riga_vista = true;
          m.annota("row " + std::to_string(riga) + " at km " + std::to_string(km));
        }
        // At each distance of the table, the speedometer against it: one more touch of E when
        // more than 2 km/h over it (200 to 70 m), a touch of D when more than 3 under it from
        // 100 m (2 from 50 m); at 8 m, at or under 10 km/h, a touch of D for a soft stop.
        if (!finale && dist <= 8) {
          // At 8 m, at or under the 10 km/h mark: the brake eased for a soft stop.
          finale = true;
          if ((v <= 10 || ago_rosso() < 4.6) && ago_rosso() < 4.95) m.vuoi(macchinista_leggimi::tocco::meno);
          m.annota("final ease at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
        } else if (ago_rosso() > 4.95 && m.valvola_ferma() && v >= tabella(dist) && v > 12) {
          // Released for being slow: one touch again once the speed is back on the table.
          m.vuoi(macchinista_leggimi::tocco::piu);
          m.annota("again at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
        } else if (ago_rosso() < 4.6 && m.valvola_ferma() && v <= tabella(dist) + 1) {
          // The second touch in: back to one touch as soon as the speed is down to the table's.
          m.vuoi(macchinista_leggimi::tocco::meno);
          m.annota("eased at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
        } else if (confronto < numero_confronti && dist <= confronti[confronto]) {
          const double t = velocita_confronti[confronto];
          const double a = confronti[confronto];
          if (v > t + 2 && a <= 200 && a >= 70 && ago_rosso() > 4.6) m.vuoi(macchinista_leggimi::tocco::piu);
          if (v < t - (a <= 50 ? 2 : 3) && a <= 100 && ago_rosso() > 4.6 && ago_rosso() < 4.95)
            m.vuoi(macchinista_leggimi::tocco::meno);
          m.annota("at " + std::to_string(confronti[confronto]) + " m: " + std::to_string(v) + " km/h, table " +
                   std::to_string(t) + ", red " + std::to_string(ago_rosso()));
          ++confronto;
        }
        if (velocita_treno == 0) {
          m.annota(std::string("stopped at ") + fermate[prossima].nome + ", row " + std::to_string(riga) + " m");
          arresti.push_back(riga);
          ++fatte;
          ++prossima;
          m.vuoi(macchinista_leggimi::tocco::piu);
          stato = fase::fermo;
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
    // Frames of 1/70 s while a key is held or the handle moves, through the first 8 s of each
    // pull-away, and on the braking below 40 km/h; 200 ms elsewhere.
    const bool adagio = m.mani_occupate() || neutro.chiudi.giu || ora_simulata < ora_mossa + 8 ||
                        (stato == fase::frenata && v < 40) || stato == fase::sfrena;
    m.fine_quadro();
    orologio_prova_avanza(adagio ? quadro_ms : 200);
    if (finito || ora_simulata > 9 * 3600 + 50 * 60) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  });
  registro.ferma();
  const leggimi_valutazione::valutazione_letta letta = registro.leggi();
  std::printf("riconoscimenti %d, riarmi %d, transizioni %d\n", m.riconoscimenti, m.riarmi, m.transizioni);
  EXPECT_EQ(fatte, numero_fermate);
  // Each stop within 10 m of its stopping point as the panel showed it.
  for (double d : arresti) EXPECT_LE(std::abs(d), 10);
  // No question that ends the run was asked.
  for (const auto& f : finestre_richieste()) EXPECT_NE(f.stile & 7, vbYesNo) << f.prompt;
  EXPECT_TRUE(neutro.passato());
  EXPECT_EQ(m.riarmi, 0);
  // The cab signal asks for Space only on a drop the desk shows: at each stroke the RS panel
  // has the new code's lamp lit. Four-code equipment: no drops among 290, 280 and 270.
  std::string lampade;
  for (const std::string& l : m.lampade_ai_riconoscimenti) lampade += " " + (l.empty() ? std::string("-") : l);
  std::printf("code lamps at the acknowledgements:%s\n", lampade.c_str());
  EXPECT_EQ(m.riconoscimenti, 5);
  ASSERT_EQ(m.lampade_ai_riconoscimenti.size(), static_cast<size_t>(m.riconoscimenti));
  for (const std::string& l : m.lampade_ai_riconoscimenti) EXPECT_NE(l, "") << lampade;
  EXPECT_TRUE(letta.disegnata);
  // The only service penalties the section allows: a point a second of lateness at Vernio
  // (due 9:39:00), which a slower hand meets.
  EXPECT_NEAR(letta.servizio, std::max(0L, ora_arrivo - (9 * 3600 + 39 * 60)), 2);
  EXPECT_EQ(letta.errori, 0);
  leggimi_valutazione::stampa_valutazione(fatte, numero_fermate, letta);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_2310
