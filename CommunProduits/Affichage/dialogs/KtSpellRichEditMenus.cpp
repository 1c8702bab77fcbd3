/*
 * Builds and runs the two menus of the spell-checked field: its context menu and the dictionaries
 * menu of its button. The permanent context entries are made once, by the constructor; an opening
 * refreshes them, looks for the word at the caret, keeps its text and range in FMotCourant,
 * FDebutMot and FFinMot, and appends suggestions that the next opening frees. The dictionary
 * entries exist once and move between the two menus, depending on whether the counter band is
 * shown. The actions reach the text through the control's selection, and a change of words or
 * language asks the control for a new check.
 */
#include "CommunProduits/Affichage/dialogs/KtSpellRichEditMenus.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/dialogs/FicheEditCustomDicts.h"
#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "application/I_MessageSimple.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/PressePapiers.h"

#include <algorithm>
#include <vector>

KT_CHAINE_RESSOURCE(RS_MenuSpellAjouterAuDictionnaire, u"Ajouter au dictionnaire");
KT_CHAINE_RESSOURCE(RS_MenuSpellEffacerMotDuplique, u"Effacer mot dupliqué");
KT_CHAINE_RESSOURCE(RS_MenuSpellParametresDesDictionnaires, u"Paramètres des dictionnaires");
KT_CHAINE_RESSOURCE(RS_MenuSpellAnnuler, u"Annuler");
KT_CHAINE_RESSOURCE(RS_MenuSpellCouper, u"Couper");
KT_CHAINE_RESSOURCE(RS_MenuSpellCopier, u"Copier");
KT_CHAINE_RESSOURCE(RS_MenuSpellColler, u"Coller");
KT_CHAINE_RESSOURCE(RS_MenuSpellSupprimer, u"Supprimer");
KT_CHAINE_RESSOURCE(RS_MenuSpellSelectionnerTout, u"Sélectionner tout");
KT_CHAINE_RESSOURCE(RS_MenuSpellAfficherCorrecteurAvance, u"Afficher le correcteur avancé");
KT_CHAINE_RESSOURCE(RS_MenuSpellDictionnairesPersonnalises, u"Dictionnaires personnalisés");
KT_CHAINE_RESSOURCE(RS_MenuSpellParametresDeSaisie, u"Paramètres de Saisie");
KT_CHAINE_RESSOURCE(RS_MenuSpellAjoutSuppressionLangues, u"Ajout/Suppression de Langues");
KT_CHAINE_RESSOURCE(RS_MenuSpellDictionnaireActif, u"Dictionnaire actif");
// Follows a language's name after a space: "Français" becomes "Français (par défaut)".
KT_CHAINE_RESSOURCE(RS_MenuSpellParDefaut, u"(par défaut)");
KT_CHAINE_RESSOURCE(RS_MenuSpellCorrecteurDesactive,
                    u"Le correcteur orthographique a été désactivé.");
KT_CHAINE_RESSOURCE(RS_MenuSpellSouhaitezVousLeReactiver, u"Souhaitez-vous le réactiver ?");

KT_DEFINIR_CLASSE(TMenusSpellRichEdit, TObject)

namespace {

constexpr char16_t cParametresSaisie[] = u"ms-settings:typing";
// Used twice: opened by OuvrirParametresLangues, and handed to the message LangueClick shows when
// the checker refuses a language.
constexpr char16_t cParametresLangues[] = u"ms-settings:regionlanguage-adddisplaylanguage";
constexpr Char cTraitConditionnel = 0x00AD;

// Stripped from both ends of the word at the caret; the soft hyphen counts as punctuation.
bool HorsDuMot(Char AC) {
    return AC == cTraitConditionnel || plateforme::EstControlePonctuationOuSeparateur(AC) ||
           plateforme::EstBlanc(AC);
}

// Fills ACorrecteur and tells whether it can be used; on False the reference must not be called
// through.
bool AvecCorrecteur(Ref<IKorvaSpellChecker>& ACorrecteur) {
    return TSpellKorva::TryGet(ACorrecteur) && ACorrecteur;
}

// False without a checker as well as with one that is switched off.
bool CorrecteurActif() {
    Ref<IKorvaSpellChecker> c;
    return AvecCorrecteur(c) && c->GetActif();
}

// Every sub-item of ASource moved to the top of ACible, their order kept.
void DeplacerItems(TMenuItem* ASource, TMenuItem* ACible) {
    for (int32_t i = ASource->Count() - 1; i >= 0; --i) {
        TMenuItem* item = ASource->Items(i);
        ASource->Remove(item);
        ACible->Insert(0, item);
    }
}

} // namespace

// Neither menu has an owner component: the unique_ptr members free them. The dictionaries menu
// stays empty until ConstruireMenuDictionnaires runs.
TMenusSpellRichEdit::TMenusSpellRichEdit(TKtSpellRichEdit* AControle)
    : FControle(AControle), FMenuEdition(std::make_unique<TKtPopupMenu>(nullptr)),
      FMenuDictionnaires(std::make_unique<TKtPopupMenu>(nullptr)) {
    CreerMenuEdition();
}

TMenusSpellRichEdit::~TMenusSpellRichEdit() {
    // The dictionaries' items may hang under the context menu: they go back to their own
    // menu first, so that each menu frees only its own.
    if (FItemParametresDictionnaires)
        DeplacerItems(FItemParametresDictionnaires, FMenuDictionnaires->Items());
}

void TMenusSpellRichEdit::CreerMenuEdition() {
    TKtPopupMenu* m = FMenuEdition.get();
    m->AutoHotkeys = maAutomatic;
    // The permanent tag is what keeps an entry alive: OuvrirMenuContextuel frees the items tagged
    // cTagTemporaire that it finds after the last entry made here.
    const auto ajouter = [m](const String& ACaption, TNotifyEvent AOnClick) {
        TMenuItem* item = m->AddMenuItem(ACaption, std::move(AOnClick));
        item->Tag = cTagPermanent;
        return item;
    };
    // Editing commands are sent to the control as window messages, so they go through the same
    // handling as a command coming from elsewhere.
    const auto message = [this](uint32_t AMessage, LPARAM ALParam = 0) {
        return [this, AMessage, ALParam](TObject*) { FControle->Perform(AMessage, 0, ALParam); };
    };
    FItemAjouterMot = ajouter(RS_MenuSpellAjouterAuDictionnaire,
                              [this](TObject* ASender) { AjouterMotCourant(ASender); });
    FItemEffacerDoublon = ajouter(RS_MenuSpellEffacerMotDuplique,
                                  [this](TObject* ASender) { EffacerDoublon(ASender); });
    // Has no click handler: it is only the parent under which RepartirMenuDictionnaires hangs the
    // dictionary entries when there is no counter band.
    FItemParametresDictionnaires = ajouter(RS_MenuSpellParametresDesDictionnaires, {});
    ajouter(cLineCaption, {});
    FItemAnnuler = ajouter(RS_MenuSpellAnnuler, message(WM_UNDO));
    ajouter(cLineCaption, {});
    FItemCouper = ajouter(RS_MenuSpellCouper, message(WM_CUT));
    FItemCopier = ajouter(RS_MenuSpellCopier, message(WM_COPY));
    FItemColler = ajouter(RS_MenuSpellColler, message(WM_PASTE));
    FItemSupprimer = ajouter(RS_MenuSpellSupprimer, message(WM_CLEAR));
    ajouter(cLineCaption, {});
    FItemSelectionnerTout = ajouter(RS_MenuSpellSelectionnerTout, [this](TObject*) {
        // From 0 to -1 is the edit control's convention for the whole text.
        FControle->Perform(EM_SETSEL, 0, static_cast<LPARAM>(-1));
    });
    ajouter(cLineCaption, {});
    // Must stay the last permanent entry: its index marks where OuvrirMenuContextuel starts to
    // look for the temporary items of the previous opening.
    FItemCorrecteurAvance = ajouter(RS_MenuSpellAfficherCorrecteurAvance, [this](TObject* ASender) {
        AfficherCorrecteurAvance(ASender);
    });
}

// --- the dictionaries menu --------------------------------------------------------------------

void TMenusSpellRichEdit::ViderMenuDictionnaires() {
    // Its items may have moved under the context menu's settings item.
    if (FItemParametresDictionnaires) FItemParametresDictionnaires->Clear();
    // Clearing frees the items, so the two pointers kept to them are reset below. A null
    // FItemDictionnaireActif also makes ConstruireMenuDictionnaires create the languages submenu
    // again.
    FMenuDictionnaires->Items()->Clear();
    FItemDictionnaireActif = nullptr;
    FItemParametresSaisie = nullptr;
}

// Adds to FMenuDictionnaires itself, wherever the entries will be shown; RepartirMenuDictionnaires
// moves them afterwards.
TMenuItem* TMenusSpellRichEdit::AjouterItemGlyphe(const String& ACaption, Char AGlyphe,
                                                  TNotifyEvent AOnClick) {
    TMenuItem* item = FMenuDictionnaires->AddMenuItem(ACaption, std::move(AOnClick));
    TypeInfoChar glyphe;
    glyphe.CreateBasic(AGlyphe, clNone, efsNormal, rNormal);
    std::unique_ptr<TBitmap> image = TKtPopupMenu::BitmapGlyphe(glyphe);
    item->SetBitmap(image.get());
    return item;
}

// Builds the whole menu again from the checker's present list. When one of the first conditions
// fails it returns before emptying anything, so the former entries remain. The new entries are
// left in FMenuDictionnaires: a caller that shows them must call RepartirMenuDictionnaires next.
void TMenusSpellRichEdit::ConstruireMenuDictionnaires() {
    Ref<IKorvaSpellChecker> correcteur;
    if (!AvecCorrecteur(correcteur)) return;
    if (!FControle->Parent() || !FControle->WidgetAllocated()) return;
    if (FControle->EnEtat(csReading) || FControle->EnEtat(csDestroying) ||
        FControle->EnEtat(csDesigning))
        return;
    if (!correcteur->GetActif()) return;

    ViderMenuDictionnaires();
    AjouterItemGlyphe(RS_MenuSpellDictionnairesPersonnalises, C_icon_editeur,
                      [this](TObject*) { EditerDictionnairesPerso(); });
    FItemParametresSaisie = AjouterItemGlyphe(RS_MenuSpellParametresDeSaisie, C_icon_pencil,
                                              [](TObject*) { OuvrirUrl(cParametresSaisie); });
    AjouterItemGlyphe(RS_MenuSpellAjoutSuppressionLangues, C_icon_globe,
                      [this](TObject*) { OuvrirParametresLangues(); });
    // Shown only with the built-in proofing; MettreAJourBoutonCorrecteur applies the same rule
    // later through the kept pointer.
    FItemParametresSaisie->Visible = FControle->CorrectionIntegree();

    // Languages added to the system since the last opening.
    correcteur->Recharger(0);
    const TListeFileDicObj* liste = nullptr;
    // Without a list the three general entries above still make a usable menu, only without
    // languages.
    if (!correcteur->GetDictionnaires(liste) || !liste) return;
    const String courante = correcteur->GetLangue();
    for (const auto& langue : *liste) {
        if (!langue->IsALang() || !langue->RepertoireDicoIdentifie) continue;
        auto* item = Creer<TDrawMenuItem>(FMenuDictionnaires.get());
        item->Caption = langue->Default ? langue->UIName + u" " + RS_MenuSpellParDefaut.Texte()
                                        : langue->UIName;
        item->RadioItem = true;
        // A bare address of an entry in the checker's list, which it does not keep alive.
        // LangueClick therefore looks it up in the current list before reading through it.
        item->Tag = reinterpret_cast<intptr_t>(langue.get());
        item->OnClick = [this](TObject* ASender) { LangueClick(ASender); };
        // Created with the first language that passes the filter, so that a list without one
        // leaves no empty submenu.
        if (!FItemDictionnaireActif)
            FItemDictionnaireActif =
                FMenuDictionnaires->AddMenuItem(RS_MenuSpellDictionnaireActif, {});
        FItemDictionnaireActif->Add(item);
        // Done after Add, once the radio item sits among the other languages of the submenu.
        item->SetChecked(langue->DictLangName == courante);
    }
}

// The button is drawn in the counter band, so it needs ShowCharCount besides one of the two kinds
// of checking. The typing settings entry may not exist yet, or may have been cleared, hence the
// test.
void TMenusSpellRichEdit::MettreAJourBoutonCorrecteur() {
    const bool integree = FControle->CorrectionIntegree();
    if (TDrawButton* bouton = FControle->BoutonCorrecteur())
        bouton->SetVisible((integree || FControle->SpellCheckingKorva()) &&
                           FControle->ShowCharCount());
    if (FItemParametresSaisie) FItemParametresSaisie->Visible = integree;
}

void TMenusSpellRichEdit::BoutonCorrecteurClick(TObject*) {
    Ref<IKorvaSpellChecker> correcteur;
    if (!AvecCorrecteur(correcteur)) return;
    // A checker that is switched off gets a question instead of a menu. After a yes, this click
    // only switches it on and asks for a check; the menu needs another click.
    if (!correcteur->GetActif()) {
        const String texte = RS_MenuSpellCorrecteurDesactive.Texte() + u"<br />" +
                             RS_MenuSpellSouhaitezVousLeReactiver.Texte();
        if (I_MessageSimple::MessageConfirmation(texte, String(), omsTexteHtml) != mrYes) return;
        correcteur->SetActif(true);
        FControle->DemanderVerification();
        return;
    }
    // The order matters: building leaves the new entries in the dictionaries menu, and
    // RepartirMenuDictionnaires then settles which menu holds them before the popup.
    ConstruireMenuDictionnaires();
    MettreAJourBoutonCorrecteur();
    RepartirMenuDictionnaires();
    TRect r;
    if (TDrawButton* bouton = FControle->BoutonCorrecteur()) r = bouton->GetRect();
    // The button's rectangle is counted from the window's corner, not from the client area,
    // because the bands lie in the frame; hence OrigineFenetre rather than ClientOrigin. The menu
    // opens at the button's top right corner.
    const TPoint p = OrigineFenetre() + TPoint{r.Right, r.Top};
    FMenuDictionnaires->Popup(p.X, p.Y);
}

void TMenusSpellRichEdit::LangueClick(TObject* ASender) {
    auto* item = dynamic_cast<TMenuItem*>(ASender);
    Ref<IKorvaSpellChecker> correcteur;
    if (!item || !AvecCorrecteur(correcteur)) return;
    // The tag's language only while the checker still lists it.
    const TListeFileDicObj* liste = nullptr;
    if (!correcteur->GetDictionnaires(liste) || !liste) return;
    const auto* langue = reinterpret_cast<const TFileDicObj*>(item->Tag);
    if (std::none_of(liste->begin(), liste->end(),
                     [langue](const auto& L) { return L.get() == langue; }))
        return;

    correcteur->ChoisirLangue(langue->DictLangName);
    // The checker may keep its former language, so the result is read back. On a refusal the
    // message is shown, the check mark stays where it was and no new check is asked for.
    if (correcteur->GetLangue() != langue->DictLangName) {
        I_MessageSimple::MessageInformation(
            TGenHTML::SpellCheckerNotSupported(langue->UIName, cParametresLangues), String(),
            omsTexteHtml);
        return;
    }
    item->SetChecked(true);
    FControle->DemanderVerification();
}

// Gives the dictionary entries their one place. With the counter band they belong to the button's
// menu; without it there is no button, and they hang under the context menu's settings item. That
// item is visible only in the second case, with spell checking on and a present checker active. In
// design mode the visibility is set but nothing moves.
void TMenusSpellRichEdit::RepartirMenuDictionnaires() {
    Ref<IKorvaSpellChecker> correcteur;
    bool visible = !FControle->ShowCharCount() && FControle->SpellCheckingKorva();
    if (AvecCorrecteur(correcteur)) visible = visible && correcteur->GetActif();
    FItemParametresDictionnaires->Visible = visible;
    if (FControle->EnEtat(csDesigning)) return;
    if (FControle->ShowCharCount())
        DeplacerItems(FItemParametresDictionnaires, FMenuDictionnaires->Items());
    else
        DeplacerItems(FMenuDictionnaires->Items(), FItemParametresDictionnaires);
}

// --- the context menu ---------------------------------------------------------------------------

void TMenusSpellRichEdit::MettreAJourMenuEdition() {
    TKtSpellRichEdit& c = *FControle;
    const bool selection = c.SelLength() > 0;
    const bool lectureSeule = c.ReadOnly();
    FItemAnnuler->Enabled = c.Perform(EM_CANUNDO, 0, 0) != 0;
    FItemCouper->Enabled = selection && !lectureSeule;
    FItemCopier->Enabled = selection;
    FItemColler->Enabled = !lectureSeule && Clipboard()->HasFormat(CF_TEXT);
    FItemSupprimer->Enabled = !lectureSeule && selection;
    FItemSelectionnerTout->Enabled = c.SelText() != c.GetTexteFinal();
}

// Returns False with the message untouched when the menu does not apply: built-in proofing,
// read-only or disabled control. Otherwise it shows the menu, sets the result to 1 and returns
// True.
bool TMenusSpellRichEdit::OuvrirMenuContextuel(TMessage& AMessage) {
    TKtSpellRichEdit& c = *FControle;
    if (c.CorrectionIntegree() || c.ReadOnly() || !c.Enabled()) return false;
    RepartirMenuDictionnaires();
    MettreAJourMenuEdition();

    // The last opening's items follow the permanent ones; the line under the menu's search
    // entry, above them, carries tag 0 too and stays.
    TMenuItem* racine = FMenuEdition->Items();
    // Counts down because freeing an item takes it out of the menu and shifts those after it.
    for (int32_t i = racine->Count() - 1; i > FItemCorrecteurAvance->MenuIndex(); --i)
        if (racine->Items(i)->Tag == cTagTemporaire) racine->Items(i)->Free();
    FMotCourant.clear();
    FDebutMot = -1;
    FFinMot = -1;
    FItemAjouterMot->Visible = false;
    FItemEffacerDoublon->Visible = false;
    FItemCorrecteurAvance->Visible = false;

    TPoint point = LParamVersPoint(AMessage.LParam);
    // Without an active checker, or with checking off in the control, only the plain editing
    // entries remain.
    if (CorrecteurActif() && c.SpellCheckingKorva()) {
        FItemCorrecteurAvance->Visible = c.AvecCorrecteurAvance() && !c.OnCountChar;
        // A selection of several words is left alone, so that cut, copy and delete act on what the
        // user selected.
        if (SelectionEstUnMot()) {
            PlacerCurseur(point);
            // Without a word the positions stay -1: nothing to replace or delete.
            int32_t debut = -1, fin = -1;
            if (MotAuCurseur(debut, fin, FMotCourant)) {
                FDebutMot = debut;
                FFinMot = fin;
                c.SetSelStart(FDebutMot);
                c.SetSelLength(FFinMot - FDebutMot);
                PreparerMenuMot();
                // The word has just been selected, so cut, copy and delete have to be enabled from
                // the new selection.
                MettreAJourMenuEdition();
            }
        }
    }
    // A request from the keyboard carries -1, -1: the menu then opens at the end of the selection,
    // which may be the word just selected above.
    if (point.X == -1 || point.Y == -1) {
        POINTL p;
        c.Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p),
                  static_cast<LPARAM>(c.SelStart() + c.SelLength()));
        point = c.ClientToScreen(TPoint{p.x, p.y});
    }
    FMenuEdition->Popup(point.X, point.Y);
    AMessage.Result = 1;
    return true;
}

// True for an empty selection too. The last character is not tested, so "mot " with the blank a
// double click takes along still counts as one word, while "un mot" does not. Writing i + 1 < size
// also keeps the unsigned arithmetic from wrapping on an empty string.
bool TMenusSpellRichEdit::SelectionEstUnMot() {
    const String s = FControle->SelText();
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (plateforme::EstBlanc(s[i])) return false;
    return true;
}

void TMenusSpellRichEdit::PlacerCurseur(const TPoint& APoint) {
    TKtSpellRichEdit& c = *FControle;
    if (APoint.X < 0 || APoint.Y < 0) {
        // Asked from the keyboard: the caret stays where the user put it (at the
        // selection's start when text is selected); the point says nothing of the text.
        if (c.SelLength() > 0) c.SetSelStart(c.SelStart());
        return;
    }
    const TPoint client = c.ScreenToClient(APoint);
    POINTL p{client.X, client.Y};
    // The rich edit takes a pointer to the point and returns a character index in the whole text.
    const LRESULT position = c.Perform(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&p));
    c.SetSelStart(static_cast<int32_t>(position));
}

// Gives the word at the caret as positions in the whole text, without the blanks and punctuation
// around it. On False, ADebut and AFin may already have been changed and mean nothing; the caller
// copies them only on True.
bool TMenusSpellRichEdit::MotAuCurseur(int32_t& ADebut, int32_t& AFin, String& AMot) const {
    TKtSpellRichEdit& c = *FControle;
    AMot.clear();
    const TPoint caret = c.CaretPos();
    const int32_t debutLigne =
        static_cast<int32_t>(c.Perform(EM_LINEINDEX, static_cast<WPARAM>(caret.Y), 0));
    const bool ligneExiste = caret.Y >= 0 && caret.Y < c.Lines()->Count() && debutLigne >= 0;
    const String ligne = ligneExiste ? c.Lines()->Strings(caret.Y) : String();
    int32_t p = debutLigne + caret.X;
    // With a blank just before the caret, the caret is at a word's start, and a search to the left
    // would find the previous word. One step to the right puts the search inside the word.
    if (ligneExiste && caret.X >= 1 && caret.X <= static_cast<int32_t>(ligne.size()) &&
        plateforme::EstBlanc(ligne[static_cast<size_t>(caret.X - 1)]))
        ++p;
    // In "un chat noir" on a first line, with the caret at 3, p becomes 4. The searches give 3 and
    // 8, the start of the next word, so the piece is "chat " and trimming its blank brings AFin
    // back to 7.
    ADebut = static_cast<int32_t>(c.Perform(EM_FINDWORDBREAK, WB_MOVEWORDLEFT, p));
    AFin = static_cast<int32_t>(c.Perform(EM_FINDWORDBREAK, WB_MOVEWORDRIGHT, p));
    if (AFin - ADebut <= 0) return false;

    // The word as the caret's line holds it; nothing of it outside the line.
    const int32_t depart = std::clamp(ADebut - debutLigne, 0, static_cast<int32_t>(ligne.size()));
    String mot = ligne.substr(static_cast<size_t>(depart), static_cast<size_t>(AFin - ADebut));
    size_t gauche = 0;
    while (gauche < mot.size() && HorsDuMot(mot[gauche]))
        ++gauche;
    size_t droite = mot.size();
    while (droite > gauche && HorsDuMot(mot[droite - 1]))
        --droite;
    // The bounds shrink by exactly what was trimmed, so that AFin - ADebut stays the length of
    // AMot and can be compared with the length of a recorded error.
    ADebut += static_cast<int32_t>(gauche);
    AFin -= static_cast<int32_t>(mot.size() - droite);
    if (droite - gauche < 2) return false; // one-letter words are never offered
    AMot = mot.substr(gauche, droite - gauche);
    return true;
}

// Expects FMotCourant, FDebutMot and FFinMot to be set. An error of the last check counts only
// when its start and length are exactly those of the word: one to delete offers the removal of the
// duplicate, another action offers the dictionary. Suggestions are asked for even when no recorded
// error matches.
void TMenusSpellRichEdit::PreparerMenuMot() {
    FItemAjouterMot->Visible = false;
    FItemEffacerDoublon->Visible = false;
    Ref<IKorvaSpellChecker> correcteur;
    if (!AvecCorrecteur(correcteur)) return;
    const uint32_t longueur = static_cast<uint32_t>(FFinMot - FDebutMot);
    for (const TSpellingErrorRec& e : FControle->Erreurs()) {
        if (e.Start != static_cast<uint32_t>(FDebutMot) || e.Length != longueur ||
            e.CorrectiveAction == CORRECTIVE_ACTION_NONE)
            continue;
        if (e.CorrectiveAction == CORRECTIVE_ACTION_DELETE)
            FItemEffacerDoublon->Visible = true;
        else
            FItemAjouterMot->Visible = true;
    }
    std::vector<String> suggestions;
    if (!correcteur->Suggerer(FMotCourant, suggestions)) return;
    const auto ajouter = [this](const String& ACaption, TNotifyEvent AOnClick) {
        // Added at the end, after the permanent entries, and tagged so that the next opening frees
        // them, the separator line included.
        FMenuEdition->AddMenuItem(ACaption, std::move(AOnClick))->Tag = cTagTemporaire;
    };
    ajouter(cLineCaption, {});
    for (const String& s : suggestions)
        ajouter(s, [this](TObject* ASender) { SuggestionClick(ASender); });
}

// --- actions ----------------------------------------------------------------------------------

void TMenusSpellRichEdit::AjouterMotCourant(TObject*) {
    Ref<IKorvaSpellChecker> correcteur;
    if (!AvecCorrecteur(correcteur)) return;
    correcteur->AjouterMot(FMotCourant);
    FControle->DemanderVerification();
}

void TMenusSpellRichEdit::EffacerDoublon(TObject*) {
    // -1 means that the menu opened without a word; replacing the selection would then hit
    // unrelated text.
    if (FDebutMot < 0 || FFinMot < 0) return;
    FControle->SetSelStart(FDebutMot);
    FControle->SetSelLength(FFinMot - FDebutMot);
    FControle->SetSelText(String());
}

void TMenusSpellRichEdit::SuggestionClick(TObject* ASender) {
    auto* item = dynamic_cast<TMenuItem*>(ASender);
    if (!item || FDebutMot < 0 || FFinMot < 0) return;
    // The caption as given: the automatic hot keys never touch the item itself.
    FControle->SetSelStart(FDebutMot);
    // The range kept at the opening is selected again and replaced, and the caret goes after the
    // new word: "chats" put at 3 leaves it at 3 + 5 = 8.
    FControle->SetSelLength(FFinMot - FDebutMot);
    FControle->SetSelText(item->Caption);
    FControle->SetSelStart(FDebutMot + static_cast<int32_t>(item->Caption.size()));
}

void TMenusSpellRichEdit::AfficherCorrecteurAvance(TObject*) {
    OuvrirCorrecteurAvance();
}

void TMenusSpellRichEdit::OuvrirCorrecteurAvance() {
    TKtSpellRichEdit& c = *FControle;
    const TPoint origine = OrigineFenetre();
    // A rectangle of the control's own size, just to its right: a 300 by 80 control at 100, 50
    // gives one from 400 to 700 at the same height.
    const TRect ancre = Bounds(origine.X + c.Width(), origine.Y, c.Width(), c.Height());
    Ref<IInstanciateursServicesComposants> services =
        I_InstanciateursServicesComposants::InstanciateursServicesComposants();
    if (!services) return;
    Ref<IInstanciateurSpellRichEditDialog> dialogue =
        services->GetInstanciateurSpellRichEditDialog();
    if (!dialogue) return;

    // No end of edit while the dialog edits the text.
    struct TGardeFinEdition {
        TKtSpellRichEdit& Controle;
        TNotifyEvent Sauve;
        ~TGardeFinEdition() { Controle.OnEndEdit = std::move(Sauve); }
    } garde{c, std::move(c.OnEndEdit)};
    // A moved-from event may still hold its handler, so it is emptied explicitly.
    c.OnEndEdit = nullptr;

    String resultat;
    // The text is replaced only when the dialog returns True. The guard is still in force at that
    // moment: OnEndEdit comes back after the new text is set.
    if (dialogue->Executer(&c, c.MaxLength(), ancre, 0, 2, c.Text(), resultat, c.OnCountChar, {},
                           {}, true))
        c.SetText(resultat); // a user change: OnChange, the modification state and a check
}

// --- settings -------------------------------------------------------------------------------

void TMenusSpellRichEdit::OuvrirParametresLangues() {
    // Refused on this platform (only http, https and mailto are opened).
    OuvrirUrl(cParametresLangues);
    // Checks at once, where the other actions ask for the delayed check.
    FControle->VerifierOrthographe();
}

void TMenusSpellRichEdit::EditerDictionnairesPerso() {
    TCustomForm* reference = TrouverFormeReference(nullptr);
    auto* fiche = Creer<TFormEditCustomDicts>(reference);
    try {
        fiche->ShowModal();
    } catch (...) {
        // The form is freed on both paths; after an exception no check is asked for, and the
        // exception goes on to the caller.
        fiche->Free();
        throw;
    }
    fiche->Free();
    FControle->DemanderVerification();
}

// The window's top left corner on the screen, frame and bands included: the client origin less the
// insets. A client area at 104, 70 with insets of 1 and 17 gives 103, 53.
TPoint TMenusSpellRichEdit::OrigineFenetre() const {
    const TRect encart = FControle->Encart();
    return FControle->ClientOrigin() - TPoint{encart.Left, encart.Top};
}
