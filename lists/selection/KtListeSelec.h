#pragma once
// The selection list most lists of the console stand on: a skinned frame that shows the lines
// of a content provider in the skinned list. The frame owns no data: every text, check state
// and permission is asked of the provider by line and content column. It keeps the user's
// choice as two sets against the provider's state (lines chosen or checked, lines unchecked),
// the column layout, the sort keys and the display options.
//
// Lines are the provider's, from 0; the creation row is line -1 and title rows are below it.
// The grid row of a line is the line plus the fixed rows. Content columns are the caller's
// numbers; with checks the grid's first column is the check column ("Check").

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"
#include "lists/data/Type_ListeSelec.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class ICadreColonneListeSelec;
class TAbstractInfoColonne;
class TInfoColonneListeSelec;
class TInfosLibelle;
class TTransparentZoneClick;
class TVueCadreListeSelec;
class TContenuSelec;
class TContenuSelecSimple;
class TKorvaListe;
class TKtComboBox;
class TKtLabel;
class TKtSkinListe;
class TKtSkinPanel;
class THtmlBlock;
class THtmlContent;
class THtmlDocument;
class THtmlInLine;
class TPopupMenu;
class TTimer;
class TWinControl;

struct TypeOptionsAffichageCellule;

using TypeTableauLignes = std::vector<int32_t>;

class TListeSelec : public TKtSkinFrame,
                    public virtual IListeSelec,
                    public virtual ISaisieCustomEdition {
    KT_CLASSE(TListeSelec, TKtSkinFrame)
public:
    // The panel form: placed on a panel, no line limit, CSV export shown, vertical bar only.
    struct TSurPanneau {};

    TListeSelec(TComponent* AOwner, IContainerListeSelec* AContainer);
    TListeSelec(TSurPanneau, TWinControl* APanneau, IContainerListeSelec* AContainer);
    ~TListeSelec() override;

    // The form's components.
    TKtSkinPanel* PanelTri = nullptr;
    TKtLabel* LabelPar = nullptr;
    TKtComboBox* ComboBoxTri = nullptr;
    TKtSkinListe* ListeChoix = nullptr;

    // Captions of the creation row.
    String LibelleCreationCourt;
    String LibelleCreationLong;

    // --- placement ---
    void Placer(TWinControl* AParent, int32_t ALeft, int32_t ATop);
    void SetHauteurMin(int32_t AHauteur);
    void SetHauteurMax(int32_t AHauteur) { FHauteurMax = AHauteur; }
    void SetNombreLignesMax(int32_t ANombre) { FNombreLignesMax = ANombre; }
    int32_t NombreLignesMax() const { return FNombreLignesMax; }
    void SetAvecBoutonExportCSV(bool AValue);
    void SetLibelleRegroupement(const String& ATexte);
    void DefinirRegroupements(const std::vector<String>& AChoix, int32_t ASelection,
                              std::function<void(TListeSelec*, int32_t)> AHandler);

    // --- columns, sizes and cell geometry ---
    void DefinirColonnes(const TypeTableauLignes& AColonnes, const TypeTableauLignes& ALargeurs,
                         const TypeTableauLignes& AMasquees, const std::vector<String>& ACles);
    void DefinirColonnesEditables(const TypeTableauLignes& AEditables,
                                  const TypeTableauLignes& AChaine);
    void SetNombreLignesTitre(int32_t ANombre);
    int32_t NombreLignesTitre() const { return FNombreLignesTitre; }
    // The number of fixed rows: title rows, plus the creation row.
    int32_t NombreLignesFixes() const;
    void SetLargeurColonne(int32_t AColonne, int32_t ALargeur, bool ACourante);
    String GetNomColonne(int32_t AColonne) const;
    int32_t GetColonneDeNom(const String& ACle) const;
    int32_t GetNombreColonnes() const { return int32_t(FColonnes.size()); }
    int32_t GetLargeurColonne(int32_t AColonne) const;
    int32_t GetLargeurDeclaree(int32_t AColonne) const;
    int32_t GetLargeurNecessaireColonne(int32_t AColonne);
    int32_t GetColonneGrille(int32_t AColonne) const;
    int32_t GetColonneContenu(int32_t AColonneGrille) const;
    int32_t GetLigneGrille(int32_t ALigne) const { return ALigne + NombreLignesFixes(); }
    int32_t GetNumeroLigne(int32_t ARangee) const { return ARangee - NombreLignesFixes(); }
    int32_t GetDebutFixedBottom() const { return 0; }
    const TypeTableauLignes& Colonnes() const { return FColonnes; }
    const TypeTableauLignes& ColonnesAffichees() const { return FColonnesAffichees; }

    int32_t GetLargeurHorsColonnes();
    int32_t GetLargeurIdeale();
    int32_t GetHauteurIdeale();
    int32_t CalculerNombreLignesVisibles();
    void AjusterLargeursColonnes(int32_t ALargeur, bool AAbsolue, int32_t ALargeurMinimale);
    int32_t GetLargeurTexte(const String& ATexte);

    TRect GetRectCellule(int32_t AColonneGrille, int32_t ARangee);
    TRect GetRectLigne(int32_t ALigne);
    std::vector<TRect> GetRectsColonnesFusionnees(const TypeTableauLignes& AColonnes,
                                                  int32_t APremiereRangee, int32_t ADerniereRangee);

    // --- content ---
    const TypeOptionsListeSelec& Options() const { return FOptions; }
    void SetOptions(TypeOptionsListeSelec AOptions);
    bool AvecSelectionEtCoche() const { return FAvecSelectionEtCoche; }
    TContenuSelec* Contenu() const { return FContenu; }
    bool Construit() const { return FConstruit; }
    int32_t NombreLignes() const { return FNombreLignes; }

    bool AffecterContenu(TContenuSelec* AContenu, TypeOptionsListeSelec AOptions);
    void AffecterContenuEnum(TContenuSelecSimple* AContenu, int32_t ANombre, int32_t AChoisie,
                             TypeOptionsListeSelec AOptions, int32_t ALargeur);
    void AffecterContenuEnum(TContenuSelecSimple* AContenu, int32_t ANombre,
                             const TypeTableauLignes& AChoisies, TypeOptionsListeSelec AOptions,
                             int32_t ALargeur);
    TContenuSelec* DetacherContenu();
    bool Actualiser(bool AGarder);
    bool Actualiser(bool AGarder, const TypeTableauLignes& AChoisies,
                    const TypeTableauLignes& ADecochees);
    void Rafraichir() { RafraichirAvecHauteur(0); }
    void RafraichirAvecHauteur(int32_t AHauteur);
    // The outcome sent to the container.
    TypeEtatValidation Valider();
    bool EstValidable() override;
    void Invalider();

    // --- choice and checks ---
    bool EstLigneNouveau(int32_t ALigne) const;
    bool EstLigneTitre(int32_t ALigne) const;
    bool EstSelectionne(int32_t ALigne);
    TypeTableauLignes GetNumerosSelectionnes() override;
    void SetNumerosSelectionnes(const TypeTableauLignes& ALignes) override;
    TypeTableauLignes GetNumerosCourants() override;
    bool ASelection() override;
    TypeTableauLignes GetNumerosSelectionnablesColonne() override;
    TypeEnsemble<int32_t> GetSelection() override { return FSelection; }
    TypeEnsemble<int32_t> GetDeselection() override { return FDeselection; }
    std::vector<TypeCoordListeSelec> GetCellulesSelectionnees() override {
        return FCellulesSelectionnees;
    }
    void SelectionnerNumeros(const TypeTableauLignes& ALignes) override;
    TListeSelec* GetListeSelec() override { return this; }
    void AffecterSelection(const TypeTableauLignes& AChoisies, const TypeTableauLignes& ADecochees);
    // The two sets become exactly these lines, for a provider whose lines were rebuilt: the
    // old line numbers name other articles now.
    void RemplacerEnsembles(const TypeTableauLignes& AChoisies,
                            const TypeTableauLignes& ADecochees);

    TypeEtatCoche GetEtatCocheEffectif(int32_t ALigne);
    // AEtat 0 unchecks, 1 checks, 2 back to the provider's state; AMode 2 tells nobody.
    void SetEtatCoche(int32_t ALigne, int32_t AEtat, int32_t AMode, bool AUnique);
    // AMode 0 is a user's click, 1 a change made by the programme.
    void BasculerCoche(int32_t ALigne, int32_t AMode);
    void ApresChangementCoche(int32_t ALigne, bool ACoche);
    // The answer of the provider's check of the choice.
    bool MettreAJourSelection(bool AAjout, bool AParClic);
    TypeEtatCoche GetEtatCocheGeneraleStd();
    virtual int32_t GetNbChoix();
    TypeTableauLignes GetLignesAvecCoche();
    TypeTableauLignes GetLignesCochesEditables();
    TypeTableauLignes GetLignesCocheesNonEditables();
    TypeTableauLignes GetLignesDEtatCocheInitial(TypeEtatCoche AEtatInitial);
    TypeTableauLignes GetLignesDEtatsCoches(TypeEtatsCoche AEtats);
    TypeTableauLignes FiltrerVisibles(const TypeTableauLignes& ALignes);
    // The selected cells and the grid's cell selection emptied.
    void ViderCellulesSelectionnees();

    // A check box in the list's pictures: a title box through the title check painter, a
    // line box through the line one (small or not); inactive: the disabled pictures.
    void DessinerCoche(const TRect& ARect, TypeEtatCoche AEtat, bool APetit, bool AInactif,
                       bool ATitre);

    // Every grid row gets its provider's height (unless rows follow their texts).
    void AdapterHauteursLignes();

    // --- requests of the user's work, also called by the column info's in-cell editors ---
    // AFin: the in-cell editor has ended (the edit is applied, not started).
    bool EditerCellule(int32_t& ALigne, int32_t AColonne, const TRect& ARectCellule, bool AFin);
    bool EditerLigne(int32_t& ALigne);
    bool CreerNouvelleLigne(int32_t AColonne, const TRect& ARectCellule, bool AFin);
    void SupprimerSelection();
    void AdapterHauteurLigne(int32_t ALigne, bool AMasquer, bool AMettreAJour);
    void NotifierDefilement();
    // Enabled, not read-only, edited by double click or pencil, and the column editable.
    bool EstCelluleEditable(int32_t AColonne, int32_t ALigne);
    // The creation chain's state between two requests.
    TypeEtatValidation EtatCreation() const { return FEtatCreation; }
    int32_t AncreSelection() const { return FAncreSelection; }
    bool DefilementEnCours() const { return FDefilementEnCours; }
    TTimer* TimerDefilement() const { return FTimerDefilement; }
    // Whether a double click may validate (on by default).
    void SetValidationParDoubleClic(bool AValue) { FValidationParDoubleClic = AValue; }
    // The cell under a point of the list: false over no cell. ALigne is the frame's line,
    // ATitre the title offset, AColonne the content column (-1 for the check column).
    bool GetCelluleAuPoint(int32_t X, int32_t Y, int32_t& ALigne, int32_t& ATitre,
                           int32_t& AColonne, TListCoord& ACellule);
    // Attaches SurMenuContextuel: each time the list fills its context menu.
    void SetSurMenuContextuel(
        std::function<void(TPopupMenu*, TListeSelec*, const TypeTableauLignes&)> AHandler);
    // The list filled its context menu: SurMenuContextuel with the current lines.
    void MenuContextuelRempli(TPopupMenu* AMenu);

    // --- handlers of the list's events (wired by Construire where the list has the event) ---
    void ListeChoixMouseDown(TObject* ASender, TMouseButton AButton, TShiftState AShift, int32_t X,
                             int32_t Y);
    void ListeChoixDblClick(TObject* ASender);
    void ListeChoixMouseMove(TObject* ASender, TShiftState AShift, int32_t X, int32_t Y);
    void ListeChoixMouseLeave(TObject* ASender);
    void ListeChoixMouseUp(TObject* ASender, TMouseButton AButton, TShiftState AShift, int32_t X,
                           int32_t Y);
    void ListeChoixKeyDown(TObject* ASender, uint16_t& AKey, TShiftState AShift);
    bool ListeChoixSurRequeteSelection(TObject* ASender, TListCoord ACellule);
    void ListeChoixSurSelection(TObject* ASender);
    void ListeChoixSelectKind(TObject* ASender, int32_t ACol, int32_t ARow,
                              TypeCellSelectKind& AGenre);
    void ListeChoixSurRequeteSelectionBloc(TObject* ASender);
    bool ListeChoixSurRequeteModification(TObject* ASender, TListCoord ACellule);
    bool ListeChoixSurRequeteCreation(TObject* ASender, TListCoord ACellule);
    bool ListeChoixSurRequeteSuppression(TObject* ASender, TListCoord ACellule);
    void ListeChoixSurSuppression(TObject* ASender);
    void ListeChoixSurTerminerEdition(TObject* ASender);
    void BoutonCrayonClick(TObject* ASender);
    void BoutonPoubelleClick(TObject* ASender);
    // ATag 0 or less moves the chosen line up, above 0 down.
    void BoutonFlecheClick(TObject* ASender, int32_t ATag);
    void ListeChoixEtatBoutonsFleches(TObject* ASender, bool& ABas, bool& AHaut);
    bool ListeChoixDragCreate(TObject* ASender, TListCoord AOrigine, TObject* AObjetGlisser);
    void ListeChoixDragInfos(TObject* ASender, int32_t AInfosGlisser, int32_t AEtat,
                             TListCoord AOrigine, TListCoord ADestination);
    void ListeChoixOnDropInfos(TObject* ASender, int32_t AInfosGlisser, TDropTargetInfo ACible,
                               TListCoord AOrigine, TListCoord ADestination);
    String ListeChoixDragTitle(TObject* ASender, int32_t ACol, int32_t ARow);
    void ComboBoxTriChange(TObject* ASender);
    void ListeChoixSurAutoriserTri(TObject* ASender, int32_t X, int32_t Y, const String& ACle,
                                   bool& AAutorise);
    // The list's sort keys changed (1, 2): each takes the content column at the same position.
    void ListeChoixSurTrierColonnes(TObject* ASender, const std::vector<int32_t>& ACles);
    int32_t ListeChoixSurParseur(TObject* ASender, const String& ATexte);
    String ListeChoixSurAccederHint(TObject* ASender, int32_t AColonne, int32_t ALigne,
                                    const String& ANomColonne, int32_t& ADecalage);
    bool ListeChoixSurForcerHint(TObject* ASender, int32_t ALigne, const String& ANomColonne);
    String ListeChoixHintTitre(TObject* ASender, int32_t ACol, int32_t ARow);
    void ListeChoixSurAfficherInfos(TObject* ASender);
    void ListeChoixBoutonCumulClick(TObject* ASender, uint32_t ANumero, TypeBoutonCumul ABouton,
                                    const TRect& ABounds);
    String ListeChoixBoutonCumulHint(uint32_t ANumero, TypeBoutonCumul ABouton);
    void ListeChoixBoutonDeploiementClick(TObject* ASender);
    void ListeChoixSurDeploiement(TObject* ASender, bool ADeployer);
    void ListeChoixHtmlBeforeBrowse(TObject* ASender, int32_t ACol, int32_t ARow,
                                    const String& AHRef, bool& AExecuter);
    // The HTML node under the mouse becomes the hover the cell paints (its document and
    // node); the list is repainted when it changes.
    void ListeChoixHtmlNodeMouseMove(TObject* ASender, int32_t ACol, int32_t ARow,
                                     TAbstractInfoColonne* AInfoColonne,
                                     const std::vector<THtmlBlock*>& ABlocs,
                                     const std::vector<THtmlInLine*>& AEnLigne);
    void ListeChoixHtmlNodeMouseUp(TObject* ASender, int32_t ACol, int32_t ARow,
                                   TAbstractInfoColonne* AInfoColonne,
                                   const std::vector<THtmlBlock*>& ABlocs,
                                   const std::vector<THtmlInLine*>& AEnLigne);
    // 0: handled (the widths went back to the declared ones), 1 otherwise.
    int32_t ListeChoixActionPersoColonne(TObject* ASender, bool AFlag);
    void ListeChoixCalcColWidth(TObject* ASender, int32_t ACol, int32_t& ALargeur, bool& AAccepte);
    bool ListeChoixSurAutoriserDeplacementColonne(TObject* ASender, int32_t ADe, int32_t AVers);
    void ListeChoixSurAutoriserChangerTailleColonne(TObject* ASender, int32_t ACol, bool& AAccepte);
    // After the user moved a column: the order read back from the list.
    void ListeChoixColonneDeplacee(TObject* ASender, int32_t ADe, int32_t AVers);
    // After the user dragged a column border.
    void ListeChoixLargeursColonnesChangees(TObject* ASender);
    void ListeChoixOnBeforeScroll(TObject* ASender);
    void ListeChoixPreTopLeftChanged(TObject* ASender, TListCoord AAncien, TListCoord ANouveau);
    void ListeChoixScrollBarMouseUp(TObject* ASender);
    void OnTimeoutScroll(TObject* ASender);
    void ListeChoixRowHeightsChanged(TObject* ASender);

    // --- services of the column info ---
    // The rectangle and content column of a merged cell: the whole line, or the run of
    // merged shown columns covering ARect (its left taken 1 px further right with
    // ADecalage), over the lines merged vertically. False when no run covers ARect.
    bool CalculerRectFusion(int32_t ALigne, TRect& ARect, int32_t& AColonne,
                            const TypeOptionsAffichageCellule& AOptions, bool ADecalage);
    // The clickable zones of cells, by (column, row); the grid owns the controls.
    using TypeCleZoneClic = std::pair<int32_t, int32_t>;
    using TypeZonesClic = std::map<TypeCleZoneClic, TTransparentZoneClick*>;
    TypeZonesClic& ZonesClic() { return FZonesClic; }
    // Removes every zone from the grid and from the dictionary.
    void ViderZonesClic();
    // The HTML node under the mouse and its document (both null when none).
    struct TypeSurvolHtml {
        THtmlDocument* Document = nullptr;
        THtmlContent* Noeud = nullptr;
        // The document's tree generation when the node was under the mouse.
        uint64_t Generation = 0;
    };
    const TypeSurvolHtml& SurvolHtml() const { return FSurvolHtml; }
    // Takes the document's tree generation when none is given.
    void SetSurvolHtml(const TypeSurvolHtml& ASurvol);
    // While the grid edits in place: whether the chosen lines keep their colour.
    bool ColorierSelectionEdition() const { return FColorierSelectionEdition; }
    void SetColorierSelectionEdition(bool AValue) { FColorierSelectionEdition = AValue; }
    // The chosen lines become that line alone (no unchecked line changes).
    void ChoisirLigneSeule(int32_t ALigne);
    const TypeTableauLignes& ChaineCreation() const { return FChaineCreation; }
    // The column info of a content column (-1: the check column), null when none.
    TInfoColonneListeSelec* InfoColonne(int32_t AColonne) const;
    // A new view of the frame for one of its column infos.
    std::unique_ptr<ICadreColonneListeSelec> CreerVueColonne();

private:
    // The grid seen through its interfaces (it may offer ISaisieCustomEdition).
    IInterface* GrilleCommeInterface() const;
    // The hover forgotten, the list repainted.
    void OublierSurvolHtml();
    // At each build and content change: the zones of the cells and the hover go.
    void OublierControlesCellules();

    TypeZonesClic FZonesClic; // not owned: the grid's controls
    TypeSurvolHtml FSurvolHtml;
    TListCoord FCelluleSurvolHtml{-1, -1}; // grid cell of the hover
    bool FColorierSelectionEdition = false;

public:
    // --- hooks a derived frame may override ---
    virtual void Construire();
    virtual void DessinerTitre(int32_t ARangee, int32_t AColonne, TCanvas* ACanvas,
                               const TRect& ARect);

    // --- ISaisieCustomEdition: the grid's when it has one ---
    void GetRectSaisie(TRect& ARect, const TRect& ARectCellule) override;
    int32_t GetTaillePoliceSaisie() override;

    // Events (nil by default).
    std::function<void(TListeSelec*, int32_t)> SurChangementRegroupement;
    std::function<void(TListeSelec*)> SurColonnesModifiees;
    std::function<void(TListeSelec*)> SurSortie;
    std::function<void(TListeSelec*, const TypeTableauLignes&)> SurOrdreColonnes;
    std::function<void(TListeSelec*, int32_t ALigne, int32_t AColonne, const TPoint&)> SurClicDroit;
    std::function<void(TListeSelec*, int32_t ALigne, int32_t AColonne, bool AHors,
                       TCursor& ACurseur)>
        SurSurvol;
    std::function<void(TPopupMenu*, TListeSelec*, const TypeTableauLignes&)> SurMenuContextuel;
    // The captions of the list's labels and free zone, each shown when set.
    std::function<String()> TexteLibelleExtraction;
    std::function<String()> HintLibelleExtraction;
    std::function<String()> TexteZoneLibre;
    std::function<String()> TexteLibelleSelection;
    // The number of effectively checked lines, as the selection label shows it.
    String GetLibelleSelectionAvecCheck();

    // What the frame answered for the last drag over the list (the list's drag infos come
    // with its drag machinery).
    struct TypeInfosGlisser {
        bool Accepte = false;
        bool ChangerPosition = false;
        // 2 over the origin line (dlpTop), 1 under it (dlpBottom), 0 not set.
        int32_t LigneSuperposee = 0;
    };
    const TypeInfosGlisser& InfosGlisser() const { return FInfosGlisser; }

    int32_t ColonneTri1() const { return FColonneTri1; }
    int32_t ColonneTri2() const { return FColonneTri2; }
    void SetColonnesTri(int32_t ACle1, int32_t ACle2);
    int32_t LargeurRegroupement() const { return FLargeurRegroupement; }

protected:
    // The form is read by then: the common setting up, then that of the constructor used.
    void InitialiserFrame() override;
    void DoPostResize() override;
    void DoShowingChanged() override;

private:
    // The columns fitted to the frame's width unless the options keep their declared widths.
    bool AjusterApresTaille();
    void ListeChoixResize();
    void InitialiserCommun();
    void RelierEvenements();
    void DelierEvenements();
    // Step 3 of a move: the two lines swap their memberships and the grid selects ANouvelle.
    void EchangerLignes(int32_t AOrigine, int32_t ADestination, int32_t ANouvelle);
    void BasculerPlage(int32_t ALigne);
    void CocheGenerale();
    TypeCoordListeSelec CoordDeCellule(TListCoord ACellule);
    void DemarrerDefilement(uint32_t AIntervalle);
    void FinirDefilement();
    void ActualiserApresDelai();
    bool EstColonneContenuAffichee(int32_t AColonne) const;
    // The content column at a position among the shown columns; negative positions count
    // from the end (the check column gives the last one).
    int32_t ColonneDePosition(int32_t APosition) const;
    // The content column shown at a grid column: -1 for the check column and outside.
    int32_t ColonneAfficheeEn(int32_t AColonneGrille) const;
    void ReconstruireColonnes();
    void AssurerColonneCheck();
    void AppliquerLignesFixes();
    void AjouterAuxEnsembles(const TypeTableauLignes& AChoisies,
                             const TypeTableauLignes& ADecochees);
    void TableauxEnsembles(TypeTableauLignes& AChoisies, TypeTableauLignes& ADecochees) const;
    void GererCocheUnique(int32_t ALigne);
    void AfficherTailleSelection();
    // With checks: grey when no line is effectively checked, else the selection colour.
    void ColorerLibelleSelection(TInfosLibelle* ALibelle);
    // The lines whose effective state is checked or mixed, pseudo or not.
    TypeTableauLignes GetLignesCocheesEffectives();
    void ActualiserBoutons();
    void NotifierSelection();
    void NotifierValidation(TypeEtatValidation AEtat);
    TypeEtatCoche EtatContenu(int32_t ALigne);
    bool EstSelectionnable(int32_t ALigne, int32_t AColonne);
    int32_t LargeurBarreVerticale();

    void Lier(TContenuSelec* AContenu);

    TContenuSelec* FContenu = nullptr;
    // The frame as its provider's defaults see it.
    std::unique_ptr<TVueCadreListeSelec> FVueContenu;
    bool FRafraichissementEnCours = false;
    TKorvaListe* FGrille = nullptr;
    Ref<IContainerListeSelec> FContainer;
    int32_t FNombreLignes = 0;
    TypeEnsemble<int32_t> FSelection;
    TypeEnsemble<int32_t> FDeselection;
    std::vector<TypeCoordListeSelec> FCellulesSelectionnees;
    int32_t FHauteurMin = 0;
    int32_t FLargeurRegroupement = 0;
    int32_t FLargeurMax = INT32_MAX;
    int32_t FHauteurMax = INT32_MAX;
    TypeOptionsListeSelec FOptions;
    bool FOptionsDefinies = false;
    TypeTableauLignes FColonnesEditables;
    TypeTableauLignes FChaineCreation;
    int32_t FColonneTri1 = -1;
    int32_t FColonneTri2 = -1;
    int32_t FNombreLignesMin = 2;
    int32_t FLargeurMinColonne = 10;
    std::map<int32_t, TypeEtatCoche> FEtatsCocheInitiaux;
    bool FConstruit = false;
    uint64_t FDebutEdition = 0;
    bool FClicSurListeVierge = false;
    bool FValidationParDoubleClic = true;
    int32_t FColonneCourante = -1;
    int32_t FLigneCourante = -1;
    int32_t FAncreSelection = -1;
    String FMessageSuppression;
    bool FDefilementEnCours = false;
    TTimer* FTimerDefilement = nullptr;    // owned through the component tree
    TTimer* FTimerActualisation = nullptr; // the pause before a refresh the provider asked
    TypeInfosGlisser FInfosGlisser;
    // The press that a double click follows, in the list's coordinates, and its keys.
    TPoint FPointAppui{-1, -1};
    TShiftState FShiftAppui;
    bool FSelectionEnCours = false;
    // The press on a check box was handled before the grid's.
    bool FAppuiSurCoche = false;
    bool FAfficherTrisEnCours = false;
    bool FAvecSelectionEtCoche = false;
    bool FInvalidationEnAttente = false;
    std::map<int32_t, String> FNomsColonnes;
    int32_t FNombreLignesTitre = 0;
    int32_t FNombreLignesMax = 25;
    std::map<int32_t, int32_t> FLargeursDeclarees;
    std::map<int32_t, int32_t> FLargeursCourantes;
    TypeTableauLignes FColonnes;
    TypeTableauLignes FColonnesAffichees;
    TypeEtatValidation FEtatCreation = cValidationDebut;
    bool FSurPanneau = false;
};
