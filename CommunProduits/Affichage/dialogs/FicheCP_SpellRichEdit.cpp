/*
 * Walks through the spelling errors of a text one at a time and lets the user correct, ignore or
 * add each word. Activation posts WM_DEMARRER, whose handler arms NextTimer; each tick calls Next,
 * which selects an error in the editor, fills the suggestion list and has AfficherEtat show the
 * dialog. The actions work on the editor's selection and the chosen line, then arm the timer
 * again. When no error is left, Next presses the close button, so both the walk and the user end
 * in BtnFermerClick.
 */
#include "CommunProduits/Affichage/dialogs/FicheCP_SpellRichEdit.h"

#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"
#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"
#include "application/I_MessageSimple.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Minuteries.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TFormSpellRichEdit, TKtSkinForm, ISpellRichEditDialog)
KT_DEFINIR_MESSAGES(TFormSpellRichEdit, KT_MESSAGE(FicheCP_SpellRichEdit::WM_DEMARRER, WMDemarrer))

KT_CHAINE_RESSOURCE(RS_CorrecteurCaption, u"Correcteur orthographique");
KT_CHAINE_RESSOURCE(RS_CorrecteurTexteErreurs,
                    u"Le texte ci-dessous contient potentiellement des erreurs");
KT_CHAINE_RESSOURCE(RS_CorrecteurDoubleCliquer, u"Double cliquer pour appliquer la correction");
KT_CHAINE_RESSOURCE(RS_CorrecteurDictionnaires, u"Dictionnaires personnalisés");
KT_CHAINE_RESSOURCE(RS_CorrecteurLangues, u"Ajout/Suppression de Langues");
KT_CHAINE_RESSOURCE(RS_CorrecteurFermer, u"Fermer");
KT_CHAINE_RESSOURCE(RS_CorrecteurAppliquer, u"Appliquer la correction");
KT_CHAINE_RESSOURCE(RS_CorrecteurAjouter, u"Ajouter au dictionnaire");
KT_CHAINE_RESSOURCE(RS_CorrecteurIgnorerTout, u"Ignorer tout");
KT_CHAINE_RESSOURCE(RS_CorrecteurSupprimerDoublon, u"Supprimer le mot en doublon");
KT_CHAINE_RESSOURCE(RS_CorrecteurTexteTropLong,
                    u"Le texte corrigé est plus long que le maximum autorisé, il va être tronqué");

namespace {

using namespace FicheCP_SpellRichEdit;

// The toolkit's click cursor, "CurseurClic".
constexpr TCursor kCurseurClic = 25;

// PanelAlRight must exist already, as it is the parent. ATop decides the order among the
// top-aligned controls: the list ends at 18 + 97 = 115, and the buttons follow in steps of 22.
TKtButton* BoutonHaut(TFormSpellRichEdit& AFiche, const Char* ANom, int32_t ATop) {
    auto* b = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelAlRight, ANom, alTop);
    b->SetBounds(0, ATop, 223, 22);
    b->SetCursor(kCurseurClic);
    return b;
}

// PanelBoutonAlClient must exist already. ALeft orders the left-aligned buttons: the first is 162
// wide with a right margin of 9, which puts the second at 171.
TKtFlatBoutonImage* BoutonImage(TFormSpellRichEdit& AFiche, const Char* ANom, int32_t ALeft,
                                int32_t AWidth) {
    auto* b = plateforme::EnfantFiche<TKtFlatBoutonImage>(AFiche, AFiche.PanelBoutonAlClient, ANom,
                                                          alLeft);
    b->SetBounds(ALeft, 0, AWidth, 25);
    b->SetCaptionLayout(ftlRight);
    b->SetCursor(kCurseurClic);
    return b;
}

// Its design at 96 dpi.
void RessourceFormSpellRichEdit(TFormSpellRichEdit& AFiche) {
    OuvrirFiche(AFiche, {.Resizeable = true,
                         .ClientSize = TSize{585, 242},
                         .Padding = TRect{3, 0, 3, 0},
                         .ShowHint = true});
    // The form and each panel suspend their alignment while children are added, and the form is
    // released last, so the layout is computed on complete panels.
    AFiche.DisableAlign();
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.FormCreate(S); };
    AFiche.OnActivate = [&AFiche](TObject* S) { AFiche.FormActivate(S); };

    AFiche.PanelButtons =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelButtons", alBottom);
    AFiche.PanelButtons->SetBounds(3, 217, 579, 25);
    AFiche.PanelButtons->SetAlignWithMargins(true);
    AFiche.PanelButtons->Margins()->SetLeft(0);
    AFiche.PanelButtons->Margins()->SetRight(0);
    AFiche.PanelButtons->Margins()->SetBottom(0);
    AFiche.PanelButtons->Margins()->SetTop(6);
    AFiche.PanelButtons->DisableAlign();
    AFiche.PanelBoutonAlRight = plateforme::EnfantFiche<TKtSkinPanel>(
        AFiche, AFiche.PanelButtons, u"PanelBoutonAlRight", alRight);
    AFiche.PanelBoutonAlRight->SetBounds(499, 0, 80, 25);
    AFiche.BtnFermer = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelBoutonAlRight,
                                                          u"BtnFermer", alRight);
    AFiche.BtnFermer->SetBounds(0, 0, 80, 25);
    AFiche.BtnFermer->SetCursor(kCurseurClic);
    AFiche.BtnFermer->OnClick = [&AFiche](TObject* S) { AFiche.BtnFermerClick(S); };
    AFiche.PanelBoutonAlClient = plateforme::EnfantFiche<TKtSkinPanel>(
        AFiche, AFiche.PanelButtons, u"PanelBoutonAlClient", alClient);
    AFiche.PanelBoutonAlClient->SetBounds(0, 0, 499, 25);
    AFiche.PanelBoutonAlClient->DisableAlign();
    AFiche.BtnDicos = BoutonImage(AFiche, u"BtnDicos", 0, 162);
    AFiche.BtnDicos->SetAlignWithMargins(true);
    AFiche.BtnDicos->Margins()->SetLeft(0);
    AFiche.BtnDicos->Margins()->SetTop(0);
    AFiche.BtnDicos->Margins()->SetBottom(0);
    AFiche.BtnDicos->Margins()->SetRight(9);
    AFiche.BtnDicos->OnClick = [&AFiche](TObject* S) { AFiche.BtnDicosClick(S); };
    AFiche.BtnLangues = BoutonImage(AFiche, u"BtnLangues", 171, 140);
    AFiche.BtnLangues->OnClick = [&AFiche](TObject* S) { AFiche.BtnLanguesClick(S); };
    AFiche.PanelBoutonAlClient->EnableAlign();
    AFiche.PanelButtons->EnableAlign();

    AFiche.PanelAlRight =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelAlRight", alRight);
    AFiche.PanelAlRight->SetBounds(359, 0, 223, 211);
    AFiche.PanelAlRight->DisableAlign();
    AFiche.LblSuggestions =
        plateforme::EnfantFiche<TKtLabel>(AFiche, AFiche.PanelAlRight, u"LblSuggestions", alTop);
    AFiche.LblSuggestions->SetAutoSize(false);
    AFiche.LblSuggestions->SetBounds(0, 0, 223, 18);
    AFiche.ListboxSuggestions = plateforme::EnfantFiche<TKtListBox>(AFiche, AFiche.PanelAlRight,
                                                                    u"ListboxSuggestions", alTop);
    AFiche.ListboxSuggestions->SetBounds(0, 18, 223, 97);
    // The lines are drawn by the form, through OnDrawItem and DessinerLigne, because the line for
    // a repeated word looks different from the others.
    AFiche.ListboxSuggestions->SetStyle(lbOwnerDrawVariable);
    AFiche.ListboxSuggestions->SetItemHeight(20);
    AFiche.ListboxSuggestions->OnDrawItem = [&AFiche](TWinControl* C, int32_t I, const TRect& R,
                                                      TOwnerDrawState E) {
        AFiche.ListboxSuggestionsDrawItem(C, I, R, E);
    };
    AFiche.ListboxSuggestions->OnDblClick = [&AFiche](TObject* S) {
        AFiche.ListboxSuggestionsDblClick(S);
    };
    AFiche.ListboxSuggestions->OnKeyDown = [&AFiche](TObject* S, uint16_t& K, TShiftState Sh) {
        AFiche.ListboxSuggestionsKeyDown(S, K, Sh);
    };
    AFiche.BtnAppliquerCorrection = BoutonHaut(AFiche, u"BtnAppliquerCorrection", 115);
    AFiche.BtnAppliquerCorrection->OnClick = [&AFiche](TObject* S) {
        AFiche.BtnAppliquerCorrectionClick(S);
    };
    AFiche.BtnIgnoreAll = BoutonHaut(AFiche, u"BtnIgnoreAll", 137);
    AFiche.BtnIgnoreAll->OnClick = [&AFiche](TObject* S) { AFiche.BtnIgnoreAllClick(S); };
    AFiche.BtnAdd = BoutonHaut(AFiche, u"BtnAdd", 159);
    AFiche.BtnAdd->OnClick = [&AFiche](TObject* S) { AFiche.BtnAddClick(S); };
    AFiche.PanelAlRight->EnableAlign();

    AFiche.PanelAlClient =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelAlClient", alClient);
    AFiche.PanelAlClient->SetBounds(3, 0, 356, 211);
    AFiche.PanelAlClient->DisableAlign();
    AFiche.LblNotFoundText =
        plateforme::EnfantFiche<TKtLabel>(AFiche, AFiche.PanelAlClient, u"LblNotFoundText", alTop);
    AFiche.LblNotFoundText->SetAutoSize(false);
    AFiche.LblNotFoundText->SetBounds(0, 0, 356, 18);
    AFiche.RichEditCorrecteurSaisie = plateforme::EnfantFiche<TKtSpellRichEdit>(
        AFiche, AFiche.PanelAlClient, u"RichEditCorrecteurSaisie", alClient);
    AFiche.RichEditCorrecteurSaisie->SetBounds(0, 18, 356, 193);
    // Return is not taken as text by the editor and is left to the form.
    AFiche.RichEditCorrecteurSaisie->SetWantReturns(false);
    AFiche.RichEditCorrecteurSaisie->OnChange = [&AFiche](TObject* S) {
        AFiche.RichEditCorrecteurSaisieChange(S);
    };
    // The press and the release work as a pair: the first notes a double click, the second acts on
    // it.
    AFiche.RichEditCorrecteurSaisie->OnMouseDown = [&AFiche](TObject* S, TMouseButton B,
                                                             TShiftState Sh, int32_t X, int32_t Y) {
        AFiche.RichEditCorrecteurSaisieMouseDown(S, B, Sh, X, Y);
    };
    AFiche.RichEditCorrecteurSaisie->OnMouseUp = [&AFiche](TObject* S, TMouseButton B,
                                                           TShiftState Sh, int32_t X, int32_t Y) {
        AFiche.RichEditCorrecteurSaisieMouseUp(S, B, Sh, X, Y);
    };
    AFiche.RichEditCorrecteurSaisie->OnKeyUp = [&AFiche](TObject* S, uint16_t& K, TShiftState Sh) {
        AFiche.RichEditCorrecteurSaisieKeyUp(S, K, Sh);
    };
    AFiche.PanelAlClient->EnableAlign();

    // The form owns the timer, which is therefore freed with it. It starts disabled, and
    // RelancerSuivant arms it.
    AFiche.NextTimer = Creer<TTimer>(&AFiche);
    AFiche.NextTimer->SetName(u"NextTimer");
    AFiche.NextTimer->SetEnabled(false);
    AFiche.NextTimer->SetOnTimer([&AFiche](TObject* S) { AFiche.NextTimerTimer(S); });
    AFiche.EnableAlign();
}

// True only with a usable reference: the callers dereference ACorrecteur straight away, so the
// success of TryGet is not enough.
bool CorrecteurPresent(Ref<IKorvaSpellChecker>& ACorrecteur) {
    return TSpellKorva::TryGet(ACorrecteur) && ACorrecteur;
}

// Home, End and the page keys do not count, so moving the caret with them leaves the suggestions
// as they are.
bool EstFleche(uint16_t AKey) {
    return AKey == VK_LEFT || AKey == VK_UP || AKey == VK_RIGHT || AKey == VK_DOWN;
}

} // namespace

KT_RESSOURCE_FICHE(TFormSpellRichEdit, RessourceFormSpellRichEdit)

TFormSpellRichEdit::TFormSpellRichEdit(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

// --- ISpellRichEditDialog -----------------------------------------------------------------------

void TFormSpellRichEdit::SetTexte(const String& ATexte) {
    RichEditCorrecteurSaisie->SetTexte(ATexte);
}

String TFormSpellRichEdit::GetTexte() {
    return RichEditCorrecteurSaisie->GetTexteLimite();
}

bool TFormSpellRichEdit::EstModifie() {
    return RichEditCorrecteurSaisie->EstModifie();
}

void TFormSpellRichEdit::SetLimite(int32_t ALimite) {
    RichEditCorrecteurSaisie->SetLimiteSouple(ALimite);
}

// --- creation, placement and start ------------------------------------------------------------

void TFormSpellRichEdit::FormCreate(TObject* /*Sender*/) {
    SetCaption(RS_CorrecteurCaption);
    LblNotFoundText->SetCaption(RS_CorrecteurTexteErreurs);
    LblSuggestions->SetCaption(RS_CorrecteurDoubleCliquer);
    BtnDicos->SetCaption(RS_CorrecteurDictionnaires);
    BtnDicos->SetGlyphe(C_icon_editeur, clNone);
    BtnLangues->SetCaption(RS_CorrecteurLangues);
    BtnLangues->SetGlyphe(C_icon_globe, clNone);
    BtnFermer->SetCaption(RS_CorrecteurFermer);
    BtnAppliquerCorrection->SetCaption(RS_CorrecteurAppliquer);
    BtnAdd->SetCaption(RS_CorrecteurAjouter);
    BtnAdd->SetHint(BtnAdd->Caption());
    BtnIgnoreAll->SetCaption(RS_CorrecteurIgnorerTout);

    if (RestrictionsApiWindows::Restrictions().SpellCheckerFactoryNonRecense) {
        // Without the system's checkers the dialog is a plain editor.
        PanelAlRight->SetVisible(false);
        // This panel carries the dictionary and language buttons. BtnFermer sits on
        // PanelBoutonAlRight and stays available.
        PanelBoutonAlClient->SetVisible(false);
    }
    ListboxSuggestions->SetCursor(CurseurListe);
    // The dialog must not offer to open itself again.
    RichEditCorrecteurSaisie->SetAvecCorrecteurAvance(false);
}

// The inherited placement runs first and is then overridden: a rectangle of the form's current
// size is aligned on RectAncre, and its corner is both requested as the position and applied.
// RectAncre and the two alignments must be set before this runs.
void TFormSpellRichEdit::AppliquerPosition() {
    TKtSkinForm::AppliquerPosition();
    const TRect r =
        KtDrawTypes::RectAligne(Width(), Height(), RectAncre, static_cast<TAlignment>(AlignementH),
                                static_cast<TVerticalAlignment>(AlignementV));
    DemanderPosition(r.TopLeft());
    SetBounds(r.Left, r.Top, Width(), Height());
}

// Posted and not called, so that the activation finishes before WMDemarrer hides the form. It is
// posted on every activation, not just the first.
void TFormSpellRichEdit::FormActivate(TObject* /*Sender*/) {
    PostMessage(Handle(), WM_DEMARRER, 0, 0);
}

void TFormSpellRichEdit::WMDemarrer(TMessage& /*AMessage*/) {
    // Once an error was shown the dialog stays up: hiding it again on its next activation
    // would show, activate and hide it over and over.
    if (ToujoursAfficher || FErreurMontree) {
        // Only the existence of an error matters here. With none left the dialog stays open,
        // whereas Next would press the close button merely because the user came back to the
        // window.
        TSpellingErrorRec erreur;
        if (RichEditCorrecteurSaisie->ErreurSuivante(erreur)) RelancerSuivant(1);
        return;
    }
    // Hidden before the first search, so a text without errors reaches the closing step without
    // the dialog staying on screen. AfficherEtat shows it again at the first error.
    Hide();
    RelancerSuivant(1);
}

// --- the walk ---------------------------------------------------------------------------------

void TFormSpellRichEdit::RelancerSuivant(uint32_t AIntervalle) {
    NextTimer->SetInterval(AIntervalle);
    NextTimer->SetEnabled(true);
}

void TFormSpellRichEdit::NextTimerTimer(TObject* /*Sender*/) {
    // Makes each tick a single shot. Next may open a message box through the close button, and its
    // message loop would otherwise let the timer fire again in the middle of the step.
    NextTimer->SetEnabled(false);
    Next();
}

void TFormSpellRichEdit::Next() {
    Ref<IKorvaSpellChecker> correcteur;
    // Without a checker there is nothing to walk through: the dialog closes by the same path as
    // for a text without errors, the limit and the closing check included.
    if (!CorrecteurPresent(correcteur)) {
        BtnFermer->Click();
        return;
    }
    TSpellingErrorRec erreur;
    if (!RichEditCorrecteurSaisie->ErreurSuivante(erreur)) {
        BtnFermer->Click();
        return;
    }
    // This selection is what the later actions replace, delete, ignore or add, so it must cover
    // exactly the word the suggestions are for.
    RichEditCorrecteurSaisie->SetSelStart(static_cast<int32_t>(erreur.Start));
    RichEditCorrecteurSaisie->SetSelLength(static_cast<int32_t>(erreur.Length));
    ListboxSuggestions->Items()->Clear();
    std::vector<String> suggestions;
    correcteur->Suggerer(erreur.Word, suggestions);
    for (const String& s : suggestions)
        ListboxSuggestions->Items()->Add(s);
    // Called once the list is filled, because it selects a line and sets the buttons from that
    // selection. With CORRECTIVE_ACTION_NONE it would empty the list just filled.
    if (erreur.CorrectiveAction != CORRECTIVE_ACTION_NONE) AfficherEtat(erreur.CorrectiveAction);
    // With the focus on the list, Enter applies the selected suggestion at once.
    ListboxSuggestions->DonnerFocusSiPossible();
}

// Brings the list, the buttons and the dialog's visibility in line with AAction.
// CORRECTIVE_ACTION_NONE is the resting state: empty list, and ignore and apply buttons disabled.
// It does not hide the dialog.
void TFormSpellRichEdit::AfficherEtat(uint32_t AAction) {
    TStrings* lignes = ListboxSuggestions->Items();
    // The deletion line goes above the suggestions and carries MarqueurDoublon in its object slot.
    // That is a number stored as a pointer, to be compared and not dereferenced; it identifies the
    // line whatever its text.
    if (AAction == CORRECTIVE_ACTION_DELETE)
        lignes->InsertObject(0, RS_CorrecteurSupprimerDoublon,
                             reinterpret_cast<TObject*>(MarqueurDoublon));
    // Ignoring a word has a meaning for a misspelling, not for a word typed twice, so the button
    // is off for a deletion.
    BtnIgnoreAll->SetEnabled(AAction == CORRECTIVE_ACTION_GET_SUGGESTIONS ||
                             AAction == CORRECTIVE_ACTION_REPLACE);
    if (AAction != CORRECTIVE_ACTION_NONE) {
        if (!ToujoursAfficher) {
            // Show activates the form, which posts WM_DEMARRER again. The flag must be set by the
            // time that message arrives, or WMDemarrer would hide the dialog just shown.
            FErreurMontree = true;
            Show();
        }
        if (OnErreurAffichee) OnErreurAffichee(this);
        // A line already selected is kept. Otherwise the first is taken, so that Enter has
        // something to apply.
        if (lignes->Count() > 0 && ListboxSuggestions->ItemIndex() < 0)
            ListboxSuggestions->SetItemIndex(0);
    } else {
        lignes->Clear();
    }
    // Evaluated last, as it depends on the selection made above; an emptied list has the index -1
    // and disables the button. It is also off for a repeated word, whose line is applied by a
    // double click or Enter.
    BtnAppliquerCorrection->SetEnabled(AAction != CORRECTIVE_ACTION_DELETE &&
                                       ListboxSuggestions->ItemIndex() >= 0);
}

// Fills the list for the word selected in the editor by appending to it. The callers first call
// AfficherEtat with CORRECTIVE_ACTION_NONE, which empties it; a caller that did not would mix the
// suggestions of two words.
void TFormSpellRichEdit::RafraichirSuggestions() {
    std::vector<String> suggestions;
    uint32_t action = CORRECTIVE_ACTION_NONE;
    RichEditCorrecteurSaisie->SuggestionsSelection(suggestions, action);
    if (suggestions.empty()) {
        AfficherEtat(CORRECTIVE_ACTION_NONE);
        return;
    }
    for (const String& s : suggestions)
        ListboxSuggestions->Items()->Add(s);
    const bool montrer =
        (action == CORRECTIVE_ACTION_GET_SUGGESTIONS && ListboxSuggestions->Items()->Count() > 0) ||
        action == CORRECTIVE_ACTION_REPLACE || action == CORRECTIVE_ACTION_DELETE;
    // For an action outside those tested above, the lines just added are removed again.
    AfficherEtat(montrer ? action : CORRECTIVE_ACTION_NONE);
}

// --- the editor's events ----------------------------------------------------------------------

void TFormSpellRichEdit::RichEditCorrecteurSaisieChange(TObject* /*Sender*/) {
    // Once the text has changed, the suggestions may no longer match the selection. Emptying the
    // list prevents an old correction from being put over other text.
    AfficherEtat(CORRECTIVE_ACTION_NONE);
}

void TFormSpellRichEdit::RichEditCorrecteurSaisieMouseDown(TObject* /*Sender*/,
                                                           TMouseButton /*Button*/,
                                                           TShiftState Shift, int32_t /*X*/,
                                                           int32_t /*Y*/) {
    // Noted here because the double-click state comes with the press and not with the release.
    DoubleClic = Shift.Contient(ssDouble);
}

void TFormSpellRichEdit::RichEditCorrecteurSaisieMouseUp(TObject* /*Sender*/,
                                                         TMouseButton /*Button*/,
                                                         TShiftState /*Shift*/, int32_t /*X*/,
                                                         int32_t /*Y*/) {
    // A simple click only empties the list. A double click, which selects a word, fills it again
    // for that word.
    AfficherEtat(CORRECTIVE_ACTION_NONE);
    if (DoubleClic) RafraichirSuggestions();
}

void TFormSpellRichEdit::RichEditCorrecteurSaisieKeyUp(TObject* /*Sender*/, uint16_t& Key,
                                                       TShiftState /*Shift*/) {
    // Typed characters need nothing here, as the change event already empties the list.
    if (!EstFleche(Key)) return;
    AfficherEtat(CORRECTIVE_ACTION_NONE);
    RafraichirSuggestions();
}

// --- actions ----------------------------------------------------------------------------------

bool TFormSpellRichEdit::AppliquerLigneSelectionnee() {
    const int32_t index = ListboxSuggestions->ItemIndex();
    if (index < 0) return false;
    TStrings* lignes = ListboxSuggestions->Items();
    // The mark and not the text tells the deletion line from a suggestion: the first removes the
    // selection, the others replace it.
    if (reinterpret_cast<intptr_t>(lignes->Objects(index)) == MarqueurDoublon)
        RichEditCorrecteurSaisie->SetSelText(u"");
    else
        RichEditCorrecteurSaisie->RemplacerSelection(lignes->Strings(index), true);
    RelancerSuivant(1);
    return true;
}

void TFormSpellRichEdit::ListboxSuggestionsDblClick(TObject* /*Sender*/) {
    AppliquerLigneSelectionnee();
}

void TFormSpellRichEdit::ListboxSuggestionsKeyDown(TObject* /*Sender*/, uint16_t& Key,
                                                   TShiftState Shift) {
    // Shift+Enter is left alone. Enter is consumed, by setting Key to 0, only if a line was
    // applied; otherwise it continues on its normal way.
    if (Key != VK_RETURN || Shift.Contient(ssShift)) return;
    if (AppliquerLigneSelectionnee()) Key = 0;
}

void TFormSpellRichEdit::BtnAppliquerCorrectionClick(TObject* /*Sender*/) {
    AppliquerLigneSelectionnee();
}

void TFormSpellRichEdit::BtnIgnoreAllClick(TObject* /*Sender*/) {
    // The checker is fetched for this call and not kept. If there is none, the walk still resumes
    // and Next closes the dialog.
    Ref<IKorvaSpellChecker> correcteur;
    if (CorrecteurPresent(correcteur))
        correcteur->IgnorerMots({RichEditCorrecteurSaisie->SelText()});
    RelancerSuivant(1);
}

void TFormSpellRichEdit::BtnAddClick(TObject* /*Sender*/) {
    Ref<IKorvaSpellChecker> correcteur;
    if (CorrecteurPresent(correcteur)) correcteur->AjouterMot(RichEditCorrecteurSaisie->SelText());
    // This step waits 300 ms where the other actions wait 1, which leaves more time between adding
    // the word and examining the text again.
    RelancerSuivant(300);
}

void TFormSpellRichEdit::BtnDicosClick(TObject* /*Sender*/) {
    RichEditCorrecteurSaisie->EditerDictionnairesPerso();
}

void TFormSpellRichEdit::BtnLanguesClick(TObject* /*Sender*/) {
    RichEditCorrecteurSaisie->OuvrirParametresLangues();
    BtnAdd->SetHint(BtnAdd->Caption());
}

void TFormSpellRichEdit::ChangeAllButtonClick(TObject* /*Sender*/) {
    const int32_t index = ListboxSuggestions->ItemIndex();
    if (index < 0) return;
    const String texte = RemplacerMotsEntiers(RichEditCorrecteurSaisie->GetTexteFinal(),
                                              RichEditCorrecteurSaisie->SelText(),
                                              ListboxSuggestions->Items()->Strings(index));
    RichEditCorrecteurSaisie->SetTexte(texte);
    RelancerSuivant(1);
}

void TFormSpellRichEdit::BtnFermerClick(TObject* /*Sender*/) {
    TKtSpellRichEdit* editeur = RichEditCorrecteurSaisie;
    // The question is asked only when the dialog is visible. A hidden pass that found no error
    // closes without it, even over the limit.
    if (Visible() && editeur->DepasseLimite()) {
        // MaxLength takes precedence when set, then the soft limit. With a limit of 100 and a text
        // of 120, the selection starts at 100 and covers 20 characters: the user sees what would
        // be cut while answering.
        const int32_t limite =
            editeur->MaxLength() > 0 ? editeur->MaxLength() : editeur->LimiteSouple();
        editeur->SetSelStart(limite);
        editeur->SetSelLength(editeur->LongueurTexte() - limite);
        // Any answer other than 6 keeps the dialog open and returns to the editor, with the excess
        // still selected.
        if (I_MessageSimple::MessageConfirmation(RS_CorrecteurTexteTropLong, u"") != 6) {
            if (editeur->CanFocus()) editeur->SetFocus();
            return;
        }
    }
    // Without a handler the dialog closes with mrOk; with one, it closes only if the handler
    // accepts.
    if (!OnVerifierFermeture || OnVerifierFermeture(Ref<ISpellRichEditDialog>(this))) {
        SetModalResult(mrOk);
        return;
    }
    // After a refusal the walk starts again from the beginning of the text. If it finds no error,
    // Next presses the close button and the handler is asked again, so a handler that keeps
    // refusing keeps the cycle going.
    if (!ToujoursAfficher) Hide();
    editeur->SetSelStart(0);
    editeur->SetSelLength(0);
    RelancerSuivant(1);
}

// --- drawing of a line ------------------------------------------------------------------------

void TFormSpellRichEdit::ListboxSuggestionsDrawItem(TWinControl* /*Control*/, int32_t Index,
                                                    const TRect& Rect, TOwnerDrawState /*State*/) {
    DessinerLigne(*ListboxSuggestions->Canvas(), Index, Rect);
}

void TFormSpellRichEdit::DessinerLigne(TCanvas& ACanvas, int32_t AIndex, const TRect& ARect) {
    TRect r = ARect;
    r.Top += 2;
    r.Bottom -= 2;
    ACanvas.FillRect(r);
    // A non-null object is enough to recognise the line for a repeated word, since the suggestions
    // are added without one.
    const bool marque = ListboxSuggestions->Items()->Objects(AIndex) != nullptr;
    if (marque) ACanvas.Font()->SetStyle(ACanvas.Font()->Style() + TFontStyles{fsBold, fsItalic});
    TRect texte = r;
    texte.Left += r.Height() / 2;
    DessinerTexteDansRect(ACanvas, texte, ListboxSuggestions->Items()->Strings(AIndex),
                          taLeftJustify, otLigneUnique, clNone);
    if (!marque) return;
    ACanvas.Pen()->SetColor(KtJeuxCouleurs::CouleurTrait());
    // The separator is drawn at the bottom of the filled area, in the gap left by the inset, and
    // sets this line apart from the suggestions below it.
    ACanvas.MoveTo(r.Left + 2, r.Bottom);
    ACanvas.LineTo(r.Right - 2, r.Bottom);
}

// --- helpers ----------------------------------------------------------------------------------

namespace FicheCP_SpellRichEdit {

// Builds a new text by copying what lies between the matches. A match counts only if no letter
// touches it: replacing "art" by "arts" in "art, part" gives "arts, part". The search runs on
// ATexte and not on the result, so a replacement that contains AMot is not replaced in turn.
String RemplacerMotsEntiers(const String& ATexte, const String& AMot, const String& ARemplacement) {
    // An empty word would match everywhere without moving the search forward, and the loop would
    // not end.
    if (AMot.empty()) return ATexte;
    String resultat;
    size_t debut = 0;
    size_t p = ATexte.find(AMot);
    while (p != String::npos) {
        const size_t fin = p + AMot.size();
        const bool bordGauche = p == 0 || !plateforme::EstLettre(ATexte[p - 1]);
        const bool bordDroit = fin == ATexte.size() || !plateforme::EstLettre(ATexte[fin]);
        if (!bordGauche || !bordDroit) {
            // After a rejected match the search moves by one character and not by the length of
            // the word, so an overlapping occurrence is still found. debut does not move, and the
            // text passed over is copied with the next piece.
            p = ATexte.find(AMot, p + 1);
            continue;
        }
        resultat.append(ATexte, debut, p - debut);
        resultat += ARemplacement;
        debut = fin;
        p = ATexte.find(AMot, fin);
    }
    // Copies the rest after the last replacement; if nothing was replaced, debut is still 0 and
    // this is the whole text.
    resultat.append(ATexte, debut, String::npos);
    return resultat;
}

} // namespace FicheCP_SpellRichEdit
