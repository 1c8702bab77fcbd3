// The delegation screen over a state of the server's delegations that the test sets and that
// notes every change asked of it: the delegation list grouped by protocol and its add
// button, the assignment grid (columns, disabled cells, the five protocols sent together),
// activation and deletion, and the certificate's checks.

#include "administration/screens/FrameAS_DelegationAuthentification.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FrameASParametresDelegation.h"
#include "administration/delegations/Glossaire_CP_DelegationAuthentification.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "application/ServiceKorvaActualisation.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/crypto/Certificats.h"
#include "platform/rtl/Format.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Polices.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/CacheImagesEssai.h"
#include "tests/support/Outils.h"
#include "windows/AffichageCertificat.h"
#include "windows/Certificat.h"
#include "windows/TestCertificatServeur.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using FrameAS_DelegationAuthentification::KProtocoles;

// Only D1 is filled and the rest stays zero, so two ids are equal exactly when their small numbers
// are. The notes can then print AId.D1 alone: the delegation added with 7 is noted as "actif 1 7
// 1".
TGUID Id(uint8_t AOctet) {
    TGUID g{};
    g.D1 = AOctet;
    return g;
}

// The notes and expected lines are narrow UTF-8 strings, so each String from the screen passes
// through here before it is compared or joined to a note.
std::string Texte(const String& S) {
    return plateforme::EnUtf8(S);
}

// The editing window of a delegation: notes what it is given and answers as the test says.
class TFenetreEssai : public TKtSkinForm, public virtual IFrameASParametresDelegation {
    KT_CLASSE(TFenetreEssai, TKtSkinForm)
public:
    // The answers and notes belong to the test, not to the window. The window is handed out in a
    // unique_ptr and may be gone by the time the test reads what happened to it, so the test's
    // TReponses has to outlive it.
    struct TReponses {
        bool Valide = true;
        bool Abandonne = false;
        std::vector<std::string> Notes;
    };
    explicit TFenetreEssai(TReponses* AReponses)
        : TKtSkinForm(nullptr, CreateNew), FReponses(AReponses) {}
    // When the test sets this to true, the screen is expected to clear the server's certificate
    // before it sends the change: AjoutEtModificationParLaFenetre sees "certificat nil" ahead of
    // "modifier".
    bool CertificatAbandonne() override { return FReponses->Abandonne; }
    void Initialiser(const String& ATitre, const Ref<ICertificat>& ACertificat,
                     const String& AUrlPublique) override {
        // The whole call becomes one line, such as "initialiser Définir une délégation Protocole
        // SAML2 sans certificat []". The brackets keep an empty public address visible in the
        // comparison.
        FReponses->Notes.push_back("initialiser " + Texte(ATitre) +
                                   (ACertificat ? " certificat" : " sans certificat") + " [" +
                                   Texte(AUrlPublique) + "]");
    }
    // The run is noted before the answer is given, so a cancelled window leaves the same two notes
    // as a validated one. Only the notes of TEtatDelegations tell the two apart.
    bool Executer() override {
        FReponses->Notes.push_back("executer");
        return FReponses->Valide;
    }

private:
    TReponses* FReponses;
};
// The interface is named here beside the base class because the configuration window is handed
// over as a plain TKtSkinForm, while its Initialiser, Executer and CertificatAbandonne belong to
// IFrameASParametresDelegation.
KT_DEFINIR_CLASSE(TFenetreEssai, TKtSkinForm, IFrameASParametresDelegation)

// The server's delegations as the test sets them; every change is noted as a line of text
// and applied as the server would.
class TEtatDelegations : public TObjetInterfacable, public virtual IGestionDelegationsEcran {
public:
    TEtatDelegations() : TObjetInterfacable(true) {}

    // The list is returned by value, so the screen works on a copy taken at the time of the call.
    // A later Ajouter is seen only after the screen asks again, which a test obtains with
    // Actualiser.
    std::vector<TypeGestionParametreDelegationAuth> Delegations() override { return Liste; }
    Ref<ICertificat> Certificat() override { return Cert; }
    // The protocol's ordinal is the index. A protocol the test leaves alone keeps an empty set
    // here and in EspacesPermis, and the screen then gives it neither a group line nor a grid
    // column.
    TypeModesDeLogin GetModesDeLoginProtocole(TypeDelegationAuthentification P) override {
        return ModesPermis[size_t(P)];
    }
    TypeOrdinauxEspaces GetEspacesProtocole(TypeDelegationAuthentification P) override {
        return EspacesPermis[size_t(P)];
    }
    // CAS is the only protocol limited to one delegation. The "+" or "=" ahead of the group lines
    // rests on this answer together with the content of Liste: CAS shows "+" while it has none and
    // "=" once it has one.
    bool AccepteDelegationsMultiples(TypeDelegationAuthentification P) override {
        return P != daCAS;
    }
    // Assignments count only while the protocol has a delegation. Removing the last one makes this
    // answer and the espaces' answer empty, although Modes and Espaces keep their values and would
    // show again if a delegation were added.
    TypeModesDeLogin GetModesDeLoginDelegation(TypeDelegationAuthentification P) override {
        return ExisteDelegation(P) ? Modes[size_t(P)] : TypeModesDeLogin{};
    }
    TypeOrdinauxEspaces GetEspacesDelegation(TypeDelegationAuthentification P) override {
        return ExisteDelegation(P) ? Espaces[size_t(P)] : TypeOrdinauxEspaces{};
    }
    bool ExisteDelegation(TypeDelegationAuthentification P) override {
        for (const TypeGestionParametreDelegationAuth& d : Liste)
            if (d.Protocole == P) return true;
        return false;
    }
    Ref<IFournisseurInformationDelegation>
    GetPremierFournisseur(TypeDelegationAuthentification P) override {
        // First means first in the order of Ajouter, not in the order displayed: with "Cas b"
        // added before "Cas a", the provider of "Cas b" is returned even though the list shows
        // "Cas a" above it.
        for (const TypeGestionParametreDelegationAuth& d : Liste)
            if (d.Protocole == P) return d.FournisseurInformation;
        return nullptr;
    }
    Ref<IFournisseurInformationDelegation>
    CreerNouveauFournisseur(TypeDelegationAuthentification P) override {
        // Without a window set by the test there is no new provider, and this early return also
        // leaves no note. A test of the add button therefore sets FenetreNouveau before it clicks.
        if (!FenetreNouveau) return nullptr;
        Notes.push_back("nouveau " + std::to_string(int(P)));
        // The new provider starts with an empty name and no service address, so its certificate
        // check accepts whatever it is given. It takes over the test's answers so that the window
        // it creates later reports to the test.
        auto* f = Creer<TFournisseurEssai>(P, String(), nullptr);
        f->Fenetre = FenetreNouveau;
        return Ref<IFournisseurInformationDelegation>(f);
    }
    TFenetreEssai::TReponses* FenetreNouveau = nullptr;
    // Only the call is noted: neither the id nor Liste changes. A test of the creation therefore
    // checks the notes and cannot expect a new line in the list.
    void CreerParametres(TGUID&, IFournisseurInformationDelegation*) override {
        Notes.push_back("creer");
    }
    void ModifierParametres(IFournisseurInformationDelegation*) override {
        Notes.push_back("modifier");
    }
    // A null certificate is a valid request meaning that the certificate is cleared. It is stored
    // like any other, and the note tells the two cases apart.
    void AffecterCertificat(const Ref<ICertificat>& C) override {
        Notes.push_back(C ? "certificat" : "certificat nil");
        Cert = C;
    }
    // One line per protocol, in the order they are given to the server.
    void AffecterModesDeLoginOuEspaces(const TypeModesParProtocole& AModes,
                                       const TypeEspacesParProtocole& AEspaces) override {
        // Each protocol appears even when it gets nothing, which shows that the sets travel
        // together. Modes are written "m" and espaces "e" with their ordinals: the teachers' mode
        // and espace 1 on CAS give "CAS:m1e1", and an empty protocol just "SAML2:".
        std::string n = "affecter";
        for (const TypeDelegationAuthentification p : KProtocoles) {
            n += " " + Texte(Type_DelegationAuthentification::NomDelegation(p)) + ":";
            for (int m = 0; m < 3; ++m)
                if (AModes[size_t(p)].Contient(TypeModeDeLogin(m))) n += "m" + std::to_string(m);
            // Only modes 0 to 2 and espaces 0 to 7 are looked for. A test that used a higher
            // ordinal would have it stored below but would not find it in the note, so these
            // bounds must follow the values used.
            for (int e = 0; e < 8; ++e)
                if (AEspaces[size_t(p)].Contient(TypeOrdinalEspace(e)))
                    n += "e" + std::to_string(e);
            // Both sets are replaced, not merged. A choice withdrawn on the screen disappears here
            // because the screen sends the complete state, and what it reads back afterwards is
            // what it has just sent.
            Modes[size_t(p)] = AModes[size_t(p)];
            Espaces[size_t(p)] = AEspaces[size_t(p)];
        }
        Notes.push_back(n);
    }
    void AffecterActif(TypeDelegationAuthentification P, const TGUID& AId, bool AActif) override {
        // The note gives the protocol, the id and the flag: "actif 1 7 1" activates delegation 7
        // of CAS. The update below goes by id alone, so the ids a test hands out must be distinct
        // across protocols.
        Notes.push_back("actif " + std::to_string(int(P)) + " " + std::to_string(AId.D1) + " " +
                        (AActif ? "1" : "0"));
        for (TypeGestionParametreDelegationAuth& d : Liste)
            if (d.IdParametres == AId) d.Actif = AActif;
    }
    void SupprimerConfiguration(TypeDelegationAuthentification P, const TGUID& AId) override {
        Notes.push_back("supprimer " + std::to_string(int(P)) + " " + std::to_string(AId.D1));
        // The delegation is removed by id only, and the protocol appears just in the note. An
        // unknown id is still noted but removes nothing.
        std::erase_if(Liste, [&](const TypeGestionParametreDelegationAuth& d) {
            return d.IdParametres == AId;
        });
    }
    // A provider with its name, and the service address its certificate check tests.
    class TFournisseurEssai : public TObjetInterfacable,
                              public virtual IFournisseurInformationDelegation {
    public:
        // The address is held by pointer and belongs to the test, which must keep the String alive
        // as long as the provider may be asked. In return, changing that String changes the
        // outcome of the next check without rebuilding the delegation.
        TFournisseurEssai(TypeDelegationAuthentification P, const String& ANom, String* AUrl)
            : TObjetInterfacable(true), FProtocole(P), FNom(ANom), FUrl(AUrl) {}
        // The provider's own id is always zero. The id used for activation and deletion comes from
        // the IdParametres that Ajouter puts in the list entry.
        TGUID GetIdParametres() override { return {}; }
        String GetNom() override { return FNom; }
        void SetNom(const String& ANom) override { FNom = ANom; }
        TypeModesDeLogin GetModesDeLogin() override { return {}; }
        TypeOrdinauxEspaces GetEspaces() override { return {}; }
        TypeModesDeLogin GetModesDeLoginFixes() override { return {}; }
        TypeOrdinauxEspaces GetEspacesFixes() override { return {}; }
        TypeDelegationAuthentification GetProtocole() override { return FProtocole; }
        bool GetGereEntityIdForce() override { return false; }
        // The address is read at each check. A provider without one accepts every certificate, so
        // in a list of several delegations only those given an address can cause a refusal.
        void VerifierCertificat(const Ref<ICertificat>& C) override {
            if (FUrl) TestCertificatServeur::TesterCertificatPourUrl(*FUrl, C);
        }
        // Each call builds a new window and passes its ownership to the caller, while the answers
        // stay shared through Fenetre. Without answers the result is null, so a test must set
        // Fenetre before it clicks on the configure button.
        std::unique_ptr<TKtSkinForm> CreerFrameConfiguration() override {
            if (!Fenetre) return nullptr;
            return std::unique_ptr<TKtSkinForm>(Creer<TFenetreEssai>(Fenetre));
        }
        TFenetreEssai::TReponses* Fenetre = nullptr;

    private:
        TypeDelegationAuthentification FProtocole;
        String FNom;
        String* FUrl;
    };

    // This fills the state without leaving a note, so Notes holds only what the screen asked for.
    // New entries go to the end of Liste, and their position there is what a display line's
    // FIndice refers to. A screen already open does not see the addition until Actualiser.
    void Ajouter(TypeDelegationAuthentification P, uint8_t AId, const String& ANom, bool AActif,
                 String* AUrl = nullptr) {
        TypeGestionParametreDelegationAuth d;
        d.Protocole = P;
        d.IdParametres = Id(AId);
        d.Nom = ANom;
        d.Actif = AActif;
        d.FournisseurInformation = Creer<TFournisseurEssai>(P, ANom, AUrl);
        Liste.push_back(d);
    }

    std::vector<TypeGestionParametreDelegationAuth> Liste;
    Ref<ICertificat> Cert;
    // ModesPermis and EspacesPermis are what a protocol can take and decide which groups, columns
    // and cells exist. Modes and Espaces below are what is assigned at the moment and decide which
    // cell is chosen on each line.
    TypeModesParProtocole ModesPermis{};
    TypeEspacesParProtocole EspacesPermis{};
    TypeModesParProtocole Modes{};
    TypeEspacesParProtocole Espaces{};
    std::vector<std::string> Notes;
};

// The lines' names; with ACaseCAS, the CAS-for-all box as the HTTP server's screen makes it.
class TEcranEssai : public TFrameASDelegationAuthentification {
public:
    TEcranEssai(TComponent* AOwner, IGestionDelegationsEcran* AEtat, bool ACaseCAS,
                const String& AAvertissement, TEntiteAdministrable* AEntite = nullptr)
        : TFrameASDelegationAuthentification(
              AOwner, AEntite, nullptr, nullptr, nullptr, {ML_ModeAdministratif, ML_ModeEnseignant},
              {1, 2, 3}, AAvertissement, u"Choisissez les délégations du serveur.", AEtat),
          FCaseCAS(ACaseCAS) {}
    String GetNomModeDeLogin(TypeModeDeLogin AMode) override {
        return Type_ModeDeLogin::LibelleModeDeLogin(AMode);
    }
    String GetNomEspace(TypeOrdinalEspace AEspace) override {
        return u"Espace " + IntToStr(int32_t(AEspace));
    }

protected:
    // A virtual call made while the base class is being constructed would not reach this override,
    // and FCaseCAS is set only after that construction. This therefore has to run on a complete
    // object.
    void InitialiserFrame() override {
        if (FCaseCAS)
            CbxAffectDelegationCAS = ListeAffectations->AjouterCaseACocher(
                u"CbxAffectDelegationCAS", String(), String(),
                [this](TObject* S) { cbxAffectDelegationToutCAS(S); }, dckInnerCells);
        // The box exists and has its size before the base class initialises the frame, so the base
        // works with a filled CbxAffectDelegationCAS. Without FCaseCAS this subclass does not
        // create the box and the block is skipped.
        if (CbxAffectDelegationCAS) {
            CbxAffectDelegationCAS->SetLargeur(16);
            CbxAffectDelegationCAS->SetHauteur(16);
        }
        TFrameASDelegationAuthentification::InitialiserFrame();
    }

private:
    bool FCaseCAS;
};

// The list's lines as shown: "+" ahead of a group line with its add button, "=" without.
std::vector<std::string> LignesDe(TFrameASDelegationAuthentification* AEcran) {
    // Lines count from 1 and only displayed ones are listed, so those of a collapsed group are
    // missing. A line without a parent gets "+" or "=", which includes a delegation whose protocol
    // has no group: "=Adfs" is such a delegation, not a group.
    std::vector<std::string> r;
    TTableAffParametreDelegation* t = AEcran->TableAff();
    for (Integer l = 1; l <= t->GetNombreLignes(); ++l) {
        TypeAffParametreDelegation ligne;
        EXPECT_TRUE(t->LigneAffichee(l, ligne));
        r.push_back((ligne.FNumeroPere == 0 ? (ligne.FAjoutPossible ? "+" : "=") : "  ") +
                    Texte(ligne.FNom));
    }
    return r;
}

class FrameASDelegation_ : public ::testing::Test {
protected:
    void SetUp() override {
        // The application comes first because it owns the form, which in turn owns the screens.
        // The font, the image cache and the message stack are in place before a test body can open
        // a screen that may use them.
        app = Creer<TApplication>(nullptr);
        fiche = Creer<TForm>(app, CreateNew);
        fiche->SetBounds(0, 0, 760, 620);
        etat = Creer<TEtatDelegations>();
        // The icon font of the glyphs and the image cache, as the console's start installs.
        police = InstallerPoliceTessFont();
        cache = essais::InstallerCacheImages();
        // The message facade's stack, on which each test's recorder goes; nothing is shown.
        Ref<IGestionMessageSimple> base(Creer<essais::TBoitesNotees>());
        // A first recorder serves as the bottom of the stack, so a message raised while a test has
        // no TEcouteBoites of its own still has somewhere to go.
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(base.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        // CAS: the espaces and the teachers' mode; SAML: the espaces; WS-Federation nothing.
        etat->EspacesPermis[daCAS] = {1, 2, 3};
        etat->ModesPermis[daCAS] = {ML_ModeEnseignant};
        etat->EspacesPermis[daSAML] = {1, 2};
    }
    void TearDown() override {
        // The screen goes first, while the form, the state, the image cache and the font are still
        // there. It was given the state as a bare pointer, so the etat reference must be held
        // until the screen has been freed.
        if (ecran) ecran->Free();
        ecran = nullptr;
        fiche->Free();
        FreeAndNil(app);
        // These actions are shared by the whole program, and a test may have put lambdas there
        // that capture its local variables by reference. Emptying them keeps the next test from
        // calling into variables that no longer exist.
        FrameAS_DelegationAuthentification::ActionsExternes() = {};
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        essais::RetirerCacheImages(cache);
        // The font handle is null when the installation gave none, and there is then nothing to
        // remove.
        if (police) RemoveFontMemResourceEx(police);
    }
    // A test prepares the state before this call, since the screen shows what it reads when it
    // opens. The member is simply overwritten, so a screen already open must be freed first, as
    // Capture does between its two passes.
    void Ouvrir(bool ACaseCAS = false, const String& AAvertissement = String()) {
        ecran = Creer<TEcranEssai>(fiche, etat.Get(), ACaseCAS, AAvertissement);
        ecran->SetParent(fiche);
        ecran->SetAlign(alClient);
    }
    std::vector<std::string> Lignes() { return LignesDe(ecran); }
    std::vector<std::string> TitresGrille() {
        std::vector<std::string> r;
        TKtSkinListe* g = ecran->ListeAffectations;
        // Columns count from 1 up to and including their number. Column 1 holds the names of the
        // modes and espaces, so the protocols start at column 2.
        for (int32_t i = 1; i <= g->GetNombreColonnes(); ++i)
            r.push_back(Texte(g->GetColonne(i)->TitreLong));
        return r;
    }
    // The grid's column of a protocol, and its click on a line (from 0).
    TInfoColonneDelegation* Colonne(TypeDelegationAuthentification P) {
        TKtSkinListe* g = ecran->ListeAffectations;
        // The cast passes over the column of names, which is of another type. The "Aucune" column
        // is found like a protocol's, under daAucune. A protocol that takes nothing has no column,
        // and the result is then null.
        for (int32_t i = 1; i <= g->GetNombreColonnes(); ++i)
            if (auto* c = dynamic_cast<TInfoColonneDelegation*>(g->GetColonne(i)))
                if (c->FProtocole == P) return c;
        return nullptr;
    }
    void Choisir(TypeDelegationAuthentification P, int32_t ALigne, int32_t ACol = 1) {
        TInfoColonneDelegation* c = Colonne(P);
        ASSERT_TRUE(c);
        TypeToucheDeValidation touche{};
        bool continuer = true;
        c->AppliquerProcedureEdition(ACol, ALigne + ecran->ListeAffectations->Liste()->FixedRows(),
                                     touche, continuer);
        // The edit is reported as finished in every case, even when the cell is disabled and
        // nothing is sent. Whether the choice was taken shows only in the notes and in Choix.
        EXPECT_FALSE(continuer);
    }
    // The protocol each grid line has, in display order.
    std::vector<int> Choix() {
        // The values are protocol ordinals, with 0 for a line on "Aucune". The order is that of
        // the grid, so the fourth value is espace 2.
        std::vector<int> r;
        for (const TypeAffDelegationParEspace& l : ecran->LignesAffectation())
            r.push_back(int(l.TypeDelegation));
        return r;
    }
    // Selects the display line of a name, then the list's deletion.
    void Supprimer(const std::string& ANom) {
        // The line is looked up by its displayed name, so the text may also be a group's. The
        // first match is used, and a name that is not displayed fails the test instead of passing
        // quietly.
        TTableAffParametreDelegation* t = ecran->TableAff();
        for (Integer l = 1; l <= t->GetNombreLignes(); ++l) {
            TypeAffParametreDelegation ligne;
            t->LigneAffichee(l, ligne);
            if (Texte(ligne.FNom) != ANom) continue;
            // Emptying the selection first leaves just the wanted line in it, whatever an earlier
            // step of the test had selected.
            ecran->ListeParametresDelegations->ViderSelection();
            ecran->ListeParametresDelegations->SelectionnerLigne(Cardinal(l));
            ecran->ListeParametresDelegationsSurSuppression(ecran->ListeParametresDelegations);
            return;
        }
        ADD_FAILURE() << ANom;
    }

    TApplication* app = nullptr;
    TForm* fiche = nullptr;
    void* police = nullptr;
    Ref<IGestionCacheImages> cache;
    Ref<TEtatDelegations> etat;
    TEcranEssai* ecran = nullptr;
};

// The list is added out of order on purpose of the check: "Cas a" comes after "Cas b" yet is shown
// before it, and "Adfs" is sorted among the group lines. CAS has "=" because its one place is
// taken, SAML2 has "+" although it already holds a delegation.
TEST_F(FrameASDelegation_, LignesGroupeesParProtocole) {
    etat->Ajouter(daCAS, 1, u"Cas b", true);
    etat->Ajouter(daSAML, 2, u"Saml", false);
    etat->Ajouter(daCAS, 3, u"Cas a", false);
    // A protocol without group line: shown at the top level.
    etat->Ajouter(daWsFed, 4, u"Adfs", false);
    Ouvrir();
    EXPECT_EQ((std::vector<std::string>{"=Adfs", "=Protocole CAS", "  Cas a", "  Cas b",
                                        "+Protocole SAML2", "  Saml"}),
              Lignes());
    // Each line knows its delegation.
    TypeAffParametreDelegation ligne;
    ASSERT_TRUE(ecran->TableAff()->LigneAffichee(3, ligne));
    EXPECT_EQ(2, ligne.FIndice);
    EXPECT_EQ(u"Protocole CAS", ligne.StrProtocole());
    ASSERT_TRUE(ligne.FBtnParam);
    EXPECT_EQ(u"Configurer le protocole", ligne.FBtnParam->Hint);

    // Collapsing the CAS group hides its delegations.
    TKtSkinListe* l = ecran->ListeParametresDelegations;
    std::vector<Cardinal> apres;
    // The group is named by its own number from NumeroGroupe, not by its display line. False
    // collapses it, and only the two CAS lines disappear.
    l->GetInterfaceur()->Deployer(ecran->TableAff()->NumeroGroupe(daCAS), false, nullptr, apres);
    EXPECT_EQ((std::vector<std::string>{"=Adfs", "=Protocole CAS", "+Protocole SAML2", "  Saml"}),
              Lignes());
    // The captions and the explanation.
    EXPECT_EQ(u"Choisissez les délégations du serveur.", ecran->LabelExplication->Caption());
    EXPECT_EQ(RS_ChoisirCertificat.Texte(), ecran->btnGestionCertificat->Caption());
    EXPECT_TRUE(ecran->btnGestionCertificat->Enabled());
}

TEST_F(FrameASDelegation_, ProtocoleSansModeNiEspace) {
    Ouvrir();
    // WS-Federation, EduConnect and OpenID Connect take nothing: no group line, no column.
    EXPECT_EQ((std::vector<std::string>{"+Protocole CAS", "+Protocole SAML2"}), Lignes());
    // Only the protocols that take at least one mode or espace get a column, between the column of
    // names and "Aucune", which closes the grid even when nothing is delegated.
    EXPECT_EQ((std::vector<std::string>{"Mode de connexion", "CAS", "SAML2", "Aucune"}),
              TitresGrille());
    // Two modes, then three espaces; nothing delegated yet.
    ASSERT_EQ(5u, ecran->LignesAffectation().size());
    EXPECT_EQ(u"Enseignant", ecran->LignesAffectation()[1].NomEspace);
    EXPECT_EQ(u"Espace 3", ecran->LignesAffectation()[4].NomEspace);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0}), Choix());
    // Without delegation the certificate cannot be chosen.
    EXPECT_FALSE(ecran->btnGestionCertificat->Enabled());
    // The grid shows all its lines: title rows and five lines.
    TKtSkinListe* g = ecran->ListeAffectations;
    // The expected height is computed from the grid's own rows, five lines plus the title rows, so
    // the check holds whatever the row height is.
    EXPECT_EQ(g->GetHauteurPourLignes(5 + g->Liste()->FixedRows()), g->Height());
}

TEST_F(FrameASDelegation_, BoutonAjoutDUneDelegationUnique) {
    Ouvrir();
    EXPECT_EQ((std::vector<std::string>{"+Protocole CAS", "+Protocole SAML2"}), Lignes());
    etat->Ajouter(daCAS, 1, u"Cas", true);
    etat->Ajouter(daSAML, 2, u"Saml 1", true);
    // Ajouter changes only the state, so the open screen has to be told to read it again before
    // its lines are compared.
    ecran->Actualiser();
    // CAS takes one delegation; SAML several.
    EXPECT_EQ((std::vector<std::string>{"=Protocole CAS", "  Cas", "+Protocole SAML2", "  Saml 1"}),
              Lignes());
    essais::TEcouteBoites boites;
    // Answer 6 lets the deletion go through; QuestionDeSuppression uses 7 to see it dropped. The
    // CAS group gets its "+" back as soon as its only delegation is gone.
    boites->Reponse = 6;
    Supprimer("Cas");
    EXPECT_EQ((std::vector<std::string>{"supprimer 1 1"}), etat->Notes);
    EXPECT_EQ((std::vector<std::string>{"+Protocole CAS", "+Protocole SAML2", "  Saml 1"}),
              Lignes());
}

TEST_F(FrameASDelegation_, ChaqueChoixEnvoieLesCinqProtocoles) {
    etat->Ajouter(daCAS, 1, u"Cas", true);
    etat->Ajouter(daSAML, 2, u"Saml", true);
    // This is written straight into the state before the opening, so it leaves no note and the
    // first note comes from the first click.
    etat->Espaces[daSAML] = {2};
    Ouvrir();
    // Read back from the server: espace 2 on SAML.
    EXPECT_EQ((std::vector<int>{0, 0, 0, daSAML, 0}), Choix());
    Choisir(daCAS, 1);
    Choisir(daCAS, 2);
    Choisir(daAucune, 3);
    EXPECT_EQ((std::vector<std::string>{
                  "affecter CAS:m1 Ws-Federation: EduConnect: SAML2:e2 OpenID Connect:",
                  "affecter CAS:m1e1 Ws-Federation: EduConnect: SAML2:e2 OpenID Connect:",
                  "affecter CAS:m1e1 Ws-Federation: EduConnect: SAML2: OpenID Connect:"}),
              etat->Notes);
    EXPECT_EQ((std::vector<int>{0, daCAS, daCAS, 0, 0}), Choix());
}

TEST_F(FrameASDelegation_, CellulesDesactiveesEtPremiereColonne) {
    etat->Ajouter(daCAS, 1, u"Cas", true);
    Ouvrir();
    TInfoColonneDelegation* cas = Colonne(daCAS);
    TInfoColonneDelegation* saml = Colonne(daSAML);
    TInfoColonneDelegation* aucune = Colonne(daAucune);
    ASSERT_TRUE(cas && saml && aucune);
    // Each case gives a line and whether CAS and SAML can be chosen there. CAS is open on the
    // teachers' mode and on espace 1, which it takes. SAML stays closed even on espace 1, which it
    // could take, because it has no delegation yet.
    struct Cas {
        int32_t Ligne;
        bool Cas, Saml;
    };
    // Line 0 is the administrative mode, which CAS does not take; SAML has no delegation.
    for (const Cas& c : {Cas{0, false, false}, Cas{1, true, false}, Cas{2, true, false}}) {
        // EstModifiable counts lines from 0 without the title rows, unlike
        // AppliquerProcedureEdition, which wants the grid's row. Mixing the two numberings would
        // test the wrong cells.
        EXPECT_EQ(c.Cas, cas->EstModifiable(c.Ligne)) << c.Ligne;
        EXPECT_EQ(c.Saml, saml->EstModifiable(c.Ligne)) << c.Ligne;
        EXPECT_TRUE(aucune->EstModifiable(c.Ligne)) << c.Ligne;
    }
    // A disabled cell's click changes nothing.
    Choisir(daSAML, 2);
    Choisir(daCAS, 0);
    // The first column's click does nothing either.
    Choisir(daCAS, 2, 0);
    EXPECT_TRUE(etat->Notes.empty());
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0}), Choix());
}

TEST_F(FrameASDelegation_, ActivationEtCaseCASPourTous) {
    etat->Ajouter(daCAS, 7, u"Cas", false);
    Ouvrir(true);
    ASSERT_TRUE(ecran->CbxAffectDelegationCAS);
    // The CAS column's title row places the box; the other titles leave it.
    TRect titre{200, 20, 300, 40};
    // The SAML title is drawn first to show that it does not bring the box up; only the drawing of
    // the CAS title makes it visible.
    Colonne(daSAML)->DessinerCelluleTitre(2, 1, titre, {});
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Visible);
    Colonne(daCAS)->DessinerCelluleTitre(1, 1, titre, {});
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Visible);
    const int32_t h = ecran->CbxAffectDelegationCAS->GetHauteur();
    // The box stands 5 to the right of the cell's left edge, and is centred in the row's height of
    // 20 and moved down by 1. For a height of 16 that gives 205 and 20 + 2 + 1 = 23.
    EXPECT_EQ((TPoint{205, 20 + (20 - h) / 2 + 1}), ecran->CbxAffectDelegationCAS->GetPosition());
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Checked);
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Enabled);
    // The click on "Actif" of the delegation's line (display line 2).
    auto* actif = dynamic_cast<TInfoColonneParametreDelegation*>(
        ecran->ListeParametresDelegations->GetColonne(1));
    ASSERT_TRUE(actif);
    TypeToucheDeValidation touche{};
    bool continuer = true;
    const int32_t fixes = ecran->ListeParametresDelegations->Liste()->FixedRows();
    actif->AppliquerProcedureEdition(0, fixes + 1, touche, continuer);
    // Activated, and, since no espace had a protocol, CAS takes them all.
    EXPECT_EQ((std::vector<std::string>{
                  "actif 1 7 1",
                  "affecter CAS:e1e2e3 Ws-Federation: EduConnect: SAML2: OpenID Connect:"}),
              etat->Notes);
    EXPECT_EQ((std::vector<int>{0, 0, daCAS, daCAS, daCAS}), Choix());
    // With every espace already on CAS the box is ticked and disabled together, as it has nothing
    // left to give. Taking one espace away reverses both.
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Checked);
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Enabled);
    // One espace elsewhere: the box is unticked and enabled again.
    Choisir(daAucune, 3);
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Checked);
    EXPECT_TRUE(ecran->CbxAffectDelegationCAS->Enabled);
    // The box gives CAS every espace again.
    etat->Notes.clear();
    // The handler is called directly, without a sender. It gives back espace 2, which was just set
    // to "Aucune", and sends the full assignment once.
    ecran->cbxAffectDelegationToutCAS(nullptr);
    EXPECT_EQ((std::vector<std::string>{
                  "affecter CAS:e1e2e3 Ws-Federation: EduConnect: SAML2: OpenID Connect:"}),
              etat->Notes);
    // Deactivating sends only the flag.
    etat->Notes.clear();
    // The espaces stay assigned to CAS when its delegation is switched off: no second note follows
    // the flag.
    actif->AppliquerProcedureEdition(0, fixes + 1, touche, continuer);
    EXPECT_EQ((std::vector<std::string>{"actif 1 7 0"}), etat->Notes);
}

TEST_F(FrameASDelegation_, CaseCASSansDelegationCAS) {
    Ouvrir(true);
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Enabled);
    // The handler is called even though the box is disabled, which shows that it checks for the
    // CAS delegation itself and does not rely on the box to block the click.
    ecran->cbxAffectDelegationToutCAS(nullptr);
    EXPECT_TRUE(etat->Notes.empty());
    EXPECT_FALSE(ecran->CbxAffectDelegationCAS->Checked);
}

TEST_F(FrameASDelegation_, QuestionDeSuppression) {
    etat->Ajouter(daSAML, 2, u"Saml", true);
    // The warning is used twice: on its own line above the explanation here, and separated by an
    // empty line ahead of the question when a delegation is deleted.
    Ouvrir(false, u"Attention : les utilisateurs connectés seront déconnectés.");
    EXPECT_EQ(u"Attention : les utilisateurs connectés seront déconnectés.\r\nChoisissez les "
              u"délégations du serveur.",
              ecran->LabelExplication->Caption());
    essais::TEcouteBoites boites;
    // With answer 7 the question is asked once and the state stays as it was, so the same
    // delegation can be deleted for good at the end of the test.
    boites->Reponse = 7;
    Supprimer("Saml");
    ASSERT_EQ(1u, boites->Boites.size());
    EXPECT_EQ(u"Attention : les utilisateurs connectés seront déconnectés.\r\n\r\nConfirmez-vous "
              u"la suppression des paramètres de délégation \"Saml\"?",
              boites->Boites[0].Texte);
    EXPECT_EQ(u"", boites->Boites[0].Titre);
    EXPECT_TRUE(etat->Notes.empty());
    // A group line stands for no delegation: no question.
    Supprimer("Protocole SAML2");
    // The count is still 1: the attempt on the group line added no box, and the only one recorded
    // is that of the first deletion.
    EXPECT_EQ(1u, boites->Boites.size());
    boites->Reponse = 6;
    Supprimer("Saml");
    EXPECT_EQ((std::vector<std::string>{"supprimer 4 2"}), etat->Notes);
}

TEST_F(FrameASDelegation_, AjoutEtModificationParLaFenetre) {
    etat->Ajouter(daSAML, 2, u"Saml", true);
    Ouvrir();
    TFenetreEssai::TReponses nouveau;
    etat->FenetreNouveau = &nouveau;
    // The add button of the SAML group: a blank provider, its window, then the creation.
    ecran->ListeParametresDelegationsBoutonCumulClick(
        nullptr, int32_t(ecran->TableAff()->NumeroGroupe(daSAML)), bcPlus);
    EXPECT_EQ(
        (std::vector<std::string>{
            "initialiser Définir une délégation Protocole SAML2 sans certificat []", "executer"}),
        nouveau.Notes);
    // Protocol 4 is SAML. The provider is requested before the window opens and "creer" follows
    // only its validation, so in the cancelled case below "nouveau 1" stands alone.
    EXPECT_EQ((std::vector<std::string>{"nouveau 4", "creer"}), etat->Notes);
    // Cancelled: nothing is created.
    etat->Notes.clear();
    nouveau.Valide = false;
    ecran->ListeParametresDelegationsBoutonCumulClick(
        nullptr, int32_t(ecran->TableAff()->NumeroGroupe(daCAS)), bcPlus);
    EXPECT_EQ((std::vector<std::string>{"nouveau 1"}), etat->Notes);

    // The configure button of the delegation's line: its window, then the change; a window
    // that let the certificate go clears it.
    etat->Notes.clear();
    TFenetreEssai::TReponses modification;
    modification.Abandonne = true;
    // The provider was made by Ajouter without a window. The cast reaches the test's own type so
    // that its window can be set before the click.
    auto* f = dynamic_cast<TEtatDelegations::TFournisseurEssai*>(
        etat->Liste[0].FournisseurInformation.Get());
    ASSERT_TRUE(f);
    f->Fenetre = &modification;
    TypeAffParametreDelegation ligne;
    ASSERT_TRUE(ecran->TableAff()->LigneAffichee(3, ligne));
    ASSERT_EQ(u"Saml", ligne.FNom);
    ecran->BtnParamClick(ligne.FBtnParam);
    EXPECT_EQ(2u, modification.Notes.size());
    EXPECT_EQ((std::vector<std::string>{"certificat nil", "modifier"}), etat->Notes);
}

// Over the entity of the simulated server: the screen reads the entity's delegation manager.
class FrameASDelegationServeur_ : public essais_ecrans::EcranServeurHttp {
protected:
    void SetUp() override {
        // The server's descriptions of its protocols travel as serialisable objects.
        ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
    }
    void TearDown() override {
        // The screen is released before the inherited TearDown, because it works on the entity of
        // the simulated server and must not outlive it.
        if (ecran) ecran->Free();
        ecran = nullptr;
        EcranServeurHttp::TearDown();
    }
    TEcranEssai* ecran = nullptr;
};

TEST_F(FrameASDelegationServeur_, GestionnaireDeLEntite) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({"delegation sansprotocole cas", "delegation sansprotocole wsfed",
                  "delegation sansprotocole educonnect", "delegation sansprotocole saml",
                  "delegation sansprotocole oidc"}));
    // The delegation manager is refreshed before the screen is built, so that the opening finds
    // what the server offers. With all five protocols declared absent, that is nothing.
    http.Entite->GetObjet<TGestionASDelegationsAuthentification>()->Actualiser();
    // A null state makes the screen build its own TGestionDelegationsEcran over the entity, and
    // the cast below then reaches the manager it uses.
    ecran = Creer<TEcranEssai>(fiche, nullptr, false, String(), http.Entite);
    ecran->SetParent(fiche);
    ecran->SetAlign(alClient);
    auto* gestion = dynamic_cast<TGestionDelegationsEcran*>(ecran->Gestionnaire());
    ASSERT_TRUE(gestion);
    EXPECT_EQ(http.Entite->GetObjet<TGestionASDelegationsAuthentification>(),
              gestion->Gestionnaire());
    // The certificate's buttons only for a server on the console's machine.
    EXPECT_EQ(http.Entite->EstLocal(), ecran->pnlConteneurBoutonCertificat->Visible());
    // A server that opens no protocol: no group line, and only the lines' and "Aucune"
    // columns.
    EXPECT_EQ(0, ecran->TableAff()->GetNombreLignes());
    TKtSkinListe* g = ecran->ListeAffectations;
    ASSERT_EQ(2, g->GetNombreColonnes());
    EXPECT_EQ(u"Aucune", g->GetColonne(2)->TitreLong);
    // The screen follows the entity's refresh passes until it goes.
    http.Entite->ServiceActualisation()->Actualiser(true);
    ecran->Free();
    ecran = nullptr;
    // This second pass runs with the screen gone. A screen still registered with the refresh
    // service would be called here after its release.
    http.Entite->ServiceActualisation()->Actualiser(true);
}

// Against the simulated server over the real channel: what the server offers and holds is
// shown, and each change reaches it.
TEST_F(FrameASDelegationServeur_, ContreLeServeurSimule) {
    // The results below show how the commands read: CAS takes mode 1, espaces 1 to 3 and a single
    // delegation, while SAML takes no mode, espaces 1 and 2 and several delegations. The
    // delegations added are tab separated: protocol, id, name and active flag.
    ASSERT_NO_FATAL_FAILURE(Demarrer({
        "delegation protocole cas 1 1,2,3 0",
        "delegation protocole saml - 1,2 1",
        "delegation sansprotocole wsfed",
        "delegation sansprotocole educonnect",
        "delegation sansprotocole oidc",
        "delegation ajouter cas\t{0A000000-0000-0000-0000-000000000001}\tCas\t0",
        "delegation ajouter saml\t{0A000000-0000-0000-0000-000000000002}\tSaml\t1",
    }));
    // What the entity's full refresh pass does before the tab is shown.
    http.Entite->GetObjet<TGestionASDelegationsAuthentification>()->Actualiser();
    ecran = Creer<TEcranEssai>(fiche, nullptr, false, String(), http.Entite);
    ecran->SetParent(fiche);
    ecran->SetAlign(alClient);
    // CAS takes one delegation: its group line has no add button.
    EXPECT_EQ((std::vector<std::string>{"=Protocole CAS", "  Cas", "+Protocole SAML2", "  Saml"}),
              LignesDe(ecran));
    std::vector<std::string> titres;
    for (int32_t i = 1; i <= ecran->ListeAffectations->GetNombreColonnes(); ++i)
        titres.push_back(Texte(ecran->ListeAffectations->GetColonne(i)->TitreLong));
    EXPECT_EQ((std::vector<std::string>{"Mode de connexion", "CAS", "SAML2", "Aucune"}), titres);

    // A grid choice: the five protocols' assignments in one call, in protocol order.
    TInfoColonneDelegation* cas = nullptr;
    for (int32_t i = 1; i <= ecran->ListeAffectations->GetNombreColonnes(); ++i)
        if (auto* c =
                dynamic_cast<TInfoColonneDelegation*>(ecran->ListeAffectations->GetColonne(i)))
            if (c->FProtocole == daCAS) cas = c;
    ASSERT_TRUE(cas);
    TypeToucheDeValidation touche{};
    bool continuer = false;
    const int32_t fixes = ecran->ListeAffectations->Liste()->FixedRows();
    cas->AppliquerProcedureEdition(1, fixes + 1, touche, continuer);
    const std::string affectations = Etat("delegationaffectations");
    std::vector<std::string> protocoles;
    // The answer is cut at each ";" and only the name ahead of "/" is kept. When no further ";" is
    // found, the minimum turns the end of the text into the last cut, and debut then passes the
    // size, which ends the loop.
    for (size_t debut = 0; debut <= affectations.size();) {
        const size_t fin = std::min(affectations.find(';', debut), affectations.size());
        const std::string entree = affectations.substr(debut, fin - debut);
        protocoles.push_back(entree.substr(0, entree.find('/')));
        debut = fin + 1;
    }
    EXPECT_EQ((std::vector<std::string>{"cas", "wsfed", "educonnect", "saml", "oidc"}), protocoles)
        << affectations;
    EXPECT_EQ(std::string::npos, affectations.find('|')) << affectations;
    // Read back from the server: the teachers' mode on CAS.
    EXPECT_EQ(daCAS, ecran->LignesAffectation()[1].TypeDelegation);

    // Activation of the CAS delegation (display line 2).
    auto* actif = dynamic_cast<TInfoColonneParametreDelegation*>(
        ecran->ListeParametresDelegations->GetColonne(1));
    ASSERT_TRUE(actif);
    // The delegation was added with flag 0, so this click activates it, and the server reports
    // protocol, name and new flag as "cas:Cas:1".
    actif->AppliquerProcedureEdition(0, ecran->ListeParametresDelegations->Liste()->FixedRows() + 1,
                                     touche, continuer);
    EXPECT_EQ("cas:Cas:1", Etat("delegationactivations"));

    // Deletion, confirmed: the CAS group line gets its add button back.
    essais::TEcouteBoites boites;
    boites->Reponse = 6;
    // The selection counts display lines from 1, without title rows, whereas the edit above needed
    // FixedRows() + 1 for the same delegation.
    ecran->ListeParametresDelegations->SelectionnerLigne(2);
    ecran->ListeParametresDelegationsSurSuppression(ecran->ListeParametresDelegations);
    EXPECT_EQ("cas:Cas", Etat("delegationsuppressions"));
    EXPECT_EQ((std::vector<std::string>{"+Protocole CAS", "+Protocole SAML2", "  Saml"}),
              LignesDe(ecran));
    EXPECT_EQ((std::vector<String>{u"Confirmez-vous la suppression des paramètres de délégation "
                                   u"\"Cas\"?"}),
              boites->Textes());
}

// The chooser of the certificate dialogs: the certificate the test gives.
class TChoixCertificat : public IAffichageCertificats {
public:
    void AfficherCertificat(const Ref<ICertificat>&, HWND) override {}
    // The store is not consulted: whatever the test put in Choix is the user's choice, so a test
    // controls the certificate completely.
    Ref<ICertificat> ChoisirCertificat(const Ref<IMagasinCertificats>&, HWND) override {
        return Choix;
    }
    void ImporterCertificat(HWND, const String&, const Ref<IMagasinCertificats>&, bool) override {
        ++Imports;
    }
    Ref<ICertificat> Choix;
    int Imports = 0;
};

// A failed command throws, because the helper below returns a value and the fatal assertions of
// the test library can only be used in functions returning void. The message of the command's
// result is kept in the exception.
void Executer(const std::string& ACommande) {
    const ::testing::AssertionResult r = essais::ExecuterDans(essais::DossierEssai(), ACommande);
    if (!r) throw std::runtime_error(r.message());
}

// A root known to the machine and a server certificate for "localhost" signed by it.
Ref<ICertificat> CertificatServeurLocalhost() {
    // Both keys are made without a passphrase (-nodes), since a prompt would stop a test that runs
    // unattended.
    const std::string cle = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
    Executer("openssl req -x509 " + cle +
             " -keyout racine.key -out racine.pem -days 30 -subj '/CN=Racine Essai'");
    // The host name goes into an extension file because signing a request with "openssl x509 -req"
    // does not by itself carry over the extensions of the request. The parts are chained with
    // "&&", so the first failure stops the rest and makes Executer throw.
    Executer("printf 'subjectAltName=DNS:localhost\\nextendedKeyUsage=serverAuth\\n' > s.ext && "
             "openssl req " +
             cle +
             " -keyout s.key -out s.csr -subj '/CN=localhost' && openssl x509 -req -in s.csr "
             "-CA racine.pem -CAkey racine.key -CAcreateserial -out s.pem -days 30 -extfile s.ext");
    const std::string dossier = essais::DossierEssai() + "/";
    // The root goes into the machine's ROOT store so that the server certificate has a known
    // issuer. Without it the certificate could be refused for its chain, and the test could no
    // longer tell that from a wrong address.
    Certificat::OuvrirMagasinSysteme(u"ROOT", true)
        ->Ajouter(
            Certificat::CreerCertificat(
                plateforme::ContexteDepuisPem(essais::LireFichier(dossier + "racine.pem")), false),
            u"");
    plateforme::PCCERT_CONTEXT c =
        plateforme::ContexteDepuisPem(essais::LireFichier(dossier + "s.pem"));
    // The null test comes first, so the key is never attached to a certificate that could not be
    // read. Either failure stops the test here rather than in a later check.
    if (c == nullptr ||
        !plateforme::AssocierClePriveePem(c, essais::LireFichier(dossier + "s.key")))
        throw std::runtime_error("certificat");
    return Certificat::CreerCertificat(c, false);
}

TEST_F(FrameASDelegation_, CertificatRefuseOuAffecte) {
    // The provider keeps the address of this String, so it is declared ahead of the delegation and
    // stays alive through both clicks. The SAML delegation has no address and accepts any
    // certificate, which leaves CAS alone to decide.
    String url = u"https://autre.exemple/cas";
    etat->Ajouter(daCAS, 1, u"Cas de l'académie", true, &url);
    etat->Ajouter(daSAML, 2, u"Saml", true);
    Ouvrir();
    TChoixCertificat choix;
    choix.Choix = CertificatServeurLocalhost();
    // The chooser is a local object installed for the whole program, so it is taken out again at
    // the end of the test, before it goes out of scope.
    AffichageCertificat::InstallerAffichage(&choix);
    essais::TEcouteBoites boites;
    ecran->btnGestionCertificatClick(nullptr);
    // The first delegation whose address the certificate does not serve is named.
    EXPECT_EQ((std::vector<String>{u"Le certificat ne convient pas car il ne correspond pas à "
                                   u"l'url de service : Cas de l'académie"}),
              boites->Textes());
    EXPECT_TRUE(etat->Notes.empty());
    EXPECT_EQ(u"", ecran->EditObjetCertificat->Text());

    // For the right address it is sent and shown.
    url = u"https://localhost/cas";
    // The certificate is the same as before; only the address read by the provider has changed.
    // The count of boxes stays at 1, so the second click raised no refusal.
    ecran->btnGestionCertificatClick(nullptr);
    EXPECT_EQ(1u, boites->Boites.size());
    EXPECT_EQ((std::vector<std::string>{"certificat"}), etat->Notes);
    EXPECT_EQ(THlpCertificat::ObjetDeCertificat(choix.Choix), ecran->EditObjetCertificat->Text());
    AffichageCertificat::InstallerAffichage(nullptr);
}

TEST_F(FrameASDelegation_, ImportHorsAdministrateurs) {
    etat->Ajouter(daCAS, 1, u"Cas", true);
    // This is a reference to the program's shared actions, so the assignments below take effect
    // for the screen. They are made before it opens.
    auto& actions = FrameAS_DelegationAuthentification::ActionsExternes();
    actions.EstAdministrateur = [] { return false; };
    // The launcher captures this by reference, so changing it later changes the exit code of the
    // next import without installing another lambda.
    uint32_t code = 0;
    int lancements = 0;
    String fichier;
    actions.ChoisirFichierImport = [&](String& AFichier) {
        AFichier = u"/tmp/serveur essai.pem";
        return true;
    };
    actions.LancerImportEleve = [&](const String& AFichier, TWinControl*, IAttente*,
                                    uint32_t& ACode) {
        ++lancements;
        fichier = AFichier;
        ACode = code;
        // True means that the helper was started, while ACode carries its result. The two are
        // separate: with code 3 the launch still succeeds and only the import counts as failed.
        return true;
    };
    Ouvrir();
    // The shield is expected to show for a user who is not an administrator, unless its picture is
    // empty, in which case there is nothing to show and the check still passes.
    EXPECT_TRUE(ecran->ImageBouclierImport->Visible() ||
                ecran->ImageBouclierImport->Picture()->Bitmap()->Empty());
    essais::TEcouteBoites boites;
    ecran->btnImporterCertificatClick(nullptr);
    EXPECT_EQ(1, lancements);
    EXPECT_EQ(u"/tmp/serveur essai.pem", fichier);
    EXPECT_TRUE(boites->Boites.empty());
    // A failed import is told, with its code.
    code = 3;
    ecran->btnImporterCertificatClick(nullptr);
    EXPECT_EQ((std::vector<String>{u"L'import du certificat a échoué (code 3)."}),
              boites->Textes());
    // Without a launcher, a missing helper is told, not run.
    actions.LancerImportEleve = nullptr;
    ecran->btnImporterCertificatClick(nullptr);
    ASSERT_EQ(2u, boites->Boites.size());
    EXPECT_NE(String::npos, boites->Boites[1].Texte.find(u"importer-certificat"));
}

// The helper's words reach it unchanged, whatever the file's name holds.
TEST(FrameASDelegationImport, MotsDeLaLigneDeCommande) {
    using FrameAS_DelegationAuthentification::EnMotLigneDeCommande;
    // These words defeat simple quoting: a space, a backslash ahead of a quote, a final backslash
    // that would swallow the closing quote, an empty word that would vanish, and quotes that would
    // end the word early and let the rest become separate words.
    const String mots[] = {u"/tmp/a.pem", u"/tmp/un nom.pem", u"a\\\"b",   u"fin\\",
                           u"",           u"\"; rm -rf /\"",  u"a\\\\\" b"};
    for (const String& mot : mots)
        EXPECT_EQ(
            (std::vector<String>{u"/opt/importer-certificat", mot}),
            plateforme::DecouperLigneDeCommande(EnMotLigneDeCommande(u"/opt/importer-certificat") +
                                                u" " + EnMotLigneDeCommande(mot)))
            << Texte(mot);
}

TEST_F(FrameASDelegation_, Capture) {
    etat->Ajouter(daCAS, 1, u"CAS de l'ENT", true);
    etat->Ajouter(daSAML, 2, u"Fédération académique", false);
    etat->Ajouter(daSAML, 3, u"Agents", true);
    // The delegations, modes and espaces are set once and serve both passes. The pictures show an
    // active and an inactive delegation, a chosen mode, and espaces shared between CAS and SAML.
    etat->Espaces[daCAS] = {1, 3};
    etat->Modes[daCAS] = {ML_ModeEnseignant};
    etat->Espaces[daSAML] = {2};
    const essais_ecrans::TGardeTheme theme;
    for (const bool sombre : {false, true}) {
        // The light pass has to come first, since the dark theme stays loaded from here until it
        // is restored after the loop.
        if (sombre) essais_ecrans::ChargerThemeSombre();
        Ouvrir(true, u"Les modifications s'appliquent aux prochaines connexions.");
        fiche->Show();
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        fiche->Hide();
        // The screen is built anew for the second pass, so the dark picture does not depend on a
        // screen created under the light theme. Clearing the pointer keeps TearDown from freeing
        // it a second time.
        ecran->Free();
        ecran = nullptr;
    }
    theme.Restaurer();
}

} // namespace
