// The E.444R's own wave set: brake-pipe air, pantographs, desk key and switches, traction-
// motor blowers (start, loop, run-down), contactors and the switch-off clatter, field
// weakening, main breaker, battery switch, static-converter hum, slip note, sanding, cab-
// signal key, alarm and switch-in discharge, hand-brake ratchet, the two-tone horn (high
// and low, each as start / loop / end pieces), the first-raising compressor (start / loop /
// end / vent), the safety valve, rain, the speed recorder, the carrier file of the motor
// synthesis, and the points and rail-joint recordings of every speed band. All synthesised:
// tones, filtered noise, struck resonances and envelopes.
//
// Seams: every loop closes without a click (noise is cross-faded over the seam, tones hold
// whole cycles). A start piece ends on the samples that precede its loop's first sample, so
// the player's splice (start piece written to end at the buffer's end) is seamless. The
// start and end pieces are the loop itself read at a varying rate (a motor spinning up, a
// horn's pitch settling or sagging), so they share its timbre. An end piece begins on the
// phase of the loop at which the player's end splice lands (one sample before the first
// peak after a rising zero crossing), found by running that search over the loop.
//
// Usage: strumento_suoni444 <program folder>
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

// The E.444R's machines are those the shared sounds are made for.
const valori_mezzo e444r;

// --- the E.444R's own sounds ----------------------------------------------------------------

// A line contactor closing, with its contact bounce.
segnale chiudi() {
  segnale s(u(campioni(0.4)), 0.0);
  clac(s, 0.002, 1.0, 0.85, 4435);
  clac(s, 0.009, 0.3, 0.95, 4436);  // contact bounce
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.75);
  return s;
}

// The switch-off clatter of a fast run-down of the notches: short, medium, long.
segnale disinserzione(int colpi, uint64_t seme) {
  segnale s(u(campioni(0.25 + 0.075 * colpi + 0.3)), 0.0);
  rumore_bianco r(seme);
  double t = 0.002;
  for (int k = 0; k < colpi; ++k) {
    const double forza = 0.55 + 0.45 * (r() * 0.5 + 0.5);
    clac(s, t, forza, 1.0 + 0.12 * r(), seme + 10 + static_cast<uint64_t>(k));
    if (k % 2 == 0) arco(s, t + 0.002, 0.3 * forza, 0.025, seme + 40 + static_cast<uint64_t>(k));
    t += 0.045 + 0.04 * (r() * 0.5 + 0.5);
  }
  sfiato(s, t, 0.25, 0.15, 2000, seme + 80);  // the contactors' air
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.8);
  return s;
}

// The static converter: the whine of its switching and the hum of its transformers (whole
// cycles in the 1 s loop), with a little cooling-fan air.
segnale convertitore_statico() {
  passa_banda ventola(900, 0.8);
  segnale s = ciclo_rumore(1.0, 4500, [&](double x) { return ventola(x); });
  for (double& v : s) v *= 0.25;
  const double armoniche[][2] = {{100, 0.25}, {300, 0.3}, {600, 0.12}, {1200, 0.35}, {2400, 0.18}, {3600, 0.08}, {4800, 0.05}};
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = istante(static_cast<int>(i));
    for (const auto& a : armoniche) s[i] += a[1] * std::sin(2 * pi * a[0] * t + a[0] / 700);
  }
  normalizza(s, 0.4);
  return s;
}

// --- writing -----------------------------------------------------------------------------------

int errori = 0;

void scrivi(const std::filesystem::path& cartella, const std::string& nome, const segnale& s) {
  scrivi_wav_del_set(cartella / ("444_" + nome + ".wav"), s, errori);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <cartella del programma>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path radice = argv[1];
  const std::filesystem::path suoni = radice / "444r" / "suoni";
  const auto nel_set = [&](const std::string& nome, const segnale& s) { scrivi(suoni, nome, s); };

  scrivi(suoni, "freno", freno(e444r));
  scrivi(suoni, "sfreno", sfreno(e444r));
  scrivi(suoni, "rapida", rapida(e444r));
  scrivi(suoni, "rsins", scarica_rs(e444r));
  scrivi(suoni, "pantografo1_on", pantografo_su(3.3, 4405));
  scrivi(suoni, "pantografo2_on", pantografo_su(3.55, 4406));
  scrivi(suoni, "pantografo1_off", pantografo_giu(0.9, 4407));
  scrivi(suoni, "pantografo2_off", pantografo_giu(0.95, 4408));

  const segnale vm = vm_centro(e444r);
  scrivi(suoni, "vmcentro", vm);
  scrivi(suoni, "vminizio", vm_inizio(vm, e444r));
  scrivi(suoni, "vmfine", vm_fine(vm));

  scrivi(suoni, "apri", apri(e444r));
  scrivi(suoni, "apri_a", apri_a(e444r));
  scrivi(suoni, "chiudi", chiudi());
  scrivi(suoni, "chiudi_apri", chiudi_apri(e444r));
  scrivi(suoni, "dis1", disinserzione(2, 4442));
  scrivi(suoni, "dis2", disinserzione(4, 4443));
  scrivi(suoni, "dis3", disinserzione(7, 4444));
  scrivi(suoni, "ic", indebolimento(e444r));
  scrivi(suoni, "ir_apertura", apertura_ir(e444r));

  scrivi(suoni, "int_on_banco", interruttore(true, e444r));
  scrivi(suoni, "int_off_banco", interruttore(false, e444r));
  scrivi(suoni, "chiave_banco_on", chiave(true, 1.0, 4464));
  scrivi(suoni, "chiave_banco_off", chiave(false, 1.0, 4465));
  scrivi(suoni, "rs_chiave_on", chiave(true, 1.25, 4466));
  scrivi(suoni, "rs_chiave_off", chiave(false, 1.25, 4467));
  scrivi(suoni, "bipolare", bipolare(e444r));

  scrivi(suoni, "sl_nota", nota_slittamento(e444r));
  scrivi(suoni, "rs", allarme_rs(e444r));
  scrivi(suoni, "sabbia", sabbia(e444r));
  scrivi(suoni, "freno_a_mano", freno_a_mano(e444r));
  scrivi(suoni, "valvola_sp", valvola_sicurezza(e444r));
  scrivi(suoni, "gs", convertitore_statico());

  // The two-tone horn: the high note (a minor third above) on the whistle button, the low note
  // on the horn button. 22050 / 50 = 441 Hz and 22050 / 60 = 367.5 Hz.
  const pezzi alto = tromba(50, 441, 1.2, 4521);
  scrivi_pezzi("fi", alto, nel_set);
  scrivi(suoni, "fis_bp", fischio_bassa_pressione(50, e444r));
  const pezzi basso = tromba(60, 441, 0.95, 4522);
  scrivi_pezzi("tr", basso, nel_set);

  const pezzi cpa = compressore_pa(e444r);
  scrivi_pezzi("comp_pa", cpa, nel_set);
  scrivi(suoni, "comp_pasfiato", sfiato_compressore_pa(e444r));

  scrivi(suoni, "pioggia", pioggia(e444r));
  // The motor sound is synthesised into this buffer while it plays: the file only gives it
  // 1.5 s of 16-bit mono room, and holds silence.
  scrivi(suoni, "motori", segnale(u(campioni(1.5)), 0.0));

  for (int n = 1; n <= 3; ++n)
    scrivi_bande(n, ruote_locomotiva, nel_set);

  scrivi(radice / "444" / "suoni", "tachigrafo", tachigrafo(e444r));
  return errori == 0 ? 0 : 1;
}
