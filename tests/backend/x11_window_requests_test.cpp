// The launch time a desktop launcher hands the program in DESKTOP_STARTUP_ID, which becomes the
// window's user time: read from the "_TIME" suffix, nothing from anything else.
#include <gtest/gtest.h>

#include "platform/backend/X11WindowRequests.h"

namespace {

TEST(X11WindowRequestsTest, StartupIdTimeReadsTheLaunchersTime) {
  struct TCase {
    const char* Id;
    unsigned long Time;
  };
  const TCase cases[] = {
      {"xfce4-panel-1234-myhost-tikodaub-0_TIME26144913", 26144913},
      {"gnome-shell/tikodaub/2345-3-myhost_TIME1000", 1000},
      {"a_TIME1_TIME42", 42},  // the last one counts
      {"launcher-without-time", 0},
      {"", 0},
      {"x_TIME", 0},
      {"x_TIME12ab", 0},
      {"x_TIME-5", 0},
  };
  for (const TCase& c : cases) EXPECT_EQ(StartupIdTime(c.Id), c.Time) << c.Id;
}

}  // namespace
