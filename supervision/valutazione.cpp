/*
 * Judges the driving and closes the run. The checks add frame time to global timers and, past a
 * limit, raise the shared counters errori_conduzione and penalita_servizio; the signal test
 * instead ends the run with a text. Because each check advances its timer by passo_tempo, it
 * expects one call per simulation step. At the end of the scenario a short delay leads either to
 * the next scenario or to the final message, which stops the simulation, sums the counters and, in
 * a competition, writes the score.
 */
#include "supervision/valutazione.h"

#include <algorithm>
#include <cmath>

#include "documents/documenti.h"
#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/ganci_finestra.h"
#include "frame/menu.h"
#include "frame/messaggi.h"
#include "frame/orologio_simulato.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/concatenamento.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/codici_oggetti.h"
#include "supervision/esiti_corsa.h"
#include "supervision/punteggio.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/colori_scena_nomi.h"

namespace vardomix {

namespace {

// Index 0 counts as no station, and the upper bound is excluded. stazione() indexes without any
// check, so an index that may be 0 has to pass here first.
bool stazione_valida(int32_t s) { return s >= 1 && s < numero_stazioni_scenario; }
const tipo_stazione& stazione(int32_t s) { return scenario.stazioni[static_cast<size_t>(s)]; }

// Service penalties are added only in mode 2; errori_conduzione grows in every mode.
bool in_servizio_viaggiatori() { return servizio_viaggiatori == 2; }

std::string intero(double v) { return std::to_string(static_cast<int64_t>(Int(v))); }

// The desk is timed from the first station's departure minus 15 minutes, and no longer once
// the arrival at the last station is registered. `pronto`: the desk is ready now.
void verifica_tempo_preparazione(bool pronto, double& tempo_penalita) {
  if (stazione_corrente == 1 &&
      differenza_secondi(stazione(1).orario, static_cast<int32_t>(Int(ora_simulata))) > 900) {
    // More than 900 s before the first departure the timer is held at zero, so early waiting costs
    // nothing.
    tempo_banco_spento = 0;
    return;
  }
  if (arrivo_registrato == 1) return;
  const double dt = passo_tempo;
  if (pronto) {
    // Ready time pays back double: a full 300 s is cleared by 150 s with the desk ready.
    tempo_banco_spento = std::max(0.0, tempo_banco_spento - 2 * dt);
    tempo_penalita = 0;
  } else {
    tempo_banco_spento = std::min(300.0, tempo_banco_spento + dt);
  }
  // The exact comparison works because std::min clamps the timer to 300.0 itself. From there on,
  // one service point is added each time a little more than 5 s has passed with the desk not
  // ready.
  if (tempo_banco_spento == 300) {
    tempo_penalita += dt;
    if (tempo_penalita > 5) {
      if (in_servizio_viaggiatori()) penalita_servizio += 1;
      tempo_penalita = 0;
    }
  }
}

// Both lights of a departure signal at stop.
bool partenza_ad_arresto(int32_t stazione_segnale) {
  // An invalid station index is not read and falls back to track 2.
  const bool laterale = stazione_valida(stazione_segnale) && stazione(stazione_segnale).binario_laterale != 0;
  const int32_t binario = laterale ? 1 : 2;
  return luce_partenza(binario, 1) <= 2 && luce_partenza(binario, 2) <= 2;
}

}  // namespace

// --- Brake pipe, preparation time, traction jerks -----------------------------------------------

void verifica_sovraccarica_condotta() {
  // The speed is in m/s, so the limit is 30 km/h, about 8.33 m/s. When the train slows below it
  // with the valve still above 5.2, the timer keeps its value; only a valve pressure under 5.2
  // clears it.
  if (std::fabs(velocita_treno) > 30 / 3.6 && pressione_condotta > 5 && pressione_rubinetto_freno > 5.2) {
    tempo_sovraccarico_condotta += passo_tempo;
    if (tempo_sovraccarico_condotta > 140) {
      errori_conduzione += 1;
      // Going back to 120 rather than 0 makes a continued overcharge cost another error after
      // about 20 s more, not 140.
      tempo_sovraccarico_condotta = 120;
    }
  }
  if (pressione_rubinetto_freno < 5.2) tempo_sovraccarico_condotta = 0;
}

// This check and the one for the railcar share tempo_banco_spento and differ in the ready
// condition and in their own penalty clock.
void verifica_tempo_preparazione_locomotiva() {
  verifica_tempo_preparazione(tensione_voltmetro > 1000 && spia_rec == 1, tempo_penalita_banco[0]);
}

void verifica_tempo_preparazione_automotrice() { verifica_tempo_preparazione(stato_banco >= 2, tempo_penalita_banco[1]); }

// Compares the traction force now with that of nine samples earlier, normally about 1.8 s. A
// nonzero subito takes a sample at once; a positive one also suspends the check.
void verifica_strappo_trazione(int32_t subito) {
  tempo_campione_trazione += passo_tempo;
  if (subito == 0 && tempo_campione_trazione < 0.2) return;
  tempo_campione_trazione = 0;

  // The shift goes from the back because source and destination overlap; index 0 is then free for
  // the newest sample.
  std::copy_backward(campioni_trazione.begin(), campioni_trazione.end() - 1, campioni_trazione.end());
  std::copy_backward(ore_campioni_trazione.begin(), ore_campioni_trazione.end() - 1, ore_campioni_trazione.end());
  campioni_trazione[0] = std::fabs(forza_trazione);
  ore_campioni_trazione[0] = ora_simulata;

  // The 12 samples of pause outlast the nine-sample window, so a forced sample has left the
  // comparison before the check resumes.
  pausa_controllo_strappi = subito > 0 ? 12 : std::max(0, pausa_controllo_strappi - 1);

  // A window of 2.7 s or longer, as after slow frames, is too stretched to show a jerk.
  if (!(ore_campioni_trazione[0] - ore_campioni_trazione[9] < 2.7 && velocita_treno != 0)) return;
  if (pausa_controllo_strappi != 0) return;

  // The difference keeps its sign, so a drop in force matches no threshold.
  const int32_t salita = CLng(campioni_trazione[0] - campioni_trazione[9]);
  struct Soglia {
    int32_t minima;
    double errori, servizio;
  };
  // Ordered from the highest, since the first match ends the loop. A rise of 180000 fails 225001
  // and 200001, meets 175001 and costs 10 errors and 50 service points.
  static constexpr Soglia soglie[] = {{225001, 20, 100}, {200001, 15, 75}, {175001, 10, 50}, {150001, 5, 25}};
  for (const Soglia& s : soglie) {
    if (salita < s.minima) continue;
    errori_conduzione += s.errori;
    if (in_servizio_viaggiatori()) penalita_servizio += s.servizio;
    // The same rise is not counted twice.
    std::fill(campioni_trazione.begin() + 1, campioni_trazione.end(), campioni_trazione[0]);
    break;
  }
}

// --- Signal passed at danger ---------------------------------------------------------------------

void mt_test_superamento_segnale() {
  const double P = posizione_treno;
  const double Q = posizione_treno_intera;
  const double t = ora_simulata;

  // 100 m past a line signal or 400 m past a departure signal, a consent is used up.
  if (P > 500 && (tratto_contiene(CLng((P - 100) / 50), oggetto_segnale_linea) || tratto_contiene(CLng((P - 400) / 50), oggetto_segnale_partenza))) {
    autorizzazione_ricevuta = 0;
    consenso_supero_segnale_chiuso = 0;
    ora_superamento_registrata = 0;
    consegna_con_autorizzazione = 0;
    if (chiusura_segnale_armata == 1) chiusura_segnale_passato = 1;
  }

  if (tolleranza_partenza > 0 || autorizzazione_ricevuta == 1 || consenso_supero_segnale_chiuso == 1) return;

  // CLng rounds to the nearest 50 m section, so the offset sets where the next one begins: Q =
  // 1010 gives 20.48 and section 20, Q = 1012 gives 20.52 and section 21.
  int32_t k = CLng((Q + 14) / 50);
  const int32_t s = stazione_corrente;
  if (stazione_valida(s) && stazione(s).caratteristica_3 == 0) {
    const tipo_stazione& st = stazione(s);
    // In the last 100 m of the station the change of section comes 40 m later: Q = 1012 still
    // gives 20, and 21 is reached just past 1051.
    if (st.fine - 100 < Q && Q < st.fine) k = CLng((Q - 26) / 50);
    // A terminal station: the train ran into the end of its track.
    if (st.caratteristica_2 == 1 && Q > st.fine - 160) {
      termina_corsa_testo(84);
      return;
    }
  }

  bool passato = false;
  int32_t slot = 0;
  if (cerca_oggetto_tratto(k, oggetto_segnale_linea, slot) && Mod(oggetto_tratto(k, slot).parametri[4], 10) >= 3) {
    // The aspect must be computed first, because the next line reads it from the shared
    // aspetto_segnale. Both values have to be below 30 to count as stop.
    mt_aspetto_segnale_linea(k, slot);
    passato = Int(aspetto_segnale[0] / 10.0) <= 2 && Int(aspetto_segnale[1] / 10.0) <= 2;
  } else if (cerca_oggetto_tratto(k, oggetto_segnale_partenza, slot)) {
    passato = partenza_ad_arresto(oggetto_tratto(k, slot).parametri[1]);
  }
  if (passato) {
    segnale_superato_chiuso = 1;
    // Only the first detection sets the time, so repeated steps over the same signal do not
    // postpone the 5 s limit below.
    if (ora_superamento_registrata == 0) {
      ora_superamento_segnale = t;
      ora_superamento_registrata = 1;
    }
  }

  // The sudden closure of a signal: a pass before it closed is not the driver's fault unless
  // he then failed to brake.
  if (chiusura_segnale_attivata == 1 && segnale_superato_chiuso == 1 && superamento_dopo_chiusura == 0)
    superamento_dopo_chiusura = 1;
  // While the closure is running, a pass is set aside in superato_prima_chiusura and the fault
  // flag is cleared. After 3 s, more than 0.5 s in total with the valve above 2.85, while still
  // moving with the pipe above 2, marks the braking as insufficient; the next call then restores
  // the fault.
  if (tempo_alla_chiusura_segnale > 0 && stato_chiusura_segnale == 0) {
    if (frenatura_insufficiente != 0) {
      if (superato_prima_chiusura == 1) segnale_superato_chiuso = 1;
    } else if (fermato_prima_del_segnale == 0 && segnale_superato_chiuso == 1) {
      superato_prima_chiusura = 1;
      segnale_superato_chiuso = 0;
    }
    tempo_da_chiusura_segnale += passo_tempo;
    if (tempo_da_chiusura_segnale > 3) {
      if (pressione_rubinetto_freno > 2.85) tempo_condotta_sopra_soglia += passo_tempo;
      if (tempo_condotta_sopra_soglia > 0.5 && std::fabs(velocita_treno) > 0.1 && pressione_condotta > 2)
        frenatura_insufficiente = 1;
    }
  }

  // Renewed during the first 8 s after the pass, so the suppression ends less than 10 s after it.
  if (superato_prima_chiusura == 1 && t - ora_superamento_segnale < 8) fine_soppressione_rs = t + 2;

  if (tipo_superamento_segnale == 0 && segnale_superato_chiuso == 1) {
    // Type 92 is a pass during the sudden closure and ends with text 184; type 38 is an ordinary
    // pass and ends with text 76. A train that had already stopped before the signal gets 38 in
    // either case.
    tipo_superamento_segnale = (tempo_alla_chiusura_segnale > 0 && stato_chiusura_segnale == 0) ? 92 : 38;
    if (fermato_prima_del_segnale == 1) tipo_superamento_segnale = 38;
  }

  // Without a cab-signal brake intervention the run ends 5 s after the pass; with one it ends
  // at the next registered stop.
  if (segnale_superato_chiuso == 1 && rs_frenatura == 0 && t - ora_superamento_segnale > 5) {
    const int32_t caso = tipo_superamento_segnale;
    tipo_superamento_segnale = 0;
    if (caso == 92) {
      imposta_proprieta("RichTextBox2", proprieta_controllo::Visible, false);
      imposta_proprieta("Command17", proprieta_controllo::Visible, false, 2);
      termina_corsa_testo(184);
    } else {
      termina_corsa_testo(76);
    }
  }
}

// --- End of the scenario -------------------------------------------------------------------------

void concludi_scenario() {
  // The countdown runs only once the timer has been set above 0.5, and it holds tempo_sosta at
  // zero meanwhile.
  if (tempo_fine_scenario <= 0.5) return;
  tempo_sosta = 0;
  tempo_fine_scenario += passo_tempo;
  if (tempo_fine_scenario <= 6) return;
  carica_scenario_successivo();
  // The timer is tested again after the load call: the final message is written only if it is
  // still above 6.
  if (tempo_fine_scenario > 6) {
    int32_t modo = 0;
    visualizza_zona_prima_di_uscire(modo);
    scrivi_messaggio_finale();
  }
}

// Each part is cut to an integer before adding, so the total matches the rows shown: three parts
// of 1.6 give 3, not 4.
int64_t totale_valutazione() {
  return static_cast<int64_t>(Int(penalita_servizio)) + static_cast<int64_t>(Int(errori_conduzione)) +
         static_cast<int64_t>(Int(punti_penalita));
}

std::vector<std::string> righe_messaggio_finale() {
  const std::string ora = std::to_string(ore_arrivo) + " : " + std::to_string(minuti_arrivo) + " : " + std::to_string(secondi_arrivo);
  return {
      testi(98) + "  " + ora + "  " + testi(136),
      testi(100) + "  " + intero(penalita_servizio),
      testi(102) + "  " + intero(errori_conduzione),
      testi(172) + "  " + intero(punti_penalita),
      testi(106) + "  " + std::to_string(totale_valutazione()),
  };
}

void scrivi_messaggio_finale() {
  Form1_t& f = Form1;
  nascondi_istruzioni();
  f.Picture2.Visible(true);
  // Nothing of the information rows over the evaluation, but the chainage row stays: it says
  // where the run ended.
  mostra_fotogrammi = 0;
  mostra_penalita = 0;
  mostra_pendenza = 0;
  mostra_velocita_ammessa = 0;
  mostra_velocita_linea = 0;
  // Index 0 is no valid station, so the station checks of the signal test no longer apply.
  stazione_corrente = 0;
  richiesta_carica_scenario = -1;
  ferma_simulazione(1);

  PictureBox& tela = f.Picture2;
  tela.FontName = "arial";
  tela.FontSize = 10;
  tela.FontBold = true;
  tela.ForeColor = colore_informazioni_scritta;
  std::vector<std::string> righe = righe_messaggio_finale();

  const int64_t totale = totale_valutazione();
  bool punteggio_non_scritto = false;
  if (gara_attiva == -1 && totale < 10000) {
    // Cleared before writing, so a second call does not write the score again. A total of 10000 or
    // more skips this block and leaves the competition active.
    gara_attiva = 0;
    f.treno_.Enabled(false);
    f.file_.Enabled(false);
    f.opzioni_.Enabled(false);
    const int32_t base = static_cast<int32_t>(static_cast<int64_t>(Int(distanza_gara_con_rs / 10)) + totale);
    // Mod keeps the last four digits: distance 123456 and total 250 give 12345 + 250 = 12595,
    // coded as 2595.
    const int32_t codice_1 = scrivi_codice_punteggio(Mod(base, 10000));
    const int32_t codice_2 = scrivi_codice_punteggio(calcola_controllo_nomi());
    righe.push_back(testi(112));
    punteggio_non_scritto = !scrivi_file_punteggio(totale, codice_1, codice_2);
  }

  for (size_t i = 0; i < righe.size(); ++i) {
    rettangolo_testo.Left = 10;
    rettangolo_testo.Right = 510;
    // Rows are 20 high and start at the view offset, so the sixth row, present only with a score,
    // begins 100 below it.
    rettangolo_testo.Top = scostamento_vista + 20 * static_cast<int32_t>(i);
    rettangolo_testo.Bottom = rettangolo_testo.Top + 20;
    risultato_api = DrawTextA(&tela, righe[i], -1, &rettangolo_testo, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
  }
  tela.Refresh();

  // A score that could not be kept must not pass for a written one.
  if (punteggio_non_scritto) avviso_testo(108);
}

}  // namespace vardomix
