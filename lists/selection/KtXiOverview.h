#pragma once
// The developer's window over the Xi table behind a list: one line per article of the
// list's table, one column per field, grouping by a field, sorting on a column and filters by
// comparison operators that accumulate. A list opens it from its table-viewer button through
// the table-viewer factory; the window finds the article of one of its lines back in the
// calling list, and the list has it show the line of one of its articles.
//
//   auto* f = Creer<TXiOverview>(AOwner, TRect{x, y, x, y}, AXi, AInterfaceur, AGestionnaire,
//                                ASkinData, true); // built and shown modeless

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "lists/data/KtXiTableOverview.h"
#include "lists/grid/I_VisualisateurTableAffXi.h"

#include <cstdint>
#include <set>
#include <vector>

class IInterfaceurListe;
class TCustomXi;
class TIndexComparaison_;
class TKtButton;
class TKtLabel;
class TKtPopupMenu;
class TKtSkinData;
class TKtSkinListe;
class TKtSkinPanel;
class TKtSmartSearch;
class TMenuItem;
class TWinControl;

// The window's own display table: the lines of the calling list's table, each with the
// number of its article there (FNumeroDistant), found back by that number.
class TTableAffDebug : public TAffichageTableXi {
    KT_CLASSE(TTableAffDebug, TAffichageTableXi)
public:
    // The lines filled from AXi; AInterfaceur (held) is the calling list's.
    TTableAffDebug(TCustomXi* AXi, IInterfaceurListe* AInterfaceur);

    IInterfaceurListe* InterfaceurSource() const { return FInterfaceurSource.Get(); }
    // The lines showing the calling list's article ANumero (at most one as filled).
    std::vector<Cardinal> NumerosDuDistant(Cardinal ANumero);

private:
    Ref<IInterfaceurListe> FInterfaceurSource;
    TIndexComparaison_* FIndexDistant = nullptr; // owned by the table
};

// A column of the window: the overview's column, whose cells take the calling list's
// grouping colour of their article.
class TInfoColonneDebug : public TInfoColXi {
    KT_CLASSE(TInfoColonneDebug, TInfoColXi)
public:
    // The column of cell "list's column count" of each line, titled ALong; AChamp null for
    // the number column.
    void CreateColDbg(TKtSkinListe* AListe, TTableAffDebug* AAffichageXi, const String& ALong,
                      TInfoChamp* AChamp);

    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState& AEtat,
                      TypeInfosCell& ACellule) override;

    TTableAffDebug* AffichageDebug() const { return FAffichageDebug; }

private:
    TTableAffDebug* FAffichageDebug = nullptr; // not owned
    TKtSkinListe* FListe = nullptr;            // not owned
};

class TXiOverview : public TKtSkinForm, public virtual IFicheVisuTableAff {
    KT_CLASSE(TXiOverview, TKtSkinForm)
public:
    // Built and shown once constructed: modeless with ANonModal, else modal (the
    // construction then ends when the window closes). AGestionnaire is held.
    TXiOverview(TWinControl* AOwner, const TRect& APosition, TCustomXi* AXi,
                IInterfaceurListe* AInterfaceur, IHandlerEventFicheVisuTableAff* AGestionnaire,
                TKtSkinData* ASkinData, bool ANonModal);
    ~TXiOverview() override;
    void AfterConstruction() override;

    // Where the next window opens: the corner of the last one closed, or the program's
    // start value (-65535, -65535) before any, which the first window replaces by its
    // caller's point.
    static inline TPoint PositionPrecedente{-65535, -65535};
    static constexpr TPoint PositionInitiale{-65535, -65535};

    // --- published, as the form lays them out ---
    TKtLabel* LBlPasDIndex = nullptr;
    TKtSkinListe* ListeValeurs = nullptr;
    TKtSkinPanel* PanelSearch = nullptr;
    TKtSmartSearch* EdFilter = nullptr;
    TKtButton* BtnCancelFilter = nullptr;
    TKtPopupMenu* PopupMenuCols = nullptr;
    TMenuItem* MnuGroupBy = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* MnuEqual = nullptr;
    TMenuItem* MnuMoreThan = nullptr;
    TMenuItem* MnuMoreThanOrEqual = nullptr;
    TMenuItem* MnuNotEqual = nullptr;
    TMenuItem* MnuLessThanOrEqual = nullptr;
    TMenuItem* MnuLessThan = nullptr;
    TMenuItem* MnuContains = nullptr;
    TMenuItem* MnuNotContains = nullptr;
    TMenuItem* MnuContainsStrict = nullptr;
    TMenuItem* MnuNotContainsStrict = nullptr;

    // IFicheVisuTableAff: the line of the calling list's article ANumero selected alone and
    // shown; the selection is only emptied when no line shows that article.
    void SelectionnerNumeroDistant(Cardinal ANumero) override;

    // The handlers of the form's description.
    void KtSkinFormDestroy(TObject* Sender);
    void KtSkinFormPostResize(TObject* Sender);
    void ListeValeursSurTrierColonnes(TObject* Sender, const std::vector<int32_t>& ATris);
    void EdFilterItemSelected(TObject* Sender);
    void BtnCancelFilterClick(TObject* Sender);
    void MnuGroupByClick(TObject* Sender);
    void MnuOperatorClick(TObject* Sender);
    void ListeValeursInitBeforePopup(TObject* Sender);
    void MenuItemListeOrigineClick(TObject* Sender);
    // The title button of AColonne: the column menu prepared for it.
    void SurClicBoutonTitre(TInfoColonneDebug* AColonne);

    TTableAffDebug* Table() const { return FTable; }
    TInfoColonneDebug* ColonneCourante() const { return FColonneCourante; }
    TMenuItem* Operateur() const { return FOperateur; }
    TMenuItem* MenuListeOrigine() const { return FMenuListeOrigine; }
    Cardinal NumeroSource() const { return FNumeroSource; }
    // The window's column of field AChamp (null: the number column), or null.
    TInfoColonneDebug* ColonneDuChamp(const String& ANomChamp) const;
    // The operator items, in the menu's order.
    std::vector<TMenuItem*> Operateurs() const;
    // The distinct texts of the current column over the data lines, sorted.
    std::set<String> TextesColonneCourante();

protected:
    void AvantPremierAffichage() override;

private:
    void Construire();
    // Each column as wide as its title and the texts of its visible rows.
    void AjusterColonnesAuContenu();
    void Rafraichir();
    void PreparerFiltre();
    // Whether line ALigne stays under the operator for the typed value.
    bool GardeNumerique(const TypeLigneTable& ALigne, double AValeur) const;
    bool GardeTexte(const TypeLigneTable& ALigne, const String& ATexte) const;

    // The construction's arguments, used once the form's description is read.
    TRect FPosition;
    TCustomXi* FXi; // not owned
    Ref<IInterfaceurListe> FInterfaceurAppelant;
    TKtSkinData* FSkinData; // not owned
    bool FNonModal;

    TTableAffDebug* FTable = nullptr; // owned
    TInfoColonneDebug* FColonneCourante = nullptr;
    TMenuItem* FOperateur = nullptr;
    TMenuItem* FMenuListeOrigine = nullptr; // owned by the list's context menu
    Cardinal FNumeroSource = 0;
    Ref<IHandlerEventFicheVisuTableAff> FSource;
    std::vector<TInfoColonneDebug*> FColonnes; // owned by the list
};
