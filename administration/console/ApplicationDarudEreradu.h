#pragma once
// The administration console of an administered server, whatever its product: its services
// registered in order at the start and removed in order at the end, the remote mode decided
// once from the command line or the remote-server list, the single instance, the main window
// and the set of servers around the message loop. The product's final class fills in its
// images, colours, server entities and banners (Personnaliser).

#include "CommunProduits/Application/ApplicationCommuneGraphique.h"
#include "administration/mainwindow/UtilitairesAffichageDarudEreradu.h"
#include "administration/servers/I_InstanciateurGestionServeurAdministre.h"
#include "administration/servers/ImplGestionServeursAdministres.h"
#include "administration/windowsadmin/ParamConfigAdminWindows.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <span>
#include <vector>

class IAttente;
class IPersistanceParametresApplicatif;
class ISessionsClientsHttp;
class TEntiteAdministrable;
class TFormePrincipaleDarudEreradu;
class TGestionnaireMethodeEnvoiEMail;

// "Le port %d n'est pas autorisé dans ce contexte": a forbidden port on the command line.
extern const TChaineRessource RS_PortServeurInterdit_D;
// "Le port %d n'est pas un numéro de port valide : il doit être compris entre 1 et 65535."
extern const TChaineRessource RS_PortServeurHorsBornes_D;

// What the main window shows.
struct TypePersonnalisationAffichage {
    String NomImageProduit;
    String NomImageVerrouillage;
    String LogoEnteteFicheAssistance;
    bool StrechImageVerrouillage = false;
    // Empty: no start button.
    String NomImageBoutonDemarrer;
    String IdentifiantMFicheDemarrer;
    TJeuxCouleurs JeuxCouleursAffichage;
    TColor CouleurFond = 0;
    String TitreMenuAjoutServeur;
    // Empty: no confirmation.
    String MessageConfirmationAjoutServeur;
    String MessageConfirmationSuppressionServeurSansSWin;
    String MessageConfirmationSuppressionServeurAvecSWin;
    TypeAffichagesConfigAdminWindows OptionsAdminConfigSuppl = 0;
    // 0: none.
    int32_t MinHeight = 0;
    int32_t MinWidth = 0;
    bool OcculterModificationLibelles = false;

    // Every field cleared, then the two deletion questions.
    void Init();
};

// How the server entities are made.
struct TypePersonnalisationInstanciationServeursAdministres {
    Ref<IInstanciateurGestionServeurAdministre> Instanciateur;
    // The banner of a server's screens.
    Ref<IInstanciateurFrameDarudEreradu> InstanciateurFrameBandeau;
    int32_t NombreMaximumServeurs = 0;
    bool SupporterAugmentationNombreMaximumServeurs = false;
};

// The optional extra entity at the top of the server list, and its banner.
struct TypePersonnalisationInstanciateurServeurs {
    TEntiteAdministrable* EntiteInstanciateurServeurs = nullptr; // given to the set, which frees it
    Ref<IInstanciateurFrameDarudEreradu> InstanciateurFrameBandeau;
};

namespace ApplicationDarudEreradu {

// The command line's one remote server, all fields cleared unless "-AdminDistance" is given
// and both "-AdresseServeur" and "-PortServeur" have a value (a switch as the last word has
// the empty value). The port's text is read as an integer ("'%s' n'est pas une valeur entière
// correcte" otherwise); a port outside 1..65535 or among APortInterdits is refused
// (RS_PortServeurHorsBornes_D, RS_PortServeurInterdit_D). Only Active_MonoServeur tells
// whether the record is in force.
TypeInfosAdministrationADistance
LireInfosAdministrationADistance(const std::vector<uint16_t>& APortInterdits);

} // namespace ApplicationDarudEreradu

class TApplicationDarudEreradu : public TApplicationCommuneGraphique {
    KT_CLASSE(TApplicationDarudEreradu, TApplicationCommuneGraphique)
public:
    TApplicationDarudEreradu(IInformationApplication* AInformationApplication,
                             IContexteExecution* AContexteExecution,
                             std::span<const uint16_t> APortInterdits);
    ~TApplicationDarudEreradu() override;

    const std::vector<uint16_t>& PortInterdits() const { return FPortInterdits; }
    // Remote mode, fixed by the initialisation.
    bool ADistance() const { return FADistance; }
    const TypeInfosAdministrationADistance& InfosAdministrationADistance() const {
        return FInfosADistance;
    }
    const TypePersonnalisationAffichage& PersonnalisationAffichage() const {
        return FPersonnalisationAffichage;
    }
    // The application's title, the display name once the run phase began.
    const String& TitreApplication() const { return FTitreApplication; }

protected:
    void Initialiser() override;
    void Finaliser() override;
    // The base's window hooks of the run phase, around the message loop.
    void CreerFenetrePrincipale() override { AvantBouclePrincipale(); }
    void LibererFenetrePrincipale() override { ApresBouclePrincipale(); }

    // The virtual operations added here, in this order.
    // The single instance, the main window with its services, the network-event messages,
    // the set of servers started in its mode, the window's personalisation, the mail chain.
    virtual void AvantBouclePrincipale();
    // The reverse; also after a run phase that failed part-way.
    virtual void ApresBouclePrincipale();
    virtual void Personnaliser(
        ISessionsClientsHttp* ASessions, IAttente* AAttente, bool AListeADistanceActive,
        TypePersonnalisationAffichage& APersonnalisationAffichage,
        TypePersonnalisationInstanciationServeursAdministres& APersonnalisationServeurs) = 0;
    // No extra entity here.
    virtual TypePersonnalisationInstanciateurServeurs
    PersonnaliserInstanciateurServeurs(ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                       bool AListeADistanceActive);
    // Made by AvantBouclePrincipale; a test's console reads or replaces it.
    virtual TFormePrincipaleDarudEreradu* CreerFormePrincipale();

    TFormePrincipaleDarudEreradu* FormePrincipale() const { return FFormePrincipale; }

private:
    void DeclarerClassesSerialisables();

    TypePersonnalisationAffichage FPersonnalisationAffichage;
    TypePersonnalisationInstanciationServeursAdministres
        FPersonnalisationInstanciationServeursAdministres;
    std::vector<uint16_t> FPortInterdits;
    TFormePrincipaleDarudEreradu* FFormePrincipale = nullptr; // owned
    bool FADistance = false;

    TypeInfosAdministrationADistance FInfosADistance;
    String FTitreApplication;
    Ref<IPersistanceParametresApplicatif> FParametresApplication;
    // Not freed by its last release: freed once it left the registry.
    TGestionServeursAdministres* FEnsemble = nullptr;
    Ref<IInstanciateurFrameDarudEreradu> FInstanciateurBandeauSupplementaire;
    Ref<TGestionnaireMethodeEnvoiEMail> FGestionnaireEnvoiEMail;
};
