/*
 * Sets up the surroundings in which administered-server entities are tested, with recorders in
 * place of the real displays. TBancServeurs registers a message stack and a journal as extensions
 * and fills the console's service table; its destructor undoes this. These registrations are
 * shared by the whole process, so benches must not overlap. During AttendreQue, the wait's turns
 * run the idle services through TAttenteEssai, while its condition runs the main-loop services
 * before testing what the caller asked for.
 */
#include "tests/administration/servers/EssaisServeurAdministre.h"

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "application/I_MessageSimple.h"
#include "application/IdentiteInformationApplication.h"
#include "application/ImplInformationApplication.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/ServiceKorva.h"
#include "serialization/json/I_RefJsonObject.h"

#include <string>
#include <utility>

namespace essais_serveurs {

KT_DEFINIR_CLASSE(TAttenteEssai, TAttenteBloquante)
KT_DEFINIR_CLASSE(TServeurEssai, TGestionServeurAdministreSignale)
KT_DEFINIR_CLASSE(TVerrouEssai, TObjetInterfacable, IVerrouillageAdministrationAuthentification,
                  IVerrouillageAdminAS)
KT_DEFINIR_CLASSE(TClientMajEssai, TObjetInterfacable, IClientSvcMajSecondaire)
KT_DEFINIR_CLASSE(TJournalEssai, TObjetInterfacable, IJournalEvenements)
KT_DEFINIR_CLASSE(TProgressionEssai, TObjetInterfacable, IProgression)
KT_DEFINIR_CLASSE(TAbonneEssai, TObjetInterfacable, IAbonneGestionServeurAdministre)

namespace {

// Keeps ASCII only: each UTF-16 unit from 0x80 up becomes one '?', so a surrogate pair gives two.
std::string Utf8(const String& ATexte) {
    std::string r;
    for (char16_t c : ATexte)
        r += c < 0x80 ? static_cast<char>(c) : '?';
    return r;
}

// Notes the boxes' texts.
class TBoitesEssai : public TObjetInterfacable, public virtual IGestionMessageSimple {
public:
    // ABoites is borrowed: the vector must outlive this recorder.
    explicit TBoitesEssai(std::vector<String>* ABoites)
        : TObjetInterfacable(true), FBoites(ABoites) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String&, TypeMessageSimple,
                            TypeBoutonsMessageSimple, TControl*, bool, bool,
                            TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        // Noted whatever the display flag says, and questions get 1 like any other box.
        FBoites->push_back(ATexte);
        return 1;
    }
    int32_t AfficherMessageAvecDelai(const String& ATexte, const String&, int32_t,
                                     TypeMessageSimple, TypeBoutonsMessageSimple, bool,
                                     TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        FBoites->push_back(ATexte);
        return 1;
    }
    int32_t GetModeGestion() override { return 1; }

private:
    std::vector<String>* FBoites;
};

} // namespace

void TAttenteEssai::TraiterTour(bool& ADormir, bool& AInactif) {
    // One result drives both flags: true lets the wait sleep and marks the turn inactive, false
    // does neither.
    const bool fait = TServicesApplication::Invoquer(dsiIdle);
    ADormir = fait;
    AInactif = fait;
}

Ref<IInformationApplication> InformationConsole() {
    return Ref<IInformationApplication>(Creer<TInformationApplication>(
        u"VELLARY", PKT_Vellary, GAI_DarudEreraduHttp, TypeVersion::Create({1, 0, 0, 0}), win64,
        FRANCE, kModeEnvironnementAucun));
}

Ref<IInformationApplication> InformationServeur(const TypeVersion& AVersion,
                                                TypeGenreApplicationKorva AGenre,
                                                TypePaysDistribution APays, const String& AModule) {
    return Ref<IInformationApplication>(Creer<TInformationApplication>(
        AModule, PKT_Vellary, AGenre, AVersion, win64, APays, kModeEnvironnementAucun));
}

Ref<IRefJsonObject> Identite(IInformationApplication* AInformation) {
    Ref<IRefJsonObject> identite = I_RefJsonObject::RefJsonObject(nullptr, true);
    IdentiteInformationApplication::Ecrire(identite.Get(), AInformation);
    return identite;
}

TServeurEssai::TServeurEssai(IFabriqueConnecteursServicesCommunication* AFabrique,
                             IVerrouillageAdministrationAuthentification* AVerrouillage,
                             IGestionTraitementDiffere* AGestion, IClientSvcMajSecondaire* AClient,
                             IAttente* AAttente, IInformationApplication* AConsole,
                             const String& ACleContexte)
    : TGestionServeurAdministreSignale(AFabrique, false, ACleContexte, AVerrouillage, AGestion,
                                       AConsole ? AConsole : InformationConsole().Get(), AClient,
                                       false, u"IconeNet", u"IconeNet64", GAI_ServeurHttp, AAttente,
                                       nullptr) {}

std::unique_ptr<TCollectionAffichage> TServeurEssai::CreerCollectionAffichage() {
    return std::make_unique<TCollectionAffichage>(nullptr);
}

// Null, so nothing can subscribe through it; tests read the lock changes from Etats instead.
Ref<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>>
TVerrouEssai::GetNotificateur() {
    return nullptr;
}

void TAbonneEssai::SurChangementEtat(IGestionServeurAdministre* AServeur) {
    const TypeEtatServeurAdministre& e = AServeur->GetServeur()->Etat();
    Notes.push_back("etat " + std::to_string(e.Connecte) + "/" +
                    std::to_string(e.EtatServiceWindows) + "/" +
                    std::to_string(e.EtatConnexionServeurDonnees));
}

void TAbonneEssai::SurModificationLibelles(IGestionServeurAdministre* AServeur) {
    TGestionServeurAdministre* s = AServeur->GetServeur();
    // Both texts pass through Utf8, so a server named "Épée" is noted as "?p?e", and expected
    // strings must be written that way.
    Notes.push_back("libelles " + Utf8(s->Nom()) + "|" + Utf8(s->Descriptif()));
}

TBancServeurs::TBancServeurs() {
    Gestion = Creer<TGestionTraitementDiffere>();
    Verrou = Creer<TVerrouEssai>();
    Journal = Creer<TJournalEssai>();
    Attente = Ref<IAttente>(Creer<TAttenteEssai>());
    Ref<IGestionMessageSimple> boites(Creer<TBoitesEssai>(&Boites));
    Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(boites.Get()));
    // Keeps a reference to the stack for the bench's lifetime, since the local ones end with the
    // constructor.
    FPile = pile;
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                        pile.Get());
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IJournalEvenements::IID}, Ref<IJournalEvenements>(Journal.Get()).Get());
    // A reference to the shared table, not a copy: the assignments below take effect for every
    // server that reads it.
    TypeServicesConsoleServeurAdministre& console =
        TGestionServeurAdministreSignale::ServicesConsole();
    console.CreerProgression = [this](TKtPatienceOptions, const String& ATitre) {
        // The bench keeps its own reference, so a test can still read a display after the code
        // that asked for it has let it go.
        Progressions.push_back(Creer<TProgressionEssai>(ATitre));
        return Ref<IProgression>(Progressions.back().Get());
    };
    console.FenetrePrincipaleMinimisee = [] { return false; };
    // Counts the requests to quit, so the test process keeps running.
    console.TerminerApplication = [this] { ++Terminaisons; };
}

TBancServeurs::~TBancServeurs() {
    // Reset first because two of its functions capture this bench. The table goes back to default
    // values, not to those it held before the bench.
    TGestionServeurAdministreSignale::ServicesConsole() = TypeServicesConsoleServeurAdministre();
    TSingletonDictionnaireExtensions::SupprimerExtension(IJournalEvenements::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    Progressions.clear();
    // The deferred treatments are stopped and the bench's reference dropped before the application
    // services are finalised. Verrou, Journal and Attente are released only afterwards, with the
    // other members.
    Gestion->Arreter();
    Gestion = nullptr;
    TServicesApplication::Finaliser();
}

namespace {

// Adapts a plain function to the condition interface a wait expects; the two flags the wait passes
// are ignored.
class TConditionEssai : public TObjetInterfacable, public virtual IConditionFinDAttente {
public:
    explicit TConditionEssai(std::function<bool()> ACondition)
        : TObjetInterfacable(true), FCondition(std::move(ACondition)) {}
    bool EstAtteinte(bool, bool) override { return FCondition(); }

private:
    std::function<bool()> FCondition;
};

} // namespace

bool TBancServeurs::AttendreQue(const std::function<bool()>& ACondition,
                                std::chrono::milliseconds ADelai) {
    // Measured on the steady clock, so a change of system time neither shortens nor extends the
    // wait.
    const auto echeance = std::chrono::steady_clock::now() + ADelai;
    bool tenu = false;
    // The function captures this call's locals by reference, so the condition must not be
    // evaluated once AttendreQue has returned.
    Ref<IConditionFinDAttente> condition(Creer<TConditionEssai>([&] {
        TServicesApplication::Invoquer(dsiBouclePrincApp);
        // Tested before the deadline, so a late success still counts: with a delay of 100 ms, a
        // check at 140 ms that finds the condition true makes the call return true; if it is
        // false, the wait ends and the call returns false.
        tenu = ACondition();
        return tenu || std::chrono::steady_clock::now() > echeance;
    }));
    Attente->Attendre(condition.Get(), 50);
    return tenu;
}

// Makes a single pass without waiting: work that the main-loop services leave for the idle ones
// stays until the next call.
void TBancServeurs::Tourner() {
    TServicesApplication::Invoquer(dsiIdle);
    TServicesApplication::Invoquer(dsiBouclePrincApp);
}

// AOuvertures is captured by reference and must outlive the returned editor, while AValide is
// copied. The editor leaves the options and both lists untouched.
TGestionOptionsDynamiques::TEditeurOptions EditeurQuiCompte(int& AOuvertures, bool AValide) {
    return [&AOuvertures, AValide](const std::vector<TOptionsWrapper*>&, const String&,
                                   std::vector<String>&, std::vector<String>&) {
        ++AOuvertures;
        return AValide;
    };
}

} // namespace essais_serveurs
