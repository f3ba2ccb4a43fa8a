// The E.444R of regional 6201 woken from cold as its manual section says, at a person's pace,
// and the REC lamp watched: it lights only once the main reservoirs are past 6 bar with REC on,
// the breaker closed and the control circuits fed, and it goes dark below 5 bar. The
// reservoirs start at 3 bar; while the cab signal, powered with the battery, brakes for its
// first minute, the brake valve at running feeds the brake pipe it vents from them, so that the
// desk comes up (its display lit) with the reservoirs near 1 bar and REC dark, and the lamp
// lights only some two minutes after the re-arm, once the compressor has filled them. With the
// valve at its emergency stop until the re-arm their air stays, and the lamp lights sooner.
#include "tests/integrazione/leggimi_e444r_seconda_linea.h"

namespace vardomix::prova_leggimi_avvio_freddo_6201 {
using namespace leggimi_e444r_seconda_linea;
namespace {

using AvvioFreddo6201 = LeggimiE444R;

namespace b = lettore_banco::e444r_banco;

struct esito_6201 {
  double minimo_serbatoi = 1e9;   // bar: the main reservoirs at their lowest
  double ora_banco = -1;          // s of day: the desk up (its display lit)
  double ora_riarmo = -1;         // s of day: Ctrl+R struck
  double ora_rec = -1;            // s of day: the REC lamp lit on the desk
  double serbatoi_al_rec = -1;    // bar: the main reservoirs then
  double errori = 0;
  double ora_carico = -1;         // s of day: the scenario loaded
};

// The section's step 1 (M, B, 9, 7, 1; GS once LINEA kV is up; 7; I; REC, F; L; M; W; Ctrl+R
// once RIA is steady, then the brake valve to running), each action a reaction time after its
// cue; `al_fermo`: E held first to the valve's stop, below the quadrant's 3.0 tick.
esito_6201 avvia(autista_seconda_linea& g, bool al_fermo) {
  esito_6201 e;
  // Twelve minutes from the load, whatever time the scenario loads at (the clock is the
  // scenario's from the first frame): the lamp lights within about three.
  g.ora_fine = hms(23, 0, 0);
  lettore_banco::tasto_mano& E = tasto(TASTO_E);
  lettore_banco::tasto_mano& D = tasto(TASTO_D);
  g.ogni_quadro_prova = [&e, &g] {
    if (e.ora_carico < 0) {
      e.ora_carico = adesso();
      g.ora_fine = e.ora_carico + 12 * 60;
    }
    e.minimo_serbatoi = std::min(e.minimo_serbatoi, pressione_serbatoi_principali);
    if (e.ora_banco < 0 && stato_banco == 4) e.ora_banco = adesso();
    if (e.ora_rec < 0 && spia_rec_accesa()) {
      e.ora_rec = adesso();
      e.serbatoi_al_rec = pressione_serbatoi_principali;
    }
    e.errori = errori_conduzione;
  };
  if (al_fermo) {
    g.aggiungi("E tenuto", [] { return true; }, [&E] { E.premi(); });
    g.aggiungi({{"rubinetto al fermo", [] { return b::freno_continuo() < 2.9; }, [&E] { E.lascia_alla_lettura(); }, true}});
  }
  g.avvio_da_freddo([&e] { e.ora_riarmo = adesso(); });
  if (al_fermo) {
    // Re-armed: the valve back to running (D held to 5.1 on the quadrant).
    g.aggiungi("D tenuto", [] { return true; }, [&D] { D.premi(); });
    g.aggiungi({{"rubinetto in marcia", [] { return b::freno_continuo() >= 5.1; }, [&D] { D.lascia_alla_lettura(); }, true}});
  }
  g.nota("REC accesa", [] { return spia_rec_accesa(); });
  g.guida();
  return e;
}

TEST_F(AvvioFreddo6201, LaSpiaRecSiAccendeSoloConISerbatoiOltre6Bar) {
  prepara("\"Borgonuovo_Roccalta\",\"6201\"\r\n");
  for (const bool al_fermo : {false, true}) {
    SCOPED_TRACE(al_fermo ? "valve at its stop" : "valve at running");
    autista_seconda_linea g;
    const esito_6201 e = avvia(g, al_fermo);
    std::printf("%s: lowest main reservoirs %.2f bar; desk up %.0f s, re-arm %.0f s, REC lit %.0f s after the load "
                "(reservoirs %.2f bar); errors %.1f\n",
                al_fermo ? "valve at its stop" : "valve at running", e.minimo_serbatoi, e.ora_banco - e.ora_carico,
                e.ora_riarmo - e.ora_carico, e.ora_rec - e.ora_carico, e.serbatoi_al_rec, e.errori);
    ASSERT_GT(e.ora_banco, 0);
    ASSERT_GT(e.ora_rec, 0) << "the REC lamp never lit";
    // The lamp lights on the reservoirs' 6 bar, however long the desk has been up.
    EXPECT_GT(e.serbatoi_al_rec, 6);
    EXPECT_LT(e.serbatoi_al_rec, 6.2);
    if (!al_fermo) {
      // The air fed into the vented pipe: the lamp dark for minutes with the desk up.
      EXPECT_LT(e.minimo_serbatoi, 2);
      EXPECT_GT(e.ora_rec, e.ora_banco + 120);
      EXPECT_GT(e.ora_rec, e.ora_riarmo + 60);
    } else {
      EXPECT_GT(e.minimo_serbatoi, 2.5);
    }
    EXPECT_EQ(e.errori, 0);
  }
}

}  // namespace
}  // namespace vardomix::prova_leggimi_avvio_freddo_6201
