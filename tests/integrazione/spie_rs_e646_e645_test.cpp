// The cab-signal lamps of the E.646 (regional 2310) and the E.645 (freight 53417) at Prato
// Centrale. Prato–Vaiano is a full-code zone, but both locomotives carry the four-code
// equipment, whose highest code is 270: once the departure signal has cleared, the desk's 270
// lamp is lit and the other code lamps are dark. The desk has no lamp for 280 or 290, so a
// locomotive taking the zone's full codes showed every code lamp dark.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "documents/informazioni.h"
#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/orologio.h"
#include "supervision/stato_supervision.h"
#include "tests/support/banco_prova.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_spie_rs_e646_e645 {
namespace {

struct caso {
  const char* treno;
  const char* mezzo;
};
void PrintTo(const caso& c, std::ostream* os) { *os << c.treno; }

// A code lamp of the RS panel: its place on the desk and its lit and dark pictures.
struct lampada {
  const char* nome;
  const POINTAPI* posizione;
  int accesa, spenta;
};
const lampada lampade[] = {{"AC", &posizione_rs_spia_ac, 117, 118},
                           {"75", &posizione_rs_spia_75, 119, 120},
                           {"120", &posizione_rs_spia_120, 121, 122},
                           {"180", &posizione_rs_spia_180, 123, 124},
                           {"270", &posizione_rs_spia_270, 125, 126}};

// The desk shows the picture of slot n at p.
bool come_lo_slot(int n, const POINTAPI& p) {
  PictureBox& s = Form2.Picture13(n);
  if (s.larghezza() == 0 || s.altezza() == 0) return false;
  for (int j = 0; j < s.altezza(); ++j)
    for (int i = 0; i < s.larghezza(); ++i)
      if (GetPixel(&s, i, j) != GetPixel(&Form1, p.x + i, p.y + j)) return false;
  return true;
}

bool mostrato(int voce) {
  for (const testo_scena& r : righe_fermata_partenza())
    if (r.testo.find(testi(voce)) != std::string::npos) return true;
  return false;
}

class SpieRs : public ::testing::TestWithParam<caso> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella.scrivi("scenari/percorso_iniziale.inf",
                                std::string("\"Prato_Vaiano\",\"") + GetParam().treno + "\"\r\n"));
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) {
      return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
    });
  }
  void TearDown() override {
    osservatore_corsa = nullptr;
    imposta_risposta_finestre(nullptr);
  }
  CartellaProva cartella;
};

// What the desk shows a few seconds after "Partenza consentita" (the departure signal clear).
struct visto {
  bool partenza = false;
  std::string mezzo;
  std::vector<std::string> accese, spente;
};
visto* in_corso = nullptr;
double ora_partenza = -1;

void osserva(passo_corsa p) {
  visto& v = *in_corso;
  if (p == passo_corsa::avvio_finito) v.mezzo = tipo_mezzo;
  if (p != passo_corsa::attesa) return;
  if (ora_partenza < 0 && mostrato(138)) ora_partenza = ora_simulata;
  if (ora_partenza >= 0 && ora_simulata > ora_partenza + 3) {
    v.partenza = true;
    for (const lampada& l : lampade) {
      if (come_lo_slot(l.accesa, *l.posizione)) v.accese.push_back(l.nome);
      if (come_lo_slot(l.spenta, *l.posizione)) v.spente.push_back(l.nome);
    }
    banco_prova::foto_se_richiesta(Form1, std::string("spie_rs_") + v.mezzo);
    esci_scenario = 1;
    tipo_mezzo = "";
    return;
  }
  orologio_prova_avanza(200);
  if (ora_simulata > 12 * 3600) {
    esci_scenario = 1;
    tipo_mezzo = "";
  }
}

TEST_P(SpieRs, DopoIlViaLiberaLaSpia270Accesa) {
  visto v;
  in_corso = &v;
  ora_partenza = -1;
  osservatore_corsa = &osserva;
  Form_Load();
  EXPECT_EQ(v.mezzo, GetParam().mezzo);
  ASSERT_TRUE(v.partenza);
  EXPECT_EQ(v.accese, (std::vector<std::string>{"270"}));
  EXPECT_EQ(v.spente, (std::vector<std::string>{"AC", "75", "120", "180"}));
}

INSTANTIATE_TEST_SUITE_P(PratoVaiano, SpieRs, ::testing::Values(caso{"2310", "646"}, caso{"53417", "645"}),
                         [](const ::testing::TestParamInfo<caso>& i) { return std::string("treno_") + i.param.treno; });

}  // namespace
}  // namespace vardomix::prova_spie_rs_e646_e645
