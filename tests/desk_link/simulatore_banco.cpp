// A stand-in for the physical driver's desk, for trying the desk mode without one: it opens
// a pseudo-terminal, prints the device to give the program (vardomix --banco <device>), and
// then sends the desk's frame every 50 ms with the eight levers sweeping slowly through their
// travel and a switch closing every few seconds; once a second it prints the lamp frame the
// program sent last. Usage: simulatore_banco [seconds] (default: until interrupted).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "desk_link/filtro_banco.h"

namespace {

std::string trama(const int (&leve)[9], int chiuso) {
  std::string t(19, '\0');
  t[0] = 0x02;
  const int ordine[8] = {8, 7, 6, 5, 1, 2, 3, 4};
  unsigned b15 = 0, b16 = 0;
  for (int k = 0; k < 8; ++k) {
    t[size_t(1 + k)] = char(leve[ordine[k]] >> 2);
    (k < 4 ? b15 : b16) |= unsigned(leve[ordine[k]] & 3) << (6 - 2 * (k % 4));
  }
  t[14] = char(b15);
  t[15] = char(b16);
  for (size_t i = 9; i <= 13; ++i) t[i] = char(0xFF);
  if (chiuso >= 1 && chiuso <= 8) t[10] = char(0xFF & ~(1 << (chiuso - 1)));
  t[16] = char(vardomix::banco_byte_verifica(t));
  unsigned somma = 0;
  for (size_t i = 1; i <= 16; ++i) somma += uint8_t(t[i]);
  t[17] = char(somma & 0xFF);
  t[18] = 0x03;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const double durata = argc > 1 ? std::atof(argv[1]) : 0;
  int master = -1, slave = -1;
  char nome[256] = {};
  if (openpty(&master, &slave, nome, nullptr, nullptr) != 0) {
    std::perror("openpty");
    return 1;
  }
  termios modo{};
  tcgetattr(slave, &modo);
  cfmakeraw(&modo);
  tcsetattr(slave, TCSANOW, &modo);
  std::printf("banco simulato su %s\navvio: ./run --banco %s\n", nome, nome);
  std::fflush(stdout);

  using orologio = std::chrono::steady_clock;
  const auto inizio = orologio::now();
  std::string ricevuti, ultima_spie;
  double ultimo_rapporto = 0;
  for (;;) {
    const double t = std::chrono::duration<double>(orologio::now() - inizio).count();
    if (durata > 0 && t > durata) break;
    int leve[9] = {};
    for (int n = 1; n <= 8; ++n) leve[n] = int(511.5 + 511.5 * std::sin(t * 0.3 + n * 0.7));
    const int chiuso = int(t / 3) % 9;  // switches 1…8 in turn, then none
    const std::string f = trama(leve, chiuso);
    if (write(master, f.data(), f.size()) < 0) break;

    pollfd attesa{master, POLLIN, 0};
    if (poll(&attesa, 1, 50) == 1) {
      char blocco[256];
      const ssize_t r = read(master, blocco, sizeof blocco);
      if (r > 0) ricevuti.append(blocco, size_t(r));
      for (size_t p; (p = ricevuti.find('\x03')) != std::string::npos;) {
        const size_t s = ricevuti.rfind('\x02', p);
        if (s != std::string::npos && p - s == 13) ultima_spie = ricevuti.substr(s, 14);
        ricevuti.erase(0, p + 1);
      }
    }
    if (t - ultimo_rapporto >= 1) {
      ultimo_rapporto = t;
      std::printf("%6.1f s  leva 1 %4d  interruttore chiuso %d  spie:", t, leve[1], chiuso);
      for (unsigned char c : ultima_spie) std::printf(" %02X", c);
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  close(slave);
  close(master);
  return 0;
}
