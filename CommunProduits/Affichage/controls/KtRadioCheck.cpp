/*
 * Draws a check box and a radio button whose caption is an HTML document, both through a
 * TLegendeCoche that each control holds. Setters, resizes and scale changes end in MajDisposition,
 * which measures and resizes the control under AutoSize and fills the Tampon bitmap. WndProc shows
 * a message to AvantMessage before the base class and, unless consumed, to ApresMessage after it.
 * The mouse handlers record the press, the release and the hovered link, and the click
 * notification that follows uses them to choose between the caption and a toggle. The style hooks
 * draw with the same DisposerEtDessiner into the same bitmap, once Initialiser has registered
 * them.
 */
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"

#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The toolkit's hand cursor ("CurseurClic" in the cursor table).
constexpr TCursor kCurseurMain = 25;
// Handed to both controls at construction; PeindreFondEtCoche looks for seClient before it draws
// the parent's background.
constexpr TStyleElements kStyleElementsCoche{seClient};

// Calls to Initialiser not yet matched by Finaliser; the style hooks are registered while it is
// above zero.
int gInitialisations = 0;

// The notification code sits in the high word of WParam and BN_CLICKED is 0: 0x00000065 is a
// click, 0x00060065 (code 6) is not.
bool EstClic(const TMessage& AMessage) {
    return ((AMessage.WParam >> 16) & 0xFFFF) == BN_CLICKED;
}

// A UTF-16 unit in this range opens a pair of two units, which LegendeVersHtml must keep together.
bool EstSurrogatHaut(Char AC) {
    return AC >= 0xD800 && AC <= 0xDBFF;
}

// The caption's text with its accelerator marks resolved; APosition the index of the
// accelerated character, or npos.
String ResoudreAccelerateur(const String& ACaption, size_t& APosition) {
    APosition = String::npos;
    String texte;
    texte.reserve(ACaption.size());
    for (size_t i = 0; i < ACaption.size(); ++i) {
        if (ACaption[i] != u'&') {
            texte.push_back(ACaption[i]);
            continue;
        }
        // A mark with nothing after it is dropped, which also keeps the next test inside the
        // string.
        if (i + 1 == ACaption.size()) break;
        if (ACaption[i + 1] == u'&') {
            texte.push_back(u'&');
            ++i;
            continue;
        }
        // An index in the output, not in ACaption: "A&&B &Cd" gives "A&B Cd" and 4, though the
        // mark stood at 5. The character after the mark exists and is added in the next turn, so
        // the index is valid in the returned text.
        if (APosition == String::npos) APosition = texte.size();
    }
    return texte;
}

bool Concevoir(const TControl* AControle) {
    return AControle->EnEtat(csDesigning);
}

// DisposerEtDessiner draws with true first, to learn the caption's bounds, then with false to
// paint it.
THtmlDocument::TypeDrawOptions OptionsDessin(bool AMesure) {
    THtmlDocument::TypeDrawOptions o{doForceFontSize, doCompactMode, doViewerMode, doDoNotEraseBkg};
    if (AMesure) o.Inclure(doCalcSize);
    return o;
}

} // namespace

// --- caption conversion ---------------------------------------------------------------------

namespace KtRadioCheck {

String LegendeVersHtml(const String& ACaption, bool AHTMLCaption) {
    if (AHTMLCaption) return ACaption;
    size_t position = String::npos;
    const String texte = ResoudreAccelerateur(ACaption, position);
    String html;
    if (position == String::npos) {
        html = KtHTMLUtils::TexteVersHtml(texte);
    } else {
        // Escaped piece by piece: the accelerated character is never split from its entity
        // or its surrogate pair, and no mark character of the caption can be mistaken.
        const size_t longueur =
            EstSurrogatHaut(texte[position]) && position + 1 < texte.size() ? 2 : 1;
        // For "&Ok" the position is 0: the first piece is empty, "O" goes into the span and "k"
        // follows it.
        html = KtHTMLUtils::TexteVersHtml(texte.substr(0, position)) +
               u"<span style=\"text-decoration: underline;\">" +
               KtHTMLUtils::TexteVersHtml(texte.substr(position, longueur)) + u"</span>" +
               KtHTMLUtils::TexteVersHtml(texte.substr(position + longueur));
    }
    // In HTML a pre element keeps runs of spaces and line breaks, which other text would collapse.
    return u"<pre style=\"font-family: Arial;\">" + html + u"</pre>";
}

void SetCheckedSansEvenement(TCustomCheckBox* ACheckBox, bool AValue) {
    if (ACheckBox == nullptr) return;
    // The null assignment after the move matters: a moved-from object may still hold a value. A
    // handler assigned to OnClick during the call is overwritten when this one returns.
    TNotifyEvent clic = std::move(ACheckBox->OnClick);
    ACheckBox->OnClick = nullptr;
    try {
        ACheckBox->SetChecked(AValue);
    } catch (...) {
        // Put back here too, or an exception would cost the check box its handler for good.
        ACheckBox->OnClick = std::move(clic);
        throw;
    }
    ACheckBox->OnClick = std::move(clic);
}

void Initialiser() {
    // The old value decides: the call that finds 0 registers, later ones only raise the count.
    if (gInitialisations++ > 0) return;
    TCustomStyleEngine::RegisterStyleHook(TKtCustomCheckBox::ClassInfo(),
                                          ClasseCrochetStyle<THtmlCheckBoxStyleHook>());
    TCustomStyleEngine::RegisterStyleHook(TKtRadioButton::ClassInfo(),
                                          ClasseCrochetStyle<THtmlRadioStyleHook>());
}

void Finaliser() {
    // The zero test comes first so that an unmatched call can't take the count below zero. From 2
    // the count drops to 1 and the hooks stay; from 1 it drops to 0 and they go.
    if (gInitialisations == 0 || --gInitialisations > 0) return;
    TCustomStyleEngine::UnRegisterStyleHook(TKtCustomCheckBox::ClassInfo(),
                                            ClasseCrochetStyle<THtmlCheckBoxStyleHook>());
    TCustomStyleEngine::UnRegisterStyleHook(TKtRadioButton::ClassInfo(),
                                            ClasseCrochetStyle<THtmlRadioStyleHook>());
}

} // namespace KtRadioCheck

// --- TLegendeCoche ------------------------------------------------------------------------------

TLegendeCoche::TLegendeCoche(TButtonControl* AControle, bool ARadio)
    : Controle(AControle), Radio(ARadio), Document(std::make_unique<THtmlDocument>()),
      Tampon(std::make_unique<TBitmap>()) {
    TailleCible.Initialiser(AControle);
    // Without a margin of its own, the caption's place comes from the rectangles built in
    // DisposerEtDessiner alone.
    Document->SetDocMargin(0);
    Document->SetLineSpacing(lsMemo);
}

// Defaulted here and not in the header, where the document and bitmap types are only declared and
// unique_ptr could not delete them.
TLegendeCoche::~TLegendeCoche() = default;

void TLegendeCoche::AffecterLegende() {
    // The nodes go with the former document.
    Lien = nullptr;
    // A caption equal to the component's name counts as none.
    const String& legende = Controle->Caption();
    // A control named CheckBox1 with the caption CheckBox1 shows no text. The empty name is ruled
    // out so that an unnamed control with an empty caption does not match.
    const bool aucune = !Controle->Name().empty() && legende == Controle->Name();
    Document->SetHTMLString(aucune ? String()
                                   : KtRadioCheck::LegendeVersHtml(legende, HTMLCaption));
    MajDisposition();
}

// Takes a snapshot of the control for the glyph painters, which get EtatDessin and not the
// control. It must run before a paint, or the glyph shows the former state.
void TLegendeCoche::MajEtatDessin() {
    TypeEtatDessinCoche etat;
    if (auto* boite = dynamic_cast<TCustomCheckBox*>(Controle)) {
        // A grayed box sets both flags: Coche, because it is not unchecked, and Indetermine.
        etat.Coche = boite->State() != cbUnchecked;
        etat.Indetermine = boite->State() == cbGrayed;
    } else {
        etat.Coche = Controle->Checked();
        etat.Rond = true;
    }
    etat.Actif = Controle->Enabled();
    EtatDessin = etat;
    FocusDernierePeinture = Controle->Focused();
}

void TLegendeCoche::MajDisposition() {
    MajEtatDessin();
    // The state is refreshed even when the layout is skipped. AppliquerTailleMesuree resizes the
    // control, whose Resize calls back here; the flag ends that loop.
    if (Controle->EnEtat(csDestroying) || FEnDisposition) return;
    FEnDisposition = true;
    try {
        // At least one pixel each way, so a control of zero width or height still has a bitmap to
        // draw in.
        Tampon->SetSize(std::max(1, Controle->Width()), std::max(1, Controle->Height()));
        DisposerEtDessiner(*Tampon->Canvas(), AutoSize);
        // The measured control painted once in the buffer: the caption's nodes have their
        // places for the mouse before the first paint on the screen.
        if (AutoSize) PeindreTampon();
    } catch (...) {
        // Left set after an exception, the flag would make each later layout return at once.
        FEnDisposition = false;
        throw;
    }
    FEnDisposition = false;
}

// The room the caption may take (step 1 of the layout).
TSize TLegendeCoche::Disponible(bool AMesure) {
    TControl* c = Controle;
    TWinControl* p = c->Parent();
    const TAlign a = c->Align();
    const bool fenetreParent = p->HandleAllocated();
    TSize r;
    // The alignment sets the width here. Before the window exists it is worked out from the
    // parent: 300 wide with paddings of 5 and margins of 3 on each side leaves 284, or 290 without
    // AlignWithMargins.
    if (a == alTop || a == alBottom) {
        r.cx = Controle->HandleAllocated()
                   ? c->Width()
                   : (fenetreParent ? p->ClientWidth() : p->Width()) - p->Padding()->Left() -
                         p->Padding()->Right() -
                         (c->AlignWithMargins() ? c->Margins()->Left() + c->Margins()->Right() : 0);
    } else if (!AMesure) {
        // Painting keeps to the size the control already has; only measuring may look beyond it.
        r.cx = c->Width();
    } else {
        // A target of 0 means none. The caption may then reach the parent's right edge: a client
        // width of 400, Left 30 and a right padding of 10 give 360, while a control already 380
        // wide keeps 380.
        const int32_t cible = TailleCible.GetLargeur();
        r.cx = cible != 0
                   ? cible
                   : std::max(c->Width(), p->ClientWidth() - c->Left() - p->Padding()->Right());
    }
    // The same choice for the height, with left and right as the alignments that fix it.
    if (a == alLeft || a == alRight) {
        r.cy = Controle->HandleAllocated()
                   ? c->Height()
                   : (fenetreParent ? p->ClientHeight() : p->Height()) - p->Padding()->Top() -
                         p->Padding()->Bottom() -
                         (c->AlignWithMargins() ? c->Margins()->Top() + c->Margins()->Bottom() : 0);
    } else if (!AMesure) {
        r.cy = c->Height();
    } else {
        const int32_t cible = TailleCible.GetHauteur();
        r.cy = cible != 0
                   ? cible
                   : std::max(c->Height(), p->ClientHeight() - c->Top() - p->Padding()->Bottom());
    }
    return r;
}

int32_t TLegendeCoche::Echelle(int32_t AN) const {
    return KtControlsUtils::MulDiv96(AN, Controle->CurrentPPI());
}

// The rectangle the caption is laid out in: the room given, or one line so wide that
// nothing wraps.
TRect TLegendeCoche::RectMiseEnPage(bool AMesure) {
    const TSize dispo = Disponible(AMesure);
    if (Controle->WordWrap()) return Rect(0, 0, dispo.cx, dispo.cy);
    // The count takes in the tags, which makes the width generous: 60 characters at a font height
    // of -11 give 660 pixels. The height can be negative, hence the absolute value.
    const auto longueur = static_cast<int32_t>(Document->HTMLString().size());
    return Rect(0, 0, std::max(dispo.cx, longueur * std::abs(Controle->Font()->Height())),
                Echelle(17));
}

// The size the measured caption asks for, on the sides the alignment leaves free.
void TLegendeCoche::AppliquerTailleMesuree(const TRect& ATexte, bool AAvecTexte, int32_t AG) {
    TButtonControl* c = Controle;
    // Without text the control shrinks to the glyph alone, AG pixels wide.
    const int32_t largeur = AAvecTexte ? ATexte.Right + Echelle(2) : AG;
    // At 96 dpi a text bottom of 14 gives 16 and is raised to 17; a bottom of 28 gives 30.
    const int32_t hauteur = std::max(Echelle(17), ATexte.Bottom + 2 * Echelle(1));
    // A side held by the alignment is left alone, since the parent's alignment sets it; with
    // alClient both are.
    switch (c->Align()) {
    case alTop:
    case alBottom:
        c->SetHeight(hauteur);
        break;
    case alLeft:
    case alRight:
        c->SetWidth(largeur);
        break;
    case alClient:
        break;
    default:
        c->SetBounds(c->Left(), c->Top(), largeur, hauteur);
        break;
    }
}

// Measures the caption on each call, then either resizes the control (AMesure) or paints
// background, glyph, caption and focus in that order. RectLegende and the glyph's left and right
// are up to date afterwards in both cases; the glyph's top and bottom follow only when it is
// painted.
void TLegendeCoche::DisposerEtDessiner(TCanvas& ACanevas, bool AMesure) {
    TButtonControl* c = Controle;
    // While properties are still being read the layout would use half of them; Loaded asks for it
    // again. Without a parent there is no room to measure against.
    if (c->EnEtat(csReading) || c->EnEtat(csDestroying) || c->Parent() == nullptr) return;
    const int32_t g = Echelle(Radio ? 12 : 11);
    TRect mise = RectMiseEnPage(AMesure);
    ACanevas.SetFont(c->Font());
    Document->SetColorFont(c->Font()->Color());
    Document->SetColorBack(c->Color());
    Document->SetDefaultFont(c->Font()->Name(), c->Font()->Size(), c->Font()->Style());
    RectCoche.Left = 0;
    RectCoche.Right = g;
    // The two gaps make up for the two glyph sizes: at 96 dpi the text starts at 16 for both, 12 +
    // 4 for the radio button and 11 + 5 for the box.
    mise.Left = g + Echelle(Radio ? 4 : 5);
    THtmlDocument::TypeDrawErrors erreurs;
    // Measured even when painting, because RectLegende is built from these bounds.
    const TRect texte = Document->Draw(&ACanevas, mise, OptionsDessin(true), erreurs);
    const bool avecTexte = !Document->HTMLString().empty();
    // Comes before the glyph is placed on the right, which reads the control's new width.
    if (AMesure) AppliquerTailleMesuree(texte, avecTexte, g);
    // At 96 dpi a text from 16 to 80 with its bottom at 13 gives (14, 1, 82, 14). Without text the
    // rectangle has no width, so no point lies in it and no focus is drawn.
    RectLegende = avecTexte ? Rect(texte.Left - Echelle(2), Echelle(1), texte.Right + Echelle(2),
                                   texte.Bottom + Echelle(1))
                            : Rect(texte.Left, Echelle(1), texte.Left, texte.Bottom + Echelle(1));
    if (CocheADroite()) {
        RectCoche.Left = c->Width() - g;
        RectCoche.Right = c->Width();
        // Moves the caption to the left edge at the same width: 14 to 82 becomes 0 to 68.
        RectLegende.Offset(-RectLegende.Left, 0);
    }
    // A measuring pass ends here with its rectangles set. A hidden control is painted only while
    // designing.
    if (AMesure || !(c->Visible() || Concevoir(c))) return;
    PeindreFondEtCoche(ACanevas, g);
    Document->SetVCLEnabled(EtatDessin.Actif);
    Document->Draw(&ACanevas, RectLegende, OptionsDessin(false), erreurs);
    // Drawn last, or the background and the caption would cover it.
    if (c->Focused() && RectLegende.Width() > 0 && RectLegende.Height() > 0)
        ACanevas.DrawFocusRect(RectLegende);
}

bool TLegendeCoche::CocheADroite() const {
    if (const auto* boite = dynamic_cast<const TCustomCheckBox*>(Controle))
        return boite->Alignment() == taLeftJustify;
    // The cast holds because a TLegendeCoche belongs to a check box or a radio button; for another
    // kind of control it would be undefined.
    return static_cast<const TRadioButton*>(Controle)->Alignment() == taLeftJustify;
}

void TLegendeCoche::PeindreFondEtCoche(TCanvas& ACanevas, int32_t AG) {
    TButtonControl* c = Controle;
    // The parent's background is drawn only once both windows exist; until then, or without
    // seClient, the control's own color fills the canvas.
    if (c->StyleElements.Contient(seClient) && c->HandleAllocated() &&
        c->Parent()->HandleAllocated()) {
        StyleServices()->DrawParentBackground(c, ACanevas, c->ClientRect());
    } else {
        ACanevas.Brush()->SetColor(c->Color());
        ACanevas.FillRect(ACanevas.ClipRect());
    }
    // Centers the glyph on the first text line, not on the whole caption, using the font
    // DisposerEtDessiner put on the canvas. With RectLegende.Top 1, a box of 11 and a digit height
    // of 14, (11 - 14) / 2 truncates to -1 and the glyph runs from 2 to 13.
    const int32_t zero = ACanevas.TextHeight(u"0");
    RectCoche.Top = std::max(0, RectLegende.Top - (AG - zero) / 2);
    RectCoche.Bottom = RectCoche.Top + AG;
    auto graphiques = KtGdiPlus::CreerGraphiquesGdiPlus(&ACanevas);
    if (Radio)
        KtGdiPlus::DessinerBoutonRadioGdiPlus(*graphiques, &ACanevas, RectCoche, EtatDessin);
    else
        KtGdiPlus::DessinerCaseACocherGdiPlus(*graphiques, &ACanevas, RectCoche, EtatDessin);
}

// When this is false, Peindre refuses and the paint message goes on to the base class, where the
// style hook can take it.
bool TLegendeCoche::PeintureParLeControle() const {
    return Concevoir(Controle) || !TStyleManager::IsCustomStyleActive() ||
           Controle->StyleElements.EstVide();
}

void TLegendeCoche::PeindreTampon() {
    Tampon->SetSize(std::max(1, Controle->Width()), std::max(1, Controle->Height()));
    DisposerEtDessiner(*Tampon->Canvas(), false);
}

bool TLegendeCoche::Peindre(TCanvas* ACanevas) {
    if (!PeintureParLeControle()) return false;
    MajEtatDessin();
    // Without a canvas (no paint under way) the window is painted again.
    if (ACanevas == nullptr) {
        Controle->Invalidate();
        return true;
    }
    // The picture is completed off screen and copied in one go, so the background is not seen
    // without its caption.
    PeindreTampon();
    ACanevas->Draw(0, 0, Tampon.get());
    return true;
}

bool TLegendeCoche::AvantMessage(TMessage& AMessage) {
    switch (AMessage.Msg) {
    case WM_PAINT:
    case WM_ERASEBKGND:
        // WParam carries a TCanvas pointer here, null when no paint is under way.
        return Peindre(reinterpret_cast<TCanvas*>(AMessage.WParam));
    case CN_COMMAND: {
        // The exchange clears the flag, so one release accounts for one click at most. A click
        // from the keyboard finds it false and goes on to the base class; other notifications
        // leave it untouched.
        if (!EstClic(AMessage) || !std::exchange(FClicSouris, false)) return false;
        // True keeps the notification from the base class, and the control does not toggle.
        return TraiterClicLegende(FPointClic, TShiftState{ssLeft});
    }
    default:
        return false;
    }
}

// Runs after the base class, when the control already has its new font, color, text or enabled
// state.
void TLegendeCoche::ApresMessage(TMessage& AMessage) {
    switch (AMessage.Msg) {
    case BM_SETSTATE:
    case BM_CLICK:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
        // A null canvas only asks for a repaint; the drawing comes with the WM_PAINT that follows.
        Peindre(nullptr);
        break;
    case CM_FONTCHANGED:
        // The document parsed again under the new font.
        Lien = nullptr;
        // The document's own HTML is parsed again, without converting the caption anew. It is
        // passed as a separate String because the document replaces the one it holds.
        Document->SetHTMLString(String(Document->HTMLString()));
        MajDisposition();
        break;
    case CM_TEXTCHANGED:
        AffecterLegende();
        break;
    case CM_HINTSHOW:
        HintTitreNoeud(AMessage);
        break;
    default:
        break;
    }
}

bool TLegendeCoche::DeclencherHitNode(const THitNodeEvent& AEvent, TShiftState AShift, int32_t AX,
                                      int32_t AY) {
    // False without a handler or without a node at the point, so the click is then left to the
    // control.
    if (!AEvent) return false;
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> inlines;
    Document->GetContentsAt(TPoint{AX, AY}, blocs, inlines);
    if (blocs.empty() && inlines.empty()) return false;
    return AEvent(Controle, AShift, blocs, inlines);
}

void TLegendeCoche::MouseDown(TMouseButton, TShiftState AShift, int32_t AX, int32_t AY) {
    PointEnfoncement = TPoint{AX, AY};
    // Drops a release that no click consumed, so that it can't be credited to a later click.
    FClicSouris = false;
    DeclencherHitNode(HitNodeMouseDown, AShift, AX, AY);
}

// The one place that sets Lien: a click opens the link found by the last move.
void TLegendeCoche::MouseMove(TShiftState AShift, int32_t AX, int32_t AY) {
    THtmlContent* noeud = nullptr;
    TCursor curseur = crDefault;
    bool surNoeud = false;
    if (PtInRect(RectLegende, TPoint{AX, AY}) && Document->HitTest(AX, AY, noeud) &&
        noeud != nullptr) {
        if (!noeud->URL().empty()) {
            // The anchor around the node is preferred, so that a part nested in a link stands for
            // the whole link; a node with a URL but no such parent stands for itself.
            THtmlContent* ancre = THtmlDocument::GetAHrefParent(noeud);
            Lien = ancre != nullptr ? ancre : noeud;
            surNoeud = true;
        } else if (const THtmlInLine* saisie = noeud->CommeInline();
                   saisie != nullptr && saisie->FInLineType == hiInput) {
            surNoeud = true;
        }
    }
    if (surNoeud) {
        curseur = kCurseurMain;
    } else {
        Lien = nullptr;
        // Reported only away from links and input fields; the handler's answer is not used.
        DeclencherHitNode(HitNodeMouseMove, AShift, AX, AY);
    }
    Controle->SetCursor(curseur);
}

void TLegendeCoche::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    const TPoint point{AX, AY};
    // A left release is only recorded: CN_COMMAND handles it, where a toggle can still be
    // prevented. The other buttons bring no such notification and are handled at once.
    if (AButton == mbLeft) {
        // The widget's click follows a release inside it.
        FClicSouris = PtInRect(Controle->ClientRect(), point);
        FPointClic = point;
        return;
    }
    // Names the released button for the handler of HitNodeMouseUp.
    AShift.Inclure(AButton == mbRight ? ssRight : ssMiddle);
    TraiterClicLegende(point, AShift);
}

// Returns whether a link dealt with the click; AResultat tells the caller whether to keep the
// click from the control.
bool TLegendeCoche::LienOuvert(TShiftState AShift, bool& AResultat) {
    if (Lien == nullptr || !AShift.Contient(ssLeft)) return false;
    bool executer = true;
    bool cocher = false;
    // The handler may change the caption, which clears Lien; hence the second null test before
    // opening.
    if (OnBeforeBrowse) OnBeforeBrowse(Controle, Lien, executer, cocher);
    // Only http, https and mailto open, never retried as a web address.
    if (executer && Lien != nullptr) OuvrirUrl(Lien->URL());
    // A link the handler kept closed still takes the click, unless it set cocher.
    AResultat = !cocher;
    return true;
}

bool TLegendeCoche::TraiterClicLegende(const TPoint& APoint, TShiftState AShift) {
    // A click on the glyph or beside the caption is left to the control, which toggles.
    if (!PtInRect(RectLegende, APoint)) return false;
    const auto ppi = static_cast<uint32_t>(Controle->CurrentPPI());
    // A press and a release too far apart are not a click on the caption. With a metric of 4, a
    // press at x = 20 counts up to a release at 24, not at 25.
    if (std::abs(APoint.X - PointEnfoncement.X) > GetSystemMetricsForDpi(SM_CXDOUBLECLK, ppi) ||
        std::abs(APoint.Y - PointEnfoncement.Y) > GetSystemMetricsForDpi(SM_CYDOUBLECLK, ppi))
        return false;
    bool resultat = false;
    // A link goes first: when one takes the click, HitNodeMouseUp is not called.
    if (LienOuvert(AShift, resultat)) return resultat;
    return DeclencherHitNode(HitNodeMouseUp, AShift, APoint.X, APoint.Y);
}

void TLegendeCoche::HintTitreNoeud(TMessage& AMessage) {
    auto* info = reinterpret_cast<THintInfo*>(AMessage.LParam);
    if (info == nullptr) return;
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> inlines;
    Document->GetContentsAt(info->CursorPos, blocs, inlines);
    String titre;
    // The first title found wins, and inline nodes come before the blocks around them.
    for (const THtmlInLine* n : inlines)
        if (titre.empty()) titre = n->Title();
    for (const THtmlBlock* n : blocs)
        if (titre.empty()) titre = n->Title();
    // Without a title the hint stays as the base class left it.
    if (titre.empty()) return;
    info->HintStr = titre;
    // In the VCL a nonzero value has the hint asked for again after that many milliseconds, so it
    // can follow the mouse to another node.
    info->ReshowTimeout = 300;
}

// --- TKtCustomCheckBox ----------------------------------------------------------------------

KT_DEFINIR_CLASSE(TKtCustomCheckBox, TCustomCheckBox)
KT_DEFINIR_CLASSE(TKtCheckBox, TKtCustomCheckBox)

namespace {

// The construction steps both controls share, after the base's.
void PreparerCoche(TButtonControl* AControle, TLegendeCoche& ALegende) {
    KtJeuxCouleurs::InitialiserPoliceDefaut(AControle->Font());
    KtControlsUtils::PreparerControleTailleDefaut(AControle, kStyleElementsCoche);
    AControle->SetBounds(AControle->Left(), AControle->Top(), 17, 17);
    // No layout can run before there is a parent, so an empty caption rectangle is set by hand.
    ALegende.RectLegende = Rect(17, 0, 17, AControle->Height());
    AControle->SetParentColor(true);
    // Keeps the parent's font from replacing the one set above.
    AControle->SetParentFont(false);
    AControle->SetWordWrap(false);
    // The caption is laid out here, not by Qt: a click anywhere in the control counts.
    AControle->SetClicSurToutLeControle(true);
    ALegende.MajEtatDessin();
}

} // namespace

TKtCustomCheckBox::TKtCustomCheckBox(TComponent* AOwner)
    : TCustomCheckBox(AOwner), FLegende(this, false) {
    PreparerCoche(this, FLegende);
}

TKtCustomCheckBox::~TKtCustomCheckBox() = default;

void TKtCustomCheckBox::SetAutoSize(bool AValue) {
    if (FLegende.AutoSize == AValue) return;
    FLegende.AutoSize = AValue;
    // Turning it off keeps the size last measured.
    if (AValue) FLegende.MajDisposition();
}

void TKtCustomCheckBox::SetHTMLCaption(bool AValue) {
    FLegende.HTMLCaption = AValue;
    // The same caption converts differently in each mode, so the document is rebuilt.
    FLegende.AffecterLegende();
}

void TKtCustomCheckBox::SetTargetWidth(int32_t AValue) {
    FLegende.TailleCible.SetLargeur(AValue);
    FLegende.MajDisposition();
}

void TKtCustomCheckBox::SetTargetHeight(int32_t AValue) {
    FLegende.TailleCible.SetHauteur(AValue);
    FLegende.MajDisposition();
}

void TKtCustomCheckBox::SetWordWrap(bool AValue) {
    if (AValue == WordWrap()) return;
    TCustomCheckBox::SetWordWrap(AValue);
    FLegende.MajDisposition();
}

void TKtCustomCheckBox::SetAlignment(TLeftRight AValue) {
    if (AValue == Alignment()) return;
    TCustomCheckBox::SetAlignment(AValue);
    FLegende.MajDisposition();
}

void TKtCustomCheckBox::SetParent(TWinControl* AParent) {
    TCustomCheckBox::SetParent(AParent);
    // With a parent the caption can be measured for the first time; when the control is taken out
    // there is nothing to lay out.
    if (AParent != nullptr) FLegende.MajDisposition();
}

void TKtCustomCheckBox::ChangeScale(int32_t AM, int32_t AD) {
    TCustomCheckBox::ChangeScale(AM, AD);
    // After the base class, so that the scaled sizes use the new font and dpi.
    FLegende.MajDisposition();
}

void TKtCustomCheckBox::WndProc(TMessage& AMessage) {
    if (FLegende.AvantMessage(AMessage)) return;
    TCustomCheckBox::WndProc(AMessage);
    FLegende.ApresMessage(AMessage);
}

void TKtCustomCheckBox::Loaded() {
    TCustomCheckBox::Loaded();
    // Makes up for the layouts that did nothing while csReading was set.
    FLegende.MajDisposition();
}

void TKtCustomCheckBox::Resize() {
    TCustomCheckBox::Resize();
    // Also reached from the measuring pass, where FEnDisposition stops it; under AutoSize a resize
    // from elsewhere is measured again.
    FLegende.MajDisposition();
}

void TKtCustomCheckBox::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX,
                                  int32_t AY) {
    TCustomCheckBox::MouseDown(AButton, AShift, AX, AY);
    FLegende.MouseDown(AButton, AShift, AX, AY);
}

void TKtCustomCheckBox::MouseMove(TShiftState AShift, int32_t AX, int32_t AY) {
    TCustomCheckBox::MouseMove(AShift, AX, AY);
    FLegende.MouseMove(AShift, AX, AY);
}

void TKtCustomCheckBox::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TCustomCheckBox::MouseUp(AButton, AShift, AX, AY);
    FLegende.MouseUp(AButton, AShift, AX, AY);
}

// --- TKtRadioButton -------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TKtRadioButton, TRadioButton)

TKtRadioButton::TKtRadioButton(TComponent* AOwner) : TRadioButton(AOwner), FLegende(this, true) {
    // Called from the body, when FCoche already has its value and the drawing state can be read.
    PreparerCoche(this, FLegende);
}

TKtRadioButton::~TKtRadioButton() = default;

void TKtRadioButton::SetAutoSize(bool AValue) {
    if (FLegende.AutoSize == AValue) return;
    FLegende.AutoSize = AValue;
    if (AValue) FLegende.MajDisposition();
}

void TKtRadioButton::SetHTMLCaption(bool AValue) {
    FLegende.HTMLCaption = AValue;
    FLegende.AffecterLegende();
}

void TKtRadioButton::SetTargetWidth(int32_t AValue) {
    FLegende.TailleCible.SetLargeur(AValue);
    FLegende.MajDisposition();
}

void TKtRadioButton::SetTargetHeight(int32_t AValue) {
    FLegende.TailleCible.SetHauteur(AValue);
    FLegende.MajDisposition();
}

void TKtRadioButton::SetChecked(bool AValue) {
    // Ends the recursion below: the siblings, the tab stop message and Click all come back here
    // with a value already set.
    if (FCoche == AValue) return;
    // Must come before SetTabStop, whose CM_TABSTOPCHANGED makes WndProc call SetChecked again; it
    // then finds equal values and returns.
    FCoche = AValue;
    SetTabStop(AValue);
    Perform(BM_SETCHECK, AValue ? BST_CHECKED : BST_UNCHECKED, 0);
    // Unchecking is silent: no sibling changes and no click follows.
    if (!AValue) return;
    if (TWinControl* parent = Parent()) {
        for (int32_t i = 0; i < parent->ControlCount(); ++i) {
            auto* autre = dynamic_cast<TKtRadioButton*>(parent->Controls(i));
            // With three buttons in groups 0, 0 and 1, checking the first unchecks the second and
            // leaves the third.
            if (autre != nullptr && autre != this && autre->FGroupeIndex == FGroupeIndex)
                autre->SetChecked(false);
        }
    }
    Changed();
    // Click calls SetChecked(true) again, which returns at once, and then goes on to the base
    // class.
    if (!ClicksDisabled()) Click();
}

void TKtRadioButton::SetCheckedSansEvenement(bool AValue) {
    // The former value is restored, not false, so that a call made while clicks were already
    // disabled leaves them so.
    const bool avant = ClicksDisabled();
    SetClicksDisabled(true);
    try {
        SetChecked(AValue);
    } catch (...) {
        SetClicksDisabled(avant);
        throw;
    }
    SetClicksDisabled(avant);
}

void TKtRadioButton::Click() {
    // The silent form is needed: a plain SetChecked(true) on an unchecked button would call Click
    // itself, and the base Click would run twice.
    SetCheckedSansEvenement(true);
    TRadioButton::Click();
}

void TKtRadioButton::CreateWnd() {
    TRadioButton::CreateWnd();
    // A new window knows nothing of FCoche. The message is sent directly because SetChecked would
    // return on an equal value.
    Perform(BM_SETCHECK, FCoche ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TKtRadioButton::SetWordWrap(bool AValue) {
    if (AValue == WordWrap()) return;
    TRadioButton::SetWordWrap(AValue);
    FLegende.MajDisposition();
}

void TKtRadioButton::SetAlignment(TLeftRight AValue) {
    if (AValue == Alignment()) return;
    TRadioButton::SetAlignment(AValue);
    FLegende.MajDisposition();
}

void TKtRadioButton::SetParent(TWinControl* AParent) {
    TRadioButton::SetParent(AParent);
    if (AParent != nullptr) FLegende.MajDisposition();
}

void TKtRadioButton::ChangeScale(int32_t AM, int32_t AD) {
    TRadioButton::ChangeScale(AM, AD);
    FLegende.MajDisposition();
}

void TKtRadioButton::WndProc(TMessage& AMessage) {
    if (FLegende.AvantMessage(AMessage)) return;
    TRadioButton::WndProc(AMessage);
    FLegende.ApresMessage(AMessage);
    // A tab stop changed from outside checks or unchecks the button, which keeps TabStop and
    // FCoche equal.
    if (AMessage.Msg == CM_TABSTOPCHANGED) SetChecked(TabStop());
}

void TKtRadioButton::Loaded() {
    TRadioButton::Loaded();
    FLegende.MajDisposition();
}

void TKtRadioButton::Resize() {
    TRadioButton::Resize();
    FLegende.MajDisposition();
}

void TKtRadioButton::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TRadioButton::MouseDown(AButton, AShift, AX, AY);
    FLegende.MouseDown(AButton, AShift, AX, AY);
}

void TKtRadioButton::MouseMove(TShiftState AShift, int32_t AX, int32_t AY) {
    TRadioButton::MouseMove(AShift, AX, AY);
    FLegende.MouseMove(AShift, AX, AY);
}

void TKtRadioButton::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TRadioButton::MouseUp(AButton, AShift, AX, AY);
    FLegende.MouseUp(AButton, AShift, AX, AY);
}

// --- style hooks ------------------------------------------------------------------------------

KT_DEFINIR_CLASSE(THtmlRadioCheckBoxStyleHook, TCheckBoxStyleHook)
KT_DEFINIR_CLASSE(THtmlCheckBoxStyleHook, THtmlRadioCheckBoxStyleHook)
KT_DEFINIR_CLASSE(THtmlRadioStyleHook, THtmlRadioCheckBoxStyleHook)

THtmlRadioCheckBoxStyleHook::THtmlRadioCheckBoxStyleHook(TWinControl* AControl)
    : TCheckBoxStyleHook(AControl) {
    // WMPaint already draws through a bitmap, so the hook needs no second buffer.
    DoubleBuffered = false;
    OverrideEraseBkgnd = false;
}

void THtmlRadioCheckBoxStyleHook::WndProc(TMessage& AMessage) {
    // Without a buffer, when the control is not of the class the hook expects, the base class
    // paints.
    if (AMessage.Msg == WM_PAINT && FBmpBuffer != nullptr) {
        WMPaint(AMessage);
        Handled = true;
        return;
    }
    TCheckBoxStyleHook::WndProc(AMessage);
    const bool repeindre = AMessage.Msg == BM_SETSTATE || AMessage.Msg == BM_CLICK ||
                           AMessage.Msg == CM_ENABLEDCHANGED;
    // These messages change the look of the glyph; a hidden control has nothing to repaint.
    if (repeindre && Control()->Visible()) Invalidate();
}

void THtmlRadioCheckBoxStyleHook::DessinerDansTampon(TCanvas& ACanevas) {
    Legende()->DisposerEtDessiner(ACanevas, false);
}

void THtmlRadioCheckBoxStyleHook::MajEtatDessin() {
    Legende()->MajEtatDessin();
}

void THtmlRadioCheckBoxStyleHook::WMPaint(TMessage& AMessage) {
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (canevas == nullptr) {
        Invalidate();
        return;
    }
    // DisposerEtDessiner reads the stored state, so it is refreshed first.
    MajEtatDessin();
    TWinControl* c = Control();
    FBmpBuffer->SetSize(std::max(1, c->Width()), std::max(1, c->Height()));
    // Covers the former picture even when the drawing below returns early, as it does for a hidden
    // control.
    StyleServices()->DrawParentBackground(c, *FBmpBuffer->Canvas(), c->ClientRect());
    DessinerDansTampon(*FBmpBuffer->Canvas());
    canevas->Draw(0, 0, FBmpBuffer);
    AMessage.Result = 0;
}

THtmlCheckBoxStyleHook::THtmlCheckBoxStyleHook(TWinControl* AControl)
    : THtmlRadioCheckBoxStyleHook(AControl), FCB(dynamic_cast<TKtCustomCheckBox*>(AControl)) {
    // Borrowed from the control, which owns the bitmap; the hook must not delete it. It is set
    // here because the base constructor cannot call the pure virtual Legende.
    if (FCB != nullptr) FBmpBuffer = FCB->Legende().Tampon.get();
}

TLegendeCoche* THtmlCheckBoxStyleHook::Legende() {
    // Needs FCB, which holds whenever WMPaint runs: that path requires FBmpBuffer, set only when
    // the cast succeeded.
    return &FCB->Legende();
}

THtmlRadioStyleHook::THtmlRadioStyleHook(TWinControl* AControl)
    : THtmlRadioCheckBoxStyleHook(AControl), FRB(dynamic_cast<TKtRadioButton*>(AControl)) {
    // The radio button's own buffer, borrowed on the same terms; another control class leaves it
    // null.
    if (FRB != nullptr) FBmpBuffer = FRB->Legende().Tampon.get();
}

TLegendeCoche* THtmlRadioStyleHook::Legende() {
    return &FRB->Legende();
}
