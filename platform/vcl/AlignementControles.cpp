/*
 * Runs the alignment on live controls by way of Elements copied from them. Aligning copies the
 * children in, lets Aligner compute, and applies each result through a callback that calls
 * SetBounds and reports the bounds the control took; an index names the same child in the control
 * list and in the elements for the whole call. Auto-size uses the same copies, while scaling goes
 * control by control, children before their parent. The anchor memory kept in each control links
 * one run to the next.
 */
#include "platform/vcl/AlignementControles.h"

#include "platform/vcl/Alignement.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"

#include <vector>

namespace Alignement {

namespace {

// The children in the class library's order, windowless ones first.
std::vector<TControl*> Enfants(const TWinControl* AParent) {
    std::vector<TControl*> v(static_cast<std::size_t>(AParent->ControlCount()));
    for (int32_t i = 0; i < AParent->ControlCount(); ++i)
        v[static_cast<std::size_t>(i)] = AParent->Controls(i);
    return v;
}

uint8_t BitsAncres(TAnchors AAncres) {
    uint8_t b = 0;
    if (AAncres.Contient(akLeft)) b |= AncreGauche;
    if (AAncres.Contient(akTop)) b |= AncreHaut;
    if (AAncres.Contient(akRight)) b |= AncreDroite;
    if (AAncres.Contient(akBottom)) b |= AncreBas;
    return b;
}

TPoint TailleClient(TWinControl* AParent) {
    return AParent->ClientRect().BottomRight();
}

// Limites is left at zero: the controls are aligned with a callback, and Fixer then takes the
// bounds it reports instead of applying the Element's limits.
Element DeControle(TControl* AControle) {
    Element e;
    // The cast holds only while TypeAlign lists its values in the order of the control's own
    // alignment type.
    e.Align = static_cast<uint8_t>(AControle->Align());
    e.Ancres = BitsAncres(AControle->Anchors());
    e.Visible = AControle->Visible();
    e.AvecMarges = AControle->AlignWithMargins();
    const TMargins* m = AControle->Margins();
    e.Marges = Rect(m->Left(), m->Top(), m->Right(), m->Bottom());
    e.Bornes = AControle->BoundsRect();
    // With the default anchors nothing is kept, whatever the memory holds.
    if (AControle->AncresMemorisees() && e.Ancres != AncresParDefaut) {
        e.ReglesAncrage = AControle->OrigineAncres();
        const TSize t = AControle->TailleParentAncres();
        e.TailleParentOrigine = {t.cx, t.cy};
    }
    return e;
}

// SetBounds from the alignment: the control's anchor memory stays what the program set, and
// a placement by the alignment (not a move by the anchors alone) leaves its explicit bounds.
void FixerPendantAlignement(TControl* AControle, const TRect& ABornes, bool AAligne) {
    // Both flags are saved because calls can nest: an inner call must not clear a csAligning set
    // by an outer one, and DeplacementParAncres goes back to its former value. The restore also
    // runs when SetBounds throws.
    const bool deja = AControle->ControlState.Contient(csAligning);
    const bool ancres = AControle->DeplacementParAncres;
    AControle->DeplacementParAncres = true;
    if (AAligne) AControle->ControlState.Inclure(csAligning);
    auto retablir = [&] {
        if (!deja) AControle->ControlState.Exclure(csAligning);
        AControle->DeplacementParAncres = ancres;
    };
    try {
        AControle->SetBounds(ABornes.Left, ABornes.Top, ABornes.Width(), ABornes.Height());
    } catch (...) {
        retablir();
        throw;
    }
    retablir();
}

} // namespace

// The environment's alignment: this unit's algorithm, without state.
class TServiceAlignement : public plateforme::IAlignementControles {
public:
    void AlignerControles(TWinControl* AParent, TControl* AControle, TRect& ARect) override {
        // The qualifier is needed: the bare name would find this method and call it without end.
        Alignement::AlignerControles(AParent, AControle, ARect);
    }
    bool TailleAuto(TWinControl* AControle, int32_t& ALargeur, int32_t& AHauteur) override {
        return TailleAutomatiqueControle(AControle, ALargeur, AHauteur);
    }
    void ChangerEchelle(TControl* AControle, int32_t AM, int32_t AD) override {
        Alignement::ChangerEchelle(AControle, AM, AD);
    }
};

std::unique_ptr<plateforme::IAlignementControles> CreerService() {
    return std::make_unique<TServiceAlignement>();
}

void MemoriserAncres(TControl* AControle) {
    Element e = DeControle(AControle);
    TWinControl* parent = AControle->Parent();
    // Without a parent the size is zero, so the anchors do nothing until they are recorded again
    // under one.
    MettreAJourReglesAncrage(e, parent ? TailleClient(parent) : TPoint{});
    if (!parent) e.TailleParentOrigine = {};
    AControle->DefinirMemoireAncres(e.ReglesAncrage,
                                    {e.TailleParentOrigine.X, e.TailleParentOrigine.Y});
}

void AlignerControles(TWinControl* AParent, TControl* AControle, TRect& ARect) {
    const std::vector<TControl*> controles = Enfants(AParent);
    std::vector<Element> elements(controles.size());
    std::ptrdiff_t demandeur = -1;
    bool travail = false;
    for (const TControl* c : controles)
        if (c->Align() != alNone || c->Anchors() != AnchorsParDefaut) travail = true;
    // The padding is taken off only when there is something to place.
    if (travail) AParent->AdjustClientRect(ARect);
    for (std::size_t i = 0; i < controles.size() && travail; ++i) {
        TControl* c = controles[i];
        // Anchors never taken yet are taken now, from the bounds the control has.
        if (!c->AncresMemorisees() && c->Anchors() != AnchorsParDefaut) MemoriserAncres(c);
        elements[i] = DeControle(c);
        if (c == AControle) demandeur = static_cast<std::ptrdiff_t>(i);
    }
    std::vector<std::size_t> ordre;
    const bool aligne = travail && Aligner(
                                       elements, demandeur, ARect, TailleClient(AParent),
                                       [&](std::size_t AIndex, TRect& ABornes, bool AAligne) {
                                           TControl* c = controles[AIndex];
                                           FixerPendantAlignement(c, ABornes, AAligne);
                                           // The bounds the control really took go back, so that
                                           // Placer can correct the room left for the next ones.
                                           ABornes = c->BoundsRect();
                                       },
                                       &ordre);
    if (aligne) {
        std::vector<TControl*>& liste = AParent->OrdreAlignement();
        liste.clear();
        for (std::size_t i : ordre)
            liste.push_back(controles[i]);
    }
    // Comes after the placement, so that the size is taken from the children's new bounds, and
    // runs even when nothing was placed, since unaligned children count in the extent too.
    if (AParent->AutoSize() && AParent->Showing()) AParent->AdjustSize();
}

bool TailleAutomatiqueControle(TWinControl* AControle, int32_t& AWidth, int32_t& AHeight) {
    const std::vector<TControl*> enfants = Enfants(AControle);
    // A client control gets its size from its parent's room, so its children do not decide it.
    if (AControle->Align() == alClient || enfants.empty()) return false;
    std::vector<Element> elements(enfants.size());
    for (std::size_t i = 0; i < enfants.size(); ++i)
        elements[i] = DeControle(enfants[i]);
    const TRect client = AControle->ClientRect();
    TRect interieur = client;
    AControle->AdjustClientRect(interieur);
    // AdjustClientRect works on a rectangle, but TailleAutomatique wants the width kept on each
    // side. A client width of 200 with an inner rectangle from 5 to 195 gives 5 on the left and 5
    // on the right.
    const TRect cotes{interieur.Left - client.Left, interieur.Top - client.Top,
                      client.Right - interieur.Right, client.Bottom - interieur.Bottom};
    const TPoint nonClient{AControle->Width() - client.Width(),
                           AControle->Height() - client.Height()};
    TPoint decalage;
    if (!TailleAutomatique(elements, cotes, nonClient, AWidth, AHeight, decalage)) return false;
    if (!decalage.IsZero()) {
        // The aligned children are placed again by the alignment; the others follow.
        for (TControl* c : enfants) {
            // Hidden unaligned children move too, though they did not count in the extent, so the
            // unaligned ones keep their distances from each other.
            if (c->Align() != alNone) continue;
            c->SetBounds(c->Left() + decalage.X, c->Top() + decalage.Y, c->Width(), c->Height());
        }
    }
    return true;
}

void ChangerEchelle(TControl* AControle, int32_t M, int32_t D) {
    if (M == D || D == 0) return;
    auto* fenetre = dynamic_cast<TWinControl*>(AControle);
    // Realignment is held off while children, padding, margins and bounds change one by one; both
    // the normal end and the catch undo it.
    if (fenetre) fenetre->DisableAlign();
    try {
        if (fenetre) {
            for (TControl* c : Enfants(fenetre))
                c->ChangeScale(M, D);
            TPadding* p = fenetre->Padding();
            const TRect padding =
                CotesAEchelle(Rect(p->Left(), p->Top(), p->Right(), p->Bottom()), M, D);
            p->SetBounds(padding.Left, padding.Top, padding.Right, padding.Bottom);
        }
        TMargins* m = AControle->Margins();
        const TRect marges =
            CotesAEchelle(Rect(m->Left(), m->Top(), m->Right(), m->Bottom()), M, D);
        m->SetBounds(marges.Left, marges.Top, marges.Right, marges.Bottom);
        // The bounds from the size before the constraints change (a scaled minimum would
        // already grow it), the constraints set without their realignment each.
        const TRect b = BornesAEchelle(AControle->BoundsRect(), M, D,
                                       AControle->ControlStyle.Contient(csFixedWidth),
                                       AControle->ControlStyle.Contient(csFixedHeight));
        TSizeConstraints* l = AControle->Constraints();
        const Contraintes limites = ContraintesAEchelle(
            {l->MinWidth(), l->MinHeight(), l->MaxWidth(), l->MaxHeight()}, M, D);
        TNotifyEvent changement = std::move(l->OnChange);
        l->OnChange = nullptr;
        // The maximums are lifted before the minimums change: with limits of 100 and 120 scaled by
        // 3/2, the new minimum of 150 would stand above the old maximum of 120. The new maximum,
        // 180, comes last.
        l->SetMaxWidth(0);
        l->SetMaxHeight(0);
        l->SetMinWidth(limites.MinWidth);
        l->SetMinHeight(limites.MinHeight);
        l->SetMaxWidth(limites.MaxWidth);
        l->SetMaxHeight(limites.MaxHeight);
        l->OnChange = std::move(changement);
        // Read before SetBounds, so that a change it makes to the anchor memory is not picked up
        // here.
        const bool memorisees = AControle->AncresMemorisees();
        const TSize taille = AControle->TailleParentAncres();
        AControle->SetBounds(b.Left, b.Top, b.Width(), b.Height());
        // The anchors keep the scaled distances: the rules from the new bounds against the
        // parent's size scaled too (the parent is scaled after its children).
        if (memorisees && AControle->Anchors() != AnchorsParDefaut) {
            Element e = DeControle(AControle);
            // A parent size recorded as 200 becomes 300 at 3/2. When the parent then really
            // reaches 300, Ancrer finds no difference and the control stays at its scaled bounds.
            MettreAJourReglesAncrage(e, {MulDiv(taille.cx, M, D), MulDiv(taille.cy, M, D)});
            AControle->DefinirMemoireAncres(e.ReglesAncrage,
                                            {e.TailleParentOrigine.X, e.TailleParentOrigine.Y});
        }
        // A font taken from the parent follows the parent's own scaling; only a font of the
        // control's own is scaled here.
        if (!AControle->ParentFont())
            AControle->Font()->SetHeight(MulDiv(AControle->Font()->Height(), M, D));
        AControle->SetCurrentPPI(MulDiv(AControle->CurrentPPI(), M, D));
    } catch (...) {
        if (fenetre) fenetre->EnableAlign();
        throw;
    }
    if (fenetre) fenetre->EnableAlign();
}

} // namespace Alignement
