#include "CommunProduits/Affichage/html/KtHtmlTexte.h"

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/rtl/Arrondi.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace KtHtmlTexte {

bool EstSeparateur(Char AChar) {
    switch (AChar) {
    case 0:
    case u'\r':
    case u' ':
    case u'!':
    case u')':
    case u',':
    case u'-':
    case u'.':
    case u':':
    case u'?':
    case u']':
    case u'}':
    case 161:
    case 187:
    case 191:
        return true;
    default:
        return false;
    }
}

bool MorceauSuivant(std::u16string_view ATexte, size_t& APos, TMorceauTexte& AMorceau) {
    if (APos >= ATexte.size()) return false;
    size_t k = APos;
    while (k < ATexte.size() && !EstSeparateur(ATexte[k]))
        ++k;
    AMorceau.Debut = APos;
    AMorceau.Mot = k - APos;
    while (k < ATexte.size() && EstSeparateur(ATexte[k]) && ATexte[k] != u'\r')
        ++k;
    AMorceau.Fin = k;
    AMorceau.FinLigne = k < ATexte.size() && ATexte[k] == u'\r';
    APos = AMorceau.FinLigne ? k + 1 : k;
    return true;
}

} // namespace KtHtmlTexte

namespace {

// A word far longer than the area is given to DrawText only as far as it can show: glyphs
// are at least a pixel wide, so four characters a pixel are more than enough.
std::u16string_view PartieVisible(std::u16string_view ATexte, int ALargeur) {
    const size_t borne = 4 * static_cast<size_t>(std::max(ALargeur, 0)) + 64;
    return ATexte.size() > borne ? ATexte.substr(0, borne) : ATexte;
}

bool QueDesBlancs(std::u16string_view ATexte) {
    return std::all_of(ATexte.begin(), ATexte.end(), [](Char c) { return c == u' '; });
}

// Justified lines: the line's spacing after each word, the remainder one pixel each to the
// first words; never on the block's last line, never before its first record. A measure
// counts the words of the line instead.
int EspacementJustifie(THtmlBlock* AJustifie, bool APeinture) {
    if (AJustifie == nullptr) return 0;
    if (!APeinture) {
        ++AJustifie->FWordsCount;
        return 0;
    }
    const int suivante = AJustifie->FLinesIndex;
    if (!AJustifie->FLinesInfo || suivante < 1 ||
        static_cast<size_t>(suivante) >= AJustifie->FLinesInfo->size())
        return 0;
    THtmlBlock::TypeLineInfo& ligne = (*AJustifie->FLinesInfo)[static_cast<size_t>(suivante - 1)];
    int extra = ligne.WordSpacingX;
    if (ligne.TmpLineModulo > 0) {
        --ligne.TmpLineModulo;
        ++extra;
    }
    return extra;
}

// The canvas font and brush a routine changes, put back when it ends (also on exceptions).
class TPoliceSauvee {
public:
    explicit TPoliceSauvee(TCanvas* ACanvas)
        : FCanvas(ACanvas), FPolice(std::make_unique<TFont>()) {
        FPolice->Assign(ACanvas->Font());
    }
    ~TPoliceSauvee() { FCanvas->Font()->Assign(FPolice.get()); }
    TPoliceSauvee(const TPoliceSauvee&) = delete;
    TPoliceSauvee& operator=(const TPoliceSauvee&) = delete;

private:
    TCanvas* FCanvas;
    std::unique_ptr<TFont> FPolice;
};

} // namespace

// The state of one run's flow, shared by its words.
struct THtmlDocument::TFluxTexte {
    THtmlInLine* Noeud;
    const TRect& Zone;
    TPoint& Stylo;
    int& MaxX;
    THtmlBlock* Justifie = nullptr;
    uint32_t Format = DT_NOPREFIX | DT_NOCLIP;
    bool SansRetour = false; // white-space nowrap
    bool Masque = false;     // overflow hidden
    bool LignePleine = false;
    bool Arret = false;
};

bool THtmlDocument::LayoutTextNode(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                   int& AMaxXPos) {
    if (FCanvas == nullptr || !FCanvas->HandleAllocated()) return true;
    if (AHI->FTextAngle != 0) return DrawRotatedText(AHI, ARect, ACurrentPos, AMaxXPos);
    return FlowText(AHI, ARect, ACurrentPos, AMaxXPos);
}

bool THtmlDocument::FlowText(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                             int& AMaxXPos) {
    AHI->FRects.clear();
    if (AHI->FEtatMiseEnPage) AHI->FEtatMiseEnPage->FCalcRects.clear();
    if (AHI->FEtatMiseEnPage) AHI->FEtatMiseEnPage->FTextArray.clear();
    if (AHI->FParent != nullptr) {
        SelectNodeStyle(AHI->FParent);
        if (AHI->FCumulDeltaFtSize) FCanvas->Font()->SetSize(NodeFontSize(AHI));
    }
    if (AHI->FShadowText == SetOn) FCanvas->Brush()->SetStyle(bsClear);
    TFluxTexte flux{AHI, ARect, ACurrentPos, AMaxXPos};
    THtmlBlock* bloc = AHI->ParentBlock();
    if (bloc != nullptr && bloc->FHAlign == haJustify) flux.Justifie = bloc;
    flux.SansRetour = AHI->FWhiteSpace == whsNoWrap;
    flux.Masque = AHI->FOverflowAttribute == oaHidden;
    if (!flux.SansRetour || flux.Masque) {
        if (AHI->FTxtOverflowAttribute == toaClip)
            flux.Format = DT_NOPREFIX | DT_WORDBREAK;
        else if (AHI->FTxtOverflowAttribute == toaEllipsis)
            flux.Format |= DT_WORD_ELLIPSIS;
    }

    const String& texte = AHI->FClearText;
    const std::u16string_view vue(texte);
    bool r = true;
    size_t pos = 0;
    KtHtmlTexte::TMorceauTexte m;
    // The word with its separators, in one buffer for the run: its room taken once, not at
    // every word.
    String piece;
    while (!flux.Arret && KtHtmlTexte::MorceauSuivant(vue, pos, m)) {
        if (flux.LignePleine) {
            if (!NewLine(ARect, ACurrentPos, AMaxXPos)) return false;
            flux.LignePleine = false;
        }
        std::u16string_view mot = vue.substr(m.Debut, m.Mot);
        const std::u16string_view separateurs =
            vue.substr(m.Debut + m.Mot, m.Fin - m.Debut - m.Mot);
        // Blanks the line has no room for are where it breaks: they do not start the next.
        if (mot.empty() && !m.FinLigne && !flux.SansRetour && !separateurs.empty() &&
            QueDesBlancs(separateurs) && !AHI->FPreStyle &&
            ARect.Right < ACurrentPos.X + FCanvas->TextExtent(String(separateurs)).cx)
            continue;
        if (FIgnoreSpace && AHI->FPreStyle) FIgnoreSpace = false;
        if (!FIgnoreSpace) {
            piece.assign(vue.substr(m.Debut, m.Fin - m.Debut));
            r = PlaceWord(flux, piece);
        } else {
            const bool blancs = std::all_of(separateurs.begin(), separateurs.end(),
                                            [](Char c) { return c <= u' '; });
            if (mot.empty() && separateurs != u" " && blancs) {
                r = true; // leading blanks of a line are not drawn
            } else {
                while (!mot.empty() && mot.front() <= u' ')
                    mot.remove_prefix(1);
                piece.assign(mot);
                piece.append(separateurs);
                r = PlaceWord(flux, piece);
            }
            FIgnoreSpace = false;
        }
        if (!r) return false;
        if (m.FinLigne && !NewLine(ARect, ACurrentPos, AMaxXPos)) return false;
    }
    return r;
}

bool THtmlDocument::PlaceWord(TFluxTexte& AFlux, const String& AText) {
    THtmlInLine* hi = AFlux.Noeud;
    const TRect& zone = AFlux.Zone;
    TPoint& stylo = AFlux.Stylo;
    AFlux.LignePleine = false;
    const TSize etendue = FCanvas->TextExtent(AText);
    int w = etendue.cx;
    const int h = etendue.cy;
    const int largeur = zone.Width();

    // A line break before the word.
    if ((w > largeur && stylo.X != zone.Left) || (w <= largeur && zone.Right < stylo.X + w)) {
        if (!TestOverflow(stylo.Y, stylo.Y + h, zone) &&
            TestOverflow(stylo.Y, stylo.Y + 2 * h, zone)) {
            AFlux.LignePleine = true; // the last line: the word goes on it, cut
        } else if (!AFlux.SansRetour && !NewLine(zone, stylo, AFlux.MaxX) &&
                   (FDrawOptions.Contient(doMultiPages) || !AFlux.Masque)) {
            return false;
        }
    }
    if (AFlux.SansRetour && AFlux.Masque && stylo.X > zone.Right) {
        MarkNotFullyVisible(hi);
        return true;
    }
    const int hauteurTexte = FCurrTxtSize.cy;
    if (zone.Bottom < stylo.Y + hauteurTexte && TestOverflow(stylo.Y, stylo.Y + hauteurTexte, zone))
        return false;

    // The word's rectangle.
    TRect q{stylo.X, stylo.Y, 0, stylo.Y + hauteurTexte};
    int blanc = 0;
    if (AFlux.SansRetour) {
        q.Right = AFlux.Masque ? zone.Right : FDestRect.Right;
    } else {
        blanc = FCurrTxtSize.cx;
        q.Right = std::min(stylo.X + w + blanc, zone.Right);
    }
    if (q.Right < stylo.X + w) MarkNotFullyVisible(hi);
    if (!FTextHappened && !QueDesBlancs(AText)) FTextHappened = true;

    // Sup and sub move the word by the font's internal leading.
    const int interligne = std::abs(hauteurTexte + FCanvas->Font()->Height());
    if (hi->FVAlign == vaAlignTop) {
        OffsetRect(q, 0, -(interligne / 2));
    } else if (hi->FVAlign == vaAlignBottom) {
        OffsetRect(q, 0, interligne);
        FLineSize = std::max(h, interligne + hauteurTexte);
    }

    DrawWord(AFlux, AText, q, blanc);
    w += EspacementJustifie(AFlux.Justifie, IsPaintPass());

    if (AFlux.SansRetour && AFlux.Masque && zone.Right < stylo.X + w) {
        SetPenX(stylo, zone.Right, AFlux.MaxX);
        AFlux.Arret = true; // the rest of the run is not laid out
    } else if (w > largeur) {
        SetPenX(stylo, zone.Right, AFlux.MaxX);
        AFlux.LignePleine = true;
    } else {
        SetPenX(stylo, stylo.X + w, AFlux.MaxX);
    }
    return true;
}

// A measure only computes the word's rectangle; a paint draws its shadow, its background and
// the word, and keeps its rectangle (less its trailing blank) and, for the viewer, its text.
void THtmlDocument::DrawWord(TFluxTexte& AFlux, const String& AText, TRect AWord, int ABlank) {
    THtmlInLine* hi = AFlux.Noeud;
    const std::u16string_view visible =
        PartieVisible(AText, std::max(AWord.Width(), FDestRect.Width()));
    if (!IsPaintPass()) {
        DrawText(*FCanvas, visible, AWord, AFlux.Format | DT_CALCRECT);
        return;
    }
    TFont* police = FCanvas->Font();
    if (hi->FShadowText == SetOn) {
        const TColor couleur = police->Color();
        TRect ombre = AWord;
        OffsetRect(ombre, RealDPISize(hi->StyleRare().FShadowSize.cx),
                   RealDPISize(hi->StyleRare().FShadowSize.cy));
        police->SetColor(hi->StyleRare().FShadowClr);
        DrawText(*FCanvas, visible, ombre, AFlux.Format);
        police->SetColor(couleur);
    }
    TBrush* pinceau = FCanvas->Brush();
    if (pinceau->Style() == bsClear) {
        DrawText(*FCanvas, visible, AWord, AFlux.Format);
    } else {
        TRect fond = AWord;
        DrawText(*FCanvas, visible, fond, AFlux.Format | DT_CALCRECT);
        fond.Right = std::min(fond.Right, AFlux.Zone.Right);
        FCanvas->FillRect(fond);
        const TColor couleur = pinceau->Color();
        pinceau->SetStyle(bsClear);
        DrawText(*FCanvas, visible, AWord, AFlux.Format);
        pinceau->SetColor(couleur);
        pinceau->SetStyle(bsSolid);
    }
    // A word cut at the edge keeps at least an empty rectangle.
    AWord.Right = std::max(AWord.Left, AWord.Right - ABlank);
    hi->FRects.push_back(AWord);
    if (FDrawOptions.Contient(doViewerMode)) hi->EtatMiseEnPageEcrit().FTextArray.push_back(AText);
}

bool THtmlDocument::DrawRotatedText(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                    int& AMaxXPos) {
    const String& texte = AHI->FClearText;
    const int angle = AHI->FTextAngle;
    const TSize etendue = FCanvas->TextExtent(texte);
    const int w = etendue.cx;
    const int h = etendue.cy;
    const double rad = angle * std::numbers::pi / 180.0;
    int boiteX = Round(std::fabs(std::cos(rad)) * w + h);
    int boiteY = Round(std::fabs(std::sin(rad)) * w + h);
    if (!(ACurrentPos.X == ARect.Left || ARect.Right >= ACurrentPos.X + boiteX ||
          NewLine(ARect, ACurrentPos, AMaxXPos)))
        return false;

    int x = ACurrentPos.X;
    int y = ACurrentPos.Y;
    if (angle <= 44) {
        x += h / 2;
    } else if (angle == 45) {
        x += h / 2;
        boiteX -= h / 2;
    } else if (angle <= 89) {
        x += h;
    } else if (angle == 90) {
        x += h;
        boiteY -= h;
    } else if (angle <= 179) {
        x += boiteX;
        y += h;
    } else if (angle == 180) {
        x += boiteX - h;
        y += h;
        boiteX -= h;
    } else if (angle <= 269) {
        x += boiteX - h;
        y += boiteY;
    } else if (angle == 270) {
        x += boiteX - h;
        y += boiteY - h;
        boiteY -= h;
    } else {
        y += boiteY - h;
    }

    FTextHappened = true;
    const TRect boite{ACurrentPos.X, ACurrentPos.Y, ACurrentPos.X + boiteX, ACurrentPos.Y + boiteY};
    SetPenX(ACurrentPos, boite.Left + h, AMaxXPos);
    AMaxXPos = std::max(AMaxXPos, boite.Left + boiteX);
    FLineSize = std::max(FLineSize, boiteY);
    if (!IsPaintPass()) return true;
    AHI->FRects = {boite};
    const TPoliceSauvee sauvee(FCanvas);
    // Positive angles turn clockwise; the canvas's orientation turns counter-clockwise.
    FCanvas->Font()->SetOrientation(-angle * 10);
    FCanvas->Font()->SetQuality(fqAntialiased);
    FCanvas->TextOut(x, y, texte);
    return true;
}
