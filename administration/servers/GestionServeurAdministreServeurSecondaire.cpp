/*
 * Adds to an administered server what it needs when it depends on a data server: a publish action,
 * an object that creates the user session on log-in, and the session instantiators. The
 * constructor makes the first two and the destructor frees them, while the publish action's
 * behaviour is left to derived classes through two pure virtual methods.
 */
#include "administration/servers/GestionServeurAdministreServeurSecondaire.h"

#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/GestionCreationSessionUtilisateur.h"
#include "sessions/fillers/RemplisseurSessionAdministratifAS.h"
#include "sessions/fillers/RemplisseurSessionDarudEreraduAnonyme.h"
#include "sessions/manager/I_GestionSessionsUtilisateurs.h"

KT_DEFINIR_CLASSE(TGestionServeurAdministreServeurSecondaire, TGestionServeurAdministreSignale)

namespace {
// The publish action is not placed in a group of the bar.
constexpr int32_t kGroupeActionPublication = 0;
} // namespace

// Shared by the whole process and read once per entity, in the constructor, so a replacement must
// be set before the entity is made.
TGestionServeurAdministreServeurSecondaire::TFabriqueCreationSession&
TGestionServeurAdministreServeurSecondaire::FabriqueCreationSession() {
    static TFabriqueCreationSession fabrique;
    return fabrique;
}

TGestionServeurAdministreServeurSecondaire::TGestionServeurAdministreServeurSecondaire(
    IFabriqueConnecteursServicesCommunication* AFabrique, const String& ACleContexte,
    IVerrouillageAdministrationAuthentification* AVerrouillage,
    IGestionTraitementDiffere* AGestionTraitementDiffere,
    IInformationApplication* AInformationApplicationConsole,
    IClientSvcMajSecondaire* AClientMiseAJour, const String& ANomIcone, const String& ANomIcone64,
    TypeGenreApplicationKorva AGenreApplication, IAttente* AAttente, IRefJsonObject* AIdentite)
    : TGestionServeurAdministreSignale(AFabrique, false, ACleContexte, AVerrouillage,
                                       AGestionTraitementDiffere, AInformationApplicationConsole,
                                       AClientMiseAJour, false, ANomIcone, ANomIcone64,
                                       AGenreApplication, AAttente, AIdentite) {
    // The factory receives an entity still under construction: it may keep the pointer but must
    // not call the pure virtual methods yet.
    if (const TFabriqueCreationSession& fabrique = FabriqueCreationSession())
        FCreationSession = fabrique(this);
    else
        FCreationSession = Creer<TGestionCreationSessionUtilisateur>(this);
    // The lambdas dispatch virtually when the action fires, so they reach the derived class's
    // bodies; it must not fire before construction ends.
    FActionPublication = Creer<TActionServeurAdministre>(
        nullptr, kGroupeActionPublication,
        [this](TObject* ASender) { ActualiserActionPublication(ASender); },
        [this](TObject* ASender) { ExecuterActionPublication(ASender); });
    // A secondary server's stop sits with its Windows-service action.
    FActionArretApplication->SetGroupIndex(KGroupeActionServiceWindows);
}

TGestionServeurAdministreServeurSecondaire::~TGestionServeurAdministreServeurSecondaire() {
    // Freed here, ahead of the base destructor, because the action's lambdas hold this.
    FreeAndNil(FActionPublication);
    FreeAndNil(FCreationSession);
}

void TGestionServeurAdministreServeurSecondaire::DeclarerInstanciateursSessions() {
    IGestionSessionsUtilisateurs* sessions = GestionSessions();
    if (!sessions) return;
    // The Ref holds the new object during the call and lets go on return; after that it lives only
    // through references taken elsewhere.
    const auto qui = [&](IInstanciateurQui* AInstanciateur) {
        Ref<IInstanciateurQui> tenu(AInstanciateur);
        sessions->AjouterInstanciateurQui(tenu.Get());
    };
    const auto remplisseur = [&](IRemplisseurSessionUtilisateur* ARemplisseur) {
        Ref<IRemplisseurSessionUtilisateur> tenu(ARemplisseur);
        sessions->AjouterRemplisseur(tenu.Get());
    };
    // Each session kind registers a pair, its instantiator and then its filler.
    qui(Creer<TInstanciateurQuiAdministratifAS>());
    remplisseur(Creer<TRemplisseurSessionAdministratifAS>());
    qui(Creer<TInstanciateurQuiDarudEreraduAnonyme>());
    remplisseur(Creer<TRemplisseurSessionDarudEreraduAnonyme>());
}
