#pragma once
// What the tests of the administered-server entities share: a concrete server whose service
// flags and access problem the test sets, the console lock, update client, journal and
// progress displays as recorders, and a subscriber that notes the notices in order.

#include "administration/servers/GestionOptionsDynamiques.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "administration/servers/I_ClientSvcMajSecondaire.h"
#include "application/ImplGestionTraitementDiffere.h"
#include "application/ServiceKorvaActualisation.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/services/AttenteBloquante.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"
#include "windows/I_JournalEvenements.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IRefJsonObject;
class TCollectionAffichage;

namespace essais_serveurs {

// The console's description in every test: 1.0.0.0, 64 bits, France.
Ref<IInformationApplication> InformationConsole();
// A description of the server, the console's own unless told otherwise.
Ref<IInformationApplication> InformationServeur(const TypeVersion& AVersion,
                                                TypeGenreApplicationKorva AGenre = GAI_ServeurHttp,
                                                TypePaysDistribution APays = FRANCE,
                                                const String& AModule = u"VELLARY");
// An interlocutor identity that carries AInformation.
Ref<IRefJsonObject> Identite(IInformationApplication* AInformation);
// An option editor that only counts its openings in AOuvertures and answers AValide.
TGestionOptionsDynamiques::TEditeurOptions EditeurQuiCompte(int& AOuvertures, bool AValide);

// A wait whose turns run the idle services (the console's loop in the tests).
class TAttenteEssai : public TAttenteBloquante {
    KT_CLASSE(TAttenteEssai, TAttenteBloquante)
protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override;
};

class TServeurEssai : public TGestionServeurAdministreSignale {
    KT_CLASSE(TServeurEssai, TGestionServeurAdministreSignale)
public:
    // AConsole null: InformationConsole(). ACleContexte: the server's GUID, as the set of
    // servers gives it.
    TServeurEssai(IFabriqueConnecteursServicesCommunication* AFabrique,
                  IVerrouillageAdministrationAuthentification* AVerrouillage,
                  IGestionTraitementDiffere* AGestion, IClientSvcMajSecondaire* AClient,
                  IAttente* AAttente, IInformationApplication* AConsole = nullptr,
                  const String& ACleContexte = String());

    std::unique_ptr<TCollectionAffichage> CreerCollectionAffichage() override;
    TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() override { return nullptr; }
    void DeclarerInstanciateursSessions() override {}
    void ActualiserActionConnexion(TObject*) override {}
    void ExecuterActionConnexion(TObject*) override {}
    void GetEtatService(bool& AActif, bool& ABaseChargee, bool& APublie) override {
        AActif = Actif;
        ABaseChargee = BaseChargee;
        APublie = Publie;
    }
    uint8_t GetProblemeAcces() override { return ProblemeAcces; }
    uint8_t GetEtatConnexionServeurDonnees() override { return EtatServeurDonnees; }
    String GetTexteProblemeAcces() override { return u"problème d'accès"; }
    String GetTexteServeurLocalInaccessible() override { return u"serveur local éteint"; }
    void GetLibelleActionServiceWindows(String& ATexte, uint8_t) override { ATexte.clear(); }
    Ref<IInterface> GetDefinitionServiceWindows() override { return nullptr; }

    bool Actif = false, BaseChargee = false, Publie = false;
    uint8_t ProblemeAcces = 0, EtatServeurDonnees = 0;
};

// The console lock and its connection notices, noted.
class TVerrouEssai : public TObjetInterfacable,
                     public virtual IVerrouillageAdministrationAuthentification,
                     public virtual IVerrouillageAdminAS {
    KT_CLASSE(TVerrouEssai, TObjetInterfacable)
public:
    TVerrouEssai() : TObjetInterfacable(true) {}
    bool EstVerrouille() override { return Verrouille; }
    void DefinirVerrouillage(bool AVerrouille) override {
        Verrouille = AVerrouille;
        Etats.push_back(AVerrouille);
    }
    void VerrouillerTout() override { DefinirVerrouillage(true); }
    void ChangerVerrouillage(bool AVerrouille) override { DefinirVerrouillage(AVerrouille); }
    int32_t GetDelaiVerrouillage() override { return 0; }
    void SetDelaiVerrouillage(int32_t) override {}
    void ActiverControleActivite(bool) override {}
    TDateTime GetEcheanceVerrouillage() override { return 0; }
    void AttacherBouton(TWinControl*) override {}
    void ActualiserBouton(TWinControl*) override {}
    Ref<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>>
    GetNotificateur() override;
    void SignalerConnexionServeur(TGestionServeurAdministre*, bool AConnecte) override {
        Connexions.push_back(AConnecte);
    }

    bool Verrouille = false;
    std::vector<bool> Etats;
    std::vector<bool> Connexions;
};

class TClientMajEssai : public TObjetInterfacable, public virtual IClientSvcMajSecondaire {
    KT_CLASSE(TClientMajEssai, TObjetInterfacable)
public:
    TClientMajEssai() : TObjetInterfacable(true) {}
    TypeVersion GetVersionServeurLaPlusRecente() override { return PlusRecente; }
    void SetVersionServeurLaPlusRecente(const TypeVersion& AVersion) override {
        PlusRecente = AVersion;
    }
    void ProposerMiseAJour(const TypeVersion& AVersion, bool, bool) override {
        Propositions.push_back(AVersion.EnChaine());
    }
    TypeVersion PlusRecente;
    std::vector<String> Propositions;
};

class TJournalEssai : public TObjetInterfacable, public virtual IJournalEvenements {
    KT_CLASSE(TJournalEssai, TObjetInterfacable)
public:
    TJournalEssai() : TObjetInterfacable(true) {}
    void EcrireEvenement(const String&, const String& APriorite, const String&,
                         const String& ADetail) override {
        Lignes.push_back(APriorite + u" " + ADetail);
    }
    bool AfficherObservateurEvenements() override { return false; }
    std::vector<String> Lignes;
};

// A progress display that notes what it is told.
class TProgressionEssai : public TObjetInterfacable, public virtual IProgression {
    KT_CLASSE(TProgressionEssai, TObjetInterfacable)
public:
    explicit TProgressionEssai(const String& ATitre) : TObjetInterfacable(true), Titre(ATitre) {}
    Boolean EstInterrompu() override { return false; }
    void NettoyerInterruption() override {}
    void SetTitre(String ATitre) override { Titre = ATitre; }
    void SetTexte(String ATexte) override { Texte = ATexte; }
    int32_t GetValeur() override { return Valeur; }
    void SetValeur(int32_t AValeur) override { Valeur = AValeur; }
    int32_t GetMin() override { return Min; }
    void SetMin(int32_t AValeur) override { Min = AValeur; }
    int32_t GetMax() override { return Max; }
    void SetMax(int32_t AValeur) override { Max = AValeur; }
    void Avancer(int32_t ADelta) override { Valeur += ADelta; }
    uint8_t GetOptions() override { return Options; }
    void SetOptions(uint8_t AOptions) override { Options = AOptions; }
    Boolean EstAffiche() override { return Affiche; }
    void GetScreenRect(TRect&) override {}
    void Afficher() override { Affiche = true; }
    void Masquer() override { Affiche = false; }

    String Titre, Texte;
    int32_t Valeur = 0, Min = 0, Max = 100;
    uint8_t Options = 0;
    bool Affiche = false;
};

// The notices of one server, each noted with the state it had then: "etat 1/0/3" (connected,
// Windows service, data server), "libelles <name>|<description>", "signalement".
class TAbonneEssai : public TObjetInterfacable, public virtual IAbonneGestionServeurAdministre {
    KT_CLASSE(TAbonneEssai, TObjetInterfacable)
public:
    TAbonneEssai() : TObjetInterfacable(true) {}
    void SurSignalement(IGestionServeurAdministre*) override { Notes.push_back("signalement"); }
    void SurChangementEtat(IGestionServeurAdministre* AServeur) override;
    void SurModificationLibelles(IGestionServeurAdministre* AServeur) override;
    std::vector<std::string> Notes;
};

// The services around an entity: the deferred treatments, the lock, the message facade,
// the journal, the progress displays; undone at the end.
class TBancServeurs {
public:
    TBancServeurs();
    ~TBancServeurs();

    // Runs the idle and main-loop services once.
    void Tourner();
    // Turns the services until the condition holds or the deadline passes (real time); true
    // when it held.
    bool AttendreQue(const std::function<bool()>& ACondition,
                     std::chrono::milliseconds ADelai = std::chrono::seconds(20));

    Ref<TGestionTraitementDiffere> Gestion;
    Ref<TVerrouEssai> Verrou;
    Ref<TJournalEssai> Journal;
    Ref<IAttente> Attente;
    // The boxes the message facade was asked to show, their texts.
    std::vector<String> Boites;
    std::vector<Ref<TProgressionEssai>> Progressions;
    int Terminaisons = 0;

private:
    Ref<IInterface> FPile;
};

} // namespace essais_serveurs
