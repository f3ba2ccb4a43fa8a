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

constexpr tasto_guida ESC{27, 0};              // closes the document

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

bool documento_aperto_con(const char* testo) { return Form1.Text1.Visible() && Form1.Text1.Text().find(testo) != std::string::npos; }
bool messaggio_aperto_con(const char* testo) {
  return Form1.RichTextBox2.Visible() && Form1.RichTextBox2.Text().find(testo) != std::string::npos;
}
namespace b = lettore_banco::e444r_banco;
double voltmetro_linea() { return b::voltmetro_linea(); }        // LINEA kV, V
double voltmetro_batterie() { return b::voltmetro_batterie(); }  // the battery voltmeter, V
double manometro_serbatoi() { return b::serbatoi(); }            // SERB., bar
// The FRENO MODERABILE handle at release, on its quadrant.
bool leva_moderabile_sfrenata() { return lettore_banco::al_segno(b::freno_moderabile(), 0, lettore_banco::e444r_quadrante_freno_moderabile); }

TEST_F(Leggimi6201, DaBorgonuovoInCatenaFinoAlCambioDiBancoARoccalta) {
  prepara("\"Borgonuovo_Roccalta\",\"6201\"\r\n");
  autista_seconda_linea g;
  g.ora_fine = hms(7, 40, 0);
  // This drive's driver looks again 2 s after a touch of the valve, as on the first line.
  g.attesa_tocco = 2;
  lettore_banco::tasto_mano& W = tasto(TASTO_W);

  // What the driver has seen, checked where the manual names it.
  bool vista_neve = false, codice_120 = false, codice_soppresso_senza_freno = false, voltmetro_a_zero = false;
  int archi = 0;
  bool albero_visto = false, catena = false, chiuso_a_75 = false, messaggio_chiusura = false;
  double fermo_davanti_albero = 0, ora_fermo_albero = 0, ora_6201b = 0;

  // --- the cold locomotive -----------------------------------------------------------------
  g.avvio_da_freddo();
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
  g.righe(true);
  g.partenza_consentita("Borgonuovo Scalo");
  g.avvio(false);

  // --- Pieve Sant'Andrea: the message, then the order handed over -----------------------------
  g.frenata_leggera("Pieve Sant'Andrea", 16.500, 17.248, 1);
  g.nota("messaggio del DCO", [] { return messaggio_aperto_con("prescrizione"); });
  g.nota("prescrizione consegnata", [] { return documento_aperto_con("PRESCRIZIONE DI MOVIMENTO"); }, [] {
    EXPECT_NE(Form1.Text1.Text().find("marciare a vista"), std::string::npos);
  });
  g.aggiungi("letta: Esc", [] { return true; }, [] { colpo(ESC); });
  g.partenza_consentita("Pieve Sant'Andrea");
  g.avvio(true);
  // The imposed 120 (RIC acknowledged as always), PRE at the NC board, the drop to no code.
  g.prericonoscimento(19.150);

  // --- Castagneto, the iced wire, the fallen fir -------------------------------------------------
  g.frenata_leggera("Castagneto", 20.945, 21.698, 2);
  g.partenza_consentita("Castagneto");
  // Below the order's 30 from the start: its stretch begins 100 m on.
  g.nota("sotto 30 dalla partenza", [] { return true; }, [&g] { g.tetto = 30; });
  g.avvio(true, nullptr, true);
  g.aggiungi("l'abete oltre la curva: F1 ed E", [&albero_visto] { return albero_visto && progressiva_mostrata() > 22.6; }, [&g] {
    g.lento = false;
    g.tieni_sotto = false;
    colpo(TASTO_F1);
    g.valvola(4.6);
  });
  g.nota("fermo davanti all'abete", [] { return fermo_letto(); }, [&] {
    fermo_davanti_albero = posizione_treno;
    ora_fermo_albero = adesso();
    g.valvola(4.5);
  });
  // The chained 6201B: the same place, five minutes later, the straight-air brake on.
  g.nota("6201B caricato", [&catena] { return catena; }, [&] {
    ora_6201b = adesso();
    g.in_attesa = false;
  });
  g.aggiungi("W tenuto", [] { return true; }, [&W] { W.premi(); });
  g.aggiungi({{"moderabile sfrenato", [] { return leva_moderabile_sfrenata(); }, [&W] { W.lascia_alla_lettura(); }, true}});
  g.aggiungi("D: rubinetto in marcia", [] { return true; }, [&g] { g.valvola(5.1); });
  // Still at sight, below 30 km/h, up to Molino del Sasso.
  g.avvio(false, nullptr, true);

  // --- 6201B: Molino del Sasso, Faggeto, the closed signal of Ca' di Lupo --------------------------
  // In at the 30 of the order, walking on past the stop-distance row, the application once
  // the needle comes within 10 km/h of the table.
  g.frenata_leggera("Molino del Sasso", 0, 25.848, 3);
  g.partenza_consentita("Molino del Sasso");
  g.avvio(true);
  // Faggeto, in the tunnel, braked for 50 m earlier than in the 6231: from 29.370 a driver who
  // answers 2 s late can run past it.
  g.frenata_leggera("Faggeto", 29.320, 30.148, 4);
  g.partenza_consentita("Faggeto");
  g.avvio(true);
  g.aggiungi("75 dopo l'avviso di Ca' di Lupo: F1 ed E", [] { return progressiva_mostrata() > 31.9 && codice_rs_visualizzato == 75; },
             [&] {
               chiuso_a_75 = true;
               g.lento = false;
               g.tieni_sotto = false;
               colpo(TASTO_F1);
               g.valvola(4.6);
             });
  g.aggiungi("sotto i 30: E a 4,8", [] { return tachimetro_letto() < 30; }, [&g] { g.valvola(4.8); });
  g.nota("fermo davanti al segnale chiuso", [] { return fermo_letto(); }, [&g] { g.valvola(4.5); });
  g.nota("messaggio della chiusura", [] { return messaggio_aperto_con("via impedita"); }, [&] {
    messaggio_chiusura = true;
    vista().fotografa("6201b_segnale_chiuso");
  });
  g.sotto_da(32.000, 30);
  g.avvio(true, nullptr, true);
  // Past the signal with the whole train, below 60 to Ca' di Lupo, braked for from 33.800 (500 m
  // out: at 60 the table is met early, with room to ease in the last 100 m).
  g.sotto_da(32.950, 60);

  // --- Ca' di Lupo to Roccalta, as the 6231 ------------------------------------------------------
  const struct {
    const char* nome;
    double km, punto;
  } fermate[] = {{"Ca' di Lupo", 33.800, 34.298}, {"Rocca Vecchia", 0, 38.736}, {"Poggio Alto", 41.990, 43.275},
                 {"Roccalta Scalo", 0, 47.986}, {"Roccalta", 0, 49.830}};
  for (int s = 0; s < 5; ++s) {
    if (s == 1) {
      g.sotto_da(35.000, 60);
      g.tratto_neutro(36.110, 36.500);
      g.prericonoscimento(36.950);
    }
    if (s == 2) g.freno_in_discesa(40.600, 41.300, 90);
    if (s == 3) g.prericonoscimento(46.050);
    if (s == 4) g.prericonoscimento(48.650);
    // Poggio Alto is braked for down the 8 per mille fall: there the last 100 m 2 km/h under
    // the table.
    g.frenata_leggera(fermate[s].nome, fermate[s].km, fermate[s].punto, s + 5, s == 4, s == 2 ? 2 : 1);
    if (s < 4) {
      g.partenza_consentita(fermate[s].nome);
      if (s == 1)
        g.avvio(true, [] { return velocita_ammessa_mostrata() > 60; });
      else if (s == 3)
        g.avvio(true, [] { return progressiva_mostrata() >= 48.250; });
      else
        g.avvio(true);
    }
  }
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
      if (!albero_visto && km > 22.6)
        for (int k = 1; k <= 20; ++k) albero_visto = albero_visto || immagini_attive[size_t(k)] != 0;
      if (albero_visto && fermo_davanti_albero == 0 && kmh() == 0) vista().fotografa("6201_abete");
    }
    if (!catena && nome_treno == "6201B") catena = true;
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
