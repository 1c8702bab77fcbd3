/*
 * Lets the user search a popup menu by typing, then clicks the entry chosen. ChercherDansMenu
 * closes the menu, builds a small form with a search edit and a close button, fills the edit with
 * the entries ParcourirMenu finds, and shows the form modally. Each candidate carries its menu
 * item as the attached object, which Choisir takes back from the edit to click. The form must be
 * prepared in order: padding first, then the edit, which sets the client size, then the button,
 * which is placed from both.
 */
#include "CommunProduits/Affichage/dialogs/InstanciateurSearchPopupMenuItem.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtForwardEvent.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"

#include <memory>

KT_CHAINE_RESSOURCE(RS_FindMenuItem, u"Chercher dans ce menu");
KT_CHAINE_RESSOURCE(RS_Validate, u"Validez avec la touche \"Entrée\"");

KT_DEFINIR_CLASSE(TInstanciateurSearchPopupMenuItem, TObjetInterfacable,
                  IInstanciateurSearchPopupMenuItem)

namespace {

constexpr int32_t cMarges = 6;
// Side in pixels at 96 PPI, scaled to the form's own PPI in CreerBoutonFermer.
constexpr int32_t cCoteBoutonFermer96 = 14;
constexpr int32_t cLargeurEnHauteursEdit = 20;

// The window and its edit, shared by the window's two handlers.
struct TEtatRecherche {
    TKtSkinForm* Fiche = nullptr;
    TKtSmartSearch* Edit = nullptr;
};

// Removes one "&" at most: "&Ouvrir" becomes "Ouvrir" and "A && B" becomes "A & B". A caption
// without any comes back unchanged.
String SansPremiereEsperluette(String ACaption) {
    const size_t p = ACaption.find(u'&');
    if (p != String::npos) ACaption.erase(p, 1);
    return ACaption;
}

void Choisir(const TEtatRecherche& AEtat) {
    // Hidden before the click, so that whatever the entry opens does not appear along with the
    // search window.
    AEtat.Fiche->MasquerEnFondu();
    auto* item = dynamic_cast<TMenuItem*>(AEtat.Edit->SelectedObject());
    if (item) item->Click();
    // Set after the click: the modal loop ends only once the entry's handler has returned. A
    // selection without a menu item clicks nothing and ends as a cancel.
    AEtat.Fiche->SetModalResult(item ? mrOk : mrCancel);
}

void PreparerFiche(TKtSkinForm& AFiche, const TPoint& APoint) {
    AFiche.SetSansBordure(true);
    // Lifts any minimum height, which could otherwise keep the form taller than the two rows
    // CreerEdit asks for.
    AFiche.Constraints()->SetMinHeight(0);
    AFiche.SetEncadre(true);
    AFiche.SetTabStop(false);
    AFiche.DemanderPosition(APoint);
    AFiche.SetShowCaption(RS_FindMenuItem.Texte());
    AFiche.SetShowCaptionHAlign(taLeftJustify);
    AFiche.SetShowCaptionVAlign(taAlignTop);
    AFiche.SetShowCaptionFormat(pcfMainInformation);
    TPadding* marges = AFiche.Padding();
    marges->SetLeft(cMarges);
    marges->SetTop(cMarges);
    marges->SetRight(cMarges);
    marges->SetBottom(cMarges);
}

TKtSmartSearch* CreerEdit(TKtSkinForm& AFiche) {
    auto* panneau = Creer<TKtSkinPanel>(&AFiche);
    panneau->SetParent(&AFiche);
    auto* edit = Creer<TKtSmartSearch>(&AFiche);
    edit->SetParent(panneau);
    edit->SetAlign(alClient);
    edit->FillDropDown = true;
    edit->MaxResults = 10;
    edit->MinSearchLength = 1;
    edit->SetTexteIndicatif(RS_Validate.Texte());
    edit->SetAlwaysShowButton(false);
    // The panel takes its height from the edit here because the edit, aligned to fill it, follows
    // the panel's size from then on.
    panneau->SetHeight(edit->Height());
    panneau->SetAlign(alBottom);
    const int32_t h = edit->Height();
    // The form is measured in edit heights so that it follows the font and scaling. With an edit
    // of 24 and margins of 6 it is 480 wide and 2 * 24 + 6 + 6 = 60 high: one row for the caption
    // at the top, one for the edit at the bottom.
    AFiche.SetClientWidth(cLargeurEnHauteursEdit * h);
    AFiche.SetClientHeight(2 * h + AFiche.Padding()->Top() + AFiche.Padding()->Bottom());
    return edit;
}

void CreerBoutonFermer(TKtSkinForm& AFiche) {
    auto* bouton = Creer<TKtFlatBoutonImage>(&AFiche);
    bouton->SetParent(&AFiche);
    bouton->SetDrawButtonFace(false);
    TypeInfoChar glyphe;
    glyphe.CreateBasic(C_icon_fermeture_widget, clNone, efsNormal, rNormal);
    bouton->SetInfoChar(glyphe);
    const int32_t cote = KtControlsUtils::MulDiv96(cCoteBoutonFermer96, AFiche.CurrentPPI());
    bouton->BringToFront();
    // Places the button in the top right corner, inside the padding. ClientWidth must already be
    // final, so CreerEdit has to run first.
    bouton->SetBounds(AFiche.ClientWidth() - cote - AFiche.Padding()->Left(),
                      AFiche.Padding()->Top(), cote, cote);
    // The handler runs long after this function returns, so it captures a pointer to the form by
    // value.
    TKtSkinForm* fiche = &AFiche;
    bouton->OnClick = KtForwardEvent::CreerNotifyEvent(
        &AFiche, [fiche](TObject*) { fiche->SetModalResult(mrCancel); });
}

} // namespace

TInstanciateurSearchPopupMenuItem::TInstanciateurSearchPopupMenuItem() : TObjetInterfacable(true) {}

bool TInstanciateurSearchPopupMenuItem::ChercherDansMenu(TKtPopupMenu* AMenu) {
    if (!AMenu) return false;
    // A menu still tracked is closed as a menu: an Escape key made up to close it would go
    // to whichever window holds the keyboard, another one maybe.
    EndMenu();
    // The main form owns the window when there is one; otherwise the application object does,
    // which may itself be null. The unique_ptr below frees the window on return in either case.
    TComponent* proprietaire = Application && Application->MainForm()
                                   ? static_cast<TComponent*>(Application->MainForm())
                                   : Application;
    std::unique_ptr<TKtSkinForm> fiche(
        Creer<TKtSkinForm>(proprietaire, String(), KtSkinForm::GenreSkinDefaut));
    PreparerFiche(*fiche, AMenu->PopupPoint());
    // Shared because the selection handler keeps its own copy. It holds plain pointers to the form
    // and edit, so it does not keep either alive.
    auto etat = std::make_shared<TEtatRecherche>();
    etat->Fiche = fiche.get();
    etat->Edit = CreerEdit(*fiche);
    etat->Edit->OnItemSelected =
        KtForwardEvent::CreerNotifyEvent(fiche.get(), [etat](TObject*) { Choisir(*etat); });
    CreerBoutonFermer(*fiche);
    TStrings* candidats = etat->Edit->GetItems();
    // The prefix starts empty, so top-level entries are listed by their caption alone. The list
    // holds pointers to the menu's own items, which must therefore outlive the modal loop.
    InstanciateurSearchPopupMenuItem::ParcourirMenu(
        AMenu->Items(), String(), [candidats](const String& AChemin, TMenuItem* AItem) {
            candidats->AddObject(AChemin, AItem);
        });
    etat->Edit->SetTabOrder(0);
    etat->Edit->SetTabStop(true);
    // The first tab stop, named: the keys go to the edit as soon as the window shows.
    fiche->SetActiveControl(etat->Edit);
    // True comes from Choisir after a click; the close button ends the loop with mrCancel and
    // gives false.
    return fiche->ShowModal() == mrOk;
}

void InstanciateurSearchPopupMenuItem::ParcourirMenu(const TMenuItem* ARoot, const String& APrefixe,
                                                     const TAjoutCandidat& AAjout) {
    if (!ARoot) return;
    for (int32_t i = 0; i < ARoot->Count(); ++i) {
        TMenuItem* item = ARoot->Items(i);
        // Tested before going down, so a hidden or disabled submenu takes all its entries out of
        // the search with it.
        if (!item->Visible || !item->Enabled || item->IsLine()) continue;
        const String caption = SansPremiereEsperluette(item->Caption);
        // The path grows by one caption at each level: prefix "Fichier" and caption "Exporter"
        // give "Fichier > Exporter", which becomes the prefix for that item's own entries.
        const String chemin = APrefixe.empty() ? caption : APrefixe + u" > " + caption;
        // An item with sub-items is only passed through, never offered itself, even if it has an
        // OnClick. A leaf without OnClick is left out too, since choosing it would do nothing.
        if (item->Count() > 0)
            ParcourirMenu(item, chemin, AAjout);
        else if (item->Tag != TKtPopupMenu::cMarqueRecherche && item->OnClick)
            AAjout(chemin, item);
    }
}
