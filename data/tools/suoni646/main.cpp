// The E.646's own wave set, and the E.645's in its own folder with its own machines: brake-
// pipe air, pantographs, the traction-motor blowers (start, loop, run-down), the two
// reciprocating compressors (start, loop, run-down), the contactor clatter of the notching
// and of the series-parallel transition, the CEM drum, the reverser, the master controller's
// detents, main breaker, battery knife switch, cab-signal key, alarm and switch-in discharge,
// slip note, sanding, hand brake, the horn and the whistle (start / loop / end pieces), the
// first-raising compressor, safety valve, rain, the speed recorder, the carrier file of the
// motor synthesis, and the points and rail-joint recordings of every speed band for the
// sound numbers the shipped lines use (the E.645 plays the E.646's band files and its first and
// third controller ratchets, so its set leaves them out). All synthesised: tones, filtered noise, struck
// resonances and envelopes.
//
// Seams: every loop closes without a click (noise is cross-faded over the seam, tones hold
// whole cycles). A start piece ends on the samples that precede its loop's first sample; an
// end piece begins on the phase of the loop at which the player's end splice lands.
//
// Usage: strumento_suoni646 <program folder> [646|645]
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

// The character of the locomotive the set is made for. The E.646 takes the values as written;
// the E.645, the freight locomotive of the same family, has its own machines: blowers with
// fewer, broader blades turning slower and rumbling deeper, compressors a shade quicker,
// heavier contactors and drum, another make of brake valve and pantograph, a lower horn and
// whistle, its own cab buzzers, hand-brake ratchet, safety valve, first-raising compressor and
// speed recorder; every noise is drawn afresh.
valori_mezzo valori;              // the shared sounds' values (seeds, brake air, blowers, …)
double tono_mezzo = 1.0;          // pitch of the contactors, drum, reverser and compressors
double contatto_pantografi[2] = {3.1, 3.4};  // s from the valve to the head on the wire
double tono_chiave = 1.25;
int periodo_fischio = 42, periodi_fischio = 1050;  // samples, periods in the loop
int periodo_tromba = 56, periodi_tromba = 788;

// --- E.646 machines ------------------------------------------------------------------------

// A reciprocating compressor: a two-cylinder machine at ~ 11 strokes a second, its motor's
// hum, the piston knocks and valve ticks and the delivery air. The 3 s loop holds whole
// stroke cycles.
segnale ciclo_compressore(double colpi_al_secondo, double ronzio, uint64_t seme) {
  const double periodo = 3.0;
  passa_banda aria(1400 * tono_mezzo, 0.7);
  passa_basso cupo(240);
  segnale s = ciclo_rumore(periodo, seme, [&](double x) { return 0.25 * aria(x) + 1.2 * cupo(x); });
  const double f_colpi = ciclica(colpi_al_secondo * tono_mezzo, periodo);
  const double f_ronzio = ciclica(ronzio * tono_mezzo, periodo);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = istante(static_cast<int>(i));
    s[i] += 0.18 * std::sin(2 * pi * f_ronzio * t) + 0.07 * std::sin(2 * pi * 2 * f_ronzio * t + 0.5);
  }
  const int colpi = static_cast<int>(std::lround(f_colpi * periodo));
  for (int k = 0; k < colpi; ++k) {
    const int a = static_cast<int>(std::lround(k * s.size() / double(colpi)));
    const double forza = k % 2 == 0 ? 1.0 : 0.8;
    aggiungi_colpo(s, a, 95 * tono_mezzo, 0.55 * forza, 0.03, true, 0.002);
    aggiungi_colpo(s, a, 420 * tono_mezzo, 0.2 * forza, 0.012, true, 0.001, 0.6);
    aggiungi_colpo(s, a + campioni(0.02), 2600 * tono_mezzo, 0.05 * forza, 0.002, true, 0.0002);
    aggiungi_soffio(s, a + campioni(0.03), 0.12 * forza, 0.01, 3100, 0.9, seme + 10 + static_cast<uint64_t>(k), true, 0.001);
  }
  normalizza(s, 0.5);
  return s;
}

pezzi compressore(double colpi_al_secondo, double ronzio, uint64_t seme) {
  pezzi p;
  p.centro = ciclo_compressore(colpi_al_secondo, ronzio, seme);
  const int m = campioni(1.4);
  p.inizio = avviamento(
      p.centro, m, [m](int j) { return 0.15 + 0.85 * liscio(static_cast<double>(j) / (0.9 * m)); },
      [m](int j) { return 0.35 + 0.65 * liscio(static_cast<double>(j) / (0.8 * m)); });
  clac(p.inizio, 0.003, 0.35, 0.9, seme + 90);  // its contactor
  const int f = campioni(2.2);
  p.fine = arresto(
      p.centro, 0, f, [f](int j) { return std::max(0.05, 1 - static_cast<double>(j) / (0.8 * f)); },
      [f](int j) { return std::max(0.0, 1 - static_cast<double>(j) / (0.85 * f)); });
  sfiato(p.fine, 1.2, 0.9, 0.35, 2200, seme + 91);  // the unloader venting
  sfuma_estremi(p.fine);
  return p;
}

// The CEM drum turning one step: the cam shaft's heavy clunk, the drum's fingers snapping
// over, a whiff of air from its motor.
segnale cem() {
  segnale s(u(campioni(0.6)), 0.0);
  tonfo(s, 0.004, 0.6, 1.6 * tono_mezzo, valori.seme + 6401);
  clac(s, 0.03, 0.8, 0.85 * tono_mezzo, valori.seme + 6402);
  clac(s, 0.058, 0.55, 1.1 * tono_mezzo, valori.seme + 6403);
  sfiato(s, 0.0, 0.18, 0.12, 1800, valori.seme + 6404);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.75);
  return s;
}

// The series-parallel transition: the bridging contactors open and close in a rapid ladder,
// arcs blown out, the air of the electro-pneumatic drives.
segnale transizione() {
  segnale s(u(campioni(1.2)), 0.0);
  const double istanti[] = {0.004, 0.09, 0.16, 0.27, 0.33, 0.45};
  for (int k = 0; k < 6; ++k) {
    clac(s, istanti[k], 0.65 + 0.07 * k, (0.9 + 0.05 * (k % 3)) * tono_mezzo, valori.seme + 6410 + static_cast<uint64_t>(k));
    if (k % 2 == 1) arco(s, istanti[k] + 0.003, 0.35, 0.03, valori.seme + 6420 + static_cast<uint64_t>(k));
  }
  sfiato(s, 0.5, 0.5, 0.2, 2400, valori.seme + 6430);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.8);
  return s;
}

// The reverser drum: thrown to a direction (two heavy fingers landing) or to zero.
segnale invertitore(bool marcia) {
  segnale s(u(campioni(0.7)), 0.0);
  sfiato(s, 0.0, 0.15, 0.15, 2000, valori.seme + 6440);
  tonfo(s, 0.08, 0.7, (marcia ? 1.2 : 1.4) * tono_mezzo, valori.seme + 6441);
  clac(s, 0.085, 0.7, 0.8 * tono_mezzo, valori.seme + 6442);
  if (marcia) clac(s, 0.12, 0.5, 0.9 * tono_mezzo, valori.seme + 6443);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.72);
  return s;
}

// A single contactor closing (with its bounce) at a given brightness.
segnale contattore(double tono, double arco_forza, uint64_t seme) {
  segnale s(u(campioni(0.4)), 0.0);
  clac(s, 0.002, 0.85, tono * tono_mezzo, seme);
  clac(s, 0.011, 0.2, tono * 1.1 * tono_mezzo, seme + 1);
  if (arco_forza > 0) arco(s, 0.004, arco_forza, 0.025, seme + 2);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.7);
  return s;
}

// The master controller's handle meeting a detent: the ratchet and a thud of the shaft.
segnale roncola(double tono, double colpo, uint64_t seme) {
  segnale s(u(campioni(0.3)), 0.0);
  scatto(s, 0.003, 0.8, tono * tono_mezzo, seme);
  if (colpo > 0) aggiungi_colpo(s, campioni(0.004), 180 * tono, colpo, 0.03, false, 0.001);
  scatto(s, 0.04, 0.3, tono * 1.1 * tono_mezzo, seme + 1);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.55);
  return s;
}

// The battery's knife switch opened: the lever pulled out, a crack of the spark.
segnale bipolare_off() {
  segnale s(u(campioni(0.6)), 0.0);
  clac(s, 0.004, 0.5, 0.8, valori.seme + 6450);
  aggiungi_soffio(s, campioni(0.006), 0.35, 0.012, 5500, 0.8, valori.seme + 6451, false, 0.0002);
  tonfo(s, 0.12, 0.45, 1.5, valori.seme + 6452);
  sfuma_estremi(s, 0.002);
  normalizza(s, 0.7);
  return s;
}

// --- the original ratchet clicks of the speed-mode selector ------------------------------------

void dente(segnale& s, double t, double forza, double tono, uint64_t seme) {
  const int a = campioni(t);
  aggiungi_colpo(s, a, 2350 * tono, 0.5 * forza, 0.006, false, 0.0002);
  aggiungi_colpo(s, a, 4100 * tono, 0.35 * forza, 0.004, false, 0.0001, 0.9);
  aggiungi_colpo(s, a, 6900 * tono, 0.15 * forza, 0.002, false, 0.0001, 1.7);
  aggiungi_colpo(s, a, 610 * tono, 0.3 * forza, 0.025, false, 0.0006);
  aggiungi_soffio(s, a, 0.4 * forza, 0.0015, 5200 * tono, 0.8, seme, false, 0.0001);
}

segnale cricchetto(int denti, double passo, double tono, uint64_t seme) {
  segnale s(static_cast<size_t>(campioni(0.12 + denti * passo)));
  for (int i = 0; i < denti; ++i) dente(s, 0.004 + i * passo, i == denti - 1 ? 1.0 : 0.75, tono, seme + i);
  sfuma_estremi(s);
  normalizza(s, 0.55);
  return s;
}

// --- writing -----------------------------------------------------------------------------------

int errori = 0;
std::string prefisso = "646_";

void scrivi(const std::filesystem::path& cartella, const std::string& nome, const segnale& s) {
  scrivi_wav_del_set(cartella / (prefisso + nome + ".wav"), s, errori);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "uso: %s <cartella del programma> [646|645]\n", argv[0]);
    return 2;
  }
  const std::string mezzo = argc == 3 ? argv[2] : "646";
  if (mezzo != "646" && mezzo != "645") {
    std::fprintf(stderr, "mezzo sconosciuto: %s\n", mezzo.c_str());
    return 2;
  }
  prefisso = mezzo + "_";
  const bool e645 = mezzo == "645";
  if (e645) {
    tono_mezzo = 1.06;
    valori.seme = 1000;
    valori.aria = 0.88;
    valori.ventole = 0.86;
    valori.rombo_ventole = 3.1;
    contatto_pantografi[0] = 3.35;
    contatto_pantografi[1] = 3.0;
    valori.nota_slittamento_hz = 740;
    valori.cicli_allarme[0] = 232;  // about 930 and 740 Hz
    valori.cicli_allarme[1] = 185;
    tono_chiave = 1.14;
    valori.denti_freno_a_mano = 5;
    valori.vite_freno_a_mano = 455;
    valori.fischio_valvola = 3150;
    valori.colpi_compressore_pa = 14;  // 154 Hz hum
    valori.morbido_pioggia = 3900;
    valori.tono_tachigrafo = 0.92;
    valori.getto_sabbia = 1250;
    periodo_fischio = 45;  // 490 Hz
    periodi_fischio = 980;
    periodo_tromba = 60;   // 367.5 Hz
    periodi_tromba = 735;
  }
  const std::filesystem::path suoni = std::filesystem::path(argv[1]) / mezzo / "suoni";
  const auto nel_set = [&](const std::string& nome, const segnale& s) { scrivi(suoni, nome, s); };

  // The controller's detent ratchets: the E.645 run reads the E.646's first and third (the
  // shared handle code plays them), its own second from its folder.
  if (!e645) scrivi(suoni, "roncola_r1", cricchetto(1, 0.0, 1.0, 6461));
  scrivi(suoni, "roncola_r2", cricchetto(2, 0.045, tono_mezzo, valori.seme + 6462));
  if (!e645) scrivi(suoni, "roncola_r3", cricchetto(3, 0.04, 1.08, 6463));

  scrivi(suoni, "freno", freno(valori));
  scrivi(suoni, "sfreno", sfreno(valori));
  scrivi(suoni, "rapida", rapida(valori));
  scrivi(suoni, "rsins", scarica_rs(valori));
  scrivi(suoni, "pantografo1_on", pantografo_su(contatto_pantografi[0], valori.seme + 6405));
  scrivi(suoni, "pantografo2_on", pantografo_su(contatto_pantografi[1], valori.seme + 6406));
  scrivi(suoni, "pantografo1_off", pantografo_giu(e645 ? 0.95 : 0.85, valori.seme + 6407));
  scrivi(suoni, "pantografo2_off", pantografo_giu(e645 ? 0.8 : 0.9, valori.seme + 6408));

  const segnale vm = vm_centro(valori);
  scrivi(suoni, "vmcentro", vm);
  scrivi(suoni, "vminizio", vm_inizio(vm, valori));
  scrivi(suoni, "vmfine", vm_fine(vm));

  const pezzi c1 = compressore(11.0, 100.0, valori.seme + 6470);
  scrivi_pezzi("compressore1_", c1, nel_set);
  const pezzi c2 = compressore(11.67, 96.0, valori.seme + 6480);
  scrivi_pezzi("compressore2_", c2, nel_set);

  scrivi(suoni, "ic", indebolimento(valori));
  scrivi(suoni, "ce_aprichiudi_1", chiudi_apri(valori));
  scrivi(suoni, "ce_aprichiudi_2", contattore(1.2, 0.3, valori.seme + 6490));
  scrivi(suoni, "ce_com_ven", contattore(0.8, 0.15, valori.seme + 6493));
  scrivi(suoni, "freno_a_mano", freno_a_mano(valori));
  scrivi(suoni, "bipolare_on", bipolare(valori));
  scrivi(suoni, "bipolare_off", bipolare_off());
  scrivi(suoni, "invertitore0", invertitore(false));
  scrivi(suoni, "invertitore", invertitore(true));
  // The motor sound is synthesised into this buffer while it plays: the file only gives it
  // 1.5 s of 16-bit mono room, and holds silence.
  scrivi(suoni, "Motori", segnale(u(campioni(1.5)), 0.0));
  scrivi(suoni, "cep_apri", apri(valori));
  scrivi(suoni, "cep_apri_a", apri_a(valori));
  scrivi(suoni, "transizione_a", transizione());
  scrivi(suoni, "cem", cem());
  scrivi(suoni, "roncola_s", roncola(0.9, 0.3, valori.seme + 6500));
  scrivi(suoni, "roncola_a", roncola(1.0, 0.2, valori.seme + 6502));
  scrivi(suoni, "roncola_fcne", roncola(1.1, 0.0, valori.seme + 6504));
  scrivi(suoni, "roncola_rbc", roncola(0.8, 0.4, valori.seme + 6506));
  scrivi(suoni, "roncola_fcsa", roncola(1.15, 0.1, valori.seme + 6508));
  scrivi(suoni, "roncola_fi", roncola(0.95, 0.5, valori.seme + 6510));
  scrivi(suoni, "sl_nota", nota_slittamento(valori));
  scrivi(suoni, "sabbia", sabbia(valori));
  scrivi(suoni, "rs_chiave_on", chiave(true, tono_chiave, valori.seme + 6466));
  scrivi(suoni, "rs_chiave_off", chiave(false, tono_chiave, valori.seme + 6467));
  scrivi(suoni, "rs", allarme_rs(valori));
  scrivi(suoni, "int_on_banco", interruttore(true, valori));
  scrivi(suoni, "int_off_banco", interruttore(false, valori));
  scrivi(suoni, "ir_apertura", apertura_ir(valori));

  // Horn (low) and whistle (high): 22050 / 56 = 393.75 Hz and 22050 / 42 = 525 Hz on the
  // E.646, 367.5 Hz and 490 Hz on the E.645; the loops are 2 s so that they are longer than
  // their end pieces by well over half a second.
  const pezzi fischio = tromba(periodo_fischio, periodi_fischio, e645 ? 1.2 : 1.3, valori.seme + 6521);
  scrivi_pezzi("fi", fischio, nel_set);
  scrivi(suoni, "fis_bp", fischio_bassa_pressione(periodo_fischio, valori));
  const pezzi corno = tromba(periodo_tromba, periodi_tromba, e645 ? 0.8 : 0.9, valori.seme + 6522);
  scrivi_pezzi("tr", corno, nel_set);

  pezzi cpa = compressore_pa(valori);
  // Two seconds of loop, so that the loop outlasts the end piece by more than half a second.
  cpa.centro.insert(cpa.centro.end(), cpa.centro.begin(), cpa.centro.end());
  scrivi_pezzi("comp_pa", cpa, nel_set);
  scrivi(suoni, "comp_pasfiato", sfiato_compressore_pa(valori));
  scrivi(suoni, "valvola_sp", valvola_sicurezza(valori));
  scrivi(suoni, "pioggia", pioggia(valori));
  scrivi(suoni, "tachigrafo", tachigrafo(valori));

  // Rail joints of sound number 1 and points of sound number 2 (those the shipped lines use);
  // the E.645 run plays the E.646's.
  if (e645) return errori == 0 ? 0 : 1;
  scrivi(suoni, "rotaie_giunzioni_1_0", click_giunzione(binari[1]));
  for (int k = 0; k < numero_bande; ++k) {
    const std::string banda = std::to_string(bande[k]);
    scrivi(suoni, "rotaie_giunzioni_1_" + banda, giunzioni_banda(binari[1], k, ruote_locomotiva));
    scrivi(suoni, "scambi_2_" + banda, scambi_banda(binari[2], k, ruote_locomotiva));
  }
  return errori == 0 ? 0 : 1;
}
