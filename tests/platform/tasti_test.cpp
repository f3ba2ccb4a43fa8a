/*
 * Checks how Qt key and mouse values become numeric key codes and a Shift/Ctrl/Alt bit mask. The
 * keyboard cases live in one table, and a single loop passes each row to traduci_tasto and
 * compares both fields of the result. The mouse test calls the two mask helpers directly. No state
 * is shared between the tests, so a new key case only needs a new row.
 */
#include <gtest/gtest.h>

#include <Qt>

#include "platform/tasti.h"

namespace prova_tasti {

using namespace vardomix;

namespace {

// One key event and the result expected for it: the first five fields go in or label the row, the
// last two are compared.
struct Caso {
  const char* nome;
  int chiave;
  unsigned modificatori;
  // With 0 the character has to decide: Key_Equal then expects 48 with Shift but 187 without it.
  unsigned scansione;  // X11 key code, 0 when unknown
  // Matters for the modifier keys: Shift going down arrives with no modifiers yet expects bit 1,
  // and Shift going up arrives with its modifier still set yet expects 0.
  bool premuto;
  int16_t vk;
  // Sum of 1 for Shift, 2 for Ctrl and 4 for Alt, so C | A expects 6.
  int16_t shift;
};

// Plain unsigned values, so rows can combine them with | and still initialise modificatori without
// a cast.
constexpr unsigned S = Qt::ShiftModifier, C = Qt::ControlModifier, A = Qt::AltModifier, K = Qt::KeypadModifier;

// Several rows repeat a Qt key on purpose, because the key alone does not fix the code. Key_Slash
// expects 55 at position 16 with Shift, 191 at position 61 and 111 with the keypad modifier.
// Position alone is not enough either: 20 expects 219 for the apostrophe but 189 for the minus.
const Caso casi[] = {
    {"lettera", Qt::Key_A, 0, 38, true, 65, 0},
    {"lettera con Shift", Qt::Key_Z, S, 52, true, 90, 1},
    {"lettera con Ctrl e Alt", Qt::Key_Q, C | A, 24, true, 81, 6},
    {"cifra", Qt::Key_7, 0, 16, true, 55, 0},
    {"cifra con Shift sulla riga dei numeri (IT: /)", Qt::Key_Slash, S, 16, true, 55, 1},
    {"cifra con Shift senza posizione (US: !)", Qt::Key_Exclam, S, 0, true, 49, 1},
    {"F1", Qt::Key_F1, 0, 67, true, 112, 0},
    {"F12", Qt::Key_F12, 0, 96, true, 123, 0},
    {"frecce", Qt::Key_Left, 0, 113, true, 37, 0},
    {"freccia giu", Qt::Key_Down, 0, 116, true, 40, 0},
    {"pagina su", Qt::Key_PageUp, 0, 112, true, 33, 0},
    {"pagina giu", Qt::Key_PageDown, 0, 117, true, 34, 0},
    {"fine e inizio", Qt::Key_End, 0, 115, true, 35, 0},
    {"inizio", Qt::Key_Home, 0, 110, true, 36, 0},
    {"ins", Qt::Key_Insert, 0, 118, true, 45, 0},
    {"canc", Qt::Key_Delete, 0, 119, true, 46, 0},
    {"spazio", Qt::Key_Space, 0, 65, true, 32, 0},
    {"invio", Qt::Key_Return, 0, 36, true, 13, 0},
    {"invio del tastierino", Qt::Key_Enter, K, 104, true, 13, 0},
    {"esc", Qt::Key_Escape, 0, 9, true, 27, 0},
    {"tab con Shift", Qt::Key_Backtab, S, 23, true, 9, 1},
    {"backspace", Qt::Key_Backspace, 0, 22, true, 8, 0},
    {"Shift giu porta il suo bit", Qt::Key_Shift, 0, 50, true, 16, 1},
    {"Shift su non lo porta", Qt::Key_Shift, S, 50, false, 16, 0},
    {"Ctrl giu", Qt::Key_Control, 0, 37, true, 17, 2},
    {"Alt su", Qt::Key_Alt, A, 64, false, 18, 0},
    {"tastierino 0 con NumLock", Qt::Key_0, K, 90, true, 96, 0},
    {"tastierino 9 con NumLock", Qt::Key_9, K, 81, true, 105, 0},
    {"tastierino per", Qt::Key_Asterisk, K, 63, true, 106, 0},
    {"tastierino piu", Qt::Key_Plus, K, 86, true, 107, 0},
    {"tastierino meno", Qt::Key_Minus, K, 82, true, 109, 0},
    {"tastierino virgola (IT)", Qt::Key_Comma, K, 91, true, 110, 0},
    {"tastierino diviso", Qt::Key_Slash, K, 106, true, 111, 0},
    {"tastierino 8 senza NumLock", Qt::Key_Up, K, 80, true, 38, 0},
    {"tastierino 5 senza NumLock", Qt::Key_Clear, K, 84, true, 12, 0},
    // Punctuation by position: the Italian and the US layout on the same keys.
    {"IT apostrofo", Qt::Key_Apostrophe, 0, 20, true, 219, 0},
    {"US meno sullo stesso tasto", Qt::Key_Minus, 0, 20, true, 189, 0},
    {"IT i accentata", Qt::Key_Igrave, 0, 21, true, 221, 0},
    {"US uguale sullo stesso tasto", Qt::Key_Equal, 0, 21, true, 187, 0},
    {"IT e accentata", Qt::Key_Egrave, 0, 34, true, 186, 0},
    {"US parentesi quadra sullo stesso tasto", Qt::Key_BracketLeft, 0, 34, true, 219, 0},
    {"IT piu", Qt::Key_Plus, 0, 35, true, 187, 0},
    {"IT o accentata", Qt::Key_Ograve, 0, 47, true, 192, 0},
    {"US punto e virgola", Qt::Key_Semicolon, 0, 47, true, 186, 0},
    {"IT a accentata", Qt::Key_Agrave, 0, 48, true, 222, 0},
    {"IT barra rovescia", Qt::Key_Backslash, 0, 49, true, 220, 0},
    {"US accento grave", Qt::Key_QuoteLeft, 0, 49, true, 192, 0},
    {"IT u accentata", Qt::Key_Ugrave, 0, 51, true, 191, 0},
    {"virgola", Qt::Key_Comma, 0, 59, true, 188, 0},
    {"punto con Shift (IT: due punti)", Qt::Key_Colon, S, 60, true, 190, 1},
    {"IT meno", Qt::Key_Minus, 0, 61, true, 189, 0},
    {"US barra", Qt::Key_Slash, 0, 61, true, 191, 0},
    {"IT minore", Qt::Key_Less, 0, 94, true, 226, 0},
    // Without a position, by the character (Italian layout first).
    {"apostrofo senza posizione", Qt::Key_Apostrophe, 0, 0, true, 219, 0},
    {"e accentata senza posizione", Qt::Key_Egrave, 0, 0, true, 186, 0},
    {"uguale con Shift senza posizione (IT: Shift+0)", Qt::Key_Equal, S, 0, true, 48, 1},
    {"uguale senza Shift senza posizione (US)", Qt::Key_Equal, 0, 0, true, 187, 0},
    {"punto interrogativo senza posizione", Qt::Key_Question, S, 0, true, 219, 1},
    {"tasto sconosciuto", Qt::Key_unknown, 0, 0, true, 0, 0},
};

}  // namespace

TEST(Tasti, TabellaDiTraduzione) {
  for (const Caso& c : casi) {
    const TastoTradotto t = traduci_tasto(c.chiave, c.modificatori, c.scansione, c.premuto);
    // A failed EXPECT does not stop the loop, so one run reports every wrong row, and the streamed
    // name tells which one.
    EXPECT_EQ(t.KeyCode, c.vk) << c.nome;
    EXPECT_EQ(t.Shift, c.shift) << c.nome;
  }
}

TEST(Tasti, PulsantiDelMouse) {
  EXPECT_EQ(bit_pulsanti_da_qt(Qt::LeftButton), 1);
  EXPECT_EQ(bit_pulsanti_da_qt(Qt::RightButton), 2);
  EXPECT_EQ(bit_pulsanti_da_qt(Qt::MiddleButton), 4);
  // The back button has no bit in the result: left 1 plus right 2 gives 3.
  EXPECT_EQ(bit_pulsanti_da_qt(Qt::LeftButton | Qt::RightButton | Qt::BackButton), 3);
  // The keypad modifier must not leak into the mask: Shift 1 plus Alt 4 gives 5.
  EXPECT_EQ(bit_shift_da_qt(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
}

}  // namespace prova_tasti
