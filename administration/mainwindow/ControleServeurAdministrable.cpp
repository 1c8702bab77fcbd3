/*
 * Draws a vertical bar of clickable tiles, one per administered server plus an optional tile for
 * an extra entity, and keeps one of them selected. The bar owns the tiles, subscribes to the
 * server manager for additions, removals and changes of the active entity, and each server tile
 * subscribes to its own server to refresh its texts and state picture. Layout goes in two stages:
 * a tile computes its height from the bar's width, then the bar sorts and stacks the tiles, with
 * two arrows when they don't fit. Initialiser has to run before the bar lays anything out, and
 * clicks come back to the bar through SelectionnerTuile.
 */
#include "administration/mainwindow/ControleServeurAdministrable.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/UtilAffichageListeActions.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/text/Comparaisons_TypesCommuns.h"
#include "foundation/tracing/EventLogger.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_ModifierLibelles, u"Modifier les libellés ...");
KT_CHAINE_RESSOURCE(RS_SupprimerServeur, u"Supprimer");

KT_DEFINIR_CLASSE(TCustomControleServeurAdministrable, TCustomControl)
KT_DEFINIR_CLASSE(TControleInstanciateurServeur, TCustomControleServeurAdministrable)
KT_DEFINIR_CLASSE(TControleServeurAdministrable, TCustomControleServeurAdministrable, IInterface,
                  IAbonneGestionServeurAdministre)
KT_DEFINIR_CLASSE(TBarreServeursAdministrables, TCustomControl, IInterface,
                  IAbonneGestionServeursAdministres)

namespace {

constexpr const Char* KImageFlecheHaut = u"ConsoleFlecheHautPlanning";
constexpr const Char* KImageFlecheBas = u"ConsoleFlecheBasPlanning";
// The size given to both arrows at creation; the bar's layout takes the height off the room left
// for tiles.
constexpr int32_t KLargeurFleche = 32;
constexpr int32_t KHauteurFleche = 20;

// The registered image cache's picture; null when no cache is registered (a bar without
// pictures rather than none at all).
TGraphic* ImageDuCacheSiPossible(const String& ANom) {
    // An entity without an icon name gets no picture, and the cache isn't asked.
    if (ANom.empty()) return nullptr;
    try {
        return I_GestionCacheImages::ImageDuCache(ANom);
    } catch (const EExtensionNonSupportee_GraveNePasIgnorer&) {
        return nullptr;
    }
}

// Bold text is wider than plain text, so the methods that switch this state lay the tile out again
// afterwards.
void AppliquerPolice(TKtLabel* ALabel, bool AChaud) {
    TFont* police = ALabel->Font();
    police->SetColor(AChaud ? clBlack : clWhite);
    police->SetStyle(AChaud ? TFontStyles{fsBold} : TFontStyles{});
}

// The caption's height for AWidth: one line when it does not wrap.
int32_t HauteurLibelle(TKtLabel* ALabel, int32_t ALargeur) {
    // The width is kept at 1 or more because a very narrow bar can leave 0 for the caption; the
    // height is the part CalculerTaille fills in.
    TRect r{0, 0, std::max(1, ALargeur), 0};
    ALabel->CalculerTaille(r, std::max(1, ALargeur), true);
    return r.Height();
}

} // namespace

// --- tile ------------------------------------------------------------------------------------

TCustomControleServeurAdministrable::TCustomControleServeurAdministrable(
    TBarreServeursAdministrables* ABarre, TEntiteAdministrable* AEntite)
    : TCustomControl(nullptr), FBarre(ABarre), FEntite(AEntite) {
    // A new tile stays hidden until the bar's layout gives it a place.
    SetVisible(false);
    // With the parent's colour inherited, the background set by AppliquerApparence would not hold.
    SetParentColor(false);
    SetParentBackground(false);
    SetCursor(crHandPoint);
    SetShowHint(true);
    SetParentShowHint(false);

    FImageIcone = Creer<TImage>(this);
    FImageIcone->Margins()->SetTop(KMargeHautIcone);
    FImageIcone->SetTransparent(true);

    FLabelLibelle = Creer<TKtLabel>(this);
    FLabelLibelle->Margins()->SetBounds(KMargeGaucheLibelle, KMargeHautLibelle, 0, 0);
    // Disposer imposes this label's width and measures its height, whereas the state label below
    // sizes itself and Disposer reads the result.
    FLabelLibelle->SetAutoSize(false);
    FLabelLibelle->SetAlignment(taCenter);
    FLabelLibelle->SetEllipsisPosition(epEndEllipsis);

    FImageEtat = Creer<TImage>(this);
    FImageEtat->Margins()->SetBounds(KMargeEtat, KMargeEtat, 0, KMargeEtat);
    FImageEtat->SetTransparent(true);

    FLabelEtat = Creer<TKtLabel>(this);
    FLabelEtat->SetAlignment(taCenter);
    FLabelEtat->SetAutoSize(true);

    // A click on a picture or label goes to that child and not to the tile, so each child forwards
    // its own click; otherwise only the bare background would select.
    for (TControl* enfant :
         {static_cast<TControl*>(FImageIcone), static_cast<TControl*>(FLabelLibelle),
          static_cast<TControl*>(FImageEtat), static_cast<TControl*>(FLabelEtat)}) {
        enfant->SetParent(this);
        enfant->SetCursor(crHandPoint);
        enfant->OnClick = [this](TObject* ASender) { EnfantClique(ASender); };
    }
    // Gives the picture its default size, so that the tile has a usable height even if no icon
    // ever comes.
    AffecterIcone(nullptr);
    // The colours are set before the parent, so the tile already has them when it joins the bar.
    // Without a bar the tile keeps its own width and a black background.
    if (ABarre) {
        SetCouleurs(ABarre->JeuxCouleurs(), ABarre->CouleurSelection());
        SetParent(ABarre);
    }
    AppliquerApparence();
}

TCustomControleServeurAdministrable::~TCustomControleServeurAdministrable() = default;

String TCustomControleServeurAdministrable::Libelle() const {
    return FLabelLibelle->Caption();
}

void TCustomControleServeurAdministrable::SetCouleurs(const TJeuxCouleurs& AJeuxCouleurs,
                                                      TColor ACouleurSelection) {
    FJeuxCouleurs = AJeuxCouleurs;
    FCouleurSelection = ACouleurSelection;
    AppliquerApparence();
}

// Changes the picture's size but not its position: Disposer must follow to centre it and recompute
// the tile's height. A null or empty graphic leaves a blank of the default size.
void TCustomControleServeurAdministrable::AffecterIcone(TGraphic* AGraphic) {
    FImageIcone->Picture()->SetGraphic(AGraphic);
    if (AGraphic && !AGraphic->Empty())
        FImageIcone->SetBounds(FImageIcone->Left(), FImageIcone->Top(), AGraphic->Width(),
                               AGraphic->Height());
    else
        FImageIcone->SetBounds(FImageIcone->Left(), FImageIcone->Top(), KTailleIconeDefaut,
                               KTailleIconeDefaut);
}

void TCustomControleServeurAdministrable::SetSelectionne(bool AValeur) {
    // Done before the early return, so that a selected tile never stays marked as hovered; once
    // deselected it goes back to plain text until the mouse enters again.
    if (AValeur) FSurvole = false;
    if (FSelectionne == AValeur) return;
    FSelectionne = AValeur;
    AppliquerApparence();
    Disposer();
}

void TCustomControleServeurAdministrable::AppliquerApparence() {
    // Selected and hovered tiles share the same text style; only the selection changes the
    // background, a hovered tile keeping the bar's colour.
    const bool chaud = FSelectionne || FSurvole;
    AppliquerPolice(FLabelLibelle, chaud);
    AppliquerPolice(FLabelEtat, chaud);
    const TColor fond = FSelectionne ? FCouleurSelection : (FBarre ? FBarre->Color() : clBlack);
    SetColor(fond);
    Invalidate();
}

// Stacks icon, caption and optional state row from top to bottom over the bar's full width, then
// sets the tile's own height. The bar reads that height to place the next tiles, so this has to
// run after any change of icon, caption or state. The tile's position is left alone.
void TCustomControleServeurAdministrable::Disposer() {
    const int32_t largeur = FBarre ? FBarre->ClientWidth() : Width();
    TMargins* mIcone = FImageIcone->Margins();
    TMargins* mLibelle = FLabelLibelle->Margins();
    TMargins* mEtat = FImageEtat->Margins();

    // Centred: in a bar 200 wide, an icon 48 wide starts at (200 - 48) / 2 = 76.
    FImageIcone->SetBounds((largeur - FImageIcone->Width()) / 2, mIcone->Top(),
                           FImageIcone->Width(), FImageIcone->Height());
    const int32_t largeurLibelle = std::max(0, largeur - mLibelle->Left());
    const int32_t hauteurLibelle = HauteurLibelle(FLabelLibelle, largeurLibelle);
    FLabelLibelle->SetBounds(mLibelle->Left(),
                             FImageIcone->Top() + FImageIcone->Height() + mLibelle->Top(),
                             largeurLibelle, hauteurLibelle);

    int32_t hauteur =
        mIcone->Top() + FImageIcone->Height() + mEtat->Top() + FLabelLibelle->Height();
    if (FAvecEtat) {
        const int32_t haut = FLabelLibelle->Top() + FLabelLibelle->Height() + mEtat->Top();
        const bool avecImage = FImageEtat->Visible();
        // Picture and text are centred as one block, the left margin serving as the gap between
        // them. With a width of 200, a picture of 12, a margin of 4 and a text of 60, the block
        // starts at (200 - 16 - 60) / 2 = 62 and the text at 78. Without a picture the text is
        // centred alone.
        const int32_t largeurImage = avecImage ? FImageEtat->Width() + mEtat->Left() : 0;
        const int32_t gauche = (largeur - largeurImage - FLabelEtat->Width()) / 2;
        FImageEtat->SetBounds(gauche, haut, FImageEtat->Width(), FImageEtat->Height());
        FLabelEtat->SetBounds(gauche + largeurImage, haut, FLabelEtat->Width(),
                              FLabelEtat->Height());
        hauteur +=
            mEtat->Top() + std::max(FLabelEtat->Height(), FImageEtat->Height()) + mEtat->Bottom();
    }
    // A picture of zero width is how Actualiser marks a server without state image, so it stays
    // hidden even when the state row shows.
    FImageEtat->SetVisible(FAvecEtat && FImageEtat->Width() > 0);
    FLabelEtat->SetVisible(FAvecEtat);
    SetBounds(Left(), Top(), largeur, hauteur);
}

void TCustomControleServeurAdministrable::Paint() {
    TCanvas* canevas = Canvas();
    canevas->Brush()->SetColor(Color());
    canevas->Brush()->SetStyle(bsSolid);
    canevas->FillRect(ClientRect());
}

void TCustomControleServeurAdministrable::Click() {
    TCustomControl::Click();
    // The test keeps a click on the selected tile from announcing the same selection again.
    if (!FSelectionne && FBarre) FBarre->SelectionnerTuile(this, true);
}

void TCustomControleServeurAdministrable::EnfantClique(TObject*) {
    if (!FSelectionne && FBarre) FBarre->SelectionnerTuile(this, true);
}

void TCustomControleServeurAdministrable::EntreeSouris() {
    // A selected tile ignores the mouse, and a repeated enter does not trigger another layout.
    if (FSelectionne || FSurvole) return;
    FSurvole = true;
    AppliquerApparence();
    Disposer();
}

void TCustomControleServeurAdministrable::SortieSouris() {
    // Selection clears the hover flag, so leaving a tile that was just clicked changes nothing
    // here.
    if (FSelectionne || !FSurvole) return;
    FSurvole = false;
    AppliquerApparence();
    Disposer();
}

void TCustomControleServeurAdministrable::WndProc(TMessage& AMessage) {
    TCustomControl::WndProc(AMessage);
    // The tile's own enter and leave (a child's come with the child in LParam).
    if (AMessage.Msg == CM_MOUSEENTER && AMessage.LParam == 0)
        EntreeSouris();
    else if (AMessage.Msg == CM_MOUSELEAVE && AMessage.LParam == 0)
        SortieSouris();
}

// --- extra entity's tile -----------------------------------------------------------------------

TControleInstanciateurServeur::TControleInstanciateurServeur(TBarreServeursAdministrables* ABarre,
                                                             TEntiteAdministrable* AEntite)
    : TCustomControleServeurAdministrable(ABarre, AEntite) {
    // Without a state row, Disposer ends the tile at the caption.
    SetAvecEtat(false);
    SetShowHint(false);
    // A long name wraps over several lines instead of being cut with an ellipsis; the measured
    // caption height then makes the tile taller.
    LabelLibelle()->SetWordWrap(true);
    LabelLibelle()->SetEllipsisPosition(epNone);
    LabelLibelle()->SetHintAuto(false);
    if (AEntite) {
        AffecterIcone(ImageDuCacheSiPossible(AEntite->NomIcone()));
        LabelLibelle()->SetCaption(AEntite->Nom());
    }
    // Last, since the height depends on the icon and caption set above.
    Disposer();
}

// --- server's tile ------------------------------------------------------------------------------

TControleServeurAdministrable::TControleServeurAdministrable(
    TBarreServeursAdministrables* ABarre, TGestionServeurAdministreSignale* AServeur,
    bool AOcculterModificationLibelles)
    : TCustomControleServeurAdministrable(ABarre, AServeur), FServeur(AServeur),
      FOcculterModificationLibelles(AOcculterModificationLibelles) {
    FMenu = Creer<TPopupMenu>(this);
    FListeActions = Creer<TActionList>(this);
    // The list belongs to the bar and is only borrowed here; SetImagesBouclier points the tiles to
    // the new one when it changes.
    if (ABarre) FListeActions->Images = ABarre->ImagesBouclier();

    FActionModifierLibelles = Creer<TAction>(this);
    FActionModifierLibelles->SetCaption(RS_ModifierLibelles);
    // The update handlers are also called directly by ActualiserActions, just before the menu is
    // built.
    FActionModifierLibelles->OnUpdate = [this](TObject* S) { ActualiserActionModifierLibelles(S); };
    FActionModifierLibelles->OnExecute = [this](TObject* S) { ExecuterActionModifierLibelles(S); };
    FActionModifierLibelles->SetActionList(FListeActions);

    FActionSupprimer = Creer<TAction>(this);
    FActionSupprimer->SetCaption(RS_SupprimerServeur);
    FActionSupprimer->OnUpdate = [this](TObject* S) { ActualiserActionSupprimer(S); };
    FActionSupprimer->OnExecute = [this](TObject* S) { ExecuterActionSupprimer(S); };
    FActionSupprimer->SetActionList(FListeActions);

    SetPopupMenu(FMenu);
    if (FServeur) {
        AffecterIcone(ImageDuCacheSiPossible(FServeur->NomIcone()));
        // The result is kept so that the destructor unsubscribes only if the subscription was
        // accepted.
        FAbonne = FServeur->GetAbonnesGestionServeurAdministre()->Abonner(
            Ref<IAbonneGestionServeurAdministre>(this), false);
    }
    // Fills the texts and state picture but does not lay out: whoever creates the tile calls
    // Disposer next, as AjouterTuileServeur does.
    Actualiser();
}

TControleServeurAdministrable::~TControleServeurAdministrable() {
    // The server must not keep a subscriber that is being destroyed. It is used here, so it has to
    // be still alive when its tile goes.
    if (FAbonne && FServeur)
        FServeur->GetAbonnesGestionServeurAdministre()->Desabonner(
            Ref<IAbonneGestionServeurAdministre>(this));
    FAbonne = false;
}

// Copies the server's name, description and state into the controls. Sizes may change, so callers
// follow with Disposer on the tile or on the bar.
void TControleServeurAdministrable::Actualiser() {
    if (!FServeur) return;
    String indication = FServeur->Nom();
    // The hint is the name, then a blank line and the description; with no description it is the
    // name alone.
    if (!FServeur->Descriptif().empty()) indication += u"\r\n\r\n" + FServeur->Descriptif();
    SetHint(indication);
    LabelLibelle()->SetCaption(FServeur->Nom());

    String nomImage, texte;
    FServeur->GetDiodeEtat(nomImage, texte);
    TGraphic* image = nomImage.empty() ? nullptr : ImageDuCacheSiPossible(nomImage);
    if (image && !image->Empty()) {
        ImageEtat()->Picture()->SetGraphic(image);
        ImageEtat()->SetBounds(ImageEtat()->Left(), ImageEtat()->Top(), image->Width(),
                               image->Height());
        ImageEtat()->SetVisible(true);
    } else {
        ImageEtat()->Picture()->SetGraphic(nullptr);
        // The zero size matters as much as the hiding: Disposer shows the state picture again only
        // when its width is above 0.
        ImageEtat()->SetBounds(ImageEtat()->Left(), ImageEtat()->Top(), 0, 0);
        ImageEtat()->SetVisible(false);
    }
    LabelEtat()->SetCaption(texte);
}

void TControleServeurAdministrable::ActualiserActions() {
    ActualiserActionModifierLibelles(FActionModifierLibelles);
    ActualiserActionSupprimer(FActionSupprimer);
}

void TControleServeurAdministrable::ConstruireMenuContextuel() {
    // The actions are brought up to date first, so the entries are made from the server's present
    // state and not from that of the previous request.
    ActualiserActions();
    // Without this the entries of the previous request would pile up.
    FMenu->Items()->Clear();
    FMenu->Images = FListeActions->Images;
    TUtilAffichageListeActions::ConstruireMenu(FListeActions, FMenu->Items(), false);
}

void TControleServeurAdministrable::DoContextPopup(TPoint AMousePos, bool& AHandled) {
    // Rebuilt at each request; the control then shows it at the mouse.
    ConstruireMenuContextuel();
    TCustomControleServeurAdministrable::DoContextPopup(AMousePos, AHandled);
}

void TControleServeurAdministrable::ActualiserActionModifierLibelles(TObject*) {
    // The option given to the bar hides the entry altogether, while a disconnected server only
    // greys it.
    FActionModifierLibelles->SetVisible(!FOcculterModificationLibelles);
    FActionModifierLibelles->SetEnabled(FServeur && !FServeur->EstDeconnecte());
}

void TControleServeurAdministrable::ExecuterActionModifierLibelles(TObject*) {
    // Tested again because the server may have disconnected since the menu was shown.
    if (FServeur && !FServeur->EstDeconnecte()) FServeur->ModifierLibelles();
}

void TControleServeurAdministrable::ActualiserActionSupprimer(TObject*) {
    if (!FServeur) {
        FActionSupprimer->SetEnabled(false);
        return;
    }
    if (FServeur->EstLocal()) {
        // A local server can be removed only while disconnected; the others can be at any time.
        FActionSupprimer->SetEnabled(FServeur->EstDeconnecte());
        // The bar loads its shield image itself only for a user not found to be an administrator,
        // so otherwise the entry has no shield unless images were supplied through
        // SetImagesBouclier.
        const bool bouclier =
            Barre() && Barre()->ImagesBouclier() && FServeur->GetEtatServiceWindows() == 2;
        FActionSupprimer->SetImageIndex(bouclier ? Barre()->IndiceBouclier() : -1);
    } else {
        FActionSupprimer->SetEnabled(true);
        // Clears a shield index that an earlier update may have left.
        FActionSupprimer->SetImageIndex(-1);
    }
}

// Hands the removal over to the deferred processing manager and does nothing without one. The tile
// itself is not touched here: it goes when the bar receives SurSuppressionServeur.
void TControleServeurAdministrable::ExecuterActionSupprimer(TObject*) {
    TBarreServeursAdministrables* barre = Barre();
    if (!FServeur || !barre || !barre->GestionTraitementDiffere()) return;
    Ref<ITraitementDiffere> traitement(
        Creer<TTraitementDiffereSupprimerServeur>(barre->GestionServeurs(), FServeur, true));
    barre->GestionTraitementDiffere()->AjouterTraitement(traitement.Get(), true);
}

// Lays out the whole bar in every case, unlike the two notifications below, which do so only if
// the height or label changed.
void TControleServeurAdministrable::SurSignalement(IGestionServeurAdministre*) {
    Actualiser();
    if (Barre()) Barre()->Disposer();
}

void TControleServeurAdministrable::SurChangementEtat(IGestionServeurAdministre*) {
    ActualiserEtDisposer();
}

void TControleServeurAdministrable::SurModificationLibelles(IGestionServeurAdministre*) {
    ActualiserEtDisposer();
}

void TControleServeurAdministrable::ActualiserEtDisposer() {
    // Height and label are noted before Actualiser overwrites them, for the comparison at the end.
    const int32_t hauteur = Height();
    const String libelle = Libelle();
    Actualiser();
    Disposer();
    // A new height would overlap the next tile, a new label break the order: the bar again.
    if (Barre() && (Height() != hauteur || Libelle() != libelle)) Barre()->Disposer();
}

// --- comparer --------------------------------------------------------------------------------

int32_t
TComparateurControleServeurAdministrable::Comparer(const TCustomControleServeurAdministrable* A,
                                                   const TCustomControleServeurAdministrable* B) {
    Integer resultat = 0;
    // Case is ignored; two labels differing only in case give 0, and the stable sort in
    // TuilesTriees then leaves them in the order of the tile map.
    Comparaisons_TypesCommuns::ComparerChainesSansCasse(A->Libelle(), B->Libelle(), resultat);
    return resultat;
}

// --- bar -------------------------------------------------------------------------------------

TBarreServeursAdministrables::TBarreServeursAdministrables(TComponent* AOwner, TWinControl* AParent)
    : TCustomControl(AOwner) {
    SetParentColor(false);
    SetParentBackground(false);
    // Getting a parent may resize the bar before the arrows exist; Disposer does nothing until
    // Initialiser has set FPret.
    if (AParent) SetParent(AParent);
    for (TKtFlatBoutonImage** fleche : {&FFlecheHaut, &FFlecheBas}) {
        *fleche = Creer<TKtFlatBoutonImage>(this);
        (*fleche)->SetVisible(false);
        (*fleche)->SetAutosize(false);
        (*fleche)->SetButtonStates(bs1Etat);
        (*fleche)->SetBounds(0, 0, KLargeurFleche, KHauteurFleche);
        (*fleche)->SetDrawButtonFace(false);
        (*fleche)->SetImageRessource(fleche == &FFlecheHaut ? KImageFlecheHaut : KImageFlecheBas);
        (*fleche)->OnClick = [this](TObject* ASender) { FlecheCliquee(ASender); };
        (*fleche)->SetParent(this);
    }
    bool administrateur = true;
    try {
        administrateur = EstMembreGroupeAdministrateurs();
    } catch (const Exception&) {
        // A failed check counts as not being an administrator, so the shield is shown rather than
        // left out.
        administrateur = false;
    }
    if (!administrateur) {
        TBitmap bouclier;
        if (ChargerIconeBouclier(bouclier)) {
            TObjetPossede<TImageList> liste(
                Creer<TImageList>(nullptr, bouclier.Width(), bouclier.Height()));
            // Black pixels of the bitmap become transparent. On failure the index is negative and
            // the list is dropped, leaving the bar without shield.
            FIndiceBouclier = liste->AddMasked(&bouclier, clBlack);
            if (FIndiceBouclier >= 0) FImagesBouclier = std::move(liste);
        }
    }
}

TBarreServeursAdministrables::~TBarreServeursAdministrables() {
    // Unsubscribing comes first, so no notification reaches a bar whose tiles are going.
    if (FAbonne && FGestionServeurs)
        FGestionServeurs->GetInvocateurAbonnes()->Desabonner(
            Ref<IAbonneGestionServeursAdministres>(this));
    FAbonne = false;
    FTuileSupplementaire.reset();
    // The tiles go before the shield images, because their action lists point to that list.
    FTuiles.clear();
    FImagesBouclier.reset();
}

void TBarreServeursAdministrables::SetImagesBouclier(TObjetPossede<TImageList> AImages,
                                                     int32_t AIndice) {
    // This destroys the former list, so the action lists of the tiles have to be redirected at
    // once by the loop below. Giving no images also resets the index to -1.
    FImagesBouclier = std::move(AImages);
    FIndiceBouclier = FImagesBouclier ? AIndice : -1;
    for (auto& [nom, tuile] : FTuiles)
        tuile->ListeActions()->Images = FImagesBouclier.get();
}

void TBarreServeursAdministrables::Initialiser(const TJeuxCouleurs& AJeuxCouleurs,
                                               TColor ACouleurSelection,
                                               IGestionServeursAdministres* AGestionServeurs,
                                               IGestionTraitementDiffere* AGestionTraitementDiffere,
                                               bool AOcculterModificationLibelles,
                                               int32_t ADecalageHaut) {
    // Only the first call counts; later ones, even with other arguments, are ignored.
    if (FInitialise) return;
    FInitialise = true;
    FJeuxCouleurs = AJeuxCouleurs;
    FCouleurSelection = ACouleurSelection;
    FGestionServeurs = AGestionServeurs;
    FGestionTraitementDiffere = AGestionTraitementDiffere;
    FOcculterModificationLibelles = AOcculterModificationLibelles;
    FDecalageHaut = ADecalageHaut;
    // The set's medium shade: the white texts of the tiles and the black ones of the hot
    // tile both read on it.
    SetColor(FJeuxCouleurs.CouleurMoyen);

    TServeursAdministres serveurs;
    if (FGestionServeurs) serveurs = FGestionServeurs->GetServeurs();
    TEntiteAdministrable* supplementaire =
        FGestionServeurs ? FGestionServeurs->GetEntiteListeServeursADistance() : nullptr;
    if (supplementaire) {
        FTuileSupplementaire.reset(Creer<TControleInstanciateurServeur>(this, supplementaire));
        // With no server to show, the extra entity is selected and announced at once. The bar has
        // not subscribed yet, so it does not hear its own announcement.
        if (serveurs.empty()) SelectionnerTuile(FTuileSupplementaire.get(), true);
    }
    if (FGestionServeurs)
        FAbonne = FGestionServeurs->GetInvocateurAbonnes()->Abonner(
            Ref<IAbonneGestionServeursAdministres>(this), false);
    // No tile is selected while they are being added; the layout at the end picks the first one in
    // label order if nothing is selected.
    for (const Ref<TGestionServeurAdministreSignale>& serveur : serveurs)
        AjouterTuileServeur(serveur.Get(), false);
    // Laid out once every tile is there: a tile told of its server meanwhile waits.
    FPret = true;
    Disposer();
}

TControleServeurAdministrable*
TBarreServeursAdministrables::AjouterTuileServeur(TGestionServeurAdministreSignale* AServeur,
                                                  bool ASelectionner) {
    if (!AServeur) return nullptr;
    TObjetPossede<TControleServeurAdministrable> tuile(
        Creer<TControleServeurAdministrable>(this, AServeur, FOcculterModificationLibelles));
    TControleServeurAdministrable* resultat = tuile.get();
    // Gives the tile its height; its place and visibility come from the bar's own layout, which
    // the caller has to run.
    resultat->Disposer();
    // A second entity under a key already shown replaces the former tile.
    FTuiles[AServeur->Identifiant()] = std::move(tuile);
    if (ASelectionner) SelectionnerTuile(resultat, true);
    return resultat;
}

void TBarreServeursAdministrables::ActualiserServeur(const String& ANomServeur) {
    if (TControleServeurAdministrable* tuile = TuileServeur(ANomServeur))
        tuile->ActualiserEtDisposer();
}

// Sets the selection flag on one tile and clears it on the others; a null tile clears them all.
// With AAnnoncer the subscribers get the entity before and the entity after. The bar is one of
// them, but finds its tile already selected and stops there.
void TBarreServeursAdministrables::SelectionnerTuile(TCustomControleServeurAdministrable* ATuile,
                                                     bool AAnnoncer) {
    // Read before the flags change, otherwise the former entity would be lost.
    TEntiteAdministrable* ancienne = EntiteSelectionnee();
    // The selected server leaving: it is still alive while its removal is told.
    if (!ancienne) ancienne = FEntiteQuittee;
    if (FTuileSupplementaire)
        FTuileSupplementaire->SetSelectionne(FTuileSupplementaire.get() == ATuile);
    for (auto& [nom, tuile] : FTuiles)
        tuile->SetSelectionne(tuile.get() == ATuile);
    TEntiteAdministrable* nouvelle = EntiteSelectionnee();
    if (AAnnoncer && FGestionServeurs)
        FGestionServeurs->GetInvocateurAbonnes()->Invocateur()->SurChangementServeurActif(
            ancienne, nouvelle, true);
}

TCustomControleServeurAdministrable* TBarreServeursAdministrables::TuileSelectionnee() const {
    if (FTuileSupplementaire && FTuileSupplementaire->Selectionne())
        return FTuileSupplementaire.get();
    for (const auto& [nom, tuile] : FTuiles)
        if (tuile->Selectionne()) return tuile.get();
    return nullptr;
}

TEntiteAdministrable* TBarreServeursAdministrables::EntiteSelectionnee() const {
    TCustomControleServeurAdministrable* tuile = TuileSelectionnee();
    return tuile ? tuile->Entite() : nullptr;
}

TControleServeurAdministrable*
TBarreServeursAdministrables::TuileServeur(const String& ANomServeur) const {
    auto it = FTuiles.find(ANomServeur);
    return it == FTuiles.end() ? nullptr : it->second.get();
}

std::vector<TControleServeurAdministrable*> TBarreServeursAdministrables::TuilesTriees() const {
    std::vector<TControleServeurAdministrable*> tuiles;
    tuiles.reserve(FTuiles.size());
    for (const auto& [nom, tuile] : FTuiles)
        tuiles.push_back(tuile.get());
    std::stable_sort(tuiles.begin(), tuiles.end(), TComparateurControleServeurAdministrable());
    return tuiles;
}

// Places the extra tile, then the server tiles in label order. If they don't all fit, FDefilement
// tells how many are skipped at the top, and an arrow goes above and below those shown. It ends by
// making sure something is selected.
void TBarreServeursAdministrables::Disposer() {
    // The second flag stops re-entry: a resize or a subscriber reacting to the selection below may
    // ask for a layout while this one is running.
    if (!FPret || FEnDisposition) return;
    FEnDisposition = true;
    try {
        const int32_t largeur = ClientWidth();
        const int32_t hauteurBarre = ClientHeight();
        int32_t debut;
        if (FTuileSupplementaire) {
            FTuileSupplementaire->SetBounds(0, FDecalageHaut, largeur,
                                            FTuileSupplementaire->Height());
            FTuileSupplementaire->Disposer();
            FTuileSupplementaire->SetVisible(true);
            debut = FTuileSupplementaire->Top() + FTuileSupplementaire->Height() + KEcartTuiles;
        } else {
            // Without an extra tile the servers start a fifth of the way down: at 100 in a bar 500
            // high.
            debut = hauteurBarre / 5;
        }

        const std::vector<TControleServeurAdministrable*> tuiles = TuilesTriees();
        int32_t besoin = KEcartTuiles;
        for (TControleServeurAdministrable* tuile : tuiles) {
            // Each tile is measured again first, since its height depends on the bar's present
            // width.
            tuile->Disposer();
            besoin += tuile->Height();
        }

        // With a bar of 500, a start at 100 and three tiles of 150, at least 450 is needed for 400
        // available, so the arrows appear.
        const bool toutTient = besoin <= hauteurBarre - debut;
        if (!toutTient) {
            FFlecheHaut->SetBounds((largeur - FFlecheHaut->Width()) / 2, debut,
                                   FFlecheHaut->Width(), FFlecheHaut->Height());
            FFlecheHaut->SetVisible(true);
            debut += FFlecheHaut->Height();
            FFlecheBas->SetLeft((largeur - FFlecheBas->Width()) / 2);
            // A provisional place, used if no tile fits; otherwise the arrow moves down below each
            // tile placed.
            FFlecheBas->SetTop(debut);
            FFlecheBas->SetVisible(true);
        } else {
            // Scrolling is cancelled once there is room for everything, or the first tiles would
            // stay hidden with no arrow to bring them back.
            FDefilement = 0;
            FFlecheHaut->SetVisible(false);
            FFlecheBas->SetVisible(false);
        }
        // Never past the last tile.
        FDefilement =
            std::clamp(FDefilement, 0, std::max(0, static_cast<int32_t>(tuiles.size()) - 1));

        int32_t position = debut;
        TControleServeurAdministrable* dernierePlacee = nullptr;
        bool plein = false;
        for (size_t i = 0; i < tuiles.size(); ++i) {
            TControleServeurAdministrable* tuile = tuiles[i];
            // Once one tile has not fitted, the following ones are hidden too, even smaller ones,
            // so those shown are consecutive in label order.
            if (static_cast<int32_t>(i) < FDefilement || plein) {
                tuile->SetVisible(false);
                continue;
            }
            // When scrolling, room is kept for the lower arrow. In the example above, the tiles
            // start at 120, under the upper arrow: the first needs 120 + 150 + 20 = 290 of the 500
            // and is placed.
            if (toutTient || position + tuile->Height() + FFlecheBas->Height() <= hauteurBarre) {
                tuile->SetBounds(0, position, largeur, tuile->Height());
                tuile->SetVisible(true);
                position += tuile->Height() + KEcartTuiles;
                FFlecheBas->SetTop(position);
                dernierePlacee = tuile;
            } else {
                plein = true;
                tuile->SetVisible(false);
            }
        }
        FFlecheHaut->SetEnabled(FDefilement > 0);
        // Nothing placed means a disabled arrow; testing that first also keeps back() from being
        // called on an empty list.
        FFlecheBas->SetEnabled(dernierePlacee && dernierePlacee != tuiles.back());

        // Happens on first display and after the selected server is removed. The choice is
        // announced while the layout flag is still set, so subscribers cannot start another layout
        // from here.
        if (!TuileSelectionnee()) {
            if (!tuiles.empty())
                SelectionnerTuile(tuiles.front(), true);
            else if (FTuileSupplementaire)
                SelectionnerTuile(FTuileSupplementaire.get(), true);
        }
    } catch (...) {
        // Left set, the flag would make every later layout return at once.
        FEnDisposition = false;
        throw;
    }
    FEnDisposition = false;
}

void TBarreServeursAdministrables::Defiler(int32_t ADelta) {
    // Only the lower bound is held here; Disposer applies the upper one. With five tiles and a
    // position of 4, one more step gives 5, brought back to 4.
    FDefilement = std::max(0, FDefilement + ADelta);
    Disposer();
}

void TBarreServeursAdministrables::FlecheCliquee(TObject* ASender) {
    Defiler(ASender == FFlecheHaut ? -1 : 1);
}

void TBarreServeursAdministrables::Resize() {
    TCustomControl::Resize();
    Disposer();
}

void TBarreServeursAdministrables::Paint() {
    TCanvas* canevas = Canvas();
    canevas->Brush()->SetColor(Color());
    canevas->Brush()->SetStyle(bsSolid);
    canevas->FillRect(ClientRect());
}

void TBarreServeursAdministrables::SurAjoutServeur(TGestionServeurAdministreSignale* AServeur) {
    // Before Initialiser the server is not added here: the list read there is the one that fills
    // the bar.
    if (!FInitialise) return;
    // A newly added server becomes the active one and is announced, before the layout that makes
    // its tile visible.
    AjouterTuileServeur(AServeur, true);
    Disposer();
}

void TBarreServeursAdministrables::SurSuppressionServeur(
    TGestionServeurAdministreSignale* AServeur) {
    if (!AServeur) return;
    auto it = FTuiles.find(AServeur->Identifiant());
    // The entity is compared as well as the key: a tile that has since been replaced under the
    // same key must not go with the former server.
    if (it == FTuiles.end() || it->second->Serveur() != AServeur) return;
    // Taken out of the map before being destroyed, so the layout and the search for the selected
    // tile no longer meet it.
    TObjetPossede<TControleServeurAdministrable> tuile = std::move(it->second);
    FTuiles.erase(it);
    // With its tile gone, the selection no longer leads to this server; keeping it here lets
    // SelectionnerTuile name it as the former entity when the layout picks another.
    if (tuile->Selectionne()) FEntiteQuittee = AServeur;
    tuile.reset();
    try {
        Disposer();
    } catch (...) {
        // Cleared on both ways out, since the server may not live beyond this notification.
        FEntiteQuittee = nullptr;
        throw;
    }
    FEntiteQuittee = nullptr;
}

void TBarreServeursAdministrables::SurChangementServeurActif(TEntiteAdministrable*,
                                                             TEntiteAdministrable* ANouvelle,
                                                             bool) {
    // A change to no entity leaves the present selection in place.
    if (!ANouvelle) return;
    TCustomControleServeurAdministrable* tuile = nullptr;
    if (FTuileSupplementaire && FTuileSupplementaire->Entite() == ANouvelle)
        tuile = FTuileSupplementaire.get();
    for (const auto& [nom, t] : FTuiles)
        if (t->Entite() == ANouvelle) tuile = t.get();
    // Not announced again, since this is already the answer to an announcement; an entity without
    // a tile here is ignored.
    if (tuile && !tuile->Selectionne()) SelectionnerTuile(tuile, false);
}
