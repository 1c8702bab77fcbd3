// The platform's certificate functions and stores, against certificates made by the openssl tool.
#include "platform/crypto/Certificats.h"
#include "platform/crypto/MagasinsCertificats.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FichiersProvisoires.h"
#include "platform/system/RacineMachine.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace plateforme;

namespace {

namespace fs = std::filesystem;

using essais::LireFichier;

// The openssl commands run in this folder and name their files relative to it, while LireFichier
// is given full paths, so the two must keep agreeing on it.
std::string Dossier() {
    return essais::DossierEssai() + "/certs-plateforme";
}

// ASSERT_TRUE leaves only this function: a failed command marks the test as failed, but the caller
// goes on with its next line.
void Shell(const std::string& ACommande) {
    ASSERT_TRUE(essais::ExecuterDans(Dossier(), ACommande));
}

// Reads two digits per byte, so "0aff" gives 10 and 255. The bound i + 1 drops an odd last digit,
// and empty text gives no bytes.
std::vector<BYTE> DepuisHex(const std::string& AHex) {
    std::vector<BYTE> octets;
    for (size_t i = 0; i + 1 < AHex.size(); i += 2)
        octets.push_back(static_cast<BYTE>(std::stoi(AHex.substr(i, 2), nullptr, 16)));
    return octets;
}

// Owns one reference to a context and gives it back at the end of the scope, also when an ASSERT
// returns early. A copy of this struct would free the same reference twice, so it is built in
// place and not passed around.
struct TLiberer {
    PCCERT_CONTEXT C;
    ~TLiberer() { CertFreeCertificateContext(C); }
};

// A test CA, a client certificate and a server certificate it issued (both with their keys),
// and a second CA that issued nothing in the stores.
class CertificatsPlateforme : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the RSA keys are generated a single time.
    // The tests share the resulting files and must leave the .pem and .key files as they are.
    static void SetUpTestSuite() {
        // Made with std::system because Shell runs its command inside this folder, which has to
        // exist first.
        std::system(("mkdir -p '" + Dossier() + "'").c_str());
        // The doubled backslashes leave \n for the shell's printf to turn into line ends. Sections
        // c and s are picked by name with -extensions when the two certificates are issued.
        Shell("printf '[c]\\nextendedKeyUsage=clientAuth\\n[s]\\nextendedKeyUsage=serverAuth\\n' "
              ">ext.cnf");
        // -x509 makes the certificate self-signed, so its issuer is its own subject; the search by
        // issuer name further down counts on this.
        Shell("openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 "
              "-subj '/C=FR/O=Essai/CN=Autorite Essai'");
        Shell("openssl req -x509 -newkey rsa:2048 -nodes -keyout autre.key -out autre.pem "
              "-days 30 -subj '/C=FR/O=Autre/CN=Autre Autorite'");
        for (const char* nom : {"cli", "srv"}) {
            // A std::string, so that + joins text and n == "cli" compares characters rather than
            // pointers.
            const std::string n = nom;
            Shell("openssl req -newkey rsa:2048 -nodes -keyout " + n + ".key -out " + n +
                  ".csr -subj '/C=FR/O=Essai/CN=" + n + ".exemple.fr'");
            // Both certificates get serial number 7 from the same CA, so issuer and serial do not
            // tell them apart; the tests recognise them by hash or subject. The section chosen
            // here gives cli the client usage and srv the server usage.
            Shell("openssl x509 -req -in " + n + ".csr -CA ca.pem -CAkey ca.key -set_serial 7 " +
                  "-days 30 -extfile ext.cnf -extensions " + (n == "cli" ? "c" : "s") + " -out " +
                  n + ".pem");
        }
    }

    // The caller owns the context returned, usually through TLiberer. The key is read from the
    // .key file of the same base name. The checks are not fatal, so a context is returned even
    // when its key was not accepted.
    static PCCERT_CONTEXT Charger(const std::string& ANom, bool AAvecCle) {
        PCCERT_CONTEXT c = ContexteDepuisPem(LireFichier(Dossier() + "/" + ANom + ".pem"));
        EXPECT_NE(c, nullptr);
        if (AAvecCle) {
            EXPECT_TRUE(AssocierClePriveePem(c, LireFichier(Dossier() + "/" + ANom + ".key")));
        }
        return c;
    }

    // Asks openssl for the hash, so the expected values do not come from the functions under test.
    // The lower-case result without separators is also the base name of the store's files.
    static std::string Empreinte(const std::string& ANom, const std::string& AAlgo) {
        Shell("openssl x509 -in " + ANom + ".pem -noout -fingerprint -" + AAlgo + " >fp.txt");
        std::string t = LireFichier(Dossier() + "/fp.txt");
        // Cut after the equals sign, because the label before it holds hexadecimal digits too:
        // "SHA1 Fingerprint=0A:FF" must give 0aff, without the A and 1 of SHA1.
        t = t.substr(t.find('=') + 1);
        std::string hex;
        for (char c : t)
            if (std::isxdigit(static_cast<unsigned char>(c)))
                hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return hex;
    }

    // Asks for an existing store, so a non-standard name without a folder is expected to give
    // null, as MagasinNonStandard checks. The caller closes the handle.
    static HCERTSTORE Ouvrir(const Char* ANom, DWORD AEmplacement) {
        return CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0,
                             AEmplacement | CERT_STORE_OPEN_EXISTING_FLAG, ANom);
    }

    static bool ModeFichier(const std::string& AChemin, mode_t& AMode) {
        struct stat s {};
        if (::stat(AChemin.c_str(), &s) != 0) return false;
        // Keeps the nine permission bits and drops the file type, so a regular file of mode 0600
        // compares equal to 0600. AMode is left untouched when the file cannot be examined.
        AMode = s.st_mode & 0777;
        return true;
    }

    // Asks for the size first, then for the text. The size is in bytes and counts the final zero:
    // "ab" takes 6 bytes, hence 3 units, of which the last is checked and removed. When the
    // property is missing, no further platform call is made, so the caller can still read
    // GetLastError.
    static String NomConvivial(PCCERT_CONTEXT AContexte) {
        DWORD taille = 0;
        if (!CertGetCertificateContextProperty(AContexte, CERT_FRIENDLY_NAME_PROP_ID, nullptr,
                                               &taille))
            return u"<absent>";
        String nom(taille / sizeof(Char), u'\0');
        EXPECT_TRUE(CertGetCertificateContextProperty(AContexte, CERT_FRIENDLY_NAME_PROP_ID,
                                                      nom.data(), &taille));
        EXPECT_EQ(nom.back(), u'\0');
        nom.pop_back();
        return nom;
    }
};

// The current user's store is a folder under $XDG_CONFIG_HOME; adding writes the certificate,
// its key (0600, whatever the umask) and its friendly name beside it, named by the SHA-1.
TEST_F(CertificatsPlateforme, MagasinUtilisateurEnDossier) {
    const std::string dossier =
        essais::DossierEssai() + "/config/vellary/certificats/MY"; // XDG_CONFIG_HOME of the suite
    // The name is given in lower case while the folder expected is MY, so this also covers finding
    // a standard store whatever the case of its name.
    HCERTSTORE m = Ouvrir(u"my", CERT_SYSTEM_STORE_CURRENT_USER);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(fs::is_directory(dossier));

    const std::string sha1 = Empreinte("srv", "sha1");
    // A writer killed while writing this certificate left its temporary: the next write
    // removes it.
    const std::string abandonne =
        dossier + "/" + NomProvisoire(sha1 + ".pem", essais::PidTermine(), 1);
    // The unnamed stream is closed at the end of this statement, so the leftover is complete on
    // disk before the store writes anything.
    std::ofstream(abandonne) << "morceau";
    {
        TLiberer srv{Charger("srv", true)};
        const String nom = u"Serveur d'essai é";
        // The size is in bytes with the final zero included: 17 characters and the zero make 18
        // units, 36 bytes. NomConvivial expects that zero to come back.
        CRYPT_DATA_BLOB blob{static_cast<DWORD>((nom.size() + 1) * sizeof(Char)),
                             reinterpret_cast<BYTE*>(const_cast<Char*>(nom.c_str()))};
        // Set on a context that belongs to no store yet, so the name has to be carried over by the
        // add below.
        ASSERT_TRUE(CertSetCertificateContextProperty(srv.C, CERT_FRIENDLY_NAME_PROP_ID, 0, &blob));
        // With no mask, the file gets exactly the mode its creator asked for. A mask such as 077
        // would turn a careless 0666 into 0600 and hide the mistake.
        const mode_t ancien = ::umask(0);
        PCCERT_CONTEXT copie = nullptr;
        const BOOL ajoute =
            CertAddCertificateContextToStore(m, srv.C, CERT_STORE_ADD_REPLACE_EXISTING, &copie);
        ::umask(ancien);
        // Checked after the mask is put back: a failing ASSERT returns at once and would leave the
        // process with a mask of 0 for the tests that follow.
        ASSERT_TRUE(ajoute);
        TLiberer c{copie};
        // The copy handed back belongs to the store, unlike srv.C, and is a reference of its own
        // to free.
        EXPECT_EQ(copie->hCertStore, m);
        EXPECT_NE(ClePriveeDuContexte(copie), nullptr);
        EXPECT_EQ(FichierCleDuContexte(copie), DeUtf8(dossier + "/" + sha1 + ".cle.pem"));
        // Loaded without key or friendly name, so that its add shows that neither side file is
        // written for nothing.
        TLiberer cli{Charger("cli", false)};
        ASSERT_TRUE(
            CertAddCertificateContextToStore(m, cli.C, CERT_STORE_ADD_REPLACE_EXISTING, nullptr));
    }
    mode_t mode = 0;
    ASSERT_TRUE(ModeFichier(dossier + "/" + sha1 + ".cle.pem", mode));
    EXPECT_EQ(mode, 0600u);
    EXPECT_NE(LireFichier(dossier + "/" + sha1 + ".cle.pem").find("PRIVATE KEY"),
              std::string::npos);
    // Compares the whole text, so the store's PEM must have the same header, line width and line
    // ends as the file openssl wrote.
    EXPECT_EQ(LireFichier(dossier + "/" + sha1 + ".pem"), LireFichier(Dossier() + "/srv.pem"));
    // The file holds the name in UTF-8 without the final zero that the property carries.
    EXPECT_EQ(LireFichier(dossier + "/" + sha1 + ".nom"), "Serveur d'essai é");
    const std::string sha1Cli = Empreinte("cli", "sha1");
    EXPECT_FALSE(fs::exists(dossier + "/" + sha1Cli + ".cle.pem"));
    EXPECT_FALSE(fs::exists(dossier + "/" + sha1Cli + ".nom"));
    size_t fichiers = 0;
    for (const auto& e : fs::directory_iterator(dossier)) {
        ++fichiers;
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos);
    }
    // Three files for srv (certificate, key, name) and one for cli. A leftover temporary would
    // make it five.
    EXPECT_EQ(fichiers, 4u);
    EXPECT_FALSE(fs::exists(abandonne));

    // Enumerated again from the files, in file-name order, each with its key and name.
    std::vector<std::string> vus;
    PCCERT_CONTEXT e = nullptr;
    // Passing the previous context back frees it and moves on to the next, so the loop frees
    // nothing itself; the call that returns null has released the last one.
    while ((e = CertEnumCertificatesInStore(m, e)) != nullptr) {
        BYTE h[20];
        // Holds the room available going in and the bytes written coming out.
        DWORD t = sizeof h;
        ASSERT_TRUE(CertGetCertificateContextProperty(e, CERT_SHA1_HASH_PROP_ID, h, &t));
        vus.push_back(std::string(reinterpret_cast<char*>(h), t));
        const bool estSrv = DepuisHex(sha1) == std::vector<BYTE>(h, h + t);
        EXPECT_EQ(ClePriveeDuContexte(e) != nullptr, estSrv);
        EXPECT_EQ(NomConvivial(e), estSrv ? u"Serveur d'essai é" : u"<absent>");
    }
    // Read before any other store call, since this is how the end of the enumeration is told from
    // another failure.
    EXPECT_EQ(GetLastError(), CRYPT_E_NOT_FOUND);
    ASSERT_EQ(vus.size(), 2u);
    // std::string compares its bytes as unsigned, and lower-case hexadecimal sorts the same way
    // (7f before 80, 9f before a0), so the order of the raw hashes is the order of the file names.
    EXPECT_LT(vus[0], vus[1]);
    EXPECT_TRUE(CertCloseStore(m, 0));
}

// The five search kinds, friendly-name changes kept by the store, and deletion.
TEST_F(CertificatsPlateforme, RechercheProprietesEtSuppression) {
    HCERTSTORE m = Ouvrir(u"CA", CERT_SYSTEM_STORE_LOCAL_MACHINE);
    ASSERT_NE(m, nullptr);
    const std::string dossier = EnUtf8(RacineMachine()) + "/certificats/CA";
    for (const char* nom : {"ca", "srv"}) {
        TLiberer c{Charger(nom, false)};
        ASSERT_TRUE(
            CertAddCertificateContextToStore(m, c.C, CERT_STORE_ADD_REPLACE_EXISTING, nullptr));
    }
    TLiberer srv{Charger("srv", false)};
    struct TCas {
        DWORD Type;
        const char* Algo;
    };
    for (const TCas& cas : {TCas{CERT_FIND_MD5_HASH, "md5"}, TCas{CERT_FIND_SHA1_HASH, "sha1"},
                            TCas{CERT_FIND_SHA256_HASH, "sha256"}}) {
        std::vector<BYTE> h = DepuisHex(Empreinte("srv", cas.Algo));
        // The blob points into h instead of copying it, so h must stay in place while the blob is
        // in use.
        CRYPT_HASH_BLOB blob{static_cast<DWORD>(h.size()), h.data()};
        TLiberer c{CertFindCertificateInStore(m, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                              cas.Type, &blob, nullptr)};
        ASSERT_NE(c.C, nullptr) << cas.Algo;
        EXPECT_EQ(
            std::string(reinterpret_cast<const char*>(c.C->pbCertEncoded), c.C->cbCertEncoded),
            std::string(reinterpret_cast<const char*>(srv.C->pbCertEncoded), srv.C->cbCertEncoded));
        // Changes one bit of the hash through the same buffer: the blob now describes a hash that
        // neither certificate has, without being rebuilt.
        h[0] ^= 1;
        EXPECT_EQ(CertFindCertificateInStore(m, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                             cas.Type, &blob, nullptr),
                  nullptr);
        EXPECT_EQ(GetLastError(), CRYPT_E_NOT_FOUND);
    }
    // The subject text is searched case folded; the issuer name matches both certificates that
    // the CA issued or is (self-signed), one after the other.
    TLiberer sujet{CertFindCertificateInStore(m, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_W,
                                              u"SRV.exemple", nullptr)};
    ASSERT_NE(sujet.C, nullptr);
    {
        TLiberer ca{Charger("ca", false)};
        // The name is reached through a pointer obtained from ca.C, so ca has to live until the
        // search loop is over.
        const CERT_NAME_BLOB* emetteur = NomSujetDuContexte(ca.C);
        PCCERT_CONTEXT c = nullptr;
        int trouves = 0;
        // As in the enumeration, the previous match is given back with each call, which frees it
        // and resumes the search after it.
        while ((c = CertFindCertificateInStore(m, X509_ASN_ENCODING, 0, CERT_FIND_ISSUER_NAME,
                                               emetteur, c)) != nullptr)
            ++trouves;
        EXPECT_EQ(trouves, 2);
    }
    // A friendly name set on a context of the store is kept by it, and removed with it.
    const std::string nom = dossier + "/" + Empreinte("srv", "sha1") + ".nom";
    const String texte = u"Nommé";
    CRYPT_DATA_BLOB blob{static_cast<DWORD>((texte.size() + 1) * sizeof(Char)),
                         reinterpret_cast<BYTE*>(const_cast<Char*>(texte.c_str()))};
    ASSERT_TRUE(CertSetCertificateContextProperty(sujet.C, CERT_FRIENDLY_NAME_PROP_ID, 0, &blob));
    EXPECT_EQ(LireFichier(nom), "Nommé");
    {
        // Opened a second time while m is still open, to show that the name reached the store and
        // not just the context it was set on.
        HCERTSTORE m2 = Ouvrir(u"CA", CERT_SYSTEM_STORE_LOCAL_MACHINE);
        TLiberer relu{CertFindCertificateInStore(m2, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_W,
                                                 u"srv.exemple", nullptr)};
        EXPECT_EQ(NomConvivial(relu.C), u"Nommé");
        CertCloseStore(m2, 0);
    }
    // A null value removes the property instead of setting an empty one.
    ASSERT_TRUE(CertSetCertificateContextProperty(sujet.C, CERT_FRIENDLY_NAME_PROP_ID, 0, nullptr));
    EXPECT_FALSE(fs::exists(nom));
    EXPECT_EQ(NomConvivial(sujet.C), u"<absent>");
    // Still the error of the property call inside NomConvivial, so no platform call may be put
    // between these two lines.
    EXPECT_EQ(GetLastError(), CRYPT_E_NOT_FOUND);

    // The context keeps the store alive after it is closed; deleting frees the context.
    EXPECT_TRUE(CertCloseStore(m, 0));
    // Deleting consumes the reference it is given. The duplicate is the one consumed, which leaves
    // sujet its own reference to free at the end of the test.
    ASSERT_TRUE(CertDeleteCertificateFromStore(CertDuplicateCertificateContext(sujet.C)));
    EXPECT_FALSE(fs::exists(dossier + "/" + Empreinte("srv", "sha1") + ".pem"));
    EXPECT_TRUE(fs::exists(dossier + "/" + Empreinte("ca", "sha1") + ".pem"));
}

// A store name other than the standard ones opens once its folder exists.
TEST_F(CertificatsPlateforme, MagasinNonStandard) {
    EXPECT_EQ(Ouvrir(u"CHAINES", CERT_SYSTEM_STORE_LOCAL_MACHINE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The refused open must not leave a folder behind, or the next open would prove nothing about
    // the folder created here.
    EXPECT_FALSE(fs::exists(EnUtf8(RacineMachine()) + "/certificats/CHAINES"));
    fs::create_directories(EnUtf8(RacineMachine()) + "/certificats/CHAINES");
    HCERTSTORE m = Ouvrir(u"CHAINES", CERT_SYSTEM_STORE_LOCAL_MACHINE);
    EXPECT_NE(m, nullptr);
    EXPECT_EQ(CertEnumCertificatesInStore(m, nullptr), nullptr);
    CertCloseStore(m, 0);
}

// The client certificate search of TLS: the end certificate with a key, the client usage and
// an accepted issuer.
TEST_F(CertificatsPlateforme, ChaineParEmetteur) {
    // CLIENTS is not a standard name either, so its folder has to exist before the store is
    // opened.
    fs::create_directories(EnUtf8(RacineMachine()) + "/certificats/CLIENTS");
    HCERTSTORE m = Ouvrir(u"CLIENTS", CERT_SYSTEM_STORE_LOCAL_MACHINE);
    ASSERT_NE(m, nullptr);
    for (const char* nom : {"ca", "cli", "srv"}) {
        // The CA goes in without its key, so it cannot stand as an end certificate with a key; cli
        // and srv have theirs and differ by usage.
        TLiberer c{Charger(nom, std::string(nom) != "ca")};
        ASSERT_TRUE(
            CertAddCertificateContextToStore(m, c.C, CERT_STORE_ADD_REPLACE_EXISTING, nullptr));
    }
    TLiberer ca{Charger("ca", false)};
    TLiberer autre{Charger("autre", false)};
    TLiberer cli{Charger("cli", false)};
    // Copies the size and the pointer of each name, not its bytes, which stay with autre and ca:
    // both must outlive the searches. With the unrelated CA first, a match has to look beyond the
    // first entry, and a count of 1 later leaves only that CA.
    CERT_NAME_BLOB emetteurs[] = {*NomSujetDuContexte(autre.C), *NomSujetDuContexte(ca.C)};
    CERT_CHAIN_FIND_BY_ISSUER_PARA para{};
    para.cbSize = sizeof para;
    para.pszUsageIdentifier = szOID_PKIX_KP_CLIENT_AUTH;
    para.cIssuer = 2;
    para.rgIssuer = emetteurs;

    PCCERT_CHAIN_CONTEXT chaine =
        CertFindChainInStore(m, X509_ASN_ENCODING, 0, CERT_CHAIN_FIND_BY_ISSUER, &para, nullptr);
    ASSERT_NE(chaine, nullptr);
    ASSERT_EQ(chaine->cChain, 1u);
    // The end certificate comes first and its issuer second.
    ASSERT_EQ(chaine->rgpChain[0]->cElement, 2u);
    // Borrowed from the chain and not freed here. It must not be used once chaine is passed to the
    // next search, which frees that chain; this is also why the first chain has no
    // CertFreeCertificateChain of its own.
    PCCERT_CONTEXT fin = chaine->rgpChain[0]->rgpElement[0]->pCertContext;
    EXPECT_TRUE(CertCompareCertificateName(X509_ASN_ENCODING, NomSujetDuContexte(fin),
                                           NomSujetDuContexte(cli.C)));
    EXPECT_NE(ClePriveeDuContexte(fin), nullptr);
    EXPECT_TRUE(CertCompareCertificateName(
        X509_ASN_ENCODING, NomSujetDuContexte(chaine->rgpChain[0]->rgpElement[1]->pCertContext),
        NomSujetDuContexte(ca.C)));
    // The server certificate (server usage only) is not chosen: the next search ends.
    EXPECT_EQ(
        CertFindChainInStore(m, X509_ASN_ENCODING, 0, CERT_CHAIN_FIND_BY_ISSUER, &para, chaine),
        nullptr);
    EXPECT_EQ(GetLastError(), CRYPT_E_NOT_FOUND);

    // Only another CA accepted: nothing.
    para.cIssuer = 1;
    EXPECT_EQ(
        CertFindChainInStore(m, X509_ASN_ENCODING, 0, CERT_CHAIN_FIND_BY_ISSUER, &para, nullptr),
        nullptr);
    // The server usage asked for: the server certificate.
    para.cIssuer = 2;
    // Same store and issuers as in the first search, so the usage alone moves the choice from cli
    // to srv.
    para.pszUsageIdentifier = szOID_PKIX_KP_SERVER_AUTH;
    chaine =
        CertFindChainInStore(m, X509_ASN_ENCODING, 0, CERT_CHAIN_FIND_BY_ISSUER, &para, nullptr);
    ASSERT_NE(chaine, nullptr);
    TLiberer srv{Charger("srv", false)};
    EXPECT_TRUE(CertCompareCertificateName(
        X509_ASN_ENCODING, NomSujetDuContexte(chaine->rgpChain[0]->rgpElement[0]->pCertContext),
        NomSujetDuContexte(srv.C)));
    // This chain is not handed to a further search, so it is freed here.
    CertFreeCertificateChain(chaine);
    CertCloseStore(m, 0);
}

// Gives the text of an encoded name in the form AType asks for. The first call counts the units
// with the final zero ("FR" counts 3), the second must return the same count, and the zero is then
// cut off.
String Texte(const std::vector<BYTE>& ANom, DWORD AType) {
    CERT_NAME_BLOB blob{static_cast<DWORD>(ANom.size()), const_cast<BYTE*>(ANom.data())};
    const DWORD n = CertNameToStrW(X509_ASN_ENCODING, &blob, AType, nullptr, 0);
    String texte(n, u'\0');
    EXPECT_EQ(CertNameToStrW(X509_ASN_ENCODING, &blob, AType, texte.data(), n), n);
    texte.resize(n - 1);
    return texte;
}

// Encodes a text as a name: a first call without a buffer gives the size, a second fills it.
// Returns false when either call refuses the text, so ANom is meaningful only after true.
bool Encoder(const String& ATexte, DWORD AType, std::vector<BYTE>& ANom) {
    DWORD taille = 0;
    if (!CertStrToNameW(X509_ASN_ENCODING, ATexte.c_str(), AType, nullptr, nullptr, &taille,
                        nullptr))
        return false;
    ANom.resize(taille);
    if (!CertStrToNameW(X509_ASN_ENCODING, ATexte.c_str(), AType, nullptr, ANom.data(), &taille,
                        nullptr))
        return false;
    ANom.resize(taille);
    return true;
}

// Text -> name -> text in every form; the reverse flag reads and writes the parts the other
// way round, and both orders encode the certificate's own name.
TEST_F(CertificatsPlateforme, NomsAllerRetour) {
    // Texte and Type are what is encoded; the other fields are the texts expected back in each
    // form, the last one with the reverse flag.
    struct TCas {
        const Char* Texte;
        DWORD Type;
        const Char* X500;
        const Char* Oid;
        const Char* Simple;
        const Char* X500Inverse;
    };
    // The first three rows write one name in three ways and so expect the same texts. In the last
    // row a doubled quote inside quotes stands for one quote, and the spaces around an unquoted
    // value are dropped.
    const TCas cas[] = {
        {u"CN=cli.exemple.fr, O=Essai, C=FR", CERT_X500_NAME_STR,
         u"CN=cli.exemple.fr, O=Essai, C=FR", u"2.5.4.3=cli.exemple.fr, 2.5.4.10=Essai, 2.5.4.6=FR",
         u"cli.exemple.fr, Essai, FR", u"C=FR, O=Essai, CN=cli.exemple.fr"},
        {u"C=FR, O=Essai, CN=cli.exemple.fr", CERT_X500_NAME_STR | CERT_NAME_STR_REVERSE_FLAG,
         u"CN=cli.exemple.fr, O=Essai, C=FR", u"2.5.4.3=cli.exemple.fr, 2.5.4.10=Essai, 2.5.4.6=FR",
         u"cli.exemple.fr, Essai, FR", u"C=FR, O=Essai, CN=cli.exemple.fr"},
        {u"2.5.4.3=cli.exemple.fr; 2.5.4.10=Essai; 2.5.4.6=FR", CERT_OID_NAME_STR,
         u"CN=cli.exemple.fr, O=Essai, C=FR", u"2.5.4.3=cli.exemple.fr, 2.5.4.10=Essai, 2.5.4.6=FR",
         u"cli.exemple.fr, Essai, FR", u"C=FR, O=Essai, CN=cli.exemple.fr"},
        // The parts of one relative name come back in their DER (sorted) order.
        {u"CN=\"Dupont, Jean\" + OU=R&D, C=FR", CERT_X500_NAME_STR,
         u"OU=R&D + CN=\"Dupont, Jean\", C=FR",
         u"2.5.4.11=R&D + 2.5.4.3=\"Dupont, Jean\", 2.5.4.6=FR", u"R&D + \"Dupont, Jean\", FR",
         u"C=FR, OU=R&D + CN=\"Dupont, Jean\""},
        {u"CN=\"dit \"\"x\"\"\", O= Élysée ", CERT_X500_NAME_STR, u"CN=\"dit \"\"x\"\"\", O=Élysée",
         u"2.5.4.3=\"dit \"\"x\"\"\", 2.5.4.10=Élysée", u"\"dit \"\"x\"\"\", Élysée",
         u"O=Élysée, CN=\"dit \"\"x\"\"\""},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Texte));
        std::vector<BYTE> nom;
        ASSERT_TRUE(Encoder(c.Texte, c.Type, nom));
        EXPECT_EQ(Texte(nom, CERT_X500_NAME_STR), c.X500);
        EXPECT_EQ(Texte(nom, CERT_OID_NAME_STR), c.Oid);
        EXPECT_EQ(Texte(nom, CERT_SIMPLE_NAME_STR), c.Simple);
        EXPECT_EQ(Texte(nom, CERT_X500_NAME_STR | CERT_NAME_STR_REVERSE_FLAG), c.X500Inverse);
        std::vector<BYTE> encore;
        // Going back through the OID text must give the same bytes, not just an equivalent name.
        // encore is reused freely because Encoder sizes it again.
        ASSERT_TRUE(Encoder(Texte(nom, CERT_OID_NAME_STR), CERT_OID_NAME_STR, encore));
        EXPECT_EQ(encore, nom);
        ASSERT_TRUE(
            Encoder(c.X500Inverse, CERT_X500_NAME_STR | CERT_NAME_STR_REVERSE_FLAG, encore));
        EXPECT_EQ(encore, nom);
    }
    // The text of the certificate's subject encodes to the same name, in both orders.
    TLiberer cli{Charger("cli", false)};
    const CERT_NAME_BLOB* sujet = NomSujetDuContexte(cli.C);
    for (const TCas& c : {cas[0], cas[1]}) {
        std::vector<BYTE> nom;
        ASSERT_TRUE(Encoder(c.Texte, c.Type, nom));
        CERT_NAME_BLOB blob{static_cast<DWORD>(nom.size()), nom.data()};
        EXPECT_TRUE(CertCompareCertificateName(X509_ASN_ENCODING, &blob, sujet));
        // Equal bytes also mean that each value was given the string type openssl chose, which
        // goes further than comparing the names.
        EXPECT_EQ(std::vector<BYTE>(sujet->pbData, sujet->pbData + sujet->cbData), nom);
    }
    std::vector<BYTE> inverse;
    // The text of the first row read with the flag has the same parts in the opposite order, and
    // that is a different name.
    ASSERT_TRUE(Encoder(cas[0].Texte, CERT_X500_NAME_STR | CERT_NAME_STR_REVERSE_FLAG, inverse));
    CERT_NAME_BLOB blob{static_cast<DWORD>(inverse.size()), inverse.data()};
    EXPECT_FALSE(CertCompareCertificateName(X509_ASN_ENCODING, &blob, sujet));

    // Texts that are not names, with the position of the fault.
    for (const Char* faux : {u"CN", u"XX=1", u"CN=\"ouvert", u"=a", u"CN=a, ,", u"CN=\"a\" b"}) {
        SCOPED_TRACE(EnUtf8(faux));
        DWORD taille = 0;
        // Starts null, so a non-null value afterwards was set by the call. The check is that a
        // position is given, not which one.
        const Char* erreur = nullptr;
        EXPECT_FALSE(CertStrToNameW(X509_ASN_ENCODING, faux, CERT_X500_NAME_STR, nullptr, nullptr,
                                    &taille, &erreur));
        EXPECT_EQ(GetLastError(), CRYPT_E_INVALID_X500_STRING);
        EXPECT_NE(erreur, nullptr);
    }
}

// Bytes that are not exactly one DER certificate are refused.
TEST_F(CertificatsPlateforme, DerMalforme) {
    TLiberer c{Charger("cli", false)};
    const std::vector<BYTE> der(c.C->pbCertEncoded, c.C->pbCertEncoded + c.C->cbCertEncoded);
    // Without its last ten bytes, the certificate is shorter than the length its header announces.
    std::vector<BYTE> tronque(der.begin(), der.end() - 10);
    std::vector<BYTE> suivi = der;
    // A whole certificate followed by one extra byte, which a reader that stops at the end of the
    // first structure would accept.
    suivi.push_back(0);
    std::vector<BYTE> abime = der;
    // 0x31 opens a DER set, where a certificate must open with the sequence tag 0x30.
    abime[0] = 0x31;
    std::vector<BYTE> texte{'M', 'I', 'I', 'B'};
    for (const std::vector<BYTE>* octets : {&tronque, &suivi, &abime, &texte}) {
        // Cleared in each round, so that the code left by the previous refusal cannot pass for
        // this one's.
        SetLastError(0);
        EXPECT_EQ(CertCreateCertificateContext(X509_ASN_ENCODING, octets->data(),
                                               static_cast<DWORD>(octets->size())),
                  nullptr);
        EXPECT_EQ(GetLastError(), CRYPT_E_ASN1_BADTAG);
    }
    // The unchanged bytes are accepted, which shows that the refusals above come from the
    // alterations alone.
    TLiberer bon{CertCreateCertificateContext(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, der.data(),
                                              static_cast<DWORD>(der.size()))};
    ASSERT_NE(bon.C, nullptr);
    EXPECT_EQ(std::vector<BYTE>(bon.C->pbCertEncoded, bon.C->pbCertEncoded + bon.C->cbCertEncoded),
              der);
}

} // namespace

namespace {

// An encrypted key file is refused, without asking for a password; a key of another
// certificate is not associated.
TEST_F(CertificatsPlateforme, ClesRefusees) {
    // Made from cli's own key, so the encryption is the one reason left for refusing it.
    Shell("openssl pkey -in cli.key -aes256 -passout pass:secret -out cli-chiffree.key");
    TLiberer cli{Charger("cli", false)};
    SetLastError(0);
    EXPECT_FALSE(AssocierClePriveePem(cli.C, LireFichier(Dossier() + "/cli-chiffree.key")));
    EXPECT_EQ(GetLastError(), NTE_BAD_KEYSET);
    // This file is readable and not encrypted; it is refused because its key does not match the
    // certificate.
    EXPECT_FALSE(AssocierClePriveePem(cli.C, LireFichier(Dossier() + "/srv.key")));
    // Neither refusal may leave a key on the context, and the same context must still accept its
    // own key afterwards.
    EXPECT_EQ(ClePriveeDuContexte(cli.C), nullptr);
    EXPECT_TRUE(AssocierClePriveePem(cli.C, LireFichier(Dossier() + "/cli.key")));
    EXPECT_NE(ClePriveeDuContexte(cli.C), nullptr);
}

} // namespace
