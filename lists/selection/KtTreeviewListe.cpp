#include "lists/selection/KtTreeviewListe.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "lists/data/Xi.h"
#include "lists/grid/InfoColonneGrille.h"
#include "platform/rtl/Arrondi.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t Retrait96 = 16;
constexpr int32_t Coche96 = 13;

const std::vector<uint32_t> AucunFils;

// The tree's one column: a line's node is painted through it.
class TColonneArbre : public TInfoColonne {
    KT_CLASSE(TColonneArbre, TInfoColonne)
public:
    explicit TColonneArbre(TKtTreeviewListe* AArbre)
        : TInfoColonne(u"Arbre", 100, {}), FArbre(AArbre) {}
    void DessinerCellule(int32_t /*ACol*/, int32_t ARow, TRect& ARect,
                         TListOrmelDrawState /*AState*/) override {
        TCanvas* canvas = OrmelStringList ? OrmelStringList->GetCanvas() : nullptr;
        if (canvas) FArbre->DessinerLigne(*canvas, ARow - FArbre->Liste()->FixedRows(), ARect);
    }

private:
    TKtTreeviewListe* FArbre;
};

// The tree's grid: after its own pass it has the tree's column paint each shown line, and
// it hands presses and hints on a line to the tree.
class TKorvaListeArbre : public TKorvaListeSkin {
    KT_CLASSE(TKorvaListeArbre, TKorvaListeSkin)
public:
    explicit TKorvaListeArbre(TKtTreeviewListe* AArbre) : TKorvaListeSkin(AArbre), FArbre(AArbre) {}

protected:
    void Paint() override {
        PeindreBitmap();
        TBitmap* bitmap = Bitmap();
        TAbstractInfoColonne* colonne = ColonneVisibleA(0);
        if (colonne && bitmap->Width() > 0 && bitmap->Height() > 0) {
            for (int32_t row = std::max(TopLeft().Y, FixedRows()); row < RowCount(); ++row) {
                TRect r = CellRect(0, row);
                if (IsRectEmpty(r)) break;
                colonne->DessinerCellule(0, row, r, {});
            }
        }
        if (bitmap->Width() > 0 && bitmap->Height() > 0) Canvas()->Draw(0, 0, bitmap);
    }
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override {
        TKorvaListeSkin::MouseDown(AButton, AShift, AX, AY);
        if (AButton != mbLeft) return;
        const int32_t ligne = LigneA(AX, AY);
        if (ligne >= 0) FArbre->ClicLigne(ligne, AX, AY, AShift);
    }
    void MouseMove(TShiftState AShift, int32_t AX, int32_t AY) override {
        TKorvaListeSkin::MouseMove(AShift, AX, AY);
        const int32_t ligne = LigneA(AX, AY);
        SetHint(ligne >= 0 ? FArbre->TexteBulleLigne(ligne) : String());
    }

private:
    int32_t LigneA(int32_t AX, int32_t AY) {
        const TListCoord c = CalcCoordFromPoint(AX, AY);
        if (c.Y < FixedRows() || c.Y >= RowCount()) return -1;
        const int32_t ligne = c.Y - FixedRows();
        return FArbre->NumeroALaLigne(ligne) != 0 ? ligne : -1;
    }

    TKtTreeviewListe* FArbre;
};

} // namespace

KT_DEFINIR_CLASSE(TColonneArbre, TInfoColonne)
KT_DEFINIR_CLASSE(TKorvaListeArbre, TKorvaListeSkin)
KT_DEFINIR_CLASSE(TKtTreeviewListe, TKtCustomSkinListe)

TKtTreeviewListe::TKtTreeviewListe(TComponent* AOwner) : TKtCustomSkinListe(AOwner) {}

TKtTreeviewListe::~TKtTreeviewListe() = default;

TKorvaListe* TKtTreeviewListe::CreerListe() {
    return Creer<TKorvaListeArbre>(this);
}

void TKtTreeviewListe::AfterConstruction() {
    TKtCustomSkinListe::AfterConstruction();
    const bool lot = TKtCustomSkinListe::BeginUpdate();
    TKorvaListe& g = *Liste();
    g.SetOptions({goThumbTracking});
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    AjouterColonne(new TColonneArbre(this));
    SetScrollBars(ssVertical);
    SetAvecBoutonDeploiement(true);
    if (lot) TKtCustomSkinListe::EndUpdate();
    Synchroniser();
}

void TKtTreeviewListe::Disposer() {
    // The column takes the room the bar leaves; its change lays the list out again, once.
    if (Liste() && !FAjustementColonne && Liste()->ColCount() > 0) {
        TListOrmelDrawInfo info;
        Liste()->CalcDrawInfo(info);
        const int32_t largeur =
            std::max(1, Width() - 1 - (AscenseurVerticalVisible() ? GetLargeurAscenseur() : 1) -
                            info.EffectiveHorzLineWidth);
        if (Liste()->GetColWidth(0) != largeur) {
            FAjustementColonne = true;
            Liste()->SetColWidth(0, largeur);
            FAjustementColonne = false;
        }
    }
    TKtCustomSkinListe::Disposer();
}

// --- the nodes --------------------------------------------------------------------------------

TypeTreeNode* TKtTreeviewListe::Noeud(uint32_t ANumero) {
    const auto it = FNoeuds.find(ANumero);
    return it == FNoeuds.end() ? nullptr : &it->second;
}

const TypeTreeNode* TKtTreeviewListe::Noeud(uint32_t ANumero) const {
    const auto it = FNoeuds.find(ANumero);
    return it == FNoeuds.end() ? nullptr : &it->second;
}

const std::vector<uint32_t>& TKtTreeviewListe::Fils(uint32_t ANumero) const {
    if (ANumero == 0) return FRacine;
    const TypeTreeNode* n = Noeud(ANumero);
    return n ? n->NumerosFils : AucunFils;
}

void TKtTreeviewListe::Invalider() {
    FLignesAJour = false;
    Synchroniser();
}

void TKtTreeviewListe::Synchroniser() {
    if (EnMiseAJour() || !Liste()) return;
    const int32_t n = NombreLignes();
    if (Liste()->RowCount() - Liste()->FixedRows() != std::max(1, n)) SetNombreLignes(n, 0);
    const int32_t ligne = FCourant != 0 ? LigneDuNoeud(FCourant) : -1;
    if (ligne >= 0)
        AffecterTableauSelection({Cardinal(ligne + 1)});
    else
        AffecterTableauSelection({});
    Invalidate();
}

int32_t TKtTreeviewListe::MettreAJourNoeud(int32_t AParent, const TypeTreeNode& ANode) {
    if (AParent < 0) return 0;
    const auto pere = static_cast<uint32_t>(AParent);
    const TypeTreeNode* parent = pere == 0 ? nullptr : Noeud(pere);
    if (pere != 0 && parent == nullptr) return 0;
    TypeTreeNode n = ANode;
    n.NumeroPere = pere;
    n.Level = parent ? parent->Level + 1 : 1;
    n.NumerosFils.clear();
    n.Visible = parent == nullptr || (parent->Visible && parent->EstDeploye);
    if (parent && parent->CheckCtrls.Contient(ccDisableCascade))
        n.Enabled = parent->Enabled && (parent->CheckType == ncNone || parent->Checked);
    const uint32_t numero = FProchain++;
    FNoeuds.emplace(numero, std::move(n));
    (pere == 0 ? FRacine : Noeud(pere)->NumerosFils).push_back(numero);
    Invalider();
    return static_cast<int32_t>(numero);
}

std::vector<uint32_t> TKtTreeviewListe::GetNumerosNoeuds() const {
    std::vector<uint32_t> numeros;
    numeros.reserve(FNoeuds.size());
    for (const auto& [numero, n] : FNoeuds)
        numeros.push_back(numero);
    return numeros;
}

TypeTreeNode TKtTreeviewListe::GetNoeud(uint32_t ANumero) const {
    Lignes();
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n) throw EExceptionArticleInexistant(this, ANumero);
    return *n;
}

bool TKtTreeviewListe::TryGetNoeud(uint32_t ANumero, TypeTreeNode& ANode) const {
    Lignes();
    const TypeTreeNode* n = Noeud(ANumero);
    if (n) ANode = *n;
    return n != nullptr;
}

void TKtTreeviewListe::AffecterNoeud(uint32_t ANumero, const TypeTreeNode& ANode) {
    TypeTreeNode* n = Noeud(ANumero);
    if (!n) return;
    // Place, expansion, radio group and caption alignment stay the tree's.
    TypeTreeNode nouveau = ANode;
    nouveau.ChampTri = n->ChampTri;
    nouveau.Visible = n->Visible;
    nouveau.NumeroPere = n->NumeroPere;
    nouveau.EstDeploye = n->EstDeploye;
    nouveau.Level = n->Level;
    nouveau.NumerosFils = std::move(n->NumerosFils);
    nouveau.AlignAsCheckType = n->AlignAsCheckType;
    nouveau.GroupIndex = n->GroupIndex;
    *n = std::move(nouveau);
    Invalidate();
}

void TKtTreeviewListe::Vider() {
    FNoeuds.clear();
    FRacine.clear();
    FCourant = 0;
    FCourantSauve = 0;
    Invalider();
    if (Liste()) Liste()->SetTopRow(Liste()->FixedRows());
}

uint32_t TKtTreeviewListe::NumeroPremierNoeud() const {
    return FRacine.empty() ? 0 : FRacine.front();
}

// --- batches ----------------------------------------------------------------------------------

bool TKtTreeviewListe::BeginUpdate() {
    if (!TKtCustomSkinListe::BeginUpdate()) return false;
    FCourantSauve = FCourant;
    return true;
}

void TKtTreeviewListe::EndUpdate() {
    const bool lot = EnMiseAJour();
    TKtCustomSkinListe::EndUpdate();
    if (!lot) return;
    FCourant = LigneDuNoeud(FCourantSauve) >= 0 ? FCourantSauve : 0;
    FCourantSauve = 0;
    Synchroniser();
}

void TKtTreeviewListe::MontrerLigne(int32_t ALigne) {
    if (ALigne < 0 || !Liste()) return;
    Synchroniser();
    const int32_t row = ALigne + Liste()->FixedRows();
    if (row < Liste()->RowCount()) Liste()->ClampInView({0, row});
}

// --- lines ------------------------------------------------------------------------------------

// Depth first without recursion: the depth of a tree comes from its caller's data.
const std::vector<uint32_t>& TKtTreeviewListe::Lignes() const {
    if (FLignesAJour) return FLignes;
    FLignes.clear();
    for (auto& [numero, n] : FNoeuds)
        n.Visible = false;
    std::vector<std::pair<const std::vector<uint32_t>*, size_t>> pile{{&FRacine, 0}};
    while (!pile.empty()) {
        auto& [fils, i] = pile.back();
        if (i == fils->size()) {
            pile.pop_back();
            continue;
        }
        const uint32_t numero = (*fils)[i++];
        TypeTreeNode& n = FNoeuds.find(numero)->second;
        n.Visible = true;
        FLignes.push_back(numero);
        if (n.EstDeploye && !n.NumerosFils.empty()) pile.emplace_back(&n.NumerosFils, 0);
    }
    FLignesAJour = true;
    return FLignes;
}

int32_t TKtTreeviewListe::NombreLignes() const {
    return static_cast<int32_t>(Lignes().size());
}

uint32_t TKtTreeviewListe::NumeroALaLigne(int32_t ALigne) {
    const auto& lignes = Lignes();
    if (ALigne < 0 || ALigne >= static_cast<int32_t>(lignes.size())) return 0;
    return lignes[static_cast<size_t>(ALigne)];
}

int32_t TKtTreeviewListe::LigneDuNoeud(uint32_t ANumero) {
    const auto& lignes = Lignes();
    const auto it = std::find(lignes.begin(), lignes.end(), ANumero);
    return it == lignes.end() ? -1 : static_cast<int32_t>(it - lignes.begin());
}

// --- expansion and selection ------------------------------------------------------------------

void TKtTreeviewListe::Basculer(uint32_t ANumero) {
    TypeTreeNode* n = Noeud(ANumero);
    if (!n || n->NumerosFils.empty()) return;
    n->EstDeploye = !n->EstDeploye;
    Invalider();
}

void TKtTreeviewListe::DeployerNoeud(uint32_t ANumero, bool AWithSubNodes) {
    if (!Noeud(ANumero)) return;
    std::vector<uint32_t> pile{ANumero};
    while (!pile.empty()) {
        TypeTreeNode* n = Noeud(pile.back());
        pile.pop_back();
        if (!n->NumerosFils.empty()) n->EstDeploye = true;
        if (AWithSubNodes) pile.insert(pile.end(), n->NumerosFils.rbegin(), n->NumerosFils.rend());
    }
    Invalider();
}

void TKtTreeviewListe::DoDeploiement(bool ADeployer) {
    BeginUpdate();
    for (auto& [numero, n] : FNoeuds)
        if (!n.NumerosFils.empty()) n.EstDeploye = ADeployer;
    FLignesAJour = false;
    EndUpdate();
}

void TKtTreeviewListe::AfficherNoeud(uint32_t ANumero) {
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n) return;
    for (uint32_t p = n->NumeroPere; p != 0; p = Noeud(p)->NumeroPere)
        Noeud(p)->EstDeploye = true;
    FLignesAJour = false;
    FCourant = ANumero;
    MontrerLigne(LigneDuNoeud(ANumero));
    Synchroniser();
}

void TKtTreeviewListe::SelectionnerNoeud(uint32_t ANumero) {
    AfficherNoeud(ANumero);
    if (FCourant != ANumero || !OnNodeChange) return;
    OnNodeChange(this, ANumero, *Noeud(ANumero));
}

// --- checks and hints -------------------------------------------------------------------------

void TKtTreeviewListe::BasculerCoche(uint32_t ANumero) {
    TypeTreeNode* n = Noeud(ANumero);
    if (!n || n->CheckType == ncNone || !n->Enabled || n->LockEnableCheck) return;
    bool accepte = true;
    if (OnNodeChecking) OnNodeChecking(this, ANumero, *n, accepte);
    if (!accepte) return;
    n->Checked = !n->Checked;
    Invalidate();
}

String TKtTreeviewListe::TexteBulleNoeud(uint32_t ANumero) {
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n) return String();
    String texte = n->HtmlDocument ? n->HtmlDocument->ToPlainText(true, false) : n->Caption;
    if (OnNodeAccederHint) OnNodeAccederHint(this, ANumero, *n, texte);
    return texte;
}

String TKtTreeviewListe::TexteBulleLigne(int32_t ALigne) {
    return TexteBulleNoeud(NumeroALaLigne(ALigne));
}

// --- painting and clicks ----------------------------------------------------------------------

int32_t TKtTreeviewListe::Retrait(const TypeTreeNode& ANode) const {
    return 2 + std::max(0, ANode.Level - 1) * MulDiv(Retrait96, CurrentPPI(), 96);
}

TRect TKtTreeviewListe::RectDeploiementDans(const TypeTreeNode& ANode,
                                            const TRect& ACellule) const {
    const int32_t x = ACellule.Left + Retrait(ANode);
    return TRect{x, ACellule.Top, x + MulDiv(Retrait96, CurrentPPI(), 96), ACellule.Bottom};
}

TRect TKtTreeviewListe::RectCocheDans(const TypeTreeNode& ANode, const TRect& ACellule) const {
    if (ANode.CheckType == ncNone) return TRect{};
    const TRect d = RectDeploiementDans(ANode, ACellule);
    const int32_t c = MulDiv(Coche96, CurrentPPI(), 96);
    const int32_t haut = d.Top + (d.Height() - c) / 2;
    return TRect{d.Right, haut, d.Right + c, haut + c};
}

TRect TKtTreeviewListe::RectCellule(int32_t ALigne) {
    if (!Liste() || ALigne < 0) return TRect{};
    return Liste()->CellRect(0, ALigne + Liste()->FixedRows());
}

TRect TKtTreeviewListe::RectDeploiement(int32_t ALigne) {
    const TypeTreeNode* n = Noeud(NumeroALaLigne(ALigne));
    const TRect cellule = RectCellule(ALigne);
    if (!n || IsRectEmpty(cellule)) return TRect{};
    return RectDeploiementDans(*n, cellule);
}

TRect TKtTreeviewListe::RectCoche(int32_t ALigne) {
    const TypeTreeNode* n = Noeud(NumeroALaLigne(ALigne));
    const TRect cellule = RectCellule(ALigne);
    if (!n || IsRectEmpty(cellule)) return TRect{};
    return RectCocheDans(*n, cellule);
}

void TKtTreeviewListe::DessinerLigne(TCanvas& ACanvas, int32_t ALigne, const TRect& ARect) {
    const uint32_t numero = NumeroALaLigne(ALigne);
    if (numero == 0) return;
    const TypeTreeNode& n = *Noeud(numero);
    const bool selectionne = numero == FCourant;
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(selectionne ? KtJeuxCouleurs::CouleurSelection()
                                          : KtJeuxCouleurs::CouleurFond());
    ACanvas.FillRect(ARect);
    const TRect d = RectDeploiementDans(n, ARect);
    if (!n.NumerosFils.empty()) {
        // A small triangle: pointing right when collapsed, down when expanded.
        const TPoint c{(d.Left + d.Right) / 2, (d.Top + d.Bottom) / 2};
        const int32_t t = MulDiv(4, CurrentPPI(), 96);
        const TPoint droite[] = {
            {c.X - t / 2, c.Y - t}, {c.X + t / 2 + 1, c.Y}, {c.X - t / 2, c.Y + t}};
        const TPoint bas[] = {
            {c.X - t, c.Y - t / 2}, {c.X + t, c.Y - t / 2}, {c.X, c.Y + t / 2 + 1}};
        ACanvas.Pen()->SetColor(KtJeuxCouleurs::CouleurGrisMoyen());
        ACanvas.Brush()->SetColor(KtJeuxCouleurs::CouleurGrisMoyen());
        ACanvas.Polygon(n.EstDeploye ? std::span<const TPoint>(bas)
                                     : std::span<const TPoint>(droite));
    }
    TRect texte = ARect;
    texte.Left = d.Right + 2;
    const TRect coche = RectCocheDans(n, ARect);
    if (!IsRectEmpty(coche)) {
        ACanvas.Brush()->SetColor(n.Checked ? KtJeuxCouleurs::CouleurBleue(false) : clWhite);
        ACanvas.Pen()->SetColor(KtJeuxCouleurs::CouleurGrisMoyen());
        ACanvas.Rectangle(coche);
        if (n.Checked) {
            // A white tick inside the box.
            const int32_t u = std::max(1, coche.Width() / 6);
            ACanvas.Pen()->SetColor(clWhite);
            ACanvas.Pen()->SetWidth(std::max(1, u));
            ACanvas.MoveTo(coche.Left + u * 1, coche.Top + u * 3);
            ACanvas.LineTo(coche.Left + u * 2 + 1, coche.Top + u * 4 + 1);
            ACanvas.LineTo(coche.Right - u - 1, coche.Top + u);
            ACanvas.Pen()->SetWidth(1);
        }
        texte.Left = coche.Right + 4;
    }
    DessinerCaption(ACanvas, n, texte, selectionne);
}

void TKtTreeviewListe::DessinerCaption(TCanvas& ACanvas, const TypeTreeNode& ANode,
                                       const TRect& ARect, bool ASelectionne) {
    const TColor fond =
        ASelectionne ? KtJeuxCouleurs::CouleurSelection() : KtJeuxCouleurs::CouleurFond();
    const TColor encre = ANode.FontColor == clNone ? Font()->Color() : ANode.FontColor;
    if (ANode.HtmlDocument) {
        THtmlDocument& doc = *ANode.HtmlDocument;
        doc.SetDocMargin(0);
        doc.SetColorBack(fond);
        doc.SetColorFont(encre);
        doc.SetDefaultFont(Font()->Name(), ANode.FontSize, ANode.FontStyles);
        THtmlDocument::TypeDrawErrors erreurs;
        TRect zone = ARect;
        zone.Top += 2;
        doc.Draw(&ACanvas, zone, {}, erreurs);
        return;
    }
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.Font()->SetColor(encre);
    ACanvas.Font()->SetSize(ANode.FontSize);
    ACanvas.Font()->SetStyle(ANode.FontStyles);
    const int32_t y = ARect.Top + (ARect.Height() - ACanvas.TextHeight(u"Ag")) / 2;
    ACanvas.TextRect(ARect, ARect.Left, y, ANode.Caption);
}

void TKtTreeviewListe::ClicLigne(int32_t ALigne, int32_t AX, int32_t AY, TShiftState) {
    const uint32_t numero = NumeroALaLigne(ALigne);
    if (PtInRect(RectDeploiement(ALigne), TPoint{AX, AY})) {
        Basculer(numero);
        return;
    }
    if (PtInRect(RectCoche(ALigne), TPoint{AX, AY})) BasculerCoche(numero);
    SelectionnerNoeud(numero);
}
