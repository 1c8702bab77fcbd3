#include "platform/vcl/AlignementControles.h"

#include "platform/vcl/Alignement.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <vector>

namespace Alignement {

namespace {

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

Element DeControle(TControl* AControle) {
    Element e;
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

// SetBounds while aligning: the control's anchor memory stays what the program set.
void FixerPendantAlignement(TControl* AControle, const TRect& ABornes) {
    const bool deja = AControle->ControlState.Contient(csAligning);
    const bool memorisees = AControle->AncresMemorisees();
    const TPoint regles = AControle->OrigineAncres();
    const TSize taille = AControle->TailleParentAncres();
    AControle->ControlState.Inclure(csAligning);
    auto retablir = [&] {
        if (!deja) AControle->ControlState.Exclure(csAligning);
        if (memorisees) AControle->DefinirMemoireAncres(regles, taille);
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

void Installer() {
    plateforme::CrochetsControles().AlignerControles = &AlignerControles;
}

void MemoriserAncres(TControl* AControle) {
    Element e = DeControle(AControle);
    TWinControl* parent = AControle->Parent();
    MettreAJourReglesAncrage(e, parent ? TailleClient(parent) : TPoint{});
    if (!parent) e.TailleParentOrigine = {};
    AControle->DefinirMemoireAncres(e.ReglesAncrage,
                                    {e.TailleParentOrigine.X, e.TailleParentOrigine.Y});
}

void AlignerControles(TWinControl* AParent, TControl* AControle, TRect& ARect) {
    const int32_t n = AParent->ControlCount();
    std::vector<TControl*> controles(static_cast<std::size_t>(n));
    std::vector<Element> elements(static_cast<std::size_t>(n));
    std::ptrdiff_t demandeur = -1;
    for (int32_t i = 0; i < n; ++i) {
        TControl* c = AParent->Controls(i);
        // Anchors never taken yet are taken now, from the bounds the control has.
        if (!c->AncresMemorisees() && c->Anchors() != AnchorsParDefaut) MemoriserAncres(c);
        controles[static_cast<std::size_t>(i)] = c;
        elements[static_cast<std::size_t>(i)] = DeControle(c);
        if (c == AControle) demandeur = i;
    }
    std::vector<std::size_t> ordre;
    const bool aligne = Aligner(
        elements, demandeur, ARect, TailleClient(AParent),
        [&](std::size_t AIndex, TRect& ABornes) {
            TControl* c = controles[AIndex];
            FixerPendantAlignement(c, ABornes);
            ABornes = c->BoundsRect();
        },
        &ordre);
    if (aligne) {
        std::vector<TControl*>& liste = AParent->OrdreAlignement();
        liste.clear();
        for (std::size_t i : ordre)
            liste.push_back(controles[i]);
    }
    if (AParent->AutoSize() && AParent->Showing()) AParent->AdjustSize();
}

bool TailleAutomatiqueControle(TWinControl* AControle, int32_t& AWidth, int32_t& AHeight) {
    if (AControle->Align() == alClient || AControle->ControlCount() == 0) return false;
    const int32_t n = AControle->ControlCount();
    std::vector<Element> elements(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        elements[static_cast<std::size_t>(i)] = DeControle(AControle->Controls(i));
    const TRect client = AControle->ClientRect();
    TRect interieur = client;
    AControle->AdjustClientRect(interieur);
    const TRect cotes{interieur.Left - client.Left, interieur.Top - client.Top,
                      client.Right - interieur.Right, client.Bottom - interieur.Bottom};
    const TPoint nonClient{AControle->Width() - client.Width(),
                           AControle->Height() - client.Height()};
    TPoint decalage;
    if (!TailleAutomatique(elements, cotes, nonClient, AWidth, AHeight, decalage)) return false;
    if (!decalage.IsZero()) {
        // The aligned children are placed again by the alignment; the others follow.
        for (int32_t i = 0; i < n; ++i) {
            TControl* c = AControle->Controls(i);
            if (c->Align() != alNone) continue;
            c->SetBounds(c->Left() + decalage.X, c->Top() + decalage.Y, c->Width(), c->Height());
        }
    }
    return true;
}

void ChangerEchelle(TControl* AControle, int32_t M, int32_t D) {
    if (M == D || D == 0) return;
    auto* fenetre = dynamic_cast<TWinControl*>(AControle);
    if (fenetre) fenetre->DisableAlign();
    try {
        if (fenetre) {
            for (int32_t i = 0; i < fenetre->ControlCount(); ++i)
                fenetre->Controls(i)->ChangeScale(M, D);
            TPadding* p = fenetre->Padding();
            const TRect padding =
                CotesAEchelle(Rect(p->Left(), p->Top(), p->Right(), p->Bottom()), M, D);
            p->SetBounds(padding.Left, padding.Top, padding.Right, padding.Bottom);
        }
        TMargins* m = AControle->Margins();
        const TRect marges =
            CotesAEchelle(Rect(m->Left(), m->Top(), m->Right(), m->Bottom()), M, D);
        m->SetBounds(marges.Left, marges.Top, marges.Right, marges.Bottom);
        TSizeConstraints* l = AControle->Constraints();
        const Contraintes limites = ContraintesAEchelle(
            {l->MinWidth(), l->MinHeight(), l->MaxWidth(), l->MaxHeight()}, M, D);
        // The maxima first to zero, so that no minimum is raised by a former maximum.
        l->SetMaxWidth(0);
        l->SetMaxHeight(0);
        l->SetMinWidth(limites.MinWidth);
        l->SetMinHeight(limites.MinHeight);
        l->SetMaxWidth(limites.MaxWidth);
        l->SetMaxHeight(limites.MaxHeight);
        const TRect b = BornesAEchelle(AControle->BoundsRect(), M, D,
                                       AControle->ControlStyle.Contient(csFixedWidth),
                                       AControle->ControlStyle.Contient(csFixedHeight));
        const bool memorisees = AControle->AncresMemorisees();
        const TSize taille = AControle->TailleParentAncres();
        AControle->SetBounds(b.Left, b.Top, b.Width(), b.Height());
        // The anchors keep the scaled distances: the rules from the new bounds against the
        // parent's size scaled too (the parent is scaled after its children).
        if (memorisees && AControle->Anchors() != AnchorsParDefaut) {
            Element e = DeControle(AControle);
            MettreAJourReglesAncrage(e, {MulDiv(taille.cx, M, D), MulDiv(taille.cy, M, D)});
            AControle->DefinirMemoireAncres(e.ReglesAncrage,
                                            {e.TailleParentOrigine.X, e.TailleParentOrigine.Y});
        }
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
