#pragma once
// Fonts. The program names the fonts of the system it was made on; here they are served by
// the metric-compatible Liberation families, registered with the application at start-up.
// Sizes are points at a fixed 96 dpi, whatever the screen's resolution, so lettering keeps
// its size in pixels.
#include <string>

class QFont;
class QFontMetrics;

namespace vardomix {

// Registers the Liberation fonts of the system font folder with the application. Call at
// start-up, after the application object exists; calling it again does nothing, and
// without an application object it does nothing and may be called again later.
void registra_caratteri();

// The family that stands in for a font name (compared without case): "arial",
// "MS Sans Serif", "Tahoma" -> "Liberation Sans"; "Courier New" -> "Liberation Mono";
// "Times New Roman" -> "Liberation Serif"; anything else -> "Liberation Sans".
std::string famiglia_carattere(const std::string& nome);

// Character height in pixels for a size in points at 96 dpi, rounded half away from zero,
// at least 1.
int pixel_da_punti(double punti);

// A font ready to draw with, and its metrics (the Qt objects stay valid for the life of
// the application object).
struct Carattere {
  const QFont& font;
  const QFontMetrics& metriche;
  int altezza;  // cell height: ascent + descent
  int ascesa;   // baseline below the top of the cell
};

// The cached font for a name, size (points), weight and slant. Needs the application object.
const Carattere& trova_carattere(const std::string& nome, double punti, bool grassetto, bool corsivo);
// The cached font if it was made already, else null (nothing is made).
const Carattere* carattere_pronto(const std::string& nome, double punti, bool grassetto, bool corsivo);
// The depth of the first preparations of a text in progress (a font at a size not used
// before, the coverage mask of a text not drawn before in its font): each is made once and
// kept, and allocates while it is made; the checks of a frame's allocations count them apart.
int preparazioni_testo_in_corso();
// How many such preparations were begun since start-up.
long long preparazioni_testo_fatte();
struct GuardiaPreparazioneTesto {
  GuardiaPreparazioneTesto();
  ~GuardiaPreparazioneTesto();
  GuardiaPreparazioneTesto(const GuardiaPreparazioneTesto&) = delete;
  GuardiaPreparazioneTesto& operator=(const GuardiaPreparazioneTesto&) = delete;
};

// The family the font system actually matched for it (to tell a missing font from a present one).
std::string famiglia_usata(const Carattere& carattere);

}  // namespace vardomix
