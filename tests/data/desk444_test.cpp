// The E.444R desk data in the built program folder: every bitmap the desk code loads is there
// with a usable size, the cab layout names all 75 elements without one name placing another,
// the layout agrees with the pictures (patches inside the desk and apart, shared patches alike,
// lever tracks under the levers, the view's opening transparent), the mouse boxes do not
// overlap, and the colour file, channel map and calibration file read completely.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_vb.h"
#include "platform/superficie.h"

namespace vardomix::prova_desk444 {
namespace {

// The trailing slash lets the tests append a bare file name or "bmp/" plus a name.
// VARDOMIX_PROGRAMMA_BUILD has to be supplied by the build, and the data is read from that folder
// at run time.
const std::string cartella = std::string(VARDOMIX_PROGRAMMA_BUILD) + "/444r/";

// The desk bitmaps must have exactly this size, so a pixel position in them is also a position in
// the window. The layout coordinates are compared with both on that basis.
constexpr int larghezza_finestra = 797;
constexpr int altezza_finestra = 558;
// The view takes 600 columns starting at the x of "finestra esterna" and the first 242 rows from
// the top. Rows from 242 downwards belong to the opaque desk.
constexpr int larghezza_vista = 600;
constexpr int altezza_scena = 242;

// A failed load is reported but does not stop the caller: gtest's ASSERT macros return void, so a
// function with a result can only use EXPECT. The surface comes back whatever the outcome, and the
// file name in the message tells which bitmap was at fault.
Superficie carica(const std::string& nome) {
  Superficie s;
  EXPECT_TRUE(s.carica_bmp(cartella + "bmp/" + nome)) << nome;
  return s;
}

// The top byte is masked off so that two pixels with the same colour compare equal whatever that
// byte holds. The column is indexed without a check, so callers must keep x and y inside the
// surface.
uint32_t pixel(const Superficie& s, int x, int y) { return s.riga(y)[x] & 0xffffffu; }
// All three channels must reach 248 on their own: 0xf8f8f8 counts as near-white, while 0xf7ffff
// does not because its red is 247. The tests use this as the mark of a transparent pixel.
bool quasi_bianco(uint32_t p) { return ((p >> 16) & 255) >= 248 && ((p >> 8) & 255) >= 248 && (p & 255) >= 248; }

// Compares two w by h blocks by colour and stops at the first difference. Both blocks must lie
// inside their surfaces. With a width or height of zero no pixel is compared and the answer is
// true, so an empty sprite counts as equal to anything.
bool blocchi_uguali(const Superficie& a, int ax, int ay, const Superficie& b, int bx, int by, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixel(a, ax + x, ay + y) != pixel(b, bx + x, by + y)) return false;
  return true;
}

// Works on its own copy, so the caller's string stays as it was. The cast matters for accented
// bytes: where char is signed they are negative, and tolower is defined only for unsigned char
// values and EOF.
std::string minuscolo(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The 75 keys of the E.444R layout reader, in its order.
const std::vector<std::string> chiavi = {
    "finestra esterna", "tachimetro", "voltmetro linea", "amperometro linea 1", "amperometro linea 2",
    "doppio manometro", "manometro cilindri freno 1", "manometro cilindri freno 2", "manometro serbatoi",
    "voltmetro batteri", "amperometro batteri", "voltmetro gs 1", "voltmetro gs 2", "freno continuo",
    "antislittante spia", "antislittante asse 1", "antislittante asse 2", "antislittante asse 3",
    "antislittante asse 4", "antislittante intervento asse 1", "antislittante intervento asse 2",
    "antislittante intervento asse 3", "antislittante intervento asse 4", "leva invertitore",
    "leva indebolimento campi", "leva comando manuale", "leva combinazione", "leva regolazione avviamento",
    "freno moderabile", "orologio digitale", "orologio a lancette", "fischio", "tromba", "sabbiere", "chiave banco",
    "ir comando chiusura", "ir comando apertura", "interruttore cc", "interruttore t1", "interruttore t2",
    "interruttore cd", "interruttore gs", "interruttore vr", "spia pmf 135", "spia pmf 130", "spia pmf 125",
    "rs spia pmf 105", "interruttore fari bassi", "interruttore faro", "rs chiave", "rs riconoscimento",
    "rs prericonoscimento", "rs riarmo freno", "rs spia ripetizione accesa", "rs spia supero rosso", "rs spia AC",
    "rs spia 75", "rs spia 120", "rs spia 180", "rs spia 270", "rs spia vm", "rs spia sv", "rec comando", "rec spia",
    "spia ir aperto", "spia fari", "altri comandi", "bipolare", "interruttore primo alzamento", "selettore pmf",
    "freno a mano", "esclusione motori", "ridisegna segnale", "display", "antislittante prova"};

// The zero defaults are relied on: a key that gets no record reads as 0,0 through the fixture, and
// "finestra esterna" keeps y at 0 because only its x is assigned.
struct Punto {
  int x = 0, y = 0;
};
// The members stand in the order of the fields in the file: name, then x, then y.
struct Record {
  std::string nome;
  int32_t x, y;
};

// Reads a layout file's records; the file must end after a complete record.
std::vector<Record> leggi_layout(const std::string& file) {
  std::vector<Record> r;
  auto lettore = LettoreCampi::da_file(cartella + file);
  EXPECT_TRUE(lettore.has_value()) << file;
  // The expectation above only records the failure. This return is what keeps the loop from
  // dereferencing an empty optional, and the caller then goes on with no records.
  if (!lettore) return r;
  std::string nome;
  // The end of the file is recognised by a name that cannot be read, which is why a missing x or y
  // after a name is an error and a missing name is not.
  while (lettore->leggi(nome)) {
    // The zeros stay in place if a coordinate cannot be read. The cut record is still added, but
    // the expectation has already failed the test.
    Record rec{nome, 0, 0};
    EXPECT_TRUE(lettore->leggi(rec.x) && lettore->leggi(rec.y)) << file << ": record cut after " << nome;
    r.push_back(rec);
  }
  return r;
}

// The positions the reader gives: a key matches when it occurs in the name without regard to
// case, every match assigns, the last record wins; "finestra esterna" gives x only and
// "altri comandi" needs a name of at most 15 characters.
std::map<std::string, Punto> applica(const std::vector<Record>& records) {
  // Record order matters here: the outer loop follows the file, so a later record overwrites what
  // an earlier one gave to the same key. One record can also place several keys, since the inner
  // loop does not stop at the first match.
  std::map<std::string, Punto> pos;
  for (const Record& r : records)
    for (const std::string& k : chiavi) {
      // Both sides are lowered, so the key "rs spia AC" matches a record written as "RS Spia ac".
      // It is a substring search: a longer name that contains a key also moves that key.
      if (minuscolo(r.nome).find(minuscolo(k)) == std::string::npos) continue;
      // The key itself has 13 characters, so at most two more are allowed around it. A longer name
      // that merely mentions these words is passed over.
      if (k == "altri comandi" && r.nome.size() > 15) continue;
      // The first access creates the entry as 0,0, so a key that matched nothing is absent from
      // the map instead of present with zeros.
      pos[k].x = r.x;
      if (k != "finestra esterna") pos[k].y = r.y;
    }
  return pos;
}

// The layout and the desk bitmap are read once for the whole suite and shared by its tests through
// static pointers. The tests must treat them as read-only, otherwise a result would depend on
// which test ran before.
class Banco444 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The records must be read first, because the positions on the next line are worked out from
    // them.
    records_ = new std::vector<Record>(leggi_layout("cabina_444r.txt"));
    pos_ = new std::map<std::string, Punto>(applica(*records_));
    banco_ = new Superficie(carica("444r_cabina.bmp"));
  }
  static void TearDownTestSuite() {
    // The suite owns the three objects created in SetUpTestSuite, and gtest calls this after the
    // last test of the suite has run.
    delete records_;
    delete pos_;
    delete banco_;
  }
  // operator[] gives 0,0 for a key without a record and adds that entry to the shared map. The
  // helpers that take the map by const reference use map::at instead, which throws for a missing
  // key.
  static Punto at(const std::string& k) { return (*pos_)[k]; }
  static std::vector<Record>* records_;
  static std::map<std::string, Punto>* pos_;
  static Superficie* banco_;
};
// Static members that are only declared inside the class need one definition outside it. They stay
// null until SetUpTestSuite fills them.
std::vector<Record>* Banco444::records_ = nullptr;
std::map<std::string, Punto>* Banco444::pos_ = nullptr;
Superficie* Banco444::banco_ = nullptr;

// --- files -----------------------------------------------------------------------------------

TEST(Dati444, OgniBitmapEsisteESiCarica) {
  // Names are given exactly as on disk, including the space in the four "selettore pmf" files. The
  // numbered and lever bitmaps are added by the loops below.
  std::vector<std::string> nomi = {
      "444r_cabina.bmp", "444r_banco_cabina.bmp", "444r_interruttori_banco_on.bmp", "444r_interruttore_cc_on.bmp",
      "444r_recc.bmp", "444r_rec.bmp", "444r_pulsante_chiusura_ir_on.bmp", "444r_pulsante_apertura_ir_on.bmp",
      "444r_spia_ir_aperto.bmp", "444r_fischio_on.bmp", "444r_pulsante_tromba_on.bmp", "444r_sabbiere_on.bmp",
      "444r_pulsante_faro_on.bmp", "444r_interruttori_on.bmp", "444r_chiave_banco_on.bmp",
      "444r_as_spia_antislittante_attivo.bmp", "444r_rs_spia_pmf_on.bmp", "444r_rs_chiave_on.bmp",
      "444r_rs_chiave_sr.bmp", "444r_rs_spia_riconoscimento_on.bmp", "444r_rs_spia_prericonoscimento_on.bmp",
      "444r_rs_spia_riarmo_freno_on.bmp", "444r_rs_spia_ripetizione_accesa_on.bmp",
      "444r_rs_spia_supero_rosso_on.bmp", "444r_rs_spia_ac_on.bmp", "444r_rs_spia_75.bmp",
      "444r_rs_spia_75_lampeggiante.bmp", "444r_rs_spia_120.bmp", "444r_rs_spia_180.bmp", "444r_rs_spia_270.bmp",
      "444r_rs_spia_vm.bmp", "444r_rs_spia_sv.bmp", "444r_lettera_vr.bmp", "444r_lettera_vm.bmp",
      "444r_lettera_barra.bmp", "444r_lettera_c.bmp", "444r_lettera_mte.bmp", "444r_lettera_p.bmp",
      "444r_lettera_ppiccola.bmp", "444r_lettera_s.bmp", "444r_lettera_m.bmp", "444r_altri_comandi.bmp",
      "444r_motore_escluso.bmp", "444r_batterie_on.bmp", "444r_compressore_pa_on.bmp",
      "444r_rs_selettore pmf135.bmp", "444r_rs_selettore pmf130.bmp", "444r_rs_selettore pmf125.bmp",
      "444r_rs_selettore pmf105.bmp"};
  // Each of the four axles has two lamps, one for slipping and one for intervention, which adds
  // eight names.
  for (int i = 1; i <= 4; ++i) {
    nomi.push_back("444r_as_spia_asse_slittante_" + std::to_string(i) + "_on.bmp");
    nomi.push_back("444r_as_spia_intervento_asse_" + std::to_string(i) + "_on.bmp");
  }
  for (int d = 0; d <= 9; ++d) nomi.push_back("444r_cifra_" + std::to_string(d) + ".bmp");
  // Each lever has two bitmaps, the track and the knob that moves on it, told apart by the
  // "_manopola" suffix.
  for (const char* l : {"lcman", "lcomb", "lpot", "lic", "lin"}) {
    nomi.push_back(std::string("444r_") + l + ".bmp");
    nomi.push_back(std::string("444r_") + l + "_manopola.bmp");
  }
  for (const std::string& n : nomi) {
    const Superficie s = carica(n);
    // A load that succeeds is not enough, the surface must also have a size. An empty one would
    // make the block comparisons elsewhere compare nothing.
    EXPECT_FALSE(s.vuota()) << n;
  }
  // Only presence is asked here. The tests further down read the contents of these files field by
  // field.
  for (const char* t : {"cabina_444r.txt", "banco_cabina_444r.txt", "colori_444r.txt", "banco_444r_scheda.txt",
                        "banco_444r_scheda_potenziometri.dat"})
    EXPECT_TRUE(esiste_file(cartella + t)) << t;
}

TEST_F(Banco444, IDuePianiDelBancoCopronoLaFinestra) {
  // The size must match exactly, not just cover the window, because layout positions are used
  // directly as pixel positions in the desk picture.
  for (const char* n : {"444r_cabina.bmp", "444r_banco_cabina.bmp"}) {
    const Superficie s = carica(n);
    EXPECT_EQ(s.larghezza(), larghezza_finestra) << n;
    EXPECT_EQ(s.altezza(), altezza_finestra) << n;
  }
}

// --- layout ----------------------------------------------------------------------------------

TEST_F(Banco444, OgniChiaveHaIlSuoRecordENessunNomeNePosizionaUnAltro) {
  for (const char* file : {"cabina_444r.txt", "banco_cabina_444r.txt"}) {
    // The first file is already in the fixture, so its records are copied and only the second is
    // read. The name is compared as std::string since comparing two char pointers would compare
    // addresses.
    const std::vector<Record> r = file == std::string("cabina_444r.txt") ? *records_ : leggi_layout(file);
    // Holds for each key the record whose whole name equals it. The pointers refer into r, which
    // must not change while they are in use.
    std::map<std::string, const Record*> proprio;
    for (const Record& rec : r) {
      const auto k = std::find_if(chiavi.begin(), chiavi.end(),
                                  [&](const std::string& c) { return minuscolo(c) == minuscolo(rec.nome); });
      // This has to be an ASSERT: the lines below dereference k, which would be the end iterator
      // for an unknown name.
      ASSERT_NE(k, chiavi.end()) << file << ": unknown name " << rec.nome;
      EXPECT_EQ(proprio.count(*k), 0u) << file << ": " << rec.nome << " twice";
      proprio[*k] = &rec;
    }
    // Unknown and repeated names have been dealt with above, so equal counts mean that no key
    // lacks its record.
    EXPECT_EQ(proprio.size(), chiavi.size()) << file;
    // The same records are now read by substring, as the layout reader does. If some other
    // record's name contained a key and came later, that key would end up with the other record's
    // position and differ from its own.
    const auto pos = applica(r);
    for (const auto& [k, rec] : proprio) {
      EXPECT_EQ(pos.at(k).x, rec->x) << file << ": " << k;
      // For this key applica leaves y at 0, so whatever y the file holds has no effect and is not
      // compared.
      if (k != "finestra esterna") {
        EXPECT_EQ(pos.at(k).y, rec->y) << file << ": " << k;
      }
    }
  }
}

TEST_F(Banco444, LaVistaCadeNellaFinestraELaSuaAperturaETrasparente) {
  // The two ASSERTs below limit fx to 0 through 197, since 197 + 600 = 797. Without them the pixel
  // loops could run past the ends of a row.
  const int fx = at("finestra esterna").x;
  ASSERT_GE(fx, 0);
  ASSERT_LE(fx + larghezza_vista, larghezza_finestra);
  // Each near-white pixel adds 1 through the conversion from bool.
  int trasparenti = 0;
  for (int y = 0; y < altezza_scena; ++y)
    for (int x = fx; x < fx + larghezza_vista; ++x) trasparenti += quasi_bianco(pixel(*banco_, x, y));
  // The opening has 600 * 242 = 145200 pixels, so more than 116160 must be transparent. The
  // remaining fifth leaves room for a frame around the view.
  EXPECT_GT(trasparenti, larghezza_vista * altezza_scena * 8 / 10);
  // The middle of the view is fully open.
  for (int y = 30; y < 220; ++y)
    for (int x = fx + 30; x < fx + larghezza_vista - 30; ++x)
      ASSERT_TRUE(quasi_bianco(pixel(*banco_, x, y))) << x << "," << y;
  // The repeated-signal inset (scene pixels from its position, 46 px wide) is not covered.
  const Punto r = at("ridisegna segnale");
  // The inset's position is relative to the scene, so fx is added to reach the desk column. No
  // offset is needed for y because the scene starts at the top of the window. The columns run from
  // r.x to r.x + 46 inclusive.
  for (int y = r.y; y < 220; ++y)
    for (int x = r.x; x <= r.x + 46; ++x) ASSERT_TRUE(quasi_bianco(pixel(*banco_, fx + x, y))) << x << "," << y;
  // The desk below the view is opaque.
  for (int y = altezza_scena; y < altezza_finestra; y += 3)
    for (int x = 0; x < larghezza_finestra; x += 3) ASSERT_FALSE(quasi_bianco(pixel(*banco_, x, y))) << x << "," << y;
}

// A rectangle given by its top left corner and size, in window pixels. The key serves only to name
// the element in a failure message.
struct Elemento {
  std::string chiave;
  int x, y, w, h;
};

// Every rectangle the program cuts from the desk or draws on it, at its layout position.
std::vector<Elemento> rettangoli(const std::map<std::string, Punto>& pos) {
  // Positions do not mean the same thing for all elements: for the dials they are the centre, for
  // the two brake levers the left edge at mid height, and for the sprites the top left corner.
  // Each is turned into a corner and a size here so that one overlap test serves them all.
  std::vector<Elemento> e;
  // Builds a square of side 2m around the position. The speedometer at 100,300 with m = 51 would
  // give the corner 49,249 and a size of 102 by 102.
  auto centrato = [&](const std::string& k, int m) { e.push_back({k, pos.at(k).x - m, pos.at(k).y - m, 2 * m, 2 * m}); };
  centrato("tachimetro", 51);
  centrato("doppio manometro", 33);
  for (const char* k : {"amperometro linea 1", "amperometro linea 2", "voltmetro linea", "voltmetro batteri",
                        "amperometro batteri", "manometro serbatoi", "manometro cilindri freno 1",
                        "manometro cilindri freno 2", "voltmetro gs 1", "voltmetro gs 2", "orologio a lancette"})
    centrato(k, 26);
  // x is the left edge, while y is the middle of the height: 68 rows lie above it and 68 below.
  // The next lever follows the same rule with 43.
  e.push_back({"freno continuo", pos.at("freno continuo").x, pos.at("freno continuo").y - 68, 70, 136});
  e.push_back({"freno moderabile", pos.at("freno moderabile").x, pos.at("freno moderabile").y - 43, 60, 86});
  // The 187 by 14 pixels agree with the glyph table further down, whose last slot starts at 124
  // and may be 63 wide.
  e.push_back({"display", pos.at("display").x, pos.at("display").y, 187, 14});
  e.push_back({"orologio digitale", pos.at("orologio digitale").x, pos.at("orologio digitale").y, 90, 20});
  // Only the key and the bitmap are listed, the size is taken from the bitmap itself. Replacing a
  // sprite with one of another size therefore changes the rectangle tested without any edit here.
  const std::vector<std::pair<std::string, std::string>> sprite = {
      {"interruttore t1", "444r_interruttori_banco_on.bmp"}, {"interruttore t2", "444r_interruttori_banco_on.bmp"},
      {"interruttore gs", "444r_interruttori_banco_on.bmp"}, {"interruttore cd", "444r_interruttori_banco_on.bmp"},
      {"interruttore vr", "444r_interruttori_banco_on.bmp"}, {"interruttore cc", "444r_interruttore_cc_on.bmp"},
      {"rec comando", "444r_recc.bmp"}, {"rec spia", "444r_rec.bmp"},
      {"ir comando chiusura", "444r_pulsante_chiusura_ir_on.bmp"},
      {"ir comando apertura", "444r_pulsante_apertura_ir_on.bmp"}, {"spia ir aperto", "444r_spia_ir_aperto.bmp"},
      {"fischio", "444r_fischio_on.bmp"}, {"tromba", "444r_pulsante_tromba_on.bmp"},
      {"sabbiere", "444r_sabbiere_on.bmp"}, {"interruttore faro", "444r_pulsante_faro_on.bmp"},
      {"interruttore fari bassi", "444r_interruttori_on.bmp"}, {"antislittante prova", "444r_interruttori_on.bmp"},
      {"chiave banco", "444r_chiave_banco_on.bmp"}, {"antislittante spia", "444r_as_spia_antislittante_attivo.bmp"},
      {"rs spia pmf 105", "444r_rs_spia_pmf_on.bmp"}, {"spia pmf 125", "444r_rs_spia_pmf_on.bmp"},
      {"spia pmf 130", "444r_rs_spia_pmf_on.bmp"}, {"spia pmf 135", "444r_rs_spia_pmf_on.bmp"},
      {"rs chiave", "444r_rs_chiave_on.bmp"}, {"rs riconoscimento", "444r_rs_spia_riconoscimento_on.bmp"},
      {"rs prericonoscimento", "444r_rs_spia_prericonoscimento_on.bmp"},
      {"rs riarmo freno", "444r_rs_spia_riarmo_freno_on.bmp"},
      {"rs spia ripetizione accesa", "444r_rs_spia_ripetizione_accesa_on.bmp"},
      {"rs spia supero rosso", "444r_rs_spia_supero_rosso_on.bmp"}, {"rs spia AC", "444r_rs_spia_ac_on.bmp"},
      {"rs spia 75", "444r_rs_spia_75.bmp"}, {"rs spia 120", "444r_rs_spia_120.bmp"},
      {"rs spia 180", "444r_rs_spia_180.bmp"}, {"rs spia 270", "444r_rs_spia_270.bmp"},
      {"rs spia vm", "444r_rs_spia_vm.bmp"}, {"rs spia sv", "444r_rs_spia_sv.bmp"},
      {"leva comando manuale", "444r_lcman.bmp"}, {"leva combinazione", "444r_lcomb.bmp"},
      {"leva regolazione avviamento", "444r_lpot.bmp"}, {"leva indebolimento campi", "444r_lic.bmp"},
      {"leva invertitore", "444r_lin.bmp"}};
  std::vector<std::pair<std::string, std::string>> tutti = sprite;
  for (int i = 1; i <= 4; ++i) {
    tutti.push_back({"antislittante asse " + std::to_string(i),
                     "444r_as_spia_asse_slittante_" + std::to_string(i) + "_on.bmp"});
    tutti.push_back({"antislittante intervento asse " + std::to_string(i),
                     "444r_as_spia_intervento_asse_" + std::to_string(i) + "_on.bmp"});
  }
  // The position is the top left corner here. A key missing from the layout makes pos.at throw,
  // which gtest reports as a failure of the test.
  for (const auto& [k, f] : tutti) {
    const Superficie s = carica(f);
    e.push_back({k, pos.at(k).x, pos.at(k).y, s.larghezza(), s.altezza()});
  }
  return e;
}

TEST_F(Banco444, RitagliESpriteStannoSulBancoSenzaToccarsi) {
  const std::vector<Elemento> e = rettangoli(*pos_);
  // These limits are checked for each rectangle before the pairs, so an element that strays off
  // the desk is reported by name.
  for (const Elemento& a : e) {
    EXPECT_GE(a.x, 0) << a.chiave;
    EXPECT_GE(a.y, altezza_scena) << a.chiave;  // below the view, where the main window shows
    EXPECT_LE(a.x + a.w, larghezza_finestra) << a.chiave;
    EXPECT_LE(a.y + a.h, altezza_finestra) << a.chiave;
  }
  for (size_t i = 0; i < e.size(); ++i)
    for (size_t j = i + 1; j < e.size(); ++j) {
      // Rectangles include their left and top edge but not the right and bottom one, so neighbours
      // may share a border. One from x = 10 with width 5 and another from x = 15 do not overlap,
      // since 15 < 15 is false.
      const Elemento &a = e[i], &b = e[j];
      const bool tocca = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
      EXPECT_FALSE(tocca) << a.chiave << " / " << b.chiave;
    }
}

TEST_F(Banco444, LePatchCondiviseHannoLoStessoAspetto) {
  struct Gruppo {
    std::string sprite;
    std::vector<std::string> chiavi;
  };
  // T1…VR share one patch, the four braked-mass lamps the one under 105, the steady 75 lamp
  // the one under 180, the anti-slip test button the one under the dipped-beam rocker.
  const Gruppo gruppi[] = {
      {"444r_interruttori_banco_on.bmp",
       {"interruttore t1", "interruttore t2", "interruttore gs", "interruttore cd", "interruttore vr"}},
      {"444r_rs_spia_pmf_on.bmp", {"rs spia pmf 105", "spia pmf 125", "spia pmf 130", "spia pmf 135"}},
      {"444r_rs_spia_75.bmp", {"rs spia 180", "rs spia 75"}},
      {"444r_interruttori_on.bmp", {"interruttore fari bassi", "antislittante prova"}}};
  // Both blocks come from the desk bitmap. The sprite is loaded only for its width and height, the
  // area that has to look alike at each position.
  for (const Gruppo& g : gruppi) {
    const Superficie s = carica(g.sprite);
    const Punto primo = at(g.chiavi[0]);
    // Comparing each patch with the first is enough: if two are equal to the same one, they are
    // equal to each other.
    for (size_t i = 1; i < g.chiavi.size(); ++i) {
      const Punto p = at(g.chiavi[i]);
      EXPECT_TRUE(blocchi_uguali(*banco_, primo.x, primo.y, *banco_, p.x, p.y, s.larghezza(), s.altezza()))
          << g.chiavi[0] << " / " << g.chiavi[i];
    }
  }
}

TEST_F(Banco444, OgniSpriteAccesoSiDistingueDalBancoSpento) {
  // One key stands for a group that shares a sprite and a desk patch, as with "interruttore t1",
  // because the shared patches are shown to be alike in the test above. Two keys appear twice
  // since they have two lit looks: "rs chiave" and "rs spia 75".
  const std::vector<std::pair<std::string, std::string>> coppie = {
      {"interruttore t1", "444r_interruttori_banco_on.bmp"}, {"interruttore cc", "444r_interruttore_cc_on.bmp"},
      {"rec comando", "444r_recc.bmp"}, {"rec spia", "444r_rec.bmp"},
      {"ir comando chiusura", "444r_pulsante_chiusura_ir_on.bmp"},
      {"ir comando apertura", "444r_pulsante_apertura_ir_on.bmp"}, {"spia ir aperto", "444r_spia_ir_aperto.bmp"},
      {"fischio", "444r_fischio_on.bmp"}, {"tromba", "444r_pulsante_tromba_on.bmp"},
      {"sabbiere", "444r_sabbiere_on.bmp"}, {"interruttore faro", "444r_pulsante_faro_on.bmp"},
      {"interruttore fari bassi", "444r_interruttori_on.bmp"}, {"chiave banco", "444r_chiave_banco_on.bmp"},
      {"antislittante spia", "444r_as_spia_antislittante_attivo.bmp"}, {"rs spia pmf 105", "444r_rs_spia_pmf_on.bmp"},
      {"rs chiave", "444r_rs_chiave_on.bmp"}, {"rs chiave", "444r_rs_chiave_sr.bmp"},
      {"rs riconoscimento", "444r_rs_spia_riconoscimento_on.bmp"},
      {"rs prericonoscimento", "444r_rs_spia_prericonoscimento_on.bmp"},
      {"rs riarmo freno", "444r_rs_spia_riarmo_freno_on.bmp"},
      {"rs spia ripetizione accesa", "444r_rs_spia_ripetizione_accesa_on.bmp"},
      {"rs spia supero rosso", "444r_rs_spia_supero_rosso_on.bmp"}, {"rs spia AC", "444r_rs_spia_ac_on.bmp"},
      {"rs spia 75", "444r_rs_spia_75.bmp"}, {"rs spia 75", "444r_rs_spia_75_lampeggiante.bmp"},
      {"rs spia 120", "444r_rs_spia_120.bmp"}, {"rs spia 180", "444r_rs_spia_180.bmp"},
      {"rs spia 270", "444r_rs_spia_270.bmp"}, {"rs spia vm", "444r_rs_spia_vm.bmp"},
      {"rs spia sv", "444r_rs_spia_sv.bmp"}, {"antislittante asse 3", "444r_as_spia_asse_slittante_3_on.bmp"},
      {"antislittante intervento asse 2", "444r_as_spia_intervento_asse_2_on.bmp"}};
  for (const auto& [k, f] : coppie) {
    const Superficie s = carica(f);
    const Punto p = at(k);
    // A single differing pixel is enough to pass. An empty sprite fails, since blocchi_uguali
    // answers true when there is nothing to compare.
    EXPECT_FALSE(blocchi_uguali(s, 0, 0, *banco_, p.x, p.y, s.larghezza(), s.altezza())) << k << " / " << f;
  }
  // The key's two turned looks differ from each other too.
  EXPECT_FALSE(blocchi_uguali(carica("444r_rs_chiave_on.bmp"), 0, 0, carica("444r_rs_chiave_sr.bmp"), 0, 0,
                              carica("444r_rs_chiave_on.bmp").larghezza(), carica("444r_rs_chiave_on.bmp").altezza()));
}

TEST_F(Banco444, LeLeveHannoCorsaEIlBancoMostraLaLoroGuida) {
  // The same five short names build both file names, so track and knob of a lever are always taken
  // together.
  for (const char* l : {"lcman", "lcomb", "lpot", "lic", "lin"}) {
    const Superficie guida = carica(std::string("444r_") + l + ".bmp");
    const Superficie pomo = carica(std::string("444r_") + l + "_manopola.bmp");
    // The travel is what the track's height leaves over once the knob is on it: a track of 120
    // rows with a knob of 30 would give 90.
    EXPECT_GE(guida.altezza() - pomo.altezza(), 40) << l;  // the travel divides drags and clicks
    // A wider knob would stick out over the desk beside the track, outside the rectangle used for
    // the overlap test.
    EXPECT_LE(pomo.larghezza(), guida.larghezza()) << l;
    // Near-white surround, opaque body.
    EXPECT_TRUE(quasi_bianco(pixel(pomo, 0, 0))) << l;
    // Two opposite corners and the centre stand for the whole knob: the corners must be
    // transparent and the centre must not.
    EXPECT_TRUE(quasi_bianco(pixel(pomo, pomo.larghezza() - 1, pomo.altezza() - 1))) << l;
    EXPECT_FALSE(quasi_bianco(pixel(pomo, pomo.larghezza() / 2, pomo.altezza() / 2))) << l;
    // The track bitmap has no near-white pixel (it is laid with a plain copy).
    for (int y = 0; y < guida.altezza(); ++y)
      for (int x = 0; x < guida.larghezza(); ++x) ASSERT_FALSE(quasi_bianco(pixel(guida, x, y))) << l;
  }
  // The tracks are tied here to their layout keys, which the short names used above do not give.
  const std::pair<const char*, const char*> leve[] = {{"leva comando manuale", "444r_lcman.bmp"},
                                                      {"leva combinazione", "444r_lcomb.bmp"},
                                                      {"leva regolazione avviamento", "444r_lpot.bmp"},
                                                      {"leva indebolimento campi", "444r_lic.bmp"},
                                                      {"leva invertitore", "444r_lin.bmp"}};
  for (const auto& [k, f] : leve) {
    const Superficie guida = carica(f);
    const Punto p = at(k);
    // The track must equal the desk pixel by pixel at the lever's position, so copying it there
    // changes nothing in the picture. Moving the lever in the layout without redrawing the desk
    // breaks this.
    EXPECT_TRUE(blocchi_uguali(guida, 0, 0, *banco_, p.x, p.y, guida.larghezza(), guida.altezza())) << k;
  }
}

TEST_F(Banco444, IGlifiEntranoNelDisplaySulSuoFondo) {
  const Punto d = at("display");
  // Describes a slot of the display: the offset from its left edge and the greatest width a glyph
  // may have there.
  struct Glifo {
    std::string file;
    int scostamento, larghezza_massima;
  };
  // Slots end before or where the next begins: 50 + 11 = 61 lies before 63, then 63 + 22 = 85, 85
  // + 13 = 98, 98 + 26 = 124 and 124 + 63 = 187, the display's full width. A wider glyph would run
  // into its neighbour. Glyphs with the same offset are alternatives for one slot.
  std::vector<Glifo> glifi = {{"444r_lettera_barra.bmp", 3, 13}, {"444r_lettera_s.bmp", 3, 13},
                              {"444r_lettera_p.bmp", 3, 13},     {"444r_lettera_m.bmp", 3, 13},
                              {"444r_lettera_ppiccola.bmp", 50, 11}, {"444r_lettera_vm.bmp", 63, 22},
                              {"444r_lettera_c.bmp", 85, 13},    {"444r_lettera_vr.bmp", 98, 26},
                              {"444r_lettera_mte.bmp", 124, 63}};
  // The ten digits go in the same slot as the small p, at offset 50.
  for (int c = 0; c <= 9; ++c) glifi.push_back({"444r_cifra_" + std::to_string(c) + ".bmp", 50, 11});
  for (const Glifo& g : glifi) {
    const Superficie s = carica(g.file);
    // 14 is the height given to the display in rettangoli, so a taller glyph would spill onto the
    // desk below.
    EXPECT_LE(s.altezza(), 14) << g.file;
    EXPECT_LE(s.larghezza(), g.larghezza_massima) << g.file;
    // Copied plainly, its background must be the display's own.
    EXPECT_EQ(pixel(s, 0, 0), pixel(*banco_, d.x + g.scostamento, d.y)) << g.file;
    // The opposite corner is compared as well. The last column is offset + width - 1: a 13 wide
    // glyph at offset 3 ends at column 15 of the display.
    EXPECT_EQ(pixel(s, s.larghezza() - 1, s.altezza() - 1),
              pixel(*banco_, d.x + g.scostamento + s.larghezza() - 1, d.y + s.altezza() - 1))
        << g.file;
  }
}

// --- mouse -----------------------------------------------------------------------------------

struct Zona {
  std::string chiave;
  // With open bounds the edge values themselves are outside: x1 = 97 and x2 = 115 accept X from 98
  // to 114, which is 17 columns.
  int x1, x2, y1, y2;  // open bounds: x1 < X < x2
};

// Gives the mouse boxes of the desk as margins around the layout positions. They are mostly larger
// than the drawn elements, so elements that do not overlap as pictures can still have boxes that
// do.
std::vector<Zona> zone(const std::map<std::string, Punto>& pos) {
  std::vector<Zona> z;
  // The first two numbers are the left and right bounds and the last two the top and bottom ones,
  // all relative to the position.
  auto aggiungi = [&](const std::string& k, int a, int b, int c, int d) {
    z.push_back({k, pos.at(k).x + a, pos.at(k).x + b, pos.at(k).y + c, pos.at(k).y + d});
  };
  for (const char* k : {"rs riconoscimento", "rs prericonoscimento", "rs riarmo freno"}) aggiungi(k, -3, 15, -3, 15);
  aggiungi("rs spia supero rosso", -5, 9, -5, 9);
  aggiungi("rs chiave", -5, 25, -5, 27);
  aggiungi("sabbiere", -4, 18, -4, 18);
  aggiungi("tromba", -4, 18, -4, 18);
  aggiungi("fischio", -3, 18, -3, 18);
  const std::pair<const char*, const char*> leve[] = {{"leva regolazione avviamento", "444r_lpot.bmp"},
                                                      {"leva combinazione", "444r_lcomb.bmp"},
                                                      {"leva invertitore", "444r_lin.bmp"},
                                                      {"leva indebolimento campi", "444r_lic.bmp"},
                                                      {"leva comando manuale", "444r_lcman.bmp"}};
  // The lever boxes follow the size of the track bitmap, with 3 pixels at the sides and 8 above
  // and below. A taller track therefore enlarges the box by itself.
  for (const auto& [k, f] : leve) {
    const Superficie s = carica(f);
    aggiungi(k, -3, s.larghezza() + 3, -8, s.altezza() + 8);
  }
  // As in rettangoli, y is the middle of the lever, hence the equal 87 above and below. The box
  // also starts 25 pixels to the left of the drawn rectangle.
  aggiungi("freno continuo", -25, 67, -87, 87);
  aggiungi("freno moderabile", -41, 80, -87, 87);
  for (const char* k : {"chiave banco", "ir comando apertura", "ir comando chiusura", "interruttore faro", "rec comando"})
    aggiungi(k, -4, 22, -4, 22);
  for (const char* k : {"interruttore t1", "interruttore t2", "interruttore gs", "interruttore cd", "interruttore vr",
                        "interruttore cc"})
    aggiungi(k, -4, 15, -4, 25);
  aggiungi("interruttore fari bassi", -2, 16, -2, 21);
  aggiungi("antislittante prova", -2, 16, -2, 21);
  aggiungi("altri comandi", 0, 110, 0, 30);
  return z;
}

// The + 1 comes from the open bounds: two boxes share a pixel only if a whole number lies strictly
// between the larger start and the smaller end. For 10 to 20 and 19 to 30, 19 + 1 < 20 is false
// and nothing is shared; with 10 to 21 the column 20 belongs to both.
bool si_sovrappongono(const Zona& a, const Zona& b) {
  return std::max(a.x1, b.x1) + 1 < std::min(a.x2, b.x2) && std::max(a.y1, b.y1) + 1 < std::min(a.y2, b.y2);
}

TEST_F(Banco444, UnClicSulBancoAgisceSuUnSoloComando) {
  const std::vector<Zona> z = zone(*pos_);
  for (size_t i = 0; i < z.size(); ++i)
    for (size_t j = i + 1; j < z.size(); ++j) {
      // A set ignores the order of its two names, so the exempt pair is recognised whichever of
      // them comes first in the list.
      const std::set<std::string> coppia = {z[i].chiave, z[j].chiave};
      // These two boxes are allowed to overlap. The checks after the loop state what is expected
      // of this pair instead.
      if (coppia == std::set<std::string>{"rs chiave", "rs spia supero rosso"}) continue;
      EXPECT_FALSE(si_sovrappongono(z[i], z[j])) << z[i].chiave << " / " << z[j].chiave;
    }
  // The pass-at-danger lamp lies within the key's reach: a press on its centre turns the key.
  const Superficie lampada = carica("444r_rs_spia_supero_rosso_on.bmp");
  // The margins used below for the key are the ones given to "rs chiave" in zone, and the two
  // places must be changed together.
  const Punto l = at("rs spia supero rosso"), k = at("rs chiave");
  const int cx = l.x + lampada.larghezza() / 2, cy = l.y + lampada.altezza() / 2;
  EXPECT_TRUE(k.x - 5 < cx && cx < k.x + 25 && k.y - 5 < cy && cy < k.y + 27);
  // The panel button lies on the desk, outside the panel that opens over the view.
  const Superficie pannello = carica("444r_altri_comandi.bmp");
  const Punto a = at("altri comandi");
  // Only the vertical position is compared: the button must start at or below the panel's last
  // row, counted from the top of the window.
  EXPECT_GE(a.y, pannello.altezza());
}

TEST_F(Banco444, IlPannelloAltriComandiContieneISuoiElementi) {
  const Superficie pannello = carica("444r_altri_comandi.bmp");
  ASSERT_LE(pannello.larghezza(), larghezza_finestra);
  ASSERT_LE(pannello.altezza(), altezza_finestra);
  // Coordinates here count from the panel's own corner, not from the desk, so the elements are
  // measured against the panel bitmap.
  auto dentro = [&](const std::string& cosa, int x, int y, int w, int h) {
    EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= pannello.larghezza() && y + h <= pannello.altezza()) << cosa;
  };
  // The position is the centre of the hand brake, which takes a square of 106 pixels, 53 on each
  // side.
  const Punto fm = at("freno a mano");
  dentro("freno a mano", fm.x - 53, fm.y - 53, 106, 106);
  const std::pair<const char*, const char*> sprite[] = {{"bipolare", "444r_batterie_on.bmp"},
                                                        {"interruttore primo alzamento", "444r_compressore_pa_on.bmp"},
                                                        {"esclusione motori", "444r_motore_escluso.bmp"},
                                                        {"selettore pmf", "444r_rs_selettore pmf135.bmp"}};
  // Each sprite must fit in the panel and also differ from what the panel already shows there,
  // otherwise switching it would not be visible.
  for (const auto& [k, f] : sprite) {
    const Superficie s = carica(f);
    dentro(k, at(k).x, at(k).y, s.larghezza(), s.altezza());
    EXPECT_FALSE(blocchi_uguali(s, 0, 0, pannello, at(k).x, at(k).y, s.larghezza(), s.altezza())) << k;
  }
  // Only the 135 bitmap was tested for fitting in the panel. Requiring the same size of the other
  // three extends that result to them.
  const Superficie pmf = carica("444r_rs_selettore pmf135.bmp");
  for (const char* f : {"444r_rs_selettore pmf130.bmp", "444r_rs_selettore pmf125.bmp", "444r_rs_selettore pmf105.bmp"}) {
    const Superficie s = carica(f);
    EXPECT_EQ(s.larghezza(), pmf.larghezza()) << f;
    EXPECT_EQ(s.altezza(), pmf.altezza()) << f;
  }
  // The click areas of the panel do not overlap (the hand-brake ring is two boxes).
  auto zona = [&](const std::string& k, int a, int b, int c, int d) {
    return Zona{k, at(k).x + a, at(k).x + b, at(k).y + c, at(k).y + d};
  };
  // The two boxes of "freno a mano" leave the middle free, from 40 pixels left of the centre to 40
  // right of it. Both have the same height, so they are kept apart by x alone.
  const std::vector<Zona> z = {zona("selettore pmf", -24, 60, -24, 40), zona("bipolare", -4, 60, -4, 60),
                               zona("interruttore primo alzamento", -4, 25, -4, 30),
                               zona("freno a mano", 40, 90, -50, 50), zona("freno a mano", -90, -40, -50, 50),
                               zona("esclusione motori", 0, 170, 0, 80)};
  for (size_t i = 0; i < z.size(); ++i)
    for (size_t j = i + 1; j < z.size(); ++j)
      EXPECT_FALSE(si_sovrappongono(z[i], z[j])) << z[i].chiave << " / " << z[j].chiave;
}

// --- colour file, channel map, calibration ---------------------------------------------------

TEST(Dati444, IlFileDeiColoriHaTutteLeVentisetteChiavi) {
  // \xe0 is a single byte, the accented a in Latin-1, and the space after it ends the escape.
  // Unlike the layout names, these keys are compared byte by byte, so case and encoding must match
  // exactly.
  const std::set<std::string> attese = {
      "tachimetro lancetta", "indicatore tetto velocit\xe0 rs", "doppio manometro lancetta barilotto",
      "doppio manometro lancetta condotta", "manometro lancetta cilindri freno 1",
      "manometro lancetta cilindri freno 2", "manometro lancetta serbatoi principali", "voltmetro linea lancetta",
      "amperometro linea lancetta", "voltmetro linea digitale", "amperometro linea digitale",
      "voltmetro batterie lancetta", "amperometro batterie lancetta", "orologio cifre", "orologio lancetta ore",
      "orologio lancetta minuti", "orologio lancetta secondi", "voltmetro lancetta gs1", "voltmetro lancetta gs2",
      "freno moderabile manopola interno", "freno moderabile manopola bordo", "freno moderabile leva bordo",
      "freno moderabile leva interno", "freno continuo leva bordo", "freno continuo leva interno",
      "freno continuo manopola bordo", "freno continuo manopola interno"};
  auto lettore = LettoreCampi::da_file(cartella + "colori_444r.txt");
  ASSERT_TRUE(lettore.has_value());
  std::set<std::string> trovate;
  int record = 0;
  std::string chiave;
  // A record is a key followed by three numbers. A cut record ends the test at once, because the
  // fields after it could no longer be told apart as keys and numbers.
  while (lettore->leggi(chiave)) {
    int32_t c[3];
    for (int32_t& v : c) {
      ASSERT_TRUE(lettore->leggi(v)) << "record cut after " << chiave;
      EXPECT_TRUE(v >= 0 && v <= 255) << chiave;
    }
    // insert reports false in second when the key was already there, which is how a repeated key
    // is found.
    EXPECT_TRUE(trovate.insert(chiave).second) << chiave << " twice";
    ++record;
  }
  EXPECT_EQ(record, 27);
  // The count alone would accept a misspelt key, while the set alone would not notice a repeated
  // one. Comparing the sets also shows which names are missing or unexpected.
  EXPECT_EQ(trovate, attese);
}

TEST(Dati444, LaMappaDeiCanaliDaUnNumeroAOgniCodice) {
  // The brackets are part of the code: since the search is by substring, "(I1)" is not found in
  // "(I10)", whereas "I1" would be. The list comes to 49 + 7 + 8 + 24 + 16 = 104 codes, as S23 is
  // left out.
  std::vector<std::string> codici;
  for (int i = 1; i <= 49; ++i) codici.push_back("(I" + std::to_string(i) + ")");
  for (int i = 100; i <= 106; ++i) codici.push_back("(I" + std::to_string(i) + ")");
  for (const char* p : {"(P23)", "(P25)", "(P30)", "(P21)", "(P28)", "(P32)", "(P46)", "(P104)"}) codici.push_back(p);
  for (int i = 1; i <= 25; ++i)
    if (i != 23) codici.push_back("(S" + std::to_string(i) + ")");
  for (int i = 1; i <= 8; ++i) {
    codici.push_back("(P" + std::to_string(i) + "MEDIA)");
    codici.push_back("(P" + std::to_string(i) + "DELTA)");
  }
  auto lettore = LettoreCampi::da_file(cartella + "banco_444r_scheda.txt");
  ASSERT_TRUE(lettore.has_value());
  std::map<std::string, int32_t> valori;
  std::string campo;
  // The file is read field by field. A field without any known code is skipped, so free text may
  // stand between the entries.
  while (lettore->leggi(campo)) {
    const std::string m = minuscolo(campo);
    for (const std::string& c : codici) {
      if (m.find(minuscolo(c)) == std::string::npos) continue;
      int32_t n = 0;
      // The number is the field right after the one holding the code, and reading it here moves
      // the reader past it. A field with two codes would take two numbers, in the order of the
      // list.
      ASSERT_TRUE(lettore->leggi(n)) << c;
      EXPECT_EQ(valori.count(c), 0u) << c << " twice";
      valori[c] = n;
    }
  }
  // Repeats are reported above, so equal sizes mean that each listed code was found in the file.
  EXPECT_EQ(valori.size(), codici.size());
  // Collects the input numbers already in use. Zero is left out of it, so several inputs may carry
  // 0 while any other number may appear once.
  std::set<int32_t> ingressi;
  for (const auto& [c, n] : valori) {
    // The keys come from codici and not from the file, so the letter after the bracket is upper
    // case however the file writes it.
    if (c[1] == 'I') {
      EXPECT_TRUE(n >= 0 && n <= 39) << c;
      if (n) {
        EXPECT_TRUE(ingressi.insert(n).second) << c << ": input " << n << " twice";
      }
    } else if (c.find("MEDIA") != std::string::npos) {
      // The MEDIA and DELTA codes must be tested before the plain P ones: "(P1MEDIA)" also has P
      // as its second character and would otherwise be held to the range 1 to 8.
      EXPECT_TRUE(n >= 1 && n <= 20) << c;
    } else if (c.find("DELTA") != std::string::npos) {
      EXPECT_TRUE(n >= 0 && n <= 1000000) << c;
    } else if (c[1] == 'P') {
      EXPECT_TRUE(n >= 1 && n <= 8) << c;
    } else {
      // What is left are the S codes. Their numbers only have to lie in the range, two of them may
      // be equal.
      EXPECT_TRUE(n >= 1 && n <= 40) << c;
    }
  }
  EXPECT_NE(valori["(P23)"], valori["(P28)"]);  // the brake and combination levers are calibrated apart
}

TEST(Dati444, LaTaraturaHaLeQuattordiciRighe) {
  const auto righe = leggi_righe(cartella + "banco_444r_scheda_potenziometri.dat");
  ASSERT_TRUE(righe.has_value());
  // More lines than 14 are accepted, since only the values at the start are read.
  ASSERT_GE(righe->size(), 14u);
  std::string testo;
  // The lines are joined again with line ends so that the field reader can go through them as one
  // text, as it does with the other files.
  for (const std::string& r : *righe) testo += r + "\r\n";
  LettoreCampi l(testo);
  // Eight pairs, five decimals and one whole number are read in this order. With each pair on one
  // line that makes 8 + 5 + 1 = 14 lines.
  for (int i = 0; i < 8; ++i) {
    int32_t minimo = 0, massimo = 0;
    ASSERT_TRUE(l.leggi(minimo) && l.leggi(massimo)) << i;
    // The comparison is strict: a pair with equal ends would leave the potentiometer no range at
    // all.
    EXPECT_LT(minimo, massimo) << i;
  }
  double taratura[5];
  for (double& t : taratura) ASSERT_TRUE(l.leggi(t));
  // The five values form two separate groups, 0 to 1 and 2 to 4. Each must rise strictly, but
  // nothing is required between one group and the other.
  EXPECT_LT(taratura[0], taratura[1]);
  EXPECT_TRUE(taratura[2] < taratura[3] && taratura[3] < taratura[4]);
  // Starts at -1, a value the check below refuses, so only a number read from the file can pass.
  // Zero is allowed.
  int32_t ritardo = -1;
  ASSERT_TRUE(l.leggi(ritardo));
  EXPECT_GE(ritardo, 0);
}

}  // namespace
}  // namespace vardomix::prova_desk444
