/*
 * Walks the slots of one 50 m section and hands each object to its routine according to its code
 * and distance. Distances are taken from the start of the section, so the lower limits drop an
 * object as the train nears or passes it. Some codes draw nothing here but leave state for other
 * code: track count, pole type, fog bank, bridge and crossing data. Where an aspect is needed, it
 * is evaluated just before the drawing that reads it.
 */
#include "view/oggetti_linea.h"

#include <string>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenario/tabelle_derivate.h"
#include "scenery/signals/cartelli.h"
#include "scenery/signals/cartello_rs.h"
#include "scenery/signals/segnali_pl.h"
#include "scenery/signals/segnali_linea.h"
#include "scenery/track/bivi.h"
#include "scenery/track/garitta.h"
#include "scenery/track/ponti.h"
#include "sound/suoni_linea.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/aggancio.h"
#include "view/cavalcavia.h"
#include "view/colori_scena.h"
#include "view/immagini.h"
#include "view/ponti.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// The fog bank of a slot met more than 23 m ahead.
void oggetto_nebbia(int32_t b, const tipo_oggetto& o) {
  // Set before the early return, so a bank counts as found even while weather fog hides it.
  oggetto_nebbia_trovato = 1;
  if (intensita_nebbia != 0) return;  // weather fog hides any bank
  posizione_oggetto_nebbia = b;
  lunghezza_oggetto_nebbia = o.parametri[1];
  // Position 0 stands for no bank; a bank without thickness, or one met while earlier fog is still
  // thinning out, ends up there.
  if (o.parametri[1] <= 0 || nebbia_residua != 0) {
    posizione_oggetto_nebbia = 0;
  } else {
    colore_nebbia_rgb.rosso = static_cast<uint8_t>(o.parametri[3] & 255);
    colore_nebbia_rgb.verde = static_cast<uint8_t>(o.parametri[4] & 255);
    colore_nebbia_rgb.blu = o.valore;
  }
}

}  // namespace

void disegna_oggetto(int32_t s) {
  // Cleared for each section so that no signal or overpass values carry over from the section
  // handled before.
  segnale_proiezione_y = 0;
  cavalcavia_in_disegno = 0;
  cavalcavia_fine = 0;
  cavalcavia_inizio = 0;
  const int32_t b = 50 * s;
  const double d = b - posizione_treno;
  // Outside the table the loop runs zero times, but the fog check at the end still takes place.
  const int32_t slot_presenti = tratto_in_tabella(s) ? numero_oggetti_tratto : 0;
  for (int32_t slot = 0; slot < slot_presenti; ++slot) {
    // A copy: the routines below may write into the table (the picture slot of object 71).
    const tipo_oggetto o = oggetto_tratto(s, slot);
    const int32_t p1 = o.parametri[1], p2 = o.parametri[2], p5 = o.valore;
    switch (o.codice) {
      case 1:
        mt_aspetto_segnale_linea(s, slot);
        // The signal stands 40 m before the section start, so the limit of 45 stops drawing it 5 m
        // ahead of the train.
        if (d > 45 && d < 600)
          disegna_segnale(b - 40, aspetto_segnale[0], aspetto_segnale[1], aspetto_segnale[2], o.parametri[4]);
        break;
      case 2:
        if (d < 300) {
          // Each side has its own near limit, and side 1 also needs p2 set: at d = 53 only side 0
          // is drawn.
          if (d > 51) disegna_rallentamento_fine(s, 0);
          if (d > 56 && p2 != 0) disegna_rallentamento_fine(s, 1);
        }
        break;
      case 3:
        if (d < 300) {
          if (d > 54) disegna_rallentamento_inizio(s, 0);
          if (d > 59 && p2 != 0) disegna_rallentamento_inizio(s, 1);
        }
        break;
      case 4:
        if (d < 270) {
          if (d > 47) disegna_rallentamento_avviso(s, 0, slot);
          if (d > 51 && p2 != 0) disegna_rallentamento_avviso(s, 1, slot);
        }
        break;
      case 5:
        // An odd p5 suppresses both boards.
        if (d < 300 && (p5 & 1) == 0) {
          if (d > 47) disegna_tavole_rallentamento(s, 0, slot);
          if (d > 53 && p2 != 0) disegna_tavole_rallentamento(s, 1, slot);
        }
        break;
      case 6:
        if (d < 400) {
          // p1 packs two boards: the part above the last two digits is for side 0, the last two
          // digits for side 1. 1200 shows only side 0, 12 only side 1, and 1208 both.
          if (d > 46 && p1 > 100) disegna_indicatori_vmax(s, 0, slot);
          if (d > 51 && Mod(p1, 100) != 0) disegna_indicatori_vmax(s, 1, slot);
        }
        break;
      case 11:
        if (d > 58 && d < 150) disegna_garitta(s);
        break;
      case 14:
        // Only the 300 strings of the scenario record can name a board.
        if (d < 400 && p1 >= 0 && p1 < numero_scritte_scenario)
          disegna_cartello_indicatore(s, scenario.scritte[static_cast<size_t>(p1)]);
        break;
      case 33:
        if (d > 10 && d < 150) disegna_abbassamento_archetti(s, slot);
        break;
      case 47:
        if (d < 150) cambia_rumore_fondo(s, slot);
        break;
      case 55:
        if (d > 45 && d < 300) disegna_segnale_protezione_pl_senza_barriere(s, slot);
        break;
      case 56:
        if (d > 44 && d < 300) disegna_segnale_attenzione_pl_senza_barriere(s, slot);
        break;
      case 57:
        if (d > 20 && d < 700) disegna_pl(s, slot);
        break;
      case 58:
        if (d > 10 && d < 300) disegna_cartello_giallo_pl(s, slot);
        break;
      case 59:
        if (d > 10 && d < 300) disegna_cartello_progressiva_pl(s, slot);
        break;
      case 60:
        if (d < 300) {
          // p2 selects the side: 0 or 1 for that one alone, 2 for both.
          if (d > 42 && (p2 == 0 || p2 == 2)) disegna_cartello_cfs(s, 0, slot);
          if (d > 48 && (p2 == 1 || p2 == 2)) disegna_cartello_cfs(s, 1, slot);
        }
        break;
      case 61:
        if (d > 45 && d < 300) disegna_cartello_rs(s, slot);
        break;
      case 62:
        if (d > 6 && d < 300) disegna_cartello_tip(s, slot);
        break;
      case 63:
        if (d < 300) {
          if (d > 38 && (p2 == 0 || p2 == 2)) disegna_tabella_fermata(s, 0, slot);
          if (d > 43 && (p2 == 1 || p2 == 2)) disegna_tabella_fermata(s, 1, slot);
        }
        break;
      case 70:
        // p5 = 23 gives a far limit of 100 × 3 = 300 m, and p1 = 1200 lowers the near limit to 51
        // − 2 = 49 m.
        if (d < 100.0 * Mod(p5, 20) && d > 51 - Int(p1 / 500.0)) disegna_immagine(s, slot);
        break;
      case 75:
        if (d >= 6 && d < 600) disegna_aggancio(s, slot);
        break;
      case 76:
        if (d < 600) disegna_aggancio_pareti(s, slot);
        break;
      case 80:
        if (d > 23) oggetto_nebbia(b, o);
        break;
      case 86:
        // Recorded outside the distance test, so the data are stored even when no railing is
        // drawn.
        disegna_ponte_memorizza_dati(s, slot);
        if (d > 46 && d < 700) disegna_ponte_ringhiera(s, slot);
        break;
      case 87:
        disegna_fiume_strada_ferrovia_memorizza_dati(s, slot);
        break;
      case 88:
        if (d < 800) disegna_cavalcavia(s, slot);
        break;
      case 95:
        if (d < 1000) disegna_bivio(s, slot);
        break;
      case 104:
        mt_aspetto_marmotta_linea(s, slot);
        if (d > 7) {
          // The two aspects are independent, and one that is not positive draws nothing.
          if (aspetto_marmotta_linea_1 > 0) disegna_marmotta_linea(s, aspetto_marmotta_linea_1, 1);
          if (aspetto_marmotta_linea_2 > 0) disegna_marmotta_linea(s, aspetto_marmotta_linea_2, 0);
        }
        break;
      case 120:
        binari_numero(s, p1, p2);
        break;
      case 130:
        memorizza_paloni(b, p1);
        break;
      default:
        break;
    }
  }
  // The flag is not reset here, so a bank found in one section keeps its position through the
  // following calls while the flag stays set.
  if (oggetto_nebbia_trovato == 0) posizione_oggetto_nebbia = 0;
}

// There is room for one change only, so a later call replaces the earlier one; with sections taken
// farthest first, the nearest wins. For s = 30, n = 1, l = 2 the change lies at 1500 with two
// tracks before it, and binari12_calcola starts closing them at 1400.
void binari_numero(int32_t s, int32_t n, int32_t l) {
  binari_prima_dopo[0] = n;
  binari_prima_dopo[1] = n == 1 ? 2 : 1;
  posizione_cambio_binari = 50 * s;
  lunghezza_cambio_binari = l;
}

}  // namespace vardomix
