#include "vehicles/taf/stato_salvato_taf.h"

#include "scenario/stato_salvato_corsa.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

void taf_collega_stato_corsa() {
  tipo_taf& s = stato_taf;
  // Doors: the opening buttons held by key or mouse (left side; the right side's are
  // momentary and cleared by the next release).
  collega_campo_stato_corsa("taf_porte_tasti", pulsante_apertura_porte_sx_tasto);
  collega_campo_stato_corsa("taf_porte_mouse", pulsante_apertura_porte_sx_mouse);

  // Line and pantographs: the second pantograph's voltage, the filtered line current, the
  // catenary seen by the train, how far the pantographs' path has been examined, the next arc.
  collega_campo_stato_corsa("taf_tensione_linea", tensione_linea_2);
  collega_campo_stato_corsa("unita_multiple_linea", s.corrente_linea_filtrata);
  collega_campo_stato_corsa("pantografi_linea_a", s.resistenza_linea);
  collega_campo_stato_corsa("pantografi_linea_b", s.classe_catenaria);
  collega_campo_stato_corsa("pantografi_linea_c", s.posizione_pantografi_esaminata);
  collega_campo_stato_corsa("arco_pantografo", s.tempo_arco_pantografo_1);
  collega_campo_stato_corsa("unita_multiple_pantografi", pantografi_chiusura_ir);

  // Power-on sequence and desk.
  collega_campo_stato_corsa("taf_regolazione_stato", sequenza_accensione);
  collega_campo_stato_corsa("taf_limite_corrente", durata_sequenza_accensione);
  collega_campo_stato_corsa("taf_regolazione_a", attesa_sequenza_accensione);
  collega_campo_stato_corsa("taf_regolazione_b", tempo_da_accensione);
  collega_campo_stato_corsa("taf_regolazione_c", tempo_accensione_monitor);
  collega_campo_stato_corsa("taf_regolazione_suoni", carica_con_due_compressori);
  collega_campo_stato_corsa("taf_compressore", sospensioni_alimentate);
  collega_campo_stato_corsa("freno_locomotive_c", tempo_compressore_primo_alzamento);

  // Motor units, traction interlocks, regulation levers.
  collega_campo_stato_corsa("unita_motrice_1_stato", unita_motrice_1_attiva);
  collega_campo_stato_corsa("unita_motrice_2_stato", unita_motrice_2_attiva);
  collega_campo_stato_corsa("taf_unita_motrice_1", unita_motrice_1_guasta);
  collega_campo_stato_corsa("taf_unita_motrice_2", unita_motrice_2_guasta);
  collega_campo_stato_corsa("unita_multiple_trazione_rs", tempo_guasto_unita);
  collega_campo_stato_corsa("unita_multiple_trazione_stato", leva_in_comando);
  collega_campo_stato_corsa("unita_multiple_trazione_c", freno_elettrico_escluso);
  collega_campo_stato_corsa("taf_trazione_a", blocco_trazione_leve);
  collega_campo_stato_corsa("taf_trazione_b", trazione_esclusa_freno);
  collega_campo_stato_corsa("blocco_trazione_cilindri", blocco_trazione_condotta);
  collega_campo_stato_corsa("taf_leva_coppia_automatica", leva_coppia_automatica);
  collega_campo_stato_corsa("taf_leva_coppia_automatica_disegnata", leva_coppia_automatica_disegnata);
  collega_campo_stato_corsa("taf_leva_velocita", leva_velocita);
  collega_campo_stato_corsa("taf_leva_velocita_disegnata", leva_velocita_disegnata);
  collega_campo_stato_corsa("taf_velocita_impostata_mostrata", velocita_impostata_disegnata);
  collega_campo_stato_corsa("taf_lancetta_chilonewton", forza_trazione_unita_disegnata);
  collega_campo_stato_corsa("taf_lancetta_chilonewton_disegnata", forza_trazione_totale_disegnata);

  // Air brake: control reservoir, straight-air commands, cylinder air, the lamp filter, the
  // spring brake's application and lamp, the bogie brake forces.
  collega_campo_stato_corsa("freno_a", pressione_serbatoio_comando);
  collega_campo_stato_corsa("freno_b", comando_freno_moderabile);
  collega_campo_stato_corsa("freno_c", comando_freno_moderabile_ritardato);
  collega_campo_stato_corsa("freno_d", aria_cilindri);
  collega_campo_stato_corsa("freno_diretto_a", s.pressione_moderabile_portanti);
  collega_campo_stato_corsa("freno_diretto_b", aria_cilindri_precedente);
  collega_campo_stato_corsa("freno_locomotive_b", s.forza_frenante_filtrata);
  collega_campo_stato_corsa("freno_locomotive_d", spia_freno_a_molla);
  collega_campo_stato_corsa("freno_locomotive_f", s.freno_a_molla);
  collega_campo_stato_corsa("serbatoi_principali_a", consumo_condotta_principale);
  collega_campo_stato_corsa("forza_frenante_moto", forza_frenante_motrice);
  collega_campo_stato_corsa("taf_forza_frenante_2", forza_frenante_motrice_2);
  collega_campo_stato_corsa("taf_spie", spia_carrello_frenato);

  // Motion and adhesion: effort against the motion, the two slip-time accumulators.
  collega_campo_stato_corsa("moto_fermata", trazione_contro_marcia);
  collega_campo_stato_corsa("aderenza_a", tempo_slittamento_1);
  collega_campo_stato_corsa("aderenza_b", tempo_slittamento_2);

  // Left unbound: the motor-sound keys ("taf_suono_motori_a", "taf_suono_motori_b"), which the
  // sound restore starts afresh.
}

}  // namespace vardomix
