/*
 * Binds the E.444R's functions, file names and options into one mezzo record, through which the
 * vehicle can be driven without naming its functions.
 */
#include "frame/stato_frame.h"
#include "vehicles/e444r/bitmap_e444r.h"
#include "vehicles/e444r/cabina_e444r.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/ridisegno_e444r.h"
#include "vehicles/e444r/stazionamento_e444r.h"
#include "vehicles/e444r/suoni_e444r.h"
#include "vehicles/e444r/tastiera_e444r.h"
#include "vehicles/mezzi.h"

namespace vardomix {

namespace {

// Reads either the full cab layout or the desk-only one, then loads the bitmaps again after it.
void ricarica_layout_banco(bool completo) {
  e444r_carica_cabina(percorso_programma + (completo ? "\\444r\\cabina_444r.txt" : "\\444r\\banco_cabina_444r.txt"));
  e444r_carica_bitmap();
}

}  // namespace

// A const object at namespace scope is local to its source file by default; extern makes it
// visible to others. The designated initialisers must keep the declaration order of mezzo, and the
// two nullptr entries mean that this vehicle supplies no pointer shape.
extern const mezzo mezzo_e444r = {
    .codice = "444R",
    .corsa = &e444r_corsa,
    .disegna_una_volta = &e444r_disegna_una_volta,
    .tasto_premuto = &e444r_tasto_premuto,
    .tasto_rilasciato = &e444r_tasto_rilasciato,
    .mouse_premuto = &e444r_mouse_premuto,
    .mouse_rilasciato = &e444r_mouse_rilasciato,
    .passo_suoni = &e444r_passo_suoni,
    .ripristina_suoni = &e444r_ripristina_suoni,
    .verifica_stazionamento = &e444r_verifica_stazionamento,
    .verifica_cambio_banco = &e444r_verifica_cambio_banco,
    .file_tasti = "\\444r\\tasti_444r.txt",
    .prefisso_rumore_fondo = "\\444r\\suoni\\444_fondo_",
    .ricarica_layout_banco = &ricarica_layout_banco,
    .forma_puntatore_finestra = nullptr,
    .forma_puntatore_pannello = nullptr,
    .porte_solo_0_3 = true,
    .modello_zona = "\\bmp\\Zona220.bmp",
    .codice_documenti = "444",
    .file_tasti_banco = "\\444r\\banco_tasti_444r.txt",
    .leva_combinazioni_banco = true,
};

}  // namespace vardomix
