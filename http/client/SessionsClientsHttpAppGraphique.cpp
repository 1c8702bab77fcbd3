#include "http/client/SessionsClientsHttpAppGraphique.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Exceptions.h"

KT_CHAINE_RESSOURCE(RS_ConfigClientsHttpIndisponible,
                    u"La configuration des clients HTTP n'est pas encore disponible dans cette "
                    u"version de la console.");

KT_DEFINIR_CLASSE(TSessionsClientsHttpAppGraphique, TObjetInterfacable, ISessionsClientsHttp,
                  ISessionsClientsHttpAppGraphique)

TSessionsClientsHttpAppGraphique::TSessionsClientsHttpAppGraphique(
    IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
    bool AUserAgentAvecNomOrdinateur)
    : TObjetInterfacable(true), FInformationApplication(AInformationApplication),
      FDossierSpecial(ADossierSpecial), FUserAgentAvecNomOrdinateur(AUserAgentAvecNomOrdinateur) {}

void TSessionsClientsHttpAppGraphique::AfficherFicheConfig(TWinControl*, IAttente*, bool) {
    throw Exception(RS_ConfigClientsHttpIndisponible);
}
