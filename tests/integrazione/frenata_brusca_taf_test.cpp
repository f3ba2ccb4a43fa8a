// A hard application of the TAF's brake at speed, at the frame rates a machine may give: regional
// 4212 taken from its stabling at Prato Centrale to about 58 km/h on the approach to Prato Santa
// Lucia, E held 1.1 s near km 79.1, hands off until the unit stands, then the brake valve brought
// back to running. Every key goes through the main window's key and mouse handlers with the
// codes of the installed key file Taf/tasti_TAF.txt. From the press of E on, every frame is read
// as the driver reads it: the speedometer needle (to half its smallest division, 2.5 km/h), the
// chainage row. A needle showing speed must come with a chainage that moves, a unit that stands
// with a needle at 0. The stop's jolt is some 50 points only when the application was a full one
// (the frame that took three seconds with E held carried the valve to its emergency position):
// the deceleration of a full application at the moment of the stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "documents/informazioni.h"
#include "frame/avvio.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/integrazione/guida_tasti.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_frenata_brusca_taf {
namespace {

// Key codes of the installed key file Taf/tasti_TAF.txt (shift bits: 1 Shift, 2 Ctrl).
constexpr tasto_guida PANNELLO{77, 0};            // (43) M
constexpr tasto_guida BIPOLARE{66, 0};            // (44) B
constexpr tasto_guida ACCENSIONE{122, 0};         // (74) F11, held
constexpr tasto_guida PANTOGRAFO_T1{49, 0};       // (34) 1
constexpr tasto_guida GS{51, 0};                  // (36) 3
constexpr tasto_guida IR_CHIUSURA{73, 0};         // (40) I, held
constexpr tasto_guida FRENO_A_MOLLA{76, 0};       // (46) L
constexpr tasto_guida FARI{70, 0};                // (41) F
constexpr tasto_guida INVERTITORE_AVANTI{38, 2};  // (21) Ctrl+Up
constexpr tasto_guida COPPIA_SU{39, 2};           // (63) Ctrl+Right, held
constexpr tasto_guida COPPIA_GIU{37, 2};          // (62) Ctrl+Left, held
constexpr tasto_guida FRENO_FRENA{69, 0};         // (23) E, held
constexpr tasto_guida FRENO_SFRENA{68, 0};        // (24) D, held
constexpr tasto_guida PORTE_APRI_DX{102, 0};      // (71) keypad 6
constexpr tasto_guida RS_RICONOSCIMENTO{32, 0};   // (15) Space
constexpr tasto_guida RS_RIARMO{82, 2};           // (14) Ctrl+R
constexpr tasto_guida RIGA_PENALITA{117, 2};      // (6) Ctrl+F6
constexpr tasto_guida RIGA_PROGRESSIVA{121, 2};   // (10) Ctrl+F10

constexpr double hms(int h, int m, int s) { return h * 3600.0 + m * 60 + s; }

// Where this test's desk has the desk key and the right-hand door-closing button (the cab
// layout is not what is tested here).
constexpr POINTAPI chiave{620, 520};
constexpr POINTAPI chiudi_dx{660, 520};

// An information row's value, by its caption ("  <caption>   <value>"); NaN when not shown.
double riga(int voce) {
  const std::string c = testi(voce);
  for (const testo_scena& r : righe_informazioni()) {
    const auto k = r.testo.find(c);
    if (k != std::string::npos) return std::stod(r.testo.substr(k + c.size()));
  }
  return NAN;
}
double progressiva_letta() { return std::round(riga(124) * 1000); }  // "Progressiva km 79.092": m
double penalita_lette() { return riga(116); }                        // "Penalità di servizio  N"
// The speedometer needle as drawn, read to half a division of its dial (5 km/h).
double ago_letto() { return std::round(std::abs(velocita_disegnata) * 3.6 / 2.5) * 2.5; }

struct passo {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
};

// The frames from the press of E on: their length (ms), and the first one's.
struct ritmo {
  const char* nome;
  double quadro_ms, primo_ms;
  bool rapida;  // the first frame carries the valve to its emergency position
};

struct esito {
  bool frenato = false, fermo = false, sfrenato = false;
  double ago_massimo_da_fermo = 0;  // the needle while the chainage stood still for 3 s
  double fermo_da_s = 0;            // the longest time the chainage stood with the needle above 0
  double scossone = NAN;            // the stop's jolt, points (0: none scored)
  double penalita = NAN;            // the penalty row's rise from E to 2 s after the stop
  double valvola_minima = 10;
};

long quadri_da_frenata_ = 0;

esito guida(const ritmo& r) {
  esito e;
  CartellaProva cartella;
  EXPECT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"4212\"\r\n"));
  azzera_finestre_richieste();
  imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
    std::printf("finestra: %s\n", prompt.c_str());
    return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
  });

  tasto_tenuto coppia_su{COPPIA_SU}, coppia_giu{COPPIA_GIU}, frena{FRENO_FRENA}, sfrena{FRENO_SFRENA};
  tasto_tenuto accensione{ACCENSIONE}, chiusura_ir{IR_CHIUSURA};
  enum class modo { fermo, marcia, frenata, mani_ferme, sfrena } m = modo::fermo;
  double t0 = 0, t_frenata = 0, t_fermo = 0, penalita_prima = 0, scossone_prima = 0;
  auto porta_leva = [&](double l) {
    coppia_su.tieni(leva_coppia_manuale < l - 0.03);
    coppia_giu.tieni(leva_coppia_manuale > l + 0.03 || (l == 0 && leva_coppia_manuale > 0));
  };
  auto dopo = [&t0](double s) { return [&t0, s] { return ora_simulata >= t0 + s; }; };
  // The start-up as the TAF's drive tests make it, the doors worked at Prato, the departure.
  const std::vector<passo> copione = {
      {"righe", dopo(1), [] { batti(RIGA_PROGRESSIVA); }},
      {"riga penalita", dopo(0), [] { batti(RIGA_PENALITA); }},
      {"pannello", dopo(1), [] { batti(PANNELLO); }},
      {"bipolare", dopo(0.5), [] { batti(BIPOLARE); }},
      {"accensione", dopo(0.5), [&] { accensione.tieni(true); }},
      {"batterie inserite", [] { return batterie_inserite == 1; }, [&] {
         accensione.tieni(false);
         batti(PANNELLO);
       }},
      {"chiave", dopo(1), [] {
         Form_MouseDown(1, 0, chiave.x + 10, chiave.y + 10);
         Form_MouseUp(1, 0, chiave.x + 10, chiave.y + 10);
       }},
      {"fine sequenza", [] { return sequenza_accensione == 0 && chiave_banco == 1; }, [] { batti(PANTOGRAFO_T1); }},
      {"pantografo alzato", [] { return pantografo_1_alzato == 1; }, [&] { chiusura_ir.tieni(true); }},
      {"interruttore chiuso", [] { return ir_chiuso == 1; }, [&] {
         chiusura_ir.tieni(false);
         batti(GS);
         batti(FARI);
       }},
      {"banco pronto", [] { return stato_banco == 4; }, [] { batti(FRENO_A_MOLLA); }},
      {"porte a Prato", [] { return ora_simulata >= hms(7, 6, 30); }, [] { batti(PORTE_APRI_DX); }},
      {"chiusura porte", [] { return ora_simulata >= hms(7, 11, 20); }, [] {
         Form_MouseDown(1, 0, chiudi_dx.x + 5, chiudi_dx.y + 5);
         Form_MouseUp(1, 0, chiudi_dx.x + 5, chiudi_dx.y + 5);
       }},
      {"invertitore avanti", [] { return ora_simulata >= hms(7, 12, 0) && partenza_libera == 1 && porte_chiuse == 1; },
       [] { batti(INVERTITORE_AVANTI); }},
      {"partenza", dopo(1), [&] { m = modo::marcia; }},
  };

  size_t prossimo = 0;
  long quadri = 0;
  double progressiva_vista = NAN, vista_dal = 0, ferma_da = -1;
  static std::function<void(passo_corsa)> osserva;
  osserva = [&](passo_corsa p) {
    if (p == passo_corsa::avvio_finito) {
      t0 = ora_simulata;
      posizione_chiave_banco = chiave;
      posizione_pulsante_chiusura_porte_dx = chiudi_dx;
    }
    if (p == passo_corsa::pausa) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
    if (p != passo_corsa::attesa) return;
    ++quadri;
    rilascia_battuti();
    if (allarme_rs == 2 && rs_frenatura == 0) batti(RS_RICONOSCIMENTO);
    if (rs_frenatura == 2) batti(RS_RIARMO);
    const double km = progressiva_letta();
    double quadro_ms = kmh() == 0 ? 250 : 100;
    if (m == modo::marcia) {
      // About 58 km/h on the manual torque lever; traction off before the brake.
      if (kmh() < 55) porta_leva(0.6);
      if (kmh() > 57.5) porta_leva(0);
      if (km <= 79100 && kmh() > 50) {
        porta_leva(0);
        if (leva_coppia_manuale <= 0 && !coppia_giu.giu) {
          m = modo::frenata;
          t_frenata = ora_simulata;
          penalita_prima = penalita_lette();
          scossone_prima = penalita_arresto_brusco;
          frena.tieni(true);
          std::printf("  %s: E at km %.3f, %.1f km/h\n", r.nome, km / 1000, ago_letto());
        }
      }
    }
    if (m != modo::fermo && m != modo::marcia) {
      const double t = ora_simulata - t_frenata;
      e.valvola_minima = std::min(e.valvola_minima, pressione_rubinetto_freno);
      if (m == modo::frenata && t >= 1.1) {
        frena.tieni(false);
        m = modo::mani_ferme;
        e.frenato = true;
      }
      // The chainage as the row shows it: how long it has not moved, and what the needle
      // shows meanwhile.
      if (km != progressiva_vista) {
        progressiva_vista = km;
        vista_dal = ora_simulata;
      }
      const double ago = ago_letto();
      if (ora_simulata - vista_dal > 3) e.ago_massimo_da_fermo = std::max(e.ago_massimo_da_fermo, ago);
      if (ago > 0) e.fermo_da_s = std::max(e.fermo_da_s, ora_simulata - vista_dal);
      if (ago == 0 && ferma_da < 0 && m == modo::mani_ferme) ferma_da = ora_simulata;
      // Once the unit stands: the jolt the stop was scored at (the penalty row also takes,
      // half a second later, the distance from the stopping point).
      if (ferma_da >= 0 && std::isnan(e.scossone) && ora_simulata >= ferma_da + 2) {
        e.scossone = penalita_arresto_brusco == scossone_prima ? 0 : std::round(penalita_arresto_brusco);
        e.penalita = penalita_lette() - penalita_prima;
        e.fermo = true;
        t_fermo = ora_simulata;
      }
      if (m == modo::mani_ferme && e.fermo && ora_simulata >= t_fermo + 10) {
        m = modo::sfrena;
        sfrena.tieni(true);
      }
      if (m == modo::sfrena && pressione_rubinetto_freno >= 5.0) {
        sfrena.tieni(false);
        e.sfrenato = true;
        esci_scenario = 1;
        tipo_mezzo = "";
      }
      quadro_ms = quadri_da_frenata_++ == 0 && r.primo_ms > 0 ? r.primo_ms : r.quadro_ms;
    }
    while (prossimo < copione.size() && copione[prossimo].quando()) {
      copione[prossimo].fai();
      t0 = ora_simulata;
      ++prossimo;
    }
    orologio_prova_avanza(quadro_ms);
    if (ora_simulata > hms(7, 30, 0) || (m != modo::fermo && m != modo::marcia && ora_simulata > t_frenata + 120)) {
      esci_scenario = 1;
      tipo_mezzo = "";
    }
  };
  quadri_da_frenata_ = 0;
  osservatore_corsa = [](passo_corsa p) { osserva(p); };
  // The sound tick reads the tick counter dozens of times a frame: at the default millisecond a
  // read the frames would stretch.
  orologio_prova_passo_lettura(0.02);
  Form_Load();
  orologio_prova_passo_lettura(1);
  osservatore_corsa = nullptr;
  imposta_risposta_finestre(nullptr);
  std::printf("  %s: %ld frames, valve down to %.2f bar, jolt %.0f (penalty row +%.0f), needle at rest %.1f km/h, chainage still for "
              "%.1f s with the needle off 0\n",
              r.nome, quadri, e.valvola_minima, e.scossone, e.penalita, e.ago_massimo_da_fermo, e.fermo_da_s);
  return e;
}

TEST(FrenataBruscaTaf, AgoProgressivaEScossoneAdOgniRitmo) {
  const ritmo ritmi[] = {
      {"70 frames a second", 1000.0 / 70, 0, false},
      {"6 frames a second", 1000.0 / 6, 0, false},
      {"250 frames a second", 4, 0, false},
      {"one frame of 3 s, then 250 a second", 4, 3000, true},
  };
  for (const ritmo& r : ritmi) {
    const esito e = guida(r);
    EXPECT_TRUE(e.frenato && e.fermo && e.sfrenato) << r.nome;
    // A needle off 0 comes with a chainage that moves; a unit that stands shows 0.
    EXPECT_EQ(e.ago_massimo_da_fermo, 0) << r.nome;
    EXPECT_LT(e.fermo_da_s, 3) << r.nome;
    if (r.rapida) {
      // The valve at its emergency position: the stop of a full application, (0.7 × share of
      // braked mass + 0.85) × 255.5 kN over the unit's mass, some 0.9 m/s² above the 0.4 a
      // passenger bears.
      EXPECT_LT(e.valvola_minima, 2.85) << r.nome;
      EXPECT_NEAR(e.scossone, 55, 15) << r.nome;
    } else {
      // 1.1 s of E moves the valve by about 0.9 bar (a little more when the frame that sees
      // the key come up is a long one): a service application, whose stop scores at most a few
      // points as the brake force gathers in the last metres.
      EXPECT_GT(e.valvola_minima, 3.9) << r.nome;
      EXPECT_LT(e.valvola_minima, 4.3) << r.nome;
      EXPECT_LT(e.scossone, 15) << r.nome;
    }
  }
}

}  // namespace
}  // namespace vardomix::prova_frenata_brusca_taf
