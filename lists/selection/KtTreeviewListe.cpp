#include "lists/selection/KtTreeviewListe.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtDragControlKorva.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "lists/data/KtTreeTabAffList.h"
#include "lists/data/Xi.h"
#include "lists/selection/InfoColonneTreeList.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <unordered_set>

KT_CHAINE_RESSOURCE(RS_ParentError, u"Cette action n'est pas possible");

namespace {

// The tree's grid: it tells the tree when one of its lines was expanded or collapsed.
class TKorvaListeArbre : public TKorvaListeSkin {
    KT_CLASSE(TKorvaListeArbre, TKorvaListeSkin)
public:
    explicit TKorvaListeArbre(TKtTreeviewListe* AArbre) : TKorvaListeSkin(AArbre), FArbre(AArbre) {}

protected:
    // The inherited call comes first: LigneDeployee compares the node's state with ADeployer, so
    // the toggle must have been carried out by then.
    void DoDeploiement(bool ADeployer) override {
        TKorvaListeSkin::DoDeploiement(ADeployer);
        FArbre->LigneDeployee(ADeployer);
    }

private:
    TKtTreeviewListe* FArbre;
};

// Windows virtual-key codes, compared with the key that DoToucheListe receives.
constexpr uint16_t kToucheEspace = 32;
constexpr uint16_t kTouchePlusPave = 107;
constexpr uint16_t kToucheF2 = 113;

} // namespace

KT_DEFINIR_CLASSE(TKorvaListeArbre, TKorvaListeSkin)
KT_DEFINIR_CLASSE(TKtTreeviewListe, TKtCustomSkinListe)

TKorvaListe* TKtTreeviewListe::CreerListe() {
    // Supplies the grid subclass above, without which LigneDeployee would not be called and
    // OnNodeExpanded and OnNodeCollapsed would stay silent.
    return Creer<TKorvaListeArbre>(this);
}

TKtTreeviewListe::TKtTreeviewListe(TComponent* AOwner) : TKtCustomSkinListe(AOwner) {
    FShowLines = true;
    FSelectionSauvee.Vider();
}

// Order matters: the paint callback captures this tree and the interface comes from the table, so
// both are detached while the table still exists. The refresh callback is cleared before Free so
// that the table's destruction cannot run RecalculerLignes on a half-destroyed tree.
TKtTreeviewListe::~TKtTreeviewListe() {
    if (Liste()) {
        Liste()->FOnPeinture = nullptr;
        SetInterfaceur(nullptr);
    }
    if (FTable) {
        FTable->FRafraichissement = nullptr;
        FTable->Free();
        FTable = nullptr;
    }
}

void TKtTreeviewListe::AfterConstruction() {
    TKtCustomSkinListe::AfterConstruction();
    // The base's batch is named explicitly. FTable is still null here, so the tree's own
    // BeginUpdate would open no table batch, yet its EndUpdate below would find a table and close
    // one that was not opened.
    const bool lot = TKtCustomSkinListe::BeginUpdate();
    ConfigureTreeview();

    FTable = Creer<TTableAffTreeList>();
    // Besides asking the owner, the expand and collapse callbacks note the last node asked and
    // count the requests. LigneDeployee reads both to tell one node's toggle from that of several
    // nodes.
    FTable->FSurAvantDeploiement = [this](TObject*, uint32_t N, const TypeTreeNode& A, bool& B) {
        FDernierBascule = N;
        ++FDemandesBascule;
        if (OnNodeExpanding) OnNodeExpanding(this, N, A, B);
    };
    FTable->FSurAvantRepli = [this](TObject*, uint32_t N, const TypeTreeNode& A, bool& B) {
        FDernierBascule = N;
        ++FDemandesBascule;
        if (OnNodeCollapsing) OnNodeCollapsing(this, N, A, B);
    };
    // Asks the owner as a normal collapse does, but leaves the toggle counters alone, so this
    // request by itself leads to no OnNodeCollapsed.
    FTable->FSurRepliSansFils = [this](TObject*, uint32_t N, const TypeTreeNode& A, bool& B) {
        if (OnNodeCollapsing) OnNodeCollapsing(this, N, A, B);
    };
    FTable->FSurCocheModifiee = [this](TObject*, uint32_t N, const TypeTreeNode& A,
                                       TypeCheckContext C) {
        if (OnNodeChecked) OnNodeChecked(this, N, A, C);
    };
    FTable->FSurAvantSuppression = [this](TObject*, const std::vector<uint32_t>& N, bool& B) {
        if (OnNodeDeleting) OnNodeDeleting(this, N, B);
    };
    // Runs when the table's batch ends, which is how changes made directly on FTable reach the
    // grid's row count and heights.
    FTable->FRafraichissement = [this] { RecalculerLignes(); };
    // FColonne is tested because it is created further down, after this callback is in place.
    FTable->FSurInfoCumul = [this](Cardinal N, TypeInfoCumul& AInfo) {
        TypeInfosCell cellule;
        if (FColonne) FColonne->CompleterInfosCumul(N, AInfo, cellule);
    };

    Liste()->FOnPeinture = [this](TObject*, int32_t AEtape, bool&) {
        if (AEtape == 2 && Liste()->GetCanvas()) DessinerLignesNiveaux(*Liste()->GetCanvas());
    };
    FColonne = TInfoColonneTreeList::CreateColTreeList(this);
    FColonne->SetEditable(true);
    AjouterColonne(FColonne);

    SurSuppression = [this](TObject*) { SupprimerSelection(); };
    OnBoutonPlusClick = [this](TObject*) { CreerNoeud(); };
    OnBoutonCrayonClick = [this](TObject*) { EditerNoeud(); };

    SetInterfaceur(FTable->Interfaceur());
    if (LibelleExtraction()) LibelleExtraction()->SetVisible(false);
    if (LibelleSelection()) LibelleSelection()->SetVisible(false);
    SetAvecBoutonDeploiement(true);
    if (lot) TKtCustomSkinListe::EndUpdate();
    RecalculerLignes();
    AjusterColonne();
}

void TKtTreeviewListe::ConfigureTreeview() {
    TKorvaListe& g = *Liste();
    g.SetOptions({});
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    SetNombreLignes(0, 0);
    SetOrmelOptions({});
    const int32_t ppi = CurrentPPI();
    // Rows are 16 pixels high at 96 PPI and follow the scale: at 144 PPI, 16 * 144 / 96 gives 24.
    // This height is also the side of the check box square and the unit for rows of several text
    // lines.
    g.SetDefaultRowHeight(ppi == 96 ? 16 : Round(16.0 * ppi / 96.0));
    g.SetColor(KtJeuxCouleurs::CouleurFondSecondaire());
    g.SetShowHint(true);
    SetScrollBars(ssVertical);
    g.SetNiveauHauteurLignes(0);
}

// --- batches ----------------------------------------------------------------------------------

bool TKtTreeviewListe::BeginUpdate() {
    // The result is the base's answer; callers in this class close the batch with EndUpdate just
    // when it is true.
    const bool lot = TKtCustomSkinListe::BeginUpdate();
    // The selection is kept as node numbers because lines shift while the batch adds, removes or
    // expands nodes. It is taken when the table answers that its batch starts, before anything has
    // moved.
    if (FTable && FTable->DebutMiseAJour()) {
        FSelectionSauvee.Vider();
        for (const Cardinal n : GetNumerosSelectionnes())
            FSelectionSauvee.Ajouter(n);
    }
    return lot;
}

void TKtTreeviewListe::EndUpdate() {
    if (FTable && FTable->FinMiseAJour() && FSelectionSauvee.Nombre() > 0) {
        std::vector<Cardinal> lignes;
        for (int32_t i = 0; i < FSelectionSauvee.Nombre(); ++i) {
            const Integer l = LigneDuNoeud(FSelectionSauvee.GetElement(i));
            if (l > 0) lignes.push_back(Cardinal(l));
        }
        std::sort(lignes.begin(), lignes.end());
        AffecterTableauSelection(lignes);
        FSelectionSauvee.Vider();
    }
    TKtCustomSkinListe::EndUpdate();
}

// --- lines ------------------------------------------------------------------------------------

void TKtTreeviewListe::RecalculerLignes() {
    // Can be reached before the table exists or while the tree is being torn down, hence the test
    // of both parts.
    if (!FTable || !Liste()) return;
    SetNombreLignes(FTable->GetNombreLignes(), 0);
    // With uniform rows the count is enough. SetVariableRowHeight itself puts the heights back
    // when the option goes off, since this return skips them.
    if (!FVariableRowHeight) return;
    // The list's batch only: this runs when the table's batch ends.
    const bool lot = TKtCustomSkinListe::BeginUpdate();
    TKorvaListe& g = *Liste();
    const Integer n = FTable->GetNombreLignes();
    for (Integer l = 1; l <= n; ++l) {
        const TypeTreeNode* noeud = FTable->Contenu(FTable->GetNumeroALaLigne(l));
        if (noeud)
            g.SetRowHeight(l - 1 + g.FixedRows(), g.DefaultRowHeight() * noeud->NombreLignes);
    }
    if (lot) TKtCustomSkinListe::EndUpdate();
}

// 0 means that no node is there; callers rely on this for lines outside 1 to the number of
// displayed lines.
Cardinal TKtTreeviewListe::NumeroALaLigne(Integer ALigne) const {
    if (!FTable || ALigne < 1 || ALigne > FTable->GetNombreLignes()) return 0;
    return FTable->GetNumeroALaLigne(ALigne);
}

// 0 for number 0, for an unknown node and for a node hidden in a collapsed branch. A node can thus
// exist and still have no line, so test the result before using it.
Integer TKtTreeviewListe::LigneDuNoeud(Cardinal ANumero) const {
    if (!FTable || ANumero == 0 || !FTable->Contenu(ANumero) || !FTable->EstVisibleNoeud(ANumero))
        return 0;
    return std::max(0, FTable->GetLigneDuNumero(ANumero));
}

Integer TKtTreeviewListe::NombreLignesAffichees() const {
    return FTable ? FTable->GetNombreLignes() : 0;
}

Cardinal TKtTreeviewListe::NumeroDeRow(int32_t ARow) const {
    return Liste() ? NumeroALaLigne(ARow - Liste()->FixedRows() + 1) : 0;
}

// -1 when the node has no line, as 0 is a valid row.
int32_t TKtTreeviewListe::RowDuNoeud(Cardinal ANumero) const {
    const Integer l = LigneDuNoeud(ANumero);
    return l > 0 ? l - 1 + Liste()->FixedRows() : -1;
}

// Returns a copy, so a later change in the table does not show in it. For an unknown number the
// record stays at its defaults, which the drag methods detect by testing Numero against 0.
// AbsoluteIndex is 0-based and becomes -1 for a node hidden in a collapsed branch.
TypeNodeInfo TKtTreeviewListe::InfoNoeud(Cardinal ANumero) const {
    TypeNodeInfo info;
    if (!FTable || !FTable->Contenu(ANumero)) return info;
    info.Numero = ANumero;
    info.Node = *FTable->Contenu(ANumero);
    info.Index = FTable->GetPositionFils(ANumero);
    info.AbsoluteIndex = LigneDuNoeud(ANumero) - 1;
    return info;
}

// --- nodes ------------------------------------------------------------------------------------

TypeTreeNode TKtTreeviewListe::GetNoeud(Cardinal ANumero) const {
    // The caller gets a copy: changing it does not change the tree until it goes through
    // AffecterNoeud. An unknown number throws, unlike in TryGetNoeud.
    TypeTreeNode n;
    if (!TryGetNoeud(ANumero, n)) throw EExceptionArticleInexistant(this, ANumero);
    return n;
}

// When the answer is false, ANode keeps the value the caller gave it.
bool TKtTreeviewListe::TryGetNoeud(Cardinal ANumero, TypeTreeNode& ANode) const {
    const TypeTreeNode* n = FTable && ANumero != 0 ? FTable->Contenu(ANumero) : nullptr;
    if (n) ANode = *n;
    return n != nullptr;
}

Cardinal TKtTreeviewListe::AjouterNoeud(Cardinal ANumeroPere, const TypeTreeNode& ANode) {
    return FTable->AjouterFils(ANumeroPere, 3, ANode);
}

// Copies the fields one by one onto the stored record instead of replacing it, so that NumeroPere,
// NumerosFils, Level and EstDeploye stay those of the table whatever ANode holds. A new field of
// the record must be added here to be taken over. An unknown number is ignored.
void TKtTreeviewListe::AffecterNoeud(Cardinal ANumero, const TypeTreeNode& ANode) {
    TypeTreeNode n;
    if (!TryGetNoeud(ANumero, n)) return;
    // Must be worked out before the copy below, after which CheckType would be equal in both
    // records.
    const bool coche = n.Checked != ANode.Checked || n.CheckType != ANode.CheckType;
    n.IdString = ANode.IdString;
    n.ClassInfo = ANode.ClassInfo;
    n.ExtendedInfo = ANode.ExtendedInfo;
    n.Data = ANode.Data;
    n.Tag = ANode.Tag;
    n.NumeroData = ANode.NumeroData;
    n.Numeros = ANode.Numeros;
    n.Caption = ANode.Caption;
    n.Enabled = ANode.Enabled;
    n.CheckType = ANode.CheckType;
    n.CheckCtrls = ANode.CheckCtrls;
    n.LeftImageIndex = ANode.LeftImageIndex;
    n.LeftImageIndexExpanded = ANode.LeftImageIndexExpanded;
    n.RightImageIndex = ANode.RightImageIndex;
    n.CustomIdInteger = ANode.CustomIdInteger;
    n.CustomSortIndex = ANode.CustomSortIndex;
    n.NombreLignes = ANode.NombreLignes;
    n.HasChildren = ANode.HasChildren;
    n.ActionDrop = ANode.ActionDrop;
    n.IndexDropIn = ANode.IndexDropIn;
    n.LockEnableCheck = ANode.LockEnableCheck;
    n.FontColor = ANode.FontColor;
    n.BkgColor = ANode.BkgColor;
    n.FontStyles = ANode.FontStyles;
    n.FontSize = ANode.FontSize;
    n.HasCustomCheckCount = ANode.HasCustomCheckCount;
    n.HasCustomChildCount = ANode.HasCustomChildCount;
    n.CustomCheckCount = ANode.CustomCheckCount;
    n.CustomChildCount = ANode.CustomChildCount;
    // The stored document goes with the record the table holds; a node given none keeps none.
    n.HtmlDocument = ANode.HtmlDocument;
    // Without a check box no rule applies: the state is taken as given.
    if (ANode.CheckType == ncNone) n.Checked = ANode.Checked;
    // The record goes in first, so that CocherNoeud finds the new CheckType. The new state passes
    // through CocherNoeud because a check can affect other nodes by the check rules; ccConstraints
    // marks it as not coming from the user.
    FTable->ModifierNoeud(ANumero, n);
    if (coche) FTable->CocherNoeud(ANumero, ANode.Checked, ccConstraints);
    Rafraichir();
}

// Batched so that the nodes that remain selected are found again by number once the lines below
// the deleted ones have moved up.
void TKtTreeviewListe::SupprimerNoeuds(const std::vector<Cardinal>& ANumeros) {
    const bool lot = BeginUpdate();
    FTable->SupprimerNoeuds(ANumeros);
    if (lot) EndUpdate();
}

// The saved selection goes too: if a batch is open, its EndUpdate must not look for numbers from
// the emptied tree.
void TKtTreeviewListe::Vider() {
    FSelectionSauvee.Vider();
    AffecterTableauSelection({});
    FTable->Vider();
    RecalculerLignes();
    if (Liste()) Liste()->SetTopRow(Liste()->FixedRows());
}

// The ancestors are expanded before the line is read, because a node inside a collapsed branch has
// no line and the expansion itself moves lines. The node replaces the whole selection.
void TKtTreeviewListe::AfficherNoeud(Cardinal ANumero) {
    if (!FTable->Contenu(ANumero)) return;
    FTable->DeployerAncetres(ANumero);
    const Integer ligne = LigneDuNoeud(ANumero);
    if (ligne <= 0) return;
    AffecterTableauSelection({Cardinal(ligne)});
    MontrerSelection();
    Invalidate();
}

// Number 0 serves to clear the selection: LigneDuNoeud answers 0 for it, so nothing is selected
// again and OnNodeChange is not raised from here. SupprimerSelection uses this.
void TKtTreeviewListe::SelectionnerNoeud(Cardinal ANumero) {
    AffecterTableauSelection({});
    AfficherNoeud(ANumero);
    const Integer ligne = LigneDuNoeud(ANumero);
    if (ligne > 0 && OnNodeChange) OnNodeChange(this, ANumero, *FTable->Contenu(ANumero));
    if (!EnMiseAJour()) Invalidate();
}

void TKtTreeviewListe::SelectionnerNoeuds(const std::vector<Cardinal>& ANumeros) {
    AffecterTableauSelection({});
    for (const Cardinal n : ANumeros)
        if (FTable->Contenu(n)) FTable->DeployerAncetres(n);
    // The lines once every node is shown: a later expansion moves the earlier lines.
    std::vector<Cardinal> lignes;
    for (const Cardinal n : ANumeros)
        if (const Integer l = LigneDuNoeud(n); l > 0) lignes.push_back(Cardinal(l));
    std::sort(lignes.begin(), lignes.end());
    lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
    AffecterTableauSelection(lignes);
    MontrerSelection();
    if (!EnMiseAJour()) Invalidate();
}

void TKtTreeviewListe::DeployerNoeud(Cardinal ANumero, bool AAvecSousNoeuds) {
    // The batch lets EndUpdate select the same nodes again at their new lines.
    const bool lot = BeginUpdate();
    FTable->DeployerNoeud(ANumero, AAvecSousNoeuds);
    if (lot) EndUpdate();
}

std::vector<Cardinal> TKtTreeviewListe::GetNumerosNoeuds() const {
    return FTable->GetNumerosNoeuds();
}

// Numbers come in the order in which the selection lists its lines; a selected line without a node
// is left out, so the result can be shorter than the selection.
std::vector<Cardinal> TKtTreeviewListe::GetNumerosSelectionnes() const {
    std::vector<Cardinal> numeros;
    const TypeEnsemble<Cardinal> s = GetSelection();
    for (int32_t i = 0; i < s.Nombre(); ++i)
        if (const Cardinal n = NumeroALaLigne(Integer(s.GetElement(i)))) numeros.push_back(n);
    return numeros;
}

Integer TKtTreeviewListe::NombreNoeuds() const {
    return FTable->GetNombreNoeuds();
}

Cardinal TKtTreeviewListe::NumeroPremierNoeud() const {
    return FTable->GetPremierNoeud();
}

// Takes the last selected node, whereas editing, the space key and creation take the first. With a
// single selected line the two agree.
Cardinal TKtTreeviewListe::NumeroNoeudCourant() const {
    const std::vector<Cardinal> s = GetNumerosSelectionnes();
    return s.empty() ? 0 : s.back();
}

// 0 covers both a top-level node and an unknown number.
Cardinal TKtTreeviewListe::GetNumeroPere(Cardinal ANumero) const {
    const TypeTreeNode* n = FTable->Contenu(ANumero);
    return n ? n->NumeroPere : 0;
}

std::vector<Cardinal> TKtTreeviewListe::GetNumerosFils(Cardinal ANumero) const {
    return FTable->GetNumerosFils(ANumero, true, false);
}

Cardinal TKtTreeviewListe::GetNumeroSuivant(Cardinal ANumero) const {
    return FTable->Contenu(ANumero) ? FTable->GetFrereSuivant(ANumero) : 0;
}

Cardinal TKtTreeviewListe::GetNumeroPrecedent(Cardinal ANumero) const {
    return FTable->Contenu(ANumero) ? FTable->GetFrerePrecedent(ANumero) : 0;
}

// Counts hidden nodes as well, since it goes through the table's nodes and not the displayed
// lines. An empty tree gives 0.
Integer TKtTreeviewListe::GetNiveauMax() const {
    Integer niveau = 0;
    for (const Cardinal n : FTable->GetNumerosNoeuds())
        if (const TypeTreeNode* c = FTable->Contenu(n)) niveau = std::max(niveau, c->Level);
    return niveau;
}

// Compares pointers and returns the first match in the table's order, so a null AData finds the
// first node that carries no data.
Cardinal TKtTreeviewListe::GetNumeroDeData(TObject* AData) const {
    for (const Cardinal n : FTable->GetNumerosNoeuds())
        if (const TypeTreeNode* c = FTable->Contenu(n); c && c->Data == AData) return n;
    return 0;
}

// Strict: a node is not its own descendant, and 0 is not accepted as an ancestor. DoDragInfos
// relies on this to refuse dropping a node into its own branch.
bool TKtTreeviewListe::EstDescendantDe(Cardinal ANumero, Cardinal AAncetre) const {
    return ANumero != AAncetre && AAncetre != 0 && FTable->Contenu(ANumero) &&
           FTable->EstDansSousArbre(ANumero, AAncetre);
}

// Nothing happens for a disabled node or one without a check box. OnEndOfCheckConstraints follows
// once CocherNoeud has returned, so the owner sees the final states. OnNodeChecking is asked by
// DoMouseUp and not here; the space key comes straight to this method.
void TKtTreeviewListe::InverserCoche(Cardinal ANumero) {
    const TypeTreeNode* n = FTable->Contenu(ANumero);
    if (!n || n->CheckType == ncNone || !n->Enabled) return;
    FTable->CocherNoeud(ANumero, !n->Checked, ccUserAction);
    if (OnEndOfCheckConstraints) OnEndOfCheckConstraints(this);
    Rafraichir();
}

// Edits the first selected node, in column 0. The result tells whether the editor opened, not
// whether the caption changed.
bool TKtTreeviewListe::EditerNoeud() {
    const std::vector<Cardinal> s = GetNumerosSelectionnes();
    if (s.empty()) return false;
    const bool edite = Liste()->EditerCellule({0, RowDuNoeud(s.front())});
    if (Liste()->CanFocus()) Liste()->SetFocus();
    return edite;
}

void TKtTreeviewListe::Rafraichir() {
    if (!EnMiseAJour()) Invalidate();
}

// --- path caption -----------------------------------------------------------------------------

std::vector<String> TKtTreeviewListe::PartiesChemin(Cardinal ANumero) const {
    // Collects from the node up to the top level and reverses at the end, so the top ancestor
    // comes first and the node itself last.
    std::vector<String> parties;
    std::unordered_set<Cardinal> vus;
    // vus holds the numbers already visited and ends the walk if a parent chain came back on
    // itself. ANumero is moved to the parent in the loop's last clause, so it stays the number of
    // n.
    for (const TypeTreeNode* n = FTable->Contenu(ANumero); n && vus.insert(ANumero).second;
         n = FTable->Contenu(ANumero = n->NumeroPere)) {
        String texte = n->HtmlDocument ? n->HtmlDocument->ToPlainText(true, false) : n->Caption;
        // Keeps the first line of a caption of several lines: "Client\r\nNord" contributes
        // "Client".
        const size_t saut = texte.find_first_of(u"\r\n");
        if (saut != String::npos) texte.resize(saut);
        parties.emplace_back(Trim(texte));
        if (n->NumeroPere == 0) break;
    }
    std::reverse(parties.begin(), parties.end());
    return parties;
}

String TKtTreeviewListe::CheminNoeud(const std::vector<String>& AParties, int32_t ALargeur,
                                     const std::function<int32_t(const String&)>& AMesure) {
    // When shortening, an ancestor of more than 12 characters keeps its first 9 plus three dots:
    // "Documentation", 13 characters, becomes "Documenta...". A part of exactly 12 stays whole, as
    // cutting would gain nothing, and so does the node's own part, the last one.
    const auto joindre = [&AParties](bool ACouper) {
        String chemin;
        for (size_t i = 0; i < AParties.size(); ++i) {
            if (i > 0) chemin += u"\\";
            const bool propre = i + 1 == AParties.size();
            if (ACouper && !propre && AParties[i].size() > 12)
                chemin += AParties[i].substr(0, 9) + u"...";
            else
                chemin += AParties[i];
        }
        return chemin;
    };
    const String entier = joindre(false);
    // Ancestors are shortened together or not at all, and the shortened path is not measured
    // again: it can still be wider than ALargeur.
    return AMesure(entier) > ALargeur ? joindre(true) : entier;
}

// --- settings ---------------------------------------------------------------------------------

void TKtTreeviewListe::SetActiverCreation(bool AValue) {
    // The flag also opens the keypad plus key in DoToucheListe, in addition to the button.
    FActiverCreation = AValue;
    // A button never asked for is not made.
    if (AValue || GetAvecBouton(bPlus)) SetAvecBouton(bPlus, AValue);
}

bool TKtTreeviewListe::ActiverDragDrop() const {
    return OrmelOptions().Contient(AvecDragDrop);
}

void TKtTreeviewListe::SetActiverDragDrop(bool AValue) {
    TOrmelOptions o = OrmelOptions();
    AValue ? o.Inclure(AvecDragDrop) : o.Exclure(AvecDragDrop);
    SetOrmelOptions(o);
}

// Three things depend on this: the flag read by F2, by the click on a selected caption and by
// CreerNoeud; the pencil button; and the grid's AvecModification option. Keep them in step.
void TKtTreeviewListe::SetActiverEdition(bool AValue) {
    FActiverEdition = AValue;
    // A button never asked for is not made.
    if (AValue || GetAvecBouton(bCrayon)) SetAvecBouton(bCrayon, AValue);
    TOrmelOptions o = OrmelOptions();
    AValue ? o.Inclure(AvecModification) : o.Exclure(AvecModification);
    SetOrmelOptions(o);
}

bool TKtTreeviewListe::ActiverMultiSelection() const {
    return OrmelOptions().Contient(AvecMultiSelec);
}

void TKtTreeviewListe::SetActiverMultiSelection(bool AValue) {
    TOrmelOptions o = OrmelOptions();
    AValue ? o.Inclure(AvecMultiSelec) : o.Exclure(AvecMultiSelec);
    SetOrmelOptions(o);
}

// Sets the flag, the bin button and the grid's option together, as SetActiverEdition does for
// editing.
void TKtTreeviewListe::SetActiverSuppression(bool AValue) {
    FActiverSuppression = AValue;
    // A button never asked for is not made.
    if (AValue || GetAvecBouton(bPoubelle)) SetAvecBouton(bPoubelle, AValue);
    TOrmelOptions o = OrmelOptions();
    AValue ? o.Inclure(AvecSuppression) : o.Exclure(AvecSuppression);
    SetOrmelOptions(o);
}

void TKtTreeviewListe::SetShowChildCount(bool AValue) {
    FShowChildCount = AValue;
    Invalidate();
}

void TKtTreeviewListe::SetShowCheckCount(bool AValue) {
    FShowCheckCount = AValue;
    Invalidate();
}

void TKtTreeviewListe::SetShowLines(bool AValue) {
    FShowLines = AValue;
    Invalidate();
}

void TKtTreeviewListe::SetLockButtons(bool AValue) {
    FLockButtons = AValue;
    Invalidate();
}

// The path takes one fixed row above the nodes, which moves node rows down by one while their
// lines stay the same.
void TKtTreeviewListe::SetShowNodePath(bool AValue) {
    if (FShowNodePath == AValue) return;
    FShowNodePath = AValue;
    TKorvaListe& g = *Liste();
    if (AValue) {
        // The order keeps the row count above the fixed rows at each step. Five rows become six
        // and then one of them is fixed; an empty grid goes to two. On the way back the fixed row
        // is released before the count falls.
        g.SetRowCount(std::max(g.RowCount(), 1) + 1);
        g.SetFixedRows(1);
        g.SetRowHeight(0, g.DefaultRowHeight());
    } else {
        g.SetFixedRows(0);
        g.SetRowCount(std::max(0, g.RowCount() - 1));
    }
    RecalculerLignes();
}

void TKtTreeviewListe::SetVariableRowHeight(bool AValue) {
    if (FVariableRowHeight == AValue) return;
    FVariableRowHeight = AValue;
    // The heights must be put back here, because RecalculerLignes leaves them alone once the
    // option is off.
    if (!AValue) {
        TKorvaListe& g = *Liste();
        for (int32_t r = g.FixedRows(); r < g.RowCount(); ++r)
            g.SetRowHeight(r, g.DefaultRowHeight());
    }
    RecalculerLignes();
}

void TKtTreeviewListe::SetVariableIconSpacing(bool AValue) {
    FVariableIconSpacing = AValue;
    RecalculerLignes();
    Invalidate();
}

// The grid's hint event is connected just while the owner has a handler; removing the handler
// disconnects it.
void TKtTreeviewListe::SetOnNodeAccederHint(TProcNodeStringEvent AEvent) {
    OnNodeAccederHint = std::move(AEvent);
    if (!OnNodeAccederHint) {
        SurAccederHint = nullptr;
        return;
    }
    SurAccederHint = [this](TObject*, int32_t, int32_t ALigne, const String&, int32_t&) {
        return TexteBulleNoeud(NumeroALaLigne(ALigne));
    };
}

// The handler receives the node's text as a starting value and may replace it. An unknown number
// gives an empty text without asking the owner.
String TKtTreeviewListe::TexteBulleNoeud(Cardinal ANumero) const {
    const TypeTreeNode* n = FTable ? FTable->Contenu(ANumero) : nullptr;
    if (!n) return String();
    // An HTML node has no caption of its own: its text stands for it.
    String texte = n->HtmlDocument ? n->HtmlDocument->ToPlainText(true, false) : n->Caption;
    if (OnNodeAccederHint)
        OnNodeAccederHint(const_cast<TKtTreeviewListe*>(this), ANumero, *n, texte);
    return texte;
}

// The box is a square of the default row height, centred in a taller row: a cell from 40 to 88
// with a height of 16 gives 40 + (48 - 16) / 2 = 56 to 72. The result is empty for a node without
// a box, without a line or whose cell has no visible rectangle.
TRect TKtTreeviewListe::RectCoche(Cardinal ANumero) const {
    const TypeTreeNode* n = FTable ? FTable->Contenu(ANumero) : nullptr;
    const int32_t row = RowDuNoeud(ANumero);
    if (!n || n->CheckType == ncNone || row < 0) return TRect{};
    const TRect cellule = Liste()->CellRect(0, row);
    if (IsRectEmpty(cellule)) return TRect{};
    const int32_t h = Liste()->DefaultRowHeight();
    const int32_t gauche = FColonne->GaucheCoche(*n, cellule.Left);
    const int32_t haut = cellule.Top + (cellule.Height() - h) / 2;
    return TRect{gauche, haut, gauche + h, haut + h};
}

void TKtTreeviewListe::SetOnNodeForcerHint(TProcAcceptNodeEvent AEvent) {
    OnNodeForcerHint = std::move(AEvent);
    if (!OnNodeForcerHint) {
        SurForcerHint = nullptr;
        return;
    }
    SurForcerHint = [this](TObject*, int32_t ALigne, const String&) {
        const Cardinal n = NumeroALaLigne(ALigne);
        const TypeTreeNode* noeud = FTable->Contenu(n);
        bool force = false;
        if (noeud && OnNodeForcerHint) OnNodeForcerHint(this, n, *noeud, force);
        return force;
    };
}

// --- layout and scale -------------------------------------------------------------------------

void TKtTreeviewListe::AjusterColonne() {
    // FAjustementEnCours stops a nested call, since changing the column width can lay the list out
    // again and come back here.
    if (!Liste() || Liste()->ColCount() == 0 || FAjustementEnCours) return;
    FAjustementEnCours = true;
    TListOrmelDrawInfo info;
    Liste()->CalcDrawInfo(info);
    // The column fills the width less the border, the scroll bar and the grid line. At a width of
    // 200 with a bar of 17 and a line of 1 that is 200 - 1 - 17 - 1 = 181. The floor of 1 covers a
    // control that is still too narrow.
    const int32_t largeur =
        std::max(1, Width() - 1 - (AscenseurVerticalVisible() ? GetLargeurAscenseur() : 1) -
                        info.EffectiveHorzLineWidth);
    if (Liste()->GetColWidth(0) != largeur) Liste()->SetColWidth(0, largeur);
    FAjustementEnCours = false;
}

void TKtTreeviewListe::DoPostResize() {
    TKtCustomSkinListe::DoPostResize();
    AjusterColonne();
}

void TKtTreeviewListe::Disposer() {
    // The column takes the room the bar leaves; its change lays the list out again, once.
    if (!FAjustementColonne) {
        FAjustementColonne = true;
        AjusterColonne();
        FAjustementColonne = false;
    }
    TKtCustomSkinListe::Disposer();
}

void TKtTreeviewListe::ChangeScale(int32_t AM, int32_t AD) {
    // The base scales first; the column width and the row heights are then worked out again from
    // the new sizes.
    TKtCustomSkinListe::ChangeScale(AM, AD);
    const bool lot = BeginUpdate();
    AjusterColonne();
    RecalculerLignes();
    if (lot) EndUpdate();
}

// --- the list's hooks -------------------------------------------------------------------------

void TKtTreeviewListe::DoSelectionChangee() {
    TKtCustomSkinListe::DoSelectionChangee();
    NoeudChange();
}

// Reports the first selected node, or number 0 with a blank record when nothing is selected, so
// the handler must test the number before using the node.
void TKtTreeviewListe::NoeudChange() {
    if (!OnNodeChange) return;
    const std::vector<Cardinal> s = GetNumerosSelectionnes();
    if (s.empty()) {
        OnNodeChange(this, 0, TypeTreeNode{});
        return;
    }
    OnNodeChange(this, s.front(), *FTable->Contenu(s.front()));
}

// Clears the counters before the inherited work, so that requests left over from an earlier action
// are not taken for part of this one.
void TKtTreeviewListe::DoDeploiement(bool ADeployer) {
    FDernierBascule = 0;
    FDemandesBascule = 0;
    TKtCustomSkinListe::DoDeploiement(ADeployer);
}

void TKtTreeviewListe::LigneDeployee(bool ADeployer) {
    // One node asked since the last time: a button of one line, not the whole list's.
    const Cardinal numero = std::exchange(FDernierBascule, 0);
    // Both notes are read and reset together, whether or not an event follows. A click on node 12
    // leaves number 12 and one request, so OnNodeExpanded goes out for 12; an expansion that asks
    // for three nodes leaves a count of 3 and raises nothing.
    const int32_t demandes = std::exchange(FDemandesBascule, 0);
    const TypeTreeNode* n = numero != 0 && demandes == 1 ? FTable->Contenu(numero) : nullptr;
    // A node that is not in the requested state was not toggled, so the owner gets no completion
    // event.
    if (!n || n->EstDeploye != ADeployer) return;
    const TProcNodeEvent& e = ADeployer ? OnNodeExpanded : OnNodeCollapsed;
    if (e) e(this, numero, *n);
}

void TKtTreeviewListe::MettreAJourBoutons() {
    TKtCustomSkinListe::MettreAJourBoutons();
    const std::vector<Cardinal> s = GetNumerosSelectionnes();
    const bool lignes = NombreLignesAffichees() > 0;
    const auto activer = [this](TypeBoutonInterne B, bool A) {
        // Only the shown ones: asking for a button makes it.
        if (!GetAvecBouton(B)) return;
        if (TKtSkinListeBoutonImage* b = GetBoutonInterne(B)) b->SetEnabled(A);
    };
    // The bin needs a selection and, when the owner answers SurRequeteSuppression, its consent,
    // asked about the first selected line.
    bool poubelle = !s.empty();
    if (poubelle && SurRequeteSuppression) {
        const Cardinal ligne = GetLigneSelectionnee(0);
        poubelle = SurRequeteSuppression(this, {0, int32_t(ligne)});
    }
    activer(bPoubelle, poubelle);
    activer(bDeploiement, lignes);
    activer(bExport, lignes);
    activer(bCrayon, !s.empty());
}

// A handler of the owner decides alone and receives the whole selection. Without one, the table
// judges a single selected node; with none or several, both arrows are off.
bool TKtTreeviewListe::DoUpdateEtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled) {
    const std::vector<Cardinal> s = GetNumerosSelectionnes();
    if (OnNodeAcceptUpDown) {
        OnNodeAcceptUpDown(this, s, ABasEnabled, AHautEnabled);
        return true;
    }
    ABasEnabled = AHautEnabled = false;
    if (s.size() == 1) FTable->GetEtatFleches(s.front(), ABasEnabled, AHautEnabled);
    return true;
}

// The sign of ATag gives the direction, negative towards the previous sibling, and 0 moves
// nothing. The node stays under its parent: the target is a sibling, not the neighbouring line.
void TKtTreeviewListe::DoBoutonFlecheClick(int32_t ATag) {
    const std::vector<Cardinal> s = GetNumerosSelectionnes();
    if (s.size() == 1 && ATag != 0) {
        const Cardinal n = s.front();
        const Cardinal cible = ATag < 0 ? GetNumeroPrecedent(n) : GetNumeroSuivant(n);
        bool accepte = true;
        if (OnNodeUpDown && cible != 0) OnNodeUpDown(this, InfoNoeud(n), InfoNoeud(cible), accepte);
        if (accepte && FTable->DeplacerParmiFreres(n, ATag < 0 ? -1 : 1)) {
            // The node's line changed with the move, and so may those of its descendants; the
            // selection is set again to follow the node and not the old line.
            if (const Integer l = LigneDuNoeud(n); l > 0) AffecterTableauSelection({Cardinal(l)});
            Rafraichir();
        }
    }
    TKtCustomSkinListe::DoBoutonFlecheClick(ATag);
}

void TKtTreeviewListe::DoToucheListe(uint16_t& AKey, TShiftState AShift) {
    TKtCustomSkinListe::DoToucheListe(AKey, AShift);
    // Tested after the inherited handling, which receives AKey by reference and can change it.
    // Setting the key to 0 marks it as consumed; for space this happens even when nothing is
    // selected.
    if (AKey == kToucheEspace) {
        const std::vector<Cardinal> s = GetNumerosSelectionnes();
        if (!s.empty()) InverserCoche(s.front());
        AKey = 0;
    } else if (AKey == kTouchePlusPave && FActiverCreation) {
        if (OnBoutonPlusClick) OnBoutonPlusClick(this);
        AKey = 0;
    } else if (AKey == kToucheF2 && FActiverEdition) {
        EditerNoeud();
        AKey = 0;
    }
}

// Notes whether the press falls on the node that is already current, which DoMouseUp needs to open
// the editor on a second, separate click. A double press returns early, and the flag is then still
// false from the release before it.
void TKtTreeviewListe::DoBeforeMouseDown(TMouseButton AButton, TShiftState AShift, int32_t X,
                                         int32_t Y) {
    TKtCustomSkinListe::DoBeforeMouseDown(AButton, AShift, X, Y);
    if (AButton != mbLeft || AShift.Contient(ssDouble)) return;
    const TListCoord c = Liste()->CalcCoordFromPoint(X, Y);
    const Cardinal n = NumeroDeRow(c.Y);
    // The test against 0 is needed: with an empty selection NumeroNoeudCourant is 0 too, and a
    // press below the last line would otherwise count as a press on the current node.
    FAppuiSurCourant = n != 0 && n == NumeroNoeudCourant();
}

void TKtTreeviewListe::DoMouseUp(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) {
    TKtCustomSkinListe::DoMouseUp(AButton, AShift, X, Y);
    // Read and cleared before the button test, so that the flag does not outlive a release of
    // another button.
    const bool appui = std::exchange(FAppuiSurCourant, false);
    if (AButton != mbLeft) return;
    const TListCoord c = Liste()->CalcCoordFromPoint(X, Y);
    const Cardinal numero = NumeroDeRow(c.Y);
    const TypeTreeNode* n = FTable->Contenu(numero);
    if (!n || !n->Enabled) return;
    const int32_t h = Liste()->DefaultRowHeight();
    const int32_t gauche = FColonne->GaucheCoche(*n, Liste()->CellRect(0, c.Y).Left);
    // The box zone is judged on X alone, over the full height of the row. With gauche at 40 and h
    // at 16, X from 40 to 55 toggles the box, and the caption starts beyond 56. The click ends
    // here even when OnNodeChecking refuses, so it cannot open the editor.
    if (n->CheckType != ncNone && X >= gauche && X < gauche + h) {
        bool accepte = true;
        if (OnNodeChecking) OnNodeChecking(this, numero, *n, accepte);
        if (accepte) InverserCoche(numero);
        return;
    }
    const int32_t texte = gauche + (n->CheckType != ncNone ? h : 0);
    if (appui && X > texte && FActiverEdition) {
        Liste()->EditerCellule({0, c.Y});
        if (Liste()->CanFocus()) Liste()->SetFocus();
    }
}

// --- creation and deletion --------------------------------------------------------------------

void TKtTreeviewListe::CreerNoeud() {
    // The new node goes under the first selected node, or at the top level when nothing is
    // selected. The old selection is kept as node numbers to be restored if the editor does not
    // open.
    const std::vector<Cardinal> s = GetNumerosSelectionnes();
    const Cardinal pere = s.empty() ? 0 : s.front();
    const Cardinal numero =
        FTable->AjouterFils(pere, 2, TypeTreeNode::DefaultTreeNode(String(), nullptr));
    if (numero == 0) return;
    // The parent must be expanded, or the new node would have no row to edit.
    if (pere != 0) FTable->DeployerNoeud(pere, false);
    const int32_t row = RowDuNoeud(numero);
    bool ouvert = false;
    if (FActiverEdition && row >= 0) {
        // Turns the grid row back into a 1-based line, as selections expect.
        AffecterTableauSelection({Cardinal(row - Liste()->FixedRows() + 1)});
        ouvert = Liste()->EditerCellule({0, row});
    }
    if (ouvert) return;
    // A node that never got its caption goes again, without asking the owner.
    const TProcDeletingEvent demande = std::exchange(FTable->FSurAvantSuppression, nullptr);
    FTable->SupprimerNoeuds({numero});
    FTable->FSurAvantSuppression = demande;
    // Lines are looked up again because expanding the parent may have moved the nodes that were
    // selected before.
    std::vector<Cardinal> lignes;
    for (const Cardinal n : s)
        if (const Integer l = LigneDuNoeud(n); l > 0) lignes.push_back(Cardinal(l));
    AffecterTableauSelection(lignes);
}

// The current node is read before the deletion, while the selection still leads to it. It is
// selected again if the table still holds it; otherwise SelectionnerNoeud receives 0 and leaves
// nothing selected.
void TKtTreeviewListe::SupprimerSelection() {
    const Cardinal courant = NumeroNoeudCourant();
    SupprimerNoeuds(GetNumerosSelectionnes());
    SelectionnerNoeud(FTable->Contenu(courant) ? courant : 0);
}

// --- level lines ------------------------------------------------------------------------------

void TKtTreeviewListe::DessinerLignesNiveaux(TCanvas& ACanvas) {
    // Walks the visible rows once, keeping a stack of the vertical lines still open, one per level
    // from 2 up. A line is drawn when its level closes or at the end of the walk; level 1 is drawn
    // apart. Expand buttons come last, as the dots run through them.
    if (!FShowLines || !FTable || !Liste() || FTable->GetNombreLignes() == 0 ||
        FTable->GetRacine().NumerosFils.empty())
        return;
    TKorvaListe& g = *Liste();
    const int32_t premiereDonnee = g.FixedRows();
    const int32_t haut = std::max(g.TopLeft().Y, premiereDonnee);
    const int32_t derniere = g.RowCount() - 1;
    // The visible rows: their rectangles, then the bottom of the painted area.
    std::vector<TRect> rects;
    for (int32_t r = haut; r <= derniere; ++r) {
        const TRect rect = g.CellRect(0, r);
        // An empty rectangle on a row that has a height means that the row is out of view. Rows of
        // height 0 are kept in rects, so that index R - haut remains valid for the rows after
        // them.
        if (IsRectEmpty(rect) && g.GetRowHeight(r) > 0) break;
        rects.push_back(rect);
    }
    const int32_t derniereVisible = haut + int32_t(rects.size()) - 1;
    const int32_t basZone = g.ClientHeight();
    const TRect cellule = g.CellRect(0, haut);
    // For a row past the last visible one this gives the bottom of the painted area, so callers
    // can pass rows that have no rectangle.
    const auto milieu = [&](int32_t R) {
        if (R > derniereVisible) return basZone;
        const TRect& r = rects[size_t(R - haut)];
        return (r.Top + r.Bottom) / 2;
    };
    const auto dessus = [&](int32_t R) {
        return R > derniereVisible ? basZone : rects[size_t(R - haut)].Top;
    };
    // One record is reused with a changing level to ask the grid where that level's expand arrow
    // lies; x returns the middle of the arrow, so the lines pass through the buttons.
    TypeInfoCumul cumul = TypeInfoCumul::CreateLevel(false, 1, 1, dcLigneCustom);
    const int32_t W = g.TailleFlecheCumul(true);
    const auto x = [&](int32_t L) {
        cumul.FLevel = L;
        return cellule.Left + g.DebutCumul(cumul, true) + W / 2;
    };
    const TColor avant = ACanvas.Pen()->Color();
    // Draws a vertical line when both X are equal and a horizontal one otherwise, setting one
    // pixel in two in the pen's colour: from 10 to 16 the dots fall on 10, 12, 14 and 16.
    const auto pointilles = [&ACanvas](int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
        const TColor c = ACanvas.Pen()->Color();
        if (X1 == X2)
            for (int32_t y = Y1; y <= Y2; y += 2)
                ACanvas.SetPixel(X1, y, c);
        else
            for (int32_t xx = X1; xx <= X2; xx += 2)
                ACanvas.SetPixel(xx, Y1, c);
    };
    // Rows are first limited to the visible ones plus one: with rows 10 to 20 visible, a line from
    // 4 to 30 becomes 10 to 21, where 21 stands for the bottom of the area. The upper limit is at
    // least haut even when rects is empty, as std::clamp requires.
    const auto verticale = [&](int32_t L, int32_t R1, int32_t R2) {
        R1 = std::clamp(R1, haut, derniereVisible + 1);
        R2 = std::clamp(R2, haut, derniereVisible + 1);
        if (R2 < R1) return;
        // In the first data row the line starts at the middle, since nothing lies above it;
        // elsewhere it starts at the row's top to join the row before.
        int32_t y1 = R1 == premiereDonnee ? milieu(R1) : dessus(R1);
        const int32_t y2 = R2 <= derniereVisible || R2 >= derniere ? milieu(R2) : basZone;
        // Dots line up from row to row.
        if (R1 != premiereDonnee && (y2 - y1) % 2 != 0) --y1;
        pointilles(x(L), y1, x(L), y2);
    };
    // The short horizontal stroke from the level's line towards the node. The grey set here stays
    // on the pen, and the vertical lines drawn afterwards take it.
    const auto amorce = [&](int32_t L, int32_t R) {
        if (R < haut || R > derniereVisible + 1) return;
        ACanvas.Pen()->SetColor(clGray);
        const int32_t xl = x(L);
        pointilles(xl + 2, milieu(R), xl + W - 1, milieu(R));
    };
    // A last child without a row gives the grid's last row, so the line still has an end.
    const auto rowDernierFils = [&](Cardinal APere) {
        const Cardinal f = FTable->GetDernierFils(APere);
        const int32_t r = RowDuNoeud(f);
        return r >= 0 ? r : derniere;
    };

    // A vertical line not yet drawn: its first row, its level and the parent whose last child ends
    // it.
    struct TLevelLine {
        int32_t RowStart;
        int32_t Level;
        Cardinal NumeroPere;
    };
    std::vector<TLevelLine> ouvertes;
    bool premier = true;
    int32_t precedent = 0;
    // Only the visible rows and one beyond: the lines still open end at their last child.
    const int32_t fin = std::min(derniere, derniereVisible + 1);
    for (int32_t r = haut; r <= fin; ++r) {
        if (g.GetRowHeight(r) == 0) continue;
        const TypeTreeNode* n = FTable->Contenu(NumeroDeRow(r));
        if (!n) continue;
        // When the list is scrolled, the first visible node can lie deep in the tree, with lines
        // that began above it. They are opened here from the first data row, and verticale cuts
        // off the hidden part. For a node of level 4, peres holds the parents of levels 3, 2 and
        // 1, and the line of level 2 takes the last of them.
        if (premier) {
            premier = false;
            std::vector<Cardinal> peres;
            const TypeTreeNode* p = n;
            for (int32_t l = n->Level; l >= 2 && p; --l) {
                peres.push_back(p->NumeroPere);
                p = FTable->Contenu(p->NumeroPere);
            }
            for (int32_t l = 2; l <= n->Level && size_t(n->Level - l) < peres.size(); ++l)
                ouvertes.push_back({premiereDonnee, l, peres[size_t(n->Level - l)]});
        } else if (n->Level < precedent) {
            // Back to a higher level: the deeper lines close, innermost first. The innermost ends
            // on the row above, and the next one just before the row where the closed line began.
            // With levels 1, 2, 3, 3, 1 on rows 1 to 5, level 3 spans rows 3 to 4 and level 2 ends
            // at row 2.
            int32_t finLigne = r - 1;
            while (!ouvertes.empty() && ouvertes.back().Level > n->Level) {
                const TLevelLine l = ouvertes.back();
                ouvertes.pop_back();
                verticale(l.Level, l.RowStart, finLigne);
                finLigne = l.RowStart - 1;
            }
        } else if (n->Level > precedent) {
            ouvertes.push_back({r, n->Level, n->NumeroPere});
        }
        amorce(n->Level, r);
        precedent = n->Level;
    }
    // What is still open continues to the last child of its parent, which may lie below the view;
    // verticale then stops at the bottom of the area.
    while (!ouvertes.empty()) {
        const TLevelLine l = ouvertes.back();
        ouvertes.pop_back();
        verticale(l.Level, l.RowStart, rowDernierFils(l.NumeroPere));
    }
    // The level 1 line runs to the last visible row, or past it when more rows follow. If the last
    // top-level node has children, the line stops at that node's own row instead of running on
    // beside its descendants.
    int32_t finNiveau1 = derniereVisible < derniere ? derniereVisible + 1 : derniereVisible;
    const Cardinal dernierHaut = FTable->GetDernierFils(0);
    if (const TypeTreeNode* n = FTable->Contenu(dernierHaut); n && !n->NumerosFils.empty())
        if (const int32_t r = RowDuNoeud(dernierHaut); r >= 0) finNiveau1 = r;
    verticale(1, haut, finNiveau1);
    // The canvas gets its own pen colour back.
    ACanvas.Pen()->SetColor(avant);

    // The expand buttons go over the lines again.
    for (int32_t r = haut; r <= derniereVisible; ++r) {
        const Cardinal numero = NumeroDeRow(r);
        const TypeTreeNode* n = FTable->Contenu(numero);
        if (!n || n->NumerosFils.empty() || g.GetRowHeight(r) == 0) continue;
        TypeInfoCumul info;
        TypeInfosCell cell;
        if (!FTable->GetInfoCumul(numero, info)) continue;
        FColonne->CompleterInfosCumul(numero, info, cell);
        info.NumeroArticle = numero;
        TListOrmelDrawState etat;
        if (GetSelection().Contient(Cardinal(r - premiereDonnee + 1))) etat.Inclure(gdSelected);
        const TRect& rect = rects[size_t(r - haut)];
        g.DessinerFlecheCumul(TRect{cellule.Left, rect.Top, rect.Right, rect.Bottom}, info, etat);
    }
}

// --- drag and drop ----------------------------------------------------------------------------

bool TKtTreeviewListe::DoDragCreate(TListCoord AOrigin, TObject* ACustomDragCtrl) {
    // A drag starts from a row that holds a node; the title row and the empty area refuse it.
    const Cardinal numero = NumeroDeRow(AOrigin.Y);
    if (numero == 0) return false;
    auto* ancien = dynamic_cast<TDragControlKorva*>(ACustomDragCtrl);
    // The grid keeps the object it handed: the tree's look and extension go on it.
    TDragControlKorva* objet = ancien;
    if (!objet) return false;
    objet->SetLookDragAction(dlaChangerPosition);
    const TypeNodeInfo origine = InfoNoeud(numero);
    // The extension is removed before being added, so that the object carries just the one for
    // this drag's node. It holds a copy of the node's information as it was when the drag began.
    if (objet->DicoExtensions()) {
        objet->DicoExtensions()->SupprimerExtension(GuidDeTypeInterface<ITreeviewDragInfo>());
        objet->DicoExtensions()->AjouterExtension(
            GuidDeTypeInterface<ITreeviewDragInfo>(),
            static_cast<ITreeviewDragInfo*>(Creer<TTreeViewDragInfo>(origine)));
    }
    objet->Title = origine.Node.Caption;
    // Without a handler the drag is accepted.
    return !OnDragCreate || OnDragCreate(this, origine, objet);
}

void TKtTreeviewListe::DoDragInfos(int32_t /*ADragInfos*/, int32_t AState, TListCoord AOrigin,
                                   TListCoord ADestination) {
    TDragControlKorva* objet = ObjetGlisserEnCours();
    if (!objet) return;
    const TypeNodeInfo cible = InfoNoeud(NumeroDeRow(ADestination.Y));
    TKorvaListe& g = *Liste();
    // The object comes from another control: the tree applies none of its own rules and the owner
    // judges, receiving a blank origin.
    if (objet->Control() != &g) {
        if (cible.Numero != 0 && cible.Node.ActionDrop == TypeActionDrop{adDropIn, adMovePos})
            g.SetRejugerGlisserDansCible(true);
        if (OnDragInfos) OnDragInfos(this, objet, TDragState(AState), TypeNodeInfo{}, cible);
        return;
    }
    const TypeNodeInfo origine = InfoNoeud(NumeroDeRow(AOrigin.Y));
    if (origine.Numero == 0 || cible.Numero == 0) return;
    // A node cannot be dropped on its own row.
    const bool accepte = AOrigin.Y != ADestination.Y;
    objet->SetAcceptDrag(accepte);
    objet->HintParDefaut();
    const auto refuser = [objet] {
        objet->SetAcceptDrag(false);
        objet->SetLookDragAction(dlaChangerPosition);
        objet->Hint = RS_ParentError;
    };
    // True when the origin lies above the target, that is, when the drag goes down.
    const bool dessus = AOrigin.Y < ADestination.Y;
    // Going down, the node will land below the target and the marker is at its bottom; going up,
    // above it and at its top. DoDropInfos picks dkBottom or dkUp by the same comparison.
    const auto placer = [&] {
        objet->SetLookDragAction(dlaChangerPosition);
        objet->OverlayLine = dessus ? dlpBottom : dlpTop;
    };
    // The look set here is more than display: DoDropInfos reads dlaInsererDedans at the drop to
    // choose dkInside.
    const auto dedans = [&] {
        objet->SetLookDragAction(dlaInsererDedans);
        objet->OverlayLine = dlpInside;
    };
    // Moving a node into its own branch would cut that branch off the tree, so this comes before
    // the target's own settings.
    if (accepte && EstDescendantDe(cible.Numero, origine.Numero)) {
        refuser();
    } else if (accepte) {
        const TypeActionDrop a = cible.Node.ActionDrop;
        if (a == TypeActionDrop{adDropIn}) {
            dedans();
        } else if (a == TypeActionDrop{adMovePos}) {
            placer();
        } else if (a == TypeActionDrop{adDropIn, adMovePos}) {
            // The answer depends on the pointer's height inside the row, so the grid has to judge
            // again while the target row stays the same.
            g.SetRejugerGlisserDansCible(true);
            const TRect rect = g.CellRect(ADestination.X, ADestination.Y);
            objet->OverlayRect = rect;
            const int32_t y = g.ScreenToClient(objet->DragPos).Y;
            // For a row from 100 to 116 the middle is 108. Coming from above, 110 places the node
            // below the target and 104 puts it inside; coming from below, it is the reverse.
            const int32_t mi = (rect.Top + rect.Bottom) / 2;
            // Past the middle on the far side from the origin: a placement.
            if (dessus ? y > mi : y < mi)
                placer();
            else
                dedans();
        } else {
            refuser();
        }
    }
    // The owner's handler runs last, so what it sets on the object prevails over the rules above.
    if (OnDragInfos) OnDragInfos(this, objet, TDragState(AState), origine, cible);
}

void TKtTreeviewListe::DoDropInfos(int32_t /*ADragInfos*/, TDropTargetInfo ATargetInfo,
                                   TListCoord AOrigin, TListCoord ADestination) {
    TDragControlKorva* objet = ObjetGlisserEnCours();
    TypeDropKind genre = dkUp;
    bool accepte = true;
    // A drop from another control, or one that is not a change of position, is left to the owner
    // with blank nodes; the tree moves nothing itself.
    if (!objet || ATargetInfo != dtiExchangePos || objet->Control() != Liste()) {
        TypeNodeInfo vide;
        if (OnDropInfos)
            OnDropInfos(this, objet, ATargetInfo, TypeNodeInfo{}, vide, genre, accepte);
        MettreAJourBoutons();
        return;
    }
    const TypeNodeInfo origine = InfoNoeud(NumeroDeRow(AOrigin.Y));
    TypeNodeInfo cible = InfoNoeud(NumeroDeRow(ADestination.Y));
    if (ADestination.Y < 0 || AOrigin.Y == ADestination.Y || origine.Numero == 0 ||
        cible.Numero == 0)
        return;
    // The look left by DoDragInfos decides between inside and beside; the side then follows from
    // the direction of the drag. Row 3 dropped on row 7 goes below it, row 7 dropped on row 3
    // above.
    genre = objet->LookDragAction() == dlaInsererDedans ? dkInside
            : ADestination.Y > AOrigin.Y                ? dkBottom
                                                        : dkUp;
    if (OnDropInfos) OnDropInfos(this, objet, ATargetInfo, origine, cible, genre, accepte);
    // The target's number is tested a second time, after the event.
    if (!accepte || cible.Numero == 0) return;
    const bool lot = BeginUpdate();
    const bool deplace = FTable->DeplacerNoeud(origine.Numero, cible.Numero, genre);
    // Opens the target so that the node dropped into it has a line and can be selected.
    if (deplace && genre == dkInside) FTable->DeployerNoeud(cible.Numero, false);
    // The moved node is the one selected once the batch ends.
    if (deplace && lot) {
        FSelectionSauvee.Vider();
        FSelectionSauvee.Ajouter(origine.Numero);
    }
    if (lot) EndUpdate();
    if (deplace) {
        // Selects the moved node by its new line. This also covers the case where lot is false and
        // the saved selection was not replaced above.
        if (const Integer l = LigneDuNoeud(origine.Numero); l > 0)
            AffecterTableauSelection({Cardinal(l)});
        Rafraichir();
    }
    MettreAJourBoutons();
}
