/*
 * Turns the scenario's initial conditions into the live globals shared by the brake, the
 * compressors, the desk and the cab signal. ale642_inizializza writes constants, position,
 * pressures and switches; ale642_condizioni_iniziali then steps the brake, compressor and battery
 * routines from those values and clears what an earlier run left behind. ale642_inizio_rs comes
 * last because it reads tensione_batterie, which the second step sets. Copies of drawn values are
 * made unmatchable on the way, so that the desk is painted afresh.
 */
#include "vehicles/ale642/avvio_ale642.h"

#include <cmath>

#include "documents/stato_documents.h"
#include "frame/aiuti_numerici.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/testo.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/fermate.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/freno_ale642.h"
#include "vehicles/ale642/servizi_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/comune/leve_iniziali.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

void scrivi_costanti() {
  corda_direzione_vista = 18.64;
  altezza_scena = 287;
  scostamento_vista_massimo = 91;
  // An offset kept from before can exceed this cab's limit, so it is cut to 91 at once.
  if (scostamento_vista > scostamento_vista_massimo) scostamento_vista = scostamento_vista_massimo;
  corsa_leva_coppia_manuale = 50;
  soglia_tensione_batterie = 16;
  volume_serbatoio_primo_alzamento = 2.0;
  volume_cilindro_pantografo_1 = volume_cilindro_pantografo_2 = 0.5;
  // Air equal to the volume means gauge pressure 0, by the (pressure + 1) * volume rule used for
  // the pipes below. The main breaker's cylinder starts the same way.
  aria_cilindro_pantografo_1 = aria_cilindro_pantografo_2 = 0.5;
  coefficiente_carica_pantografo_1 = coefficiente_carica_pantografo_2 = 0.3;
  coefficiente_perdita_pantografo_1 = coefficiente_perdita_pantografo_2 = 0.005;
  coefficiente_scarico_pantografo_1 = coefficiente_scarico_pantografo_2 = 0.6;
  volume_cilindro_interruttore_rapido = 0.05;
  aria_cilindro_interruttore_rapido = 0.05;
  coefficiente_carica_interruttore_rapido = 0.5;
  coefficiente_perdita_interruttore_rapido = 0.005;
  coefficiente_scarico_interruttore_rapido = 6.0;
  codici_rs_mezzo = 0;  // four-code equipment: 270 at most, the desk has no lamp above it
}

// Works out the start in layers, each able to replace the one before: the first station, the
// minimum of train length + 20, the scenario's own position if further on, and last a position for
// the next departure. With a 200 m train and a station end at 300, 300 - 116 = 184 is raised to
// 220.
void posiziona_treno_iniziale() {
  const tipo_stazione& partenza = scenario.stazioni[1];
  double posizione = (partenza.tipo == 7 || partenza.tipo == 8) ? lunghezza_treno + 20
                                                                 : static_cast<double>(partenza.fine) - 116;
  if (posizione < lunghezza_treno + 20) posizione = lunghezza_treno + 20;
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  if (ci.posizione_iniziale > posizione) posizione = ci.posizione_iniziale;
  // This one wins even when it lies further back than the position found so far; values up to 5
  // count as not given.
  if (posizione_partenza_successiva > 5) posizione = posizione_partenza_successiva;

  // The zone offset moves by the difference between the scenario's start and the real one, kept
  // within 1000. The flag is cleared afterwards so that the shift is applied once.
  if (zona_registrazione_attiva == 1)
    scarto_zona = Mod(CLng(scarto_zona + posizione_iniziale_scenario - posizione), 1000);
  zona_registrazione_attiva = 0;

  posizione_treno = posizione;
  posizione_treno_arresto = posizione;
  posizione_treno_intera = CLng(posizione);
  // The record holds km/h and the simulation m/s: 90 becomes 25.
  velocita_treno = ci.velocita_iniziale / 3.6;
  richiesta_assegnazione_partenza = 0;
  mt_test_posizione_oltre_segnale_partenza();
}

// Sets the pressures first and derives the air quantities from them, so the two agree when the
// brake routines start. A pressure changed here after its air has been computed would leave them
// in disagreement.
void aria_e_pressioni_iniziali() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  pressione_serbatoi_principali = ci.pressione_serbatoi_principali;
  freno_a_mano = ci.freno_a_mano;
  pressione_serbatoio_comando = ci.pressione_volume_freno;
  pressione_condotta_principale = minimo(ci.pressione_condotta_principale, 7.0);
  aria_serbatoio_primo_alzamento = 2 * ci.pressione_primo_alzamento;

  // The record holds the brake valve's setting in its "pipe" field and the pipe in its
  // "cylinders" field.
  pressione_rubinetto_freno = rubinetto_freno_iniziale(ci.pressione_condotta);
  pressione_condotta = ci.pressione_cilindri;
  // The equalising reservoir starts at the lower of the valve's setting and the pipe, so it is
  // above neither.
  pressione_barilotto = minimo(pressione_rubinetto_freno, pressione_condotta);
  // Pressures are gauge values, hence the + 1: a pipe at 5 holds 6 times its volume.
  aria_condotta = (pressione_condotta + 1) * volume_condotta;
  aria_serbatoi_principali = (pressione_serbatoi_principali + 1) * volume_serbatoi_principali;
  aria_condotta_principale = (pressione_condotta_principale + 1) * volume_condotta_principale;
  capacita_volume_b = volume_condotta;
  pressione_volume_b = pressione_condotta;
  aria_volume_b = aria_condotta;
  // A record value of 50 gives a leak coefficient of 0.01.
  coefficiente_perdita_serbatoio_comando = ci.flusso_condotta_principale * 0.01 / 50;
  consumo_condotta_principale = coefficiente_perdita_serbatoio_comando;

  // The lever's percentage falls into three positions: above 66 full, above 33 middle, otherwise
  // released. Just the middle one sets the level, which rises from 0 at 40 to 3.8 at 50, so 45
  // gives 1.9.
  const double p = leva_iniziale(ci.leva_freno_moderabile, 0, 100, 0);
  if (p > 66) {
    leva_freno_moderabile = 1.0;
  } else if (p > 33) {
    leva_freno_moderabile = 0.5;
    livello_freno_moderabile = massimo(0.0, minimo(3.8, (p - 40) * 3.8 / 10));
  } else {
    leva_freno_moderabile = 0;
  }
}

void interruttori_iniziali() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  interruttore_t1 = ci.pantografo1;
  interruttore_t2 = ci.pantografo2;
  interruttore_gs = ci.interruttore_gs;
  interruttore_cc = ci.interruttore_cc;
  interruttore_compressori = ci.interruttore_compressori;
  interruttore_cd = ci.interruttore_cd;
  ir_chiuso = ci.interruttore_rapido;
  chiave_banco = CLng(ci.parametri[13]);
  // A scenario with one of these five switches on needs the desk unlocked, so the key is turned
  // whatever parameter 13 says.
  if (interruttore_compressori + interruttore_cd + interruttore_gs + interruttore_t1 + interruttore_t2 > 0)
    chiave_banco = 1;
  interruttore_fari_bassi = ci.interruttore_fari_bassi;
  interruttore_fari_alti = ci.interruttore_fari_alti;
  // The stronger light wins and the two do not add up: both on gives 0.8.
  intensita_fari = massimo(0.2 * interruttore_fari_bassi, 0.8 * interruttore_fari_alti);
  capacita_batterie = ci.capacita_batterie;
  carica_batterie = ci.carica_batterie;
  batterie_inserite = ci.batteria;

  const double selettore = ci.parametri[14];
  // Only the four exact positions are accepted; a value such as 2.5 leaves the selector where it
  // was.
  if (selettore == 0 || selettore == 1 || selettore == 2 || selettore == 3)
    selettore_corrente_avviamento = static_cast<int32_t>(selettore);
  // The record holds a percentage: 40 puts the lever at 0.4. The delayed copy starts level with
  // it, so no movement is pending.
  leva_coppia_manuale = leva_iniziale(ci.regolazione_iniziale / 100, 0, 1, 0);
  leva_coppia_manuale_ritardata = leva_coppia_manuale;
  motori_esclusi_scenario = CLng(ci.parametri[20]);
  frenatura_elettrica_esclusa_scenario = CLng(ci.parametri[11]);
  // When the scenario does not list this vehicle, the exclusions, the lever and the selector fall
  // back to zero. This has to precede the copies below, which pass the exclusions on to the live
  // state.
  if (!ale642_elencato()) {
    motori_esclusi_scenario = 0;
    frenatura_elettrica_esclusa_scenario = 0;
    leva_coppia_manuale = 0;
    selettore_corrente_avviamento = 0;
  }
  motori_esclusi = motori_esclusi_scenario;
  selettore_esclusione_motori = motori_esclusi_scenario;
  frenatura_elettrica_esclusa = frenatura_elettrica_esclusa_scenario > 0 ? 1 : 0;
  // Zero keeps the train's own limit; a given limit is raised to at least 105, so 80 becomes 105
  // and 140 stays.
  if (ci.parametri[25] > 0) velocita_massima_treno = massimo(CLng(ci.parametri[25]), 105);
  sblocco_porte = CLng(ci.parametri[27]);
}

void altri_azzeramenti() {
  verso_freno_a_mano = 0;
  pressione_moderabile = 0;
  interdizione_trazione_freno = 0;
  forza_frenante_fissa = forza_frenante_variabile = 0;
  pressione_cilindri_treno = pressione_cilindri_treno_2 = 0;
  tempo_compressore_primo_alzamento = 0;
  evento_rs_registrazione = 0;
  forza_trazione_totale = 0;
  forza_trazione_motrice = 0;
  visualizzazioni_nascoste.fill(0);
  // A safety valve left blowing by another vehicle's run would hiss for the whole run: the
  // ALe 642's compressors never open it.
  valvola_sicurezza_aperta = 0;
}

// Every copy of a desk element as last drawn is made unmatchable, so that the first frame
// draws the whole desk.
void invalida_disegni() {
  rs_modo_disegnato = -1;
  velocita_disegnata = -1;
  tensione_voltmetro_disegnata = -1;
  tensione_batterie_disegnata = -1;
  leva_coppia_manuale_disegnata = -1;
  commutatore_motori_disegnato = -1;
  trazione_inserita_precedente = -1;
  pressione_rubinetto_freno_disegnata = -1;
  leva_freno_moderabile_disegnata = -1;
  pressione_barilotto_disegnata = -1;
  pressione_condotta_disegnata = -1;
  pressione_manometro_cilindri_disegnata = -1;
  pressione_manometro_cilindri_2_disegnata = -1;
  pressione_serbatoi_principali_disegnata = -1;
  pressione_primo_alzamento_disegnata = -1;
  leva_invertitore_disegnata = -1;
  corrente_ramo_disegnata = -1;
  interruttore_t1_disegnato = interruttore_t2_disegnato = -1;
  ir_chiuso_disegnato = -1;
  chiave_banco_disegnata = -1;
  sblocco_porte_disegnato = -1;
  selettore_corrente_avviamento_disegnato = -1;
  interruttore_prova_lampade_disegnato = -1;
  freno_a_mano_disegnato = -1;
  indebolimento_campo_disegnato = -1;
  commutatore_kc_disegnato = commutatore_ce_disegnato = selettore_esclusione_motori_disegnato = -1;
  interruttore_frenatura_elettrica_disegnato = interruttore_primo_alzamento_disegnato = -1;
  // The direction of travel can itself be -1, so its copy needs another value to be unmatchable.
  senso_marcia_suonato = -2;
  corrente_batterie_disegnata = -100;
  spia_rele_differenziale_disegnata = 0;
  spia_mancanza_ventilazione_disegnata = 0;
  ale642_copie_banco_da_ridisegnare();
}

}  // namespace

bool ale642_elencato() { return InStr(1, scenario.mezzi, "642", true) > 0; }

void ale642_inizializza() {
  scrivi_costanti();
  posiziona_treno_iniziale();
  // banco_presente decides both the cab file and the layout: 0 loads the plain cab file and sets
  // the layout to -1, another value loads the desk variant and sets it to 0.
  const char* file = banco_presente != 0 ? "banco_cabina_ale642.txt" : "cabina_ale642.txt";
  ale642_carica_cabina(percorso_programma + "\\642\\" + file);
  layout_banco_completo = banco_presente == 0 ? -1 : 0;
  Form1.Picture_comandi.Visible(false);
  aria_e_pressioni_iniziali();
  interruttori_iniziali();
  altri_azzeramenti();
}

void ale642_condizioni_iniziali() {
  const tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  tipo_ale642& s = stato_ale642;

  // Air pre-charge: only the brake and the compressors, at a fixed step.
  rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
  // The desk stays in state 0 during the pre-charge; its real start state follows once the air is
  // settled.
  stato_banco = 0;
  if (ci.tempo_precarica > 0) {
    passo_tempo = 0.2;
    // The time is a decimal number of seconds: 0.3 s is one and a half steps, not the
    // 1.4999… its binary quotient gives, and a half goes to the even count.
    const int32_t passi = CLng(std::round(ci.tempo_precarica / 0.2 * 1e6) / 1e6);
    // 0.3 s runs two steps, and so does 0.5 s, because 2.5 also goes to the even count.
    for (int32_t i = 0; i < passi; ++i) {
      ale642_freno_pneumatico();
      ale642_compressore();
      ale642_compressore_primo_alzamento();
    }
  }

  // Electrical start state.
  if (ci.pressione_primo_alzamento > 3 || pressione_serbatoi_principali > 3) {
    // The pantographs follow their switches only if there is air above 3 to raise them. The main
    // reservoirs are read after the pre-charge, so what it changed counts here.
    pantografo_1_alzato = interruttore_t1;
    pantografo_2_alzato = interruttore_t2;
  } else {
    pantografo_1_alzato = pantografo_2_alzato = 0;
  }
  if (pantografo_1_alzato == 1 || pantografo_2_alzato == 1) {
    tensione_linea = tensione_voltmetro = 3600;
    rele_tensione_linea = 1;
  } else {
    tensione_linea = tensione_voltmetro = 0;
  }
  tempo_interruzione_linea = 0;
  tensione_batterie = 24;
  // This is a starting assumption: the check after the battery steps reads whatever they leave in
  // it.
  circuiti_comando_alimentati = 1;
  stato_banco = ir_chiuso == 1 ? 4 : 0;
  passo_tempo = 0.2;
  // Ten steps of 0.2 s let the battery and its services run for 2 s before the result is judged.
  for (int i = 0; i < 10; ++i) ale642_batteria_servizi();
  if (circuiti_comando_alimentati == 1) {
    batterie_inserite = 1;
  } else {
    // Without fed control circuits the main breaker cannot start closed, even if the record says
    // so.
    ir_chiuso = 0;
  }
  ale642_compressore();

  comando_invertitore = senso_marcia = invertitore_iniziale(ci.invertitore_iniziale);
  // Maps the direction to the lever's travel: -1, 0 and 1 become 0, 0.5 and 1.
  leva_invertitore = (comando_invertitore + 1) / 2.0;
  trazione_inserita = ci.trazione_inserita;
  // Traction also counts as cut out at notch 0, even with the traction switch in.
  trazione_esclusa = (trazione_inserita == 0 || tacca == 0) ? 1 : 0;
  if (trazione_inserita == 0) corrente_amperometro = 0;

  // Per-run reset.
  corrente_motori = 0;
  forza_trazione = 0;
  forza_trazione_unita_1 = forza_trazione_unita_2 = 0;
  corrente_amperometro_precedente = 1.0;
  corrente_amperometro_motori_disegnata = 1.0;
  assi_slittanti.fill(0);
  assi_antislittante.fill(0);
  durate_slittamento.fill(0);
  tempi_slittamento_continuo.fill(0);
  tempi_slittamento.fill(0);
  assi_esclusi.fill(1);
  tempo_slittamento_accumulato = 0;
  prova_antislittante_attiva = 0;
  ora_slittamento = 0;
  velocita_leva_coppia_manuale = 0;
  velocita_leva_freno_continuo = 0;
  velocita_leva_freno_moderabile = 0;
  leva_indebolimento_campi_comando = 0;
  sabbiere = pulsante_tromba = pulsante_fischio = 0;
  ir_comando_chiusura = ir_comando_apertura = 0;
  interruttore_freno_a_molla = 0;
  interruttore_prova_lampade = 0;
  commutatore_kc = 0;
  commutatore_ce = 0;
  interruttore_primo_alzamento = 0;
  ir_chiusura_armata = 0;
  tromba_in_suono = fischio_in_suono = 0;
  suono_motoventilatori_attivo = suono_compressore_attivo = suono_compressore_2_attivo = 0;
  livello_suono_trazione = 0;
  Form2.Timer_vm1.Enabled(false);
  Form2.Timer_vm2.Enabled(false);

  fermata_effettuata = 1;
  Form2.Timer_mt_fermata_treno.Enabled(false);
  tempo_fine_scenario = 0;
  tempo_messaggio_scenario = 0;
  // A message window the last run left open goes with it.
  Form1.RichTextBox2.Visible(false);
  Form1.Command17(2).Visible(false);
  tempo_fermo_porte_chiuse = -24;
  stato_taglio = 0;
  stato_pl_senza_barriere = 0;
  cella_scansione_suoni = 0;
  scambio1_posizione = scambio2_posizione = 0;
  scambio1 = scambio2 = 0;
  fattore_meteo = fattore_meteo_obiettivo = 1.0;
  intensita_nebbia = 0;
  lunghezza_oggetto_nebbia = 0;

  // A standing start takes the door buttons from the record, and the doors count as closed only if
  // neither side is open. porte_aperte is 1 in either case, so it is not the opposite of
  // porte_chiuse. A moving start forces everything shut.
  if (ci.velocita_iniziale == 0) {
    porte_aperte = 1;
    pulsante_apertura_porte_sx = CLng(ci.parametri[5]);
    pulsante_apertura_porte_dx = CLng(ci.parametri[6]);
    porte_chiuse = (pulsante_apertura_porte_sx == 0 && pulsante_apertura_porte_dx == 0) ? 1 : 0;
  } else {
    porte_aperte = 0;
    pulsante_apertura_porte_sx = pulsante_apertura_porte_dx = 0;
    porte_chiuse = 1;
    tempo_salita_passeggeri = 0;
  }

  // No clock shows 100, so the first call draws the time.
  ore_disegnate = minuti_disegnati = 100;
  // Places the last traction 361 s in the past. Just after midnight the value is negative: at 60 s
  // it is -301.
  ora_ultima_trazione = Timer() - 361;
  tempo_ripristino_ventilazione = 0;
  lampeggio_spie_protezione = 0;
  invalida_disegni();

  // A task's hold time left by an earlier run must not complete the task at once.
  s.tempo_stazionamento = 0;
  s.tempo_cambio_banco = 0;

  passo_tempo = 0.2;
  // Each call moves the needle part of the way, so eleven calls bring it towards the starting
  // speed before the first frame. They follow invalida_disegni because each call also writes
  // velocita_disegnata.
  for (int i = 0; i < 11; ++i) ale642_lancetta_tachimetro();
}

// Starts with the cab signal off and its lamps dark, then switches it on only if the record asks
// for mode 1 and the battery is above 16.
void ale642_inizio_rs() {
  rs_attiva = 0;
  ale642_azzera_rs(0);
  rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
  if (scenario.condizioni_iniziali.stato_rs == 1) {
    // Mode 1 counts as already drawn. Otherwise a copy holding 0 would make ale642_disegna_rs take
    // the start for a turn of the key from 0 to 1, which triggers the initial discharge.
    rs_modo_disegnato = 1;
    if (tensione_batterie > 16) {
      rs_attiva = 1;
      // The departure signal's aspect is settled before the lamps are reset and drawn, and the
      // repetition is updated before the second drawing, so that this one shows its result.
      mt_aspetto_segnale_partenza();
      ale642_azzera_rs(1);
      ale642_disegna_rs();
      aggiorna_ripetizione_segnali();
      // With the copy made equal, the second drawing skips the acknowledgement lamp. The lamp and
      // the alarm are then cleared, so the run does not open with an acknowledgement pending.
      rs_spia_riconoscimento_disegnata = rs_spia_riconoscimento;
      ale642_disegna_rs();
      allarme_rs = 0;
      rs_spia_riconoscimento = 0;
    }
  }
  // Forces this lamp to be drawn at the next ale642_disegna_rs, whatever its state.
  rs_spia_supero_rosso_disegnata = -1;
  rs_spia_ripetizione_accesa = -1;
  stato_suono_freno = 2;
  interruttore_frenatura_elettrica = frenatura_elettrica_esclusa;
  distanza_accumulata_pantografi = 0;
}

}  // namespace vardomix
