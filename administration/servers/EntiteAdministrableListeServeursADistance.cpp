#include "administration/servers/EntiteAdministrableListeServeursADistance.h"

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/screens/FrameAS_ListeServeursADistance.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "administration/servers/I_ListeServeursAdministresADistance.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Format.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"

KT_DEFINIR_CLASSE(TEntiteAdministrableListeServeursADistance, TEntiteAdministrable)

KT_CHAINE_RESSOURCE(RS_GestionServeurDistants, u"Gestion des serveurs distants");
KT_CHAINE_RESSOURCE(RS_AffListeServeursADistance, u"Liste des serveurs");
KT_CHAINE_RESSOURCE(RS_AdministrationADistance, u"Administration à distance");

TEntiteAdministrableListeServeursADistance::TEntiteAdministrableListeServeursADistance(
    IVerrouillageAdministrationAuthentification* AVerrouillage,
    IGestionTraitementDiffere* AGestionTraitementDiffere, const String& ATitre,
    const String& ANomIcone, const String& ANomIcone64, IListeServeursAdministresADistance* AListe,
    uint16_t APortDefaut, const String& ALibelleOnglet, const String& ATitreListe,
    const String& ALibelleCreation)
    : TEntiteAdministrable(AVerrouillage, AGestionTraitementDiffere, ANomIcone, ANomIcone64),
      FListe(AListe), FTitre(ATitre), FPortDefaut(APortDefaut), FLibelleOnglet(ALibelleOnglet),
      FTitreListe(ATitreListe), FLibelleCreation(ALibelleCreation) {
    FInformationApplication = TSingletonDictionnaireExtensions::Get<IInformationApplication>();
    FDossierSpecial = TSingletonDictionnaireExtensions::Get<IDossierSpecial>();
    // The server bar's tile and the banner's picture hint show the title.
    DefinirLibellesSansNotification(ATitre, String());
}

TEntiteAdministrableListeServeursADistance::~TEntiteAdministrableListeServeursADistance() = default;

void TEntiteAdministrableListeServeursADistance::AfterConstruction() {
    TEntiteAdministrable::AfterConstruction();
    CreerAffichages();
}

std::unique_ptr<TCollectionAffichage>
TEntiteAdministrableListeServeursADistance::CreerCollectionAffichage() {
    auto collection = std::make_unique<TCollectionAffichage>(nullptr);
    auto* onglet = Creer<TOngletAS>(collection.get(), KOngletListeServeursADistance, this);
    onglet->SetLibelle(FLibelleOnglet.empty() ? String(RS_AffListeServeursADistance)
                                              : FLibelleOnglet);
    onglet->SetImage(u"ConsoleListeServeur");
    onglet->SetInstanciateur(Creer<TInstanciateurFrameASListeServeursADistance>(
        this, FPortDefaut, FTitreListe, FLibelleCreation));
    return collection;
}

String TEntiteAdministrableListeServeursADistance::GetTitre() {
    return Format(u"%s - %s",
                  {TEntiteAdministrable::GetTitre(), String(RS_AdministrationADistance)});
}

bool TEntiteAdministrableListeServeursADistance::Authentifier() {
    // Nothing to log in to: the list is the console's own; reaching it unlocks the console.
    if (FVerrouillage) FVerrouillage->DefinirVerrouillage(false);
    // The console's lock follows its current server only, never this entity: the screen is
    // shown once the entity says it needs no log-in.
    FAuthentificationNecessaire = false;
    return true;
}
