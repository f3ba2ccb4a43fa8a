// Regional 2310 with the E.646 driven from Prato Centrale to its second stop, Vaiano, by the
// steps of the README section "Driving the E.646" and nothing else (see
// leggimi_e646_famiglia.h): both stops made, no service penalties, no driving errors.
#include "tests/integrazione/leggimi_e646_famiglia.h"

namespace vardomix::prova_leggimi_prato_vaiano_2310 {
using namespace leggimi_e646_famiglia;
namespace {

class Leggimi2310 : public guida_leggimi {
 protected:
  Leggimi2310() : guida_leggimi("2310") {}
};

TEST_F(Leggimi2310, DaPratoCentraleAVaianoComeDiceIlLeggimi) {
  macchinista_leggimi m;
  m.tacca_massima = 43;  // series-parallel at most up to Vaiano
  m.fermate = {{"Prato Santa Lucia", 78714}, {"Vaiano", 73214}};
  int fermate_fatte = 0;
  bool finito = false;
  int quadri = 0;
  passo_quadri passo;
  double ora_partenza = 1e9, pen_prima = 0, err_prima = 0;
  guida_leggimi_corsa([&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      EXPECT_EQ(tipo_mezzo, "646");
      // The README's first step: the rows of the permitted speed, the line speed ahead and
      // the chainage.
      batti(CTRL_F8);
      batti(CTRL_F9);
      batti(CTRL_F10);
      return;
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    // Every penalty or error as it comes, with where the train was.
    if (penalita_servizio != pen_prima || errori_conduzione != err_prima) {
      m.annota("penalties " + std::to_string(penalita_servizio) + ", errors " + std::to_string(errori_conduzione) +
               " at " + std::to_string(posizione_treno));
      pen_prima = penalita_servizio;
      err_prima = errori_conduzione;
    }
    rilascia_battuti();
    const std::vector<std::string> vista = testi_sulla_vista();
    m.ripetizione_segnali();
    switch (m.stato) {
      case macchinista_leggimi::fase::attesa:
      case macchinista_leggimi::fase::fermo:
        // "Partenza consentita" in the panel: off.
        if (mostrato(vista, 138)) {
          if (m.stato == macchinista_leggimi::fase::attesa) batti(CTRL_SU);
          m.annota("Partenza consentita");
          ora_partenza = ora_simulata;
          m.stato = macchinista_leggimi::fase::marcia;
        } else if (m.stato == macchinista_leggimi::fase::fermo) {
          m.valvola_a(4.5);  // held braked while standing
        }
        break;
      case macchinista_leggimi::fase::marcia:
      case macchinista_leggimi::fase::arresto: {
        const double v = tachimetro();
        const double ammessa = valore_riga(vista, 120), avanti = valore_riga(vista, 122);
        double obiettivo = ammessa - 5;
        if (avanti < v) obiettivo = std::min(obiettivo, avanti - 5);
        const fermata_leggimi& f = m.fermate[static_cast<size_t>(m.prossima)];
        double dist = progressiva_m(vista) - f.progressiva_punto;
        const double riga_dist = valore_riga(vista, 140);
        if (!std::isnan(riga_dist)) dist = riga_dist;
        const double tabella = std::sqrt(2 * 0.3 * std::max(0.0, dist)) * 3.6;
        if (m.stato == macchinista_leggimi::fase::marcia && dist < 600) obiettivo = 0;
        if (m.stato == macchinista_leggimi::fase::marcia && dist < 600 && v >= tabella) {
          m.annota("brake at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h");
          m.stato = macchinista_leggimi::fase::arresto;
        }
        if (m.stato == macchinista_leggimi::fase::marcia) {
          // Released valve until the pipe is full, then power.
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
          // The table of the README: speed for the distance still to run.
          double pv = 4.7;
          if (v > tabella + 2) pv = 4.4;
          if (v > tabella + 8) pv = 4.0;
          if (v < tabella - 5) pv = 5.1;
          // Under 12 km/h no more than 4.7 bar, so that the stop is not a harsh one.
          if (v < 12) pv = v > tabella ? 4.7 : v < tabella - 5 ? 5.1 : 4.85;
          if (!roncola_a_zero()) pv = 5.1;
          m.valvola_a(pv);
          if (velocita_treno == 0 && dist < 30) {
            m.annota("stopped, row " + std::to_string(riga_dist) + " m, pen " + std::to_string(penalita_servizio));
            m.arresti.push_back(riga_dist);
            ++fermate_fatte;
            ++m.prossima;
            m.stato = macchinista_leggimi::fase::fermo;
            if (fermate_fatte == 2) finito = true;
          }
        }
        break;
      }
    }
    // Frames of 1/70 s through the first minute of each departure, from "Partenza consentita"
    // on, and from the braking point to each stop; while the driver only waits for the notice
    // the panel is read at every (longer) frame.
    passo.avanza(m.stato == macchinista_leggimi::fase::arresto ||
                 (m.stato == macchinista_leggimi::fase::marcia && ora_simulata < ora_partenza + 60));
    if (finito || ora_simulata > 9 * 3600 + 27 * 60) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  });
  std::printf("fermate %d, penalita %.2f, errori %.2f, riconoscimenti %d, riarmi %d\n", fermate_fatte,
              penalita_servizio, errori_conduzione, m.riconoscimenti, m.riarmi);
  EXPECT_EQ(fermate_fatte, 2);
  // Each stop within 10 m of its stopping point as the panel showed it.
  for (double d : m.arresti) EXPECT_LE(std::abs(d), 10);
  // No question that ends the run was asked.
  for (const auto& f : finestre_richieste()) EXPECT_NE(f.stile & 7, vbYesNo) << f.prompt;
  EXPECT_DOUBLE_EQ(penalita_servizio, 0);
  EXPECT_DOUBLE_EQ(errori_conduzione, 0);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_2310
