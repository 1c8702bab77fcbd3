#include "administration/servers/ImplVerrouillageAdminAS.h"

#include "administration/servers/EntiteAdministrable.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"

#include <exception>

KT_DEFINIR_CLASSE(TAbonneGestionServeursAdministres, TObjetInterfacable,
                  IAbonneGestionServeursAdministres)
KT_DEFINIR_CLASSE(TVerrouillageAdminAS, TCustomVerrouillageAdmin, IVerrouillageAdminAS)

// --- the subscriber -----------------------------------------------------------------------

TAbonneGestionServeursAdministres::TAbonneGestionServeursAdministres(
    TVerrouillageAdminAS* AVerrouillage)
    : TObjetInterfacable(true), FVerrouillage(AVerrouillage) {}

void TAbonneGestionServeursAdministres::SurSuppressionServeur(
    TGestionServeurAdministreSignale* AServeur) {
    if (FVerrouillage != nullptr) FVerrouillage->OublierServeur(AServeur);
}

void TAbonneGestionServeursAdministres::SurChangementServeurActif(TEntiteAdministrable*,
                                                                  TEntiteAdministrable* ANouvelle,
                                                                  bool) {
    if (FVerrouillage != nullptr)
        FVerrouillage->SetServeurActif(dynamic_cast<TGestionServeurAdministreSignale*>(ANouvelle));
}

// --- the lock -------------------------------------------------------------------------------

namespace {

// A walk over the servers: while one is in progress, the servers that leave are noted.
class TParcours {
public:
    TParcours(int32_t& AProfondeur, std::unordered_set<TGestionServeurAdministreSignale*>& APartis)
        : FProfondeur(AProfondeur), FPartis(APartis) {
        ++FProfondeur;
    }
    ~TParcours() {
        if (--FProfondeur == 0) FPartis.clear();
    }
    TParcours(const TParcours&) = delete;
    TParcours& operator=(const TParcours&) = delete;

private:
    int32_t& FProfondeur;
    std::unordered_set<TGestionServeurAdministreSignale*>& FPartis;
};

} // namespace

TVerrouillageAdminAS::TVerrouillageAdminAS(IGestionServeursAdministres* AGestion,
                                           IPersistanceParametresApplicatif* AParametres,
                                           IControleurActiviteUtilisateur* AControleur)
    : TCustomVerrouillageAdmin(AParametres, AControleur), FGestion(AGestion) {
    if (FGestion) {
        FAbonne = Creer<TAbonneGestionServeursAdministres>(this);
        FGestion->GetInvocateurAbonnes()->Abonner(FAbonne, false);
    }
}

TVerrouillageAdminAS::~TVerrouillageAdminAS() {
    if (FAbonne) {
        FAbonne->Oublier();
        if (FGestion) FGestion->GetInvocateurAbonnes()->Desabonner(FAbonne);
    }
    FServeurActif = nullptr;
}

void TVerrouillageAdminAS::AfterConstruction() {
    TCustomVerrouillageAdmin::AfterConstruction();
    FEnsembleConnu = true;
}

bool TVerrouillageAdminAS::EstVerrouille() {
    return FServeurActif != nullptr && FServeurActif->AuthentificationNecessaire();
}

void TVerrouillageAdminAS::SignalerConnexionServeur(TGestionServeurAdministre* AServeur,
                                                    bool AConnecte) {
    if (AServeur != nullptr) AServeur->SetAuthentificationNecessaire(AConnecte);
    GetNotificateur()->Invocateur()(AConnecte);
}

void TVerrouillageAdminAS::SetServeurActif(TGestionServeurAdministreSignale* AServeur) {
    FServeurActif = AServeur;
}

void TVerrouillageAdminAS::OublierServeur(TGestionServeurAdministreSignale* AServeur) {
    if (AServeur == nullptr) return;
    if (FServeurActif == AServeur) FServeurActif = nullptr;
    if (FParcours > 0) FPartis.insert(AServeur);
}

void TVerrouillageAdminAS::AppliquerVerrouillage(bool AVerrouille, bool ATous) {
    const TParcours parcours(FParcours, FPartis);
    if (!(ATous && FEnsembleConnu && FGestion)) {
        if (FServeurActif == nullptr) return;
        // Counted while its log-off runs the loop, in which it may leave the set.
        const Ref<TGestionServeurAdministreSignale> actif(FServeurActif);
        actif->SetAuthentificationNecessaire(AVerrouille);
        return;
    }
    std::exception_ptr premiereErreur;
    // The snapshot keeps every entity alive to the end of the walk; one that left meanwhile
    // is skipped.
    const TServeursAdministres serveurs = FGestion->GetServeurs();
    for (const Ref<TGestionServeurAdministreSignale>& serveur : serveurs) {
        if (!serveur || FPartis.contains(serveur.Get())) continue;
        try {
            serveur->SetAuthentificationNecessaire(AVerrouille);
        } catch (...) {
            if (!premiereErreur) premiereErreur = std::current_exception();
        }
    }
    // Asked after the walk: the set may have been stopped during it.
    if (TEntiteAdministrable* liste = FGestion->GetEntiteListeServeursADistance()) {
        try {
            liste->SetAuthentificationNecessaire(AVerrouille);
        } catch (...) {
            if (!premiereErreur) premiereErreur = std::current_exception();
        }
    }
    if (premiereErreur) std::rethrow_exception(premiereErreur);
}

bool TVerrouillageAdminAS::TousVerrouilles() {
    if (!FGestion) return true;
    for (const Ref<TGestionServeurAdministreSignale>& serveur : FGestion->GetServeurs())
        if (serveur && !serveur->AuthentificationNecessaire()) return false;
    TEntiteAdministrable* liste = FGestion->GetEntiteListeServeursADistance();
    return liste == nullptr || liste->AuthentificationNecessaire();
}

Ref<TVerrouillageAdminAS>
ImplVerrouillageAdminAS::CreerEtRecenser(IGestionServeursAdministres* AGestion,
                                         IPersistanceParametresApplicatif* AParametres) {
    Ref<TVerrouillageAdminAS> verrou(Creer<TVerrouillageAdminAS>(AGestion, AParametres, nullptr));
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IVerrouillageAdministrationAuthentification::IID},
        static_cast<IVerrouillageAdministrationAuthentification*>(verrou.Get()));
    return verrou;
}
