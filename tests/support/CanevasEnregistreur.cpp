/*
 * Records drawing calls as a list of TPrimitive, each with its numbers and the tools in force at
 * that moment, and repeats them on a target canvas when one was given. A drawing method flattens
 * its arguments, has Noter add the entry, then passes the call on, usually through KT_TRANSMETTRE,
 * for which Cible first copies the tools to the target. Recording comes before forwarding, so an
 * entry shows the state the call started from. Without a target the list is still kept, and
 * queries fall back on TCanvas or a fixed answer.
 */
#include "tests/support/CanevasEnregistreur.h"

#include "platform/rtl/Chaines.h"

#include <cmath>
#include <cstdio>

namespace essais {

namespace {

// Indexed directly by the pen style in Ligne, as the next table is by the brush style, so the
// order must be that of the enumerations.
const char* const NomsStylesStylo[] = {"psSolid",       "psDash",       "psDot",
                                       "psDashDot",     "psDashDotDot", "psClear",
                                       "psInsideFrame", "psUserStyle",  "psAlternate"};
const char* const NomsStylesPinceau[] = {"bsSolid",    "bsClear",     "bsHorizontal",
                                         "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                         "bsCross",    "bsDiagCross"};

std::string Couleur(TColor C) {
    char b[16];
    std::snprintf(b, sizeof b, "$%08X", static_cast<uint32_t>(C));
    return b;
}

// Rect() reads these four numbers back by position, so a rectangle must come first and in this
// order.
void AjouterRect(std::vector<int64_t>& A, const TRect& R) {
    A.insert(A.end(), {R.Left, R.Top, R.Right, R.Bottom});
}

std::vector<int64_t> Points(std::span<const TPoint> P) {
    std::vector<int64_t> a;
    for (const TPoint& p : P)
        a.insert(a.end(), {p.X, p.Y});
    return a;
}

std::vector<int64_t> ArgumentsChemin(const TCheminLisse& C) {
    // Each element: its kind then its numbers, rounded to hundredths.
    std::vector<int64_t> a;
    // Whole numbers keep tiny floating-point differences out of the log: 1.5 becomes 150, and
    // 1.4999 does too.
    auto n = [&](double v) { a.push_back(static_cast<int64_t>(std::llround(v * 100))); };
    for (const TCheminLisse::TElement& e : C.Elements()) {
        a.push_back(e.Genre);
        if (e.Genre == TCheminLisse::cgDebut || e.Genre == TCheminLisse::cgLigne) {
            n(e.Point.X);
            n(e.Point.Y);
        } else if (e.Genre == TCheminLisse::cgArc) {
            n(e.Boite.Left);
            n(e.Boite.Top);
            n(e.Boite.Right);
            n(e.Boite.Bottom);
            n(e.Depart);
            n(e.Balayage);
        }
    }
    return a;
}

} // namespace

// Gives one text line for comparison, such as FillRect(0,0,10,20) followed by the pen, brush, font
// and background mode. Numbers are joined by commas, and the quoted text appears only when there
// is one.
std::string TPrimitive::Ligne() const {
    std::string s = Nom + "(";
    for (size_t i = 0; i < Arguments.size(); ++i)
        s += (i ? "," : "") + std::to_string(Arguments[i]);
    s += ")";
    if (!Texte.empty()) s += " \"" + plateforme::EnUtf8(Texte) + "\"";
    s += " pen=" + Couleur(Etat.CouleurStylo) + "/" + std::to_string(Etat.LargeurStylo) + "/" +
         NomsStylesStylo[Etat.StyleStylo] + "/" + std::to_string(Etat.ModeStylo);
    s += " brush=" + Couleur(Etat.CouleurPinceau) + "/" + NomsStylesPinceau[Etat.StylePinceau];
    std::string styles;
    // Indexed by the style's own value, so the letters follow the order from fsBold to
    // fsStrikeOut: bold and underlined gives BU.
    const char* lettres = "BIUS";
    for (int i = fsBold; i <= fsStrikeOut; ++i)
        if (Etat.StylePolice.Contient(static_cast<TFontStyle>(i))) styles += lettres[i];
    s += " font=" + plateforme::EnUtf8(Etat.Police) + "/" + std::to_string(Etat.HauteurPolice) +
         "/" + styles + "/" + Couleur(Etat.CouleurPolice) + "/" + std::to_string(Etat.Orientation);
    s += " bk=" + std::to_string(Etat.BkMode);
    return s;
}

TCanevasEnregistreur::TCanevasEnregistreur(TCanvas* ACible) : FCible(ACible) {}

// Meant for primitives that begin with a rectangle: for CopyRect it is the destination, for
// TextRect the box given. Fewer than four numbers, as for MoveTo, makes at() throw
// std::out_of_range.
TRect TPrimitive::Rect() const {
    return TRect{int32_t(Arguments.at(0)), int32_t(Arguments.at(1)), int32_t(Arguments.at(2)),
                 int32_t(Arguments.at(3))};
}

// Returns pointers into FPrimitives, not copies, in the order of the calls; they must not outlive
// the recorder.
std::vector<const TPrimitive*> TCanevasEnregistreur::Avec(const std::string& ANom) const {
    std::vector<const TPrimitive*> r;
    for (const TPrimitive& p : FPrimitives)
        if (p.Nom == ANom) r.push_back(&p);
    return r;
}

std::vector<const TPrimitive*> TCanevasEnregistreur::Textes() const {
    std::vector<const TPrimitive*> r;
    for (const TPrimitive& p : FPrimitives)
        if ((p.Nom == "TextOut" || p.Nom == "TextRect") && !p.Texte.empty()) r.push_back(&p);
    return r;
}

std::vector<std::string> TCanevasEnregistreur::Noms() const {
    std::vector<std::string> v;
    for (const TPrimitive& p : FPrimitives)
        v.push_back(p.Nom);
    return v;
}

std::vector<std::string> TCanevasEnregistreur::Journal() const {
    std::vector<std::string> v;
    for (const TPrimitive& p : FPrimitives)
        v.push_back(p.Ligne());
    return v;
}

// Copies the tools' values rather than pointers to them, so a later change of pen, brush or font
// does not alter entries already made.
void TCanevasEnregistreur::Noter(std::string ANom, std::vector<int64_t> AArguments,
                                 const String& ATexte) {
    TEtatOutils e;
    e.CouleurStylo = Pen()->Color();
    e.LargeurStylo = Pen()->Width();
    e.StyleStylo = Pen()->Style();
    e.ModeStylo = Pen()->Mode();
    e.CouleurPinceau = Brush()->Color();
    e.StylePinceau = Brush()->Style();
    e.Police = Font()->Name();
    e.HauteurPolice = Font()->Height();
    e.StylePolice = Font()->Style();
    e.CouleurPolice = Font()->Color();
    e.Orientation = Font()->Orientation();
    e.BkMode = FBkMode;
    FPrimitives.push_back({std::move(ANom), std::move(AArguments), ATexte, e});
}

// Gives the target ready to draw, or null. Tools are brought in line at each forwarded call, not
// when they change, so a pen set here reaches the target only with the next such call.
TCanvas* TCanevasEnregistreur::Cible() {
    if (!FCible) return nullptr;
    {
        // The font only when it differs, so the target keeps the Qt font it built.
        if (FCible->Font()->Name() != Font()->Name() ||
            FCible->Font()->Height() != Font()->Height() ||
            !(FCible->Font()->Style() == Font()->Style()) ||
            FCible->Font()->Color() != Font()->Color() ||
            FCible->Font()->Orientation() != Font()->Orientation() ||
            FCible->Font()->PixelsPerInch() != Font()->PixelsPerInch())
            FCible->SetFont(Font());
        FCible->SetPen(Pen());
        FCible->SetBrush(Brush());
        FCible->SetBkMode(FBkMode);
        // The target needs this canvas's pen position, since LineTo starts from it.
        FCible->SetPenPos(PenPos());
    }
    return FCible;
}

bool TCanevasEnregistreur::HandleAllocated() const {
    // Without a target it claims a handle, so code that tests for one before drawing still draws
    // and is recorded.
    return FCible ? FCible->HandleAllocated() : true;
}
TRect TCanevasEnregistreur::ClipRect() const {
    return FCible ? FCible->ClipRect() : TRect{};
}

// Calls Cible once, and does nothing when it gives null. The expansion carries its own semicolon,
// which is why the uses below have none.
#define KT_TRANSMETTRE(appel)                                                                      \
    if (TCanvas* c = Cible()) c->appel;

void TCanevasEnregistreur::FillRect(const TRect& R) {
    std::vector<int64_t> a;
    AjouterRect(a, R);
    Noter("FillRect", a);
    KT_TRANSMETTRE(FillRect(R))
}
void TCanevasEnregistreur::FrameRect(const TRect& R) {
    std::vector<int64_t> a;
    AjouterRect(a, R);
    Noter("FrameRect", a);
    KT_TRANSMETTRE(FrameRect(R))
}
void TCanevasEnregistreur::DrawFocusRect(const TRect& R) {
    std::vector<int64_t> a;
    AjouterRect(a, R);
    Noter("DrawFocusRect", a);
    KT_TRANSMETTRE(DrawFocusRect(R))
}
void TCanevasEnregistreur::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Noter("Rectangle", {X1, Y1, X2, Y2});
    KT_TRANSMETTRE(Rectangle(X1, Y1, X2, Y2))
}
void TCanevasEnregistreur::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3,
                                     int32_t Y3) {
    Noter("RoundRect", {X1, Y1, X2, Y2, X3, Y3});
    KT_TRANSMETTRE(RoundRect(X1, Y1, X2, Y2, X3, Y3))
}
void TCanevasEnregistreur::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Noter("Ellipse", {X1, Y1, X2, Y2});
    KT_TRANSMETTRE(Ellipse(X1, Y1, X2, Y2))
}
void TCanevasEnregistreur::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3,
                               int32_t Y3, int32_t X4, int32_t Y4) {
    Noter("Arc", {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
    KT_TRANSMETTRE(Arc(X1, Y1, X2, Y2, X3, Y3, X4, Y4))
}
void TCanevasEnregistreur::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3,
                               int32_t Y3, int32_t X4, int32_t Y4) {
    Noter("Pie", {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
    KT_TRANSMETTRE(Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4))
}
void TCanevasEnregistreur::MoveTo(int32_t X, int32_t Y) {
    Noter("MoveTo", {X, Y});
    KT_TRANSMETTRE(MoveTo(X, Y))
    TCanvas::MoveTo(X, Y);
}
// The start point is recorded with the end: from (5,5), LineTo(20,5) gives 5,5,20,5. The base call
// has to come last; moving the pen earlier would make Cible put the target's pen at the end point
// already, and the line would have no length.
void TCanevasEnregistreur::LineTo(int32_t X, int32_t Y) {
    Noter("LineTo", {PenPos().X, PenPos().Y, X, Y});
    KT_TRANSMETTRE(LineTo(X, Y))
    TCanvas::LineTo(X, Y);
}
void TCanevasEnregistreur::Polyline(std::span<const TPoint> P) {
    Noter("Polyline", Points(P));
    KT_TRANSMETTRE(Polyline(P))
}
void TCanevasEnregistreur::Polygon(std::span<const TPoint> P) {
    Noter("Polygon", Points(P));
    KT_TRANSMETTRE(Polygon(P))
}
TColor TCanevasEnregistreur::Pixel(int32_t X, int32_t Y) const {
    return FCible ? FCible->Pixel(X, Y) : TCanvas::Pixel(X, Y);
}
void TCanevasEnregistreur::SetPixel(int32_t X, int32_t Y, TColor C) {
    Noter("SetPixel", {X, Y, C});
    KT_TRANSMETTRE(SetPixel(X, Y, C))
}
void TCanevasEnregistreur::TextOut(int32_t X, int32_t Y, const String& T) {
    Noter("TextOut", {X, Y}, T);
    if (TCanvas* c = Cible()) {
        c->TextOut(X, Y, T);
        // Drawing text can move the pen, and the target did the drawing, so its position is taken
        // back; otherwise the next Cible would restore the old one.
        FPenPos = c->PenPos();
    } else {
        TCanvas::TextOut(X, Y, T);
    }
}
void TCanevasEnregistreur::TextRect(const TRect& R, int32_t X, int32_t Y, const String& T) {
    std::vector<int64_t> a;
    AjouterRect(a, R);
    a.insert(a.end(), {X, Y});
    Noter("TextRect", a, T);
    KT_TRANSMETTRE(TextRect(R, X, Y, T))
}
// Measured by the target after Cible has given it the current font, so sizes match what TextOut
// will draw. No entry is made.
TSize TCanevasEnregistreur::TextExtent(const String& T) {
    if (TCanvas* c = Cible()) return c->TextExtent(T);
    return TCanvas::TextExtent(T);
}
void TCanevasEnregistreur::CopyRect(const TRect& D, TCanvas* S, const TRect& SR) {
    std::vector<int64_t> a;
    AjouterRect(a, D);
    AjouterRect(a, SR);
    Noter("CopyRect", a);
    KT_TRANSMETTRE(CopyRect(D, S, SR))
}
void TCanevasEnregistreur::AlphaBlend(const TRect& D, TCanvas* S, const TRect& SR, uint8_t A) {
    std::vector<int64_t> a;
    AjouterRect(a, D);
    AjouterRect(a, SR);
    a.push_back(A);
    Noter("AlphaBlend", a);
    KT_TRANSMETTRE(AlphaBlend(D, S, SR, A))
}
void TCanevasEnregistreur::DessinerImage(const TRect& D, const QImage& I, const TRect& SR,
                                         uint8_t A) {
    std::vector<int64_t> a;
    AjouterRect(a, D);
    AjouterRect(a, SR);
    a.push_back(A);
    Noter("DessinerImage", a);
    KT_TRANSMETTRE(DessinerImage(D, I, SR, A))
}
// 0 is returned when there is no target, and RestoreDC then gives false; both calls are recorded
// all the same.
int32_t TCanevasEnregistreur::SaveDC() {
    Noter("SaveDC", {});
    return FCible ? FCible->SaveDC() : 0;
}
bool TCanevasEnregistreur::RestoreDC(int32_t N) {
    Noter("RestoreDC", {N});
    if (!FCible) return false;
    const bool r = FCible->RestoreDC(N);
    // The restored mode and position are read back, or the next Cible would overwrite them on the
    // target with those held here.
    FBkMode = FCible->BkMode();
    FPenPos = FCible->PenPos();
    return r;
}
// The entry keeps the mode in force before the change: going from 2 to 1 records SetBkMode(1) with
// bk=2.
int32_t TCanevasEnregistreur::SetBkMode(int32_t M) {
    Noter("SetBkMode", {M});
    if (FCible) FCible->SetBkMode(M);
    return TCanvas::SetBkMode(M);
}
void TCanevasEnregistreur::IntersectClipRect(const TRect& R) {
    std::vector<int64_t> a;
    AjouterRect(a, R);
    Noter("IntersectClipRect", a);
    KT_TRANSMETTRE(IntersectClipRect(R))
}
void TCanevasEnregistreur::ExcludeClipRect(const TRect& R) {
    std::vector<int64_t> a;
    AjouterRect(a, R);
    Noter("ExcludeClipRect", a);
    KT_TRANSMETTRE(ExcludeClipRect(R))
}
// Only the region's bounding rectangle is noted, so regions of different shapes can look alike in
// the log. A null region gives an entry without numbers.
void TCanevasEnregistreur::SelectClipRgn(const TRegion* R) {
    std::vector<int64_t> a;
    if (R) AjouterRect(a, R->Limites());
    Noter("SelectClipRgn", a);
    KT_TRANSMETTRE(SelectClipRgn(R))
}
bool TCanevasEnregistreur::GetClipRgn(TRegion& R) const {
    return FCible && FCible->GetClipRgn(R);
}
void TCanevasEnregistreur::BeginPath() {
    Noter("BeginPath", {});
    KT_TRANSMETTRE(BeginPath())
}
void TCanevasEnregistreur::EndPath() {
    Noter("EndPath", {});
    KT_TRANSMETTRE(EndPath())
}
void TCanevasEnregistreur::FillPath() {
    Noter("FillPath", {});
    KT_TRANSMETTRE(FillPath())
}
void TCanevasEnregistreur::StrokePath() {
    Noter("StrokePath", {});
    KT_TRANSMETTRE(StrokePath())
}
void TCanevasEnregistreur::StrokeAndFillPath() {
    Noter("StrokeAndFillPath", {});
    KT_TRANSMETTRE(StrokeAndFillPath())
}
void TCanevasEnregistreur::FlattenPath() {
    Noter("FlattenPath", {});
    KT_TRANSMETTRE(FlattenPath())
}
void TCanevasEnregistreur::SelectClipPath(TModeCombinaison M) {
    Noter("SelectClipPath", {M});
    KT_TRANSMETTRE(SelectClipPath(M))
}
int32_t TCanevasEnregistreur::GetPath(std::vector<TPoint>& P, std::vector<uint8_t>& K) const {
    return FCible ? FCible->GetPath(P, K) : TCanvas::GetPath(P, K);
}
void TCanevasEnregistreur::RemplirCheminLisse(const TCheminLisse& C, const TPinceauLisse& B,
                                              TDecalagePixels D) {
    // The brush and the offset take the first five places; a path has no fixed length, so it comes
    // last for the others to keep theirs.
    std::vector<int64_t> a{B.Couleur, B.Alpha, B.Hachure, B.CouleurFond, D};
    const std::vector<int64_t> c = ArgumentsChemin(C);
    a.insert(a.end(), c.begin(), c.end());
    Noter("RemplirCheminLisse", a);
    KT_TRANSMETTRE(RemplirCheminLisse(C, B, D))
}
void TCanevasEnregistreur::TracerCheminLisse(const TCheminLisse& C, const TStyloLisse& S,
                                             TDecalagePixels D) {
    // The width is kept in hundredths like the path's numbers: 1.5 is recorded as 150.
    std::vector<int64_t> a{S.Couleur, S.Alpha, static_cast<int64_t>(std::llround(S.Largeur * 100)),
                           S.Style, D};
    const std::vector<int64_t> c = ArgumentsChemin(C);
    a.insert(a.end(), c.begin(), c.end());
    Noter("TracerCheminLisse", a);
    KT_TRANSMETTRE(TracerCheminLisse(C, S, D))
}

} // namespace essais
