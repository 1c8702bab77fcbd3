#include "CommunProduits/Affichage/dialogs/KtSpellRichEditMenus.h"

#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"

KT_DEFINIR_CLASSE(TMenusSpellRichEdit, TObject)

TMenusSpellRichEdit::TMenusSpellRichEdit(TKtSpellRichEdit* AControle)
    : FControle(AControle), FMenuEdition(std::make_unique<TKtPopupMenu>(nullptr)),
      FMenuDictionnaires(std::make_unique<TKtPopupMenu>(nullptr)) {}

TMenusSpellRichEdit::~TMenusSpellRichEdit() = default;

bool TMenusSpellRichEdit::OuvrirMenuContextuel(TMessage& AMessage) {
    (void)AMessage;
    return false;
}

void TMenusSpellRichEdit::ConstruireMenuDictionnaires() {}
void TMenusSpellRichEdit::MettreAJourBoutonCorrecteur() {}
void TMenusSpellRichEdit::BoutonCorrecteurClick(TObject* ASender) {
    (void)ASender;
}
void TMenusSpellRichEdit::RepartirMenuDictionnaires() {}
void TMenusSpellRichEdit::MettreAJourMenuEdition() {}

bool TMenusSpellRichEdit::MotAuCurseur(int32_t& ADebut, int32_t& AFin, String& AMot) const {
    ADebut = -1;
    AFin = -1;
    AMot.clear();
    return false;
}

void TMenusSpellRichEdit::OuvrirParametresLangues() {}
void TMenusSpellRichEdit::EditerDictionnairesPerso() {}
void TMenusSpellRichEdit::OuvrirCorrecteurAvance() {}
