// Views of the installed lines as a driver sees them: the program runs an installed E.444R
// scenario with the train placed at a chosen metre, at midday unless the view names its time,
// and after a few frames the scene canvas is looked at: the sky shows over the hills above the
// tunnel mouths, no brown mountain stands on the plain by Vaiano, the new boards show their
// colours where they stand, the guard hut shows its wall, the roads and the railway under the
// bridges show their markings or their bare asphalt, their rails and no mast where they have no
// catenary; the ridge between two close tunnels fills the view from the gap with its wooded
// green, a road overpass's embankments fall away towards the edges of the view with the plain
// in front of them, and the guard hut past Prato Centrale shows its two bands. With
// VARDOMIX_VEDUTE set to a folder every view is also written there as a picture (<name>.bmp).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "platform/superficie.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "view/stato_view.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"

namespace vardomix::prova_vedute {
namespace {

// What a view must show: within a rectangle of the scene, how many pixels of a kind.
enum class tinta { nessuna, cielo, giallo, marrone, intonaco, segnaletica, asfalto, massicciata, grigio, blu,
                   bianco, intonaco_smorzato, garitta, terrapieno, verde };
struct veduta {
  const char* nome;
  const char* linea;
  const char* treno;
  double metro;  // where the train stands
  tinta cosa = tinta::nessuna;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int almeno = 0, al_piu = 1 << 30;
  int ora = 12 * 3600;  // the time of day, seconds
};

bool della_tinta(tinta t, uint32_t pixel) {
  const int r = (pixel >> 16) & 255, g = (pixel >> 8) & 255, b = pixel & 255;
  switch (t) {
    case tinta::cielo: return b > r + 40 && b > 150;
    case tinta::giallo: return r > 190 && g > 150 && b < 90;
    // The mountains' own earth colour, lit by day (the station buildings are brighter).
    case tinta::marrone: return r - g >= 15 && g - b >= 5 && r >= 90 && r <= 165 && b < 110;
    // A light warm wall (the guard hut), well above the ground's and the shadows' brightness.
    case tinta::intonaco: return r >= 150 && r >= g && g >= b && b >= 100;
    // The same wall below the full light of its base colour (212, 196, 164).
    case tinta::intonaco_smorzato: return r >= 150 && r <= 185 && r >= g && g >= b && b >= 100;
    // The hut's warm tone at any light, apart from the greyer platforms and the brown ballast.
    case tinta::garitta: return r >= 110 && r >= g && g >= b && r - b >= 25 && r - b <= 60 && r - g <= 25;
    // The white road markings, faded towards the asphalt with distance, and the asphalt.
    case tinta::segnaletica: return std::abs(r - g) <= 10 && std::abs(g - b) <= 10 && r > 140;
    case tinta::asfalto: return std::abs(r - g) <= 6 && b - g >= 0 && b - g <= 8 && r > 70 && r < 110;
    case tinta::massicciata: return r - b >= 10 && r - b <= 30 && r - g >= 3 && r - g <= 15 && r > 100 && r < 150;
    // Masts and other grey steel.
    case tinta::grigio: return std::abs(r - g) <= 10 && std::abs(g - b) <= 10 && r >= 60 && r <= 200;
    // The blue face of the boards, and white.
    case tinta::blu: return b > r + 60 && b > g + 30 && b > 100 && r < 80;
    case tinta::bianco: return r > 200 && g > 200 && b > 200;
    // The earth of an overpass's embankments: a dull olive brown, redder than the hills.
    case tinta::terrapieno: return r > g && r - g <= 12 && g - b >= 15 && r >= 60 && r <= 110;
    // The green of the woods and of the fields.
    case tinta::verde: return g > r + 10 && g > b + 15 && g >= 50 && g <= 140 && r < 110;
    case tinta::nessuna: return false;
  }
  return false;
}
class Vedute : public ::testing::TestWithParam<veduta> {
 protected:
  void SetUp() override {
    azzera_finestre_richieste();
    imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
      std::printf("finestra: %s\n", prompt.c_str());
      return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }

  // Runs the scenario with the train at the metre, at 12:00, and keeps the scene of the
  // fifth frame.
  void guarda(const veduta& v) {
    const std::string relativo = std::string("scenari/") + v.linea + "_" + v.treno + ".si3";
    tipo_scenario s;
    ASSERT_TRUE(leggi_file_scenario(cartella.nativo(relativo), s).letto);
    s.condizioni_iniziali.posizione_iniziale = v.metro;
    s.ore = v.ora / 3600;
    s.minuti = v.ora / 60 % 60;
    s.secondi = v.ora % 60;
    ASSERT_TRUE(scrivi_file_scenario(cartella.nativo(relativo), s));
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", std::string("\"") + v.linea + "\",\"" + v.treno + "\"\r\n"));
    static std::function<void(passo_corsa)> osserva;
    int quadri = 0;
    osserva = [&](passo_corsa p) {
      if (p == passo_corsa::disegno && ++quadri == 5) {
        scena = Superficie(Form1.Picture2.larghezza(), Form1.Picture2.altezza());
        std::copy(Form1.Picture2.dati(), Form1.Picture2.dati() + size_t(scena.larghezza()) * scena.altezza(), scena.dati());
        posizione = posizione_treno;
      }
      if (p == passo_corsa::attesa) {
        orologio_prova_avanza(100);
        if (quadri >= 5) {
          esci_scenario = 1;
          tipo_mezzo = "";
          richiesta_carica_scenario = 0;
        }
      }
      if (p == passo_corsa::pausa) {
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
      }
    };
    osservatore_corsa = [](passo_corsa p) { osserva(p); };
    // Each view as a fresh program: no fog left over from the view before.
    nebbia_residua = 0;
    distanza_nebbia = 0;
    Form_Load();
    osservatore_corsa = nullptr;
    ASSERT_FALSE(scena.vuota());
    if (const char* cartella_vedute = std::getenv("VARDOMIX_VEDUTE"))
      scena.salva_bmp(std::string(cartella_vedute) + "/" + v.nome + ".bmp");
  }

  CartellaProva cartella;
  Superficie scena;
  double posizione = 0;
};

TEST_P(Vedute, LaScenaMostraCioCheCiSta) {
  const veduta& v = GetParam();
  guarda(v);
  EXPECT_NEAR(posizione, v.metro, 5);
  if (v.cosa == tinta::nessuna) return;
  int n = 0;
  for (int y = v.y0; y < v.y1 && y < scena.altezza(); ++y)
    for (int x = v.x0; x < v.x1 && x < scena.larghezza(); ++x) n += della_tinta(v.cosa, scena.riga(y)[x]) ? 1 : 0;
  std::printf("%s: %d pixel\n", v.nome, n);
  EXPECT_GE(n, v.almeno);
  EXPECT_LE(n, v.al_piu);
}

const veduta vedute[] = {
    // The hill over the Gricigliana tunnel from the platform end at Carmignanello, and near its
    // mouth: sky over the middle of the view.
    {"carmignanello_galleria", "Prato_Vaiano", "544", 12150, tinta::cielo, 200, 10, 400, 40, 3000},
    {"carmignanello_galleria_vicina", "Prato_Vaiano", "544", 12300, tinta::cielo, 200, 5, 450, 25, 500},
    // Leaving Vaiano the hills of Sofignano are wooded, not a brown tent on the plain (the
    // brown insulators of the catenary are a few dozen pixels).
    {"vaiano_uscita", "Prato_Vaiano", "544", 8300, tinta::marrone, 380, 120, 600, 200, 0, 200},
    {"vaiano_sofignano", "Prato_Vaiano", "544", 8950, tinta::cielo, 0, 5, 600, 40, 4000},
    {"faggeto_vicina", "Borgonuovo_Roccalta", "6231", 16150, tinta::cielo, 0, 5, 600, 40, 2000},
    {"ca_di_lupo_vicina", "Borgonuovo_Roccalta", "6231", 21100, tinta::cielo, 0, 5, 600, 40, 2000},
    // The orientation board of Vaiano ("9" yellow) by the platform, the yellow stripe of the
    // board on the right-hand pole before Vaiano.
    {"tabelle_orientamento", "Prato_Vaiano", "544", 8330, tinta::giallo, 180, 140, 300, 200, 3},
    {"tavole_pali_vicine", "Prato_Vaiano", "544", 7280, tinta::giallo, 470, 100, 540, 230, 10},
    // Pictures to look at.
    {"colle", "Prato_Vaiano", "544", 5400},
    {"foresta", "Prato_Vaiano", "544", 13000},
    {"indicatori_velocita", "Prato_Vaiano", "544", 1880},
    {"neutro_binario_pari", "Prato_Vaiano", "544", 11120},
    {"vernio_scalo", "Prato_Vaiano", "544", 18836},
    {"vernio_testata", "Prato_Vaiano", "94541", 18450},
    {"molino", "Borgonuovo_Roccalta", "6231", 12750},
    {"molino_bivio", "Borgonuovo_Roccalta", "6231", 13450},
    {"rocca_vecchia", "Borgonuovo_Roccalta", "6231", 25650},
    {"molino_capo", "Borgonuovo_Roccalta", "6231", 12820},
    {"rocca_vecchia_capo", "Borgonuovo_Roccalta", "6231", 25720},
    {"cippo_rallentamento", "Borgonuovo_Roccalta", "6231", 23575},
    {"pieve_fermata", "Borgonuovo_Roccalta", "6231", 4798},
    {"archetti", "Borgonuovo_Roccalta", "6231", 23600},
    // The guard hut on the approach to Vaiano, 13 m ahead on the left, as the 544 meets it at
    // 7:53: its whitewashed wall, not a black block on the grass.
    {"garitta_vaiano", "Prato_Vaiano", "544", 7835, tinta::intonaco, 110, 200, 134, 224, 24 * 24 * 9 / 10, 1 << 30,
     7 * 3600 + 53 * 60 + 12},
    // Its light does not follow the day (it is lit as inside a tunnel), so it is set for the
    // hours the trains pass it, 7:11 to 10:18: at dawn (the ALe 642's 18560 at 6:55) and at
    // night the wall keeps that light, below its full base colour, which stood out 1.7 times as
    // bright as the scenery at dawn.
    {"garitta_vaiano_alba", "Prato_Vaiano", "18560", 7835, tinta::intonaco_smorzato, 110, 200, 134, 224,
     24 * 24 * 9 / 10, 1 << 30, 6 * 3600 + 55 * 60},
    {"garitta_vaiano_notte", "Prato_Vaiano", "544", 7835, tinta::intonaco_smorzato, 110, 200, 134, 224,
     24 * 24 * 9 / 10, 1 << 30, 22 * 3600},
    // The same hut from the ALe 642 at 7:12:44, 36 m before it: its two curved walls stand on
    // the ground, their arcs cut where they meet it, with nothing of them painted over the field
    // below the ground line at the hut's distance (they had hung on there, curved tails bending
    // off beside the track).
    {"garitta_lontana", "Prato_Vaiano", "18560", 7811, tinta::garitta, 225, 190, 445, 240, 60, 1 << 30,
     7 * 3600 + 12 * 60 + 44},
    {"garitta_lontana_sinistra_sotto_il_suolo", "Prato_Vaiano", "18560", 7811, tinta::garitta, 225, 248, 280, 287, 0,
     0, 7 * 3600 + 12 * 60 + 44},
    {"garitta_lontana_destra_sotto_il_suolo", "Prato_Vaiano", "18560", 7811, tinta::garitta, 385, 248, 445, 287, 0,
     0, 7 * 3600 + 12 * 60 + 44},
    // What passes under the bridges of the second line, seen from about 80 m before (the road
    // lies below the ground line, its markings are drawn from 14 to 180 m ahead): the roads
    // with markings show their white lines in the asphalt left of the track, the bare ones
    // only the asphalt.
    {"autostrada", "Borgonuovo_Roccalta", "6231", 1486, tinta::segnaletica, 10, 195, 150, 242, 300},
    {"variante_due_carreggiate", "Borgonuovo_Roccalta", "6231", 6084, tinta::segnaletica, 10, 195, 150, 242, 300},
    {"statale_tratteggiata", "Borgonuovo_Roccalta", "6231", 7883, tinta::segnaletica, 10, 195, 150, 242, 40},
    {"statale_continua", "Borgonuovo_Roccalta", "6231", 11483, tinta::segnaletica, 10, 195, 150, 242, 40},
    {"provinciale", "Borgonuovo_Roccalta", "6231", 15233, tinta::segnaletica, 10, 195, 150, 242, 40},
    {"strada_comunale", "Borgonuovo_Roccalta", "6231", 19983, tinta::asfalto, 10, 195, 150, 242, 300},
    {"strada_comunale_senza_segni", "Borgonuovo_Roccalta", "6231", 19983, tinta::segnaletica, 10, 195, 150, 242, 0, 5},
    {"strada_della_cava", "Borgonuovo_Roccalta", "6231", 28283, tinta::asfalto, 10, 195, 150, 242, 300},
    {"strada_della_cava_senza_segni", "Borgonuovo_Roccalta", "6231", 28283, tinta::segnaletica, 10, 195, 150, 242, 0, 5},
    // The railway of Valdicella, one track without catenary, 100 m ahead: its ballast and
    // rails across the plain, and no mast standing over them.
    {"ferrovia_senza_catenaria", "Borgonuovo_Roccalta", "6231", 3370, tinta::massicciata, 10, 205, 150, 226, 280},
    {"ferrovia_senza_catenaria_pali", "Borgonuovo_Roccalta", "6231", 3370, tinta::grigio, 10, 198, 150, 219, 0, 0},
    // After Poggio Alto, over the other track, the plain lower-pantograph board: blue, no bar
    // (the horizontal bar's board before the neutral section after Ca' di Lupo is the view
    // "archetti").
    {"archetti_senza_barre", "Borgonuovo_Roccalta", "6231", 31275, tinta::blu, 380, 75, 430, 115, 100},
    {"archetti_senza_barre_bianco", "Borgonuovo_Roccalta", "6231", 31275, tinta::bianco, 380, 75, 430, 115, 0, 0},
    // Roccalta Scalo, the train on its second track: the name boards placed from the station
    // end, the first 80 m ahead on the left; the entrance, the stop under the departure
    // signals, and, 85 m past the end, the spans joining the station's wires to the double
    // track (150 m past the end, and over the train 50 m past it). Then Roccalta, the terminus
    // of layout 760 entered on its second track, and its shed; Rocca Vecchia's crossing loop.
    {"roccalta_scalo_cartelli", "Borgonuovo_Roccalta", "6231", 35370, tinta::blu, 170, 170, 290, 200, 400},
    {"roccalta_scalo_ingresso", "Borgonuovo_Roccalta", "6231", 34900},
    {"roccalta_scalo_fermata", "Borgonuovo_Roccalta", "6231", 35586},
    {"roccalta_scalo_raccordo", "Borgonuovo_Roccalta", "6231", 35785},
    {"roccalta_ingresso", "Borgonuovo_Roccalta", "6231", 36800},
    {"roccalta_testata", "Borgonuovo_Roccalta", "6231", 37300},
    {"rocca_vecchia_incrocio", "Borgonuovo_Roccalta", "6231", 26000},
    // In the 100 m between the Sofignano and Cerreto tunnels (km 71.020, the 544 at 7:56) the
    // ridge over the gap stands 62 m high 30 m past Cerreto's mouth: its portal face and its two
    // flanks fill the whole view above the track, with no sky, wooded as the hills of Sofignano
    // (a flat earth-brown block before the line gave Cerreto their colours).
    {"crinale_cerreto", "Prato_Vaiano", "544", 10630, tinta::verde, 0, 5, 600, 150, 70000, 1 << 30,
     7 * 3600 + 56 * 60},
    {"crinale_cerreto_marrone", "Prato_Vaiano", "544", 10630, tinta::marrone, 0, 5, 600, 150, 0, 500,
     7 * 3600 + 56 * 60},
    {"crinale_cerreto_cielo", "Prato_Vaiano", "544", 10630, tinta::cielo, 0, 5, 600, 150, 0, 0, 7 * 3600 + 56 * 60},
    // The overpass of the regional road (km 65.145), from the TAF at 7:33. The road comes down
    // to the plain on its embankments, whose tops fall away from the portal: 105 m before (km
    // 65.250), the hills beyond show over them at both edges of the view where flat-topped ones
    // stood level with the portal, and the plain's green lies in front of them; 55 m before they
    // still reach from the portal to both edges.
    {"cavalcavia_terrapieno_scende_sinistro", "Prato_Vaiano", "4212", 16400, tinta::terrapieno, 0, 158, 40, 168, 0,
     20, 7 * 3600 + 33 * 60},
    {"cavalcavia_terrapieno_scende_destro", "Prato_Vaiano", "4212", 16400, tinta::terrapieno, 565, 158, 600, 166, 0,
     20, 7 * 3600 + 33 * 60},
    {"cavalcavia_terrapieno_sotto_le_colline", "Prato_Vaiano", "4212", 16400, tinta::terrapieno, 0, 175, 600, 212,
     17000, 1 << 30, 7 * 3600 + 33 * 60},
    {"cavalcavia_pianura_davanti", "Prato_Vaiano", "4212", 16400, tinta::verde, 0, 220, 600, 240, 9000, 1 << 30,
     7 * 3600 + 33 * 60},
    {"cavalcavia_terrapieno_sinistro", "Prato_Vaiano", "4212", 16450, tinta::terrapieno, 0, 140, 60, 230, 5000, 1 << 30,
     7 * 3600 + 33 * 60},
    {"cavalcavia_terrapieno_destro", "Prato_Vaiano", "4212", 16450, tinta::terrapieno, 540, 140, 600, 230, 5000, 1 << 30,
     7 * 3600 + 33 * 60},
    // The guard hut past the end of Prato Centrale, 28 m ahead of the TAF at 7:13: its two
    // bands, a curved strip on each side of the track.
    {"garitta_prato_sinistra", "Prato_Vaiano", "4212", 820, tinta::garitta, 200, 180, 245, 250, 250, 1 << 30,
     7 * 3600 + 13 * 60},
    {"garitta_prato_destra", "Prato_Vaiano", "4212", 820, tinta::garitta, 440, 180, 485, 250, 550, 1 << 30,
     7 * 3600 + 13 * 60},
};
INSTANTIATE_TEST_SUITE_P(Linee, Vedute, ::testing::ValuesIn(vedute),
                         [](const ::testing::TestParamInfo<veduta>& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace vardomix::prova_vedute
