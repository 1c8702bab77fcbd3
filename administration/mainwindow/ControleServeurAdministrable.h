#pragma once
// The server bar of the console's main window: one tile per administered server, sorted by
// label, under the tile of the set's extra entity (the remote-server list) when there is one.
// Clicking a tile makes its entity the console's active one; the arrows scroll the tiles
// when they do not fit. Exactly one tile is selected after any layout with a tile.
// Main thread only.

#include "administration/servers/I_GestionServeurAdministre.h"
#include "administration/servers/I_GestionServeursAdministres.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/InterfacesComposants.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class IGestionTraitementDiffere;
class TAction;
class TActionList;
class TBarreServeursAdministrables;
class TEntiteAdministrable;
class TGestionServeurAdministreSignale;
class TGraphic;
class TImage;
class TImageList;
class TKtFlatBoutonImage;
class TKtLabel;
class TPopupMenu;

extern const TChaineRessource RS_ModifierLibelles; // "Modifier les libellés ..."
extern const TChaineRessource RS_SupprimerServeur; // "Supprimer"

// Owns an object of the class library: freed with Free (its BeforeDestruction first).
struct TLibererObjet {
    void operator()(TObject* AObjet) const {
        if (AObjet) AObjet->Free();
    }
};
template <class T>
using TObjetPossede = std::unique_ptr<T, TLibererObjet>;

// The tile: the entity's icon, its caption (cut with an ellipsis), and a state row of a
// picture and a text.
class TCustomControleServeurAdministrable : public TCustomControl {
    KT_CLASSE(TCustomControleServeurAdministrable, TCustomControl)
public:
    // Margins of the children, at 96 dpi.
    static constexpr int32_t KMargeHautIcone = 10;
    static constexpr int32_t KMargeGaucheLibelle = 2;
    static constexpr int32_t KMargeHautLibelle = 3;
    static constexpr int32_t KMargeEtat = 3;
    static constexpr int32_t KTailleIconeDefaut = 48;

    TCustomControleServeurAdministrable(TBarreServeursAdministrables* ABarre,
                                        TEntiteAdministrable* AEntite);
    ~TCustomControleServeurAdministrable() override;

    // Sizes and places the children for the bar's width; the tile's height follows.
    void Disposer();

    TEntiteAdministrable* Entite() const { return FEntite; }
    TBarreServeursAdministrables* Barre() const { return FBarre; }
    bool Selectionne() const { return FSelectionne; }
    // The look follows (background, text colour and weight).
    void SetSelectionne(bool AValeur);
    bool Survole() const { return FSurvole; }
    bool AvecEtat() const { return FAvecEtat; }
    String Libelle() const;
    void SetCouleurs(const TJeuxCouleurs& AJeuxCouleurs, TColor ACouleurSelection);

    TImage* ImageIcone() const { return FImageIcone; }
    TKtLabel* LabelLibelle() const { return FLabelLibelle; }
    TImage* ImageEtat() const { return FImageEtat; }
    TKtLabel* LabelEtat() const { return FLabelEtat; }

protected:
    // AGraphic null: a blank 48 x 48 icon.
    void AffecterIcone(TGraphic* AGraphic);
    void SetAvecEtat(bool AValeur) { FAvecEtat = AValeur; }
    void AppliquerApparence();

    void Paint() override;
    void Click() override;
    void WndProc(TMessage& AMessage) override;

    TBarreServeursAdministrables* FBarre;
    TEntiteAdministrable* FEntite;
    TJeuxCouleurs FJeuxCouleurs;
    TColor FCouleurSelection = clWhite;
    bool FAvecEtat = true;
    bool FSelectionne = false;
    bool FSurvole = false;

private:
    void EnfantClique(TObject* ASender);
    void EntreeSouris();
    void SortieSouris();

    TImage* FImageIcone = nullptr;
    TKtLabel* FLabelLibelle = nullptr;
    TImage* FImageEtat = nullptr;
    TKtLabel* FLabelEtat = nullptr;
};

// The extra entity's tile: a caption on several lines, no state row, no hint.
class TControleInstanciateurServeur : public TCustomControleServeurAdministrable {
    KT_CLASSE(TControleInstanciateurServeur, TCustomControleServeurAdministrable)
public:
    TControleInstanciateurServeur(TBarreServeursAdministrables* ABarre,
                                  TEntiteAdministrable* AEntite);
};

// A server's tile, told of its server's state and labels; its context menu edits the labels
// and deletes the server.
class TControleServeurAdministrable : public TCustomControleServeurAdministrable,
                                      public TInterfacesComposant,
                                      public virtual IAbonneGestionServeurAdministre {
    KT_CLASSE(TControleServeurAdministrable, TCustomControleServeurAdministrable)
public:
    TControleServeurAdministrable(TBarreServeursAdministrables* ABarre,
                                  TGestionServeurAdministreSignale* AServeur,
                                  bool AOcculterModificationLibelles);
    // Leaves the server's subscribers.
    ~TControleServeurAdministrable() override;

    // Hint, caption, state picture and text from the server.
    void Actualiser();
    // Actualiser, then the tile's layout; the bar's too when the height or the label changed.
    void ActualiserEtDisposer();

    TGestionServeurAdministreSignale* Serveur() const { return FServeur; }
    TPopupMenu* MenuContextuel() const { return FMenu; }
    TActionList* ListeActions() const { return FListeActions; }
    TAction* ActionModifierLibelles() const { return FActionModifierLibelles; }
    TAction* ActionSupprimer() const { return FActionSupprimer; }
    // The actions' visible, enabled and image as the server's state makes them.
    void ActualiserActions();
    // Rebuilds the popup menu from the action list (what a context-menu request shows).
    void ConstruireMenuContextuel();

    // --- IAbonneGestionServeurAdministre
    void SurSignalement(IGestionServeurAdministre* AServeur) override;
    void SurChangementEtat(IGestionServeurAdministre* AServeur) override;
    void SurModificationLibelles(IGestionServeurAdministre* AServeur) override;

protected:
    void DoContextPopup(TPoint AMousePos, bool& AHandled) override;

private:
    void ActualiserActionModifierLibelles(TObject* ASender);
    void ExecuterActionModifierLibelles(TObject* ASender);
    void ActualiserActionSupprimer(TObject* ASender);
    void ExecuterActionSupprimer(TObject* ASender);

    TGestionServeurAdministreSignale* FServeur;
    bool FOcculterModificationLibelles;
    bool FAbonne = false;
    TPopupMenu* FMenu = nullptr;
    TActionList* FListeActions = nullptr;
    TAction* FActionModifierLibelles = nullptr;
    TAction* FActionSupprimer = nullptr;
};

// Orders server tiles by caption, without regard to case, in the user's locale.
class TComparateurControleServeurAdministrable {
public:
    // <0, 0, >0.
    static int32_t Comparer(const TCustomControleServeurAdministrable* A,
                            const TCustomControleServeurAdministrable* B);
    bool operator()(const TCustomControleServeurAdministrable* A,
                    const TCustomControleServeurAdministrable* B) const {
        return Comparer(A, B) < 0;
    }
};

class TBarreServeursAdministrables : public TCustomControl,
                                     public TInterfacesComposant,
                                     public virtual IAbonneGestionServeursAdministres {
    KT_CLASSE(TBarreServeursAdministrables, TCustomControl)
public:
    // Pixels between two tiles, and below the extra tile.
    static constexpr int32_t KEcartTuiles = 5;

    // AParent: the panel the bar sits in (it may be null and set later).
    TBarreServeursAdministrables(TComponent* AOwner, TWinControl* AParent);
    // Leaves the set's subscribers; frees the tiles and the shield list.
    ~TBarreServeursAdministrables() override;

    // Once (a second call does nothing): keeps the values, makes the extra entity's tile and
    // the servers' tiles, subscribes to the set and lays out (which selects a tile).
    // ACouleurSelection: the selected tile's background. ADecalageHaut: the top of the extra
    // tile (the tool bar's height).
    void Initialiser(const TJeuxCouleurs& AJeuxCouleurs, TColor ACouleurSelection,
                     IGestionServeursAdministres* AGestionServeurs,
                     IGestionTraitementDiffere* AGestionTraitementDiffere,
                     bool AOcculterModificationLibelles, int32_t ADecalageHaut);
    bool Initialise() const { return FInitialise; }

    // Refreshes the tile of the server of that name (its key in the set) and lays it out;
    // nothing without one.
    void ActualiserServeur(const String& ANomServeur);

    // Marks ATuile selected and every other tile not; with AAnnoncer, the set's subscribers
    // hear SurChangementServeurActif (former entity, new entity, True).
    void SelectionnerTuile(TCustomControleServeurAdministrable* ATuile, bool AAnnoncer);
    // Steps 1 to 6 of the layout: extra tile, sort, arrows, placement, arrows' state, and a
    // selection when none is. Nothing before Initialiser has made the tiles.
    void Disposer();
    // ADelta -1 up, +1 down; then lays out.
    void Defiler(int32_t ADelta);

    // --- IAbonneGestionServeursAdministres
    void SurAjoutServeur(TGestionServeurAdministreSignale* AServeur) override;
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AServeur) override;
    void SurChangementServeurActif(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle,
                                   bool AConnecter) override;

    // --- state
    TCustomControleServeurAdministrable* TuileSelectionnee() const;
    TEntiteAdministrable* EntiteSelectionnee() const;
    // The server's tile by the server's name (its key in the set), or null.
    TControleServeurAdministrable* TuileServeur(const String& ANomServeur) const;
    TControleInstanciateurServeur* TuileSupplementaire() const {
        return FTuileSupplementaire.get();
    }
    // The server tiles in label order.
    std::vector<TControleServeurAdministrable*> TuilesTriees() const;
    TKtFlatBoutonImage* FlecheHaut() const { return FFlecheHaut; }
    TKtFlatBoutonImage* FlecheBas() const { return FFlecheBas; }
    int32_t Defilement() const { return FDefilement; }
    const TJeuxCouleurs& JeuxCouleurs() const { return FJeuxCouleurs; }
    TColor CouleurSelection() const { return FCouleurSelection; }
    IGestionServeursAdministres* GestionServeurs() const { return FGestionServeurs.Get(); }
    IGestionTraitementDiffere* GestionTraitementDiffere() const {
        return FGestionTraitementDiffere.Get();
    }
    // The shield for the actions that need an administrator; null for an administrator or
    // when the system has none.
    TImageList* ImagesBouclier() const { return FImagesBouclier.get(); }
    int32_t IndiceBouclier() const { return FIndiceBouclier; }
    // Replaces the shield list (null: none) and its picture's index.
    void SetImagesBouclier(TObjetPossede<TImageList> AImages, int32_t AIndice);

protected:
    void Resize() override;
    void Paint() override;

private:
    TControleServeurAdministrable* AjouterTuileServeur(TGestionServeurAdministreSignale* AServeur,
                                                       bool ASelectionner);
    void FlecheCliquee(TObject* ASender);

    // name of the server -> its tile, owned
    std::map<String, TObjetPossede<TControleServeurAdministrable>> FTuiles;
    TObjetPossede<TControleInstanciateurServeur> FTuileSupplementaire;
    TKtFlatBoutonImage* FFlecheHaut = nullptr;
    TKtFlatBoutonImage* FFlecheBas = nullptr;
    int32_t FDefilement = 0;
    TJeuxCouleurs FJeuxCouleurs;
    TColor FCouleurSelection = clWhite;
    Ref<IGestionServeursAdministres> FGestionServeurs;
    Ref<IGestionTraitementDiffere> FGestionTraitementDiffere;
    int32_t FDecalageHaut = 0;
    bool FOcculterModificationLibelles = false;
    bool FInitialise = false;
    // Initialiser has made every tile: the layout may run.
    bool FPret = false;
    bool FAbonne = false;
    bool FEnDisposition = false;
    // The entity of the selected tile being removed, while its removal is laid out.
    TEntiteAdministrable* FEntiteQuittee = nullptr;
    TObjetPossede<TImageList> FImagesBouclier;
    int32_t FIndiceBouclier = -1;
};
