// The line's wave set as the build installs it: every file a vehicle loader or the line
// sounds read is there, loads, and loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/directsound.h"
#include "platform/file_vb.h"

namespace prova_suoni_linea_dati {

using namespace vardomix;

namespace {

struct onda {
  InfoWav info;
  std::vector<int16_t> campioni;
};

onda leggi(const std::string& relativo) {
  onda o;
  const std::string percorso = std::string(VARDOMIX_PROGRAMMA_BUILD) + "/" + relativo;
  o.info = leggi_info_wav(percorso);
  const auto dati = leggi_file_intero(percorso);
  if (!o.info.valido || !dati || o.info.formato.wBitsPerSample != 16) return o;
  o.campioni.resize(static_cast<size_t>(o.info.byte_dati / 2));
  std::memcpy(o.campioni.data(), dati->data() + o.info.inizio_dati, o.campioni.size() * 2);
  return o;
}

// The step across the seam is no larger than the signal's ordinary steps.
void controlla_giunzione(const std::vector<int16_t>& prima, const std::vector<int16_t>& dopo, const std::string& nome) {
  double somma = 0;
  for (size_t i = 1; i < dopo.size(); ++i) somma += std::pow(double(dopo[i]) - dopo[i - 1], 2);
  const double passo_tipico = std::sqrt(somma / double(dopo.size() - 1));
  const double salto = std::fabs(double(dopo.front()) - prima.back());
  EXPECT_LE(salto, 4 * passo_tipico + 50) << nome;
}

struct mezzo {
  const char* cartella;
  const char* prefisso;
  bool porte, vite;
};
const mezzo mezzi[] = {{"444r", "444_", false, true},
                       {"646", "646_", true, true},
                       {"645", "645_", true, true},
                       {"Taf", "Taf_", true, false},
                       {"642", "642_", true, false}};

std::string file(const mezzo& m, const std::string& nome) {
  return std::string(m.cartella) + "/suoni/" + m.prefisso + nome + ".wav";
}

}  // namespace

TEST(InsiemeSuoniLinea, OgniFileCaricaEICicliSiChiudonoSenzaScatti) {
  for (const mezzo& m : mezzi) {
    std::vector<std::string> cicli = {"fondo_1", "fondo_2", "fondo_3", "pl_campana", "ponte", "gall", "freno_m", "sfreno_m"};
    std::vector<std::string> colpi;
    if (m.porte) colpi.insert(colpi.end(), {"porte_apertura", "porte_chiusura"});
    if (m.vite)
      colpi.insert(colpi.end(), {"agganciomaglia", "aggancioscarica", "agganciorespingenti", "tagliomaglia", "taglioscarica"});
    else
      colpi.push_back("aggancioautomatico");
    if (std::string(m.cartella) == "444r")
      for (const char* n : {"1", "2", "3"})
        for (const char* b : {"vb", "vm", "va"}) cicli.push_back(std::string("rotaie_stridio_") + n + "_" + b);
    for (const std::string& nome : cicli) {
      const onda o = leggi(file(m, nome));
      ASSERT_TRUE(o.info.valido) << file(m, nome) << ": " << o.info.motivo;
      ASSERT_GT(o.campioni.size(), 22050u) << file(m, nome);  // at least a second: room for the refills
      controlla_giunzione(o.campioni, o.campioni, file(m, nome));
    }
    for (const std::string& nome : colpi) {
      const onda o = leggi(file(m, nome));
      ASSERT_TRUE(o.info.valido) << file(m, nome) << ": " << o.info.motivo;
      ASSERT_GE(o.info.byte_file, 100) << file(m, nome);
      // One-shots begin and end on silence.
      EXPECT_LT(std::abs(o.campioni.front()), 100) << file(m, nome);
      EXPECT_LT(std::abs(o.campioni.back()), 100) << file(m, nome);
    }
    // The tunnel's entry pieces are not longer than the loop, start on silence and lead into it.
    const onda ciclo = leggi(file(m, "gall"));
    for (const char* nome : {"gall_i", "gall_iv"}) {
      const onda ingresso = leggi(file(m, nome));
      ASSERT_TRUE(ingresso.info.valido) << file(m, nome);
      EXPECT_LE(ingresso.campioni.size(), ciclo.campioni.size()) << file(m, nome);
      EXPECT_EQ(ingresso.campioni.front(), 0) << file(m, nome);
      controlla_giunzione(ingresso.campioni, ciclo.campioni, file(m, nome));
    }
  }
}

TEST(InsiemeSuoniLinea, LaCampanaBatteDueVolteEMezzoAlSecondo) {
  const onda o = leggi("444r/suoni/444_pl_campana.wav");
  ASSERT_TRUE(o.info.valido);
  const int finestra = o.info.formato.nSamplesPerSec / 50;  // 20 ms: the strikes fall on window starts
  std::vector<double> energia;
  for (size_t i = 0; i + finestra <= o.campioni.size(); i += static_cast<size_t>(finestra)) {
    double e = 0;
    for (int k = 0; k < finestra; ++k) e += std::pow(double(o.campioni[i + static_cast<size_t>(k)]), 2);
    energia.push_back(e);
  }
  // A strike: a loud window after a quiet one (the loop read round).
  const double soglia = 0.5 * *std::max_element(energia.begin(), energia.end());
  int colpi = 0;
  for (size_t i = 0; i < energia.size(); ++i)
    if (energia[i] > soglia && energia[(i + energia.size() - 1) % energia.size()] <= soglia) ++colpi;
  EXPECT_EQ(colpi, 5);  // in its 2 s
  EXPECT_DOUBLE_EQ(o.campioni.size() / double(o.info.formato.nSamplesPerSec), 2.0);
}

}  // namespace prova_suoni_linea_dati
