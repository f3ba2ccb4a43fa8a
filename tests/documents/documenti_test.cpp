// The scenario's documents: which files are listed and how they sort and read in the menus,
// the viewer's frame and paging on the default scenario, the help windows, and printing
// (geometry on the recording printer, text read back from the PDF written without a printer).
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "documents/documenti.h"
#include "documents/stato_documents.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/menu.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "scenario/controlli_configurazione.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/stampa.h"
#include "platform/testo.h"
#include "tests/support/programma_prova.h"

namespace vardomix::prova_documenti {
namespace {

const char* const documenti_generati[] = {
    "scenari/Prato_Vaiano_544_scheda_treno.txt",      "scenari/Prato_Vaiano_544_orario.txt",
    "scenari/Prato_Vaiano_544_rallentamenti.txt",     "scenari/Prato_Vaiano_linea Profilo della linea.jpg",
    "scenari/Prato_Vaiano_544_dmdt444R dati principali.bmp", "scenari/Prato_Vaiano_544_note.rtf",
};

template <size_t N>
std::vector<std::string> pieni(const std::array<std::string, N>& lista) {
  std::vector<std::string> v;
  for (const auto& s : lista)
    if (!s.empty()) v.push_back(s);
  return v;
}

bool testo_visibile_con(const std::string& parola) {
  return Form1.Text1.Visible() && Form1.Text1.Text().find(parola) != std::string::npos;
}

class Documenti : public ProvaProgramma {
 protected:
  void SetUp() override {
    prepara_finestre();
    sistema_finestre();
    nome_percorso = "Prato_Vaiano";
    nome_treno = "544";
    prepara_convoglio_444r();
    pausa_attiva = 0;
    cambio_pagina_in_corso = 0;
    banco_presente = 0;
    tipo_mezzo = "444R";
  }
  void TearDown() override {
    Printer.registra_in(nullptr);
    chiudi_finestre();
    rilascia_finestre();
  }
  // The scenario folder with only the files the test writes.
  void solo_file_di_prova() {
    for (const char* f : documenti_generati) cartella.rimuovi(f);
  }
  void scrivi(const std::string& nome, const std::string& contenuto = "x") {
    ASSERT_TRUE(cartella.scrivi("scenari/" + nome, contenuto));
  }
  int caselle_78() const {
    int n = 0;
    for (const auto& f : finestre_richieste()) n += f.prompt == testi(78) ? 1 : 0;
    return n;
  }
};

TEST_F(Documenti, QualiFileDiventanoDocumenti) {
  solo_file_di_prova();
  scrivi("Prato_Vaiano_544_orario.TXT", "Orario\r\n");
  scrivi("Prato_Vaiano_544_orario.doc");
  scrivi("Prato_Vaiano_544_orario.old.bmp");
  scrivi("Prato_Vaiano_544_vecchio.emf");
  scrivi("Prato_Vaiano_544_scheda_treno.txt", "Treno n. ...................\r\n");
  scrivi("Prato_Vaiano_544_rallentamenti.txt", "NESSUNA PRESCRIZIONE\r\n");
  scrivi("Prato_Vaiano_544_rallentamenti.bmp");
  for (const char* n : {"Prato_Vaiano_544_note.txt", "Prato_Vaiano_544_immagine1.bmp", "Prato_Vaiano_544_messaggio2.txt",
                        "Prato_Vaiano_544_orario-.txt", "Prato_Vaiano_544_colori.txt", "Prato_Vaiano_544_Modulo consegnarit1.txt"})
    scrivi(n);
  scrivi("Prato_Vaiano_linea.txt");
  scrivi("Prato_Vaiano_linea2.gif");
  scrivi("Prato_Vaiano_linea_sfondo3.bmp");
  scrivi("Prato_Vaiano_544_dmdt444 freno.bmp");
  scrivi("Prato_Vaiano_544_dmdt646 freno.bmp");
  scrivi("Prato_Vaiano_544_dmdtMDVE nB porte.jpg");
  // A coach type of the consist lists the documents named after it.
  Combo_rotabili_tipo(0).AddItem("MDVE nB");
  Combo_rotabili_tipo(0).ListIndex(Combo_rotabili_tipo(0).ListCount() - 1);

  memorizza_documenti();
  EXPECT_EQ(pieni(documenti_treno), (std::vector<std::string>{"orario", "rallentamenti"}));
  EXPECT_EQ(pieni(documenti_linea), (std::vector<std::string>{"2"}));
  EXPECT_EQ(pieni(documenti_mezzo), (std::vector<std::string>{"444 freno", "MDVE nB porte"}));
  EXPECT_TRUE(Form1.Documenti_mezzo_di_trazione_.Enabled());
  EXPECT_TRUE(Form1.dmdt_(1).Visible());
  EXPECT_FALSE(Form1.dmdt_(2).Visible());

  // Once filled in, the train sheet is listed and comes first.
  scrivi("Prato_Vaiano_544_scheda_treno.txt", "Treno n. 544\r\n");
  memorizza_documenti();
  EXPECT_EQ(pieni(documenti_treno), (std::vector<std::string>{"scheda_treno", "orario", "rallentamenti"}));
}

TEST_F(Documenti, OrdineETitoliNeiMenu) {
  solo_file_di_prova();
  for (const char* n : {"b", "A", "scheda_treno", "10", "9"}) scrivi(std::string("Prato_Vaiano_544_") + n + ".txt", "x\r\n");
  memorizza_documenti();
  EXPECT_EQ(pieni(documenti_treno), (std::vector<std::string>{"scheda_treno", "10", "9", "A", "b"}));

  const struct {
    const char* nome;
    const char* titolo;
  } casi[] = {
      {"orario", "orario"},
      {"orario n 5", "orario    N\xB0 5"},
      {"Treno N10", "Treno    N\xB0 10"},
      {"Prescrizioni_N12", "Prescrizioni_    N\xB0 12"},
      {"Modulo M40", "Modulo M40"},
      {"orario N00", "orario N00"},
      {"N5", "    N\xB0 5"},  // nothing before the marker
      {"n", "n"},
      {"", ""},
  };
  for (const auto& c : casi) EXPECT_EQ(documento_nome(c.nome), c.titolo) << c.nome;

  // A delivered document shows without its delivery mark.
  documenti_treno[5] = "Modulo M3 consegnarit1";
  menu_attiva_documenti_treno();
  EXPECT_EQ(Form1.d_(5).Caption(), "Modulo M3 ");
  EXPECT_FALSE(Form1.d_(6).Visible());
}

TEST_F(Documenti, TroppiDocumentiFermanoIlProgramma) {
  solo_file_di_prova();
  for (int k = 0; k < 59; ++k) scrivi("Prato_Vaiano_544_doc" + std::to_string(100 + k) + ".txt", "x\r\n");
  memorizza_documenti();
  EXPECT_TRUE(errori.empty());
  EXPECT_EQ(pieni(documenti_treno).size(), 59u);
  EXPECT_TRUE(documenti_treno[59].empty()) << "the last slot stays free";
  scrivi("Prato_Vaiano_544_doc200.txt", "x\r\n");
  memorizza_documenti();
  ASSERT_EQ(errori.size(), 1u);
  EXPECT_EQ(errori[0], " 600 \r\n" + testi(161));
  errori.clear();
}

TEST_F(Documenti, RiquadroDelleImmagini) {
  altezza_area_documenti = 500;
  const int fh = altezza_area_documenti;
  auto& f = Form1;
  disponi_riquadro_immagine(798, fh - 22);
  EXPECT_TRUE(f.HScroll1.Visible());
  EXPECT_FALSE(f.VScroll1.Visible());
  EXPECT_EQ(f.Picture14.Top(), 25 + 21);
  EXPECT_EQ(f.Picture14.Height(), fh - 21);
  EXPECT_EQ(f.Picture14.Width(), 798);

  disponi_riquadro_immagine(790, fh + 1);
  EXPECT_TRUE(f.VScroll1.Visible());
  EXPECT_TRUE(f.HScroll1.Visible());
  EXPECT_EQ(f.Picture14.Width(), 777);
  EXPECT_EQ(f.HScroll1.Width(), 795);
  EXPECT_EQ(f.VScroll1.Max(), fh + 1 - (fh - 21) + 2);

  disponi_riquadro_immagine(400, 300);
  EXPECT_FALSE(f.HScroll1.Visible());
  EXPECT_FALSE(f.VScroll1.Visible());
  EXPECT_EQ(f.Picture14.Top(), 25);
  EXPECT_EQ(f.Picture14.Height(), fh);
}

TEST_F(Documenti, LoScenarioPredefinitoSiSfogliaMentreLaCorsaProsegue) {
  carica_scenario_predefinito();
  tipo_mezzo = "444R";
  menu_attiva();
  auto& f = Form1;
  EXPECT_EQ(pieni(documenti_treno), (std::vector<std::string>{"scheda_treno", "orario", "rallentamenti"}));
  EXPECT_EQ(f.d_(1).Caption(), "orario");
  EXPECT_EQ(f.dl_(0).Caption(), " Profilo della linea");
  EXPECT_EQ(f.dmdt_(0).Caption(), "444R dati principali");
  EXPECT_TRUE(f.documenti_treno_.Enabled() && f.documenti_linea_.Enabled() && f.Documenti_mezzo_di_trazione_.Enabled());

  d__Click(0);
  EXPECT_TRUE(testo_visibile_con("SCHEDA TRENO"));
  EXPECT_TRUE(f.d_(0).Checked());
  EXPECT_EQ(documento_aperto, -1);
  EXPECT_EQ(f.Label1.Caption(), "  Scheda_treno  ");
  EXPECT_FALSE(f.Picture2.Visible());

  // One change a frame while the run goes on; the next frame clears the guard.
  Command3_Click();
  EXPECT_TRUE(testo_visibile_con("SCHEDA TRENO"));
  cambio_pagina_in_corso = 0;
  Command3_Click();
  EXPECT_TRUE(testo_visibile_con("ORARIO DI SERVIZIO"));
  cambio_pagina_in_corso = 0;
  Command3_Click();
  EXPECT_TRUE(testo_visibile_con("BOLLETTINO DEI RALLENTAMENTI"));
  EXPECT_EQ(f.Text1.BackColor(), RGB(240, 240, 64));
  cambio_pagina_in_corso = 0;
  Command3_Click();  // the line profile: wider than the frame
  EXPECT_FALSE(f.Text1.Visible());
  EXPECT_TRUE(f.Picture14.Visible());
  EXPECT_EQ(f.Image1.Width(), 1700);
  EXPECT_TRUE(f.HScroll1.Visible());
  EXPECT_TRUE(f.dl_(0).Checked());
  EXPECT_FALSE(f.d_(2).Checked());
  cambio_pagina_in_corso = 0;
  Command3_Click();
  EXPECT_EQ(tipo_documento_visualizzato, 2);
  cambio_pagina_in_corso = 0;
  Command3_Click();  // round to the first train document
  EXPECT_TRUE(testo_visibile_con("SCHEDA TRENO"));
  cambio_pagina_in_corso = 0;
  Command2_Click();  // back to the traction document
  EXPECT_EQ(tipo_documento_visualizzato, 2);
  EXPECT_TRUE(f.Picture14.Visible());
  EXPECT_EQ(pausa_attiva, 0) << "the viewer does not pause the run";

  // The picture's scroll bar moves it; the driver dragging it pauses, code resetting it does not.
  f.HScroll1.Value(0);
  EXPECT_EQ(pausa_attiva, 0);

  // The checked item closes its document.
  cambio_pagina_in_corso = 0;
  dmdt__Click(0);
  EXPECT_FALSE(f.Picture12.Visible());
  EXPECT_TRUE(f.Picture2.Visible());
  EXPECT_EQ(documento_aperto, 0);
}

TEST_F(Documenti, DocumentoMancanteODanneggiatoNonFermaLaCorsa) {
  carica_scenario_predefinito();
  menu_attiva();
  cartella.rimuovi("scenari/Prato_Vaiano_544_orario.txt");
  d__Click(1);
  EXPECT_EQ(caselle_78(), 1);
  EXPECT_TRUE(Form1.Picture2.Visible());
  EXPECT_FALSE(Form1.Picture12.Visible());
  scrivi("Prato_Vaiano_linea Profilo della linea.jpg", "non una immagine");
  dl__Click(0);
  EXPECT_EQ(caselle_78(), 2);
  EXPECT_TRUE(errori.empty());

  // A GIF document reads like any other picture.
  ASSERT_TRUE(copia_file(fixture("documenti/piccolo.gif"), cartella.nativo("scenari/Prato_Vaiano_544_dmdt444 prova.gif")));
  memorizza_documenti_mezzi_di_trazione();
  dmdt__Click(1);
  EXPECT_TRUE(Form1.Picture14.Visible());
  EXPECT_EQ(Form1.Image1.Width(), 40);
  EXPECT_EQ(Form1.Image1.Height(), 30);
}

TEST_F(Documenti, FinestreDiAiuto) {
  carica_scenario_predefinito();
  tipo_mezzo = "444R";
  auto& f = Form1;
  istruzioni_programma__Click();
  EXPECT_TRUE(f.RichTextBox1.Visible());
  EXPECT_EQ(istruzioni_visualizzate, -1);
  EXPECT_NE(f.RichTextBox1.Text().find("Manuale di Vardomix"), std::string::npos);
  istruzioni_brevi_programma__Click();  // replaces the manual
  EXPECT_EQ(istruzioni_visualizzate, 0);
  EXPECT_NE(file_testo_visualizzato.find("istruzioni brevi.rtf"), std::string::npos);
  EXPECT_TRUE(f.Command9.Visible() && f.Command20.Visible());
  // The short instructions give each of the five vehicles its own part, with its scenario.
  for (const char* mezzo : {"E.444R (treni 544", "E.646 (treno 2310", "E.645 (merci 53417", "TAF (treno 4212",
                            "ALe 642 (treno 18560"})
    EXPECT_NE(f.RichTextBox1.Text().find(mezzo), std::string::npos) << mezzo;

  note_percorso_Click();
  EXPECT_TRUE(f.RichTextBox1.Visible());
  EXPECT_NE(f.RichTextBox1.Text().find("Note dello scenario"), std::string::npos);
  cartella.rimuovi("scenari/Prato_Vaiano_544_note.rtf");
  scrivi("Prato_Vaiano_544_note.txt", "Note in testo semplice\r\n");
  note_percorso_Click();
  EXPECT_FALSE(f.RichTextBox1.Visible());
  EXPECT_TRUE(testo_visibile_con("Note in testo semplice"));
  cartella.rimuovi("scenari/Prato_Vaiano_544_note.txt");
  note_percorso_Click();
  EXPECT_TRUE(f.Text1.Visible());
  EXPECT_EQ(f.Text1.Text(), "");
  EXPECT_EQ(caselle_78(), 0);

  // The key map is the running vehicle's key file, unchanged, on white.
  f.Text1.BackColor(RGB(240, 240, 64));
  comandi_tastiera__Click();
  const auto tasti = cartella.leggi("444r/tasti_444r.txt");
  ASSERT_TRUE(tasti);
  EXPECT_EQ(f.Text1.Text(), *tasti);
  EXPECT_EQ(f.Text1.BackColor(), RGB(255, 255, 255));
  Command20_Click();
  EXPECT_FALSE(f.Text1.Visible());
  EXPECT_TRUE(f.Picture2.Visible());

  // Desk mode: the desk manual and the desk key map, both installed, open in their windows.
  banco_presente = -1;
  EXPECT_NE(file_mappa_tasti().find("\\444r\\banco_tasti_444r.txt"), std::string::npos);
  istruzioni_programma__Click();
  EXPECT_TRUE(f.RichTextBox1.Visible());
  EXPECT_NE(file_testo_visualizzato.find("manuale Tolvane.rtf"), std::string::npos);
  EXPECT_NE(f.RichTextBox1.Text().find("Il banco di guida esterno"), std::string::npos);
  comandi_tastiera__Click();
  const auto tasti_banco = cartella.leggi("444r/banco_tasti_444r.txt");
  ASSERT_TRUE(tasti_banco);
  EXPECT_EQ(f.Text1.Text(), *tasti_banco);
  EXPECT_EQ(caselle_78(), 0);
  // Missing, they are reported and the run goes on.
  cartella.rimuovi("help/manuale Tolvane.rtf");
  istruzioni_programma__Click();
  EXPECT_EQ(caselle_78(), 1);
  EXPECT_FALSE(f.RichTextBox1.Visible());
  banco_presente = 0;
  EXPECT_TRUE(errori.empty());
}

// The help windows lie under the print and close buttons at their top right: what they show
// starts below the buttons, and the E.444R's key map, whose lines (30) and (31) are wider than
// the window, wraps them at its width, nothing running past its right edge. With
// VARDOMIX_FINESTRE set to a folder the windows are also written there as pictures.
TEST_F(Documenti, LeFinestreDiAiutoMostranoTuttoIlTesto) {
  carica_scenario_predefinito();
  tipo_mezzo = "444R";
  testi_messaggi();
  Form1_t& f = Form1;
  f.Show();
  const auto foto = [&](const char* nome) {
    QApplication::processEvents();
    if (const char* cartella_foto = std::getenv("VARDOMIX_FINESTRE"))
      f.widget_esistente()->grab().save(QString::fromStdString(std::string(cartella_foto) + "/" + nome + ".png"));
  };
  const auto sotto_i_pulsanti = [&](QAbstractScrollArea* finestra) {
    const QWidget* esci = f.Command20.widget_esistente();
    EXPECT_GE(finestra->viewport()->mapToGlobal(QPoint(0, 0)).y(), esci->mapToGlobal(QPoint(0, esci->height())).y());
  };

  comandi_tastiera__Click();
  foto("comandi_tastiera");
  auto* campo = qobject_cast<QPlainTextEdit*>(f.Text1.widget_esistente());
  ASSERT_NE(campo, nullptr);
  sotto_i_pulsanti(campo);
  EXPECT_EQ(campo->horizontalScrollBar()->maximum(), 0);
  for (const char* riga : {"(30) ", "(31) "}) {
    QTextCursor c = campo->document()->find(QString::fromLatin1(riga));
    ASSERT_FALSE(c.isNull()) << riga;
    c.movePosition(QTextCursor::EndOfBlock);
    EXPECT_LE(campo->cursorRect(c).right(), campo->viewport()->width()) << riga;
    campo->setTextCursor(c);
  }
  foto("comandi_tastiera_30_31");

  istruzioni_brevi_programma__Click();
  foto("istruzioni_brevi");
  auto* ricco = qobject_cast<QAbstractScrollArea*>(f.RichTextBox1.widget_esistente());
  ASSERT_NE(ricco, nullptr);
  sotto_i_pulsanti(ricco);

  // A text document shown below the viewer's bar keeps its text at the top of its window.
  menu_attiva();
  d__Click(0);
  foto("documento_testo");
  ASSERT_TRUE(testo_visibile_con("SCHEDA TRENO"));
  EXPECT_EQ(campo->viewport()->mapTo(campo, QPoint(0, 0)).y(), campo->frameWidth());
  f.Hide();
}

// The TAF's desk has its own key map beside the keyboard's: each is shown in its own mode, and
// no other vehicle but the E.444R has a desk file.
TEST_F(Documenti, MappaDeiTastiDelBancoDelTaf) {
  carica_scenario_predefinito();
  ASSERT_TRUE(cartella.scrivi("Taf/banco_tasti_TAF.txt", "Banco del TAF\r\n"));
  const auto tastiera = cartella.leggi("Taf/tasti_TAF.txt");
  ASSERT_TRUE(tastiera);
  const struct {
    const char* mezzo;
    int32_t banco;
    const char* file;
  } casi[] = {{"TAF", -1, "\\TAF\\banco_tasti_TAF.txt"}, {"TAF", 0, "\\TAF\\tasti_TAF.txt"},
              {"444R", -1, "\\444r\\banco_tasti_444r.txt"}, {"646", -1, "\\646\\tasti_646.txt"},
              {"645", -1, "\\645\\tasti_645.txt"},  {"642", -1, "\\642\\tasti_ale642.txt"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.mezzo) + " " + std::to_string(c.banco));
    tipo_mezzo = c.mezzo;
    banco_presente = c.banco;
    EXPECT_EQ(file_mappa_tasti(), percorso_programma + c.file);
  }
  tipo_mezzo = "TAF";
  banco_presente = -1;
  comandi_tastiera__Click();
  EXPECT_EQ(Form1.Text1.Text(), "Banco del TAF\r\n");
  banco_presente = 0;
  comandi_tastiera__Click();
  EXPECT_EQ(Form1.Text1.Text(), *tastiera);
  EXPECT_EQ(caselle_78(), 0);
  EXPECT_TRUE(errori.empty());
}

TEST_F(Documenti, GeometriaDiStampaDelleImmagini) {
  std::vector<operazione_stampa> registro;
  Printer.registra_in(&registro);
  const struct {
    int w, h;
    double l, a;
  } casi[] = {{800, 600, 190, 137.5}, {600, 900, 178, 277}, {210, 297, 190, 277}};
  for (const auto& c : casi) {
    QImage im(c.w, c.h, QImage::Format_RGB32);
    im.fill(Qt::gray);
    const std::string file = cartella.nativo("prova.bmp");
    ASSERT_TRUE(im.save(QString::fromStdString(file), "BMP"));
    ASSERT_TRUE(Form1.Image1.LoadPicture(file));
    registro.clear();
    stampa_immagine_documento();
    ASSERT_EQ(registro.size(), 1u);
    EXPECT_NEAR(registro[0].x, 10, 1e-9);
    EXPECT_NEAR(registro[0].y, 10, 1e-9);
    EXPECT_NEAR(registro[0].larghezza, c.l, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(registro[0].altezza, c.a, 1e-9) << c.w << "x" << c.h;
  }
  EXPECT_EQ(Printer.ScaleMode(), vbMillimeters);
}

TEST_F(Documenti, StampaDiGruppiETestiSulRegistratore) {
  carica_scenario_predefinito();
  menu_attiva();
  std::vector<operazione_stampa> registro;
  Printer.registra_in(&registro);
  risposta_si_no = vbYes;

  d__Click(0);
  Command1_Click();
  EXPECT_TRUE(Form1.Picture11.Visible());
  Command7_Click();  // the three train documents, a page each
  EXPECT_FALSE(Form1.Picture11.Visible());
  int pagine = 0, fine = 0;
  for (const auto& o : registro) {
    pagine += o.tipo == operazione_stampa::nuova_pagina;
    fine += o.tipo == operazione_stampa::fine;
  }
  EXPECT_EQ(pagine, 3);
  EXPECT_EQ(fine, 1);
  EXPECT_TRUE(testo_visibile_con("SCHEDA TRENO")) << "the shown document comes back";
  // A document is printed one empty line down, its left margin 1/40 of the width.
  ASSERT_GE(registro.size(), 2u);
  EXPECT_EQ(registro[0].tipo, operazione_stampa::testo);
  EXPECT_NEAR(registro[0].x, 210.0 / 40, 1e-9);
  EXPECT_GT(registro[0].y, 0);
  EXPECT_EQ(registro[0].font, "Courier New 10");

  // No: nothing printed, the box closes.
  registro.clear();
  risposta_si_no = vbNo;
  Command1_Click();
  Command6_Click();
  EXPECT_TRUE(registro.empty());
  EXPECT_FALSE(Form1.Picture11.Visible());

  // Print all with an empty train list closes the viewer.
  risposta_si_no = vbYes;
  documenti_treno.fill("");
  dl__Click(0);
  Command16_Click();
  EXPECT_FALSE(Form1.Picture12.Visible());
  EXPECT_TRUE(errori.empty());

  // The rich-text window: an empty job first, then the rich text in a job of its own; the
  // manual asks first.
  registro.clear();
  istruzioni_brevi_programma__Click();
  Command9_Click();
  ASSERT_EQ(registro.size(), 3u);
  EXPECT_EQ(registro[0].tipo, operazione_stampa::fine);
  EXPECT_EQ(registro[1].tipo, operazione_stampa::testo_ricco);
  azzera_finestre_richieste();
  registro.clear();
  risposta_si_no = vbNo;
  istruzioni_programma__Click();
  Command9_Click();
  EXPECT_TRUE(registro.empty());
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, testi(192));
}

// Words of a text, whitespace ignored.
std::vector<std::string> parole(const QString& t) {
  std::vector<std::string> v;
  for (const QString& p : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) v.push_back(p.toStdString());
  return v;
}

QString testo_pdf(const std::string& percorso) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
          {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QString::fromStdString(percorso),
           QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Documenti, StampaInPdfSenzaStampante) {
  if (stampante_installata()) GTEST_SKIP() << "this system has a printer";
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is missing";
  carica_scenario_predefinito();
  tipo_mezzo = "444R";
  menu_attiva();
  risposta_si_no = vbYes;

  d__Click(1);  // the timetable
  Command6_Click();
  const std::string pdf_orario = ultimo_file_pdf();
  ASSERT_FALSE(pdf_orario.empty());
  EXPECT_EQ(pdf_orario.rfind(cartella.percorso(), 0), 0u) << "the PDF goes into the program folder";
  const auto orario = cartella.leggi("scenari/Prato_Vaiano_544_orario.txt");
  ASSERT_TRUE(orario);
  EXPECT_EQ(parole(testo_pdf(pdf_orario)), parole(QString::fromStdString(utf8_da_cp1252(*orario))));

  comandi_tastiera__Click();
  Command9_Click();
  const std::string pdf_tasti = ultimo_file_pdf();
  ASSERT_FALSE(pdf_tasti.empty());
  EXPECT_NE(pdf_tasti, pdf_orario);
  const auto tasti = cartella.leggi("444r/tasti_444r.txt");
  ASSERT_TRUE(tasti);
  EXPECT_EQ(parole(testo_pdf(pdf_tasti)), parole(QString::fromStdString(utf8_da_cp1252(*tasti))));
  EXPECT_EQ(caselle_78(), 0);

  // A job that cannot be written is reported; the run goes on.
  azzera_finestre_richieste();
  imposta_cartella_pdf(cartella.nativo("manca/qui"));
  Command9_Click();
  imposta_cartella_pdf("");
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, testi(1199));
  EXPECT_EQ(finestre_richieste()[0].stile, vbOKOnly + vbInformation);
  EXPECT_TRUE(errori.empty());
}

// The printing tools that ./test installs (poppler-utils): missing, the test fails, it does
// not pass unseen.
QString strumento_pdf(const char* nome) {
  const QString programma = QStandardPaths::findExecutable(QString::fromLatin1(nome));
  EXPECT_FALSE(programma.isEmpty()) << nome << " is missing: run ./test, which installs poppler-utils";
  return programma;
}

TEST_F(Documenti, IlManualeStampatoOccupaLaLarghezzaDellaPagina) {
  if (stampante_installata()) GTEST_SKIP() << "this system has a printer";
  const QString pdftotext = strumento_pdf("pdftotext"), pdftoppm = strumento_pdf("pdftoppm");
  ASSERT_FALSE(pdftotext.isEmpty() || pdftoppm.isEmpty());
  carica_scenario_predefinito();
  menu_attiva();
  risposta_si_no = vbYes;
  istruzioni_programma__Click();
  Command9_Click();
  const std::string pdf = ultimo_file_pdf();
  ASSERT_FALSE(pdf.empty());

  // The text read back line by line: the paragraphs run across the page, many words a line.
  const QStringList righe = testo_pdf(pdf).split(QLatin1Char('\n'));
  int righe_piene = 0;
  size_t piu_lunga = 0;
  for (const QString& r : righe) {
    const size_t n = parole(r).size();
    righe_piene += n >= 10 ? 1 : 0;
    piu_lunga = std::max(piu_lunga, n);
  }
  EXPECT_GE(righe_piene, 30);
  EXPECT_GE(piu_lunga, 15u);
  EXPECT_TRUE(testo_pdf(pdf).simplified().contains(QStringLiteral("Vardomix simula la guida di locomotive")));

  // The first page as the reader sees it: ink from near the top, across most of the width,
  // within the sheet's margins.
  const QString png = QString::fromStdString(cartella.nativo("manuale_pagina_1"));
  QProcess p;
  p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-gray"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                     QStringLiteral("1"), QString::fromStdString(pdf), png});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QImage pagina(png + QStringLiteral(".png"));
  ASSERT_FALSE(pagina.isNull());
  const int W = pagina.width(), H = pagina.height();
  int sinistra = W, destra = -1, prima_riga = -1, righe_larghe = 0;
  for (int y = 0; y < H; ++y) {
    int a = W, b = -1;
    for (int x = 0; x < W; ++x)
      if (qGray(pagina.pixel(x, y)) < 128) a = std::min(a, x), b = std::max(b, x);
    if (b < 0) continue;
    if (prima_riga < 0) prima_riga = y;
    sinistra = std::min(sinistra, a), destra = std::max(destra, b);
    righe_larghe += b - a > 0.7 * W ? 1 : 0;
  }
  ASSERT_GE(prima_riga, 0) << "page 1 is blank";
  EXPECT_LT(prima_riga, 0.12 * H) << "the text starts near the top of page 1";
  EXPECT_GT(sinistra, 0.04 * W);
  EXPECT_LT(sinistra, 0.12 * W);
  EXPECT_GT(destra, 0.85 * W);
  EXPECT_LT(destra, 0.96 * W);
  EXPECT_GE(righe_larghe, 60) << "pixel rows of text lines across most of the page";
  EXPECT_TRUE(errori.empty());
}

}  // namespace
}  // namespace vardomix::prova_documenti
