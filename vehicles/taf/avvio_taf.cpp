/*
 * Builds the vehicle's state at the start of a run from the scenario. taf_inizializza sets
 * position, air, switches and levers; taf_condizioni_iniziali then settles air and battery by
 * running the normal simulation steps and derives pantographs, desk state and doors from the
 * result; taf_inizio_rs starts the cab signalling last, as it needs the settled battery voltage.
 * All of it is written to globals that outlive a run, so values are reset here even where zero
 * looks obvious. The drawn copies get impossible values to force a first painting.
 */
#include "vehicles/taf/avvio_taf.h"

#include "documents/stato_documents.h"
#include "frame/aiuti_numerici.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/fermate.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/comune/leve_iniziali.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/banco_taf.h"
#include "vehicles/taf/batteria_taf.h"
#include "vehicles/taf/compressori_taf.h"
#include "vehicles/taf/corsa_taf.h"
#include "vehicles/taf/freno_taf.h"
#include "vehicles/taf/stato_suoni_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Decides whether the vehicle-specific scenario parameters are used or the defaults in
// interruttori_iniziali.
bool taf_elencato() { return conta_occorrenze(scenario.mezzi, "TAF") > 0; }

// The candidates are applied in rising priority. With a platform ending at 300 and a 100 m train
// the start is 184, not below 120; the scenario's position replaces it if greater, and
// posizione_partenza_successiva above 5 replaces whatever was found, even by a smaller value.
void posiziona_treno() {
  const tipo_stazione& partenza = scenario.stazioni[1];
  double p = (partenza.tipo == 7 || partenza.tipo == 8) ? lunghezza_treno + 20 : partenza.fine - 116.0;
  p = massimo(p, lunghezza_treno + 20);
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  if (ci.posizione_iniziale > p) p = ci.posizione_iniziale;
  if (posizione_partenza_successiva > 5) p = posizione_partenza_successiva;
  posizione_treno = p;
  posizione_treno_arresto = p;
  posizione_treno_intera = CLng(p);
  // Shifts the recording's offset by the distance between the scenario's start and the real one,
  // kept within 1000. The flag is cleared afterwards so that the shift is applied once.
  if (zona_registrazione_attiva == 1) scarto_zona = Mod(CLng(scarto_zona + posizione_iniziale_scenario - p), 1000);
  zona_registrazione_attiva = 0;
  // Kilometres per hour to metres per second: 90 becomes 25.
  velocita_treno = ci.velocita_iniziale / 3.6;
  mt_test_posizione_oltre_segnale_partenza();
}

// Each air amount has to agree with its pressure and volume, because the pneumatic steps run from
// these values straight afterwards in taf_condizioni_iniziali.
void aria_iniziale() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  interruttore_freno_a_molla = ci.freno_a_mano;
  freno_a_mano = ci.freno_a_mano;
  verso_freno_a_mano = 0;
  pressione_serbatoi_principali = ci.pressione_serbatoi_principali;
  volume_serbatoi_principali = 1000;
  // Air is counted as gauge pressure plus one atmosphere, times volume: 8 bar in 1000 litres gives
  // 9000.
  aria_serbatoi_principali = (pressione_serbatoi_principali + 1) * volume_serbatoi_principali;
  portata_compressore = 55;
  pressione_serbatoio_comando = ci.pressione_volume_freno;
  pressione_condotta_principale = minimo(7.0, ci.pressione_condotta_principale);
  aria_condotta_principale = (pressione_condotta_principale + 1) * volume_condotta_principale;
  pressione_rubinetto_freno = rubinetto_freno_iniziale(ci.pressione_condotta);
  pressione_condotta = ci.pressione_cilindri;
  pressione_barilotto = minimo(pressione_rubinetto_freno, pressione_condotta);
  aria_condotta = (pressione_condotta + 1) * volume_condotta;
  // This volume starts as a copy of the brake pipe, so the two are in balance and no air flows
  // between them at the start. It has to follow the lines that set the pipe's pressure and air.
  capacita_volume_b = volume_condotta;
  pressione_volume_b = pressione_condotta;
  aria_volume_b = aria_condotta;
  pressione_moderabile = 0;
  consumo_condotta_principale = ci.flusso_condotta_principale * 0.01 / 50;
  interdizione_trazione_freno = 0;
  volume_serbatoio_primo_alzamento = 8;
  // The reservoir starts 1 bar below the scenario's value.
  aria_serbatoio_primo_alzamento = 8 * ci.pressione_primo_alzamento;
  tempo_compressore_primo_alzamento = 0;
  forza_frenante_fissa = forza_frenante_variabile = 0;
  pressione_cilindri_treno = pressione_cilindri_treno_2 = 0;
  comando_freno_moderabile = comando_freno_moderabile_ritardato = 0;
  // The scenario gives percent and the lever's range ends at 1.08, so 54 becomes 0.54.
  leva_freno_moderabile = leva_iniziale(ci.leva_freno_moderabile / 100, 0, 1.08, 0);

  // Air equal to volume means zero gauge pressure, so the cylinders start empty.
  volume_cilindro_pantografo_1 = volume_cilindro_pantografo_2 = 0.2;
  aria_cilindro_pantografo_1 = aria_cilindro_pantografo_2 = 0.2;
  coefficiente_carica_pantografo_1 = coefficiente_carica_pantografo_2 = 0.3;
  coefficiente_perdita_pantografo_1 = coefficiente_perdita_pantografo_2 = 0.005;
  coefficiente_scarico_pantografo_1 = coefficiente_scarico_pantografo_2 = 0.6;
  volume_cilindro_interruttore_rapido = 0.05;
  aria_cilindro_interruttore_rapido = 0.05;
  coefficiente_carica_interruttore_rapido = 0.5;
  coefficiente_perdita_interruttore_rapido = 0.005;
  coefficiente_scarico_interruttore_rapido = 6;
}

// Without the vehicle in the scenario's list, the exclusion codes and regulation parameters are
// ignored and fixed defaults are used.
void interruttori_iniziali(bool elencato) {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  const auto& par = ci.parametri;
  interruttore_t1 = ci.pantografo1;
  interruttore_t2 = ci.pantografo2;
  interruttore_gs = ci.interruttore_gs;
  ir_chiuso = ci.interruttore_rapido;
  interruttore_cc = ci.interruttore_cc;
  interruttore_cd = ci.interruttore_cd;
  interruttore_fari_bassi = ci.interruttore_fari_bassi;
  interruttore_fari_alti = ci.interruttore_fari_alti;
  // High beams give 0.8, low beams alone 0.2, and both together 0.8, since the stronger one wins.
  intensita_fari = massimo(0.2 * interruttore_fari_bassi, 0.8 * interruttore_fari_alti);
  chiave_banco = CLng(par[13]);
  // A switch that is already on implies an unlocked desk, whatever the key parameter says.
  if (interruttore_t1 + interruttore_t2 + interruttore_gs + interruttore_cd > 0) chiave_banco = 1;
  visualizzazioni_nascoste.fill(0);

  capacita_batterie = ci.capacita_batterie;
  carica_batterie = ci.carica_batterie;
  interruttore_bipolare = ci.batteria;
  soglia_tensione_batterie = 16;
  batterie_inserite = CLng(par[17]);
  // With the bipolar switch off, the batteries can stay in only if the breaker is closed and the
  // GS switch is on. This matches the per-frame rule, which drops them while the desk state is
  // below 2.
  if (interruttore_bipolare == 0 && batterie_inserite == 1 && (ir_chiuso == 0 || interruttore_gs == 0))
    batterie_inserite = 0;
  codici_rs_mezzo = 0;
  taf_pannello_visibile_imposta(false);

  unita_motrice_1_attiva = unita_motrice_2_attiva = 1;
  unita_motrice_1_guasta = unita_motrice_2_guasta = 0;
  freno_elettrico_escluso = 0;
  motori_esclusi_scenario = elencato ? CLng(par[20]) : 0;
  freno_elettrico_escluso_scenario = elencato ? CLng(par[11]) : 0;
  // The same codes are applied again when the breaker closing button restores the units, so a unit
  // excluded by the scenario stays out.
  if (motori_esclusi_scenario == 1) unita_motrice_1_attiva = 0;
  if (motori_esclusi_scenario == 2) unita_motrice_2_attiva = 0;
  if (freno_elettrico_escluso_scenario > 0) freno_elettrico_escluso = 1;

  if (elencato) {
    switch (CLng(par[14])) {
      case 0: corrente_impostata = 600; break;
      case 1: corrente_impostata = 1000; break;
      case 2: corrente_impostata = 1300; break;
      case 3: corrente_impostata = 1500; break;
      default: break;  // another code keeps the previous run's value
    }
    velocita_impostata = CLng(leva_iniziale(par[12], 0, 140, 0));
    leva_coppia_manuale = leva_iniziale(ci.regolazione_iniziale / 100, 0, 1, 0);
    leva_coppia_automatica = leva_iniziale(par[21], 0, 1, 0);
  } else {
    corrente_impostata = 1000;
    leva_coppia_manuale = 0;
    velocita_impostata = 0;
    leva_coppia_automatica = 0;
  }
  leva_velocita = 0;
  // The sound copies start level with the levers, so the levers' starting positions do not look
  // like movements.
  leva_coppia_manuale_suono = leva_coppia_manuale_suono_precedente = leva_coppia_manuale;
  leva_coppia_automatica_suono = leva_coppia_automatica_suono_precedente = leva_coppia_automatica;
}

}  // namespace

// Must run before taf_condizioni_iniziali, which reads the switches, breaker state and pressures
// set here.
void taf_inizializza() {
  const auto& par = scenario.condizioni_iniziali.parametri;
  corda_direzione_vista = 19;
  altezza_scena = 287;
  scostamento_vista_massimo = 91;
  // Limits the offset left over from an earlier run to this cab's maximum and otherwise keeps it.
  scostamento_vista = minimo(91, scostamento_vista);
  posiziona_treno();
  taf_carica_cabina(percorso_programma + "\\TAF\\" + (banco_presente != 0 ? "banco_cabina_TAF.txt" : "cabina_TAF.txt"));
  // A bitwise complement, so it relies on banco_presente being 0 or -1: 0 gives -1, the full
  // layout, and -1 gives 0.
  layout_banco_completo = ~banco_presente;
  aria_iniziale();
  interruttori_iniziali(taf_elencato());
  // Provisional travels, not zero because the lever handlers divide by them; the bitmap loading
  // replaces them with the measured ones.
  corsa_leva_velocita = 30;
  corsa_leva_coppia_automatica = 50;
  corsa_leva_coppia_manuale = 50;
  evento_rs_registrazione = 0;
  forza_trazione_totale = 0;
  // A parameter of 0 or less keeps the current maximum, and a positive one counts as at least 105:
  // 90 gives 105, 130 gives 130.
  if (par[25] > 0) velocita_massima_treno = massimo(CLng(par[25]), 105);
  sblocco_porte = 1;
}

// The order matters: air first, then pantographs and line voltage, then the breaker and desk
// state, then the battery steps, which may still open the breaker.
void taf_condizioni_iniziali() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
  stato_banco = 0;
  suono_tromba_preparato = 0;
  if (ci.tempo_precarica > 0) {
    // The pneumatic steps take their time step from this global. A pre-charge of 30 s becomes 150
    // steps of 0.2 s.
    passo_tempo = 0.2;
    const int32_t n = CLng(ci.tempo_precarica / 0.2);
    for (int32_t i = 0; i < n; ++i) {
      taf_freno_pneumatico();
      taf_compressore();
      taf_compressore_primo_alzamento();
    }
  }
  if (ci.pressione_primo_alzamento > 3 || pressione_serbatoi_principali > 3) {
    pantografo_1_alzato = interruttore_t1;
    pantografo_2_alzato = interruttore_t2;
  } else {
    pantografo_1_alzato = pantografo_2_alzato = 0;
  }
  tensione_voltmetro = 0;
  tensione_linea = 0;
  // A raised pantograph starts with 3600 V, above the 1900 under which the next frame would open
  // the breaker.
  if (pantografo_1_alzato == 1) tensione_linea = tensione_voltmetro = 3600;
  if (pantografo_2_alzato == 1) tensione_linea_2 = tensione_voltmetro_2 = 3600;
  if (ir_chiuso == 1) {
    stato_banco = 4;
    // Without this record the first frame would see a selection different from the one at closing
    // and open the breaker.
    pantografi_chiusura_ir = interruttore_t1 + 2 * interruttore_t2;
  } else {
    stato_banco = 0;
    pantografi_chiusura_ir = 0;
  }
  tensione_batterie = 24;
  circuiti_comando_alimentati = 1;
  // Set again because the pre-charge block, which also sets it, may have been skipped.
  passo_tempo = 0.2;
  // Ten steps make 2 s of battery simulation, starting from 24 V with the control circuits assumed
  // fed. Whether they are still fed afterwards decides between batteries in and breaker open.
  for (int i = 0; i < 10; ++i) taf_batteria_servizi();
  if (circuiti_comando_alimentati == 1) batterie_inserite = 1;
  else ir_chiuso = 0;
  taf_compressore();

  comando_invertitore = senso_marcia = invertitore_iniziale(ci.invertitore_iniziale);
  // Maps the reverser's -1, 0 and 1 to lever positions 0, 0.5 and 1.
  leva_invertitore = (comando_invertitore + 1) * 0.5;
  trazione_inserita = ci.trazione_inserita;
  if (trazione_inserita == 0) {
    trazione_esclusa = 1;
    corrente_amperometro = 0;
  }
  corrente_motori = 0;
  corrente_amperometro_precedente = 1;
  forza_trazione = 0;
  forza_trazione_unita_1 = forza_trazione_unita_2 = 0;

  assi_slittanti.fill(0);
  assi_antislittante.fill(0);
  durate_slittamento.fill(0);
  tempi_slittamento_continuo.fill(0);
  tempi_slittamento.fill(0);
  assi_esclusi.fill(1);
  tempo_slittamento_1 = 0;
  tempo_slittamento_2 = 15;
  spie_slittamento_disegnate[0] = -1;

  const auto& par = ci.parametri;
  // A train that starts in motion has its doors closed. A standing one takes the two opening
  // buttons from the scenario and counts as closed if neither is pressed.
  if (ci.velocita_iniziale != 0) {
    porte_aperte = 0;
    pulsante_apertura_porte_sx = pulsante_apertura_porte_dx = 0;
    porte_chiuse = 1;
  } else {
    porte_aperte = 1;
    pulsante_apertura_porte_sx = CLng(par[5]);
    pulsante_apertura_porte_dx = CLng(par[6]);
    porte_chiuse = pulsante_apertura_porte_sx == 0 && pulsante_apertura_porte_dx == 0 ? 1 : 0;
  }
  tempo_fermo_porte_chiuse = -24;

  // Timers started in an earlier run must not fire in this one.
  Form2.Timer_vm1.Enabled(false);
  Form2.Timer_vm2.Enabled(false);
  Form2.Timer_mt_fermata_treno.Enabled(false);
  Form1.RichTextBox2.Visible(false);
  Form1.Command17(2).Visible(false);

  suono_sabbia_attivo = 0;
  tromba_in_suono = fischio_in_suono = 0;
  velocita_leva_coppia_manuale = velocita_leva_coppia_automatica = velocita_leva_velocita = 0;
  velocita_leva_freno_continuo = 0;
  sabbiere = pulsante_tromba = pulsante_fischio = 0;
  ir_comando_chiusura = ir_comando_apertura = 0;
  interruttore_accensione = interruttore_spegnimento = interruttore_primo_alzamento = 0;
  tempo_fine_scenario = 0;
  tempo_messaggio_scenario = 0;
  cella_scansione_suoni = 0;
  scambio1_posizione = scambio2_posizione = 0;
  scambio1 = scambio2 = 0;
  stato_pl_senza_barriere = 0;
  intensita_nebbia = 0;
  stato_taglio = 0;
  sequenza_accensione = 0;
  durata_sequenza_accensione = attesa_sequenza_accensione = 0;

  // No clock shows 100, so hours and minutes differ from their copies and the clock is painted.
  ore_disegnate = minuti_disegnati = 100;
  fermata_effettuata = 1;
  fattore_meteo = fattore_meteo_obiettivo = 1;
  // A run begins as if power-on were long past: 100 is beyond the lamp thresholds and beyond the
  // right screen's start-up window, which ends at 28.
  tempo_da_accensione = tempo_accensione_monitor = 100;
  pagina_monitor_sx_mostrata = pagina_monitor_sx = pagina_monitor_sx_precedente = 1;
  leva_velocita = 0.712;
  zona_leva_velocita = zona_leva_velocita_suonata = 2;
  leva_velocita_disegnata = -2;

  // Everything is drawn in the first frame.
  rs_modo_disegnato = -1;
  rs_spia_ripetizione_accesa_disegnata = rs_spia_supero_rosso_disegnata = -1;
  pulsante_fischio_disegnato = pulsante_tromba_disegnato = sabbiere_disegnato = -1;
  tensione_voltmetro_disegnata = tensione_voltmetro_2_disegnata = -1;
  velocita_impostata_disegnata = -1;
  corrente_impostata_disegnata = -1;
  tensione_batterie_disegnata = -1;
  velocita_disegnata = -1;
  batterie_inserite_disegnate = -1;
  // The -1 also tells taf_accensione_interruttore to skip its key-change test until the key has
  // been painted.
  chiave_banco_disegnata = -1;
  leva_coppia_automatica_disegnata = leva_coppia_manuale_disegnata = -1;
  interruttore_fari_bassi_disegnato = interruttore_fari_alti_disegnato = -1;
  ir_comando_chiusura_disegnato = ir_comando_apertura_disegnato = ir_chiuso_disegnato = -1;
  interruttore_t1_disegnato = interruttore_t2_disegnato = -1;
  interruttore_gs_disegnato = interruttore_cd_disegnato = interruttore_cc_disegnato = -1;
  // The desk's other elements too, whatever the last run (of this or another vehicle) left in
  // their copies: the door sounds and the switch clicks compare with them.
  for (int32_t* copia : {&interruttore_bipolare_disegnato, &interruttore_spegnimento_disegnato,
                         &interruttore_accensione_disegnato, &porte_chiuse_disegnato, &spia_freno_a_molla_disegnata,
                         &sequenza_accensione_disegnata, &spia_sospensioni_disegnata,
                         &spia_carrello_frenato_disegnata, &spia_faro_disegnata, &interruttore_prova_lampade_disegnato,
                         &interruttore_freno_a_molla_disegnato, &pulsante_apertura_porte_sx_disegnato,
                         &pulsante_apertura_porte_dx_disegnato, &pulsante_chiusura_porte_sx_disegnato,
                         &pulsante_chiusura_porte_dx_disegnato, &pulsante_apertura_porte_sx_mouse_disegnato,
                         &pulsante_apertura_porte_sx_tasto_disegnato, &pulsante_apertura_porte_dx_mouse_disegnato,
                         &pulsante_apertura_porte_dx_tasto_disegnato, &pagina_monitor_sx_disegnata})
    *copia = -1;
  suono_prova_attivo = suono_allarme_rs_attivo = 0;
  forza_trazione_mostrata = -1;
}

// Comes after taf_condizioni_iniziali, whose battery steps give the voltage tested here.
void taf_inizio_rs() {
  const auto& par = scenario.condizioni_iniziali.parametri;
  rs_attiva = 0;
  taf_azzera_rs(0);
  rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
  if (scenario.condizioni_iniziali.stato_rs == 1) {
    // With the drawn mode at 1, taf_disegna_rs does not take the start for a switch from 0 to 1,
    // which would raise rs_scarica_iniziale.
    rs_modo_disegnato = 1;
    if (tensione_batterie > 16) {
      rs_attiva = 1;
      mt_aspetto_segnale_partenza();
      taf_azzera_rs(1);
      taf_disegna_rs();
      aggiorna_ripetizione_segnali();
      // Marks the acknowledgement lamp as already painted, so the second drawing leaves it alone;
      // the alarm and the lamp state are then cleared so that the start asks for no
      // acknowledgement.
      rs_spia_riconoscimento_disegnata = rs_spia_riconoscimento;
      taf_disegna_rs();
      allarme_rs = 0;
      rs_spia_riconoscimento = 0;
    }
  }
  stato_suono_freno = 2;
  rs_spia_supero_rosso_disegnata = -1;
  rs_spia_ripetizione_accesa = -1;
  // Picks a time evenly between the two parameters: 100 and 400 with a random value of 0.5 give
  // 250. With an upper limit of 0 the time is left unchanged.
  if (par[16] > 0) tempo_guasto_unita = par[15] + (par[16] - par[15]) * Rnd();
  distanza_due_pantografi = 0;
}

}  // namespace vardomix
