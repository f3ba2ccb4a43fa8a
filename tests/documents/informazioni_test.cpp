// The information rows over the scene and the stop and departure panel: which rows a frame
// writes, in which boxes and with which texts, on the small test line; and the texts really
// reaching the scene canvas only inside their boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/documenti.h"
#include "documents/informazioni.h"
#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/fermate.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "tests/support/programma_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/colori_scena_nomi.h"

namespace vardomix::prova_informazioni {
namespace {

constexpr int32_t sv = 30;  // a view offset, so that every box must follow it

class Informazioni : public ProvaProgramma {
 protected:
  void SetUp() override {
    prepara_finestre();
    carica_linea_prova();
    for (int32_t* s : {&mostra_fotogrammi, &mostra_penalita, &mostra_pendenza, &mostra_velocita_ammessa,
                       &mostra_velocita_linea, &mostra_progressiva})
      *s = 0;
    funzioni_diagnostiche = {};
    scostamento_vista = sv;
    metti_treno(1000);
  }
  void TearDown() override {
    scostamento_vista = 0;
    rilascia_finestre();
  }
  static void metti_treno(double p) {
    posizione_treno = p;
    posizione_treno_intera = static_cast<int32_t>(Int(p));
  }
  static std::string ultima(const std::string& t, size_t n) { return t.size() < n ? t : t.substr(t.size() - n); }
};

TEST_F(Informazioni, NienteAccesoNessunaRiga) {
  EXPECT_TRUE(righe_informazioni().empty());
  // Both hidden options at once never hold; element 0 wins.
  funzioni_diagnostiche[0] = -1;
  funzioni_diagnostiche[1] = -1;
  const auto r = righe_informazioni();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].testo, "  Non ci sono treni avanti ");
}

TEST_F(Informazioni, SoloProgressivaUnaRigaNelSuoPosto) {
  mostra_progressiva = 1;
  scenario.progressive = {};
  scenario.progressive[0].valore = 12345 - 1000;  // chainage = metre + 11,345
  const auto r = righe_informazioni();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].riquadro.Left, 12);
  EXPECT_EQ(r[0].riquadro.Right, 182);
  EXPECT_EQ(r[0].riquadro.Top, sv + 140);
  EXPECT_EQ(r[0].riquadro.Bottom, sv + 160);
  EXPECT_EQ(r[0].formato, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
  EXPECT_EQ(r[0].testo, "  " + testi(124) + "   12.345");
  EXPECT_FALSE(testi(124).empty());

  // On the canvas: information-coloured pixels only in that row's band.
  PictureBox& tela = Form1.Picture2;
  tela.ridimensiona(600, 330);
  tela.riempi(RGB(0, 0, 0));
  colore_informazioni_scritta = RGB(255, 255, 0);
  scrivi_informazioni();
  int dentro = 0, fuori = 0;
  for (int y = 0; y < tela.altezza(); ++y)
    for (int x = 0; x < tela.larghezza(); ++x)
      if (GetPixel(&tela, x, y) == RGB(255, 255, 0)) (y >= sv + 140 && y < sv + 160 ? dentro : fuori)++;
  EXPECT_GT(dentro, 50);
  EXPECT_EQ(fuori, 0);
}

TEST_F(Informazioni, ProgressivaInChilometriEMetri) {
  const struct {
    int32_t metri;
    const char* testo;
  } casi[] = {{999, "0.999"}, {1000, "1.000"}, {12005, "12.005"}, {12345, "12.345"}, {7, "0.007"}, {0, "0.000"}};
  for (const auto& c : casi) EXPECT_EQ(testo_progressiva(c.metri), c.testo) << c.metri;
}

TEST_F(Informazioni, PendenzaInPiano_InSalita_InDiscesa_AlCambio) {
  mostra_pendenza = 1;
  corda_direzione_vista = 10;
  const struct {
    uint8_t prima, dopo;  // sections 20 and 21
    double posizione;
    const char* fine;
    int32_t mostrata;
  } casi[] = {
      {100, 100, 1000, "    0", 0},
      {95, 95, 1000, "  - 5", 5},
      {108, 108, 1000, "    8", -8},
      // Past the change at 1,025 m: i0 = 21, i1 = 20, a = 6, w = 7: −(7·0 + 6·10)/13 → −5.
      {100, 110, 1030, "    5", -5},
  };
  for (const auto& c : casi) {
    for (auto& s : segmenti_linea) s.pendenza = c.prima;
    for (size_t i = 21; i < segmenti_linea.size(); ++i) segmenti_linea[i].pendenza = c.dopo;
    metti_treno(c.posizione);
    const auto r = righe_informazioni();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].riquadro.Top, sv + 80);
    EXPECT_EQ(r[0].testo, "  " + testi(162) + c.fine) << int(c.prima) << " " << int(c.dopo);
    EXPECT_EQ(pendenza_mostrata, c.mostrata);
  }
}

TEST_F(Informazioni, ContatoriVelocitaEFotogrammi) {
  mostra_fotogrammi = 1;
  mostra_penalita = 1;
  mostra_velocita_ammessa = 1;
  mostra_velocita_linea = 1;
  fotogrammi_al_secondo = 57;
  penalita_servizio = 3.9;
  errori_conduzione = 0;
  punti_penalita = 12.5;
  velocita_ammessa = 100;
  velocita_linea = 0;
  const auto r = righe_informazioni();
  ASSERT_EQ(r.size(), 6u);
  const std::vector<std::pair<int, std::string>> attese = {
      {114, "57"}, {116, "3"}, {118, "0"}, {160, "12"}, {120, "100"}, {122, "60"}};
  const int righe_k[] = {0, 1, 2, 3, 5, 6};
  for (size_t i = 0; i < attese.size(); ++i) {
    EXPECT_EQ(r[i].riquadro.Top, sv + 20 * righe_k[i]);
    EXPECT_EQ(r[i].testo, "  " + testi(attese[i].first) + "   " + attese[i].second);
    EXPECT_FALSE(testi(attese[i].first).empty()) << attese[i].first;
  }
  // The line speed 1,000 m ahead (2,000 m) lies in the 60 km/h stretch.
  EXPECT_EQ(velocita_linea, 60);
}

TEST_F(Informazioni, NonaRigaNascosta) {
  const struct {
    int opzione;
    double avanti_o_pressione;
    const char* fine;
  } casi[] = {
      {0, 0, "  Non ci sono treni avanti "},
      {0, 1000 + 843.7, "  Distanza del treno avanti  843"},
      {1, 0, "  Pressione serbatoio primo alzamento 0.0"},
      {1, 5.99, "  Pressione serbatoio primo alzamento 5.9"},
      {1, 5.37, "  Pressione serbatoio primo alzamento 5.3"},
  };
  for (const auto& c : casi) {
    funzioni_diagnostiche = {};
    funzioni_diagnostiche[static_cast<size_t>(c.opzione)] = -1;
    if (c.opzione == 0)
      posizione_treno_avanti = c.avanti_o_pressione;
    else
      pressione_primo_alzamento = c.avanti_o_pressione;
    const auto r = righe_informazioni();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].riquadro.Top, sv + 160);
    EXPECT_EQ(r[0].testo, c.fine);
  }
  posizione_treno_avanti = 0;
}

// --- the stop and departure panel --------------------------------------------------------------

class PannelloFermata : public Informazioni {
 protected:
  void SetUp() override {
    Informazioni::SetUp();
    Form1.visualizza_info_fermata_partenza.Checked(true);
    scenario.modo_fermate = 0;
    orologio_prova_imposta(0, 8 * 3600.0);
  }
  static std::vector<std::string> testi_pannello() {
    scrivi_informazioni_fermata_partenza();  // computes the distance first, as the frame does
    mt_calcola_d_punto_fermata_stazione();
    std::vector<std::string> t;
    for (const auto& r : righe_fermata_partenza()) t.push_back(r.testo);
    return t;
  }
  static void in_stazione(int32_t s, double p) {
    stazione_corrente = s;
    metti_treno(p);
  }
};

TEST_F(PannelloFermata, AvvicinamentoDistanzaAlPuntoDiFermata) {
  in_stazione(2, 3600);  // stopping point min(3,900 − 64, 3,700 + 75) = 3,775
  velocita_treno = 8;
  mostra_distanza_fermata = 1;
  fermata_effettuata = 0;
  scrivi_informazioni_fermata_partenza();
  EXPECT_EQ(distanza_punto_fermata, 175);
  const auto r = righe_fermata_partenza();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].testo, testi(140) + "  175");
  EXPECT_EQ(r[0].riquadro.Left, 400);
  EXPECT_EQ(r[0].riquadro.Right, 600);
  EXPECT_EQ(r[0].riquadro.Top, sv + 21);
  EXPECT_EQ(r[0].riquadro.Bottom, sv + 41);
  EXPECT_EQ(r[0].formato, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_CENTER);

  // Without the menu's check mark, or with stops not served, nothing.
  Form1.visualizza_info_fermata_partenza.Checked(false);
  EXPECT_TRUE(righe_fermata_partenza().empty());
  Form1.visualizza_info_fermata_partenza.Checked(true);
  scenario.modo_fermate = 2;
  EXPECT_TRUE(righe_fermata_partenza().empty());
  scenario.modo_fermate = 0;
  // Away from any stopping point.
  in_stazione(0, 1000);
  scrivi_informazioni_fermata_partenza();
  EXPECT_TRUE(righe_fermata_partenza().empty());
}

TEST_F(PannelloFermata, AttesaPoiPartenza) {
  in_stazione(1, 600);
  velocita_treno = 0;
  mostra_distanza_fermata = 1;
  stato_prova_freno = 0;
  prova_freno_eseguita = 0;
  fermata_effettuata = 1;
  partenza_libera = 0;
  salita_completata = 1;
  // Waiting: the departure station clears the distance line; only text 188.
  EXPECT_EQ(testi_pannello(), std::vector<std::string>{testi(188)});
  EXPECT_EQ(mostra_distanza_fermata, 0);

  // Departure free: text 138 blinks while standing (on when Int(6 t) mod 12 > 6), steady moving.
  partenza_libera = 1;
  orologio_prova_imposta(0, 8 * 3600.0 + 1.25);  // Int(6 t) mod 12 = 7
  EXPECT_EQ(testi_pannello(), std::vector<std::string>{testi(138)});
  const auto r = righe_fermata_partenza();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].riquadro.Top, sv + 1);
  EXPECT_EQ(r[0].riquadro.Bottom, sv + 42);
  orologio_prova_imposta(0, 8 * 3600.0 + 1.0);  // 6: off
  EXPECT_TRUE(testi_pannello().empty());
  velocita_treno = 0.5;
  EXPECT_EQ(testi_pannello(), std::vector<std::string>{testi(138)});
}

TEST_F(PannelloFermata, UltimaStazioneSenzaMessaggioDiPartenza) {
  in_stazione(2, 3700);
  velocita_treno = 1;
  mostra_distanza_fermata = 0;
  stato_prova_freno = 0;
  fermata_effettuata = 1;
  partenza_libera = 1;
  salita_completata = 1;
  EXPECT_TRUE(testi_pannello().empty());
  // The last record of the table has no record after it to look at.
  stazione_corrente = numero_stazioni_scenario - 1;
  righe_fermata_partenza();
}

TEST_F(PannelloFermata, ProvaDelFrenoPassoPerPasso) {
  in_stazione(1, 600);
  velocita_treno = 0;
  mostra_distanza_fermata = 0;
  fermata_effettuata = 1;
  partenza_libera = 0;
  salita_completata = 1;
  prova_freno_eseguita = 0;
  // Waiting for the test to begin, none completed before: the stop panel (text 188).
  stato_prova_freno = 1;
  EXPECT_EQ(testi_pannello(), std::vector<std::string>{testi(188)});
  const struct {
    int32_t stato;
    std::vector<int> voci;
  } passi[] = {{2, {170, 166}}, {3, {170, 164}}, {4, {170, 166}}};
  for (const auto& p : passi) {
    stato_prova_freno = p.stato;
    std::vector<std::string> attese;
    for (int v : p.voci) attese.push_back(testi(v));
    EXPECT_EQ(testi_pannello(), attese) << p.stato;
  }
  // Completed, the departure not yet free: text 168; a test due again after one: nothing.
  stato_prova_freno = 0;
  prova_freno_eseguita = 1;
  EXPECT_EQ(testi_pannello(), std::vector<std::string>{testi(168)});
  stato_prova_freno = 1;
  EXPECT_TRUE(testi_pannello().empty());
  for (int v : {164, 166, 168, 170, 188, 138, 140}) EXPECT_FALSE(testi(v).empty()) << v;
}

}  // namespace
}  // namespace vardomix::prova_informazioni
