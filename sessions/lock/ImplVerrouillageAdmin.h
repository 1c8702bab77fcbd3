#pragma once
// The console lock's common part: its inactivity controller, whose expiry locks everything
// through a deferred treatment (once input is left, the other windows are closed and no
// blocking wait is in progress), the subscribers of its changes, its toggle button and the
// menu of automatic-lock delays. What is locked belongs to a derived class.

#include "application/TraitementDiffereApresSortieSaisieEtFermetureFiches.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Geometrie.h"
#include "sessions/lock/ControleurActiviteUtilisateur.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"

#include <cstdint>

class IPersistanceParametresApplicatif;
class TKtPopupMenu;
class TObject;

extern const TChaineRessource RS_Delai3Min;  // "3 min"
extern const TChaineRessource RS_Delai5Min;  // "5 min"
extern const TChaineRessource RS_Delai10Min; // "10 min"
extern const TChaineRessource RS_Delai20Min; // "20 min"
extern const TChaineRessource RS_Delai30Min; // "30 min"
extern const TChaineRessource RS_Delai60Min; // "60 min"
// "Verrouiller l'accès à l'application."
extern const TChaineRessource RS_VerrouillerAccesApplication;
// "Déverrouiller l'accès à l'application."
extern const TChaineRessource RS_DeverrouillerAccesApplication;
// "Clic droit pour paramétrer le délais de verrouillage automatique."
extern const TChaineRessource RS_ClicDroitDelaiVerrouillage;

class TCustomVerrouillageAdmin : public TObjetInterfacable,
                                 public virtual IVerrouillageAdministrationAuthentification {
    KT_CLASSE(TCustomVerrouillageAdmin, TObjetInterfacable)
public:
    // AControleur null: a controller of the lock's own, over AParametres, with the stored
    // or the default delay.
    TCustomVerrouillageAdmin(IPersistanceParametresApplicatif* AParametres,
                             IControleurActiviteUtilisateur* AControleur);
    ~TCustomVerrouillageAdmin() override;

    // Everything starts unlocked, once the derived class can apply it.
    void AfterConstruction() override;

    bool EstVerrouille() override = 0;
    void DefinirVerrouillage(bool AVerrouille) override;
    void VerrouillerTout() override;
    void ChangerVerrouillage(bool AVerrouille) override;
    int32_t GetDelaiVerrouillage() override;
    void SetDelaiVerrouillage(int32_t ASecondes) override;
    void ActiverControleActivite(bool AActif) override;
    TDateTime GetEcheanceVerrouillage() override;
    void AttacherBouton(TWinControl* AControle) override;
    void ActualiserBouton(TWinControl* AControle) override;
    Ref<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>>
    GetNotificateur() override;

    // The delay choices, checked on the current delay.
    void RemplirMenuDelais(TKtPopupMenu* AMenu);
    // The click of a delay choice (its tag, seconds). A delay that could not be saved is
    // reported to the user; the menu then stays as it was.
    void ChoisirDelai(TObject* ASender);
    // Made and filled at the first call, then shown at the screen point.
    void AfficherMenuDelais(const TPoint& APoint);
    TKtPopupMenu* MenuDelais() const { return FMenuDelais; }
    IControleurActiviteUtilisateur* Controleur() const { return FControleur.Get(); }

protected:
    virtual void AppliquerVerrouillage(bool AVerrouille, bool ATous) = 0;
    virtual bool TousVerrouilles() = 0;

private:
    void Notifier(bool AVerrou);

    Ref<IControleurActiviteUtilisateur> FControleur;
    TKtPopupMenu* FMenuDelais = nullptr; // owned
    Ref<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>> FNotificateur;
};

// The lock's controller: its expiry queues a deferred lock.
class TControleurActiviteUtilisateurVerrouillageIU : public TControleurActiviteUtilisateur {
    KT_CLASSE(TControleurActiviteUtilisateurVerrouillageIU, TControleurActiviteUtilisateur)
public:
    TControleurActiviteUtilisateurVerrouillageIU(TCustomVerrouillageAdmin* AVerrouillage,
                                                 IPersistanceParametresApplicatif* AParametres,
                                                 int32_t ADelai);

    // The lock going first: no expiry reaches it any more.
    void Oublier() { FVerrouillage = nullptr; }

protected:
    // EExtensionNonSupportee_GraveNePasIgnorer without a deferred-treatment manager.
    void SurInactivite() override;

private:
    TCustomVerrouillageAdmin* FVerrouillage; // not counted: it owns this controller
};

// Locks everything once the input is left and the other windows are closed, and never while
// a blocking wait (a server call) is in progress: nothing is closed under a wait, whose own
// window may be among the open ones.
class TTraitementVerrouillageDiffere : public TTraitementDiffereApresSortieSaisieEtFermetureFiches {
    KT_CLASSE(TTraitementVerrouillageDiffere, TTraitementDiffereApresSortieSaisieEtFermetureFiches)
public:
    explicit TTraitementVerrouillageDiffere(
        IVerrouillageAdministrationAuthentification* AVerrouillage);

    int32_t EtatExecution(bool ATermine) override;
    bool Executer() override;

    // Whether the application's waiting service is in a blocking wait
    // (EExtensionNonSupportee_GraveNePasIgnorer without one).
    static bool AttenteEnCours();

private:
    Ref<IVerrouillageAdministrationAuthentification> FVerrouillage;
};
