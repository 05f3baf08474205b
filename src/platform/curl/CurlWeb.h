#pragma once
#include <filesystem>
#include <map>
#include <memory>

#include "platform/Web.h"

namespace orvik {

// The web client of the desktop and phone builds, on libcurl's multi interface: Poll performs
// what the sockets allow and returns at once.
class CurlWeb final : public Web {
 public:
  struct Options {
    WebLimits limits;
    // Tests only: the certificate authority file of a loopback server. Certificates are checked
    // against it instead of the system's store, and still checked. The game never sets it.
    std::filesystem::path testCertificateAuthority;
  };

  CurlWeb();
  explicit CurlWeb(Options options);
  ~CurlWeb() override;
  CurlWeb(const CurlWeb&) = delete;
  CurlWeb& operator=(const CurlWeb&) = delete;

  void Poll() override;

 protected:
  void StartTransfer(std::uint32_t id, const std::string& address, std::size_t maxBytes) override;
  void CancelTransfer(std::uint32_t id) override;

 private:
  struct Transfer;
  void Complete(std::uint32_t id, int code);

  Options options;
  void* multi = nullptr;
  std::map<std::uint32_t, std::unique_ptr<Transfer>> running;
};

}  // namespace orvik
