/*
 * Converts the rolling-stock catalogue between raw bytes and its sections. Reading passes twice
 * over the same bytes: verifica_controllo_catalogo compares the stored check value, and if it
 * matches, analizza_catalogo walks from marker to marker, cutting vehicle lines into nine fields
 * and keeping consist lines whole. Both passes split with dividi_righe. componi_catalogo goes the
 * other way and uses the same valore_controllo_catalogo, so a change to the hash must suit reader
 * and writer alike.
 */
#include "scenario/catalogo.h"

#include "platform/testo.h"

namespace vardomix {

int32_t valore_controllo_catalogo(const std::vector<std::string>& righe) {
  // FNV-1a: each step is a bijection of the running value, so a change of any single byte
  // always changes the result; the line feed after each line makes the line boundaries count.
  uint32_t h = 2166136261u;
  auto passo = [&h](uint8_t b) {
    h ^= b;
    h *= 16777619u;
  };
  for (const auto& riga : righe) {
    for (unsigned char c : riga) passo(c);
    // Without this step the single line "ab" and the two lines "a" and "b" would give the same
    // value. The fixed line feed stands for whichever line end the file has.
    passo('\n');
  }
  return static_cast<int32_t>(h);
}

// CR LF counts as one break, so the bytes "ab", CR, LF, "c" give "ab" at 0 and "c" at 4. A blank
// line stays as an empty entry, but a break at the end of the data adds none, and empty data gives
// no lines.
std::vector<riga_con_posizione> dividi_righe(const std::vector<uint8_t>& byte) {
  std::vector<riga_con_posizione> righe;
  size_t i = 0;
  const size_t n = byte.size();
  while (i < n) {
    riga_con_posizione r;
    r.inizio = i;
    while (i < n && byte[i] != '\r' && byte[i] != '\n') r.testo.push_back(static_cast<char>(byte[i++]));
    if (i < n && byte[i] == '\r') {
      ++i;
      if (i < n && byte[i] == '\n') ++i;
    } else if (i < n && byte[i] == '\n') {
      ++i;
    }
    righe.push_back(std::move(r));
  }
  return righe;
}

bool contiene_senza_maiuscole(const std::string& testo, const std::string& cerca) {
  return InStr(1, testo, cerca, true) > 0;
}

esito_catalogo verifica_controllo_catalogo(const std::vector<uint8_t>& byte) {
  const auto righe = dividi_righe(byte);
  std::vector<std::string> coperte;
  for (const auto& r : righe) {
    if (contiene_senza_maiuscole(r.testo, marcatore_controllo)) {
      int32_t memorizzato = 0;
      uint32_t u = 0;
      for (size_t k = 0; k < 4; ++k) {
        // Taken from the raw bytes, not from r.testo, because a check byte equal to CR or LF would
        // have cut that text short. The offset counts from the line start, so the marker has to
        // open its line.
        const size_t p = r.inizio + lunghezza_marcatore_controllo + k;
        const uint32_t b = p < byte.size() ? byte[p] : 0u;  // missing bytes read as zero
        // Low byte first: 01 02 00 00 gives 1 + 2 × 256 = 513.
        u |= b << (8 * k);
      }
      memorizzato = static_cast<int32_t>(u);
      return memorizzato == valore_controllo_catalogo(coperte) ? esito_catalogo::valido
                                                               : esito_catalogo::controllo_errato;
    }
    coperte.push_back(r.testo);
  }
  return esito_catalogo::marcatore_mancante;
}

// Fields are filled in order and missing ones stay empty: "646, 110" sets tipo and m and leaves
// the other seven blank. On false the first eight are already written, so the caller must test the
// result.
bool configurazione_treno_dividi_parametri(const std::string& riga, std::string& tipo, std::string& m,
                                           std::string& mf, std::string& l, std::string& vmax,
                                           std::string& r, std::string& f, std::string& ft,
                                           std::string& viaggiatori) {
  std::string* campi[9] = {&tipo, &m, &mf, &l, &vmax, &r, &f, &ft, &viaggiatori};
  for (auto* c : campi) c->clear();
  std::string pulita;
  for (char c : riga)
    if (c != '\t') pulita.push_back(c);
  size_t campo = 0;
  std::string pezzo;
  for (char c : pulita) {
    if (c == ',') {
      if (campo >= 8) return false;  // a ninth comma: ten or more fields
      *campi[campo++] = Trim(pezzo);
      pezzo.clear();
    } else {
      pezzo.push_back(c);
    }
  }
  *campi[campo] = Trim(pezzo);
  return true;
}

bool dividi_voce_catalogo(const std::string& riga, tipo_voce_catalogo& v) {
  return configurazione_treno_dividi_parametri(riga, v.tipo, v.m, v.mf, v.l, v.vmax, v.r, v.f, v.ft,
                                               v.viaggiatori);
}

esito_catalogo analizza_catalogo(const std::vector<uint8_t>& byte, tipo_catalogo& catalogo,
                                 std::string* dettaglio) {
  auto spiega = [&](const std::string& testo) {
    if (dettaglio) *dettaglio = testo;
  };
  // Emptied before the check, so a failed check leaves no entries of an earlier load. A later
  // error leaves the sections read so far.
  catalogo = tipo_catalogo{};
  const esito_catalogo controllo = verifica_controllo_catalogo(byte);
  if (controllo != esito_catalogo::valido) {
    spiega(controllo == esito_catalogo::controllo_errato ? "valore di controllo errato"
                                                         : "manca la riga " + std::string(marcatore_controllo));
    return controllo;
  }
  const auto righe = dividi_righe(byte);
  size_t i = 0;
  const size_t n = righe.size();
  auto manca = [&](const char* marcatore) {
    spiega(std::string("manca il marcatore ") + marcatore);
    return esito_catalogo::marcatore_mancante;
  };
  auto troppi = [&](size_t k) {
    spiega("riga " + std::to_string(k + 1) + " con dieci o più campi");
    return esito_catalogo::troppi_campi;
  };

  // Preamble, through the first line holding "trazione".
  while (i < n && !contiene_senza_maiuscole(righe[i].testo, "trazione")) ++i;
  if (i >= n) return manca("trazione");
  ++i;

  // Traction units: only the exactly empty line is skipped.
  for (;; ++i) {
    if (i >= n) return manca("[rotabili]");
    const std::string& t = righe[i].testo;
    if (contiene_senza_maiuscole(t, "[rotabili]")) break;
    if (t.empty()) continue;
    tipo_voce_catalogo v;
    if (!dividi_voce_catalogo(t, v)) return troppi(i);
    catalogo.mezzi_trazione.push_back(std::move(v));
  }
  ++i;

  // Hauled rolling stock: lines of blanks are skipped.
  for (;; ++i) {
    if (i >= n) return manca("[642]");
    const std::string& t = righe[i].testo;
    if (contiene_senza_maiuscole(t, "[642]")) break;
    if (Trim(t).empty()) continue;
    tipo_voce_catalogo v;
    if (!dividi_voce_catalogo(t, v)) return troppi(i);
    catalogo.rotabili.push_back(std::move(v));
  }
  ++i;

  // ALe 642 consists, whole lines, up to the line that heads the TAF list.
  for (;; ++i) {
    if (i >= n) return manca("TAF");
    const std::string& t = righe[i].testo;
    // The heading itself is dropped. A 642 consist must not contain these texts, or its list would
    // end there. Blank lines are not skipped here and become entries.
    if (contiene_senza_maiuscole(t, "TAF") || t.find("506") != std::string::npos ||
        t.find("426") != std::string::npos)
      break;
    catalogo.composizioni_642.push_back(t);
  }
  ++i;

  // TAF consists, up to the check line; the file's last line is never taken.
  for (; i < n; ++i) {
    const std::string& t = righe[i].testo;
    if (contiene_senza_maiuscole(t, marcatore_controllo)) break;
    if (i + 1 == n) break;
    catalogo.composizioni_taf.push_back(t);
  }
  return esito_catalogo::valido;
}

// None of the given lines may hold the check marker, because the reader would stop at it.
std::vector<uint8_t> componi_catalogo(const std::vector<std::string>& righe) {
  std::vector<uint8_t> byte;
  for (const auto& r : righe) {
    byte.insert(byte.end(), r.begin(), r.end());
    byte.push_back('\r');
    byte.push_back('\n');
  }
  const std::string marcatore = marcatore_controllo;
  byte.insert(byte.end(), marcatore.begin(), marcatore.end());
  const uint32_t u = static_cast<uint32_t>(valore_controllo_catalogo(righe));
  // Low byte first, the order in which verifica_controllo_catalogo reads them back.
  for (int k = 0; k < 4; ++k) byte.push_back(static_cast<uint8_t>(u >> (8 * k)));
  byte.push_back('\r');
  byte.push_back('\n');
  return byte;
}

}  // namespace vardomix
