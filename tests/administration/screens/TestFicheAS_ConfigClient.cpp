// The users' identification dialogs and the SAML claims frame: the hosts' caption, buttons
// and size around their frame, validation (always for SAML and WS-Federation, through the
// manager's check for CAS, whose loading, reading and change notices go through its
// manager), and the SAML frame's identifier claim.

#include "administration/screens/FicheAS_ConfigClient.h"

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/screens/FicheAS_ConfigClientCas.h"
#include "administration/screens/FicheAS_ConfigClientSaml.h"
#include "administration/screens/FrameASConfigClientSaml.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/vcl/Fiches.h"
#include "tests/administration/screens/EssaisIdentificationUtilisateurs.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two claims share the address urn:id, so a lookup by address is ambiguous on purpose. The tests
// expect the later one, "Identifiant (copie)", to be the one displayed.
const std::vector<TypeClaim> kClaims{{u"urn:mail", u"Adresse mél"},
                                     {u"urn:id", u"Identifiant"},
                                     {u"urn:id", u"Identifiant (copie)"},
                                     {u"urn:nom", u"Nom"}};

// A CAS frame's manager that notes its calls: the frame's content is the login attribute.
class TGestionEssai : public TObjetInterfacable, public virtual IGestionFrameConfigClientCas {
    KT_CLASSE(TGestionEssai, TObjetInterfacable)
public:
    TGestionEssai() : TObjetInterfacable(true) {}
    // Only the login attribute comes from the simulated frame; everything else is handed back as
    // received. A test can thus tell whether the dialog passed in the settings it had loaded,
    // since their name must come back too.
    TypeParametresCas LireParametres(const TypeParametresCas& AParametres) override {
        Appels.push_back("Lire");
        TypeParametresCas r = AParametres;
        r.ParamAuthCas.AttributLogin = Saisie;
        return r;
    }
    void EcrireParametres(const TypeParametresCas& AParametres) override {
        Appels.push_back("Ecrire");
        Saisie = AParametres.ParamAuthCas.AttributLogin;
    }
    void SurModification(const TypeParametresCas& AParametres, TObject*) override {
        Appels.push_back("Modification " +
                         plateforme::EnUtf8(AParametres.ParamAuthCas.AttributLogin));
    }
    // An empty Refus means acceptance. The text is copied out in both cases, so the result alone
    // tells whether the settings were accepted.
    bool Verifier(String& AMessage) override {
        Appels.push_back("Verifier");
        AMessage = Refus;
        return Refus.empty();
    }
    String Saisie;
    String Refus;
    std::vector<std::string> Appels;
};

KT_DEFINIR_CLASSE(TGestionEssai, TObjetInterfacable, IGestionFrameConfigClientCas)

class FicheConfigClient : public essais::IdentificationEssai {
protected:
    // The frame is created with the dialog as its owner, so a test frees the dialog alone and the
    // frame goes with it.
    TFicheAS_ConfigClientSaml* Saml() {
        auto* fiche = Creer<TFicheAS_ConfigClientSaml>(principale_);
        fiche->SetFrame(Creer<TFrameASConfigClientSaml>(fiche));
        return fiche;
    }
};

TEST_F(FicheConfigClient, BoutonsEtTaille) {
    TFicheAS_ConfigClientSaml* fiche = Saml();
    EXPECT_EQ(u"Identification des utilisateurs", fiche->Caption());
    EXPECT_EQ(u"Valider", fiche->btnValider->Caption());
    EXPECT_EQ(u"Annuler", fiche->btnAnnuler->Caption());
    EXPECT_TRUE(fiche->btnAnnuler->Cancel());
    EXPECT_EQ(mrCancel, fiche->btnAnnuler->ModalResult());
    // "Valider" carries no modal result of its own, unlike "Annuler": closing is decided when its
    // click is handled, which leaves room for a manager's refusal.
    EXPECT_EQ(mrNone, fiche->btnValider->ModalResult());
    EXPECT_EQ(fiche->PanelBoutons, fiche->btnValider->Parent());
    EXPECT_EQ(static_cast<TComponent*>(fiche), fiche->Frame()->Owner());
    // The frame's designed size plus the margins and the buttons' panel.
    EXPECT_EQ(460, fiche->Frame()->Width());
    EXPECT_EQ(60, fiche->Frame()->Height());
    EXPECT_EQ(460 + fiche->Padding()->Left() + fiche->Padding()->Right(), fiche->ClientWidth());
    // The height adds the buttons' panel to the frame's 60 and the vertical padding, whereas the
    // width above is the frame's 460 and the horizontal padding alone.
    EXPECT_EQ(60 + fiche->Padding()->Top() + fiche->Padding()->Bottom() +
                  fiche->PanelBoutons->Height(),
              fiche->ClientHeight());
    EXPECT_EQ(alClient, fiche->Frame()->Align());
    fiche->Free();
}

// SAML and a CAS manager that accepts: "Valider" closes with mrOk; a refusal shows the
// manager's message without a title and keeps the dialog open.
TEST_F(FicheConfigClient, Validation) {
    TFicheAS_ConfigClientSaml* saml = Saml();
    EXPECT_EQ(mrOk, essais::MontrerModale(*app_, *saml, [saml] { saml->btnValider->Click(); }));
    // The same dialog is shown a second time, so the mrOk of the first showing must not linger in
    // the result.
    EXPECT_EQ(mrCancel, essais::MontrerModale(*app_, *saml, [saml] { saml->btnAnnuler->Click(); }));
    saml->Free();

    auto* cas = Creer<TFicheAS_ConfigClientCas>(principale_);
    // This reference keeps the manager alive once the dialog is freed, so that its count can be
    // read at the end: it must have come back to 1, the test's own.
    Ref<TGestionEssai> gestion(Creer<TGestionEssai>());
    cas->SetFrame(Creer<TFrame>(cas), gestion);
    gestion->Refus = u"Le nom de l'attribut est vide.";
    // The click is made without showing the dialog: a refusal has no modal loop to end, and the
    // modal result left at mrNone is what would keep it open.
    cas->btnValider->Click();
    EXPECT_EQ(mrNone, cas->ModalResult());
    ASSERT_EQ(1u, (*boites_)->Boites.size());
    EXPECT_EQ(u"Le nom de l'attribut est vide.", (*boites_)->Boites[0].Texte);
    EXPECT_EQ(u"", (*boites_)->Boites[0].Titre);
    gestion->Refus.clear();
    EXPECT_EQ(mrOk, essais::MontrerModale(*app_, *cas, [cas] { cas->btnValider->Click(); }));
    EXPECT_EQ(1u, (*boites_)->Boites.size());
    // One check for each click, and nothing else: validating neither reads nor writes the settings
    // through the manager. The box count still at 1 shows that the accepted click added no
    // message.
    EXPECT_EQ((std::vector<std::string>{"Verifier", "Verifier"}), gestion->Appels);
    cas->Free();
    // The dialog let its manager go.
    EXPECT_EQ(1, gestion->RefCount());
}

// Loading writes through the manager before any change notice; the notices and the reading
// start from the settings loaded.
TEST_F(FicheConfigClient, CasParSonGestionnaire) {
    auto* cas = Creer<TFicheAS_ConfigClientCas>(principale_);
    Ref<TGestionEssai> gestion(Creer<TGestionEssai>());
    cas->SetFrame(Creer<TFrame>(cas), gestion);
    TypeParametresCas p;
    p.Nom = u"Cas académique";
    p.ParamAuthCas.AttributLogin = u"uid";
    cas->Charger(p);
    // Charger writes "uid" into the manager, which stores it in Saisie; the reading that follows
    // therefore gives "uid" back, and the notice carries it. With the notice sent before the
    // writing, it would carry the manager's former, empty content.
    EXPECT_EQ((std::vector<std::string>{"Ecrire", "Lire", "Modification uid"}), gestion->Appels);
    gestion->Appels.clear();
    // Changing Saisie stands for the user typing in the frame. The notice must read the frame
    // again and carry "mail", not the "uid" loaded earlier, while the name, which the manager does
    // not hold, comes from the loaded settings.
    gestion->Saisie = u"mail";
    cas->SurModification(nullptr);
    const TypeParametresCas lu = cas->Lire();
    EXPECT_EQ((std::vector<std::string>{"Lire", "Modification mail", "Lire"}), gestion->Appels);
    EXPECT_EQ(u"mail", lu.ParamAuthCas.AttributLogin);
    EXPECT_EQ(u"Cas académique", lu.Nom);
    cas->Free();
}

// The identifier's claim: loaded (the last of equal URIs shown), unknown, chosen among the
// claims only, or left when the picker closes.
TEST_F(FicheConfigClient, IdentifiantUniqueSaml) {
    TFicheAS_ConfigClientSaml* fiche = Saml();
    TFrameASConfigClientSaml* frame = fiche->Frame();
    EXPECT_EQ(u"Identifiant unique", frame->lblIdentifiantUnique->Caption());
    // Identifiant is the address loaded, Texte what the field then displays and Lu the address
    // read back. An address found in no claim is not kept: "urn:autre" is read back as empty, just
    // like no address.
    struct Cas {
        const char16_t* Identifiant;
        const char16_t* Texte;
        const char16_t* Lu;
    };
    const Cas cas[] = {
        {u"urn:id", u"Identifiant (copie)", u"urn:id"},
        {u"urn:nom", u"Nom", u"urn:nom"},
        {u"urn:autre", u"Ne pas lire cet attribut", u""},
        {u"", u"Ne pas lire cet attribut", u""},
    };
    for (const Cas& c : cas) {
        frame->Charger(kClaims, c.Identifiant);
        EXPECT_EQ(c.Texte, frame->edtClaimIdentifiantUnique->Text());
        EXPECT_EQ(c.Lu, frame->GetIdentifiantUnique());
        // The hint is on exactly when an identifier can be read back, so the fallback text is
        // displayed without one.
        EXPECT_EQ(String(c.Lu).empty(), !frame->edtClaimIdentifiantUnique->ShowHint());
    }

    frame->Charger(kClaims, u"urn:nom");
    essais::TChoixVu vu = Choisir(0, [&] { frame->btnIdentifiantUnique->Click(); });
    ASSERT_TRUE(vu.Vu);
    EXPECT_EQ(u"Choix de la revendication pour l'attribut : Identifiant unique", vu.Titre);
    EXPECT_EQ((std::vector<String>{u"Adresse mél", u"Identifiant", u"Identifiant (copie)", u"Nom"}),
              vu.Libelles);
    // The hints carry the addresses, with urn:id on two lines: the picker lists the duplicates
    // separately, although loading by address can display only one of them.
    EXPECT_EQ((std::vector<String>{u"urn:mail", u"urn:id", u"urn:id", u"urn:nom"}), vu.Hints);
    EXPECT_EQ(std::vector<int32_t>{3}, vu.Defaut);
    EXPECT_EQ(u"urn:mail", frame->GetIdentifiantUnique());
    EXPECT_EQ(u"Adresse mél", frame->edtClaimIdentifiantUnique->Text());
    EXPECT_TRUE(frame->edtClaimIdentifiantUnique->ShowHint());
    vu = Choisir(-1, [&] { frame->btnIdentifiantUnique->Click(); });
    EXPECT_TRUE(vu.Vu);
    EXPECT_EQ(u"urn:mail", frame->GetIdentifiantUnique());

    // With no claims the picker has no line to offer, and "urn:id" matches nothing: the identifier
    // reads as empty before and after the picker is closed.
    frame->Charger({}, u"urn:id");
    vu = Choisir(-1, [&] { frame->btnIdentifiantUnique->Click(); });
    EXPECT_TRUE(vu.Libelles.empty());
    EXPECT_EQ(u"", frame->GetIdentifiantUnique());
    fiche->Free();
}

TEST_F(FicheConfigClient, Capture) {
    TFicheAS_ConfigClientSaml* fiche = Saml();
    fiche->Frame()->Charger(kClaims, u"urn:id");
    fiche->Show();
    // Nothing is compared here: the test shows the loaded frame and takes its picture.
    essais::CapturerEcran("saml");
    fiche->Free();
}

} // namespace
