#include "administration/servers/OngletsServeurHttp.h"

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/screens/FrameAS_AdministrationADistance.h"
#include "administration/screens/FrameAS_ChoixServeurDonnees.h"
#include "administration/screens/FrameAS_ParametresPublicationHttpVar.h"
#include "administration/screens/FrameDelegationAuthentificationHttpVellary.h"
#include "administration/screens/Frame_ConfigMajAS.h"
#include "administration/screens/Frame_HttpParametresSecuriteAS.h"
#include "administration/screens/Frame_JournalEvenementsAS.h"
#include "administration/servers/EtatsActionsServeurHttp.h"

#include <utility>

KT_CHAINE_RESSOURCE(RS_OngletChoixServeur, u"Choix du serveur");
KT_CHAINE_RESSOURCE(RS_OngletParametresPublication, u"Paramètres de publication");
KT_CHAINE_RESSOURCE(RS_OngletDeleguerAuthentification, u"Déléguer l'authentification");
KT_CHAINE_RESSOURCE(RS_OngletParametresSecurite, u"Paramètres de sécurité");
KT_CHAINE_RESSOURCE(RS_OngletMiseAJour, u"Mise à jour automatique");
KT_CHAINE_RESSOURCE(RS_OngletJournalOperations, u"Journal des opérations");
KT_CHAINE_RESSOURCE(RS_OngletAdministrationADistance, u"Administration à distance");

namespace OngletsServeurHttp {

namespace {

// The role of the interlocutor that holds the journal: the administered server itself.
constexpr int32_t kRoleJournal = 256;

TOngletAS* Onglet(TCollectionAffichage* ACollection, TEntiteAdministrable* AEntite,
                  const char16_t* AIdentifiant, const TChaineRessource& ALibelle,
                  const char16_t* AAide, IInstanciateurFrameAS* AInstanciateur) {
    auto* onglet = Creer<TOngletAS>(ACollection, AIdentifiant, AEntite);
    onglet->SetLibelle(ALibelle);
    onglet->SetRubriqueAide(AAide);
    onglet->SetInstanciateur(AInstanciateur);
    return onglet;
}

} // namespace

std::unique_ptr<TCollectionAffichage> Creer(TEntiteAdministrable* AEntite, bool AEstLocal,
                                            const TypeServicesEcrans& AServices,
                                            std::function<uint8_t()> AEtatConnexionServeurDonnees) {
    auto collection = std::make_unique<TCollectionAffichage>(nullptr);
    TCollectionAffichage* c = collection.get();

    Onglet(c, AEntite, u"CHOIXSERVEUR", RS_OngletChoixServeur, u"ConsoleChoixServeur",
           Creer<TInstanciateurChoixServeurAS>(AEntite, 2, 8, 12))
        ->SurMiseAJour = [](TObjetAffichage*, TObject*, TypeEtatMiseAJourAffichage& AEtat) {
        AEtat = {true, true};
    };

    const auto selonServeurDonnees =
        [etat = std::move(AEtatConnexionServeurDonnees)](TObjetAffichage*, TObject*,
                                                         TypeEtatMiseAJourAffichage& AEtat) {
            AEtat = {true, EtatsActionsServeurHttp::OngletsServeurDonneesActifs(etat())};
        };
    Onglet(c, AEntite, u"PARAMETRESCONNEXION", RS_OngletParametresPublication,
           u"ConsoleParametreConnexion", Creer<TInstanciateurParametresPublicationHttpAS>(AEntite))
        ->SurMiseAJour = selonServeurDonnees;
    Onglet(c, AEntite, u"DELEGUERAUTHENTIFICATION", RS_OngletDeleguerAuthentification,
           u"ConsoleDeleguerAuthentification",
           Creer<TInstanciateurFrameASDelegationAuthentificationVelHttp>(
               AEntite, AServices.Attente, AServices.MonsieurFiche, AServices.GestionCacheImages))
        ->SurMiseAJour = selonServeurDonnees;
    Onglet(c, AEntite, u"PARAMETRESSECURITE", RS_OngletParametresSecurite,
           u"ConsoleParametreSecurite", Creer<TInstanciateurParametresSecuriteAS>(AEntite, true))
        ->SurMiseAJour = selonServeurDonnees;

    Onglet(c, AEntite, u"MISEAJOUR", RS_OngletMiseAJour, u"ConsoleMiseAJour",
           Creer<TInstanciateurConfigMajAS>(AEntite));
    Onglet(c, AEntite, u"JOURNALADMIN", RS_OngletJournalOperations, u"ConsoleJournal",
           Creer<TInstanciateurJournalDesEvenements>(AEntite, AServices.ParametreJournal,
                                                     AServices.Attente, kRoleJournal));
    if (AEstLocal)
        Onglet(c, AEntite, u"ADMINISTRATIONDISTANCE", RS_OngletAdministrationADistance,
               u"ConsoleServeurDistant",
               Creer<TInstanciateurFrameAdministrationADistance>(AEntite));
    return collection;
}

} // namespace OngletsServeurHttp
