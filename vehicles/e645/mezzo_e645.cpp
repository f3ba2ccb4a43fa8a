#include "vehicles/e645/corsa_e645.h"
#include "vehicles/e646/corsa_e646.h"
#include "vehicles/e646/stazionamento_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/tastiera_e646.h"
#include "vehicles/mezzi.h"

namespace vardomix {

// The E.645 runs the E.646's code: its own run procedure (the E.645's constants), key file and
// running noises, the E.646's redraw, handlers, sounds and scenario checks.
extern const mezzo mezzo_e645 = {
    .codice = "645",
    .corsa = &e645_corsa,
    .disegna_una_volta = &e646_disegna_una_volta,
    .tasto_premuto = &e646_tasto_premuto,
    .tasto_rilasciato = &e646_tasto_rilasciato,
    .mouse_premuto = &e646_mouse_premuto,
    .mouse_rilasciato = &e646_mouse_rilasciato,
    .passo_suoni = &e646_passo_suoni,
    .ripristina_suoni = &e646_ripristina_suoni,
    .verifica_stazionamento = &e646_verifica_stazionamento,
    .verifica_cambio_banco = &e646_verifica_cambio_banco,
    .file_tasti = "\\645\\tasti_645.txt",
    .prefisso_rumore_fondo = "\\645\\suoni\\645_fondo_",
    .ricarica_layout_banco = nullptr,
    .forma_puntatore_finestra = nullptr,
    .forma_puntatore_pannello = nullptr,
    .porte_solo_0_3 = true,
};

}  // namespace vardomix
