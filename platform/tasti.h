#pragma once
// Keys as the program knows them: virtual-key codes of the Windows keyboard and the shift
// bits 1 (Shift), 2 (Ctrl), 4 (Alt); mouse buttons 1 (left), 2 (right), 4 (middle).
// The translation from the window system's key events is a pure function, so that the
// table can be checked without a display.
#include <cstdint>

namespace vardomix {

// Shift bits.
constexpr int16_t vbShiftMask = 1;
constexpr int16_t vbCtrlMask = 2;
constexpr int16_t vbAltMask = 4;
// Mouse buttons.
constexpr int16_t vbLeftButton = 1;
constexpr int16_t vbRightButton = 2;
constexpr int16_t vbMiddleButton = 4;

// The virtual-key codes the program names.
constexpr int16_t VK_BACK = 8, VK_TAB = 9, VK_CLEAR = 12, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
                  VK_MENU = 18, VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
                  VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
                  VK_SNAPSHOT = 44, VK_INSERT = 45, VK_DELETE = 46, VK_LWIN = 91, VK_APPS = 93,
                  VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SEPARATOR = 108, VK_SUBTRACT = 109,
                  VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F1 = 112, VK_F12 = 123, VK_NUMLOCK = 144, VK_SCROLL = 145,
                  VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190,
                  VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219, VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222,
                  VK_OEM_102 = 226;

struct TastoTradotto {
  int16_t KeyCode = 0;  // 0: a key the program cannot name
  int16_t Shift = 0;    // shift bits
};

// Translates a key event of the window system: the Qt key code, the Qt modifier flags
// (as an unsigned bit set, the keypad flag included), the native scan code (X11 key code,
// evdev + 8; 0 when unknown) and whether the key goes down or up.
// Letters give 65-90 and the main digits 48-57 whatever the shift state; the numeric keypad
// gives 96-111 with NumLock and the navigation codes without; punctuation gives the
// VK_OEM_* code of its key on the Italian or the US layout, found by the key's position
// when the scan code is known and by the character otherwise (the Italian layout first).
// A modifier key carries its own bit when it goes down and not when it comes up, as
// Windows reports them.
TastoTradotto traduci_tasto(int chiave_qt, unsigned modificatori_qt, unsigned codice_scansione, bool premuto);

// Shift bits of a Qt modifier set.
int16_t bit_shift_da_qt(unsigned modificatori_qt);
// Mouse button bits of a Qt button set (left 1, right 2, middle 4; others ignored).
int16_t bit_pulsanti_da_qt(unsigned pulsanti_qt);

}  // namespace vardomix
