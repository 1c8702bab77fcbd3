#include "application/ApplicationKorva.h"

#include "application/ImplDossierSpecial.h"
#include "application/ImplGestionGlobaleEvenements.h"
#include "application/ImplListePersistanceParametresApplicatif.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/system/ImplSurchargeRepertoiresWindows.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "foundation/text/GestionIcu.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/ProcessusCourant.h"
#include "serialization/options/OptionsLibrairies.h"
#include "serialization/values/UtilitaireVar_Duree.h"
#include "windows/Chiffrement.h"

#include <memory>
#include <utility>

KT_DEFINIR_CLASSE(TApplicationKorva, TObject)

namespace {

const Char* const kNomThreadPrincipal = u"Thread principal";

// The cipher self-test decides once for the process which cipher layer is used.
bool gChiffrementTeste = false;

} // namespace

TApplicationKorva::TApplicationKorva(IInformationApplication* AInformationApplication,
                                     IContexteExecution* AContexteExecution,
                                     bool AOrdreStrictSuppressions)
    : FDictionnaireExtensions(nullptr) {
    // The registry always removes an extension under every GUID it holds, which is the
    // strict order's behaviour; the flag is kept for the modes that pass it.
    (void)AOrdreStrictSuppressions;
    RestrictionsApiWindows::InitialiserRestrictions();
    FDictionnaireExtensions = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    try {
        if (AInformationApplication) {
            AjouterExtension(IInformationApplication::IID, AInformationApplication);
            AjouterExtension(IContexteExecution::IID, AContexteExecution);
        }
        AjouterExtension(ISurchargeRepertoiresWindows::IID, Creer<TSurchargeRepertoireWindows>());
    } catch (...) {
        // The destructor does not run after a failed constructor: its removals are done
        // here so that nothing stays registered for an object that never existed.
        RetirerServicesConstruction();
        throw;
    }
}

TApplicationKorva::~TApplicationKorva() {
    // Left by a finalisation that failed before it.
    if (FGestionIcu) RetirerGestionIcu();
    RetirerServicesConstruction();
    FDictionnaireExtensions = nullptr;
    TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
}

void TApplicationKorva::RetirerServicesConstruction() {
    SupprimerExtension(ISurchargeRepertoiresWindows::IID);
    SupprimerExtension(IContexteExecution::IID);
    SupprimerExtension(IInformationApplication::IID);
}

void TApplicationKorva::AjouterExtension(const TGUID& AIID, IInterface* AExtension) {
    FDictionnaireExtensions->AjouterExtension(AIID, AExtension);
}

void TApplicationKorva::AjouterExtensions(std::initializer_list<TGUID> AIIDs,
                                          IInterface* AExtension) {
    FDictionnaireExtensions->AjouterExtensions(AIIDs, AExtension);
}

void TApplicationKorva::SupprimerExtension(const TGUID& AIID) {
    FDictionnaireExtensions->SupprimerExtension(AIID);
}

void* TApplicationKorva::GetNonType(const TGUID& AIID, bool AAutoriserNil) const {
    return FDictionnaireExtensions->GetNonType(AIID, AAutoriserNil);
}

void TApplicationKorva::Execute() {
    try {
        // The failure is kept past its catch block so that the hook runs outside the
        // protection of its phase.
        std::unique_ptr<Exception> echec;
        try {
            Initialiser();
        } catch (const Exception& e) {
            echec.reset(e.Cloner());
        }
        if (echec) {
            EchecInitialisation(echec->ClassType(), echec->Message);
        } else {
            try {
                Executer();
            } catch (const Exception& e) {
                echec.reset(e.Cloner());
            }
            if (echec) EchecExecution(echec->ClassType(), echec->Message);
        }
    } catch (...) {
        FinaliserProtege();
        throw;
    }
    FinaliserProtege();
}

void TApplicationKorva::FinaliserProtege() {
    std::unique_ptr<Exception> echec;
    try {
        Finaliser();
    } catch (const Exception& e) {
        echec.reset(e.Cloner());
    }
    if (echec) EchecFinalisation(echec->ClassType(), echec->Message);
}

void TApplicationKorva::Initialiser() {
    const Ref<IContexteExecution> contexte = Get<IContexteExecution>(true);
    const Ref<IDossierSpecial> dossier = Get<IDossierSpecial>(true);
    const Ref<IInformationApplication> information = Get<IInformationApplication>(true);
    const Ref<ISurchargeRepertoiresWindows> surcharges = Get<ISurchargeRepertoiresWindows>(false);

    // Each step once: a later initialisation does not run them again, even after a failure.
    plateforme::ExecuterDemarrage();

    // The platform's thread naming needs no look-up here: it is always there.
    plateforme::NommerThreadCourant(kNomThreadPrincipal);

    // The program is never loaded as a library on this platform.
    if (plateforme::LireAppUserModelIDProcessus().empty())
        plateforme::EcrireAppUserModelIDProcessus(plateforme::CalculerAppUserModelID());

    // No console to allocate: a console program already has its standard streams, whatever
    // ServicesSansConsole says.

    // The foundation cannot read the library options: the choice is passed from here.
    TGestionIcu* gestionIcu = Creer<TGestionIcu>(OptionsLibrairiesCourantes.ComparaisonsParIcu);
    try {
        AjouterExtension(IGestionIcu::IID, static_cast<IGestionIcu*>(gestionIcu));
    } catch (...) {
        gestionIcu->Liberer();
        throw;
    }
    FGestionIcu = gestionIcu;
    AjouterExtension(IGestionGlobaleEvenements::IID, Creer<TGestionGlobaleEvenements>());
    if (information && !dossier)
        AjouterExtension(IDossierSpecial::IID,
                         Creer<TDossierSpecial>(information.Get(), surcharges.Get()));
    AjouterExtension(IListePersistanceParametresApplicatif::IID,
                     Creer<TListePersistanceParametresApplicatif>());

    UtilitaireVar_Duree::RecenserOutilDuree(*FDictionnaireExtensions);
    if (!gChiffrementTeste) {
        Chiffrement::TesterChiffrementCng();
        gChiffrementTeste = true;
    }
}

void TApplicationKorva::Finaliser() {
    UtilitaireVar_Duree::RetirerOutilDuree(*FDictionnaireExtensions);
    SupprimerExtension(IListePersistanceParametresApplicatif::IID);
    SupprimerExtension(IDossierSpecial::IID);
    if (const Ref<IGestionGlobaleEvenements> evenements = Get<IGestionGlobaleEvenements>(true))
        evenements->GetGestionnaireInvocateurs()
            ->GetInvocateur<TNotifFermetureApplication>()
            ->Invocateur()();
    SupprimerExtension(IGestionGlobaleEvenements::IID);
    RetirerGestionIcu();
}

void TApplicationKorva::RetirerGestionIcu() {
    SupprimerExtension(IGestionIcu::IID);
    // Freed once the last holder of a comparer's manager lets it go.
    if (TGestionIcu* gestion = std::exchange(FGestionIcu, nullptr)) gestion->Liberer();
}

void TApplicationKorva::AfficherAide(const String& AIdentifiant) {
    (void)AIdentifiant; // no help in the base: the windowed modes show theirs
}

String TApplicationKorva::TitreAide(const String& AIdentifiant) {
    (void)AIdentifiant;
    return String();
}
