// The README's drive of the light engine 94541, followed literally: the E.444R held on the
// grade at Carmignanello by its straight air brake from the load, away on notch 1 as the
// brake comes off, through the slow-down for works, into Vernio's stub track at walking pace,
// coupled to its three coaches by pushing against their buffers, and on to the end of the
// run: REC off once the coaches' brake pipe has recharged, and the evaluation drawn over the
// view with a clean record.
#include "platform/directsound.h"
#include "platform/gdi.h"
#include "sound/stato_sound.h"
#include "tests/integrazione/leggimi_e444r.h"

namespace vardomix::prova_leggimi_prato_vaiano_94541 {
using namespace leggimi_e444r;
namespace {

using Leggimi94541 = LeggimiE444R;

constexpr tasto_guida TASTO_6{54, 0};  // (38) REC

// A text drawn that begins with `t`.
bool inizia_con_testo(const std::vector<chiamata_gdi>& d, const std::string& t) {
  return std::any_of(d.begin(), d.end(), [&](const chiamata_gdi& c) { return c.testo.rfind(t, 0) == 0; });
}

// The link's sound: the shunter has made the screw coupling.
bool suono_maglia() { return buffer_aggancio_maglia && (buffer_aggancio_maglia->GetStatus() & DSBSTATUS_PLAYING) != 0; }

TEST_F(Leggimi94541, DaCarmignanelloOltreIlRallentamento) {
  prepara("\"Prato_Vaiano\",\"94541\"\r\n");
  guida_leggimi g;
  g.ora_fine = hms(8, 30, 0);
  double x_iniziale = -1;
  bool accosto = false;  // walking pace to the coaches: F3 below 2 km/h, F1 at 3
  tasto_tenuto W{TASTO_W};
  std::vector<chiamata_gdi> disegni;
  g.passi = {
      {"righe", g.dopo(1), [&] { batti(CTRL_F6); }},
      {"", g.dopo(0.2), [] { batti(CTRL_F8); }},
      {"", g.dopo(0.2), [] { batti(CTRL_F10); }},
      {"partenza consentita", [] { return partenza_consentita_mostrata(); }, [&] {
         // Held by its brake on the grade since the load.
         EXPECT_DOUBLE_EQ(posizione_treno, x_iniziale);
         EXPECT_GT(pressione_manometro_cilindri, 2);
       }},
      {"invertitore avanti", [] { return true; }, [] { batti(CTRL_SU); }},
      {"F3", g.dopo(0.5), [] { batti(TASTO_F3); }},
      {"tacca 1: W", g.dopo(1), [&] { W.tieni(true); }},
      {"cilindri a 0", [] { return pressione_manometro_cilindri <= 0.05; }, [&] { W.tieni(false); }},
      {"10 km/h: su", [] { return kmh() >= 10; }, [&] { g.su.tieni(true); }},
      {"", g.dopo(1), [&] {
         g.su.tieni(false);
         g.tieni_sotto = true;
       }},
      {"40 km/h", [] { return kmh() >= 40; }, [&] { g.lento = true; }},
      {"km 67.000 rallentamento", [] { return progressiva_mostrata() <= 67.0; }, [&] {
         g.tieni_sotto = false;
         g.lento = false;
         batti(TASTO_F1);
         g.valvola(4.6);
       }},
      {"55 km/h", [&] { return kmh() <= 55 && g.valvola_ferma(); }, [&] {
         g.valvola(5.1);
         g.tieni_sotto = true;
       }},
      {"riga 110: fine del rallentamento", [] { return velocita_ammessa_mostrata() == 110; }, [] {}},
      {"km 64.500 per Vernio", [] { return progressiva_mostrata() <= 64.5; }, [&] {
         g.tieni_sotto = false;
         batti(TASTO_F1);
         g.valvola(4.6);
         g.giu.tieni(true);
       }},
      {"REGOL. A a 300", [] { return corrente_regolazione <= 300; }, [&] { g.giu.tieni(false); }},
      {"15 km/h", [&] { return kmh() <= 15 && g.valvola_ferma(); }, [&] {
         g.valvola(5.1);
         accosto = true;
       }},
      {"respingenti: fermo", [&] { return kmh() == 0 && progressiva_mostrata() <= 63.06; }, [&] {
         accosto = false;
         g.lento = false;
         batti(TASTO_F3);
         g.su.tieni(true);
       }},
      {"", g.dopo(1), [&] { g.su.tieni(false); }},
      {"maglia agganciata: il suono", [] { return suono_maglia(); }, [] { batti(TASTO_F1); }},
      {"condotta: cala", [] { return pressione_condotta < 4.8; }, [] {}},
      {"condotta di nuovo a 5: REC", [] { return pressione_condotta >= 4.95; }, [&] {
         batti(TASTO_6);
         // From here the engine stands with nothing held: coarse frames, and the texts drawn
         // over the view kept.
         g.lento = true;
         registro_gdi = &disegni;
       }},
      {"valutazione", [&] { return inizia_con_testo(disegni, testi(106)); }, [] {}},
  };
  // Where the engine stands at the first frame of the run.
  g.ogni_quadro_prova = [&] {
    if (x_iniziale < 0) x_iniziale = posizione_treno;
    // Only the texts are kept.
    std::erase_if(disegni, [](const chiamata_gdi& c) { return c.tipo != tipo_chiamata_gdi::testo; });
    // The creep towards the coaches, some ten minutes at walking pace on notch 1 or none:
    // coarse frames until the last 30 m.
    if (accosto) g.lento = progressiva_mostrata() > 63.08;
    if (accosto && g.valvola_ferma()) {
      if (kmh() < 2 && combinazione_richiesta == 0) batti(TASTO_F3);
      if (kmh() >= 3 && combinazione_richiesta != 0) batti(TASTO_F1);
    }
  };
  g.guida();
  registro_gdi = nullptr;
  // The REC lamp went out with its switch.
  EXPECT_EQ(spia_rec, 0);
  // The evaluation, drawn over the view once the coupling task had ended: nothing counted.
  auto disegnato = [&](const std::string& t) {
    return std::any_of(disegni.begin(), disegni.end(), [&](const chiamata_gdi& c) { return c.testo == t; });
  };
  EXPECT_TRUE(disegnato(testi(100) + "  0"));
  EXPECT_TRUE(disegnato(testi(102) + "  0"));
  EXPECT_TRUE(disegnato(testi(172) + "  0"));
  EXPECT_TRUE(disegnato(testi(106) + "  0"));
  // A light engine: no service penalties whatever; no driving errors either.
  EXPECT_DOUBLE_EQ(errori_conduzione, 0);
  EXPECT_DOUBLE_EQ(penalita_servizio, 0);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_prato_vaiano_94541
