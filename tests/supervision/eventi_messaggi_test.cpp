// Messages and documents handed to the driver: how long the message window stays open, the
// message that waits for the stop, the message that ends the run, the latch between message
// objects, the file kinds, and the delivery of documents counted at standstill.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "frame/finestra_principale.h"
#include "supervision/altri_file.h"
#include "supervision/eventi_messaggi.h"
#include "tests/support/veicolo_prova.h"
#include "tests/supervision/eventi_prova.h"

namespace vardomix::prova::prova_eventi_messaggi {
namespace {

class Messaggi : public ProvaEventi {
 protected:
  void SetUp() override {
    ProvaEventi::SetUp();
    file_scenario("messaggio3.txt", "Banchi di nebbia dopo il ponte.");
    file_scenario("messaggio4.txt", "Secondo messaggio.");
    memorizza_altri_file();
    ASSERT_EQ(file_messaggi_scenario[3], "messaggio3.txt");
  }
};

// Seconds of simulated time the window stays open once the train stands under the object.
double secondi_aperta(VeicoloProva& treno) {
  double aperta = 0;
  while (treno.fotogramma(0) && aperta < 200) {
    if (!Form1.RichTextBox2.Visible()) return aperta;
    aperta += treno.passo();
  }
  return aperta;
}

TEST_F(Messaggi, ParameterByteGivesTheTimeOpenAndAPauseDoesNotCount) {
  aggiungi_oggetto(30, 45, 3, 0, 0, 0, 8);  // 8^1.5 = 22.63 s
  VeicoloProva::metti(1500);
  VeicoloProva treno(0.05);
  ASSERT_TRUE(treno.fotogramma(0));
  ASSERT_TRUE(finestra_aperta());
  EXPECT_EQ(Form1.RichTextBox2.Text(), "Banchi di nebbia dopo il ponte.");
  EXPECT_EQ(Form1.RichTextBox2.Height(), 75);
  EXPECT_EQ(Form1.RichTextBox2.Top(), 297 - 75);
  EXPECT_EQ(Form1.Command17(2).Top(), 297 - 75 - 22 + 1);

  // The pause loop keeps the window without counting its time.
  const double resto = tempo_messaggio_scenario;
  pausa_attiva = -1;
  passo_tempo = 0.05;
  for (int i = 0; i < 400; ++i) ogg_messaggio();
  pausa_attiva = 0;
  EXPECT_EQ(tempo_messaggio_scenario, resto);
  EXPECT_TRUE(finestra_aperta());

  EXPECT_NEAR(secondi_aperta(treno) + treno.passo(), std::pow(8.0, 1.5), 0.06);
  EXPECT_FALSE(Form1.Command17(2).Visible());
  EXPECT_EQ(messaggio_scenario, 0);
}

TEST_F(Messaggi, ByteZeroStaysOpenUntilTheCloseButton) {
  aggiungi_oggetto(30, 45, 3, 0, 0, 40);  // height 40 px
  VeicoloProva::metti(1500);
  VeicoloProva treno(0.1);
  ASSERT_TRUE(treno.marcia(0, 600));
  EXPECT_TRUE(finestra_aperta());
  EXPECT_EQ(Form1.RichTextBox2.Height(), 40);
  EXPECT_EQ(Form1.RichTextBox2.Top(), 297 - 40);
  Command17_Click(2);
  ASSERT_TRUE(treno.fotogramma(0));
  EXPECT_FALSE(Form1.RichTextBox2.Visible());
  EXPECT_FALSE(Form1.Command17(2).Visible());
}

TEST_F(Messaggi, WaitsForTheStopAndPausesWhenAsked) {
  aggiungi_oggetto(30, 45, 3, 1, 1, 0, 4);
  VeicoloProva::metti(1450);
  VeicoloProva treno(0.05);
  ASSERT_TRUE(treno.marcia(10, 20));  // through the section and beyond at speed
  EXPECT_FALSE(Form1.RichTextBox2.Visible());
  EXPECT_EQ(richiesta_pausa, 0);
  ASSERT_TRUE(treno.fotogramma(0));  // comes to rest: the run is to pause
  ASSERT_TRUE(treno.fotogramma(0));
  EXPECT_EQ(richiesta_pausa, -1);
  EXPECT_FALSE(Form1.RichTextBox2.Visible());
  ASSERT_TRUE(treno.fotogramma(0));  // the window opens on the next turn
  EXPECT_TRUE(finestra_aperta());
}

TEST_F(Messaggi, WordTwoEqualToTwoEndsTheRunWithTheText) {
  aggiungi_oggetto(30, 45, 4, 2);
  VeicoloProva::metti(1500);
  VeicoloProva treno(0.05);
  EXPECT_FALSE(treno.fotogramma(0));
  ASSERT_TRUE(treno.corsa_terminata());
  EXPECT_EQ(treno.esiti().front().messaggio, "Secondo messaggio.");
  EXPECT_FALSE(Form1.RichTextBox2.Visible());
  EXPECT_EQ(esci_scenario, 1);
}

TEST_F(Messaggi, ConsecutiveMessageObjectsFireOncePerPassage) {
  aggiungi_oggetto(30, 45, 3, 0, 0, 0, 2);
  aggiungi_oggetto(31, 45, 4, 0, 0, 0, 2);
  VeicoloProva::metti(1400);
  VeicoloProva treno(0.05);
  int aperture = 0;
  bool prima = false;
  bool visto_4 = false;
  while (posizione_treno < 1800) {
    ASSERT_TRUE(treno.fotogramma(5));
    const bool ora = Form1.RichTextBox2.Visible();
    if (ora && !prima) ++aperture;
    visto_4 = visto_4 || messaggio_scenario == 4;
    prima = ora;
  }
  EXPECT_EQ(aperture, 1);
  EXPECT_FALSE(visto_4);
  EXPECT_EQ(zona_messaggio_scenario, 0);  // re-armed two sections past the last object
}

TEST_F(Messaggi, PlainTextByNameInAnyCaseOtherwiseRichText) {
  file_scenario("messaggio5.TXT", "{\\rtf1 non letto come rtf}");
  file_scenario("messaggio6.rtf", "{\\rtf1\\ansi Prova {\\b grassetto}\\par}");
  memorizza_altri_file();
  aggiungi_oggetto(30, 45, 5, 0, 0, 0, 10);
  aggiungi_oggetto(40, 45, 6, 0, 0, 0, 10);
  VeicoloProva::metti(1500);
  VeicoloProva treno(0.05);
  ASSERT_TRUE(treno.fotogramma(0));
  EXPECT_EQ(Form1.RichTextBox2.Text(), "{\\rtf1 non letto come rtf}");
  VeicoloProva::metti(1800);
  ASSERT_TRUE(treno.marcia(0, 40));  // away from the object: the first closes, the latch re-arms
  EXPECT_FALSE(Form1.RichTextBox2.Visible());
  VeicoloProva::metti(2000);
  ASSERT_TRUE(treno.fotogramma(0));
  EXPECT_TRUE(finestra_aperta());
  EXPECT_EQ(Form1.RichTextBox2.Text().substr(0, 15), "Prova grassetto");
}

// Message numbers that name no file of the scenario: nothing is shown and the run goes on.
TEST_F(Messaggi, MessageWithoutFileShowsNothing) {
  for (int16_t numero : {int16_t(9), int16_t(0), int16_t(-3), int16_t(100), int16_t(32000)}) {
    SCOPED_TRACE(numero);
    azzera_eventi();
    zona_messaggio_scenario = 0;
    tempo_messaggio_scenario = 0;
    togli_oggetti(30, 45);
    aggiungi_oggetto(30, 45, numero, 0, 0, 0, 8);
    VeicoloProva::metti(1500);
    VeicoloProva treno(0.05);
    ASSERT_TRUE(treno.marcia(0, 1));
    EXPECT_FALSE(Form1.RichTextBox2.Visible());
    EXPECT_EQ(tempo_messaggio_scenario, 0);
  }
}

// A message file that is a link out of the program folder is not read: nothing shows.
TEST_F(Messaggi, LinkOutOfTheProgramFolderShowsNothing) {
  namespace fs = std::filesystem;
  const std::string fuori = fs::path(nativo("scenari")).parent_path().parent_path().string() + "/segreto.txt";
  { std::ofstream(fuori) << "fuori dalla cartella"; }
  fs::remove(nativo("scenari/Linea_prova_1_messaggio3.txt"));
  fs::create_symlink(fuori, nativo("scenari/Linea_prova_1_messaggio3.txt"));
  memorizza_altri_file();
  aggiungi_oggetto(30, 45, 3, 0, 0, 0, 8);
  VeicoloProva::metti(1500);
  VeicoloProva treno(0.05);
  ASSERT_TRUE(treno.marcia(0, 1));
  EXPECT_FALSE(Form1.RichTextBox2.Visible());
  EXPECT_EQ(Form1.RichTextBox2.Text(), "");
  fs::remove(fuori);
}

// --- documents handed over -----------------------------------------------------------------

// A picture is released once the train is more than 25 m past the section of its release
// object; the object fires once, so a picture loaded later into the same slot stays.
TEST_F(Messaggi, PictureReleasedPastItsSectionOnce) {
  const int32_t slot = aggiungi_oggetto(40, 71, 1, 0, 0, 0, 3);
  immagini_attive[3] = 3;
  immagini_attive[5] = 5;
  posizione_treno = 2024;  // 39.48 sections behind: still section 39
  ogg_immagine_reset();
  EXPECT_EQ(immagini_attive[3], 3);
  posizione_treno = 2030;
  ogg_immagine_reset();
  EXPECT_EQ(immagini_attive[3], 0);
  EXPECT_EQ(immagini_attive[5], 5);
  EXPECT_EQ(segmenti_linea[40].oggetti[static_cast<size_t>(slot)].valore, 0);
  immagini_attive[3] = 3;
  ogg_immagine_reset();
  EXPECT_EQ(immagini_attive[3], 3);
}

class Consegne : public ProvaEventi {
 protected:
  void SetUp() override {
    ProvaEventi::SetUp();
    file_scenario("Modulo M40 consegnarit2.txt", "Prescrizione di movimento");
    file_scenario("messaggio3.txt", "Ricevere il modulo.");
    memorizza_altri_file();
    ASSERT_EQ(file_consegne_scenario[2], "Modulo M40 consegnarit2");
  }
};

TEST_F(Consegne, DelayCountsOnlyAtStandstillAndTheObjectIsConsumed) {
  const int32_t slot = aggiungi_oggetto(30, 44, 2, 3, 1, 0, 9);  // 9^1.5 = 27 s, message 3
  VeicoloProva::metti(1500);
  VeicoloProva treno(0.1);
  ASSERT_TRUE(treno.fotogramma(0));
  EXPECT_EQ(segmenti_linea[30].oggetti[static_cast<size_t>(slot)].codice, 0);
  EXPECT_EQ(documenti_da_consegnare[0], 2);
  EXPECT_EQ(consegna_con_autorizzazione, 1);
  EXPECT_NEAR(tempi_consegna_documenti[0], 27 - 0.1, 1e-9);
  ASSERT_TRUE(treno.fotogramma(0));
  EXPECT_TRUE(finestra_aperta());  // the message that goes with it opens at the standstill
  EXPECT_EQ(Form1.RichTextBox2.Text(), "Ricevere il modulo.");

  ASSERT_TRUE(treno.marcia(0, 19.9));
  ASSERT_TRUE(treno.marcia(5, 30));  // moving: the delay waits
  EXPECT_GT(tempi_consegna_documenti[0], 6.5);
  EXPECT_EQ(documenti_treno[1], "");
  ASSERT_TRUE(treno.marcia(0, 6));
  EXPECT_EQ(documenti_treno[1], "");
  ASSERT_TRUE(treno.marcia(0, 1.5));
  EXPECT_EQ(documenti_treno[1], "Modulo M40 consegnarit2");
  EXPECT_EQ(indice_documento_treno, 1);
  EXPECT_EQ(documenti_da_consegnare[0], 0);
  EXPECT_EQ(autorizzazione_ricevuta, 1);
  EXPECT_FALSE(Form1.Picture2.Visible());
  EXPECT_FALSE(Form1.RichTextBox2.Visible());  // the delivery closes the message
}

TEST_F(Consegne, ByteZeroDrawsTenToHundredTwentySeconds) {
  for (int i = 0; i < 20; ++i) {
    documenti_da_consegnare = {};
    tempi_consegna_documenti = {};
    aggiungi_oggetto(30, 44, 2);
    posizione_treno = 1500;
    velocita_treno = 5;  // not counting
    ogg_nuovo_modulo();
    EXPECT_GE(tempi_consegna_documenti[0], 10);
    EXPECT_LT(tempi_consegna_documenti[0], 120);
  }
}

TEST_F(Consegne, AFourthDocumentWaitsForAFreeSlot) {
  documenti_da_consegnare = {5, 6, 7};
  tempi_consegna_documenti = {50, 50, 50};
  const int32_t slot = aggiungi_oggetto(30, 44, 2);
  posizione_treno = 1500;
  velocita_treno = 10;
  ogg_nuovo_modulo();
  EXPECT_EQ(segmenti_linea[30].oggetti[static_cast<size_t>(slot)].codice, 44);
  EXPECT_EQ(documenti_da_consegnare[2], 7);
}

}  // namespace
}  // namespace vardomix::prova::prova_eventi_messaggi
