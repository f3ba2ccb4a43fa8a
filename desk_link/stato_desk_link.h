#pragma once
// Shared state of the driver's desk link. Other subsystems append here.
#include <array>
#include <cstdint>
#include <string>

namespace vardomix {

// Element 0: link state (−1 up, 0 down); element 1: frames accepted since the link last went down.
inline std::array<int32_t, 2> stato_collegamento_banco{};
inline double secondi_ultimo_frame_banco = 0;  // s since the last valid desk frame

inline int32_t porta_com = 1;                  // serial port number of the desk (COM n)

}  // namespace vardomix

// --- Physical-desk channel map and lever calibration (read at every E.444R and TAF start) ---
// Channel numbers by tag of the channel map file: the desk switch input (1…39), lever record
// (1…8) or lamp output (1…40) that stands for the simulated control of the tag; 0 = not mapped.
namespace vardomix {

// switch tags (I1)…(I49), (I100)…(I106)
inline int32_t canale_i1 = 0;
inline int32_t canale_i2 = 0;
inline int32_t canale_i3 = 0;
inline int32_t canale_i4 = 0;
inline int32_t canale_i5 = 0;
inline int32_t canale_i6 = 0;
inline int32_t canale_i7 = 0;
inline int32_t canale_i8 = 0;
inline int32_t canale_i9 = 0;
inline int32_t canale_i10 = 0;
inline int32_t canale_i11 = 0;
inline int32_t canale_i12 = 0;
inline int32_t canale_i13 = 0;
inline int32_t canale_i14 = 0;
inline int32_t canale_i15 = 0;
inline int32_t canale_i16 = 0;
inline int32_t canale_i17 = 0;
inline int32_t canale_i18 = 0;
inline int32_t canale_i19 = 0;
inline int32_t canale_i20 = 0;
inline int32_t canale_i21 = 0;
inline int32_t canale_i22 = 0;
inline int32_t canale_i23 = 0;
inline int32_t canale_i24 = 0;
inline int32_t canale_i25 = 0;
inline int32_t canale_i26 = 0;
inline int32_t canale_i27 = 0;
inline int32_t canale_i28 = 0;
inline int32_t canale_i29 = 0;
inline int32_t canale_i30 = 0;
inline int32_t canale_i31 = 0;
inline int32_t canale_i32 = 0;
inline int32_t canale_i33 = 0;
inline int32_t canale_i34 = 0;
inline int32_t canale_i35 = 0;
inline int32_t canale_i36 = 0;
inline int32_t canale_i37 = 0;
inline int32_t canale_i38 = 0;
inline int32_t canale_i39 = 0;
inline int32_t canale_i40 = 0;
inline int32_t canale_i41 = 0;
inline int32_t canale_i42 = 0;
inline int32_t canale_i43 = 0;
inline int32_t canale_i44 = 0;
inline int32_t canale_i45 = 0;
inline int32_t canale_i46 = 0;
inline int32_t canale_i47 = 0;
inline int32_t canale_i48 = 0;
inline int32_t canale_i49 = 0;
inline int32_t canale_i100 = 0;
inline int32_t canale_i101 = 0;
inline int32_t canale_i102 = 0;
inline int32_t canale_i103 = 0;
inline int32_t canale_i104 = 0;
inline int32_t canale_i105 = 0;
inline int32_t canale_i106 = 0;
// lever tags (P21) … (P104)
inline int32_t canale_p21 = 0;
inline int32_t canale_p23 = 0;
inline int32_t canale_p25 = 0;
inline int32_t canale_p28 = 0;
inline int32_t canale_p30 = 0;
inline int32_t canale_p32 = 0;
inline int32_t canale_p46 = 0;
inline int32_t canale_p104 = 0;
// lamp tags (S1)…(S22), (S24), (S25)
inline int32_t canale_s1 = 0;
inline int32_t canale_s2 = 0;
inline int32_t canale_s3 = 0;
inline int32_t canale_s4 = 0;
inline int32_t canale_s5 = 0;
inline int32_t canale_s6 = 0;
inline int32_t canale_s7 = 0;
inline int32_t canale_s8 = 0;
inline int32_t canale_s9 = 0;
inline int32_t canale_s10 = 0;
inline int32_t canale_s11 = 0;
inline int32_t canale_s12 = 0;
inline int32_t canale_s13 = 0;
inline int32_t canale_s14 = 0;
inline int32_t canale_s15 = 0;
inline int32_t canale_s16 = 0;
inline int32_t canale_s17 = 0;
inline int32_t canale_s18 = 0;
inline int32_t canale_s19 = 0;
inline int32_t canale_s20 = 0;
inline int32_t canale_s21 = 0;
inline int32_t canale_s22 = 0;
inline int32_t canale_s24 = 0;
inline int32_t canale_s25 = 0;

// One lever of the physical desk (records 1…8): the filtered position and the raw readings.
struct tipo_potenziometro {
  double valore = 0;            // filtered position, 0…1
  int16_t grezzo_minimo = 0;    // calibrated raw reading at one end of the travel (0…1023)
  int16_t grezzo_massimo = 0;   // calibrated raw reading at the other end
  int16_t grezzo = 0;           // latest raw reading from the desk (0…1023)
  int16_t campioni = 1;         // readings averaged, 1…20
  int32_t banda_morta = 0;      // dead band, millionths of the travel
};
inline std::array<tipo_potenziometro, 9> potenziometri{};  // index 1…8 (0 unused)

// Desk switches 1…39 (1 closed) and lamps 1…40 (1 lit), index 0 unused.
inline std::array<int32_t, 40> interruttori{};
inline std::array<int32_t, 41> spie{};

// Desk mode asked for on the command line (--banco [device]); the start-up defaults turn it
// into banco_presente = −1. A device given there is used whatever COM item the menu holds.
inline bool banco_da_riga_di_comando = false;
inline std::string dispositivo_banco;

inline double taratura_leva_1 = 0;           // automatic brake lever: two calibration points
inline double taratura_leva_2 = 0;
inline double taratura_combinazioni_1 = 0;   // combination lever: three calibration points
inline double taratura_combinazioni_2 = 0;
inline double taratura_combinazioni_3 = 0;
inline int32_t ritardo_spegnimento_rs = 0;   // cab-signal key switch-off delay (the dialog shows ten times it)
inline std::string file_taratura_banco;      // path of the lever calibration file, for writing it back

}  // namespace vardomix
