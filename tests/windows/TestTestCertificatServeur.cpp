/*
 * Checks server-certificate validation and the TLS trial against certificates generated by the
 * openssl command line for each test. The fixture first writes a small PKI into the test folder,
 * then puts its root in the machine's ROOT store, so that chains ending there are trusted.
 * CertificatEssai turns the PEM files into certificate objects, with or without their private key.
 * MessageDe turns the outcome of a call into a string, so that refusals and successes are compared
 * in the same way.
 */
#include "foundation/system/KtTickCount.h"
#include "foundation/values/DateFormat.h"
#include "platform/crypto/Certificats.h"
#include "platform/crypto/Cng.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "windows/Certificat.h"
#include "windows/TestCertificatServeur.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>

using namespace TestCertificatServeur;

namespace {

// Throws instead of returning a result, so that a failed command stops SetUp at once and no test
// body runs on incomplete files.
void Executer(const std::string& ACommande) {
    const ::testing::AssertionResult r = essais::ExecuterDans(essais::DossierEssai(), ACommande);
    if (!r) throw std::runtime_error(r.message());
}

// A root, an intermediate signed by it, and leaves, made with the openssl command line.
void CreerCertificats() {
    // -nodes leaves the keys unencrypted, so nothing prompts for a passphrase.
    const std::string cle = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
    Executer("openssl req -x509 " + cle +
             " -keyout racine.key -out racine.pem -days 30 -subj '/CN=Racine Essai'");
    // Without the CA:true extension the intermediate could not act as an issuer for "parinter".
    Executer("printf 'basicConstraints=critical,CA:true\\nkeyUsage=keyCertSign\\n' > ca.ext && "
             "openssl req " +
             cle +
             " -keyout inter.key -out inter.csr -subj '/CN=Inter Essai' && "
             "openssl x509 -req -in inter.csr -CA racine.pem -CAkey racine.key "
             "-CAcreateserial -out inter.pem -days 30 -extfile ca.ext");
    // Leaves nom.ext, nom.key, nom.csr and nom.pem in the test folder. ca is the base name of the
    // issuer, whose .pem and .key must already exist.
    auto feuille = [&](const std::string& nom, const std::string& usage, const std::string& ca,
                       const std::string& jours) {
        Executer("printf 'subjectAltName=DNS:localhost\\nextendedKeyUsage=" + usage + "\\n' > " +
                 nom + ".ext && openssl req " + cle + " -keyout " + nom + ".key -out " + nom +
                 ".csr -subj '/CN=localhost' && openssl x509 -req -in " + nom + ".csr -CA " + ca +
                 ".pem -CAkey " + ca + ".key -CAcreateserial -out " + nom + ".pem -days " + jours +
                 " -extfile " + nom + ".ext");
    };
    feuille("serveur", "serverAuth", "racine", "30");
    feuille("client", "clientAuth", "racine", "30");
    // A negative day count puts the end of validity one day before issuing, so this leaf has
    // expired from the start.
    feuille("expire", "serverAuth", "racine", "-1");
    feuille("parinter", "serverAuth", "inter", "30");
}

// AAvecCle false leaves the .key file unread, which gives a certificate that has no private key.
// The returned object takes over the context, hence the false passed to CreerCertificat.
Ref<ICertificat> CertificatEssai(const std::string& ANom, bool AAvecCle = true) {
    const std::string dossier = essais::DossierEssai() + "/";
    plateforme::PCCERT_CONTEXT c =
        plateforme::ContexteDepuisPem(essais::LireFichier(dossier + ANom + ".pem"));
    if (c == nullptr) throw std::runtime_error("certificat " + ANom);
    if (AAvecCle &&
        !plateforme::AssocierClePriveePem(c, essais::LireFichier(dossier + ANom + ".key")))
        throw std::runtime_error("clé " + ANom);
    return Certificat::CreerCertificat(c, false);
}

// The fixed text returned on success lets a test assert "no exception" with the same comparison.
// Exceptions of types other than Exception pass through to the test framework.
String MessageDe(const std::function<void()>& AAction) {
    try {
        AAction();
    } catch (const Exception& e) {
        return e.Message;
    }
    return u"(pas d'exception)";
}

// Uses the current FormatSettings, so the expected text follows the regional format in force.
String DateCourte(int64_t AHeureSysteme) {
    return DateFormat::FormaterDateHeure(FormatSettings.ShortDateFormat,
                                         KtTickCount::HeureSystemeEnDateTime(AHeureSysteme, false),
                                         FormatSettings);
}

class CertificatServeur : public ::testing::Test {
protected:
    // The machine root is the test's own: the stores start empty.
    void SetUp() override {
        // Must come first: the next statement loads racine.pem.
        CreerCertificats();
        Certificat::OuvrirMagasinSysteme(u"ROOT", true)
            ->Ajouter(CertificatEssai("racine", false), u"");
    }
};

} // namespace

TEST_F(CertificatServeur, Refus) {
    const Ref<ICertificat> expire = CertificatEssai("expire");
    struct Cas {
        Ref<ICertificat> Certificat;
        String Message;
    };
    // Each entry breaks one rule: "client" has its key but the wrong role, "serveur" has the role
    // but no key here, and "expire" has both but is out of date.
    const Cas cas[] = {
        {nullptr, RS_CertificatIntrouvable},
        {CertificatEssai("client"), RS_CertificatSansRoleServeur},
        {CertificatEssai("serveur", false), RS_CertificatSansClePrivee},
        {expire, Format(RS_CertificatValiditeDuAu_SS,
                        {DateCourte(expire->DebutValidite()), DateCourte(expire->FinValidite())})},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Message, MessageDe([&] { VerifierCertificatServeur(c.Certificat); }));
    // Dates only, in the short date format.
    EXPECT_EQ(std::u16string::npos, cas[3].Message.find(u':'));
    EXPECT_EQ(u"(pas d'exception)",
              MessageDe([&] { VerifierCertificatServeur(CertificatEssai("serveur")); }));
}

TEST_F(CertificatServeur, IntermediaireManquantAjouteAuMagasinCA) {
    if (geteuid() != 0) setenv("KT_GROUPE_ADMINISTRATEURS", "groupe-inexistant-essai", 1);
    // The intermediate is known to the machine only through its "MY" store.
    Certificat::OuvrirMagasinSysteme(u"MY", true)->Ajouter(CertificatEssai("inter", false), u"");
    // A separate object from the one stored, used only to compute the fingerprint to look for.
    const Ref<ICertificat> inter = CertificatEssai("inter", false);
    const TBytes empreinte = inter->Empreinte(plateforme::BCRYPT_SHA1_ALG_HANDLE);
    const Ref<IMagasinCertificats> ca = Certificat::OuvrirMagasinSysteme(u"CA", true);
    if (geteuid() != 0) {
        // Without administrator rights the chain must be refused and the CA store left unchanged.
        EXPECT_EQ(RS_CertificatChaineIncomplete,
                  MessageDe([&] { VerifierCertificatServeur(CertificatEssai("parinter")); }));
        EXPECT_FALSE(ca->ParEmpreinte(empreinte));
        // Has to precede GTEST_SKIP, which returns from the test; the variable would otherwise
        // stay set for later tests in the process.
        unsetenv("KT_GROUPE_ADMINISTRATEURS");
        GTEST_SKIP() << "the administrator case needs root";
    }
    EXPECT_EQ(u"(pas d'exception)",
              MessageDe([&] { VerifierCertificatServeur(CertificatEssai("parinter")); }));
    EXPECT_TRUE(ca->ParEmpreinte(empreinte));
    // The root was known already: it is not copied.
    EXPECT_EQ(1u, ca->Certificats().size());
}

TEST_F(CertificatServeur, EchangeTLSPourUneUrl) {
    const Ref<ICertificat> serveur = CertificatEssai("serveur");
    EXPECT_EQ(u"(pas d'exception)", MessageDe([&] {
                  TesterCertificatPourUrl(u"https://localhost/chemin/page?x=1", serveur);
              }));
    for (const String url : {u"http://localhost/", u"ftp://localhost/", u"localhost"})
        EXPECT_EQ(RS_UrlNonHttps, MessageDe([&] { TesterCertificatPourUrl(url, serveur); }))
            << plateforme::EnUtf8(url);
    // The client checks the host name during the handshake.
    EXPECT_NE(u"(pas d'exception)",
              MessageDe([&] { TesterEchangeTLS(u"autre.exemple", serveur); }));
}
