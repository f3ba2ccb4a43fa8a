#include "vehicles/ale642/stato_salvato_ale642.h"

#include "frame/stato_frame.h"
#include "scenario/stato_salvato_corsa.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

void ale642_collega_stato_corsa() {
  tipo_ale642& s = stato_ale642;

  // Handles and the desk: the overcharge hold of the brake valve, the selector's direction,
  // the breaker's closing sequence, the protection lamps' flashing, the motor ammeter switch.
  collega_campo_stato_corsa("ale642_leva_a", s.tempo_sovraccarica);
  collega_campo_stato_corsa("ale642_interruttori_pannello_1", s.verso_selettore);
  collega_campo_stato_corsa("ale642_pannello", ir_chiusura_armata);
  collega_campo_stato_corsa("ale642_lampeggio_protezione", lampeggio_spie_protezione);
  collega_campo_stato_corsa("ale642_interruttori_pannello_0", commutatore_motori);
  collega_campo_stato_corsa("ale642_interruttori_pannello_4", freno_a_mano_inserito);
  collega_campo_stato_corsa("leve_locomotive_b", tempo_ripristino_ventilazione);

  // Traction: the brake-pipe interlock, the panel's electric-brake cut-out, the low-voltage
  // time of the relay, the sound stage.
  collega_campo_stato_corsa("blocco_trazione_cilindri", blocco_trazione_condotta);
  collega_campo_stato_corsa("unita_multiple_trazione_c", frenatura_elettrica_esclusa);
  collega_campo_stato_corsa("unita_multiple_trazione_rs", s.tempo_tensione_bassa);
  collega_campo_stato_corsa("unita_multiple_trazione_stato", s.livello_suono_precedente);
  collega_campo_stato_corsa("ale642_suoni", livello_suono_trazione);
  collega_campo_stato_corsa("freno_locomotive_c", s.tempo_slittamento_continuo);

  // Air: the control reservoir, the cylinder fill, the straight-air level and bogie 2's
  // pressure, the governor's demand, the compressor and braked-bogie lamps.
  collega_campo_stato_corsa("freno_a", pressione_serbatoio_comando);
  collega_campo_stato_corsa("freno_b", livello_riempimento_cilindri);
  collega_campo_stato_corsa("freno_c", livello_riempimento_cilindri_precedente);
  collega_campo_stato_corsa("freno_d", s.pressione_cilindri_moderabile_2);
  collega_campo_stato_corsa("freno_diretto_a", livello_freno_moderabile);
  collega_campo_stato_corsa("freno_diretto_b", s.lavoro_frenatura_precedente);
  collega_campo_stato_corsa("freno_locomotive_b", s.forza_automatico_carrello_1);
  collega_campo_stato_corsa("freno_locomotive_f", s.forza_automatico_carrello_2);
  collega_campo_stato_corsa("forza_frenante_moto", forza_frenante_motrici);
  collega_campo_stato_corsa("serbatoi_principali_a", s.forza_spia_frenatura);
  collega_campo_stato_corsa("compressore_646_642", richiesta_compressore);
  collega_campo_stato_corsa("unita_multiple_spia_compressori", spia_compressore_1);
  collega_campo_stato_corsa("ale642_interruttori_pannello_2", spia_compressore_2);
  collega_campo_stato_corsa("ale642_interruttori_pannello_3", spia_sospensioni);
  collega_campo_stato_corsa("unita_multiple_spia_freno", spia_carrello_frenato);

  // Motion and adhesion: the effort against the motion, the time near the adhesion limit.
  collega_campo_stato_corsa("moto_fermata", trazione_contro_moto);
  collega_campo_stato_corsa("aderenza_a", tempo_slittamento_accumulato);

  // Pantographs and the line: the sweep point, the catenary seen, the current through the
  // pantographs, the arc wait, the pending message, the outage zone, the line's acceptance.
  collega_campo_stato_corsa("unita_multiple_linea", s.punto_contatto);
  collega_campo_stato_corsa("pantografi_linea_a", s.resistenza_linea);
  collega_campo_stato_corsa("pantografi_linea_b", s.classe_linea);
  collega_campo_stato_corsa("pantografi_linea_c", s.corrente_pantografo);
  collega_campo_stato_corsa("arco_pantografo", s.attesa_arco);
  collega_campo_stato_corsa("ale642_contatto_linea_a", s.codice_messaggio);
  collega_campo_stato_corsa("ale642_contatto_linea_b", zona_interruzione_linea);
  collega_campo_stato_corsa("unita_multiple_pantografi", linea_ricettiva);
  collega_campo_stato_corsa("ale642_leva_b", tempo_mancanza_tensione);

  // Left unbound, written as zeros: the mouse release keeps nothing ("ale642_rilascio_mouse");
  // the day-timer stamps of the desk and traction are only compared with later readings of
  // the same clock, so a restored run starts them afresh.
}

}  // namespace vardomix
