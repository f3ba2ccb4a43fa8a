/*
 * Builds the state a run starts from, in three stages that rely on one another. The first sets
 * constants, position, cab, air and switches; the second lets the air and the battery settle, then
 * derives pantographs, voltage, notch and motor grouping; the third settles the auxiliaries and
 * brings up the RS. Settling reuses the ordinary frame steps with passo_tempo forced to 0.2, so a
 * change to those steps also changes the starting state. Values last drawn are set to impossible
 * ones so that the first drawing is complete.
 */
#include "vehicles/e646/avvio_e646.h"

#include <array>

#include "documents/stato_documents.h"
#include "frame/aiuti_numerici.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/fermate_servizi.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/comune/leve_iniziali.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/ausiliari_e646.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/combinatore_e646.h"
#include "vehicles/e646/freno_e646.h"
#include "vehicles/e646/leve_e646.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/rs_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Indexed by notch. The zeros at 32, 43, 52 and 60 are the last notch of each grouping, the same
// limits used below to derive the grouping from the notch.
constexpr std::array<double, 61> resistenze_646 = {
    0,
    18.3375, 12.3375, 9.9375, 7.0875, 6.1875, 5.8875, 5.5875, 5.2875, 5.0475, 4.8075,
    4.5675,  4.3275,  4.0875, 3.8475, 3.6075, 3.3675, 3.1275, 2.8875, 2.6475, 2.4075,
    2.1675,  1.9275,  1.6875, 1.45,   1.2125, 0.975,  0.8,    0.625,  0.45,   0.3,
    0.15,    0,
    3.8, 2.2696, 1.7512, 1.5296, 1.2344, 1.0144, 0.7408, 0.535, 0.301, 0.1566, 0,
    5.7, 2.0625, 1.2825, 1.0425, 0.8025, 0.5625, 0.3249, 0.15, 0,
    7.6, 2.75, 1.71, 1.07, 0.75, 0.4332, 0.2, 0};

void costanti() {
  for (size_t i = 0; i < resistenze_646.size(); ++i) resistenze_reostato[i] = resistenze_646[i];
  // Clears the rest of the array, so no value from an earlier use stays beyond notch 60.
  for (size_t i = resistenze_646.size(); i < resistenze_reostato.size(); ++i) resistenze_reostato[i] = 0;
  fattori_indebolimento_serie = {1.0, 0.65, 0.47, 0.3, 0.18, 0.085};
  intervallo_minimo_indebolimento = 0.8;
  corda_direzione_vista = 8.0;
}

void posizione_iniziale() {
  const tipo_stazione& partenza = scenario.stazioni[1];
  double p = (partenza.tipo == 7 || partenza.tipo == 8) ? lunghezza_treno + 20 : static_cast<double>(partenza.fine) - 116;
  // A floor, so that the whole train fits behind its head: with a length of 200 and a platform end
  // at 300, 184 is raised to 220.
  if (lunghezza_treno + 20 > p) p = lunghezza_treno + 20;
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  // The scenario's own position can only move the start forward.
  if (ci.posizione_iniziale > p) p = ci.posizione_iniziale;
  // A position above 5 handed on for the next start overrides all the rules above, even if it lies
  // further back.
  if (posizione_partenza_successiva > 5) p = posizione_partenza_successiva;
  // Shifts the zone offset by the distance between the scenario's start and the one chosen here,
  // so it must follow the last change of p.
  if (zona_registrazione_attiva == 1) scarto_zona = Mod(CLng(scarto_zona + posizione_iniziale_scenario - p), 1000);
  zona_registrazione_attiva = 0;
  posizione_treno = p;
  posizione_treno_arresto = p;
  treno_posizionato_in_moto = 0;
  posizione_treno_intera = CLng(p);
  velocita_treno = ci.velocita_iniziale / 3.6;
  mt_test_posizione_oltre_segnale_partenza();
}

void aria() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  pressione_serbatoi_principali = ci.pressione_serbatoi_principali;
  pressione_serbatoio_comando = ci.pressione_volume_freno;
  freno_a_mano = ci.freno_a_mano;
  // The first-raising reservoir holds its air like every other volume: (p + 1) × volume.
  volume_serbatoio_primo_alzamento = 1.0;
  aria_serbatoio_primo_alzamento = (ci.pressione_primo_alzamento + 1) * volume_serbatoio_primo_alzamento;
  pressione_primo_alzamento = ci.pressione_primo_alzamento;
  verso_freno_a_mano = 0;
  // Air equal to volume means the cylinders start at 0 bar.
  volume_cilindro_pantografo_1 = aria_cilindro_pantografo_1 = 0.2;
  coefficiente_carica_pantografo_1 = 0.3;
  coefficiente_scarico_pantografo_1 = 0.6;
  coefficiente_perdita_pantografo_1 = 0.005;
  volume_cilindro_pantografo_2 = aria_cilindro_pantografo_2 = 1.0;
  coefficiente_carica_pantografo_2 = 0.3;
  coefficiente_scarico_pantografo_2 = 0.6;
  coefficiente_perdita_pantografo_2 = 0.01;
  volume_cilindro_interruttore_rapido = aria_cilindro_interruttore_rapido = 0.05;
  coefficiente_carica_interruttore_rapido = 0.5;
  coefficiente_scarico_interruttore_rapido = 6.0;
  coefficiente_perdita_interruttore_rapido = 0.005;
  // The air amount set here is provisional; it is replaced below once the pressure is taken into
  // account.
  volume_serbatoi_principali = aria_serbatoi_principali = 610;
  portata_compressore = 37;

  // The pipe starts no higher than 7 when the main reservoirs feed it and 5 when volume b does;
  // the same box selects the feed in e646_compressore.
  const double tetto = Check_condotta_principale.Value() == vbChecked ? 7 : 5;
  pressione_condotta_principale = minimo(ci.pressione_condotta_principale, tetto);
  pressione_rubinetto_freno = rubinetto_freno_iniziale(ci.pressione_condotta);
  pressione_condotta = ci.pressione_cilindri;
  pressione_barilotto = minimo(pressione_condotta, pressione_rubinetto_freno);
  // The pipe volumes must already hold their values here. For the reservoirs, 8 bar gives 9 × 610
  // = 5490 of air.
  aria_condotta = (pressione_condotta + 1) * volume_condotta;
  aria_serbatoi_principali = (pressione_serbatoi_principali + 1) * 610;
  aria_condotta_principale = (pressione_condotta_principale + 1) * volume_condotta_principale;
  // Volume b starts as a copy of the brake pipe, so no pressure difference exists between them at
  // the start.
  capacita_volume_b = volume_condotta;
  pressione_volume_b = pressione_condotta;
  aria_volume_b = aria_condotta;
  pressione_moderabile = 0;
  interdizione_trazione_freno = 0;
  coefficiente_perdite_aria = ci.flusso_condotta_principale * 0.01 / 50;
}

void interruttori() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  visualizzazioni_nascoste.fill(0);
  leva_freno_moderabile = leva_iniziale(ci.leva_freno_moderabile / 100, 0, 1.08, 0);
  interruttore_t1 = ci.pantografo1;
  interruttore_t2 = ci.pantografo2;
  ir_chiuso = ci.interruttore_rapido;
  interruttore_cd = ci.interruttore_cd;
  interruttore_cc = ci.interruttore_cc;
  interruttore_compressori = ci.interruttore_compressori;
  pulsante_v = ci.pulsante_v;
  pulsante_c2 = ci.pulsante_c2;
  rec_comando = ci.rec_comando;
  interruttore_fari_bassi = ci.interruttore_fari_bassi;
  interruttore_fari_alti = ci.interruttore_fari_alti;
  // The complement differs from banco_presente whatever its value, so the two cannot compare equal
  // at the start.
  layout_banco_completo = ~banco_presente;

  forza_frenante_fissa = forza_frenante_variabile = pressione_cilindri_treno = 0;
  fattore_freno_alta_velocita = frazione_moderabile_cilindri = frazione_moderabile_comandata = 0;
  // The battery voltage is not known yet; e646_batteria_servizi later scales this value by it.
  intensita_fari = massimo(interruttore_fari_alti * 0.8, interruttore_fari_bassi * 0.2);

  batterie_inserite = ci.batteria;
  carica_batterie = ci.carica_batterie;
  capacita_batterie = ci.capacita_batterie;
  soglia_tensione_batterie = 16;
  soglia_corrente_rele_massima = 700;
  soglia_corrente_rele_esclusione = 550;
  soglie_corrente_gruppi[0] = soglie_corrente_gruppi[1] = 550;
  corrente_intervento_interruttore = 1800;
  codici_rs_mezzo = 0;  // four-code equipment: 270 at most, the desk has no lamp above it
  regime_roncola = 2;
  e646_nascondi_altri_comandi();

  altezza_scena = 297;
  scostamento_vista_massimo = 81;
  scostamento_vista = minimo(scostamento_vista, 81);
  evento_rs_registrazione = 0;
  // A scenario speed of 80 becomes 105 and 120 stays 120; 0 leaves the train's value alone.
  if (ci.parametri[25] > 0) velocita_massima_treno = massimo(CLng(ci.parametri[25]), 105);
  sblocco_porte = 1;
}

// Clears what a previous run may have left behind: sounds, slip, controls, lamps, doors and drawn
// values. It runs at the end of e646_condizioni_iniziali and leaves the notch and grouping chosen
// there alone.
void reimposta_corsa() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  suono_sl_nota_attivo = suono_sabbia_attivo = suono_rs_attivo = 0;
  tromba_in_suono = fischio_in_suono = suono_motoventilatori_attivo = 0;
  suono_compressore_attivo = suono_compressore_2_attivo = 0;
  Form2.Timer_vm1.Enabled(false);
  Form2.Timer_vm2.Enabled(false);

  corrente_motori = 0;
  corrente_amperometro_precedente = 1.0;
  forza_trazione = 0;
  // One temperature serves all four rheostats: a scenario value of 10 gives 90.
  const double temperatura = ci.temperatura_reostati * 7 + 20;
  temperatura_reostato_1 = temperatura_reostato_2 = temperatura_reostato_3 = temperatura_reostato_4 = temperatura;

  assi_slittanti.fill(0);
  assi_antislittante.fill(0);
  durate_slittamento.fill(0);
  tempi_slittamento_continuo.fill(0);
  lampeggio_spie_slittamento.fill(0);
  accumulo_slittamento = 0;
  ora_slittamento = 0;
  prova_antislittante_attiva = 0;
  velocita_slittamento = 0;
  // Without fresh stamps, a slip on the first frame could count as longer than 20 s and end the
  // run, and sand could take effect without its one-second delay.
  e646.ora_inizio_slittamento = ora_simulata;
  e646.ora_inizio_sabbiatura = ora_simulata;

  sabbiere = 0;
  velocita_leva_freno_continuo = velocita_leva_freno_moderabile = 0;
  leva_indebolimento_campi_comando = 0;
  pulsante_fischio = pulsante_tromba = 0;
  ir_comando_chiusura = ir_comando_apertura = 0;
  interruttore_primo_alzamento = 0;
  armamento_ir = 0;

  spia_rmx_generale = spia_rmx_123 = spia_rmx_456 = spia_rmx_789 = spia_rmx_101112 = 0;
  spia_rele_differenziale = spia_rele_max_rec = 0;

  fermata_effettuata = 1;
  Form2.Timer_mt_fermata_treno.Enabled(false);
  tempo_fine_scenario = 0;
  tempo_messaggio_scenario = 0;
  tempo_fermo_porte_chiuse = -24;
  // A run that begins in motion has its doors shut whatever the scenario's door buttons say.
  if (ci.velocita_iniziale != 0) {
    porte_chiuse = 1;
    porte_aperte = 0;
    pulsante_apertura_porte_sx = pulsante_apertura_porte_dx = 0;
  } else {
    porte_aperte = 1;
    pulsante_apertura_porte_sx = CLng(ci.parametri[5]);
    pulsante_apertura_porte_dx = CLng(ci.parametri[6]);
    // For these door types the closed state follows from the buttons: closed only if both sides
    // are off. Other types keep the value they had.
    if (tipo_porte == 1 || tipo_porte == 2 || tipo_porte == 4 || tipo_porte == 5)
      porte_chiuse = pulsante_apertura_porte_sx == 0 && pulsante_apertura_porte_dx == 0 ? 1 : 0;
  }

  cella_scansione_suoni = 0;
  scambio1_posizione = scambio2_posizione = 0;
  scambio1 = scambio2 = 0;
  stato_pl_senza_barriere = 0;
  fattore_meteo = fattore_meteo_obiettivo = 1.0;
  intensita_nebbia = 0;
  stato_taglio = 0;

  Form1.RichTextBox2.Visible(false);
  Form1.Command17(2).Visible(false);
  for (int i = 0; i <= 5; ++i) Option1(i).Enabled(true);

  // No hour or minute reaches 100, so the clock is redrawn.
  ore_disegnate = minuti_disegnati = 100;

  // Values last drawn: −1 forces the next drawing.
  rs_modo_disegnato = -1;
  rs_spia_ripetizione_accesa_disegnata = rs_spia_supero_rosso_disegnata = -1;
  pulsante_tromba_disegnato = sabbiere_disegnato = -1;
  tensione_voltmetro_disegnata = tensione_batterie_disegnata = -1;
  corrente_servizi_ausiliari_disegnata = -1;
  velocita_disegnata = -1;
  batterie_inserite_disegnate = -1;
  freno_a_mano_disegnato = -1;
  interruttore_fari_bassi_disegnato = interruttore_fari_alti_disegnato = -1;
  ir_comando_chiusura_disegnato = ir_comando_apertura_disegnato = ir_chiuso_disegnato = -1;
  interruttore_t1_disegnato = interruttore_t2_disegnato = -1;
  rec_comando_disegnato = spia_rec_disegnata = -1;
  interruttore_cd_disegnato = interruttore_cc_disegnato = -1;
  pulsante_v_disegnato = -1;
  indebolimento_campo_disegnato = -1;
  e646_invalida_disegni_banco();
  // The battery current is negative on discharge, so -1 could be a real reading; -100 lies well
  // away from the usual values.
  corrente_batterie_disegnata = -100;
}

}  // namespace

// The E.645 shares every step here except the cab file, which is chosen by tipo_mezzo.
void e646_inizializza() {
  costanti();
  posizione_iniziale();
  const bool e645 = tipo_mezzo == "645";
  e646_carica_cabina(percorso_programma + (e645 ? "\\645\\cabina_645.txt" : "\\646\\cabina_646.txt"));
  aria();
  interruttori();
}

void e646_condizioni_iniziali() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  const bool elencato = e646_elencato();
  rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
  stato_banco = 0;

  if (ci.tempo_precarica > 0) {
    passo_tempo = 0.2;
    // A pre-charge of 60 s runs 300 steps, letting the pipes and reservoirs settle before anything
    // is derived from their pressures.
    const int32_t passi = CLng(ci.tempo_precarica / 0.2);
    for (int32_t i = 0; i < passi; ++i) {
      e646_freno_pneumatico();
      e646_compressore();
      e646_compressore_primo_alzamento();
    }
  }

  // A pantograph starts raised only if its switch is on and either air source is above 3.
  if (ci.pressione_primo_alzamento > 3 || pressione_serbatoi_principali > 3) {
    pantografo_1_alzato = interruttore_t1;
    pantografo_2_alzato = interruttore_t2;
  } else {
    pantografo_1_alzato = pantografo_2_alzato = 0;
  }
  durata_interruzione_tensione = 0;
  ausiliari_alimentati = 0;
  tensione_voltmetro = tensione_linea = 0;
  if (pantografo_1_alzato == 1 || pantografo_2_alzato == 1) {
    tensione_voltmetro = tensione_linea = 3600;
    rele_tensione_linea = 1;
    // The auxiliaries start live only with a pantograph up and the breaker closed.
    if (ir_chiuso == 1) {
      stato_banco = 4;
      ausiliari_alimentati = 1;
    }
  }
  ir_chiuso_sotto_tensione = ausiliari_alimentati;

  circuiti_comando_alimentati = 1;
  passo_tempo = 0.2;
  // From 0 V the battery voltage gains at most 4 V a step. The circuits drop on the first step and
  // return at 20 V on the fifth, so ten steps leave time to settle.
  for (int i = 0; i < 10; ++i) e646_batteria_servizi();
  // Must follow the settling loop, which decides whether the control circuits stay live.
  if (circuiti_comando_alimentati == 0) ir_chiuso = 0;

  spia_rec = rec_comando != 0 && ir_chiuso != 0 && circuiti_comando_alimentati != 0 && rele_tensione_linea != 0 &&
                     pressione_serbatoi_principali >= 5 && tensione_linea >= 1600
                 ? 1
                 : 0;
  // Uses the governor's lower limit of 8.4, so the compressors start as e646_compressore would
  // start them.
  if (pressione_serbatoi_principali < 8.4 && ausiliari_alimentati == 1) {
    if (interruttore_compressori == 1 || interruttore_cd == 1) compressore_in_moto = 1;
    if (pulsante_c2 == 1 || interruttore_cd == 1) compressore_2_in_moto = 1;
  }
  if (interruttore_compressori == 0) compressore_in_moto = 0;
  if (pulsante_c2 == 0) compressore_2_in_moto = 0;

  comando_invertitore = senso_marcia = invertitore_iniziale(ci.invertitore_iniziale);
  posizione_invertitore_646 = comando_invertitore * 14.0;
  posizione_invertitore_646_disegnata = 0;
  comando_roncola = moto_roncola = 0;

  static const int32_t tacche_iniziali[5] = {0, 32, 43, 52, 60};
  // The regulation is a percentage in quarters, each mapped to the last notch of a grouping: 40 /
  // 25 = 1.6 rounds to 2 and gives notch 43.
  const int32_t k = CLng(leva_iniziale(ci.regolazione_iniziale, 0, 100, 0) / 25);
  if (k >= 0 && k <= 4) tacca_roncola = tacche_iniziali[k];
  leva_roncola = e646_frazione_tacca(tacca_roncola);
  // The 0.00794 is half a step of 1/63, so the lever is rounded to the nearest of 64 places. Three
  // of them repeat the last notch of a grouping, hence the subtractions: place 63 becomes 62, 61,
  // then 60, and place 33 becomes 32.
  tacca = static_cast<int32_t>(Int((leva_roncola + 0.00794) * 63));
  if (tacca > 32) --tacca;
  if (tacca > 43) --tacca;
  if (tacca > 52) --tacca;
  if (senso_marcia == 0 && tacca != 0) leva_roncola = 0;

  trazione_inserita = ci.trazione_inserita;
  if (trazione_inserita == 0 || tacca == 0) trazione_esclusa = 1;
  // A listed scenario may set the notch directly, up to 60, without moving the lever.
  if (elencato && ci.tacca_massima > 0) tacca = CLng(minimo(60.0, ci.tacca_massima));
  tacca_precedente = tacca_suono_precedente = tacca;
  // Comes after that override because it must test the final notch.
  if (trazione_inserita != 0 && tacca == 0) trazione_inserita = 0;

  // Notch 45, for example, gives grouping 2. With motors cut out the result is held to 2, the
  // highest for which e646_aderenza has a slip routine in that case.
  aggruppamento_motori = tacca > 52 ? 3 : tacca > 43 ? 2 : tacca > 32 ? 1 : 0;
  motori_esclusi_scenario = elencato ? CLng(ci.parametri[20]) : 0;
  motori_esclusi = minimo(4, motori_esclusi_scenario);
  if (motori_esclusi > 0) aggruppamento_motori = minimo(2, aggruppamento_motori);
  aggruppamento_motori_richiesto = aggruppamento_motori_tacca = aggruppamento_motori;
  // All CEM positions start equal, so no movement or movement sound is pending.
  posizione_cem = posizione_cem_suonata = e646_posizione_cem(aggruppamento_motori, motori_esclusi);
  posizione_cem_suono = posizione_cem_obiettivo = posizione_cem;
  cem_in_movimento = 0;
  if (trazione_inserita == 0) corrente_amperometro = combinazione_effettiva = combinazione_effettiva_precedente = 0;

  leva_indebolimento_campi = 0;
  leva_indebolimento_campi_disegnata = 1.0;
  indebolimento_campo = 0;
  reimposta_corsa();
}

void e646_inizio_rs() {
  passo_tempo = 0.2;
  // Twenty steps make 4 s, past the 3 s that button V needs before charging begins, so a scenario
  // that starts with V on can begin with the battery charging.
  for (int i = 0; i < 20; ++i) {
    e646_corrente_ausiliari();
    e646_batteria_servizi();
  }
  spie_slittamento_disegnate[0] = -1;
  rs_attiva = 0;
  e646_azzera_rs(0);
  rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
  if (scenario.condizioni_iniziali.stato_rs == 1) {
    rs_modo_disegnato = 1;
    // The RS needs more than 16 V, so this check relies on the settling loop above.
    if (tensione_batterie > 16) {
      rs_attiva = 1;
      mt_aspetto_segnale_partenza();
      e646_azzera_rs(1);
      treno_posizionato_in_moto = -1;
      e646_disegna_rs();
      aggiorna_ripetizione_segnali();
      // Marks the acknowledgement lamp as already drawn before the second drawing; the alarm and
      // the lamp are then cleared, so the run starts with no acknowledgement pending.
      rs_spia_riconoscimento_disegnata = rs_spia_riconoscimento;
      e646_disegna_rs();
      allarme_rs = 0;
      rs_spia_riconoscimento = 0;
    } else {
      rs_attiva = 0;
    }
  }
  stato_suono_freno = 2;
  rs_spia_supero_rosso_disegnata = -1;
  percorso_due_pantografi = 0;
  verifica_strappo_trazione(1);
}

}  // namespace vardomix
