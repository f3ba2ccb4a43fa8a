/*
 * Gathers the TAF's run, drawing, input, sound and parking functions, with its file names, into
 * the one record through which the rest of the program can drive this vehicle.
 */
#include "frame/stato_frame.h"
#include "vehicles/mezzi.h"
#include "vehicles/taf/corsa_taf.h"
#include "vehicles/taf/stazionamento_taf.h"
#include "vehicles/taf/suoni_taf.h"
#include "vehicles/taf/tastiera_taf.h"

namespace vardomix {

namespace {

// The positions are read before the bitmaps are loaded. taf_carica_bitmap takes no argument and
// goes by layout_banco_completo, so that flag has to agree with completo.
void ricarica_layout_banco(bool completo) {
  taf_carica_cabina(percorso_programma + (completo ? "\\taf\\cabina_taf.txt" : "\\taf\\banco_cabina_taf.txt"));
  taf_carica_bitmap();
}

}  // namespace

// A const object at namespace scope is local to its file by default; extern makes it visible to
// others.
extern const mezzo mezzo_taf = {
    .codice = "TAF",
    .corsa = &taf_corsa,
    .disegna_una_volta = &taf_disegna_una_volta,
    .tasto_premuto = &taf_tasto_premuto,
    .tasto_rilasciato = &taf_tasto_rilasciato,
    .mouse_premuto = &taf_mouse_premuto,
    .mouse_rilasciato = &taf_mouse_rilasciato,
    .passo_suoni = &taf_passo_suoni,
    .ripristina_suoni = &taf_ripristina_suoni,
    .verifica_stazionamento = &taf_verifica_stazionamento,
    .verifica_cambio_banco = &taf_verifica_cambio_banco,
    .file_tasti = "\\TAF\\tasti_TAF.txt",
    .prefisso_rumore_fondo = "\\TAF\\suoni\\TAF_fondo_",
    .ricarica_layout_banco = &ricarica_layout_banco,
    .forma_puntatore_finestra = nullptr,
    .forma_puntatore_pannello = nullptr,
    .configurazione = configurazione_mezzo::taf,
    .sinonimi = {"506", "426"},
    .file_tasti_banco = "\\TAF\\banco_tasti_TAF.txt",
};

}  // namespace vardomix
