// The serial control over a pseudo-terminal pair: the test holds the master side (the
// "desk"), the control opens the slave as port 1.
#include "platform/porta_seriale.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/eventi.h"

namespace vardomix::prova_porta_seriale {
namespace {

// Owns both ends of the pair: what is written to the master becomes input on the slave, and the
// other way round. If openpty fails, nome stays empty, which the fixture's SetUp checks.
struct CoppiaPty {
  int master = -1;
  int slave = -1;  // kept open only to watch the slave's input queue
  std::string nome;
  CoppiaPty() {
    char percorso[256] = {};
    if (openpty(&master, &slave, percorso, nullptr, nullptr) == 0) nome = percorso;
  }
  ~CoppiaPty() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  // The desk sends bytes; returns once they wait in the slave's queue.
  void invia(const std::string& byte) const {
    ASSERT_EQ(write(master, byte.data(), byte.size()), ssize_t(byte.size()));
    // The slave descriptor shares its input queue with the one the control opens, so polling here
    // proves the bytes are ready before the test yields. Open the port first: in the terminal's
    // line mode, bytes without a line end would not be reported. A failed ASSERT leaves this
    // helper only, not the test.
    pollfd attesa{slave, POLLIN, 0};
    ASSERT_EQ(poll(&attesa, 1, 10000), 1) << "bytes never reached the slave";
  }
  // The desk reads n bytes sent by the control.
  std::string ricevi(size_t n) const {
    std::string letti;
    while (letti.size() < n) {
      pollfd attesa{master, POLLIN, 0};
      if (poll(&attesa, 1, 10000) != 1) break;
      char blocco[256];
      // One read may return only part of the data, hence the loop. The limit keeps bytes beyond n
      // for the next call. On a timeout or error the text comes back short and the caller's
      // comparison fails instead of hanging.
      const ssize_t r = read(master, blocco, std::min(sizeof blocco, n - letti.size()));
      if (r <= 0) break;
      letti.append(blocco, size_t(r));
    }
    return letti;
  }
};

void cedi(int volte = 5) {
  for (int i = 0; i < volte; ++i) DoEvents();
}

class PortaSerialeTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(pty.nome.empty());
    // Maps port 1 to the slave's path, so the control opens the pseudo-terminal by its usual port
    // number.
    imposta_percorso_porta(1, pty.nome);
  }
  void TearDown() override { imposta_percorso_porta(1, ""); }
  // Opens port 1 as the desk link does.
  void apri(PortaSeriale& porta) {
    ASSERT_EQ(porta.CommPort(1), 0);
    ASSERT_EQ(porta.Settings("57600,N,8,1"), 0);
    porta.DTREnable(true);
    porta.RTSEnable(true);
    ASSERT_EQ(porta.OutBufferSize(0), 0);
    // With 0, one call of Input takes the whole buffer; the receive test relies on this to empty
    // it in its handler.
    ASSERT_EQ(porta.InputLen(0), 0);
    ASSERT_EQ(porta.PortOpen(true), 0);
    ASSERT_TRUE(porta.PortOpen());
  }
  CoppiaPty pty;
};

TEST_F(PortaSerialeTest, BytesBothWaysAndReceiveEventAtThresholdOnlyDuringTheYield) {
  PortaSeriale porta;
  apri(porta);
  ASSERT_EQ(porta.RThreshold(3), 0);
  int eventi = 0;
  std::string ricevuto;
  // The handler reads everything, which brings the buffer back below the threshold, so a single
  // event covers both batches.
  porta.OnComm = [&] {
    ++eventi;
    EXPECT_EQ(porta.CommEvent(), comEvReceive);
    ricevuto += porta.Input();
  };

  // Every byte value passes unchanged: no line-ending, flow-control or echo processing.
  const std::string primi("\x02\r", 2);
  pty.invia(primi);
  cedi();
  EXPECT_EQ(eventi, 0) << "two bytes are below the threshold";
  EXPECT_EQ(porta.InBufferCount(), 2);

  // The length is given explicitly because the data contains a zero byte, where a plain C string
  // would end.
  const std::string resto("\n\x11\x13\x00\x7f\xff\x03", 8);
  pty.invia(resto);
  EXPECT_EQ(eventi, 0) << "nothing is delivered outside the yield";
  cedi();
  EXPECT_EQ(eventi, 1);
  EXPECT_EQ(ricevuto, primi + resto);
  EXPECT_EQ(porta.InBufferCount(), 0);

  const std::string cornice("\x02\x30\x30\x00\xff\x3e\x30\x03", 8);
  EXPECT_EQ(porta.Output(cornice), 0);
  EXPECT_EQ(pty.ricevi(cornice.size()), cornice);
  EXPECT_EQ(eventi, 1) << "sending raises no event";
}

TEST_F(PortaSerialeTest, InputLenLimitsOneReadAndZeroThresholdNeverFires) {
  PortaSeriale porta;
  apri(porta);
  int eventi = 0;
  // No threshold is set here, and received bytes then collect in the buffer without an event.
  porta.OnComm = [&] { ++eventi; };
  pty.invia("abcde");
  cedi();
  EXPECT_EQ(eventi, 0);
  ASSERT_EQ(porta.InBufferCount(), 5);
  ASSERT_EQ(porta.InputLen(2), 0);
  EXPECT_EQ(porta.Input(), "ab");
  EXPECT_EQ(porta.InBufferCount(), 3);
  // Assigning 0 discards what is waiting, here "cde".
  EXPECT_EQ(porta.InBufferCount(0), 0);
  EXPECT_EQ(porta.InBufferCount(), 0);
  EXPECT_EQ(porta.Input(), "");
}

TEST_F(PortaSerialeTest, SettingsReachTheDeviceAndOnesItCannotTakeAreRefused) {
  PortaSeriale porta;
  apri(porta);
  termios t{};
  // Both descriptors refer to the same terminal, so this reads what the control really set on the
  // device and not what it remembers.
  ASSERT_EQ(tcgetattr(pty.slave, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), speed_t(B57600));
  // The character size is a field of several bits, so it has to be masked with CSIZE before
  // comparing.
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), tcflag_t(0));

  // Settings given while the port is open reach the device at once.
  ASSERT_EQ(porta.Settings("9600,N,8,2"), 0);
  ASSERT_EQ(tcgetattr(pty.slave, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & CSTOPB, tcflag_t(CSTOPB));

  // A pseudo-terminal carries 8-bit characters without parity only.
  EXPECT_EQ(porta.Settings("9600,E,7,2"), comValoreNonValido);
  // A refused change leaves the previous text in place and the port open.
  EXPECT_EQ(porta.Settings(), "9600,N,8,2");
  EXPECT_TRUE(porta.PortOpen());
  porta.PortOpen(false);
  EXPECT_EQ(porta.Settings("9600,E,7,2"), 0) << "checked against the device only when opening";
  // The text was accepted while closed, so the refusal comes only now, and the port must not stay
  // half open.
  EXPECT_EQ(porta.PortOpen(true), comValoreNonValido);
  EXPECT_FALSE(porta.PortOpen());
}

TEST(PortaSeriale, SettingsStringsAreCheckedAndABadOneKeepsTheOld) {
  struct Caso {
    const char* testo;
    bool valido;
  };
  // The fields are speed, parity letter, data bits and stop bits, in either case and with spaces
  // around them. In these rows 1.5 stop bits pass with 5 data bits and are refused with 8. A speed
  // too large for 32 bits is refused as well.
  const Caso casi[] = {
      {"57600,N,8,1", true},      {"9600,e,7,2", true},     {" 19200 , M , 6 , 1 ", true},
      {"110,S,5,1.5", true},      {"300,O,8,1", true},      {"", false},
      {"57600", false},           {"57600,N,8", false},     {"57600,N,8,1,1", false},
      {"57600,X,8,1", false},     {"57600,NN,8,1", false},  {"0,N,8,1", false},
      {"-9600,N,8,1", false},     {"abc,N,8,1", false},     {"57600,N,9,1", false},
      {"57600,N,4,1", false},     {"57600,N,8,1.5", false}, {"57600,N,8,3", false},
      {"9999999999,N,8,1", false},
  };
  for (const Caso& caso : casi) {
    PortaSeriale porta;
    // A new control for each row, so this is the initial setting, which must survive a bad text.
    const std::string prima = porta.Settings();
    const int errore = porta.Settings(caso.testo);
    EXPECT_EQ(errore, caso.valido ? 0 : comValoreNonValido) << caso.testo;
    EXPECT_EQ(porta.ultimo_errore(), errore);
    EXPECT_EQ(porta.Settings(), caso.valido ? std::string(caso.testo) : prima) << caso.testo;
  }
}

TEST_F(PortaSerialeTest, FailuresGiveErrorNumbersAndLeaveTheControlUsable) {
  // A port whose device does not exist.
  imposta_percorso_porta(2, "/dev/vardomix-nessuna-porta");
  PortaSeriale porta;
  ASSERT_EQ(porta.CommPort(2), 0);
  EXPECT_EQ(porta.PortOpen(true), comPortaNonValida);
  EXPECT_FALSE(porta.PortOpen());
  EXPECT_EQ(porta.Output("x"), comPortaChiusa);
  EXPECT_EQ(porta.Input(), "");
  // Input returns text and has no room for an error number, so the failure is visible only here.
  EXPECT_EQ(porta.ultimo_errore(), comPortaChiusa);
  EXPECT_EQ(porta.InBufferCount(), 0);
  EXPECT_EQ(porta.PortOpen(false), 0) << "closing a closed port is no error";
  EXPECT_EQ(porta.CommPort(0), comPortaNonValida);
  // The refused number 0 has not replaced the 2 set earlier.
  EXPECT_EQ(porta.CommPort(), 2);
  imposta_percorso_porta(2, "");
  // Without a path of its own, a port goes back to its default device, counted from zero: port 2
  // is ttyS1.
  EXPECT_EQ(percorso_porta(2), "/dev/ttyS1");

  // The same control then opens a port that exists.
  ASSERT_EQ(porta.CommPort(1), 0);
  ASSERT_EQ(porta.PortOpen(true), 0);
  EXPECT_EQ(porta.PortOpen(true), comPortaGiaAperta);
  EXPECT_TRUE(porta.PortOpen());
  // The port number is fixed while the port is open.
  EXPECT_EQ(porta.CommPort(2), comPortaAperta);
  EXPECT_EQ(porta.CommPort(), 1);

  // A second control cannot take a port in use.
  PortaSeriale altra;
  ASSERT_EQ(altra.CommPort(1), 0);
  // The fixture also holds the slave open, and that did not stop the first control. What counts as
  // in use is another control having the port.
  EXPECT_EQ(altra.PortOpen(true), comPortaGiaAperta);
  EXPECT_FALSE(altra.PortOpen());

  // Closed and reopened, the link still carries bytes.
  EXPECT_EQ(porta.PortOpen(false), 0);
  EXPECT_FALSE(porta.PortOpen());
  // The fixture's own slave descriptor keeps the terminal alive between closing and reopening; on
  // Linux, reading the master fails once the last slave descriptor is closed.
  ASSERT_EQ(porta.PortOpen(true), 0);
  EXPECT_EQ(porta.Output("ok"), 0);
  EXPECT_EQ(pty.ricevi(2), "ok");
}

}  // namespace
}  // namespace vardomix::prova_porta_seriale
