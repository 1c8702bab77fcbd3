/*
 * Runs the in-place text and integer fields: each key goes first to TraiterTouche, which cancels,
 * validates or hands it back to the edit's own handling. The outcome is not kept in the field but
 * written to the input state shared through TSingletonGestionSaisies, which the constructors put
 * at esInit. QuitterChamp writes there only while the state is still esInit, so the first outcome
 * recorded wins. Font changes come back through CMFontChanged, which imposes the font of in-place
 * inputs.
 */
#include "CommunProduits/Affichage/controls/KtChampsSaisie.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtEditEnPlace, TKtEdit)
KT_DEFINIR_CLASSE(TChampsSaisieSimple, TKtEditEnPlace, IControleDynamiqueSaisie)
KT_DEFINIR_MESSAGES(TKtEditEnPlace, KT_MESSAGE(CN_KEYDOWN, CNKeyDown))
KT_DEFINIR_MESSAGES(TChampsSaisieSimple, KT_MESSAGE(CM_FONTCHANGED, CMFontChanged),
                    KT_MESSAGE(CM_WANTSPECIALKEY, CMWantSpecialKey))
KT_DEFINIR_CLASSE(TChampsSaisieEntier, TKtEditEntier, IControleDynamiqueSaisie)
KT_DEFINIR_MESSAGES(TChampsSaisieEntier, KT_MESSAGE(CM_FONTCHANGED, CMFontChanged))

namespace {

constexpr Char CtrlV = 22;

template <class TChamp>
void PreparerChamp(TChamp* AChamp) {
    AChamp->SetVisible(false);
    AChamp->AutoSelect = false;
    KtJeuxCouleurs::InitialiserPoliceDefaut(AChamp->Font());
    // This state is shared by the fields: creating another one while an input is in progress puts
    // that input back to esInit too.
    TSingletonGestionSaisies::SetEtatSaisie(esInit);
    AChamp->OnExit = &KtChampsSaisie::QuitterChamp;
    AChamp->SetBorderStyle(bsNone);
}

} // namespace

namespace KtChampsSaisie {

// Keys the validator does not take return false with AKey untouched, and the caller then passes
// them to its base class.
bool TraiterTouche(TCustomEdit* AChamp, uint16_t& AKey, TShiftState AShift, bool ARefuserVide,
                   const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche) {
    if (AKey == VK_ESCAPE) {
        TSingletonGestionSaisies::SetEtatSaisie(esAnnulation);
        AKey = 0;
        return true;
    }
    const int32_t longueur = static_cast<int32_t>(AChamp->Text().size());
    // With a selection both ends are false, so Left or Right can still collapse it. For "abc"
    // without a selection, caret 3 gives aLaFin; in an empty field auDebut and aLaFin are both
    // true.
    const bool sansSelection = AChamp->SelLength() == 0;
    const bool auDebut = sansSelection && AChamp->SelStart() == 0;
    const bool aLaFin = sansSelection && AChamp->SelStart() == longueur;
    if (!AValidation || !AValidation(AKey, AShift, auDebut, aLaFin, ATouche)) return false;
    auto* dynamique = plateforme::InterfaceDeclaree<IControleDynamiqueSaisie>(AChamp);
    const bool vide = dynamique ? dynamique->EstVide() : AChamp->Text().empty();
    // The refused key goes on to the edit as an ordinary one and the input stays open, although
    // the validator may already have written ATouche.
    if (ARefuserVide && vide) return false;
    TSingletonGestionSaisies::SetEtatSaisie(esValidationParClavier);
    AKey = 0;
    return true;
}

void QuitterChamp(TObject*) {
    // After Escape or a validating key the focus leaves as well; the test keeps that earlier
    // outcome.
    if (I_Saisies::EtatSaisie == esInit)
        TSingletonGestionSaisies::SetEtatSaisie(esValidationParClickAilleurs);
}

void AdapterPolice(TWinControl* AChamp) {
    TFont* police = AChamp->Font();
    // CMFontChanged calls this again for each change made below, and the recursion ends when
    // nothing differs. The host must therefore answer the same size when asked again with the size
    // it gave.
    const int32_t taille =
        I_Saisies::TaillePoliceSaisiePourControle(AChamp->Owner(), police->Size());
    // Each change notifies again: only what differs is set.
    if (police->Name() != u"Arial") police->SetName(u"Arial");
    if (!police->Style().EstVide()) police->SetStyle({});
    if (police->Size() != taille) police->SetSize(taille);
}

bool EstToucheSpecialeTexte(WPARAM AKey) {
    return AKey == VK_TAB || AKey == VK_RETURN || AKey == VK_ESCAPE || AKey == VK_LEFT ||
           AKey == VK_RIGHT;
}

} // namespace KtChampsSaisie

// --- TChampsSaisieSimple -----------------------------------------------------------------

bool TKtEditEnPlace::CanResize(int32_t& ANewWidth, int32_t& ANewHeight) {
    // Goes past TKtCustomEdit, which would force the default height, so that the field can take
    // the height of the place it covers.
    return TCustomEdit::CanResize(ANewWidth, ANewHeight);
}

bool TKtEditEnPlace::CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) {
    return TCustomEdit::CanAutoSize(ANewWidth, ANewHeight);
}

void TKtEditEnPlace::CNKeyDown(TMessage& AMessage) {
    // Starts the search above TKtCustomEdit, whose Enter handling would call OnExit, here
    // QuitterChamp, and record a validation before KeyDown has seen the key.
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
}

TChampsSaisieSimple::TChampsSaisieSimple(TComponent* AOwner) : TKtEditEnPlace(AOwner) {
    PreparerChamp(this);
}

void TChampsSaisieSimple::KeyDown(uint16_t& AKey, TShiftState AShift) {
    if (!KtChampsSaisie::TraiterTouche(this, AKey, AShift, RefuserVide, Validation, Touche))
        TKtEditEnPlace::KeyDown(AKey, AShift);
}

void TChampsSaisieSimple::KeyPress(Char& AKey) {
    // A filter drops a character by setting it to 0. Ctrl+V passes because Change filters the
    // pasted text; other control characters such as Backspace reach the filter, which has to let
    // them through.
    if (Filtre && AKey != CtrlV && AKey != 0) Filtre(AKey);
    if (AKey != 0) TKtEditEnPlace::KeyPress(AKey);
}

// Filters the whole text again, which covers pasted or assigned text. With a digits-only filter,
// "a1b2" and the caret at 4 become "12" and the caret at 2, one step back for each character
// removed before it.
void TChampsSaisieSimple::Change() {
    if (Filtre && !FFiltrage) {
        const String texte = Text();
        String filtre = texte;
        int32_t curseur = SelStart();
        // From the last character to the first, so that a removal leaves the rest in place.
        for (size_t i = filtre.size(); i-- > 0;) {
            Char c = filtre[i];
            Filtre(c);
            if (c != 0) {
                filtre[i] = c;
                continue;
            }
            filtre.erase(i, 1);
            if (static_cast<int32_t>(i) < curseur) --curseur;
        }
        if (filtre != texte) {
            // SetText can raise Change again; the flag keeps that inner call from filtering a
            // second time.
            FFiltrage = true;
            SetText(filtre);
            FFiltrage = false;
            SetSelStart(std::clamp<int32_t>(curseur, 0, static_cast<int32_t>(filtre.size())));
        }
    }
    TKtEditEnPlace::Change();
}

void TChampsSaisieSimple::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TChampsSaisieSimple::ClassInfo(), AMessage);
    KtChampsSaisie::AdapterPolice(this);
}

void TChampsSaisieSimple::CMWantSpecialKey(TMessage& AMessage) {
    // The inherited handling comes first so that it cannot overwrite the claim made below.
    DispatchHerite(TChampsSaisieSimple::ClassInfo(), AMessage);
    if (KtChampsSaisie::EstToucheSpecialeTexte(AMessage.WParam)) AMessage.Result = 1;
}

// --- TChampsSaisieEntier -----------------------------------------------------------------

TChampsSaisieEntier::TChampsSaisieEntier(TComponent* AOwner) : TKtEditEntier(AOwner) {
    PreparerChamp(this);
}

void TChampsSaisieEntier::PlacerSur(const TRect& R, bool AFocus) {
    if (R.IsEmpty()) {
        SetVisible(false);
        return;
    }
    // Placed before it is shown, so that a hidden field does not appear at its former place.
    SetBoundsRect(R);
    SetVisible(true);
    Repaint();
    // The focus goes only to a window that exists.
    Handle();
    if (AFocus) DonnerFocusSiPossible(this);
}

void TChampsSaisieEntier::KeyDown(uint16_t& AKey, TShiftState AShift) {
    if (!KtChampsSaisie::TraiterTouche(this, AKey, AShift, RefuserVide, Validation, Touche))
        TKtEditEntier::KeyDown(AKey, AShift);
}

void TChampsSaisieEntier::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TChampsSaisieEntier::ClassInfo(), AMessage);
    KtChampsSaisie::AdapterPolice(this);
}
