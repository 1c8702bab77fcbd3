/*
 * Places the children of one parent by successive passes over a span of Elements. Each pass lists
 * the children of one alignment, puts them in order and places them in turn; a placement on an
 * edge cuts its share off one shared rectangle, so what a child gets depends on those placed
 * before it. The bounds a child took go back into its Element and correct the room left. Anchors
 * work from rules recorded earlier, which must be taken before the parent changes size.
 */
#include "platform/vcl/Alignement.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace Alignement {

namespace {

// The span a control takes in its parent's room: its bounds grown by its margins when it
// aligns with them (TMargins.ControlLeft, ControlWidth...).
TRect Emprise(const Element& AElement) {
    TRect r = AElement.Bornes;
    if (AElement.AvecMarges) {
        r.Left -= AElement.Marges.Left;
        r.Top -= AElement.Marges.Top;
        r.Right += AElement.Marges.Right;
        r.Bottom += AElement.Marges.Bottom;
    }
    return r;
}

// Whether C1 goes before C2 among the controls of one alignment: by position, the later
// of two equal ones first for the bottom and right edges.
bool InsererAvant(const Element& C1, const Element& C2, uint8_t AAlign) {
    // The comparison settles ties: with < an equal control stays behind those already listed, with
    // >= it goes ahead of them. Two bottom controls ending at 100, indexes 0 and 1, are listed as
    // 1, 0, so 1 gets the lower place. The other alignments keep the list order.
    switch (AAlign) {
    case Haut:
        return C1.Bornes.Top < C2.Bornes.Top;
    case Bas:
        return C1.Bornes.Bottom >= C2.Bornes.Bottom;
    case Gauche:
        return C1.Bornes.Left < C2.Bornes.Left;
    case Droite:
        return C1.Bornes.Right >= C2.Bornes.Right;
    default:
        return false;
    }
}

class TAligneur {
public:
    TAligneur(std::span<Element> AElements, TRect& ARect, TPoint ATailleParent,
              const FixeurBornes& AFixeur)
        : FElements(AElements), FRect(ARect), FTailleParent(ATailleParent), FFixeur(AFixeur) {}

    // One pass for one alignment. The requesting control is listed first and the others are
    // inserted around it: it wins a tie at the top or left, but a control with a strictly smaller
    // Top or Left still goes before it.
    void Aligner(uint8_t AAlign, std::ptrdiff_t AControle, std::vector<std::size_t>* AOrdre) {
        FListe.clear();
        if (AControle >= 0) {
            const Element& e = FElements[static_cast<std::size_t>(AControle)];
            // Hidden children take no room, but the unaligned pass includes them so that their
            // anchors still follow the parent.
            if ((AAlign == Aucun || e.Visible) && e.Align == AAlign)
                FListe.push_back(static_cast<std::size_t>(AControle));
        }
        for (std::size_t i = 0; i < FElements.size(); ++i) {
            const Element& e = FElements[i];
            if (e.Align != AAlign || !(AAlign == Aucun || e.Visible)) continue;
            if (static_cast<std::ptrdiff_t>(i) == AControle) continue;
            std::size_t j = 0;
            while (j < FListe.size() && !InsererAvant(e, FElements[FListe[j]], AAlign))
                ++j;
            FListe.insert(FListe.begin() + static_cast<std::ptrdiff_t>(j), i);
        }
        for (std::size_t i : FListe)
            Placer(i, AAlign);
        if (AOrdre && AAlign != Aucun) AOrdre->insert(AOrdre->end(), FListe.begin(), FListe.end());
    }

private:
    // The bounds of an Element are changed here alone within the class. The callback may alter the
    // rectangle it is given, and that result, not the request, is what the Element keeps.
    void Fixer(std::size_t AIndex, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
               bool AAligne = true) {
        TRect bornes = Bounds(ALeft, ATop, AWidth, AHeight);
        if (FFixeur) {
            FFixeur(AIndex, bornes, AAligne);
        } else {
            // A window takes no negative size.
            int32_t w = std::max(AWidth, 0);
            int32_t h = std::max(AHeight, 0);
            Contraindre(FElements[AIndex].Limites, w, h);
            bornes = Bounds(ALeft, ATop, w, h);
        }
        FElements[AIndex].Bornes = bornes;
    }

    // The margins are put back inside the span the alignment gave.
    void FixerAvecMarges(std::size_t AIndex, int32_t ALeft, int32_t ATop, int32_t AWidth,
                         int32_t AHeight) {
        const Element& e = FElements[AIndex];
        if (e.AvecMarges)
            Fixer(AIndex, ALeft + e.Marges.Left, ATop + e.Marges.Top,
                  AWidth - (e.Marges.Left + e.Marges.Right),
                  AHeight - (e.Marges.Top + e.Marges.Bottom));
        else
            Fixer(AIndex, ALeft, ATop, AWidth, AHeight);
    }

    void Ancrer(std::size_t AIndex) {
        const Element& e = FElements[AIndex];
        const TPoint o = e.TailleParentOrigine;
        if (o.X == 0 || o.Y == 0) return;
        const TPoint r = e.ReglesAncrage;
        const TPoint p = FTailleParent;
        int32_t left = e.Bornes.Left, top = e.Bornes.Top;
        int32_t width = e.Bornes.Width(), height = e.Bornes.Height();
        // The difference o.X - r.X is the part of the parent that stays constant. Anchored left
        // and right, r.X is the width: 80 in a parent of 200 leaves 120, so a parent of 260 gives
        // 140. Anchored right only, r.X is the old left and the same sum moves the control.
        if (e.Ancres & AncreDroite) {
            if (e.Ancres & AncreGauche)
                width = p.X - (o.X - r.X);
            else
                left = p.X - (o.X - r.X);
        } else if (!(e.Ancres & AncreGauche)) {
            // The middle keeps its share of the parent: 100 of 200 becomes 150 of 300, and a
            // control 40 wide then starts at 130.
            left = MulDiv(r.X, p.X, o.X) - width / 2;
        }
        if (e.Ancres & AncreBas) {
            if (e.Ancres & AncreHaut)
                height = p.Y - (o.Y - r.Y);
            else
                top = p.Y - (o.Y - r.Y);
        } else if (!(e.Ancres & AncreHaut)) {
            top = MulDiv(r.Y, p.Y, o.Y) - height / 2;
        }
        Fixer(AIndex, left, top, width, height, false);
    }

    void Placer(std::size_t AIndex, uint8_t AAlign) {
        // Anchors equal to those the alignment implies are skipped. Others act first, so a top
        // control also anchored to the bottom changes height with the parent before it is placed.
        if (AAlign == Aucun || FElements[AIndex].Ancres != AncresDeAlign(AAlign)) {
            Ancrer(AIndex);
            if (AAlign == Aucun) return;
        }
        const TRect emprise = Emprise(FElements[AIndex]);
        // The room gives the size across, while the control keeps its own along the axis it uses
        // up. A negative room, left when earlier controls took more than there was, also falls
        // back to the control's own size.
        int32_t width = FRect.Right - FRect.Left;
        if (width < 0 || AAlign == Gauche || AAlign == Droite || AAlign == Personnalise)
            width = emprise.Width();
        int32_t height = FRect.Bottom - FRect.Top;
        if (height < 0 || AAlign == Haut || AAlign == Bas || AAlign == Personnalise)
            height = emprise.Height();
        int32_t left = FRect.Left;
        int32_t top = FRect.Top;
        switch (AAlign) {
        case Haut:
            FRect.Top += height;
            break;
        case Bas:
            FRect.Bottom -= height;
            top = FRect.Bottom;
            break;
        case Gauche:
            FRect.Left += width;
            break;
        case Droite:
            FRect.Right -= width;
            left = FRect.Right;
            break;
        case Personnalise:
            // The class library's custom position hook leaves the control where it is.
            left = emprise.Left;
            top = emprise.Top;
            break;
        default:
            break;
        }
        FixerAvecMarges(AIndex, left, top, width, height);
        // The room follows the size the control really took.
        const TRect prise = Emprise(FElements[AIndex]);
        // The edge was moved by the size asked for. A top control asked for 20 that takes 30 needs
        // 10 more: Top -= 20 - 30 adds them.
        if (prise.Width() != width || prise.Height() != height) {
            switch (AAlign) {
            case Haut:
                FRect.Top -= height - prise.Height();
                break;
            case Bas:
                FRect.Bottom += height - prise.Height();
                break;
            case Gauche:
                FRect.Left -= width - prise.Width();
                break;
            case Droite:
                FRect.Right += width - prise.Width();
                break;
            case Client:
                FRect.Right += width - prise.Width();
                FRect.Bottom += height - prise.Height();
                break;
            default:
                break;
            }
        }
    }

    std::span<Element> FElements;
    TRect& FRect;
    TPoint FTailleParent;
    const FixeurBornes& FFixeur;
    std::vector<std::size_t> FListe;
};

} // namespace

uint8_t AncresDeAlign(uint8_t AAlign) {
    switch (AAlign) {
    case Haut:
        return AncreGauche | AncreHaut | AncreDroite;
    case Bas:
        return AncreGauche | AncreDroite | AncreBas;
    case Gauche:
        return AncreGauche | AncreHaut | AncreBas;
    case Droite:
        return AncreDroite | AncreHaut | AncreBas;
    case Client:
        return AncreGauche | AncreHaut | AncreDroite | AncreBas;
    default:
        return AncresParDefaut;
    }
}

// The minimum is tested only when the maximum did not act: a width of 40 with a minimum of 50 and
// a maximum of 30 gives 30.
void Contraindre(const Contraintes& ALimites, int32_t& AWidth, int32_t& AHeight) {
    if (ALimites.MaxWidth > 0 && AWidth > ALimites.MaxWidth)
        AWidth = ALimites.MaxWidth;
    else if (ALimites.MinWidth > 0 && AWidth < ALimites.MinWidth)
        AWidth = ALimites.MinWidth;
    if (ALimites.MaxHeight > 0 && AHeight > ALimites.MaxHeight)
        AHeight = ALimites.MaxHeight;
    else if (ALimites.MinHeight > 0 && AHeight < ALimites.MinHeight)
        AHeight = ALimites.MinHeight;
}

void MettreAJourReglesAncrage(Element& AElement, TPoint ATailleParent) {
    const uint8_t a = AElement.Ancres;
    // Left and top need no rule; the zero parent size makes Ancrer return at once.
    if (a == AncresParDefaut) {
        AElement.TailleParentOrigine = {};
        return;
    }
    const TRect& b = AElement.Bornes;
    // What X means depends on the anchors, so the rules must be taken again when these change.
    // Left 10 and width 80 give 80 with left and right, 10 with right alone, 50 otherwise.
    if (a & AncreDroite)
        AElement.ReglesAncrage.X = (a & AncreGauche) ? b.Width() : b.Left;
    else
        AElement.ReglesAncrage.X = b.Left + b.Width() / 2;
    if (a & AncreBas)
        AElement.ReglesAncrage.Y = (a & AncreHaut) ? b.Height() : b.Top;
    else
        AElement.ReglesAncrage.Y = b.Top + b.Height() / 2;
    AElement.TailleParentOrigine = ATailleParent;
}

bool Aligner(std::span<Element> AElements, std::ptrdiff_t AControle, TRect& ARect,
             TPoint ATailleParent, const FixeurBornes& AFixeur, std::vector<std::size_t>* AOrdre) {
    if (AOrdre) AOrdre->clear();
    bool travail = false;
    for (const Element& e : AElements)
        if (e.Align != Aucun || e.Ancres != AncresParDefaut) {
            travail = true;
            break;
        }
    if (!travail) return false;
    if (AControle >= static_cast<std::ptrdiff_t>(AElements.size())) AControle = -1;
    TAligneur aligneur(AElements, ARect, ATailleParent, AFixeur);
    // This order decides who gets the corners: in a room of 100 by 100, a top control of 20 and a
    // left one of 30 leave the left one a height of 80 and a client control 70 by 80 at (30, 20).
    for (uint8_t a : {Haut, Bas, Gauche, Droite, Client, Personnalise, Aucun})
        aligneur.Aligner(a, AControle, AOrdre);
    return true;
}

bool TailleAutomatique(std::span<const Element> AElements, const TRect& AInterieur,
                       TPoint ANonClient, int32_t& AWidth, int32_t& AHeight, TPoint& ADecalage) {
    TRect etendue{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool vu = false;
    for (const Element& e : AElements) {
        if (!e.Visible) continue;
        const TRect r = Emprise(e);
        etendue.Left = std::min(etendue.Left, r.Left);
        etendue.Top = std::min(etendue.Top, r.Top);
        etendue.Right = std::max(etendue.Right, r.Right);
        etendue.Bottom = std::max(etendue.Bottom, r.Bottom);
        vu = true;
    }
    // Leaves before a width is computed from the starting limits, which would overflow.
    if (!vu) return false;
    // Children spanning 10 to 110, with 5 kept on each side and a non-client width of 4, give 100
    // + 5 + 5 + 4 = 114 and a move of 5 - 10 = -5.
    AWidth = etendue.Width() + AInterieur.Left + AInterieur.Right + ANonClient.X;
    AHeight = etendue.Height() + AInterieur.Top + AInterieur.Bottom + ANonClient.Y;
    ADecalage = {AInterieur.Left - etendue.Left, AInterieur.Top - etendue.Top};
    return true;
}

TRect BornesAEchelle(const TRect& ABornes, int32_t M, int32_t D, bool ALargeurFixe,
                     bool AHauteurFixe) {
    if (M == D) return ABornes;
    const int32_t x = MulDiv(ABornes.Left, M, D);
    const int32_t y = MulDiv(ABornes.Top, M, D);
    // The width is the difference of two rounded edges, not a rounded width. At 3/2, neighbours at
    // 0 to 3 and 3 to 6 become 0 to 5 and 5 to 9.
    const int32_t w = ALargeurFixe ? ABornes.Width() : MulDiv(ABornes.Right, M, D) - x;
    const int32_t h = AHauteurFixe ? ABornes.Height() : MulDiv(ABornes.Bottom, M, D) - y;
    return Bounds(x, y, w, h);
}

TRect CotesAEchelle(const TRect& ACotes, int32_t M, int32_t D) {
    if (M == D) return ACotes;
    return {MulDiv(ACotes.Left, M, D), MulDiv(ACotes.Top, M, D), MulDiv(ACotes.Right, M, D),
            MulDiv(ACotes.Bottom, M, D)};
}

Contraintes ContraintesAEchelle(const Contraintes& ALimites, int32_t M, int32_t D) {
    if (M == D) return ALimites;
    return {MulDiv(ALimites.MinWidth, M, D), MulDiv(ALimites.MinHeight, M, D),
            MulDiv(ALimites.MaxWidth, M, D), MulDiv(ALimites.MaxHeight, M, D)};
}

} // namespace Alignement
