/*
 * Checks the masks that let a sprite with a white background be laid over a picture, and the
 * cutting of such pieces out of the form and the control panel. crea_maschera sizes the mask to
 * the sprite; the cutting functions read from the surfaces in tela_form1 and tela_comandi, which
 * must be set first.
 */
#include <gtest/gtest.h>

#include "platform/controlli.h"
#include "platform/gdi.h"
#include "view/maschere.h"
#include "view/stato_view.h"

namespace prova_maschere {

using namespace vardomix;

TEST(Maschere, BianchiQuasiPuriRestanoGliAltriDiventanoNeri) {
  PictureBox sprite, maschera;
  sprite.Width(3);
  sprite.Height(1);
  // 248 is the lowest value that counts as white, and all three channels must reach it: 247 in red
  // alone turns the pixel black. Whites are kept as they are, not raised to 255.
  SetPixel(&sprite, 0, 0, RGB(248, 248, 248));
  SetPixel(&sprite, 1, 0, RGB(247, 255, 255));
  SetPixel(&sprite, 2, 0, RGB(255, 255, 255));
  crea_maschera(sprite, maschera);
  EXPECT_EQ(maschera.larghezza(), 3);
  EXPECT_EQ(maschera.altezza(), 1);
  EXPECT_EQ(GetPixel(&maschera, 0, 0), RGB(248, 248, 248));
  EXPECT_EQ(GetPixel(&maschera, 1, 0), 0);
  EXPECT_EQ(GetPixel(&maschera, 2, 0), RGB(255, 255, 255));
}

TEST(Maschere, SpriteBiancoLasciaLaDestinazioneComEra) {
  PictureBox sprite, maschera;
  sprite.Width(2);
  sprite.Height(2);
  sprite.riempi(RGB(255, 255, 255));
  crea_maschera(sprite, maschera);
  Superficie destinazione(2, 2, RGB(30, 60, 90));
  // MERGEPAINT ors the inverted mask into the destination: white leaves it alone, black turns it
  // white. SRCAND then lets the sprite through only where it is white, so the order matters.
  BitBlt(&destinazione, 0, 0, 2, 2, &maschera, 0, 0, MERGEPAINT);
  BitBlt(&destinazione, 0, 0, 2, 2, &sprite, 0, 0, SRCAND);
  EXPECT_EQ(GetPixel(&destinazione, 1, 1), RGB(30, 60, 90));
}

TEST(Maschere, RitagliDalFormEDalPannello) {
  Superficie form(20, 10, RGB(1, 2, 3)), pannello(20, 10, RGB(7, 8, 9));
  SetPixel(&form, 5, 4, RGB(200, 0, 0));
  tela_form1 = &form;
  tela_comandi = &pannello;
  PictureBox pezzo;
  // Right and bottom are exclusive: 8 - 5 = 3 wide and 6 - 4 = 2 high.
  ritaglia_da_form(pezzo, 5, 4, 8, 6);
  EXPECT_EQ(pezzo.larghezza(), 3);
  EXPECT_EQ(pezzo.altezza(), 2);
  EXPECT_EQ(GetPixel(&pezzo, 0, 0), RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(&pezzo, 1, 1), RGB(1, 2, 3));
  ritaglia_da_comandi(pezzo, 0, 0, 2, 2);
  EXPECT_EQ(GetPixel(&pezzo, 1, 1), RGB(7, 8, 9));
  ritaglia_da_form(pezzo, 5, 5, 5, 9);
  EXPECT_EQ(pezzo.larghezza(), 0);
  // Both surfaces are locals, so the globals must not keep pointing at them.
  tela_form1 = tela_comandi = nullptr;
}

}  // namespace prova_maschere
