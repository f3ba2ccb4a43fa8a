#pragma once
// The text files a desk generator writes beside its pictures: the cab layout file (one record
// per element, "name",x,y) and the instrument colour file ("name",r,g,b), CR LF, in code page
// 1252; the writers themselves are in scrittura.h.
#include <QString>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "data/tools/comune/scrittura.h"

namespace primitive_banco {

using scrittura::scrivi_immagine;
using scrittura::scrivi_testo;

// An element of the cab layout file: its name and its place on the desk picture.
struct Voce {
  std::string nome;
  int x, y;
};

// An instrument colour: its key (UTF-8 here, written in code page 1252) and its value.
struct Colore {
  const char* chiave;
  int r, g, b;
};
struct Rgb {
  int r, g, b;
};
inline Colore colore(const char* chiave, Rgb v) {
  return {chiave, v.r, v.g, v.b};
}

// The needles of the brake gauges every desk but the E.646's carries: the double gauge's
// reservoir and brake-pipe needles, the two brake-cylinder gauges and the main reservoirs'.
struct ColoriManometri {
  Rgb barilotto, condotta, cilindri_1, cilindri_2, serbatoi;
};
inline std::vector<Colore> manometri(const ColoriManometri& c) {
  return {colore("doppio manometro lancetta barilotto", c.barilotto),
          colore("doppio manometro lancetta condotta", c.condotta),
          colore("manometro lancetta cilindri freno 1", c.cilindri_1),
          colore("manometro lancetta cilindri freno 2", c.cilindri_2),
          colore("manometro lancetta serbatoi principali", c.serbatoi)};
}

// The two brake valves' handles the program paints over every desk: the straight-air brake's
// knob (inside, edge) and lever (edge, inside), the automatic brake's lever (edge, inside)
// and knob (edge, inside).
struct ColoriManiglie {
  Rgb moderabile_manopola_interno, moderabile_manopola_bordo, moderabile_leva_bordo, moderabile_leva_interno;
  Rgb continuo_leva_bordo, continuo_leva_interno, continuo_manopola_bordo, continuo_manopola_interno;
};
inline std::vector<Colore> maniglie_freno(const ColoriManiglie& c) {
  return {colore("freno moderabile manopola interno", c.moderabile_manopola_interno),
          colore("freno moderabile manopola bordo", c.moderabile_manopola_bordo),
          colore("freno moderabile leva bordo", c.moderabile_leva_bordo),
          colore("freno moderabile leva interno", c.moderabile_leva_interno),
          colore("freno continuo leva bordo", c.continuo_leva_bordo),
          colore("freno continuo leva interno", c.continuo_leva_interno),
          colore("freno continuo manopola bordo", c.continuo_manopola_bordo),
          colore("freno continuo manopola interno", c.continuo_manopola_interno)};
}

// A desk's colour records, the parts joined in their order.
inline std::vector<Colore> unisci(std::initializer_list<std::vector<Colore>> parti) {
  std::vector<Colore> tutte;
  for (const std::vector<Colore>& parte : parti) tutte.insert(tutte.end(), parte.begin(), parte.end());
  return tutte;
}

// UTF-8 to code page 1252 (the names use only letters Latin-1 and 1252 share).
inline std::string cp1252(const std::string& utf8) {
  return QString::fromUtf8(utf8.c_str()).toLatin1().toStdString();
}

inline std::string testo_layout(const std::vector<Voce>& voci) {
  std::string s;
  for (const Voce& v : voci) {
    s += '"';
    s += cp1252(v.nome);
    s += "\",";
    s += std::to_string(v.x);
    s += ',';
    s += std::to_string(v.y);
    s += "\r\n";
  }
  return s;
}

// The colour file; `separatore` stands between the fields.
inline std::string testo_colori(std::span<const Colore> colori, const std::string& separatore = ",") {
  std::string s;
  for (const Colore& c : colori) {
    s += '"';
    s += cp1252(c.chiave);
    s += '"';
    for (int canale : {c.r, c.g, c.b}) {
      s += separatore;
      s += std::to_string(canale);
    }
    s += "\r\n";
  }
  return s;
}

}  // namespace primitive_banco
