#include "vehicles/e646/banco_e646.h"

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

// Minimal bodies until the E.646's desk is built: no desk file is read and nothing is drawn;
// each painter only takes the value it would draw as drawn, so that the change tests of the
// frame and the sound update see the desk as up to date.

void e646_invalida_disegni_banco() {
  spia_serie_disegnata = -1;
  posizione_invertitore_646_disegnata = 0;
}

void e646_sfondo_orologio() {}
void e646_lampeggi_spie() {}
void e646_disegna_leve() {
  posizione_invertitore_646_disegnata = posizione_invertitore_646;
  leva_indebolimento_campi_disegnata = leva_indebolimento_campi;
}
void e646_disegna_spie() {
  interruttore_t1_disegnato = interruttore_t1;
  interruttore_t2_disegnato = interruttore_t2;
  interruttore_cc_disegnato = interruttore_cc;
  interruttore_cd_disegnato = interruttore_cd;
  pulsante_v_disegnato = pulsante_v;
  ir_chiuso_disegnato = ir_chiuso;
  ir_comando_chiusura_disegnato = ir_comando_chiusura;
  ir_comando_apertura_disegnato = ir_comando_apertura;
  rec_comando_disegnato = rec_comando;
  spia_rec_disegnata = spia_rec;
  interruttore_fari_bassi_disegnato = interruttore_fari_bassi;
  interruttore_fari_alti_disegnato = interruttore_fari_alti;
  pulsante_tromba_disegnato = pulsante_tromba;
  sabbiere_disegnato = sabbiere;
  indebolimento_campo_disegnato = indebolimento_campo;
  batterie_inserite_disegnate = batterie_inserite;
  spia_serie_disegnata = spia_serie;
}
void e646_disegna_antislittante() {}
void e646_disegna_roncola() {
  // The handle is drawn when it moved; with it the notch of the frame becomes the previous one.
  if (leva_roncola == leva_roncola_disegnata) return;
  tacca_precedente = tacca;
  leva_roncola_disegnata = leva_roncola;
}
void e646_lancetta_tachimetro() { velocita_disegnata = velocita_treno + velocita_slittamento; }
void e646_disegna_freno_continuo() { pressione_rubinetto_freno_disegnata = pressione_rubinetto_freno; }
void e646_lancetta_voltmetro_linea() { tensione_voltmetro_disegnata = tensione_voltmetro; }
void e646_lancetta_amperometro_linea() { corrente_amperometro_precedente = corrente_motori - calo_corrente_slittamento; }
void e646_lancetta_amperometro_ausiliari() { corrente_servizi_ausiliari_disegnata = corrente_servizi_ausiliari; }
void e646_lancetta_voltmetro_batterie() { tensione_batterie_disegnata = tensione_batterie; }
void e646_lancetta_amperometro_batterie() { corrente_batterie_disegnata = corrente_batterie; }
void e646_disegna_freno_moderabile() { leva_freno_moderabile_disegnata = leva_freno_moderabile; }
void e646_lancetta_cilindri() { pressione_manometro_cilindri_disegnata = pressione_manometro_cilindri; }
void e646_lancette_doppio_manometro() {
  pressione_barilotto_disegnata = pressione_barilotto;
  pressione_condotta_disegnata = pressione_condotta;
}
void e646_lancetta_serbatoi() { pressione_serbatoi_principali_disegnata = pressione_serbatoi_principali; }
void e646_disegna_fischio() {}
void e646_disegna_elementi_vista() {}
void e646_disegna_orologio() {
  ore_disegnate = ore;
  minuti_disegnati = minuti;
}
void e646_disegna_manopola() { freno_a_mano_disegnato = freno_a_mano; }

}  // namespace vardomix
