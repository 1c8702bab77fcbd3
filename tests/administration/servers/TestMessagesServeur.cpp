// The messages of the administered servers and the network event messages, with the message
// facade recording the boxes it is asked for.

#include "CommunProduits/Affichage/dialogs/KtMessagesNCheckBox.h"
#include "administration/servers/AfficheurMessagesEvenementsReseau.h"
#include "administration/servers/AfficheurMessagesServeurAS.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionASMessagesServeur.h"
#include "application/I_MessageSimple.h"
#include "communication/I_Interlocuteur.h"
#include "communication/InvocateurMultiple.h"
#include "communication/InvocateurMultipleCS.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace essais_serveurs;

namespace {

using essais::TBoiteNotee;

// Every box noted, those with a delay too.
class TEcouteBoites : public essais::TEcouteBoites {
public:
    TEcouteBoites() : essais::TEcouteBoites(true) {}
};

class TConditionTours : public TObjetInterfacable, public virtual IConditionFinDAttente {
public:
    TConditionTours(int ATours, std::function<void()> AAChaqueTour)
        : TObjetInterfacable(true), FTours(ATours), FAChaqueTour(std::move(AAChaqueTour)) {}
    bool EstAtteinte(bool, bool) override {
        FAChaqueTour();
        return --FTours <= 0;
    }

private:
    int FTours;
    std::function<void()> FAChaqueTour;
};

} // namespace

class MessagesServeur_ : public ::testing::Test {
protected:
    void TearDown() override {
        for (TServeurEssai* s : serveurs)
            s->Liberer();
        serveurs.clear();
        boites.reset();
        banc.reset();
    }

    // A local server that never connects (a pipe without name).
    TServeurEssai* Serveur() {
        Ref<IFabriqueConnecteursServicesCommunication> fabrique(
            Creer<TFabriqueConnecteursClientsTubesNommes>(String()));
        auto* s = Creer<TServeurEssai>(fabrique.Get(), banc->Verrou.Get(), banc->Gestion.Get(),
                                       nullptr, banc->Attente.Get());
        serveurs.push_back(s);
        // Connected servers have their refresh running, shown or not.
        s->SetServiceActualisationActif(true);
        return s;
    }
    static void Envoyer(TServeurEssai* AServeur, const String& ATexte, bool AHtml = false) {
        AServeur->GetNotifieurMessagesServeur()
            ->GetInvocateur<INotificationMessagesServeur>()
            ->Invocateur()
            ->SurAjoutMessage(ATexte, u"Serveur", AHtml);
    }
    // The main window's switch to AServeur.
    void Montrer(TServeurEssai* AServeur) {
        for (TServeurEssai* s : serveurs)
            if (s != AServeur) s->SetControleAffichage(nullptr);
        AServeur->SetControleAffichage(onglets.get());
        AServeur->SetServiceActualisationActif(false);
        AServeur->SetServiceActualisationActif(true);
        banc->Tourner();
    }
    static size_t EnAttente(TServeurEssai* AServeur) {
        return AServeur->GetObjet<TGestionASMessages>()->NombreMessages();
    }

    essais::THorlogeEssai horloge;
    std::unique_ptr<TBancServeurs> banc = std::make_unique<TBancServeurs>();
    std::unique_ptr<TEcouteBoites> boites = std::make_unique<TEcouteBoites>();
    std::unique_ptr<TWinControl> onglets = std::make_unique<TWinControl>(nullptr);
    std::vector<TServeurEssai*> serveurs;
};

// The shown server's message comes at once, in the box that closes by itself; the other
// server's waits for its server to be shown.
TEST_F(MessagesServeur_, MontresSeulementPourLeServeurAffiche) {
    TServeurEssai* a = Serveur();
    TServeurEssai* b = Serveur();
    Montrer(a);
    Envoyer(b, u"message de B");
    Envoyer(a, u"message de A");
    banc->Tourner();
    ASSERT_EQ(1u, (*boites)->Boites.size());
    const TBoiteNotee& boite = (*boites)->Boites[0];
    EXPECT_EQ(u"message de A", boite.Texte);
    EXPECT_EQ(u"Serveur", boite.Titre);
    EXPECT_EQ(10000, boite.Delai);
    EXPECT_EQ(tmsInformationSimple, boite.Genre);
    EXPECT_EQ(bmsValider, boite.Boutons);
    EXPECT_EQ(0, boite.Options);
    EXPECT_EQ(1u, EnAttente(b));

    horloge.Avancer(15000);
    banc->Tourner();
    EXPECT_EQ(1u, (*boites)->Boites.size());
    Montrer(b);
    EXPECT_EQ((std::vector<String>{u"message de A", u"message de B"}), (*boites)->Textes());
    EXPECT_EQ(0u, EnAttente(b));
}

// A message is shown when its server comes on screen up to 20 whole seconds after it came;
// later it is gone, and so is every older one before it.
TEST_F(MessagesServeur_, PurgeApresVingtSecondes) {
    struct TCas {
        uint64_t Attente;
        bool Montre;
    };
    for (const TCas& c :
         {TCas{0, true}, TCas{20'999, true}, TCas{21'000, false}, TCas{60'000, false}}) {
        TServeurEssai* s = Serveur();
        (*boites)->Boites.clear();
        Envoyer(s, u"vieux");
        horloge.Avancer(c.Attente);
        banc->Tourner();
        Montrer(s);
        EXPECT_EQ(c.Montre ? 1u : 0u, (*boites)->Boites.size()) << c.Attente;
        s->SetControleAffichage(nullptr);
    }
    // Each addition drops the messages grown too old before it.
    TServeurEssai* s = Serveur();
    Envoyer(s, u"1");
    horloge.Avancer(5000);
    Envoyer(s, u"2");
    horloge.Avancer(17000);
    Envoyer(s, u"3");
    EXPECT_EQ(2u, EnAttente(s));
    horloge.Avancer(5000);
    Envoyer(s, u"4");
    EXPECT_EQ(2u, EnAttente(s));
    (*boites)->Boites.clear();
    Montrer(s);
    EXPECT_EQ((std::vector<String>{u"3", u"4"}), (*boites)->Textes());
}

// While a blocking wait runs, the refreshes show nothing; the message comes at the next
// refresh after the wait.
TEST_F(MessagesServeur_, AucuneBoitePendantUneAttenteBloquante) {
    TServeurEssai* s = Serveur();
    Montrer(s);
    bool enAttente = false;
    Ref<IConditionFinDAttente> condition(Creer<TConditionTours>(5, [&] {
        enAttente = banc->Attente->EstEnAttente();
        if (enAttente) Envoyer(s, u"pendant l'attente");
        TServicesApplication::Invoquer(dsiBouclePrincApp);
    }));
    banc->Attente->Attendre(condition.Get(), 1);
    EXPECT_TRUE(enAttente);
    EXPECT_TRUE((*boites)->Boites.empty());
    EXPECT_EQ(5u, EnAttente(s));
    horloge.Avancer(10000); // the refresh's period
    banc->Tourner();
    EXPECT_EQ(5u, (*boites)->Boites.size());
}

// Minimised, the messages are consumed without a box.
TEST_F(MessagesServeur_, ConsommesSansBoiteQuandMinimise) {
    bool minimisee = true;
    TGestionServeurAdministreSignale::ServicesConsole().FenetrePrincipaleMinimisee = [&] {
        return minimisee;
    };
    TServeurEssai* s = Serveur();
    Montrer(s);
    Envoyer(s, u"perdu");
    banc->Tourner();
    EXPECT_EQ(0u, EnAttente(s));
    minimisee = false;
    Envoyer(s, u"vu");
    banc->Tourner();
    EXPECT_EQ((std::vector<String>{u"vu"}), (*boites)->Textes());
}

// A message marked HTML reaches the box as HTML, made safe; a plain one is left as it is.
TEST_F(MessagesServeur_, HtmlAssaini) {
    struct TCas {
        const Char* Source;
        const Char* Affiche;
    };
    const TCas cas[] = {
        {u"Voir <a href=\"http://ailleurs.example/x\">la note</a>.", u"Voir la note."},
        {u"<b>Arrêt</b><script>alert('x')</script> à 18 h", u"<b>Arrêt</b> à 18 h"},
        {u"<SCRIPT type=\"text/javascript\">document.cookie</SCRIPT>fin", u"fin"},
        {u"<img src=http://ailleurs.example/pixel.gif>Logo", u"Logo"},
        {u"<p style=\"background:url(http://ailleurs.example/i.png)\">x</p>", u"<p>x</p>"},
        {u"<font color='red\" onmouseover=\"alert(1)'>rouge</font>",
         u"<font color=\"red&quot; onmouseover=&quot;alert(1)\">rouge</font>"},
        {u"<td title=\"a &amp; b\" onclick=\"x()\" width=3>",
         u"<td title=\"a &amp; b\" width=\"3\">"},
        {u"<div title='l&#39;autre'>", u"<div title=\"l&#39;autre\">"},
        // An entity unknown to HTML 4 leaves the value as written, its ampersand escaped.
        {u"<div title='l&apos;autre'>", u"<div title=\"l&amp;apos;autre\">"},
        {u"<iframe src=\"http://x\"></iframe><!-- <b> -->ok", u"ok"},
        {u"1 < 2 & 3 > 2 &eacute;", u"1 &lt; 2 &amp; 3 &gt; 2 &eacute;"},
        {u"<br/>ligne<BR>", u"<br />ligne<br>"},
        {u"<b onclick=\"x\"", u"&lt;b onclick=\"x\""},
    };
    TServeurEssai* s = Serveur();
    Montrer(s);
    for (const TCas& c : cas)
        Envoyer(s, c.Source, true);
    Envoyer(s, u"<a href=\"x\">brut</a>", false);
    banc->Tourner();
    const std::vector<TBoiteNotee>& b = (*boites)->Boites;
    ASSERT_EQ(std::size(cas) + 1, b.size());
    for (size_t i = 0; i < std::size(cas); ++i) {
        EXPECT_EQ(String(cas[i].Affiche), b[i].Texte) << i;
        EXPECT_EQ(omsTexteHtml, b[i].Options) << i;
    }
    EXPECT_EQ(u"<a href=\"x\">brut</a>", b.back().Texte);
    EXPECT_EQ(0, b.back().Options);
}

// --- network event messages -----------------------------------------------------------------

namespace {

class TDiagnosticEssai : public TObjetInterfacable, public virtual IDiagnosticReseau {
public:
    TDiagnosticEssai() : TObjetInterfacable(true) {}
    void Demarrer(int32_t AOptions) override { Demarrages.push_back(AOptions); }
    std::vector<int32_t> Demarrages;
};

// The box with the diagnose button: its button pressed when asked, else closed.
class TAfficheurEssai : public TAfficheurMessagesEvenementsReseau {
public:
    using TAfficheurMessagesEvenementsReseau::TAfficheurMessagesEvenementsReseau;
    bool Appuyer = false;
    std::vector<String> Textes;
    std::vector<bool> Html;
    int32_t Resultat = 0;

protected:
    int32_t MontrerBoiteDiagnostic(TKtInformationNCheckBox& ABoite) override {
        Textes.push_back(ABoite.GetTexteMessage());
        Html.push_back(ABoite.GetDisplayHTML());
        if (Appuyer) ABoite.GetCheckBoxOnClick(KNomBoutonDiagReseau)(nullptr);
        Resultat = ABoite.ModalResult();
        return Resultat;
    }
};

class TRetablissementEssai : public TObjetInterfacable,
                             public virtual IInfosRetablissementConnexion {
public:
    TRetablissementEssai() : TObjetInterfacable(true) {}
    TDictionnaireObjetParClasse* GetDictionnaire() override { return &Dictionnaire; }
    TDictionnaireObjetParClasse Dictionnaire{true};
};

} // namespace

class MessagesReseau_ : public ::testing::Test {
protected:
    void SetUp() override {
        if (Application == nullptr) FApplication = Creer<TApplication>(nullptr);
    }
    void TearDown() override {
        if (FApplication != nullptr) FreeAndNil(FApplication);
    }
    Ref<TAfficheurEssai> Afficheur(bool AForcerDelai = false, IDiagnosticReseau* ADiag = nullptr) {
        return Creer<TAfficheurEssai>(AForcerDelai, nullptr, banc.Gestion.Get(), ADiag, nullptr,
                                      banc.Attente.Get(), notifieur.Get());
    }
    TBancServeurs banc;
    TEcouteBoites boites;
    Ref<TypeInvocateurRetablissementConnexion> notifieur{
        TInvocateurMultiple::Creer<IAbonneGestionRetablissementConnexion_>(geiPoursuivre)};
    TApplication* FApplication = nullptr;
};

// Two disconnections: the first alone stays; two lost log-ins both stay, one box per request,
// the oldest first; a request with nothing pending shows nothing.
TEST_F(MessagesReseau_, ParGenre) {
    Ref<TAfficheurEssai> a = Afficheur();
    Ref<IGestionMessagesEvenementsReseau> i(a.Get());
    i->AjouterMessage(GM_Deconnexion, u"10.0.0.1", 8092, u"coupé 1", u"Réseau", {});
    i->AjouterMessage(GM_Deconnexion, u"10.0.0.2", 8093, u"coupé 2", u"Réseau", {});
    i->AjouterMessage(GM_Delogin, u"10.0.0.3", 8094, u"délogué 1", u"Session", {omrFormatHTML});
    i->AjouterMessage(GM_Delogin, u"10.0.0.4", 8095, u"délogué 2", u"Session", {});
    EXPECT_EQ(1u, a->NombreMessagesEnAttente(GM_Deconnexion));
    EXPECT_EQ(2u, a->NombreMessagesEnAttente(GM_Delogin));
    EXPECT_FALSE(i->GetIndicateur());

    i->AfficherMessages(GM_ReussiteTestConnexion, false);
    EXPECT_TRUE(boites->Boites.empty());
    i->AfficherMessages(GM_Delogin, false);
    ASSERT_EQ(1u, boites->Boites.size());
    EXPECT_EQ(u"délogué 1", boites->Boites[0].Texte);
    EXPECT_EQ(u"Session", boites->Boites[0].Titre);
    EXPECT_EQ(-1, boites->Boites[0].Delai);
    EXPECT_EQ(omsTexteHtml, boites->Boites[0].Options);
    EXPECT_EQ(u"10.0.0.3", a->AdresseDernierMessage());
    EXPECT_EQ(8094, a->PortDernierMessage());
    i->AfficherMessages(GM_Delogin, true);
    ASSERT_EQ(2u, boites->Boites.size());
    EXPECT_EQ(u"délogué 2", boites->Boites[1].Texte);
    EXPECT_EQ(10000, boites->Boites[1].Delai);
    i->AfficherMessages(GM_Delogin, false);
    i->AfficherMessages(GM_Deconnexion, false);
    EXPECT_EQ((std::vector<String>{u"délogué 1", u"délogué 2", u"coupé 1"}), boites->Textes());
    // Once shown, a disconnection may be said again.
    i->AjouterMessage(GM_Deconnexion, u"10.0.0.2", 8093, u"coupé 3", u"Réseau", {});
    EXPECT_EQ(1u, a->NombreMessagesEnAttente(GM_Deconnexion));

    // The display made to use the delayed box uses it for every message.
    Ref<TAfficheurEssai> d = Afficheur(true);
    d->AjouterMessage(GM_ReussiteTestConnexion, u"h", 1, u"réussi", u"Test", {});
    d->AfficherMessages(GM_ReussiteTestConnexion, false);
    EXPECT_EQ(10000, boites->Boites.back().Delai);
}

// The diagnose button: pressed, the box closes with 1 and the diagnosis starts with 0; not
// pressed, nothing starts; without a diagnosis service, the plain box.
TEST_F(MessagesReseau_, BoutonDiagnostic) {
    Ref<TDiagnosticEssai> diag(Creer<TDiagnosticEssai>());
    Ref<TAfficheurEssai> a = Afficheur(false, diag.Get());
    a->AjouterMessage(GM_Deconnexion, u"h", 1, u"<b>coupé</b>", u"Réseau",
                      {omrAvecBoutonDiagReseau, omrFormatHTML});
    a->AfficherMessages(GM_Deconnexion, false);
    EXPECT_TRUE(diag->Demarrages.empty());
    EXPECT_EQ((std::vector<bool>{true}), a->Html);
    a->Appuyer = true;
    a->AjouterMessage(GM_Deconnexion, u"h", 1, u"coupé", u"Réseau", {omrAvecBoutonDiagReseau});
    a->AfficherMessages(GM_Deconnexion, false);
    EXPECT_EQ(1, a->Resultat);
    EXPECT_EQ((std::vector<int32_t>{0}), diag->Demarrages);
    EXPECT_EQ((std::vector<String>{u"<b>coupé</b>", u"coupé"}), a->Textes);
    EXPECT_TRUE(boites->Boites.empty());

    Ref<TAfficheurEssai> sans = Afficheur();
    sans->AjouterMessage(GM_Deconnexion, u"h", 1, u"coupé", u"Réseau", {omrAvecBoutonDiagReseau});
    sans->AfficherMessages(GM_Deconnexion, false);
    EXPECT_TRUE(sans->Textes.empty());
    EXPECT_EQ((std::vector<String>{u"coupé"}), boites->Textes());
}

// During a re-establishment the first message is held, the later ones dropped; it becomes
// pending only when reconnecting proved impossible.
TEST_F(MessagesReseau_, RetenusPendantUnRetablissement) {
    struct TCas {
        TypeRaisonSortieModeRetablissementConnexion Raison;
        size_t EnAttente;
    };
    for (const TCas& c : {TCas{RSMRC_ReconnexionImpossible, 1}, TCas{RSMRC_Connecte, 0},
                          TCas{RSMRC_AbandonUtilisateur, 0}}) {
        Ref<TAfficheurEssai> a = Afficheur();
        Ref<TRetablissementEssai> r(Creer<TRetablissementEssai>());
        notifieur->Invocateur()->SurEntreeModeRetablissementConnexion(r.Get(), 30);
        a->AjouterMessage(GM_Delogin, u"10.0.0.1", 8092, u"premier", u"T", {omrFormatHTML});
        a->AjouterMessage(GM_Delogin, u"10.0.0.1", 8092, u"second", u"T", {});
        a->AfficherMessages(GM_Delogin, false);
        EXPECT_TRUE(boites->Boites.empty());
        EXPECT_EQ(0u, a->NombreMessagesEnAttente(GM_Delogin));
        notifieur->Invocateur()->SurSortieModeRetablissementConnexion(c.Raison, r.Get());
        ASSERT_EQ(c.EnAttente, a->NombreMessagesEnAttente(GM_Delogin)) << int(c.Raison);
        a->AfficherMessages(GM_Delogin, false);
        if (c.EnAttente) {
            ASSERT_EQ(1u, boites->Boites.size());
            EXPECT_EQ(u"premier", boites->Boites[0].Texte);
            EXPECT_EQ(omsTexteHtml, boites->Boites[0].Options);
        }
        boites->Boites.clear();
    }
    // Once the display is gone, the re-establishments no longer reach it.
    { Ref<TAfficheurEssai> a = Afficheur(); }
    EXPECT_EQ(0, notifieur->NbAbonnes());
}
