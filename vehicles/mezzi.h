#pragma once
// The vehicles the program can run: one row per vehicle code, holding everything the rest of
// the program asks of the running vehicle. Code outside vehicles/ reaches a vehicle's
// procedures only through this table; the choice is an exact match on the code, so "444r" or
// "" is no vehicle. Each vehicle folder defines its own row (mezzo_<vehicle>.cpp); the E.645's
// row runs the E.646's handlers, sounds and checks with its own run procedure, key file and
// running noises.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vardomix {

// Which page of the train-configuration dialog composes the vehicle's train.
enum class configurazione_mezzo {
  materiale_ordinario,  // a locomotive hauling carriages or wagons from the catalogue
  taf,                  // a TAF multiple unit chosen by its formation
  ale642,               // an ALe 642 multiple unit chosen by its formation
};

struct mezzo {
  const char* codice;  // vehicle code: "444R", "646", "645", "TAF", "642"

  // One whole scenario run on the loaded scenario; returns when the run is left.
  void (*corsa)();
  // Redraws unconditionally the scene and the whole cab desk.
  void (*disegna_una_volta)();

  // Keyboard and mouse of the main window and of the further-controls panel.
  void (*tasto_premuto)(int16_t& KeyCode, int16_t& Shift);
  void (*tasto_rilasciato)(int16_t& KeyCode, int16_t& Shift);
  void (*mouse_premuto)(int16_t Button, int16_t Shift, float X, float Y);
  void (*mouse_rilasciato)(int16_t Button, int16_t Shift, float X, float Y);

  // The sound tick the frame-rate governor calls while it waits, and the restart of the
  // vehicle's continuous sounds after a pause.
  void (*passo_suoni)();
  void (*ripristina_suoni)();

  // The two scenario tasks checked every frame: stabling, and leaving the cab.
  void (*verifica_stazionamento)();
  void (*verifica_cambio_banco)();

  // Files under the program folder: the key bindings, and the running-noise sounds (the
  // prefix, followed by the noise number and ".wav").
  const char* file_tasti;
  const char* prefisso_rumore_fondo;

  // Shift+G: reloads the cab layout and desk bitmaps for the full on-screen desk (true) or the
  // desk-only layout (false); nullptr when the vehicle has a single layout.
  void (*ricarica_layout_banco)(bool completo);

  // The mouse pointer shape over a point of the main window and of the further-controls
  // panel (pixels); nullptr when the pointer is always the arrow.
  int (*forma_puntatore_finestra)(int32_t x, int32_t y);
  int (*forma_puntatore_pannello)(int32_t x, int32_t y);

  // The train-configuration dialog: the page that composes its train, whether its coaches
  // offer only the door options 0 and 3, and other catalogue names that stand for it.
  configurazione_mezzo configurazione = configurazione_mezzo::materiale_ordinario;
  bool porte_solo_0_3 = false;
  std::array<const char*, 2> sinonimi{};

  // The speed-recorder strip its zone charts are drawn on.
  const char* modello_zona = "\\bmp\\Zona180.bmp";

  // Documents: the word a traction document's name must hold to belong to this vehicle
  // (nullptr: the code itself), and the key file shown as the key map while the physical
  // desk is in use (nullptr: the vehicle has none of its own, file_tasti is shown).
  const char* codice_documenti = nullptr;
  const char* file_tasti_banco = nullptr;

  // Whether the physical desk carries its combination lever (offered for calibration).
  bool leva_combinazioni_banco = false;
};

// The rows, one in each vehicle folder.
extern const mezzo mezzo_e444r;
extern const mezzo mezzo_e646;
extern const mezzo mezzo_e645;
extern const mezzo mezzo_taf;
extern const mezzo mezzo_ale642;

// Every registered row, one per code.
std::span<const mezzo* const> mezzi_registrati();

// The row of the vehicle code, or nullptr ("no vehicle") for any other code.
const mezzo* trova_mezzo(std::string_view codice);

}  // namespace vardomix
