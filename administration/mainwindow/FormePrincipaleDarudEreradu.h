#pragma once
// The console's main window: the server bar on the left; on the right the active entity, its
// banner and menus, its tabs and the current display's screen frame, or the status text of an
// entity that cannot be reached.

#include "CommunProduits/Application/KtFenetrePrincipaleCommune.h"
#include "administration/windowsadmin/ParamConfigAdminWindows.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>

class IAttente;
class IGestionServeursAdministres;
class IGestionSkin;
class IGestionTraitementDiffere;
class IInformationApplication;
class IInstanciateurFrameDarudEreradu;
class IListeServeursAdministresADistance;
class IMonsieurFiche;
class ISessionsClientsHttp;
class IVerrouillageAdministrationAuthentification;

class TFormePrincipaleDarudEreradu : public TKtFenetrePrincipaleCommune {
    KT_CLASSE(TFormePrincipaleDarudEreradu, TKtFenetrePrincipaleCommune)
public:
    explicit TFormePrincipaleDarudEreradu(TComponent* AOwner);
    ~TFormePrincipaleDarudEreradu() override;

    void AffecterServices(ISessionsClientsHttp* ASessions, IAttente* AAttente,
                          IGestionTraitementDiffere* AGestionTraitementDiffere,
                          IListeServeursAdministresADistance* AListeServeursADistance,
                          IVerrouillageAdministrationAuthentification* AVerrouillage,
                          IGestionServeursAdministres* AGestionServeurs, IGestionSkin* AGestionSkin,
                          IInformationApplication* AInformationApplication,
                          IMonsieurFiche* AMonsieurFiche);
    void AffecterPersonnalisation(
        bool ADistance, const String& ANomImageProduit, const String& ANomImageVerrouillage,
        const String& ALogoEnteteFicheAssistance, bool AStrechImageVerrouillage,
        const String& ANomImageBoutonDemarrer, const String& AIdentifiantMFicheDemarrer,
        const TJeuxCouleurs& AJeuxCouleursAffichage, TColor ACouleurFond,
        bool AOcculterModificationLibelles, IInstanciateurFrameDarudEreradu* AInstanciateurBandeau,
        IInstanciateurFrameDarudEreradu* AInstanciateurBandeauEntiteSupplementaire,
        TypeAffichagesConfigAdminWindows AOptionsAdminConfigSuppl, int32_t AMinHeight,
        int32_t AMinWidth);

    void TraitementPeriodique() override;
};
