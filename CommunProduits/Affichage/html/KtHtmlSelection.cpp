#include "CommunProduits/Affichage/html/KtHtmlSelection.h"

#include "CommunProduits/Affichage/html/KtDrawHTML.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_set>

void TListTxtInfo::Sort() {
    std::stable_sort(Entrees.begin(), Entrees.end(),
                     [](const TRectTextInfo& a, const TRectTextInfo& b) {
                         if (a.FTxtRect.Top != b.FTxtRect.Top)
                             return a.FTxtRect.Top < b.FTxtRect.Top;
                         return a.FTxtRect.Left < b.FTxtRect.Left;
                     });
}

namespace {

// Where a line Y crosses R within the viewer's columns 0..AWidth (both included): whether it
// does, and whether some crossing column lies at or right of AFrom, at or left of ATo.
struct TTraversee {
    bool Traverse = false;
    bool DApres = false;
    bool DAvant = false;
};

TTraversee Traverser(const TRect& R, int32_t AWidth, TPoint AP) {
    TTraversee t;
    // Columns x of R on the line: R.Left <= x < R.Right, within 0..AWidth.
    const int32_t premiere = std::max(R.Left, 0);
    const int32_t derniere = std::min(R.Right - 1, AWidth);
    t.Traverse = R.Top <= AP.Y && AP.Y < R.Bottom && premiere <= derniere;
    if (!t.Traverse) return t;
    t.DApres = std::max(premiere, AP.X) <= derniere;
    t.DAvant = premiere <= std::min(derniere, AP.X);
    return t;
}

bool Coupe(const TRect& A, const TRect& B) {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

struct THachageRect {
    size_t operator()(const TRect& R) const noexcept {
        size_t h = std::hash<int32_t>{}(R.Left);
        for (const int32_t v : {R.Top, R.Right, R.Bottom})
            h = h * 1000003u ^ std::hash<int32_t>{}(v);
        return h;
    }
};

// The rectangles already in the list: a select-all takes every word, so looking each one up
// in the list would cost the square of their number.
using TRectsPris = std::unordered_set<TRect, THachageRect>;

void Ajouter(TListTxtInfo& AList, TRectsPris& APris, const THtmlInLine& AN, size_t AI,
             const TRect& R) {
    if (!APris.insert(R).second) return;
    // A run may hold fewer texts than rectangles: the missing one is empty, never read past.
    const std::vector<String>& textes = AN.TextArray();
    const String texte = AI < textes.size() ? textes[AI] : String();
    AList.Entrees.push_back(TRectTextInfo{texte, R});
}

bool RunSelectionnable(const THtmlContent* AN) {
    const THtmlInLine* hi = AN->CommeInline();
    return hi != nullptr && hi->FInLineType == hiText && hi->FTextAngle == 0 &&
           !Trim(hi->ClearText()).empty();
}

} // namespace

void CalculerSelection(const THtmlDocument& ADocument, int32_t AWidth, TPoint AP1, TPoint AP2,
                       TListTxtInfo& AList) {
    AList.Clear();
    // Equal heights: the upper point is the moving one.
    const TPoint u = AP1.Y < AP2.Y ? AP1 : AP2;
    const TPoint l = AP1.Y < AP2.Y ? AP2 : AP1;
    const TRect bande{0, u.Y, AWidth, l.Y + 1};
    const int32_t gauche = std::min(u.X, l.X);
    const int32_t droite = std::max(u.X, l.X);
    bool enCours = false;
    TRectsPris pris;
    for (const THtmlContent* n : ADocument.FlatChildNodes()) {
        if (!RunSelectionnable(n)) continue;
        const THtmlInLine& hi = *n->CommeInline();
        for (size_t i = 0; i < hi.FRects.size(); ++i) {
            const TRect& r = hi.FRects[i];
            if (!Coupe(r, bande)) continue;
            const TTraversee haut = Traverser(r, AWidth, u);
            const TTraversee bas = Traverser(r, AWidth, l);
            const bool entre = r.Top > u.Y && r.Bottom < l.Y + 1;
            const bool suite = enCours || entre || (haut.Traverse != bas.Traverse);
            if (suite != enCours) {
                AList.Clear();
                pris.clear();
            }
            enCours = suite;
            const bool prendre = enCours ? haut.DApres || bas.DAvant || entre
                                         : r.Left <= droite && r.Right >= gauche;
            if (prendre) Ajouter(AList, pris, hi, i, r);
        }
    }
    AList.Sort();
}
