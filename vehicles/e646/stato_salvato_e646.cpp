/*
 * Ties the text keys of the saved run state to the variables in which the E.646's models keep
 * their working values, one call per pair. Some of these variables are shared globals, others are
 * fields of the private record e646. Nothing is restored here; a restore has to come after these
 * bindings. Several keys are worded for another subject than the variable they carry, so the pairs
 * below, not the wording of a key, tell what a saved value means.
 */
#include "vehicles/e646/stato_salvato_e646.h"

#include "scenario/stato_salvato_corsa.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

void e646_collega_stato_corsa() {
  // The reference names the one global record, which lives as long as the program, so bindings to
  // its fields outlast this call; a local copy would not do.
  tipo_e646& s = e646;

  // Handles: the field-weakening step wanted and its re-arm time; the brake-pipe lock-out.
  collega_campo_stato_corsa("leve_locomotive_a", aumento_indebolimento_richiesto);
  collega_campo_stato_corsa("leve_locomotive_b", ora_riarmo_indebolimento);
  collega_campo_stato_corsa("blocco_trazione_cilindri", blocco_trazione_condotta);
  collega_campo_stato_corsa("e444r_leve_a", moto_roncola);
  collega_campo_stato_corsa("e444r_leve_b", regime_roncola);
  collega_campo_stato_corsa("e444r_leve_c", armamento_ir);
  collega_campo_stato_corsa("e444r_leve_trazione_a", comando_roncola);
  // suoni_tacca compares the current notch with this one, so without it a restored run could click
  // for a notch that has not moved.
  collega_campo_stato_corsa("e444r_leve_trazione_b", tacca_suono_precedente);
  // The key speaks of a release command, but the value is a running time in seconds.
  collega_campo_stato_corsa("e444r_comando_manuale_rilascio", s.tempo_sovraccarica);

  // The compressor governor and the auxiliaries.
  collega_campo_stato_corsa("compressore_646_642", regolatore_compressori);
  collega_campo_stato_corsa("e646_servizi_ausiliari", ausiliari_alimentati);
  collega_campo_stato_corsa("condizioni_iniziali_a", ir_chiuso_sotto_tensione);
  collega_campo_stato_corsa("e444r_stato_spie_a", cem_in_movimento);
  collega_campo_stato_corsa("e444r_stato_spie_b", posizione_cem);
  collega_campo_stato_corsa("e444r_display", motori_esclusi_scenario);

  // Air brake of the train and of the locomotive.
  collega_campo_stato_corsa("freno_a", pressione_serbatoio_comando);
  collega_campo_stato_corsa("freno_locomotive_a", freno_alta_velocita);
  collega_campo_stato_corsa("freno_b", s.riempimento_cilindri_treno);
  collega_campo_stato_corsa("freno_c", s.riempimento_cilindri_treno_precedente);
  collega_campo_stato_corsa("freno_d", fattore_freno_alta_velocita);
  collega_campo_stato_corsa("serbatoi_principali_a", perdita_condotta_principale);
  collega_campo_stato_corsa("freno_diretto_a", frazione_moderabile_cilindri);
  collega_campo_stato_corsa("freno_diretto_b", frazione_moderabile_comandata);
  collega_campo_stato_corsa("freno_locomotive_b", lavoro_frenatura_controllato);
  collega_campo_stato_corsa("forza_frenante_moto", forza_frenante_locomotiva);
  collega_campo_stato_corsa("freno_locomotive_c", s.pressione_cilindri_diretta_precedente);
  collega_campo_stato_corsa("freno_locomotive_d", pattinamento_con_trazione);
  // Filed among the brake keys, yet this is the flag cambio_aggruppamento reads in the sound code:
  // 1 means the transition sound has still to be started.
  collega_campo_stato_corsa("freno_locomotive_e", transizione_aggruppamento);
  collega_campo_stato_corsa("freno_locomotive_f", s.ora_penalita_antislittante);

  // Motion: the traction against the motion, charged once per application.
  collega_campo_stato_corsa("moto_fermata", trazione_opposta_segnalata);
  collega_campo_stato_corsa("suono_disinserzione_trazione", tacca_roncola_precedente);

  // Adhesion: the slip speed shown and the axle last chosen.
  collega_campo_stato_corsa("aderenza_a", velocita_slittamento);
  collega_campo_stato_corsa("aderenza_b", s.tempo_controlli);
  collega_campo_stato_corsa("aderenza_assi_a_0", ora_slittamento);

  // Pantographs and the line.
  collega_campo_stato_corsa("pantografi_linea_a", s.resistenza_linea);
  collega_campo_stato_corsa("pantografi_linea_b", s.classe_arco_linea);
  collega_campo_stato_corsa("pantografi_linea_c", s.posizione_esame_pantografi);
  collega_campo_stato_corsa("arco_pantografo", s.attesa_arco);
}

}  // namespace vardomix
