/*
 * Puts the E.444R into its start state in two stages that must run in order. e444r_inizializza
 * writes the constants, places the train, loads the cab layout and turns the scenario's pressures
 * and switches into state. e444r_condizioni_iniziali then runs the air, battery and lever models
 * for a number of steps to settle them, and sets handles, notch and traction from the scenario.
 * Pressures and air amounts are set together, as air = (pressure + 1) × volume, because the models
 * work on the amounts. Last, the drawn values are invalidated so that the instruments are painted
 * afresh.
 */
#include "vehicles/e444r/costanti_e444r.h"

#include <array>

#include "documents/stato_documents.h"
#include "frame/aiuti_numerici.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "supervision/fermate_servizi.h"
#include "supervision/stato_supervision.h"
#include "view/stato_view.h"
#include "vehicles/comune/leve_iniziali.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/batteria_e444r.h"
#include "vehicles/e444r/cabina_e444r.h"
#include "vehicles/e444r/compressori_e444r.h"
#include "vehicles/e444r/freno_e444r.h"
#include "vehicles/e444r/manovre_e444r.h"
#include "vehicles/e444r/pannello_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r.h"

namespace vardomix {

namespace {

// Starting-rheostat resistance per notch, ohm: 1–45 series, 46–49 transition (as 45),
// 50–70 parallel.
constexpr std::array<double, 71> resistenze_notch = {
    0,
    7.265, 5.857, 4.649, 4.065, 3.823, 3.581, 3.097, 3.042, 2.987, 2.921,
    2.855, 2.767, 2.712, 2.657, 2.591, 2.525, 2.437, 2.382, 2.327, 2.261,
    2.195, 2.107, 2.052, 1.997, 1.931, 1.865, 1.777, 1.722, 1.667, 1.601,
    1.535, 1.447, 1.392, 1.337, 1.271, 1.205, 1.117, 1.062, 1.007, 0.941,
    0.875, 0.82,  0.765, 0.699, 0.633,
    0.633, 0.633, 0.633, 0.633,
    2.475, 2.149, 2.094, 2.039, 1.937, 1.907, 1.819, 1.764, 1.709, 1.643, 1.577,
    1.489, 1.434, 1.379, 1.313, 1.245, 1.174, 1.104, 1.049, 0.983, 0.917};

// Must run before the pressures are set up, since the air amounts are computed from volumes
// written here.
void scrivi_costanti() {
  resistenze_reostato = resistenze_notch;
  // Six entries in each row, as many as the values 0 to 5 that e444r_condizioni_iniziali allows
  // for indebolimento_campo. The first entry, 1, leaves the field at full strength.
  fattori_indebolimento_serie = {1, 0.63, 0.4, 0.25, 0.1, 0.03};
  fattori_indebolimento_parallelo = {1, 0.65, 0.49, 0.36, 0.19, 0.1};
  intervallo_minimo_indebolimento = 0.8;
  intervallo_minimo_tacche = 0.21;
  soglia_corrente_rele_massima = 1200;
  soglie_corrente_gruppi[0] = 1080;
  corrente_intervento_interruttore = 1200;
  // Index 0 is a zero filler; the four values after it match the numbering of the rheostat
  // temperatures, which starts at 1.
  capacita_termica_reostato = {0, 45, 30, 37, 60};
  coefficiente_raffreddamento_reostato = {0, 0.02, 0.007, 0.004, 0.002};
  coefficiente_termico_reostato = 0.002;

  volume_cilindro_pantografo_1 = 0.2;
  // Air equal to the volume is zero pressure (0.2 / 0.2 − 1), so the cylinder starts empty. The
  // other pantograph and the main breaker start the same way.
  aria_cilindro_pantografo_1 = 0.2;
  coefficiente_carica_pantografo_1 = 0.3;
  coefficiente_scarico_pantografo_1 = 0.6;
  coefficiente_perdita_pantografo_1 = 0.005;
  volume_cilindro_pantografo_2 = 1.0;
  aria_cilindro_pantografo_2 = 1.0;
  coefficiente_carica_pantografo_2 = 0.3;
  coefficiente_scarico_pantografo_2 = 0.6;
  coefficiente_perdita_pantografo_2 = 0.01;
  volume_cilindro_interruttore_rapido = 0.05;
  aria_cilindro_interruttore_rapido = 0.05;
  coefficiente_carica_interruttore_rapido = 0.5;
  coefficiente_scarico_interruttore_rapido = 6.0;
  coefficiente_perdita_interruttore_rapido = 0.005;

  volume_serbatoi_principali = 570;
  portata_compressore = 42;
  volume_serbatoio_primo_alzamento = 1.0;

  corda_direzione_vista = 10;
  altezza_scena = 242;
  scostamento_vista_massimo = 136;
  codici_rs_mezzo = 9;  // the full cab-signal code set
}

// Start position (m) and speed from the scenario and the chain.
void posiziona_treno_iniziale() {
  const tipo_stazione& partenza = scenario.stazioni[1];
  double posizione = (partenza.tipo == 7 || partenza.tipo == 8) ? lunghezza_treno + 20
                                                                 : static_cast<double>(partenza.fine) - 116;
  // The train must fit behind its own head with 20 m to spare. With a 200 m train and a station
  // ending at 300, the line above gives 184 and this one raises it to 220.
  if (posizione < lunghezza_treno + 20) posizione = lunghezza_treno + 20;
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  // The scenario's own position can only move the start forward; a smaller one is ignored. A
  // chained run's position, tested next, replaces the result whatever it is, provided it is above
  // 5.
  if (ci.posizione_iniziale > posizione) posizione = ci.posizione_iniziale;
  if (posizione_partenza_successiva > 5) posizione = posizione_partenza_successiva;

  // The recording offset is corrected by the change of start position, so this has to come after
  // the position is final. The flag is cleared right after, so that the correction is applied only
  // once.
  if (zona_registrazione_attiva == 1)
    scarto_zona = Mod(CLng(scarto_zona + posizione_iniziale_scenario - posizione), 1000);
  zona_registrazione_attiva = 0;

  posizione_treno = posizione;
  posizione_treno_arresto = posizione;
  posizione_treno_intera = CLng(posizione);
  treno_posizionato_in_moto = 0;
  // From km/h to m/s: 90 becomes 25.
  velocita_treno = ci.velocita_iniziale / 3.6;
  mt_test_posizione_oltre_segnale_partenza();
}

void aria_e_pressioni_iniziali() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  pressione_serbatoi_principali = ci.pressione_serbatoi_principali;
  // For example, a pressure of 8 gives 9 * 570 = 5130. Setting the pressure alone would not last,
  // because e444r_compressore derives it again from the air.
  aria_serbatoi_principali = (pressione_serbatoi_principali + 1) * volume_serbatoi_principali;

  // With the main-reservoir pipe in use the ceiling is 7, the same limit up to which
  // e444r_compressore fills it; otherwise it is 5.
  const double tetto_condotta_principale = Check_condotta_principale.Value() == vbChecked ? 7 : 5;
  pressione_condotta_principale = minimo(ci.pressione_condotta_principale, tetto_condotta_principale);
  aria_condotta_principale = (pressione_condotta_principale + 1) * volume_condotta_principale;

  pressione_rubinetto_freno = rubinetto_freno_iniziale(ci.pressione_condotta);

  pressione_condotta = ci.pressione_cilindri;
  pressione_barilotto = minimo(pressione_rubinetto_freno, pressione_condotta);
  aria_condotta = (pressione_condotta + 1) * volume_condotta;

  // Volume b starts as an exact copy of the brake pipe in volume, pressure and air, so the two are
  // level at the start.
  capacita_volume_b = volume_condotta;
  pressione_volume_b = pressione_condotta;
  aria_volume_b = aria_condotta;

  pressione_moderabile = 0;
  pressione_riferimento_distributore = ci.pressione_volume_freno;
  perdita_riferimento_distributore = ci.flusso_condotta_principale * 0.01 / 50;

  // The reservoir holds the scenario's pressure: air = (pressure + 1) × volume, as every
  // other volume of the locomotive.
  volume_serbatoio_primo_alzamento = 1.0;
  pressione_primo_alzamento = ci.pressione_primo_alzamento;
  aria_serbatoio_primo_alzamento = (ci.pressione_primo_alzamento + 1) * volume_serbatoio_primo_alzamento;

  freno_a_mano = ci.freno_a_mano;
  verso_freno_a_mano = 0;
  // The scenario gives a percentage and the handle is a fraction, so 50 becomes 0.5.
  leva_freno_moderabile = leva_iniziale(ci.leva_freno_moderabile / 100, 0, 1.08, 0);

  interdizione_trazione_freno = -1;
  forza_frenante_fissa = 0;
  forza_frenante_variabile = 0;
  pressione_cilindri_treno = 0;
  fattore_alta_velocita = 0;
  comando_cilindri_locomotiva = 0;
  comando_cilindri_locomotiva_filtrato = 0;
}

void interruttori_iniziali() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  interruttore_t1 = ci.pantografo1;
  interruttore_t2 = ci.pantografo2;
  interruttore_gs = ci.interruttore_gs;
  interruttore_vr = ci.interruttore_vr;
  interruttore_cc = ci.interruttore_cc;
  interruttore_cd = ci.interruttore_cd;
  rec_comando = ci.rec_comando;
  ir_chiuso = ci.interruttore_rapido;

  chiave_banco = CLng(ci.parametri[13]);
  // If any of these five switches is on, the key is set to 1 whatever the scenario's parameter
  // says.
  if (interruttore_vr + interruttore_cd + interruttore_gs + interruttore_t2 + interruttore_t1 > 0) chiave_banco = 1;

  interruttore_fari_bassi = ci.interruttore_fari_bassi;
  interruttore_fari_alti = ci.interruttore_fari_alti;
  // The stronger beam wins and the two are not added: low beams alone give 0.2, and both together
  // give 0.8.
  intensita_fari = massimo(interruttore_fari_bassi * 0.2, interruttore_fari_alti * 0.8);

  carica_batterie = ci.carica_batterie;
  capacita_batterie = ci.capacita_batterie;
  // Only the low byte of the scenario's value is kept, so 257 becomes 1. The −1 written below to
  // the drawn copy lies outside 0 to 255 and therefore never matches a value set here.
  batterie_inserite = ci.batteria & 0xFF;
  soglia_tensione_batterie = 16;
  batterie_inserite_disegnate = -1;

  e444r_pannello_visibile(false);
  visualizzazioni_nascoste.fill(0);
  evento_rs_registrazione = 0;
  sblocco_porte = 1;

  // Zero or a negative parameter leaves the maximum speed as it was. A positive one replaces it
  // but counts for at least 105, so 80 becomes 105.
  if (ci.parametri[25] > 0) velocita_massima_treno = massimo(CLng(ci.parametri[25]), 105);
}

// Clears everything that acts only while a control is held. Sand, whistle and horn also draw
// main-reservoir air in e444r_compressore, so leaving them on would drain the reservoirs during
// the pre-charge.
void azzera_comandi_tenuti() {
  velocita_leva_regolazione = 0;
  velocita_leva_freno_continuo = 0;
  velocita_leva_freno_moderabile = 0;
  leva_indebolimento_campi_comando = 0;
  leva_comando_manuale_comando = 0;
  sabbiere = 0;
  pulsante_fischio = 0;
  pulsante_tromba = 0;
}

}  // namespace

void e444r_inizializza() {
  scrivi_costanti();
  posiziona_treno_iniziale();

  // Bitwise complement: −1 (desk present) becomes 0, and 0 becomes −1.
  layout_banco_completo = ~banco_presente;  // −1 for the full on-screen desk
  const char* file = banco_presente != 0 ? "banco_cabina_444r.txt" : "cabina_444r.txt";
  e444r_carica_cabina(percorso_programma + "\\444r\\" + file);

  aria_e_pressioni_iniziali();
  interruttori_iniziali();
}

// Gives the drawn copies values the real ones are not expected to take, such as hour 100, so that
// the next comparison finds a difference and redraws. indebolimento_campo_disegnato is an
// exception, since 0 is also a real value.
void e444r_invalida_disegni() {
  tensione_voltmetro_disegnata = -1;
  tensione_batterie_disegnata = -1;
  corrente_batterie_disegnata = -100.0;
  pressione_manometro_cilindri_disegnata = -1.0;
  pressione_primo_alzamento_disegnata = -1.0;
  freno_a_mano_disegnato = -1.0;
  batterie_inserite_disegnate = -1;
  interruttore_t1_disegnato = -1;
  interruttore_t2_disegnato = -1;
  interruttore_vr_disegnato = -1;
  indebolimento_campo_disegnato = 0;
  ore_disegnate = 100;
  minuti_disegnati = 100;
  rs_modo_disegnato = -1;
  spie_slittamento_disegnate[0] = -1;
  assi_esclusi.fill(0);
}

void e444r_condizioni_iniziali() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  // When false, several scenario values further down, such as the notch, the regulating current
  // and the excluded motors, are ignored in favour of defaults.
  const bool elencato = e444r_elencato();

  // A key held when the previous run ended must not move the handles while they settle.
  azzera_comandi_tenuti();

  // --- Pre-charge ------------------------------------------------------------------------
  rs_frenatura = 0;
  rs_sovravelocita = 0;
  rs_scarica_iniziale = 0;
  // The governor starts the compressor only when stato_banco is 4, so during the pre-charge the
  // main compressors stay off and the air already present only spreads, leaks and feeds the other
  // volumes.
  stato_banco = 0;
  if (ci.tempo_precarica > 0) {
    passo_tempo = 0.2;
    // The time is cut into fixed steps of 0.2, so a pre-charge of 60 runs 300 passes.
    const int32_t passi = CLng(ci.tempo_precarica / 0.2);
    for (int32_t i = 0; i < passi; ++i) {
      e444r_freno_pneumatico();
      e444r_compressore();
      e444r_compressore_primo_alzamento();
    }
  }

  // --- Electrical state ------------------------------------------------------------------
  if (ci.pressione_primo_alzamento > 3 || pressione_serbatoi_principali > 3) {
    pantografo_1_alzato = interruttore_t1;
    pantografo_2_alzato = interruttore_t2;
  } else {
    pantografo_1_alzato = 0;
    pantografo_2_alzato = 0;
  }
  if (pantografo_1_alzato == 1 || pantografo_2_alzato == 1) {
    tensione_linea = 3600;
    tensione_voltmetro = 3600;
    rele_tensione_linea = 1;
  } else {
    tensione_linea = 0;
    tensione_voltmetro = 0;
  }
  // Comes before the compressor step further down, whose governor needs the value 4 to run.
  stato_banco = (ir_chiuso == 1 && interruttore_gs == 1) ? 4 : 0;

  // The supply is assumed present, then ten battery steps decide whether it holds. If it fails,
  // the main breaker is opened. The time step is set again because the pre-charge may have been
  // skipped.
  circuiti_comando_alimentati = 1;
  passo_tempo = 0.2;
  for (int i = 0; i < 10; ++i) e444r_batteria_servizi();
  if (circuiti_comando_alimentati != 1) ir_chiuso = 0;

  if (!(rec_comando == 1 && ir_chiuso == 1 && circuiti_comando_alimentati == 1 && pressione_serbatoi_principali >= 5 &&
        rele_tensione_linea == 1 && tensione_linea >= 1600))
    spia_rec = 0;

  e444r_compressore();
  // Settles the levers before the handles are placed. Doing it afterwards would let the lever
  // model act on the positions set below.
  for (int i = 0; i < 20; ++i) e444r_leve();

  // --- Handles and traction --------------------------------------------------------------
  comando_invertitore = invertitore_iniziale(ci.invertitore_iniziale);
  senso_marcia = comando_invertitore;
  // Maps −1, 0 and 1 to the handle positions 0, 0.5 and 1.
  leva_invertitore = (comando_invertitore + 1) / 2.0;
  tacche_azzerate = 0;

  // A setting from 0 to 100 becomes one of the positions 0 to 4: 50 gives 2, and the handle then
  // stands at 0.5. With the reverser in neutral the position is forced to 0.
  combinazione_richiesta = CLng(leva_iniziale(ci.regolazione_iniziale, 0, 100, 0) / 25);
  if (senso_marcia == 0) combinazione_richiesta = 0;
  leva_combinazione = combinazione_richiesta * 0.25;

  trazione_inserita = ci.trazione_inserita;
  // Only positions 2 and 4 can start with traction on.
  if (combinazione_richiesta == 0 || combinazione_richiesta == 1 || combinazione_richiesta == 3) trazione_inserita = 0;

  // 45 is the last series notch and 70 the last parallel one in resistenze_notch. 70 is also the
  // table's highest index, hence the cap two steps below.
  if (combinazione_richiesta == 2) tacca = 45;
  else if (combinazione_richiesta == 4) tacca = 70;
  else tacca = 0;
  trazione_esclusa = (trazione_inserita == 0 || combinazione_richiesta == 0) ? 1 : 0;
  if (elencato && ci.tacca_massima > 0) tacca = CLng(minimo(70.0, ci.tacca_massima));

  tacca_precedente = 0;
  // Traction on needs at least notch 1. With traction off the notch goes back to 0, even if it was
  // set just above.
  if (trazione_inserita == 1) {
    if (tacca == 0) tacca = 1;
  } else {
    tacca = 0;
    corrente_amperometro = 0;
    combinazione_effettiva = 0;
    combinazione_effettiva_precedente = 0;
  }

  corrente_regolazione = elencato ? leva_iniziale(ci.corrente_regolazione, 300, 1000, 300) : 300;
  if (trazione_inserita == 1 && (combinazione_richiesta == 2 || combinazione_richiesta == 4)) corrente_regolazione = 350;
  // Maps the range 300 to 1000 onto 0 to 1, so the 350 set above puts the handle at about 0.07.
  leva_regolazione_avviamento = limita((corrente_regolazione - 300) / 700, 0, 1);

  leva_indebolimento_campi = 0.5;
  if (elencato) indebolimento_campo = CLng(limita(ci.indebolimento_campo, 0, 5));
  else if (ci.velocita_iniziale > 20) indebolimento_campo = 0;
  else indebolimento_campo = trazione_inserita == 1 ? 0 : 5;

  leva_comando_manuale = 0.5;
  // Follows the effective combination, not the requested one. The previous value is set equal so
  // that the first frame sees no change.
  comando_manuale_inserito = combinazione_effettiva == 1 ? 1 : 0;
  comando_manuale_inserito_precedente = comando_manuale_inserito;

  motori_esclusi_scenario = elencato ? CLng(ci.parametri[20]) : 0;
  // Reduces the scenario's number to at most 1, so 3 becomes 1, while motori_esclusi_scenario
  // keeps the full value.
  motori_esclusi = minimo(1, motori_esclusi_scenario);

  // --- Other start values ------------------------------------------------------------------
  corrente_motori = 0;
  forza_trazione = 0;
  corrente_amperometro_precedente = 1.0;

  // The scenario's figure is scaled, not a temperature: 10 gives 90, and 0 gives the base of 20.
  const double temperatura = ci.temperatura_reostati * 7 + 20;
  temperatura_reostato_1 = temperatura;
  temperatura_reostato_2 = temperatura;
  temperatura_reostato_3 = temperatura;
  temperatura_reostato_4 = temperatura;

  lampeggio_spie_slittamento.fill(0);
  assi_slittanti.fill(0);
  assi_antislittante.fill(0);
  assi_esclusi.fill(0);
  durate_slittamento.fill(0);
  tempi_slittamento_continuo.fill(0);
  prova_antislittante_attiva = 0;

  // Cleared a second time, because window events or the lever steps above may have left a control
  // active.
  azzera_comandi_tenuti();
  fischio_in_suono = 0;
  suono_motoventilatori_attivo = 0;

  fermata_effettuata = 1;
  tempo_fine_scenario = 0;
  tempo_messaggio_scenario = 0;
  porte_aperte = ci.velocita_iniziale == 0 ? 1 : 0;
  porte_chiuse = 1;
  pulsante_chiusura_porte_sx = 0;
  tempo_fermo_porte_chiuse = -24;
  cella_scansione_suoni = 0;
  stato_pl_senza_barriere = 0;
  fattore_meteo = 1;
  fattore_meteo_obiettivo = 1;
  intensita_nebbia = 0;
  interruttore_primo_alzamento = 0;
  stato_taglio = 0;
  ora_richiesta_ventilazione = -1000;

  // Main window: the message window and its close button hidden; of the door options only
  // 0 and 3 stay available, and an unavailable choice falls back to 3.
  Form1.RichTextBox2.Visible(false);
  Form1.Command17(2).Visible(false);
  bool scelta_esclusa = false;
  for (int i : {1, 2, 4, 5}) {
    Option1(i).Enabled(false);
    scelta_esclusa = scelta_esclusa || Option1(i).Value();
  }
  Option1(0).Enabled(true);
  Option1(3).Enabled(true);
  if (scelta_esclusa) Option1(3).Value(true);

  // Called after the start values are in place, so the first drawing compares them with the
  // invalidated copies.
  e444r_invalida_disegni();

  e444r_ferma_timer_vm();
  Form2.Timer_mt_fermata_treno.Enabled(false);
  Form2.Timer_ir.Interval(1000);
}

}  // namespace vardomix
