// Freight 53417 with the E.645 driven from Prato Centrale to the loop at Vaiano and on to
// Vernio by the steps of the manual section "A first drive with the E.645" and nothing else
// (see leggimi_e646_famiglia.h): both stops made within 10 m of their points, no driving errors,
// no service penalties but the lateness at Vernio the section warns of (the freight carries no
// passengers), and the evaluation drawn at Vernio.
#include "tests/integrazione/leggimi_e646_famiglia.h"

namespace vardomix::prova_leggimi_prato_vaiano_53417 {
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

// The manual's table for the protection signal: the speed (km/h) for the metres still to run to
// it, 25 km/h at it, read between its columns.
constexpr double tabella_segnale[][2] = {{0, 25},     {100, 32},   {250, 40},   {500, 51},
                                         {1000, 67},  {1500, 80},  {2000, 92},  {2500, 102}};
double tabella(double metri) { return tra_colonne(tabella_segnale, metri); }
// The stop: power off 40 m before the braking point, one touch at the braking point for the
// speed (read between the manual's columns), then the speed one touch leaves the train with.
constexpr double tabella_tocco[][2] = {{15, 70}, {18, 95}, {20, 110}, {22, 130}, {25, 165}};
double punto_tocco(double kmh) { return tra_colonne(tabella_tocco, kmh); }
constexpr double confronti_punto[] = {30, 20, 10};
constexpr double velocita_punto[] = {12, 10, 7};
constexpr int numero_confronti = 3;

// The neutral section after Vaiano (km 70.590).
constexpr double neutro_prima = 70750, neutro_dopo = 70490;
// Out of the loop at Vaiano: 25 km/h until the chainage row passes km 72.850.
constexpr double fine_loop = 72850;

class Leggimi53417 : public guida_leggimi {
 protected:
  Leggimi53417() : guida_leggimi("53417") {}
};

TEST_F(Leggimi53417, DaPratoCentraleAVaianoEVernioComeDiceIlLeggimi) {
  macchinista_leggimi m;
  m.tacca_massima = 43;
  m.corrente_transizione = 200;
  m.corrente_dopo_transizione = 200;
  enum class fase { attesa, marcia, segnale, loop, frenata, fermo, fine } stato = fase::attesa;
  int prossima = 0, fatte = 0, prericonoscimenti = 0;
  std::vector<double> arresti;
  tratto_neutro_leggimi neutro{neutro_prima, neutro_dopo};
  occhio vede_partenza, vede_pre;
  int confronto = 0;
  bool rallenta = false;  // the speed has reached the signal's table: power off, then the touch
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
      EXPECT_EQ(tipo_mezzo, "645");
      // Step 1: the penalty, permitted-speed, line-speed and chainage rows.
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
    const fermata_leggimi& f = fermate[std::min(prossima, numero_fermate - 1)];
    // Steps 5 and 9: 40 m before the protection signal at Vaiano, under code 120, Shift+Space.
    if (prossima == 0 && prericonoscimenti == 0 && vede_pre.visto(km <= f.segnale + 40 && km > f.segnale)) {
      batti(SHIFT_SPAZIO);
      ++prericonoscimenti;
      m.annota("Shift+Space at " + std::to_string(km) + ", code " + std::to_string(codice_rs));
    }
    double obiettivo = valore_riga(vista, 120) - 5;
    const double avanti = valore_riga(vista, 122);
    if (avanti < v) obiettivo = std::min(obiettivo, avanti - 5);
    switch (stato) {
      case fase::attesa:
        if (vede_partenza.visto(mostrato(vista, 138))) {
          m.annota("Partenza consentita: Ctrl+Up");
          batti(CTRL_SU);
          stato = fase::marcia;
          ora_mossa = ora_simulata;
        }
        break;
      case fase::fermo:
        if (vede_partenza.visto(mostrato(vista, 138))) {
          m.annota("Partenza consentita: D");
          m.vuoi(macchinista_leggimi::tocco::marcia);
          stato = fase::loop;
          vede_partenza.azzera();
          ora_mossa = ora_simulata;
        }
        break;
      case fase::marcia:
      case fase::loop: {
        // Out of the loop: 25 km/h until the train is past its exit.
        if (stato == fase::loop) {
          if (!m.valvola_ferma()) break;
          obiettivo = std::min(obiettivo, 25.0);
          if (km < fine_loop) stato = fase::marcia;
        }
        // Step 10: the neutral section.
        if (!neutro.passo(m, km)) obiettivo = 0;
        // Steps 5 and 9: brake for the protection signal once the speed reaches its table.
        const double d = km - f.segnale;
        if (stato == fase::marcia && prossima < numero_fermate && d > 0 && d < 2500 && v >= tabella(d)) rallenta = true;
        const bool frena = rallenta;
        if (frena) obiettivo = 0;
        m.trazione(obiettivo);
        if (frena && m.a_zero()) {
          m.annota("brake for the signal at " + std::to_string(d) + " m, " + std::to_string(v) + " km/h");
          m.vuoi(macchinista_leggimi::tocco::piu);
          stato = fase::segnale;
          rallenta = false;
        }
        break;
      }
      case fase::segnale: {
        const double d = km - f.segnale;
        // From the signal 17 to 25 km/h: the brake off, power as the table of step 6 allows.
        if (d <= 0 && (v <= 22 || ago_rosso() > 4.95)) {
          m.annota("past the signal, " + std::to_string(v) + " km/h");
          if (ago_rosso() < 4.95) m.vuoi(macchinista_leggimi::tocco::marcia);
          stato = fase::frenata;
          confronto = 0;
          break;
        }
        m.trazione(0);
        // Down to the table: the valve back to running. Released and 3 km/h over the table:
        // one touch again.
        if (ago_rosso() < 4.95 && m.valvola_ferma() && v <= tabella(d)) {
          m.vuoi(macchinista_leggimi::tocco::marcia);
          m.annota("released at " + std::to_string(d) + " m, " + std::to_string(v) + " km/h");
        }
        if (ago_rosso() > 4.95 && m.valvola_ferma() && v >= tabella(d) + 3 && d > 100) {
          m.vuoi(macchinista_leggimi::tocco::piu);
          m.annota("again at " + std::to_string(d) + " m, " + std::to_string(v) + " km/h");
        }
        break;
      }
      case fase::frenata: {
        double dist = km - f.punto;
        const double riga = valore_riga(vista, 140);
        if (!std::isnan(riga)) dist = riga;
        // Step 6: 17 to 25 km/h until the stop's power-off point, one touch at its braking point,
        // then the speed against the table.
        const bool in_frenata = confronto > 0;
        if (!in_frenata) {
          if (m.valvola_ferma()) m.trazione(dist <= punto_tocco(v) + 40 ? 0 : 25);
          if (dist <= punto_tocco(v) && m.a_zero()) {
            m.annota("brake at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
            m.vuoi(macchinista_leggimi::tocco::piu);
            confronto = 1;
          }
        } else {
          m.trazione(0);
          const int k = confronto - 1;
          if (k < numero_confronti && dist <= confronti_punto[k]) {
            const double t = velocita_punto[k];
            if (v > t + 3 && ago_rosso() > 4.6) m.vuoi(macchinista_leggimi::tocco::piu);
            if (v < t - 3 && ago_rosso() < 4.95) m.vuoi(macchinista_leggimi::tocco::meno);
            m.annota("at " + std::to_string(confronti_punto[k]) + " m: " + std::to_string(v) + " km/h, table " +
                     std::to_string(t) + ", red " + std::to_string(ago_rosso()));
            ++confronto;
          }
        }
        if (velocita_treno == 0 && in_frenata) {
          m.annota(std::string("stopped at ") + f.nome + ", row " + std::to_string(riga) + " m, errors " +
                   std::to_string(errori_conduzione));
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
    // Frames of 1/70 s while a key is held or the handle or the red needle moves, through the
    // first 8 s of each pull-away and below 12 km/h on each stop; 200 ms elsewhere.
    const bool adagio = m.mani_occupate() || neutro.chiudi.giu || ora_simulata < ora_mossa + 8 ||
                        (stato == fase::frenata && v < 12);
    m.fine_quadro();
    orologio_prova_avanza(adagio ? quadro_ms : 200);
    if (finito || ora_simulata > 10 * 3600 + 55 * 60) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  });
  registro.ferma();
  const leggimi_valutazione::valutazione_letta letta = registro.leggi();
  std::printf("riconoscimenti %d, riarmi %d, prericonoscimenti %d, transizioni %d\n", m.riconoscimenti, m.riarmi,
              prericonoscimenti, m.transizioni);
  EXPECT_EQ(fatte, numero_fermate);
  for (double d : arresti) EXPECT_LE(std::abs(d), 10);
  for (const auto& w : finestre_richieste()) EXPECT_NE(w.stile & 7, vbYesNo) << w.prompt;
  EXPECT_EQ(prericonoscimenti, 1);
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
  // The only service penalties: a point a second of lateness at Vernio (due 10:42:00), as the
  // section warns.
  EXPECT_NEAR(letta.servizio, std::max(0L, ora_arrivo - (10 * 3600 + 42 * 60)), 2);
  EXPECT_EQ(letta.errori, 0);
  leggimi_valutazione::stampa_valutazione(fatte, numero_fermate, letta);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_53417
