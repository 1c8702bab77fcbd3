#pragma once
// The two menus of the spell-checking rich edit: its context menu (editing commands, and for
// the word under the mouse its suggestions, "add to dictionary" or "delete the repeated
// word", and the way into the correction dialog) and the dictionaries menu of its cog button
// (the language checked with, the custom dictionaries, the system's language settings).
// Owned by the control, which hands it its context-menu message and its cog button's click.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/Persistant.h"

#include <cstdint>
#include <memory>

class TKtSpellRichEdit;
class TKtPopupMenu;
class TMenuItem;
struct TMessage;

class TMenusSpellRichEdit : public TObject {
    KT_CLASSE(TMenusSpellRichEdit, TObject)
public:
    // Tags of the context menu's items: permanent ones, and those added for one opening.
    static constexpr intptr_t cTagPermanent = 1;
    static constexpr intptr_t cTagTemporaire = 0;

    // Builds the context menu's permanent items; the dictionaries menu stays empty until
    // ConstruireMenuDictionnaires.
    explicit TMenusSpellRichEdit(TKtSpellRichEdit* AControle);
    ~TMenusSpellRichEdit() override;
    TMenusSpellRichEdit(const TMenusSpellRichEdit&) = delete;
    TMenusSpellRichEdit& operator=(const TMenusSpellRichEdit&) = delete;

    TKtPopupMenu* MenuEdition() const { return FMenuEdition.get(); }
    TKtPopupMenu* MenuDictionnaires() const { return FMenuDictionnaires.get(); }

    // WM_CONTEXTMENU, the tip already hidden by the control. False when the message is left
    // to the rich edit's default handling (built-in proofing, read-only or disabled).
    bool OuvrirMenuContextuel(TMessage& AMessage);

    // The dictionaries menu rebuilt from the checker's languages (nothing without a usable
    // checker or window).
    void ConstruireMenuDictionnaires();
    // The cog button's visibility, and that of "Paramètres de Saisie".
    void MettreAJourBoutonCorrecteur();
    // Click on the cog button.
    void BoutonCorrecteurClick(TObject* ASender);
    // The dictionaries' items where they can be reached: the cog's menu, or the context
    // menu's sub-menu when the counter band is hidden. Before each opening of either menu.
    void RepartirMenuDictionnaires();
    // Enabled states of the editing commands.
    void MettreAJourMenuEdition();

    // The word at the caret, stripped of separators, punctuation and blanks at both ends;
    // False for no word or a one-letter one.
    bool MotAuCurseur(int32_t& ADebut, int32_t& AFin, String& AMot) const;

    // The system's language settings, then a check at once.
    void OuvrirParametresLangues();
    // The custom-dictionaries dialog, modal, then a check.
    void EditerDictionnairesPerso();
    // The correction dialog beside the control.
    void OuvrirCorrecteurAvance();

    // The word of the last opening of the context menu ("" and -1, -1 for none).
    const String& MotCourant() const { return FMotCourant; }
    int32_t DebutMot() const { return FDebutMot; }
    int32_t FinMot() const { return FFinMot; }

    // Items of the context menu, for the control and the tests.
    TMenuItem* ItemAjouterMot() const { return FItemAjouterMot; }
    TMenuItem* ItemEffacerDoublon() const { return FItemEffacerDoublon; }
    TMenuItem* ItemParametresDictionnaires() const { return FItemParametresDictionnaires; }
    TMenuItem* ItemAnnuler() const { return FItemAnnuler; }
    TMenuItem* ItemCouper() const { return FItemCouper; }
    TMenuItem* ItemCopier() const { return FItemCopier; }
    TMenuItem* ItemColler() const { return FItemColler; }
    TMenuItem* ItemSupprimer() const { return FItemSupprimer; }
    TMenuItem* ItemSelectionnerTout() const { return FItemSelectionnerTout; }
    TMenuItem* ItemCorrecteurAvance() const { return FItemCorrecteurAvance; }
    // Items of the dictionaries menu (null until built; "Dictionnaire actif" null without
    // languages).
    TMenuItem* ItemParametresSaisie() const { return FItemParametresSaisie; }
    TMenuItem* ItemDictionnaireActif() const { return FItemDictionnaireActif; }

private:
    void CreerMenuEdition();
    void ViderMenuDictionnaires();
    TMenuItem* AjouterItemGlyphe(const String& ACaption, Char AGlyphe, TNotifyEvent AOnClick);
    // The word at the caret: its items, and its suggestions at the bottom.
    void PreparerMenuMot();
    // The caret from the message's point (screen coordinates; negative: from the keyboard).
    void PlacerCurseur(const TPoint& APoint);
    // No blank or separator before the selection's last character.
    bool SelectionEstUnMot();
    // The screen point of the control's top-left corner, non-client area included.
    TPoint OrigineFenetre() const;
    void AjouterMotCourant(TObject* ASender);
    void EffacerDoublon(TObject* ASender);
    void SuggestionClick(TObject* ASender);
    void LangueClick(TObject* ASender);
    void AfficherCorrecteurAvance(TObject* ASender);

    TKtSpellRichEdit* FControle; // the owner
    std::unique_ptr<TKtPopupMenu> FMenuEdition;
    std::unique_ptr<TKtPopupMenu> FMenuDictionnaires;

    // Items, owned by their menus.
    TMenuItem* FItemAjouterMot = nullptr;
    TMenuItem* FItemEffacerDoublon = nullptr;
    TMenuItem* FItemParametresDictionnaires = nullptr;
    TMenuItem* FItemAnnuler = nullptr;
    TMenuItem* FItemCouper = nullptr;
    TMenuItem* FItemCopier = nullptr;
    TMenuItem* FItemColler = nullptr;
    TMenuItem* FItemSupprimer = nullptr;
    TMenuItem* FItemSelectionnerTout = nullptr;
    TMenuItem* FItemCorrecteurAvance = nullptr;
    TMenuItem* FItemParametresSaisie = nullptr;
    TMenuItem* FItemDictionnaireActif = nullptr;

    String FMotCourant;
    int32_t FDebutMot = -1;
    int32_t FFinMot = -1;
};
