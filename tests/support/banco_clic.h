#pragma once
// Clicks on a desk as a driver makes them: every control answers a press where the desk draws
// it (its middle and the four pixels just inside its rim), no other control answers it, and a
// press just past the edge of its press area leaves it alone. A vehicle's test lists its
// controls in a table (where each is drawn, the state it works and the value a press on it
// gives) and hands the table to verifica_clic with its own set-up, press and release.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/form2.h"
#include "platform/gdi.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_clic {

using punto = std::pair<double, double>;

struct rettangolo {
  double x, y, w, h;
};

// The middle of a drawn element and the four pixels just inside its rim.
inline std::vector<punto> punti_dentro(const rettangolo& r) {
  return {{r.x + r.w / 2, r.y + r.h / 2},
          {r.x + 1, r.y + 1},
          {r.x + r.w - 2, r.y + 1},
          {r.x + 1, r.y + r.h - 2},
          {r.x + r.w - 2, r.y + r.h - 2}};
}

// The picture of a sprite slot drawn with its top-left corner at p.
inline rettangolo sprite_a(int slot, const POINTAPI& p) {
  PictureBox& s = Form2.Picture13(slot);
  return {double(p.x), double(p.y), double(s.larghezza()), double(s.altezza())};
}

// A square of `lato` pixels centred on a point (a handle's knob where its painter records it).
inline rettangolo quadrato(double x, double y, double lato) { return {x - (lato - 1) / 2, y - (lato - 1) / 2, lato, lato}; }

struct comando {
  std::string nome;
  bool sul_pannello;
  std::function<rettangolo()> disegnato;          // where it is drawn (after the set-up)
  std::function<punto(const rettangolo&)> fuori;  // just past the edge of its press area
  std::function<double()> valore;
  double atteso;  // the value a press on it gives
  int gruppo = -1;  // elements working one control (a wheel's two sides, a selector's places)
  // The value a press at a point gives, where it depends on the point (a knob turned by the
  // side pressed, a lever set by the height).
  std::function<double(const rettangolo&, const punto&)> atteso_in = nullptr;
  // Set-up of its own, after the common one (a state the control needs to answer).
  std::function<void()> prepara = nullptr;
};

// On the left edge of a press area `m` px left of (or right of, when positive) the drawn
// element's left side, level with its middle.
inline std::function<punto(const rettangolo&)> bordo(double m) {
  return [m](const rettangolo& r) { return punto{r.x + m, r.y + r.h / 2}; };
}
// An area laid around a pivot: its left edge `m` px from the pivot, level with the element.
inline std::function<punto(const rettangolo&)> dal_perno(const POINTAPI& p, double m) {
  return [&p, m](const rettangolo& r) { return punto{p.x + m, r.y + r.h / 2}; };
}
// The value of a state variable, read at each look.
template <class T>
std::function<double()> valore_di(const T& v) {
  return [&v] { return double(v); };
}
template <class T>
std::function<double()> valore_di(const T&&) = delete;  // a temporary would be read after it is gone

// The cab-signal controls every desk has, in the slots every desk loads them into (key 104,
// acknowledge 107, pre-acknowledge 109, brake re-arm 111, pass-at-danger lamp 115), with
// the left edges of their press areas `da_pulsanti` (the three buttons), `da_spia` and
// `da_chiave` px from their pictures; and their states at values a press on each changes.
inline void prepara_rs() {
  scenario.condizioni_iniziali.stato_rs = 1;
  allarme_rs = 2;
  rs_frenatura = 0;
  rs_spia_riconoscimento = 1;
  rs_spia_prericonoscimento = 1;
  rs_sovravelocita = 2;
}
inline std::vector<comando> comandi_rs(double da_pulsanti, double da_spia, double da_chiave) {
  auto sprite = [](int slot, const POINTAPI& p) { return [slot, &p] { return sprite_a(slot, p); }; };
  const int32_t& rs = scenario.condizioni_iniziali.stato_rs;
  return {
      {"rs riconoscimento", false, sprite(107, posizione_rs_riconoscimento), bordo(da_pulsanti),
       valore_di(rs_spia_riconoscimento), 0},
      {"rs prericonoscimento", false, sprite(109, posizione_rs_prericonoscimento), bordo(da_pulsanti),
       valore_di(rs_spia_prericonoscimento), 0},
      {"rs riarmo freno", false, sprite(111, posizione_rs_riarmo_freno), bordo(da_pulsanti), valore_di(rs_sovravelocita), 0},
      {"rs spia supero rosso", false, sprite(115, posizione_rs_spia_supero_rosso), bordo(da_spia),
       [&] { return double(rs == 2); }, 1},
      {"rs chiave", false, sprite(104, posizione_rs_chiave), bordo(da_chiave), [&] { return double(rs == 0); }, 1},
  };
}

// Presses every control of the table at its points and checks what moved. `prepara` puts
// every state the presses may change at a value each press changes; `premi` presses on the
// desk or on the panel; `rilascia` releases the button.
inline void verifica_clic(std::vector<comando> tabella, const std::function<void()>& prepara,
                          const std::function<void(bool sul_pannello, const punto&)>& premi,
                          const std::function<void()>& rilascia) {
  for (size_t i = 0; i < tabella.size(); ++i)
    if (tabella[i].gruppo < 0) tabella[i].gruppo = 1000 + int(i);
  auto prepara_per = [&](const comando& c) {
    prepara();
    if (c.prepara) c.prepara();
  };
  for (const comando& c : tabella) {
    prepara_per(c);
    const rettangolo r = c.disegnato();
    ASSERT_GT(r.w, 2) << c.nome << " is not drawn";
    ASSERT_GT(r.h, 2) << c.nome << " is not drawn";
    for (const punto& p : punti_dentro(r)) {
      prepara_per(c);
      std::vector<double> prima;
      for (const comando& altro : tabella) prima.push_back(altro.valore());
      const double atteso = c.atteso_in ? c.atteso_in(r, p) : c.atteso;
      ASSERT_NE(c.valore(), atteso) << c.nome << ": the set-up already gives the value a press gives";
      premi(c.sul_pannello, p);
      EXPECT_EQ(c.valore(), atteso) << c.nome << " at " << p.first << "," << p.second;
      for (size_t i = 0; i < tabella.size(); ++i) {
        if (tabella[i].gruppo == c.gruppo) continue;
        EXPECT_EQ(tabella[i].valore(), prima[i])
            << "a press on " << c.nome << " at " << p.first << "," << p.second << " also works " << tabella[i].nome;
      }
      rilascia();
    }
    // On the edge of its press area, level with its middle: not its own.
    prepara_per(c);
    const double prima = c.valore();
    const punto f = c.fuori(r);
    premi(c.sul_pannello, f);
    EXPECT_EQ(c.valore(), prima) << c.nome << " answers a press on its area's edge at " << f.first << "," << f.second;
    rilascia();
  }
}

}  // namespace vardomix::prova_clic
