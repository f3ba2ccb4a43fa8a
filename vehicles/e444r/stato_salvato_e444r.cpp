#include "vehicles/e444r/stato_salvato_e444r.h"

#include "scenario/stato_salvato_corsa.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

void e444r_collega_stato_corsa() {
  tipo_e444r& s = e444r;

  // Levers: the run a key press started on the two spring-centred levers, the field-weakening
  // step wanted and its re-arm time, the manual notch requests the traction takes over.
  collega_campo_stato_corsa("e444r_leve_a", leva_indebolimento_campi_in_corsa);
  collega_campo_stato_corsa("leve_locomotive_a", aumento_indebolimento_richiesto);
  collega_campo_stato_corsa("leve_locomotive_b", ora_riarmo_indebolimento);
  collega_campo_stato_corsa("e444r_leve_trazione_a", tacca_manuale_piu);
  collega_campo_stato_corsa("e444r_leve_trazione_b", tacca_manuale_meno);
  collega_campo_stato_corsa("e444r_leve_b", leva_comando_manuale_in_corsa);
  // The traction lock-out of the brake valve, held until the combination is back at 0.
  collega_campo_stato_corsa("e444r_leve_c", blocco_trazione_rubinetto);
  // The traction lock-out of a low brake pipe, held until the combination is back at 0.
  collega_campo_stato_corsa("blocco_trazione_cilindri", blocco_trazione_condotta);

  // Notch display and its letters.
  collega_campo_stato_corsa("e444r_stato_spie_a", display_spia_compressore);
  collega_campo_stato_corsa("e444r_display", display_spia_vm);
  collega_campo_stato_corsa("e444r_stato_spie_b", display_spia_vr);

  // Air brake of the train and of the locomotive.
  collega_campo_stato_corsa("freno_a", pressione_riferimento_distributore);
  collega_campo_stato_corsa("freno_locomotive_a", alta_velocita_inserita);
  collega_campo_stato_corsa("freno_b", comando_freno_treno);
  collega_campo_stato_corsa("freno_c", comando_freno_treno_precedente);
  collega_campo_stato_corsa("freno_d", fattore_alta_velocita);
  collega_campo_stato_corsa("serbatoi_principali_a", perdita_condotta_principale);
  collega_campo_stato_corsa("freno_diretto_a", comando_cilindri_locomotiva);
  collega_campo_stato_corsa("freno_diretto_b", comando_cilindri_locomotiva_filtrato);
  collega_campo_stato_corsa("freno_locomotive_b", lavoro_frenatura_controllato);
  collega_campo_stato_corsa("forza_frenante_moto", forza_frenante_locomotiva);
  // Wheel slide under braking.
  collega_campo_stato_corsa("freno_locomotive_c", tempo_slittamento_trazione);
  collega_campo_stato_corsa("freno_locomotive_d", blocco_trazione_antislittante);
  collega_campo_stato_corsa("freno_locomotive_e", scivolamento_frenatura);
  collega_campo_stato_corsa("freno_locomotive_f", ora_penalita_slittamento);

  // Sounds: the switch-off click of a fast notch run-down, pending or played (cleared by its
  // timer, which the next sound update arms again after a restore).
  collega_campo_stato_corsa("suono_disinserzione_trazione", discesa_tacche_rapida);

  // Motion: the effort against the motion, which the stop evaluation reads.
  collega_campo_stato_corsa("moto_fermata", trazione_contro_moto);

  // Adhesion: the one-second cycle of the slip draws, the time near the adhesion limit.
  collega_campo_stato_corsa("aderenza_a", ciclo_estrazioni_slittamento);
  collega_campo_stato_corsa("aderenza_b", tempo_vicino_limite_aderenza);

  // Pantographs and the line: the catenary seen by the train, how far the pantograph path has
  // been scanned, the time to the next arc.
  collega_campo_stato_corsa("pantografi_linea_a", s.resistenza_linea);
  collega_campo_stato_corsa("pantografi_linea_b", s.classe_linea);
  collega_campo_stato_corsa("pantografi_linea_c", s.punto_scansione);
  collega_campo_stato_corsa("arco_pantografo", s.tempo_prossimo_arco);

  // Left unbound, written as zeros: keys of values the E.444R does not keep. Its mouse release
  // stores nothing for the manual-control lever ("e444r_comando_manuale_rilascio"); its
  // adhesion keeps no per-axle values beyond the named arrays ("aderenza_assi_a_*",
  // "aderenza_assi_b_*"); its brake, running and compressor sound flags ("suono_freno",
  // "suono_marcia", "suono_compressore") describe buffers that the sound restore after a
  // restore starts afresh, so a saved "playing" flag would only keep a loop silent.
}

}  // namespace vardomix
