// The manual's snow regional, followed literally at a person's pace: the 6201 from a cold
// E.444R at Borgonuovo Scalo before dawn, in snow, the written order handed over at Pieve
// Sant'Andrea, the imposed and the suppressed cab-signal code, the supply interruption and the
// arcs on the iced wire round Castagneto, the fallen fir after the curve, where the run goes
// on in the chained 6201B; then the protecting signal of Ca' di Lupo closing in front of the
// train with the dispatcher's consent to pass it, and at the terminus of Roccalta the change
// of cab, to the final evaluation. Each event is checked where the manual names it, as the
// driver sees it: on the view, on the desk lamps and gauges, in the message and the document.
#include <QtGui/QImage>

#include <cstdlib>

#include "frame/form1.h"
#include "tests/integrazione/leggimi_e444r_seconda_linea.h"
#include "view/colori_scena_nomi.h"
#include "view/stato_view.h"

namespace vardomix::prova_leggimi_borgonuovo_roccalta_6201 {
using namespace leggimi_e444r_seconda_linea;
namespace {

using Leggimi6201 = LeggimiE444R;

// The view as the driver sees it: the scene canvas, 0xRRGGBB pixels.
struct vista {
  int larghezza = Form1.Picture2.larghezza(), altezza = Form1.Picture2.altezza();
  const uint32_t* p = Form1.Picture2.dati();
  static int r(uint32_t x) { return (x >> 16) & 255; }
  static int g(uint32_t x) { return (x >> 8) & 255; }
  static int b(uint32_t x) { return x & 255; }
  uint32_t a(int x, int y) const { return p[size_t(y) * size_t(larghezza) + size_t(x)]; }
  // Mean brightness of a band of rows.
  double luce(int y0, int y1) const {
    double s = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < larghezza; ++x) s += (r(a(x, y)) + g(a(x, y)) + b(a(x, y))) / 3.0;
    return s / (double(y1 - y0) * larghezza);
  }
  // Pixels of a scene colour (the program's lit colours hold red in the low byte).
  int quanti(int32_t colore) const {
    const uint32_t c = uint32_t((colore & 255) << 16 | (colore & 0xff00) | ((colore >> 16) & 255));
    int n = 0;
    for (int i = 0; i < larghezza * altezza; ++i) n += (p[i] & 0xffffff) == c ? 1 : 0;
    return n;
  }
  // A picture of the view for the manual, when VARDOMIX_FOTO names a folder.
  void fotografa(const char* nome) const {
    const char* cartella = std::getenv("VARDOMIX_FOTO");
    if (!cartella) return;
    QImage im(larghezza, altezza, QImage::Format_RGB32);
    for (int y = 0; y < altezza; ++y)
      for (int x = 0; x < larghezza; ++x) im.setPixel(x, y, a(x, y) | 0xff000000u);
    im.save(QString::fromStdString(std::string(cartella) + "/" + nome + ".png"));
  }
};

namespace b = lettore_banco::e444r_banco;
double voltmetro_linea() { return b::voltmetro_linea(); }        // LINEA kV, V
double voltmetro_batterie() { return b::voltmetro_batterie(); }  // the battery voltmeter, V
double manometro_serbatoi() { return b::serbatoi(); }            // SERB., bar

TEST_F(Leggimi6201, DaBorgonuovoInCatenaFinoAlCambioDiBancoARoccalta) {
  prepara("\"Borgonuovo_Roccalta\",\"6201\"\r\n");
  autista_seconda_linea g;
  g.ora_fine = hms(7, 40, 0);
  // This drive's driver looks again 2 s after a touch of the valve, as on the first line.
  g.attesa_tocco = 2;

  // What the driver has seen, checked where the manual names it.
  bool vista_neve = false, codice_120 = false, codice_soppresso_senza_freno = false, voltmetro_a_zero = false;
  int archi = 0;
  bool albero_visto = false, catena = false, chiuso_a_75 = false, messaggio_chiusura = false;
  double fermo_davanti_albero = 0, ora_fermo_albero = 0, ora_6201b = 0;

  // The card's drive to the fir, with what the manual names checked on the way.
  corsa_6201_all_abete(g, [&](const std::string& dove) {
    if (dove == "ready")
      g.nota("condotta e serbatoi carichi", [] { return condotta_letta() >= 4.9 && manometro_serbatoi() >= 7.5; }, [] {
        const vista v;
        v.fotografa("6201_borgonuovo_neve");
        // Before dawn, in snow: a dark view, the flakes drawn, the ground grey-white.
        std::printf("luce della vista %.1f, fiocchi %d, luminosita %.3f\n", v.luce(0, v.altezza), v.quanti(colore_pioggia), luminosita);
        EXPECT_LT(v.luce(0, v.altezza), 90);
        EXPECT_GT(v.quanti(colore_pioggia), 200);
        const uint32_t suolo = v.a(5, v.altezza - 5);
        EXPECT_LT(std::abs(vista::r(suolo) - vista::b(suolo)), 24);
        EXPECT_GT(vista::r(suolo), 30);
        EXPECT_LT(adesso(), hms(5, 48, 0));  // ready before the departure
      });
    if (dove == "stop:Pieve_Sant'Andrea")
      g.nota("la prescrizione dice la marcia a vista", [] { return true; }, [] {
        EXPECT_NE(Form1.Text1.Text().find("marciare a vista"), std::string::npos);
      });
    if (dove == "stop:fir")
      g.nota("fermo davanti all'abete: dove e quando", [] { return true; }, [&] {
        fermo_davanti_albero = posizione_treno;
        ora_fermo_albero = adesso();
      });
    if (dove == "chained") g.nota("6201B: quando", [] { return true; }, [&] { ora_6201b = adesso(); });
    return true;
  });
  // On to Roccalta as the card drives it (the closing of Ca' di Lupo's protecting signal and
  // its message watched below).
  corsa_6201b(g);
  // The terminus: the cab left for the other end.
  g.cambio_banco();

  // Watched every frame, beside the driver's steps.
  g.ogni_quadro_prova = [&] {
    g.registro.sfoltisci();
    g.luce_in_discesa();
    const double km = progressiva_mostrata();
    if (!vista_neve && intensita_precipitazione > 50) vista_neve = true;
    if (nome_treno == "6201") {
      if (km > 17.5 && km < 19.3 && codice_rs_visualizzato == 120) codice_120 = true;
      if (km > 19.40 && km < 19.50 && codice_rs_visualizzato == 0 && rs_frenatura == 0) codice_soppresso_senza_freno = true;
      if (km > 21.0 && km < 21.2 && voltmetro_linea() < 100) voltmetro_a_zero = true;
      // An arc flashes the whole view in the arc's colour.
      if (km > 21.8 && km < 22.2) {
        const vista v;
        if (v.quanti(colore_arco) > v.larghezza * v.altezza / 2 && archi++ == 0) v.fotografa("6201_arco");
      }
      // The fir comes round the curve: its picture is loaded and drawn ahead.
      if (!albero_visto && abete_in_vista()) albero_visto = true;
      if (albero_visto && fermo_davanti_albero == 0 && kmh() == 0) vista().fotografa("6201_abete");
    }
    if (!catena && nome_treno == "6201B") catena = true;
    if (nome_treno == "6201B") {
      // Ca' di Lupo's protecting signal closes in front of the train: the code drops to 75 after
      // its warning, and the dispatcher's message of the closing opens.
      if (km > 31.9 && codice_rs_visualizzato == 75) chiuso_a_75 = true;
      if (!messaggio_chiusura && messaggio_aperto_con("via impedita")) {
        messaggio_chiusura = true;
        vista().fotografa("6201b_segnale_chiuso");
      }
    }
  };
  g.guida();
  g.registro.ferma();

  // Snow from the start; the codes, the supply interruption and the arcs where the manual says.
  EXPECT_TRUE(vista_neve);
  EXPECT_TRUE(codice_120);
  EXPECT_TRUE(codice_soppresso_senza_freno);
  EXPECT_TRUE(voltmetro_a_zero);
  EXPECT_GT(archi, 0);
  // Stopped before the fir (the run would have ended on it), the 6201B from there 300 s later.
  EXPECT_TRUE(albero_visto);
  EXPECT_GT(fermo_davanti_albero, 10200);
  EXPECT_LT(fermo_davanti_albero, 10420);
  EXPECT_TRUE(catena);
  EXPECT_NEAR(ora_6201b - ora_fermo_albero, 300, 30);
  EXPECT_TRUE(chiuso_a_75);
  EXPECT_TRUE(messaggio_chiusura);
  const leggimi_valutazione::valutazione_letta v = g.registro.leggi();
  EXPECT_TRUE(v.disegnata);
  EXPECT_EQ(g.fermate, 9);
  leggimi_valutazione::stampa_valutazione(g.fermate, 9, v);
  // The change of cab: the key out, the pipe empty, the batteries on.
  EXPECT_EQ(chiave_banco, 0);
  EXPECT_LE(pressione_condotta, 0.2);
  EXPECT_NE(batterie_inserite, 0);
}

}  // namespace
}  // namespace vardomix::prova_leggimi_borgonuovo_roccalta_6201
