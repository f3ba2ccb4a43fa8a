// The documents during a real run of the default scenario: the page key opens the first
// document, the next page and Esc work between frames, and the run (its simulated clock, the
// frames) goes on behind the viewer without a pause.
#include <gtest/gtest.h>

#include "documents/stato_documents.h"
#include "frame/avvio.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/e444r/corsa_e444r.h"

namespace vardomix::prova_documenti_in_corsa {
namespace {

struct osservato {
  int quadri = 0;
  double ora_apertura = 0, ora_chiusura = 0;
  bool aperto_scheda = false, aperto_orario = false, chiuso = false, pausa_vista = false;
  int quadri_con_documento = 0;
};
osservato o;

void premi(int16_t codice) {
  int16_t k = codice;
  Form_KeyDown(k, 0);
  k = codice;
  Form_KeyUp(k, 0);
}

TEST(DocumentiInCorsa, SiApronoSfoglianoEChiudonoMentreLaCorsaProsegue) {
  CartellaProva cartella;
  azzera_finestre_richieste();
  imposta_risposta_finestre([](const std::string&, int stile, const std::string&) {
    return (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
  });
  o = {};
  osservatore_corsa = [](passo_corsa p) {
    if (p != passo_corsa::attesa) return;
    ++o.quadri;
    Form1_t& f = Form1;
    if (pausa_attiva == -1) o.pausa_vista = true;
    if (f.Picture12.Visible()) ++o.quadri_con_documento;
    if (o.quadri == 10) {
      premi(34);  // Page Down: the first train document
      o.aperto_scheda = f.Text1.Visible() && f.Text1.Text().find("SCHEDA TRENO") != std::string::npos;
      o.ora_apertura = ora_simulata;
    }
    if (o.quadri == 20) {
      premi(34);
      o.aperto_orario = f.Text1.Visible() && f.Text1.Text().find("ORARIO DI SERVIZIO") != std::string::npos;
    }
    if (o.quadri == 60) {
      premi(27);  // Esc closes the document
      o.chiuso = !f.Picture12.Visible() && f.Picture2.Visible() && documento_aperto == 0;
      o.ora_chiusura = ora_simulata;
    }
    orologio_prova_avanza(40);
    if (o.quadri >= 80) {
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
  };
  Form_Load();
  osservatore_corsa = nullptr;
  imposta_risposta_finestre(nullptr);
  for (const auto& f : finestre_richieste()) ADD_FAILURE() << "message: " << f.prompt;
  ASSERT_GE(o.quadri, 80);
  EXPECT_TRUE(o.aperto_scheda);
  EXPECT_TRUE(o.aperto_orario);
  EXPECT_TRUE(o.chiuso);
  EXPECT_FALSE(o.pausa_vista) << "the viewer does not pause the run";
  EXPECT_GE(o.quadri_con_documento, 40);
  EXPECT_GT(o.ora_chiusura - o.ora_apertura, 1.0) << "the simulated clock ran behind the document";
}

}  // namespace
}  // namespace vardomix::prova_documenti_in_corsa
