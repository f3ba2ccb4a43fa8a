#pragma once
// The locomotive a desk is drawn for: the E.646 or the E.645, same cab family.
#include <QColor>

namespace desk646 {

struct Veicolo {
  const char* prefisso;  // folder and file-name prefix, "646" or "645"
  const char* sigla;     // "E.646", written on the panel
  const char* numero;    // running number on the desk plate
  QColor banco;          // desk top
  QColor cruscotto;      // the ledge under the windscreen
  QColor pannello;       // further-controls panel
  bool segni_propri;     // the E.645's plate, speed band and freight markings
};

extern const Veicolo e646;
extern const Veicolo e645;

}  // namespace desk646
