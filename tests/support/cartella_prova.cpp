/*
 * Gives a test its own throwaway copy of the built program folder and makes that copy the base
 * folder while the object lives. The constructor copies the build, remembers the base registered
 * before and registers the copy; the file helpers then work on paths joined to it. The destructor
 * puts the earlier base back and deletes the temporary tree. The registration is shared, so nested
 * objects must end in reverse order of creation.
 */
#include "tests/support/cartella_prova.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/percorsi.h"

namespace vardomix {

namespace fs = std::filesystem;

CartellaProva::CartellaProva() {
  const char* tmp = std::getenv("TMPDIR");
  std::string modello = std::string(tmp && *tmp ? tmp : "/tmp") + "/vardomix-prova-XXXXXX";
  // mkdtemp replaces the X characters in place, so modello holds the real folder name only after
  // this call.
  if (!::mkdtemp(modello.data())) throw std::runtime_error("cannot create a temporary folder");
  radice_ = modello;
  percorso_ = radice_ + "/vardomix";
  fs::create_directory(percorso_);
  const fs::path origine = VARDOMIX_PROGRAMMA_BUILD;
  std::error_code errore;
  for (const auto& voce : fs::directory_iterator(origine, errore)) {
    // The executable is not needed by the tests and is large in sanitized builds.
    if (voce.path().filename() == "vardomix" && !voce.is_directory()) continue;
    fs::copy(voce.path(), percorso_ / voce.path().filename(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  base_precedente_ = cartella_base_nativa();
  // Registered last: if copying throws, the destructor does not run, and the previous base is
  // still in force.
  imposta_cartella_base(percorso_);
}

CartellaProva::~CartellaProva() {
  imposta_cartella_base(base_precedente_);
  std::error_code errore;
  // Folders made read-only by a test are made writable again so that they can go.
  for (auto it = fs::recursive_directory_iterator(radice_, errore);
       !errore && it != fs::recursive_directory_iterator(); it.increment(errore)) {
    // The iterator enters a folder only when it is advanced, so the rights are added before the
    // contents are listed.
    if (it->is_directory(errore))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, errore);
  }
  fs::remove_all(radice_, errore);
}

std::string CartellaProva::nativo(const std::string& relativo) const {
  return percorso_ + "/" + relativo;
}

bool CartellaProva::scrivi(const std::string& relativo, const std::string& byte) const {
  const fs::path p = nativo(relativo);
  std::error_code errore;
  fs::create_directories(p.parent_path(), errore);
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(byte.data(), std::streamsize(byte.size()));
  return bool(f);
}

std::optional<std::string> CartellaProva::leggi(const std::string& relativo) const {
  std::ifstream f(nativo(relativo), std::ios::binary);
  // An empty file yields an empty string; nullopt means that the file could not be opened.
  if (!f) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void CartellaProva::rimuovi(const std::string& relativo) const {
  std::error_code errore;
  fs::remove_all(nativo(relativo), errore);
}

std::string fixture(const std::string& nome) {
  return std::string(VARDOMIX_FIXTURES) + "/" + nome;
}

}  // namespace vardomix
