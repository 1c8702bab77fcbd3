#include "administration/console/ApplicationDarudEreraduHttpVellary.h"

#include "CommunProduits/Application/ImplMonsieurFiche.h"
#include "administration/console/FenetrePrincipaleProvisoire.h"
#include "administration/servers/ImplListeServeursAdministresADistance.h"
#include "application/GestionMessageSimpleSortieErreur.h"
#include "application/I_MessageSimple.h"
#include "application/Type_GenreEspace.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/HorsEcran.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"

KT_DEFINIR_CLASSE(TApplicationDarudEreraduHttpVellary, TApplicationCommuneGraphique)

namespace {

// The main window's first size, before the user changes it.
constexpr int32_t kLargeurFenetre = 1024;
constexpr int32_t kHauteurFenetre = 700;
constexpr int32_t kCodeSortieEchecExecution = 1;

} // namespace

TApplicationDarudEreraduHttpVellary::TApplicationDarudEreraduHttpVellary(
    IInformationApplication* AInformationApplication, IContexteExecution* AContexteExecution,
    std::span<const uint16_t> APortInterdits)
    : TApplicationCommuneGraphique(AInformationApplication, AContexteExecution, false),
      FPortInterdits(APortInterdits.begin(), APortInterdits.end()) {}

TApplicationDarudEreraduHttpVellary::~TApplicationDarudEreraduHttpVellary() = default;

String TApplicationDarudEreraduHttpVellary::FichierImageHorsEcran() {
    return plateforme::CheminExecutable() + u".png";
}

bool TApplicationDarudEreraduHttpVellary::HorsEcran() {
    return TLigneDeCommande::ParametrePresent(u"-offscreen");
}

bool TApplicationDarudEreraduHttpVellary::ResterOuvert() {
    return TLigneDeCommande::ParametrePresent(u"-rester-ouvert");
}

void TApplicationDarudEreraduHttpVellary::Initialiser() {
    TApplicationCommuneGraphique::Initialiser();
    TTypeGenreEspace::Initialiser(Get<IInformationApplication>().Get());
    MonsieurFiche::Recenser();
    RecenserListeServeursADistance();
}

void TApplicationDarudEreraduHttpVellary::RecenserListeServeursADistance() {
    FParametresApplication =
        Ref<IPersistanceParametresApplicatif>(TPersistanceParametresApplicatif::CreateApplication(
            Get<IInformationApplication>().Get(), Get<IDossierSpecial>().Get()));
    // Without a deferred-treatment manager a change of host or port is made at once.
    const Ref<IGestionTraitementDiffere> gestion = Get<IGestionTraitementDiffere>(true);
    FListeServeursADistance =
        Ref<IListeServeursAdministresADistance>(Creer<TListeServeursAdministresADistance>(
            FParametresApplication.Get(), gestion.Get(), FPortInterdits));
    AjouterExtension(IListeServeursAdministresADistance::IID, FListeServeursADistance.Get());
}

void TApplicationDarudEreraduHttpVellary::PileMessagesRecensee() {
    if (!HorsEcran()) return;
    const Ref<IPileGestionMessageSimple> pile =
        TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>(true);
    const Ref<IGestionMessageSimple> gestion(Creer<TGestionMessageSimpleSortieErreur>());
    if (pile) pile->Empiler(gestion.Get());
}

void TApplicationDarudEreraduHttpVellary::Finaliser() {
    SupprimerExtension(IListeServeursAdministresADistance::IID);
    FListeServeursADistance = nullptr;
    FParametresApplication = nullptr;
    MonsieurFiche::Retirer();
    TApplicationCommuneGraphique::Finaliser();
}

void TApplicationDarudEreraduHttpVellary::CreerFenetrePrincipale() {
    if (!Application) return;
    // Made whole: the creation step registers the stop request of the sister-closing mode.
    FFormePrincipale =
        Creer<TFenetrePrincipaleProvisoire>(Application, Get<IInformationApplication>().Get());
    Application->DefinirFormePrincipale(FFormePrincipale);
    FFormePrincipale->SetPosition(poScreenCenter);
    FFormePrincipale->SetBounds(0, 0, kLargeurFenetre, kHauteurFenetre);
    FFormePrincipale->Show();
    if (HorsEcran()) PeindreHorsEcran();
}

void TApplicationDarudEreraduHttpVellary::PeindreHorsEcran() {
    Application->ProcessMessages();
    try {
        plateforme::EnregistrerImageFenetrePng(FFormePrincipale, FichierImageHorsEcran());
    } catch (...) {
        plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecExecution);
        throw;
    }
    if (!ResterOuvert()) Application->Terminate();
}

void TApplicationDarudEreraduHttpVellary::LibererFenetrePrincipale() {
    if (!FFormePrincipale) return;
    if (Application && Application->MainForm() == FFormePrincipale)
        Application->DefinirFormePrincipale(nullptr);
    FreeAndNil(FFormePrincipale);
}

// Offscreen nobody can answer a box: the text goes to the error output instead.
void TApplicationDarudEreraduHttpVellary::EchecInitialisation(TClass AClasse,
                                                              const String& AMessage) {
    plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecDemarrage);
    if (HorsEcran())
        plateforme::EcrireLigneSortieErreur(AMessage);
    else
        TApplicationCommuneGraphique::EchecInitialisation(AClasse, AMessage);
}

void TApplicationDarudEreraduHttpVellary::EchecExecution(TClass AClasse, const String& AMessage) {
    plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecExecution);
    if (HorsEcran())
        plateforme::EcrireLigneSortieErreur(AMessage);
    else
        TApplicationCommuneGraphique::EchecExecution(AClasse, AMessage);
}
