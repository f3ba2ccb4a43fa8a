#include "frame/avvio.h"

#include "desk_link/banco.h"
#include "desk_link/stato_desk_link.h"
#include "documents/documenti.h"
#include "documents/registrazione_zona.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/menu.h"
#include "frame/messaggi.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "frame/valori_avvio.h"
#include "frame/valori_corsa.h"
#include "platform/eventi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/configurazione_treno.h"
#include "scenario/scenari_salvati.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "supervision/stato_supervision.h"
#include "vehicles/mezzi.h"
#include "view/colori_scena.h"
#include "view/luminosita.h"

namespace vardomix {

namespace {
constexpr const char* percorso_predefinito = "Prato_Vaiano";
constexpr const char* treno_predefinito = "544";
}  // namespace

std::string percorso_file_iniziale() {
  return percorso_nativo(percorso_programma + "\\scenari\\percorso_iniziale.inf");
}

std::string riga_percorso_iniziale(const std::string& percorso, const std::string& treno) {
  return campo_scritto(percorso) + "," + campo_scritto(treno) + "\r\n";
}

bool leggi_percorso_iniziale() {
  const std::string file = percorso_file_iniziale();
  if (!esiste_file(file)) {
    // A failed write is found below, when the file cannot be read either.
    (void)scrivi_file_intero(file, riga_percorso_iniziale(percorso_predefinito, treno_predefinito));
  }
  nome_percorso = percorso_predefinito;
  nome_treno = treno_predefinito;
  auto lettore = LettoreCampi::da_file(file, size_t(1) << 16);
  if (!lettore) return false;
  std::string percorso, treno;
  lettore->leggi(percorso);
  lettore->leggi(treno);
  nome_percorso = percorso;
  nome_treno = treno;
  return true;
}

bool esegui_corsa_mezzo(const std::string& codice) {
  const mezzo* m = trova_mezzo(codice);
  if (!m) return false;
  m->corsa();
  return true;
}

void Form_Load() {
  // A fatal error met on the way (segnala_errore_fatale) has already shut the program down
  // when it returns: Form_Load then returns at once, without its own shutdown.
  fine_programma = false;
  ultimo_tipo_mezzo.clear();

  // 1. The program folder, without a trailing separator.
  percorso_programma = cartella_base();
  while (!percorso_programma.empty() && (percorso_programma.back() == '\\' || percorso_programma.back() == '/'))
    percorso_programma.pop_back();

  // 2. Another instance running: end at once, without a message.
  if (altra_istanza_attiva(cartella_base_nativa())) return;
  // What a save or a print cut short by a killed program left half written goes.
  rimuovi_temporanei_abbandonati(cartella_base_nativa());

  collega_form1();

  // 3. The text table.
  const int64_t lunghezza_testi = carica_testi();
  imposta_titolo_applicazione(testi(0));
  if (lunghezza_testi == 0) segnala_errore_fatale("6: non trovato il file testi.dat");
  if (fine_programma) return;

  // 4.–6. Captions, layout, menus at rest.
  testi_messaggi();
  sistema_finestre();
  menu_disattiva();
  Form1.pausa_.Visible(false);

  // 7. Scenery colours and the lit palette.
  carica_colori_scena_base();
  if (fine_programma) return;
  luminosita_colori();

  // 8. The start screen, then the window.
  carica_immagine_iniziale();
  if (fine_programma) return;
  Form1.Image2.Visible(true);
  Form1.Show();
  DoEvents();
  // The place the window system actually gave the window is the accepted one, so that a
  // window manager that keeps the window off a panel does not count as a move.
  finestra_principale_top = Form1.Top() * TwipsPerPixelY;
  finestra_principale_left = Form1.Left() * TwipsPerPixelX;

  // 9. The first scenario.
  leggi_percorso_iniziale();

  // 10.–14. Preferences, sound, sprite holders, start-up defaults, rolling-stock catalogue.
  carica_preferenze();
  crea_directsound();
  if (fine_programma) return;
  carica_immagini_generale();
  inizializza_valori_avvio();
  configurazione_treno_inizializza();
  if (fine_programma) return;

  // 15. Tuning numbers, as stored.
  lunghezza_treno = numero_testo(401) * numero_rotabili_rimorchiati;
  lunghezza_composizione = lunghezza_treno;
  tetto_velocita_290 = numero_testo(403);
  tetto_velocita_280 = numero_testo(405);
  tetto_velocita_270 = numero_testo(407);

  // 16.
  penalita_servizio = errori_conduzione = punti_penalita = 0;
  richiesta_carica_scenario = -1;
  richiesta_scenario_salvato = 0;

  // The outer loop: one pass per run.
  for (;;) {
    // What the last run left does not reach the next one (a run restarts without a load when
    // the train configuration changes the traction unit).
    if (richiesta_carica_scenario == -1 || richiesta_scenario_salvato == -1)
      riporta_valori_corsa();
    else if (trova_mezzo(tipo_mezzo) != nullptr)
      riporta_valori_mezzo();
    if (richiesta_carica_scenario == -1) {
      if (osservatore_caricamento != nullptr) osservatore_caricamento();
      const int16_t errore = carica_scenario();
      if (errore > 0 && !fine_programma)
        segnala_errore_fatale(std::to_string(errore) + "\r\n" + testi(scenario_caricato == 0 ? 150 : 148));
      if (fine_programma) return;
      richiesta_carica_scenario = 0;
    }
    if (richiesta_scenario_salvato == -1) {
      carica_scenario_salvato();
      if (fine_programma) return;
    }
    if (banco_presente == -1) {
      Form2.Timer_banco_controllo_connessione.Enabled(true);
      banco_apri_porta_seriale();
      banco_attiva_menu();
      secondi_ultimo_frame_banco = 2.0;
    }
    esci_scenario = 0;
    if (!tipo_mezzo.empty()) ultimo_tipo_mezzo = tipo_mezzo;
    if (!esegui_corsa_mezzo(tipo_mezzo)) break;
    if (fine_programma) return;
  }

  // Shutdown.
  tipo_mezzo = ultimo_tipo_mezzo;
  visualizza_zona_prima_di_uscire_dal_programma();
  zona_chiudi_file();
  ferma_timer_suoni();
  rilascia_suoni();
  rilascia_directx();
  if (banco_presente != 0) banco_chiudi_porta_seriale();
  Form1.Hide();
}

namespace {

// Leaving the program: the run returns (also from its pause loop) and the next pass of the
// outer loop finds no vehicle. No load may be pending, or it would start another run: the
// final evaluation of a scenario asks for the reload before it pauses.
void esci_dal_programma() {
  esci_scenario = 1;
  tipo_mezzo = "";
  richiesta_carica_scenario = 0;
  richiesta_scenario_salvato = 0;
}

int domanda_uscita() { return MsgBox(testi(42), vbYesNo + vbQuestion + vbDefaultButton2, testi(0)); }

}  // namespace

void fine__Click() {
  // Opening the File menu has paused the run.
  const int risposta = domanda_uscita();
  risultato_api = risposta;
  if (risposta == vbYes) {
    esci_dal_programma();
  } else {
    riprendi_simulazione();
  }
}

void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
  (void)UnloadMode;
  ferma_simulazione(1);
  const int risposta = domanda_uscita();
  risultato_api = risposta;
  // The window is never unloaded by a close request: the program ends through the outer loop.
  Cancel = -1;
  if (risposta == vbYes) {
    esci_scenario = 1;
    tipo_mezzo = "";
    riprendi_simulazione();
    esci_dal_programma();
  } else {
    menu_disattiva();
    menu_attiva();
    riprendi_simulazione();
  }
}

}  // namespace vardomix
