#include "administration/console/ApplicationDarudEreraduHttpVellary.h"

#include "CommunProduits/Application/ImplMonsieurFiche.h"
#include "administration/console/FenetrePrincipaleProvisoire.h"
#include "administration/servers/AfficheurMessagesEvenementsReseau.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "administration/servers/ImplGestionServeursAdministres.h"
#include "administration/servers/ImplListeServeursAdministresADistance.h"
#include "administration/servers/ImplVerrouillageAdminAS.h"
#include "application/GestionMessageSimpleSortieErreur.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/I_MessageSimple.h"
#include "application/IdentiteInformationApplication.h"
#include "application/Type_GenreEspace.h"
#include "communication/NomsTubesNommes.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Conversions.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/HorsEcran.h"
#include "serialization/json/I_RefJsonObject.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "windows/I_JournalEvenements.h"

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
    RecenserServeursAdministres();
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

void TApplicationDarudEreraduHttpVellary::RecenserServeursAdministres() {
    const Ref<IInformationApplication> information = Get<IInformationApplication>();
    const Ref<IAttente> attente = Get<IAttente>(true);
    const Ref<IGestionTraitementDiffere> gestion = Get<IGestionTraitementDiffere>(true);
    const Ref<IRefJsonObject> identite = I_RefJsonObject::RefJsonObject(nullptr, true);
    IdentiteInformationApplication::Ecrire(identite.Get(), information.Get());
    TypeInfosAdministrationADistance distance;
    distance.Active_MonoServeur = TLigneDeCommande::ParametrePresent(u"AdminDistance");
    TLigneDeCommande::ValeurParam(u"AdresseServeur", distance.AdresseServeur);
    String port;
    int32_t valeur = 0;
    // A port outside 1..65535 is none (the server then cannot be reached).
    if (TLigneDeCommande::ValeurParam(u"PortServeur", port) && TryStrToInt(port, valeur) &&
        valeur > 0 && valeur <= 65535)
        distance.PortServeur = static_cast<uint16_t>(valeur);
    FInstanciateurServeurs = Ref<IInstanciateurGestionServeurAdministre>(
        Creer<TInstanciateurGestionServeurAdministreServeurHttpVellary>(
            nullptr, attente.Get(), identite.Get(), nullptr, nullptr, gestion.Get(),
            information.Get(), nullptr));
    FServeursAdministres = Creer<TGestionServeursAdministres>(
        FInstanciateurServeurs.Get(), NomTubeNommeApplication(information.Get()), 2147483647,
        TypeTextesGestionServeursAdministres::ParDefaut(), distance, FListeServeursADistance.Get(),
        gestion.Get(), information.Get(), attente.Get(), Get<IDossierSpecial>().Get(),
        identite.Get());
    AjouterExtension(IGestionServeursAdministres::IID,
                     static_cast<IGestionServeursAdministres*>(FServeursAdministres));
    // The console lock over the set, before any server entity (each takes the lock).
    FVerrouillage = ImplVerrouillageAdminAS::CreerEtRecenser(FServeursAdministres,
                                                             FParametresApplication.Get());
}

void TApplicationDarudEreraduHttpVellary::ArreterServeursAdministres() {
    if (!FServeursAdministres) return;
    SupprimerExtension(IGestionServeursAdministres::IID);
    TGestionServeursAdministres* serveurs = FServeursAdministres;
    FServeursAdministres = nullptr;
    // The lock and the entities hold each other: the set stops (the lock hears each
    // removal) before the lock goes.
    serveurs->Arreter();
    if (FVerrouillage) {
        SupprimerExtension(IVerrouillageAdministrationAuthentification::IID);
        FVerrouillage = nullptr;
    }
    serveurs->Liberer();
    FInstanciateurServeurs = nullptr;
}

void TApplicationDarudEreraduHttpVellary::PileMessagesRecensee() {
    if (!HorsEcran()) return;
    const Ref<IPileGestionMessageSimple> pile =
        TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>(true);
    const Ref<IGestionMessageSimple> gestion(Creer<TGestionMessageSimpleSortieErreur>());
    if (pile) pile->Empiler(gestion.Get());
}

void TApplicationDarudEreraduHttpVellary::Finaliser() {
    // Before the list: the set leaves the list's subscribers.
    ArreterServeursAdministres();
    SupprimerExtension(IListeServeursAdministresADistance::IID);
    FListeServeursADistance = nullptr;
    FParametresApplication = nullptr;
    MonsieurFiche::Retirer();
    TApplicationCommuneGraphique::Finaliser();
}

void TApplicationDarudEreraduHttpVellary::Executer() {
    // The console itself posts no network message and has no diagnosis to offer: the display
    // is there for the components that report network events.
    Ref<IGestionMessagesEvenementsReseau> messages(Creer<TAfficheurMessagesEvenementsReseau>(
        false, nullptr, Get<IGestionTraitementDiffere>(true).Get(), nullptr, nullptr,
        Get<IAttente>(true).Get(), nullptr));
    AjouterExtensions({IGestionMessagesEvenementsReseau::IID}, messages.Get());
    try {
        inherited::Executer();
    } catch (...) {
        SupprimerExtension(IGestionMessagesEvenementsReseau::IID);
        throw;
    }
    SupprimerExtension(IGestionMessagesEvenementsReseau::IID);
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
    // The remote list's screen entity does not exist yet: none is given. A server that cannot
    // be made (the console lock is not there yet) leaves the console running without it.
    if (FServeursAdministres) try {
            FServeursAdministres->Demarrer(nullptr);
        } catch (const Exception& e) {
            Ref<IJournalEvenements> journal;
            if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(journal) &&
                journal)
                journal->EcrireEvenement(u"Administration", RS_PrioriteWarning,
                                         u"Serveurs administrés", e.Message);
        }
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
