// The interrupt key as a request polled by a long task.
#include "platform/Interrupcion.h"

#include <gtest/gtest.h>

#include <csignal>

namespace orba::plataforma {
namespace {

TEST(Interrupcion, SeTomaUnaVezMientrasSeCaptura) {
  {
    CapturaDeInterrupcion captura;
    EXPECT_FALSE(TomaInterrupcion());
    std::raise(SIGINT);  // noted, the process goes on
    EXPECT_TRUE(TomaInterrupcion());
    EXPECT_FALSE(TomaInterrupcion());  // handed over once
    std::raise(SIGINT);                // noted again once taken
    EXPECT_TRUE(TomaInterrupcion());
  }
  EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL);  // the key ends the process again
}

}  // namespace
}  // namespace orba::plataforma
