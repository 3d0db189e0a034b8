#pragma once

// Certificates made at run time for the TLS tests: a test CA and server certificates it signs.
// Keys are ECDSA P-256, certificates valid from an hour ago for a day, in PEM.

#include <string>
#include <vector>

namespace TestSupport
{
struct SKeyAndCertificate
{
    std::string keyPem;
    std::string certificatePem;
    bool IsValid() const { return !keyPem.empty() && !certificatePem.empty(); }
};

// A self-signed certificate authority.
SKeyAndCertificate MakeTestCertificateAuthority(const std::string& commonName);

// A server certificate signed by ca for the subject alternative names, given as OpenSSL writes them
// ("IP:127.0.0.1", "DNS:localhost").
SKeyAndCertificate MakeTestServerCertificate(const SKeyAndCertificate& ca, const std::vector<std::string>& names);
} // namespace TestSupport
