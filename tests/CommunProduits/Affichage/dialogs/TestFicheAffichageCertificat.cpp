// The certificate sheet through the facade: subject and issuer in full, the serial number and
// the SHA-1 thumbprint as openssl gives them, the validity dates, whether the private key is
// held; read-only fields; "Fermer" closes it.

#include "CommunProduits/Affichage/dialogs/FicheAffichageCertificat.h"

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/ImplAffichageCertificats.h"
#include "platform/crypto/Certificats.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ModaleEssai.h"
#include "tests/support/Outils.h"
#include "windows/AffichageCertificat.h"
#include "windows/Certificat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

// Each test gets its own application, the certificate windows installed behind the facade, and a
// self-signed P-256 certificate that openssl writes into the test's folder. Charger turns that
// file into a certificate with or without its key, Decrire turns the certificate into texts, and
// the tests compare those texts with openssl's values and with the sheet on screen. The sheet is
// modal, so what a test does to it must be registered through QuandModale before the call that
// shows it.
class AffichageCertificatSkin : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        ImplAffichageCertificats::Installer();
        dossier_ = essais::DossierDuTestEnCours();
        // The serial is fixed so that the test can expect a literal, and the thumbprint is saved
        // as openssl prints it, which gives a reference computed outside the code under test. A
        // fatal failure here skips the test body but not TearDown, so app_ is set before this
        // point.
        ASSERT_TRUE(essais::ExecuterDans(
            dossier_, "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                      "-keyout s.key -out s.crt -days 30 -set_serial 0x0123ABCD "
                      "-subj '/C=FR/O=Vellary Essai/CN=serveur.exemple' && "
                      "openssl x509 -in s.crt -noout -fingerprint -sha1 > empreinte.txt"));
    }
    // OnIdle is emptied before the application is freed, so that a handler left there cannot run
    // during the destruction.
    void TearDown() override {
        ImplAffichageCertificats::Retirer();
        app_->OnIdle = nullptr;
        FreeAndNil(app_);
    }
    // Each call reads the PEM file again into a new context, so attaching the key to one
    // certificate does not give it to another. The checks are EXPECT because ASSERT can only be
    // used in a function returning void.
    Ref<ICertificat> Charger(bool AAvecCle) const {
        plateforme::PCCERT_CONTEXT c =
            plateforme::ContexteDepuisPem(essais::LireFichier(dossier_ + "/s.crt"));
        EXPECT_NE(nullptr, c);
        if (AAvecCle) {
            EXPECT_TRUE(
                plateforme::AssocierClePriveePem(c, essais::LireFichier(dossier_ + "/s.key")));
        }
        return Certificat::CreerCertificat(c, false);
    }
    // "SHA1 Fingerprint=AA:BB:..." as pairs separated by spaces.
    String EmpreinteOpenssl() const {
        std::string ligne = essais::LireFichier(dossier_ + "/empreinte.txt");
        // Without an equals sign, find gives npos and npos + 1 wraps to 0: the whole line is kept
        // and the comparison fails visibly.
        ligne = ligne.substr(ligne.find('=') + 1);
        ligne.erase(std::remove(ligne.begin(), ligne.end(), '\n'), ligne.end());
        std::replace(ligne.begin(), ligne.end(), ':', ' ');
        return plateforme::DeUtf8(ligne);
    }
    void QuandModale(std::function<void(TFicheAffichageCertificat*)> AGeste) {
        essais::QuandFicheVisible<TFicheAffichageCertificat>(*app_, std::move(AGeste));
    }

    TApplication* app_ = nullptr;
    std::string dossier_;
};

TEST_F(AffichageCertificatSkin, LesChampsDuCertificat) {
    const Ref<ICertificat> c = Charger(true);
    const TypeDescriptionCertificat d = FicheAffichageCertificat::Decrire(c);
    // The -subj option goes from country to common name; the sheet shows the reverse, most
    // specific part first.
    EXPECT_EQ(u"CN=serveur.exemple, O=Vellary Essai, C=FR", d.Sujet);
    // Self-signed: its own issuer.
    EXPECT_EQ(d.Sujet, d.Emetteur);
    // The serial 0x0123ABCD appears as four bytes, with the leading zero of the first one kept.
    EXPECT_EQ(u"01 23 AB CD", d.NumeroSerie);
    EXPECT_EQ(EmpreinteOpenssl(), d.EmpreinteSha1);
    // A SHA-1 has 20 bytes: 40 hexadecimal digits and 19 separating spaces make 59 characters,
    // with nothing at either end.
    EXPECT_EQ(59u, d.EmpreinteSha1.size());
    // The dates depend on when the test runs, so they are compared through the same formatter
    // instead of with literals.
    EXPECT_EQ(FicheAffichageCertificat::DateHeure(c->DebutValidite()), d.DebutValidite);
    EXPECT_EQ(FicheAffichageCertificat::DateHeure(c->FinValidite()), d.FinValidite);
    EXPECT_NE(d.DebutValidite, d.FinValidite);
    EXPECT_TRUE(d.ClePrivee);
    // Same certificate file, key not attached: the flag follows the context and not the
    // certificate's content.
    EXPECT_FALSE(FicheAffichageCertificat::Decrire(Charger(false)).ClePrivee);
}

TEST_F(AffichageCertificatSkin, LaFicheMontreLeCertificat) {
    struct Cas {
        bool AvecCle;
        const Char* TexteCle;
    };
    for (const Cas cas : {Cas{true, u"Vous possédez la clé privée de ce certificat."},
                          Cas{false, u"Vous ne possédez pas la clé privée de ce certificat."}}) {
        const Ref<ICertificat> c = Charger(cas.AvecCle);
        const TypeDescriptionCertificat d = FicheAffichageCertificat::Decrire(c);
        // Set inside the handler and checked after the call; otherwise a sheet that never appeared
        // would pass with none of its checks run.
        bool vu = false;
        QuandModale([&](TFicheAffichageCertificat* F) {
            vu = true;
            EXPECT_EQ(u"Certificat", F->Caption());
            const std::pair<TKtLabel*, const Char*> libelles[] = {
                {F->LabelSujet, u"Délivré à :"},
                {F->LabelEmetteur, u"Délivré par :"},
                {F->LabelNumeroSerie, u"Numéro de série :"},
                {F->LabelDebutValidite, u"Valide à partir du :"},
                {F->LabelFinValidite, u"Valide jusqu'au :"},
                {F->LabelEmpreinte, u"Empreinte SHA-1 :"}};
            for (const auto& [l, texte] : libelles)
                EXPECT_EQ(texte, l->Caption());
            const std::pair<TKtEdit*, String> champs[] = {{F->EditSujet, d.Sujet},
                                                          {F->EditEmetteur, d.Emetteur},
                                                          {F->EditNumeroSerie, d.NumeroSerie},
                                                          {F->EditDebutValidite, d.DebutValidite},
                                                          {F->EditFinValidite, d.FinValidite},
                                                          {F->EditEmpreinte, d.EmpreinteSha1}};
            for (const auto& [e, texte] : champs) {
                EXPECT_EQ(texte, e->Text());
                EXPECT_TRUE(e->ReadOnly());
            }
            EXPECT_EQ(cas.TexteCle, F->LabelClePrivee->Caption());
            EXPECT_EQ(u"Fermer", F->BtnFermer->Caption());
            if (cas.AvecCle) essais::CapturerEcran("fiche");
            // This click ends the modal loop and lets AfficherCertificat return, so it comes after
            // the checks on the sheet's controls.
            F->BtnFermer->Click();
        });
        AffichageCertificat::AfficherCertificat(c, nullptr);
        EXPECT_TRUE(vu);
    }
}

} // namespace
