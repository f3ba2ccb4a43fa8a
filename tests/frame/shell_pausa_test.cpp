// Pause and resume, the message boxes and the fatal end, the main window's keys and mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/stato_documents.h"
#include "frame/avvio.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/pausa.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/tasti.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/tasti.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/colori_scena_nomi.h"

namespace prova_shell_pausa {

using namespace vardomix;

namespace {

// The state of a run in progress, with the text table entries the boxes show.
class Pausa : public ::testing::Test {
protected:
  // Form1, the text table and the run's flags are globals that outlive a test, so each one the
  // tests depend on is set here again. The distinct texts let a test tell from a box's prompt
  // which table entries it was built from.
  void SetUp() override {
    collega_form1();
    testi.svuota();
    testi(0) = "Vardomix";
    testi(10) = "Ripetere lo scenario?";
    testi(12) = "Errore: ";
    testi(14) = "Finestra spostata.";
    testi(42) = "Uscire dal programma?";
    testi(92) = "PAUSA";
    testi(134) = "in pausa";
    tipo_mezzo = "";  // no vehicle draws: only the frame's own drawing is seen
    pausa_attiva = 0;
    richiesta_pausa = 0;
    esci_scenario = 0;
    richiesta_carica_scenario = 0;
    richiesta_scenario_salvato = 0;
    tempo_fine_scenario = 0;
    fine_programma = false;
    scostamento_vista = 0;
    Configurazione.Visible(false);
    Form1.Picture2.Move(0, 0, 600, 297);
    // The box text is drawn in white so that pixel_accesi, which counts whatever is not black, can
    // find it on a canvas blackened by tela_nera.
    colore_finestra_scritta = RGB(255, 255, 255);
    risposta = vbNo;
    azzera_finestre_richieste();
    // The answer is read from the member when a box opens, not when the function is installed, so
    // a test can change `risposta` between two boxes.
    imposta_risposta_finestre([this](const std::string&, int, const std::string&) { return risposta; });
  }
  void TearDown() override {
    // The installed function holds a pointer to this fixture, so it has to go before the fixture
    // is destroyed.
    imposta_risposta_finestre(nullptr);
    pausa_attiva = 0;
    fine_programma = false;
    esci_scenario = 0;
    testi.svuota();
  }
  // Every pixel of the canvas that is not black.
  std::vector<std::pair<int, int>> pixel_accesi() const {
    std::vector<std::pair<int, int>> accesi;
    const Superficie& s = Form1.Picture2;
    // Only the low 24 bits, the colour, are compared; the top byte of a pixel may hold anything
    // without making it count as lit.
    for (int y = 0; y < s.altezza(); ++y)
      for (int x = 0; x < s.larghezza(); ++x)
        if ((s.riga(y)[x] & 0xffffff) != 0) accesi.push_back({x, y});
    return accesi;
  }
  void tela_nera() { Form1.Picture2.riempi(RGB(0, 0, 0)); }

  int risposta = vbNo;
};

}  // namespace

// The request is consumed by the pause itself: richiesta_pausa goes from 1 back to 0 while
// pausa_attiva becomes -1.
TEST_F(Pausa, LaPausaScriveITestiEMetteContinuaAlPostoDiPausa) {
  tela_nera();
  richiesta_pausa = 1;
  ferma_simulazione(1);
  EXPECT_EQ(pausa_attiva, -1);
  EXPECT_EQ(richiesta_pausa, 0);
  EXPECT_TRUE(Form1.continua_.Visible());
  EXPECT_TRUE(Form1.continua_.Enabled());
  EXPECT_FALSE(Form1.pausa_.Visible());
  EXPECT_FALSE(pixel_accesi().empty());
}

TEST_F(Pausa, UnaSecondaPausaNonCambiaNulla) {
  ferma_simulazione(1);
  // The canvas is blackened and Pausa made visible after the first pause, so that a redraw or a
  // menu change by the second call would show. Only the pending request may be cleared.
  tela_nera();
  Form1.pausa_.Visible(true);
  richiesta_pausa = 1;
  ferma_simulazione(1);
  EXPECT_EQ(richiesta_pausa, 0);
  EXPECT_EQ(pausa_attiva, -1);
  EXPECT_TRUE(pixel_accesi().empty());  // no redraw, no text
  EXPECT_TRUE(Form1.pausa_.Visible());  // the menus are not touched either
}

TEST_F(Pausa, LaBandaCentraleSegueLoScostamentoDellaVista) {
  scostamento_vista = 10;
  // The canvas starts 10 rows above the window and is 10 rows taller, 297 + 10 = 307, so canvas
  // row 190 is seen at window row 180. The rows accepted below reach 50 either side of 190.
  Form1.Picture2.Move(0, -10, 600, 307);
  tela_nera();
  scrivi_finestra_centro("PAUSA", 50);
  const auto accesi = pixel_accesi();
  ASSERT_FALSE(accesi.empty());
  // Both starting values lie outside the canvas rows, 0 to 306, so the first lit pixel replaces
  // them.
  int alto = 10000, basso = -1;
  for (const auto& [x, y] : accesi) alto = std::min(alto, y), basso = std::max(basso, y);
  EXPECT_GE(alto, 140);
  EXPECT_LE(basso, 240);
  EXPECT_LT(alto, 190);  // centred on row 190
  EXPECT_GT(basso, 190);
}

TEST_F(Pausa, RipresaConLaConfigurazioneApertaLasciaInPausa) {
  ferma_simulazione(1);
  Configurazione.Visible(true);
  // Disabled by hand, so that the refused resume can be seen to leave the menus alone and the
  // accepted one to enable them again.
  Form1.file_.Enabled(false);
  riprendi_simulazione();
  EXPECT_EQ(pausa_attiva, -1);
  EXPECT_FALSE(Form1.file_.Enabled());
  Configurazione.Visible(false);
  riprendi_simulazione();
  EXPECT_EQ(pausa_attiva, 0);
  EXPECT_TRUE(Form1.file_.Enabled());
  EXPECT_TRUE(Form1.pausa_.Visible());
  EXPECT_FALSE(Form1.continua_.Visible());
}

TEST_F(Pausa, RipresaDopoLObiettivo) {
  // The final evaluation has asked for the reload: resuming ends the run.
  ferma_simulazione(1);
  tempo_fine_scenario = 5;
  richiesta_carica_scenario = -1;
  riprendi_simulazione();
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(tempo_fine_scenario, 0);

  // Paused between 4 s and the end step: the run goes on, and its end step will finish it.
  esci_scenario = 0;
  richiesta_carica_scenario = 0;
  ferma_simulazione(1);
  tempo_fine_scenario = 5;
  // The end time is 5 here as in the first half; only the reload request differs. It alone decides
  // whether resuming ends the run and clears the time, or leaves both as they are.
  riprendi_simulazione();
  EXPECT_EQ(esci_scenario, 0);
  EXPECT_EQ(tempo_fine_scenario, 5);
}

TEST_F(Pausa, EscSenzaNienteApertoChiedeENoRiprende) {
  int16_t esc = VK_ESCAPE;
  Form_KeyDown(esc, 0);
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, testi(42));
  // With Yes and No shown, the second button is No, so pressing Enter by reflex does not leave the
  // program.
  EXPECT_EQ(finestre_richieste()[0].stile, vbYesNo + vbQuestion + vbDefaultButton2);
  EXPECT_EQ(finestre_richieste()[0].titolo, "Vardomix");
  EXPECT_EQ(pausa_attiva, 0);
  EXPECT_EQ(esci_scenario, 0);
}

TEST_F(Pausa, EscConUnVisoreApertoLoChiudeSenzaChiedere) {
  Form1.Text1.Visible(true);
  int16_t esc = VK_ESCAPE;
  Form_KeyDown(esc, 0);
  EXPECT_TRUE(finestre_richieste().empty());
  EXPECT_FALSE(Form1.Text1.Visible());

  // The print box over the document bar: only the print box goes.
  Form1.Picture12.Visible(true);
  Form1.Picture11.Visible(true);
  Form_KeyDown(esc, 0);
  EXPECT_FALSE(Form1.Picture11.Visible());
  EXPECT_TRUE(Form1.Picture12.Visible());
  EXPECT_TRUE(finestre_richieste().empty());
  // Form1 is shared by all the tests: a bar left open here would make a later Esc close it instead
  // of asking the question.
  Form1.Picture12.Visible(false);
}

TEST_F(Pausa, UscireChiudeSempreIlProgrammaAncheDuranteLaValutazioneFinale) {
  // The final evaluation is shown: paused, with the reload of the scenario asked for.
  struct via {
    const char* nome;
    void (*esegui)();
  };
  const via vie[] = {
      {"Esc",
       [] {
         int16_t esc = VK_ESCAPE;
         Form_KeyDown(esc, 0);
       }},
      {"Fine", [] { fine__Click(); }},
      {"chiusura della finestra",
       [] {
         int16_t annulla = 0;
         Form_QueryUnload(annulla, 0);
         EXPECT_NE(annulla, 0);  // the window itself never unloads
       }},
  };
  for (const auto& v : vie) {
    // The whole state is built again for each way out, because leaving empties tipo_mezzo and
    // clears the reload request; otherwise the second and third ways would find the expected
    // values already there.
    tipo_mezzo = "444R";
    esci_scenario = 0;
    ferma_simulazione(1);
    richiesta_carica_scenario = -1;
    tempo_fine_scenario = 7;
    risposta = vbYes;
    v.esegui();
    EXPECT_EQ(esci_scenario, 1) << v.nome;
    EXPECT_EQ(tipo_mezzo, "") << v.nome;
    // The request must be dropped along with the run: if it stayed at -1, the outer loop could
    // load the scenario again instead of ending.
    EXPECT_EQ(richiesta_carica_scenario, 0) << v.nome;
  }
}

TEST_F(Pausa, ChiusuraDellaFinestraConNoRiprende) {
  ferma_simulazione(1);
  risposta = vbNo;
  int16_t annulla = 0;
  Form_QueryUnload(annulla, 0);
  EXPECT_NE(annulla, 0);
  EXPECT_EQ(pausa_attiva, 0);
  EXPECT_EQ(esci_scenario, 0);
  EXPECT_TRUE(Form1.file_.Enabled());
}

TEST_F(Pausa, ErroreFataleSenzaGancio) {
  // The message is appended to entry 12 as it stands, so its two leading spaces follow the one
  // that ends "Errore: ", which gives three in the prompt.
  segnala_errore_fatale("  20B\r\nmanca");
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, "Errore:   20B\r\nmanca");
  EXPECT_EQ(finestre_richieste()[0].stile, vbOKOnly);
  EXPECT_EQ(finestre_richieste()[0].titolo, "Vardomix");
  EXPECT_TRUE(fine_programma);
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(tipo_mezzo, "");
  // The program is ending: a second fatal error shows nothing more.
  segnala_errore_fatale("  6A\r\naltro");
  EXPECT_EQ(finestre_richieste().size(), 1u);
}

TEST_F(Pausa, DomandaDiFineCorsa) {
  scenario.titolo_linea = "Prato_Vaiano";
  scenario.titolo_treno = "544";
  gara_attiva = -1;
  risposta = vbYes;
  // The prompt is the reason, a line break and entry 10. Yes asks for the reload and ends the
  // current run without ending the program.
  termina_corsa_con_domanda("Segnale superato.");
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, "Segnale superato.\r\nRipetere lo scenario?");
  EXPECT_EQ(finestre_richieste()[0].titolo, "  Linea  Prato_Vaiano  Treno 544");
  EXPECT_EQ(finestre_richieste()[0].stile, vbYesNo);
  EXPECT_EQ(richiesta_carica_scenario, -1);
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(gara_attiva, 0);
  EXPECT_FALSE(fine_programma);

  // The Yes before left the reload request at -1, so the 0 expected below shows that No withdraws
  // it as well as ending the program.
  risposta = vbNo;
  termina_corsa_con_domanda("Segnale superato.");
  EXPECT_TRUE(fine_programma);
  EXPECT_EQ(richiesta_carica_scenario, 0);
}

TEST_F(Pausa, FinestraSpostata) {
  // The window stands where the remembered position says, so there is nothing to ask. Once it has
  // moved, No puts it back and Yes remembers the new place.
  Form1.Move(0, 0);
  finestra_principale_left = 0;
  finestra_principale_top = 0;
  finestra_conferma_spostamento();
  EXPECT_TRUE(finestre_richieste().empty());

  Form1.Move(40, 20);
  risposta = vbNo;
  finestra_conferma_spostamento();
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].stile, vbYesNo + vbQuestion + vbDefaultButton2);
  EXPECT_EQ(Form1.Left(), 0);
  EXPECT_EQ(Form1.Top(), 0);
  EXPECT_EQ(pausa_attiva, 0);

  Form1.Move(40, 20);
  risposta = vbYes;
  finestra_conferma_spostamento();
  // The position is remembered in twips, 15 to a pixel, while Move takes pixels: 40 becomes 600
  // and 20 becomes 300.
  EXPECT_EQ(finestra_principale_left, 40 * 15);
  EXPECT_EQ(finestra_principale_top, 20 * 15);
  Form1.Move(0, 0);
}

TEST_F(Pausa, InPausaIlTastoDiPausaRiprendeEGliInterruttoriFunzionano) {
  // Each line gives a function's number, the shift state and the key code: function 1 is P (80)
  // alone, function 5 is F5 (116) with Ctrl (2).
  leggi_tasti("(1),0,80\r\n(5),2,116\r\n");
  ferma_simulazione(1);
  mostra_fotogrammi = 0;
  int16_t f5 = 116;
  Form_KeyDown(f5, 2);
  EXPECT_EQ(mostra_fotogrammi, 1);
  Form_KeyDown(f5, 2);
  EXPECT_EQ(mostra_fotogrammi, 0);
  int16_t p = 'P';
  Form_KeyDown(p, 0);
  EXPECT_EQ(pausa_attiva, 0);
  Form_KeyDown(p, 0);
  EXPECT_EQ(pausa_attiva, -1);
  // The key table is global too, and the tests that follow must not find these two assignments in
  // it.
  azzera_tasti();
}

TEST_F(Pausa, FunzioniNascosteDopoLaSequenzaDAccesso) {
  // The second row starts shown, so that opening the first can be seen to hide it.
  funzioni_diagnostiche = {0, -1, 0};
  auto premi = [](int16_t codice, int16_t shift) { Form_KeyDown(codice, shift); };
  // Without the sequence Shift+A is an ordinary key.
  premi('A', 1);
  EXPECT_EQ(funzioni_diagnostiche[0], 0);
  for (int16_t k : tasti_accesso_segreto) premi(k, 1);
  premi('A', 1);
  EXPECT_EQ(funzioni_diagnostiche[0], -1);
  EXPECT_EQ(funzioni_diagnostiche[1], 0);  // the two rows are never shown together
  premi('A', 1);                           // the opening is used up
  EXPECT_EQ(funzioni_diagnostiche[0], -1);

  // A key out of order breaks nothing but does not open; Ctrl+Shift does not count.
  premi(tasti_accesso_segreto[0], 1);
  premi(tasti_accesso_segreto[2], 1);
  premi('D', 1);
  EXPECT_EQ(funzioni_diagnostiche[1], 0);
  premi(tasti_accesso_segreto[0], 1);
  premi(tasti_accesso_segreto[1], 3);
  premi(tasti_accesso_segreto[2], 1);
  premi('D', 1);
  EXPECT_EQ(funzioni_diagnostiche[1], 0);

  // Shift+G outside desk mode does nothing; Shift+S swaps the interlock.
  banco_presente = 0;
  const int32_t layout = layout_banco_completo;
  // The sequence is entered again before each letter, since one opening serves for one function
  // only.
  for (int16_t k : tasti_accesso_segreto) premi(k, 1);
  premi('G', 1);
  EXPECT_EQ(layout_banco_completo, layout);
  interdizione_trazione_freno = 0;
  for (int16_t k : tasti_accesso_segreto) premi(k, 1);
  premi('S', 1);
  EXPECT_EQ(interdizione_trazione_freno, -1);
  funzioni_diagnostiche = {0, 0, 0};
}

TEST_F(Pausa, FormaDelPuntatore) {
  // The horn's area runs from its corner for 30 pixels with the edges left out: across, 301 to 329
  // are inside, 300 and 330 outside. The same point gives a plain arrow with the 444R, so the
  // vehicle counts as well.
  posizione_tromba = {300, 400};
  tipo_mezzo = "444R";
  EXPECT_EQ(forma_puntatore_finestra(301, 401), vbArrow);
  tipo_mezzo = "642";
  EXPECT_EQ(forma_puntatore_finestra(301, 401), vbUpArrow);
  EXPECT_EQ(forma_puntatore_finestra(300, 400), vbArrow);  // borders are outside
  EXPECT_EQ(forma_puntatore_finestra(329, 429), vbUpArrow);
  EXPECT_EQ(forma_puntatore_finestra(330, 401), vbArrow);

  // The hand-brake wheel of the panel: two bands beside its centre, not the centre itself.
  posizione_freno_a_mano = {200, 100};
  variante_682 = 0;
  EXPECT_EQ(forma_puntatore_pannello(200, 100), vbArrow);
  // Measured from the centre at 200, 100, the points 60 to the right and 60 to the left with 40
  // down are inside the bands; 60 to the right with 50 down is already below them.
  EXPECT_EQ(forma_puntatore_pannello(260, 100), vbUpArrow);
  EXPECT_EQ(forma_puntatore_pannello(140, 140), vbUpArrow);
  EXPECT_EQ(forma_puntatore_pannello(260, 150), vbArrow);
  variante_682 = 1;  // the semi-pilot trailer's panel has its own positions
  EXPECT_EQ(forma_puntatore_pannello(260, 100), vbArrow);
  variante_682 = 0;
  posizione_tromba = {0, 0};
  posizione_freno_a_mano = {0, 0};
}

TEST_F(Pausa, IlMouseInPausaArrivaSoloDalPannello) {
  pausa_attiva = -1;
  cursore_y_pressione = 0;
  pressione_su_pannello = 0;
  Form_MouseDown(1, 0, 10, 55.5f);
  EXPECT_EQ(cursore_y_pressione, 0);
  // During a pause a press on the window is ignored, while one on the panel is still recorded and
  // marked as coming from there.
  Picture_comandi_MouseDown(1, 0, 10, 55.5f);
  EXPECT_EQ(pressione_su_pannello, -1);
  EXPECT_EQ(cursore_y_pressione, 56);  // halves to even
  pausa_attiva = 0;
  // Together the two halves fix the rounding: 55.5 goes up to 56, as ordinary rounding would also
  // give, but 20.5 goes down to 20, where rounding halves up would give 21. The press also clears
  // the panel mark left by the one before.
  Form_MouseDown(1, 0, 10, 20.5f);
  EXPECT_EQ(pressione_su_pannello, 0);
  EXPECT_EQ(cursore_y_pressione, 20);
}

}  // namespace prova_shell_pausa
