/*
 * Turns a server's connection and service state into what its actions show and what a click on
 * them does. EtatConnexionServeurDonnees reduces the raw flags to one state, which the connection
 * and publication functions and OngletsServeurDonneesActifs take as input. The Action functions
 * give the display and the Execution functions the effect of a click, each testing the state for
 * itself, so a rule changed in one must be checked in its counterpart. Nothing is kept between
 * calls: the answers depend on the arguments and the fixed captions.
 */
#include "administration/servers/EtatsActionsServeurHttp.h"

#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_SeConnecter, u"Se connecter");
KT_CHAINE_RESSOURCE(RS_InterrompreConnexion, u"Interrompre");
KT_CHAINE_RESSOURCE(RS_SeDeconnecter, u"Se déconnecter");
KT_CHAINE_RESSOURCE(RS_Publier, u"Publier");
KT_CHAINE_RESSOURCE(RS_ArreterPublication, u"Arrêter la publication");
KT_CHAINE_RESSOURCE(RS_InstallerServiceWindows_S, u"Installer le service Windows de %s");
KT_CHAINE_RESSOURCE(RS_DemarrerServiceWindows_S, u"Démarrer le service Windows de %s");
KT_CHAINE_RESSOURCE(RS_ArreterServiceWindows_S, u"Arrêter le service Windows de %s");
KT_CHAINE_RESSOURCE(RS_ChoisirServeurAvantConnexion,
                    u"Vous devez choisir un serveur avant de vous connecter.");

namespace EtatsActionsServeurHttp {

uint8_t EtatConnexionServeurDonnees(bool AServeurConnecte, bool AInfosLues, bool AActif,
                                    bool AConnecte, bool AReconnexionAutomatique) {
    // Tested first: until the server is connected and its information read, the other three flags
    // are ignored.
    if (!AServeurConnecte || !AInfosLues) return ECSD_Indetermine;
    if (AActif && AConnecte) return ECSD_Connecte;
    // AConnecte counts only together with AActif: with AActif and AReconnexionAutomatique both
    // false, the state is ECSD_NonConnecte even if AConnecte is true.
    if (AActif || AReconnexionAutomatique) return ECSD_EnConnexion;
    return ECSD_NonConnecte;
}

TypeEtatAction ActionConnexion(uint8_t AEtatConnexion, const TypeDrapeauxService& AService) {
    switch (AEtatConnexion) {
    case ECSD_Indetermine:
        return {String(RS_SeConnecter), false};
    case ECSD_NonConnecte:
        // Enabled even when no data server is chosen, since ExecutionConnexion answers that click
        // with ChoisirServeur.
        return {String(RS_SeConnecter), true};
    case ECSD_EnConnexion:
        return {String(RS_InterrompreConnexion), true};
    case ECSD_Connecte:
        // A server in service is not cut from its data.
        return {String(RS_SeDeconnecter), !AService.EnService()};
    default:
        // Disabled with an empty caption, yet still visible, because Visible keeps its default of
        // true.
        return {String(), false};
    }
}

TypeEtatAction ActionPublication(uint8_t AEtatConnexion, const TypeDrapeauxService& AService) {
    // The caption is RS_Publier here even if Publie is true; the stop caption needs all three
    // flags and a connected data server.
    if (AEtatConnexion != ECSD_Connecte || !AService.Actif || !AService.BaseChargee)
        return {String(RS_Publier), false};
    return {String(AService.Publie ? RS_ArreterPublication : RS_Publier), true};
}

TypeEtatAction ActionArretApplication(bool ALocal, bool AEnCommunication,
                                      bool AServiceWindowsDemarre, bool AInterlocuteurServeur) {
    const bool visible = ALocal && AEnCommunication && !AServiceWindowsDemarre;
    // A hidden action is also disabled. When only the interlocutor is missing, the action stays
    // visible but disabled.
    return {String(), visible && AInterlocuteurServeur, visible};
}

String LibelleActionServiceWindows(uint8_t AGenre, const String& ANomApplication) {
    switch (AGenre) {
    case 0:
        return Format(RS_InstallerServiceWindows_S, {ANomApplication});
    case 1:
        return Format(RS_DemarrerServiceWindows_S, {ANomApplication});
    case 2:
        return Format(RS_ArreterServiceWindows_S, {ANomApplication});
    default:
        return String();
    }
}

TypeEtatAction ActionServiceWindows(uint8_t AEtatServiceWindows, bool AServiceDemarre,
                                    bool AEnCommunication, bool AArretToujoursPossible,
                                    bool APublie, const String& ANomApplication) {
    switch (AEtatServiceWindows) {
    case 1:
        return {LibelleActionServiceWindows(0, ANomApplication), !AEnCommunication};
    case 2:
        // A running service that publishes, without AArretToujoursPossible, still shows its stop
        // action, but disabled.
        if (AServiceDemarre)
            return {LibelleActionServiceWindows(2, ANomApplication),
                    AArretToujoursPossible || !APublie};
        return {LibelleActionServiceWindows(1, ANomApplication), !AEnCommunication};
    default:
        // The third value hides the action, for state 0 as for an unknown one; the other branches
        // leave Visible at true.
        return {String(), false, false};
    }
}

TypeExecutionConnexion ExecutionConnexion(uint8_t AEtatConnexion, bool AServeurChoisi,
                                          const TypeDrapeauxService& AService) {
    switch (AEtatConnexion) {
    case ECSD_NonConnecte:
        return AServeurChoisi ? TypeExecutionConnexion::Basculer
                              : TypeExecutionConnexion::ChoisirServeur;
    case ECSD_EnConnexion:
    case ECSD_Connecte:
        // Basculer covers both directions, connecting above and cutting here. In service the click
        // does nothing, which keeps the server attached to its data.
        return AService.EnService() ? TypeExecutionConnexion::Rien
                                    : TypeExecutionConnexion::Basculer;
    default:
        return TypeExecutionConnexion::Rien;
    }
}

TypeExecutionPublication ExecutionPublication(uint8_t AEtatConnexion,
                                              const TypeDrapeauxService& AService) {
    // Same condition as in ActionPublication; the two must stay in step, or an enabled button
    // could do nothing.
    if (AEtatConnexion != ECSD_Connecte || !AService.Actif || !AService.BaseChargee)
        return TypeExecutionPublication::Rien;
    return AService.Publie ? TypeExecutionPublication::Depublier
                           : TypeExecutionPublication::Publier;
}

TypeExecutionServiceWindows ExecutionServiceWindows(uint8_t AEtatServiceWindows,
                                                    bool AServiceDemarre) {
    // Communication and publication are not weighed here; ActionServiceWindows takes them into
    // account when enabling the action.
    switch (AEtatServiceWindows) {
    case 1:
        return TypeExecutionServiceWindows::Installer;
    case 2:
        return AServiceDemarre ? TypeExecutionServiceWindows::Arreter
                               : TypeExecutionServiceWindows::Demarrer;
    default:
        return TypeExecutionServiceWindows::Rien;
    }
}

bool OngletsServeurDonneesActifs(uint8_t AEtatConnexion) {
    // Written as exclusions, so ECSD_Indetermine and unknown values leave the tabs enabled, as
    // ECSD_Connecte does.
    return AEtatConnexion != ECSD_NonConnecte && AEtatConnexion != ECSD_EnConnexion;
}

} // namespace EtatsActionsServeurHttp
