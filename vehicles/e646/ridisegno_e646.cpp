// The E.646's whistle laid into the view and the full redraw of the scene and the desk.
#include "frame/form1.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/stations/ricerca_stazioni.h"
#include "scenery/track/montagne.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/stato_track.h"
#include "vehicles/e444r/ridisegno_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/corsa_e646.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/rs_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

// Works in the picture's own coordinates: the window's left edge comes off x, and
// scostamento_vista is added to y because e646_disegna_una_volta moves the picture up by as much.
// The mask goes first and whitens the shape; the AND then lays the colours into it, so the two
// copies cannot change places.
void e646_disegna_fischio() {
  Superficie& vista = Form1.Picture2;
  const int32_t x = posizione_fischio.x - posizione_finestra_esterna;
  const int32_t y = int32_t(CLng(posizione_fischio.y + scostamento_vista + corsa_fischio));
  e444r_copia_sprite(vista, 37, x, y, MERGEPAINT);
  e444r_copia_sprite(vista, 38, x, y, SRCAND);
}

// Paints from the back forward: desk faces and panel, landscape, cabin, then needles and whistle.
// A needle drawn before its dial face, or the whistle before the cabin, could be covered.
void e646_disegna_una_volta() {
  Form1_t& f = Form1;
  e646_sfondo_orologio();
  stazione_vicina();
  montagna_vicina();
  stazione_vicina_2000();
  aggiorna_riferimenti_posizione();
  disegna_sfondo();

  e646_disegna_rs();
  spia_serie_disegnata = 100;
  e646_lampeggi_spie();
  // Must come before e646_disegna_roncola: this lays the fresh background and leaves
  // ridisegna_roncola set, and the later call draws the handle on it and clears the flag.
  e646_disegna_leve();

  e444r_copia_sul_banco(0, posizione_tachimetro.x - 63, posizione_tachimetro.y - 63);
  e444r_copia_sul_banco(2, posizione_freno_continuo.x, posizione_freno_continuo.y - 68);
  e444r_copia_sul_banco(4, posizione_freno_moderabile.x, posizione_freno_moderabile.y - 43);
  const std::pair<int, const POINTAPI*> quadranti[] = {{7, &posizione_voltmetro_linea},
                                                       {3, &posizione_amperometro_principale},
                                                       {1, &posizione_amperometro_ausiliari},
                                                       {5, &posizione_voltmetro_batterie},
                                                       {6, &posizione_amperometro_batterie}};
  // A dial positioned at (100, 100) has its face copied to (65, 55).
  for (const auto& [slot, p] : quadranti) e444r_copia_sul_banco(slot, p->x - 35, p->y - 45);

  e646_disegna_spie();
  e646_disegna_altri_comandi();
  e646_disegna_antislittante();
  e646_ridisegna_antislittante();

  tela_scena = &f.Picture2;
  stato_disegno_galleria = 0;
  e444r_disegna_paesaggio(nullptr);
  disegna_aggancio_estensione_disegno();
  e646_disegna_roncola();

  // The picture grows by the shift and is then moved up by it: a scene height of 400 and a shift
  // of 30 give a height of 430 and a top of -30, so the lower edge stays at 400.
  f.Picture2.Height(altezza_scena + scostamento_vista);
  e444r_sovrapponi_cabina();
  f.Picture2.Refresh();
  f.Picture2.Top(-scostamento_vista);

  e646_lancetta_tachimetro();
  e646_disegna_freno_continuo();
  e646_lancetta_voltmetro_linea();
  e646_lancetta_amperometro_linea();
  e646_lancetta_amperometro_ausiliari();
  e646_lancetta_voltmetro_batterie();
  e646_lancetta_amperometro_batterie();
  e646_disegna_freno_moderabile();
  e646_lancetta_cilindri();
  e646_lancette_doppio_manometro();
  e646_lancetta_serbatoi();
  e646_disegna_fischio();
  e646_disegna_elementi_vista();
  e646_disegna_manopola();
  e646_disegna_orologio();

  f.Refresh();
  f.Picture2.Refresh();
}

}  // namespace vardomix
