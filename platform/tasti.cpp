#include "platform/tasti.h"

#include <Qt>

namespace vardomix {

namespace {

struct Coppia {
  int chiave;
  int16_t vk;
};

// Keys that name themselves, whatever the layout.
constexpr Coppia tasti_fissi[] = {
    {Qt::Key_Escape, VK_ESCAPE},     {Qt::Key_Tab, VK_TAB},           {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK},    {Qt::Key_Return, VK_RETURN},     {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Insert, VK_INSERT},     {Qt::Key_Delete, VK_DELETE},     {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Print, VK_SNAPSHOT},    {Qt::Key_SysReq, VK_SNAPSHOT},   {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Home, VK_HOME},         {Qt::Key_End, VK_END},           {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},             {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},
    {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT},     {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},   {Qt::Key_Alt, VK_MENU},          {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Meta, VK_LWIN},         {Qt::Key_Super_L, VK_LWIN},      {Qt::Key_Menu, VK_APPS},
    {Qt::Key_CapsLock, VK_CAPITAL},  {Qt::Key_NumLock, VK_NUMLOCK},   {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Space, VK_SPACE},
};

// The numeric keypad with NumLock on (the keypad flag set, the key a digit or an operator).
constexpr Coppia tastierino[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

// Punctuation keys by position (X11 key codes). Each lists the characters the key gives on
// the Italian layout (plain and shifted), on the US layout, and the Italian characters typed
// with AltGr, which are looked at last because the US layout has them on keys of their own.
struct Posizione {
  unsigned codice;
  int16_t vk_it;
  const char16_t* caratteri_it;
  int16_t vk_us;
  const char16_t* caratteri_us;
  const char16_t* caratteri_it_altgr;
};

// Characters are written as Qt names them: letters in upper case.
constexpr Posizione posizioni[] = {
    {49, VK_OEM_5, u"\\|", VK_OEM_3, u"`~", u""},
    {20, VK_OEM_4, u"'?", VK_OEM_MINUS, u"-_", u""},
    {21, VK_OEM_6, u"\u00cc^", VK_OEM_PLUS, u"=+", u""},
    {34, VK_OEM_1, u"\u00c8\u00c9", VK_OEM_4, u"[{", u"[{"},
    {35, VK_OEM_PLUS, u"+*", VK_OEM_6, u"]}", u"]}"},
    {47, VK_OEM_3, u"\u00d2\u00c7", VK_OEM_1, u";:", u"@"},
    {48, VK_OEM_7, u"\u00c0\u00b0", VK_OEM_7, u"'\"", u"#"},
    {51, VK_OEM_2, u"\u00d9\u00a7", VK_OEM_5, u"\\|", u""},
    {59, VK_OEM_COMMA, u",;", VK_OEM_COMMA, u",<", u""},
    {60, VK_OEM_PERIOD, u".:", VK_OEM_PERIOD, u".>", u""},
    {61, VK_OEM_MINUS, u"-_", VK_OEM_2, u"/?", u""},
    {94, VK_OEM_102, u"<>", VK_OEM_102, u"\\|", u""},
};

// Without a position, by the character: the key that gives it unshifted, or shifted, on the
// Italian layout first, then on the US one.
constexpr Coppia caratteri_normali[] = {
    {'\\', VK_OEM_5},   {'\'', VK_OEM_4},    {0xcc, VK_OEM_6},     {0xc8, VK_OEM_1},     {'+', VK_OEM_PLUS},
    {0xd2, VK_OEM_3},   {0xc0, VK_OEM_7},    {0xd9, VK_OEM_2},     {',', VK_OEM_COMMA},  {'.', VK_OEM_PERIOD},
    {'-', VK_OEM_MINUS}, {'<', VK_OEM_102},  {'`', VK_OEM_3},      {'=', VK_OEM_PLUS},   {'[', VK_OEM_4},
    {']', VK_OEM_6},    {';', VK_OEM_1},     {'/', VK_OEM_2},
};
constexpr Coppia caratteri_maiuscoli[] = {
    {'|', VK_OEM_5},    {'!', '1'},          {'"', '2'},           {0xa3, '3'},          {'$', '4'},
    {'%', '5'},         {'&', '6'},          {'/', '7'},           {'(', '8'},           {')', '9'},
    {'=', '0'},         {'?', VK_OEM_4},     {'^', VK_OEM_6},      {0xc9, VK_OEM_1},     {'*', VK_OEM_PLUS},
    {0xc7, VK_OEM_3},   {0xb0, VK_OEM_7},    {0xa7, VK_OEM_2},     {';', VK_OEM_COMMA},  {':', VK_OEM_PERIOD},
    {'_', VK_OEM_MINUS}, {'>', VK_OEM_102},  {'~', VK_OEM_3},      {'@', '2'},           {'#', '3'},
    {'{', VK_OEM_4},    {'}', VK_OEM_6},     {'<', VK_OEM_COMMA},
};

template <size_t N>
int16_t cerca(const Coppia (&tabella)[N], int chiave) {
  for (const auto& c : tabella)
    if (c.chiave == chiave) return c.vk;
  return 0;
}

bool contiene(const char16_t* caratteri, int chiave) {
  for (; *caratteri; ++caratteri)
    if (int(*caratteri) == chiave) return true;
  return false;
}

int16_t per_posizione(unsigned codice, int chiave) {
  for (const auto& p : posizioni) {
    if (p.codice != codice) continue;
    if (contiene(p.caratteri_it, chiave)) return p.vk_it;
    if (contiene(p.caratteri_us, chiave)) return p.vk_us;
    if (contiene(p.caratteri_it_altgr, chiave)) return p.vk_it;
    return p.vk_it;
  }
  return 0;
}

}  // namespace

int16_t bit_shift_da_qt(unsigned modificatori) {
  int16_t bit = 0;
  if (modificatori & Qt::ShiftModifier) bit |= vbShiftMask;
  if (modificatori & Qt::ControlModifier) bit |= vbCtrlMask;
  if (modificatori & Qt::AltModifier) bit |= vbAltMask;
  return bit;
}

int16_t bit_pulsanti_da_qt(unsigned pulsanti) {
  int16_t bit = 0;
  if (pulsanti & Qt::LeftButton) bit |= vbLeftButton;
  if (pulsanti & Qt::RightButton) bit |= vbRightButton;
  if (pulsanti & Qt::MiddleButton) bit |= vbMiddleButton;
  return bit;
}

TastoTradotto traduci_tasto(int chiave, unsigned modificatori, unsigned codice, bool premuto) {
  TastoTradotto t;
  t.Shift = bit_shift_da_qt(modificatori);
  // A modifier key reports its own bit as Windows does: set going down, clear coming up.
  int16_t proprio = 0;
  if (chiave == Qt::Key_Shift) proprio = vbShiftMask;
  if (chiave == Qt::Key_Control) proprio = vbCtrlMask;
  if (chiave == Qt::Key_Alt || chiave == Qt::Key_AltGr) proprio = vbAltMask;
  if (proprio) t.Shift = premuto ? int16_t(t.Shift | proprio) : int16_t(t.Shift & ~proprio);

  const bool da_tastierino = (modificatori & Qt::KeypadModifier) != 0;
  if (da_tastierino) {
    if (chiave >= Qt::Key_0 && chiave <= Qt::Key_9) {
      t.KeyCode = int16_t(VK_NUMPAD0 + (chiave - Qt::Key_0));
      return t;
    }
    if (const int16_t vk = cerca(tastierino, chiave)) {
      t.KeyCode = vk;
      return t;
    }
  }
  if (const int16_t vk = cerca(tasti_fissi, chiave)) {
    t.KeyCode = vk;
    return t;
  }
  if (chiave >= Qt::Key_F1 && chiave <= Qt::Key_F24) {
    t.KeyCode = int16_t(VK_F1 + (chiave - Qt::Key_F1));
    return t;
  }
  if (chiave >= Qt::Key_A && chiave <= Qt::Key_Z) {
    t.KeyCode = int16_t('A' + (chiave - Qt::Key_A));
    return t;
  }
  // The digit row gives its digit whatever the shift state makes of it.
  if (codice >= 10 && codice <= 19) {
    t.KeyCode = int16_t(codice == 19 ? '0' : '1' + (codice - 10));
    return t;
  }
  if (chiave >= Qt::Key_0 && chiave <= Qt::Key_9) {
    t.KeyCode = int16_t('0' + (chiave - Qt::Key_0));
    return t;
  }
  if (codice != 0) {
    if (const int16_t vk = per_posizione(codice, chiave)) {
      t.KeyCode = vk;
      return t;
    }
  }
  const bool maiuscolo = (t.Shift & vbShiftMask) != 0;
  int16_t vk = maiuscolo ? cerca(caratteri_maiuscoli, chiave) : cerca(caratteri_normali, chiave);
  if (!vk) vk = maiuscolo ? cerca(caratteri_normali, chiave) : cerca(caratteri_maiuscoli, chiave);
  t.KeyCode = vk;
  return t;
}

}  // namespace vardomix
