#include "frame/scelta_scenario.h"

#include "documents/documenti.h"
#include "documents/stato_documents.h"
#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/form5.h"
#include "frame/menu.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/concatenamento.h"
#include "scenario/tipi_scenario.h"

namespace vardomix {

namespace {

// Text shown when the first-scenario file cannot be written.
constexpr int testo_iniziale_non_scritto = 1167;
// The scenario's marker among its tuning values: 1 asks before loading.
constexpr size_t parametro_contrassegno = 26;

// The selected name sits under the list, above the buttons.
bool disponi_scelta() {
  Form1_t& f = Form1;
  f.File1.Move(12, 24, 319, 296);
  Label7.Container(f.Frame1);
  Label7.Move(12, 326, 319, 20);
  Label7.BackStyle(0);
  return true;
}
const bool scelta_disposta = disponi_scelta();

bool domanda(int testo) { return MsgBox(testi(testo), vbYesNo + vbQuestion + vbDefaultButton2, testi(0)) == vbYes; }

}  // namespace

void scegli_percorso_treno_Click() {
  // The File menu has already paused the run.
  Form1_t& f = Form1;
  modo_scelta_file = 0;
  menu_disattiva();
  f.Frame1.Caption(testi(530));
  f.File1.Pattern("*.sim;*.si3");
  f.File1.Path(percorso_nativo(percorso_programma + "\\scenari"));
  f.Frame1.Visible(true);
  f.Frame1.ZOrder(0);
  Label7.Caption(f.File1.FileName());
}

void File1_Click() { Label7.Caption(Form1.File1.FileName()); }

void File1_DblClick() { Command4_Click(); }

void Command4_Click() {
  Form1_t& f = Form1;
  f.Frame1.Visible(false);
  f.Refresh();
  const std::string nome = f.File1.FileName();
  if (nome.empty()) {
    menu_attiva();
    return;
  }
  if (modo_scelta_file > 0) {
    zona_visualizza(nome);
    return;
  }
  // A marked scenario is loaded only when the driver confirms; the record is read aside,
  // the running scenario stays as it is.
  const std::string file = percorso_nativo(percorso_programma + "\\scenari\\" + nome);
  if (esiste_file(file)) {
    tipo_scenario letto;
    (void)leggi_file_scenario(file, letto);
    if (letto.condizioni_iniziali.parametri[parametro_contrassegno] == 1 && !domanda(570)) {
      menu_attiva();
      return;
    }
  }
  nome_percorso_nome_treno(nome);
  richiesta_carica_scenario = -1;
  richiesta_scenario_salvato = 0;
  esci_scenario = 1;
}

void Command5_Click() {
  Form1.Frame1.Visible(false);
  menu_attiva();
}

void percorso_corrente_iniziale_Click() {
  // The run stays paused either way, until the driver resumes it.
  if (!domanda(52)) return;
  if (!scrivi_file_intero(percorso_file_iniziale(), riga_percorso_iniziale(nome_percorso, nome_treno)))
    risultato_api = MsgBox(testi(testo_iniziale_non_scritto), vbOKOnly + vbInformation, testi(0));
}

void seconda_finestra_Click() {
  Menu& voce = Form1.seconda_finestra;
  if (voce.Checked()) {
    voce.Checked(false);
    Form5.Hide();
  } else {
    voce.Checked(true);
    Form5.Show();
  }
  riprendi_simulazione();
}

}  // namespace vardomix
