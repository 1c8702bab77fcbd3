#pragma once
// What a selection list shows and how it reacts. The frame (TListeSelec) keeps no data: it
// asks its provider, by line and content column, for the number of lines, texts, pictures,
// check states, permissions and sizes, and tells it every request of the user. Each list is
// one subclass that overrides Remplir and Valider and what matters for it; every other
// operation has a default.
//
// Numbering: a line is a 0-based line of the content; -1 is the creation row and lower values
// are title rows. A column is a content column; -1 is the check column.
//
// The order in which the frame calls its provider:
// 1. attachment: LierCadre, GetInterfaceur, SurAffectation, Trier (no frame) when a sort key
//    is set, Remplir (keep false);
// 2. build, after a successful Remplir: with checks EstLigneAvecCoche then GetEtatCoche for
//    every line; the rows' heights (GetHauteurLigne, or GetOptionsAffichageCellule,
//    GetNumeroArticle and GetTexteCellule when heights fit their texts); Trier (frame) when a
//    sort key is set; ApresConstruction;
// 3. refresh (Actualiser): SurDefilement, Remplir (the caller's keep), then
//    CompleterSelection and VerifierSelection;
// 4. each selection change of the grid: SurChangementSelection, then without checks
//    CompleterSelection and VerifierSelection on the new choice;
// 5. painting a cell: GetOptionsAffichageCellule, GetTexteCellule, GetImageCellule,
//    GetInfoCharCellule, GetDocumentHtmlCellule, ApresDessinCellule; a check cell:
//    EstLigneAvecCoche, SurDessinCoche, EstLigneCumul, EstCocheDiscrete, EstCocheModifiable;
// 6. validation: Valider; when it refuses, Remplir (keep false);
// 7. requests: cell edit Editer (cEditSelecCellule); line edit SurEditionLigne, Editer
//    (cEditSelecLigne) per editable column, SurEditionLigne; creation SurFinRequete, Editer
//    (cEditSelecNouveau), SurFinRequete; deletion AutoriserSuppression, then
//    SignalerSuppressionImpossible, or ConfirmerSuppression and Supprimer; an Exception
//    during one of them goes to GererExceptionRequete.
// On detachment the frame clears the two event hooks of GetInterfaceur and calls
// DelierCadre.

#include "foundation/objects/ObjetInterfacable.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/data/Type_ListeSelec.h"

#include <cstdint>
#include <functional>
#include <vector>

class Exception;
class TAbstractInfoColonne;
class TCanvas;
class TGraphic;
class THtmlBlock;
class THtmlDocument;
class THtmlInLine;
class TListeSelec;
// How a provider describes the look of a cell, a title and their pictures.
struct TypeOptionsAffichageCellule;
struct TypeOptionsAffichageImageCellule;
struct TypeOptionsAffichageTitre;
struct TypeOptionsImageTitre;

extern const TChaineRessource RS_MessageParDefautSuppressionArticleNonSupprimable;
extern const TChaineRessource RS_SuppressionImpossible;

// Lines exchanged between the frame and its provider.
using TypeLignesSelec = std::vector<int32_t>;

// The kind of request that raised, given to GererExceptionRequete.
namespace GenresRequeteSelec {
constexpr uint8_t cEditionCellule = 0;
constexpr uint8_t cCreation = 2;
constexpr uint8_t cSuppression = 3;
} // namespace GenresRequeteSelec

// The states SetEtatCoche sets: unchecked, checked, back to the provider's state.
namespace EtatsCocheSelec {
constexpr uint8_t cDecocher = 0;
constexpr uint8_t cCocher = 1;
constexpr uint8_t cEtatContenu = 2;
} // namespace EtatsCocheSelec

// The frame as its provider's defaults see it: what they read of its state and the few
// changes they make. TListeSelec implements it and hands it to its provider on attachment
// (LierCadre), so that this unit does not depend on the frame's.
class ICadreContenuSelec {
public:
    virtual TypeOptionsListeSelec GetOptions() const = 0;
    // FNombreLignes.
    virtual int32_t GetNombreLignes() const = 0;
    // The chosen and unchecked sets (FSelection, FDeselection), in increasing order.
    virtual TypeLignesSelec GetSelection() const = 0;
    virtual TypeLignesSelec GetDeselection() const = 0;
    // AEtat: EtatsCocheSelec; AMode 0 user, 1 programme, 2 no follow-up notice.
    virtual void SetEtatCoche(int32_t ALigne, uint8_t AEtat, uint8_t AMode, bool AUnique) = 0;
    // 0 nothing chosen, 1 every visible line with a check box chosen, 2 otherwise.
    virtual TypeEtatCoche GetEtatCocheGeneraleStd() = 0;
    // The lines whose check state read at build time is AEtat.
    virtual TypeLignesSelec GetLignesDEtatCocheInitial(TypeEtatCoche AEtat) const = 0;
    // The lines whose effective state (provider's state changed by the two sets) is in AEtats.
    virtual TypeLignesSelec GetLignesDEtatsCoches(TypeEtatsCoche AEtats) = 0;
    // Whether the list's typed-search panel is shown.
    virtual bool RechercheVisible() const = 0;
    // The lines of ALignes that the list shows, in their order.
    virtual TypeLignesSelec FiltrerVisibles(const TypeLignesSelec& ALignes) = 0;
    // Empties the frame's selected cells and the grid's cell selection.
    virtual void ViderCellulesSelectionnees() = 0;
    virtual int32_t GetHauteurLigneDefaut() const = 0;

protected:
    ~ICadreContenuSelec() = default;
};

class TContenuSelec : public TObjetInterfacable {
    KT_CLASSE(TContenuSelec, TObjetInterfacable)
public:
    // A caption function of the frame's labels; a procedure that a subclass may install.
    using TFonctionTexte = std::function<String()>;
    using TProcLibelle = std::function<void(TListeSelec* AListe, TFonctionTexte ATexte)>;

    explicit TContenuSelec(bool ALibererAZero = false);
    ~TContenuSelec() override;

    // The frame showing the provider, with its view for the defaults; the frame calls it on
    // attachment and DelierCadre when it lets the provider go. A default asked by another
    // frame than the linked one behaves as without a frame.
    void LierCadre(TListeSelec* AListe, ICadreContenuSelec* ACadre);
    void DelierCadre(TListeSelec* AListe);

    // Nil by default; no operation of the frame calls it.
    TProcLibelle FProcLibelle;
    // When set, the frame shows their results as the captions of its selection and extraction
    // labels.
    TFonctionTexte FTexteLibelleSelection;
    TFonctionTexte FTexteLibelleExtraction;

    // Null by default. Given to the list on attachment.
    virtual Ref<IInterfaceurListe> GetInterfaceur();
    virtual void AvantChangementRegroupement(TListeSelec* AListe);
    virtual void ApresChangementRegroupement(TListeSelec* AListe);
    // True accepts the choice.
    virtual bool Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                         const TypeLignesSelec& ADecoches) = 0;
    // Fills: sets the line count and may add chosen and unchecked lines. True means failure
    // (the frame keeps its display and sets).
    virtual bool Remplir(TListeSelec* AListe, TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches,
                         int32_t& ANombre, bool AConserver) = 0;
    // False. A cumul line's cells do not toggle its check.
    virtual bool EstLigneCumul(TListeSelec* AListe, int32_t ALigne);
    // ctkRow.
    virtual void GetGenreSelectionCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                          TypeCellSelectKind& AGenre);
    // The frame's line count.
    virtual int32_t GetNombreLignes(TListeSelec* AListe);
    virtual void SurAffectation(TListeSelec* AListe);
    // Asked after every EstSelectionnable; may change its answer.
    virtual void AutoriserSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne,
                                    bool& AAutorise);
    // True. AColonne -1 is the whole line.
    virtual bool EstSelectionnable(TListeSelec* AListe, int32_t ALigne, int32_t AColonne);
    // Each line that is selectable (EstSelectionnable then AutoriserSelection) gets AEtat
    // through the frame's SetEtatCoche (mode 1, single-check handling).
    virtual void AppliquerEtatCoche(TListeSelec* AListe, uint8_t AEtat,
                                    const TypeLignesSelec& ALignes);
    // The content line behind a list number; False, 0.
    virtual bool GetLigneDeNumero(int32_t ANumero, int32_t& ALigne);
    // The article shown by a line; False, 0.
    virtual bool GetNumeroArticle(int32_t ALigne, int32_t& AArticle);
    // False; True when it changed the arrays (they are then added to the frame's sets).
    virtual bool CompleterSelection(TListeSelec* AListe, bool AAjout, bool AParClic,
                                    TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches);
    // The lines a check toggle applies to: the line alone.
    virtual TypeLignesSelec GetNumerosLies(int32_t ALigne);
    virtual void ApresConstruction(TListeSelec* AListe);
    // False; True when it changed the arrays.
    virtual bool VerifierSelection(TListeSelec* AListe, TypeLignesSelec& AChoix,
                                   TypeLignesSelec& ADecoches);
    // cEtatDecoche.
    virtual TypeEtatCoche GetEtatCoche(TListeSelec* AListe, int32_t ALigne);
    // The frame's GetEtatCocheGeneraleStd.
    virtual TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe);
    // True. ALigne -1 is the title's general check.
    virtual bool EstLigneAvecCoche(int32_t ALigne);
    // False; True draws the check with the large picture, as on a cumul line.
    virtual bool EstCocheDiscrete(int32_t ALigne);
    // EstLigneAvecCoche and not EstCocheVerrouillee.
    virtual bool EstCocheModifiable(int32_t ALigne);
    // The lines that a click on the general check makes the chosen ones; the result tells
    // whether the click acts at all.
    virtual bool GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtatGeneral,
                                        TypeLignesSelec& ALignes);
    // True; False when the provider drew the check box itself.
    virtual bool SurDessinCoche(TListeSelec* AListe, int32_t ALigne, const TRect& ARect,
                                TypeEtatCoche AEtat, TCanvas* ACanvas);
    // Single-check handling, before the frame unchecks the line.
    virtual void AvantDecochage(TListeSelec* AListe, int32_t ALigne);
    // A grouping level or cumul was deployed or folded (the list's SurDeploiement). In cell
    // selection, folding empties the selected cells.
    virtual void Deployer(TListeSelec* AListe, TObject* ASender, bool ADeployer);
    // ANiveau: the level shown by the list's deploy button.
    virtual void SurBoutonDeploiement(TListeSelec* AListe, int32_t ANiveau);
    // A button of a cumul line; ALigne from GetLigneDeNumero.
    virtual void SurBoutonCumul(TListeSelec* AListe, int32_t ALigne, TypeBoutonCumul ABouton,
                                const TRect& ABounds);
    virtual String GetHintBoutonCumul(TListeSelec* AListe, int32_t ALigne, TypeBoutonCumul ABouton);
    // Mouse down on a title cell other than the general check.
    virtual void SurClicTitre(TListeSelec* AListe, TypeLigneTitre ATitre, int32_t AColonne,
                              const TPoint& APoint);
    // Start of every selection change of the grid.
    virtual void SurChangementSelection(TListeSelec* AListe);
    // Mouse down on a data or creation cell.
    virtual void SurClicCellule(TListeSelec* AListe, int32_t ALigne, int32_t AColonne,
                                TShiftState AShift, const TPoint& APoint);
    // Every key down, after the frame's Delete and F2.
    virtual void SurToucheEnfoncee(TListeSelec* AListe, uint16_t& AKey, TShiftState AShift);
    // False; True when the edit is done. The line may change (a created line's number).
    virtual bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                        int32_t& ALigne);
    // Line edit: before (cValidationDebut) and after (cValidationAbort, cValidationOk).
    // False; False stops.
    virtual bool SurEditionLigne(TListeSelec* AListe, TypeEtatValidation AEtat, int32_t& ALigne);
    // True. ACellule: the grid's cell of the request.
    virtual bool AutoriserCreation(TListeSelec* AListe, TListCoord ACellule);
    // Creation: at its start and at the end of each step of the chain.
    virtual void SurFinRequete(TListeSelec* AListe, TypeEtatValidation AEtat);
    // False; True swallows the exception. AGenre: GenresRequeteSelec.
    virtual bool GererExceptionRequete(uint8_t AGenre, Exception& E);
    // An information message "La sélection ne peut pas être supprimée.".
    virtual void SignalerSuppressionImpossible(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    // Exactly one chosen line and none unchecked.
    virtual bool ValidationParDoubleClic(TListeSelec* AListe);
    // False: a provider that does not say otherwise deletes nothing.
    virtual bool ConfirmerSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    virtual void Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    // AMessage empty; True when one of the deletion options is on.
    virtual bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes,
                                      String& AMessage);
    // A drag starts from a cell; AObjetGlisser: the drag object the list created.
    // cSelecSupprAvecInfoFantome.
    virtual bool AutoriserGlisser(TListeSelec* AListe, TObject* AObjetGlisser,
                                  TypeCoordListeSelec ACellule);
    // Drag over the list (the list's OnDragInfos).
    virtual void SurGlisser(TListeSelec* AListe, int32_t AInfosGlisser, int32_t AEtat,
                            TypeCoordListeSelec AOrigine, TypeCoordListeSelec ADestination);
    // Empty: the frame's caption then.
    virtual String GetTitreGlisser(TListeSelec* AListe, TypeCoordListeSelec ACellule);
    // Drop, after the frame's own move (the list's OnDropInfos).
    virtual void SurDeposer(TListeSelec* AListe, int32_t AInfosGlisser, TDropTargetInfo ACible,
                            TypeCoordListeSelec AOrigine, TypeCoordListeSelec ADestination);
    // True.
    virtual bool AccepterDepot(TListeSelec* AListe, TypeCoordListeSelec AOrigine,
                               TypeCoordListeSelec ADestination, bool AEchange);
    // The line's new number; -1: nothing moved.
    virtual int32_t Deplacer(TListeSelec* AListe, TypeCoordListeSelec AOrigine,
                             TypeCoordListeSelec ADestination);
    // The line before and after: ALigne - 1 and ALigne + 1.
    virtual void GetVoisins(TListeSelec* AListe, int32_t ALigne, int32_t& APrecedent,
                            int32_t& ASuivant);
    // -2: the frame searches itself.
    virtual int32_t ChercherLigne(TListeSelec* AListe, const String& ATexte);
    // GetTexteCellule.
    virtual String GetTexteRecherche(TListeSelec* AListe, int32_t AColonne, int32_t ALigne);
    // AListe is null at attachment. AColonne1, AColonne2: the sort keys' columns, -1 none.
    virtual void Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2);
    // True.
    virtual bool AutoriserTri(TListeSelec* AListe, int32_t AColonne, const TPoint& APoint);
    // True: every line may stay checked beside ALigneB.
    virtual bool AutoriserCoSelection(TListeSelec* AListe, int32_t ALigneA, int32_t ALigneB);
    // Empty.
    virtual String GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne);
    // True.
    virtual bool GetOptionsAffichageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                            TypeOptionsAffichageCellule& AOptions);
    // A fixed bottom (total) row's text; empty.
    virtual String GetTexteLigneBas(TListeSelec* AListe, int32_t AColonne, int32_t ARang);
    // Null (not owned by the caller).
    virtual TGraphic* GetImageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                      TypeOptionsAffichageImageCellule& AOptions);
    // An empty glyph.
    virtual TypeInfoChar GetInfoCharCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                            TypeOptionsAffichageImageCellule& AOptions);
    virtual TGraphic* GetImageLigneBas(TListeSelec* AListe, int32_t AColonne, int32_t ARang,
                                       TypeOptionsAffichageImageCellule& AOptions);
    // Null; asked with cSelecAvecDocumentHtml.
    virtual THtmlDocument* GetDocumentHtmlCellule(TListeSelec* AListe, int32_t AColonne,
                                                  int32_t ALigne);
    virtual void ApresDessinCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                    const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                    const TRect& ARect);
    virtual void DessinerLigneBas(TListeSelec* AListe, int32_t AColonne, int32_t ARang,
                                  const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                  const TRect& ARect);
    virtual void DessinerOverlay(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                 const TRect& ARect, TCanvas* ACanvasOverlay,
                                 bool ASurLigneCreation, bool ARafraichir);
    // The long title; empty.
    virtual String GetTexteTitre(TListeSelec* AListe, int32_t AColonne, TypeLigneTitre ATitre);
    // The short title, drawn when the long one does not fit beside the title picture.
    virtual String GetTexteTitreComplementaire(TListeSelec* AListe, int32_t AColonne,
                                               TypeLigneTitre ATitre);
    virtual TGraphic* GetImageTitre(TListeSelec* AListe, int32_t AColonne, TypeLigneTitre ATitre,
                                    TypeOptionsImageTitre& AOptions);
    virtual TypeInfoChar GetInfoCharTitre(TListeSelec* AListe, int32_t AColonne,
                                          TypeLigneTitre ATitre);
    // True; False (and no picture) leaves the cell to the list.
    virtual bool GetOptionsAffichageTitre(TListeSelec* AListe, TypeLigneTitre ATitre,
                                          int32_t AColonne, TypeOptionsAffichageTitre& AOptions);
    virtual void DessinerTitre(TListeSelec* AListe, TypeLigneTitre ATitre, int32_t AColonne,
                               TCanvas* ACanvas, const TRect& ARect);
    // False. AColonne -1 is the whole line.
    virtual bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne);
    // False.
    virtual bool EstCocheVerrouillee(int32_t ALigne);
    // AForce false; empty on the check column, the title's text on a title row, else the
    // cell's text.
    virtual String GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                  bool& AForce);
    virtual String GetHintLigneBas(TListeSelec* AListe, int32_t AColonne, int32_t ARang);
    virtual String GetHintTitre(TListeSelec* AListe, int32_t AColonne, TypeLigneTitre ATitre);
    virtual void SurDoubleClicLigneBas(TListeSelec* AListe, int32_t AColonne, int32_t ARang);
    // The list's default row height, in pixels.
    virtual int32_t GetHauteurLigne(TListeSelec* AListe, int32_t ALigne);
    // True: the list may compute the column's width from its texts.
    virtual bool AutoriserLargeurAuto(int32_t AColonne);
    // True when the chosen or unchecked lines are not empty (the user changed something).
    virtual bool EstValidableContenu(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                                     const TypeLignesSelec& ADecoches);
    // True: the typed search may stop on the line.
    virtual bool EstLigneRecherchable(TListeSelec* AListe, int32_t ALigne);
    // The typed search found a line of a list with checks.
    virtual void SurLigneTrouvee(TListeSelec* AListe, int32_t ALigne);
    // Mouse up on a node of a cell's HTML (the list's OnHtmlNodeMouseUp).
    virtual void SurHtmlNodeMouseUp(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                    TAbstractInfoColonne* AInfoColonne,
                                    const std::vector<THtmlBlock*>& ABlocs,
                                    const std::vector<THtmlInLine*>& AEnLigne);
    // A link of a cell's HTML is followed (the list's OnHtmlBeforeBrowse).
    virtual void SurHtmlBeforeBrowse(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                     const String& AHRef, bool& AExecuter);
    // A scroll starts or ends, row heights change, before each Actualiser.
    virtual void SurDefilement(TListeSelec* AListe);

protected:
    // The linked frame's view when AListe is the linked frame, else null.
    ICadreContenuSelec* Cadre(TListeSelec* AListe) const;

private:
    TListeSelec* FListe = nullptr;        // not owned
    ICadreContenuSelec* FCadre = nullptr; // not owned
};

// A provider whose lines the frame is given (TListeSelec::AffecterContenuEnum): validation
// accepts, it never fills, and no cell is editable.
class TContenuSelecSimple : public TContenuSelec {
    KT_CLASSE(TContenuSelecSimple, TContenuSelec)
public:
    using TContenuSelec::TContenuSelec;

    // True.
    bool Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                 const TypeLignesSelec& ADecoches) override;
    // True: never used to fill.
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches,
                 int32_t& ANombre, bool AConserver) override;
    // True.
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
};
