// The import of certificate files into a store: PEM with or without its key, PKCS#12 with the
// right password, DER; the files refused, each with its French reason and the store left as
// it was (a wrong password, a key that is not the certificate's, no certificate, no regular
// file); the dialog through the facade: its title, the file chosen with "Parcourir...", a
// wrong password told and wiped from the field, then the right one importing.

#include "CommunProduits/Affichage/dialogs/FicheImportCertificat.h"

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtEditPassword.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/ImplAffichageCertificats.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/crypto/Cng.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/RacineMachine.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DialoguesFichiers.h"
#include "platform/vcl/Ecran.h"
#include "tests/CommunProduits/Application/EssaisApplicationGraphique.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ModaleEssai.h"
#include "tests/support/Outils.h"
#include "windows/AffichageCertificat.h"
#include "windows/Certificat.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh application, a message handler that records what would be shown, and a
// folder of certificate files generated by openssl. A test empties a store of its own with
// MagasinNeuf, then imports either by calling FicheImportCertificat::Importer directly or by
// driving the dialog opened through AffichageCertificat, and finally checks what the store holds.
// The handler, the facade's implementation and the file responder are registered outside the
// fixture, so TearDown has to undo them before the next test.
class ImportCertificat : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        ImplAffichageCertificats::Installer();
        Ref<IGestionMessageSimple> gestion(Creer<essais::TMessagesEnregistres>());
        // A plain pointer that holds no reference: the tests read it only between the registration
        // below and its removal in TearDown.
        messages_ = dynamic_cast<essais::TMessagesEnregistres*>(gestion.Get());
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(gestion.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        dossier_ = essais::DossierDuTestEnCours();
        // Shared by both certificates; -nodes leaves the keys unencrypted, which lets the PEM
        // files be imported with an empty password.
        const std::string cle = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
        // The commands are chained with &&, so one that fails stops the rest and fails the
        // assertion; a fatal failure in SetUp also keeps the test body from running. Every
        // certificate file but the unrelated autre.crt derives from s.crt: mauvaise-cle.pem joins
        // it to the key of autre.crt, and sans-cle.p12 is exported with -nokeys. gros.p12 is
        // 1048577 bytes, one more than 1024 × 1024.
        ASSERT_TRUE(essais::ExecuterDans(
            dossier_,
            "openssl req -x509 " + cle +
                " -keyout s.key -out s.crt -days 30 -subj '/CN=serveur.exemple' && "
                "openssl req -x509 " +
                cle +
                " -keyout autre.key -out autre.crt -days 30 -subj '/CN=autre.exemple' && "
                "cat s.crt s.key > avec-cle.pem && cp s.crt seul.pem && "
                "cat s.crt autre.key > mauvaise-cle.pem && "
                "openssl x509 -in s.crt -outform DER -out s.der && "
                "openssl pkcs12 -export -in s.crt -inkey s.key -passout pass:'Secret é 1' "
                "-out s.p12 && openssl pkcs12 -export -nokeys -in s.crt -passout pass:x "
                "-out sans-cle.p12 && printf 'pas un certificat' > texte.pem && "
                "mkdir -p dossier.pem && head -c 1048577 /dev/zero > gros.p12"));
    }
    void TearDown() override {
        // The dialog test's responder captures that test's locals by reference, so it must not
        // stay installed once the test is over.
        plateforme::InstallerRepondeurFichiers(nullptr);
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        ImplAffichageCertificats::Retirer();
        app_->OnIdle = nullptr;
        FreeAndNil(app_);
    }

    // Deletes the store's folder on disk before opening it, so a name can be used again, as the
    // loop of FichiersImportes does, without finding certificates from an earlier round.
    static Ref<IMagasinCertificats> MagasinNeuf(const String& ANom) {
        const std::filesystem::path dossier = plateforme::EnUtf8(plateforme::RacineMachine()) +
                                              "/certificats/" + plateforme::EnUtf8(ANom);
        std::filesystem::remove_all(dossier);
        std::filesystem::create_directories(dossier);
        return Certificat::OuvrirMagasinSysteme(ANom, true);
    }
    // Only builds the path and does not look at the disk: "absent.pem" gives a valid path to a
    // file that was never created.
    String Chemin(const std::string& ANom) const {
        return plateforme::DeUtf8(dossier_ + "/" + ANom);
    }
    // Once the dialog is shown, AGeste acts on it, once.
    void QuandModale(std::function<void(TFicheImportCertificat*)> AGeste) {
        essais::QuandFicheVisible<TFicheImportCertificat>(*app_, std::move(AGeste));
    }

    TApplication* app_ = nullptr;
    essais::TMessagesEnregistres* messages_ = nullptr;
    std::string dossier_;
};

TEST_F(ImportCertificat, FichiersImportes) {
    struct Cas {
        const char* Fichier;
        const Char* MotDePasse;
        bool AvecCle;
    };
    for (const Cas c : {Cas{"avec-cle.pem", u"", true}, Cas{"seul.pem", u"", false},
                        Cas{"s.p12", u"Secret é 1", true}, Cas{"s.der", u"", false}}) {
        // Emptied at each turn because the four files carry the same certificate: one left by an
        // earlier turn could hide an import that stored nothing, and the key from avec-cle.pem
        // could be taken for one from seul.pem.
        const Ref<IMagasinCertificats> magasin = MagasinNeuf(u"IMPORTE");
        const Ref<ICertificat> importe =
            FicheImportCertificat::Importer(Chemin(c.Fichier), c.MotDePasse, magasin);
        ASSERT_TRUE(importe) << c.Fichier;
        EXPECT_EQ(u"serveur.exemple", importe->NomSujet(plateforme::CERT_SIMPLE_NAME_STR));
        // Read back from the store's folder, as another process would.
        const std::vector<Ref<ICertificat>> stockes =
            Certificat::OuvrirMagasinSysteme(u"IMPORTE", true)->Certificats();
        ASSERT_EQ(1u, stockes.size()) << c.Fichier;
        EXPECT_EQ(importe->Empreinte(plateforme::BCRYPT_SHA1_ALG_HANDLE),
                  stockes[0]->Empreinte(plateforme::BCRYPT_SHA1_ALG_HANDLE));
        EXPECT_EQ(c.AvecCle, stockes[0]->PossedeClePrivee()) << c.Fichier;
    }
}

TEST_F(ImportCertificat, FichiersRefusesSansToucherAuMagasin) {
    const Ref<IMagasinCertificats> magasin = MagasinNeuf(u"REFUS");
    // The store starts with s.crt and no key. Several refused files hold this same certificate, so
    // the count alone might miss a partial import; the check at the end that there is still no
    // private key covers a key attached to the existing entry.
    FicheImportCertificat::Importer(Chemin("seul.pem"), u"", magasin);
    struct Cas {
        const char* Fichier;
        const Char* MotDePasse;
        // Kept as a pointer because its identity also decides, further down, which arguments the
        // expected text is formatted with.
        const TChaineRessource* Message;
    };
    const TChaineRessource* refuse = &RS_ImportFichierRefuse_SD;
    for (const Cas c :
         {Cas{"s.p12", u"faux", &RS_ImportMotDePasse_S}, Cas{"s.p12", u"", &RS_ImportMotDePasse_S},
          Cas{"sans-cle.p12", u"x", &RS_ImportSansClePrivee_S},
          Cas{"mauvaise-cle.pem", u"", &RS_ImportClePriveeIllisible_S},
          Cas{"texte.pem", u"", &RS_ImportFichierInvalide_S}, Cas{"absent.pem", u"", refuse},
          Cas{"dossier.pem", u"", refuse}, Cas{"gros.p12", u"", refuse},
          Cas{"", u"", &RS_ImportAucunFichier}}) {
        // An empty name must stay an empty path: Chemin("") would give the test's folder followed
        // by a slash, and the case would no longer be that of no file chosen.
        const String chemin = c.Fichier[0] != 0 ? Chemin(c.Fichier) : String();
        // Stays in place if Importer does not throw, so a file wrongly accepted fails the
        // comparison below.
        String message = u"(pas d'exception)";
        try {
            FicheImportCertificat::Importer(chemin, c.MotDePasse, magasin);
        } catch (const Exception& e) {
            message = e.Message;
        }
        // Three forms of message: the refused file takes the path and the size limit, the missing
        // choice takes nothing, the others take the path alone.
        const String attendu =
            c.Message == refuse
                ? Format(*refuse, {chemin, int32_t(Certificat::KTailleMaxFichierImport)})
            : c.Message == &RS_ImportAucunFichier ? String(RS_ImportAucunFichier)
                                                  : Format(*c.Message, {chemin});
        EXPECT_EQ(attendu, message) << c.Fichier;
    }
    // Only the first import is there, without a key.
    const std::vector<Ref<ICertificat>> stockes = magasin->Certificats();
    ASSERT_EQ(1u, stockes.size());
    EXPECT_FALSE(stockes[0]->PossedeClePrivee());
}

TEST_F(ImportCertificat, LeDialogueImporteAvecLeBonMotDePasse) {
    const Ref<IMagasinCertificats> magasin = MagasinNeuf(u"DIALOGUE");
    std::vector<plateforme::TDemandeFichiers> demandes;
    // Answers in place of the file box, keeping a copy of each request so that its title and
    // filters can be checked.
    plateforme::InstallerRepondeurFichiers([&](plateforme::TDemandeFichiers& D) {
        demandes.push_back(D);
        return std::vector<String>{Chemin("s.p12")};
    });
    // Shows that the action really ran; without it, a dialog that never appeared would skip the
    // expectations inside unnoticed.
    bool vu = false;
    // Must be set up before ImporterCertificat is called below, since the action has to run while
    // the dialog is up.
    QuandModale([&](TFicheImportCertificat* F) {
        vu = true;
        EXPECT_EQ(u"Import de certificats", F->Caption());
        EXPECT_EQ(u"Fichier :", F->LabelFichier->Caption());
        EXPECT_EQ(u"Mot de passe :", F->LabelMotDePasse->Caption());
        EXPECT_EQ(u"Parcourir...", F->BtnParcourir->Caption());
        EXPECT_EQ(u"Importer", F->BtnImporter->Caption());
        EXPECT_EQ(u"Annuler", F->BtnAnnuler->Caption());
        EXPECT_GT(F->BtnImporter->Left(), F->BtnAnnuler->Left());
        F->BtnParcourir->Click();
        ASSERT_EQ(1u, demandes.size());
        EXPECT_EQ(u"Import de certificats", demandes[0].Titre);
        EXPECT_TRUE(demandes[0].FichierDoitExister);
        ASSERT_EQ(2u, demandes[0].Types.size());
        EXPECT_EQ(u"*.pem;*.crt;*.cer;*.p12;*.pfx", demandes[0].Types[0].FileMask);
        EXPECT_EQ(Chemin("s.p12"), F->EditFichier->Text());

        // Typed on the field's peer: hidden, then wiped once tried.
        QTest::keyClicks(F->EditMotDePasse->Widget(), "faux");
        EXPECT_EQ(u"faux", F->EditMotDePasse->Text());
        essais::CapturerEcran("saisie");
        F->BtnImporter->Click();
        EXPECT_EQ(std::vector<String>{Format(RS_ImportMotDePasse_S, {Chemin("s.p12")})},
                  messages_->Textes());
        EXPECT_EQ(u"", F->EditMotDePasse->Text());
        // No modal result after the wrong password: the dialog stays open and the same instance
        // takes the second try.
        EXPECT_EQ(mrNone, F->ModalResult());
        EXPECT_TRUE(magasin->Certificats().empty());

        // Not a key the test library can type: set as the widget would hold it.
        F->EditMotDePasse->SetText(u"Secret é 1");
        F->BtnImporter->Click();
        EXPECT_EQ(u"", F->EditMotDePasse->Text());
        EXPECT_EQ(mrOk, F->ModalResult());
    });
    AffichageCertificat::ImporterCertificat(nullptr, u"Import de certificats", magasin, true);
    EXPECT_TRUE(vu);
    // One message for the wrong password, then one for the success, which names the certificate's
    // subject.
    ASSERT_EQ(2u, messages_->Vus.size());
    EXPECT_EQ(Format(RS_ImportReussi_S, {String(u"serveur.exemple")}), messages_->Vus[1].Texte);
    const std::vector<Ref<ICertificat>> stockes = magasin->Certificats();
    ASSERT_EQ(1u, stockes.size());
    EXPECT_TRUE(stockes[0]->PossedeClePrivee());
}

TEST_F(ImportCertificat, AnnulerNImporteRien) {
    const Ref<IMagasinCertificats> magasin = MagasinNeuf(u"ANNULE");
    QuandModale([&](TFicheImportCertificat* F) {
        // This file holds its key and needs no password, so it would import as it is: the store
        // stays empty because of the cancel, not because of a refusal.
        F->EditFichier->SetText(Chemin("avec-cle.pem"));
        F->BtnAnnuler->Click();
    });
    AffichageCertificat::ImporterCertificat(nullptr, u"Import de certificats", magasin, true);
    EXPECT_TRUE(magasin->Certificats().empty());
    EXPECT_TRUE(messages_->Vus.empty());
}

} // namespace
