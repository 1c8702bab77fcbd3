#include "application/ImplGestionTraitementDiffere.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Minuteries.h"

#include <algorithm>
#include <exception>
#include <utility>

// The service of one queue; the manager outlives it in the registry (Arreter removes it).
class TServiceTraitementDiffere : public TObjetInterfacable, public virtual IServiceKorva {
    KT_CLASSE(TServiceTraitementDiffere, TObjetInterfacable)
public:
    TServiceTraitementDiffere(TGestionTraitementDiffere* AGestion, bool ABouclePrincipale)
        : TObjetInterfacable(true), FGestion(AGestion), FBouclePrincipale(ABouclePrincipale) {}

    bool EstActif() override { return true; }
    void SetActif(bool) override {}
    bool Executer() override { return FGestion->ExecuterEtape(FBouclePrincipale); }
    bool Entrer() override {
        if (FGestion->FEntrees != 0) return false;
        FGestion->FEntrees = 1;
        return true;
    }
    void Sortir() override { --FGestion->FEntrees; }

private:
    TGestionTraitementDiffere* FGestion; // not held
    bool FBouclePrincipale;
};

KT_DEFINIR_CLASSE(TServiceTraitementDiffere, TObjetInterfacable, IServiceKorva)
KT_DEFINIR_CLASSE(TGestionTraitementDiffere, TObjetInterfacable, IGestionTraitementDiffere)
KT_DEFINIR_CLASSE(TTraitementDiffereMenu, TTraitementDiffere)
KT_DEFINIR_CLASSE(TTraitementDiffereNotifyEvent, TTraitementDiffere)
KT_DEFINIR_CLASSE(TTraitementDiffereCallback, TTraitementDiffere)

namespace {

// The exception being handled, given to the treatment; True when it accepts it.
bool ProposerException(ITraitementDiffere* ATraitement, bool AEnExecution) {
    try {
        throw;
    } catch (const Exception& e) {
        return ATraitement->GererException(AEnExecution, e);
    } catch (const std::exception& e) {
        return ATraitement->GererException(AEnExecution, Exception(plateforme::DeUtf8(e.what())));
    } catch (...) {
        return ATraitement->GererException(AEnExecution, Exception());
    }
}

void Retirer(std::vector<Ref<ITraitementDiffere>>& AFile, ITraitementDiffere* ATraitement) {
    const auto it = std::find_if(AFile.begin(), AFile.end(),
                                 [&](const auto& t) { return t.Get() == ATraitement; });
    if (it != AFile.end()) AFile.erase(it);
}

} // namespace

// --- TGestionTraitementDiffere ----------------------------------------------------------

TGestionTraitementDiffere::TGestionTraitementDiffere(bool ALibererAZero)
    : TObjetInterfacable(ALibererAZero), FTimer(Creer<TTimer>(nullptr)) {
    FTimer->SetEnabled(false);
    FTimer->SetInterval(500);
    // No work of its own: its ticks wake a sleeping loop so that waiting treatments are
    // asked again.
    FTimer->SetOnTimer([](TObject*) {});
    FServiceInactivite = Ref<IServiceKorva>(Creer<TServiceTraitementDiffere>(this, false));
    FServiceBouclePrincipale = Ref<IServiceKorva>(Creer<TServiceTraitementDiffere>(this, true));
    TServicesApplication::Ajouter(FServiceInactivite.Get(), dsiIdle, psiEnPremier, true);
    TServicesApplication::Ajouter(FServiceBouclePrincipale.Get(), dsiBouclePrincApp, psiEnPremier,
                                  true);
}

TGestionTraitementDiffere::~TGestionTraitementDiffere() {
    Arreter();
    FreeAndNil(FTimer);
}

void TGestionTraitementDiffere::Arreter() {
    for (Ref<IServiceKorva>* service : {&FServiceInactivite, &FServiceBouclePrincipale}) {
        if (!*service) continue;
        (*service)->SetActif(false);
        TServicesApplication::Enlever(service->Get());
    }
    // Moved out first: a treatment's release may queue or ask again.
    TFile inactivite = std::move(FFileInactivite);
    TFile bouclePrincipale = std::move(FFileBouclePrincipale);
    FFileInactivite.clear();
    FFileBouclePrincipale.clear();
    inactivite.clear();
    bouclePrincipale.clear();
    ActualiserTimer();
}

void TGestionTraitementDiffere::RecenserMenu(TMenu* AMenu) {
    if (AMenu) RecenserNiveau(AMenu->Items());
}

void TGestionTraitementDiffere::RecenserNiveau(TMenuItem* AParent) {
    // A duplicate name stops this level only: its later items and their sub-items stay out.
    try {
        for (int32_t i = 0; i < AParent->Count(); ++i) {
            TMenuItem* element = AParent->Items(i);
            RecenserElementMenu(element);
            RecenserNiveau(element);
        }
    } catch (const EListError&) {
        // Left out, as said above.
    }
}

void TGestionTraitementDiffere::RecenserElementMenu(TMenuItem* AElement) {
    if (!FMenus.emplace(AElement->Name(), AElement).second)
        throw EListError(RS_DoublonsNonAutorises);
}

bool TGestionTraitementDiffere::AjouterNotifyEvent(TNotifyEvent AEvenement, TObject* ASender,
                                                   bool ALibererSender, bool ABouclePrincipale) {
    Ref<ITraitementDiffere> traitement(
        Creer<TTraitementDiffereNotifyEvent>(std::move(AEvenement), ASender, ALibererSender));
    return AjouterTraitement(traitement.Get(), ABouclePrincipale);
}

bool TGestionTraitementDiffere::ExecuterMenu(const String& ANomElement, TObject* ASender,
                                             bool AImmediat, bool ABouclePrincipale) {
    const auto it = FMenus.find(ANomElement);
    if (it == FMenus.end()) return false;
    TMenuItem* element = it->second;
    if (!element->OnClick || !element->Enabled) return false;
    TObject* sender = ASender ? ASender : element;
    if (AImmediat) {
        try {
            element->OnClick(sender);
        } catch (...) {
            return false;
        }
        return true;
    }
    Ref<ITraitementDiffere> traitement(Creer<TTraitementDiffereMenu>(element, sender));
    AjouterTraitement(traitement.Get(), ABouclePrincipale);
    return true;
}

bool TGestionTraitementDiffere::AjouterTraitement(ITraitementDiffere* ATraitement,
                                                  bool ABouclePrincipale) {
    (ABouclePrincipale ? FFileBouclePrincipale : FFileInactivite).emplace_back(ATraitement);
    FTimer->SetEnabled(true);
    return true;
}

bool TGestionTraitementDiffere::AjouterCallback(TCallbackDiffere ACallback,
                                                bool ABouclePrincipale) {
    Ref<ITraitementDiffere> traitement(Creer<TTraitementDiffereCallback>(std::move(ACallback)));
    return AjouterTraitement(traitement.Get(), ABouclePrincipale);
}

bool TGestionTraitementDiffere::TraitementsEnAttente() {
    return !FFileBouclePrincipale.empty() || !FFileInactivite.empty();
}

bool TGestionTraitementDiffere::TraitementEnAttente(const String& ANom) {
    for (const TFile* file : {&FFileBouclePrincipale, &FFileInactivite})
        for (const auto& traitement : *file)
            if (traitement->GetNom() == ANom) return true;
    return false;
}

bool TGestionTraitementDiffere::ReveilActif() const {
    return FTimer->Actif();
}

void TGestionTraitementDiffere::ActualiserTimer() {
    FTimer->SetEnabled(TraitementsEnAttente());
}

bool TGestionTraitementDiffere::ExecuterEtape(bool ABouclePrincipale) {
    TFile& file = ABouclePrincipale ? FFileBouclePrincipale : FFileInactivite;
    const bool termine = Application && Application->Terminated();
    Ref<ITraitementDiffere> choisi;
    const TFile copie = file;
    for (const Ref<ITraitementDiffere>& traitement : copie) {
        int32_t etat;
        try {
            etat = traitement->EtatExecution(termine);
        } catch (...) {
            Retirer(file, traitement.Get());
            if (!ProposerException(traitement.Get(), false)) throw;
            continue;
        }
        if (etat == eeExecuter) {
            choisi = traitement;
            break;
        }
        if (etat == eeAbandonner) Retirer(file, traitement.Get());
    }
    if (!choisi) {
        ActualiserTimer();
        return true;
    }
    Retirer(file, choisi.Get());
    // A treatment that allows it lets others run inside it (under a modal window it opens).
    const bool reentrance = choisi->AutoriserReentrance();
    const int32_t entrees = FEntrees;
    if (reentrance) FEntrees = 0;
    try {
        choisi->Executer();
    } catch (const EAbort&) {
    } catch (...) {
        try {
            ProposerException(choisi.Get(), true);
        } catch (...) {
            // Called from the idle turn: a failing report must not reach Qt's event dispatch.
        }
    }
    if (reentrance) FEntrees = entrees;
    ActualiserTimer();
    return file.empty();
}

// --- ready-made treatments --------------------------------------------------------------

TTraitementDiffereMenu::TTraitementDiffereMenu(TMenuItem* AElement, TObject* ASender)
    : FElement(AElement), FSender(ASender) {}

bool TTraitementDiffereMenu::Executer() {
    try {
        if (FElement->OnClick) FElement->OnClick(FSender);
    } catch (...) {
        return false;
    }
    return true;
}

TTraitementDiffereNotifyEvent::TTraitementDiffereNotifyEvent(TNotifyEvent AEvenement,
                                                             TObject* ASender, bool ALibererSender)
    : FEvenement(std::move(AEvenement)), FSender(ASender), FLibererSender(ALibererSender) {}

TTraitementDiffereNotifyEvent::~TTraitementDiffereNotifyEvent() {
    if (FLibererSender) FreeAndNil(FSender);
}

bool TTraitementDiffereNotifyEvent::Executer() {
    bool resultat = true;
    try {
        if (FEvenement) FEvenement(FSender);
    } catch (...) {
        resultat = false;
    }
    if (FLibererSender) FreeAndNil(FSender);
    return resultat;
}

TTraitementDiffereCallback::TTraitementDiffereCallback(TCallbackDiffere ACallback)
    : FCallback(std::move(ACallback)) {}

bool TTraitementDiffereCallback::Executer() {
    try {
        if (FCallback) FCallback();
    } catch (...) {
        return false;
    }
    return true;
}
