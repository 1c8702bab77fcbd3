// The certificate unit and the stores against keys and certificates made by the openssl tool.
#include "windows/Certificat.h"

#include "foundation/system/ExceptionChiffrement.h"
#include "platform/crypto/CryptXml.h"
#include "platform/crypto/MagasinsCertificats.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/InfosFichier.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "windows/AffichageCertificat.h"
#include "windows/KtNCryptExcept.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <fstream>

using namespace plateforme;

namespace {

using essais::LireFichier;

// Shell commands run inside this folder and the C++ code builds its paths from it, so a bare file
// name in a command and Dossier() + "/name" reach the same file.
std::string Dossier() {
    return essais::DossierEssai() + "/certs";
}

// ASSERT_TRUE in a helper returns from the helper alone: a failed command is recorded as a
// failure, but the calling test goes on with its next step.
void Shell(const std::string& ACommande) {
    ASSERT_TRUE(essais::ExecuterDans(Dossier(), ACommande));
}

// A CA, a server certificate (RSA, every extension of the text) and one EC without extensions.
class Certificats : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the tests share these keys and
    // certificates. The order counts: the CA must exist before it can sign the server's request,
    // and the extension file before the signing that reads it.
    static void SetUpTestSuite() {
        // The folder has to exist before the first Shell, which runs its command inside it.
        std::system(("mkdir -p '" + Dossier() + "'").c_str());
        Shell("printf '[s]\\nextendedKeyUsage=serverAuth\\nsubjectAltName=DNS:a.exemple.fr,"
              "DNS:b.exemple.fr,email:x@exemple.fr\\nauthorityInfoAccess=caIssuers;URI:http://"
              "ca.exemple.fr/ca.crt\\nkeyUsage=digitalSignature,keyEncipherment\\n"
              "subjectKeyIdentifier=hash\\nauthorityKeyIdentifier=keyid\\n' >ext.cnf");
        Shell("openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 "
              "-subj '/C=FR/O=Essai/CN=Autorite Essai'");
        Shell("openssl req -newkey rsa:2048 -nodes -keyout srv.key -out srv.csr "
              "-subj '/C=FR/O=Essai/CN=serveur.exemple.fr'");
        // The serial is chosen with its top bit set: 8A is 1000 1010 in binary, so DER puts a zero
        // byte in front to keep the number positive (00 8A 0B 01). CorrespondA and Magasin depend
        // on that extra byte.
        Shell("openssl x509 -req -in srv.csr -CA ca.pem -CAkey ca.key -set_serial 0x8A0B01 "
              "-days 30 -extfile ext.cnf -extensions s -out srv.pem");
        // The same certificate in DER, for the loading test, which also cuts it short to get a bad
        // encoding.
        Shell("openssl x509 -in srv.pem -outform DER -out srv.der");
        // If the first form of the command fails, for instance because the tool does not know
        // -noextensions, the part after || makes the certificate without that option.
        Shell("openssl ecparam -name prime256v1 -genkey -noout -out ec.key && openssl req -x509 "
              "-key ec.key -out ec.pem -days 30 -subj '/CN=ec' -noextensions 2>/dev/null || "
              "openssl req -x509 -key ec.key -out ec.pem -days 30 -subj '/CN=ec'");
    }

    // Loads ANom.pem into a context and, on request, attaches ANom.key to it before wrapping it.
    // The key is optional so that tests can also see a certificate without one. The EXPECT checks
    // do not stop the function, so a failed load still reaches CreerCertificat with a null
    // context.
    static Ref<ICertificat> Charger(const std::string& ANom, bool AAvecCle) {
        PCCERT_CONTEXT c = ContexteDepuisPem(LireFichier(Dossier() + "/" + ANom + ".pem"));
        EXPECT_NE(c, nullptr);
        if (AAvecCle) {
            EXPECT_TRUE(AssocierClePriveePem(c, LireFichier(Dossier() + "/" + ANom + ".key")));
        }
        return Certificat::CreerCertificat(c, false);
    }

    // The reference value for the digest tests, as the openssl tool computes it. The tool prints a
    // label, '=' and pairs split by colons; "=0A:FF" comes back as "0aff", the form that Hex
    // gives.
    static std::string Empreinte(const std::string& AAlgo) {
        Shell("openssl x509 -in srv.pem -noout -fingerprint -" + AAlgo + " >fp.txt");
        std::string t = LireFichier(Dossier() + "/fp.txt");
        // The label goes first because letters in it, such as the 'a' of "sha", would pass the
        // hexadecimal filter below. Without an '=' the sum npos + 1 wraps to 0 and the whole text
        // is kept.
        t = t.substr(t.find('=') + 1);
        std::string hex;
        for (char c : t)
            if (std::isxdigit(static_cast<unsigned char>(c)))
                hex += static_cast<char>(std::tolower(c));
        return hex;
    }

    // Lower-case digits, two for a byte, so 0x0A gives "0a" and not "a". The buffer of three holds
    // the two digits and the terminating zero.
    static std::string Hex(const TBytes& AOctets) {
        std::string h;
        char b[3];
        for (uint8_t o : AOctets) {
            std::snprintf(b, sizeof b, "%02x", o);
            h += b;
        }
        return h;
    }
};

TEST_F(Certificats, NomsDansLesTroisFormes) {
    Ref<ICertificat> c = Charger("srv", false);
    // The subject was written C, O, CN when the request was made; the text lists the parts the
    // other way round, CN first. The simple form keeps that order and drops the labels.
    EXPECT_EQ(c->NomSujet(CERT_X500_NAME_STR), u"CN=serveur.exemple.fr, O=Essai, C=FR");
    EXPECT_EQ(c->NomSujet(CERT_SIMPLE_NAME_STR), u"serveur.exemple.fr, Essai, FR");
    EXPECT_EQ(c->NomEmetteur(CERT_OID_NAME_STR),
              u"2.5.4.3=Autorite Essai, 2.5.4.10=Essai, 2.5.4.6=FR");
    // Encoding the text and reading it back must give the same text, which holds only if both
    // directions agree on the order of the parts.
    const TBytes nom = Certificat::EncoderNom(X509_ASN_ENCODING, c->NomSujet(CERT_X500_NAME_STR),
                                              CERT_X500_NAME_STR);
    EXPECT_EQ(Certificat::NomEnTexte(X509_ASN_ENCODING, nom, CERT_X500_NAME_STR),
              u"CN=serveur.exemple.fr, O=Essai, C=FR");
    EXPECT_EQ(THlpCertificat::ObjetDeCertificat(c), u"serveur.exemple.fr, Essai, FR");
}

TEST_F(Certificats, RolesUsagesEtExtensions) {
    Ref<ICertificat> c = Charger("srv", false);
    // Compared as whole sets, so a role or usage too many fails just like a missing one.
    EXPECT_EQ(c->Roles(), TypeRolesCertificat{rcAuthentificationServeur});
    EXPECT_EQ(c->UsagesCle(), (TypeUsagesCle{ucSignatureNumerique, ucChiffrementCle}));
    // The subjectAltName extension also holds an e-mail address, which must not turn up among the
    // DNS names; the order of the certificate is kept.
    EXPECT_EQ(c->NomsDns(), (std::vector<String>{u"a.exemple.fr", u"b.exemple.fr"}));
    EXPECT_EQ(c->UrlCertificatEmetteur(), u"http://ca.exemple.fr/ca.crt");
    Ref<ICertificat> ca = Charger("ca", false);
    // The key identifier is a SHA-1 value, hence 20 bytes. The server's authority identifier must
    // equal the CA's own subject identifier, which is how an issuer is found in a chain.
    EXPECT_EQ(c->IdentifiantCleAutorite().size(), 20u);
    EXPECT_EQ(c->IdentifiantCleAutorite(), ca->IdentifiantCleSujet());
    Ref<ICertificat> ec = Charger("ec", false);
    // Extensions that are absent give empty results and no exception.
    EXPECT_TRUE(ec->Roles().EstVide());
    EXPECT_TRUE(ec->NomsDns().empty());
    EXPECT_TRUE(ec->UrlCertificatEmetteur().empty());
}

TEST_F(Certificats, EmpreintesEtValidite) {
    Ref<ICertificat> c = Charger("srv", false);
    // The digests are taken over the encoded certificate, so they can be compared directly with
    // the tool's fingerprints.
    EXPECT_EQ(Hex(c->Empreinte(BCRYPT_SHA256_ALG_HANDLE)), Empreinte("sha256"));
    EXPECT_EQ(Hex(c->Empreinte(BCRYPT_SHA1_ALG_HANDLE)), Empreinte("sha1"));
    EXPECT_EQ(Hex(c->Empreinte(BCRYPT_MD5_ALG_HANDLE)), Empreinte("md5"));
    // SHA-384 is a valid algorithm handle but not one this method handles: it must raise and not
    // return an empty digest. FAIL() returns from the test without throwing, so the handler below
    // does not catch it.
    try {
        c->Empreinte(BCRYPT_SHA384_ALG_HANDLE);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Fonctionnalité non implémentée");
    }
    // The validity is a half-open interval: the start belongs to it, the end does not.
    EXPECT_TRUE(c->EstValideA(c->DebutValidite()));
    EXPECT_FALSE(c->EstValideA(c->FinValidite()));
    EXPECT_FALSE(c->EstValideA(c->DebutValidite() - 1));
    EXPECT_TRUE(c->VerifierValidite());
    EXPECT_TRUE(c->NomConvivial().empty());
}

TEST_F(Certificats, SignatureEtChiffrement) {
    Ref<ICertificat> c = Charger("srv", true);
    ASSERT_TRUE(c->PossedeClePrivee());
    const TBytes donnees{'b', 'o', 'n', 'j', 'o', 'u', 'r'};
    // Signed here and verified twice, by the class and by the openssl tool, so that an error made
    // alike in signing and verifying would still show.
    const TBytes signature = c->Signer(donnees, BCRYPT_SHA256_ALG_HANDLE);
    // There is no result to check: a signature that does not match raises, so returning at all is
    // the success.
    c->VerifierSignature(donnees, signature, BCRYPT_SHA256_ALG_HANDLE);
    {
        // These streams are temporaries, destroyed at the end of their statement. The files are
        // therefore written out and closed before the tool reads them below.
        std::ofstream(Dossier() + "/d.bin", std::ios::binary).write("bonjour", 7);
        std::ofstream(Dossier() + "/s.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(signature.data()), signature.size());
        Shell("openssl x509 -in srv.pem -pubkey -noout >srv.pub && openssl dgst -sha256 "
              "-verify srv.pub -signature s.bin d.bin");
    }
    TBytes fausse = signature;
    // One flipped bit is enough for the refusal. The message is compared only up to "0x", which
    // leaves the status code open.
    fausse[10] ^= 1;
    try {
        c->VerifierSignature(donnees, fausse, BCRYPT_SHA256_ALG_HANDLE);
        FAIL();
    } catch (const EExceptionChiffrement& e) {
        EXPECT_EQ(e.Message.rfind(
                      u"La vérification de la signature a échoué (BCryptVerifySignature, 0x", 0),
                  0u)
            << EnUtf8(e.Message);
    }
    const TBytes chiffre =
        c->ChiffrerAvecClePublique(donnees.data(), 7, nullptr, BCRYPT_PAD_PKCS1, 0);
    // RSA output has the size of the modulus whatever the input: 2048 bits are 256 bytes, here for
    // 7 bytes of text.
    EXPECT_EQ(chiffre.size(), 256u);
    TBytes clair;
    ASSERT_TRUE(c->EssayerDechiffrerAvecClePrivee(chiffre.data(), 256, nullptr,
                                                  NCRYPT_PAD_PKCS1_FLAG, 0, clair));
    EXPECT_EQ(clair, donnees);
    std::ofstream(Dossier() + "/c.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(chiffre.data()), chiffre.size());
    // The tool decrypts with the key file and its default PKCS #1 padding, which shows that the
    // cipher text can be read outside this class.
    Shell("openssl pkeyutl -decrypt -inkey srv.key -in c.bin -out c2.txt");
    EXPECT_EQ(LireFichier(Dossier() + "/c2.txt"), "bonjour");
    TBytes abime = chiffre;
    abime[0] ^= 0xFF;
    // A failed decryption is reported by False and not by an exception. It also empties the
    // output, which still held the text of the successful call.
    EXPECT_FALSE(c->EssayerDechiffrerAvecClePrivee(abime.data(), 256, nullptr,
                                                   NCRYPT_PAD_PKCS1_FLAG, 0, clair));
    EXPECT_TRUE(clair.empty());
    // EC: the signature round trips through the platform's r | s form.
    Ref<ICertificat> ec = Charger("ec", true);
    ec->VerifierSignature(donnees, ec->Signer(donnees, BCRYPT_SHA256_ALG_HANDLE),
                          BCRYPT_SHA256_ALG_HANDLE);
}

// Signing without a private key raises the cryptographic exception class with a message of its
// own; PossedeClePrivee lets a caller ask beforehand.
TEST_F(Certificats, SansClePrivee) {
    Ref<ICertificat> c = Charger("srv", false);
    EXPECT_FALSE(c->PossedeClePrivee());
    try {
        c->Signer(TBytes{1}, BCRYPT_SHA256_ALG_HANDLE);
        FAIL();
    } catch (const EExceptionChiffrement& e) {
        EXPECT_EQ(e.Message, u"Impossible d'accéder à la clé privée du certificat.");
    }
}

TEST_F(Certificats, CorrespondA) {
    Ref<ICertificat> c = Charger("srv", false);
    // Serial 0x8A0B01 in the platform's little-endian order, sign byte included: 01 0B 8A 00;
    // given without its trailing zero it still matches.
    EXPECT_TRUE(c->CorrespondA(u"CN=Autorite Essai, O=Essai, C=FR", TBytes{0x01, 0x0B, 0x8A}));
    // Issuer and serial must both match: here the serial is right and the issuer is not.
    EXPECT_FALSE(c->CorrespondA(u"CN=Autre, O=Essai, C=FR", TBytes{0x01, 0x0B, 0x8A}));
    // Just one trailing zero may be missing or present. The encoded serial has four bytes, 01 0B
    // 8A 00, and this value has five.
    EXPECT_FALSE(
        c->CorrespondA(u"CN=Autorite Essai, O=Essai, C=FR", TBytes{0x01, 0x0B, 0x8A, 0x00, 0x00}));
    EXPECT_FALSE(c->CorrespondA(u"CN=Autorite Essai, O=Essai, C=FR", TBytes{0x02}));
}

TEST_F(Certificats, Magasin) {
    Ref<IMagasinCertificats> m = Certificat::OuvrirMagasinSysteme(u"MY", true);
    Ref<ICertificat> ajoute = m->Ajouter(Charger("srv", true), u"");
    EXPECT_TRUE(ajoute->PossedeClePrivee());
    // The same certificate is added a second time. It replaces the first, so the store still
    // counts one entry, and the SDDL text now sets the rights of the key file.
    ajoute = m->Ajouter(Charger("srv", true), u"D:P(A;;GA;;;SY)");
    EXPECT_EQ(m->Certificats().size(), 1u);
    // The replacing add gives the store's copy.
    EXPECT_EQ(ajoute->Contexte(false)->hCertStore, m->Handle());
    TInfosFichier infos;
    // The private key lives in a file of its own, found through the context. Its mode must be
    // 0600: readable and writable by the owner, closed to the others.
    const String cle = FichierCleDuContexte(ajoute->Contexte(false));
    ASSERT_TRUE(LireInfosFichier(cle, infos));
    EXPECT_EQ(infos.Droits & 0777, 0600u);
    const TBytes sha256 = ajoute->Empreinte(BCRYPT_SHA256_ALG_HANDLE);
    // The lookup takes a SHA-256 value of 32 bytes here, and the helper on the next line one of
    // SHA-1 with 20. The 24 bytes tried afterwards are neither, which is an error and not a search
    // without result.
    EXPECT_TRUE(m->ParEmpreinte(sha256));
    EXPECT_TRUE(THlpCertificat::CertificatParEmpreinte(ajoute->Empreinte(BCRYPT_SHA1_ALG_HANDLE)));
    try {
        m->ParEmpreinte(TBytes(24));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"La valeur de hachage n'a pas la taille attendue");
    }
    // A part of the subject is enough to find the certificate.
    EXPECT_TRUE(m->ParSujet(u"serveur.exemple"));
    EXPECT_FALSE(m->ParSujet(u"absent"));
    // The parts of the issuer's name may come in either order, and the serial with or without its
    // sign byte.
    EXPECT_TRUE(
        m->ParEmetteurEtNumeroSerie(u"C=FR, O=Essai, CN=Autorite Essai", TBytes{0x01, 0x0B, 0x8A}));
    EXPECT_TRUE(m->ParEmetteurEtNumeroSerie(u"CN=Autorite Essai, O=Essai, C=FR",
                                            TBytes{0x01, 0x0B, 0x8A, 0x00}));
    Ref<ICertificat> trouve = m->ParEmpreinte(sha256);
    // Deleting also clears the context of the object passed in, so it cannot be used as a
    // certificate afterwards. A caller that still needs data from it must read that before the
    // deletion.
    m->Supprimer(trouve);
    EXPECT_EQ(trouve->Contexte(false), nullptr);
    EXPECT_FALSE(m->ParEmpreinte(sha256));
    // The store must be left empty: an entry kept here would upset a later run of the count of one
    // above.
    EXPECT_TRUE(m->Certificats().empty());
}

// The rights of a stored private key come from the descriptor built for the SDDL text: the
// file modes of the platform's rule, and the builder's error for a text that is none.
TEST_F(Certificats, DroitsDeLaClePriveeParLeDescripteur) {
    Ref<IMagasinCertificats> m = Certificat::OuvrirMagasinSysteme(u"MY", true);
    Ref<ICertificat> ajoute = m->Ajouter(Charger("srv", true), u"");
    const String cle = FichierCleDuContexte(ajoute->Contexte(false));
    // Reads the file's mode afresh at each call. The path is taken once, so the replacing add
    // further down must keep the same key file for the later checks to mean anything. The mask
    // 07777 also covers the special bits above the usual nine.
    const auto mode = [&] {
        TInfosFichier infos;
        EXPECT_TRUE(LireInfosFichier(cle, infos));
        return infos.Droits & 07777;
    };
    EXPECT_EQ(mode(), 0600u);
    struct Cas {
        const char16_t* Sddl;
        uint32_t Mode;
    };
    // Rights for SYSTEM alone leave the owner's 0600; a read right for BU adds group read, 0640;
    // no access control, or full rights for WD, opens the file to the group, 0660. None of these
    // cases opens it to others, and a text without a DACL part, "O:BA", gives 0600.
    for (const Cas& c : {Cas{u"D:NO_ACCESS_CONTROL", 0660}, Cas{u"D:P(A;;GA;;;SY)", 0600},
                         Cas{u"D:P(A;;GA;;;SY)(A;;GR;;;BU)", 0640},
                         Cas{u"D:(D;;GA;;;NU)(A;;GA;;;WD)", 0660}, Cas{u"O:BA", 0600}}) {
        ajoute->DefinirDroitsClePrivee(c.Sddl);
        EXPECT_EQ(mode(), c.Mode) << EnUtf8(c.Sddl);
    }
    // The rights can also be given while adding, with the same result as setting them later.
    ajoute = m->Ajouter(Charger("srv", true), u"D:NO_ACCESS_CONTROL");
    EXPECT_EQ(mode(), 0660u);
    // ZZ is no known account abbreviation, so building the descriptor fails with error 87, which
    // is the 0x57 in the message. The mode read afterwards shows that the refusal left the file
    // untouched.
    try {
        ajoute->DefinirDroitsClePrivee(u"D:(A;;GA;;;ZZ)");
        FAIL();
    } catch (const EOSError& e) {
        EXPECT_EQ(e.Message, u"Le descripteur de sécurité n'a pas pu être créé [0x00000057] : " +
                                 SysErrorMessage(87));
    }
    EXPECT_EQ(mode(), 0660u);
    m->Supprimer(ajoute);
}

TEST_F(Certificats, MagasinInconnuEtNomInvalide) {
    // The error code 2 and the name of the store are fixed parts of the message; the system's text
    // after the colon is not compared.
    try {
        Certificat::OuvrirMagasinSysteme(u"INCONNU", false);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(
            e.Message.rfind(
                u"Impossible d'ouvrir le magasin de certificats \"INCONNU\" [0x00000002] : ", 0),
            0u)
            << EnUtf8(e.Message);
    }
    // An empty name, a parent folder and a name with a separator are refused by the platform's own
    // function. The last error is read right after the call, before another call could change it.
    for (const Char* nom : {u"", u"..", u"a/b"}) {
        EXPECT_EQ(
            CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, nom),
            nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    }
}

// Stands in for the dialogues: it counts the certificates shown and answers a choice with the one
// set beforehand, so no window is needed.
struct TAffichageFactice : IAffichageCertificats {
    int Affichages = 0;
    Ref<ICertificat> Choix;
    void AfficherCertificat(const Ref<ICertificat>&, HWND) override { ++Affichages; }
    Ref<ICertificat> ChoisirCertificat(const Ref<IMagasinCertificats>&, HWND) override {
        return Choix;
    }
    void ImporterCertificat(HWND, const String&, const Ref<IMagasinCertificats>&, bool) override {}
};

TEST_F(Certificats, Dialogues) {
    Ref<ICertificat> c = Charger("srv", false);
    // With no display installed, showing a certificate simply returns and choosing one gives an
    // empty reference; callers must be ready for that.
    AffichageCertificat::AfficherCertificat(c, nullptr);
    EXPECT_FALSE(AffichageCertificat::ChoisirCertificat({}, nullptr));
    TAffichageFactice factice;
    factice.Choix = c;
    AffichageCertificat::InstallerAffichage(&factice);
    AffichageCertificat::AfficherCertificat(c, nullptr);
    EXPECT_EQ(factice.Affichages, 1);
    EXPECT_TRUE(AffichageCertificat::ChoisirCertificat({}, nullptr));
    // Has to come before the end of the test: the installed pointer refers to a local object and
    // would dangle afterwards.
    AffichageCertificat::InstallerAffichage(nullptr);
}

} // namespace

namespace {

void Ecrire(const std::string& ANom, const TBytes& AOctets) {
    essais::EcrireFichier(Dossier() + "/" + ANom, AOctets);
}

TBytes LireOctets(const std::string& ANom) {
    return essais::Octets(LireFichier(Dossier() + "/" + ANom));
}

// Searching backwards from position 0 can match at the very start only, so this tests the prefix
// without scanning the text.
bool Commence(const String& ATexte, const String& ADebut) {
    return ATexte.rfind(ADebut, 0) == 0;
}

// The SignedInfo bytes signed with the certificate's key, checked by the openssl tool.
TEST_F(Certificats, SignatureXml) {
    Ref<ICertificat> c = Charger("srv", true);
    // The file si.xml must hold exactly the bytes given to the signature: one extra line break
    // would make the tool's verification fail.
    const std::string signedInfo = "<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
                                   "<Reference URI=\"#a\"></Reference></SignedInfo>";
    Shell("openssl x509 -in srv.pem -pubkey -noout >srv.pub");
    std::ofstream(Dossier() + "/si.xml", std::ios::binary) << signedInfo;
    struct TCas {
        const Char* Methode;
        const Char* Condensat;
        const char* Dgst;
    };
    for (const TCas& cas :
         {TCas{wszURI_XMLNS_DIGSIG_RSA_SHA256, u"http://www.w3.org/2001/04/xmlenc#sha256",
               "sha256"},
          TCas{wszURI_XMLNS_DIGSIG_RSA_SHA1, u"http://www.w3.org/2000/09/xmldsig#sha1", "sha1"}}) {
        SCOPED_TRACE(cas.Dgst);
        HCRYPTXML h = CreerSignatureXml(signedInfo);
        CRYPT_XML_ALGORITHM methode{sizeof(CRYPT_XML_ALGORITHM), cas.Methode, {}};
        CRYPT_XML_ALGORITHM condensat{sizeof(CRYPT_XML_ALGORITHM), cas.Condensat, {}};
        // The result stays inside the signature handle: nothing is returned, and the value and
        // certificates are read from the handle until it is released.
        c->SignerXml(h, &methode, &condensat);
        const std::vector<BYTE> valeur = ValeurSignatureXml(h);
        EXPECT_EQ(valeur.size(), 256u);
        Ecrire("sx.bin", TBytes(valeur.begin(), valeur.end()));
        Shell(std::string("openssl dgst -") + cas.Dgst +
              " -verify srv.pub -signature sx.bin si.xml");
        // The key information carries the certificate itself, alone.
        const auto certificats = CertificatsSignatureXml(h);
        PCCERT_CONTEXT ctx = c->Contexte(false);
        ASSERT_EQ(certificats.size(), 1u);
        EXPECT_EQ(certificats[0],
                  std::vector<BYTE>(ctx->pbCertEncoded, ctx->pbCertEncoded + ctx->cbCertEncoded));
        LibererSignatureXml(h);
    }
    // A handle that is not (or no longer) a signature, and a method the platform lacks.
    CRYPT_XML_ALGORITHM sha256{sizeof(CRYPT_XML_ALGORITHM), wszURI_XMLNS_DIGSIG_RSA_SHA256, {}};
    CRYPT_XML_ALGORITHM md5{sizeof(CRYPT_XML_ALGORITHM), u"urn:inconnu#rsa-md5", {}};
    HCRYPTXML libere = CreerSignatureXml(signedInfo);
    LibererSignatureXml(libere);
    // The address of an ordinary variable and a handle already released must both be recognised
    // and refused, with the same code.
    int autre = 0;
    HCRYPTXML valide = CreerSignatureXml(signedInfo);
    struct TFaux {
        HCRYPTXML Handle;
        const CRYPT_XML_ALGORITHM* Methode;
        const Char* Code;
    };
    // The third case has a good handle and an unknown method, so it gets another code. ADD_FAILURE
    // is used in the loop instead of FAIL so that the remaining cases still run and the valid
    // handle is released.
    for (const TFaux& f :
         {TFaux{&autre, &sha256, u"0x80092069"}, TFaux{libere, &sha256, u"0x80092069"},
          TFaux{valide, &md5, u"0x8009206B"}}) {
        // The derived class has to be caught first, otherwise the handler for Exception would take
        // it too and the check on the class would be lost.
        try {
            c->SignerXml(f.Handle, f.Methode, nullptr);
            ADD_FAILURE();
        } catch (const EExceptionChiffrement&) {
            ADD_FAILURE() << "base class expected";
        } catch (const Exception& e) {
            EXPECT_TRUE(
                Commence(e.Message, String(u"Erreur interne (CryptXmlSign, ") + f.Code + u") : "))
                << EnUtf8(e.Message);
        }
    }
    // A refused signing leaves no partial value in the handle.
    EXPECT_TRUE(ValeurSignatureXml(valide).empty());
    LibererSignatureXml(valide);
}

// RSA OAEP and PKCS #1 both ways with the openssl tool; damaged cipher texts give False.
TEST_F(Certificats, ChiffrementOaepEtPkcs1) {
    Ref<ICertificat> c = Charger("srv", true);
    // The accented letter makes the message longer in bytes than in characters, so it is read and
    // compared as raw bytes.
    Shell("openssl x509 -in srv.pem -pubkey -noout >srv.pub && printf 'secret partagé' >m.txt");
    const TBytes message = LireOctets("m.txt");
    BCRYPT_OAEP_PADDING_INFO sha256{u"SHA256", nullptr, 0};
    BCRYPT_OAEP_PADDING_INFO sha1{u"SHA1", nullptr, 0};

    const TBytes chiffre = c->ChiffrerAvecClePublique(
        message.data(), static_cast<uint32_t>(message.size()), &sha256, BCRYPT_PAD_OAEP, 0);
    ASSERT_EQ(chiffre.size(), 256u);
    TBytes clair;
    ASSERT_TRUE(c->EssayerDechiffrerAvecClePrivee(chiffre.data(), 256, &sha256,
                                                  NCRYPT_PAD_OAEP_FLAG, 0, clair));
    EXPECT_EQ(clair, message);
    // OAEP is randomised: a second encryption differs and still decrypts.
    EXPECT_NE(c->ChiffrerAvecClePublique(message.data(), static_cast<uint32_t>(message.size()),
                                         &sha256, BCRYPT_PAD_OAEP, 0),
              chiffre);
    Ecrire("oaep.bin", chiffre);
    // The hash named in the padding information is used both for OAEP itself and for its mask
    // generation, hence the two sha256 options.
    Shell("openssl pkeyutl -decrypt -inkey srv.key -in oaep.bin -out oaep.txt -pkeyopt "
          "rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:sha256 -pkeyopt rsa_mgf1_md:sha256");
    EXPECT_EQ(LireOctets("oaep.txt"), message);
    // The wrong hash in the padding information: not decrypted.
    EXPECT_FALSE(c->EssayerDechiffrerAvecClePrivee(chiffre.data(), 256, &sha1, NCRYPT_PAD_OAEP_FLAG,
                                                   0, clair));
    EXPECT_TRUE(clair.empty());

    struct TCas {
        const char* Options;
        void* Info;
        uint32_t Flags;
    };
    // The other direction: the tool encrypts and the class decrypts. The tool's OAEP uses SHA-1
    // when no hash is named, and without options it pads with PKCS #1.
    for (const TCas& cas : {TCas{"-pkeyopt rsa_padding_mode:oaep", &sha1, NCRYPT_PAD_OAEP_FLAG},
                            TCas{"", nullptr, NCRYPT_PAD_PKCS1_FLAG}}) {
        SCOPED_TRACE(cas.Options);
        Shell(std::string("openssl pkeyutl -encrypt -pubin -inkey srv.pub -in m.txt -out o.bin ") +
              cas.Options);
        TBytes venu = LireOctets("o.bin");
        ASSERT_TRUE(c->EssayerDechiffrerAvecClePrivee(
            venu.data(), static_cast<uint32_t>(venu.size()), cas.Info, cas.Flags, 0, clair));
        EXPECT_EQ(clair, message);
        venu[venu.size() / 2] ^= 0x40;
        // The output is filled before the call so that finding it empty proves the failed call
        // cleared it.
        clair = message;
        EXPECT_FALSE(c->EssayerDechiffrerAvecClePrivee(
            venu.data(), static_cast<uint32_t>(venu.size()), cas.Info, cas.Flags, 0, clair));
        EXPECT_TRUE(clair.empty());
    }
}

// Status the replacement returns. It is a global because the replacement is a plain function and
// has no way to receive it from the test.
SECURITY_STATUS gStatutFactice = 0;
SECURITY_STATUS SignatureFactice(NCRYPT_KEY_HANDLE, void*, BYTE*, DWORD, BYTE*, DWORD,
                                 DWORD* pcbResult, DWORD) {
    *pcbResult = 256;
    return gStatutFactice;
}

// A size query reporting more data is an answer; a refused signature raises the
// cryptographic failure naming the API and the status.
TEST_F(Certificats, SignatureNCryptGardee) {
    BYTE condensat[32] = {1};
    BYTE sortie[512];
    DWORD taille = 0;
    BCRYPT_PKCS1_PADDING_INFO info{u"SHA256"};
    // The replacement holds for later calls too, so the previous function is kept and put back
    // before the platform's own refusal is tried.
    const auto precedente = KtNCryptExcept::RemplacerNCryptSignHash(SignatureFactice);
    // 234 is the system's "more data" code. The output buffer is null, so the call asks for a
    // size, and the status comes back to the caller with the size filled in.
    gStatutFactice = 234;
    EXPECT_EQ(KtNCryptExcept::NCryptSignHash(1, &info, condensat, 32, nullptr, 0, &taille,
                                             NCRYPT_PAD_PKCS1_FLAG),
              234);
    EXPECT_EQ(taille, 256u);
    // The same size query with another status does raise: the code decides, not the null buffer.
    gStatutFactice = NTE_BUFFER_TOO_SMALL;
    EXPECT_THROW(KtNCryptExcept::NCryptSignHash(1, &info, condensat, 32, nullptr, 0, &taille,
                                                NCRYPT_PAD_PKCS1_FLAG),
                 EExceptionChiffrement);
    KtNCryptExcept::RemplacerNCryptSignHash(precedente);

    // The platform's own refusal: a handle that is no key.
    try {
        KtNCryptExcept::NCryptSignHash(0x1234, &info, condensat, 32, sortie, sizeof sortie, &taille,
                                       NCRYPT_PAD_PKCS1_FLAG);
        FAIL();
    } catch (const EExceptionChiffrement& e) {
        EXPECT_EQ(e.Message, u"Signature impossible (NCryptSignHash, 0x80090026) : " +
                                 TexteStatut(0x80090026u));
    }
}

// Bad DER gives the loading message with the platform's error; the friendly name round trips.
TEST_F(Certificats, ChargementEtNomConvivial) {
    const TBytes der = LireOctets("srv.der");
    // Two damaged encodings: the real one without its last byte, and a sequence that announces
    // three bytes of content and has one. Both must give the same error.
    for (const TBytes& faux : {TBytes(der.begin(), der.end() - 1), TBytes{0x30, 0x03, 0x02}}) {
        try {
            Certificat::ChargerCertificat(faux);
            FAIL();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, u"Impossible de charger le certificat [0x8009310B] : " +
                                     SysErrorMessage(0x8009310Bu));
        }
    }
    Ref<ICertificat> c = Certificat::ChargerCertificat(der);
    EXPECT_EQ(c->NomSujet(CERT_SIMPLE_NAME_STR), u"serveur.exemple.fr, Essai, FR");
    EXPECT_TRUE(c->Propriete(CERT_FRIENDLY_NAME_PROP_ID).empty());
    const String nom = u"Serveur « principal »";
    // The property is stored as raw bytes with the terminating zero, so the size is the number of
    // characters plus one, times the size of a character.
    CRYPT_DATA_BLOB blob{static_cast<DWORD>((nom.size() + 1) * sizeof(Char)),
                         reinterpret_cast<BYTE*>(const_cast<Char*>(nom.c_str()))};
    ASSERT_TRUE(CertSetCertificateContextProperty(c->Contexte(false), CERT_FRIENDLY_NAME_PROP_ID, 0,
                                                  &blob));
    // NomConvivial drops the terminating zero while Propriete gives the stored bytes with it, and
    // a duplicate still sees the name.
    EXPECT_EQ(c->NomConvivial(), nom);
    EXPECT_EQ(c->Propriete(CERT_FRIENDLY_NAME_PROP_ID).size(), (nom.size() + 1) * sizeof(Char));
    EXPECT_EQ(c->Dupliquer()->NomConvivial(), nom);
}

} // namespace
