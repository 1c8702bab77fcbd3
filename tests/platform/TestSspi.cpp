/*
 * Checks the platform's SSPI calls for Schannel: the French texts of status codes, which
 * credentials and targets are accepted, the first step of a client handshake, and the refusal of
 * stale handles. Credentials are acquired first, a context is then started from them and writes
 * its token into a buffer of the test, and contexts are deleted before their credentials are
 * freed. No server takes part: the input tokens are short byte arrays written in the test.
 */
#include "platform/crypto/Sspi.h"
#include "platform/rtl/ErreursSysteme.h"

#include <gtest/gtest.h>

using namespace plateforme;

namespace {

TEST(Sspi, TextesDesStatuts) {
    struct {
        SECURITY_STATUS Statut;
        const Char* Texte;
    } const kCas[] = {
        {SEC_E_UNTRUSTED_ROOT,
         u"La chaîne de certificats a été émise par une autorité qui n'est pas approuvée."},
        {SEC_E_CERT_EXPIRED, u"Le certificat reçu a expiré."},
        {SEC_E_WRONG_PRINCIPAL, u"Le nom principal cible est incorrect."},
        {SEC_E_INCOMPLETE_MESSAGE,
         u"Le message fourni est incomplet. La signature n'a pas été vérifiée."},
        {SEC_E_UNSUPPORTED_FUNCTION, u"La fonction demandée n'est pas prise en charge."},
        {SEC_I_CONTEXT_EXPIRED, u"Le contexte a expiré et ne peut plus être utilisé."},
    };
    // The cast keeps the bits of the status and only changes its type; error statuses have their
    // top bit set, while SEC_I_CONTEXT_EXPIRED is an informational one that must have a text too.
    for (const auto& c : kCas)
        EXPECT_EQ(SysErrorMessage(static_cast<uint32_t>(c.Statut)), c.Texte);
}

// The two refused acquisitions come first; the third fills h, which then serves all the contexts
// of this test until it is freed at the end.
TEST(Sspi, IdentificationsRefusees) {
    CredHandle h{0, 0};
    SCHANNEL_CRED cred{};
    cred.dwVersion = SCHANNEL_CRED_VERSION;
    // Only the package name is wrong here: the same structure and direction are accepted below
    // with the Schannel name.
    EXPECT_EQ(AcquireCredentialsHandleW(nullptr, u"Autre", SECPKG_CRED_OUTBOUND, nullptr, &cred,
                                        nullptr, nullptr, &h, nullptr),
              SEC_E_SECPKG_NOT_FOUND);
    // A server needs its certificate.
    EXPECT_EQ(AcquireCredentialsHandleW(nullptr, u"Microsoft Unified Security Protocol Provider",
                                        SECPKG_CRED_INBOUND, nullptr, &cred, nullptr, nullptr, &h,
                                        nullptr),
              SEC_E_NO_CREDENTIALS);
    ASSERT_EQ(AcquireCredentialsHandleW(nullptr, u"Microsoft Unified Security Protocol Provider",
                                        SECPKG_CRED_OUTBOUND, nullptr, &cred, nullptr, nullptr, &h,
                                        nullptr),
              SEC_E_OK);
    // A client's first message: one whole record, the ClientHello.
    CtxtHandle c{0, 0};
    uint8_t jeton[65536];
    // cbBuffer goes both ways: the room available on entry, the bytes written on return. It must
    // therefore be set back to the full size before the buffer is offered for another token.
    SecBuffer sortie{sizeof jeton, SECBUFFER_TOKEN, jeton};
    SecBufferDesc d{SECBUFFER_VERSION, 1, &sortie};
    // A null context with no input starts a handshake, and c receives the new context. The later
    // calls on it pass &c as the existing context and null for the new one.
    EXPECT_EQ(InitializeSecurityContextW(&h, nullptr, u"localhost", 0x801C, 0, 0, nullptr, 0, &c,
                                         &d, nullptr, nullptr),
              SEC_I_CONTINUE_NEEDED);
    // A TLS record header takes 5 bytes; the assertion stops the test before the header of a
    // shorter token is read.
    ASSERT_GT(sortie.cbBuffer, 5u);
    EXPECT_EQ(jeton[0], 22); // handshake record
    // Bytes 3 and 4 hold the body length, high byte first. With 2 and 0 the body is 512 bytes and
    // the token must be 517, so nothing may follow the record.
    EXPECT_EQ(5u + ((jeton[3] << 8) | jeton[4]), sortie.cbBuffer);
    // Bytes that are no record are refused; a partial record waits.
    uint8_t faux[6] = {0x47, 0x45, 0x54, 0x20, 0x2F, 0x20};
    SecBuffer entree[2] = {{sizeof faux, SECBUFFER_TOKEN, faux}, {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc de{SECBUFFER_VERSION, 2, entree};
    sortie.cbBuffer = sizeof jeton;
    EXPECT_EQ(InitializeSecurityContextW(&h, &c, u"localhost", 0x801C, 0, 0, &de, 0, nullptr, &d,
                                         nullptr, nullptr),
              SEC_E_ILLEGAL_MESSAGE);
    // Four bytes are one short of the header, so the body length cannot be known yet. The same
    // context gives this answer after having refused the bytes above.
    uint8_t partiel[4] = {22, 3, 3, 0};
    entree[0] = SecBuffer{sizeof partiel, SECBUFFER_TOKEN, partiel};
    EXPECT_EQ(InitializeSecurityContextW(&h, &c, u"localhost", 0x801C, 0, 0, &de, 0, nullptr, &d,
                                         nullptr, nullptr),
              SEC_E_INCOMPLETE_MESSAGE);
    EXPECT_EQ(DeleteSecurityContext(&c), SEC_E_OK);
    // Without a target the server's name cannot be checked: no context, unless the caller
    // validates the certificate itself.
    for (const Char* cible : {static_cast<const Char*>(nullptr), u""}) {
        CtxtHandle sans{0, 0};
        sortie.cbBuffer = sizeof jeton;
        EXPECT_EQ(InitializeSecurityContextW(&h, nullptr, cible, 0x801C, 0, 0, nullptr, 0, &sans,
                                             &d, nullptr, nullptr),
                  SEC_E_WRONG_PRINCIPAL);
        // The OR is zero only if both halves are: a refused start leaves no context that would
        // need deleting.
        EXPECT_EQ(0u, sans.dwLower | sans.dwUpper);
        sortie.cbBuffer = sizeof jeton;
        // The added flag is the only difference from the refused call, so it alone lifts the need
        // for a target.
        EXPECT_EQ(InitializeSecurityContextW(&h, nullptr, cible,
                                             0x801C | ISC_REQ_MANUAL_CRED_VALIDATION, 0, 0, nullptr,
                                             0, &sans, &d, nullptr, nullptr),
                  SEC_I_CONTINUE_NEEDED);
        EXPECT_EQ(DeleteSecurityContext(&sans), SEC_E_OK);
    }
    EXPECT_EQ(FreeCredentialsHandle(&h), SEC_E_OK);
    EXPECT_EQ(FreeCredentialsHandle(&h), SEC_E_INVALID_HANDLE);
}

// A copy of a freed handle is refused, even once new credentials and a new context have
// taken the freed ones' slots; the new handles are left alone.
TEST(Sspi, CopiesDeHandlesLiberesRefusees) {
    SCHANNEL_CRED cred{};
    cred.dwVersion = SCHANNEL_CRED_VERSION;
    const auto acquerir = [&](CredHandle& AHandle) {
        return AcquireCredentialsHandleW(nullptr, u"Microsoft Unified Security Protocol Provider",
                                         SECPKG_CRED_OUTBOUND, nullptr, &cred, nullptr, nullptr,
                                         &AHandle, nullptr);
    };
    uint8_t jeton[65536];
    const auto debuter = [&](CredHandle& AIdentification, CtxtHandle& AContexte) {
        SecBuffer sortie{sizeof jeton, SECBUFFER_TOKEN, jeton};
        SecBufferDesc d{SECBUFFER_VERSION, 1, &sortie};
        return InitializeSecurityContextW(&AIdentification, nullptr, u"localhost", 0x801C, 0, 0,
                                          nullptr, 0, &AContexte, &d, nullptr, nullptr);
    };
    // Serves as a probe of whether a context handle is accepted. The list starts zeroed, so
    // aIssuers is null for the release below if the query fails without filling it.
    const auto emetteurs = [](CtxtHandle& AContexte) {
        SecPkgContext_IssuerListInfoEx liste{};
        const SECURITY_STATUS s =
            QueryContextAttributesW(&AContexte, SECPKG_ATTR_ISSUER_LIST_EX, &liste);
        FreeContextBuffer(liste.aIssuers);
        return s;
    };
    CredHandle h{0, 0};
    CtxtHandle c{0, 0};
    ASSERT_EQ(acquerir(h), SEC_E_OK);
    ASSERT_EQ(debuter(h, c), SEC_I_CONTINUE_NEEDED);
    // The copies are taken before the release, so they keep the old values whatever the calls do
    // to h and c.
    CredHandle ancienneIdentification = h;
    CtxtHandle ancienContexte = c;
    ASSERT_EQ(DeleteSecurityContext(&c), SEC_E_OK);
    ASSERT_EQ(FreeCredentialsHandle(&h), SEC_E_OK);

    CredHandle h2{0, 0};
    CtxtHandle c2{0, 0};
    // The new pair is created before the old copies are tried: a check that only looked at whether
    // the slot is occupied would then accept them.
    ASSERT_EQ(acquerir(h2), SEC_E_OK);
    ASSERT_EQ(debuter(h2, c2), SEC_I_CONTINUE_NEEDED);
    CtxtHandle rien{0, 0};
    EXPECT_EQ(emetteurs(ancienContexte), SEC_E_INVALID_HANDLE);
    EXPECT_EQ(DeleteSecurityContext(&ancienContexte), SEC_E_INVALID_HANDLE);
    EXPECT_EQ(debuter(ancienneIdentification, rien), SEC_E_INVALID_HANDLE);
    EXPECT_EQ(FreeCredentialsHandle(&ancienneIdentification), SEC_E_INVALID_HANDLE);
    // A context's handle is no credentials handle.
    CredHandle contexteCommeIdentification = c2;
    EXPECT_EQ(FreeCredentialsHandle(&contexteCommeIdentification), SEC_E_INVALID_HANDLE);

    // Had one of the refused calls reached the new objects through a shared slot, these last three
    // calls would fail.
    EXPECT_EQ(emetteurs(c2), SEC_E_OK);
    EXPECT_EQ(DeleteSecurityContext(&c2), SEC_E_OK);
    EXPECT_EQ(FreeCredentialsHandle(&h2), SEC_E_OK);
}

} // namespace
