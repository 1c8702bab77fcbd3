#include "CommunProduits/Affichage/dialogs/FrameSaisieDiverse.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtCalendar.h"
#include "CommunProduits/Affichage/controls/KtNumericEdit.h"
#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "foundation/text/EncodageSetOf.h"
#include "platform/rtl/Conversions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/ListesDeroulantes.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

KT_DEFINIR_CLASSE(TFrameDeSaisieDiverse, TKtSkinFrame)

namespace {

enum TGenre : uint8_t {
    gEntier,
    gCardinal,
    gInt64,
    gReel,
    gChaine,
    gSet,
    gDate,
};

template <class C>
C* EnHaut(TFrameDeSaisieDiverse& AFrame, const char16_t* ANom) {
    auto* c = plateforme::EnfantFiche<C>(AFrame, AFrame.ScrollBoxSaisie, ANom, alTop);
    c->SetAlignWithMargins(true);
    return c;
}

// Its design at 96 dpi.
void RessourceFrameDeSaisieDiverse(TFrameDeSaisieDiverse& AFrame) {
    OuvrirFiche(AFrame, {.Size = TSize{396, 96}, .TabStop = true});
    // Stands in for the toolkit's skinned panel.
    AFrame.PanelScrollBox =
        plateforme::EnfantFiche<TPanel>(AFrame, &AFrame, u"PanelScrollBox", alClient);
    AFrame.PanelScrollBox->SetBevelOuter(bvNone);
    AFrame.PanelScrollBox->SetShowCaption(false);
    // Stands in for the toolkit's scroll box, which has no border of its own.
    AFrame.ScrollBoxSaisie = plateforme::EnfantFiche<TScrollBox>(AFrame, AFrame.PanelScrollBox,
                                                                 u"ScrollBoxSaisie", alClient);
    AFrame.ScrollBoxSaisie->SetBorderStyle(bsNone);
    AFrame.ScrollBoxSaisie->HorzScrollBar()->SetVisible(false);
    // Stands in for the toolkit's combo box.
    AFrame.ComboSaisie = EnHaut<TComboBox>(AFrame, u"ComboSaisie");
    AFrame.ComboSaisie->SetStyle(csDropDownList);
    // Stands in for the toolkit's edit.
    AFrame.EditChaine = EnHaut<TEdit>(AFrame, u"EditChaine");
    AFrame.EditNumerique = EnHaut<TKtNumericEdit>(AFrame, u"EditNumerique");
    AFrame.EditNumerique->SetDecimal(14);
    AFrame.EditNumerique->SupportUpDownKeys = false;
    AFrame.EditNumerique->Increment = 1;
    AFrame.EditNumerique->LargeIncrement = 10;
    AFrame.EditDate = EnHaut<TKtEditDateCalendar>(AFrame, u"EditDate");
    AFrame.EditDate->SetTodayDefault(false);
    for (TCustomEdit* e : {static_cast<TCustomEdit*>(AFrame.EditChaine),
                           static_cast<TCustomEdit*>(AFrame.EditNumerique)})
        e->OnKeyUp = [&AFrame](TObject* Sender, uint16_t& AKey, TShiftState AShift) {
            AFrame.EditKeyDown(Sender, AKey, AShift);
        };
}

int32_t HauteurAvecMarges(const TControl* AControle) {
    return AControle->Height() + AControle->Margins()->Top() + AControle->Margins()->Bottom();
}

template <class T>
bool DansType(double AValeur) {
    return AValeur >= static_cast<double>(std::numeric_limits<T>::min()) &&
           AValeur <= static_cast<double>(std::numeric_limits<T>::max());
}

// The box's centre on the reference's, in screen coordinates: the Left and Top of a control
// inside a form are its parent's.
void PlacerAuCentre(TKtCustomBoiteDeDialogue* ABoite, TControl* AReference) {
    TPoint origine{AReference->Left(), AReference->Top()};
    if (TWinControl* parent = AReference->Parent()) origine = parent->ClientToScreen(origine);
    const TPoint coin{(AReference->Width() - ABoite->Width()) / 2 + origine.X,
                      (AReference->Height() - ABoite->Height()) / 2 + origine.Y};
    ABoite->SetPosition(poDesigned);
    ABoite->SetLeft(coin.X);
    ABoite->SetTop(coin.Y);
    // The form base's first placement would otherwise open it at the cursor.
    ABoite->DemanderPosition(coin);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameDeSaisieDiverse, RessourceFrameDeSaisieDiverse)

TFrameDeSaisieDiverse::TFrameDeSaisieDiverse(TComponent* AOwner) : TKtSkinFrame(AOwner) {
    OnDestroy = [this] { ViderCasesACocher(); };
    OnShowingChanged = [this] { KtSkinFrameShowingChanged(); };
}

TFrameDeSaisieDiverse::~TFrameDeSaisieDiverse() = default;

// --- the dialog ----------------------------------------------------------------------------

bool TFrameDeSaisieDiverse::Saisir(void* AValue, const String& ACaption, TControl* AReference,
                                   uint8_t AKind, const std::vector<String>& AChoices,
                                   int32_t AOffset, int32_t ASetSize) {
    auto* frame = Creer<TFrameDeSaisieDiverse>(nullptr);
    TKtBoiteDeDialogueGenerale* boite = nullptr;
    try {
        boite = Creer<TKtBoiteDeDialogueGenerale>(Application ? Application->MainForm() : nullptr,
                                                  TKtBDBoutons{KtBCancel, KtBOK}, ACaption, frame);
    } catch (...) {
        frame->Free();
        throw;
    }
    // The box frees the frame with its children.
    bool resultat = false;
    try {
        const TAlign alignement = frame->Align();
        frame->SetAlign(alNone);
        frame->Initialiser(AKind, AValue, AChoices, AOffset, ASetSize);
        boite->AjusterTaille(false);
        frame->SetAlign(alignement);
        if (AReference) PlacerAuCentre(boite, AReference);
        boite->Afficher(true);
        resultat = boite->BoutonPresse() == KtBOK && frame->Valider(AValue);
    } catch (...) {
        boite->Free();
        throw;
    }
    boite->Free();
    return resultat;
}

namespace {

template <class T>
bool SaisirTypee(TProprietes::TypeValeurProp& AValeur, T AActuelle, uint8_t AGenre,
                 const String& ACaption, TControl* AReference, const std::vector<String>& AChoices,
                 int32_t AOffset) {
    T valeur = AActuelle;
    if (!TFrameDeSaisieDiverse::Saisir(&valeur, ACaption, AReference, AGenre, AChoices, AOffset, 0))
        return false;
    AValeur = TProprietes::TypeValeurProp(valeur);
    return true;
}

} // namespace

bool TFrameDeSaisieDiverse::SaisirValeurPropriete(TProprietes::TypeValeurProp& AValeur,
                                                  const String& ACaption, TControl* AReference,
                                                  const std::vector<String>& AChoices,
                                                  int32_t AOffset) {
    const auto saisir = [&](auto AActuelle, uint8_t AGenre) {
        return SaisirTypee(AValeur, AActuelle, AGenre, ACaption, AReference, AChoices, AOffset);
    };
    switch (AValeur.TypeProp) {
    case TProprietes::tvInteger:
        return saisir(AValeur.VInteger, gEntier);
    case TProprietes::tvCardinal:
        return saisir(AValeur.VCardinal, gCardinal);
    case TProprietes::tvInt64:
        return saisir(AValeur.VInt64, gInt64);
    case TProprietes::tvDouble:
        return saisir(AValeur.VDouble, gReel);
    case TProprietes::tvString:
        return saisir(AValeur.VersString(), gChaine);
    case TProprietes::tvTDateTime:
        return saisir(AValeur.VersTDateTime(), gDate);
    case TProprietes::tvSet: {
        TProprietes::TypeByteSet set = AValeur.VersByteSet();
        if (!Saisir(set.Octets(), ACaption, AReference, gSet, AChoices, AOffset, TailleSetMaximale))
            return false;
        TProprietes::TypeValeurProp nouvelle;
        nouvelle.TypeProp = TProprietes::tvSet;
        nouvelle.VSet = set;
        AValeur = nouvelle;
        return true;
    }
    default:
        // Booleans, sub-trees and blobs have no entry here.
        return false;
    }
}

// --- entry ---------------------------------------------------------------------------------

void TFrameDeSaisieDiverse::Initialiser(uint8_t AKind, const void* AValue,
                                        const std::vector<String>& AChoices, int32_t AOffset,
                                        int32_t ASetSize) {
    FGenre = AKind;
    FChoix = AChoices;
    FDecalage = AOffset;
    FTailleSet = std::clamp(ASetSize, 0, TailleSetMaximale);
    FControleFocus = nullptr;
    ViderCasesACocher();
    for (int32_t i = 0; i < ScrollBoxSaisie->ControlCount(); ++i)
        ScrollBoxSaisie->Controls(i)->SetVisible(false);
    switch (AKind) {
    case gEntier:
        InitialiserIndice(*static_cast<const int32_t*>(AValue));
        break;
    case gCardinal:
        InitialiserIndice(*static_cast<const uint32_t*>(AValue));
        break;
    case gInt64:
        EditChaine->SetText(IntToStr(*static_cast<const int64_t*>(AValue)));
        Montrer(EditChaine);
        break;
    case gReel:
        EditNumerique->SetValueType(vtFloat);
        EditNumerique->SetValue(*static_cast<const double*>(AValue));
        Montrer(EditNumerique);
        break;
    case gChaine:
        EditChaine->SetText(*static_cast<const String*>(AValue));
        Montrer(EditChaine);
        break;
    case gSet:
        InitialiserSet(AValue);
        break;
    case gDate:
        EditDate->SetDate(*static_cast<const TDateTime*>(AValue));
        Montrer(EditDate);
        break;
    default:
        break;
    }
    AjusterHauteur();
}

// Kinds 0 and 1: a choice among the list, or a whole number.
void TFrameDeSaisieDiverse::InitialiserIndice(int64_t AValeur) {
    if (FChoix.empty()) {
        EditNumerique->SetValueType(vtInteger);
        EditNumerique->SetValue(static_cast<double>(AValeur));
        Montrer(EditNumerique);
        return;
    }
    ComboSaisie->Items()->Clear();
    for (const String& choix : FChoix)
        ComboSaisie->Items()->Add(choix);
    const int64_t indice = FGenre == gEntier ? AValeur - FDecalage : AValeur;
    const bool dedans = indice >= 0 && indice < static_cast<int64_t>(FChoix.size());
    ComboSaisie->SetItemIndex(dedans ? static_cast<int32_t>(indice) : -1);
    Montrer(ComboSaisie);
}

void TFrameDeSaisieDiverse::Montrer(TWinControl* AControle) {
    AControle->SetVisible(true);
    FControleFocus = AControle;
}

void TFrameDeSaisieDiverse::InitialiserSet(const void* AValue) {
    TypeSetOfByte set;
    std::memcpy(set.Octets(), AValue, static_cast<size_t>(FTailleSet));
    if (FChoix.empty()) {
        String texte;
        if (!TEncodageSetOf::EncoderSetOfEnCHaine(texte, set)) texte.clear();
        EditChaine->SetText(texte);
        Montrer(EditChaine);
        return;
    }
    int32_t haut = 0;
    for (size_t i = 0; i < FChoix.size(); ++i) {
        const int64_t element = static_cast<int64_t>(i) + FDecalage;
        // Stands in for the toolkit's check box.
        auto* c = Creer<TCheckBox>(this);
        c->SetParent(ScrollBoxSaisie);
        c->SetCaption(FChoix[i]);
        c->SetAlignWithMargins(true);
        // Below the boxes made before it, so that they stay in the choices' order.
        c->SetTop(haut);
        c->SetAlign(alTop);
        c->SetChecked(element >= 0 && element < FTailleSet * 8 &&
                      set.Contient(static_cast<Byte>(element)));
        haut += HauteurAvecMarges(c);
        FCasesACocher.push_back(c);
    }
}

void TFrameDeSaisieDiverse::ViderCasesACocher() {
    for (TCheckBox* c : FCasesACocher)
        c->Free();
    FCasesACocher.clear();
}

// Every box counts its margins, so the last one is never cut off.
void TFrameDeSaisieDiverse::AjusterHauteur() {
    int32_t hauteur = 0;
    if (!FCasesACocher.empty()) {
        for (const TCheckBox* c : FCasesACocher)
            hauteur += HauteurAvecMarges(c);
    } else if (FControleFocus) {
        hauteur =
            FControleFocus->Top() + FControleFocus->Height() + FControleFocus->Margins()->Bottom();
    }
    // Whatever the box's fitting finds in the content, the frame stops growing here, at any
    // dpi (a scaled form scales its constraints).
    Constraints()->SetMaxHeight(HauteurMaximale);
    SetHeight(std::min(HauteurMaximale, hauteur));
}

bool TFrameDeSaisieDiverse::ValiderIndice(int64_t& AValeur) {
    if (FChoix.empty()) {
        AValeur = static_cast<int64_t>(std::trunc(EditNumerique->Value()));
        return true;
    }
    const int32_t indice = ComboSaisie->ItemIndex();
    if (indice < 0) return false;
    AValeur = indice + (FGenre == gEntier ? int64_t(FDecalage) : 0);
    return true;
}

bool TFrameDeSaisieDiverse::Valider(void* AValue) {
    int64_t entier = 0;
    switch (FGenre) {
    case gEntier:
        // A number beyond the type is refused, never wrapped.
        if (!ValiderIndice(entier) || !DansType<int32_t>(double(entier))) return false;
        *static_cast<int32_t*>(AValue) = static_cast<int32_t>(entier);
        return true;
    case gCardinal:
        if (!ValiderIndice(entier) || !DansType<uint32_t>(double(entier))) return false;
        *static_cast<uint32_t*>(AValue) = static_cast<uint32_t>(entier);
        return true;
    case gInt64:
        if (!TryStrToInt64(Trim(EditChaine->Text()), entier)) return false;
        *static_cast<int64_t*>(AValue) = entier;
        return true;
    case gReel:
        *static_cast<double*>(AValue) = EditNumerique->Value();
        return true;
    case gChaine:
        *static_cast<String*>(AValue) = EditChaine->Text();
        return true;
    case gSet:
        return ValiderSet(AValue);
    case gDate:
        *static_cast<TDateTime*>(AValue) = EditDate->Date();
        return true;
    default:
        return false;
    }
}

bool TFrameDeSaisieDiverse::ValiderSet(void* AValue) {
    TypeSetOfByte set;
    if (!FChoix.empty()) {
        for (size_t i = 0; i < FCasesACocher.size(); ++i) {
            const int64_t element = static_cast<int64_t>(i) + FDecalage;
            if (FCasesACocher[i]->Checked() && element >= 0 && element < FTailleSet * 8)
                set.Inclure(static_cast<Byte>(element));
        }
    } else {
        if (FTailleSet < 1) return false;
        // The brackets of the set's text may be left out when typing.
        String texte(Trim(EditChaine->Text()));
        if (texte.empty() || texte.front() != u'[') texte = u"[" + texte + u"]";
        if (!TEncodageSetOf::DecoderChaineEnSetOf(texte, set)) return false;
        // An element the value cannot hold is refused, never dropped.
        for (int32_t e = FTailleSet * 8; e < 256; ++e)
            if (set.Contient(static_cast<Byte>(e))) return false;
    }
    std::memcpy(AValue, set.Octets(), static_cast<size_t>(FTailleSet));
    return true;
}

// --- keys and focus ------------------------------------------------------------------------

void TFrameDeSaisieDiverse::EditKeyDown(TObject*, uint16_t& AKey, TShiftState) {
    if (AKey != VK_RETURN) return;
    if (TKtCustomBoiteDeDialogue* boite = TKtCustomBoiteDeDialogue::TrouverBoiteDeDialogue(this))
        boite->AppuyerBouton(KtBOK);
}

void TFrameDeSaisieDiverse::KtSkinFrameShowingChanged() {
    if (FControleFocus && FControleFocus->Visible() && FControleFocus->CanFocus())
        FControleFocus->SetFocus();
}
