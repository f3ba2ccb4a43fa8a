#pragma once
// The manual's E.444R driver on the second line, at a person's pace: the regional 6231 from
// Borgonuovo Scalo to the terminus of Roccalta. Besides what the E.444R's drives share (the
// texts on the view, the speedometer, the brake gauges) he reads the desk's RS panel (RIC,
// PRE), the notch display, the COMB. lever and the IR AP lamp, and acts a reaction time
// (VARDOMIX_REAZIONE_S) after each cue; a held key is let go at its reading.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/integrazione/leggimi_e444r.h"
#include "tests/integrazione/leggimi_valutazione.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/tastiera_e444r.h"

namespace vardomix::leggimi_e444r_seconda_linea {
namespace {
using namespace leggimi_e444r;
using leggimi_valutazione::reazione;

// The installed key file 444r/tasti_444r.txt (shift bits: 1 Shift, 2 Ctrl).
constexpr tasto_guida PRERICONOSCI{32, 1};  // (16) Shift+Space: cab signal pre-acknowledge
constexpr tasto_guida APRI_IR{79, 0};       // (39) O: open the main breaker
constexpr tasto_guida CHIUDI_IR{73, 0};     // (40) I: close the main breaker, held
constexpr tasto_guida T1{49, 0};            // (34) 1: pantograph switch T1
constexpr tasto_guida T2{50, 0};            // (35) 2: pantograph switch T2
constexpr tasto_guida GS{51, 0};            // (36) 3: switch GS
constexpr tasto_guida REC{54, 0};           // (38) 6: REC
constexpr tasto_guida PANNELLO{77, 0};      // (43) M: further-controls panel
constexpr tasto_guida BATTERIE{66, 0};      // (44) B: battery switch, panel open
constexpr tasto_guida FRENO_A_MANO{76, 0};  // (46) L: hand brake, panel open
constexpr tasto_guida INV_ZERO{78, 0};      // (20) N: reverser to 0
constexpr tasto_guida RS_MODO_0{48, 2};     // (11) Ctrl+0: cab signal off

// The desk as the driver reads it.
bool lampada_ric() { return rs_spia_riconoscimento_disegnata == 1; }     // RIC, yellow, RS panel
bool lampada_pre() { return rs_spia_prericonoscimento_disegnata == 1; }  // PRE, beside RIC
bool lampada_ir_ap() { return ir_chiuso_disegnato == 0; }                // IR AP, red
bool leva_comb_a_0() { return leva_combinazione <= 0; }                   // COMB. lever at 0
bool leva_inv_in_av() { return leva_invertitore >= 1; }                   // INV. lever at AV
int tacca_sul_display() { return trazione_inserita == 1 ? tacca : 0; }    // the notch digits
bool valvola_in_marcia() { return pressione_rubinetto_freno >= 5.09; }   // needle past the 5 mark
double manometro_condotta() { return pressione_condotta; }                // brake pipe gauge, bar
double volante_freno_a_mano() { return freno_a_mano; }                     // hand-brake wheel, 0 off to 1 on
bool lampada_rec() { return spia_rec == 1; }                               // REC, green
// The pantograph switches T1 and T2 that are on, turned off; the pantographs seen down.
void pantografi_giu() {
  if (interruttore_t1 == 1) batti(T1);
  if (interruttore_t2 == 1) batti(T2);
}
bool pantografi_abbassati() { return pantografo_1_alzato == 0 && pantografo_2_alzato == 0; }
bool riga_accesa(int voce) {
  const std::string c = testi(voce);
  for (const testo_scena& r : righe_informazioni())
    if (r.testo.find(c) != std::string::npos) return true;
  return false;
}
double riga_velocita_linea() { return riga_informazioni(122); }

// One step: it waits for `quando` (what the driver sees) and acts a reaction time later; a
// step `alla_lettura` is a held key let go at its reading, or a note of the drive itself.
struct passo_sl {
  std::string nome;
  std::function<bool()> quando;
  std::function<void()> fai;
  bool alla_lettura = false;
};

struct autista_seconda_linea {
  std::vector<passo_sl> passi;
  double t0 = 0;
  int fermate = 0;
  std::vector<double> scarti;  // the stop-distance row at each stop
  bool frenatura = false, fino = false;
  double obiettivo = 0;  // brake-valve pressure the driver holds E / D towards; 0: none
  tasto_tenuto E{TASTO_E}, D{TASTO_D}, su{FRECCIA_SU}, giu{FRECCIA_GIU}, chiudi{CHIUDI_IR};
  bool lento = false;      // hands still, cruising: coarse frames
  bool in_attesa = false;  // standing for the dwell
  bool tieni_sotto = false;
  double tetto = 1e9;  // a limit the manual gives over a stretch, besides the rows
  double discesa = 0;  // down a fall, the limit held with the light brake: on 2 below, off 6 below
  double km_tacca_1 = 0;
  double ora_fine = 0;
  double prossima_stampa = 0;
  leggimi_valutazione::registro_valutazione registro;
  reazione r_passo, r_rs, r_f1, r_f3, r_piu, r_meno, r_fino;

  // A cue that must still hold when the hand acts.
  bool su_spunto(reazione& r, bool visto) {
    if (!visto) {
      r.azzera();
      return false;
    }
    return r.pronto(true, adesso());
  }
  void aggiungi(passo_sl p) { passi.push_back(std::move(p)); }
  void nota(const std::string& nome, std::function<bool()> quando, std::function<void()> fai = [] {}) {
    aggiungi({nome, std::move(quando), std::move(fai), true});
  }
  void valvola(double p) { obiettivo = p; }
  bool valvola_ferma() const { return obiettivo == 0; }
  static std::function<bool()> al_km(double km) {
    return [km] { return progressiva_mostrata() >= km - 1e-9; };
  }

  // The four rows, each key only for a row not showing.
  void righe() {
    struct riga { tasto_guida tasto; int voce; };
    std::function<bool()> spunto = [] { return true; };
    for (const riga k : {riga{CTRL_F6, 116}, riga{CTRL_F8, 120}, riga{CTRL_F9, 122}, riga{CTRL_F10, 124}}) {
      aggiungi({"riga " + std::to_string(k.voce), spunto, [k] {
                  if (!riga_accesa(k.voce)) batti(k.tasto);
                }});
      spunto = [k] { return riga_accesa(k.voce); };
    }
    nota("righe mostrate", spunto, [this] { in_attesa = true; });
  }
  void partenza_consentita(const std::string& stazione) {
    aggiungi({"partenza consentita a " + stazione, [] { return partenza_consentita_mostrata(); }, [this] {
                in_attesa = false;
                frenatura = fino = false;
              }});
  }
  // Away on notch 1; REGOL. A to 650 50 m on (or once `su_quando` shows, REGOL. A left at
  // 300 till then); below the rows from then on (from notch 1 with `su_quando`).
  // `piano`: under a limit below 40 km/h, without the cruising note at 40.
  void avvio(bool dopo_fermata, std::function<bool()> su_quando = nullptr, bool piano = false) {
    if (dopo_fermata) {
      aggiungi({"giu: REGOL. A a 300", [] { return true; }, [this] { giu.tieni(true); }});
      aggiungi({"REGOL. A a 300", [] { return corrente_regolazione <= 300; }, [this] { giu.tieni(false); }, true});
      aggiungi({"D: rubinetto in marcia", [] { return corrente_regolazione <= 300; }, [this] { valvola(5.1); }});
      aggiungi({"F3", [this] { return valvola_ferma() && valvola_in_marcia(); }, [] { batti(TASTO_F3); }});
    } else {
      aggiungi({"invertitore avanti", [] { return true; }, [] { batti(CTRL_SU); }});
      aggiungi({"F3", [] { return leva_inv_in_av(); }, [] { batti(TASTO_F3); }});
    }
    nota("tacca 1", [] { return tacca_sul_display() == 1; }, [this, su_quando] {
      km_tacca_1 = progressiva_mostrata();
      if (su_quando) tieni_sotto = true;
    });
    if (su_quando)
      aggiungi({"su", su_quando, [this] { su.tieni(true); }});
    else
      aggiungi({"50 m: su", [this] { return progressiva_mostrata() - km_tacca_1 >= 0.050 - 1e-9; },
                [this] { su.tieni(true); }});
    aggiungi({"REGOL. A a 650", [] { return corrente_regolazione >= 650; }, [this] {
                su.tieni(false);
                tieni_sotto = true;
              }, true});
    if (!piano) nota("40 km/h", [] { return kmh() >= 40; }, [this] { lento = true; });
  }
  // From a chainage on, below `kmh` as well as below the rows, up to the next braking.
  void sotto_da(double km, double kmh_tetto) {
    nota("km " + std::to_string(km) + ": sotto " + std::to_string(int(kmh_tetto)), al_km(km),
         [this, kmh_tetto] { tetto = kmh_tetto; });
  }
  // From `km_da` to `km_a`, down a fall, the light brake to hold `kmh_limite`.
  void freno_in_discesa(double km_da, double km_a, double kmh_limite) {
    nota("km " + std::to_string(km_da) + ": discesa", al_km(km_da), [this, kmh_limite] { discesa = kmh_limite; });
    aggiungi({"km " + std::to_string(km_a) + ": fine discesa", al_km(km_a), [this] {
                discesa = 0;
                if (pressione_rubinetto_freno < 5.0) valvola(5.1);
              }});
  }
  // The pre-acknowledgement at a chainage, with PRE lit.
  void prericonoscimento(double km) {
    aggiungi({"km " + std::to_string(km) + ", PRE accesa: Maiusc+Spazio", [km] { return al_km(km)() && lampada_pre(); },
              [] { batti(PRERICONOSCI); }});
  }
  // The neutral section: F1 at the board, O with the COMB. lever at 0, I held past it until
  // IR AP goes out, then F3.
  void tratto_neutro(double km_tabella, double km_chiusura) {
    aggiungi({"tabella: F1", al_km(km_tabella), [this] {
                tieni_sotto = false;
                lento = false;
                batti(TASTO_F1);
              }});
    aggiungi({"COMB. a 0: O", [] { return leva_comb_a_0(); }, [] { batti(APRI_IR); }});
    aggiungi({"km chiusura: I", al_km(km_chiusura), [this] { chiudi.tieni(true); }});
    aggiungi({"IR AP spenta", [] { return !lampada_ir_ap(); }, [this] { chiudi.tieni(false); }, true});
    aggiungi({"F3", [] { return true; }, [this] {
                batti(TASTO_F3);
                tieni_sotto = true;
              }});
  }
  // Braking for a stop: F1 and E to 4.6 at `km`, the table from the stop-distance row; `km`
  // 0: E to 4.6 when the row appears. Stopped, E to 4.5.
  void frenata(const std::string& stazione, double km, int numero, bool ultima = false) {
    auto inizio = [this] {
      lento = false;
      tieni_sotto = false;
      tetto = 1e9;
    };
    if (km > 0) {
      aggiungi({"km " + std::to_string(km) + " per " + stazione + ": F1 ed E", al_km(km), [this, inizio] {
                  inizio();
                  batti(TASTO_F1);
                  valvola(4.6);
                }});
      nota("riga del punto di fermata", [] { return punto_fermata_mostrato() < 1e8; }, [this] { frenatura = true; });
    } else {
      aggiungi({"riga del punto di fermata per " + stazione + ": F1", [] { return punto_fermata_mostrato() < 1e8; },
                [this, inizio] {
                  inizio();
                  batti(TASTO_F1);
                  frenatura = true;
                }});
    }
    aggiungi({"fermo a " + stazione, [] { return kmh() == 0; }, [this, stazione, numero, ultima] {
                // At the terminus the evaluation follows: the texts drawn are kept from here.
                if (ultima) registro.avvia();
                frenatura = fino = false;
                in_attesa = true;
                valvola(4.5);
                const double d = punto_fermata_mostrato();
                std::printf("fermata %d a %s: punto di fermata m %.0f alle %.0f s\n", numero, stazione.c_str(), d, adesso());
                scarti.push_back(d);
                EXPECT_LE(std::abs(d), 10) << stazione;
                if (std::abs(d) <= 10) ++fermate;
              }, true});
    if (!ultima) nota("attendere la partenza a " + stazione, [] { return attendere_mostrato(); });
  }

  // At the terminus, the locomotive stabled for the day: REC off, the brake valve to 3.4 bar
  // and the pipe down to it, GS and the raised pantograph's switch off, the hand brake wound
  // on, the batteries off, the panel closed.
  void stazionamento() {
    aggiungi({"6: REC spento", [] { return kmh() == 0; }, [] { batti(REC); }});
    aggiungi({"E: rubinetto a 3,4 bar", [] { return !lampada_rec(); }, [this] { valvola(3.4); }});
    aggiungi({"condotta a 3,5 bar: 3 (GS)", [this] { return valvola_ferma() && manometro_condotta() <= 3.5; },
              [] { batti(GS); }});
    aggiungi({"2 (T2) o 1 (T1)", [] { return true; }, [] { pantografi_giu(); }});
    aggiungi({"M: pannello", [] { return pantografi_abbassati(); }, [] { batti(PANNELLO); }});
    aggiungi({"L: freno a mano", [] { return true; }, [] { batti(FRENO_A_MANO); }});
    aggiungi({"B: batterie", [] { return volante_freno_a_mano() >= 0.95; }, [] { batti(BATTERIE); }});
    aggiungi({"M: pannello chiuso", [] { return true; }, [] { batti(PANNELLO); }});
  }
  // At the terminus, the cab left for the other end: REC off, reverser to 0, the brake valve
  // to the emergency stop and the pipe empty, the cab signal off, GS and the raised pantograph's
  // switch off, the desk key
  // taken out (a click on it); the batteries stay on for the other cab.
  void cambio_banco() {
    aggiungi({"6: REC spento", [] { return kmh() == 0; }, [] { batti(REC); }});
    aggiungi({"N: invertitore a 0", [] { return !lampada_rec(); }, [] { batti(INV_ZERO); }});
    aggiungi({"E: rubinetto in rapida", [] { return !leva_inv_in_av(); }, [this] { valvola(2.75); }});
    aggiungi({"condotta vuota: Ctrl+0", [this] { return valvola_ferma() && manometro_condotta() <= 0.1; },
              [] { batti(RS_MODO_0); }});
    aggiungi({"3 (GS)", [] { return true; }, [] { batti(GS); }});
    aggiungi({"2 (T2) o 1 (T1)", [] { return true; }, [] { pantografi_giu(); }});
    aggiungi({"clic sulla chiave del banco", [] { return pantografi_abbassati(); }, [] {
                e444r_mouse_premuto(1, 0, float(posizione_chiave_banco.x + 8), float(posizione_chiave_banco.y + 8));
                e444r_mouse_rilasciato(1, 0, 0, 0);
              }});
  }

  void sorveglia() const {
    static int codice = -3, ric = -3, pre = -3, ap = -3, ammessa = -3, linea = -3;
    const int a = static_cast<int>(std::lround(velocita_ammessa_mostrata())), l = static_cast<int>(riga_velocita_linea());
    if (ammessa != a || linea != l) {
      std::printf("  righe: ammessa %d linea %d a km %.3f (%.1f m) %.1f km/h\n", a, l, progressiva_mostrata(), posizione_treno,
                  kmh());
      ammessa = a;
      linea = l;
    }
    if (codice != codice_rs_visualizzato || ric != rs_spia_riconoscimento_disegnata ||
        pre != rs_spia_prericonoscimento_disegnata || ap != (lampada_ir_ap() ? 1 : 0)) {
      std::printf("  banco: codice %d RIC %d PRE %d IR AP %d a km %.3f %.1f km/h\n", codice_rs_visualizzato,
                  rs_spia_riconoscimento_disegnata, rs_spia_prericonoscimento_disegnata, lampada_ir_ap() ? 1 : 0,
                  progressiva_mostrata(), kmh());
      codice = codice_rs_visualizzato;
      ric = rs_spia_riconoscimento_disegnata;
      pre = rs_spia_prericonoscimento_disegnata;
      ap = lampada_ir_ap() ? 1 : 0;
    }
  }

  void ogni_quadro() {
    sorveglia();
    rilascia_battuti();
    if (su_spunto(r_rs, lampada_ric())) {
      batti(SPAZIO);
      r_rs.azzera();
    }
    if (tieni_sotto && valvola_ferma()) {
      const double limite = std::min({velocita_ammessa_mostrata(), riga_velocita_linea(), tetto});
      if (su_spunto(r_f1, kmh() >= limite - 5 && combinazione_richiesta != 0)) batti(TASTO_F1);
      if (su_spunto(r_f3, kmh() < limite - 15 && combinazione_richiesta == 0)) batti(TASTO_F3);
    }
    if (discesa > 0 && valvola_ferma()) {
      if (su_spunto(r_piu, kmh() >= discesa - 2 && pressione_rubinetto_freno > 5.0)) valvola(4.8);
      if (su_spunto(r_meno, kmh() <= discesa - 6 && pressione_rubinetto_freno < 5.0)) valvola(5.1);
    }
    if (frenatura && !fino && valvola_ferma()) {
      const double d = punto_fermata_mostrato(), v = kmh(), p = pressione_rubinetto_freno;
      if (adesso() >= prossima_stampa) {
        prossima_stampa = adesso() + 1;
        std::printf("   freno d %.0f v %.1f tab %.1f rub %.2f cond %.2f\n", d, v, velocita_tabella(d), p, pressione_condotta);
      }
      // Faster than the table, the firm brake (4.6 bar); slower, the light one (4.8 bar): this
      // light train brakes hard at low speed. Below 10 km/h the light one to the stop.
      if (su_spunto(r_fino, v < 10)) {
        fino = true;
        if (p < 4.78) valvola(4.8);
      } else if (su_spunto(r_piu, v > velocita_tabella(d) - (p > 5.0 ? 5 : 0) && p > 4.7)) {
        // Running in under the table, brakes off: the application within 5 km/h of it.
        valvola(4.6);
      } else if (su_spunto(r_meno, v < velocita_tabella(d) && p < 4.7)) {
        valvola(4.8);
      }
    }
    if (obiettivo > 0) {
      const double p = pressione_rubinetto_freno;
      E.tieni(p > obiettivo + 0.02);
      D.tieni(p < obiettivo - 0.02);
      if (!E.giu && !D.giu) obiettivo = 0;
    }
  }

  void stampa_passo(const std::string& nome) const {
    std::printf("%-40s %8.1f s km %.3f %5.1f km/h rub %.2f cond %.2f RS %d tacca %d pen %.1f err %.2f cpu %.1f\n",
                nome.c_str(), adesso(), progressiva_mostrata(), kmh(), pressione_rubinetto_freno, pressione_condotta,
                codice_rs_visualizzato, tacca, penalita_servizio, errori_conduzione,
                std::clock() / double(CLOCKS_PER_SEC));
  }

  // Runs the program with the steps; returns once the evaluation has been drawn (or the run
  // ended otherwise). `ogni`, when given, watches every frame beside the steps.
  void guida() { guida_con(nullptr); }
  void guida_con(std::function<void()> ogni) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    size_t prossimo = 0;
    static std::function<void(passo_corsa)> osserva;
    osserva = [&](passo_corsa p) {
      if (p == passo_corsa::avvio_finito) t0 = adesso();
      if (p == passo_corsa::pausa) {
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
      }
      if (p != passo_corsa::attesa) return;
      registro.sfoltisci();
      ogni_quadro();
      if (ogni) ogni();
      while (prossimo < passi.size()) {
        const passo_sl& passo = passi[prossimo];
        const bool visto = passo.quando();
        if (!(passo.alla_lettura ? visto : r_passo.pronto(visto, adesso()))) break;
        passo.fai();
        r_passo.azzera();
        if (!passo.nome.empty()) stampa_passo(passo.nome);
        t0 = adesso();
        ++prossimo;
      }
      static double pen = 0, err = 0;
      if (penalita_servizio != pen || errori_conduzione != err) {
        std::printf("  penalita %.1f errori %.2f a km %.3f %.1f km/h\n", penalita_servizio, errori_conduzione,
                    progressiva_mostrata(), kmh());
        pen = penalita_servizio;
        err = errori_conduzione;
      }
      // 70 frames a second wherever the hands work or the notches move; cruising, 4; standing
      // for the dwell, 10.
      static int tacca_vista = -1;
      static double ora_tacca = -100;
      if (tacca != tacca_vista) {
        tacca_vista = tacca;
        ora_tacca = adesso();
      }
      const bool tacche_in_moto = adesso() - ora_tacca < 2;
      const bool mani_ferme = valvola_ferma() && !su.giu && !giu.giu && !chiudi.giu;
      const bool fermo_in_attesa = kmh() == 0 && in_attesa && mani_ferme;
      orologio_prova_avanza(lento && mani_ferme && !tacche_in_moto ? 250 : fermo_in_attesa ? 100 : quadro_ms);
      if (registro.disegnata() || adesso() > ora_fine) {
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
      }
    };
    osservatore_corsa = [](passo_corsa p) { osserva(p); };
    Form_Load();
    EXPECT_EQ(prossimo, passi.size()) << "stuck at: " << (prossimo < passi.size() ? passi[prossimo].nome : "");
  }
};

}  // namespace
}  // namespace vardomix::leggimi_e444r_seconda_linea
