// The SAML and WS-Federation editing windows against the simulated server: the background
// check of the metadata address and its answers (only the awaited call identifier counts),
// the contact state shown, the address's format, the service address of the HTTP server's
// mode, the download of the server's metadata, and the settings saved and read back.

#include "administration/screens/FrameParametresClientSaml.h"
#include "administration/screens/FrameParametresClientWsFed.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtGaugeInfinie.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/GestionASDelegationsAuthentification.h"
#include "administration/delegations/NotifAS_IntegrationWsFed.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/Type_ParametresDelegations.h"
#include "administration/screens/FicheAS_ConfigClientSaml.h"
#include "administration/screens/FicheAS_ConfigClientWsFed.h"
#include "administration/screens/FrameASConfigClientSaml.h"
#include "administration/screens/FrameASConfigClientWsFed.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "communication/InvocateurMultiple.h"
#include "communication/InvocateurMultipleCS.h"
#include "foundation/declarations/NotifAS_IntegrationSaml.h"
#include "platform/rtl/Guid.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/DialoguesFichiers.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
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
#include <string>
#include <vector>

namespace {

using namespace FrameParametresClientMetadata;

const char* const kIdSaml = "{5A000000-0000-0000-0000-000000000001}";
const char* const kIdWsFed = "{5A000000-0000-0000-0000-000000000002}";

std::string Texte(const String& S) {
    return plateforme::EnUtf8(S);
}

// What the state shows: the red label, the gauge, the login address, and whether validation
// and the claims dialog are open.
struct Affichage {
    bool Erreur;
    bool Jauge;
    bool Login;
    bool Actif;
    bool operator==(const Affichage&) const = default;
};
std::ostream& operator<<(std::ostream& AFlux, const Affichage& A) {
    return AFlux << "{erreur " << A.Erreur << ", jauge " << A.Jauge << ", login " << A.Login
                 << ", actif " << A.Actif << "}";
}

Affichage Lire(TFrameParametresClientMetadata& F) {
    const bool actif = F.BtnOK->Enabled();
    // Everything the state enables goes together.
    EXPECT_EQ(actif, F.btnParametresIdentification->Enabled());
    EXPECT_EQ(actif, F.BtnTelechargerMetadata->Enabled());
    EXPECT_EQ(actif, F.pnlTelechargerMetadata->Enabled());
    return {F.lblErreurContactServeur->Visible(), F.gaugeContactServeur->Visible(),
            F.pnlUrlLogin->Visible(), actif};
}

class FenetresMetadata_ : public essais_ecrans::EcranServeurHttp {
protected:
    void SetUp() override {
        ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
    }
    void TearDown() override {
        fenetre.reset();
        boites.reset();
        EcranServeurHttp::TearDown();
        if (police) RemoveFontMemResourceEx(police);
        police = nullptr;
    }
    // Everything let go, for the next Demarrer.
    void Fermer() {
        fenetre.reset();
        boites.reset();
        if (police) RemoveFontMemResourceEx(police);
        police = nullptr;
        Refermer();
    }

    // The peer with a SAML and a WS-Federation delegation in the contact state given (by
    // default never contacted), then ALignes.
    void Demarrer(std::vector<std::string> ALignes = {},
                  const std::string& AContact = "inconnu -1") {
        std::vector<std::string> l = {
            "delegation protocole wsfed 0,1 - 1 1",
            std::string("delegation ajouter saml\t") + kIdSaml + "\tFédération\t1",
            std::string("delegation ajouter wsfed\t") + kIdWsFed + "\tAcadémie\t1",
            "delegation contactexistantes " + AContact};
        l.insert(l.end(), ALignes.begin(), ALignes.end());
        ASSERT_NO_FATAL_FAILURE(EcranServeurHttp::Demarrer(l));
        // The help glyph's icon font, which the console installs at its start.
        police = InstallerPoliceTessFont();
        gestion = http.Entite->GetObjet<TGestionASDelegationsAuthentification>();
        ASSERT_TRUE(gestion);
        gestion->Actualiser();
        boites = std::make_unique<essais::TEcouteBoites>();
    }

    Ref<IFournisseurInformationDelegation> Fournisseur(TypeDelegationAuthentification AProtocole) {
        return gestion->GetPremierFournisseur(AProtocole);
    }

    // The protocol's window over the peer's delegation; the SAML one through the HTTP
    // server's factory unless another mode is asked.
    TFrameParametresClientMetadata* Ouvrir(TypeDelegationAuthentification AProtocole,
                                           bool AModeServeurHttp = true) {
        fenetre.reset();
        const Ref<IFournisseurInformationDelegation> f = Fournisseur(AProtocole);
        EXPECT_TRUE(f);
        if (!f) return nullptr;
        if (AProtocole == daSAML) {
            Ref<IFournisseurInformationSaml> saml;
            EXPECT_TRUE(Supports(f.Get(), saml));
            if (AModeServeurHttp) {
                std::unique_ptr<TKtSkinForm> cree = f->CreerFrameConfiguration();
                fenetre.reset(dynamic_cast<TFrameParametresClientMetadata*>(cree.get()));
                EXPECT_TRUE(fenetre);
                if (fenetre) cree.release();
            } else {
                fenetre.reset(Creer<TFrameParametresClientSaml>(http.Entite, nullptr, saml.Get(),
                                                                false, TypeTableauContexteAide{}));
            }
        } else {
            Ref<IFournisseurInformationWsFed> wsfed;
            EXPECT_TRUE(Supports(f.Get(), wsfed));
            fenetre.reset(Creer<TFrameParametresClientWsFed>(
                http.Entite, nullptr, wsfed.Get(),
                std::vector<TypeProfilUtilisateur>{puProfesseurs, puEleves},
                std::vector<const TChaineRessource*>{}, AModeServeurHttp,
                TypeTableauContexteAide{u"", u"MFicheUrlServeurAdfs", u"", u""}));
        }
        if (fenetre) fenetre->Initialiser(u"Délégation", nullptr, u"https://h.essai/vellary");
        return fenetre.get();
    }

    // Types the address and leaves the edit.
    void Quitter(const String& AUrl) {
        fenetre->EditUrlServeur->SetText(AUrl);
        fenetre->QuitterUrlMetadata();
    }
    // Until the awaited answer came.
    void AttendreReponse() {
        ASSERT_TRUE(http.Attendre([&] { return fenetre->ServeurContacte() != scs_EnCours; }))
            << Etat("integrationattente") << " " << Etat("integrationverifications");
    }

    // A notification of the protocol's interface, delivered by the server's invoker.
    void Notifier(TypeDelegationAuthentification AProtocole, bool AReussite, const TGUID& AId,
                  TypeStatutContactServeur AEtat) {
        auto* signale = dynamic_cast<TGestionServeurAdministreSignale*>(http.Entite);
        ASSERT_TRUE(signale);
        TGestionnaireInvocateursMultiplesCS* n = signale->GetNotifieurMessagesServeur();
        if (AProtocole == daSAML) {
            const Ref<INotifASIntegrationSaml> i =
                n->GetInvocateur<INotifASIntegrationSaml>()->Invocateur();
            if (AReussite)
                i->SurReussiteVerificationMetadata(AId, u"https://idp.essai/login",
                                                   {{u"urn:uid", u"Identifiant"}}, AEtat);
            else
                i->SurErreurVerificationMetadata(AId, u"refusé", AEtat);
        } else {
            const Ref<INotifASIntegrationWsFed> i =
                n->GetInvocateur<INotifASIntegrationWsFed>()->Invocateur();
            TypeParamAuthWsFed trouve;
            trouve.UrlLogin = u"https://idp.essai/login";
            trouve.Claims = {{u"urn:uid", u"Identifiant"}};
            if (AReussite)
                i->SurReussiteVerificationMetadata(AId, trouve, AEtat);
            else
                i->SurErreurVerificationMetadata(AId, u"refusé", AEtat);
        }
    }

    bool Executer(std::vector<std::function<void()>> AGestes) {
        return essais::ExecuterAvecGestes(*app, *fenetre, AGestes);
    }

    TGestionASDelegationsAuthentification* gestion = nullptr;
    std::unique_ptr<essais::TEcouteBoites> boites;
    std::unique_ptr<TFrameParametresClientMetadata> fenetre;
    void* police = nullptr;
};

const TypeDelegationAuthentification kProtocoles[] = {daSAML, daWsFed};

// The check goes to the server in the background; its success shows the login address and
// opens validation, its failure the red label only (the server's message is not shown).
TEST_F(FenetresMetadata_, VerificationEnArrierePlan) {
    // The answers wait for the test, so that the check shows pending.
    ASSERT_NO_FATAL_FAILURE(Demarrer({"integration differer 1"}));
    for (TypeDelegationAuthentification p : kProtocoles) {
        SCOPED_TRACE(int(p));
        const std::string nom = p == daSAML ? "saml:Fédération" : "wsfed:Académie";
        Commander("integration reussite https://idp.essai/login\turn:uid=Identifiant\turn:nom=Nom");
        ASSERT_TRUE(Ouvrir(p));
        // Never contacted: nothing to validate.
        EXPECT_EQ(scs_Inconnu, fenetre->ServeurContacte());
        EXPECT_EQ((Affichage{false, false, false, false}), Lire(*fenetre));

        Quitter(u"https://idp.essai/metadata");
        EXPECT_EQ(scs_EnCours, fenetre->ServeurContacte());
        EXPECT_EQ((Affichage{false, true, false, false}), Lire(*fenetre));
        EXPECT_TRUE(Etat("integrationverifications").ends_with(nom + ":https://idp.essai/metadata"))
            << Etat("integrationverifications");
        Commander("integration repondre");
        ASSERT_NO_FATAL_FAILURE(AttendreReponse());
        EXPECT_EQ(scs_Contacte, fenetre->ServeurContacte());
        EXPECT_EQ((Affichage{false, false, true, true}), Lire(*fenetre));
        EXPECT_EQ(u"https://idp.essai/login", fenetre->edtUrlLogin->Text());
        EXPECT_TRUE(fenetre->edtUrlLogin->ReadOnly());
        const std::vector<TypeClaim> attendus = {{u"urn:nom", u"Nom"},
                                                 {u"urn:uid", u"Identifiant"}};
        std::vector<TypeClaim> recus =
            p == daSAML ? static_cast<TFrameParametresClientSaml&>(*fenetre).Parametres().Claims
                        : static_cast<TFrameParametresClientWsFed&>(*fenetre)
                              .Parametres()
                              .ParamAuthWsFed.Claims;
        std::sort(recus.begin(), recus.end(),
                  [](const TypeClaim& a, const TypeClaim& b) { return a.Uri < b.Uri; });
        ASSERT_EQ(attendus.size(), recus.size());
        for (size_t i = 0; i < attendus.size(); ++i)
            EXPECT_EQ(attendus[i].Uri, recus[i].Uri);

        Commander("integration erreur métadonnées illisibles");
        Quitter(u"https://idp.essai/autre");
        EXPECT_EQ((Affichage{false, true, false, false}), Lire(*fenetre));
        Commander("integration repondre");
        ASSERT_NO_FATAL_FAILURE(AttendreReponse());
        EXPECT_EQ(scs_Erreur, fenetre->ServeurContacte());
        EXPECT_EQ((Affichage{true, false, false, false}), Lire(*fenetre));
        EXPECT_EQ(clRed, fenetre->lblErreurContactServeur->Font()->Color());
        EXPECT_EQ(p == daSAML ? u"Impossible de contacter le serveur Saml"
                              : u"Impossible de contacter le serveur Ws-Federation",
                  fenetre->lblErreurContactServeur->Caption());
        EXPECT_TRUE((*boites)->Boites.empty());

        // Emptied: unknown at once, nothing sent.
        Quitter(u"");
        EXPECT_EQ(scs_Inconnu, fenetre->ServeurContacte());
        EXPECT_EQ("0", Etat("integrationattente"));
        EXPECT_EQ((Affichage{false, false, false, false}), Lire(*fenetre));
    }
}

// Only the answer to the last check counts: an answer with a call identifier nobody awaits,
// or to a check replaced since, changes nothing; a window gone awaits nothing.
TEST_F(FenetresMetadata_, SeulLAppelAttenduCompte) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({"integration differer 1"}));
    for (TypeDelegationAuthentification p : kProtocoles) {
        SCOPED_TRACE(int(p));
        ASSERT_TRUE(Ouvrir(p));
        Commander("integration reussite https://idp.essai/premier");
        Quitter(u"https://idp.essai/metadata");
        const TGUID premier = fenetre->IdAppelAttendu();
        // Left again without a change: a second check, another call identifier.
        Commander("integration reussite https://idp.essai/second");
        fenetre->QuitterUrlMetadata();
        EXPECT_NE(premier, fenetre->IdAppelAttendu());
        EXPECT_EQ("2", Etat("integrationattente"));

        Commander(p == daSAML ? "integration fauxid saml" : "integration fauxid wsfed");
        http.Attendre([] { return true; });
        EXPECT_EQ(scs_EnCours, fenetre->ServeurContacte());
        Notifier(p, true, premier, scs_Contacte);
        EXPECT_EQ(scs_EnCours, fenetre->ServeurContacte());

        Commander("integration repondre");
        ASSERT_NO_FATAL_FAILURE(AttendreReponse());
        EXPECT_EQ(scs_Contacte, fenetre->ServeurContacte());
        EXPECT_EQ(u"https://idp.essai/second", fenetre->edtUrlLogin->Text());
        EXPECT_EQ(TGUID{}, fenetre->IdAppelAttendu());

        // An answer after the window is gone finds nobody.
        Quitter(u"https://idp.essai/metadata");
        fenetre.reset();
        Commander("integration repondre");
        EXPECT_EQ("0", Etat("integrationattente"));
    }
}

// The state received with the awaited answer is shown as it is, whatever the answer's kind.
TEST_F(FenetresMetadata_, EtatRecuAffiche) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({"integration differer 1"}));
    const struct {
        bool Reussite;
        TypeStatutContactServeur Etat;
        Affichage Attendu;
    } cas[] = {
        {true, scs_Contacte, {false, false, true, true}},
        {false, scs_Erreur, {true, false, false, false}},
        {false, scs_Inconnu, {false, false, false, false}},
        {true, scs_Erreur, {true, false, false, false}},
        {false, scs_Contacte, {false, false, true, true}},
    };
    for (TypeDelegationAuthentification p : kProtocoles) {
        ASSERT_TRUE(Ouvrir(p));
        for (const auto& c : cas) {
            SCOPED_TRACE(testing::Message() << int(p) << " " << c.Reussite << " " << int(c.Etat));
            Quitter(u"https://idp.essai/metadata");
            Notifier(p, c.Reussite, fenetre->IdAppelAttendu(), c.Etat);
            EXPECT_EQ(c.Etat, fenetre->ServeurContacte());
            EXPECT_EQ(c.Attendu, Lire(*fenetre));
        }
    }
}

// The window opens in the state the server last gave the delegation.
TEST_F(FenetresMetadata_, EtatCharge) {
    const struct {
        const char* Ligne;
        TypeStatutContactServeur Etat;
        Affichage Attendu;
    } cas[] = {
        {"contacte 0", scs_Contacte, {false, false, true, true}},
        {"inconnu -1", scs_Inconnu, {false, false, false, false}},
        {"erreur -1", scs_Erreur, {true, false, false, false}},
        {"encours -1", scs_EnCours, {false, true, false, false}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Ligne);
        ASSERT_NO_FATAL_FAILURE(Demarrer({}, c.Ligne));
        for (TypeDelegationAuthentification p : kProtocoles) {
            ASSERT_TRUE(Ouvrir(p));
            EXPECT_EQ(c.Etat, fenetre->ServeurContacte());
            EXPECT_EQ(c.Attendu, Lire(*fenetre));
        }
        Fermer();
    }
}

// The metadata address must be a web address; an unencrypted one is taken only when the
// administrator confirms; the refusal leaves the state and the pending check alone.
TEST_F(FenetresMetadata_, FormatDeLAdresse) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({"integration differer 1"}));
    const struct {
        const char16_t* Url;
        int32_t Reponse;
        const char16_t* Boite; // null: none
        bool Verifiee;
    } cas[] = {
        {u"https://idp.essai/metadata", 1, nullptr, true},
        {u"HTTPS://IDP.essai/metadata", 1, nullptr, true},
        {u"ftp://idp.essai/metadata", 1,
         u"Elle doit impérativement commencer par \"https://\" "
         u"suivi du nom du serveur",
         false},
        // Four letters http are not enough.
        {u"httpx://idp.essai/metadata", 1,
         u"Elle doit impérativement commencer par "
         u"\"https://\" suivi du nom du serveur",
         false},
        {u"https:idp.essai", 1,
         u"Elle doit impérativement commencer par \"https://\" suivi du "
         u"nom du serveur",
         false},
        {u"idp.essai/metadata", 1,
         u"Elle doit impérativement commencer par \"https://\" suivi "
         u"du nom du serveur",
         false},
        {u"http://idp.essai/metadata", 7, u"L'URL saisie commence par \"http://\"", false},
        {u"http://idp.essai/metadata", 6, u"L'URL saisie commence par \"http://\"", true},
    };
    for (TypeDelegationAuthentification p : kProtocoles) {
        ASSERT_TRUE(Ouvrir(p));
        Quitter(u"https://idp.essai/avant");
        for (const auto& c : cas) {
            SCOPED_TRACE(testing::Message() << int(p) << " " << Texte(c.Url));
            Commander("integration differer 1");
            const std::string avant = Etat("integrationverifications");
            const TGUID id = fenetre->IdAppelAttendu();
            (*boites)->Boites.clear();
            (*boites)->Reponse = c.Reponse;
            Quitter(c.Url);
            if (c.Boite) {
                ASSERT_EQ(1u, (*boites)->Boites.size());
                EXPECT_TRUE((*boites)->Boites[0].Texte.starts_with(c.Boite))
                    << Texte((*boites)->Boites[0].Texte);
                if (c.Reponse == 1) {
                    EXPECT_EQ(u"L'URL saisie n'est pas valide", (*boites)->Boites[0].Titre);
                }
            } else {
                EXPECT_TRUE((*boites)->Boites.empty());
            }
            const std::string apres = Etat("integrationverifications");
            if (c.Verifiee) {
                EXPECT_NE(id, fenetre->IdAppelAttendu());
                EXPECT_TRUE(apres.ends_with(":" + Texte(c.Url))) << apres;
            } else {
                EXPECT_EQ(id, fenetre->IdAppelAttendu());
                EXPECT_EQ(avant, apres);
            }
            EXPECT_EQ(scs_EnCours, fenetre->ServeurContacte());
        }
    }
}

// The service address of the HTTP server's mode: the federation metadata's place under the
// stored address's path, its query kept behind.
TEST(UrlMetadataSousChemin, CheminProlonge) {
    const struct {
        const char16_t* Url;
        const char16_t* Attendu;
    } cas[] = {
        {u"https://h.essai/vellary",
         u"https://h.essai/vellary/FederationMetadata/2007-06/FederationMetadata.xml"},
        {u"https://h.essai/vellary/",
         u"https://h.essai/vellary/FederationMetadata/2007-06/FederationMetadata.xml"},
        {u"https://h.essai:8443/a/b?x=1",
         u"https://h.essai:8443/a/b/FederationMetadata/2007-06/FederationMetadata.xml?x=1"},
        {u"https://h.essai", u"https://h.essai/FederationMetadata/2007-06/FederationMetadata.xml"},
        {u"", u""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(Texte(c.Url));
        EXPECT_EQ(String(c.Attendu), UrlMetadataSousChemin(c.Url));
    }
}

// In the HTTP server's mode: the computed addresses read-only, no download, no choice of
// when the direct login applies; the entity identifier's box as the server handles it.
TEST_F(FenetresMetadata_, ModeServeurHttp) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    auto* saml = dynamic_cast<TFrameParametresClientSaml*>(Ouvrir(daSAML));
    ASSERT_TRUE(saml);
    const String service = saml->Parametres().UrlDeService;
    EXPECT_EQ(UrlMetadataSousChemin(service), saml->EditUrlService->Text());
    EXPECT_TRUE(Texte(saml->EditUrlService->Text())
                    .ends_with("/FederationMetadata/2007-06/"
                               "FederationMetadata.xml"));
    EXPECT_TRUE(saml->EditUrlService->ReadOnly());
    EXPECT_TRUE(saml->EditUrlLoginDirect->ReadOnly());
    EXPECT_TRUE(saml->EditUrlLoginDirect->Visible());
    EXPECT_FALSE(saml->pnlTelechargerMetadata->Visible());
    EXPECT_FALSE(saml->rbToutLeTemps->Visible());
    EXPECT_FALSE(saml->rbPasDeReponse->Visible());
    EXPECT_EQ(u"Uniquement lorsque le serveur Saml ne répond pas", saml->rbPasDeReponse->Caption());
    EXPECT_EQ(u"Url du serveur Saml", saml->lblTitreUrlServeur->Caption());
    EXPECT_EQ(u"EditUrlServeurSaml", saml->EditUrlServeur->Name());
    // The HTTP server's factory gives the help names.
    EXPECT_TRUE(saml->BtnAideUrlServeurSaml->Visible());

    auto* wsfed = dynamic_cast<TFrameParametresClientWsFed*>(Ouvrir(daWsFed));
    ASSERT_TRUE(wsfed);
    EXPECT_EQ(wsfed->Parametres().ParamAuthWsFed.GetUrlFederationMetadata(
                  wsfed->Parametres().UrlDeService),
              wsfed->EditUrlService->Text());
    EXPECT_EQ(u"EditUrlServeurWsFed", wsfed->EditUrlServeur->Name());
    EXPECT_EQ(u"URL de Vellary.net pour le serveur Ws-Federation :",
              wsfed->LabelUrlService->Caption());
    // The peer's WS-Federation handles a forced entity identifier.
    EXPECT_TRUE(wsfed->pnlEntityIdForce->Visible());
    EXPECT_EQ(u"Forcer l'utilisation d'un identifiant unique dédié pour les échanges avec le "
              u"fournisseur d'identité.",
              wsfed->chkEntityIdForce->Caption());
}

// Outside the HTTP server's mode the configuration can be downloaded: an empty one (the
// delegation serves no login mode) is refused before any file is asked; else the XML is
// saved where the administrator chose.
TEST_F(FenetresMetadata_, TelechargementDeLaConfiguration) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({}, "contacte 0"));
    std::vector<plateforme::TDemandeFichiers> demandes;
    std::vector<String> reponse;
    const plateforme::TRepondeurFichiers precedent =
        plateforme::InstallerRepondeurFichiers([&](plateforme::TDemandeFichiers& D) {
            demandes.push_back(D);
            return reponse;
        });
    for (TypeDelegationAuthentification p : kProtocoles) {
        SCOPED_TRACE(int(p));
        demandes.clear();
        (*boites)->Boites.clear();
        ASSERT_TRUE(Ouvrir(p, false));
        ASSERT_TRUE(fenetre->pnlTelechargerMetadata->Visible());
        ASSERT_TRUE(fenetre->BtnTelechargerMetadata->Enabled());
        Commander("delegation metadata ");
        fenetre->BtnTelechargerMetadata->Click();
        EXPECT_TRUE(demandes.empty());
        EXPECT_EQ((std::vector<String>{u"Le téléchargement de la configuration n'est possible "
                                       u"que si vous avez choisi cette délégation pour au moins "
                                       u"un mode de connexion."}),
                  (*boites)->Textes());

        Commander("delegation metadata <EntityDescriptor entityID=\"urn:vellary\"/>");
        const std::string fichier = essais::DossierEssai() + "/configuration.xml";
        reponse = {plateforme::DeUtf8(fichier)};
        fenetre->BtnTelechargerMetadata->Click();
        ASSERT_EQ(1u, demandes.size());
        EXPECT_TRUE(demandes[0].Sauvegarde);
        EXPECT_TRUE(demandes[0].ConfirmerEcrasement);
        EXPECT_EQ(u"xml", demandes[0].ExtensionParDefaut);
        EXPECT_NE(std::string::npos, essais::LireFichier(fichier).find(
                                         "<EntityDescriptor entityID=\"urn:vellary\"/>"));
        reponse.clear();
    }
    plateforme::InstallerRepondeurFichiers(precedent);
}

// Validated, the window hands the whole record to its provider: the name, the metadata
// address, what the check found, the direct login; the server then holds it.
TEST_F(FenetresMetadata_, EnregistrementRelu) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({"integration reussite https://idp.essai/login\turn:uid=Uid"}));
    auto* saml = dynamic_cast<TFrameParametresClientSaml*>(Ouvrir(daSAML));
    ASSERT_TRUE(saml);
    EXPECT_FALSE(Executer({[&] { saml->BtnCancel->Click(); }}));
    EXPECT_EQ("", Etat("delegationmodifiees"));

    saml->EditNomDelegation->SetText(u"Fédération régionale");
    Quitter(u"https://idp.essai/metadata");
    ASSERT_NO_FATAL_FAILURE(AttendreReponse());
    saml->chkLoginDirect->SetChecked(true);
    EXPECT_TRUE(Executer({[&] { saml->BtnOK->Click(); }}));
    const Ref<IFournisseurInformationDelegation> f = Fournisseur(daSAML);
    gestion->ModifierParametres(f.Get());
    EXPECT_NE(std::string::npos, Etat("delegationmodifiees").find("saml:Fédération régionale:"))
        << Etat("delegationmodifiees");

    // Read back from the server by a fresh provider.
    fenetre.reset();
    gestion->Actualiser();
    Ref<IFournisseurInformationSaml> relu;
    ASSERT_TRUE(Supports(Fournisseur(daSAML).Get(), relu));
    const TypeParametresSaml p = relu->GetParametres();
    EXPECT_EQ(u"Fédération régionale", p.Nom);
    EXPECT_EQ(u"https://idp.essai/metadata", p.URLMetadataServeur);
    EXPECT_TRUE(p.LoginDirect);
    ASSERT_EQ(1u, p.Claims.size());
    EXPECT_EQ(u"urn:uid", p.Claims[0].Uri);
}

// A WS-Federation check replaces the claims and the login address only: the mapping chosen
// earlier and the forced entity identifier stay, and travel with the record.
TEST_F(FenetresMetadata_, WsFedGardeLeRapprochement) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({"integration reussite https://idp.essai/login\turn:uid=Uid"}));
    Ref<IFournisseurInformationWsFed> wsfed;
    ASSERT_TRUE(Supports(Fournisseur(daWsFed).Get(), wsfed));
    TypeParametresWsFed avant = wsfed->GetParametres();
    avant.ParamAuthWsFed.RechercheParIdentite = true;
    avant.ParamAuthWsFed.NamespacesAttributs[auwfNom] = u"urn:nom";
    avant.ParamAuthWsFed.FiltresGroupes[puEleves].Valeurs = {u"eleves"};
    avant.ParamAuthWsFed.Claims = {{u"urn:ancien", u"Ancien"}};
    avant.EstEntityIdForce = true;
    wsfed->SetParametres(avant);

    auto* f = dynamic_cast<TFrameParametresClientWsFed*>(Ouvrir(daWsFed));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->chkEntityIdForce->Checked());
    Quitter(u"https://idp.essai/metadata");
    ASSERT_NO_FATAL_FAILURE(AttendreReponse());
    const TypeParametresWsFed& p = f->Parametres();
    ASSERT_EQ(1u, p.ParamAuthWsFed.Claims.size());
    EXPECT_EQ(u"urn:uid", p.ParamAuthWsFed.Claims[0].Uri);
    EXPECT_EQ(u"https://idp.essai/login", p.ParamAuthWsFed.UrlLogin);
    EXPECT_TRUE(p.ParamAuthWsFed.RechercheParIdentite);
    EXPECT_EQ(u"urn:nom", p.ParamAuthWsFed.NamespacesAttributs[auwfNom]);
    EXPECT_EQ(std::vector<String>{u"eleves"}, p.ParamAuthWsFed.FiltresGroupes[puEleves].Valeurs);
    EXPECT_TRUE(p.EstEntityIdForce);

    KtRadioCheck::SetCheckedSansEvenement(f->chkEntityIdForce, false);
    EXPECT_TRUE(Executer({[&] { f->BtnOK->Click(); }}));
    const TypeParametresWsFed ecrit = wsfed->GetParametres();
    EXPECT_FALSE(ecrit.EstEntityIdForce);
    EXPECT_EQ(u"https://idp.essai/metadata", ecrit.ParamAuthWsFed.URLMetadataServeur);
    EXPECT_EQ(u"urn:nom", ecrit.ParamAuthWsFed.NamespacesAttributs[auwfNom]);
    EXPECT_EQ(u"Académie", ecrit.Nom);
}

// The claims dialog of the window, as the test finds it open.
template <class F>
F* DialogueOuvert(TComponent* AFenetre) {
    for (int32_t i = 0; i < AFenetre->ComponentCount(); ++i)
        if (auto* f = dynamic_cast<F*>(AFenetre->Components(i)); f && f->Visible()) return f;
    return nullptr;
}

// The claims dialog opens over what the window holds now (the claims of the last check);
// validated, its choice goes into the record, which travels with the window's validation;
// cancelled, nothing changes.
TEST_F(FenetresMetadata_, DialogueDesRevendications) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(
        {"integration reussite https://idp.essai/login\turn:uid=Identifiant\turn:mail=Courriel"}));
    auto* saml = dynamic_cast<TFrameParametresClientSaml*>(Ouvrir(daSAML));
    ASSERT_TRUE(saml);
    Quitter(u"https://idp.essai/metadata");
    ASSERT_NO_FATAL_FAILURE(AttendreReponse());
    ASSERT_TRUE(saml->btnParametresIdentification->Enabled());
    // Played on the dialog while it is up: a claim chosen, then the given button.
    auto choisir = [&](const char16_t* AUri, bool AValider) {
        size_t vus = 0;
        app->OnIdle = [&, AUri, AValider](TObject*, bool& ADone) {
            auto* d = DialogueOuvert<TFicheAS_ConfigClientSaml>(saml);
            if (!d) return;
            ++vus;
            TFrameASConfigClientSaml* f = d->Frame();
            EXPECT_EQ(2u, f->Revendications().NombreClaims());
            TListeRevendications::Afficher(
                f->edtClaimIdentifiantUnique,
                f->Revendications().Entree(f->Revendications().PositionUri(AUri)));
            (AValider ? d->btnValider : d->btnAnnuler)->Click();
            ADone = false;
        };
        essais::TGardeBoucle garde;
        saml->btnParametresIdentification->Click();
        app->OnIdle = nullptr;
        EXPECT_FALSE(garde.Declenchee());
        EXPECT_LE(1u, vus);
    };
    choisir(u"urn:mail", false);
    EXPECT_EQ(u"", saml->Parametres().IdentifiantUnique);
    choisir(u"urn:mail", true);
    EXPECT_EQ(u"urn:mail", saml->Parametres().IdentifiantUnique);
    EXPECT_TRUE(Executer({[&] { saml->BtnOK->Click(); }}));
    Ref<IFournisseurInformationSaml> fs;
    ASSERT_TRUE(Supports(Fournisseur(daSAML).Get(), fs));
    EXPECT_EQ(u"urn:mail", fs->GetParametres().IdentifiantUnique);

    // WS-Federation: the frame's whole record replaces the window's.
    auto* wsfed = dynamic_cast<TFrameParametresClientWsFed*>(Ouvrir(daWsFed));
    ASSERT_TRUE(wsfed);
    Quitter(u"https://idp.essai/metadata");
    ASSERT_NO_FATAL_FAILURE(AttendreReponse());
    wsfed->EditNomDelegation->SetText(u"Académie renommée");
    size_t vus = 0;
    app->OnIdle = [&](TObject*, bool& ADone) {
        auto* d = DialogueOuvert<TFicheAS_ConfigClientWsFed>(wsfed);
        if (!d) return;
        ++vus;
        TFrameASConfigClientWsFed* f = d->Frame();
        EXPECT_EQ((std::vector<TypeProfilUtilisateur>{puProfesseurs, puEleves}), f->Profils());
        // Loaded with what the controls hold.
        EXPECT_EQ(u"Académie renommée", f->Lire().Nom);
        KtRadioCheck::SetCheckedSansEvenement(f->chkRechercheParIdentite, true);
        TListeRevendications::Afficher(
            f->EditLigne(auwfIdentifiantUnique),
            f->Revendications().Entree(f->Revendications().PositionUri(u"urn:uid")));
        d->btnValider->Click();
        ADone = false;
    };
    essais::TGardeBoucle garde;
    wsfed->btnParametresIdentification->Click();
    app->OnIdle = nullptr;
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_LE(1u, vus);
    EXPECT_TRUE(wsfed->Parametres().ParamAuthWsFed.RechercheParIdentite);
    EXPECT_EQ(u"urn:uid",
              wsfed->Parametres().ParamAuthWsFed.NamespacesAttributs[auwfIdentifiantUnique]);
    EXPECT_EQ(u"Académie renommée", wsfed->Parametres().Nom);
}

// Both windows, for the eye: a SAML window contacted, a WS-Federation one in error.
TEST_F(FenetresMetadata_, Captures) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({"integration reussite https://idp.essai/login\turn:uid=Uid"}));
    ASSERT_TRUE(Ouvrir(daSAML, false));
    Quitter(u"https://idp.essai/metadata");
    ASSERT_NO_FATAL_FAILURE(AttendreReponse());
    fenetre->Show();
    essais::CapturerEcran("saml");
    ASSERT_TRUE(Ouvrir(daWsFed));
    Commander("integration erreur illisible");
    Quitter(u"https://idp.essai/metadata");
    ASSERT_NO_FATAL_FAILURE(AttendreReponse());
    fenetre->Show();
    essais::CapturerEcran("wsfed");
}

} // namespace
