// The E.645's wave set as the build installs it: every file its loader names is in 645/suoni
// as a usable 16-bit wave, the E.646 files its run reads from the E.646's folder are there
// too, the machines' sounds are the E.645's own (not the E.646's bytes), and every spliced
// set keeps its loop longer than the pieces the player splices into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/directsound.h"
#include "platform/file_vb.h"

namespace vardomix::prova_suoni645 {
namespace {

const std::string programma = std::string(VARDOMIX_PROGRAMMA_BUILD) + "/";

// The 75 names of the E.645's loader (the speed recorder's is optional but shipped).
const std::vector<std::string> nomi_645 = {
    "fondo_1", "tachigrafo", "freno", "sfreno", "rapida", "freno_m", "sfreno_m", "pantografo1_on",
    "pantografo1_off", "pantografo2_on", "pantografo2_off", "vminizio", "vmcentro", "vmfine", "compressore1_inizio",
    "compressore1_centro", "compressore1_fine", "compressore2_inizio", "compressore2_centro", "compressore2_fine", "ic",
    "ce_aprichiudi_1", "ce_com_ven", "freno_a_mano", "bipolare_on", "bipolare_off", "invertitore0", "invertitore",
    "Motori", "cep_apri", "cep_apri_a", "ce_aprichiudi_2", "transizione_a", "cem", "roncola_s", "roncola_a",
    "roncola_fcne", "roncola_rbc", "roncola_r2", "roncola_fcsa", "roncola_fi", "gall_i", "gall_iv", "gall", "sl_nota",
    "sabbia", "rs_chiave_on", "rs_chiave_off", "rs", "rsins", "int_on_banco", "int_off_banco", "ir_apertura", "fis_bp",
    "porte_apertura", "porte_chiusura", "fiinizio", "fifine", "ficentro", "trinizio", "trfine", "trcentro",
    "comp_painizio", "comp_pafine", "comp_pacentro", "comp_pasfiato", "valvola_sp", "pl_campana", "ponte",
    "agganciomaglia", "aggancioscarica", "agganciorespingenti", "tagliomaglia", "taglioscarica", "pioggia"};

std::string file_645(const std::string& n) { return programma + "645/suoni/645_" + n + ".wav"; }
std::string file_646(const std::string& n) { return programma + "646/suoni/646_" + n + ".wav"; }

int64_t byte_dati(const std::string& percorso) {
  const InfoWav i = leggi_info_wav(percorso);
  EXPECT_TRUE(i.valido) << percorso << ": " << i.motivo;
  return i.byte_dati;
}

TEST(SuoniE645, OgniFileDelCaricatoreEQuelliDellE646CheLeggeCiSono) {
  ASSERT_EQ(nomi_645.size(), 75u);
  for (const auto& n : nomi_645) {
    SCOPED_TRACE(n);
    const InfoWav i = leggi_info_wav(file_645(n));
    ASSERT_TRUE(i.valido) << i.motivo;
    EXPECT_EQ(i.formato.wBitsPerSample, 16);
    EXPECT_EQ(i.formato.nChannels, 1);
    EXPECT_GE(i.byte_file, 100);
  }
  // Read from the E.646's folder during an E.645 run.
  std::vector<std::string> prestati = {"ce_com_ven", "bipolare_on", "bipolare_off", "freno_a_mano", "roncola_r1",
                                       "roncola_r2", "roncola_r3", "rotaie_giunzioni_1_0"};
  for (int banda : {5, 10, 15, 20, 25, 35, 45, 60, 75, 95, 120, 150, 185, 225}) {
    prestati.push_back("rotaie_giunzioni_1_" + std::to_string(banda));
    prestati.push_back("scambi_2_" + std::to_string(banda));
  }
  for (const auto& n : prestati) EXPECT_TRUE(leggi_info_wav(file_646(n)).valido) << n;
}

TEST(SuoniE645, LeMacchineSonoDellE645ECicliPiuLunghiDeiPezzi) {
  int propri = 0, confrontati = 0;
  for (const auto& n : nomi_645) {
    // The silent carrier of the motor synthesis and the line's crossing bell are the same
    // for every locomotive.
    if (n == "Motori" || n == "pl_campana") continue;
    const auto a = leggi_file_intero(file_645(n));
    const auto b = leggi_file_intero(file_646(n));
    ASSERT_TRUE(a && b) << n;
    ++confrontati;
    if (*a != *b) ++propri;
    else ADD_FAILURE() << n << " is the E.646's file";
  }
  EXPECT_EQ(propri, confrontati);
  // Loops against their start pieces (blowers, compressors) and their end pieces (whistle,
  // horn, first-raising compressor), by more than half a second for the latter.
  for (const char* n : {"vm", "compressore1_", "compressore2_"}) {
    SCOPED_TRACE(n);
    EXPECT_GE(byte_dati(file_645(std::string(n) + "centro")), byte_dati(file_645(std::string(n) + "inizio")));
  }
  for (const char* n : {"fi", "tr", "comp_pa"}) {
    SCOPED_TRACE(n);
    const InfoWav centro = leggi_info_wav(file_645(std::string(n) + "centro"));
    EXPECT_GT(centro.byte_dati - byte_dati(file_645(std::string(n) + "fine")), centro.formato.nAvgBytesPerSec / 2);
  }
}

}  // namespace
}  // namespace vardomix::prova_suoni645
