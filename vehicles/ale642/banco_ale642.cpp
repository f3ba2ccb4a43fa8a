/*
 * Paints the driver's desk from the shared state: buttons and lamps as sprites copied from
 * numbered slots, needles and levers as polygons, edgewise meters as short bars. Nearly every
 * element has a copy of the value last drawn; buttons and lamps are repainted when state and copy
 * differ, and a copy set to -1 forces a repaint. Needles that move gradually use the same trick to
 * ask for another drawing until they arrive. The cab-signal lamps at the end also record code
 * changes and the turn of the key, so calling that routine changes more than the picture.
 */
#include "vehicles/ale642/banco_ale642.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "documents/stato_documents.h"
#include "frame/aiuti_numerici.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/comune/azzera_ripetizione.h"
#include "vehicles/comune/due_cifre.h"
#include "vehicles/comune/scale_taf_ale642.h"
#include "vehicles/comune/spie_slittamento.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

// Slot s copied whole onto the desk at (x, y).
void copia(int s, int32_t x, int32_t y) { e444r_copia_sul_banco(s, x, y); }

bool lampade_alimentate() { return tensione_batterie >= soglia_tensione_batterie; }

// A button or switch: drawn whatever the power, when its state changed.
void disegna_comando(int32_t stato, int32_t& disegnato, bool acceso, const POINTAPI& p, int su, int giu) {
  // The lit test is passed apart from the state because some switches are on only at 1 and others
  // at any non-zero value. The copy holds the raw state, so a change from 1 to 2 still repaints.
  if (stato == disegnato) return;
  copia(acceso ? su : giu, p.x, p.y);
  disegnato = stato;
}

// Seconds since midnight of the system clock, as the flashing lamps count them.
double ora_del_giorno() { return orologio_lampeggio ? orologio_lampeggio() : Timer(); }

// The bar of an edgewise meter: a 14 × 2 outline at (x0, y0).
void barra(int32_t x0, int32_t y0, COLORREF colore) {
  punti_poligono[0] = POINTAPI{x0, y0};
  punti_poligono[1] = POINTAPI{x0 + 13, y0};
  punti_poligono[2] = POINTAPI{x0 + 13, y0 - 1};
  punti_poligono[3] = POINTAPI{x0, y0 - 1};
  // Polyline does not close its figure, so the fifth point repeats the first.
  punti_poligono[4] = POINTAPI{x0, y0};
  Superficie& banco = e444r_banco();
  banco.ForeColor = colore;
  risultato_api = Polyline(&banco, punti_poligono.data(), 5);
}

// Points given as (radius, angle) around (x, y), filled in one colour pair.
template <size_t N>
void poligono_polare(const POINTAPI& c, const double (&forma)[N][2], COLORREF bordo, COLORREF interno) {
  // punti_poligono is one shared buffer: the points are valid only until the next drawing
  // overwrites them, so they are drawn at once. It must hold at least N points.
  for (size_t k = 0; k < N; ++k) punti_poligono[k] = e444r_punto_polare(c.x, c.y, forma[k][0], forma[k][1]);
  e444r_poligono(e444r_banco(), int(N), bordo, interno);
}

// A knob laid through its mask: mask with MERGEPAINT, then the knob with SRCAND.
void manopola(int maschera, int pomello, int32_t x, int32_t y) {
  // MERGEPAINT ORs the inverted mask into the desk, turning it white where the mask is black;
  // SRCAND then leaves the knob's own colours on that white. In the opposite order the mask would
  // whiten the knob just drawn.
  e444r_copia_sprite(e444r_banco(), maschera, x, y, MERGEPAINT);
  e444r_copia_sprite(e444r_banco(), pomello, x, y, SRCAND);
}

bool ora_cambiata() { return ore != ore_disegnate || minuti != minuti_disegnati || secondi != secondi_disegnati; }

void scrivi_ora(const std::string& testo, const POINTAPI& o, int32_t da, int32_t a) {
  // The flags add up as 1 + 4 + 32 + 256. DT_NOCLIP lets a figure larger than its 20-pixel box
  // show whole.
  constexpr uint32_t formato = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;  // 293
  testo_disegno = testo;
  rettangolo_testo = RECT{o.x + da, o.y, o.x + a, o.y + 20};
  DrawTextA(&e444r_banco(), testo_disegno, -1, &rettangolo_testo, formato);
}

}  // namespace

// Lack of power comes before the lamp test, and both come before the real state. In those two
// cases the lamp is copied on every call and its copy set to -1, so the true state is painted when
// they end, even if it never changed. Without that, a dark lamp would stay lit after the test.
// Only state 1 lights a lamp.
void ale642_disegna_spia(int32_t stato, int32_t& disegnato, int32_t x, int32_t y, int su, int giu) {
  if (!lampade_alimentate()) {
    copia(giu, x, y);
    disegnato = -1;
  } else if (interruttore_prova_lampade != 0) {
    copia(su, x, y);
    disegnato = -1;
  } else if (stato != disegnato) {
    copia(stato == 1 ? su : giu, x, y);
    disegnato = stato;
  }
}

void ale642_disegna_spie() {
  disegna_comando(pulsante_tromba, pulsante_tromba_disegnato, pulsante_tromba != 0, posizione_tromba, 39, 40);
  if (sabbiere != sabbiere_disegnato) {
    // The sanding button may lie off the desk in some layouts, so its position is checked first.
    // The copy is updated either way and the check is not repeated until the state changes.
    if (e444r_sul_banco(posizione_sabbiere)) copia(sabbiere != 0 ? 41 : 42, posizione_sabbiere.x, posizione_sabbiere.y);
    sabbiere_disegnato = sabbiere;
  }
  disegna_comando(pulsante_fischio, pulsante_fischio_disegnato, pulsante_fischio != 0, posizione_fischio, 37, 38);
  disegna_comando(pulsante_apertura_porte_sx, pulsante_apertura_porte_sx_disegnato, pulsante_apertura_porte_sx != 0,
                  posizione_pulsante_apertura_porte_sx, 96, 97);
  disegna_comando(pulsante_chiusura_porte_sx, pulsante_chiusura_porte_sx_disegnato, pulsante_chiusura_porte_sx != 0,
                  posizione_pulsante_chiusura_porte_sx, 98, 99);
  disegna_comando(pulsante_apertura_porte_dx, pulsante_apertura_porte_dx_disegnato, pulsante_apertura_porte_dx != 0,
                  posizione_pulsante_apertura_porte_dx, 100, 101);
  disegna_comando(pulsante_chiusura_porte_dx, pulsante_chiusura_porte_dx_disegnato, pulsante_chiusura_porte_dx != 0,
                  posizione_pulsante_chiusura_porte_dx, 102, 103);
  disegna_comando(pulsante_prova_blocco_porte, pulsante_prova_blocco_porte_disegnato, pulsante_prova_blocco_porte != 0,
                  posizione_pulsante_prova_blocco_porte, 26, 27);
  disegna_comando(pulsante_dx_prova_blocco_porte, pulsante_dx_prova_blocco_porte_disegnato,
                  pulsante_dx_prova_blocco_porte != 0, posizione_pulsante_dx_prova_blocco_porte, 28, 29);
  disegna_comando(sblocco_porte, sblocco_porte_disegnato, sblocco_porte != 0, posizione_interruttore_porte, 54, 55);
  disegna_comando(chiave_banco, chiave_banco_disegnata, chiave_banco != 0, posizione_chiave_banco, 151, 152);
  disegna_comando(interruttore_cc, interruttore_cc_disegnato, interruttore_cc != 0, posizione_interruttore_cc, 149, 150);
  disegna_comando(interruttore_t1, interruttore_t1_disegnato, interruttore_t1 != 0, posizione_interruttore_t1, 11, 10);
  disegna_comando(interruttore_t2, interruttore_t2_disegnato, interruttore_t2 != 0, posizione_interruttore_t2, 11, 10);
  disegna_comando(interruttore_compressori, interruttore_compressori_disegnato, interruttore_compressori != 0,
                  posizione_interruttore_compressori, 11, 10);
  disegna_comando(interruttore_gs, interruttore_gs_disegnato, interruttore_gs != 0, posizione_interruttore_gs, 11, 10);
  disegna_comando(ir_comando_apertura, ir_comando_apertura_disegnato, ir_comando_apertura != 0,
                  posizione_ir_comando_apertura, 19, 20);
  disegna_comando(ir_comando_chiusura, ir_comando_chiusura_disegnato, ir_comando_chiusura != 0,
                  posizione_ir_comando_chiusura, 17, 18);
  disegna_comando(interruttore_fari_bassi, interruttore_fari_bassi_disegnato, interruttore_fari_bassi == 1,
                  posizione_interruttore_fari_bassi, 52, 53);
  disegna_comando(interruttore_fari_alti, interruttore_fari_alti_disegnato, interruttore_fari_alti != 0,
                  posizione_interruttore_fari_alti, 11, 10);
  disegna_comando(interruttore_prova_lampade, interruttore_prova_lampade_disegnato, interruttore_prova_lampade == 1,
                  posizione_interruttore_prova_lampade, 43, 44);
  // The outer test is needed because disegna_comando makes state and copy equal; afterwards the
  // change could no longer be seen and the meter would not be told.
  if (interruttore_freno_a_molla != interruttore_freno_a_molla_disegnato) {
    disegna_comando(interruttore_freno_a_molla, interruttore_freno_a_molla_disegnato, interruttore_freno_a_molla == 1,
                    posizione_interruttore_freno_a_molla, 30, 31);
    tensione_batterie_disegnata = -1.0;  // the battery meter shows the other reading
  }
  disegna_comando(commutatore_motori, commutatore_motori_disegnato, commutatore_motori == 1,
                  posizione_commutatore_motori, 132, 153);
  if (selettore_corrente_avviamento != selettore_corrente_avviamento_disegnato) {
    const int32_t s = selettore_corrente_avviamento;
    // Positions 0, 1 and 2 have their own pictures; any other value shows the fourth.
    copia(s == 0 ? 60 : s == 1 ? 61 : s == 2 ? 62 : 63, posizione_selettore_corrente_avviamento.x,
          posizione_selettore_corrente_avviamento.y);
    selettore_corrente_avviamento_disegnato = s;
  }

  // The main-breaker lamps.
  const POINTAPI& ap = posizione_spia_ir_aperto;
  const POINTAPI& ch = posizione_spia_ir_chiuso;
  // The two breaker lamps share one copy and are painted together: both dark without power, both
  // lit in the lamp test, otherwise exactly one lit. Slots 21 and 127 are the lit pictures, 22 and
  // 48 the dark ones.
  if (!lampade_alimentate()) {
    copia(22, ap.x, ap.y);
    copia(48, ch.x, ch.y);
    ir_chiuso_disegnato = -1;
  } else if (interruttore_prova_lampade != 0) {
    copia(21, ap.x, ap.y);
    copia(127, ch.x, ch.y);
    ir_chiuso_disegnato = -1;
  } else if (ir_chiuso != ir_chiuso_disegnato) {
    copia(ir_chiuso == 1 ? 22 : 21, ap.x, ap.y);
    copia(ir_chiuso == 1 ? 127 : 48, ch.x, ch.y);
    ir_chiuso_disegnato = ir_chiuso;
  }

  auto spia = [](int32_t stato, int32_t& disegnato, const POINTAPI& p, int su, int giu) {
    ale642_disegna_spia(stato, disegnato, p.x, p.y, su, giu);
  };
  spia(spia_rele_differenziale, spia_rele_differenziale_disegnata, posizione_spia_rele_differenziale, 166, 167);
  spia(spia_rele_max_rec, spia_rele_max_rec_disegnata, posizione_spia_rele_max_rec, 168, 169);
  spia(spia_armoniche_50hz, spia_armoniche_50hz_disegnata, posizione_spia_armoniche_50hz, 66, 67);
  spia(spia_avaria_gruppo_statico, spia_avaria_gruppo_statico_disegnata, posizione_spia_avaria_gruppo_statico, 128, 129);
  spia(spia_mancanza_ventilazione, spia_mancanza_ventilazione_disegnata, posizione_spia_mancanza_ventilazione, 160, 161);
  spia(spia_compressori, spia_compressori_disegnata, posizione_spia_compressori, 138, 139);
  spia(spia_carica_batterie, spia_carica_batterie_disegnata, posizione_spia_carica_batterie, 130, 131);
  spia(spia_sospensioni, spia_sospensioni_disegnata, posizione_spia_sospensioni, 49, 50);
  spia(spia_carrello_frenato, spia_carrello_frenato_disegnata, posizione_spia_carrello_frenato, 72, 73);
  // Two slip lamps serve the desk: the first position shows index 3 and the second index 2. The
  // copies keep the axle's index, not the lamp's.
  ale642_disegna_spia(assi_slittanti[3], spie_slittamento_disegnate[3], posizioni_x_antislittante[0],
                      posizioni_y_antislittante[0], 35, 36);
  ale642_disegna_spia(assi_slittanti[2], spie_slittamento_disegnate[2], posizioni_x_antislittante[1],
                      posizioni_y_antislittante[1], 64, 65);
  spia(spia_incendio, spia_incendio_disegnata, posizione_spia_incendio, 140, 141);
  // The protection lamps flash 8 tenths lit and 7 dark in every 1.5 s.
  const bool spente = int64_t(CLng(ora_del_giorno() * 10)) % 15 > 7 && lampeggio_spie_protezione == 1;
  spia(spente ? 0 : spia_intervento_protezione_at1, spie_protezione_disegnate[1], posizione_spia_intervento_protezione_at1, 146, 147);
  spia(spente ? 0 : spia_intervento_protezione_at2, spie_protezione_disegnate[2], posizione_spia_intervento_protezione_at2, 154, 155);
  spia(spente ? 0 : spia_intervento_protezione_at3, spie_protezione_disegnate[3], posizione_spia_intervento_protezione_at3, 156, 157);
  spia(spente ? 0 : spia_intervento_protezione_at4, spie_protezione_disegnate[4], posizione_spia_intervento_protezione_at4, 158, 159);
  spia(spia_max_corrente_motori_12, spia_max_corrente_motori_12_disegnata, posizione_spia_max_corrente_motori_12, 162, 163);
  spia(spia_max_corrente_motori_34, spia_max_corrente_motori_34_disegnata, posizione_spia_max_corrente_motori_34, 164, 165);
  spia(spia_inserita_trazione, spia_inserita_trazione_disegnata, posizione_spia_inserita_trazione, 144, 145);
  spia(spia_inserita_frenatura, spia_inserita_frenatura_disegnata, posizione_spia_inserita_frenatura, 142, 143);
  spia(spia_coasting, spia_coasting_disegnata, posizione_spia_coasting, 136, 137);

  // The two door lamps show the same thing.
  const POINTAPI& sx = posizione_spia_porte_chiuse;
  const POINTAPI& dx = posizione_spia_dx_porte_chiuse;
  // Either door-lock test button darkens both lamps, even during the lamp test. The pair shares
  // one copy, so it cannot go through ale642_disegna_spia, which handles one lamp per copy.
  if (!lampade_alimentate() || pulsante_prova_blocco_porte == 1 || pulsante_dx_prova_blocco_porte == 1) {
    copia(69, sx.x, sx.y);
    copia(69, dx.x, dx.y);
    porte_chiuse_disegnato = -1;
  } else if (interruttore_prova_lampade != 0) {
    copia(68, sx.x, sx.y);
    copia(68, dx.x, dx.y);
    porte_chiuse_disegnato = -1;
  } else if (porte_chiuse != porte_chiuse_disegnato) {
    copia(porte_chiuse != 0 ? 68 : 69, sx.x, sx.y);
    copia(porte_chiuse != 0 ? 68 : 69, dx.x, dx.y);
    porte_chiuse_disegnato = porte_chiuse;
  }

  // The supply is part of the state here, so losing power turns the lamp off through the ordinary
  // comparison. The lamp test does not light it.
  spia_faro = interruttore_fari_alti > 0 && tensione_batterie > soglia_tensione_batterie ? 1 : 0;
  if (spia_faro != spia_faro_disegnata) {
    copia(spia_faro == 1 ? 74 : 75, posizione_spia_faro.x, posizione_spia_faro.y);
    spia_faro_disegnata = spia_faro;
  }
}

// Hands over the copies rather than assi_slittanti, so the repaint is based on what was last
// drawn. The pairing of index, position and slots must stay the same as in ale642_disegna_spie.
void ale642_ridisegna_spie_slittamento() {
  const auto& x = posizioni_x_antislittante;
  const auto& y = posizioni_y_antislittante;
  ridisegna_spie_come_disegnate(
      {{&spie_slittamento_disegnate[3], x[0], y[0], 35, 36}, {&spie_slittamento_disegnate[2], x[1], y[1], 64, 65}});
}

// Sets the copies to -1, which no button or lamp state uses, so the next ale642_disegna_spie
// paints them. An element added to the desk needs its copy in this list; otherwise a new run that
// starts in the same state would not paint it.
void ale642_copie_banco_da_ridisegnare() {
  for (int32_t* c :
       {&pulsante_tromba_disegnato, &sabbiere_disegnato, &pulsante_fischio_disegnato,
        &pulsante_apertura_porte_sx_disegnato, &pulsante_chiusura_porte_sx_disegnato,
        &pulsante_apertura_porte_dx_disegnato, &pulsante_chiusura_porte_dx_disegnato,
        &pulsante_prova_blocco_porte_disegnato, &sblocco_porte_disegnato, &chiave_banco_disegnata,
        &interruttore_cc_disegnato, &interruttore_t1_disegnato, &interruttore_t2_disegnato,
        &interruttore_compressori_disegnato, &interruttore_gs_disegnato, &ir_comando_apertura_disegnato,
        &ir_comando_chiusura_disegnato, &interruttore_fari_bassi_disegnato, &interruttore_fari_alti_disegnato,
        &interruttore_prova_lampade_disegnato, &interruttore_freno_a_molla_disegnato, &commutatore_motori_disegnato,
        &selettore_corrente_avviamento_disegnato, &ir_chiuso_disegnato, &spia_rele_max_rec_disegnata,
        &spia_armoniche_50hz_disegnata, &spia_avaria_gruppo_statico_disegnata, &spia_compressori_disegnata,
        &spia_carica_batterie_disegnata, &spia_sospensioni_disegnata, &spia_carrello_frenato_disegnata,
        &spie_slittamento_disegnate[2], &spie_slittamento_disegnate[3], &spia_incendio_disegnata,
        &spie_protezione_disegnate[1], &spie_protezione_disegnate[2], &spie_protezione_disegnate[3],
        &spie_protezione_disegnate[4], &spia_max_corrente_motori_12_disegnata,
        &spia_max_corrente_motori_34_disegnata, &spia_inserita_trazione_disegnata,
        &spia_inserita_frenatura_disegnata, &spia_coasting_disegnata, &porte_chiuse_disegnato,
        &spia_faro_disegnata})
    *c = -1;
  // These two start dark as drawn; the right door-lock test button keeps its copy.
  spia_rele_differenziale_disegnata = 0;
  spia_mancanza_ventilazione_disegnata = 0;
}

// Must run before ale642_disegna_orologio in the same frame: that routine updates the copies
// tested here, and afterwards the background would no longer be restored. New digits would then be
// written over the old ones.
void ale642_sfondo_orologio() {
  if (!ora_cambiata()) return;
  copia(148, posizione_orologio.x, posizione_orologio.y);
}

void ale642_disegna_orologio() {
  if (!ora_cambiata()) return;
  Superficie& banco = e444r_banco();
  banco.FontName = "arial";
  banco.FontSize = 12;
  banco.FontBold = true;
  banco.ForeColor = colore_orologio_cifre.rgb;
  const POINTAPI& o = posizione_orologio;
  // Each text is centred in a box 20 pixels wide: hours from 0, minutes from 35, seconds from 70,
  // with the colons centred at 26 and 62 between them.
  scrivi_ora(due_cifre(secondi), o, 70, 90);
  scrivi_ora(due_cifre(minuti), o, 35, 55);
  scrivi_ora(due_cifre(ore), o, 0, 20);
  scrivi_ora(":", o, 52, 72);
  scrivi_ora(":", o, 16, 36);
  // Updated only after everything is written, because ora_cambiata compares against these three
  // for both the background and the digits.
  minuti_disegnati = minuti;
  secondi_disegnati = secondi;
  ore_disegnate = ore;
}

void ale642_lancetta_tachimetro() {
  // Wheel slip pushes the reading above the true speed: 20 m/s with 2 m/s of slip shows 23.
  const double v = velocita_treno + 1.5 * velocita_slittamento;
  velocita_disegnata = v;
  double& a = banco_ale642.angolo_lancetta_tachimetro;
  // An angle of 0 means the needle has not been placed yet, so it starts from 2.2327 instead of
  // sweeping in from 0.
  if (a == 0) a = 2.2327;
  if (interruttore_prova_lampade == 1 && circuiti_comando_alimentati == 1) {
    // In the lamp test, with the circuits fed, the needle heads for 180 km/h, which is 50 m/s on
    // this scale. The copy is made unmatchable so that the needle comes back afterwards, even at a
    // constant speed.
    a = avvicina_valore(a, scale_taf_ale642::ale642_tachimetro.angolo(180 / 3.6), 5);
    velocita_disegnata = -1;
  } else {
    const double obiettivo = scale_taf_ale642::ale642_tachimetro.angolo(std::fabs(v));
    a = avvicina_valore(a, obiettivo, 5);
    // While the needle is still on its way the copy stays at -1, so the movement continues in
    // later frames even if the speed no longer changes.
    if (std::fabs(a - obiettivo) > 0.001) velocita_disegnata = -1;
  }
  const double forma[5][2] = {{39, a}, {34, a - 0.04}, {8, a - 0.17}, {8, a + 0.17}, {34, a + 0.04}};
  poligono_polare(posizione_tachimetro, forma, colore_tachimetro_lancetta.rgb, colore_tachimetro_lancetta.rgb);
}

void ale642_disegna_freno_continuo() {
  const double r = pressione_rubinetto_freno;
  pressione_rubinetto_freno_disegnata = r;
  // The handle turns 0.95 rad for each unit of the valve's setting: 0 lies at -3.76 and 5 at 0.99.
  const double a = r * 0.95 - 3.76;
  const POINTAPI& c = posizione_freno_continuo;
  const double leva[4][2] = {{15, a + 0.25}, {15, a - 0.25}, {60, a - 0.03}, {60, a + 0.03}};
  poligono_polare(c, leva, colore_freno_continuo_leva_bordo.rgb, colore_freno_continuo_leva_interno.rgb);
  const POINTAPI pomo = e444r_punto_polare(c.x, c.y, 60, a);
  // The centre of the knob is kept in globals, so the place where the handle was last drawn can be
  // found without repeating the geometry.
  leva_freno_continuo_x = pomo.x;
  leva_freno_continuo_y = pomo.y;
  double forma[12][2];
  // Twelve points 0.5236 rad apart, a twelfth of a turn, make a near-round knob of radius 8.
  for (int k = 0; k < 12; ++k) forma[k][0] = 8, forma[k][1] = k * 0.5236;
  poligono_polare(pomo, forma, colore_freno_continuo_manopola_bordo.rgb, colore_freno_continuo_manopola_interno.rgb);
}

void ale642_disegna_freno_moderabile() {
  const double l = leva_freno_moderabile;
  leva_freno_moderabile_disegnata = l;
  // The travel is almost symmetric about angle 0: released gives -0.3007, the middle position
  // -0.0007 and full 0.2993.
  const double a = l * 0.6 - 0.3007;
  const POINTAPI& c = posizione_freno_moderabile;
  const double leva[4][2] = {{13, a + 0.14}, {13, a - 0.14}, {35, a - 0.049}, {35, a + 0.049}};
  poligono_polare(c, leva, colore_freno_moderabile_leva_bordo.rgb, colore_freno_moderabile_leva_interno.rgb);
  // Radius 45 falls within the grip, which is drawn from 33 to 53, so the stored point lies on the
  // part one takes hold of.
  const POINTAPI presa = e444r_punto_polare(c.x, c.y, 45, a);
  leva_freno_moderabile_x = presa.x;
  leva_freno_moderabile_y = presa.y;
  const double impugnatura[10][2] = {{33, a + 0.1},  {33, a - 0.1},  {43, a - 0.11}, {50, a - 0.22}, {52, a - 0.21},
                                     {53, a - 0.18}, {53, a + 0.18}, {52, a + 0.21}, {50, a + 0.22}, {43, a + 0.11}};
  poligono_polare(c, impugnatura, colore_freno_moderabile_manopola_bordo.rgb,
                  colore_freno_moderabile_manopola_interno.rgb);
}

void ale642_lancetta_voltmetro_linea() {
  // The copy takes the raw voltage and only the bar is limited: 4200 is drawn at 4000 but
  // remembered as 4200.
  tensione_voltmetro_disegnata = tensione_voltmetro;
  const double v = std::max(std::min(tensione_voltmetro, 4000.0), 0.0);
  const POINTAPI& p = posizione_voltmetro_linea;
  barra(p.x + 1, int32_t(CLng(p.y + scale_taf_ale642::ale642_voltmetro_linea.riga(v))),
        colore_voltmetro_linea_lancetta.rgb);
}

void ale642_lancetta_amperometro_linea() {
  // For this meter the last drawn value lives in corrente_amperometro_precedente, not in a
  // variable named like the others.
  corrente_amperometro_precedente = corrente_amperometro;
  double v = std::max(std::min(corrente_amperometro, 750.0), -750.0);
  // With motors excluded the reading is halved: 600 shows as 300. The limit is applied first, so
  // the bar then goes no further than 375 either way.
  if (motori_esclusi > 0) v /= 2;
  const POINTAPI& p = posizione_amperometro_principale;
  barra(p.x + 1, int32_t(CLng(p.y + scale_taf_ale642::ale642_amperometro_totale.riga(v))),
        colore_amperometro_linea_lancetta.rgb);
}

void ale642_lancetta_amperometro_ramo() {
  corrente_ramo_disegnata = corrente_ramo;
  // The limits apply before the sign is dropped, so they differ by direction: 300 shows as 300,
  // but -300 shows as 200.
  const double v = std::fabs(std::max(std::min(corrente_ramo, 400.0), -200.0));
  const POINTAPI& p = posizione_amperometro_secondario;
  barra(p.x + 1, int32_t(CLng(p.y + scale_taf_ale642::ale642_amperometro_ramo.riga(v))),
        colore_amperometro_ramo_lancetta.rgb);
}

void ale642_lancette_doppio_manometro() {
  const double c = pressione_condotta, b = pressione_barilotto;
  pressione_condotta_disegnata = c;
  pressione_barilotto_disegnata = b;
  const POINTAPI& centro = posizione_doppio_manometro;
  // Within 0.01 of 5 or of 0 the needle takes a fixed angle, so small ripples in the pressure do
  // not move it at these two points. Elsewhere the scale decides. The other needle has its own
  // pair of angles.
  const double ac = std::fabs(c - 5) <= 0.01 ? 4.713 : std::fabs(c) <= 0.01 ? 2.118
                                                      : scale_taf_ale642::doppio_manometro_condotta.angolo(c);
  // Angles about 3 rad from the needle's own point behind the pivot and form its tail.
  const double condotta[7][2] = {{30, ac},       {27, ac - 0.06}, {6, ac - 2.85}, {8, ac - 3.05},
                                 {8, ac + 3.05}, {6, ac + 2.85},  {27, ac + 0.06}};
  const COLORREF cc = colore_doppio_manometro_lancetta_condotta.rgb;
  poligono_polare(centro, condotta, cc, cc);
  const double ab = std::fabs(b - 5) <= 0.01 ? 4.705 : std::fabs(b) <= 0.01 ? 2.11
                                                      : scale_taf_ale642::doppio_manometro_barilotto.angolo(b);
  const double barilotto[7][2] = {{27, ab},       {19.7, ab - 0.055}, {3.3, ab - 2.8}, {4, ab - 3.05},
                                  {4, ab + 3.05}, {3.3, ab + 2.8},    {19.7, ab + 0.055}};
  const COLORREF cb = colore_doppio_manometro_lancetta_barilotto.rgb;
  // Drawn second, the shorter needle stays visible on top where the two overlap.
  poligono_polare(centro, barilotto, cb, cb);
}

void ale642_lancetta_serbatoi() {
  pressione_serbatoi_principali_disegnata = pressione_serbatoi_principali;
  const double a = scale_taf_ale642::manometro_serbatoi.angolo(pressione_serbatoi_principali);
  const double forma[7][2] = {{23, a},         {14, a - 0.055}, {5, a - 2.8}, {7, a - 3.045},
                              {7, a + 3.045},  {5, a + 2.8},    {14, a + 0.05}};
  const COLORREF col = colore_manometro_lancetta_serbatoi_principali.rgb;
  poligono_polare(posizione_manometro_serbatoi, forma, col, col);
}

void ale642_lancetta_voltmetro_batterie() {
  // Both copies are taken on each call, because the one meter shows either volts or amperes.
  tensione_batterie_disegnata = tensione_batterie;
  corrente_batterie_disegnata = corrente_batterie;
  namespace scale = scale_taf_ale642;
  // The spring-brake switch doubles as the meter's selector: off shows volts, on shows amperes.
  const double obiettivo = interruttore_freno_a_molla != 0 ? scale::ale642_batterie_ampere.riga(corrente_batterie)
                                                           : scale::ale642_batterie_volt.riga(tensione_batterie);
  double& pos = banco_ale642.posizione_barra_voltmetro_batterie;
  // pos refers to stored state, so the bar moves towards its target from where the previous call
  // left it instead of jumping.
  pos = avvicina_valore(pos, obiettivo, 60);
  // Until the bar arrives the copy is spoilt, which keeps the movement going while the voltage is
  // steady.
  if (std::fabs(pos - obiettivo) > 0.001) tensione_batterie_disegnata = -1;
  // The limited position is what is stored, so a target off the scale leaves the bar at the edge,
  // and it returns from there.
  pos = std::max(std::min(pos, scale::ale642_batterie_riga_massima), scale::ale642_batterie_riga_minima);
  const POINTAPI& p = posizione_voltmetro_batterie;
  barra(p.x + 1, int32_t(CLng(p.y + pos)), colore_voltmetro_batterie_lancetta.rgb);
}

void ale642_disegna_leva_coppia_manuale() {
  const int32_t h = e444r_altezza_sprite(24);
  // The lever's 1 is at the top of the travel: with the travel of 50 set at start, 0.4 lies 30
  // pixels below it and 0 lies 50 below.
  const int32_t y = int32_t(CLng((1 - leva_coppia_manuale) * corsa_leva_coppia_manuale + leva_coppia_manuale_y));
  manopola(24, 25, leva_coppia_manuale_x, y);
  leva_coppia_manuale_disegnata = leva_coppia_manuale;
  // Records the rows the knob now covers, from two above its top to its last one. They must be
  // renewed at each drawing, because the knob moves.
  leva_coppia_manuale_y_min = y - 2;
  leva_coppia_manuale_y_max = y + h - 1;
}

void ale642_disegna_leva_invertitore() {
  const int32_t h = e444r_altezza_sprite(134);
  // Here too 1 is at the top, so the middle position 0.5 falls halfway down the travel.
  const int32_t y = int32_t(CLng((1 - leva_invertitore) * corsa_leva_invertitore + leva_invertitore_y));
  manopola(134, 135, leva_invertitore_x, y);
  leva_invertitore_disegnata = leva_invertitore;
  leva_invertitore_y_min = y - 2;
  leva_invertitore_y_max = y + h - 1;
}

// Draws a full ring as two half rings, each a closed polygon: along the outer radius in n steps,
// then back along the inner one. A half takes 2n + 3 points, 43 for n = 20, and punti_poligono
// must have room for them. n must be at least 1, since the step is a division by it.
void ale642_disegna_settore(Superficie& oggetto, int32_t cx, int32_t cy, int32_t raggio_interno, int32_t raggio_esterno,
                            COLORREF colore_bordo, COLORREF colore_riempimento, int32_t n) {
  const double s = 3.1415 / n;
  oggetto.ForeColor = colore_bordo;
  oggetto.FillColor = colore_riempimento;
  auto punto = [&](double r, double a) {
    return POINTAPI{int32_t(CLng(cx + std::cos(a) * r)), int32_t(CLng(cy + std::sin(a) * r))};
  };
  // Screen rows grow downwards, so the first pass draws the lower half and the second the upper.
  for (const double verso : {1.0, -1.0}) {
    int k = 0;
    double a = 0;
    for (int i = 0; i <= n; ++i, a += verso * s) punti_poligono[k++] = punto(raggio_esterno, a);
    for (int i = 0; i <= n; ++i) {
      // The outer loop leaves the angle one step too far, so it is stepped back before each use.
      // The inner edge then starts level with the end of the outer one and finishes at angle 0.
      a -= verso * s;
      punti_poligono[k++] = punto(raggio_interno, a);
    }
    punti_poligono[k] = punti_poligono[0];
    ++k;
    risultato_api = Polygon(&oggetto, punti_poligono.data(), k);
  }
}

namespace {

// The lamp of a code, as (lit slot, unlit slot, position); false for a code with no lamp.
bool lampada_codice(int32_t codice, int& su, int& giu, const POINTAPI*& p) {
  switch (codice) {
    case 0: su = 117, giu = 118, p = &posizione_rs_spia_ac; return true;
    case 75: su = 119, giu = 120, p = &posizione_rs_spia_75; return true;
    case 120: su = 121, giu = 122, p = &posizione_rs_spia_120; return true;
    case 180: su = 123, giu = 124, p = &posizione_rs_spia_180; return true;
    case 270: su = 125, giu = 126, p = &posizione_rs_spia_270; return true;
    // The value -2, which ale642_disegna_rs stores while the cab signal is off, ends here, so no
    // code lamp is lit for it.
    default: return false;
  }
}

void lampada_rs(bool accesa, int su, int giu, const POINTAPI& p) { copia(accesa ? su : giu, p.x, p.y); }

}  // namespace

void ale642_azzera_rs(int modo) {
  // The common routine receives the mode together with this lambda, which holds the part that is
  // particular to this desk: it paints the code lamps and the other cab-signal lamps dark.
  azzera_ripetizione_cabina(modo, [] {
    for (int32_t codice : {0, 75, 120, 180, 270}) {
      int su = 0, giu = 0;
      const POINTAPI* p = nullptr;
      if (lampada_codice(codice, su, giu, p)) copia(giu, p->x, p->y);
    }
    copia(114, posizione_rs_spia_ripetizione_accesa.x, posizione_rs_spia_ripetizione_accesa.y);
    copia(116, posizione_rs_spia_supero_rosso.x, posizione_rs_spia_supero_rosso.y);
    copia(108, posizione_rs_riconoscimento.x, posizione_rs_riconoscimento.y);
    copia(110, posizione_rs_prericonoscimento.x, posizione_rs_prericonoscimento.y);
    copia(112, posizione_rs_riarmo_freno.x, posizione_rs_riarmo_freno.y);
    // These two copies are set to match the dark picture just painted, so the lamps are drawn
    // again only when they light.
    rs_spia_ripetizione_accesa_disegnata = 0;
    rs_spia_supero_rosso_disegnata = 0;
  });
}

void ale642_disegna_rs() {
  const int32_t modo = scenario.condizioni_iniziali.stato_rs;
  // With the cab signal off, the code is forced to -2 before the comparison below, so the lamp of
  // the last code goes out by the ordinary path.
  if (rs_attiva == 0) {
    codice_rs = -2;
    rs_spia_prericonoscimento = rs_spia_riconoscimento = rs_spia_riarmo_freno = 0;
  }
  int su = 0, giu = 0;
  const POINTAPI* p = nullptr;
  // On a change of code the old lamp is put out and the new one lit. codice_rs_visualizzato still
  // holds the previous code, because it is updated only at the end; that is how codice_rs_limite
  // gets the code that was in force before the change.
  if (codice_rs_visualizzato != codice_rs) {
    posizione_cambio_codice_rs = posizione_treno;
    codice_rs_limite = codice_rs_visualizzato;
    if (lampada_codice(codice_rs_visualizzato, su, giu, p)) copia(giu, p->x, p->y);
    if (lampada_codice(codice_rs, su, giu, p)) copia(su, p->x, p->y);
  }
  // The flashing 75 lamp: lit 8 and dark 6 tenths of every 1.4 s of the computer's clock.
  if (scenario.condizioni_iniziali.spia_75_lampeggiante != 0 && codice_rs == 75) {
    // At 20.3 s, 203 % 14 = 7 is still lit; at 20.4 s, 8 is dark. This runs after the change of
    // code, so the flashing overrides the steady lamp just lit.
    const int64_t k = int64_t(Int(ora_del_giorno() * 10)) % 14;
    lampada_rs(k <= 7, 119, 120, posizione_rs_spia_75);
  }
  if (modo != rs_modo_disegnato) {
    copia(modo == 0 ? 105 : modo == 1 ? 104 : 106, posizione_rs_chiave.x, posizione_rs_chiave.y);
    // Turning the key from 0 to 1 with the equipment active asks for the initial discharge and has
    // it recorded. The test needs the old position, so it comes before the copy is updated. A copy
    // of -1, left by a reset, only repaints the key.
    if (rs_attiva == 1 && modo == 1 && rs_modo_disegnato == 0) {
      rs_scarica_iniziale = 1;
      evento_rs_registrazione = 1;
    }
    rs_modo_disegnato = modo;
  }
  rs_spia_ripetizione_accesa = rs_attiva == 1 && modo > 0 ? 1 : 0;
  // Depends on the value computed just above: this lamp lights only in mode 2, and then together
  // with the other one.
  rs_spia_supero_rosso = rs_spia_ripetizione_accesa == 1 && modo == 2 ? 1 : 0;
  if (rs_spia_ripetizione_accesa != rs_spia_ripetizione_accesa_disegnata) {
    lampada_rs(rs_spia_ripetizione_accesa == 1, 113, 114, posizione_rs_spia_ripetizione_accesa);
    rs_spia_ripetizione_accesa_disegnata = rs_spia_ripetizione_accesa;
  }
  if (rs_spia_supero_rosso != rs_spia_supero_rosso_disegnata) {
    lampada_rs(rs_spia_supero_rosso == 1, 115, 116, posizione_rs_spia_supero_rosso);
    rs_spia_supero_rosso_disegnata = rs_spia_supero_rosso;
  }
  // The three button lamps are compared here, but their copies are updated together at the end.
  if (rs_spia_riconoscimento != rs_spia_riconoscimento_disegnata)
    lampada_rs(rs_spia_riconoscimento != 0, 107, 108, posizione_rs_riconoscimento);
  if (rs_spia_prericonoscimento != rs_spia_prericonoscimento_disegnata)
    lampada_rs(rs_spia_prericonoscimento != 0, 109, 110, posizione_rs_prericonoscimento);
  if (rs_spia_riarmo_freno != rs_spia_riarmo_freno_disegnata)
    lampada_rs(rs_spia_riarmo_freno != 0, 111, 112, posizione_rs_riarmo_freno);
  // From here on the copies describe what is on the desk. Moving this above the comparisons would
  // hide the changes from them.
  codice_rs_visualizzato = codice_rs;
  rs_spia_riconoscimento_disegnata = rs_spia_riconoscimento;
  rs_spia_prericonoscimento_disegnata = rs_spia_prericonoscimento;
  rs_spia_riarmo_freno_disegnata = rs_spia_riarmo_freno;
}

}  // namespace vardomix
