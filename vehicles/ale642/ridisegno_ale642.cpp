// The ALe 642's full redraw: the view with the desk over it, every instrument background and
// needle, the handles and levers, the cab signal, the lamps, the panel and the clock.
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "scenery/stations/famiglie_stazioni.h"
#include "scenery/stations/ricerca_stazioni.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/montagne.h"
#include "scenery/track/stato_track.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/corsa_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/ridisegno_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzi.h"
#include "vehicles/taf/banco_taf.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix {

void ale642_disegna_una_volta() {
  Form1_t& f = Form1;
  // The battery bar moves at most 12 px per 0.2 s call: 21 calls bring it to its reading. The
  // frame's own step comes back afterwards, since a redraw may come in the middle of a frame.
  const double passo_quadro = passo_tempo;
  passo_tempo = 0.2;
  for (int i = 0; i < 21; ++i) ale642_lancetta_voltmetro_batterie();
  passo_tempo = passo_quadro;
  ale642_sfondo_orologio();

  stazione_vicina();
  montagna_vicina();
  stazione_vicina_2000();
  aggiorna_riferimenti_posizione();
  disegna_sfondo();
  ale642_disegna_rs();

  e444r_copia_centrata(0, posizione_tachimetro.x, posizione_tachimetro.y);
  e444r_copia_sul_banco(2, posizione_freno_continuo.x, posizione_freno_continuo.y - 68);
  e444r_copia_sul_banco(4, posizione_freno_moderabile.x, posizione_freno_moderabile.y - 30);
  e444r_copia_sul_banco(7, posizione_voltmetro_linea.x, posizione_voltmetro_linea.y);
  e444r_copia_sul_banco(3, posizione_amperometro_principale.x, posizione_amperometro_principale.y);
  e444r_copia_sul_banco(32, posizione_amperometro_secondario.x, posizione_amperometro_secondario.y);
  e444r_copia_centrata(1, posizione_doppio_manometro.x, posizione_doppio_manometro.y);
  e444r_copia_centrata(33, posizione_manometro_cilindri.x, posizione_manometro_cilindri.y);
  e444r_copia_centrata(6, posizione_manometro_serbatoi.x, posizione_manometro_serbatoi.y);
  e444r_copia_sul_banco(5, posizione_voltmetro_batterie.x, posizione_voltmetro_batterie.y);
  e444r_copia_sul_banco(133, leva_invertitore_x, leva_invertitore_y);
  e444r_copia_sul_banco(23, leva_coppia_manuale_x, leva_coppia_manuale_y);

  ale642_disegna_spie();
  ale642_ridisegna_spie_slittamento();
  ale642_disegna_altri_comandi();

  tela_scena = &f.Picture2;
  stato_disegno_galleria = 0;
  // A station layout the table does not know draws no scenery: only the background and the
  // coupling target.
  e444r_disegna_paesaggio(nullptr);
  disegna_aggancio_estensione_disegno();

  f.Picture2.Height(altezza_scena + scostamento_vista);
  e444r_sovrapponi_cabina();
  f.Picture2.Refresh();
  f.Picture2.Top(-scostamento_vista);

  ale642_lancetta_tachimetro();
  ale642_disegna_freno_continuo();
  ale642_disegna_freno_moderabile();
  ale642_lancetta_voltmetro_linea();
  ale642_lancetta_amperometro_linea();
  ale642_lancetta_amperometro_ramo();
  ale642_lancette_doppio_manometro();
  taf_lancetta_cilindri();
  ale642_lancetta_serbatoi();
  ale642_lancetta_voltmetro_batterie();
  ale642_disegna_leva_coppia_manuale();
  ale642_disegna_leva_invertitore();
  ale642_disegna_orologio();

  f.Refresh();
  f.Picture2.Refresh();
}

}  // namespace vardomix
