// Test main: a headless application, the scripted clock, then every test of the file.
#include <gtest/gtest.h>

#include "platform/directsound.h"
#include "platform/eventi.h"
#include "platform/orologio.h"

int main(int argc, char** argv) {
  vardomix::inizializza_applicazione(argc, argv);
  vardomix::orologio_prova_attiva(true);
  vardomix::suono_modalita_offline(true);
  ::testing::InitGoogleTest(&argc, argv);
  const int esito = RUN_ALL_TESTS();
  vardomix::chiudi_applicazione();
  return esito;
}
