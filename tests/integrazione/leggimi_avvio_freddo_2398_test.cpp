// The E.646 of regional 2398 woken from cold at a person's pace: every action a few seconds
// after the one before, each on what the desk shows (the lamps, the line voltmeter, the needles
// of the brake and reservoir gauges). Where the air of the main reservoirs goes while the cab
// signal, switched on with the battery, brakes the train for its first minute: the brake valve
// goes on feeding the brake pipe that the cab signal vents, and the reservoirs empty into it
// unless the valve stands at its emergency stop; with them empty the first-raising reservoir,
// which only they refill, runs down by its own leak, and the pantograph and the breaker then
// wait for the first-raising compressor. The start the manual gives puts the valve at its stop
// first and takes the loads on only once the breaker is closed.
#include "tests/integrazione/leggimi_sera.h"

namespace vardomix::prova_avvio_freddo_e646 {
using namespace leggimi_e646_famiglia;
using namespace leggimi_sera;
namespace {

// What the start did, from the load to the end of its steps.
struct esito_avvio {
  double minimo_serbatoi = 1e9;      // bar: the main reservoirs at their lowest
  double serbatoi_al_pantografo = -1;  // bar: the main reservoirs when T2 was struck
  double primo_al_pantografo = -1;     // bar: the first-raising reservoir then
  double ora_interruttore = -1;        // s after the load: the breaker lamp lit
  double ora_rec = -1;                 // s after the load: the lamp beside REC lit
  double ora_pronto = -1;              // s after the load: every step done, the brake pipe at 5
  double errori = 0, punti = 0;        // driving errors and penalty points at the end
  double rubinetto = 0;                // bar: the brake valve's setting at the end
};

// One step of the start: what the driver waits to see, then what he does.
struct passo_avvio {
  const char* nome;
  std::function<bool()> spunto;
  std::function<void(lettore_banco::mano&)> azione;
  // A held key let go on the reading it waits for: at once, the hand being on it.
  bool alla_lettura = false;
};

class AvvioFreddoE646 : public guida_leggimi {
 protected:
  AvvioFreddoE646() : guida_leggimi("2398") {}

  // Runs the start's steps from the load, each `pausa` s after the last action ended and once its
  // cue holds; gives up `limite` s after the load.
  esito_avvio avvia(std::vector<passo_avvio> passi, double pausa, double limite = 600) {
    esito_avvio e;
    passo_quadri passo_q;
    lettore_banco::mano mano;
    size_t prossimo = 0;
    double inizio = -1, ultima_azione = -1e9;
    guida_leggimi_corsa([&](passo_corsa p) {
      if (p == passo_corsa::avvio_finito) {
        inizio = ora_simulata;
        return;
      }
      if (p != passo_corsa::attesa) return;
      mano.ogni_quadro();
      const double t = ora_simulata - inizio;
      e.minimo_serbatoi = std::min(e.minimo_serbatoi, pressione_serbatoi_principali);
      if (e.ora_interruttore < 0 && lampada_interruttore() && ir_chiuso == 1) e.ora_interruttore = t;
      if (e.ora_rec < 0 && spia_rec == 1) e.ora_rec = t;
      const bool libero = prossimo < passi.size() &&
                          (passi[prossimo].alla_lettura || (!mano.occupata() && ora_simulata >= ultima_azione + pausa));
      if (libero && passi[prossimo].spunto()) {
        std::printf("%6.1f s  %s (main reservoirs %.2f bar, first-raising %.2f bar, brake pipe %.2f bar)\n", t,
                    passi[prossimo].nome, pressione_serbatoi_principali, pressione_primo_alzamento, pressione_condotta);
        if (std::string(passi[prossimo].nome).rfind("2", 0) == 0) {
          e.serbatoi_al_pantografo = pressione_serbatoi_principali;
          e.primo_al_pantografo = pressione_primo_alzamento;
        }
        passi[prossimo].azione(mano);
        ultima_azione = ora_simulata;
        ++prossimo;
        if (prossimo == passi.size()) e.ora_pronto = t;
      }
      // A held key counts as the action until it is let go.
      if (mano.occupata()) ultima_azione = ora_simulata;
      orologio_prova_avanza(mano.occupata() ? quadro_ms : lettore_banco::sguardo_ms);
      if (t > limite || (prossimo == passi.size() && t > e.ora_pronto + 5)) {
        e.errori = errori_conduzione;
        e.punti = punti_penalita;
        e.rubinetto = pressione_rubinetto_freno;
        esci_scenario = 1;
        tipo_mezzo = "";
      }
    });
    return e;
  }
};

// The keys and the readings the steps use.
// One key struck as the action (none: the step only waits for its cue).
passo_avvio batti(const char* nome, std::function<bool()> spunto, std::initializer_list<tasto_guida> tasto) {
  std::vector<tasto_guida> k(tasto);
  return {nome, std::move(spunto), [k](lettore_banco::mano& m) {
            for (const tasto_guida& t : k) m.batti(t);
          }};
}
bool sempre() { return true; }
bool kv_su() { return voltmetro() > 3000; }
bool rosso(double bar) { return lettore_banco::al_segno(banco_e646::ago_rosso(), bar, lettore_banco::divisioni_e646.doppio_manometro); }
bool bianco_a_0() { return lettore_banco::al_segno(ago_bianco(), 0, lettore_banco::divisioni_e646.doppio_manometro); }
bool bianco_a_5() { return lettore_banco::al_segno(ago_bianco(), 5, lettore_banco::divisioni_e646.doppio_manometro); }

// The steps of a cold start, one key an action: `al_fermo` first brings the brake valve to its
// emergency stop (E held until the white needle, the brake pipe, is at 0), as the manual's start
// does; without it they are the steps as the manual gave them before.
std::vector<passo_avvio> passi_avvio(bool al_fermo) {
  std::vector<passo_avvio> p;
  if (al_fermo) {
    p.push_back({"E held", sempre, [](lettore_banco::mano& m) { m.tasto(TASTO_E).premi(); }});
    p.push_back({"E let go (white needle at 0)", bianco_a_0,
                 [](lettore_banco::mano& m) { m.tasto(TASTO_E).lascia_alla_lettura(); }, true});
  }
  for (const passo_avvio& a : std::initializer_list<passo_avvio>{
           batti("M", sempre, {TASTO_M}),
           batti("B", sempre, {TASTO_B}),
           batti("L", sempre, {TASTO_L}),
           batti("M (hand brake off)", [] { return lettore_banco::e646_banco::freno_a_mano_tolto(); }, {TASTO_M}),
           batti("9", sempre, {TASTO_9}),
           batti("F", sempre, {TASTO_FARI}),
           batti("2", sempre, {TASTO_2}),
           {"I held (kV LINEA up)", kv_su, [](lettore_banco::mano& m) { m.tasto(TASTO_I).premi(); }},
           {"I let go (breaker lamp)", lampada_interruttore, [](lettore_banco::mano& m) { m.tasto(TASTO_I).lascia_alla_lettura(); }, true},
           batti("3", sempre, {TASTO_3}),
           batti("Z", sempre, {TASTO_Z}),
           batti("X", sempre, {TASTO_X}),
           batti("6", sempre, {TASTO_6}),
           batti("Ctrl+R (RIARMO steady)", riarmo_fisso, {CTRL_R}),
           {"D held", sempre, [al_fermo](lettore_banco::mano& m) {
              // From the stop the handle reaches running in some three seconds, well before the
              // red needle (the equalising reservoir follows at most 0.7 bar a second): held
              // longer it stays in the filling position and overcharges the pipe. So D is held
              // for a count of three; the old steps held it to the red needle at 5.
              m.tasto(TASTO_D).premi();
              if (al_fermo) m.tasto(TASTO_D).lascia_dopo(3);
            }},
           {"D let go (red needle at 5)", [al_fermo] { return al_fermo || rosso(5); },
            [al_fermo](lettore_banco::mano& m) {
              if (!al_fermo) m.tasto(TASTO_D).lascia_alla_lettura();
            }, true},
           batti("brake pipe at 5", bianco_a_5, {}),
       })
    p.push_back(a);
  return p;
}

TEST_F(AvvioFreddoE646, AlPassoDiUnaPersonaIlRubinettoInMarciaVuotaISerbatoiNellaCondottaCheLaRipetizioneScarica) {
  // A driver who reads each step before doing it: some ten seconds between actions. The cab
  // signal brakes for its first minute; the brake valve, left where the stabling put it, feeds
  // the pipe that the cab signal vents from the main reservoirs, faster than two compressors
  // could fill them. Emptied, they leave the first-raising reservoir to its own leak: the
  // pantograph's rise takes it under the 4 bar the breaker needs, and the breaker does not
  // close (the first-raising compressor would have to run first).
  const esito_avvio e = avvia(passi_avvio(false), 10, 300);
  std::printf("lowest main reservoirs %.2f bar; at T2 %.2f bar (first-raising %.2f); breaker %.0f s\n",
              e.minimo_serbatoi, e.serbatoi_al_pantografo, e.primo_al_pantografo, e.ora_interruttore);
  EXPECT_LT(e.minimo_serbatoi, 1.0);
  EXPECT_LT(e.serbatoi_al_pantografo, 4.0);
  EXPECT_LT(e.ora_interruttore, 0) << "the breaker closed";
}

class AvvioFreddoE646AlFermo : public AvvioFreddoE646, public ::testing::WithParamInterface<double> {};

TEST_P(AvvioFreddoE646AlFermo, LAriaRestaNeiSerbatoi) {
  // The manual's start: the valve at its emergency stop before the battery. While the cab
  // signal brakes nothing feeds the pipe; the breaker closes on the reservoirs' own air, the
  // compressors fill them past 6 bar (the lamp beside REC) and, re-armed, the valve back at
  // running fills the pipe. Quick or slow, no driving error and no penalty point.
  const double pausa = GetParam();
  const esito_avvio e = avvia(passi_avvio(true), pausa, 12 * 60);
  std::printf("%.1f s between actions: lowest main reservoirs %.2f bar; breaker %.0f s, REC %.0f s, ready %.0f s; "
              "errors %.1f, points %.1f\n",
              pausa, e.minimo_serbatoi, e.ora_interruttore, e.ora_rec, e.ora_pronto, e.errori, e.punti);
  EXPECT_GT(e.minimo_serbatoi, 4.5);
  EXPECT_GT(e.ora_interruttore, 0);
  EXPECT_GT(e.ora_rec, 0);
  EXPECT_GT(e.ora_pronto, 0);
  // Ready before the departure at 20:46, twelve minutes after the load, with a minute to spare.
  EXPECT_LT(e.ora_pronto, 11 * 60);
  EXPECT_EQ(e.errori, 0);
  EXPECT_EQ(e.punti, 0);
  // Back at running, not left in the filling position (where the first touch would not brake).
  EXPECT_LE(e.rubinetto, 5.1 + 1e-9);
}
// Seconds between one action and the next: brisk, reading each step, slow.
INSTANTIATE_TEST_SUITE_P(Passo, AvvioFreddoE646AlFermo, ::testing::Values(2.5, 10.0, 20.0));

}  // namespace
}  // namespace vardomix::prova_avvio_freddo_e646
