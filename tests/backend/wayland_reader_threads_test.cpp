// The compositor's events keep being read while the user-interface thread is busy. A compositor
// (libwayland's server, in the test on one end of a socket pair) sends tens of thousands of events
// at a steady pace while the client's thread does something else; it drops a client whose
// socket stays full. With the reader the client stays connected and every event waits in its
// queue for the thread to dispatch; without it (the control case) the same burst ends the client.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-server.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/backend/WaylandReader.h"

namespace {

constexpr int kGlobals = 40000;    // about 1.3 MB of events, far beyond a socket's buffer
constexpr int kGlobalsAPace = 50;  // sent each millisecond: a fast compositor's pace
constexpr auto kLongestWait = std::chrono::seconds(20);

struct TServer {
  wl_display* Display = wl_display_create();
  wl_client* Client = nullptr;
  bool ClientGone = false;
  wl_listener GoneListener{};

  ~TServer() {
    wl_display_destroy_clients(Display);
    wl_display_destroy(Display);
  }
  void Dispatch(int timeoutMs) {
    wl_event_loop_dispatch(wl_display_get_event_loop(Display), timeoutMs);
    wl_display_flush_clients(Display);
  }
};

void ClientDestroyed(wl_listener* listener, void*) {
  TServer* server = wl_container_of(listener, server, GoneListener);
  server->ClientGone = true;
}

void Bound(wl_client*, void*, uint32_t, uint32_t) {}

void Announced(void* data, wl_registry*, uint32_t, const char*, uint32_t) { ++*static_cast<int*>(data); }
void Withdrawn(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kCounting = {Announced, Withdrawn};

struct TCase {
  const char* Name;
  bool Reader;
  bool ClientKept;
};

class WaylandReaderTest : public testing::TestWithParam<TCase> {};

TEST_P(WaylandReaderTest, ABurstWhileTheThreadIsBusy) {
  int sockets[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
  TServer server;
  server.Client = wl_client_create(server.Display, sockets[0]);
  ASSERT_NE(server.Client, nullptr);
  server.GoneListener.notify = ClientDestroyed;
  wl_client_add_destroy_listener(server.Client, &server.GoneListener);
  wl_display* client = wl_display_connect_to_fd(sockets[1]);
  ASSERT_NE(client, nullptr);

  int announced = 0;
  wl_registry* registry = wl_display_get_registry(client);
  wl_registry_add_listener(registry, &kCounting, &announced);
  wl_display_flush(client);
  server.Dispatch(1000);  // the registry made on the server's side

  auto reader = GetParam().Reader ? std::make_unique<TWaylandReader>(client) : nullptr;
  // The client's thread is busy being the compositor: it dispatches none of its own events.
  for (int sent = 0; sent < kGlobals && !server.ClientGone; sent += kGlobalsAPace) {
    for (int i = 0; i < kGlobalsAPace; ++i) wl_global_create(server.Display, &wl_output_interface, 1, nullptr, Bound);
    server.Dispatch(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A request from the client makes the server look at the connection again, and end it if a
  // send failed.
  wl_callback* sync = wl_display_sync(client);
  wl_display_flush(client);
  server.Dispatch(100);

  if (GetParam().ClientKept) {
    EXPECT_FALSE(server.ClientGone) << "the compositor dropped the client";
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (announced < kGlobals && !server.ClientGone && std::chrono::steady_clock::now() < deadline) {
      server.Dispatch(0);
      wl_display_dispatch_pending(client);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(announced, kGlobals);
    EXPECT_EQ(wl_display_get_error(client), 0);
  } else {
    EXPECT_TRUE(server.ClientGone) << "the burst was too small to fill the socket";
  }
  reader.reset();
  wl_callback_destroy(sync);
  wl_registry_destroy(registry);
  wl_display_disconnect(client);
}

INSTANTIATE_TEST_SUITE_P(Readers, WaylandReaderTest,
                         testing::Values(TCase{"WithTheReader", true, true}, TCase{"Unread", false, false}),
                         [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

}  // namespace
