// The installed scenery colours of the station boards, buildings, kilometre posts and signal
// heads, checked by day, at night and in a tunnel: every key is in the file, lamps stay lit in
// the dark, boards keep their letters readable, tunnel twins are lit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/percorsi.h"
#include "tests/support/cartella_prova.h"
#include "tests/view/ambiente_vista.h"
#include "view/colori_scena.h"
#include "view/luminosita.h"

namespace vardomix::prova_colori_stazioni {
namespace {

int luce(int32_t c) { return rosso_di(c) + verde_di(c) + blu_di(c); }
int contrasto(int32_t a, int32_t b) { return std::abs(luce(a) - luce(b)); }

class ColoriStazioni : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    percorso_programma = cartella_base();
    ASSERT_EQ(carica_file_colori(percorso_programma + "\\bmp\\colori.txt"), colori_letti);
  }
  static void luce_a(double giorno, double fari) {
    luminosita = giorno;
    intensita_fari = fari;
    luminosita_colori();
  }
  CartellaProva cartella;
};

TEST_F(ColoriStazioni, OgniChiaveStaNelFile) {
  const auto b = leggi_file_intero(cartella.nativo("bmp/colori.txt"));
  ASSERT_TRUE(b);
  const std::string testo(b->begin(), b->end());
  for (const char* k :
       {"cippo chilometrico fondo", "cippo chilometrico bordo", "cippo chilometrico fondo galleria",
        "cippo chilometrico bordo galleria", "cippo chilometrico striscia blu fondo", "cippo chilometrico striscia blu bordo",
        "cippo chilometrico scritta", "stazione cartello fondo", "stazione cartello cornice", "stazione cartello palo",
        "stazione cartello scritta", "stazione cartello fondo galleria", "stazione cartello cornice galleria",
        "stazione cartello palo galleria", "stazione cartello scritta galleria", "stazione tabella orientamento palo",
        "stazione tabella orientamento bianco", "stazione tabella orientamento giallo", "stazione tabella orientamento rosso",
        "stazione tabella orientamento nero", "segnale vela parte bianca", "segnale vela parte nera", "segnale luce rossa",
        "segnale luce gialla", "segnale luce verde", "segnale freccia accesa", "segnale freccia spenta",
        "segnale rappel bordo", "segnale rappel fondo", "segnale rappel luce", "riquadro copia segnale fondo",
        "riquadro copia segnale bordo", "stazione fabbricato viaggiatori struttura", "stazione fabbricato viaggiatori bordo"})
    EXPECT_NE(testo.find(std::string("\"") + k + "\","), std::string::npos) << k;
}

TEST_F(ColoriStazioni, GiornoNotteEGalleria) {
  // By day every element is lit and the boards read well.
  luce_a(1, 0);
  EXPECT_GT(contrasto(colore_stazione_cartello_scritta, colore_stazione_cartello_fondo), 300);
  EXPECT_GT(contrasto(colore_cippo_chilometrico_scritta, colore_cippo_chilometrico_fondo), 400);
  EXPECT_GT(contrasto(colore_stazione_tabella_orientamento_nero, colore_stazione_tabella_orientamento_bianco), 400);
  EXPECT_GT(contrasto(colore_segnale_vela_parte_bianca, colore_segnale_vela_parte_nera), 400);
  EXPECT_GT(luce(colore_stazione_fabbricato_viaggiatori_struttura), luce(colore_stazione_fabbricato_viaggiatori_bordo));
  const int32_t rossa_giorno = colore_segnale_luce_rossa, verde_giorno = colore_segnale_luce_verde;

  // At night without headlights the lamps, the lit arrow, the rappel bars and the inset keep
  // their colour; plates and boards fall dark.
  luce_a(0, 0);
  EXPECT_EQ(colore_segnale_luce_rossa, rossa_giorno);
  EXPECT_EQ(colore_segnale_luce_verde, verde_giorno);
  EXPECT_GT(luce(colore_segnale_freccia_accesa), 600);
  EXPECT_GT(luce(colore_segnale_rappel_luce), 400);
  EXPECT_GT(luce(colore_riquadro_copia_segnale_bordo), luce(colore_riquadro_copia_segnale_fondo) + 300);
  EXPECT_LT(luce(colore_stazione_cartello_fondo), 100);
  // The headlights bring the name board's letters back out of the dark.
  const int32_t scritta_buio = colore_stazione_cartello_scritta;
  luce_a(0, 1);
  EXPECT_GT(luce(colore_stazione_cartello_scritta), luce(scritta_buio) + 200);
  EXPECT_GT(contrasto(colore_stazione_cartello_scritta, colore_stazione_cartello_fondo), 200);

  // In a tunnel with the headlights on: the tunnel twins are lit and readable, the post's digits
  // and the rappel board take their tunnel value from the open-air record.
  EXPECT_GT(contrasto(colore_stazione_cartello_scritta_galleria, colore_stazione_cartello_fondo_galleria), 200);
  EXPECT_GT(contrasto(colore_cippo_chilometrico_scritta_galleria, colore_cippo_chilometrico_fondo_galleria), 200);
  EXPECT_GT(luce(colore_cippo_chilometrico_fondo_galleria), 200);
  EXPECT_GT(luce(colore_stazione_fabbricato_viaggiatori_struttura_galleria), 100);
}

TEST_F(ColoriStazioni, StazioneSotterraneaIlluminata) {
  // The underground station's platform and building have tunnel entries of their own, lit
  // even at night without headlights, the building's wall standing out from its outline.
  const auto b = leggi_file_intero(cartella.nativo("bmp/colori.txt"));
  ASSERT_TRUE(b);
  const std::string testo(b->begin(), b->end());
  for (const char* k : {"stazione marciapiede galleria", "stazione marciapiede bordo galleria",
                        "stazione fabbricato viaggiatori struttura galleria", "stazione fabbricato viaggiatori bordo galleria"})
    EXPECT_NE(testo.find(std::string("\"") + k + "\","), std::string::npos) << k;
  luce_a(0, 0);
  EXPECT_GT(luce(colore_stazione_marciapiede_galleria), 100);
  EXPECT_GT(luce(colore_stazione_marciapiede_bordo_galleria), 100);
  EXPECT_GT(luce(colore_stazione_fabbricato_viaggiatori_struttura_galleria),
            luce(colore_stazione_fabbricato_viaggiatori_bordo_galleria) + 50);
}

}  // namespace
}  // namespace vardomix::prova_colori_stazioni
