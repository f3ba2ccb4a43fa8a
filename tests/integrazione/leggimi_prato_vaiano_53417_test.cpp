// Freight 53417 with the E.645 driven from Prato Centrale to the loop at Vaiano and on to
// Vernio by the steps of the README section "A first drive with the E.645" and nothing else
// (see leggimi_e646_famiglia.h): both stops made, no driving errors, and no service penalties
// (the freight carries no passengers).
#include "platform/gdi.h"
#include "tests/integrazione/leggimi_e646_famiglia.h"

namespace vardomix::prova_leggimi_prato_vaiano_53417 {
using namespace leggimi_e646_famiglia;
namespace {

constexpr tasto_guida SHIFT_SPAZIO{32, 1};  // (16) cab signal: pre-acknowledge
constexpr tasto_guida TASTO_O{79, 0};       // (39) breaker open
constexpr tasto_guida TASTO_I{73, 0};       // (40) breaker close, held
constexpr tasto_guida TASTO_3{51, 0};       // (36) blowers
constexpr tasto_guida TASTO_Z{90, 0};       // (79) compressor 1
constexpr tasto_guida TASTO_X{88, 0};       // (80) compressor 2

// The breaker lamp as the desk draws it: lit with the breaker closed or closing.
bool lampada_interruttore() { return circuiti_comando_alimentati == 1 && (ir_chiuso == 1 || armamento_ir > 0); }

// The README's braking table for a distance still to run: an even 0.15 m/s² down to `finale`
// km/h at the mark (30 km/h at a protection signal, 0 at a stopping point).
double velocita_tabella(double metri, double finale) {
  return std::sqrt(std::pow(finale / 3.6, 2) + 2 * 0.15 * std::max(0.0, metri)) * 3.6;
}
// The README's valve for the speed against its table.
double valvola_tabella(double v, double tabella) {
  if (v < tabella - 5) return 5.1;
  if (v > tabella + 8) return 4.0;
  if (v > tabella + 2) return 4.4;
  return 4.7;
}

class Leggimi53417 : public guida_leggimi {
 protected:
  Leggimi53417() : guida_leggimi("53417") {}
};

TEST_F(Leggimi53417, DaPratoCentraleAVaianoEVernioComeDiceIlLeggimi) {
  macchinista_leggimi m;
  m.tacca_massima = 60;
  m.secondi_tra_tacche = 1;
  m.secondi_dopo_transizione = 2;
  m.fermate = {{"Vaiano", 73240}, {"Vernio", 62850}};
  // The protection signals of the two stops, each pre-acknowledged once.
  const double segnali[] = {74950, 64550};
  int prericonoscimenti = 0;
  // The neutral section (about km 70.590): 0 before, 1 breaker open, 2 closing, 3 closed,
  // 4 loads back on.
  constexpr double neutro = 70590;
  int fase_neutro = 0;
  tasto_tenuto chiudi{TASTO_I};
  bool rallenta = false;
  // Out of the loop at Vaiano: 25 km/h until the whole train is past its exit switch.
  const double fine_loop = 72850;
  int fermate_fatte = 0;
  bool finito = false;
  passo_quadri passo;
  double ora_partenza = -1e9, ora_tasto = -1e9, pen_prima = 0, err_prima = 0;
  long quadri = 0;
  // After the second stop the texts drawn over the view are kept: the evaluation.
  std::vector<chiamata_gdi> disegni;
  auto disegnato = [&](const std::string& t) {
    return std::any_of(disegni.begin(), disegni.end(), [&](const chiamata_gdi& c) { return c.testo.rfind(t, 0) == 0; });
  };
  guida_leggimi_corsa([&](passo_corsa p) {
    if (p == passo_corsa::pausa && disegnato(testi(106))) {
      finito = true;
      esci_scenario = 1;
      tipo_mezzo = "";
      return;
    }
    if (p == passo_corsa::avvio_finito) {
      EXPECT_EQ(tipo_mezzo, "645");
      // Step 1: the rows of the permitted speed, the line speed ahead and the chainage.
      batti(CTRL_F8);
      batti(CTRL_F9);
      batti(CTRL_F10);
      return;
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    std::erase_if(disegni, [](const chiamata_gdi& c) { return c.tipo != tipo_chiamata_gdi::testo; });
    if (penalita_servizio != pen_prima || errori_conduzione != err_prima) {
      m.annota("penalties " + std::to_string(penalita_servizio) + ", errors " + std::to_string(errori_conduzione) +
               " at " + std::to_string(posizione_treno) + ", notch " + std::to_string(tacca_disegnata()) + ", " +
               std::to_string(amperometro_motori()) + " A");
      pen_prima = penalita_servizio;
      err_prima = errori_conduzione;
    }
    const int tacca_prima = tacca_disegnata();
    rilascia_battuti();
    const std::vector<std::string> vista = testi_sulla_vista();
    m.ripetizione_segnali();
    const double km = progressiva_m(vista);
    switch (m.stato) {
      case macchinista_leggimi::fase::attesa:
      case macchinista_leggimi::fase::fermo:
        // Step 2: "Partenza consentita" in the panel, then Ctrl+Up.
        if (mostrato(vista, 138)) {
          if (m.stato == macchinista_leggimi::fase::attesa) batti(CTRL_SU);
          m.annota("Partenza consentita");
          ora_partenza = ora_simulata;
          m.stato = macchinista_leggimi::fase::marcia;
        } else if (m.stato == macchinista_leggimi::fase::fermo) {
          m.valvola_a(4.5);
        }
        break;
      case macchinista_leggimi::fase::marcia:
      case macchinista_leggimi::fase::arresto: {
        const double v = tachimetro();
        // Steps 5 and 7: Shift+Space a few seconds before the protection signal, under code 120.
        if (prericonoscimenti < 1) {
          const double d = km - segnali[0];
          if (codice_rs == 120 && d > 0 && d < std::max(10.0, v / 3.6 * 5)) {
            batti(SHIFT_SPAZIO);
            ++prericonoscimenti;
            m.annota("Shift+Space at " + std::to_string(km));
          }
        }
        // Step 6: the neutral section.
        if (fase_neutro == 0 && km < neutro + 110) {
          for (tasto_guida t : {TASTO_O, TASTO_3, TASTO_Z, TASTO_X}) batti(t);
          fase_neutro = 1;
          m.annota("breaker open at " + std::to_string(km));
        } else if (fase_neutro == 1 && km < neutro - 100) {
          chiudi.tieni(true);
          fase_neutro = 2;
        } else if (fase_neutro == 2 && lampada_interruttore()) {
          chiudi.tieni(false);
          fase_neutro = 3;
        } else if (fase_neutro == 3 && ir_chiuso == 1) {
          for (tasto_guida t : {TASTO_3, TASTO_Z, TASTO_X}) batti(t);
          fase_neutro = 4;
          m.annota("breaker closed at " + std::to_string(km));
        }
        const double ammessa = valore_riga(vista, 120), avanti = valore_riga(vista, 122);
        double obiettivo = ammessa - 5;
        if (avanti < v) obiettivo = std::min(obiettivo, avanti - 5);
        // Steps 5 and 7: 30 km/h at the protection signal, braked for by the table.
        const double d_segnale = km - segnali[std::min(m.prossima, 1)];
        const double tabella_segnale = velocita_tabella(d_segnale, 30);
        if (m.stato == macchinista_leggimi::fase::marcia && !rallenta && d_segnale > 0 && d_segnale < 2500 &&
            v >= tabella_segnale) {
          rallenta = true;
          m.annota("brake for the signal at " + std::to_string(d_segnale) + " m, " + std::to_string(v) + " km/h");
        }
        if (d_segnale <= 0 && rallenta) rallenta = false;
        // From the signal 25 km/h at most, at Vaiano until the train is out of the loop.
        if (d_segnale <= 0 || (m.prossima == 1 && km > fine_loop)) obiettivo = std::min(obiettivo, 25.0);
        if (fase_neutro == 1 || fase_neutro == 2 || fase_neutro == 3) obiettivo = 0;
        // The stop: the chainage row, and the stop panel's distance row inside the station.
        const fermata_leggimi& f = m.fermate[static_cast<size_t>(m.prossima)];
        double dist = km - f.progressiva_punto;
        const double riga_dist = valore_riga(vista, 140);
        if (dist < 1000 && !std::isnan(riga_dist)) dist = riga_dist;
        const double tabella = velocita_tabella(dist, 0);
        if (m.stato == macchinista_leggimi::fase::marcia && d_segnale <= 0 && dist < 800 && v >= tabella) {
          m.annota("brake at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
          m.stato = macchinista_leggimi::fase::arresto;
        }
        if (m.stato == macchinista_leggimi::fase::marcia && rallenta) {
          m.trazione(0);
          m.valvola_a(roncola_a_zero() ? valvola_tabella(v, tabella_segnale) : 5.1);
        } else if (m.stato == macchinista_leggimi::fase::marcia) {
          if (maniglia_rubinetto() < 5.05) {
            m.valvola_a(5.1);
            m.trazione(0);
          } else {
            m.rilascia_valvola();
            if (manometro_condotta() > 4.8) m.trazione(obiettivo);
            else m.trazione(0);
          }
        } else {
          m.trazione(0);
          double pv = valvola_tabella(v, tabella);
          // Under 12 km/h the climb and the slow release of the wagons' brakes stop the train
          // on their own: brake lightly only when more than 1 km/h above the table.
          if (v < 12) pv = v > tabella + 3 ? 4.7 : v > tabella + 1 ? 4.85 : 5.1;
          if (!roncola_a_zero()) pv = 5.1;
          m.valvola_a(pv);
          if (velocita_treno == 0 && dist < 30) {
            m.annota("stopped, row " + std::to_string(riga_dist) + " m, errors " + std::to_string(errori_conduzione));
            m.arresti.push_back(riga_dist);
            ++fermate_fatte;
            ++m.prossima;
            m.stato = macchinista_leggimi::fase::fermo;
            if (fermate_fatte == 2) registro_gdi = &disegni;
          }
        }
        break;
      }
    }
    // The frame: 1/70 s while F4 or I is held or the handle moves (and 0.3 s after), through
    // the first 8 s of each departure and the last 12 km/h of each stop; 50 ms while the brake
    // valve is held (0.04 bar a frame); 200 ms elsewhere on the move (the traction-jerk check
    // samples every 200 ms whatever the frame); a second while standing before the departure
    // time.
    const bool tenuto = m.f4.giu || chiudi.giu || tacca_disegnata() != tacca_prima;
    if (tenuto) ora_tasto = ora_simulata;
    const bool fermo = m.stato == macchinista_leggimi::fase::attesa || m.stato == macchinista_leggimi::fase::fermo;
    const double ora_orario = m.prossima == 0 ? 10 * 3600 + 10 * 60 : 10 * 3600 + 28 * 60;
    double ms = 200;
    if (fermo && ora_simulata < ora_orario && !tenuto) ms = 1000;
    // The brake valve held: 50 ms, the handle moving 0.04 bar a frame.
    if (m.e.giu || m.d.giu) ms = 50;
    if (ora_simulata < ora_tasto + 0.3 || ora_simulata < ora_partenza + 8 ||
        (m.stato == macchinista_leggimi::fase::arresto && tachimetro() < 12))
      ms = quadro_ms;
    orologio_prova_avanza(ms);
    if (finito || ora_simulata > 10 * 3600 + 55 * 60) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  });
  registro_gdi = nullptr;
  std::printf("fermate %d, penalita %.2f, errori %.2f, riconoscimenti %d, riarmi %d, prericonoscimenti %d, quadri %ld\n",
              fermate_fatte, penalita_servizio, errori_conduzione, m.riconoscimenti, m.riarmi, prericonoscimenti,
              quadri);
  EXPECT_EQ(fermate_fatte, 2);
  // Each stop within 10 m of its stopping point as the panel showed it.
  for (double d : m.arresti) EXPECT_LE(std::abs(d), 10);
  // No question that ends the run was asked.
  for (const auto& f : finestre_richieste()) EXPECT_NE(f.stile & 7, vbYesNo) << f.prompt;
  EXPECT_EQ(prericonoscimenti, 1);
  EXPECT_EQ(fase_neutro, 4);
  EXPECT_DOUBLE_EQ(penalita_servizio, 0);
  EXPECT_DOUBLE_EQ(errori_conduzione, 0);
  // The run ended at Vernio with the evaluation drawn over the view, no driving errors in it.
  EXPECT_TRUE(disegnato(testi(102) + "  0"));
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_53417
