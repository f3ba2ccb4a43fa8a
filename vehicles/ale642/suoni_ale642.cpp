#include "vehicles/ale642/suoni_ale642.h"

#include "frame/stato_frame.h"
#include "frame/form2.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

// Minimal bodies until the ALe 642's sounds are built.
void ale642_passo_suoni() {}
void ale642_ripristina_suoni() {}
void ale642_carica_suoni() {}
void ale642_flusso_motori() {}

// Until the sounds are built, the sound update keeps only the desk state it owns: it arms the
// breaker's closing once asked and idles it once the breaker is closed, and takes the
// pantograph manoeuvres, the restore flag of the brakes and the cab signalling's initial
// discharge as played.
void ale642_aggiorna_suoni() {
  // The controller as the sounds follow it: without the sounds it follows at once.
  leva_coppia_manuale_ritardata = leva_coppia_manuale;
  if (ir_chiusura_armata == 1) ir_chiusura_armata = 2;
  if (ir_chiusura_armata == 2 && ir_chiuso == 1) ir_chiusura_armata = 0;
  manovra_pantografo_1 = manovra_pantografo_2 = 0;
  ripristino_salvataggio_freni = 0;
  suono_riarmo_protezioni = 0;
  // The pipe discharge of the cab signalling's switching in lasts as long as its sound.
  if (rs_scarica_iniziale == 1) {
    rs_scarica_iniziale = 2;
    Form2.Timer_rs_scarica_iniziale.Enabled(true);
  }
}

}  // namespace vardomix
