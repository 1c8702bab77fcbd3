// The choice of a certificate, through the facade the graphical application installs: the
// store's certificates with subject, issuer and expiry, the expired one marked and drawn in
// the inactive shade; "Valider" and a double click giving the selected one, "Annuler" nil;
// an empty store saying so with nothing to choose.

#include "CommunProduits/Affichage/dialogs/FicheChoixCertificat.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/FicheAffichageCertificat.h"
#include "CommunProduits/Affichage/dialogs/ImplAffichageCertificats.h"
#include "platform/crypto/Certificats.h"
#include "platform/crypto/Cng.h"
#include "platform/system/RacineMachine.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ModaleEssai.h"
#include "tests/support/Outils.h"
#include "windows/AffichageCertificat.h"
#include "windows/Certificat.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// Openssl issues two certificates from a small authority made for the test, one valid and one
// already expired, and each test puts those it needs in an empty store of its own. The dialog is
// opened through the facade on that store while a handler registered beforehand with QuandModale
// checks it and ends it. The choice is then judged by the SHA-1 thumbprint of the returned
// certificate.
class ChoixCertificat : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        ImplAffichageCertificats::Installer();
        dossier_ = essais::DossierDuTestEnCours();
        const std::string cle = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
        // The authority is made first because it signs the other two. With -days -1 the end of
        // validity falls one day before the signing, so "ancien" is expired as soon as it exists,
        // with no waiting and no stored file that would age.
        ASSERT_TRUE(essais::ExecuterDans(
            dossier_, "openssl req -x509 " + cle +
                          " -keyout ca.key -out ca.pem -days 30 -subj '/O=Vellary/CN=Autorite "
                          "Essai' && for n in serveur ancien; do openssl req " +
                          cle +
                          " -keyout $n.key -out $n.csr -subj \"/CN=$n.exemple\"; done && "
                          "openssl x509 -req -in serveur.csr -CA ca.pem -CAkey ca.key "
                          "-CAcreateserial -out serveur.pem -days 30 && openssl x509 -req "
                          "-in ancien.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out "
                          "ancien.pem -days -1"));
    }
    // The facade's implementation is withdrawn while the application still exists, and OnIdle is
    // emptied before the application is freed.
    void TearDown() override {
        ImplAffichageCertificats::Retirer();
        app_->OnIdle = nullptr;
        FreeAndNil(app_);
    }

    // A store of the test's own, empty, under the machine root.
    static Ref<IMagasinCertificats> MagasinNeuf(const String& ANom) {
        const std::filesystem::path dossier = plateforme::EnUtf8(plateforme::RacineMachine()) +
                                              "/certificats/" + plateforme::EnUtf8(ANom);
        // Whatever an earlier run left under this name is deleted first, and the folder is there
        // before the store is opened. Each test uses a different name and so sees only its own
        // certificates.
        std::filesystem::remove_all(dossier);
        std::filesystem::create_directories(dossier);
        return Certificat::OuvrirMagasinSysteme(ANom, true);
    }
    // Gives back the certificate returned by the store, not the one just loaded, so later
    // comparisons are made with what the dialog can really offer.
    Ref<ICertificat> Ajouter(IMagasinCertificats& AMagasin, const std::string& ANom) {
        plateforme::PCCERT_CONTEXT c =
            plateforme::ContexteDepuisPem(essais::LireFichier(dossier_ + "/" + ANom + ".pem"));
        EXPECT_NE(nullptr, c) << ANom;
        return AMagasin.Ajouter(Certificat::CreerCertificat(c, false), String());
    }
    // Once the dialog is shown, AGeste acts on it, once.
    void QuandModale(std::function<void(TFicheChoixCertificat*)> AGeste) {
        essais::QuandFicheVisible<TFicheChoixCertificat>(*app_, std::move(AGeste));
    }
    // A null choice gives empty bytes, so comparing it with a real certificate fails as a plain
    // mismatch instead of dereferencing null.
    static TBytes Empreinte(const Ref<ICertificat>& C) {
        return C ? C->Empreinte(plateforme::BCRYPT_SHA1_ALG_HANDLE) : TBytes();
    }
    // Finds a row by its subject because the tests assume no order in the store. It gives -1 when
    // the subject is absent, so callers check the result before using it as an index.
    static int32_t LigneDe(TFicheChoixCertificat* F, const String& ASujet) {
        for (size_t i = 0; i < F->Lignes().size(); ++i)
            if (F->Lignes()[i].Sujet == ASujet) return int32_t(i);
        return -1;
    }

    TApplication* app_ = nullptr;
    std::string dossier_;
};

TEST_F(ChoixCertificat, LeMagasinEstListeEtValiderDonneLaSelection) {
    const Ref<IMagasinCertificats> magasin = MagasinNeuf(u"CHOIXLISTE");
    const Ref<ICertificat> serveur = Ajouter(*magasin, "serveur");
    const Ref<ICertificat> ancien = Ajouter(*magasin, "ancien");
    bool vu = false;
    QuandModale([&](TFicheChoixCertificat* F) {
        vu = true;
        EXPECT_EQ(u"Choix d'un certificat", F->Caption());
        EXPECT_EQ(u"Sélectionnez le certificat à utiliser :", F->LabelInvite->Caption());
        EXPECT_EQ(u"Délivré à", F->LabelSujet->Caption());
        EXPECT_EQ(u"Délivré par", F->LabelEmetteur->Caption());
        EXPECT_EQ(u"Date d'expiration", F->LabelExpiration->Caption());
        EXPECT_EQ(u"Valider", F->BtnValider->Caption());
        EXPECT_EQ(u"Annuler", F->BtnAnnuler->Caption());
        EXPECT_GT(F->BtnValider->Left(), F->BtnAnnuler->Left());
        EXPECT_FALSE(F->LabelAucun->Visible());
        // The rows' data and the visible list are counted separately: the dialog keeps both, and
        // the same index must be valid in each.
        ASSERT_EQ(2u, F->Lignes().size());
        ASSERT_EQ(2, F->ListeCertificats->Count());
        const int32_t iServeur = LigneDe(F, u"serveur.exemple");
        const int32_t iAncien = LigneDe(F, u"ancien.exemple");
        ASSERT_GE(iServeur, 0);
        ASSERT_GE(iAncien, 0);
        // The authority's name, given as organisation then common name, is shown without its
        // attribute labels and with the common name first.
        for (const int32_t i : {iServeur, iAncien})
            EXPECT_EQ(u"Autorite Essai, Vellary", F->Lignes()[size_t(i)].Emetteur) << i;
        const TypeLigneCertificat& l = F->Lignes()[size_t(iAncien)];
        EXPECT_TRUE(l.Expire);
        // The expected date is formatted from the certificate itself, since it changes with the
        // day of the run; only the mark for an expired certificate is a literal.
        EXPECT_EQ(FicheAffichageCertificat::DateCourte(ancien->FinValidite()) + u" (expiré)",
                  l.Expiration);
        EXPECT_FALSE(F->Lignes()[size_t(iServeur)].Expire);
        EXPECT_EQ(FicheAffichageCertificat::DateCourte(serveur->FinValidite()),
                  F->Lignes()[size_t(iServeur)].Expiration);
        // The first one is selected at once.
        EXPECT_EQ(0, F->ListeCertificats->ItemIndex());
        EXPECT_TRUE(F->BtnValider->Enabled());
        // The expired line shown unselected, in the inactive shade.
        F->ListeCertificats->SetItemIndex(iServeur);
        essais::CapturerEcran("liste");
        F->ListeCertificats->SetItemIndex(iAncien);
        // The click handler is called explicitly after the selection is set from code, to go
        // through the same step as a user's click before validating.
        F->ListeCertificatsClick(F->ListeCertificats);
        F->BtnValider->Click();
    });
    const Ref<ICertificat> choisi = AffichageCertificat::ChoisirCertificat(magasin, nullptr);
    EXPECT_TRUE(vu);
    // The expired certificate was chosen on purpose: it is marked and greyed, yet it can still be
    // selected and returned.
    EXPECT_EQ(Empreinte(ancien), Empreinte(choisi));
}

TEST_F(ChoixCertificat, AnnulerNeDonneRienEtLeDoubleClicChoisit) {
    const Ref<IMagasinCertificats> magasin = MagasinNeuf(u"CHOIXCLIC");
    Ajouter(*magasin, "ancien");
    const Ref<ICertificat> serveur = Ajouter(*magasin, "serveur");
    // Each handler serves for one dialog only, so another one is registered before the second
    // opening.
    QuandModale([](TFicheChoixCertificat* F) { F->BtnAnnuler->Click(); });
    EXPECT_FALSE(AffichageCertificat::ChoisirCertificat(magasin, nullptr));

    QuandModale([&](TFicheChoixCertificat* F) {
        const int32_t i = LigneDe(F, u"serveur.exemple");
        ASSERT_GE(i, 0);
        // A double click on the line's place in the list's view.
        QWidget* vue = F->ListeCertificats->Liste()->viewport();
        // The row's rectangle is turned into its centre point, and the mouse events go to the
        // viewport, the widget that receives them in a Qt list.
        const TRect r = F->ListeCertificats->ItemRect(i);
        const QPoint p((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(vue, Qt::LeftButton, Qt::NoModifier, p);
        // If the double click did not choose, the dialog is still open and the modal call would
        // never return. The failure is recorded, then the dialog is cancelled so that the test can
        // end.
        if (F->ModalResult() != mrOk) {
            ADD_FAILURE() << "le double clic n'a pas choisi";
            F->BtnAnnuler->Click();
        }
    });
    EXPECT_EQ(Empreinte(serveur),
              Empreinte(AffichageCertificat::ChoisirCertificat(magasin, nullptr)));
}

TEST_F(ChoixCertificat, UnMagasinVideLeDit) {
    const Ref<IMagasinCertificats> magasin = MagasinNeuf(u"CHOIXVIDE");
    bool vu = false;
    QuandModale([&](TFicheChoixCertificat* F) {
        vu = true;
        // The label, the disabled list and the disabled button go together: an empty store leaves
        // cancelling as the way out.
        EXPECT_TRUE(F->LabelAucun->Visible());
        EXPECT_EQ(u"Le magasin de certificats ne contient aucun certificat.",
                  F->LabelAucun->Caption());
        EXPECT_EQ(0, F->ListeCertificats->Count());
        EXPECT_FALSE(F->ListeCertificats->Enabled());
        EXPECT_FALSE(F->BtnValider->Enabled());
        essais::CapturerEcran("vide");
        // A double click on nothing chooses nothing either.
        F->ListeCertificatsDblClick(F->ListeCertificats);
        // Still no result after the double-click handler: with no row selected it must neither
        // close the dialog nor report a choice.
        EXPECT_EQ(mrNone, F->ModalResult());
        F->BtnAnnuler->Click();
    });
    EXPECT_FALSE(AffichageCertificat::ChoisirCertificat(magasin, nullptr));
    EXPECT_TRUE(vu);
}

// The text is measured with the Qt application's fonts.
class DessinLigneCertificat : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }
    TApplication* app_ = nullptr;
};

TEST_F(DessinLigneCertificat, ColonnesEtCertificatExpireGrise) {
    struct Cas {
        bool Expire;
        bool Selection;
        bool Grise;
    };
    const TypeLigneCertificat valide{u"serveur.exemple", u"Autorite", u"01/02/2030", false};
    const TypeLigneCertificat expire{u"ancien.exemple", u"Autorite", u"01/02/2020 (expiré)", true};
    // Three cases cover the colour rule: a valid row keeps the normal colour, an expired one is
    // greyed, and an expired one that is selected is not, so that it stays readable on the
    // selection's background.
    for (const Cas c : {Cas{false, false, false}, Cas{true, false, true}, Cas{true, true, false}}) {
        essais::TCanevasEnregistreur canevas;
        // A known starting colour is set, so the test can tell a row that left the font alone from
        // one that changed it.
        canevas.Font()->SetColor(clWindowText);
        TOwnerDrawState etat;
        if (c.Selection) etat.Inclure(odSelected);
        const TypeLigneCertificat& l = c.Expire ? expire : valide;
        // The last two numbers are the offsets of the second and third columns from the row's left
        // edge. With the row starting at 10, the columns start at 10, 210 and 390.
        FicheChoixCertificat::DessinerLigne(canevas, TRect{10, 20, 510, 38}, l, etat, 200, 380);
        const auto textes = canevas.Textes();
        // Fatal on purpose: the loop below reads three recorded texts by index.
        ASSERT_EQ(3u, textes.size());
        const String attendus[] = {l.Sujet, l.Emetteur, l.Expiration};
        const int32_t gauches[] = {10, 210, 390};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(attendus[i], textes[i]->Texte);
            // Each column clipped before the next one.
            EXPECT_EQ(gauches[i], textes[i]->Rect().Left) << i;
            // Each column stops 4 pixels before the next one, at 206 and 386, and the last stops 4
            // pixels before the row's right edge: 510 - 4 = 506.
            EXPECT_EQ(i < 2 ? gauches[i + 1] - 4 : 506, textes[i]->Rect().Right) << i;
            EXPECT_EQ(c.Grise ? KtJeuxCouleurs::CouleurTexte(false) : clWindowText,
                      textes[i]->Etat.CouleurPolice)
                << i;
        }
    }
}

} // namespace
