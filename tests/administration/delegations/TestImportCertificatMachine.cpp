// The import helper's work: a PEM file's certificate and key into the local machine's "MY"
// store, the key readable by the suite's group only; the files it refuses.

#include "administration/delegations/ImportCertificatMachine.h"

#include "platform/crypto/Cng.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/RacineMachine.h"
#include "platform/system/Sddl.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "windows/Certificat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string& Dossier() {
    return essais::DossierEssai();
}

String Chemin(const std::string& ANom) {
    return plateforme::DeUtf8(Dossier() + "/" + ANom);
}

std::string Texte(const String& S) {
    return plateforme::EnUtf8(S);
}

// Returns the text of the exception so a test can compare it whole. If the import goes through,
// the fixed text comes back instead, which matches neither expected message, so the comparison
// fails and shows it. An exception not derived from Exception escapes and fails the test.
String MessageDe(const String& AChemin) {
    try {
        ImportCertificatMachine::ImporterFichierPem(AChemin);
    } catch (const Exception& e) {
        return e.Message;
    }
    return u"(pas d'exception)";
}

TEST(ImportCertificatMachine, CleLisibleParLeSeulGroupeDuService) {
    // Owner read and write, the suite's group read, nobody else.
    EXPECT_EQ(0640u, plateforme::ModeDepuisSddl(ImportCertificatMachine::SddlClePrivee()));
    // The certificate goes first and the unencrypted key after it. The && chain stops at the first
    // failing command, so a failed openssl run ends the test here.
    ASSERT_TRUE(essais::ExecuterDans(
        Dossier(), "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                   "-keyout s.key -out s.crt -days 30 -subj '/CN=localhost' && "
                   "cat s.crt s.key > serveur.pem"));
    const Ref<ICertificat> c = ImportCertificatMachine::ImporterFichierPem(Chemin("serveur.pem"));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->PossedeClePrivee());
    const TBytes empreinte = c->Empreinte(plateforme::BCRYPT_SHA1_ALG_HANDLE);
    // Reopens the store and searches by thumbprint, to prove the pair was stored and not merely
    // returned by the import.
    const Ref<ICertificat> stocke =
        Certificat::OuvrirMagasinSysteme(u"MY", true)->ParEmpreinte(empreinte);
    ASSERT_TRUE(stocke);
    EXPECT_TRUE(stocke->PossedeClePrivee());
    // The store names its files by the thumbprint in lower-case hexadecimal.
    String hex;
    // High half of the byte first: 0xAB gives 10 then 11, hence "ab".
    for (const uint8_t o : empreinte)
        for (const int n : {o >> 4, o & 15})
            hex += Char(n < 10 ? u'0' + n : u'a' + n - 10);
    plateforme::TInfosFichier infos;
    const String cle = plateforme::RacineMachine() + u"/certificats/MY/" + hex + u".cle.pem";
    ASSERT_TRUE(plateforme::LireInfosFichier(cle, infos)) << Texte(cle);
    // The mask keeps the nine permission bits, so file type bits cannot upset the comparison.
    EXPECT_EQ(0640u, infos.Droits & 0777u);
}

TEST(ImportCertificatMachine, FichiersRefuses) {
    essais::EcrireFichier(Dossier() + "/texte.pem", std::string_view("pas un certificat"));
    ASSERT_TRUE(essais::ExecuterDans(
        Dossier(), "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                   "-keyout seul.key -out seul.pem -days 30 -subj '/CN=localhost'"));
    // One byte more than 1 MiB (1048576), and a directory bearing a file's name; -p lets an
    // existing directory pass.
    ASSERT_TRUE(essais::ExecuterDans(Dossier(), "mkdir -p dossier.pem && head -c 1048577 "
                                                "/dev/zero > gros.pem"));
    // Counted before the refused imports and compared after them, since other tests may have left
    // certificates in the store.
    const size_t avant = Certificat::OuvrirMagasinSysteme(u"MY", true)->Certificats().size();
    struct Cas {
        const char* Fichier;
        bool Refuse; // refused before reading, else unreadable as PEM
    };
    // A certificate without its key is read, then reported as invalid PEM. An absent file and a
    // directory get the same message as an oversized one, maximum size included.
    for (const Cas& c : {Cas{"texte.pem", false}, Cas{"seul.pem", false}, Cas{"absent.pem", true},
                         Cas{"dossier.pem", true}, Cas{"gros.pem", true}}) {
        const String chemin = Chemin(c.Fichier);
        EXPECT_EQ(c.Refuse ? Format(RS_FichierPemRefuse_SD,
                                    {chemin, int32_t(Certificat::KTailleMaxFichierImport)})
                           : Format(RS_FichierPemInvalide_S, {chemin}),
                  MessageDe(chemin))
            << c.Fichier;
    }
    EXPECT_EQ(avant, Certificat::OuvrirMagasinSysteme(u"MY", true)->Certificats().size());
}

} // namespace
