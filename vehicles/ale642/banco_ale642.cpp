#include "vehicles/ale642/banco_ale642.h"

#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

// Minimal bodies until the ALe 642's desk is drawn: the desk keeps its start-up positions,
// every painter records the value it would have drawn, the panel only opens and closes.

void ale642_carica_cabina(const std::string& percorso) { (void)percorso; }
int ale642_carica_colori() { return 0; }
void ale642_carica_bitmap() {}

void ale642_mostra_altri_comandi() { Form1.Picture_comandi.Visible(!Form1.Picture_comandi.Visible()); }
void ale642_clic_altri_comandi(float x, float y) { (void)x, (void)y; }
void ale642_disegna_altri_comandi() {}

void ale642_disegna_spie() {
  interruttore_t1_disegnato = interruttore_t1;
  interruttore_t2_disegnato = interruttore_t2;
  ir_chiuso_disegnato = ir_chiuso;
  chiave_banco_disegnata = chiave_banco;
  commutatore_motori_disegnato = commutatore_motori;
  sblocco_porte_disegnato = sblocco_porte;
  selettore_corrente_avviamento_disegnato = selettore_corrente_avviamento;
  interruttore_prova_lampade_disegnato = interruttore_prova_lampade;
}

void ale642_sfondo_orologio() {}
void ale642_disegna_orologio() {
  ore_disegnate = ore;
  minuti_disegnati = minuti;
}

void ale642_lancetta_tachimetro() { velocita_disegnata = velocita_treno; }
void ale642_disegna_freno_continuo() { pressione_rubinetto_freno_disegnata = pressione_rubinetto_freno; }
void ale642_disegna_freno_moderabile() { leva_freno_moderabile_disegnata = leva_freno_moderabile; }
void ale642_lancetta_voltmetro_linea() { tensione_voltmetro_disegnata = tensione_voltmetro; }
void ale642_lancetta_amperometro_linea() { corrente_amperometro_precedente = corrente_amperometro; }
void ale642_lancetta_amperometro_ramo() { corrente_ramo_disegnata = corrente_ramo; }
void ale642_lancette_doppio_manometro() {
  pressione_barilotto_disegnata = pressione_barilotto;
  pressione_condotta_disegnata = pressione_condotta;
}
void ale642_lancetta_serbatoi() { pressione_serbatoi_principali_disegnata = pressione_serbatoi_principali; }
void ale642_lancetta_voltmetro_batterie() {
  tensione_batterie_disegnata = tensione_batterie;
  corrente_batterie_disegnata = corrente_batterie;
}
void ale642_disegna_leva_coppia_manuale() { leva_coppia_manuale_disegnata = leva_coppia_manuale; }
void ale642_disegna_leva_invertitore() { leva_invertitore_disegnata = leva_invertitore; }

// The cab-signal state is kept whole; only the lamp pictures wait for the desk.
void ale642_azzera_rs(int modo) {
  const int32_t a = scenario.condizioni_iniziali.stato_rs, b = rs_modo_disegnato;
  if (a == 1 && b == 0) rs_attiva = tensione_batterie > 16 ? 1 : 0;
  if (a == 0 && b > 0 && tensione_batterie > 14) rs_attiva = 0;
  if (a == 2 && b == 1) {  // key turned to pass at danger
    ora_prericonoscimento = codice_rs_linea != 0 ? ora_simulata : 1000000;
    return;
  }
  if (a == 1 && b == 2) {  // key back from pass at danger
    allarme_rs = 0;
    ora_prericonoscimento = 1000000;
    return;
  }
  ora_cambio_codice_rs = -1;
  codice_rs = -2;
  codice_rs_visualizzato = 1;
  ora_riconoscimento = 0;
  ora_richiesta_riconoscimento = 0;
  ora_richiesta_prericonoscimento = 1000000;
  ora_prericonoscimento = 1000000;
  fine_soppressione_rs = 0;
  allarme_rs = 0;
  rs_spia_prericonoscimento = rs_spia_prericonoscimento_disegnata = 0;
  rs_spia_riconoscimento = rs_spia_riconoscimento_disegnata = 0;
  rs_spia_riarmo_freno = rs_spia_riarmo_freno_disegnata = 0;
  if (modo == 0) {
    rs_spia_ripetizione_accesa_disegnata = 0;
    rs_spia_supero_rosso_disegnata = 0;
  }
  if (a == 1 && b == 0 && rs_attiva == 1) {  // switched on with power
    if (rs_frenatura > 0) {
      rs_frenatura = 1;
      ora_richiesta_riconoscimento = ora_simulata;
      allarme_rs = 2;
    }
    if (velocita_treno < tetto_velocita_180) rs_sovravelocita = 0;
  }
}

void ale642_disegna_rs() {
  const int32_t modo = scenario.condizioni_iniziali.stato_rs;
  if (rs_attiva == 0) {
    codice_rs = -2;
    rs_spia_prericonoscimento = rs_spia_riconoscimento = rs_spia_riarmo_freno = 0;
  }
  if (codice_rs_visualizzato != codice_rs) {
    posizione_cambio_codice_rs = posizione_treno;
    codice_rs_limite = codice_rs_visualizzato;
  }
  if (modo != rs_modo_disegnato) {
    if (rs_attiva == 1 && modo == 1 && rs_modo_disegnato == 0) {
      rs_scarica_iniziale = 1;
      evento_rs_registrazione = 1;
    }
    rs_modo_disegnato = modo;
  }
  rs_spia_ripetizione_accesa = rs_attiva == 1 && modo > 0 ? 1 : 0;
  rs_spia_supero_rosso = rs_spia_ripetizione_accesa == 1 && modo == 2 ? 1 : 0;
  rs_spia_ripetizione_accesa_disegnata = rs_spia_ripetizione_accesa;
  rs_spia_supero_rosso_disegnata = rs_spia_supero_rosso;
  codice_rs_visualizzato = codice_rs;
  rs_spia_riconoscimento_disegnata = rs_spia_riconoscimento;
  rs_spia_prericonoscimento_disegnata = rs_spia_prericonoscimento;
  rs_spia_riarmo_freno_disegnata = rs_spia_riarmo_freno;
}

}  // namespace vardomix
