#pragma once
// The product's HTTP server, the only server entity the console makes, and the instantiator
// through which the set of servers makes one for each server it adds.

#include "administration/servers/GestionServeurAdministreServeurHttp.h"
#include "administration/servers/I_InstanciateurGestionServeurAdministre.h"

class TGestionServeurAdministreServeurHttpVellary : public TGestionServeurAdministreServeurHttp {
    KT_CLASSE(TGestionServeurAdministreServeurHttpVellary, TGestionServeurAdministreServeurHttp)
public:
    using TGestionServeurAdministreServeurHttp::TGestionServeurAdministreServeurHttp;

    // Over the eight option sets of the product's HTTP server; the caller frees it.
    TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() override;
    // 1 (unreachable) while no interlocutor answers for the server, else 0: the status view
    // of a server that cannot be reached tells so rather than staying blank.
    uint8_t GetProblemeAcces() override;
    String GetTexteProblemeAcces() override { return String(); }
    // The sentence "Le serveur est inaccessible." alone: a local server has no connection
    // settings to check.
    String GetTexteServeurLocalInaccessible() override;
    Ref<IInterface> GetDefinitionServiceWindows() override;
    // 1 CAS, 2 WS-Federation, 3 EduConnect, 4 SAML, 5 OpenID Connect; null for another.
    Ref<IInstanciateurFournisseurInformationDelegation>
    GetInstanciateurFournisseurDelegation(uint8_t AGenre) override;
};

class TInstanciateurGestionServeurAdministreServeurHttpVellary
    : public TObjetInterfacable,
      public virtual IInstanciateurGestionServeurAdministre {
    KT_CLASSE(TInstanciateurGestionServeurAdministreServeurHttpVellary, TObjetInterfacable)
public:
    // What the console application gives every entity; AClientMiseAJour may be null. Declares
    // the options of the services the entities call.
    TInstanciateurGestionServeurAdministreServeurHttpVellary(
        TSessionClientsHttp* AParametreJournal, IAttente* AAttente, IRefJsonObject* AIdentite,
        IMonsieurFiche* AMonsieurFiche, IGestionCacheImages* AGestionCacheImages,
        IGestionTraitementDiffere* AGestionTraitementDiffere,
        IInformationApplication* AInformationApplication,
        IClientSvcMajSecondaire* AClientMiseAJour);
    ~TInstanciateurGestionServeurAdministreServeurHttpVellary() override;

    // With the console lock of the process-wide registry, which must be there.
    TGestionServeurAdministreSignale*
    Instancier(IFabriqueConnecteursServicesCommunication* AFabrique, const String& ACle) override;

private:
    TSessionClientsHttp* FParametreJournal;
    Ref<IAttente> FAttente;
    Ref<IRefJsonObject> FIdentite;
    Ref<IMonsieurFiche> FMonsieurFiche;
    Ref<IGestionCacheImages> FGestionCacheImages;
    Ref<IGestionTraitementDiffere> FGestionTraitementDiffere;
    Ref<IInformationApplication> FInformationApplication;
    Ref<IClientSvcMajSecondaire> FClientMiseAJour;
};
