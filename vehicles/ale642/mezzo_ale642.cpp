/*
 * Binds the ALe 642 to the simulator's common vehicle record: the frame step, one-time drawing,
 * keys, mouse, sounds and parking checks are reached through the pointers of one constant table,
 * with no logic of its own.
 */
#include "vehicles/ale642/corsa_ale642.h"
#include "vehicles/ale642/puntatore_ale642.h"
#include "vehicles/ale642/stazionamento_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/ale642/tastiera_ale642.h"
#include "vehicles/mezzi.h"

namespace vardomix {

// extern gives the table external linkage, which a const at namespace scope otherwise lacks; the
// initialisers must follow the order in which mezzo declares its members.
extern const mezzo mezzo_ale642 = {
    .codice = "642",
    .corsa = &ale642_corsa,
    .disegna_una_volta = &ale642_disegna_una_volta,
    .tasto_premuto = &ale642_tasto_premuto,
    .tasto_rilasciato = &ale642_tasto_rilasciato,
    .mouse_premuto = &ale642_mouse_premuto,
    .mouse_rilasciato = &ale642_mouse_rilasciato,
    .passo_suoni = &ale642_passo_suoni,
    .ripristina_suoni = &ale642_ripristina_suoni,
    .verifica_stazionamento = &ale642_verifica_stazionamento,
    .verifica_cambio_banco = &ale642_verifica_cambio_banco,
    .file_tasti = "\\642\\tasti_ale642.txt",
    .prefisso_rumore_fondo = "\\642\\suoni\\642_fondo_",
    .ricarica_layout_banco = nullptr,
    .forma_puntatore_finestra = &ale642_forma_puntatore_finestra,
    .forma_puntatore_pannello = &ale642_forma_puntatore_pannello,
    .configurazione = configurazione_mezzo::ale642,
};

}  // namespace vardomix
