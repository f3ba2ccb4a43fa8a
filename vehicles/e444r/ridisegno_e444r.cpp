/*
 * Paints the whole picture in one pass, in layers: backgrounds first, then lamps, panel and scene,
 * and needles and handles last. Painters that test for changes are made to draw by setting their
 * drawn copies to -1 beforehand. The scenery goes to the scene canvas, where the cab is laid over
 * it. The scenery and overlay steps are separate functions, so they can also be called without the
 * full redraw.
 */
#include "vehicles/e444r/ridisegno_e444r.h"

#include "frame/form1.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/famiglie_stazioni.h"
#include "scenery/stations/ricerca_stazioni.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/montagne.h"
#include "scenery/track/paloni_oggetti.h"
#include "scenery/track/stato_track.h"
#include "vehicles/e444r/bitmap_e444r.h"
#include "vehicles/e444r/lancette_e444r.h"
#include "vehicles/e444r/leve_e444r.h"
#include "vehicles/e444r/orologio_banco_e444r.h"
#include "vehicles/e444r/pannello_e444r.h"
#include "vehicles/e444r/ripetizione_cabina_e444r.h"
#include "vehicles/e444r/spie_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/letti_stazione.h"
#include "view/letto_binario.h"
#include "view/nebbia.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

void copia_centrata(int slot, const POINTAPI& p) { e444r_copia_centrata(slot, p.x, p.y); }

// A handle's or lever's background, only where the element is on this desk.
void copia_se_sul_banco(int slot, const POINTAPI& p, int32_t dy) {
  // The vertical offset is for sprites whose reference point is not their top edge: -68 puts the
  // patch 68 pixels above the position.
  if (e444r_sul_banco(p)) e444r_copia_sul_banco(slot, p.x, p.y + dy);
}

}  // namespace

bool e444r_disegna_paesaggio(void (*passo_suoni)()) {
  const famiglia_stazione f = famiglia_stazione_corrente();
  // A layout without a station family has no painters to call, so this test must come before
  // f.letto is used.
  if (f.letto == nullptr) return false;
  auto passo = [passo_suoni] {
    // The sound step is optional; the full redraw passes null.
    if (passo_suoni != nullptr) passo_suoni();
  };
  f.letto();
  passo();
  disegna_nebbia();
  passo();
  disegna_montagne_lontane();
  passo();
  f.paloni_oggetti();
  return true;
}

void e444r_sovrapponi_cabina() {
  PictureBox* maschera = e444r_sprite(slot_maschera_finestra);
  PictureBox* finestra = e444r_sprite(slot_finestra);
  // Both sprites are needed: the mask alone would leave a white area on the scene.
  if (maschera == nullptr || finestra == nullptr) return;
  Superficie& scena = Form1.Picture2;
  // MERGEPAINT combines the inverted mask with the scene, so black mask pixels turn the scene
  // white and white ones leave it alone. SRCAND then lets the cab picture show in the whitened
  // area, while its own white pixels keep the scene. Swapping the two would wipe out the cab.
  risultato_api = BitBlt(&scena, 0, scostamento_vista, maschera->larghezza(), maschera->altezza(), maschera, 0, 0,
                         MERGEPAINT);
  risultato_api =
      BitBlt(&scena, 0, scostamento_vista, finestra->larghezza(), finestra->altezza(), finestra, 0, 0, SRCAND);
}

void e444r_disegna_una_volta() {
  Form1_t& f = Form1;
  // Comes first, since the clock backgrounds are restored at the start of a frame's drawing.
  e444r_sfondo_orologio();

  stazione_vicina();
  montagna_vicina();
  stazione_vicina_2000();
  aggiorna_riferimenti_posizione();
  disegna_sfondo();

  // The copy of -1 makes e444r_disegna_rs repaint the PMF lamps even if the maximum speed has not
  // changed.
  velocita_massima_treno_disegnata = -1;
  e444r_disegna_rs();

  // Dial backgrounds go down before the needles drawn at the end, wiping out the old ones.
  copia_centrata(0, posizione_tachimetro);
  if (layout_banco_completo == -1) {
    // The hand-brake patch belongs to the panel, so it goes onto Picture_comandi and not onto the
    // desk. The position is the wheel's centre, hence the half sizes subtracted.
    if (e444r_pannello_visibile() && e444r_sul_banco(posizione_freno_a_mano)) {
      if (PictureBox* s = e444r_sprite(84)) {
        const int32_t x = posizione_freno_a_mano.x - s->larghezza() / 2;
        const int32_t y = posizione_freno_a_mano.y - s->altezza() / 2;
        e444r_copia_sprite(f.Picture_comandi, 84, x, y);
      }
    }
    copia_se_sul_banco(2, posizione_freno_continuo, -68);
    copia_se_sul_banco(4, posizione_freno_moderabile, -43);
    copia_se_sul_banco(133, POINTAPI{leva_invertitore_x, leva_invertitore_y}, 0);
    copia_se_sul_banco(29, posizione_leva_regolazione_avviamento, 0);
    copia_se_sul_banco(26, posizione_leva_combinazione, 0);
    copia_se_sul_banco(79, posizione_leva_indebolimento_campi, 0);
    copia_se_sul_banco(23, posizione_leva_comando_manuale, 0);
  }
  copia_centrata(12, posizione_amperometro_batterie);
  copia_centrata(158, posizione_voltmetro_gs_1);
  copia_centrata(159, posizione_voltmetro_gs_2);
  copia_centrata(1, posizione_doppio_manometro);
  copia_centrata(3, posizione_amperometro_principale);
  copia_centrata(53, posizione_amperometro_secondario);
  copia_centrata(33, posizione_manometro_cilindri);
  copia_centrata(34, posizione_manometro_cilindri_2);
  copia_centrata(6, posizione_manometro_serbatoi);
  copia_centrata(7, posizione_voltmetro_linea);
  copia_centrata(5, posizione_voltmetro_batterie);

  // Resetting these copies to -1 only has an effect ahead of the lamp painting that follows.
  for (int32_t* copia : {&interruttore_t1_disegnato, &interruttore_t2_disegnato, &interruttore_gs_disegnato,
                         &interruttore_cd_disegnato, &interruttore_vr_disegnato, &interruttore_cc_disegnato,
                         &ir_comando_apertura_disegnato, &ir_comando_chiusura_disegnato,
                         &interruttore_fari_alti_disegnato, &ir_chiuso_disegnato, &chiave_banco_disegnata,
                         &rec_comando_disegnato, &spia_rec_disegnata, &pulsante_tromba_disegnato, &sabbiere_disegnato,
                         &pulsante_fischio_disegnato, &interruttore_fari_bassi_disegnato, &pulsante_s_disegnato})
    *copia = -1;
  e444r_disegna_spie();
  e444r_ridisegna_antislittante();

  // e444r_disegna_altri_comandi compares against these copies and then stores the values drawn, so
  // they must be reset before each forced drawing.
  batterie_inserite_disegnate = -1;
  interruttore_primo_alzamento_disegnato = -1;
  velocita_massima_treno_disegnata = -1;
  motori_esclusi_disegnati = -1;
  freno_a_mano_disegnato = -1;
  e444r_disegna_altri_comandi();

  // The canvas is chosen before the scenery is painted, so that painters working through
  // tela_scena reach the scene box.
  tela_scena = &f.Picture2;
  stato_disegno_galleria = 0;
  e444r_disegna_paesaggio(nullptr);
  disegna_aggancio_estensione_disegno();

  // With an offset of 30 the canvas is made 30 pixels taller, the cab is laid 30 pixels down and
  // Top becomes -30, which brings the cab back to the upper edge. The height must be set before
  // the overlay, so that its lower part has room.
  f.Picture2.Height(altezza_scena + scostamento_vista);
  e444r_sovrapponi_cabina();
  f.Picture2.Refresh();
  f.Picture2.Top(-scostamento_vista);

  // Needles and handles come after their backgrounds, which would otherwise cover them.
  e444r_lancetta_tachimetro();
  e444r_lancette_doppio_manometro();
  e444r_disegna_freno_continuo();
  e444r_disegna_freno_moderabile_leva();
  e444r_disegna_freno_moderabile();
  e444r_disegna_leva_regolazione();
  e444r_disegna_leva_combinazione();
  e444r_lancetta_amperometro_linea();
  e444r_disegna_leva_indebolimento();
  e444r_disegna_leva_comando_manuale();
  e444r_disegna_leva_invertitore();
  e444r_lancetta_cilindri();
  e444r_lancetta_serbatoi();
  e444r_lancetta_voltmetro_linea();
  e444r_lancetta_voltmetro_batterie();
  e444r_lancetta_amperometro_batterie();
  e444r_lancetta_voltmetro_gs1();
  e444r_lancetta_voltmetro_gs2();

  // Shows the finished desk and scene once everything has been drawn.
  f.Refresh();
  f.Picture2.Refresh();
}

}  // namespace vardomix
