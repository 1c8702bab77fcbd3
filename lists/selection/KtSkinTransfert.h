#pragma once
// The two-list transfer: the origin list on the left shows the elements still available in
// ascending order, the destination list on the right the chosen ones in their chosen order.
// Between them ">>" and "<<" move the selected lines and "Tous >" and "< Aucun" everything;
// a double click or a drag from one list to the other moves the selected lines too, and in
// the destination the arrow buttons and a drag inside the list reorder them. Elements are
// the owner's numbers: the owner adds the column infos that paint them and answers the
// control's questions through its events.
//
// Rows: each list has one title row, so grid row r shows the element at index r - 1 and
// data line n (1-based, as the selections count) the element at index n - 1. Rows given to
// the owner's events are made 0-based element indexes.

#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"
#include "lists/data/I_TransfertOrigineDestination.h"

#include <cstdint>
#include <map>
#include <vector>

class TKtButton;
class TKtSkinListe;
class TKtCustomSkinListe;

class TKtSkinTransfert : public TKtSkinPanel, public virtual ITransfertOrigineDestination {
    KT_CLASSE(TKtSkinTransfert, TKtSkinPanel)
public:
    // 314 x 174, both lists, the middle panel and its four buttons, the destination's arrows.
    explicit TKtSkinTransfert(TComponent* AOwner);
    ~TKtSkinTransfert() override;

    // --- ITransfertOrigineDestination ---
    TypeEnsemble<Cardinal> GetOrigine() override { return FOrigine; }
    TypeListe<Cardinal> GetDestination() override { return FDestination; }
    TypeEnsemble<Cardinal> GetSelectionDestination() override;
    void DeplacerDestination(int32_t ADe, int32_t AVers) override;
    void TrierDestination(const TComparaisonElements& AComparaison) override;
    void AjouterDestination(Cardinal AElement) override;
    bool AjouterOrigine(Cardinal AElement) override;
    void Vider() override;
    void Actualiser() override;
    bool Ajouter(Cardinal AElement, bool AEnDestination, bool AActualiser) override;
    void Retirer(Cardinal AElement) override;
    void SetOnMoveItem(const TTriEvent& AHandler) override;
    void SetLibellesBoutonsTout(const String& ATous, const String& AAucun) override;
    void AjouterColonne(bool AEnDestination, TObject* AColonne) override;
    void ViderColonnes() override;
    void GrouperColonnes() override;
    TKtSkinTransfert* GetControle() override { return this; }
    void SetOnListeChange(const TNotifyEvent& AHandler) override { OnListeChange = AHandler; }
    void SetSurRequetePassage(const TRequetePassage& AHandler) override {
        SurRequetePassage = AHandler;
    }
    void SetSurRequeteTransfert(const TRequeteTransfert& AHandler) override {
        SurRequeteTransfert = AHandler;
    }
    void SetOnAcceptMove(const TTriAcceptEvent& AHandler) override { OnAcceptMove = AHandler; }
    void SetSurInfoDragDestination(const TChaineEvent& AHandler) override {
        SurInfoDragDestination = AHandler;
    }
    void SetSurInfoDragOrigine(const TChaineEvent& AHandler) override {
        SurInfoDragOrigine = AHandler;
    }
    void SetSurPassageVersOrigine(const TPassageEvent& AHandler) override {
        SurPassageVersOrigine = AHandler;
    }
    void SetSurPassageVersDestination(const TPassageEvent& AHandler) override {
        SurPassageVersDestination = AHandler;
    }
    void SetSurAutoriserBoutonHaut(const TRequeteAutoriser& AHandler) override {
        SurAutoriserBoutonHaut = AHandler;
    }
    void SetSurAutoriserBoutonBas(const TRequeteAutoriser& AHandler) override {
        SurAutoriserBoutonBas = AHandler;
    }

    // The first text recorded for an element wins.
    void AjouterHint(Cardinal AElement, const String& AHint);
    void ViderHints();
    // The recorded text of an element; empty when none.
    String HintElement(Cardinal AElement) const;

    // --- transfers (what the buttons, double clicks and drops run) ---
    void PasserSelectionVersDestination();
    void PasserSelectionVersOrigine();
    // Nothing while the origin is empty.
    void PasserToutVersDestination();
    // Nothing while the destination list's search panel shows.
    void PasserToutVersOrigine();
    // The selected destination lines move by ADelta lines (the arrows: -1 and +1) through
    // OnMoveItem; nothing at all when a line or its target falls outside the destination.
    void DeplacerSelection(int32_t ADelta);
    // The enabled state of the four buttons from the selections and SurRequetePassage.
    void MettreAJourEtatBoutons();
    // The destination arrows' states: the up and the down arrow.
    void EtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled);
    // The lists, the middle panel and its buttons placed in the client area, then the
    // column widths.
    void DisposerControles();
    // SurAjustementColonnes when assigned, else each list's width shared by its columns.
    void AjusterColonnes();

    // --- parts ---
    TKtSkinListe* ListeOrigine() const { return FListeOrigine; }
    TKtSkinListe* ListeDestination() const { return FListeDestination; }
    TKtSkinListe* Liste(TypeListeSelection ACote) const {
        return ACote == Origine ? FListeOrigine : FListeDestination;
    }
    TKtSkinPanel* PanneauMilieu() const { return FPanneauMilieu; }
    TKtButton* BoutonTousVersDestination() const { return FBoutonTousOrigine; }
    TKtButton* BoutonTousVersOrigine() const { return FBoutonTousDestination; }
    TKtButton* BoutonSelectionVersDestination() const { return FBoutonSelectionOrigine; }
    TKtButton* BoutonSelectionVersOrigine() const { return FBoutonSelectionDestination; }
    // Set from a press that carries the double-click state until the next press.
    bool DoubleClicEnCours() const { return FDoubleClic; }

    // --- published ---
    // Before a transfer of all elements, every data line of the source list is selected.
    bool ToutSelectionnerSurToutTransferer = false;
    TNotifyEvent OnListeChange;
    TTriEvent OnMoveItem;
    TTriAcceptEvent OnAcceptMove;
    TRequetePassage SurRequetePassage;
    TRequeteTransfert SurRequeteTransfert;
    TRequeteEvent SurAvancerOrigine;
    TRequeteEvent SurAvancerDestination;
    TRequeteEvent SurAccederAuPremierOrigine;
    TRequeteEvent SurAccederAuPremierDestination;
    TNotifyEvent SurSauverOrigine;
    TNotifyEvent SurRestaurerOrigine;
    TNotifyEvent SurSauverDestination;
    TNotifyEvent SurRestaurerDestination;
    TNotifyEvent SurSuppressionOrigine;
    TNotifyEvent SurSuppressionDestination;
    TNotifyEvent SurSelectionOrigine;
    TNotifyEvent SurSelectionDestination;
    TChaineEvent SurInfoDragOrigine;
    TChaineEvent SurInfoDragDestination;
    TPassageEvent SurPassageVersOrigine;
    TPassageEvent SurPassageVersDestination;
    TRequeteAutoriser SurAutoriserBoutonHaut;
    TRequeteAutoriser SurAutoriserBoutonBas;
    // Not published: when assigned, replaces the automatic column widths.
    TNotifyEvent SurAjustementColonnes;

protected:
    // The inherited post-resize handling, then the layout.
    void DoPostResize() override;

private:
    TKtSkinListe* CreerListe();
    void RelierEvenements(TKtSkinListe* AListe, TypeListeSelection ACote);
    // The element a grid row shows, and whether there is one.
    bool ElementALaLigne(TypeListeSelection ACote, int32_t ALigne, Cardinal& AElement) const;
    int32_t Nombre(TypeListeSelection ACote) const;
    bool Passe(Cardinal AElement, TypeRequete ARequete);
    // The selected lines of a side whose element SurRequetePassage accepts: one suffices.
    bool SelectionPasse(TypeListeSelection ACote, TypeRequete ARequete);
    bool ToutPasse(TypeListeSelection ACote, TypeRequete ARequete);
    // Candidates split by SurRequetePassage, then SurRequeteTransfert: true to move.
    bool Trier(const std::vector<Cardinal>& ACandidats, TypeRequete ARequete, int32_t ADemandes,
               TypeEnsemble<Cardinal>& AAcceptes, TypeEnsemble<Cardinal>& ARefuses);
    std::vector<Cardinal> ElementsSelectionnes(TypeListeSelection ACote) const;
    // The source list's selection becomes the refused elements' lines.
    void ReselectionnerRefuses(TypeListeSelection ACote, const TypeEnsemble<Cardinal>& ARefuses);
    void SelectionnerElements(TypeListeSelection ACote, const TypeEnsemble<Cardinal>& AElements);
    int32_t LigneElement(TypeListeSelection ACote, Cardinal AElement) const;
    void MettreAJourNombresLignes();
    void ClicBouton(TObject* ASender);
    void ListeSelection(TypeListeSelection ACote);
    void SelectionnerToutSansCouplage(TypeListeSelection ACote);
    void ListeMouseDown(TypeListeSelection ACote, TShiftState AShift);
    void ListeMouseUp(TypeListeSelection ACote);
    void ListeDragInfos(TypeListeSelection ACote, int32_t AEtat, TListCoord AOrigine,
                        TListCoord ACible);
    void ListeDropInfos(TypeListeSelection ACote, TDropTargetInfo AInfo, TListCoord AOrigine,
                        TListCoord ACible);
    String HintLigne(TypeListeSelection ACote, int32_t ALigne) const;

    TKtButton* FBoutonTousOrigine = nullptr;
    TKtButton* FBoutonTousDestination = nullptr;
    TKtButton* FBoutonSelectionOrigine = nullptr;
    TKtButton* FBoutonSelectionDestination = nullptr;
    TKtSkinPanel* FPanneauMilieu = nullptr;
    bool FDoubleClic = false;
    bool FSansCouplage = false;
    std::map<Cardinal, String> FHints;
    TypeEnsemble<Cardinal> FOrigine;
    TypeListe<Cardinal> FDestination;
    TKtSkinListe* FListeOrigine = nullptr;
    TKtSkinListe* FListeDestination = nullptr;
};
