#pragma once
// A temporary copy of the built program folder, so that a test may write preferences,
// saved slots and recordings without touching the build. Removed on destruction.
#include <optional>
#include <string>

namespace vardomix {

class CartellaProva {
 public:
  // Copies the program folder (all but the executable) and registers the copy as the
  // program folder of percorsi.h; the previous registration comes back on destruction.
  CartellaProva();
  ~CartellaProva();
  CartellaProva(const CartellaProva&) = delete;
  CartellaProva& operator=(const CartellaProva&) = delete;

  // The copy, native, without a trailing separator.
  const std::string& percorso() const { return percorso_; }
  // A native path inside the copy ("help/testi.dat").
  std::string nativo(const std::string& relativo) const;
  // Writes a file inside the copy (folders created as needed); false on failure.
  bool scrivi(const std::string& relativo, const std::string& byte) const;
  // A file's bytes; nullopt when it cannot be read.
  std::optional<std::string> leggi(const std::string& relativo) const;
  // Removes a file or a whole folder inside the copy.
  void rimuovi(const std::string& relativo) const;

 private:
  std::string radice_;    // the temporary folder holding the copy
  std::string percorso_;  // radice_ + "/vardomix"
  std::string base_precedente_;
};

// A file of tests/fixtures.
std::string fixture(const std::string& nome);

}  // namespace vardomix
