/*
 * Fills the desk's channel numbers and lever records from two text files, writing straight into
 * the global variables. The table of tags pairs each text with the address of what it sets, so
 * leggi_scheda_banco needs no knowledge of the locomotive. The E.444R's step reads the map first,
 * clamps the sample counts, then reads the calibration into the same lever records. Any failure is
 * reported as fatal and leaves the step at once, with the values read so far still in place.
 */
#include "vehicles/e444r/banco_canali_e444r.h"

#include <array>

#include "desk_link/stato_desk_link.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/percorsi.h"
#include "vehicles/e444r/manovre_e444r.h"

namespace vardomix {

namespace {

// Changes only the letters A to Z, which is enough because the tags are plain ASCII; other bytes
// pass unchanged.
std::string minuscolo(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Both files are a few lines long; a megabyte is far beyond either.
constexpr size_t massimo_file_banco = size_t(1) << 20;

}  // namespace

bool leggi_scheda_banco(const std::string& percorso, std::span<const voce_canale_banco> tabella) {
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo)) return false;
  auto lettore = LettoreCampi::da_file(nativo, massimo_file_banco);
  if (!lettore) return false;
  LettoreCampi& l = *lettore;
  while (!l.fine()) {
    std::string campo;
    l.leggi(campo);
    const std::string testo = minuscolo(campo);
    // The search goes on after a match, because one field may hold several tags. The numbers are
    // taken in table order, not in the order written: "(I2) (I1)" followed by 7 and 9 sets channel
    // i1 to 7 and i2 to 9. The closing parenthesis keeps "(i1)" from matching inside "(i10)".
    for (const voce_canale_banco& v : tabella) {
      if (testo.find(v.etichetta) == std::string::npos) continue;
      // An entry has one of the three pointers set, and that choice also fixes the integer type
      // read. A tag absent from the table, such as "(S23)" here, reads nothing; its number then
      // comes round as a field of its own and is passed over as a comment.
      if (v.canale != nullptr) {
        l.leggi(*v.canale);
      } else if (v.campioni != nullptr) {
        l.leggi(*v.campioni);
      } else if (v.banda_morta != nullptr) {
        l.leggi(*v.banda_morta);
      }
    }
  }
  return true;
}

int32_t leggi_taratura_banco(const std::string& percorso) {
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo)) return taratura_mancante;
  auto lettore = LettoreCampi::da_file(nativo, massimo_file_banco);
  if (!lettore) return taratura_mancante;
  LettoreCampi& l = *lettore;
  // Records count from 1, as in the PnMEDIA tags; record 0 is not touched.
  for (int i = 1; i <= 8; ++i) {
    tipo_potenziometro& p = potenziometri[static_cast<size_t>(i)];
    if (!l.leggi(p.grezzo_minimo) || !l.leggi(p.grezzo_massimo)) return taratura_corta;
    // Keeps the range from being zero: 512 and 512 become 512 and 514.
    if (p.grezzo_minimo == p.grezzo_massimo) p.grezzo_massimo = static_cast<int16_t>(p.grezzo_minimo + 2);
  }
  // The order of this list is the order of the lines in the file, so rearranging it would swap the
  // calibration values.
  for (double* v : {&taratura_leva_1, &taratura_leva_2, &taratura_combinazioni_1, &taratura_combinazioni_2,
                    &taratura_combinazioni_3}) {
    if (!l.leggi(*v)) return taratura_corta;
  }
  if (!l.leggi(ritardo_spegnimento_rs)) return taratura_corta;
  return taratura_letta;
}

namespace {

// The tag table in the order the tags are tested.
struct tabella_canali_e444r {
  // The size must equal the number of entries the constructor writes: 56 i tags, 8 p tags, 24 s
  // tags (there is no s23) and 16 for the lever records, 104 in all. One entry more would write
  // past the array; one fewer would leave a null label for the search to trip over.
  std::array<voce_canale_banco, 56 + 8 + 24 + 16> voci{};
  tabella_canali_e444r() {
    size_t k = 0;
    // Stores the address of the channel variable, so a later read of the map changes the variable
    // itself.
    auto canale = [&](const char* e, int32_t& c) { voci[k++] = {e, &c, nullptr, nullptr}; };
    canale("(i1)", canale_i1); canale("(i2)", canale_i2); canale("(i3)", canale_i3);
    canale("(i4)", canale_i4); canale("(i5)", canale_i5); canale("(i6)", canale_i6);
    canale("(i7)", canale_i7); canale("(i8)", canale_i8); canale("(i9)", canale_i9);
    canale("(i10)", canale_i10); canale("(i11)", canale_i11); canale("(i12)", canale_i12);
    canale("(i13)", canale_i13); canale("(i14)", canale_i14); canale("(i15)", canale_i15);
    canale("(i16)", canale_i16); canale("(i17)", canale_i17); canale("(i18)", canale_i18);
    canale("(i19)", canale_i19); canale("(i20)", canale_i20); canale("(i21)", canale_i21);
    canale("(i22)", canale_i22); canale("(i23)", canale_i23); canale("(i24)", canale_i24);
    canale("(i25)", canale_i25); canale("(i26)", canale_i26); canale("(i27)", canale_i27);
    canale("(i28)", canale_i28); canale("(i29)", canale_i29); canale("(i30)", canale_i30);
    canale("(i31)", canale_i31); canale("(i32)", canale_i32); canale("(i33)", canale_i33);
    canale("(i34)", canale_i34); canale("(i35)", canale_i35); canale("(i36)", canale_i36);
    canale("(i37)", canale_i37); canale("(i38)", canale_i38); canale("(i39)", canale_i39);
    canale("(i40)", canale_i40); canale("(i41)", canale_i41); canale("(i42)", canale_i42);
    canale("(i43)", canale_i43); canale("(i44)", canale_i44); canale("(i45)", canale_i45);
    canale("(i46)", canale_i46); canale("(i47)", canale_i47); canale("(i48)", canale_i48);
    canale("(i49)", canale_i49);
    canale("(i100)", canale_i100); canale("(i101)", canale_i101); canale("(i102)", canale_i102);
    canale("(i103)", canale_i103); canale("(i104)", canale_i104); canale("(i105)", canale_i105);
    canale("(i106)", canale_i106);
    canale("(p23)", canale_p23); canale("(p25)", canale_p25); canale("(p30)", canale_p30);
    canale("(p21)", canale_p21); canale("(p28)", canale_p28); canale("(p32)", canale_p32);
    canale("(p46)", canale_p46); canale("(p104)", canale_p104);
    canale("(s1)", canale_s1); canale("(s2)", canale_s2); canale("(s3)", canale_s3);
    canale("(s4)", canale_s4); canale("(s5)", canale_s5); canale("(s6)", canale_s6);
    canale("(s7)", canale_s7); canale("(s8)", canale_s8); canale("(s9)", canale_s9);
    canale("(s10)", canale_s10); canale("(s11)", canale_s11); canale("(s12)", canale_s12);
    canale("(s13)", canale_s13); canale("(s14)", canale_s14); canale("(s15)", canale_s15);
    canale("(s16)", canale_s16); canale("(s17)", canale_s17); canale("(s18)", canale_s18);
    canale("(s19)", canale_s19); canale("(s20)", canale_s20); canale("(s21)", canale_s21);
    canale("(s22)", canale_s22); canale("(s24)", canale_s24); canale("(s25)", canale_s25);
    static const char* const media[] = {"(p1media)", "(p2media)", "(p3media)", "(p4media)",
                                        "(p5media)", "(p6media)", "(p7media)", "(p8media)"};
    static const char* const delta[] = {"(p1delta)", "(p2delta)", "(p3delta)", "(p4delta)",
                                        "(p5delta)", "(p6delta)", "(p7delta)", "(p8delta)"};
    // The arrays of names start at 0 and the lever records at 1, hence n - 1 beside n.
    for (size_t n = 1; n <= 8; ++n) {
      voci[k++] = {media[n - 1], nullptr, &potenziometri[n].campioni, nullptr};
      voci[k++] = {delta[n - 1], nullptr, nullptr, &potenziometri[n].banda_morta};
    }
  }
};

const tabella_canali_e444r& canali_e444r() {
  // Built at the first call and kept, as it holds only addresses and constant texts.
  static const tabella_canali_e444r tabella;
  return tabella;
}

// The text of a number as Str$ writes it: a blank in the sign position when not negative.
std::string testo_con_segno(int64_t n) {
  std::string testo = n < 0 ? "" : " ";
  testo += std::to_string(n);
  return testo;
}

}  // namespace

void e444r_carica_scheda_banco() {
  const std::string mappa = percorso_programma + "\\444r\\banco_444r_scheda.txt";
  const std::string taratura = percorso_programma + "\\444r\\banco_444r_scheda_potenziometri.dat";
  // Set before anything is read, so the path is known even when a file turns out to be missing or
  // short.
  file_taratura_banco = taratura;
  e444r_passo_banco();
  if (!leggi_scheda_banco(mappa, canali_e444r().voci)) {
    segnala_errore_fatale("B6: non trovato il file " + mappa);
    return;
  }
  for (size_t n = 1; n <= 8; ++n) {
    int16_t& c = potenziometri[n].campioni;
    // A file value of 0 becomes 1 and 50 becomes 20, so an average has at least one sample. It
    // must follow the map, which sets these counts.
    c = c < 1 ? int16_t{1} : (c > 20 ? int16_t{20} : c);
  }
  const int32_t esito = leggi_taratura_banco(taratura);
  if (esito == taratura_mancante) {
    segnala_errore_fatale("B6: non trovato il file " + taratura);
    return;
  }
  // The desk link reads every lever through this calibration: a short file is no calibration.
  if (esito == taratura_corta) {
    segnala_errore_fatale("  62\r\nfine inattesa del file " + taratura);
    return;
  }
  // Widened to 64 bits before multiplying, so a large setting cannot overflow; 30 shows as " 300".
  Form1.Text4.Text(testo_con_segno(int64_t{ritardo_spegnimento_rs} * 10));
}

}  // namespace vardomix
