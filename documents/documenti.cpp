#include "documents/documenti.h"

#include "frame/form1.h"

namespace vardomix {

// Minimal body until documents are built.
void memorizza_documenti() {}

// Minimal body until documents are built.
void memorizza_documenti_mezzi_di_trazione() {}

// Until the document viewer is built: hides the document bar and picture area, and the view-offset
// buttons follow the check of visualizza_scroll_finestra again.
void documenti_nascondi() {
  Form1_t& f = Form1;
  for (Controllo* c : {static_cast<Controllo*>(&f.Picture12), static_cast<Controllo*>(&f.Picture14),
                       static_cast<Controllo*>(&f.HScroll1), static_cast<Controllo*>(&f.VScroll1)})
    c->Visible(false);
  const bool pulsanti = f.visualizza_scroll_finestra.Checked();
  f.Command17(0).Visible(pulsanti);
  f.Command17(1).Visible(pulsanti);
}

// Minimal body until documents are built.
void Command2_Click() {}

// Minimal body until documents are built.
void Command3_Click() {}

// Minimal body until documents are built.
void Command9_Click() {}

// Minimal body until documents are built.
void d__Click(int16_t Index) { (void)Index; }

// Minimal body until documents are built.
void dl__Click(int16_t Index) { (void)Index; }

// Minimal body until documents are built.
void dmdt__Click(int16_t Index) { (void)Index; }

// Minimal body until documents are built.
void menu_attiva_documenti_treno() {}

// Minimal body until documents are built.
void documenti_visualizza(const std::string& percorso) { (void)percorso; }

// Minimal body until documents are built.
std::string documento_nome(const std::string& nome) { return nome; }

// Minimal body until documents are built.
void istruzioni_programma__Click() {}

// Minimal body until documents are built.
void istruzioni_brevi_programma__Click() {}

// Minimal body until documents are built.
void comandi_tastiera__Click() {}

// Minimal body until documents are built.
void note_percorso_Click() {}

}  // namespace vardomix
