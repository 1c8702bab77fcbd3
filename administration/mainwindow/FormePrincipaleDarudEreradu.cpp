#include "administration/mainwindow/FormePrincipaleDarudEreradu.h"

KT_DEFINIR_CLASSE(TFormePrincipaleDarudEreradu, TKtFenetrePrincipaleCommune)

TFormePrincipaleDarudEreradu::TFormePrincipaleDarudEreradu(TComponent* AOwner)
    : TKtFenetrePrincipaleCommune(AOwner, TCreationNouvelle{}) {}

TFormePrincipaleDarudEreradu::~TFormePrincipaleDarudEreradu() = default;

void TFormePrincipaleDarudEreradu::AffecterServices(ISessionsClientsHttp*, IAttente*,
                                                    IGestionTraitementDiffere*,
                                                    IListeServeursAdministresADistance*,
                                                    IVerrouillageAdministrationAuthentification*,
                                                    IGestionServeursAdministres*, IGestionSkin*,
                                                    IInformationApplication*, IMonsieurFiche*) {}

void TFormePrincipaleDarudEreradu::AffecterPersonnalisation(
    bool, const String&, const String&, const String&, bool, const String&, const String&,
    const TJeuxCouleurs&, TColor, bool, IInstanciateurFrameDarudEreradu*,
    IInstanciateurFrameDarudEreradu*, TypeAffichagesConfigAdminWindows, int32_t, int32_t) {}

void TFormePrincipaleDarudEreradu::TraitementPeriodique() {}
