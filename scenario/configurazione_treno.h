#pragma once
// The train configuration: the rolling-stock catalogue loaded into the dialog's lists, and the
// consist computation that turns the selections into the consist values (masses, length,
// brake rate and shares, passenger service, door type, air volumes, ALe 642 pantographs).
#include <cstdint>
#include <string>

namespace vardomix {

// Loads help\treno.inf, checks it and fills the dialog's lists; a failed check ends the
// program ("22378:  errore nel file treno.inf"). Leaves configurazione_in_aggiornamento at −1.
void configurazione_treno_inizializza();

// Computes the consist. modo ≠ 0: restore mode, the configuration stored in the scenario
// record is selected first; modo = 0: update mode, the dialog's selections are taken.
void configurazione_treno_aggiorna(int32_t& modo);
void configurazione_treno_materiale_ordinario_caratteristiche_generali(int32_t& modo);
void configurazione_treno_642_caratteristiche_generali(int32_t& modo);
void configurazione_treno_taf_caratteristiche_generali(int32_t& modo);

// The vehicle code that names a traction unit's run procedure: "444R", "646", "645", "TAF"
// ("506" and "426" too) or "642", whatever the letter case; "" for any other name.
std::string codice_mezzo_di_trazione(const std::string& nome);

}  // namespace vardomix
