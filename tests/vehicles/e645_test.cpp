// The E.645 on the E.646's code: its traction circuit and effort with its own gear and record,
// the adhesion limit and the field-weakening rule of its own, its sound set and motor whine,
// its desk pictures and further-controls panel. The fixtures copy the E.646's installed files
// under the E.645's folder and names, so that any difference comes from the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "tests/sound/supporto_suono.h"
#include "tests/support/cartella_prova.h"
#include "tests/vehicles/e646_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e645/banco_e645.h"
#include "vehicles/e645/stato_e645.h"
#include "vehicles/e645/suoni_e645.h"
#include "vehicles/e645/trazione_e645.h"
#include "vehicles/e646/aderenza_e646.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/pannello_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"
#include "vehicles/e646/tastiera_e646.h"
#include "frame/tasti.h"
#include "vehicles/e646/trazione_e646.h"

namespace vardomix::prova_e645 {
namespace {

// Copies every "646_…" file of 646/<sotto> into 645/<sotto> as "645_…"; with `togli` the
// E.646's folder is removed afterwards, so that nothing can be read from it.
void copia_come_645(const CartellaProva& c, const std::string& sotto, bool togli) {
  namespace fs = std::filesystem;
  const fs::path da = c.nativo("646/" + sotto), a = c.nativo("645/" + sotto);
  fs::create_directories(a);
  for (const auto& e : fs::directory_iterator(da)) {
    const std::string nome = e.path().filename().string();
    if (nome.rfind("646_", 0) == 0) fs::copy_file(e.path(), a / ("645_" + nome.substr(4)), fs::copy_options::overwrite_existing);
  }
  if (togli) c.rimuovi("646/" + sotto);
}

// --- traction and motion --------------------------------------------------------------------

using namespace prova_e646;

int32_t aggruppamento_di(int32_t t) { return t > 52 ? 3 : t > 43 ? 2 : t > 32 ? 1 : 0; }

// One frame of a circuit at the notch, speed and line voltage, the grouping already in force.
double corrente(void (*circuito)(), int32_t t, double v, double volt) {
  tacca = t;
  aggruppamento_motori = aggruppamento_motori_richiesto = aggruppamento_di(t);
  transizione_aggruppamento = 0;
  cem_in_movimento = 0;
  motori_esclusi = 0;
  indebolimento_campo = 0;
  trazione_esclusa = 0;
  blocco_trazione_condotta = 0;
  ir_chiuso = 1;
  senso_marcia = 1;
  velocita_treno = v;
  tensione_linea = volt;
  passo_tempo = 0.05;
  circuito();
  return corrente_motori;
}

// The E.645 draws at a speed the current the E.646 draws at that speed times the gear ratio;
// at standstill both draw the same; the circuit keeps its values in the E.645's record and
// leaves the E.646's alone.
TEST(E645Trazione, CorrenteConIlRapportoDiTrasmissioneDellE645) {
  prepara();
  tipo_mezzo = "645";
  const double r = fattore_trasmissione_e645 / fattore_trasmissione_e646;
  EXPECT_NEAR(r, 1.2648809523809523, 1e-15);
  struct caso {
    int32_t tacca;
    double v, volt;
  } casi[] = {{20, 5, 3000}, {32, 12, 3400}, {40, 15, 3000}, {50, 20, 2800}, {60, 30, 3600}, {58, 25, 1800}};
  for (const caso& c : casi) {
    const double e646_alla_stessa = corrente(&e646_trazione, c.tacca, c.v, c.volt);
    const double e646_piu_veloce = corrente(&e646_trazione, c.tacca, c.v * r, c.volt);
    e646.trazione.tacca_reostato = -7;
    const double i645 = corrente(&e645_trazione, c.tacca, c.v, c.volt);
    EXPECT_NEAR(i645, e646_piu_veloce, 1e-9 * std::abs(i645) + 1e-9) << c.tacca << " " << c.v;
    EXPECT_LT(i645, e646_alla_stessa) << c.tacca << " " << c.v;
    EXPECT_EQ(e645.trazione.tacca_reostato, c.tacca);
    EXPECT_EQ(e646.trazione.tacca_reostato, -7);
    EXPECT_DOUBLE_EQ(corrente(&e645_trazione, c.tacca, 0, c.volt), corrente(&e646_trazione, c.tacca, 0, c.volt));
  }
}

// The motion step takes the running locomotive's gear: the same current gives the E.645 an
// effort larger by the gear ratio.
TEST(E645Moto, SforzoConIlRapportoDiTrasmissione) {
  struct caso {
    double corrente;
    int32_t indebolimento;
  } casi[] = {{300, 0}, {250, 2}, {120, 5}};
  for (const caso& c : casi) {
    double sforzo[2];
    for (int i = 0; i < 2; ++i) {
      prepara();
      tipo_mezzo = i == 0 ? "646" : "645";
      senso_marcia = 1;
      velocita_treno = 10;
      corrente_motori = c.corrente;
      indebolimento_campo = c.indebolimento;
      passo_tempo = 0.05;
      e646_moto();
      sforzo[i] = forza_trazione;
    }
    const double base = std::pow(c.corrente, 1.3) * 62 * (1 - c.indebolimento / 14.0);
    EXPECT_NEAR(sforzo[0], base * fattore_trasmissione_e646, 1e-6) << c.corrente;
    EXPECT_NEAR(sforzo[1], base * fattore_trasmissione_e645, 1e-6) << c.corrente;
  }
}

// The E.645's adhesion limit is the E.646's × 112/110, with sand and with a group cut out too.
TEST(E645Aderenza, LimiteDellE646PerCentododiciSuCentodieci) {
  struct caso {
    bool sabbia;
    int32_t esclusi, aggruppamento;
    double e646;
  } casi[] = {{false, 0, 0, 300000}, {true, 0, 0, 375000}, {false, 2, 1, 150000}, {false, 3, 2, 225000}};
  for (const caso& c : casi) {
    for (const char* mezzo : {"646", "645"}) {
      prepara();
      tipo_mezzo = mezzo;
      const size_t sezione = static_cast<size_t>(std::lround(posizione_treno_intera / 50.0));
      segmenti_linea[sezione].aderenza = 100;
      forza_frenante = 0;
      forza_trazione = 0;
      tempo_aderenza_aggiuntiva = 0;
      riserva_sabbia = 100;
      passo_tempo = 0.05;
      motori_esclusi = c.esclusi;
      aggruppamento_motori = c.aggruppamento;
      sabbiere = 0;
      ora_simulata = 1000;
      e646_aderenza();
      if (c.sabbia) {
        sabbiere = 1;
        ora_simulata = 1001.5;
        e646_aderenza();
      }
      const double atteso = tipo_mezzo == "645" ? c.e646 * 112 / 110 : c.e646;
      EXPECT_NEAR(limite_aderenza, atteso, 1e-6) << mezzo << " " << c.sabbia << " " << c.esclusi;
    }
  }
}

// In the same state (field weakening below 3, main reservoir above 5.5 bar, no brake-pipe
// lock-out, breaker closed) a step up at notch 60, or at 52 with a group cut out, is refused on
// the E.645 and granted on the E.646; at 52 and at 43 with a group cut out both take it.
TEST(E645Indebolimento, PassoSopraLaTacca52ONegatoSoloSullE645) {
  struct caso {
    int32_t tacca, esclusi;
    bool e646, e645;
  } casi[] = {{60, 0, true, false}, {52, 1, true, false}, {52, 0, true, true}, {43, 1, true, true}, {32, 0, true, true}};
  for (const caso& c : casi) {
    for (const char* mezzo : {"646", "645"}) {
      prepara();
      tipo_mezzo = mezzo;
      leva_roncola = e646_frazione_tacca(c.tacca);
      tacca = tacca_roncola = c.tacca;
      motori_esclusi = c.esclusi;
      indebolimento_campo = 2;
      pressione_serbatoi_principali = 8.0;
      blocco_trazione_condotta = 0;
      ir_chiuso = 1;
      leva_indebolimento_campi = 14;
      aumento_indebolimento_richiesto = 0;
      passo_tempo = 0.05;
      e646_leve();
      const bool atteso = tipo_mezzo == "645" ? c.e645 : c.e646;
      EXPECT_EQ(indebolimento_campo, atteso ? 3 : 2) << mezzo << " tacca " << c.tacca << " esclusi " << c.esclusi;
      EXPECT_EQ(aumento_indebolimento_richiesto, 2) << mezzo;
      leva_indebolimento_campi = 0;
    }
  }
}

// --- sounds ---------------------------------------------------------------------------------

using prova::ProvaSuono;

class SuoniE645 : public ProvaSuono {
 protected:
  void TearDown() override {
    for (ControlloTimer* t : {&Form2.Timer_vm1, &Form2.Timer_vm2, &Form2.Timer_compressori11, &Form2.Timer_compressori12,
                              &Form2.Timer_compressori21, &Form2.Timer_compressori22})
      t->Enabled(false);
    ProvaSuono::TearDown();
  }
  // Everything a loader leaves: every slot's bytes, the spliced pieces and the derived values.
  static std::map<std::string, std::vector<uint8_t>> impronta() {
    std::map<std::string, std::vector<uint8_t>> m;
    for (const voce_slot_suono& v : slot_suoni())
      if (*v.slot) m[v.nome] = leggi_tutto(*v.slot);
    const std::pair<const char*, const std::vector<uint8_t>*> pezzi[] = {
        {"vm_inizio", &campioni_vm_inizio}, {"vm_centro", &campioni_vm_centro},
        {"c1_inizio", &campioni_compressore_1_inizio}, {"c2_centro", &campioni_compressore_2_centro},
        {"gall_i", &campioni_galleria_i}, {"gall_iv", &campioni_galleria_iv}, {"gall", &campioni_galleria},
        {"fischio_fine", &campioni_fischio_fine}, {"tromba_centro", &campioni_tromba_centro},
        {"pa_inizio", &campioni_compressore_pa_inizio}};
    for (const auto& [n, p] : pezzi) m[std::string("pezzo ") + n] = *p;
    const double derivati[] = {double(byte_suono_motori), double(blocco_suono_motori), double(frequenza_motori),
                               double(campioni_motori.size()), double(blocco_fischio), double(durata_fischio_fine),
                               double(blocco_tromba), double(durata_tromba_fine), double(blocco_compressore_pa),
                               double(durata_compressore_pa_fine), double(frequenza_compressore_pa),
                               double(frequenza_fondo), double(frequenza_campana_pl), double(frequenza_ponte),
                               double(frequenza_pioggia), double(Form2.Timer_rs_scarica_iniziale.Interval())};
    for (size_t i = 0; i < std::size(derivati); ++i) {
      const auto* b = reinterpret_cast<const uint8_t*>(&derivati[i]);
      m["derivato " + std::to_string(i)] = std::vector<uint8_t>(b, b + sizeof(double));
    }
    return m;
  }
};

// The same files under the E.645's folder and names give the same slots, pieces and derived
// values; the E.645's loader reads nothing of the E.646's folder.
TEST_F(SuoniE645, IlSetDellE645DalSuoCartelloneComeQuelloDellE646) {
  e646_carica_suoni();
  ASSERT_TRUE(fatali.empty()) << fatali.front();
  const auto del_646 = impronta();
  ASSERT_GT(del_646.size(), 80u);
  copia_come_645(*cartella_, "suoni", true);
  rilascia_suoni();
  e645_carica_suoni();
  ASSERT_TRUE(fatali.empty()) << fatali.front();
  EXPECT_EQ(impronta(), del_646);
  for (const voce_slot_suono& v : slot_suoni())
    if (*v.slot) { EXPECT_FALSE(suona(*v.slot)) << v.nome; }
}

// A damaged E.645 file ends the program with the E.646's code, its path in the E.645's folder.
TEST_F(SuoniE645, FileMancantiODannegiatiConICodiciDellE646) {
  copia_come_645(*cartella_, "suoni", false);
  std::string motori8 = prova::intestazione_wav(30000, 22050, 8);
  motori8.append(30000, static_cast<char>(0x80));
  struct caso {
    const char* nome;
    std::string byte;  // empty: the file is removed
    std::string errore;
  } casi[] = {
      {"ce_com_ven", "", "  6A\r\n" + testi(169) + "\r\n" + percorso_programma + "\\645\\suoni\\645_ce_com_ven.wav"},
      {"Motori", motori8, "  6D\r\n" + testi(90)},
      {"trcentro", prova::wav(prova::seno(200, 50, 8000), 22050), "  6F\r\n" + testi(90)},
  };
  for (const caso& c : casi) {
    const std::string file = std::string("645/suoni/645_") + c.nome + ".wav";
    const std::string originale = cartella_->leggi(file).value_or("");
    if (c.byte.empty()) cartella_->rimuovi(file);
    else scrivi(file, c.byte);
    fatali.clear();
    e645_carica_suoni();
    ASSERT_EQ(fatali.size(), 1u) << c.nome;
    EXPECT_EQ(fatali[0], c.errore) << c.nome;
    scrivi(file, originale);
  }
  fatali.clear();
  e645_carica_suoni();
  EXPECT_TRUE(fatali.empty()) << fatali.front();
}

// The whine at a train speed is the E.646's at that speed × 425/336, sample for sample, and
// the E.645 keeps its phase and write position apart from the E.646's. At 36 km/h no resonance
// band sounds; at 12 km/h the 4th harmonic has full weight; standstill writes silence; a slip
// of 1 m/s raises the motor speed by 1.265 m/s.
TEST_F(SuoniE645, IlSibiloDeiMotoriAllaVelocitaPerIlRapporto) {
  copia_come_645(*cartella_, "suoni", false);
  e645_carica_suoni();
  ASSERT_TRUE(fatali.empty()) << fatali.front();
  const double g = rapporto_motori_e645;
  struct caso {
    double kmh, slittamento, seconda, quarta;
  } casi[] = {{36, 0, 0, 0}, {12, 0, 0, 0.4}, {30, 0, 0.25, 0}, {0, 0, 0, 0}, {80, 1, 0, 0}};
  for (const caso& c : casi) {
    tipo_sintesi_motori partenza;
    partenza.fase_motori = 0.25;
    partenza.posizione_scrittura_motori = 1000;
    e645.motori = partenza;
    suoni_e646 = tipo_suoni_e646{};
    velocita_slittamento_obiettivo = c.slittamento;
    velocita_treno = c.kmh / 3.6;
    e645_flusso_motori();
    const std::vector<uint8_t> scritto_e645 = leggi_tutto(buffer_motori);
    const tipo_sintesi_motori e645_dopo = e645.motori;
    EXPECT_EQ(suoni_e646.posizione_scrittura_motori, 0) << c.kmh;
    EXPECT_DOUBLE_EQ(suoni_e646.fase_motori, 0) << c.kmh;
    EXPECT_DOUBLE_EQ(e645_dopo.peso_seconda_armonica, c.seconda) << c.kmh;
    EXPECT_DOUBLE_EQ(e645_dopo.peso_quarta_armonica, c.quarta) << c.kmh;
    EXPECT_NEAR(e645_dopo.velocita_suono_motori, (c.kmh / 3.6 + c.slittamento) * g, 1e-12) << c.kmh;
    ASSERT_GT(e645_dopo.byte_da_scrivere_motori, 0);
    EXPECT_EQ(e645_dopo.posizione_scrittura_motori, 1000 + e645_dopo.byte_da_scrivere_motori);

    // The E.646 at the speed × the ratio, from the same phase and position, writes the same.
    static_cast<tipo_sintesi_motori&>(suoni_e646) = partenza;
    velocita_treno = c.kmh / 3.6 * g;
    velocita_slittamento_obiettivo = c.slittamento * g;
    std::vector<uint8_t> vuoto(scritto_e645.size(), 0);
    buffer_motori->WriteBuffer(0, int32_t(vuoto.size()), vuoto.data(), 0);
    e646_flusso_motori();
    EXPECT_EQ(leggi_tutto(buffer_motori), scritto_e645) << c.kmh;
    EXPECT_DOUBLE_EQ(suoni_e646.fase_motori, e645_dopo.fase_motori) << c.kmh;

    const auto prima = scritto_e645.begin() + 1000;
    const bool silenzio = std::all_of(prima, prima + e645_dopo.byte_da_scrivere_motori, [](uint8_t b) { return b == 0; });
    EXPECT_EQ(silenzio, c.kmh == 0 && c.slittamento == 0) << c.kmh;
  }
  velocita_treno = velocita_slittamento_obiettivo = 0;
}

// --- desk and panel ---------------------------------------------------------------------------

class BancoE645 : public ::testing::Test {
 protected:
  void SetUp() override {
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    collega_form1();
    sistema_finestre();
    cartella = std::make_unique<CartellaProva>();
    percorso_programma = cartella->percorso();
    altezza_scena = 297;
    scostamento_vista = 0;
    scenario.condizioni_iniziali.spia_75_lampeggiante = 0;
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
    e646_carica_cabina(percorso_programma + "\\646\\cabina_646.txt");
  }
  void TearDown() override {
    Form1.Picture_comandi.Visible(false);
    gancio_errore_fatale = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  static PictureBox& slot(int n) { return Form2.Picture13(n); }
  static bool uguali(PictureBox& a, PictureBox& b) {
    if (a.larghezza() != b.larghezza() || a.altezza() != b.altezza()) return false;
    for (int j = 0; j < a.altezza(); ++j)
      for (int i = 0; i < a.larghezza(); ++i)
        if (GetPixel(&a, i, j) != GetPixel(&b, i, j)) return false;
    return true;
  }
  struct misura {
    int larghezza, altezza;
    bool operator==(const misura&) const = default;
  };
  static std::map<int, misura> misure() {
    std::map<int, misura> m;
    for (int n = 0; n <= 148; ++n)
      if (n != 45 && (n < 46 || n > 67) && Form2.Picture13.esiste(n)) m[n] = {slot(n).larghezza(), slot(n).altezza()};
    return m;
  }
  // Sets a pixel of a 24-bit bottom-up desk picture of the program folder.
  void pixel_bmp(const std::string& file, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    std::string d = cartella->leggi(file).value();
    auto u32 = [&d](size_t o) { return uint32_t(uint8_t(d[o])) | uint32_t(uint8_t(d[o + 1])) << 8 |
                                       uint32_t(uint8_t(d[o + 2])) << 16 | uint32_t(uint8_t(d[o + 3])) << 24; };
    const uint32_t dati = u32(10), w = u32(18), h = u32(22);
    ASSERT_EQ(uint8_t(d[28]), 24);
    const size_t riga = (w * 3 + 3) / 4 * 4;
    const size_t o = dati + (h - 1 - uint32_t(y)) * riga + uint32_t(x) * 3;
    d[o] = char(b), d[o + 1] = char(g), d[o + 2] = char(r);
    ASSERT_TRUE(cartella->scrivi(file, d));
  }

  std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};

// The E.645's pictures fill the E.646's slots with the same sizes, nothing read from the E.646's
// folder; the steady 75 lamp shows the 180's unlit look; the overlay's mask keeps only pixels
// whose three channels are all 248 or more.
TEST_F(BancoE645, SlotDellE646ConLeFigureDellE645) {
  e646_carica_bitmap();
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  const auto del_646 = misure();
  ASSERT_GT(del_646.size(), 120u);
  for (auto& s : {0, 9, 11, 119, 128}) slot(s).ridimensiona(1, 1);
  copia_come_645(*cartella, "bmp", true);
  const int x = posizione_finestra_esterna + 10;
  pixel_bmp("645/bmp/645_cabina.bmp", x, 5, 248, 248, 247);
  pixel_bmp("645/bmp/645_cabina.bmp", x + 1, 5, 248, 248, 248);
  pixel_bmp("645/bmp/645_cabina.bmp", x + 2, 5, 255, 249, 250);
  Form1.Picture_comandi.Visible(true);
  e645_carica_bitmap();
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  EXPECT_TRUE(misure() == del_646);
  EXPECT_FALSE(Form1.Picture_comandi.Visible());
  EXPECT_EQ(GetPixel(&slot(8), 10, 5), 0u);
  EXPECT_NE(GetPixel(&slot(8), 11, 5), 0u);
  EXPECT_NE(GetPixel(&slot(8), 12, 5), 0u);
  EXPECT_EQ(GetPixel(&slot(9), 10, 5), GetPixel(&Form1, x, 5));
  EXPECT_TRUE(uguali(slot(120), slot(124)));
  for (int i = 0; i < slot(120).larghezza(); ++i)
    EXPECT_EQ(GetPixel(&Form1, posizione_rs_spia_75.x + i, posizione_rs_spia_75.y + 3), GetPixel(&slot(120), i, 3));
  EXPECT_EQ(GetPixel(&slot(9), posizione_rs_spia_75.x - posizione_finestra_esterna + 5, posizione_rs_spia_75.y + 5),
            GetPixel(&Form1, posizione_rs_spia_75.x + 5, posizione_rs_spia_75.y + 5));
}

// A missing E.645 picture, of the desk or of the panel, ends the program naming its path.
TEST_F(BancoE645, FiguraMancanteFataleConIlSuoPercorso) {
  copia_come_645(*cartella, "bmp", false);
  for (const char* nome : {"645_as3.bmp", "645_rs_spia_75.bmp", "645_cem07.bmp"}) {
    const std::string file = std::string("645/bmp/") + nome;
    const std::string originale = cartella->leggi(file).value();
    cartella->rimuovi(file);
    fatali.clear();
    Form1.Picture_comandi.Visible(false);
    e645_carica_bitmap();
    e645_mostra_altri_comandi();
    ASSERT_EQ(fatali.size(), 1u) << nome;
    EXPECT_EQ(fatali[0].rfind("  53\r\n", 0), 0u) << fatali[0];
    EXPECT_NE(fatali[0].find("\\645\\bmp\\" + std::string(nome)), std::string::npos) << fatali[0];
    ASSERT_TRUE(cartella->scrivi(file, originale));
  }
}

// Each call toggles the panel; opening loads the E.645's pictures again into slots 46 to 67,
// the working disc starting as the sixteenth picture, the panel right-aligned at x = 797.
TEST_F(BancoE645, IlPannelloSiApreConLeFigureDellE645) {
  copia_come_645(*cartella, "bmp", true);
  e645_carica_bitmap();
  e645_mostra_altri_comandi();
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  PictureBox& pannello = Form1.Picture_comandi;
  ASSERT_TRUE(pannello.Visible());
  EXPECT_EQ(pannello.Left() + pannello.Width(), 797);
  EXPECT_EQ(pannello.Top(), 0);
  for (int n = slot_pannello_pulito; n <= slot_cem_ruotato; ++n) EXPECT_GT(slot(n).larghezza(), 0) << n;
  EXPECT_TRUE(uguali(slot(slot_cem_ruotato), slot(slot_cem_primo + 15)));
  e645_mostra_altri_comandi();
  EXPECT_FALSE(pannello.Visible());
  // A changed picture is seen at the next opening.
  pixel_bmp("645/bmp/645_batterie_on.bmp", 1, 1, 1, 2, 3);
  e645_mostra_altri_comandi();
  EXPECT_TRUE(pannello.Visible());
  EXPECT_EQ(GetPixel(&slot(slot_batterie_on), 1, 1), 1u + 2u * 256 + 3u * 65536);
  ASSERT_TRUE(fatali.empty()) << fatali[0];
}

// On an E.645 the E.646's mouse press on the panel opener and its panel key open the E.645's
// panel (the E.646's pictures are not there to be read).
TEST_F(BancoE645, TastoEMouseDellE646ApronoIlPannelloDellE645) {
  copia_come_645(*cartella, "bmp", true);
  e645_carica_bitmap();
  ASSERT_TRUE(fatali.empty()) << fatali[0];
  tipo_mezzo = "645";
  pressione_su_pannello = 0;
  posizione_altri_comandi = {600, 500};
  e646_mouse_premuto(1, 0, 601, 501);
  e646_mouse_rilasciato(1, 0, 601, 501);
  EXPECT_TRUE(Form1.Picture_comandi.Visible());
  tasto_altri_comandi = tipo_tasto{77, 0, 0, 0};
  int16_t k = 77, sh = 0;
  e646_tasto_premuto(k, sh);
  e646_tasto_rilasciato(k, sh);
  EXPECT_FALSE(Form1.Picture_comandi.Visible());
  e646_tasto_premuto(k, sh);
  e646_tasto_rilasciato(k, sh);
  EXPECT_TRUE(Form1.Picture_comandi.Visible());
  EXPECT_TRUE(fatali.empty()) << fatali[0];
  tipo_mezzo.clear();
}

}  // namespace
}  // namespace vardomix::prova_e645
