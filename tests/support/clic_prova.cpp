/*
 * Checks a table of desk controls by pressing them and comparing their values exactly.
 * verifica_comandi takes each entry's drawn rectangle, turns it into five points through
 * punti_dentro and, for those presses, also watches the controls of other groups. gruppi_propri
 * has to run on the table first: entries still at -1 count as one group, so one of them moving
 * another would go unreported.
 */
#include "tests/support/clic_prova.h"

#include <gtest/gtest.h>

#include "frame/form2.h"

namespace vardomix::clic_prova {

std::vector<punto> punti_dentro(const rettangolo& r) {
  // For x 10, y 20, w 30, h 40 the columns are 10 to 39 and the points are (25, 40), (11, 21),
  // (38, 21), (11, 58) and (38, 58).
  return {{r.x + r.w / 2, r.y + r.h / 2},
          {r.x + 1, r.y + 1},
          {r.x + r.w - 2, r.y + 1},
          {r.x + 1, r.y + r.h - 2},
          {r.x + r.w - 2, r.y + r.h - 2}};
}

rettangolo sprite_a(int slot, const POINTAPI& p) {
  PictureBox& s = Form2.Picture13(slot);
  return {double(p.x), double(p.y), double(s.larghezza()), double(s.altezza())};
}

void gruppi_propri(std::vector<comando>& tabella) {
  // Own groups are 100 plus the table index, so groups given by hand must stay below 100 to remain
  // distinct.
  for (size_t i = 0; i < tabella.size(); ++i)
    if (tabella[i].gruppo < 0) tabella[i].gruppo = 100 + int(i);
}

void verifica_comandi(const std::vector<comando>& tabella, const std::function<void()>& prepara,
                      const std::function<void(bool sul_pannello, const punto&)>& premi,
                      const std::function<void()>& rilascia) {
  for (const comando& c : tabella) {
    prepara();
    c.stato();
    const rettangolo r = c.disegnato();
    for (const punto& p : punti_dentro(r)) {
      prepara();
      c.stato();
      // Read after the state is set and before the press, so that a difference comes from the
      // press.
      std::vector<double> prima;
      for (const comando& altro : tabella) prima.push_back(altro.valore());
      premi(c.sul_pannello, p);
      EXPECT_EQ(c.valore(), c.atteso) << c.nome << " at " << p.first << "," << p.second;
      for (size_t i = 0; i < tabella.size(); ++i) {
        if (tabella[i].gruppo == c.gruppo) continue;
        EXPECT_EQ(tabella[i].valore(), prima[i])
            << "a press on " << c.nome << " at " << p.first << "," << p.second << " also works " << tabella[i].nome;
      }
      rilascia();
    }
    // Just inside the edge of its press area: still its own.
    if (const auto p = c.bordo(r)) {
      prepara();
      c.stato();
      premi(c.sul_pannello, *p);
      EXPECT_EQ(c.valore(), c.atteso) << c.nome << " ignores a press just inside its area's edge";
      rilascia();
    }
    // On the left edge of its press area, level with its middle: not its own.
    prepara();
    c.stato();
    const double prima = c.valore();
    premi(c.sul_pannello, c.fuori(r));
    EXPECT_EQ(c.valore(), prima) << c.nome << " answers a press on its area's edge";
    rilascia();
  }
}

}  // namespace vardomix::clic_prova
