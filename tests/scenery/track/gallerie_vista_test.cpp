// The inside of a tunnel as the driver sees it, with the installed scenery colours: black walls
// and floor, the rail tops lit by the headlights in the nearest rows of the view, and at the far
// end either the bright opening of the exit (the scenery behind it, painted earlier in the
// frame, shows through) or, round a bend, a closed arch as dark as the walls. Checked by day and
// at night, with the dipped and the full headlights, on the rows every desk leaves in view. With
// VARDOMIX_VEDUTE set to a folder each picture is also written there (<name>.bmp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "tests/scenery/track/ambiente_gallerie.h"
#include "tests/support/cartella_prova.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/letto_binario.h"
#include "view/luminosita.h"
#include "view/proiezione.h"

namespace vardomix::prova_gallerie_vista {
namespace {

// What lies behind the tunnel, painted before it: a daylight sky and field.
constexpr COLORREF fuori = RGB(150, 180, 220);
// The lowest row of the view under every desk (the E.444R's view is 242 rows high): the rail
// tops of the tunnel begin at row 232, 46 m ahead.
constexpr int riga_vista = 238;

int luce(COLORREF c) { return (299 * int(c & 0xFF) + 587 * int((c >> 8) & 0xFF) + 114 * int((c >> 16) & 0xFF)) / 1000; }

class GallerieVista : public prova::AmbienteGallerie {
 protected:
  void SetUp() override {
    AmbienteGallerie::SetUp();
    percorso_programma = cartella_base();
    ASSERT_EQ(carica_file_colori(percorso_programma + "\\bmp\\colori.txt"), colori_letti);
  }

  // The frame's track rows and tunnel pass, the train at `p` in the tunnel [1000, 2000), over a
  // canvas that shows the scenery behind the tunnel.
  void guarda(const char* nome, double p, double giorno, double fari) {
    luminosita = giorno;
    intensita_fari = fari;
    luminosita_colori();
    tela.riempi(fuori);
    gallerie({{1000, 2000}});
    indice_montagna_vicina = 1;
    prova::camera_a(p);
    calcola_righe_m_t_r();
    stato_fine_galleria = 0;
    percorri(2100);
    if (const char* cartella = std::getenv("VARDOMIX_VEDUTE")) tela.salva_bmp(std::string(cartella) + "/" + nome + ".bmp");
  }

  // The brightest pixel of a row, and how many pixels of it are at least `soglia`.
  int piu_chiaro(int y) {
    int m = 0;
    for (int x = 0; x < tela.larghezza(); ++x) m = std::max(m, luce(pixel(x, y)));
    return m;
  }
  int quanti(int y, int soglia) {
    int n = 0;
    for (int x = 0; x < tela.larghezza(); ++x) n += luce(pixel(x, y)) >= soglia ? 1 : 0;
    return n;
  }

  CartellaProva cartella;
};

TEST_F(GallerieVista, IBinariSiVedonoAllaLuceDeiFari) {
  // The rail tops answer the headlights only (0.1 + 0.45 of their intensity of the entry), by
  // day as at night: the dipped lights show them dimly, the full lights plainly.
  const struct {
    const char* nome;
    double giorno, fari;
    int almeno;  // brightness of the rail tops in the nearest rows
  } casi[] = {{"galleria_giorno_anabbaglianti", 1, 0.2, 36},
              {"galleria_notte_anabbaglianti", 0, 0.2, 36},
              {"galleria_notte_abbaglianti", 0, 0.8, 85}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    guarda(c.nome, 1500, c.giorno, c.fari);
    // The floor between the rails is black.
    EXPECT_EQ(pixel(300, riga_vista), RGB(0, 0, 0));
    EXPECT_GE(piu_chiaro(riga_vista), c.almeno);
    // Every rail-top line of the two tracks crosses the row: at least four lit pixels.
    EXPECT_GE(quanti(riga_vista, c.almeno), 4);
    std::printf("%s: rail tops %d\n", c.nome, piu_chiaro(riga_vista));
  }
}

TEST_F(GallerieVista, SenzaFariIBinariNonSiVedono) {
  // Without headlights the rail tops take none of the daylight: the tunnel is black.
  guarda("galleria_giorno_senza_fari", 1500, 1, 0);
  EXPECT_EQ(piu_chiaro(riga_vista), 0);
}

TEST_F(GallerieVista, LUscitaDirittaSiApreSulGiorno) {
  guarda("galleria_uscita", 1700, 1, 0.2);
  // The exit arch 290 m ahead (10 m before the exit metre): its inside shows what lies behind.
  proietta_punto(1990, 0, 2.88, 1);
  const int x = CLng(proiezione_x + 2 * proiezione_larghezza), y = CLng(proiezione_y);
  EXPECT_EQ(pixel(x, y), fuori) << x << "," << y;
  // Beside the opening, the walls.
  EXPECT_EQ(pixel(x - 60, y), RGB(0, 0, 0));
}

TEST_F(GallerieVista, OltreUnaCurvaLaGalleriaSiChiudeNelBuio) {
  prova::linea_circolare(500, 6000);
  guarda("galleria_curva", 1600, 1, 0.2);
  // The exit 400 m ahead is hidden by the bend: nothing of the scenery behind shows above the
  // rails' rows, the closed arch is as dark as the walls.
  for (int y = 150; y < 230; ++y)
    for (int x = 0; x < tela.larghezza(); ++x) ASSERT_NE(pixel(x, y), fuori) << x << "," << y;
}

}  // namespace
}  // namespace vardomix::prova_gallerie_vista
