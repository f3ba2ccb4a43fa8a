/*
 * Runs a callback in a forked child and carries its returned string back to the parent through a
 * pipe.
 */
#include "tests/support/processo_prova.h"

#include <sys/wait.h>
#include <unistd.h>

namespace vardomix {

std::string in_processo_figlio(const std::function<std::string()>& corpo) {
  int tubo[2];
  if (pipe(tubo) != 0) return "no pipe";
  const pid_t figlio = fork();
  if (figlio == 0) {
    close(tubo[0]);
    const std::string rapporto = corpo();
    const ssize_t scritti = write(tubo[1], rapporto.data(), rapporto.size());
    (void)scritti;
    close(tubo[1]);
    _exit(0);
  }
  // The parent must drop its own write end first: while that stays open, read never reports end of
  // file and the loop below hangs.
  close(tubo[1]);
  std::string letto;
  char blocco[512];
  for (ssize_t n; (n = read(tubo[0], blocco, sizeof blocco)) > 0;) letto.append(blocco, size_t(n));
  close(tubo[0]);
  int stato = 0;
  waitpid(figlio, &stato, 0);
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) letto += "the run's process did not end normally\n";
  return letto;
}

}  // namespace vardomix
