// The E.645 desk data in the built program folder: the same cab family as the E.646 with its
// own pictures. Every desk and panel file of the E.646 has its E.645 counterpart of the same
// size at the same layout place (so that every patch and slot the program cuts is the same
// size for both), the desk and panel pictures are the E.645's own, the disc frames are square
// and equal, and the unlit 75 lamp looks like the unlit 180 (the steady-75 rule).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/file_vb.h"
#include "platform/superficie.h"
#include "tests/support/posizioni_banco.h"

namespace vardomix::prova_desk645 {
namespace {

const std::string programma = std::string(VARDOMIX_PROGRAMMA_BUILD) + "/";

Superficie carica(const std::string& relativo) {
  Superficie s;
  EXPECT_TRUE(s.carica_bmp(programma + relativo)) << relativo;
  return s;
}

uint32_t pixel(const Superficie& s, int x, int y) { return s.riga(y)[x] & 0xffffffu; }

bool uguali(const Superficie& a, const Superficie& b) {
  if (a.larghezza() != b.larghezza() || a.altezza() != b.altezza()) return false;
  for (int y = 0; y < a.altezza(); ++y)
    for (int x = 0; x < a.larghezza(); ++x)
      if (pixel(a, x, y) != pixel(b, x, y)) return false;
  return true;
}

std::string testo(const std::string& relativo) {
  const auto b = leggi_file_intero(programma + relativo);
  return b ? std::string(b->begin(), b->end()) : std::string();
}

TEST(Desk645, OgniFileDelE646HaIlSuoDelE645DelloStessoFormato) {
  int coppie = 0, propri = 0;
  for (const auto& voce : std::filesystem::directory_iterator(programma + "646/bmp")) {
    const std::string nome = voce.path().filename().string();
    if (nome.rfind("646_", 0) != 0 || voce.path().extension() != ".bmp") continue;
    SCOPED_TRACE(nome);
    const Superficie e646 = carica("646/bmp/" + nome);
    const Superficie e645 = carica("645/bmp/645_" + nome.substr(4));
    EXPECT_EQ(e645.larghezza(), e646.larghezza());
    EXPECT_EQ(e645.altezza(), e646.altezza());
    ++coppie;
    if (!uguali(e645, e646)) ++propri;
  }
  EXPECT_EQ(coppie, 61 + 21);
  // Tinted, plated and marked: nearly every picture is the E.645's own.
  EXPECT_GT(propri, 70);
  EXPECT_FALSE(uguali(carica("645/bmp/645_cabina.bmp"), carica("646/bmp/646_cabina.bmp")));
  EXPECT_FALSE(uguali(carica("645/bmp/645_altri_comandi.bmp"), carica("646/bmp/646_altri_comandi.bmp")));
  // The disc frames are turned through one pixel array: square, all of one size.
  const Superficie primo = carica("645/bmp/645_cem01.bmp");
  EXPECT_EQ(primo.larghezza(), primo.altezza());
  for (int k = 2; k <= 16; ++k) {
    const Superficie d = carica("645/bmp/645_cem" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".bmp");
    EXPECT_EQ(d.larghezza(), primo.larghezza()) << k;
    EXPECT_EQ(d.altezza(), primo.altezza()) << k;
  }
}

TEST(Desk645, StessaDisposizioneEIlSettantacinqueSpentoComeIlCentottanta) {
  const auto e645 = prova::posizioni_banco(testo("645/cabina_645.txt"));
  ASSERT_FALSE(e645.empty());
  EXPECT_EQ(e645, prova::posizioni_banco(testo("646/cabina_646.txt")));
  const Superficie banco = carica("645/bmp/645_cabina.bmp");
  const Superficie lampada = carica("645/bmp/645_rs_spia_75.bmp");
  const auto [x75, y75] = e645.at("rs spia 75");
  const auto [x180, y180] = e645.at("rs spia 180");
  for (int y = 0; y < lampada.altezza(); ++y)
    for (int x = 0; x < lampada.larghezza(); ++x)
      ASSERT_EQ(pixel(banco, x75 + x, y75 + y), pixel(banco, x180 + x, y180 + y)) << x << "," << y;
}

}  // namespace
}  // namespace vardomix::prova_desk645
