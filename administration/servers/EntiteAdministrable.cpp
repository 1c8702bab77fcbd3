#include "administration/servers/EntiteAdministrable.h"

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "administration/servers/TraitementDiffereAbonneEntiteAdministrable.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/ServiceKorvaActualisation.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"

#include <utility>

KT_DEFINIR_CLASSE(TEntiteAdministrable, TObjetInterfacable)

KT_CHAINE_RESSOURCE(RS_ServeurInaccessible, u"Le serveur est inaccessible.");
KT_CHAINE_RESSOURCE(RS_VerifierServeurInaccessible,
                    u"Veuillez vérifier :\r\nque le serveur est démarré,\r\nque le serveur est "
                    u"administrable à distance,\r\nque votre adresse IP est autorisée sur le "
                    u"serveur,\r\nque cet applicatif est compatible avec le serveur,\r\nles "
                    u"paramètres de connexion\r\nVoir la dernière erreur");
KT_CHAINE_RESSOURCE(RS_AucunMessageDisponible, u"Aucun message n'est actuellement disponible");

namespace {

// The refresh service's pass, queued; again every Delai ms until the tick Jusqua.
class TTraitementDiffereForcerActualisation : public TTraitementDiffereAbonneEntiteAdministrable {
    KT_CLASSE(TTraitementDiffereForcerActualisation, TTraitementDiffereAbonneEntiteAdministrable)
public:
    TTraitementDiffereForcerActualisation(TEntiteAdministrable* AEntite, bool ATous,
                                          uint64_t AJusqua, uint64_t ADelai)
        : TTraitementDiffereAbonneEntiteAdministrable(AEntite, u"ForcerActualisation"),
          FService(AEntite->ServiceActualisation()), FRefService(FService), FTous(ATous),
          FJusqua(AJusqua), FDelai(ADelai),
          FEcheance(ADelai != 0 ? KtTickCount::TickCount() + ADelai : 0) {}

protected:
    int32_t EtatExecutionSurEntite(bool) override {
        if (!FService->EstActif()) return eeAbandonner;
        if (FEcheance != 0 && KtTickCount::TickCount() < FEcheance) return eePasEncore;
        return eeExecuter;
    }

    bool ExecuterSurEntite() override {
        if (FService->Entrer()) {
            try {
                FService->Actualiser(FTous);
            } catch (const Exception&) {
                // A refresh pass never reaches the queue.
            }
            FService->Sortir();
        }
        if (FJusqua != 0 && KtTickCount::TickCount() < FJusqua)
            Entite()->ForcerActualisation(FTous, FJusqua, FDelai);
        return true;
    }

private:
    TServiceKorvaActualisation* FService;
    Ref<IServiceKorva> FRefService;
    bool FTous;
    uint64_t FJusqua;
    uint64_t FDelai;
    uint64_t FEcheance;
};

} // namespace

KT_DEFINIR_CLASSE(TTraitementDiffereForcerActualisation,
                  TTraitementDiffereAbonneEntiteAdministrable)

TEntiteAdministrable::TEntiteAdministrable(
    IVerrouillageAdministrationAuthentification* AVerrouillage,
    IGestionTraitementDiffere* AGestionTraitementDiffere, const String& ANomIcone,
    const String& ANomIcone64)
    : TObjetInterfacable(false),
      FEstAdministrateurWindows(ServicesWindowsServeurAdministre::EstAdministrateurWindows()),
      FGestionTraitementDiffere(AGestionTraitementDiffere), FNomIcone(ANomIcone),
      FNomIcone64(ANomIcone64), FObjets(std::make_unique<TDictionnaireObjetParClasse>(true)),
      FVerrouillage(AVerrouillage) {
    FServiceActualisation = Creer<TServiceKorvaActualisation>(10);
    FRefService = Ref<IServiceKorva>(FServiceActualisation);
    FAbonnesDemandeAction =
        TInvocateurMultiple::Creer<IAbonneDemandeActionSurEntiteAdministrable>(geiPoursuivre);
    FAbonnesAvantDestruction =
        TInvocateurMultiple::Creer<IAbonneAvantDestructionEntiteAdministrable>(geiPoursuivre);
}

TEntiteAdministrable::~TEntiteAdministrable() {
    // The refresh lists hold the auxiliary objects: they go first.
    if (FServiceActualisation) FServiceActualisation->Liberer();
    FServiceActualisation = nullptr;
    FRefService = nullptr;
    FObjets.reset();
}

void TEntiteAdministrable::BeforeDestruction() {
    if (FAbonnesAvantDestruction) {
        Ref<IInvocateurMultiple<IAbonneAvantDestructionEntiteAdministrable>> abonnes =
            FAbonnesAvantDestruction;
        abonnes->Invocateur()->AvantDestruction();
        abonnes->DesabonnerTous();
    }
    FCollectionAffichage.reset();
    TObjetInterfacable::BeforeDestruction();
}

void TEntiteAdministrable::CreerAffichages() {
    FCollectionAffichage = CreerCollectionAffichage();
}

String TEntiteAdministrable::GetIndication() {
    if (FDescriptif.empty()) return FNom;
    return FNom + u"\r\n\r\n" + FDescriptif;
}

String TEntiteAdministrable::GetTitre() {
    if (!FInformationApplication) return String();
    return FInformationApplication->LibelleVersion(4, kOptionLibelleAvecGenre);
}

void TEntiteAdministrable::Actualiser() {
    ForcerActualisation(true, 0, 0);
}

void TEntiteAdministrable::EnregistrerObjet(TClass AClasse, TObject* AObjet,
                                            bool AAbonnerActualisation, bool APassageComplet,
                                            bool ATenirObjet) {
    FObjets->EnregistrerObjet(AClasse, AObjet, ATenirObjet);
    if (!AAbonnerActualisation || AObjet == nullptr) return;
    if (auto* actualisable = dynamic_cast<IActualisable*>(AObjet))
        FServiceActualisation->Abonner(actualisable, APassageComplet);
}

TObject* TEntiteAdministrable::GetObjetDeClasse(TClass AClasse) const {
    TObject* objet = nullptr;
    return FObjets->TryGet_(AClasse, objet) ? objet : nullptr;
}

void TEntiteAdministrable::AbonnerActualisation(IActualisable* AObjet, bool APassageComplet) {
    FServiceActualisation->Abonner(AObjet, APassageComplet);
}

void TEntiteAdministrable::DesabonnerActualisation(IActualisable* AObjet, bool APassageComplet) {
    FServiceActualisation->Desabonner(AObjet, APassageComplet);
}

void TEntiteAdministrable::SetServiceActualisationActif(bool AActif) {
    FServiceActualisation->SetActif(AActif);
}

bool TEntiteAdministrable::ServiceActualisationActif() const {
    return FServiceActualisation->EstActif();
}

void TEntiteAdministrable::ForcerActualisation(bool ATous, uint64_t AJusqua, uint64_t ADelai) {
    if (!FGestionTraitementDiffere) return;
    Ref<ITraitementDiffere> traitement(
        Creer<TTraitementDiffereForcerActualisation>(this, ATous, AJusqua, ADelai));
    FGestionTraitementDiffere->AjouterTraitement(traitement.Get(), true);
}

void TEntiteAdministrable::ForcerActualisationDans(uint64_t ADuree, uint64_t ADelai) {
    ForcerActualisation(true, KtTickCount::TickCount() + ADuree, ADelai);
}

Ref<IInvocateurMultiple<IAbonneDemandeActionSurEntiteAdministrable>>
TEntiteAdministrable::AbonnesDemandeAction() const {
    return FAbonnesDemandeAction;
}

Ref<IInvocateurMultiple<IAbonneAvantDestructionEntiteAdministrable>>
TEntiteAdministrable::AbonnesAvantDestruction() const {
    return FAbonnesAvantDestruction;
}
