#pragma once
// The HTTP publication server as the console administers it: the managers of its screens,
// its tabs, its delegation protocols, and the bodies of its server-bar actions (connection to
// the data server, publication, stop of the application, its Windows service). Which
// provider a delegation kind has is the product's (abstract here).

#include "administration/servers/GestionServeurAdministreServeurSecondaire.h"
#include "platform/system/GestionnaireServices.h"

#include <cstdint>
#include <functional>

class IGestionCacheImages;
class IInstanciateurFournisseurInformationDelegation;
class IMonsieurFiche;
class TSessionClientsHttp;

class TGestionServeurAdministreServeurHttp : public TGestionServeurAdministreServeurSecondaire {
    KT_CLASSE(TGestionServeurAdministreServeurHttp, TGestionServeurAdministreServeurSecondaire)
public:
    // What the Windows-service action asks of the Windows-services administration (by
    // default ConfigAdminServicesWindows'); each raises with its French text on failure.
    struct TypeAdministrationServicesWindows {
        std::function<void(const plateforme::TDefinitionService& ADefinition)> Installer;
        std::function<void(const String& ANomService)> Demarrer;
        std::function<void(const String& ANomService)> Arreter;
    };

    // AParametreJournal: the HTTP sessions the journal screen sends its support mails through
    // (not owned).
    TGestionServeurAdministreServeurHttp(IFabriqueConnecteursServicesCommunication* AFabrique,
                                         const String& ACleContexte,
                                         IVerrouillageAdministrationAuthentification* AVerrouillage,
                                         IGestionTraitementDiffere* AGestionTraitementDiffere,
                                         IInformationApplication* AInformationApplicationConsole,
                                         IClientSvcMajSecondaire* AClientMiseAJour,
                                         TSessionClientsHttp* AParametreJournal, IAttente* AAttente,
                                         IRefJsonObject* AIdentite, IMonsieurFiche* AMonsieurFiche,
                                         IGestionCacheImages* AGestionCacheImages);
    ~TGestionServeurAdministreServeurHttp() override;

    // The delegation manager over the five kinds' providers, then the base (displays,
    // session instantiators, connect action).
    void AfterConstruction() override;

    // --- overrides
    std::unique_ptr<TCollectionAffichage> CreerCollectionAffichage() override;
    bool MettreAJourAffichages() override;
    void ActualiserActionConnexion(TObject* ASender) override;
    void ExecuterActionConnexion(TObject* ASender) override;
    // (True, base loaded, publishing) as the publication manager last read them; all False
    // without the manager.
    void GetEtatService(bool& AActif, bool& ABaseChargee, bool& APublie) override;
    // From the connection manager; a change is stored and told to the state subscribers once.
    uint8_t GetEtatConnexionServeurDonnees() override;
    void GetLibelleActionServiceWindows(String& ATexte, uint8_t AGenre) override;
    void ActualiserActionPublication(TObject* ASender) override;
    void ExecuterActionPublication(TObject* ASender) override;
    void ActualiserActionArretApplication(TObject* ASender) override;
    void ExecuterActionArretApplication(TObject* ASender) override;
    void ActualiserActionServiceWindows(TObject* ASender) override;
    void ExecuterActionServiceWindows(TObject* ASender) override;
    // GetDefinitionServiceWindows's description installed (a description of another kind,
    // or none, is refused with the administration's message for a missing executable).
    void InstallerServiceWindows() override;

    // --- virtual operations added, in slot order
    // The information providers' factory of a delegation kind; null for an unknown kind.
    virtual Ref<IInstanciateurFournisseurInformationDelegation>
    GetInstanciateurFournisseurDelegation(uint8_t AGenre) = 0;

    // The server application's name, as the actions' captions show it.
    String NomApplication();

    TSessionClientsHttp* ParametreJournal() const { return FParametreJournal; }
    IMonsieurFiche* MonsieurFiche() const { return FMonsieurFiche.Get(); }
    IGestionCacheImages* GestionCacheImages() const { return FGestionCacheImages.Get(); }

    static TypeAdministrationServicesWindows& AdministrationServicesWindows();

protected:
    TSessionClientsHttp* FParametreJournal;
    Ref<IMonsieurFiche> FMonsieurFiche;
    Ref<IGestionCacheImages> FGestionCacheImages;
};
