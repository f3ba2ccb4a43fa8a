// Binary forms of the scenario records against byte counts and offsets worked out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "platform/file_vb.h"
#include "scenario/tipi_scenario.h"
#include "tests/support/cartella_prova.h"

namespace vardomix::prova_tipi_scenario {
namespace {

// Bytes are joined lowest first, and in unsigned arithmetic, so a high byte of 0x80 or more never
// shifts into the sign bit of an int; only the finished pattern is turned into a signed value.
// Nothing checks p + 4 against the size, which is why the tests assert the length of the buffer
// before they read from it.
int32_t long_a(const std::vector<uint8_t>& b, size_t p) {
  uint32_t u = uint32_t(b[p]) | uint32_t(b[p + 1]) << 8 | uint32_t(b[p + 2]) << 16 | uint32_t(b[p + 3]) << 24;
  return static_cast<int32_t>(u);
}
// Record fields are packed, so a Double may start at an odd offset such as 1 or 187; memcpy avoids
// the misaligned access a pointer cast would make. The bytes are taken in the host's order. As
// above, p + 8 must lie inside the buffer.
double double_a(const std::vector<uint8_t>& b, size_t p) {
  double d;
  std::memcpy(&d, b.data() + p, 8);
  return d;
}

// Every field set to a value of its own, so that a field read into the wrong place shows.
tipo_scenario scenario_pieno() {
  // The fixed seed gives the same record on every run, so a failure can be repeated. The values
  // depend on the order of the calls to g(): a field added in the middle changes all the random
  // values after it, which does no harm because the tests compare against the record itself and
  // not against literals.
  std::mt19937 g(7);
  // The range is 1 to 251, never 0, so a byte that is skipped on writing or reading cannot pass
  // for one that was left at zero.
  auto byte = [&] { return static_cast<uint8_t>(g() % 251 + 1); };
  auto lungo = [&] { return static_cast<int32_t>(g()); };
  // Dividing by 7 gives mostly values with a long fraction, which would not survive a passage
  // through a narrower type.
  auto reale = [&] { return static_cast<double>(g()) / 7.0; };
  tipo_scenario s;
  for (int i = 0; i < 300; ++i) {
    auto& st = s.stazioni[i];
    st.tipo = byte(); st.inizio = lungo(); st.fine = lungo(); st.centro = lungo(); st.binario_laterale = byte();
    st.nome = "Stazione " + std::to_string(i) + " \xe0";  // cp1252 à
    // Tracks and bytes count from 1. Element 0 of either index is left alone because it has no
    // place in the file: the block is 5 × 6 = 30 bytes.
    for (int k = 1; k <= 5; ++k)
      for (int b = 1; b <= 6; ++b) st.binari[k][b] = byte();
    st.tempo_partenza = byte(); st.opzione_1 = byte(); st.opzione_2 = byte(); st.distanza_fermata = lungo();
    st.orario = lungo(); st.chiusura_esclusa = byte(); st.sosta_minima = byte(); st.sosta_massima = byte();
    st.opzione_3 = byte();
    for (int k = 1; k <= 5; ++k) st.informazioni_fermata[k] = byte();
    st.marmotta = byte(); st.scambi_esterni = byte(); st.codice_scambi = byte(); st.lato_marciapiede = byte();
    st.caratteristica_1 = byte(); st.caratteristica_2 = byte(); st.caratteristica_3 = byte();
    st.caratteristica_4 = byte(); st.scambi_centrali = byte(); st.caratteristica_5 = byte(); st.lato_porte = byte();
    // Lengths run from 0 to 6, so empty strings lie between filled ones and the offsets keep
    // shifting. For i = 30 the length is 30 % 7 = 2 and the letter 'a' + 4, giving "ee".
    s.scritte[i] = std::string(i % 7, 'a' + i % 26);
    s.sfondi[i] = {lungo(), byte(), static_cast<int16_t>(g()), byte()};
  }
  for (auto& p : s.progressive) p = {lungo(), lungo(), lungo()};
  for (auto& t : s.tratte_rs) t = {lungo(), lungo(), byte()};
  s.mezzi = "642 (Ale 642 + Sp 763)";
  // The counter runs on across vehicles: the first holds c0 to c10, the second starts at c11. No
  // two strings are equal, so swapped columns or swapped vehicles both show.
  int n = 0;
  for (auto& r : s.rotabili)
    for (std::string* c : {&r.tipo, &r.numero, &r.freno_escluso, &r.l, &r.m, &r.mf, &r.r, &r.vmax, &r.f, &r.ft,
                           &r.viaggiatori})
      *c = "c" + std::to_string(n++);
  s.servizio_viaggiatori = 2; s.tipo_porte = 3; s.tempo_porte_1 = 10; s.tempo_porte_2 = 5;
  s.condotta_principale = 1; s.riservato_1 = lungo(); s.riservato_2 = lungo();
  s.titolo_linea = "Prato_Vaiano"; s.titolo_treno = "544";
  s.lunghezza = 18234; s.ore = 7; s.minuti = 12; s.secondi = 30; s.sabbia = 600; s.modo_fermate = 1;
  s.versione = 4000; s.codice_gara = lungo(); s.taglio_finale = 1;
  auto& c = s.condizioni_iniziali;
  c.prova_freno_iniziale = byte(); c.velocita_iniziale = reale(); c.posizione_iniziale = reale();
  c.batteria = byte();
  for (auto& b : c.riservato_a) b = byte();
  c.capacita_batterie = byte(); c.carica_batterie = byte(); c.freno_a_mano = byte();
  for (double* d : {&c.leva_freno_moderabile, &c.pressione_primo_alzamento, &c.pressione_serbatoi_principali,
                    &c.pressione_condotta, &c.pressione_cilindri, &c.pressione_volume_freno,
                    &c.flusso_condotta_principale, &c.tempo_precarica, &c.pressione_condotta_principale,
                    &c.tacca_massima, &c.regolazione_iniziale, &c.indebolimento_campo, &c.corrente_regolazione,
                    &c.temperatura_reostati, &c.limite_corrente, &c.divieto_parallelo})
    *d = reale();
  for (uint8_t* b : {&c.pantografo1, &c.pantografo2, &c.interruttore_gs, &c.pulsante_v, &c.interruttore_vr,
                     &c.interruttore_cc, &c.interruttore_compressori, &c.pulsante_c2, &c.riservato_b,
                     &c.interruttore_cd, &c.rec_comando, &c.interruttore_rapido, &c.interruttore_fari_bassi,
                     &c.interruttore_fari_alti, &c.trazione_inserita, &c.spia_75_lampeggiante, &c.riservato_d})
    *b = byte();
  for (auto& b : c.riservato_c) b = byte();
  c.invertitore_iniziale = -1; c.stato_rs = 2; c.parametro_rs = 2200;
  for (auto& p : c.parametri) p = reale();
  // Every third text is empty, including the last one (99 % 3 = 0), while text 2 is "zz"; the
  // short-file test relies on text 2 being filled beforehand.
  for (int i = 0; i < 100; ++i) s.testi_vari[i] = std::string(i % 3, 'z');
  return s;
}

// Counts the characters of all the string fields. The two length bytes of each string are already
// in the size of an empty record, so a file is 29262 bytes plus this sum. A string field added to
// the record must be added here too, or the round-trip size check fails.
size_t somma_stringhe(const tipo_scenario& s) {
  size_t n = 0;
  for (const auto& st : s.stazioni) n += st.nome.size();
  for (const auto& t : s.scritte) n += t.size();
  n += s.mezzi.size() + s.titolo_linea.size() + s.titolo_treno.size();
  for (const auto& r : s.rotabili)
    for (const std::string* c : {&r.tipo, &r.numero, &r.freno_escluso, &r.l, &r.m, &r.mf, &r.r, &r.vmax, &r.f,
                                 &r.ft, &r.viaggiatori})
      n += c->size();
  for (const auto& t : s.testi_vari) n += t.size();
  return n;
}

TEST(TipiScenario, RecordVuotiHannoLeDimensioniDelFile) {
  // The total can be checked from the parts: the initial conditions start at 26867 and take 2195
  // bytes, then 100 empty texts take 2 bytes each, and 26867 + 2195 + 200 = 29262.
  EXPECT_EQ(byte_di(tipo_scenario{}).size(), 29262u);
  EXPECT_EQ(byte_di(tipo_stazione{}).size(), 77u);
  EXPECT_EQ(byte_di(tipo_condizioni_iniziali{}).size(), 2195u);
  // 15 objects of 10 bytes, then 6 single bytes.
  EXPECT_EQ(byte_di(tipo_segmento{}).size(), 156u);
  // A name of 0 characters is the two bytes 0, 0 at offset 14.
  const auto st = byte_di(tipo_stazione{});
  // Offset 14 comes from one Byte, three Longs and another Byte: 1 + 12 + 1.
  EXPECT_EQ(st[14], 0);
  EXPECT_EQ(st[15], 0);
}

TEST(TipiScenario, RecordPiccoli) {
  auto dimensione = [](const auto& r) {
    ScrittoreBinario s;
    scrivi(s, r);
    return s.dimensione();
  };
  EXPECT_EQ(dimensione(tipo_progressiva{}), 12u);
  EXPECT_EQ(dimensione(tipo_tratta_rs{}), 9u);
  EXPECT_EQ(dimensione(tipo_sfondo{}), 8u);
  // Eleven empty strings, each just its two length bytes.
  EXPECT_EQ(dimensione(tipo_rotabile{}), 22u);
  // One Byte, four Integers and one Byte. The array in memory has a fifth element, index 0, which
  // is not written.
  EXPECT_EQ(dimensione(tipo_oggetto{}), 10u);
  EXPECT_EQ(dimensione(tipo_punto{}), 16u);
  // The negative value tests the sign: −7 is 0xFFF9, so its low byte 0xF9 must stand at offset 4 +
  // 1 = 5. Copying the struct whole would usually put a padding byte there.
  tipo_sfondo sf{300, 4, -7, 1};
  ScrittoreBinario s;
  scrivi(s, sf);
  LettoreBinario l(s.dati());
  tipo_sfondo letto;
  leggi(l, letto);
  EXPECT_EQ(letto.inizio, 300);
  EXPECT_EQ(letto.scostamento_verticale, -7);
  EXPECT_EQ(s.dati()[5], 0xF9);  // the Integer right after the Byte, no gap
}

TEST(TipiScenario, StazioneCampiAiLoroScostamenti) {
  tipo_stazione st;
  st.tipo = 21; st.inizio = 1000; st.fine = 1400; st.centro = 1200; st.binario_laterale = 1;
  // Everything after the name moves by its length, so the offsets below are written as the
  // empty-name offset plus 6.
  st.nome = "Vaiano";  // n = 6
  st.binari[1][1] = 4; st.binari[5][6] = 3; st.tempo_partenza = 20; st.distanza_fermata = 70;
  st.orario = 27000; st.informazioni_fermata[1] = 9; st.informazioni_fermata[5] = 8; st.lato_porte = 2;
  const auto b = byte_di(st);
  ASSERT_EQ(b.size(), 77u + 6);
  EXPECT_EQ(b[0], 21);
  EXPECT_EQ(long_a(b, 1), 1000);
  EXPECT_EQ(long_a(b, 5), 1400);
  EXPECT_EQ(long_a(b, 9), 1200);
  EXPECT_EQ(b[13], 1);
  EXPECT_EQ(b[14], 6);
  EXPECT_EQ(b[15], 0);
  EXPECT_EQ(std::string(b.begin() + 16, b.begin() + 22), "Vaiano");
  EXPECT_EQ(b[16 + 6], 4);         // track 1 byte 1
  EXPECT_EQ(b[45 + 6], 3);         // track 5 byte 6
  EXPECT_EQ(b[46 + 6], 20);        // tempo_partenza
  EXPECT_EQ(long_a(b, 49 + 6), 70);
  EXPECT_EQ(long_a(b, 53 + 6), 27000);
  EXPECT_EQ(b[61 + 6], 9);         // stop information byte 1
  EXPECT_EQ(b[65 + 6], 8);         // stop information byte 5
  EXPECT_EQ(b[76 + 6], 2);         // lato_porte, the last byte
}

TEST(TipiScenario, CondizioniInizialiCampiAiLoroScostamenti) {
  tipo_condizioni_iniziali c;
  c.prova_freno_iniziale = 30; c.velocita_iniziale = 12.5; c.freno_a_mano = 1;
  // The values in this test are exact in binary, so the Doubles can be compared with EXPECT_EQ.
  c.pressione_condotta_principale = 5.25; c.pantografo1 = 7; c.interruttore_fari_alti = 6;
  // Four different bytes in the Long make a wrong byte order visible.
  c.tacca_massima = 3; c.trazione_inserita = 1; c.stato_rs = 0x01020304; c.spia_75_lampeggiante = 9;
  c.parametro_rs = 2200; c.divieto_parallelo = 1; c.parametri[0] = 60; c.parametri[250] = -4.5;
  const auto b = byte_di(c);
  ASSERT_EQ(b.size(), 2195u);
  EXPECT_EQ(b[0], 30);
  EXPECT_EQ(double_a(b, 1), 12.5);
  EXPECT_EQ(b[26], 1);
  EXPECT_EQ(double_a(b, 27 + 8 * 8), 5.25);  // ninth Double
  EXPECT_EQ(b[99], 7);                       // first of the switch bytes
  EXPECT_EQ(b[112], 6);                      // interruttore_fari_alti
  EXPECT_EQ(double_a(b, 116), 3.0);
  EXPECT_EQ(b[152], 1);
  EXPECT_EQ(long_a(b, 153), 0x01020304);
  EXPECT_EQ(b[157], 9);
  EXPECT_EQ(long_a(b, 158), 2200);
  EXPECT_EQ(double_a(b, 178), 1.0);
  EXPECT_EQ(double_a(b, 187), 60.0);
  // The last of 251 Doubles starts at 187 + 2000 = 2187 and ends at 2195, the full size of the
  // record.
  EXPECT_EQ(double_a(b, 187 + 250 * 8), -4.5);
}

TEST(TipiScenario, ScenarioCampiFinaliAiLoroScostamenti) {
  tipo_scenario s;
  s.lunghezza = 18234; s.versione = 3000; s.taglio_finale = 1;
  s.condizioni_iniziali.prova_freno_iniziale = 5; s.testi_vari[99] = "x";
  const auto b = byte_di(s);
  ASSERT_EQ(b.size(), 29262u + 1);
  EXPECT_EQ(long_a(b, 26837), 18234);
  EXPECT_EQ(long_a(b, 26858), 3000);
  EXPECT_EQ(b[26866], 1);
  EXPECT_EQ(b[26867], 5);
  // The text's length is at 29260, after 99 empty strings of two bytes from 29062: 29062 + 198.
  EXPECT_EQ(b[29262 - 2], 1);  // length of the last string
  EXPECT_EQ(b[29262], 'x');
}

TEST(TipiScenario, SegmentoCampiAiLoroScostamenti) {
  tipo_segmento seg;
  seg.oggetti[0].codice = 1;
  seg.oggetti[0].parametri[1] = -2;
  seg.oggetti[14].parametri[4] = 0x0102;
  seg.oggetti[14].valore = 200;
  seg.galleria = 3; seg.modello_tensione = 102;
  const auto b = byte_di(seg);
  ASSERT_EQ(b.size(), 156u);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 0xFE);
  EXPECT_EQ(b[2], 0xFF);
  // The last object starts at 14 × 10 = 140. Its fourth parameter follows the code byte and three
  // Integers, at 140 + 1 + 6 = 147, low byte first.
  EXPECT_EQ(b[140 + 7], 0x02);
  EXPECT_EQ(b[140 + 8], 0x01);
  EXPECT_EQ(b[149], 200);
  EXPECT_EQ(b[150], 3);
  EXPECT_EQ(b[155], 102);
}

TEST(TipiScenario, AndataERitornoDiOgniRecord) {
  CartellaProva cartella;
  const tipo_scenario s = scenario_pieno();
  const auto originale = byte_di(s);
  EXPECT_EQ(originale.size(), 29262u + somma_stringhe(s));
  const std::string percorso = cartella.nativo("scenari/prova.si3");
  ASSERT_TRUE(scrivi_file_scenario(percorso, s));
  tipo_scenario letto;
  // A string already in the target must be replaced by the one read, not kept or appended to.
  letto.mezzi = "da cancellare";
  const auto esito = leggi_file_scenario(percorso, letto);
  ASSERT_TRUE(esito.letto);
  EXPECT_FALSE(esito.troncato);
  // Comparing the written forms checks all the serialised fields at once, without an equality
  // operator on the records.
  EXPECT_EQ(byte_di(letto), originale);
  EXPECT_EQ(letto.stazioni[299].nome, s.stazioni[299].nome);
  EXPECT_EQ(letto.condizioni_iniziali.parametri[250], s.condizioni_iniziali.parametri[250]);

  std::vector<tipo_segmento> segmenti(3);
  segmenti[2].oggetti[7] = {57, {0, 1, -2, 3, -4}, 99};
  segmenti[1].pendenza = 112;
  std::vector<tipo_punto> punti = {{0, 0}, {1, 0}, {1.5, 0.8660254037844386}};
  ASSERT_TRUE(scrivi_file_segmenti(cartella.nativo("scenari/prova.da3"), segmenti));
  ASSERT_TRUE(scrivi_file_punti(cartella.nativo("scenari/prova_linea.da3"), punti));
  EXPECT_EQ(std::filesystem::file_size(cartella.nativo("scenari/prova.da3")), 3u * 156);
  EXPECT_EQ(std::filesystem::file_size(cartella.nativo("scenari/prova_linea.da3")), 3u * 16);
  // The reader takes the number of records from the size of the vector, so it has to be sized
  // before the call.
  std::vector<tipo_segmento> segmenti_letti(3);
  std::vector<tipo_punto> punti_letti(3);
  EXPECT_TRUE(leggi_file_segmenti(cartella.nativo("scenari/prova.da3"), segmenti_letti).letto);
  EXPECT_TRUE(leggi_file_punti(cartella.nativo("scenari/prova_linea.da3"), punti_letti).letto);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(byte_di(segmenti_letti[i]), byte_di(segmenti[i]));
  // Exact equality holds because the file carries the eight bytes of the Double, not a decimal
  // text.
  EXPECT_EQ(punti_letti[2].y, punti[2].y);
}

TEST(TipiScenario, FileCortoLasciaIlRestoVuoto) {
  CartellaProva cartella;
  const tipo_scenario s = scenario_pieno();
  // Cut right after `lunghezza`: the start time, the version and everything after stay zero.
  tipo_scenario corto;
  // The strings stay empty so that the fixed offsets hold: `lunghezza` starts at 26837 and its 4
  // bytes end at 26841, where the cut is made. The hour and version set here fall beyond it, so
  // reading them back as 0 shows they were lost with the cut.
  corto.lunghezza = 500;
  corto.ore = 9;
  corto.versione = 4000;
  auto bc = byte_di(corto);
  bc.resize(26841);
  ASSERT_TRUE(scrivi_file_intero(cartella.nativo("scenari/corto.si3"), bc));
  // The target starts full, so anything not cleared before reading would still be visible
  // afterwards.
  tipo_scenario letto = s;
  const auto esito = leggi_file_scenario(cartella.nativo("scenari/corto.si3"), letto);
  EXPECT_TRUE(esito.letto);
  EXPECT_TRUE(esito.troncato);
  EXPECT_EQ(letto.lunghezza, 500);
  EXPECT_EQ(letto.ore, 0);
  EXPECT_EQ(letto.versione, 0);
  EXPECT_EQ(letto.stazioni[3].nome, "");  // the record was cleared before reading
  EXPECT_EQ(letto.testi_vari[2], "");

  // A table file shorter than the table leaves the rest as it was; surplus bytes are ignored.
  std::vector<uint8_t> punti_byte;
  {
    ScrittoreBinario sp;
    for (int i = 0; i < 5; ++i) scrivi(sp, tipo_punto{double(i), -double(i)});
    // The file is now 5 × 16 + 8 = 88 bytes. Point 5 receives its x from the last 8 bytes and
    // keeps the y it had.
    sp.scrivi(9.0);  // half of a sixth point
    punti_byte = sp.dati();
  }
  ASSERT_TRUE(scrivi_file_intero(cartella.nativo("scenari/corto_linea.da3"), punti_byte));
  std::vector<tipo_punto> punti(8);
  const auto ep = leggi_file_punti(cartella.nativo("scenari/corto_linea.da3"), punti);
  EXPECT_TRUE(ep.troncato);
  EXPECT_EQ(punti[4].y, -4.0);
  EXPECT_EQ(punti[5].x, 9.0);
  EXPECT_EQ(punti[5].y, 0.0);
  EXPECT_EQ(punti[7].x, 0.0);
  // Two points need only 32 of the 88 bytes. Truncation means that the table was not filled, not
  // that the sizes differ.
  std::vector<tipo_punto> due(2);
  const auto ed = leggi_file_punti(cartella.nativo("scenari/corto_linea.da3"), due);
  EXPECT_FALSE(ed.troncato);
  EXPECT_EQ(due[1].x, 1.0);
  EXPECT_FALSE(leggi_file_punti(cartella.nativo("scenari/manca.da3"), due).letto);
}

TEST(TipiScenario, NumeroDiSezioniArrotondaAlPari) {
  struct Caso {
    int32_t lunghezza;
    int32_t tratti;
  };
  // The count is the length divided by 50, rounded with halves going to the even number, plus 140.
  // 25 gives 0.5 → 0 → 140, 75 gives 1.5 → 2 → 142 and 125 gives 2.5 → 2 → 142; rounding halves up
  // would give 141 and 143 for the first and last. 26 gives 0.52 → 1 → 141.
  for (const Caso c : {Caso{0, 140}, Caso{25, 140}, Caso{75, 142}, Caso{125, 142}, Caso{26, 141},
                       Caso{18234, 505}, Caso{1999999, 40140}}) {
    EXPECT_EQ(numero_tratti_per_lunghezza(c.lunghezza), c.tratti) << c.lunghezza;
    // The point count is not rounded; its margin of 7000 equals the 140 extra sections times 50.
    EXPECT_EQ(numero_punti_per_lunghezza(c.lunghezza), c.lunghezza + 7000);
  }
}

}  // namespace
}  // namespace vardomix::prova_tipi_scenario
