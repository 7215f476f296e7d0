// Looks up a wireless terminal's address by its name (or its name by the address) through the
// name responder on the local machine: one UDP request to 127.0.0.1:port per attempt, each
// attempt waiting up to wait_ms for an answer that counts.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace hxr::transfer {

enum NameQueryCode : uint8_t {
    kQueryByAddress = 20,
    kQueryByName = 30,
};

// Longest name a request carries and an answer may give (bytes; the record holds it with a NUL).
inline constexpr int kMaxQueryName = 63;
// Bytes of an answer that are read, and the fewest that count.
inline constexpr int kQueryAnswerSize = 84;
inline constexpr int kQueryAnswerMin = 20;

struct NameQueryResult {
    bool found = false;
    QString address;  // dotted IPv4
    QString name;     // the terminal name of the answer (at most 63 bytes)
};

// The request datagram: "MLSC", length of the rest, 0, code, 0, 0, address, name length, name
// (numbers big-endian; the name cut to 63 bytes).
std::vector<uint8_t> BuildNameRequest(NameQueryCode code, const std::string& name,
                                      uint32_t address);

// Whether one answer datagram counts for the request, and what it gives. Only its own bytes are
// read. By name: a name follows (bytes 16-19 nonzero) and equals the requested one exactly. By
// address: its address equals the requested one. Never with 0.0.0.0, 255.255.255.255 or a
// placeholder address.
NameQueryResult ParseNameAnswer(const uint8_t* data, size_t size, NameQueryCode code,
                                const std::string& name, uint32_t address);

// The look-up's log line: 9118 naming the terminal and its address, or 9119 (detailed).
void LogNameQuery(const NameQueryResult& result, const QString& name, int log_id);

class TerminalNameQuery {
  public:
    explicit TerminalNameQuery(uint16_t port) : port_(port) {}

    // Looks up the terminal by name (UTF-8 bytes, cut to 63).
    NameQueryResult ByName(const QString& name, int attempts, int wait_ms) const;
    // Looks up the terminal by its address.
    NameQueryResult ByAddress(const QString& address, int attempts, int wait_ms) const;

  private:
    NameQueryResult Query(NameQueryCode code, const std::string& name, uint32_t address,
                          int attempts, int wait_ms) const;

    uint16_t port_;
};

}  // namespace hxr::transfer
