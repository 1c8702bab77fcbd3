/*
 * Keeps waiting forms by identifier, each either as a live form or, with deferred creation, as a
 * record of what the form should be. Setters go straight to the live form when there is one;
 * otherwise title, text, bounds, value and options are stored in the record. Showing a recorded
 * wait turns it into a form and replays the stored settings, while releasing it drops whichever of
 * the two exists. An identifier must be introduced through Instancier first, since the setters
 * ignore one they do not know. The functions at the end wrap the factory as a general progress
 * service and as a scope-bound endless progress.
 */
#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/FabriqueProgression.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PileFenetres.h"

KT_DEFINIR_CLASSE(TFabriqueMerePatience, TObjetInterfacable, IFabriqueMerePatience,
                  IFabriqueProgressionAsyncLocale, IFabriqueProgressionAsync)

TFabriqueMerePatience::TFabriqueMerePatience(bool ACreationDifferee)
    : TObjetInterfacable(true), FCreationDifferee(ACreationDifferee) {}

TFabriqueMerePatience::~TFabriqueMerePatience() = default;

// Gives null both for an unknown identifier and for one that is still only a record, so callers
// needing the difference must also look in FDifferees.
TKtMerePatience* TFabriqueMerePatience::Forme(const TGUID& AIdentifiant) const {
    const auto it = FFormes.find(AIdentifiant);
    return it == FFormes.end() ? nullptr : it->second;
}

// The result points into the map: it is valid only until Afficher or Liberer removes the record.
const TypeInfoCreationDiffereeMerePatience*
TFabriqueMerePatience::Differee(const TGUID& AIdentifiant) const {
    const auto it = FDifferees.find(AIdentifiant);
    return it == FDifferees.end() ? nullptr : &it->second;
}

// Drops the entry without releasing the form, unlike Liberer. FFormes holds plain pointers, so an
// entry must not outlive its form.
void TFabriqueMerePatience::OublierForme(const TGUID& AIdentifiant) {
    FFormes.erase(AIdentifiant);
}

void TFabriqueMerePatience::Instancier(TGUID AIdentifiant, TKtPatienceOptions AOptions,
                                       String ATitre) {
    // Both maps are checked because an identifier may be in only one of them. The test comes
    // first, so a duplicate throws before any form is created or window disabled.
    if (FFormes.count(AIdentifiant) || FDifferees.count(AIdentifiant))
        throw EListError(RS_DoublonsNonAutorises);
    TCustomForm* reference = TrouverFormeReference(nullptr);
    if (!FCreationDifferee) {
        FFormes[AIdentifiant] =
            Creer<TKtMerePatience>(reference, nullptr, this, AIdentifiant, ATitre, AOptions);
        return;
    }
    TypeInfoCreationDiffereeMerePatience info;
    info.FormeReference = reference;
    // In the VCL, reading Handle creates a missing window, hence the test. Without a recorded
    // window, AfficherDifferee looks for a reference form afresh.
    if (reference && reference->HandleAllocated()) info.FenetreReference = reference->Handle();
    info.Options = AOptions;
    info.Titre = std::move(ATitre);
    info.Desactivateur = DesactivateurFenetres::CreerDesactivateurFenetres();
    // The windows are disabled from this moment, although no waiting form exists until Afficher.
    info.Desactivateur->Desactiver();
    FDifferees.emplace(AIdentifiant, std::move(info));
}

void TFabriqueMerePatience::Liberer(TGUID AIdentifiant) {
    if (TKtMerePatience* forme = Forme(AIdentifiant)) {
        // The entry goes before the release is requested, so calls arriving meanwhile no longer
        // reach this form, even if it lives on for a while.
        FFormes.erase(AIdentifiant);
        // A form whose operation is processing messages (the release came from a handler
        // run meanwhile) goes once that operation has returned.
        forme->DemanderLiberation();
        return;
    }
    // The record's disabler goes with it: the windows are enabled again.
    FDifferees.erase(AIdentifiant);
}

void TFabriqueMerePatience::Afficher(TGUID AIdentifiant) {
    // Replaying values may process messages: a handler run then may release this factory's
    // last reference.
    const Ref<IInterface> garde(static_cast<IFabriqueMerePatience*>(this));
    if (TKtMerePatience* forme = Forme(AIdentifiant)) {
        forme->Afficher();
        return;
    }
    // AfficherDifferee uses its lookup unchecked, so the record must exist here. An unknown
    // identifier is ignored.
    if (FDifferees.count(AIdentifiant)) AfficherDifferee(AIdentifiant);
}

void TFabriqueMerePatience::AfficherDifferee(const TGUID& AIdentifiant) {
    const auto it = FDifferees.find(AIdentifiant);
    // The record is moved out before its entry is erased, as the iterator is invalid afterwards.
    // The local then keeps the disabler referenced until this function returns, through the
    // creation and the replay.
    TypeInfoCreationDiffereeMerePatience info = std::move(it->second);
    FDifferees.erase(it);
    // The recorded form is read only through its window, which tells whether it still is.
    TComponent* proprietaire = info.FenetreReference && IsWindowVisible(info.FenetreReference)
                                   ? info.FormeReference
                                   : TrouverFormeReference(nullptr);
    TKtMerePatience* forme = Creer<TKtMerePatience>(proprietaire, info.Desactivateur.Get(), this,
                                                    AIdentifiant, info.Titre, info.Options);
    FFormes[AIdentifiant] = forme;
    // Each step may process messages, and a handler may release the form meanwhile: it is
    // looked up again before each use.
    if (info.TitreDefini) forme->SetTitre(info.TitreEnAttente);
    if (info.InfoDefinie) forme->SetTexteInfo(info.InfoEnAttente);
    // The bounds go in before the value, so the form receives the value with its recorded range
    // already in place.
    if (info.MinDefini) forme->SetValeurMin(info.MinEnAttente);
    if (info.MaxDefini) forme->SetValeurMax(info.MaxEnAttente);
    if (info.ValeurDefinie) {
        forme->SetValeur(info.ValeurEnAttente);
        forme = Forme(AIdentifiant);
    }
    if (forme) forme->Afficher();
}

void TFabriqueMerePatience::Masquer(TGUID AIdentifiant) {
    // A recorded wait has nothing to hide: its record stays, and the windows stay disabled.
    if (TKtMerePatience* forme = Forme(AIdentifiant)) forme->Masquer();
}

void TFabriqueMerePatience::SetChangeTitre(TGUID AIdentifiant, String ATitre) {
    if (TKtMerePatience* forme = Forme(AIdentifiant)) return forme->SetTitre(std::move(ATitre));
    const auto it = FDifferees.find(AIdentifiant);
    if (it == FDifferees.end()) return;
    it->second.TitreEnAttente = std::move(ATitre);
    // The flag tells a title set to empty from one never set. A pending title is applied after
    // creation, over the one given to Instancier.
    it->second.TitreDefini = true;
}

void TFabriqueMerePatience::SetTexteInfo(TGUID AIdentifiant, String ATexte) {
    if (TKtMerePatience* forme = Forme(AIdentifiant)) return forme->SetTexteInfo(ATexte);
    const auto it = FDifferees.find(AIdentifiant);
    if (it == FDifferees.end()) return;
    it->second.InfoEnAttente = std::move(ATexte);
    it->second.InfoDefinie = true;
}

void TFabriqueMerePatience::SetValeur(TGUID AIdentifiant, int32_t AValeur) {
    const Ref<IInterface> garde(static_cast<IFabriqueMerePatience*>(this));
    if (TKtMerePatience* forme = Forme(AIdentifiant)) return forme->SetValeur(AValeur);
    const auto it = FDifferees.find(AIdentifiant);
    if (it == FDifferees.end()) return;
    // Only the last value is kept: after 10, 20 and 30, showing the form replays 30 alone.
    it->second.ValeurEnAttente = AValeur;
    it->second.ValeurDefinie = true;
}

void TFabriqueMerePatience::SetValeurMin(TGUID AIdentifiant, int32_t AValeur) {
    if (TKtMerePatience* forme = Forme(AIdentifiant)) return forme->SetValeurMin(AValeur);
    const auto it = FDifferees.find(AIdentifiant);
    if (it == FDifferees.end()) return;
    it->second.MinEnAttente = AValeur;
    it->second.MinDefini = true;
}

void TFabriqueMerePatience::SetValeurMax(TGUID AIdentifiant, int32_t AValeur) {
    if (TKtMerePatience* forme = Forme(AIdentifiant)) return forme->SetValeurMax(AValeur);
    const auto it = FDifferees.find(AIdentifiant);
    if (it == FDifferees.end()) return;
    it->second.MaxEnAttente = AValeur;
    it->second.MaxDefini = true;
}

void TFabriqueMerePatience::SetOptions(TGUID AIdentifiant, TKtPatienceOptions AOptions) {
    if (TKtMerePatience* forme = Forme(AIdentifiant)) return forme->SetOptions(AOptions);
    const auto it = FDifferees.find(AIdentifiant);
    // No flag is needed: the record has held options since Instancier, and the form is created
    // with the latest ones.
    if (it != FDifferees.end()) it->second.Options = AOptions;
}

Boolean TFabriqueMerePatience::Interruption(TGUID AIdentifiant) {
    const Ref<IInterface> garde(static_cast<IFabriqueMerePatience*>(this));
    TKtMerePatience* forme = Forme(AIdentifiant);
    // Without a live form the answer is true, for a recorded wait as well as for an unknown or
    // released one.
    return forme ? forme->Interrompu() : true;
}

void TFabriqueMerePatience::NettoyerInterruption(TGUID AIdentifiant) {
    if (TKtMerePatience* forme = Forme(AIdentifiant)) forme->NettoyerInterruption();
}

TRect TFabriqueMerePatience::GetScreenRect(TGUID AIdentifiant) {
    TKtMerePatience* forme = Forme(AIdentifiant);
    return forme ? KtUtilitairesAffichage::RectControleEcran(forme) : TRect{};
}

// --- unit functions -------------------------------------------------------------------------

Ref<IFabriqueProgression> KtFichePatience::CreerFabriqueMerePatience(bool ACreationDifferee) {
    // The local reference owns the new factory while its raw pointer is handed over.
    Ref<IFabriqueProgressionAsync> fabrique(Creer<TFabriqueMerePatience>(ACreationDifferee));
    return FabriqueProgression::CreerFabriqueProgression(fabrique.Get());
}

Ref<IProgression> KtFichePatience::CreerProgression(TKtPatienceOptions AOptions,
                                                    const String& ATitre) {
    // The options are passed through a pointer into the by-value parameter, which lives until the
    // call has returned.
    return CreerFabriqueMerePatience(false)->CreerProgression(*AOptions.Octets(), ATitre);
}

KtFichePatience::TProgressionInfinie::TProgressionInfinie(const String& ATitre)
    : FProgression(CreerProgression(TKtPatienceOptions{KtPOInfinie}, ATitre)) {
    if (FProgression) FProgression->Afficher();
}

// The body runs before the member is destroyed, so the progress is hidden while its reference is
// still held. Leaving the scope by an exception hides it too.
KtFichePatience::TProgressionInfinie::~TProgressionInfinie() {
    if (FProgression) FProgression->Masquer();
}
