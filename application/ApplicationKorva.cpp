#include "application/ApplicationKorva.h"

#include "application/I_InformationApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplListePersistanceParametresApplicatif.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Modules.h"

#include <memory>

KT_DEFINIR_CLASSE(TApplicationKorva, TObject)

TApplicationKorva::TApplicationKorva(IInformationApplication* AInformationApplication,
                                     IContexteExecution* AContexteExecution,
                                     bool AOrdreStrictSuppressions)
    : FDictionnaireExtensions(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()) {
    (void)AOrdreStrictSuppressions; // the registry's removal order is its own business here
    if (AInformationApplication) {
        FDictionnaireExtensions->AjouterExtension(IInformationApplication::IID,
                                                  AInformationApplication);
        FInformationEnregistree = true;
        if (AContexteExecution) {
            FDictionnaireExtensions->AjouterExtension(IContexteExecution::IID, AContexteExecution);
            FContexteEnregistre = true;
        }
    }
}

TApplicationKorva::~TApplicationKorva() {
    if (FContexteEnregistre) FDictionnaireExtensions->SupprimerExtension(IContexteExecution::IID);
    if (FInformationEnregistree)
        FDictionnaireExtensions->SupprimerExtension(IInformationApplication::IID);
}

void TApplicationKorva::AjouterExtension(const TGUID& AIID, IInterface* AExtension) {
    FDictionnaireExtensions->AjouterExtension(AIID, AExtension);
}

void TApplicationKorva::SupprimerExtension(const TGUID& AIID) {
    FDictionnaireExtensions->SupprimerExtension(AIID);
}

void* TApplicationKorva::GetNonType(const TGUID& AIID, bool AAutoriserNil) const {
    return FDictionnaireExtensions->GetNonType(AIID, AAutoriserNil);
}

void TApplicationKorva::Execute() {
    try {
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
    Ref<IDossierSpecial> dossier = Get<IDossierSpecial>(true);
    Ref<IInformationApplication> information = Get<IInformationApplication>(true);
    if (plateforme::TProcedureDemarrage procedure = plateforme::ProcedureDemarrage) {
        // Cleared first: a later initialisation must not run it again, even after a failure.
        plateforme::ProcedureDemarrage = nullptr;
        procedure();
    }
    if (information && !dossier)
        AjouterExtension(IDossierSpecial::IID, Creer<TDossierSpecial>(information.Get()));
    AjouterExtension(IListePersistanceParametresApplicatif::IID,
                     Creer<TListePersistanceParametresApplicatif>());
}

void TApplicationKorva::Finaliser() {
    if (FDictionnaireExtensions->Connait(IListePersistanceParametresApplicatif::IID))
        SupprimerExtension(IListePersistanceParametresApplicatif::IID);
    if (FDictionnaireExtensions->Connait(IDossierSpecial::IID))
        SupprimerExtension(IDossierSpecial::IID);
}
