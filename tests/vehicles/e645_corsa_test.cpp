// The E.645's run procedure is the E.646's with four steps of its own. The regional 2310 is run
// twice from the program's start, on the E.646 and then on the E.645 (the scenario's vehicle
// code changed, the E.645's folder holding copies of the E.646's files, one sound and one
// picture altered), with the same keys at the same frames: the recorded traces of the two runs
// are the same step for step, and what differs is only what the E.645's own steps did: its
// pictures and sounds loaded, its motor stream primed in its own record, its traction circuit
// working on its own values. The desk mode is refused before anything is set up.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/orologio.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e645/corsa_e645.h"
#include "vehicles/e645/stato_e645.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"
#include "vehicles/mezzi.h"

namespace vardomix::prova_e645_corsa {
namespace {

namespace fs = std::filesystem;

// One event of the run observer with the models' state at it.
struct evento {
  passo_corsa passo;
  std::vector<double> valori;
  bool operator==(const evento&) const = default;
};

// What the run shows at an event: the handles and the circuit, the air, the motion, the clock,
// and the running locomotive's own traction values (its wall-clock times aside).
evento registra(passo_corsa p, const tipo_trazione_e646& t) {
  return {p,
          {double(tacca), leva_roncola, double(comando_roncola), corrente_motori, corrente_amperometro,
           double(aggruppamento_motori), double(posizione_cem), double(trazione_inserita), double(trazione_esclusa),
           velocita_treno, posizione_treno, pressione_condotta, pressione_serbatoi_principali,
           pressione_rubinetto_freno, pressione_barilotto, tensione_linea, double(ir_chiuso), ora_simulata, passo_tempo,
           double(indebolimento_campo), double(esci_scenario), double(t.tacca_reostato), t.tempo_tensione_bassa,
           t.tempo_apertura_marcia_inversa, e646.corrente_linea_filtrata, e646.resistenza_linea,
           double(compressore_in_moto), double(compressore_2_in_moto), double(suono_motoventilatori_attivo),
           double(spia_rec), double(interruttore_s), double(ir_chiuso_sotto_tensione), double(numero_rotabili_rimorchiati),
           lunghezza_treno, tensione_nominale_linea, e646.calo_tensione_arco, double(e646.resistenza_linea_da_tratto)}};
}

// The keys of both runs: the automatic and straight-air brakes applied, the reverser forward, then the master
// controller notched up one notch at a time and back to 0; the braked train stands.
void tasti_del_quadro(int quadro) {
  auto tasto = [](int16_t codice, int16_t shift, bool giu) {
    int16_t k = codice, s = shift;
    giu ? Form_KeyDown(k, s) : Form_KeyUp(k, s);
  };
  if (quadro == 5) tasto(69, 0, true);  // E: the valve toward braking
  if (quadro == 25) tasto(69, 0, false);
  if (quadro == 6) tasto(83, 0, true);  // S: the straight-air brake on
  if (quadro == 225) tasto(83, 0, false);
  if (quadro == 75) tasto(38, 2, true);  // Ctrl+Up: reverser forward
  if (quadro == 76) tasto(38, 2, false);
  for (int q : {150, 165}) {
    if (quadro == q) tasto(112, 0, true);  // F1: one notch
    if (quadro == q + 1) tasto(112, 0, false);
  }
  if (quadro == 190) tasto(115, 0, true);  // F4: back down
  if (quadro == 215) tasto(115, 0, false);
}

constexpr int quadri_per_corsa = 230;

struct corsa_registrata {
  std::vector<evento> traccia;
  std::vector<uint8_t> freno;     // buffer_freno at the end of the set-up
  COLORREF pulsante = 0;          // a pixel of the button sprite at the end of the set-up
  int32_t scrittura_motori = -1;  // the running locomotive's motor write position then
  bool altro_record_intatto = false;  // the other locomotive's traction and motor values unchanged
  size_t finestre = 0;            // message boxes shown
};

// A run as numbers, to come back from the process that ran it.
std::vector<double> in_numeri(const corsa_registrata& c) {
  std::vector<double> n{double(c.traccia.size())};
  for (const evento& e : c.traccia) {
    n.push_back(double(e.passo));
    n.push_back(double(e.valori.size()));
    n.insert(n.end(), e.valori.begin(), e.valori.end());
  }
  n.push_back(double(c.freno.size()));
  n.insert(n.end(), c.freno.begin(), c.freno.end());
  for (double v : {double(c.pulsante), double(c.scrittura_motori), double(c.altro_record_intatto), double(c.finestre)})
    n.push_back(v);
  return n;
}
corsa_registrata da_numeri(const std::vector<double>& n) {
  corsa_registrata c;
  size_t i = 0;
  auto prendi = [&n, &i] { return i < n.size() ? n[i++] : 0.0; };
  for (size_t e = size_t(prendi()); e > 0; --e) {
    evento ev{passo_corsa(int(prendi())), {}};
    for (size_t k = size_t(prendi()); k > 0; --k) ev.valori.push_back(prendi());
    c.traccia.push_back(ev);
  }
  for (size_t k = size_t(prendi()); k > 0; --k) c.freno.push_back(uint8_t(prendi()));
  c.pulsante = COLORREF(prendi());
  c.scrittura_motori = int32_t(prendi());
  c.altro_record_intatto = prendi() != 0;
  c.finestre = size_t(prendi());
  return c;
}

corsa_registrata* in_corso = nullptr;
const tipo_trazione_e646* trazione_in_corso = nullptr;
const tipo_sintesi_motori* motori_in_corso = nullptr;
int quadri = 0;

void osserva(passo_corsa p) {
  corsa_registrata& c = *in_corso;
  c.traccia.push_back(registra(p, *trazione_in_corso));
  if (p == passo_corsa::avvio_finito) {
    c.freno = leggi_tutto(buffer_freno);
    c.pulsante = GetPixel(&Form2.Picture13(11), 1, 1);
    c.scrittura_motori = motori_in_corso->posizione_scrittura_motori;
  }
  if (p != passo_corsa::attesa) return;
  ++quadri;
  tasti_del_quadro(quadri);
  orologio_prova_avanza(40);
  if (quadri >= quadri_per_corsa) {
    esci_scenario = 1;
    tipo_mezzo = "";
    richiesta_carica_scenario = 0;
  }
}

bool stessi_valori(const tipo_trazione_e646& a, const tipo_trazione_e646& b) {
  return a.tacca_reostato == b.tacca_reostato && a.tempo_tensione_bassa == b.tempo_tensione_bassa &&
         a.ora_inizio_transizione == b.ora_inizio_transizione && a.ora_caduta_rele_tensione == b.ora_caduta_rele_tensione;
}
bool stessi_valori(const tipo_sintesi_motori& a, const tipo_sintesi_motori& b) {
  return a.posizione_scrittura_motori == b.posizione_scrittura_motori && a.fase_motori == b.fase_motori &&
         a.byte_da_scrivere_motori == b.byte_da_scrivere_motori;
}

// A whole program run from its start, in a process of its own so that both runs start from the
// same state of the program; the recording comes back through a file.
corsa_registrata corri(bool e645_in_corsa) {
  const std::string file = (fs::temp_directory_path() / ("vardomix-traccia-" + std::to_string(getpid()))).string();
  const pid_t figlio = fork();
  if (figlio == 0) {
    tipo_trazione_e646& trazione = e645_in_corsa ? e645.trazione : e646.trazione;
    tipo_sintesi_motori& motori = e645_in_corsa ? e645.motori : static_cast<tipo_sintesi_motori&>(suoni_e646);
    const tipo_trazione_e646 altra_trazione = e645_in_corsa ? e646.trazione : e645.trazione;
    const tipo_sintesi_motori altri_motori = e645_in_corsa ? suoni_e646 : e645.motori;
    corsa_registrata c;
    in_corso = &c;
    trazione_in_corso = &trazione;
    motori_in_corso = &motori;
    quadri = 0;
    azzera_finestre_richieste();
    osservatore_corsa = &osserva;
    Form_Load();
    osservatore_corsa = nullptr;
    c.finestre = finestre_richieste().size();
    c.altro_record_intatto = e645_in_corsa ? stessi_valori(e646.trazione, altra_trazione) && stessi_valori(suoni_e646, altri_motori)
                                           : stessi_valori(e645.trazione, altra_trazione) && stessi_valori(e645.motori, altri_motori);
    if (ultimo_tipo_mezzo != (e645_in_corsa ? "645" : "646")) c.traccia.clear();
    const std::vector<double> n = in_numeri(c);
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
      std::fwrite(n.data(), sizeof(double), n.size(), f);
      std::fclose(f);
    }
    _exit(0);
  }
  int stato = 0;
  waitpid(figlio, &stato, 0);
  std::vector<double> n;
  if (FILE* f = std::fopen(file.c_str(), "rb")) {
    double v;
    while (std::fread(&v, sizeof v, 1, f) == 1) n.push_back(v);
    std::fclose(f);
  }
  std::remove(file.c_str());
  EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
  return da_numeri(n);
}

class CorsaE645 : public ::testing::Test {
 protected:
  void SetUp() override {
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) {
      return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  // The E.645's folder as copies of the E.646's files under its own names.
  void cartella_645() {
    for (const char* sotto : {"bmp", "suoni"}) {
      const fs::path da = cartella.nativo(std::string("646/") + sotto), a = cartella.nativo(std::string("645/") + sotto);
      fs::create_directories(a);
      for (const auto& e : fs::directory_iterator(da)) {
        const std::string nome = e.path().filename().string();
        if (nome.rfind("646_", 0) == 0)
          fs::copy_file(e.path(), a / ("645_" + nome.substr(4)), fs::copy_options::overwrite_existing);
      }
    }
    fs::copy_file(cartella.nativo("646/cabina_646.txt"), cartella.nativo("645/cabina_645.txt"),
                  fs::copy_options::overwrite_existing);
    fs::copy_file(cartella.nativo("646/tasti_646.txt"), cartella.nativo("645/tasti_645.txt"),
                  fs::copy_options::overwrite_existing);
  }
  CartellaProva cartella;
};

TEST_F(CorsaE645, LaTracciaDellE645ELaStessaDellE646TranneIQuattroPassi) {
  ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf", "\"Prato_Vaiano\",\"2310\"\r\n"));
  cartella_645();
  // One sound and one picture of the E.645 differ from the E.646's, lengths and sizes kept.
  std::string freno = cartella.leggi("645/suoni/645_freno.wav").value();
  ASSERT_GT(freno.size(), 200u);
  freno[150] = static_cast<char>(freno[150] ^ 0x5a);
  ASSERT_TRUE(cartella.scrivi("645/suoni/645_freno.wav", freno));
  std::string pulsante = cartella.leggi("645/bmp/645_pulsante_on.bmp").value();
  const size_t dati = uint8_t(pulsante[10]) | size_t(uint8_t(pulsante[11])) << 8;
  const int32_t w = int32_t(uint8_t(pulsante[18]) | uint32_t(uint8_t(pulsante[19])) << 8);
  const int32_t h = int32_t(uint8_t(pulsante[22]) | uint32_t(uint8_t(pulsante[23])) << 8);
  ASSERT_EQ(uint8_t(pulsante[28]), 24);
  const size_t o = dati + size_t(h - 2) * size_t((w * 3 + 3) / 4 * 4) + 3;  // pixel (1, 1)
  pulsante[o] = 10, pulsante[o + 1] = 20, pulsante[o + 2] = 30;
  ASSERT_TRUE(cartella.scrivi("645/bmp/645_pulsante_on.bmp", pulsante));

  // A first run writes what the program writes once into its folder (the star chart of the sky
  // picture), so that the two recorded runs find the same folder.
  corri(false);
  const corsa_registrata del_646 = corri(false);
  EXPECT_EQ(del_646.finestre, 0u);
  EXPECT_TRUE(del_646.altro_record_intatto);

  // The same scenario with the E.645.
  std::string scenario_file = cartella.leggi("scenari/Prato_Vaiano_2310.si3").value();
  const std::string codice("\x03\x00" "646", 5);
  const size_t dove = scenario_file.find(codice);
  ASSERT_NE(dove, std::string::npos);
  ASSERT_EQ(scenario_file.find(codice, dove + 1), std::string::npos);
  scenario_file[dove + 4] = '5';
  ASSERT_TRUE(cartella.scrivi("scenari/Prato_Vaiano_2310.si3", scenario_file));
  const corsa_registrata del_645 = corri(true);
  EXPECT_EQ(del_645.finestre, 0u);

  // Step for step the same run.
  ASSERT_GT(del_646.traccia.size(), size_t(quadri_per_corsa) * 7);
  ASSERT_EQ(del_645.traccia.size(), del_646.traccia.size());
  for (size_t i = 0; i < del_646.traccia.size(); ++i) {
    ASSERT_EQ(del_645.traccia[i].passo, del_646.traccia[i].passo) << i;
    for (size_t k = 0; k < del_646.traccia[i].valori.size(); ++k)
      ASSERT_EQ(del_645.traccia[i].valori[k], del_646.traccia[i].valori[k]) << "event " << i << " value " << k;
  }
  // The handle was notched up and the circuit drew current on the braked train, which stood:
  // at standstill the gear of the E.645 leaves the current as it is.
  double corrente_massima = 0, tacca_massima = 0, velocita_massima = 0;
  for (const evento& e : del_645.traccia) {
    corrente_massima = std::max(corrente_massima, e.valori[3]);
    tacca_massima = std::max(tacca_massima, e.valori[0]);
    velocita_massima = std::max(velocita_massima, std::abs(e.valori[9]));
  }
  EXPECT_EQ(velocita_massima, 0);
  EXPECT_GT(tacca_massima, 0);
  EXPECT_GT(corrente_massima, 0);

  // The four steps of its own: its sound and its picture, its motor stream primed in its own
  // record, its traction on its own values; the E.646's record untouched by the E.645's run.
  EXPECT_EQ(del_645.freno, std::vector<uint8_t>(freno.begin() + 44, freno.end()));
  EXPECT_NE(del_646.freno, del_645.freno);
  EXPECT_EQ(del_645.pulsante, 30u + 20u * 256 + 10u * 65536);
  EXPECT_NE(del_646.pulsante, del_645.pulsante);
  EXPECT_GT(del_645.scrittura_motori, 0);
  EXPECT_TRUE(del_645.altro_record_intatto);
}

TEST_F(CorsaE645, ConIlBancoCollegatoSoloLAvvisoEFine) {
  testi(643) = "rifiuto del banco";
  testi(0) = "Vardomix";
  azzera_finestre_richieste();
  tipo_mezzo = "645";
  esci_scenario = 0;
  banco_presente = -1;
  altezza_scena = 123;
  buffer_freno.reset();
  const mezzo* m = trova_mezzo("645");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->corsa, &e645_corsa);
  m->corsa();
  banco_presente = 0;
  ASSERT_EQ(finestre_richieste().size(), 1u);
  EXPECT_EQ(finestre_richieste()[0].prompt, "rifiuto del banco");
  EXPECT_EQ(finestre_richieste()[0].stile & 7, vbOKOnly);
  EXPECT_EQ(tipo_mezzo, "");
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(altezza_scena, 123);
  EXPECT_FALSE(buffer_freno);
  esci_scenario = 0;
}

}  // namespace
}  // namespace vardomix::prova_e645_corsa
