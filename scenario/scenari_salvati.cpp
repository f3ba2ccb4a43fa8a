#include "scenario/scenari_salvati.h"

#include "documents/documenti.h"
#include "documents/stato_documents.h"
#include "frame/finestra_principale.h"
#include "frame/ganci_finestra.h"
#include "frame/menu.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "scenario/caricamento.h"
#include "scenario/configurazione_treno.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/scrittura_slot.h"
#include "scenario/stato_salvato_corsa.h"
#include "scenario/stato_scenario.h"
#include "scenario/tabelle_derivate.h"
#include "scenery/track/stato_track.h"
#include "supervision/altri_file.h"
#include "supervision/controllo_velocita.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// Texts: the slot cannot be restored; the slot could not be written.
constexpr int testo_slot_danneggiato = 1163;
constexpr int testo_salvataggio_fallito = 1165;

constexpr size_t massimo_documenti = size_t(60) * 65537;

bool slot_valido(int32_t k) { return k >= 0 && k <= 2; }

bool chiedi(int testo) { return MsgBox(testi(testo), vbYesNo + vbQuestion + vbDefaultButton2, testi(0)) == vbYes; }

}  // namespace

std::optional<contenuto_slot> leggi_slot(int32_t slot) {
  if (!slot_valido(slot)) return std::nullopt;
  // A save cut short is finished or forgotten first; then the files must all be of one save.
  ripara_slot(slot);
  if (!slot_coerente(slot)) return std::nullopt;
  contenuto_slot c;
  const esito_lettura letto = leggi_file_scenario(file_slot(1, slot), c.scenario);
  if (!letto.letto || letto.troncato || verifica_record_scenario(c.scenario) != 0) return std::nullopt;

  const int32_t np = numero_punti_per_lunghezza(c.scenario.lunghezza);
  const int32_t nt = numero_tratti_per_lunghezza(c.scenario.lunghezza);
  const long long byte_punti = (static_cast<long long>(np) + 1) * static_cast<long long>(byte_punto);
  const long long byte_segmenti = (static_cast<long long>(nt) + 1) * static_cast<long long>(byte_segmento);
  if (dimensione_file(file_slot(2, slot)) != byte_punti || dimensione_file(file_slot(3, slot)) != byte_segmenti)
    return std::nullopt;
  c.punti.assign(static_cast<size_t>(np) + 1, tipo_punto{});
  c.segmenti.assign(static_cast<size_t>(nt) + 1, tipo_segmento{});
  const esito_lettura p = leggi_file_punti(file_slot(2, slot), c.punti);
  const esito_lettura s = leggi_file_segmenti(file_slot(3, slot), c.segmenti);
  if (!p.letto || p.troncato || !s.letto || s.troncato) return std::nullopt;

  auto documenti = LettoreBinario::da_file(file_slot(6, slot), massimo_documenti);
  if (!documenti) return std::nullopt;
  documenti->leggi(c.documenti);
  if (documenti->troncato() || !documenti->fine()) return std::nullopt;

  auto stato = leggi_file_intero(file_slot(4, slot), size_t(1) << 30);
  if (!stato || !stato_corsa_valido(*stato)) return std::nullopt;
  c.stato = std::move(*stato);
  return c;
}

namespace {

template <typename T>
std::vector<uint8_t> byte_tabella(const std::vector<T>& tabella) {
  ScrittoreBinario s;
  for (const auto& e : tabella) scrivi(s, e);
  return s.dati();
}

}  // namespace

bool scrivi_slot(int32_t slot) {
  if (!slot_valido(slot)) return false;
  slot_salvataggio = slot;
  // Every file of the slot is switched in as one save: a save stopped half way leaves the
  // previous one, never a mixture.
  salvataggio_slot salvataggio(slot);
  salvataggio.metti(1, byte_di(scenario));
  salvataggio.metti(2, byte_tabella(punti_linea));
  salvataggio.metti(3, byte_tabella(segmenti_linea));
  ScrittoreBinario documenti;
  documenti.scrivi(documenti_treno);
  salvataggio.metti(6, documenti.dati());
  file_stato_corsa corsa = componi_file_stato_corsa();
  if (!corsa.completo) return false;
  salvataggio.metti(4, std::move(corsa.stato));
  if (corsa.registrazione)
    salvataggio.metti(5, std::move(*corsa.registrazione));
  else
    salvataggio.togli(5);
  return salvataggio.conferma();
}

void salva_Click(int16_t Index) {
  if (!slot_valido(Index)) return;
  slot_salvataggio = Index;
  menu_disattiva();
  menu_attiva();
  if (!chiedi(54)) return;
  disegna_una_volta();
  scrivi_finestra_centro(testi(56), 50);
  const bool scritto = scrivi_slot(Index);
  disegna_una_volta();
  // A save that did not reach the disk is said so, never shown as done.
  if (!scritto) {
    mostra_informazione(testi(testo_salvataggio_fallito));
    return;
  }
  scrivi_finestra_centro(testi(92), 50);
  scrivi_finestra_basso(testi(134), 12);
}

void apri_Click(int16_t Index) {
  if (!slot_valido(Index)) return;
  if (!chiedi(16)) return;
  ripara_slot(Index);
  if (!esiste_file(file_slot(1, Index))) {
    mostra_informazione(testi(18));
    return;
  }
  // The slot is checked whole before the run is left: a damaged slot leaves the run as it is.
  if (!leggi_slot(Index)) {
    mostra_informazione(testi(testo_slot_danneggiato));
    return;
  }
  menu_disattiva();
  slot_salvataggio = Index;
  richiesta_carica_scenario = 0;
  richiesta_scenario_salvato = -1;
  esci_scenario = 1;
}

void carica_scenario_salvato() {
  carica_immagine_iniziale();
  if (fine_programma) return;
  std::optional<contenuto_slot> c = leggi_slot(slot_salvataggio);
  if (!c) {
    // Damaged since it was chosen: the scenario in memory stays the one that was running.
    richiesta_scenario_salvato = 0;
    mostra_informazione(testi(testo_slot_danneggiato));
    menu_attiva();
    return;
  }

  scenario = std::move(c->scenario);
  numero_punti_linea = numero_punti_per_lunghezza(scenario.lunghezza);
  numero_tratti_linea = numero_tratti_per_lunghezza(scenario.lunghezza);
  nome_percorso = scenario.titolo_linea;
  nome_treno = scenario.titolo_treno;
  punti_linea = std::move(c->punti);
  segmenti_linea = std::move(c->segmenti);

  // Junction geometry is computed afresh.
  for (auto& b : bivi) b.posizione = 0;

  configurazione_treno_inizializza();
  if (fine_programma) return;
  int32_t ripristino = 1;
  configurazione_treno_aggiorna(ripristino);
  if (fine_programma) return;

  carica_simulazione();
  // The vehicle's run procedure restores the run state once more after its own set-up.
  richiesta_scenario_salvato = -1;

  tipo_mezzo = codice_mezzo_di_trazione(Combo_mezzo_di_trazione.List(Combo_mezzo_di_trazione.ListIndex()));
  imposta_didascalia("Form1", -1, "     Scenario     " + scenario.titolo_linea + "_" + scenario.titolo_treno);

  ore = scenario.ore;
  minuti = scenario.minuti;
  secondi = scenario.secondi;
  ora_simulata = secondi + 60.0 * minuti + 3600.0 * ore;
  riserva_sabbia = scenario.sabbia;

  memorizza_velocita_deviate();
  memorizza_velocita_rallentamenti();
  memorizza_posizione_montagne();
  memorizza_documenti();
  // The documents handed over during the run come back.
  documenti_treno = c->documenti;
  memorizza_altri_file();
  memorizza_suolo();
  menu_attiva();
  inizializza_tetti_velocita();
}

}  // namespace vardomix
