#include "supervision/eventi_messaggi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "documents/documenti.h"
#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/testo.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "sound/suoni_scenario.h"
#include "supervision/codici_oggetti.h"
#include "supervision/esiti_corsa.h"
#include "supervision/fermate.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/immagini.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

constexpr double finestra_fino_a_chiusura = 10000;  // s: the window stays until its button is pressed
constexpr int32_t altezza_predefinita = 75;         // px
constexpr int32_t fondo_finestra = 297;             // px: row of the main window the window rests on

// The seconds a parameter byte stands for: byte^1.5.
double secondi_byte(uint8_t b) { return std::pow(static_cast<double>(b), 1.5); }

std::string prefisso_scenario() { return percorso_programma + "\\scenari\\" + nome_percorso + "_" + nome_treno + "_"; }

bool finestra_visibile() { return Form1.RichTextBox2.Visible() || Form1.Command17(2).Visible(); }

// The file of message n, empty when the scenario has no such message.
std::string file_messaggio(int32_t n) {
  if (n < 1 || n >= static_cast<int32_t>(file_messaggi_scenario.size())) return {};
  const std::string& nome = file_messaggi_scenario[static_cast<size_t>(n)];
  return nome_sicuro(nome) ? nome : std::string{};
}

// The file of document n to hand over, empty when the scenario has no such document.
std::string file_consegna(int32_t n) {
  if (n < 1 || n >= static_cast<int32_t>(file_consegne_scenario.size())) return {};
  const std::string& nome = file_consegne_scenario[static_cast<size_t>(n)];
  return nome_sicuro(nome) ? nome : std::string{};
}

bool porte_comandate(int32_t tp) { return tp == 1 || tp == 2 || tp == 4 || tp == 5; }
bool porte_automatiche(int32_t tp) { return tp == 2 || tp == 5; }

// Whether the trigger kind of a queued sound holds now, and the delay it takes when its own is 0.
bool condizione_suono(int32_t kind, int32_t& ritardo_predefinito) {
  ritardo_predefinito = 0;
  const bool fermata = fermata_effettuata == 1;
  const int32_t d = distanza_punto_fermata;
  const int32_t tp = tipo_porte;
  const double v = velocita_treno * 3.6;
  const bool libera = partenza_libera != 0 && salita_completata != 0;
  const bool in_porte = in_zona_porte == 1 && fermata_effettuata != 0;
  const bool ritardo_scaduto =
      ritardo_movimento_scaduto == 1 &&
      (partenza_libera == 0 || salita_completata == 0 || (porte_automatiche(tp) && porte_chiuse == 0));
  switch (kind) {
    case 0: return true;
    case 1: return velocita_treno == 0 && !Form2.Timer_mt_fermata_treno.Enabled();
    case 2: return fermata && d >= -7 && d <= 7;
    case 3: return fermata && d >= 8 && d <= 20;
    case 4: return fermata && d >= 21 && d <= 100;
    case 5: return fermata && d >= 151;
    case 6: return fermata && d >= -20 && d <= -8;
    case 7: return fermata && d >= -100 && d <= -21;
    case 8: return fermata && d <= -101;
    case 18: return partenza_in_corso == 1 && (partenza_libera == 0 || salita_completata == 0);
    case 19: return partenza_in_corso == 1 && libera && porte_automatiche(tp) && porte_chiuse == 0;
    case 20: return ritardo_scaduto;
    case 21: return ritardo_scaduto && velocita_treno > 0;
    case 22: return ritardo_scaduto && velocita_treno < 0;
    case 30: ritardo_predefinito = 5000; return in_porte && porte_comandate(tp);
    case 31: ritardo_predefinito = 10000; return in_porte && porte_comandate(tp);
    case 35: return fermata && libera && !porte_automatiche(tp);
    case 36: return fermata && libera && porte_automatiche(tp) && porte_chiuse == 0;
    case 40: case 41: case 42: case 43: case 44: case 45: {
      static constexpr int32_t ritardi[] = {10000, 20000, 60000};
      ritardo_predefinito = ritardi[(kind - 40) % 3];
      return in_porte && libera && (!porte_automatiche(tp) || porte_chiuse == 1);
    }
    case 60: return tempo_alla_chiusura_segnale > 0 && stato_chiusura_segnale == 0;
    case 90: ritardo_predefinito = 12000; return stato_aggancio == 1;
    case 91: ritardo_predefinito = 20000; return stato_aggancio == 1;
    case 92: ritardo_predefinito = 12000; return stato_taglio == 3;
    case 93: ritardo_predefinito = 20000; return stato_taglio == 3;
    default: break;
  }
  if (kind >= 50 && kind <= 58) {
    static constexpr double soglie[] = {5, 10, 15, 20, 25, 30, 40, 50, 60};
    const int32_t s = stazione_corrente;
    const double minima =
        (s >= 1 && s < numero_stazioni_scenario) ? scenario.stazioni[static_cast<size_t>(s)].sosta_minima : 0;
    return in_porte && tempo_sosta < std::min(soglie[kind - 50], minima - 2);
  }
  if (kind >= 70 && kind <= 77) return v > velocita_ammessa + (kind - 72);
  if (kind >= 80 && kind <= 87) return v > velocita_ammessa * (0.98 + 0.01 * (kind - 80));
  return false;
}

ControlloTimer& timer_avvio(int i) { return Form2.Timer_suono_scenario_start[static_cast<size_t>(i)]; }

// Frees the taken entries of the kinds [da, a] whose start timer does not run (or all of
// them, with anche_in_attesa).
void libera_suoni(int32_t da, int32_t a, bool anche_in_attesa) {
  for (int i = 1; i <= numero_eventi_suono; ++i) {
    tipo_evento_suono& e = eventi_suono_scenario[static_cast<size_t>(i)];
    if (e.numero_suono <= 0 || e.condizione < da || e.condizione > a) continue;
    if (anche_in_attesa || !timer_avvio(i).Enabled()) e.numero_suono = 0;
  }
}

// The coupling and uncoupling sounds wait while the buffers or the link are pressed hard:
// their running start timer begins its delay again.
void ritarda_suoni(int32_t da, int32_t a) {
  for (int i = 1; i <= numero_eventi_suono; ++i) {
    tipo_evento_suono& e = eventi_suono_scenario[static_cast<size_t>(i)];
    if (e.numero_suono <= 0 || e.condizione < da || e.condizione > a) continue;
    ControlloTimer& t = timer_avvio(i);
    if (!t.Enabled()) continue;
    t.Enabled(false);
    t.Interval(std::max<int32_t>(1, e.ritardo));
    t.Enabled(true);
    e.ritardo_residuo = e.ritardo;
  }
}

}  // namespace

void nascondi_finestra_messaggio() {
  Form1.RichTextBox2.Visible(false);
  Form1.Command17(2).Visible(false);
}

void ogg_messaggio() {
  const double s = posizione_treno / 50;
  int32_t slot = 0;
  if (cerca_oggetto_tratto(s, oggetto_messaggio, slot)) {
    if (zona_messaggio_scenario == 0) {
      zona_messaggio_scenario = 1;
      nascondi_finestra_messaggio();
      const tipo_oggetto& o = oggetto_tratto(s, slot);
      messaggio_scenario = o.parametri[1];
      tempo_messaggio_scenario = o.valore == 0 ? finestra_fino_a_chiusura : secondi_byte(o.valore);
      altezza_messaggio_scenario = o.parametri[4] == 0 ? altezza_predefinita : o.parametri[4];
      messaggio_attesa_arresto = o.parametri[2];
      messaggio_pausa_arresto = o.parametri[3];
      messaggio_fine_corsa = o.parametri[2] == 2 ? 1 : 0;
      if (messaggio_pausa_arresto == 1 && messaggio_attesa_arresto == 0) {
        messaggio_pausa_arresto = 0;
        richiesta_pausa = -1;
      }
    }
  } else if (zona_messaggio_scenario == 1) {
    // Re-armed only once no message object lies within two sections either way.
    bool vicino = false;
    for (int k : {1, -1, 2, -2})
      vicino = vicino || cerca_oggetto_tratto(s + k, oggetto_messaggio, slot);
    if (!vicino) zona_messaggio_scenario = 0;
  }

  if (messaggio_attesa_arresto == 1) {
    if (velocita_treno != 0) return;
    messaggio_attesa_arresto = 0;
    if (messaggio_pausa_arresto == 1) {
      messaggio_pausa_arresto = 0;
      richiesta_pausa = -1;
    }
    return;  // the window opens on the next call
  }

  if (tempo_messaggio_scenario <= 0) {
    if (finestra_visibile()) {
      nascondi_finestra_messaggio();
      messaggio_scenario = 0;
      messaggio_dopo_superamento = 0;
    }
    return;
  }

  if (pausa_attiva != -1) tempo_messaggio_scenario = std::max(0.0, tempo_messaggio_scenario - passo_tempo);

  if (Form1.RichTextBox2.Visible() || segnale_superato_chiuso != 0) return;

  // A message the scenario does not have (or cannot be read) is not shown: the event is over.
  // A message file that is not the rich text its name promises is shown as plain text.
  const std::string nome = file_messaggio(messaggio_scenario);
  RichTextBox& finestra = Form1.RichTextBox2;
  const int tipo = InStr(1, nome, ".txt", true) > 0 ? rtfText : rtfRTF;
  finestra.Text("");
  const std::string nativo = percorso_nativo(prefisso_scenario() + nome);
  // Only a regular file inside the program folder (a link out of it is not followed).
  const bool letto = !nome.empty() && file_dati_sicuro(nativo) && finestra.LoadFile(nativo, tipo);
  if (nome.empty() || (!letto && finestra.Text().empty())) {
    tempo_messaggio_scenario = 0;
    messaggio_scenario = 0;
    messaggio_fine_corsa = 0;
    return;
  }
  // The height comes from the object: kept within the scene.
  int32_t altezza = altezza_messaggio_scenario;
  if (altezza <= 0) altezza = altezza_predefinita;
  altezza = std::min(altezza, fondo_finestra);
  const int top = fondo_finestra - altezza;
  finestra.Top(top);
  finestra.Height(altezza);
  CommandButton& chiudi = Form1.Command17(2);
  chiudi.Height(22);
  chiudi.Top(top - 22 + 1);
  finestra.SelStart(0);

  if (messaggio_fine_corsa == 1) {
    messaggio_fine_corsa = 0;
    tempo_messaggio_scenario = 0;
    const std::string testo = finestra.Text();
    if (gancio_esiti_supervisione) gancio_esiti_supervisione({true, 0, testo});
    termina_corsa(testo);
    return;
  }
  finestra.Visible(true);
  finestra.ZOrder(0);
  chiudi.Visible(true);
  chiudi.ZOrder(0);
}

void ogg_nuovo_modulo() {
  const int k = documenti_da_consegnare[0] == 0 ? 0 : (documenti_da_consegnare[1] == 0 ? 1 : 2);
  const double s = posizione_treno / 50;
  int32_t slot = 0;
  if (cerca_oggetto_tratto(s, oggetto_nuovo_modulo, slot) && documenti_da_consegnare[static_cast<size_t>(k)] == 0) {
    tipo_oggetto& o = oggetto_tratto(s, slot);
    if (o.parametri[2] > 0) {
      // A message goes with the document; it opens at the next standstill.
      nascondi_finestra_messaggio();
      messaggio_scenario = o.parametri[2];
      tempo_messaggio_scenario = finestra_fino_a_chiusura;
      altezza_messaggio_scenario = o.parametri[4] == 0 ? altezza_predefinita : o.parametri[4];
      messaggio_attesa_arresto = 1;
      messaggio_pausa_arresto = 0;
    }
    double t = secondi_byte(o.valore);
    if (t == 0) t = 10 + 110 * Rnd();
    tempi_consegna_documenti[static_cast<size_t>(k)] = t;
    documenti_da_consegnare[static_cast<size_t>(k)] = o.parametri[1];
    if (consegna_con_autorizzazione == 0) consegna_con_autorizzazione = o.parametri[3];
    o.codice = 0;  // consumed: the object fires once per run
  }

  for (size_t i = 0; i < 3; ++i) {
    double& t = tempi_consegna_documenti[i];
    if (t <= 0) continue;
    if (pausa_attiva != -1 && velocita_treno == 0) t -= passo_tempo;
    if (t <= 0 && segnale_superato_chiuso == 0) {
      t = 0;
      // A document the scenario does not have is not shown; the delivery itself (closing the
      // message, the authorisation) still takes place, so the run goes on as planned.
      const std::string nome = file_consegna(documenti_da_consegnare[i]);
      if (!nome.empty()) {
        int32_t j = 0;
        for (int32_t e = 1; e < static_cast<int32_t>(documenti_treno.size()) && j == 0; ++e)
          if (documenti_treno[static_cast<size_t>(e)].empty()) j = e;
        if (j > 0) {
          documenti_treno[static_cast<size_t>(j)] = nome;
          menu_attiva_documenti_treno();
          indice_documento_treno = j;
        }
        chiudi_finestre();
        Form1.Picture2.Visible(false);
        tipo_documento_visualizzato = 0;
        documenti_visualizza(prefisso_scenario() + nome);
      }
      tempo_messaggio_scenario = 0;
      if (consegna_con_autorizzazione == 1) autorizzazione_ricevuta = 1;
      documenti_da_consegnare[i] = 0;
      documento_dopo_superamento = 0;
    }
    if (t > 0) {
      const int32_t st = stazione_corrente;
      if (st >= 1 && st < numero_stazioni_scenario &&
          posizione_treno_intera < scenario.stazioni[static_cast<size_t>(st)].fine + 20) {
        partenza_libera = 0;
        tempo_sosta = calcola_tempo_sosta();
      }
    }
  }
}

void ogg_suono() {
  // Queueing: once per section entry.
  const int32_t S = CLng(posizione_treno / 50);
  ultima_sezione_suoni = std::min(S + 1, ultima_sezione_suoni);
  if (S > ultima_sezione_suoni) {
    ultima_sezione_suoni = S;
    const tipo_segmento& sezione = tratto_linea(S);
    for (const tipo_oggetto& o : sezione.oggetti) {
      if (o.codice != oggetto_suono_scenario) continue;
      int libero = 0;
      for (int i = 1; i <= numero_eventi_suono && libero == 0; ++i)
        if (eventi_suono_scenario[static_cast<size_t>(i)].numero_suono < 1) libero = i;
      if (libero == 0) continue;  // all 30 taken: the object is dropped
      tipo_evento_suono& e = eventi_suono_scenario[static_cast<size_t>(libero)];
      const int32_t w4 = o.parametri[4];
      e.posizione_innesco = 50 * S + w4 % 100;
      e.numero_suono = o.parametri[1];
      e.durata = std::max(0, o.parametri[2] * 10);
      e.ritardo = std::max(0, o.parametri[3] * 10);
      e.condizione = w4 / 100;
      // Hundredths of a decibel, down to the silence the sound layer knows.
      e.attenuazione = std::min(10000, o.valore * 300);
      e.ritardo_residuo = 0;
      if (e.condizione >= 300) e.numero_suono = 300;
    }
  }

  // The departure state the trigger kinds read.
  if (fermata_effettuata == 0) {
    ritardo_movimento_scaduto = 0;
    partenza_in_corso = 0;
  } else if (velocita_treno != 0 && in_zona_porte == 1) {
    if (trazione_inserita != 0) partenza_in_corso = 1;
    if (ritardo_movimento_scaduto == 0 && !Form2.Timer_movimento_treno.Enabled())
      Form2.Timer_movimento_treno.Enabled(true);
  }
  if (in_zona_porte == 0 || velocita_treno == 0) {
    ritardo_movimento_scaduto = 0;
    partenza_in_corso = 0;
  }
  if (partenza_in_corso == 1) ritardo_movimento_scaduto = 0;

  // Triggers.
  for (int i = 1; i <= numero_eventi_suono; ++i) {
    tipo_evento_suono& e = eventi_suono_scenario[static_cast<size_t>(i)];
    if (e.ritardo_residuo > 0) e.ritardo_residuo = CLng(e.ritardo_residuo - passo_tempo * 1000);
    if (e.numero_suono < 1 || e.posizione_innesco > posizione_treno) continue;
    if (evento_comando(e)) {
      // A command with a delay waits for its start timer (it acts on the tick); without
      // one it frees the whole queue, itself too, at once.
      if (e.ritardo != 0) {
        suoni_riproduci_buffer_scenario_attivazione(i);
        continue;
      }
      suoni_scenario_libera_tutti(e.condizione == 301);
      break;
    }
    int32_t ritardo_predefinito = 0;
    if (!condizione_suono(e.condizione, ritardo_predefinito)) continue;
    if (ritardo_predefinito > 0 && e.ritardo == 0) e.ritardo = ritardo_predefinito;
    suoni_riproduci_buffer_scenario_attivazione(i);
  }

  // Entries whose moment has passed.
  if (fermata_effettuata == 1) libera_suoni(2, 8, false);
  if (partenza_in_corso == 1) libera_suoni(18, 19, false);
  if (ritardo_movimento_scaduto == 1 || partenza_in_corso == 1) libera_suoni(20, 22, false);
  if (porte_comandate(tipo_porte) && porte_aperte == 1) libera_suoni(30, 31, true);
  if (fermata_effettuata == 1 && in_zona_porte == 1 && velocita_treno != 0) libera_suoni(40, 42, true);
  if (stato_aggancio > 0) {
    if (stato_aggancio > 2)
      libera_suoni(90, 91, true);
    else if (forza_aggancio < -150000)
      ritarda_suoni(90, 91);
  }
  if (stato_taglio >= 1) {
    if (stato_taglio > 3)
      libera_suoni(92, 93, true);
    else if (forza_aggancio > 150000)
      ritarda_suoni(92, 93);
  }
}

void ogg_immagine_reset() {
  const int32_t R = std::max<int32_t>(0, CLng(posizione_treno / 50 - 1));
  for (tipo_oggetto& o : tratto_linea(R).oggetti) {
    if (o.codice != oggetto_rilascio_immagine || o.valore == 0) continue;
    const int32_t b = o.valore;
    o.valore = 0;
    for (int32_t k = 1; k <= 20; ++k) {
      if (immagini_attive[static_cast<size_t>(k)] != b) continue;
      immagini_attive[static_cast<size_t>(k)] = 0;
      disegna_immagine_aggiorna(2, k, 0, 0, 0, 0);
    }
  }
}

}  // namespace vardomix
