/*
 * Runs CurlWeb against small servers on the same machine and checks which answers count as a
 * success, what a failure reports and what reaches the log. Routes describes how the server
 * behaves for each path, and Fetch starts a request and polls until it ends. The HTTP tests share
 * one server for the suite, while each test has a client of its own. The last tests look at the
 * text made for the log, with no server answering.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Log.h"
#include "platform/Web.h"
#include "platform/curl/CurlWeb.h"
#include "support/LoopbackServer.h"

using namespace orvik;

namespace {

// Short enough that a server that never answers costs the suite a moment.
constexpr WebLimits kTestLimits{500, 1500};
// One byte more than this must fail: /large sends 4097 bytes, while the 3000 of /chunked fit.
constexpr std::size_t kCap = 4096;

// Polls as the game loop does, a frame at a time, until the request ends.
WebResult Fetch(Web& web, const std::string& address, std::size_t cap = kCap) {
  WebRequest request = web.Get(address, cap);
  // A guard for the suite: a request that never ends fails the check below instead of hanging the
  // run. The result is returned even then.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
    web.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(request.IsDone()) << address;
  return request.Result();
}

LoopbackRoute Answer(int status, std::string body = {}, std::string location = {}) {
  LoopbackRoute route;
  route.status = status;
  route.body = std::move(body);
  route.location = std::move(location);
  return route;
}

// Sends the body in pieces of the given size with a pause between them, so an answer can be slow
// without ever falling silent.
LoopbackRoute Drip(std::string body, std::size_t bytes, int milliseconds) {
  LoopbackRoute route = Answer(200, std::move(body));
  route.chunked = true;
  route.dripBytes = bytes;
  route.dripMilliseconds = milliseconds;
  return route;
}

std::map<std::string, LoopbackRoute> Routes() {
  std::map<std::string, LoopbackRoute> routes;
  routes["/good"] = Answer(200, "5;true;false;b;i;r;u;2");
  // The literal is split because 7 is a hex digit and would be read as part of the escape before
  // it. The byte order mark is expected to be gone from the result.
  routes["/bom"] = Answer(200, "\xEF\xBB\xBF" "7;x");
  routes["/missing"] = Answer(404, "<html><body>Not Found</body></html>");
  routes["/empty"] = Answer(200);
  routes["/slow"] = Answer(200, "late");
  routes["/slow"].delayMilliseconds = 2500;
  // 200 bytes in pieces of 10 make 20 pieces, at 200 ms each about four seconds. It must fail
  // although bytes keep arriving.
  routes["/drip"] = Drip(std::string(200, 'd'), 10, 200);
  routes["/chunked"] = Drip(std::string(3000, 'c'), 700, 0);
  routes["/endless"] = Drip({}, 1024, 0);
  // This body has no end, so the transfer stops only if the client gives up on it.
  routes["/endless"].endless = true;
  routes["/large"] = Answer(200, std::string(kCap + 1, 'L'));
  routes["/cut"] = Answer(200, std::string(400, 'k'));
  routes["/cut"].closeEarly = true;
  // A redirect must not lead out of the web schemes to a local file; the relative one below is
  // followed, and the one that points to itself has to end in failure.
  routes["/to-file"] = Answer(302, {}, "file:///etc/passwd");
  routes["/to-good"] = Answer(302, {}, "/good");
  routes["/loop"] = Answer(302, {}, "/loop");
  return routes;
}

class CurlWebLoopback : public testing::Test {
 protected:
  // Built once for all tests of the suite and deleted after the last one. If it did not start, the
  // assertion in SetUp keeps the test bodies from running.
  static void SetUpTestSuite() { server = new LoopbackServer(LoopbackServer::Kind::Http, Routes()); }
  static void TearDownTestSuite() { delete server; }
  void SetUp() override { ASSERT_TRUE(server->IsRunning()); }

  static LoopbackServer* server;
  CurlWeb web{CurlWeb::Options{kTestLimits, {}}};
};
LoopbackServer* CurlWebLoopback::server = nullptr;

}  // namespace

TEST_F(CurlWebLoopback, AnswersOnlyA2xxBodyUnderItsCapAsText) {
  struct Case {
    const char* path;
    bool succeeds;
    std::string body;
  };
  const Case cases[] = {
      {"/good", true, "5;true;false;b;i;r;u;2"},
      {"/bom", true, "7;x"},
      {"/empty", true, ""},
      {"/chunked", true, std::string(3000, 'c')},
      {"/to-good", true, "5;true;false;b;i;r;u;2"},
      {"/missing", false, ""},
      {"/slow", false, ""},
      {"/drip", false, ""},
      {"/endless", false, ""},
      {"/large", false, ""},
      {"/cut", false, ""},
      {"/to-file", false, ""},
      {"/loop", false, ""},
  };
  for (const Case& c : cases) {
    const WebResult result = Fetch(web, server->Address(c.path));
    EXPECT_EQ(result.succeeded, c.succeeds) << c.path << ": " << result.error;
    // A failed fetch gives an empty body even when part of one arrived, as with /cut. An empty
    // body alone is no sign of failure, since /empty succeeds with one.
    EXPECT_EQ(result.body, c.body) << c.path;
    EXPECT_EQ(result.error.empty(), c.succeeds) << c.path;
  }
}

TEST_F(CurlWebLoopback, ANon2xxAnswerNamesItsStatusAndNotItsBody) {
  const WebResult result = Fetch(web, server->Address("/missing"));
  EXPECT_EQ(result.status, 404);
  EXPECT_EQ(result.error.find("html"), std::string::npos) << result.error;
}

TEST_F(CurlWebLoopback, RefusedConnectionsAndNonHttpAnswersFail) {
  EXPECT_FALSE(Fetch(web, "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/x").succeeded);
  // The length is given because the text holds a zero byte, where a plain C string would end after
  // four: 5 + 7 + 4 + 3 = 19 bytes.
  RawLoopbackServer garbage(std::string("\x16\x03\x01\xff\x00garbage\r\n\r\n;;;", 19));
  EXPECT_FALSE(Fetch(web, garbage.Address("/state")).succeeded);
}

TEST_F(CurlWebLoopback, OtherSchemesAndEmptyAddressesMakeNoRequest) {
  for (const char* address : {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "http://", "http:///x",
                              "http://127.0.0.1/a b", "http://127.0.0.1/a\r\nHost: x", "gopher://127.0.0.1"}) {
    WebRequest request = web.Get(address);
    // Nothing polls here, so the request can only be done already if Get itself turned the address
    // down.
    EXPECT_TRUE(request.IsDone()) << address;
    EXPECT_FALSE(request.Result().succeeded) << address;
  }
}

TEST_F(CurlWebLoopback, ADroppedRequestEndsItsTransfer) {
  {
    WebRequest request = web.Get(server->Address("/endless"));
    // One poll gives the transfer a chance to start before the request goes out of scope. The same
    // client must then still serve the next fetch.
    web.Poll();
  }
  EXPECT_TRUE(Fetch(web, server->Address("/good")).succeeded);
}

TEST(CurlWebHttps, ASelfSignedCertificateIsRefusedUnlessTheTestTrustsIt) {
  LoopbackServer server(LoopbackServer::Kind::Https, {{"/good", Answer(200, "secure")}});
  ASSERT_TRUE(server.IsRunning());
  CurlWeb everyday(CurlWeb::Options{kTestLimits, {}});
  const WebResult refused = Fetch(everyday, server.Address("/good"));
  EXPECT_FALSE(refused.succeeded);
  EXPECT_TRUE(refused.body.empty());

  CurlWeb trusting(CurlWeb::Options{kTestLimits, server.Certificate()});
  const WebResult trusted = Fetch(trusting, server.Address("/good"));
  EXPECT_TRUE(trusted.succeeded) << trusted.error;
  EXPECT_EQ(trusted.body, "secure");
}

TEST(WebForLog, AddressesLoseTheirSecretsAndTextIsEscapedAndCut) {
  // The user part and the fragment vanish, while the names in the query stay and their values
  // become stars. A name without a value gets the stars too.
  EXPECT_EQ(Web::AddressForLog("https://user:pw@ads.example/state.txt?token=abc123&device=42#frag"),
            "https://ads.example/state.txt?token=***&device=***");
  EXPECT_EQ(Web::AddressForLog("http://h/p?flag"), "http://h/p?flag=***");
  // Bytes outside printable ASCII are escaped one at a time, so the two bytes of one accented
  // letter give two escapes.
  EXPECT_EQ(Web::TextForLog("a\"b\\c\n\x1b[31m\xC3\xA9"), "a\\\"b\\\\c\\x0A\\x1B[31m\\xC3\\xA9");
  const std::string cut = Web::TextForLog(std::string(500, 'z'), 10);
  EXPECT_EQ(cut, "zzzzzzzzzz... (500 bytes)");
}

TEST(WebForLog, AFailedFetchLogsNoQueryValue) {
  std::string logged;
  Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view line) { logged.append(line).append("\n"); });
  CurlWeb web(CurlWeb::Options{kTestLimits, {}});
  Fetch(web, "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/state?token=SECRET-TOKEN");
  Log::SetSink(previous);
  EXPECT_EQ(logged.find("SECRET-TOKEN"), std::string::npos) << logged;
  // Without this check the one above would also pass on an empty log; the masked name proves that
  // the address was logged.
  EXPECT_NE(logged.find("token=***"), std::string::npos) << logged;
}
