/*
 * Turns the list's questions about line numbers into questions about records: a slot finds the
 * article of the line, reads its record and hands both to a hook. Remplir opens a cycle by
 * recomputing the sort columns, noting the initially checked articles and returning the lines of
 * the user's sets. Check states are then computed on demand from those sets, the record's own
 * state and, for cumul-check lines, the descendants. CompleterSelection brings the list's changes
 * back into the sets and refreshes the references, from which a later Remplir rebuilds the sets
 * after a regrouping.
 */
#pragma once
// The content of a selection list whose lines are the records T of a typed display table
// (TTableAff<T>). Each question of the frame about a line becomes a question about its
// article and its record, answered by typed hooks that a concrete content overrides.
//
// Three kinds of number meet here: a line of the list, an article of the current table, and
// a reference (the record's reference field), which survives a rebuild of the table. The
// user's choices are kept by article (the chosen and the un-checked sets) and mirrored by
// reference, so that a regrouping, which rebuilds the table, finds them again.
//
// Check lists: a cumul-check line (a grouping line whose options ask for a cumul check)
// shows the state derived from its children; a propagating line (a line with children whose
// options propagate the check) hands a state given to it down to its descendants.

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/text/FormaterEntierMilliers.h"
#include "lists/data/KtTableAff.h"
#include "lists/selection/ContenuSelec.h"
#include "lists/selection/KtSelecEditable.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

// What the content reads of the list and asks of it, kept out of the template so that this
// header does not need the frame's.
namespace ContenuSelecAff {
bool AvecCheck(TListeSelec* AListe);
bool AvecSelectionEtCoche(TListeSelec* AListe);
bool AvecOption(TListeSelec* AListe, TypeOptionListeSelec AOption);
// The list's two sort keys, -1 when none.
std::vector<Integer> ColonnesTri(TListeSelec* AListe);
bool RechercheVisible(TListeSelec* AListe);
TypeLignesSelec FiltrerVisibles(TListeSelec* AListe, const TypeLignesSelec& ALignes);
// AEtat 0 un-checks, 1 checks, 2 back to the content's state; no notice follows.
void SetEtatCoche(TListeSelec* AListe, int32_t ALigne, uint8_t AEtat);
// The same, with the notice and the single-check handling of a change made by the programme.
void SetEtatCocheNotifie(TListeSelec* AListe, int32_t ALigne, uint8_t AEtat);
void ApresChangementCoche(TListeSelec* AListe);
void AffecterSelection(TListeSelec* AListe, const TypeLignesSelec& AChoisies,
                       const TypeLignesSelec& ADecochees);
// The list forgets its chosen and un-checked lines (they name the articles of a former table).
void OublierEnsembles(TListeSelec* AListe);
void Actualiser(TListeSelec* AListe, bool AGarder);
void Invalider(TListeSelec* AListe);
} // namespace ContenuSelecAff

// T has to be default-constructible and copyable: the methods read a record into a local T and
// pass that copy to the hooks. What a click or button hook changes in its T& reaches the table
// only if the hook answers True, because the caller then writes the copy back with ModifierLigne.
template <class T>
class TContenuSelecAff : public TContenuSelec, public IEditableSelecXi<T> {
public:
    // A rule over the contents of two lines: True when they may be chosen or checked together.
    using TypeMethodeComparaisonContenuLignes = std::function<bool(const T& A, const T& B)>;
    using TypeNumeros = std::vector<Cardinal>;

    // Owns the display table.
    explicit TContenuSelecAff(TTableAff<T>* ATableAff)
        : TContenuSelecAff(ATableAff, TMethodeSaisieCustom<T>()) {}
    // Takes over ATableAff, which must not be null: the methods dereference it without a test. The
    // custom input is moved into the editor, and an empty one means that creation goes through the
    // editor's normal path.
    TContenuSelecAff(TTableAff<T>* ATableAff, TMethodeSaisieCustom<T> ASaisieCustom);
    ~TContenuSelecAff() override;
    // A copy would free the same table and editor a second time, and its label functions would
    // still point to the first object.
    TContenuSelecAff(const TContenuSelecAff&) = delete;
    TContenuSelecAff& operator=(const TContenuSelecAff&) = delete;

    TTableAff<T>& TableAff() const { return *FTableAff; }
    TXiTableAffListeSelec<T>& Xi() const { return FTableAff->Table(); }
    TEditeurSelecXi<T>& Editeur() const { return *FEditeur; }

    // --- the slots of the selection content ---
    Ref<IInterfaceurListe> GetInterfaceur() override;
    void AvantChangementRegroupement(TListeSelec* AListe) override;
    bool Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                 const TypeLignesSelec& ADecoches) override;
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches,
                 int32_t& ANombre, bool AConserver) override;
    bool EstLigneCumul(TListeSelec* AListe, int32_t ALigne) override;
    int32_t GetNombreLignes(TListeSelec* AListe) override;
    void AutoriserSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne,
                            bool& AAutorise) override;
    bool EstSelectionnable(TListeSelec* AListe, int32_t ALigne, int32_t AColonne) override;
    void AppliquerEtatCoche(TListeSelec* AListe, uint8_t AEtat,
                            const TypeLignesSelec& ALignes) override;
    bool GetLigneDeNumero(int32_t ANumero, int32_t& ALigne) override;
    bool GetNumeroArticle(int32_t ALigne, int32_t& AArticle) override;
    bool CompleterSelection(TListeSelec* AListe, bool AAjout, bool AParClic,
                            TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches) override;
    TypeLignesSelec GetNumerosLies(int32_t ALigne) override;
    TypeEtatCoche GetEtatCoche(TListeSelec* AListe, int32_t ALigne) override;
    TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe) override;
    bool EstCocheModifiable(int32_t ALigne) override;
    bool GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtatGeneral,
                                TypeLignesSelec& ALignes) override;
    bool SurDessinCoche(TListeSelec* AListe, int32_t ALigne, const TRect& ARect,
                        TypeEtatCoche AEtat, TCanvas* ACanvas) override;
    void AvantDecochage(TListeSelec* AListe, int32_t ALigne) override;
    void Deployer(TListeSelec* AListe, TObject* ASender, bool ADeployer) override;
    void SurBoutonCumul(TListeSelec* AListe, int32_t ALigne, TypeBoutonCumul ABouton,
                        const TRect& ABounds) override;
    String GetHintBoutonCumul(TListeSelec* AListe, int32_t ALigne,
                              TypeBoutonCumul ABouton) override;
    void SurClicCellule(TListeSelec* AListe, int32_t ALigne, int32_t AColonne, TShiftState AShift,
                        const TPoint& APoint) override;
    bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                int32_t& ALigne) override;
    bool SurEditionLigne(TListeSelec* AListe, TypeEtatValidation AEtat, int32_t& ALigne) override;
    void SurFinRequete(TListeSelec* AListe, TypeEtatValidation AEtat) override;
    bool ValidationParDoubleClic(TListeSelec* AListe) override;
    int32_t ChercherLigne(TListeSelec* AListe, const String& ATexte) override;
    void Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2) override;
    bool AutoriserCoSelection(TListeSelec* AListe, int32_t ALigneA, int32_t ALigneB) override;
    String GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    bool GetOptionsAffichageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageCellule& AOptions) override;
    TGraphic* GetImageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                              TypeOptionsAffichageImageCellule& AOptions) override;
    TypeInfoChar GetInfoCharCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageImageCellule& AOptions) override;
    void ApresDessinCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                            const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                            const TRect& ARect) override;
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    String GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                          bool& AForce) override;
    bool EstValidableContenu(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                             const TypeLignesSelec& ADecoches) override;

    // --- the editor's questions (those of the typed hooks are below) ---
    TXiTableAffListeSelec<T>* GetXi() override { return &Xi(); }
    // The display table's text of the record.
    void GetTexteCelluleArticle(String& ATexte, Cardinal ANumero, const T& AContenu,
                                int32_t AColonne) override;

    // --- the typed hooks ---
    // Empty.
    virtual void GetHintBoutonCumulArticle(String& ATexte, Cardinal ANumero, const T& AContenu,
                                           TypeBoutonCumul ABouton);
    // Empty.
    virtual void GetHintCelluleArticle(String& ATexte, Cardinal ANumero, const T& AContenu,
                                       int32_t AColonne, int32_t ALigne, bool& AForce);
    // None (not owned by the caller).
    virtual TGraphic* GetImageCelluleArticle(Cardinal ANumero, const T& AContenu, int32_t AColonne,
                                             int32_t ALigne,
                                             TypeOptionsAffichageImageCellule& AOptions);
    // An empty glyph.
    virtual TypeInfoChar GetInfoCharCelluleArticle(Cardinal ANumero, const T& AContenu,
                                                   int32_t AColonne, int32_t ALigne,
                                                   TypeOptionsAffichageImageCellule& AOptions);
    // True.
    virtual bool GetOptionsAffichageCelluleArticle(TypeOptionsAffichageCellule& AOptions,
                                                   Cardinal ANumero, const T& AContenu,
                                                   int32_t AColonne, int32_t ALigne);
    // The article's own state: cEtatDecoche.
    virtual TypeEtatCoche GetEtatCocheArticle(TListeSelec* AListe, Cardinal ANumero,
                                              const T& AContenu);
    // True without filter, else the filter's answer; False when the content drew the box.
    virtual bool SurDessinCocheArticle(Cardinal ANumero, const T& AContenu, const TRect& ARect);
    // Nothing. Number 0 for the record being created.
    void DessinerCelluleArticle(TListeSelec* AListe, Cardinal ANumero, const T& AContenu,
                                int32_t AColonne, int32_t ALigne,
                                const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                const TRect& ARect) override;
    // True.
    virtual bool EstCochableArticle(const T& AContenu);
    // True.
    virtual bool EstCochableGenerale();
    // The record that the typed search looks for, on the sort column: an empty one.
    virtual void ContenuRecherche(T& AContenu, TListeSelec* AListe, const String& ATexte,
                                  int32_t AColonneTri);
    // The general check applied to the articles (0 un-check, 1 check, 2 back to the
    // initial state); the numbers left are the articles chosen afterwards. False for 2.
    virtual bool AppliquerCocheGenerale(TListeSelec* AListe, uint8_t AEtat, TypeNumeros& ANumeros);
    // Called by CompleterSelection once both user sets hold the new articles but before the
    // references are taken from them, so a change an override makes to the sets is also kept
    // across a regrouping.
    virtual void ApresCompletionSelection(TListeSelec* AListe);
    // False; True when the record changed (it is then written back).
    virtual bool SurClicCelluleArticle(TListeSelec* AListe, Cardinal ANumero, T& AContenu,
                                       int32_t ALigne, int32_t AColonne, TShiftState AShift,
                                       const TPoint& APoint);
    // False; True when the record changed (it is then written back).
    virtual bool SurBoutonCumulArticle(TListeSelec* AListe, Cardinal ANumero, T& AContenu,
                                       int32_t ALigne, TypeBoutonCumul ABouton, const TRect& ARect);
    // Called after a change of checks, and possibly many times for one user action: at the end of
    // AppliquerEtatArticle, after each line of AppliquerEtatCoche and for each article that a
    // general check adds. An override should be cheap and must expect repeated calls.
    virtual void SurChangementCoche(TListeSelec* AListe);
    // A new record's values before a creation.
    void InitialiserNouveau(T& AContenu) override;
    // Adds the record to the table.
    void CreerArticle(const T& AContenu, Cardinal& ANumero) override;
    // Replaces the article.
    void ModifierArticle(const T& AContenu, Cardinal ANumero) override;
    // Stores a cell edit: nothing.
    void ModifierColonne(Cardinal ANumero, const T& AContenu, int32_t AColonne) override;
    // The in-cell edit of a record: False (no edit).
    bool EditerCelluleArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                              int32_t& ALigne, T& AContenu) override;
    // The two user sets from the two reference arrays.
    virtual void ReconstruireChoix();
    // The choice of a fill that keeps nothing: from the initial choice.
    virtual void InitialiserChoix(TListeSelec* AListe);
    // The first step of Remplir: the sets of the previous fill are still intact here, and the
    // records have not been recomputed yet. It is the place to prepare data that the sort columns
    // or the own check states depend on.
    virtual void AvantRemplissage(TListeSelec* AListe, bool AConserver);
    // Whether the line may get a check now (AColonne -1: the whole line).
    virtual bool EstCochableMaintenant(TListeSelec* AListe, Cardinal ANumero, const T& AContenu,
                                       int32_t AColonne);
    // Called once a changed or created record is in the table, after a cell click, a cumul button,
    // an edit or a creation. The record passed is a copy, so changing the table further takes an
    // explicit write.
    virtual void ApresModification(Cardinal ANumero, const T& AContenu);
    // True: the article counts for the general check.
    virtual bool EstCompteDansCocheGenerale(const T& AContenu);

    // --- states, for subclasses and tests ---
    // The own state corrected by the user's choice.
    TypeEtatCoche GetEtatEffectif(TListeSelec* AListe, Cardinal ANumero);
    // The own state without the user's choice.
    TypeEtatCoche GetEtatInitial(TListeSelec* AListe, Cardinal ANumero);
    bool EstLigneCumulCoche(Cardinal ANumero);
    bool EstLignePropagatrice(Cardinal ANumero);
    // AEtat 0 un-checks, 1 checks, 2 back to the initial state: the article and its
    // duplicates (the articles with the same key fields).
    void AppliquerEtatArticle(TListeSelec* AListe, Cardinal ANumero, uint8_t AEtat);
    // The same given to a propagating line and its descendants; False when it acted.
    bool AppliquerEtatPropagation(TListeSelec* AListe, Cardinal ANumero, uint8_t AEtat,
                                  bool ANiveauHaut = true);
    // The articles of references (their duplicates included, cumul-check lines left out).
    TypeEnsemble<Cardinal> NumerosDeReferences(const TypeNumeros& ARefs);

    const TypeEnsemble<Cardinal>& Choisis() const { return FChoisis; }
    const TypeEnsemble<Cardinal>& Decoches() const { return FDecoches; }
    const TypeEnsemble<Cardinal>& MarquesInitiaux() const { return FMarquesInitiaux; }
    const TypeEnsemble<Cardinal>& CochesInitiaux() const { return FCochesInitiaux; }
    const TypeNumeros& RefsChoisies() const { return FRefsChoisies; }
    const TypeNumeros& RefsDecochees() const { return FRefsDecochees; }
    const TypeEnsemble<Cardinal>& GroupesComptes() const { return FGroupesComptes; }
    bool CompterGroupes() const { return FCompterGroupes; }

protected:
    // Set by a subclass before the first fill: the references chosen at first.
    TypeNumeros FChoixInitial;
    // Left empty, it means that there is no rule: AutoriserCoSelection then accepts every pair and
    // AppliquerCoSelection returns at once.
    TypeMethodeComparaisonContenuLignes FMethodeComparaison;
    // The articles the user chose. In a check list AppliquerEtatArticle stores here just the
    // checks that differ from the content's initial state; in a list without checks it is the
    // plain selection. The numbers belong to the current table and are worthless once it is
    // rebuilt.
    TypeEnsemble<Cardinal> FChoisis;
    // The articles the user un-checked although the content marks them, fully or partly.
    // AppliquerEtatArticle empties an article out of both sets before it adds it to one, so that
    // the two do not contradict each other.
    TypeEnsemble<Cardinal> FDecoches;
    // The articles whose own state was checked or mixed at the last fill, plus the initial choice
    // in a check list. Remplir rebuilds it, and it serves as the base from which FDecoches is
    // subtracted.
    TypeEnsemble<Cardinal> FMarquesInitiaux;
    // The part of the marks that is fully checked: an article whose own state is cEtatMixte is in
    // FMarquesInitiaux but not here.
    TypeEnsemble<Cardinal> FCochesInitiaux;
    // The mirror of FChoisis by reference, refreshed at the end of CompleterSelection. Articles
    // that show the same record share one entry, which ValidationParDoubleClic relies on.
    TypeNumeros FRefsChoisies;
    TypeNumeros FRefsDecochees;

    // The record of an article, or an empty one; False for no article.
    bool LireContenu(Cardinal ANumero, T& AContenu);
    // The article of a line, 0 when none.
    Cardinal NumeroDeLigne(int32_t ALigne);
    TypeOptionsAffichageCumul OptionsCumul(Cardinal ANumero, const T& AContenu);
    // Whether the display table has its sort field: propagation walks the tree only then.
    bool AvecIndexTri();
    // The lines of the shown articles of a set, in increasing order.
    TypeLignesSelec LignesDe(const TypeEnsemble<Cardinal>& ANumeros);

private:
    TypeEtatCoche EtatPropre(TListeSelec* AListe, Cardinal ANumero, const T& AContenu);
    TypeEtatCoche EtatEffectif(TListeSelec* AListe, Cardinal ANumero, const T& AContenu);
    TypeEtatCoche EtatInitial(TListeSelec* AListe, Cardinal ANumero, const T& AContenu);
    TypeEtatCoche EtatDerive(TListeSelec* AListe, Cardinal ANumero, const T& AContenu,
                             bool AInitial);
    // The descendants of a line, only those the search shows when it is shown and the line
    // is expanded.
    TypeNumeros Descendants(TListeSelec* AListe, Cardinal ANumero, const T& AContenu);
    bool EstCumulCoche(Cardinal ANumero, const T& AContenu);
    bool EstPropagatrice(Cardinal ANumero, const T& AContenu);
    bool PasseFiltre(const T& AContenu) const;
    // Un-checks the articles that the co-selection rule refuses beside the article.
    void AppliquerCoSelection(TListeSelec* AListe, Cardinal ANumero, const T& AContenu);
    // The articles of a set with their duplicates.
    TypeEnsemble<Cardinal> AvecDoublons(const TypeNumeros& ANumeros);
    TypeNumeros References(const TypeEnsemble<Cardinal>& ANumeros);
    // Writes the record back when the list's sort keys recompute it.
    void RecalculerTri(TListeSelec* AListe, Cardinal ANumero);
    // The lines that can have a check (visible articles, those the search shows).
    TypeLignesSelec LignesAvecCoche(TListeSelec* AListe);
    String TexteGroupesComptes() const;
    String TexteSelection();

    // Owned and deleted by the destructor.
    TTableAff<T>* FTableAff;
    // Holds references, not article numbers, so that a record shown under several groups is
    // counted once.
    TypeEnsemble<Cardinal> FGroupesComptes;
    // Turned off by FProcLibelle when the label shows something else, and not turned on again by
    // this class. Remplir then skips the collecting and leaves FGroupesComptes empty.
    bool FCompterGroupes = true;
    TEditeurSelecXi<T>* FEditeur = nullptr;
    // Set by AvantChangementRegroupement and consumed by the next Remplir. The rebuild has to wait
    // until then, because the new articles do not exist yet when the regrouping is announced.
    bool FReconstruireChoix = false;
};

// --- helpers -------------------------------------------------------------------------------------

namespace ContenuSelecAff {
// Removing a number that is not in the set does nothing, so callers need not test first.
inline void Retirer(TypeEnsemble<Cardinal>& AEnsemble, Cardinal ANumero) {
    if (AEnsemble.Contient(ANumero)) AEnsemble.RetirerTableau({ANumero});
}
// The pseudo state is the one EtatDerive gives a line whose counted descendants are checked.
// Comparing with cEtatCoche alone would miss these group lines.
inline bool EstCoche(TypeEtatCoche AEtat) {
    return AEtat == cEtatCoche || AEtat == cEtatPseudoCoche;
}
inline bool EstMixte(TypeEtatCoche AEtat) {
    return AEtat == cEtatMixte || AEtat == cEtatPseudoMixte;
}
} // namespace ContenuSelecAff

// --- construction --------------------------------------------------------------------------------

template <class T>
TContenuSelecAff<T>::TContenuSelecAff(TTableAff<T>* ATableAff,
                                      TMethodeSaisieCustom<T> ASaisieCustom)
    : TContenuSelec(), FTableAff(ATableAff) {
    // The editor keeps asking this content through the IEditableSelecXi interface, so the two live
    // and die together.
    FEditeur = new TEditeurSelecXi<T>(this, std::move(ASaisieCustom));
    // The texts are computed when the label asks for them and not stored, so they follow the sets
    // without a notice. They capture this, which ties them to this very object.
    FTexteLibelleExtraction = [this] { return TexteGroupesComptes(); };
    FTexteLibelleSelection = [this] { return TexteSelection(); };
    // Whoever shows another count than ours in the extraction label: counting is wasted.
    FProcLibelle = [this](TListeSelec*, TFonctionTexte ATexte) {
        // Both texts are compared as displayed. A missing text function also stops the counting,
        // since nothing would show the number.
        if (!ATexte || ATexte() != TexteGroupesComptes()) FCompterGroupes = false;
    };
}

// The editor goes first, so that the table is still there while the editor is being freed.
template <class T>
TContenuSelecAff<T>::~TContenuSelecAff() {
    if (FEditeur) FEditeur->Free();
    delete FTableAff;
}

// Formats the number of distinct references that the last Remplir collected; a record shown by two
// articles adds one.
template <class T>
String TContenuSelecAff<T>::TexteGroupesComptes() const {
    return FormaterEntierMilliers(FGroupesComptes.Nombre());
}

// Counts the records that are checked in effect: the initial marks less the un-checked ones, plus
// the choice. With marks {1, 2, 3}, un-checked {2} and chosen {5}, articles 1, 3 and 5 remain; if
// 3 and 5 carry the same reference, the label shows 2. Articles with a mixed state count as well,
// since they are among the marks.
template <class T>
String TContenuSelecAff<T>::TexteSelection() {
    TypeEnsemble<Cardinal> refs;
    T contenu{};
    for (Cardinal n : FMarquesInitiaux - FDecoches)
        if (LireContenu(n, contenu)) refs.Ajouter(FTableAff->GetRef(contenu));
    // Cumul-check lines are left out because they stand for their descendants, which are counted
    // on their own.
    for (Cardinal n : FChoisis)
        if (LireContenu(n, contenu) && !EstCumulCoche(n, contenu))
            refs.Ajouter(FTableAff->GetRef(contenu));
    return FormaterEntierMilliers(refs.Nombre());
}

// --- reading -------------------------------------------------------------------------------------

template <class T>
bool TContenuSelecAff<T>::LireContenu(Cardinal ANumero, T& AContenu) {
    // Number 0 stands for no article and is not looked up.
    if (ANumero != 0 && Xi().LireLigne(ANumero, AContenu)) return true;
    // On failure the record is reset, so that a caller reusing one T in a loop does not see the
    // previous article's values, and a caller that ignores the answer works on an empty record.
    Xi().InitialiserContenu(AContenu);
    return false;
}

// A negative line, such as the -1 that stands for the header's general check, gives 0 without
// asking the table. LireContenu then fails on that 0, which is how most slots deal with lines that
// have no article.
template <class T>
Cardinal TContenuSelecAff<T>::NumeroDeLigne(int32_t ALigne) {
    return ALigne < 0 ? 0 : FTableAff->GetNumeroALigne(ALigne);
}

template <class T>
TypeOptionsAffichageCumul TContenuSelecAff<T>::OptionsCumul(Cardinal ANumero, const T& AContenu) {
    // Initialised first, so that whatever the table does not set keeps its default. Nothing is
    // cached: the options are asked again at each call, because they may depend on the record's
    // current values.
    TypeOptionsAffichageCumul options;
    options.Initialiser();
    FTableAff->GetOptionsCumul(ANumero, AContenu, options);
    return options;
}

template <class T>
bool TContenuSelecAff<T>::AvecIndexTri() {
    return Xi().AvecChampTri();
}

// Both flags are needed: a grouping line that does not ask for a cumul check keeps a state of its
// own like an ordinary line.
template <class T>
bool TContenuSelecAff<T>::EstCumulCoche(Cardinal ANumero, const T& AContenu) {
    const TypeOptionsAffichageCumul o = OptionsCumul(ANumero, AContenu);
    return o.FEstUnCumul && o.FEstCheckCumul;
}

// Children are tested first, so a leaf answers False without its options being computed, even if
// those options would propagate.
template <class T>
bool TContenuSelecAff<T>::EstPropagatrice(Cardinal ANumero, const T& AContenu) {
    return Xi().ExisteFils(ANumero) && OptionsCumul(ANumero, AContenu).FPropagerCoche;
}

template <class T>
bool TContenuSelecAff<T>::EstLigneCumulCoche(Cardinal ANumero) {
    T contenu{};
    return LireContenu(ANumero, contenu) && EstCumulCoche(ANumero, contenu);
}

template <class T>
bool TContenuSelecAff<T>::EstLignePropagatrice(Cardinal ANumero) {
    T contenu{};
    return LireContenu(ANumero, contenu) && EstPropagatrice(ANumero, contenu);
}

// Without a filter each record passes.
template <class T>
bool TContenuSelecAff<T>::PasseFiltre(const T& AContenu) const {
    return !FTableAff->Filtre() || FTableAff->Filtre()(AContenu);
}

template <class T>
TypeLignesSelec TContenuSelecAff<T>::LignesDe(const TypeEnsemble<Cardinal>& ANumeros) {
    TypeLignesSelec lignes;
    for (Cardinal n : ANumeros)
        if (const Integer l = FTableAff->GetLigneDeNumero(n); l >= 0) lignes.push_back(l);
    std::sort(lignes.begin(), lignes.end());
    return lignes;
}

// Numbers that can no longer be read are dropped. The article is added explicitly and then those
// with the same key: if 4 and 9 share a key, {4} gives {4, 9}, so that both lines of one record
// change together.
template <class T>
TypeEnsemble<Cardinal> TContenuSelecAff<T>::AvecDoublons(const TypeNumeros& ANumeros) {
    TypeEnsemble<Cardinal> r;
    T contenu{};
    for (Cardinal n : ANumeros) {
        if (!LireContenu(n, contenu)) continue;
        r.Ajouter(n);
        for (Cardinal d : FTableAff->GetNumerosDeCle(&contenu))
            r.Ajouter(d);
    }
    return r;
}

template <class T>
TypeEnsemble<Cardinal> TContenuSelecAff<T>::NumerosDeReferences(const TypeNumeros& ARefs) {
    TypeEnsemble<Cardinal> r;
    T cle{};
    T contenu{};
    for (Cardinal ref : ARefs) {
        // The key record is blanked for each reference and then receives just that reference, so
        // nothing from the previous turn takes part in the lookup.
        Xi().InitialiserContenu(cle);
        FTableAff->SetRef(cle, ref);
        for (Cardinal n : FTableAff->GetNumerosDeCle(&cle))
            if (LireContenu(n, contenu) && !EstCumulCoche(n, contenu)) r.Ajouter(n);
    }
    return r;
}

// The set between the two loops removes repeats: articles 4 and 9 that both carry reference 120
// give a single 120. An article that cannot be read loses its reference here.
template <class T>
typename TContenuSelecAff<T>::TypeNumeros
TContenuSelecAff<T>::References(const TypeEnsemble<Cardinal>& ANumeros) {
    TypeEnsemble<Cardinal> refs;
    T contenu{};
    for (Cardinal n : ANumeros)
        if (LireContenu(n, contenu)) refs.Ajouter(FTableAff->GetRef(contenu));
    TypeNumeros r;
    for (Cardinal ref : refs)
        r.push_back(ref);
    return r;
}

// Only the columns the list is sorted on are recomputed; with no sort key the column list is
// empty.
template <class T>
void TContenuSelecAff<T>::RecalculerTri(TListeSelec* AListe, Cardinal ANumero) {
    FTableAff->RecalculerArticle(ANumero, ContenuSelecAff::ColonnesTri(AListe));
}

// --- check states --------------------------------------------------------------------------------

template <class T>
typename TContenuSelecAff<T>::TypeNumeros
TContenuSelecAff<T>::Descendants(TListeSelec* AListe, Cardinal ANumero, const T& AContenu) {
    TypeNumeros fils = FTableAff->GetListeFils(ANumero, false);
    // A collapsed line stands for all its descendants, and without a search nothing is hidden from
    // the user, so the full list is returned in both cases.
    if (!FTableAff->EstDeploye(&AContenu) || !ContenuSelecAff::RechercheVisible(AListe))
        return fils;
    TypeLignesSelec lignes;
    for (Cardinal n : fils)
        if (const Integer l = FTableAff->GetLigneDeNumero(n); l >= 0) lignes.push_back(l);
    TypeNumeros r;
    for (int32_t l : ContenuSelecAff::FiltrerVisibles(AListe, lignes))
        r.push_back(NumeroDeLigne(l));
    return r;
}

// Folds the states of the descendants into one. Each is read through EtatInitial or EtatEffectif,
// which come back here for a nested cumul-check line, so the answer is built from the bottom of
// the tree upwards. One checked and one un-checked descendant give cEtatPseudoMixte, two checked
// ones cEtatPseudoCoche, and no counted descendant gives cEtatDecoche.
template <class T>
TypeEtatCoche TContenuSelecAff<T>::EtatDerive(TListeSelec* AListe, Cardinal ANumero,
                                              const T& AContenu, bool AInitial) {
    bool decoche = false, coche = false, mixte = false;
    T contenu{};
    for (Cardinal n : Descendants(AListe, ANumero, AContenu)) {
        // Records that are gone or not visible have no say in the group's state.
        if (!LireContenu(n, contenu) || !FTableAff->EstVisible(contenu)) continue;
        const TypeEtatCoche e =
            AInitial ? EtatInitial(AListe, n, contenu) : EtatEffectif(AListe, n, contenu);
        // A descendant that cannot be checked now counts only if it is checked. With one checked
        // child and one un-checked child that the filter refuses, the group shows checked;
        // counting the refused one would keep it mixed, whatever the user does.
        if (e != cEtatCoche && !EstCochableMaintenant(AListe, n, contenu, -1)) continue;
        if (e == cEtatDecoche)
            decoche = true;
        else if (ContenuSelecAff::EstCoche(e))
            coche = true;
        else
            mixte = true;
    }
    // One mixed descendant is enough, whatever the others say.
    if (mixte || (coche && decoche)) return cEtatPseudoMixte;
    return coche ? cEtatPseudoCoche : cEtatDecoche;
}

// For a cumul-check line the descendants are read with the user's choices, so the group follows
// each click below it. For any other line the user's sets are not looked at: that correction is
// made in EtatEffectif.
template <class T>
TypeEtatCoche TContenuSelecAff<T>::EtatPropre(TListeSelec* AListe, Cardinal ANumero,
                                              const T& AContenu) {
    if (EstCumulCoche(ANumero, AContenu)) return EtatDerive(AListe, ANumero, AContenu, false);
    return GetEtatCocheArticle(AListe, ANumero, AContenu);
}

// The user's choice comes before the content's state, but only for an article that may have a
// check: entries for other articles are ignored. An article in neither set falls back on its own
// or derived state.
template <class T>
TypeEtatCoche TContenuSelecAff<T>::EtatEffectif(TListeSelec* AListe, Cardinal ANumero,
                                                const T& AContenu) {
    if (EstCochableArticle(AContenu)) {
        if (FChoisis.Contient(ANumero)) return cEtatCoche;
        if (FDecoches.Contient(ANumero)) return cEtatDecoche;
    }
    return EtatPropre(AListe, ANumero, AContenu);
}

// The whole subtree is read without the user's choices. AppliquerEtatArticle compares with this
// answer to decide whether a change has to be stored or whether the content already says the same.
template <class T>
TypeEtatCoche TContenuSelecAff<T>::EtatInitial(TListeSelec* AListe, Cardinal ANumero,
                                               const T& AContenu) {
    if (EstCumulCoche(ANumero, AContenu)) return EtatDerive(AListe, ANumero, AContenu, true);
    return GetEtatCocheArticle(AListe, ANumero, AContenu);
}

template <class T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatEffectif(TListeSelec* AListe, Cardinal ANumero) {
    T contenu{};
    return LireContenu(ANumero, contenu) ? EtatEffectif(AListe, ANumero, contenu) : cEtatDecoche;
}

template <class T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatInitial(TListeSelec* AListe, Cardinal ANumero) {
    T contenu{};
    return LireContenu(ANumero, contenu) ? EtatInitial(AListe, ANumero, contenu) : cEtatDecoche;
}

// In a check list a propagating line is accepted even when the filter refuses its own record,
// since its check is meant for the descendants. Where the list has both a selection and checks,
// this holds for column -1, the check box, and not for a click in a cell. Without the sort field
// the tree cannot be walked, and the filter decides as for any other line.
template <class T>
bool TContenuSelecAff<T>::EstCochableMaintenant(TListeSelec* AListe, Cardinal ANumero,
                                                const T& AContenu, int32_t AColonne) {
    if (ContenuSelecAff::AvecCheck(AListe) &&
        (!ContenuSelecAff::AvecSelectionEtCoche(AListe) || AColonne == -1) &&
        EstPropagatrice(ANumero, AContenu) && AvecIndexTri())
        return true;
    return PasseFiltre(AContenu);
}

// Tests the articles checked in effect, which are the choice and the initial marks less the
// un-checked ones. If the rule refuses 3 beside 8, giving a check to 8 while 3 and 5 are chosen
// un-checks 3 and leaves 5. The nested AppliquerEtatArticle gets cDecocher, for which it does not
// come back here, so the recursion ends after one level.
template <class T>
void TContenuSelecAff<T>::AppliquerCoSelection(TListeSelec* AListe, Cardinal ANumero,
                                               const T& AContenu) {
    if (!FMethodeComparaison) return;
    TypeEnsemble<Cardinal> testes =
        TypeEnsemble<Cardinal>::Fusionner(FChoisis, FMarquesInitiaux, true) - FDecoches;
    // The article is not compared with itself. The set is a local copy, which matters because the
    // calls below change FChoisis and FDecoches during the loop.
    ContenuSelecAff::Retirer(testes, ANumero);
    T autre{};
    for (Cardinal n : testes)
        if (LireContenu(n, autre) && !FMethodeComparaison(autre, AContenu))
            AppliquerEtatArticle(AListe, n, EtatsCocheSelec::cDecocher);
}

// Stores a choice as a difference from the content's initial state. Un-checking an initially
// checked article puts it into FDecoches; checking it again takes it out and adds nothing, since
// the content already has it checked. The article's duplicates get the same treatment, so that one
// record does not show two states.
template <class T>
void TContenuSelecAff<T>::AppliquerEtatArticle(TListeSelec* AListe, Cardinal ANumero,
                                               uint8_t AEtat) {
    T contenu{};
    if (!LireContenu(ANumero, contenu)) return;
    // The numbers are gathered before the loop, because the loop reads each duplicate into the
    // same record that served as the key.
    TypeEnsemble<Cardinal> numeros;
    numeros.Ajouter(ANumero);
    for (Cardinal d : FTableAff->GetNumerosDeCle(&contenu))
        numeros.Ajouter(d);
    const TypeEtatCoche cible = AEtat == EtatsCocheSelec::cCocher ? cEtatCoche : cEtatDecoche;
    for (Cardinal n : numeros) {
        if (!LireContenu(n, contenu)) continue;
        if (!EstCochableArticle(contenu) || !EstCochableMaintenant(AListe, n, contenu, -1))
            continue;
        // Both states must be read before the sets are changed below, as EtatEffectif depends on
        // them.
        const TypeEtatCoche effectif = EtatEffectif(AListe, n, contenu);
        const TypeEtatCoche initial = EtatInitial(AListe, n, contenu);
        // An article already in the wanted state is skipped: for a return to the content the
        // effective state is compared with the initial one, otherwise with the target. This also
        // makes it harmless to reach an article twice during a propagation.
        if (AEtat == EtatsCocheSelec::cEtatContenu ? effectif == initial : effectif == cible)
            continue;
        const Integer ligne = FTableAff->GetLigneDeNumero(n);
        if (ligne >= 0) {
            // For a shown article the refused ones are un-checked before the list learns of the
            // new check. An article without a line goes through the rule in the cCocher branch
            // below instead, so the rule is not run twice.
            if (AEtat != EtatsCocheSelec::cDecocher) AppliquerCoSelection(AListe, n, contenu);
            ContenuSelecAff::SetEtatCoche(AListe, ligne, AEtat);
        }
        // Leaving both sets first means that a return to the content's state needs nothing more.
        ContenuSelecAff::Retirer(FChoisis, n);
        ContenuSelecAff::Retirer(FDecoches, n);
        if (AEtat == EtatsCocheSelec::cDecocher) {
            // A mixed initial state counts as different from un-checked, and likewise as different
            // from checked in the branch below, so either choice is stored.
            if (initial != cEtatDecoche) FDecoches.Ajouter(n);
        } else if (AEtat == EtatsCocheSelec::cCocher) {
            if (ligne < 0) AppliquerCoSelection(AListe, n, contenu);
            if (initial != cEtatCoche) FChoisis.Ajouter(n);
        }
    }
    // One notice for the article and its duplicates together, sent even if none of them changed.
    SurChangementCoche(AListe);
}

// The answer is used as the permission for the list to handle the click itself: True when there
// was nothing to do here (no record, or no descendants to reach), False when the checks were set
// and the list must not toggle the line again. Nested propagating lines are handled by recursion.
template <class T>
bool TContenuSelecAff<T>::AppliquerEtatPropagation(TListeSelec* AListe, Cardinal ANumero,
                                                   uint8_t AEtat, bool ANiveauHaut) {
    T contenu{};
    if (!LireContenu(ANumero, contenu)) return true;
    const TypeNumeros descendants = Descendants(AListe, ANumero, contenu);
    if (descendants.empty()) return true;
    // A cumul-check line gets no entry of its own, as its state is derived from the descendants
    // treated below.
    if (!EstCumulCoche(ANumero, contenu)) AppliquerEtatArticle(AListe, ANumero, AEtat);
    T fils{};
    for (Cardinal n : descendants) {
        if (!LireContenu(n, fils)) continue;
        if (EstPropagatrice(n, fils)) {
            AppliquerEtatPropagation(AListe, n, AEtat, false);
        } else if (AEtat == EtatsCocheSelec::cEtatContenu &&
                   EtatEffectif(AListe, n, fils) != cEtatDecoche) {
            // On a return to the content's state, descendants that are checked or mixed keep their
            // state and just the un-checked ones go back. A child the content had checked and the
            // user un-checked is checked again, while a child the user chose stays chosen.
            continue;
        } else if (FTableAff->EstVisible(fils)) {
            // Hidden records are left alone, in line with EtatDerive, which does not count them.
            AppliquerEtatArticle(AListe, n, AEtat);
        }
    }
    // The list is told once, by the outermost call, after the whole subtree has its new states.
    if (ANiveauHaut) ContenuSelecAff::ApresChangementCoche(AListe);
    return false;
}

// --- slots ---------------------------------------------------------------------------------------

template <class T>
Ref<IInterfaceurListe> TContenuSelecAff<T>::GetInterfaceur() {
    return Ref<IInterfaceurListe>(Xi().Interfaceur());
}

// The references outlive the table and the article numbers do not, so the flag asks the next
// Remplir to look the choice up again.
template <class T>
void TContenuSelecAff<T>::AvantChangementRegroupement(TListeSelec* AListe) {
    TContenuSelec::AvantChangementRegroupement(AListe);
    FReconstruireChoix = true;
}

template <class T>
bool TContenuSelecAff<T>::Valider(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) {
    return true;
}

// The order of the steps matters: the marks are emptied, the choice is set or rebuilt, the records
// are recomputed and their states noted, the table is sorted, and only then are articles turned
// into lines.
template <class T>
bool TContenuSelecAff<T>::Remplir(TListeSelec* AListe, TypeLignesSelec& AChoix,
                                  TypeLignesSelec& ADecoches, int32_t& ANombre, bool AConserver) {
    AvantRemplissage(AListe, AConserver);
    // Emptied before InitialiserChoix, which adds the initial choice to them in a check list;
    // emptied afterwards, they would lose it.
    FMarquesInitiaux.Vider();
    FCochesInitiaux.Vider();
    if (!AConserver) InitialiserChoix(AListe);
    // This may follow InitialiserChoix in the same fill. It does no harm, since that method has
    // already set the references to the initial choice and the rebuild finds the same articles.
    if (FReconstruireChoix || Xi().FVidee) {
        ReconstruireChoix();
        FReconstruireChoix = false;
        Xi().FVidee = false;
        // The list's lines were those of the former table: kept, they would choose whatever
        // article stands on them now.
        ContenuSelecAff::OublierEnsembles(AListe);
    }
    FGroupesComptes.Vider();
    const bool avecCheck = ContenuSelecAff::AvecCheck(AListe);
    const std::vector<Integer> tri = ContenuSelecAff::ColonnesTri(AListe);
    T contenu{};
    for (Cardinal n : Xi().GetNumerosArticles()) {
        if (!LireContenu(n, contenu)) continue;
        bool recalcule = false;
        for (Integer c : tri)
            if (c >= 0 && FTableAff->RecalculerColonne(contenu, c)) recalcule = true;
        // The record is written back only if a sort column really changed, which spares the table
        // needless updates.
        if (recalcule) Xi().ModifierLigne(n, contenu);
        const TypeOptionsAffichageCumul options = OptionsCumul(n, contenu);
        // Reference 0 is no record, grouping lines are not data and hidden records are not shown,
        // so none of them is counted.
        if (FCompterGroupes && FTableAff->GetRef(contenu) != 0 && !options.FEstUnCumul &&
            FTableAff->EstVisible(contenu))
            FGroupesComptes.Ajouter(FTableAff->GetRef(contenu));
        // Cumul-check lines are not noted: their state is derived from descendants that this loop
        // notes themselves.
        if (avecCheck && !(options.FEstUnCumul && options.FEstCheckCumul)) {
            const TypeEtatCoche e = GetEtatCocheArticle(AListe, n, contenu);
            // A checked article goes into both sets, a mixed one into the marks alone. Own states
            // checked, mixed and un-checked for articles 1, 2 and 3 give marks {1, 2} and checks
            // {1}.
            if (e == cEtatCoche) {
                FMarquesInitiaux.Ajouter(n);
                FCochesInitiaux.Ajouter(n);
            } else if (e == cEtatMixte) {
                FMarquesInitiaux.Ajouter(n);
            }
        }
    }
    // The sort comes after the loop has rewritten the sort values. The line count and both
    // LignesDe calls below must follow it, because a line number is a position in this order.
    FTableAff->RafraichirTri();
    FTableAff->ViderNumerosModifies();
    ANombre = Xi().GetNombreLignes();
    AChoix = LignesDe(FChoisis);
    ADecoches = LignesDe(FDecoches);
    return false;
}

template <class T>
bool TContenuSelecAff<T>::EstLigneCumul(TListeSelec*, int32_t ALigne) {
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    return LireContenu(n, contenu) && OptionsCumul(n, contenu).FEstUnCumul;
}

template <class T>
int32_t TContenuSelecAff<T>::GetNombreLignes(TListeSelec*) {
    return Xi().GetNombreLignes();
}

// A click on the check of a propagating line is carried out here for its whole subtree, and
// AAutorise becomes False so that the list does not toggle the line as well. For an ordinary line
// this method merely adjusts the parent and lets the list go on. The inherited check comes last
// and receives the answer found so far.
template <class T>
void TContenuSelecAff<T>::AutoriserSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne,
                                             bool& AAutorise) {
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    if (AAutorise && ContenuSelecAff::AvecCheck(AListe) &&
        (!ContenuSelecAff::AvecSelectionEtCoche(AListe) || AColonne == -1) &&
        LireContenu(n, contenu)) {
        if (EstPropagatrice(n, contenu) && AvecIndexTri()) {
            // Checking is the default, and covers mixed lines. A cumul-check line whose content is
            // mixed goes through three steps: the first click checks everything, the second
            // un-checks everything and the third, finding it un-checked with an initial
            // cEtatPseudoMixte, returns to the content's state. Without that third step the user
            // could not get the initial mixture back.
            uint8_t etat = EtatsCocheSelec::cCocher;
            switch (EtatEffectif(AListe, n, contenu)) {
            case cEtatDecoche:
                if (EstCumulCoche(n, contenu) &&
                    EtatInitial(AListe, n, contenu) == cEtatPseudoMixte)
                    etat = EtatsCocheSelec::cEtatContenu;
                break;
            case cEtatCoche:
            case cEtatPseudoCoche:
                etat = EtatsCocheSelec::cDecocher;
                break;
            default:
                break;
            }
            AAutorise = AppliquerEtatPropagation(AListe, n, etat);
        } else if (const Cardinal pere = FTableAff->GetPere(&contenu); pere != 0) {
            // The clicked line is checked and about to lose its check. A parent that propagates
            // and holds a check of its own loses it too, or it would show checked above an
            // un-checked child. A cumul-check parent needs nothing, as its state is derived.
            T parent{};
            if (LireContenu(pere, parent) && EstPropagatrice(pere, parent) &&
                !EstCumulCoche(pere, parent) && EtatEffectif(AListe, pere, parent) == cEtatCoche &&
                EtatEffectif(AListe, n, contenu) == cEtatCoche)
                AppliquerEtatArticle(AListe, pere, EtatsCocheSelec::cDecocher);
        }
    }
    TContenuSelec::AutoriserSelection(AListe, ALigne, AColonne, AAutorise);
}

// Column -1 is the check box, and line -1 with it the header's general check. For a real column
// the inherited rule and EstCochableMaintenant must both agree. A line without a readable record
// is accepted, since there is nothing to test it against.
template <class T>
bool TContenuSelecAff<T>::EstSelectionnable(TListeSelec* AListe, int32_t ALigne, int32_t AColonne) {
    if (AColonne == -1) return ALigne == -1 ? EstCochableGenerale() : EstCocheModifiable(ALigne);
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    if (!LireContenu(n, contenu)) return true;
    return TContenuSelec::EstSelectionnable(AListe, ALigne, AColonne) &&
           EstCochableMaintenant(AListe, n, contenu, AColonne);
}

template <class T>
void TContenuSelecAff<T>::AppliquerEtatCoche(TListeSelec* AListe, uint8_t AEtat,
                                             const TypeLignesSelec& ALignes) {
    for (int32_t ligne : ALignes) {
        T contenu{};
        const Cardinal n = NumeroDeLigne(ligne);
        // Propagating lines go through the tree themselves. The others must be selectable on
        // column -1 and are handed to the list with a notice, so that its single-check handling
        // applies.
        if (LireContenu(n, contenu) && EstPropagatrice(n, contenu)) {
            // An expanded line is left to its children's own lines.
            if (!FTableAff->EstDeploye(&contenu) && !EstCocheVerrouillee(ligne) && AvecIndexTri())
                AppliquerEtatPropagation(AListe, n, AEtat);
        } else if (EstSelectionnable(AListe, ligne, -1)) {
            ContenuSelecAff::SetEtatCocheNotifie(AListe, ligne, AEtat);
        }
        // Sent for each line given, including those that were refused.
        SurChangementCoche(AListe);
    }
}

// Article numbers start at 1: 0 or less gives line -1 and the answer False, as does an article
// that has no line at present.
template <class T>
bool TContenuSelecAff<T>::GetLigneDeNumero(int32_t ANumero, int32_t& ALigne) {
    ALigne = ANumero <= 0 ? -1 : FTableAff->GetLigneDeNumero(Cardinal(ANumero));
    return ALigne >= 0;
}

template <class T>
bool TContenuSelecAff<T>::GetNumeroArticle(int32_t ALigne, int32_t& AArticle) {
    AArticle = int32_t(NumeroDeLigne(ALigne));
    return AArticle != 0;
}

// Takes the list's chosen and un-checked lines, turns them into articles completed with their
// duplicates, and replaces the user's sets with them. The answer is True when a list without
// checks must take over the lines returned here, because the completion changed a set.
template <class T>
bool TContenuSelecAff<T>::CompleterSelection(TListeSelec* AListe, bool AAjout, bool AParClic,
                                             TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches) {
    const bool avecCheck = ContenuSelecAff::AvecCheck(AListe);
    const Integer nombre = Xi().GetNombreLignes();
    // The filter's answers before, to repaint the lines whose answer the change turned.
    std::vector<bool> filtres(size_t(std::max<Integer>(nombre, 0)));
    T contenu{};
    // Taken before the sets change, because a filter may depend on the current choice.
    for (Integer l = 0; l < nombre; ++l)
        filtres[size_t(l)] = LireContenu(NumeroDeLigne(l), contenu) && PasseFiltre(contenu);

    // Used for both sets in turn. The lines become articles first, since the same record can stand
    // on several lines.
    const auto completer = [&](TypeEnsemble<Cardinal>& AEnsemble, const TypeLignesSelec& ALignes) {
        TypeNumeros donnes;
        for (int32_t l : ALignes)
            if (const Cardinal n = NumeroDeLigne(l)) donnes.push_back(n);
        TypeEnsemble<Cardinal> nouveau = AvecDoublons(donnes);
        if (!avecCheck && !AAjout) {
            // Taking one line of an article shown twice out of the set takes out both.
            const TypeEnsemble<Cardinal> donnesEnsemble =
                TypeEnsemble<Cardinal>::Create(std::span<const Cardinal>(donnes));
            TypeNumeros exclus;
            for (Cardinal n : donnes) {
                // Articles new to the set are left alone here. One that was in the set while a
                // duplicate of it is missing from the given lines means that the user took that
                // duplicate out: with 4 and 9 sharing a key and both chosen, getting back the line
                // of 4 alone removes 4 and 9. Otherwise AvecDoublons would put 9 straight back.
                if (!AEnsemble.Contient(n) || !LireContenu(n, contenu)) continue;
                bool tous = true;
                for (Cardinal d : FTableAff->GetNumerosDeCle(&contenu))
                    if (!donnesEnsemble.Contient(d)) tous = false;
                if (tous) continue;
                exclus.push_back(n);
                for (Cardinal d : FTableAff->GetNumerosDeCle(&contenu))
                    exclus.push_back(d);
            }
            nouveau.RetirerTableau(std::span<const Cardinal>(exclus));
        }
        // The list knows nothing of articles without a line, so a click must not drop them: with
        // {4, 9} chosen and 9 under a collapsed group, a click that leaves lines for 4 and 6 gives
        // {4, 6, 9}.
        if (AParClic)
            for (Cardinal n : AEnsemble)
                if (FTableAff->GetLigneDeNumero(n) < 0) nouveau.Ajouter(n);
        const bool change = nouveau.Nombre() != AEnsemble.Nombre();
        AEnsemble = nouveau;
        return change;
    };
    const bool choixChange = completer(FChoisis, AChoix);
    const bool decochesChange = completer(FDecoches, ADecoches);
    ApresCompletionSelection(AListe);
    const bool r = !avecCheck && (choixChange || decochesChange);
    // When the list does not take new sets, it is repainted only if the filter now answers
    // differently for some line; the first such line is enough, as the whole list is invalidated.
    if (!r) {
        for (Integer l = 0; l < nombre; ++l)
            if (filtres[size_t(l)] !=
                (LireContenu(NumeroDeLigne(l), contenu) && PasseFiltre(contenu))) {
                ContenuSelecAff::Invalider(AListe);
                break;
            }
    }
    // Taken from the final sets, after the hook. These references are what ReconstruireChoix
    // starts from when the table is rebuilt.
    FRefsChoisies = References(FChoisis);
    FRefsDecochees = References(FDecoches);
    AChoix = LignesDe(FChoisis);
    ADecoches = LignesDe(FDecoches);
    // The list adds the lines it is given to its own: a line that left with its duplicate
    // must leave its sets first.
    if (r) ContenuSelecAff::OublierEnsembles(AListe);
    return r;
}

template <class T>
TypeLignesSelec TContenuSelecAff<T>::GetNumerosLies(int32_t ALigne) {
    TypeLignesSelec r{ALigne};
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    if (!LireContenu(n, contenu)) return r;
    for (Cardinal d : FTableAff->GetNumerosDeCle(&contenu))
        if (const Integer l = FTableAff->GetLigneDeNumero(d); d != n && l >= 0) r.push_back(l);
    return r;
}

// Answers without the line's own entry in the user's sets; GetEtatEffectif is the one that
// includes it. A line without a record is un-checked.
template <class T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCoche(TListeSelec* AListe, int32_t ALigne) {
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    if (!LireContenu(n, contenu)) return cEtatDecoche;
    return EtatPropre(AListe, n, contenu);
}

template <class T>
TypeLignesSelec TContenuSelecAff<T>::LignesAvecCoche(TListeSelec* AListe) {
    // Goes through lines and not articles, so what a collapsed group hides is left out; the search
    // then narrows the result further.
    TypeLignesSelec lignes;
    T contenu{};
    const Integer nombre = Xi().GetNombreLignes();
    for (Integer l = 0; l < nombre; ++l)
        if (LireContenu(NumeroDeLigne(l), contenu) && FTableAff->EstVisible(contenu))
            lignes.push_back(l);
    return ContenuSelecAff::FiltrerVisibles(AListe, lignes);
}

// A single mixed line settles the answer. An un-checked line counts against the check only if it
// takes part in the general check and could be checked now: a checked line beside one that the
// filter refuses gives cEtatCoche, beside one that it accepts cEtatMixte. With no line at all the
// answer is cEtatDecoche.
template <class T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheGenerale(TListeSelec* AListe) {
    bool coches = false, decochables = false;
    T contenu{};
    for (int32_t l : LignesAvecCoche(AListe)) {
        const Cardinal n = NumeroDeLigne(l);
        if (!LireContenu(n, contenu)) continue;
        const TypeEtatCoche e = EtatEffectif(AListe, n, contenu);
        if (ContenuSelecAff::EstMixte(e)) return cEtatMixte;
        if (ContenuSelecAff::EstCoche(e))
            coches = true;
        else if (EstCompteDansCocheGenerale(contenu) &&
                 EstCochableMaintenant(AListe, n, contenu, -1))
            decochables = true;
    }
    if (coches && decochables) return cEtatMixte;
    return coches ? cEtatCoche : cEtatDecoche;
}

// Line -1 is the header's general check, which has its own hook. For another line the inherited
// test of whether it has a check comes first; a line with a check but no readable record counts as
// modifiable.
template <class T>
bool TContenuSelecAff<T>::EstCocheModifiable(int32_t ALigne) {
    if (ALigne == -1) return EstLigneAvecCoche(-1) && EstCochableGenerale();
    if (!EstLigneAvecCoche(ALigne)) return false;
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    return !LireContenu(n, contenu) || EstCochableArticle(contenu);
}

// Chooses what a click on the general check does: a checked header un-checks, a mixed one checks,
// and an un-checked one returns to the content's state. The two corrections below keep such a
// click from being useless. With initial states checked and un-checked, a mixed header therefore
// goes to all checked, then all un-checked, then back to mixed.
template <class T>
bool TContenuSelecAff<T>::GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtatGeneral,
                                                 TypeLignesSelec& ALignes) {
    uint8_t etat = EtatsCocheSelec::cEtatContenu;
    if (ContenuSelecAff::EstCoche(AEtatGeneral))
        etat = EtatsCocheSelec::cDecocher;
    else if (ContenuSelecAff::EstMixte(AEtatGeneral))
        etat = EtatsCocheSelec::cCocher;
    const TypeLignesSelec lignes = LignesAvecCoche(AListe);
    TypeNumeros numeros;
    bool tousCoches = true, tousDecoches = true;
    T contenu{};
    for (int32_t l : lignes) {
        const Cardinal n = NumeroDeLigne(l);
        if (!LireContenu(n, contenu)) continue;
        numeros.push_back(n);
        const TypeEtatCoche initial = EtatInitial(AListe, n, contenu);
        if (initial != cEtatCoche) tousCoches = false;
        if (initial != cEtatDecoche) tousDecoches = false;
    }
    // If the content has everything checked, the mixture comes from the user's changes; the header
    // then un-checks, and the next click brings the checked state back.
    if (AEtatGeneral == cEtatMixte && tousCoches) etat = EtatsCocheSelec::cDecocher;
    // If the content has everything un-checked, returning to it from an un-checked header would
    // change nothing, so the click checks instead.
    if (etat == EtatsCocheSelec::cEtatContenu && tousDecoches) etat = EtatsCocheSelec::cCocher;
    // The call replaces the numbers: they go in as the articles shown and can come out as the
    // choice that results. The lines must therefore be derived afterwards.
    const bool r = AppliquerCocheGenerale(AListe, etat, numeros);
    ALignes = LignesDe(TypeEnsemble<Cardinal>::Create(std::span<const Cardinal>(numeros)));
    return r;
}

template <class T>
bool TContenuSelecAff<T>::SurDessinCoche(TListeSelec*, int32_t ALigne, const TRect& ARect,
                                         TypeEtatCoche, TCanvas*) {
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    // Without a record there is nothing for the hook to draw, and the drawing of the box is left
    // to the list.
    if (!LireContenu(n, contenu)) return true;
    return SurDessinCocheArticle(n, contenu, ARect);
}

// Un-checks the descendants before the line itself loses its check. Line -1 has no article and
// stops here.
template <class T>
void TContenuSelecAff<T>::AvantDecochage(TListeSelec* AListe, int32_t ALigne) {
    TContenuSelec::AvantDecochage(AListe, ALigne);
    const Cardinal n = NumeroDeLigne(ALigne);
    if (n == 0) return;
    for (Cardinal d : FTableAff->GetListeFils(n, false))
        AppliquerEtatArticle(AListe, d, EtatsCocheSelec::cDecocher);
}

// In a list without checks, chosen articles that have no line after the move leave the choice, so
// the user does not keep a selection that cannot be seen. In a check list they stay checked under
// the collapsed line.
template <class T>
void TContenuSelecAff<T>::Deployer(TListeSelec* AListe, TObject* ASender, bool ADeployer) {
    TContenuSelec::Deployer(AListe, ASender, ADeployer);
    if (!ContenuSelecAff::AvecCheck(AListe)) {
        TypeNumeros caches;
        for (Cardinal n : FChoisis)
            if (FTableAff->GetLigneDeNumero(n) < 0) caches.push_back(n);
        FChoisis.RetirerTableau(std::span<const Cardinal>(caches));
    }
    // Brought up to date before the sets are turned into lines below.
    if (Xi().AvecChampBool()) Xi().RecalculerChampBool();
    // The lines moved: the list's former line numbers name other articles now.
    ContenuSelecAff::OublierEnsembles(AListe);
    ContenuSelecAff::AffecterSelection(AListe, LignesDe(FChoisis), LignesDe(FDecoches));
}

// The hook works on a copy of the record. Only if it answers True is the copy written back, the
// modification announced and the list refreshed with its selection kept; SurClicCellule follows
// the same path after the inherited handling.
template <class T>
void TContenuSelecAff<T>::SurBoutonCumul(TListeSelec* AListe, int32_t ALigne,
                                         TypeBoutonCumul ABouton, const TRect& ABounds) {
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    if (!LireContenu(n, contenu)) return;
    if (!SurBoutonCumulArticle(AListe, n, contenu, ALigne, ABouton, ABounds)) return;
    Xi().ModifierLigne(n, contenu);
    ApresModification(n, contenu);
    ContenuSelecAff::Actualiser(AListe, true);
}

template <class T>
String TContenuSelecAff<T>::GetHintBoutonCumul(TListeSelec*, int32_t ALigne,
                                               TypeBoutonCumul ABouton) {
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    String texte;
    if (LireContenu(n, contenu)) GetHintBoutonCumulArticle(texte, n, contenu, ABouton);
    return texte;
}

template <class T>
void TContenuSelecAff<T>::SurClicCellule(TListeSelec* AListe, int32_t ALigne, int32_t AColonne,
                                         TShiftState AShift, const TPoint& APoint) {
    TContenuSelec::SurClicCellule(AListe, ALigne, AColonne, AShift, APoint);
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    if (!LireContenu(n, contenu)) return;
    if (!SurClicCelluleArticle(AListe, n, contenu, ALigne, AColonne, AShift, APoint)) return;
    Xi().ModifierLigne(n, contenu);
    ApresModification(n, contenu);
    ContenuSelecAff::Actualiser(AListe, true);
}

// Runs one edit through the editor with the table's sort suspended, so that the edited line does
// not move away in the middle of a chain of edits. Each way out has to settle the sort again,
// including an exception.
template <class T>
bool TContenuSelecAff<T>::Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                                 int32_t& ALigne) {
    const int32_t avant = ALigne;
    // A custom input creates and refills at once: its new lines must be sorted in by then.
    const bool suspendre = !(AMode == cEditSelecNouveau && FEditeur->FSaisieCustom);
    FTableAff->SetTriSuspendu(suspendre);
    T contenu{};
    Cardinal n = 0;
    try {
        n = FEditeur->OnEdit(AListe, AMode, AColonne, ALigne, contenu);
    } catch (...) {
        // Without this an exception would leave the table unsorted for good.
        FTableAff->SetTriSuspendu(false);
        throw;
    }
    // An edit that moves on to another line keeps the order until the chain ends.
    if (!(ALigne != avant && NumeroDeLigne(ALigne) != 0)) FTableAff->SetTriSuspendu(false);
    // Nothing was edited; the sort that may have been held back is caught up on.
    if (n == 0) {
        FTableAff->RafraichirTri();
        return false;
    }
    // A step of a creation: the record waits in the editor until the creation ends.
    if (n == TEditeurSelecXi<T>::cNumeroCreation) return true;
    // A cell edit can change a value the list is sorted on, so the sort columns are recomputed
    // before the hook is told.
    if (AMode == cEditSelecCellule) RecalculerTri(AListe, n);
    ApresModification(n, contenu);
    FTableAff->AjouterModifie(n);
    // Without checks the edited article becomes the whole choice. Its existence is tested again
    // because the hook just called may have removed it, and an article that cannot be selected
    // leaves the choice empty.
    if (!ContenuSelecAff::AvecCheck(AListe)) {
        FChoisis.Vider();
        if (Xi().ArticleExiste(n) &&
            EstSelectionnable(AListe, FTableAff->GetLigneDeNumero(n), AColonne))
            FChoisis.Ajouter(n);
    }
    return true;
}

template <class T>
bool TContenuSelecAff<T>::SurEditionLigne(TListeSelec* AListe, TypeEtatValidation AEtat,
                                          int32_t& ALigne) {
    const Cardinal n = FEditeur->OnMultiEdit(AListe, AEtat, ALigne);
    if (AEtat == cValidationOk && n != 0) {
        // The sort values are recomputed and the article marked as modified before the record is
        // read again, so the hook receives it with its recomputed columns. Other validation states
        // just pass through the editor.
        RecalculerTri(AListe, n);
        FTableAff->AjouterModifie(n);
        T contenu{};
        LireContenu(n, contenu);
        ApresModification(n, contenu);
    }
    return n != 0;
}

// Ends a creation: the editor gives the new article's number, or 0 when none was created, in which
// case the user's choice stays as it was.
template <class T>
void TContenuSelecAff<T>::SurFinRequete(TListeSelec* AListe, TypeEtatValidation AEtat) {
    const Cardinal n = FEditeur->OnNouveau(AListe, AEtat);
    // The creation line is blanked at each state but the start, so the next creation does not
    // begin with the values of this one.
    if (AEtat != cValidationDebut) Xi().InitialiserContenu(FTableAff->LigneCreation());
    T contenu{};
    if (n == 0 || !LireContenu(n, contenu)) return;
    RecalculerTri(AListe, n);
    FTableAff->AjouterModifie(n);
    // Without checks the new article becomes the choice. When creations are chained with
    // cSelecItererCreation, the choice is left empty instead.
    if (!ContenuSelecAff::AvecCheck(AListe)) {
        FChoisis.Vider();
        if (!ContenuSelecAff::AvecOption(AListe, cSelecItererCreation)) FChoisis.Ajouter(n);
    }
    // Read again, as recomputing the sort columns may have rewritten the record.
    LireContenu(n, contenu);
    ApresModification(n, contenu);
}

// Counts references and not lines: a record shown on two lines is one reference, so a double click
// on it still validates. Two different records, or an un-checked one, refuse it.
template <class T>
bool TContenuSelecAff<T>::ValidationParDoubleClic(TListeSelec*) {
    return FRefsChoisies.size() == 1 && FRefsDecochees.empty();
}

template <class T>
int32_t TContenuSelecAff<T>::ChercherLigne(TListeSelec* AListe, const String& ATexte) {
    if (!ContenuSelecAff::AvecOption(AListe, cSelecParseurSurColonneDeTri))
        return TContenuSelec::ChercherLigne(AListe, ATexte);
    T cherche{};
    Xi().InitialiserContenu(cherche);
    const std::vector<Integer> tri = ContenuSelecAff::ColonnesTri(AListe);
    ContenuRecherche(cherche, AListe, ATexte, tri.empty() ? -1 : int32_t(tri[0]));
    const Integer nombre = Xi().GetNombreLignes();
    T contenu{};
    for (Integer l = 0; l < nombre; ++l)
        if (EstLigneRecherchable(AListe, l) && LireContenu(NumeroDeLigne(l), contenu) &&
            FTableAff->ComparerContenus(contenu, cherche) >= 0)
            return l;
    // When every line is smaller, the last one is the nearest; an empty list gives -1.
    return nombre - 1;
}

template <class T>
void TContenuSelecAff<T>::Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2) {
    FTableAff->DefinirColonnesTri({AColonne1, AColonne2}, AListe != nullptr);
}

// The answers of LireContenu are ignored on purpose: a line without a record takes part in the
// rule as an empty record.
template <class T>
bool TContenuSelecAff<T>::AutoriserCoSelection(TListeSelec*, int32_t ALigneA, int32_t ALigneB) {
    if (!FMethodeComparaison) return true;
    T a{}, b{};
    LireContenu(NumeroDeLigne(ALigneA), a);
    LireContenu(NumeroDeLigne(ALigneB), b);
    return FMethodeComparaison(a, b);
}

// The editor is asked first, since it may hold a text for the cell that the table does not have
// yet, such as that of a record being created. After that, a line without an article has no text.
template <class T>
String TContenuSelecAff<T>::GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) {
    String texte;
    if (AColonne >= 0 && FEditeur->GetTexteStd(AListe, AColonne, ALigne, texte)) return texte;
    if (ALigne < 0) return String();
    const Cardinal n = NumeroDeLigne(ALigne);
    if (n == 0) return String();
    // The column is recomputed when the cell is asked for, so calculated columns cost nothing
    // until they are shown.
    const T contenu = FTableAff->RecalculerArticle(n, {AColonne});
    return FTableAff->GetTexteCellule(contenu, AColonne);
}

// The number passed to the hook is 0 when the line has no article, so an override must not take it
// for an existing one.
template <class T>
bool TContenuSelecAff<T>::GetOptionsAffichageCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                                     TypeOptionsAffichageCellule& AOptions) {
    const Cardinal n = NumeroDeLigne(ALigne);
    const T contenu = FTableAff->RecalculerArticle(n, {AColonne});
    return GetOptionsAffichageCelluleArticle(AOptions, n, contenu, AColonne, ALigne);
}

template <class T>
TGraphic* TContenuSelecAff<T>::GetImageCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                               TypeOptionsAffichageImageCellule& AOptions) {
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    if (!LireContenu(n, contenu)) return nullptr;
    return GetImageCelluleArticle(n, contenu, AColonne, ALigne, AOptions);
}

template <class T>
TypeInfoChar TContenuSelecAff<T>::GetInfoCharCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                                     TypeOptionsAffichageImageCellule& AOptions) {
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    // A glyph that was reset stands for no image, as nullptr does in GetImageCellule.
    if (!LireContenu(n, contenu)) {
        TypeInfoChar vide;
        vide.Reset();
        return vide;
    }
    return GetInfoCharCelluleArticle(n, contenu, AColonne, ALigne, AOptions);
}

// The editor draws first, and its True means that the cell is finished. A negative line has no
// record to draw, while the others get one with the column recomputed, like the text.
template <class T>
void TContenuSelecAff<T>::ApresDessinCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                             const TypeOptionsAffichageCellule& AOptions,
                                             TCanvas* ACanvas, const TRect& ARect) {
    if (FEditeur->DessinerCellule(AListe, AColonne, ALigne, AOptions, ACanvas, ARect)) return;
    if (ALigne < 0) return;
    const Cardinal n = NumeroDeLigne(ALigne);
    const T contenu = FTableAff->RecalculerArticle(n, {AColonne});
    DessinerCelluleArticle(AListe, n, contenu, AColonne, ALigne, AOptions, ACanvas, ARect);
}

template <class T>
bool TContenuSelecAff<T>::EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) {
    return !FEditeur->EstEditable(AListe, AColonne, ALigne);
}

template <class T>
String TContenuSelecAff<T>::GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                           bool& AForce) {
    T contenu{};
    const Cardinal n = NumeroDeLigne(ALigne);
    String texte;
    // Reset before the hook, which sets it only to force its hint. When the hook leaves the text
    // empty, the inherited hint is used instead.
    AForce = false;
    if (LireContenu(n, contenu)) GetHintCelluleArticle(texte, n, contenu, AColonne, ALigne, AForce);
    if (texte.empty()) return TContenuSelec::GetHintCellule(AListe, AColonne, ALigne, AForce);
    return texte;
}

// The lines passed are ignored in favour of the user's sets. In a check list any difference from
// the content will do. Without checks Remplir leaves the marks empty, so one chosen article is
// enough unless a subclass fills them.
template <class T>
bool TContenuSelecAff<T>::EstValidableContenu(TListeSelec* AListe, const TypeLignesSelec&,
                                              const TypeLignesSelec&) {
    if (ContenuSelecAff::AvecCheck(AListe)) return FChoisis.Nombre() > 0 || FDecoches.Nombre() > 0;
    return FDecoches.Nombre() > 0 || (FChoisis - FMarquesInitiaux).Nombre() > 0;
}

template <class T>
void TContenuSelecAff<T>::GetTexteCelluleArticle(String& ATexte, Cardinal, const T& AContenu,
                                                 int32_t AColonne) {
    ATexte = FTableAff->GetTexteCellule(AContenu, AColonne);
}

// --- typed hooks' defaults -----------------------------------------------------------------------

template <class T>
void TContenuSelecAff<T>::GetHintBoutonCumulArticle(String& ATexte, Cardinal, const T&,
                                                    TypeBoutonCumul) {
    ATexte.clear();
}

template <class T>
void TContenuSelecAff<T>::GetHintCelluleArticle(String& ATexte, Cardinal, const T&, int32_t,
                                                int32_t, bool&) {
    ATexte.clear();
}

template <class T>
TGraphic* TContenuSelecAff<T>::GetImageCelluleArticle(Cardinal, const T&, int32_t, int32_t,
                                                      TypeOptionsAffichageImageCellule&) {
    return nullptr;
}

template <class T>
TypeInfoChar TContenuSelecAff<T>::GetInfoCharCelluleArticle(Cardinal, const T&, int32_t, int32_t,
                                                            TypeOptionsAffichageImageCellule&) {
    TypeInfoChar vide;
    vide.Reset();
    return vide;
}

template <class T>
bool TContenuSelecAff<T>::GetOptionsAffichageCelluleArticle(TypeOptionsAffichageCellule&, Cardinal,
                                                            const T&, int32_t, int32_t) {
    return true;
}

template <class T>
TypeEtatCoche TContenuSelecAff<T>::GetEtatCocheArticle(TListeSelec*, Cardinal, const T&) {
    return cEtatDecoche;
}

template <class T>
bool TContenuSelecAff<T>::SurDessinCocheArticle(Cardinal, const T& AContenu, const TRect&) {
    return PasseFiltre(AContenu);
}

template <class T>
void TContenuSelecAff<T>::DessinerCelluleArticle(TListeSelec*, Cardinal, const T&, int32_t, int32_t,
                                                 const TypeOptionsAffichageCellule&, TCanvas*,
                                                 const TRect&) {}

template <class T>
bool TContenuSelecAff<T>::EstCochableArticle(const T&) {
    return true;
}

template <class T>
bool TContenuSelecAff<T>::EstCochableGenerale() {
    return true;
}

template <class T>
void TContenuSelecAff<T>::ContenuRecherche(T& AContenu, TListeSelec*, const String&, int32_t) {
    Xi().InitialiserContenu(AContenu);
}

template <class T>
bool TContenuSelecAff<T>::AppliquerCocheGenerale(TListeSelec* AListe, uint8_t AEtat,
                                                 TypeNumeros& ANumeros) {
    if (AEtat == EtatsCocheSelec::cDecocher) {
        const TypeEnsemble<Cardinal> donnes =
            TypeEnsemble<Cardinal>::Create(std::span<const Cardinal>(ANumeros));
        // Old entries go first; the loop then puts back those that still need one, namely articles
        // the content does not have un-checked.
        FDecoches.Retirer(donnes);
        for (Cardinal n : ANumeros) {
            const T contenu = Xi().GetLigne(n);
            // Group lines get no entry here: they show what their descendants have.
            if (EstPropagatrice(n, contenu) || EstCumulCoche(n, contenu)) continue;
            if (EtatInitial(AListe, n, contenu) != cEtatDecoche &&
                EstCochableMaintenant(AListe, n, contenu, -1))
                FDecoches.Ajouter(n);
        }
        // A propagating line leaves the chosen set too: kept there, it would show checked
        // over its un-checked children.
        FChoisis.Retirer(donnes);
        // What remains chosen are articles that were not among those given, such as one under a
        // collapsed group: chosen {3, 9} with 2 and 3 given leaves {9}.
        ANumeros.clear();
        for (Cardinal n : FChoisis)
            ANumeros.push_back(n);
        return true;
    }
    if (AEtat == EtatsCocheSelec::cCocher) {
        // The answer starts with the articles already chosen that take part in the general check,
        // as checking more does not take them away.
        TypeEnsemble<Cardinal> reponse;
        for (Cardinal n : FChoisis)
            if (EstCompteDansCocheGenerale(Xi().GetLigne(n))) reponse.Ajouter(n);
        TypeEnsemble<Cardinal> donnes;
        TypeEnsemble<Cardinal> marques;
        for (Cardinal n : ANumeros) {
            const T contenu = Xi().GetLigne(n);
            if (EstPropagatrice(n, contenu)) {
                // A propagating line brings its visible descendants along, including those without
                // a line, so that checking a collapsed group reaches its content.
                for (Cardinal d : FTableAff->GetListeFils(n, false))
                    if (const T* fils = Xi().Contenu(d); fils && FTableAff->EstVisible(*fils))
                        donnes.Ajouter(d);
                if (EstCumulCoche(n, contenu)) continue;
                // Such a line is reported in the answer, but kept out of FChoisis below.
                marques.Ajouter(n);
            }
            donnes.Ajouter(n);
        }
        // An article about to be checked must no longer count as un-checked, or FDecoches would
        // exclude it from the articles the co-selection rule tests.
        for (Cardinal n : donnes)
            if (!FChoisis.Contient(n)) ContenuSelecAff::Retirer(FDecoches, n);
        std::vector<std::pair<Cardinal, T>> ordre;
        for (Cardinal n : donnes)
            ordre.emplace_back(n, Xi().GetLigne(n));
        // The co-selection rule depends on the order in which the articles are taken. Sorting them
        // with the table's comparison ties this order to the list's sort, and the stable sort
        // keeps equal records in the order of the set.
        std::stable_sort(ordre.begin(), ordre.end(), [this](const auto& A, const auto& B) {
            return FTableAff->ComparerContenus(A.second, B.second) < 0;
        });
        for (const auto& [n, contenu] : ordre) {
            if (!EstCochableMaintenant(AListe, n, contenu, -1) ||
                !EstCompteDansCocheGenerale(contenu))
                continue;
            AppliquerCoSelection(AListe, n, contenu);
            if (!marques.Contient(n)) FChoisis.Ajouter(n);
            reponse.Ajouter(n);
            SurChangementCoche(AListe);
        }
        ANumeros.clear();
        for (Cardinal n : reponse)
            ANumeros.push_back(n);
        return true;
    }
    const TypeEnsemble<Cardinal> donnes =
        TypeEnsemble<Cardinal>::Create(std::span<const Cardinal>(ANumeros));
    FChoisis.Retirer(donnes);
    FDecoches.Retirer(donnes);
    // Cleared before the refresh, because a fill that rebuilds the choice from the references
    // would bring back what was just removed.
    FRefsChoisies.clear();
    FRefsDecochees.clear();
    ContenuSelecAff::Actualiser(AListe, true);
    return false;
}

template <class T>
void TContenuSelecAff<T>::ApresCompletionSelection(TListeSelec*) {}

template <class T>
bool TContenuSelecAff<T>::SurClicCelluleArticle(TListeSelec*, Cardinal, T&, int32_t, int32_t,
                                                TShiftState, const TPoint&) {
    return false;
}

template <class T>
bool TContenuSelecAff<T>::SurBoutonCumulArticle(TListeSelec*, Cardinal, T&, int32_t,
                                                TypeBoutonCumul, const TRect&) {
    return false;
}

template <class T>
void TContenuSelecAff<T>::SurChangementCoche(TListeSelec*) {}

template <class T>
void TContenuSelecAff<T>::InitialiserNouveau(T&) {}

template <class T>
void TContenuSelecAff<T>::CreerArticle(const T& AContenu, Cardinal& ANumero) {
    ANumero = Xi().AjouterLigne(AContenu);
}

template <class T>
void TContenuSelecAff<T>::ModifierArticle(const T& AContenu, Cardinal ANumero) {
    Xi().ModifierLigne(ANumero, AContenu);
}

template <class T>
void TContenuSelecAff<T>::ModifierColonne(Cardinal, const T&, int32_t) {}

template <class T>
bool TContenuSelecAff<T>::EditerCelluleArticle(TListeSelec*, TypeModeEditionSelec, int32_t,
                                               int32_t&, T&) {
    return false;
}

// Both sets are replaced whole, as their numbers named articles of the former table. References
// that no longer match an article simply disappear from the choice.
template <class T>
void TContenuSelecAff<T>::ReconstruireChoix() {
    FChoisis = NumerosDeReferences(FRefsChoisies);
    FDecoches = NumerosDeReferences(FRefsDecochees);
}

// In a check list the initial choice also joins the marks, which Remplir has just emptied, so that
// it counts as part of the starting state.
template <class T>
void TContenuSelecAff<T>::InitialiserChoix(TListeSelec* AListe) {
    const TypeEnsemble<Cardinal> initiaux = NumerosDeReferences(FChoixInitial);
    FChoisis = initiaux;
    if (ContenuSelecAff::AvecCheck(AListe)) {
        FMarquesInitiaux = TypeEnsemble<Cardinal>::Fusionner(FMarquesInitiaux, initiaux, true);
        FCochesInitiaux = TypeEnsemble<Cardinal>::Fusionner(FCochesInitiaux, initiaux, true);
    }
    FDecoches.Vider();
    FRefsDecochees.clear();
    // Kept as given, even for references without an article at present, so that a later rebuild of
    // the table can still find them.
    FRefsChoisies = FChoixInitial;
}

template <class T>
void TContenuSelecAff<T>::AvantRemplissage(TListeSelec*, bool) {}

template <class T>
void TContenuSelecAff<T>::ApresModification(Cardinal, const T&) {}

template <class T>
bool TContenuSelecAff<T>::EstCompteDansCocheGenerale(const T&) {
    return true;
}
