/*
 * Creates throwaway P-256 keys and certificates with OpenSSL and returns them as PEM text. A test
 * first makes an authority, then passes it in to sign server certificates; Make does the work for
 * both. The authority's key and certificate are parsed back from PEM on each use, so no OpenSSL
 * object outlives a call. Failures are reported through a gtest expectation.
 */
#include "testsupport/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

namespace TestSupport
{
namespace
{
// Writes the key unencrypted, since no cipher is passed. On failure the text stays empty.
std::string KeyPem(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    std::string text;
    if (bio != nullptr && PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1)
    {
        char* data = nullptr;
        // The pointer refers to memory owned by the BIO, so the text has to be copied before
        // BIO_free.
        const long length = BIO_get_mem_data(bio, &data);
        text.assign(data, static_cast<size_t>(length));
    }
    BIO_free(bio);
    return text;
}

std::string CertificatePem(X509* certificate)
{
    BIO* bio = BIO_new(BIO_s_mem());
    std::string text;
    if (bio != nullptr && PEM_write_bio_X509(bio, certificate) == 1)
    {
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        text.assign(data, static_cast<size_t>(length));
    }
    BIO_free(bio);
    return text;
}

// Builds the extension from its OpenSSL config text. The context supplies the certificates that
// values like "hash" and "keyid:always" are computed from. For a self-signed certificate the
// caller passes the same one as issuer.
bool AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr)
        return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so the extension is still owned here and must be freed in either
    // case.
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for key, named commonName, signed by issuerKey under issuer (itself when null).
SKeyAndCertificate Make(const std::string& commonName, const SKeyAndCertificate* ca,
                        const std::vector<std::pair<int, std::string>>& extensions)
{
    // Counts up across calls, so certificates from the same issuer get different serial numbers
    // within a test run.
    static long serial = 1;
    SKeyAndCertificate made;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    EVP_PKEY* issuerKey = nullptr;
    X509* issuer = nullptr;
    bool ok = key != nullptr && certificate != nullptr;
    if (ok && ca != nullptr)
    {
        // These BIOs read the PEM text of ca in place, without copying, so ca must stay unchanged
        // until they are freed.
        BIO* keyBio = BIO_new_mem_buf(ca->keyPem.data(), static_cast<int>(ca->keyPem.size()));
        BIO* certBio = BIO_new_mem_buf(ca->certificatePem.data(), static_cast<int>(ca->certificatePem.size()));
        issuerKey = keyBio != nullptr ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
        issuer = certBio != nullptr ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
        BIO_free(keyBio);
        BIO_free(certBio);
        ok = issuerKey != nullptr && issuer != nullptr;
    }
    if (ok)
    {
        // The field counts from zero, so 2 means X.509 version 3, the version that allows
        // extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
        // Valid from one hour ago until one day ahead, which tolerates a clock that is slightly
        // behind.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
        X509_set_issuer_name(certificate, issuer != nullptr ? X509_get_subject_name(issuer) : name);
        // Runs after the public key is set, because the subject key identifier is a hash of it.
        // After a failure the remaining extensions are skipped.
        for (const auto& [nid, value] : extensions)
        {
            ok = ok && AddExtension(certificate, issuer != nullptr ? issuer : certificate, nid, value);
        }
        // Signing comes last because the signature covers all the fields above. X509_sign returns
        // the signature size, or 0 on failure.
        ok = ok && X509_sign(certificate, issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0;
    }
    if (ok)
    {
        made.keyPem = KeyPem(key);
        made.certificatePem = CertificatePem(certificate);
    }
    // A failed expectation marks the test as failed but does not stop it, so the cleanup below
    // still runs and the caller gets the result as it is.
    EXPECT_TRUE(ok && made.IsValid()) << "could not make the test certificate " << commonName;
    // The OpenSSL free functions accept null, so this one path serves self-signed certificates and
    // early failures too.
    X509_free(issuer);
    EVP_PKEY_free(issuerKey);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return made;
}
} // namespace

// The subject key identifier is needed later: server certificates copy it from here into their
// authority key identifier.
SKeyAndCertificate MakeTestCertificateAuthority(const std::string& commonName)
{
    return Make(commonName, nullptr,
                {{NID_basic_constraints, "critical,CA:TRUE"},
                 {NID_key_usage, "critical,keyCertSign,cRLSign"},
                 {NID_subject_key_identifier, "hash"}});
}

// Joins the names with commas into the subject alternative name. Each name must carry its OpenSSL
// type prefix, as in "DNS:localhost", because the text is passed on unchanged.
SKeyAndCertificate MakeTestServerCertificate(const SKeyAndCertificate& ca, const std::vector<std::string>& names)
{
    std::string alternative;
    for (const std::string& name : names)
    {
        alternative += (alternative.empty() ? "" : ",") + name;
    }
    return Make("loopback test server", &ca,
                {{NID_basic_constraints, "critical,CA:FALSE"},
                 {NID_key_usage, "critical,digitalSignature"},
                 {NID_ext_key_usage, "serverAuth"},
                 {NID_subject_key_identifier, "hash"},
                 {NID_authority_key_identifier, "keyid:always"},
                 {NID_subject_alt_name, alternative}});
}
} // namespace TestSupport
