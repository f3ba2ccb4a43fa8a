// The ALe 642's own wave set: brake-pipe air, pantographs, the traction contactors of the
// camshaft-less motor circuit (switching in, intermediate steps, switching out, electric
// brake), the main breaker, the static converter (start, load / no-load loops, load changes,
// run-down, for the converter, the pilot converter and the emergency set), the compressor's
// contactors, desk switches, key and selectors, the master-controller and reverser clicks,
// the straight-air brake handle, cab-signal key, alarm and switch-in discharge, the hand brake,
// the safety valve, the two-tone horn (start / loop / end pieces), the first-raising
// compressor, rain, the speed recorder and the carrier file of the motor synthesis. All
// synthesised: tones, filtered noise, struck resonances and envelopes.
//
// Seams: every loop closes without a click (noise is cross-faded over the seam, tones hold
// whole cycles). A start piece ends on the samples that precede its loop's first sample; the
// start and end pieces are the loop itself read at a varying rate, so they share its timbre.
//
// Usage: strumento_suoni642 <program folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/tools/comune/pezzi_suono.h"
#include "data/tools/comune/sintesi.h"
#include "data/tools/comune/suoni_mezzo.h"

using namespace vardomix::sintesi;

namespace {

// The ALe 642's brake valve, pantographs, switches, cab signals, horn and first-raising
// compressor sound as the shared sounds are made; its own machines follow.
const valori_mezzo ale642;

// --- the ALe 642's traction contactors and breaker ---------------------------------------------

// A group of line contactors closing one after the other, `colpi` armatures `passo` s apart.
segnale contattori(int colpi, double passo, double forza, double tono, uint64_t seme) {
  segnale s(u(campioni(0.25 + colpi * passo)), 0.0);
  for (int k = 0; k < colpi; ++k) clac(s, 0.004 + k * passo, forza * (1 - 0.08 * k), tono * (1 + 0.03 * (k % 3)), seme + k);
  sfuma_estremi(s);
  normalizza(s, 0.8 * forza);
  return s;
}

// Contactors opening under current: the armatures drop and the arcs blow out in the chutes.
segnale contattori_aperti(int colpi, double passo, uint64_t seme) {
  segnale s(u(campioni(0.45 + colpi * passo)), 0.0);
  for (int k = 0; k < colpi; ++k) {
    clac(s, 0.004 + k * passo, 0.8, 0.9, seme + 2 * k);
    arco(s, 0.006 + k * passo, 0.5, 0.05, seme + 2 * k + 1);
  }
  sfuma_estremi(s);
  normalizza(s, 0.75);
  return s;
}

// The main breaker's closing: the operating air cylinder's puff and the heavy contact.
segnale chiusura_ir(double aria, double colpo, uint64_t seme) {
  segnale s(u(campioni(0.7)), 0.0);
  if (aria > 0) sfiato(s, 0.0, 0.3, aria, 1900, seme);
  tonfo(s, 0.12, colpo, 1.1, seme + 1);
  clac(s, 0.125, 0.7 * colpo, 0.8, seme + 2);
  sfuma_estremi(s);
  normalizza(s, 0.85);
  return s;
}

// --- the static converter ---------------------------------------------------------------------

// A converter loop of 1 s: its switching whine at `fondamentale` Hz (whole cycles in the
// loop) with harmonics, the transformer's 100 Hz hum and its cooling fan. `carico` 0 … 1
// deepens the hum and roughens the whine as the load draws current.
segnale ciclo_convertitore(double fondamentale, double carico, double ventilazione, uint64_t seme) {
  passa_banda ventola(850, 0.7);
  passa_basso cupo(300);
  segnale s = ciclo_rumore(1.0, seme, [&](double x) { return ventola(x) + 0.6 * cupo(x); });
  for (double& v : s) v *= ventilazione;
  const double f0 = std::round(fondamentale);
  const double armoniche[][2] = {{1, 0.35}, {2, 0.12}, {3, 0.18}, {4, 0.05}, {5, 0.07}};
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = istante(static_cast<int>(i));
    double v = (0.2 + 0.35 * carico) * std::sin(2 * pi * 100 * t) + (0.08 + 0.2 * carico) * std::sin(2 * pi * 300 * t + 0.4);
    for (const auto& a : armoniche) v += a[1] * (1 + 0.5 * carico * (a[0] > 2)) * std::sin(2 * pi * f0 * a[0] * t + a[0]);
    s[i] += v;
  }
  normalizza(s, 0.32 + 0.1 * carico);
  return s;
}

// A converter spinning up: the loop read from a tenth of its pitch, about 2.5 s.
segnale avvio_convertitore(const segnale& ciclo, uint64_t seme) {
  const int m = campioni(2.5);
  segnale s = avviamento(
      ciclo, m, [m](int j) { return 0.1 + 0.9 * liscio(static_cast<double>(j) / (0.9 * m)); },
      [m](int j) { return 0.15 + 0.85 * liscio(static_cast<double>(j) / (0.6 * m)); });
  clac(s, 0.003, 0.5, 1.0, seme);  // its contactor
  return s;
}

// Running down: the pitch sags to nothing over `secondi`, the hum dies first.
segnale arresto_convertitore(const segnale& ciclo, double secondi, uint64_t seme) {
  const int f = campioni(secondi);
  segnale s = arresto(
      ciclo, 0, f, [f](int j) { return std::max(0.02, std::pow(1 - static_cast<double>(j) / f, 1.6)); },
      [f](int j) { return std::pow(std::max(0.0, 1 - static_cast<double>(j) / f), 1.2); });
  segnale colpo(s.size(), 0.0);
  clac(colpo, 0.002, 0.45, 0.9, seme);
  for (size_t i = 0; i < s.size(); ++i) s[i] += colpo[i];
  return s;
}

// A change of load: the loop read through a short dip (loading) or rise (unloading) of pitch.
segnale cambio_carico(const segnale& ciclo, double profondita) {
  const int m = campioni(0.8);
  return arresto(
      ciclo, 0, m, [m, profondita](int j) { return 1 - profondita * std::sin(pi * j / m); }, [](int) { return 1.0; });
}

// --- desk, handles, cab ---------------------------------------------------------------------

// A lever detent: a sprung ball dropping into its notch, with the lever's knock.
segnale tacca(double tono, double forza, uint64_t seme) {
  segnale s(u(campioni(0.18)), 0.0);
  scatto(s, 0.002, 0.6 * forza, tono, seme);
  tonfo(s, 0.004, 0.25 * forza, 2.2 * tono, seme + 1);
  sfuma_estremi(s);
  normalizza(s, 0.55 * forza);
  return s;
}

// A rotary selector: two or three clicks of its cam as it passes the positions.
segnale selettore(int scatti, double tono, uint64_t seme) {
  segnale s(u(campioni(0.12 + 0.06 * scatti)), 0.0);
  for (int k = 0; k < scatti; ++k) scatto(s, 0.003 + 0.06 * k, 0.7, tono * (1 + 0.05 * k), seme + k);
  sfuma_estremi(s);
  normalizza(s, 0.5);
  return s;
}

// The straight-air brake handle: a click, and on the braking and release positions the air
// going to or leaving the cylinders.
segnale moderabile(double aria, double centro, uint64_t seme) {
  segnale s(u(campioni(aria > 0 ? 0.6 : 0.15)), 0.0);
  scatto(s, 0.002, 0.6, 0.8, seme);
  if (aria > 0) sfiato(s, 0.02, 0.55, aria, centro, seme + 1);
  sfuma_estremi(s);
  normalizza(s, 0.5);
  return s;
}

// The first-raising compressor warning: a buzzer at 400 Hz in a 1 s loop, pulsing twice.
segnale avviso_compressore() {
  const int n = campioni(1.0);
  segnale s(u(n));
  for (int i = 0; i < n; ++i) {
    const double t = istante(i);
    const double busta = 0.6 + 0.4 * std::sin(2 * pi * 2 * t);
    s[u(i)] = busta * quadra(2 * pi * 400 * t) * 0.6;
  }
  normalizza(s, 0.3);
  return s;
}

// The door and automatic-coupler drives: an electric motor whirring for `secondi` with the
// mechanism's end stop.
segnale azionamento(double secondi, double tono, uint64_t seme) {
  segnale s(u(campioni(secondi + 0.3)), 0.0);
  passa_banda motore(420 * tono, 3);
  rumore_bianco r(seme);
  const int n = campioni(secondi);
  for (int i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / n;
    const double g = std::min(1.0, x / 0.08) * std::min(1.0, (1 - x) / 0.1);
    s[u(i)] = g * (0.5 * motore(r()) + 0.25 * std::sin(2 * pi * 210 * tono * istante(i)));
  }
  tonfo(s, secondi, 0.6, 1.4, seme + 1);
  sfuma_estremi(s);
  normalizza(s, 0.5);
  return s;
}

// --- writing -----------------------------------------------------------------------------------

int errori = 0;

void scrivi(const std::filesystem::path& cartella, const std::string& nome, const segnale& s) {
  scrivi_wav_del_set(cartella / ("642_" + nome + ".wav"), s, errori);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <cartella del programma>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path suoni = std::filesystem::path(argv[1]) / "642" / "suoni";
  const auto nel_set = [&](const std::string& nome, const segnale& s) { scrivi(suoni, nome, s); };

  scrivi(suoni, "freno", freno(ale642));
  scrivi(suoni, "sfreno", sfreno(ale642));
  scrivi(suoni, "rapida", rapida(ale642));
  scrivi(suoni, "rsins", scarica_rs(ale642));
  scrivi(suoni, "pantografo1_on", pantografo_su(2.9, 6405));
  scrivi(suoni, "pantografo2_on", pantografo_su(3.1, 6406));
  scrivi(suoni, "pantografo1_off", pantografo_giu(0.85, 6407));
  scrivi(suoni, "pantografo2_off", pantografo_giu(0.9, 6408));

  // Traction: the line contactors switching in (two groups), the intermediate step, the
  // switching out under current, the AT contactors, the electric brake's contactors.
  scrivi(suoni, "trazione_inserzione_1", contattori(3, 0.045, 0.9, 1.0, 6420));
  scrivi(suoni, "trazione_inserzione_2", contattori(2, 0.06, 0.8, 1.1, 6425));
  scrivi(suoni, "trazione_intermedio", contattori(1, 0.05, 0.7, 1.2, 6428));
  scrivi(suoni, "trazione_disinserzione", contattori_aperti(4, 0.03, 6430));
  scrivi(suoni, "contattori_at", contattori_aperti(2, 0.04, 6440));
  scrivi(suoni, "fe_inserzione", contattori(4, 0.05, 0.85, 0.9, 6445));
  scrivi(suoni, "fe_intermedio", contattori(1, 0.05, 0.7, 1.05, 6450));
  scrivi(suoni, "ir_chiusura_1", chiusura_ir(0.35, 0.5, 6455));
  scrivi(suoni, "ir_chiusura_2", chiusura_ir(0.0, 1.0, 6460));

  // The static converter: its own (gs), the pilot converter and the emergency set (gse),
  // each with a start of about 2.5 s, loops and a run-down.
  const segnale vuoto = ciclo_convertitore(1875, 0.0, 0.22, 6470);
  const segnale carico = ciclo_convertitore(1875, 1.0, 0.22, 6471);
  const segnale pilota = ciclo_convertitore(2650, 0.2, 0.12, 6472);
  const segnale emergenza = ciclo_convertitore(1320, 0.5, 0.3, 6473);
  const segnale emergenza_compressore = ciclo_convertitore(1320, 1.0, 0.3, 6474);
  scrivi(suoni, "gs_centro_a_vuoto", vuoto);
  scrivi(suoni, "gs_centro_a_carico", carico);
  scrivi(suoni, "gs_pilota_centro", pilota);
  scrivi(suoni, "gse_centro", emergenza);
  scrivi(suoni, "gse_centro_compressore_on", emergenza_compressore);
  scrivi(suoni, "gs_inizio_a_vuoto", avvio_convertitore(vuoto, 6475));
  scrivi(suoni, "gs_inizio_sotto_carico", avvio_convertitore(carico, 6476));
  scrivi(suoni, "gs_pilota_inizio", avvio_convertitore(pilota, 6477));
  scrivi(suoni, "gse_inizio", avvio_convertitore(emergenza, 6478));
  scrivi(suoni, "gs_fine", arresto_convertitore(vuoto, 3.2, 6480));
  scrivi(suoni, "gs_pilota_fine", arresto_convertitore(pilota, 2.0, 6481));
  scrivi(suoni, "gse_fine", arresto_convertitore(emergenza, 2.6, 6482));
  scrivi(suoni, "gs_carico_vuoto", cambio_carico(carico, -0.04));
  scrivi(suoni, "gs_vuoto_carico", cambio_carico(vuoto, 0.06));

  // The main compressor's contactor closing and opening.
  scrivi(suoni, "compressore_on", contattori(1, 0.05, 0.7, 0.85, 6485));
  scrivi(suoni, "compressore_off", contattori_aperti(1, 0.05, 6486));

  // Desk: switches, key, selectors, handles.
  scrivi(suoni, "int_on_banco", interruttore(true, ale642));
  scrivi(suoni, "int_off_banco", interruttore(false, ale642));
  scrivi(suoni, "chiave_banco_on", chiave(true, 0.95, 6490));
  scrivi(suoni, "chiave_banco_off", chiave(false, 0.95, 6491));
  scrivi(suoni, "rs_chiave_on", chiave(true, 1.25, 6492));
  scrivi(suoni, "rs_chiave_off", chiave(false, 1.25, 6493));
  scrivi(suoni, "bipolare_on", bipolare(ale642));
  scrivi(suoni, "bipolare_off", interruttore(false, ale642));
  scrivi(suoni, "commutatore_posizione_a", selettore(2, 0.9, 6500));
  scrivi(suoni, "commutatore_posizione_b", selettore(2, 0.85, 6502));
  scrivi(suoni, "int_automatico_on", tacca(1.1, 0.8, 6504));
  scrivi(suoni, "int_automatico_off", tacca(1.0, 0.8, 6506));
  scrivi(suoni, "int_fanali_on", tacca(1.3, 0.6, 6508));
  scrivi(suoni, "int_fanali_off", tacca(1.2, 0.6, 6510));
  scrivi(suoni, "int_porte_on", tacca(1.15, 0.7, 6512));
  scrivi(suoni, "int_porte_off", tacca(1.05, 0.7, 6514));
  scrivi(suoni, "selettore_corrente", selettore(3, 1.0, 6516));
  scrivi(suoni, "selettore_motori_12", selettore(2, 0.8, 6520));
  scrivi(suoni, "selettore_motori_34", selettore(2, 0.75, 6522));
  scrivi(suoni, "reset_protezione_at", tacca(0.9, 1.0, 6524));
  scrivi(suoni, "lcm_a", tacca(0.8, 1.0, 6526));
  scrivi(suoni, "lcm_b", tacca(0.75, 0.9, 6528));
  scrivi(suoni, "lcm_c", tacca(0.7, 1.0, 6530));
  scrivi(suoni, "invertitore_a_zero", tacca(0.6, 1.0, 6532));
  scrivi(suoni, "invertitore_avanti_indietro", tacca(0.55, 1.0, 6534));
  scrivi(suoni, "moderabile_neutra", moderabile(0, 0, 6536));
  scrivi(suoni, "moderabile_frenatura", moderabile(0.35, 2100, 6538));
  scrivi(suoni, "moderabile_sfrenatura", moderabile(0.45, 2900, 6540));
  scrivi(suoni, "rubinetto_freno_fe", tacca(0.65, 0.8, 6542));
  scrivi(suoni, "comp_pa_avviso_on", avviso_compressore());
  scrivi(suoni, "azionamenti_f1", azionamento(1.4, 1.0, 6544));
  scrivi(suoni, "azionamenti_f2", azionamento(1.8, 0.9, 6546));
  scrivi(suoni, "azionamenti_f3", azionamento(1.1, 1.1, 6548));

  scrivi(suoni, "suono_test", nota_slittamento(ale642));
  scrivi(suoni, "rs", allarme_rs(ale642));
  scrivi(suoni, "freno_a_mano", freno_a_mano(ale642));
  scrivi(suoni, "valvola_sp", valvola_sicurezza(ale642));

  // The two-tone horn: 22050 / 56 ≈ 394 Hz and 22050 / 70 = 315 Hz, a major third apart.
  const pezzi alto = tromba(56, 394, 1.15, 6550);
  scrivi_pezzi("fi", alto, nel_set);
  scrivi(suoni, "fis_bp", fischio_bassa_pressione(56, ale642));
  const pezzi basso = tromba(70, 315, 0.9, 6552);
  scrivi_pezzi("tr", basso, nel_set);

  const pezzi cpa = compressore_pa(ale642);
  scrivi_pezzi("comp_pa", cpa, nel_set);
  scrivi(suoni, "comp_pasfiato", sfiato_compressore_pa(ale642));

  scrivi(suoni, "pioggia", pioggia(ale642));
  scrivi(suoni, "tachigrafo", tachigrafo(ale642));
  // The motor whine is synthesised into this buffer while it plays: the file only gives it
  // 1.5 s of 16-bit mono room, and holds silence.
  scrivi(suoni, "motori", segnale(u(campioni(1.5)), 0.0));
  return errori == 0 ? 0 : 1;
}
