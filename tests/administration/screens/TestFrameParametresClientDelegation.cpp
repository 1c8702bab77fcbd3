// What every delegation editing window shares, on a small window derived from the shared one:
// the buttons, the help buttons, the direct-login block (loading without events, neither
// option on, greyed options keeping their states, the server's address), the service
// address's check at closing against the certificate, and the layout in both modes.

#include "administration/screens/FrameParametresClientDelegation.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/crypto/Certificats.h"
#include "platform/crypto/CryptoApi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/RessourcesFiches.h"
#include "tests/administration/screens/EssaisFenetresDelegation.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/Outils.h"
#include "windows/Certificat.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace FrameParametresClientDelegation;

using essais::TFichesAideNotees;

// A delegation's provider as far as every window uses it: its name.
class TFournisseurEssai : public TObjetInterfacable,
                          public virtual IFournisseurInformationDelegation {
    KT_CLASSE(TFournisseurEssai, TObjetInterfacable)
public:
    TFournisseurEssai() : TObjetInterfacable(true) {}
    TGUID GetIdParametres() override { return TGUID{}; }
    // Gives the window the name it shows at opening. SetNom is the way back, so a test reads the
    // saved name from this object once the window has closed.
    String GetNom() override { return Nom; }
    void SetNom(const String& ANom) override {
        Nom = ANom;
        ++NomsEcrits;
    }
    TypeModesDeLogin GetModesDeLogin() override { return {}; }
    TypeOrdinauxEspaces GetEspaces() override { return {}; }
    TypeModesDeLogin GetModesDeLoginFixes() override { return {}; }
    TypeOrdinauxEspaces GetEspacesFixes() override { return {}; }
    TypeDelegationAuthentification GetProtocole() override { return daSAML; }
    bool GetGereEntityIdForce() override { return false; }
    void VerifierCertificat(const Ref<ICertificat>&) override {}
    // Returns no window because the tests build theirs directly through Creer, without asking the
    // provider for one.
    std::unique_ptr<TKtSkinForm> CreerFrameConfiguration() override { return nullptr; }
    String Nom = u"Fédération";
    // Counts the calls of SetNom. Comparing Nom alone would miss a cancelled window that wrote the
    // same text back; a count of 0 shows that nothing was written at all.
    int32_t NomsEcrits = 0;
};

// A window of the SAML kind: the name, the identity provider's address with its help, the
// direct-login block, the service address and the metadata's help. Its provider is a record
// it reads from and writes to.
class TFenetreDelegationEssai : public TFrameParametresClientDelegation {
    KT_CLASSE(TFenetreDelegationEssai, TFrameParametresClientDelegation)
public:
    TFenetreDelegationEssai(IFournisseurInformationDelegation* AFournisseur,
                            IMonsieurFiche* AFiches, bool AModeServeurHttp,
                            const TypeTableauContexteAide& AFichesAide)
        : TFrameParametresClientDelegation(daSAML, AFournisseur, AFiches, AModeServeurHttp,
                                           AFichesAide) {
        // The application name goes into the direct-login caption, so the tests pass the same text
        // to CaptionLoginDirect when they compute the caption they expect.
        SetNomApplication(u"Vellary.net");
    }

    // These four pointers stay null until RessourceFenetreDelegationEssai has built the controls.
    // They only refer to the controls, and the tests must not delete them.
    TKtSkinPanel* PanelServeurIdp = nullptr;
    TKtLabel* LabelServeurIdp = nullptr;
    TKtSkinPanel* PanelMetadata = nullptr;
    TKtLabel* LabelMetadata = nullptr;

    // What LireParametres hands to the window. Ouvrir fills it after construction and before
    // Initialiser, so the loaded controls show these values and not the defaults of the record.
    TypeParametresCommunsDelegation Fournis;
    // Keeps each record written, in order, so that a test can require exactly one write after
    // validating and none after cancelling. A single field would hide a second write.
    std::vector<TypeParametresCommunsDelegation> Ecrits;
    // Raised by the click handlers of both options. Loading must leave it at 0, which is how a
    // test sees that setting the options fired no click event.
    int32_t ClicsOptions = 0;

protected:
    TypeParametresCommunsDelegation LireParametres() override { return Fournis; }
    void EcrireParametres(const TypeParametresCommunsDelegation& AParametres) override {
        Ecrits.push_back(AParametres);
    }
    // The protocol's own rule, for the test: the stored address under the public one.
    String UrlServiceCalculee(const String& AUrlDeService) override {
        return UrlPublique() + u" | " + AUrlDeService;
    }
    std::vector<TWinControl*> PanneauxAjustables() override {
        // Starts from the shared window's list so that its own panels stay in it, then adds the
        // two panels that only this derived window knows. Returning just these two would drop the
        // shared ones.
        std::vector<TWinControl*> r = TFrameParametresClientDelegation::PanneauxAjustables();
        r.push_back(PanelServeurIdp);
        r.push_back(PanelMetadata);
        return r;
    }
};

KT_DEFINIR_CLASSE(TFournisseurEssai, TObjetInterfacable, IFournisseurInformationDelegation)
KT_DEFINIR_CLASSE(TFenetreDelegationEssai, TFrameParametresClientDelegation)

TKtSkinPanel* LigneAvecAide(TFenetreDelegationEssai& F, const Char* APanneau, const Char* ALibelle,
                            TKtLabel*& ALabel, TKtFlatBoutonImage*& ABouton, const Char* ANomBouton,
                            const Char* ATexte) {
    // Builds one top-aligned row: a button 24 wide docked right in a panel 24 high, and the label
    // filling what is left. The panel is returned, while the label and the button come back
    // through the reference parameters. For the button the callers pass a field inherited from the
    // shared window, which is how that window reaches it for its help handling.
    auto* p = plateforme::EnfantFiche<TKtSkinPanel>(F, &F, APanneau, alTop);
    p->SetHeight(24);
    ABouton = plateforme::EnfantFiche<TKtFlatBoutonImage>(F, p, ANomBouton, alRight);
    ABouton->SetWidth(24);
    ALabel = plateforme::EnfantFiche<TKtLabel>(F, p, ALibelle, alClient);
    ALabel->SetCaption(ATexte);
    ALabel->SetLayout(tlCenter);
    return p;
}

// Builds the window from top to bottom: name, identity provider, direct-login block, service
// address, metadata. Disposition lists the panels in this same order and expects each to start
// where the previous one ends, so a row moved or added here must be moved or added there too.
void RessourceFenetreDelegationEssai(TFenetreDelegationEssai& F) {
    F.CreerSaisieNomDelegation(&F);
    F.LabelNomDelegation->SetCaption(u"Nom de la délégation");
    F.PanelServeurIdp = LigneAvecAide(F, u"PanelServeurIdp", u"LabelServeurIdp", F.LabelServeurIdp,
                                      F.BtnAideUrlServeurSaml, u"BtnAideUrlServeurSaml",
                                      u"Adresse du serveur Saml");
    F.CreerBlocLoginDirect(&F, u"EditUrlLoginDirect");
    F.rbPasDeReponse->SetCaption(u"Seulement si le serveur Saml ne répond pas");
    // Both handlers are in place before Ouvrir calls Initialiser, so a click event fired while
    // loading would be counted. They capture the window by reference, which holds because the
    // options belong to that same window.
    F.rbToutLeTemps->OnClick = [&F](TObject*) { ++F.ClicsOptions; };
    F.rbPasDeReponse->OnClick = [&F](TObject*) { ++F.ClicsOptions; };
    F.CreerSaisieUrlService(&F);
    F.LabelUrlService->SetCaption(u"URL de service");
    F.PanelMetadata = LigneAvecAide(F, u"PanelMetadata", u"LabelMetadata", F.LabelMetadata,
                                    F.BtnAideTelechargerMetadata, u"BtnAideTelechargerMetadata",
                                    u"Télécharger les métadonnées");
}

// Ties the builder to the class. The controls exist as soon as Creer returns, which BoutonsAide
// relies on when it reads a button of a window that was never initialised.
KT_RESSOURCE_FICHE(TFenetreDelegationEssai, RessourceFenetreDelegationEssai)

TypeParametresCommunsDelegation Parametres(bool ALoginDirect, bool AToutLeTemps, bool APasDeReponse,
                                           const char16_t* AUrl = u"") {
    // The flags are direct login, then "all the time", then "only without an answer". They are
    // copied unchecked, so a record with neither option on can be built, and ChargementLoginDirect
    // needs one.
    TypeParametresCommunsDelegation p;
    p.LoginDirect = ALoginDirect;
    p.DirectToutLeTemps = AToutLeTemps;
    p.DirectPasDeReponse = APasDeReponse;
    p.UrlDeService = AUrl;
    return p;
}

// Reads a certificate kept with the sources and attaches no private key to it, unlike
// CertificatServeurLocalhost. With it even an https address brings up the question at closing.
Ref<ICertificat> CertificatEssai() {
    const std::string pem = essais::LireFichier(
        essais::CheminSourceEssai("administration/delegations/donnees/signature.pem"));
    return Certificat::CreerCertificat(plateforme::ContexteDepuisPem(pem), false);
}

// A server certificate for localhost with its key, under a root that the test's machine
// trusts, made with the openssl command line.
Ref<ICertificat> CertificatServeurLocalhost() {
    // Runs one command in the test's own folder. A failure is thrown because GoogleTest's ASSERT
    // macros need a function returning void, and this code serves one that returns a certificate.
    auto executer = [](const std::string& ACommande) {
        const ::testing::AssertionResult r =
            essais::ExecuterDans(essais::DossierEssai(), ACommande);
        if (!r) throw std::runtime_error(r.message());
    };
    // Shared by the root and the server request. With -nodes the key files are written
    // unencrypted, so they can be read back without a passphrase.
    const std::string cle = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
    executer("openssl req -x509 " + cle +
             " -keyout racine.key -out racine.pem -days 30 -subj '/CN=Racine Essai'");
    // The doubled backslashes leave \n for the shell's printf, which turns it into line breaks in
    // the extension file. That file names localhost and the server usage, and is passed at signing
    // because "x509 -req" does not copy extensions from the request by default. The commands are
    // chained with &&, so the first failure stops the rest and reaches executer.
    executer("printf 'subjectAltName=DNS:localhost\\nextendedKeyUsage=serverAuth\\n' > "
             "serveur.ext && openssl req " +
             cle +
             " -keyout serveur.key -out serveur.csr -subj '/CN=localhost' && openssl x509 -req "
             "-in serveur.csr -CA racine.pem -CAkey racine.key -CAcreateserial -out serveur.pem "
             "-days 30 -extfile serveur.ext");
    const std::string dossier = essais::DossierEssai() + "/";
    // The server certificate is signed by this root. Without the root in the system store its
    // chain would end at an unknown issuer, and the https address would not pass the check at
    // closing.
    Certificat::OuvrirMagasinSysteme(u"ROOT", true)
        ->Ajouter(
            Certificat::CreerCertificat(
                plateforme::ContexteDepuisPem(essais::LireFichier(dossier + "racine.pem")), false),
            u"");
    plateforme::PCCERT_CONTEXT c =
        plateforme::ContexteDepuisPem(essais::LireFichier(dossier + "serveur.pem"));
    // The null test comes first so that no key is attached to a context that failed to load. The
    // key is joined before the certificate object is made, since the check at closing wants a
    // certificate with its private key.
    if (!c || !plateforme::AssocierClePriveePem(c, essais::LireFichier(dossier + "serveur.key")))
        throw std::runtime_error("certificat serveur");
    return Certificat::CreerCertificat(c, false);
}

class FenetreParametresDelegation : public essais::FenetreDelegationEssai {
protected:
    // The window goes first because it was built with the help service and the application held by
    // the base fixture, which the base's TearDown may release.
    void TearDown() override {
        f_.reset();
        essais::FenetreDelegationEssai::TearDown();
    }

    TFenetreDelegationEssai* Ouvrir(const TypeParametresCommunsDelegation& AParametres,
                                    bool AModeServeurHttp = false,
                                    const Ref<ICertificat>& ACertificat = nullptr,
                                    const String& AUrlPublique = u"https://h.essai/hp",
                                    const TypeTableauContexteAide& AFichesAide = {}) {
        // Each call makes a new provider, so the name and the write count start afresh. A test
        // that opens several windows must read fournisseur_ before the next call.
        fournisseur_ = Creer<TFournisseurEssai>();
        // The new window is fully built before reset frees the previous one, so both exist for a
        // moment, and pointers to the old window or its controls are dead afterwards.
        f_.reset(Creer<TFenetreDelegationEssai>(fournisseur_.Get(), fiches_.Get(), AModeServeurHttp,
                                                AFichesAide));
        f_->Fournis = AParametres;
        f_->Initialiser(u"Délégation Saml", ACertificat, AUrlPublique);
        // The pointer is lent: f_ keeps the window and frees it at the next Ouvrir or in TearDown.
        return f_.get();
    }

    // Plays the gestures in turn while the window runs modally, and answers true when it closed
    // validated. A gesture whose click on OK is refused leaves the window open for the next one,
    // so a sequence has to end with a click that really closes it.
    bool Executer(std::vector<std::function<void()>> AGestes) {
        return essais::ExecuterAvecGestes(*app_, *f_, AGestes);
    }

    // Tries a validated closing without playing any gesture: true when the check lets the window
    // close, false when it holds it open. It can be called several times on the same window, with
    // the address changed in between.
    bool FermetureValidee() { return essais::FermetureValidee(*f_); }

    Ref<TFournisseurEssai> fournisseur_;
    std::unique_ptr<TFenetreDelegationEssai> f_;
};

TEST_F(FenetreParametresDelegation, ConstructionEtBoutons) {
    Ouvrir(Parametres(false, true, false));
    EXPECT_EQ(u"Délégation Saml", f_->Caption());
    EXPECT_EQ(u"&Valider", f_->BtnOK->Caption());
    EXPECT_EQ(mrOk, f_->BtnOK->ModalResult());
    EXPECT_EQ(u"&Annuler", f_->BtnCancel->Caption());
    EXPECT_EQ(mrCancel, f_->BtnCancel->ModalResult());
    // This text is the provider's initial Nom, so the name edit is filled from the provider and
    // not from the parameters record.
    EXPECT_EQ(u"Fédération", f_->EditNomDelegation->Text());
    Ref<IFrameASParametresDelegation> contrat;
    EXPECT_TRUE(Supports(static_cast<TKtSkinForm*>(f_.get()), contrat));
    // Comparing the two pointers shows that the contract obtained is this very window and not some
    // other object answering for it.
    EXPECT_EQ(static_cast<IFrameASParametresDelegation*>(f_.get()), contrat.Get());
}

// The reference form owns the window; freed by its caller, the window leaves its owner.
TEST_F(FenetreParametresDelegation, FormeDeReferenceProprietaire) {
    struct TFormePrincipale : TForm {
        // CreateNew builds the form without looking for a form resource, as this local class has
        // none.
        explicit TFormePrincipale(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
    };
    TFormePrincipale* principale = nullptr;
    app_->CreateForm(principale);
    // The form has to be there before Ouvrir, as the window under test takes its owner while it is
    // being created.
    principale->Show();
    Ouvrir(Parametres(false, true, false));
    EXPECT_EQ(static_cast<TComponent*>(principale), f_->Owner());
    // Counted with the window already among the components, so one less is expected once it is
    // freed, whatever else the form owns.
    const int32_t composants = principale->ComponentCount();
    f_.reset();
    EXPECT_EQ(composants - 1, principale->ComponentCount());
    // Deleted after f_ is reset. A form frees the components it owns, so the other order would
    // leave f_ pointing at a window already destroyed, to be freed a second time.
    delete principale;
}

// Each bound button shows only with a help name, with the help glyph and no colour of its
// own; a click shows its place's sheet.
TEST_F(FenetreParametresDelegation, BoutonsAide) {
    // Help names go by position: direct login, identity provider's address, public address,
    // metadata. Here the first and last are empty, so the two buttons in those places must stay
    // hidden.
    Ouvrir(Parametres(false, true, false), false, nullptr, u"https://h.essai/hp",
           {u"", u"MFicheUrlServeurSaml", u"MFicheUrlPublique", u""});
    struct Cas {
        TKtFlatBoutonImage* Bouton;
        bool Visible;
        const char16_t* Fiche;
    };
    const Cas cas[] = {
        {f_->BtnAideLoginDirect, false, nullptr},
        {f_->BtnAideUrlServeurSaml, true, u"MFicheUrlServeurSaml"},
        {f_->BtnAideUrlPublique, true, u"MFicheUrlPublique"},
        {f_->BtnAideTelechargerMetadata, false, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Bouton->Name()));
        EXPECT_EQ(c.Visible, c.Bouton->Visible());
        EXPECT_EQ(0xF128u, static_cast<uint32_t>(c.Bouton->InfoChar().FCodeChar));
        EXPECT_EQ(clNone, c.Bouton->InfoChar().FontColor);
        // Emptied on each turn, so the comparison below sees the sheets of this click alone.
        fiches_->Montrees.clear();
        // Click is called on the hidden buttons too. Hiding does not stop a call made from code,
        // so an empty name must by itself show no sheet.
        c.Bouton->Click();
        EXPECT_EQ(c.Fiche ? std::vector<String>{c.Fiche} : std::vector<String>{},
                  fiches_->Montrees);
    }
    // Without the help-sheet service a click does nothing.
    f_.reset(Creer<TFenetreDelegationEssai>(nullptr, nullptr, false,
                                            TypeTableauContexteAide{u"A", u"B", u"C", u"D"}));
    // All four names are given, so the button shows even though nothing can display its sheet.
    // Initialiser was not called, so visibility is already settled at construction; the provider
    // is null here as well.
    EXPECT_TRUE(f_->BtnAideLoginDirect->Visible());
    f_->BtnAideLoginDirect->Click();
}

// Loading sets the three controls without their click events; the same state of both
// options (neither on) checks "Tout le temps"; the options follow the check box.
TEST_F(FenetreParametresDelegation, ChargementLoginDirect) {
    struct Cas {
        bool LoginDirect, ToutLeTemps, PasDeReponse;
        bool AttenduToutLeTemps, AttenduPasDeReponse;
    };
    // The first two rows have neither option on and expect "all the time" checked, with direct
    // login on and then off. The last row has direct login off with the second option on: that
    // option must stay checked although it is greyed.
    const Cas cas[] = {
        {true, false, false, true, false}, {false, false, false, true, false},
        {true, true, false, true, false},  {true, false, true, false, true},
        {false, false, true, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.LoginDirect << c.ToutLeTemps << c.PasDeReponse);
        Ouvrir(Parametres(c.LoginDirect, c.ToutLeTemps, c.PasDeReponse));
        EXPECT_EQ(0, f_->ClicsOptions);
        EXPECT_EQ(c.LoginDirect, f_->chkLoginDirect->Checked());
        EXPECT_EQ(c.AttenduToutLeTemps, f_->rbToutLeTemps->Checked());
        EXPECT_EQ(c.AttenduPasDeReponse, f_->rbPasDeReponse->Checked());
        // Whether the options are enabled depends on the check box alone and not on which option
        // is chosen.
        EXPECT_EQ(c.LoginDirect, f_->rbToutLeTemps->Enabled());
        EXPECT_EQ(c.LoginDirect, f_->rbPasDeReponse->Enabled());
        // Saved as shown: neither on comes back as "Tout le temps".
        const TypeParametresCommunsDelegation s = f_->ParametresSaisis();
        EXPECT_EQ(c.LoginDirect, s.LoginDirect);
        EXPECT_EQ(c.AttenduToutLeTemps, s.DirectToutLeTemps);
        EXPECT_EQ(c.AttenduPasDeReponse, s.DirectPasDeReponse);
    }
}

// Unchecking greys both options and keeps their states, which saving writes.
TEST_F(FenetreParametresDelegation, DecocherGriseSansChangerLesOptions) {
    // Starts from the second option, not from the one checked by default. A window that reset the
    // options on unchecking would fall back to "all the time", and the test would notice.
    Ouvrir(Parametres(true, false, true, u"https://sp.essai/acs"));
    const bool valide = Executer({[&] {
        // The expectations sit inside the gesture so that they are checked while the window is
        // still open, before validating saves anything.
        f_->chkLoginDirect->SetChecked(false);
        EXPECT_FALSE(f_->rbToutLeTemps->Enabled());
        EXPECT_FALSE(f_->rbPasDeReponse->Enabled());
        EXPECT_TRUE(f_->rbPasDeReponse->Checked());
        f_->EditNomDelegation->SetText(u"Autre nom");
        f_->BtnOK->Click();
    }});
    ASSERT_TRUE(valide);
    // A fatal check, because the next line takes element 0 and an empty list would be read out of
    // bounds.
    ASSERT_EQ(1u, f_->Ecrits.size());
    const TypeParametresCommunsDelegation& e = f_->Ecrits[0];
    // Saving takes two paths: the name goes to the provider through SetNom, the rest to the record
    // through EcrireParametres. Both have to be checked.
    EXPECT_EQ(u"Autre nom", fournisseur_->Nom);
    EXPECT_FALSE(e.LoginDirect);
    EXPECT_FALSE(e.DirectToutLeTemps);
    EXPECT_TRUE(e.DirectPasDeReponse);
    EXPECT_EQ(u"https://sp.essai/acs", e.UrlDeService);
    // Checked again, the options come back as they were.
    f_->chkLoginDirect->SetChecked(true);
    // The window object outlives its modal run, since f_ still holds it, so its controls can be
    // used after closing.
    EXPECT_TRUE(f_->rbToutLeTemps->Enabled());
    EXPECT_TRUE(f_->rbPasDeReponse->Checked());
}

TEST_F(FenetreParametresDelegation, CaptionsLoginDirect) {
    struct Cas {
        TypeDelegationAuthentification Protocole;
        bool Mode;
        const char16_t* Attendu;
    };
    // In server mode the captions end with a colon because the address edit follows them. The CAS
    // caption writes VELLARY.net whatever name is passed, and two cases expect an empty caption:
    // CAS outside server mode, and EduConnect.
    const Cas cas[] = {
        {daSAML, true,
         u"Autoriser l'authentification directe par Vellary.net (sans interroger le serveur "
         u"Saml) à l'URL :"},
        {daSAML, false,
         u"Autoriser l'authentification par le Vellary.net, sans interroger le serveur Saml"},
        {daWsFed, true,
         u"Autoriser l'authentification directe par Vellary.net (sans interroger le serveur "
         u"Ws-Federation) à l'URL :"},
        {daWsFed, false,
         u"Autoriser l'authentification par le Vellary.net, sans interroger le "
         u"serveur Ws-Federation"},
        {daOidc, true,
         u"Autoriser l'authentification directe par Vellary.net (sans interroger le serveur "
         u"OpenID Connect) à l'URL :"},
        {daOidc, false,
         u"Autoriser l'authentification par le Vellary.net, sans interroger le "
         u"serveur OpenID Connect"},
        {daCAS, true,
         u"Autoriser l'authentification directe par VELLARY.net. URL à communiquer aux "
         u"utilisateurs de VELLARY pour une connexion directe :"},
        {daCAS, false, u""},
        {daEduConnect, true, u""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, CaptionLoginDirect(c.Protocole, c.Mode, u"Vellary.net"))
            << int(c.Protocole) << c.Mode;
}

// In the HTTP server's mode: the server's caption, the options hidden, the read-only
// direct-login address from the public one (one slash whether or not it ends with one), the
// computed service address read-only, no closing check, the stored address saved.
TEST_F(FenetreParametresDelegation, ModeServeurHttp) {
    for (const char16_t* publique : {u"https://h.essai/hp", u"https://h.essai/hp/"}) {
        SCOPED_TRACE(plateforme::EnUtf8(publique));
        // The stored address is one that the closing check refuses in the other mode. Closing
        // without a box therefore shows that the check was skipped, and not that the address
        // passed it.
        Ouvrir(Parametres(true, false, true, u"ftp://stocke"), true, CertificatEssai(), publique);
        EXPECT_EQ(CaptionLoginDirect(daSAML, true, u"Vellary.net"), f_->chkLoginDirect->Caption());
        EXPECT_FALSE(f_->rbToutLeTemps->Visible());
        EXPECT_FALSE(f_->rbPasDeReponse->Visible());
        EXPECT_TRUE(f_->EditUrlLoginDirect->Visible());
        EXPECT_TRUE(f_->EditUrlLoginDirect->ReadOnly());
        // Both public addresses lead to this one text: the missing slash is added, the existing
        // one is not doubled.
        EXPECT_EQ(u"https://h.essai/hp/?login=true", f_->EditUrlLoginDirect->Text());
        EXPECT_TRUE(f_->EditUrlService->ReadOnly());
        // The computed address receives the public one exactly as given, with its final slash if
        // it has one. Only the direct-login address evens that out.
        EXPECT_EQ(String(publique) + u" | ftp://stocke", f_->EditUrlService->Text());
        EXPECT_TRUE(FermetureValidee());
        EXPECT_TRUE((*boites_)->Boites.empty());
        // The edit shows the computed address, yet the stored one must be saved. Saving the
        // displayed text would feed a computed address into the next computation.
        EXPECT_EQ(u"ftp://stocke", f_->ParametresSaisis().UrlDeService);
        EXPECT_FALSE(f_->CertificatAbandonne());
    }
    // Outside it: the client's caption, the options shown, the address edit hidden.
    Ouvrir(Parametres(true, false, true, u"https://sp.essai/acs"));
    EXPECT_EQ(CaptionLoginDirect(daSAML, false, u"Vellary.net"), f_->chkLoginDirect->Caption());
    EXPECT_TRUE(f_->rbToutLeTemps->Visible());
    EXPECT_FALSE(f_->EditUrlLoginDirect->Visible());
    EXPECT_FALSE(f_->EditUrlService->ReadOnly());
    EXPECT_EQ(u"https://sp.essai/acs", f_->EditUrlService->Text());
}

// The check of an editable service address when the window closes validated.
TEST_F(FenetreParametresDelegation, VerificationUrlServiceALaFermeture) {
    const String invalide = u"Elle doit impérativement commencer par \"https://\" ou \"http://\"";
    const String question = u"L'url de service a été modifiée. Le certificat actuellement "
                            u"sélectionné ne pourra pas être utilisé.\r\n\r\nSouhaitez-vous "
                            u"continuer?";
    // Reponse is what the recorded message box answers, 6 for Yes and 7 for No. Textes and Titres
    // list the boxes expected, in order, and TexteApres is what the address edit holds afterwards.
    struct Cas {
        const char16_t* Url;
        bool AvecCertificat;
        int32_t Reponse;
        bool Ferme;
        std::vector<String> Textes;
        std::vector<String> Titres;
        bool Abandonne;
        const char16_t* TexteApres;
    };
    // Abandonne means that no certificate is held at the end, so it is true in the rows that never
    // had one. In the ftp row with a certificate it is false: the prefix is refused first and the
    // certificate is left alone. The prefix is compared without regard to case, and an empty
    // address closes with no box and keeps the certificate.
    const Cas cas[] = {
        {u"ftp://sp.essai/acs",
         false,
         1,
         false,
         {invalide},
         {u"L'URL saisie n'est pas valide"},
         true,
         u"ftp://sp.essai/acs"},
        {u"ftp://sp.essai/acs",
         true,
         6,
         false,
         {invalide},
         {u"L'URL saisie n'est pas valide"},
         false,
         u"ftp://sp.essai/acs"},
        {u"sp.essai/acs",
         false,
         1,
         false,
         {invalide},
         {u"L'URL saisie n'est pas valide"},
         true,
         u"sp.essai/acs"},
        {u"hTtPs://sp.essai/acs", false, 1, true, {}, {}, true, u"hTtPs://sp.essai/acs"},
        {u"HTTP://sp.essai/acs", false, 1, true, {}, {}, true, u"HTTP://sp.essai/acs"},
        // http cannot carry the certificate: Yes lets it go, No puts the stored address back.
        {u"http://sp.essai/acs", true, 6, true, {question}, {u""}, true, u"http://sp.essai/acs"},
        {u"http://sp.essai/acs",
         true,
         7,
         false,
         {question},
         {u""},
         false,
         u"https://stocke.essai/acs"},
        // https is tested too: this certificate has no private key.
        {u"https://sp.essai/acs",
         true,
         7,
         false,
         {question},
         {u""},
         false,
         u"https://stocke.essai/acs"},
        {u"", true, 6, true, {}, {}, false, u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Url) + (c.AvecCertificat ? " avec" : " sans"));
        Ouvrir(Parametres(false, true, false, u"https://stocke.essai/acs"), false,
               c.AvecCertificat ? CertificatEssai() : nullptr);
        // Typed after loading, so the edit differs from the stored address. This lets the No rows
        // show that the stored one is put back.
        f_->EditUrlService->SetText(c.Url);
        (*boites_)->Boites.clear();
        (*boites_)->Reponse = c.Reponse;
        // Has to come before the other expectations: this call opens the boxes, may let the
        // certificate go and may rewrite the edit, and the lines below read those results.
        EXPECT_EQ(c.Ferme, FermetureValidee());
        EXPECT_EQ(c.Textes, (*boites_)->Textes());
        EXPECT_EQ(c.Titres, (*boites_)->Titres());
        EXPECT_EQ(c.Abandonne, f_->CertificatAbandonne());
        EXPECT_EQ(c.TexteApres, f_->EditUrlService->Text());
    }
}

// A certificate that fits the typed https address passes the test: the window closes and
// keeps it; for another host the question comes.
TEST_F(FenetreParametresDelegation, CertificatQuiConvientALAdresse) {
    const Ref<ICertificat> certificat = CertificatServeurLocalhost();
    Ouvrir(Parametres(false, true, false, u"https://stocke.essai/acs"), false, certificat);
    // The host matches the certificate's alternative name, localhost. With the key attached and
    // the root trusted, nothing is left to object to.
    f_->EditUrlService->SetText(u"https://localhost/acs");
    EXPECT_TRUE(FermetureValidee());
    EXPECT_TRUE((*boites_)->Boites.empty());
    EXPECT_FALSE(f_->CertificatAbandonne());
    // The same object must be held, not merely an equal one.
    EXPECT_EQ(certificat.Get(), f_->Certificat().Get());

    (*boites_)->Reponse = 7;
    // The same window is tried again with a host the certificate does not name, and the box now
    // answers No.
    f_->EditUrlService->SetText(u"https://autre.essai/acs");
    EXPECT_FALSE(FermetureValidee());
    EXPECT_EQ(1u, (*boites_)->Boites.size());
    EXPECT_EQ(u"https://stocke.essai/acs", f_->EditUrlService->Text());
    EXPECT_FALSE(f_->CertificatAbandonne());
}

// Through the modal loop: a refused address keeps the window open and nothing is written;
// cancelling writes nothing, whatever the edit holds; validating without a certificate
// answers that none is held.
TEST_F(FenetreParametresDelegation, ExecuterValiderEtAnnuler) {
    Ouvrir(Parametres(false, true, false, u"https://stocke.essai/acs"));
    // The first gesture's OK is refused, so the second one runs in the same modal session and ends
    // it with Cancel. The run as a whole therefore answers false.
    EXPECT_FALSE(Executer({[&] {
                               f_->EditUrlService->SetText(u"ftp://sp.essai/acs");
                               f_->EditNomDelegation->SetText(u"Autre nom");
                               f_->BtnOK->Click();
                           },
                           [&] {
                               EXPECT_TRUE(f_->Visible());
                               EXPECT_EQ(1u, (*boites_)->Boites.size());
                               // Checked between the refusal and the cancelling, so a write made
                               // by the refused click cannot be blamed on the second one.
                               EXPECT_TRUE(f_->Ecrits.empty());
                               f_->BtnCancel->Click();
                           }}));
    EXPECT_TRUE(f_->Ecrits.empty());
    EXPECT_EQ(0, fournisseur_->NomsEcrits);
    EXPECT_EQ(u"Fédération", fournisseur_->Nom);

    (*boites_)->Boites.clear();
    // The window that was just cancelled is run again. Neither the earlier refusal nor the
    // cancelling may keep it from validating.
    EXPECT_TRUE(Executer({[&] {
        f_->EditUrlService->SetText(u"https://sp.essai/acs");
        f_->BtnOK->Click();
    }}));
    ASSERT_EQ(1u, f_->Ecrits.size());
    EXPECT_EQ(u"https://sp.essai/acs", f_->Ecrits[0].UrlDeService);
    EXPECT_TRUE((*boites_)->Boites.empty());
    EXPECT_TRUE(f_->CertificatAbandonne());

    // The certificate let go at closing: validated, the tab is told.
    Ouvrir(Parametres(false, true, false, u"https://stocke.essai/acs"), false, CertificatEssai());
    (*boites_)->Reponse = 6;
    // The address is plain http and the box answers Yes, so a single click on OK asks the
    // question, lets the certificate go and closes the window.
    EXPECT_TRUE(Executer({[&] {
        f_->EditUrlService->SetText(u"http://sp.essai/acs");
        f_->BtnOK->Click();
    }}));
    EXPECT_TRUE(f_->CertificatAbandonne());
    ASSERT_EQ(1u, f_->Ecrits.size());
    EXPECT_EQ(u"http://sp.essai/acs", f_->Ecrits[0].UrlDeService);
}

// The direct-login block is stacked in its order and the panels and the form fit what they
// show, in both modes.
TEST_F(FenetreParametresDelegation, Disposition) {
    for (const bool mode : {false, true}) {
        SCOPED_TRACE(mode);
        Ouvrir(Parametres(true, true, false, u"https://sp.essai/acs"), mode);
        std::vector<TControl*> visibles;
        for (TControl* c :
             std::initializer_list<TControl*>{f_->PanelLoginDirect, f_->EditUrlLoginDirect,
                                              f_->rbToutLeTemps, f_->rbPasDeReponse})
            if (c->Visible()) visibles.push_back(c);
        // Outside server mode the panel and the two options show, which makes 3; in server mode
        // the panel and the address edit, which makes 2. The loop below would pass on an empty
        // list, hence the fatal check on the count.
        ASSERT_EQ(mode ? 2u : 3u, visibles.size());
        for (size_t i = 1; i < visibles.size(); ++i)
            EXPECT_LT(visibles[i - 1]->Top(), visibles[i]->Top());
        // The block must be exactly as high as its visible content, so the controls hidden in each
        // mode leave no gap.
        EXPECT_EQ(CalculerTailleContenu(f_->PanelBlocLoginDirect, false).cy,
                  f_->PanelBlocLoginDirect->Height());
        EXPECT_EQ(TailleContenuAvecMarges(f_.get(), false).cy, f_->ClientHeight());
        // Nothing overlaps: each top-aligned panel starts where the one above ends.
        const TWinControl* blocs[] = {f_->PanelNomDelegation, f_->PanelServeurIdp,
                                      f_->PanelBlocLoginDirect, f_->PanelUrlService,
                                      f_->PanelMetadata};
        for (size_t i = 1; i < std::size(blocs); ++i)
            EXPECT_EQ(blocs[i - 1]->Top() + blocs[i - 1]->Height(), blocs[i]->Top());
        // Only an upper bound here: space may remain between the last row and the buttons, but the
        // two must not overlap.
        EXPECT_LE(f_->PanelMetadata->Top() + f_->PanelMetadata->Height(), f_->PanelBoutons->Top());
    }
}

// Takes one picture of the window in each mode, with the same parameters and help names, and sets
// no expectation of its own. The third help name is empty, so the public address's button is
// absent from both.
TEST_F(FenetreParametresDelegation, Capture) {
    const TypeTableauContexteAide fiches{u"MFicheLoginDirect", u"MFicheUrlServeurSaml", u"",
                                         u"MFicheMetadata"};
    Ouvrir(Parametres(true, false, true, u"https://sp.essai/acs"), false, nullptr,
           u"https://h.essai/hp", fiches);
    f_->Show();
    essais::CapturerEcran("client");
    // Hidden before Ouvrir replaces it, so the second picture cannot contain the first window.
    f_->Hide();
    Ouvrir(Parametres(true, false, true, u"https://sp.essai/acs"), true, nullptr,
           u"https://h.essai/hp", fiches);
    f_->Show();
    essais::CapturerEcran("serveur");
    f_->Hide();
}

} // namespace
