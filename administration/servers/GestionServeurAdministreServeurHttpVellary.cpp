/*
 * Gives the product's own answers to what the general HTTP server entity leaves open: access
 * problem, dynamic options, Windows-service description and delegation providers. The second class
 * makes those entities: it is built with the services they share and declares the service options,
 * then Instancier adds the connector factory and context key of one server. Once constructed, an
 * entity is asked for the providers of kinds 1 to 5 by the inherited AfterConstruction, and for
 * its service description when the Windows service is installed.
 */
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "administration/delegations/DelegationsServeurHttpVellary.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/servers/DefinitionServiceWindows.h"
#include "administration/servers/EntiteAdministrable.h"
#include "administration/servers/GestionOptionsDynamiques.h"
#include "administration/servers/I_ClientSvcMajSecondaire.h"
#include "administration/servers/OptionsServicesServeurAdministre.h"
#include "application/ConfigAdminServicesWindows.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/InstanciateursCommunsApplicationsServeurHttpVellary.h"
#include "application/ParametresServicesNTMultiServeur.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "serialization/json/I_RefJsonObject.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"

KT_DEFINIR_CLASSE(TGestionServeurAdministreServeurHttpVellary, TGestionServeurAdministreServeurHttp)
KT_DEFINIR_CLASSE(TInstanciateurGestionServeurAdministreServeurHttpVellary, TObjetInterfacable,
                  IInstanciateurGestionServeurAdministre)

uint8_t TGestionServeurAdministreServeurHttpVellary::GetProblemeAcces() {
    // Read from the interlocutor, not from the state record, which asks this.
    return InterlocuteurServeur() ? 0 : 1;
}

// Only the sentence goes through EchapperHtml, so a character such as & or < in it is shown as
// text, while the fixed markup around it stays markup.
String TGestionServeurAdministreServeurHttpVellary::GetTexteServeurLocalInaccessible() {
    return u"<div style=\"font-size: 12px;\"><p style=\"font-weight: bold;\">" +
           KtHTMLUtils::EchapperHtml(RS_ServeurInaccessible) + u"</p></div>";
}

TGestionOptionsDynamiques*
TGestionServeurAdministreServeurHttpVellary::CreerGestionOptionsDynamiques() {
    // The lambda looks the service up at each call instead of fetching it once here. It captures
    // this, so the caller must free the options manager before the entity goes.
    return Creer<TGestionOptionsDynamiques>(
        [this] { return GetService<IServiceASOptionsDynamiquesServeur>(); },
        TGestionOptionsDynamiques::WrappersServeurHttpVellary());
}

// The execution context's information comes first; the context key stands in when there is no
// execution context.
Ref<IInterface> TGestionServeurAdministreServeurHttpVellary::GetDefinitionServiceWindows() {
    // The server runs under the service's own account: no login, no password.
    const String contexte =
        ContexteExecution() ? ContexteExecution()->GetInformation() : CleContexte();
    // These parameters are an intermediate step: DefinitionService builds the description from
    // them, and the unique_ptr frees them on return.
    std::unique_ptr<TParametresServicesNTMultiServeurInfosXFCG> parametres =
        InstanciateursCommunsApplicationsServeurHttpVellary::
            InstancierParametresServicesNTServeurHttp(InformationApplication(), contexte, String(),
                                                      String());
    // The cast goes through IDefinitionServiceWindows, the interface that InstallerServiceWindows
    // asks for again with Interroger. The Ref returned keeps the description alive for the caller.
    return Ref<IInterface>(static_cast<IDefinitionServiceWindows*>(Creer<TDefinitionServiceWindows>(
        ConfigAdminServicesWindows::DefinitionService(*parametres, CheminExecutable(), {}))));
}

Ref<IInstanciateurFournisseurInformationDelegation>
TGestionServeurAdministreServeurHttpVellary::GetInstanciateurFournisseurDelegation(uint8_t AGenre) {
    // AfterConstruction calls this after the constructors have run, so MonsieurFiche is already
    // set.
    return DelegationsServeurHttpVellary::InstanciateurFournisseur(AGenre, this, MonsieurFiche(),
                                                                   InformationApplication());
}

// The journal sessions are a bare pointer and must outlive this object and the entities it makes;
// the other services are held through Ref. Declaring the options here puts them in place before
// Instancier can make a first entity.
TInstanciateurGestionServeurAdministreServeurHttpVellary::
    TInstanciateurGestionServeurAdministreServeurHttpVellary(
        TSessionClientsHttp* AParametreJournal, IAttente* AAttente, IRefJsonObject* AIdentite,
        IMonsieurFiche* AMonsieurFiche, IGestionCacheImages* AGestionCacheImages,
        IGestionTraitementDiffere* AGestionTraitementDiffere,
        IInformationApplication* AInformationApplication, IClientSvcMajSecondaire* AClientMiseAJour)
    : TObjetInterfacable(true), FParametreJournal(AParametreJournal), FAttente(AAttente),
      FIdentite(AIdentite), FMonsieurFiche(AMonsieurFiche),
      FGestionCacheImages(AGestionCacheImages),
      FGestionTraitementDiffere(AGestionTraitementDiffere),
      FInformationApplication(AInformationApplication), FClientMiseAJour(AClientMiseAJour) {
    // The entities call these services and receive these notifications.
    OptionsServicesServeurAdministre::Declarer();
}

TInstanciateurGestionServeurAdministreServeurHttpVellary::
    ~TInstanciateurGestionServeurAdministreServeurHttpVellary() = default;

// No entity is remembered here, so two calls with the same key make two separate entities, and
// freeing them is left to the caller's side.
TGestionServeurAdministreSignale*
TInstanciateurGestionServeurAdministreServeurHttpVellary::Instancier(
    IFabriqueConnecteursServicesCommunication* AFabrique, const String& ACle) {
    // Looked up at each call, so an entity gets the lock registered at that moment; the local Ref
    // holds it while the constructor runs.
    Ref<IVerrouillageAdministrationAuthentification> verrou =
        TSingletonDictionnaireExtensions::Get<IVerrouillageAdministrationAuthentification>();
    // The order is that of the inherited entity constructor, not of this class's own: deferred
    // processing, application information and update client come before the journal sessions.
    return Creer<TGestionServeurAdministreServeurHttpVellary>(
        AFabrique, ACle, verrou.Get(), FGestionTraitementDiffere.Get(),
        FInformationApplication.Get(), FClientMiseAJour.Get(), FParametreJournal, FAttente.Get(),
        FIdentite.Get(), FMonsieurFiche.Get(), FGestionCacheImages.Get());
}
