// The TAF's own wave set: brake-pipe air (application, release, emergency exhaust), the
// pantograph, battery hum of the static converter and battery contactors, bipolar switch,
// reverser, main breaker, desk key and switches, lever detents, brake-valve notches, cab-
// signal key, alarm and switch-in discharge, lamp-test tone, sanding, the compressor cycling
// on and off, the safety valve, the two-tone horn and whistle, the first-raising compressor,
// the speed recorder, the carrier file of the motor synthesis, and the points and rail-joint
// recordings of every speed band. All synthesised from tones, filtered noise, struck
// resonances and envelopes; the line sounds of the same folder come from data/tools/suoni.
//
// Loops close without a click (noise is cross-faded over the seam, tones hold whole cycles);
// spliced start / loop / end pieces share the loop's timbre.
//
// Usage: strumento_suonitaf <program folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/tools/comune/giunzioni_scambi.h"
#include "data/tools/comune/pezzi_suono.h"
#include "data/tools/comune/sintesi.h"
#include "data/tools/comune/suoni_mezzo.h"

using namespace vardomix::sintesi;

namespace {

// The TAF's brake valve, pantograph, switches, horn and first-raising compressor sound as the
// shared sounds are made; its own machines follow.
const valori_mezzo taf;

// Axles of the double-deck unit behind the cab: the leading bogie (2.55 m wheelbase), the
// second bogie of the driving car, then the trailer's bogies, quieter and further away.
const double ruote_treno[][2] = {{0, 1.0},     {2.55, 0.92},  {17.7, 0.62},  {20.25, 0.58}, {26.4, 0.36},
                                 {28.95, 0.34}, {44.1, 0.22},  {46.65, 0.2},  {52.8, 0.14},  {55.35, 0.13},
                                 {70.5, 0.09},  {73.05, 0.08}};

// --- the TAF's own sounds ------------------------------------------------------------------

// The static converter feeding the battery and the auxiliaries: a modern IGBT converter's
// high switching whine over the hum of its 150 Hz transformer, and the cooling fan. Whole
// cycles of every tone in the 1 s loop.
segnale ronzio_batterie() {
  passa_banda ventola(700, 0.7), sibilo(3900, 2.0);
  segnale s = ciclo_rumore(1.0, 4901, [&](double x) { return ventola(x) + 0.35 * sibilo(x); });
  for (double& v : s) v *= 0.22;
  const double armoniche[][2] = {{150, 0.3}, {300, 0.22}, {450, 0.1}, {900, 0.06}, {2000, 0.12}, {4000, 0.16}, {6000, 0.05}};
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = istante(static_cast<int>(i));
    for (const auto& a : armoniche) s[i] += a[1] * std::sin(2 * pi * a[0] * t + a[0] / 900);
  }
  normalizza(s, 0.35);
  return s;
}

// The battery contactors: two relays and the converter's own contactor pulling in (or
// dropping out), a short rising (falling) whine of the converter starting (stopping).
segnale contattori_batterie(bool on) {
  segnale s(u(campioni(on ? 1.4 : 1.0)), 0.0);
  clac(s, 0.004, 0.7, 1.1, on ? 4910 : 4911);
  clac(s, 0.09, 0.45, 1.35, on ? 4912 : 4913);
  clac(s, on ? 0.31 : 0.2, 0.8, 0.9, on ? 4914 : 4915);
  const int a = campioni(on ? 0.33 : 0.05), n = campioni(0.9);
  double fase = 0;
  for (int i = 0; i < n && a + i < static_cast<int>(s.size()); ++i) {
    const double x = static_cast<double>(i) / n;
    const double f = on ? 1500 + 2500 * liscio(x) : 4000 - 2800 * x;
    const double g = on ? std::min(1.0, 4 * x) * (1 - x) : (1 - x) * (1 - x);
    fase += 2 * pi * f / frequenza;
    s[u(a + i)] += 0.12 * g * std::sin(fase);
  }
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.7);
  return s;
}

// The reverser drum turning (to a running direction or back to zero).
segnale invertitore(bool a_zero) {
  segnale s(u(campioni(0.7)), 0.0);
  sfiato(s, 0.0, 0.15, 0.12, 2800, a_zero ? 4920 : 4921);
  clac(s, 0.06, 0.9, a_zero ? 0.85 : 1.0, a_zero ? 4922 : 4923);
  clac(s, 0.2, 0.55, a_zero ? 0.8 : 0.95, a_zero ? 4924 : 4925);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.75);
  return s;
}

// The main breaker closing: the operating valve, the heavy contact and the latch.
segnale chiusura_ir() {
  segnale s(u(campioni(0.9)), 0.0);
  sfiato(s, 0.0, 0.12, 0.2, 2600, 4930);
  tonfo(s, 0.07, 1.0, 1.1, 4931);
  clac(s, 0.072, 0.9, 0.85, 4932);
  scatto(s, 0.16, 0.4, 0.9, 4933);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.85);
  return s;
}

// The lamp-test buzzer of the desk: a 1050 Hz square-ish tone (whole cycles in 1 s).
segnale suono_test() {
  segnale s(u(campioni(1.0)), 0.0);
  for (size_t i = 0; i < s.size(); ++i) s[i] = quadra(2 * pi * 1050 * istante(static_cast<int>(i)));
  normalizza(s, 0.35);
  return s;
}

// The main compressor's contactor and the start (or stop) of the screw compressor: the motor
// runs up (or down) and, when stopping, the unloader vents.
segnale compressore_on_off() {
  segnale s(u(campioni(2.4)), 0.0);
  clac(s, 0.004, 0.8, 1.0, 4940);
  const int a = campioni(0.02), n = campioni(1.6);
  double fase = 0;
  rumore_bianco r(4941);
  passa_banda aria(1300, 0.8);
  for (int i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / n;
    const double f = 50 + 98 * liscio(std::min(1.0, 2 * x));
    fase += 2 * pi * f / frequenza;
    const double g = std::min(1.0, 6 * x) * (1 - x * x);
    s[u(a + i)] += g * (0.35 * std::sin(fase) + 0.2 * std::sin(2 * fase + 0.3) + 0.12 * std::sin(6 * fase) +
                        0.25 * aria(r()));
  }
  sfiato(s, 1.5, 0.85, 0.5, 2200, 4942);
  sfuma_estremi(s, 0.003);
  normalizza(s, 0.7);
  return s;
}

// A detent of a handle: the ball dropping into its notch, with the handle's ring.
segnale scatto_leva(double tono, double forza, uint64_t seme) {
  segnale s(u(campioni(0.2)), 0.0);
  scatto(s, 0.002, forza, tono, seme);
  aggiungi_colpo(s, campioni(0.002), 420 * tono, 0.35 * forza, 0.025, false, 0.0006);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.5 * forza);
  return s;
}

// The brake valve's notch: the detent and a small puff of the relay valve.
segnale tacca_rubinetto() {
  segnale s = scatto_leva(0.75, 1.0, 4950);
  sfiato(s, 0.005, 0.12, 0.12, 3300, 4951);
  normalizza(s, 0.5);
  return s;
}

// Switch-in of the cab signalling: the brake pipe vented briefly through the electro-valve,
// a few seconds of falling hiss.
segnale scarica_rs_taf() {
  segnale s(u(campioni(3.0)), 0.0);
  scatto(s, 0.0, 0.5, 0.85, 4960);
  sfiato(s, 0.03, 2.9, 0.55, 2400, 4961);
  sfuma_estremi(s);
  normalizza(s, 0.55);
  return s;
}

// --- writing -----------------------------------------------------------------------------------

int errori = 0;

void scrivi(const std::filesystem::path& cartella, const std::string& nome, const segnale& s) {
  scrivi_wav_del_set(cartella / (nome + ".wav"), s, errori);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <cartella del programma>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path suoni = std::filesystem::path(argv[1]) / "Taf" / "suoni";
  const auto nel_set = [&](const std::string& nome, const segnale& s) { scrivi(suoni, nome, s); };

  scrivi(suoni, "Taf_tachigrafo", tachigrafo(taf));
  scrivi(suoni, "Taf_freno", freno(taf));
  scrivi(suoni, "Taf_sfreno", sfreno(taf));
  scrivi(suoni, "Taf_rapida", rapida(taf));
  scrivi(suoni, "Taf_pantografo1_on", pantografo_su(2.6, 4970));
  scrivi(suoni, "Taf_pantografo1_off", pantografo_giu(0.8, 4971));
  scrivi(suoni, "Taf_fondo_batterie_on", ronzio_batterie());
  scrivi(suoni, "Taf_batterie_off", contattori_batterie(false));
  scrivi(suoni, "Taf_batterie_on", contattori_batterie(true));
  scrivi(suoni, "Taf_bipolare_off", bipolare(taf));
  {
    segnale on = bipolare(taf);
    std::reverse(on.begin(), on.begin() + static_cast<long>(campioni(0.05)));  // the lever thrown the other way
    scrivi(suoni, "Taf_bipolare_on", on);
  }
  scrivi(suoni, "Taf_invertitore_a_zero", invertitore(true));
  scrivi(suoni, "Taf_invertitore_avanti_indietro", invertitore(false));
  // The motor sound is synthesised into this buffer while it plays: the file only gives it
  // 1.5 s of 16-bit mono room, and holds silence.
  scrivi(suoni, "Taf_Motori", segnale(u(campioni(1.5)), 0.0));
  scrivi(suoni, "Taf_ir_chiusura", chiusura_ir());
  scrivi(suoni, "Taf_ir_apertura", apertura_ir(taf));
  scrivi(suoni, "Taf_suono_test", suono_test());
  scrivi(suoni, "Taf_sabbia", sabbia(taf));
  scrivi(suoni, "Taf_rs_chiave_on", chiave(true, 1.3, 4972));
  scrivi(suoni, "Taf_rs_chiave_off", chiave(false, 1.3, 4973));
  scrivi(suoni, "Taf_rs", allarme_rs(taf));
  scrivi(suoni, "Taf_rsins", scarica_rs_taf());
  scrivi(suoni, "Taf_int_on_banco", interruttore(true, taf));
  scrivi(suoni, "Taf_int_off_banco", interruttore(false, taf));
  {
    segnale on(u(campioni(0.2)), 0.0), off(u(campioni(0.2)), 0.0);
    scatto(on, 0.002, 1.0, 1.45, 4974);
    scatto(off, 0.002, 1.0, 1.25, 4975);
    sfuma_estremi(on, 0.002);
    sfuma_estremi(off, 0.002);
    normalizza(on, 0.5);
    normalizza(off, 0.5);
    scrivi(suoni, "Taf_int_on", on);
    scrivi(suoni, "Taf_int_off", off);
  }
  scrivi(suoni, "Taf_chiave_banco_off", chiave(false, 1.0, 4976));
  scrivi(suoni, "Taf_chiave_banco_on", chiave(true, 1.0, 4977));

  // The two-tone horn: the whistle button sounds the high note, the horn button the low one
  // (22050 / 45 = 490 Hz, 22050 / 57 ≈ 387 Hz).
  const pezzi alto = tromba(45, 490, 1.15, 4980);
  scrivi_pezzi("Taf_fi", alto, nel_set);
  scrivi(suoni, "Taf_fis_bp", fischio_bassa_pressione(45, taf));
  const pezzi basso = tromba(57, 387, 0.95, 4981);
  scrivi_pezzi("Taf_tr", basso, nel_set);

  const pezzi cpa = compressore_pa(taf);
  scrivi_pezzi("Taf_comp_pa", cpa, nel_set);
  scrivi(suoni, "Taf_compressore_on_off", compressore_on_off());
  scrivi(suoni, "Taf_valvola_sp", valvola_sicurezza(taf));
  scrivi(suoni, "Taf_pioggia", pioggia(taf));

  scrivi(suoni, "Taf_rubinetto_freno_fe", tacca_rubinetto());
  scrivi(suoni, "Taf_lcm_a", scatto_leva(1.0, 0.9, 4990));
  scrivi(suoni, "Taf_lcm_b", scatto_leva(0.88, 1.0, 4991));
  scrivi(suoni, "Taf_lca_a", scatto_leva(1.05, 0.8, 4992));
  scrivi(suoni, "Taf_lca_b", scatto_leva(0.92, 0.9, 4993));
  scrivi(suoni, "Taf_lv_neutra", scatto_leva(0.8, 1.0, 4994));
  scrivi(suoni, "Taf_lv_incrementa_decrementa", scatto_leva(1.15, 0.7, 4995));

  for (int n = 1; n <= 3; ++n)
    scrivi_bande(n, ruote_treno, [&](const std::string& nome, const segnale& s) { nel_set("Taf_" + nome, s); });
  return errori == 0 ? 0 : 1;
}
