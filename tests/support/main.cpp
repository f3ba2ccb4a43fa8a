// Test main: a headless application, the scripted clock, then the tests of one file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/directsound.h"
#include "platform/eventi.h"
#include "platform/orologio.h"

namespace {

// A test program holds the test files of one folder; --file=<path under tests/> runs only the
// tests that file defines, so that each file keeps a process of its own. Without it every test
// of the program runs. An explicit --gtest_filter (a death test's own child among them) wins.
bool scegli_file(int& argc, char** argv) {
  const char* file = nullptr;
  int scritti = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--file=", 7) == 0)
      file = argv[i] + 7;
    else
      argv[scritti++] = argv[i];
  }
  argc = scritti;
  argv[argc] = nullptr;
  if (file == nullptr || GTEST_FLAG_GET(filter) != "*") return true;
  const std::string coda = std::string("/") + file;
  std::string filtro;
  const ::testing::UnitTest& tutti = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < tutti.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *tutti.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& prova = *suite.GetTestInfo(t);
      const std::string origine = prova.file();
      if (origine.size() < coda.size() || origine.compare(origine.size() - coda.size(), coda.size(), coda) != 0)
        continue;
      if (!filtro.empty()) filtro += ':';
      filtro += std::string(suite.name()) + "." + prova.name();
    }
  }
  if (filtro.empty()) {
    std::fprintf(stderr, "no test of this program is defined in %s\n", file);
    return false;
  }
  GTEST_FLAG_SET(filter, filtro);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vardomix::inizializza_applicazione(argc, argv);
  vardomix::orologio_prova_attiva(true);
  vardomix::suono_modalita_offline(true);
  ::testing::InitGoogleTest(&argc, argv);
  const int esito = scegli_file(argc, argv) ? RUN_ALL_TESTS() : 1;
  vardomix::chiudi_applicazione();
  return esito;
}
