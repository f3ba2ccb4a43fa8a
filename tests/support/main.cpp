// Test main: a headless application, the scripted clock, then every test of the file.
#include <gtest/gtest.h>

#include "platform/eventi.h"

int main(int argc, char** argv) {
  vardomix::inizializza_applicazione(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int esito = RUN_ALL_TESTS();
  vardomix::chiudi_applicazione();
  return esito;
}
