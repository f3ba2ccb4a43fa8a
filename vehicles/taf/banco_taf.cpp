#include "vehicles/taf/banco_taf.h"

#include <string>

#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/corsa_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

// Minimal bodies until the TAF desk is built: no picture is loaded or drawn, and each painter
// only records the value it would have drawn, as the models' change tests expect.

void taf_carica_bitmap() { Form1.Picture_comandi.Visible(false); }
void taf_carica_cabina(const std::string& percorso) { (void)percorso; }
int32_t taf_carica_colori() { return 0; }
void taf_carica_scheda_banco() {}

void taf_disegna_spie() {
  interruttore_t1_disegnato = interruttore_t1;
  interruttore_t2_disegnato = interruttore_t2;
  interruttore_gs_disegnato = interruttore_gs;
  interruttore_cd_disegnato = interruttore_cd;
  interruttore_cc_disegnato = interruttore_cc;
  ir_chiuso_disegnato = ir_chiuso;
  ir_comando_chiusura_disegnato = ir_comando_chiusura;
  ir_comando_apertura_disegnato = ir_comando_apertura;
  chiave_banco_disegnata = chiave_banco;
  batterie_inserite_disegnate = batterie_inserite;
  interruttore_fari_bassi_disegnato = interruttore_fari_bassi;
  interruttore_fari_alti_disegnato = interruttore_fari_alti;
  sabbiere_disegnato = sabbiere;
  pulsante_tromba_disegnato = pulsante_tromba;
  pulsante_fischio_disegnato = pulsante_fischio;
}

bool taf_pannello_visibile() { return Form1.Picture_comandi.Visible(); }
void taf_pannello_visibile_imposta(bool visibile) { Form1.Picture_comandi.Visible(visibile); }
void taf_mostra_altri_comandi() { taf_pannello_visibile_imposta(!taf_pannello_visibile()); }
void taf_disegna_altri_comandi() {}
void taf_clic_altri_comandi(float x, float y) { (void)x, (void)y; }

void taf_disegna_rs() {
  const int32_t modo = scenario.condizioni_iniziali.stato_rs;
  if (rs_attiva == 0) {
    codice_rs = -2;
    rs_spia_prericonoscimento = 0;
    rs_spia_riconoscimento = 0;
    rs_spia_riarmo_freno = 0;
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

void taf_azzera_rs(int32_t modo) {
  (void)modo;
  const int32_t a = scenario.condizioni_iniziali.stato_rs, b = rs_modo_disegnato;
  if (a == 1 && b == 0) rs_attiva = tensione_batterie > 16 ? 1 : 0;
  if (a == 0 && b > 0 && tensione_batterie > 14) rs_attiva = 0;
  if (a == 2 && b == 1) {
    ora_prericonoscimento = codice_rs_linea != 0 ? ora_simulata : 1000000;
    return;
  }
  if (a == 1 && b == 2) {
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
  if (a == 1 && b == 0 && rs_attiva == 1 && rs_frenatura > 0) {
    rs_frenatura = 1;
    ora_richiesta_riconoscimento = ora_simulata;
    allarme_rs = 2;
  }
}

void taf_sfondo_orologio() {}
void taf_disegna_orologio() {}

void taf_lancetta_tachimetro() { velocita_disegnata = velocita_treno; }
void taf_lancetta_chilonewton() {
  forza_trazione_unita_disegnata = forza_trazione_unita_1 + forza_trazione_unita_2;
  forza_trazione_totale_disegnata = forza_trazione_totale;
}
void taf_disegna_freno_continuo() { pressione_rubinetto_freno_disegnata = pressione_rubinetto_freno; }
void taf_disegna_freno_moderabile() { leva_freno_moderabile_disegnata = leva_freno_moderabile; }
void taf_lancetta_voltmetro_linea() { tensione_voltmetro_disegnata = tensione_voltmetro; }
void taf_lancetta_amperometro_linea() { corrente_amperometro_precedente = corrente_amperometro; }
void taf_scrivi_corrente_impostata() { corrente_impostata_disegnata = corrente_impostata; }
void taf_scrivi_velocita_impostata() { velocita_impostata_disegnata = velocita_impostata; }
void taf_scrivi_voltmetro_linea() { tensione_voltmetro_digitale_disegnata = tensione_voltmetro_digitale; }
void taf_lancetta_cilindri() {
  pressione_manometro_cilindri_disegnata = pressione_manometro_cilindri;
  pressione_manometro_cilindri_2_disegnata = pressione_manometro_cilindri_2;
}
void taf_lancetta_voltmetro_batterie() { tensione_batterie_disegnata = tensione_batterie; }
void taf_disegna_leva_coppia_manuale() { leva_coppia_manuale_disegnata = leva_coppia_manuale; }
void taf_disegna_leva_coppia_automatica() { leva_coppia_automatica_disegnata = leva_coppia_automatica; }
void taf_disegna_leva_velocita() { leva_velocita_disegnata = leva_velocita; }
void taf_disegna_leva_invertitore() { leva_invertitore_disegnata = leva_invertitore; }

void taf_copia_sfondo(int slot, int32_t x, int32_t y) { (void)slot, (void)x, (void)y; }
void taf_copia_sfondo_centrata(int slot, int32_t x, int32_t y) { (void)slot, (void)x, (void)y; }
void taf_sovrapponi_cabina() {}

}  // namespace vardomix
