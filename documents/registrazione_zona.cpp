#include "documents/registrazione_zona.h"

namespace vardomix {

// Minimal body until documents are built.
void zona_inserisci_Click() {}

// Minimal body until documents are built.
bool registrazione_zona_in_corso() { return false; }

// Minimal body until documents are built.
bool scrivi_campione_zona(const tipo_campione_zona& campione) {
  (void)campione;
  return false;
}

// Minimal body until documents are built.
void zona_chiudi_file() {}

// Minimal body until documents are built.
void zona_apri_file_in_coda() {}

// Minimal body until documents are built.
void zona_memorizza() {}

}  // namespace vardomix
