/*
 * Implements a rich edit control on top of a QTextEdit while answering the Windows edit messages.
 * Many public operations send a message to the control itself and the handlers act on the Qt
 * document, so a derived control can step in. Changes come back through the document's signals,
 * which refresh FText and send the notifications. Two ways of counting coexist: FText holds CR LF,
 * while positions count one character per line break. Underlines live apart from the document, in
 * FPlages. The editor is made on demand, and stored properties are pushed onto it when it is
 * created.
 */
#include "platform/vcl/EditionRiche.h"

#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/CouleursQt.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/PressePapiers.h"
#include "platform/vcl/Themes.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>

KT_DEFINIR_CLASSE(TTextAttributes, TPersistent)
KT_DEFINIR_CLASSE(TCustomRichEdit, TWinControl)
KT_DEFINIR_CLASSE(TRichEdit, TCustomRichEdit)

using plateforme::DeQString;
using plateforme::VersQString;

namespace {

// The text as the window holds it: a line break is one CR.
String TexteFenetre(const QTextDocument* ADocument) {
    // The raw text has one character per separator and the loop replaces them one for one, so an
    // index in the result is also a document position. The callers that cut this string with
    // cursor positions depend on that.
    String t = DeQString(ADocument->toRawText());
    for (Char& c : t)
        if (c == u'\u2029' || c == u'\u2028') c = u'\r';
    return t;
}

// CR LF, lone CR and lone LF become the document's one line break.
QString VersDocument(const String& ATexte) {
    // Unifying first makes a CR LF pair count as one break; left as two characters it could give
    // two paragraphs and shift every later position.
    return VersQString(plateforme::UnifierSautsDeLigne(ATexte, u"\n"));
}

// Expects the window form, where a break is a lone CR: "ab", CR, "c" (4 characters) becomes 5.
// Text that already has CR LF would get a second LF. The reserve leaves room for one break in
// sixteen characters before the string must grow.
String AvecCrLf(const String& ATexte) {
    String t;
    t.reserve(ATexte.size() + ATexte.size() / 16);
    for (const Char c : ATexte) {
        if (c == u'\r') {
            t += u"\r\n";
        } else {
            t.push_back(c);
        }
    }
    return t;
}

// The word-break classes: blanks, line breaks, punctuation and word characters.
enum TClasseCar { ccBlanc, ccSaut, ccPonctuation, ccMot };

// The breaks are tested first because QChar counts CR and LF as spaces too; as blanks they would
// let a word search run on into the next line. The order of the classes also matters: RuptureMot
// compares them as numbers.
TClasseCar Classe(Char AC) {
    if (AC == u'\r' || AC == u'\n') return ccSaut;
    const QChar q(AC);
    if (q.isSpace()) return ccBlanc;
    if (q.isLetterOrNumber() || q.isMark() || AC == u'_') return ccMot;
    return ccPonctuation;
}

// Words never cross a line break: moving left stops at the line's start, moving right at
// its end, so that a word found from a caret lies on the caret's line.
int32_t MotGauche(const String& T, int32_t P) {
    // Skips the blanks on the left, then one run of a single class. In "foo  bar", 8 gives 5 and 5
    // gives 0. In "ab", CR, "cd", position 3 stays 3, since the character before it is a break.
    int32_t i = std::clamp<int32_t>(P, 0, static_cast<int32_t>(T.size()));
    while (i > 0 && Classe(T[i - 1]) == ccBlanc)
        --i;
    if (i > 0 && Classe(T[i - 1]) != ccSaut) {
        const TClasseCar c = Classe(T[i - 1]);
        while (i > 0 && Classe(T[i - 1]) == c)
            --i;
    }
    return i;
}

int32_t MotDroite(const String& T, int32_t P) {
    const int32_t n = static_cast<int32_t>(T.size());
    // Skips the run under the caret, then the blanks after it, so the answer is the start of the
    // next word: in "foo  bar", 0 gives 5, and so does 4, which stands on a blank. In "ab", CR,
    // "cd", 0 stops at 2, before the break.
    int32_t i = std::clamp<int32_t>(P, 0, n);
    if (i < n && Classe(T[i]) != ccBlanc && Classe(T[i]) != ccSaut) {
        const TClasseCar c = Classe(T[i]);
        while (i < n && Classe(T[i]) == c)
            ++i;
    }
    while (i < n && Classe(T[i]) == ccBlanc)
        ++i;
    return i;
}

// The rich edit's underline colour numbers.
constexpr uint32_t kCouleursSoulignement[] = {
    0,          0xFF000000, 0xFF0000FF, 0xFF00FFFF, 0xFF00FF00, 0xFFFF00FF,
    0xFFFF0000, 0xFFFFFF00, 0xFFFFFFFF, 0xFF000080, 0xFF008080, 0xFF008000,
    0xFF800080, 0xFF800000, 0xFF808000, 0xFF808080, 0xFFC0C0C0};

// Several kinds share one Qt style, so the kind cannot be read back from it;
// ReconstruireSoulignements stores the kind beside the style for that reason.
QTextCharFormat::UnderlineStyle StyleQt(uint8_t AType) {
    switch (AType) {
    case CFU_UNDERLINENONE:
        return QTextCharFormat::NoUnderline;
    case CFU_UNDERLINEDOTTED:
        return QTextCharFormat::DotLine;
    case CFU_UNDERLINEDASH:
    case CFU_UNDERLINELONGDASH:
        return QTextCharFormat::DashUnderline;
    case CFU_UNDERLINEDASHDOT:
        return QTextCharFormat::DashDotLine;
    case CFU_UNDERLINEDASHDOTDOT:
        return QTextCharFormat::DashDotDotLine;
    case CFU_UNDERLINEWAVE:
    case CFU_UNDERLINEDOUBLEWAVE:
    case CFU_UNDERLINEHEAVYWAVE:
        return QTextCharFormat::WaveUnderline;
    default:
        // Single, word, double, thick and hairline: Qt draws one solid line for each.
        return QTextCharFormat::SingleUnderline;
    }
}

QColor QCouleur(TColor AColor) {
    return plateforme::CouleurQColor(AColor);
}

// The fallback lets the height conversions work before a screen exists.
int32_t PixelsParPouce() {
    return Screen ? Screen->PixelsPerInch() : 96;
}

// Addresses a click opens, with EnableURLs.
bool EstAdresse(const String& AMot) {
    // A search from the end limited to position 0 is a prefix test. Case counts, and an address in
    // the middle of the word is not recognised.
    for (const Char* prefixe : {u"http://", u"https://", u"mailto:", u"www."})
        if (AMot.rfind(prefixe, 0) == 0) return true;
    return false;
}

} // namespace

// --- the Qt peer ---------------------------------------------------------------------------

namespace plateforme {

// The Qt side of the control. It turns keys, paints, drops and pastes into the control's messages
// or questions and lets Qt do the rest. FRiche is a plain back pointer that goes null when the
// control dies first, so an override must test it before using it, as the ones here do.
class TEditeurRicheQt : public QTextEdit {
public:
    explicit TEditeurRicheQt(TCustomRichEdit* ARiche) : FRiche(ARiche) {
        // Qt's own paste path would otherwise take HTML with its formats; here text enters plain
        // and formats come from EM_SETCHARFORMAT. Tab is kept as a key so that keyPressEvent can
        // decide by WantTabs.
        setAcceptRichText(false);
        setTabChangesFocus(false);
    }
    // Called by the control's destructor. Events that reach the widget after that find a null
    // pointer and get Qt's plain behaviour.
    void Oublier() { FRiche = nullptr; }
    // The non-client inset: around the text and its scroll bars.
    void Encart(const TRect& AEncart) {
        if (!FBarresSuivies) {
            // Qt lays the bars out from many places: each move or size of theirs is followed.
            FBarresSuivies = true;
            // Each bar sits in a container widget of the scroll area, and it is the container that
            // Qt moves and sizes, so the container is what gets watched.
            verticalScrollBar()->parentWidget()->installEventFilter(this);
            horizontalScrollBar()->parentWidget()->installEventFilter(this);
        }
        FEncart = AEncart;
        // The margins make room around the viewport only; the bars are not moved by them and need
        // PlacerBarres.
        setViewportMargins(AEncart.Left, AEncart.Top, AEncart.Right, AEncart.Bottom);
        PlacerBarres();
    }
    // Qt lays its scroll bars along the whole widget: they go inside the inset, beside the
    // text, as the system's lie inside the non-client frame. After each of Qt's layouts.
    void PlacerBarres() {
        // The flag stops a loop: setGeometry below sends the bars Move and Resize events, which
        // eventFilter answers by calling this again. With an inset of zero Qt's own layout is left
        // as it is.
        if (FPlacementBarres ||
            (FEncart.Left == 0 && FEncart.Top == 0 && FEncart.Right == 0 && FEncart.Bottom == 0))
            return;
        FPlacementBarres = true;
        QWidget* v = verticalScrollBar()->parentWidget();
        QWidget* h = horizontalScrollBar()->parentWidget();
        // Visibility is asked relative to this widget, so the layout is also right while the
        // window is still hidden. A parent equal to this would mean moving the editor itself,
        // hence that test.
        const bool vVisible = v && v != this && v->isVisibleTo(this);
        const bool hVisible = h && h != this && h->isVisibleTo(this);
        const int lv = vVisible ? v->width() : 0;
        const int hh = hVisible ? h->height() : 0;
        // With a 200 by 100 widget, an inset of 2 on each side and two bars 15 thick, the vertical
        // bar goes to x 183, y 2 with height 81, and the horizontal one to x 2, y 83 with width
        // 181. The corner between them stays free.
        if (vVisible)
            v->setGeometry(width() - FEncart.Right - lv, FEncart.Top, lv,
                           std::max(0, height() - FEncart.Top - FEncart.Bottom - hh));
        if (hVisible)
            h->setGeometry(FEncart.Left, height() - FEncart.Bottom - hh,
                           std::max(0, width() - FEncart.Left - FEncart.Right - lv), hh);
        FPlacementBarres = false;
    }
    // Only watches: the event still goes on to Qt, and the bars are placed again after the move
    // that was reported.
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override {
        if (AEvent->type() == QEvent::Move || AEvent->type() == QEvent::Resize ||
            AEvent->type() == QEvent::Show)
            PlacerBarres();
        return QTextEdit::eventFilter(AObjet, AEvent);
    }
    // Inside our WM_PASTE's default handling: Qt's paste inserts; otherwise the paste is
    // sent to the control first, so that a derived control can take it.
    bool CollageEnCours = false;
    // Set while Qt's drop handler runs, so that insertFromMimeData inserts at once instead of
    // turning the drop into a WM_PASTE.
    bool DepotEnCours = false;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override {
        if (!FRiche) return QTextEdit::keyPressEvent(AEvent);
        const bool maj = AEvent->modifiers() & Qt::ShiftModifier;
        if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
            // Without WantReturns only Shift+Enter breaks the line; either way it is a
            // paragraph break (one CR), never Qt's line separator.
            if ((!FRiche->WantReturns() && !maj) || isReadOnly() || !Place(1)) {
                // An ignored key goes on to the parent widgets, so Enter can still serve the form
                // when the editor does not take it.
                AEvent->ignore();
                return;
            }
            textCursor().insertBlock();
            AEvent->accept();
            return;
        }
        // The rich edit's own overwrite mode, as the system's toggles it.
        if (AEvent->key() == Qt::Key_Insert && AEvent->modifiers() == Qt::NoModifier) {
            setOverwriteMode(!overwriteMode());
            AEvent->accept();
            return;
        }
        // Left unaccepted for the same reason as Enter: the key is then free for moving the focus.
        if (AEvent->key() == Qt::Key_Tab && !FRiche->WantTabs()) {
            AEvent->ignore();
            return;
        }
        // Only printable text is measured against the limit, so Backspace, arrows and shortcuts
        // pass even when the text is full. A refused character is accepted as an event so that no
        // parent sees it; Place has already sent the notification.
        const QString texte = AEvent->text();
        if (!texte.isEmpty() && texte[0].isPrint() &&
            !(AEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !Place(static_cast<int32_t>(texte.size()))) {
            AEvent->accept();
            return;
        }
        QTextEdit::keyPressEvent(AEvent);
    }
    // The outer widget's own paint (the viewport's goes to paintEvent): the non-client area
    // of the control's (WM_NCCALCSIZE) painted after the default, as WM_NCPAINT.
    bool event(QEvent* AEvent) override {
        // A press in the non-client frame (already our message) stays the window's: Qt would
        // hand it to the parent, and the release would follow it there.
        if (FRiche && EvenementSouris(AEvent->type()) &&
            !viewport()->geometry().contains(
                static_cast<QMouseEvent*>(AEvent)->position().toPoint())) {
            AEvent->accept();
            return true;
        }
        // Qt goes first: the bars can be placed only once its layout has run, and the frame must
        // be painted over what Qt drew.
        const bool r = QTextEdit::event(AEvent);
        switch (AEvent->type()) {
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::Polish:
            PlacerBarres();
            break;
        default:
            break;
        }
        if (AEvent->type() != QEvent::Paint || !FRiche) return r;
        // Without an inset there is no non-client area, so no WM_NCPAINT is sent.
        const TRect e = FRiche->Encart();
        if (e.Left == 0 && e.Top == 0 && e.Right == 0 && e.Bottom == 0) return r;
        QPainter peintre(this);
        TCanevasQt nc;
        // The canvas borrows the painter for the length of the message and is detached while the
        // painter still exists. WM_NCPAINT carries the canvas pointer in WParam, so a handler must
        // not keep it.
        nc.AttacherPeintre(&peintre, {width(), height()});
        Proteger([&] {
            FRiche->Perform(WM_NCPAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&nc)), 0);
        });
        nc.Detacher();
        return r;
    }
    // The text's paint is offered to the control first as WM_PAINT; the default one runs when
    // the control leaves it (its WM_PAINT reaching the class's).
    void paintEvent(QPaintEvent* AEvent) override {
        if (!FRiche) return QTextEdit::paintEvent(AEvent);
        // Starts as true so that Qt still draws the text if the control's paint handler throws
        // before it has answered.
        bool natif = true;
        {
            // The inner block matters: this painter must end before QTextEdit::paintEvent opens
            // its own, because a widget takes one active painter at a time.
            QPainter peintre(viewport());
            Proteger([&] {
                plateforme::PeindreDansZone(
                    peintre, TRect{0, 0, viewport()->width(), viewport()->height()},
                    [&](TCanvas& ACanevas) { natif = FRiche->PeindrePeer(ACanevas); });
            });
        }
        if (natif) QTextEdit::paintEvent(AEvent);
    }
    void contextMenuEvent(QContextMenuEvent* AEvent) override {
        // The control's WM_CONTEXTMENU (its PopupMenu) stands for Qt's own menu.
        AEvent->accept();
    }
    void dropEvent(QDropEvent* AEvent) override {
        // Refused before Qt acts: a move inside the text would otherwise remove its source.
        if (FRiche && !FRiche->DonneesAcceptees(RECO_DROP)) {
            AEvent->ignore();
            return;
        }
        DepotEnCours = true;
        QTextEdit::dropEvent(AEvent);
        DepotEnCours = false;
    }
    // Qt asks this before it allows a paste or a drop; content with no text form, such as a lone
    // image, is turned away here.
    bool canInsertFromMimeData(const QMimeData* ASource) const override {
        return ASource->hasText();
    }
    void insertFromMimeData(const QMimeData* ASource) override {
        if (!FRiche || !ASource->hasText()) return;
        // A paste passes here twice. Qt's own paste arrives with neither flag set and becomes a
        // WM_PASTE; if that message reaches WMPaste, it sets CollageEnCours and calls paste()
        // again, and the second pass inserts. Without the flag the two would call each other
        // without end.
        if (!CollageEnCours && !DepotEnCours) {
            FRiche->Perform(WM_PASTE, 0, 0);
            return;
        }
        // A drop was already put to the callback in dropEvent, so only a paste asks here.
        if (CollageEnCours && !FRiche->DonneesAcceptees(RECO_PASTE)) return;
        String t = DeQString(ASource->text());
        if (FRiche->MaxLength() > 0) {
            const QTextCursor c = textCursor();
            // The selection is about to be replaced, so its length counts as free: with a limit of
            // 10, a text of 8 and 3 characters selected, 5 may come in.
            const int32_t place = FRiche->MaxLength() - FRiche->GetTextLen() +
                                  (c.selectionEnd() - c.selectionStart());
            // Breaks are unified before measuring, because a CR LF pair takes one position in the
            // document, not two.
            String d = DeQString(VersDocument(t));
            // Never half of a surrogate pair.
            t = plateforme::DebutSansScinder(d, static_cast<size_t>(std::max(place, 0)));
        }
        textCursor().insertText(VersDocument(t));
        ensureCursorVisible();
    }
    void mouseReleaseEvent(QMouseEvent* AEvent) override {
        QTextEdit::mouseReleaseEvent(AEvent);
        // Tested after Qt has handled the release, when the selection is final: a drag that
        // selected text is not a click on a link.
        if (!FRiche || !FRiche->EnableURLs() || textCursor().hasSelection()) return;
        const TMouseButton bouton = AEvent->button() == Qt::RightButton    ? mbRight
                                    : AEvent->button() == Qt::MiddleButton ? mbMiddle
                                                                           : mbLeft;
        FRiche->CliqueLien(cursorForPosition(AEvent->position().toPoint()).position(), bouton);
    }

private:
    static bool EvenementSouris(QEvent::Type AType) {
        return AType == QEvent::MouseButtonPress || AType == QEvent::MouseButtonRelease ||
               AType == QEvent::MouseButtonDblClick || AType == QEvent::MouseMove;
    }

    // Nothing may cross Qt's event dispatch.
    template <class F>
    void Proteger(F&& AAction) {
        // The handler is called inside the catch block, while the exception is still the current
        // one. With no Application the exception ends here.
        try {
            AAction();
        } catch (...) {
            if (Application) Application->HandleException(FRiche);
        }
    }

    // Room for AAjout more characters under MaxLength, the selection being replaced.
    bool Place(int32_t AAjout) {
        // Zero means no limit.
        if (FRiche->MaxLength() <= 0) return true;
        const QTextCursor c = textCursor();
        // With a limit of 10, a full text of 10 and 2 characters selected, typing one gives 9 and
        // is allowed; with nothing selected it gives 11 and is refused.
        int32_t longueur = FRiche->GetTextLen() - (c.selectionEnd() - c.selectionStart()) + AAjout;
        // Overwriting replaces what follows on the line.
        if (overwriteMode() && !c.hasSelection())
            longueur -=
                std::min(AAjout, c.block().position() + c.block().length() - 1 - c.position());
        if (longueur <= FRiche->MaxLength()) return true;
        // The refusal is reported as a window does it, with the code in the high word of WParam.
        // The class's CNCommand does nothing with it, so it is there for derived controls.
        FRiche->Perform(CN_COMMAND, static_cast<WPARAM>(EN_MAXTEXT) << 16,
                        reinterpret_cast<LPARAM>(FRiche->Handle()));
        return false;
    }

    TCustomRichEdit* FRiche;
    TRect FEncart;
    bool FBarresSuivies = false;
    bool FPlacementBarres = false;
};

} // namespace plateforme

// --- the underline ranges ---------------------------------------------------------------------

struct TCustomRichEdit::TPlages {
    struct TPlage {
        QTextCursor Curseur; // its selection is the range; it follows the user's edits
        uint8_t Type = 0;
        uint8_t Couleur = 0;
    };
    // Not kept sorted; Soulignements sorts its copy. A range whose text was deleted ends up empty
    // and is dropped the next time the list is rebuilt.
    std::vector<TPlage> Liste;
};

// --- the lines --------------------------------------------------------------------------------

namespace {

struct TLigne {
    int32_t Debut;
    int32_t Longueur; // without its line break
};

// The window's lines: the displayed ones with word wrap, else one per paragraph; an empty
// text has one empty line.
std::vector<TLigne> LignesFenetre(QTextDocument* ADocument, bool AWrap) {
    std::vector<TLigne> lignes;
    if (AWrap) ADocument->documentLayout()->documentSize(); // lays the text out now
    for (QTextBlock b = ADocument->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        // Only a paragraph shown on several lines is split. One that fits on a line, or any
        // paragraph without word wrap, makes one entry.
        if (AWrap && l && l->lineCount() > 1) {
            for (int i = 0; i < l->lineCount(); ++i) {
                // A text line's start is relative to its paragraph, so the paragraph's position is
                // added below to get a document position.
                const QTextLine ligne = l->lineAt(i);
                int32_t longueur = ligne.textLength();
                // The last displayed line takes all that remains up to the break. The block's
                // length includes its separator, hence the minus one: a block of length 12 whose
                // last line starts at 7 leaves 12 - 1 - 7 = 4.
                if (i + 1 == l->lineCount()) longueur = b.length() - 1 - ligne.textStart();
                lignes.push_back({b.position() + ligne.textStart(), longueur});
            }
        } else {
            lignes.push_back({b.position(), b.length() - 1});
        }
    }
    if (lignes.empty()) lignes.push_back({0, 0});
    return lignes;
}

int32_t LigneDe(const std::vector<TLigne>& ALignes, int32_t APosition) {
    for (size_t i = ALignes.size(); i-- > 0;)
        if (ALignes[i].Debut <= APosition) return static_cast<int32_t>(i);
    return 0;
}

} // namespace

// A view of the control's text as a list of strings. Nothing is stored: each call works the lines
// out again from the document, so an index may mean another line after an edit, and a loop over
// the strings reads the whole text at each step. With word wrap the items are displayed lines, so
// they also change with the width.
class TLignesRichEdit : public TStrings {
public:
    explicit TLignesRichEdit(TCustomRichEdit* ARiche) : FRiche(ARiche) {}

    int Count() const override {
        // The list has at least one line, even for an empty text, so back() is valid. "a" followed
        // by a break has two lines and counts 1; an empty text counts 0.
        const auto lignes = Lignes();
        // The empty line after a final line break is not counted, as the class library's.
        return static_cast<int>(lignes.size()) - (lignes.back().Longueur == 0 ? 1 : 0);
    }
    String Strings(int AIndex) const override {
        if (AIndex < 0 || AIndex >= Count()) Error(RS_ListIndexError, AIndex);
        const TLigne l = Lignes()[static_cast<size_t>(AIndex)];
        return FRiche->Text().empty() ? String() : Plage(l.Debut, l.Longueur);
    }
    void SetStrings(int AIndex, const String& AValeur) override {
        if (AIndex < 0 || AIndex >= Count()) Error(RS_ListIndexError, AIndex);
        const TLigne l = Lignes()[static_cast<size_t>(AIndex)];
        Remplacer(l.Debut, l.Longueur, AValeur);
    }
    void Insert(int AIndex, const String& ALigne) override {
        const auto lignes = Lignes();
        const int n = Count();
        if (AIndex < 0 || AIndex > n) Error(RS_ListIndexError, AIndex);
        // An index equal to Count can mean two things. After "a" and a break, the empty last line
        // exists and the new text goes in front of it with its own break. After "a" alone there is
        // no such line, so a break is put before the new text instead.
        if (AIndex < static_cast<int>(lignes.size()))
            Remplacer(lignes[static_cast<size_t>(AIndex)].Debut, 0, ALigne + u"\r");
        else
            Remplacer(FRiche->GetTextLen(), 0, u"\r" + ALigne);
    }
    void Delete(int AIndex) override {
        if (AIndex < 0 || AIndex >= Count()) Error(RS_ListIndexError, AIndex);
        const auto lignes = Lignes();
        const int32_t debut = lignes[static_cast<size_t>(AIndex)].Debut;
        const int32_t fin = static_cast<size_t>(AIndex) + 1 < lignes.size()
                                ? lignes[static_cast<size_t>(AIndex) + 1].Debut
                                : FRiche->GetTextLen();
        Remplacer(debut, fin - debut, String());
    }
    void Clear() override { FRiche->SetText(String()); }

protected:
    void SetUpdateState(bool AUpdating) override {
        // Tests for the widget first, so that a BeginUpdate does not create the editor just to
        // silence it.
        if (FRiche->WidgetAllocated()) FRiche->Editeur()->setUpdatesEnabled(!AUpdating);
    }

private:
    std::vector<TLigne> Lignes() const {
        return LignesFenetre(FRiche->Editeur()->document(), FRiche->WordWrap());
    }
    String Plage(int32_t ADebut, int32_t ALongueur) const {
        const String t = TexteFenetre(FRiche->Editeur()->document());
        return t.substr(static_cast<size_t>(ADebut), static_cast<size_t>(ALongueur));
    }
    void Remplacer(int32_t ADebut, int32_t ALongueur, const String& ATexte) {
        QTextCursor c(FRiche->Editeur()->document());
        // Selects the range, and insertText then replaces it; a length of zero is a plain
        // insertion. The edit reaches ChangementDocument through the document's signal, which
        // refreshes FText. MaxLength is not consulted on this path.
        c.setPosition(ADebut);
        c.setPosition(ADebut + ALongueur, QTextCursor::KeepAnchor);
        c.insertText(VersDocument(ATexte));
    }

    TCustomRichEdit* FRiche;
};

// --- TTextAttributes ------------------------------------------------------------------------

TTextAttributes::TTextAttributes(TCustomRichEdit* ARichEdit, TAttributeType AType)
    : FRichEdit(ARichEdit), FType(AType) {}

// The getters all end up here and ask afresh each time; nothing is cached. The selected attributes
// describe the start of the selection or the caret, the default ones the control's font.
CHARFORMAT2 TTextAttributes::Lire() const {
    CHARFORMAT2 f;
    FRichEdit->Perform(EM_GETCHARFORMAT, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT,
                       reinterpret_cast<LPARAM>(&f));
    return f;
}

// Only the properties named in dwMask are applied, so a setter fills in its own field and the
// others stay as they are in the text.
void TTextAttributes::Ecrire(const CHARFORMAT2& AFormat) {
    FRichEdit->Perform(EM_SETCHARFORMAT, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT,
                       reinterpret_cast<LPARAM>(&AFormat));
}

TColor TTextAttributes::Color() const {
    const CHARFORMAT2 f = Lire();
    // The automatic colour has no RGB value of its own, so it is reported as clWindowText.
    return (f.dwEffects & CFE_AUTOCOLOR) ? clWindowText : static_cast<TColor>(f.crTextColor);
}

void TTextAttributes::SetColor(TColor AValue) {
    CHARFORMAT2 f;
    f.dwMask = CFM_COLOR;
    if (AValue == clWindowText)
        f.dwEffects = CFE_AUTOCOLOR;
    else
        f.crTextColor = ColorToRGB(AValue);
    Ecrire(f);
}

String TTextAttributes::Name() const {
    const CHARFORMAT2 f = Lire();
    return String(f.szFaceName);
}

void TTextAttributes::SetName(const String& AValue) {
    CHARFORMAT2 f;
    f.dwMask = CFM_FACE;
    // Longer names are cut at 31 characters, which leaves the field its ending zero.
    const size_t n = std::min<size_t>(AValue.size(), 31);
    std::copy_n(AValue.data(), n, f.szFaceName);
    Ecrire(f);
}

int32_t TTextAttributes::Size() const {
    // yHeight is in twentieths of a point: 240 gives 12. The division drops half points, so 210
    // reads as 10.
    return Lire().yHeight / 20;
}

void TTextAttributes::SetSize(int32_t AValue) {
    CHARFORMAT2 f;
    f.dwMask = CFM_SIZE;
    f.yHeight = AValue * 20;
    Ecrire(f);
}

int32_t TTextAttributes::Height() const {
    // Points to pixels, 72 points to the inch: 12 points at 96 pixels per inch give 16. SetHeight
    // goes the other way, 16 pixels to 12 points, and since the size is stored in whole points
    // some heights do not come back exactly.
    return MulDiv(Size(), PixelsParPouce(), 72);
}

void TTextAttributes::SetHeight(int32_t AValue) {
    SetSize(MulDiv(AValue, 72, PixelsParPouce()));
}

TFontStyles TTextAttributes::Style() const {
    const CHARFORMAT2 f = Lire();
    TFontStyles s;
    if (f.dwEffects & CFE_BOLD) s.Inclure(fsBold);
    if (f.dwEffects & CFE_ITALIC) s.Inclure(fsItalic);
    if (f.dwEffects & CFE_UNDERLINE) s.Inclure(fsUnderline);
    if (f.dwEffects & CFE_STRIKEOUT) s.Inclure(fsStrikeOut);
    return s;
}

void TTextAttributes::SetStyle(TFontStyles AValue) {
    CHARFORMAT2 f;
    // All four styles are in the mask, so one that is missing from AValue is switched off rather
    // than left alone.
    f.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    if (AValue.Contient(fsBold)) f.dwEffects |= CFE_BOLD;
    if (AValue.Contient(fsItalic)) f.dwEffects |= CFE_ITALIC;
    if (AValue.Contient(fsUnderline)) f.dwEffects |= CFE_UNDERLINE;
    if (AValue.Contient(fsStrikeOut)) f.dwEffects |= CFE_STRIKEOUT;
    Ecrire(f);
}

void TTextAttributes::Assign(TPersistent* ASource) {
    if (auto* a = dynamic_cast<TTextAttributes*>(ASource)) {
        CHARFORMAT2 f = a->Lire();
        // The mask that was read also names the weight and the underline kind. It is narrowed
        // here, so an underlined target keeps the kind and colour it has and a plain one gets a
        // single line.
        f.dwMask =
            CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE;
        Ecrire(f);
        return;
    }
    if (auto* police = dynamic_cast<TFont*>(ASource)) {
        SetName(police->Name());
        SetSize(police->Size());
        SetStyle(police->Style());
        SetColor(police->Color());
        return;
    }
    TPersistent::Assign(ASource);
}

// --- TCustomRichEdit ------------------------------------------------------------------------

KT_DEFINIR_MESSAGES(
    TCustomRichEdit, KT_MESSAGE(CN_COMMAND, CNCommand), KT_MESSAGE(CN_NOTIFY, CNNotify),
    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged), KT_MESSAGE(CM_COLORCHANGED, CMColorChanged),
    KT_MESSAGE(CM_STYLECHANGED, CMStyleChanged), KT_MESSAGE(EM_GETSEL, EMGetSel),
    KT_MESSAGE(EM_SETSEL, EMSetSel), KT_MESSAGE(EM_EXGETSEL, EMExGetSel),
    KT_MESSAGE(EM_EXSETSEL, EMExSetSel), KT_MESSAGE(EM_REPLACESEL, EMReplaceSel),
    KT_MESSAGE(WM_GETDLGCODE, WMGetDlgCode), KT_MESSAGE(WM_GETTEXTLENGTH, WMGetTextLength),
    KT_MESSAGE(EM_GETTEXTLENGTHEX, EMGetTextLengthEx), KT_MESSAGE(EM_GETLINECOUNT, EMGetLineCount),
    KT_MESSAGE(EM_LINEFROMCHAR, EMLineFromChar), KT_MESSAGE(EM_EXLINEFROMCHAR, EMExLineFromChar),
    KT_MESSAGE(EM_LINEINDEX, EMLineIndex), KT_MESSAGE(EM_LINELENGTH, EMLineLength),
    KT_MESSAGE(EM_CHARFROMPOS, EMCharFromPos), KT_MESSAGE(EM_POSFROMCHAR, EMPosFromChar),
    KT_MESSAGE(EM_FINDWORDBREAK, EMFindWordBreak), KT_MESSAGE(EM_LINESCROLL, EMLineScroll),
    KT_MESSAGE(EM_SCROLLCARET, EMScrollCaret),
    KT_MESSAGE(EM_GETFIRSTVISIBLELINE, EMGetFirstVisibleLine),
    KT_MESSAGE(EM_GETMODIFY, EMGetModify), KT_MESSAGE(EM_SETMODIFY, EMSetModify),
    KT_MESSAGE(EM_SETREADONLY, EMSetReadOnly), KT_MESSAGE(EM_CANUNDO, EMCanUndo),
    KT_MESSAGE(EM_UNDO, WMUndo), KT_MESSAGE(WM_UNDO, WMUndo), KT_MESSAGE(WM_CUT, WMCut),
    KT_MESSAGE(WM_COPY, WMCopy), KT_MESSAGE(WM_PASTE, WMPaste), KT_MESSAGE(WM_CLEAR, WMClear),
    KT_MESSAGE(EM_LIMITTEXT, EMLimitText), KT_MESSAGE(EM_EXLIMITTEXT, EMLimitText),
    KT_MESSAGE(EM_GETEVENTMASK, EMGetEventMask), KT_MESSAGE(EM_SETEVENTMASK, EMSetEventMask),
    KT_MESSAGE(EM_GETOLEINTERFACE, EMGetOleInterface),
    KT_MESSAGE(EM_SETOLECALLBACK, EMSetOleCallback), KT_MESSAGE(EM_SETBKGNDCOLOR, EMSetBkgndColor),
    KT_MESSAGE(EM_SETCHARFORMAT, EMSetCharFormat), KT_MESSAGE(EM_GETCHARFORMAT, EMGetCharFormat),
    KT_MESSAGE(CM_BORDERCHANGED, CMBorderChanged), KT_MESSAGE(WM_PAINT, WMPaint),
    KT_MESSAGE(EM_SETMARGINS, EMSetMargins), KT_MESSAGE(EM_GETMARGINS, EMGetMargins),
    KT_MESSAGE(CM_HINTSHOW, CMHintShow))

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner)
    : TWinControl(AOwner), FLignes(std::make_unique<TLignesRichEdit>(this)),
      FSelAttributes(std::make_unique<TTextAttributes>(this, atSelected)),
      FDefAttributes(std::make_unique<TTextAttributes>(this, atDefaultText)),
      FPlages(std::make_unique<TPlages>()) {
    SetBounds(Left(), Top(), 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomRichEdit::~TCustomRichEdit() {
    // The cursors belong to the document the peer frees.
    FPlages->Liste.clear();
    FRappelOle = nullptr;
    if (FEditeur) FEditeur->Oublier();
}

// Widget() creates the editor at the first call, so this result can be used directly. FEditeur by
// itself may still be null, which is why the Appliquer methods test it.
QTextEdit* TCustomRichEdit::Editeur() {
    Widget();
    return FEditeur;
}

void TCustomRichEdit::CreerWidget() {
    FEditeur = new plateforme::TEditeurRicheQt(this);
    FEditeur->setFrameShape(QFrame::NoFrame);
    FEditeur->setUndoRedoEnabled(true);
    AdopterWidget(FEditeur);
    // Clicks on the text become our mouse messages (WM_RBUTTONUP, WM_CONTEXTMENU) as they do
    // on the window.
    AdopterWidgetInterieur(FEditeur->viewport());
    // The editor is the context object, so the connections end with it. The signal reports the
    // position, the characters removed and those added, and comes for format changes as well.
    QObject::connect(FEditeur->document(), &QTextDocument::contentsChange, FEditeur,
                     [this](int p, int r, int a) { ChangementDocument(p, r, a); });
    // Both signals are needed, as the caret can move with no selection and a selection can go
    // without the caret moving. When both come for one action, ChangementSelection drops the
    // repeat.
    QObject::connect(FEditeur, &QTextEdit::cursorPositionChanged, FEditeur,
                     [this] { ChangementSelection(); });
    QObject::connect(FEditeur, &QTextEdit::selectionChanged, FEditeur,
                     [this] { ChangementSelection(); });
    // After Qt's own handling of a range change, queued as Qt's is, which shows or hides the
    // bar and lays out.
    for (QScrollBar* barre : {FEditeur->verticalScrollBar(), FEditeur->horizontalScrollBar()})
        QObject::connect(
            barre, &QScrollBar::rangeChanged, FEditeur,
            [editeur = FEditeur] { editeur->PlacerBarres(); }, Qt::QueuedConnection);
}

void TCustomRichEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // The class library's own mask, set as its window is made.
    FMasqueEvenements = ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED | ENM_REQUESTRESIZE;
    if (!FText.empty()) {
        // While the counter is above zero, ChangementDocument keeps FText up to date but sends no
        // notification: loading the stored text into a new editor is no change for the program. A
        // counter, unlike a flag, allows nesting.
        ++FMiseAJourTexte;
        FEditeur->setPlainText(VersDocument(FText));
        --FMiseAJourTexte;
    }
    AppliquerMarges();
    FEditeur->setReadOnly(FReadOnly);
    SetWordWrap(FWordWrap);
    AppliquerBarres();
    AppliquerPolice();
    // Must follow AppliquerPolice: it copies the text and background colours that step has just
    // put in the palette.
    AppliquerSelectionMasquee();
    AppliquerEncart();
    // Comes last because loading the text marks the document as modified, and a new window must
    // start unmodified.
    FEditeur->document()->setModified(false);
}

// A new text makes a new root frame: the margins go on it again. The rich edit's format
// rectangle has no top or bottom margin to speak of: one pixel.
void TCustomRichEdit::AppliquerMarges() {
    // Until EM_SETMARGINS has been received the document keeps Qt's own margins.
    if (!FEditeur || !FMargesDonnees) return;
    QTextDocument* document = FEditeur->document();
    QTextFrame* racine = document->rootFrame();
    QTextFrameFormat f = racine->frameFormat();
    f.setLeftMargin(FMargeGauche);
    f.setRightMargin(FMargeDroite);
    f.setTopMargin(1);
    f.setBottomMargin(1);
    // Neither a change of the text nor an undo step; a new text has an empty history anyway.
    const bool modifie = document->isModified();
    // Switching undo off empties the history, so it is done only when there is no undo step to
    // lose. In that case the margin change leaves no step that a user could undo.
    const bool horsHistorique =
        document->isUndoRedoEnabled() && document->availableUndoSteps() == 0;
    if (horsHistorique) document->setUndoRedoEnabled(false);
    racine->setFrameFormat(f);
    if (horsHistorique) document->setUndoRedoEnabled(true);
    // Changing the frame's format marks the document as modified, so the former state is put back.
    document->setModified(modifie);
}

void TCustomRichEdit::EMSetMargins(TMessage& M) {
    // The low word of LParam is the left margin, the high word the right: 0x00050003 gives left 3
    // and right 5. A side whose flag is absent from WParam keeps its value.
    if (M.WParam & EC_LEFTMARGIN) FMargeGauche = static_cast<uint16_t>(M.LParam & 0xFFFF);
    if (M.WParam & EC_RIGHTMARGIN) FMargeDroite = static_cast<uint16_t>((M.LParam >> 16) & 0xFFFF);
    FMargesDonnees = true;
    Editeur();
    AppliquerMarges();
}

void TCustomRichEdit::EMGetMargins(TMessage& M) {
    M.Result = static_cast<LRESULT>(FMargeGauche) | (static_cast<LRESULT>(FMargeDroite) << 16);
}

void TCustomRichEdit::AppliquerEncart() {
    if (!FEditeur) return;
    // The inset of WM_NCCALCSIZE is outside the text and its scroll bars.
    const TRect e = Encart();
    FEditeur->Encart(e);
}

void TCustomRichEdit::CMBorderChanged(TMessage& AMessage) {
    // The inherited handling runs first, so the inset is read again after it.
    DispatchHerite(TCustomRichEdit::ClassInfo(), AMessage);
    AppliquerEncart();
}

// Finds out whether a derived control painted the text itself. The message is sent at once: if it
// gets as far as WMPaint, the flag turns true and Qt draws; if a handler keeps it without calling
// the inherited one, the flag stays false and Qt draws nothing.
bool TCustomRichEdit::PeindrePeer(TCanvas& ACanevas) {
    FPeintureNative = false;
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(&ACanevas), 0);
    return FPeintureNative;
}

void TCustomRichEdit::WMPaint(TMessage&) {
    // The Qt widget draws the text.
    FPeintureNative = true;
}

// Without a callback everything is accepted. With one, only S_OK lets the data in; any other
// answer, even another success code, refuses it. AReco tells the callback whether it is a paste or
// a drop.
bool TCustomRichEdit::DonneesAcceptees(uint32_t AReco) {
    if (!FRappelOle) return true;
    uint32_t format = CF_UNICODETEXT;
    return FRappelOle->QueryAcceptData(nullptr, &format, AReco, true, nullptr) == S_OK;
}

void TCustomRichEdit::AppliquerBarres() {
    if (!FEditeur) return;
    // Hiding applies to bars that have nothing to scroll: with FHideScrollBars they appear when
    // needed, without it they stay visible. A bar that FScrollBars does not ask for stays off in
    // both cases.
    const Qt::ScrollBarPolicy montree =
        FHideScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    FEditeur->setHorizontalScrollBarPolicy(
        FScrollBars == ssHorizontal || FScrollBars == ssBoth ? montree : Qt::ScrollBarAlwaysOff);
    FEditeur->setVerticalScrollBarPolicy(
        FScrollBars == ssVertical || FScrollBars == ssBoth ? montree : Qt::ScrollBarAlwaysOff);
}

void TCustomRichEdit::AppliquerPolice() {
    if (!FEditeur) return;
    QFont f;
    plateforme::PoliceQt(*Font(), f);
    // The font goes on the widget and on the document: the document's default font is the one text
    // without a format of its own uses, and EMLineScroll measures with it.
    FEditeur->setFont(f);
    FEditeur->document()->setDefaultFont(f);
    QPalette p = FEditeur->palette();
    p.setColor(QPalette::Text,
               QColor::fromRgba(plateforme::CouleurArgbSelonStyle(this, seFont, Font()->Color())));
    p.setColor(QPalette::Base,
               QColor::fromRgba(plateforme::CouleurArgbSelonStyle(this, seClient, Color())));
    FEditeur->setPalette(p);
}

void TCustomRichEdit::AppliquerSelectionMasquee() {
    if (!FEditeur) return;
    QPalette p = FEditeur->palette();
    // The selection is hidden by drawing it, when the editor lacks the focus, in the same colours
    // as ordinary text. The selection itself remains, so SelStart and SelText do not change.
    // Otherwise the focused colours are copied, which keeps it visible without the focus.
    if (FHideSelection) {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Text));
    } else {
        p.setColor(QPalette::Inactive, QPalette::Highlight,
                   p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
    }
    FEditeur->setPalette(p);
}

void TCustomRichEdit::CMFontChanged(TMessage& AMessage) {
    TWinControl::CMFontChanged(AMessage);
    AppliquerPolice();
    AppliquerSelectionMasquee();
}

void TCustomRichEdit::CMColorChanged(TMessage& AMessage) {
    TWinControl::CMColorChanged(AMessage);
    // The palette's text and background change here, so the hidden selection's colours, which are
    // copies of them, must be made again.
    AppliquerPolice();
    AppliquerSelectionMasquee();
}

void TCustomRichEdit::CMStyleChanged(TMessage&) {
    AppliquerPolice();
    AppliquerSelectionMasquee();
}

void TCustomRichEdit::ChangementDocument(int APosition, int ARetires, int AAjoutes) {
    if (ARetires == 0 && AAjoutes == 0) return;
    String t = AvecCrLf(TexteFenetre(FEditeur->document()));
    if (t == FText) return; // a format change
    FText = std::move(t);
    // The changed part grows by this change, the former one carried to today's positions.
    const int32_t n = LongueurFenetre();
    // Clamped because the reported counts can go past the window's length, for example by
    // including the separator that ends the document.
    const int32_t debut = std::clamp(APosition, 0, n);
    const int32_t fin = std::clamp(APosition + AAjoutes, debut, n);
    // A negative start means that nothing has been recorded yet.
    if (FModifiee.cpMin < 0) {
        FModifiee = {debut, fin};
    } else {
        // Moves a position from before the change to after it. With a recorded part 10..20 and a
        // change at 5 that removes 2 and adds 6, the ends go to 14 and 24; joined with the new
        // part 5..11 that gives 5..24. A position inside the removed text falls back to the
        // change's start.
        const auto porter = [&](int32_t AP) {
            if (AP <= APosition) return AP;
            if (AP >= APosition + ARetires) return AP + AAjoutes - ARetires;
            return APosition;
        };
        FModifiee = {std::clamp(std::min(porter(FModifiee.cpMin), debut), 0, n),
                     std::clamp(std::max(porter(FModifiee.cpMax), fin), 0, n)};
    }
    // During SetText the notifications are left to SetText, which sends them once at the end.
    if (FMiseAJourTexte > 0) return;
    Perform(CM_TEXTCHANGED, 0, 0);
    // The notification goes to the control itself, as a parent window would reflect it, and
    // CNCommand turns it into Change. A program that clears ENM_CHANGE gets CM_TEXTCHANGED but no
    // OnChange.
    if (FMasqueEvenements & ENM_CHANGE)
        Perform(CN_COMMAND, static_cast<WPARAM>(EN_CHANGE) << 16,
                reinterpret_cast<LPARAM>(Handle()));
}

void TCustomRichEdit::ChangementSelection() {
    const QTextCursor c = FEditeur->textCursor();
    const CHARRANGE r{c.selectionStart(), c.selectionEnd()};
    // Compares the ordered bounds, so swapping caret and anchor over the same range is not
    // reported.
    if (r.cpMin == FDerniereSelection.cpMin && r.cpMax == FDerniereSelection.cpMax) return;
    // Recorded before the mask is tested, so that switching ENM_SELCHANGE on later does not report
    // an old move.
    FDerniereSelection = r;
    if (!(FMasqueEvenements & ENM_SELCHANGE)) return;
    SELCHANGE s;
    s.nmhdr = {Handle(), 0, EN_SELCHANGE};
    s.chrg = r;
    // An empty selection gives SEL_EMPTY, one character SEL_TEXT, and two or more add
    // SEL_MULTICHAR.
    s.seltyp = r.cpMin == r.cpMax ? SEL_EMPTY
                                  : (r.cpMax - r.cpMin > 1 ? SEL_TEXT | SEL_MULTICHAR : SEL_TEXT);
    Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&s));
}

void TCustomRichEdit::CNCommand(TMessage& AMessage) {
    if ((AMessage.WParam >> 16) == EN_CHANGE) Change();
}

void TCustomRichEdit::CNNotify(TMessage& AMessage) {
    const auto* entete = reinterpret_cast<const NMHDR*>(AMessage.LParam);
    if (!entete) return;
    if (entete->code == EN_SELCHANGE) SelectionChange();
    if (entete->code == EN_LINK) {
        // ENLINK begins with the NMHDR, so the same pointer serves for both. Only button releases
        // count as clicks; other mouse messages about a link are ignored.
        const auto* lien = reinterpret_cast<const ENLINK*>(AMessage.LParam);
        if (lien->msg != WM_LBUTTONUP && lien->msg != WM_RBUTTONUP) return;
        const String t = TexteFenetre(Editeur()->document());
        // The range comes from the message, so it is cut to the text before substr uses it; a
        // start beyond the end gives an empty address.
        const int32_t a = std::clamp<int32_t>(lien->chrg.cpMin, 0, static_cast<int32_t>(t.size()));
        const int32_t b = std::clamp<int32_t>(lien->chrg.cpMax, a, static_cast<int32_t>(t.size()));
        DoLinkClick(t.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)),
                    lien->msg == WM_RBUTTONUP ? mbRight : mbLeft);
    }
}

void TCustomRichEdit::Change() {
    if (OnChange) OnChange(this);
}

void TCustomRichEdit::SelectionChange() {
    if (OnSelectionChange) OnSelectionChange(this);
}

void TCustomRichEdit::DoLinkClick(const String& AURLText, TMouseButton AButton) {
    if (OnLinkClick) OnLinkClick(this, AURLText, AButton);
}

CHARRANGE TCustomRichEdit::PlageLien(int32_t APosition) {
    const String t = TexteFenetre(Editeur()->document());
    const int32_t n = static_cast<int32_t>(t.size());
    if (APosition < 0 || APosition >= n) return {-1, -1};
    auto bord = [](Char c) {
        return QChar(c).isSpace() || c == u'\r' || c == u'<' || c == u'>' || c == u'"';
    };
    if (bord(t[static_cast<size_t>(APosition)])) return {-1, -1};
    int32_t a = APosition, b = APosition;
    while (a > 0 && !bord(t[static_cast<size_t>(a - 1)]))
        --a;
    while (b < n && !bord(t[static_cast<size_t>(b)]))
        ++b;
    if (!EstAdresse(t.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)))) return {-1, -1};
    return {a, b};
}

// With ShowURLHint, the address under the mouse is the hint; asked again at each move.
void TCustomRichEdit::CMHintShow(TMessage& AMessage) {
    DispatchHerite(TCustomRichEdit::ClassInfo(), AMessage);
    auto* infos = reinterpret_cast<THintInfo*>(AMessage.LParam);
    if (!infos || !ShowURLHint || !FEnableURLs) return;
    POINTL p{infos->CursorPos.X, infos->CursorPos.Y};
    // The mouse position is in client coordinates, which is what EM_CHARFROMPOS takes.
    const int32_t position =
        static_cast<int32_t>(Perform(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&p)));
    const CHARRANGE lien = PlageLien(position);
    if (lien.cpMin < 0) return;
    const String t = TexteFenetre(FEditeur->document());
    infos->HintStr =
        t.substr(static_cast<size_t>(lien.cpMin), static_cast<size_t>(lien.cpMax - lien.cpMin));
    // The hint holds for this one pixel only, so the next mouse move asks again and the hint can
    // follow from one address to another.
    infos->CursorRect = TRect{p.x, p.y, p.x + 1, p.y + 1};
}

bool TCustomRichEdit::CliqueLien(int32_t APosition, TMouseButton AButton) {
    const CHARRANGE plage = PlageLien(APosition);
    if (plage.cpMin < 0) return false;
    const int32_t a = plage.cpMin, b = plage.cpMax;
    // Either the program asked for link notifications in the event mask or EnableURLs is on; one
    // of them is enough.
    if (!(FMasqueEvenements & ENM_LINK) && !FEnableURLs) return false;
    ENLINK lien;
    lien.nmhdr = {Handle(), 0, EN_LINK};
    // The message number carries the button to CNNotify; the middle button travels as a left one.
    lien.msg = AButton == mbRight ? WM_RBUTTONUP : WM_LBUTTONUP;
    lien.chrg = {a, b};
    Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&lien));
    return true;
}

void TCustomRichEdit::SetText(const String& AValue) {
    QTextEdit* e = Editeur();
    // The ranges belong to the old text. They are dropped first, together with their drawing,
    // since their cursors would otherwise collapse somewhere in the new text.
    FPlages->Liste.clear();
    e->setExtraSelections({});
    const String avant = FText;
    ++FMiseAJourTexte;
    e->setPlainText(VersDocument(AValue));
    // Done while the counter is still raised, so that the margin change sends no notification
    // either.
    AppliquerMarges();
    --FMiseAJourTexte;
    // Read back from the document rather than copied from AValue, so that FText holds CR LF
    // whatever breaks the caller used.
    FText = AvecCrLf(TexteFenetre(e->document()));
    // One notification for the whole replacement, and none when the text is the same as before.
    if (FText != avant) {
        Perform(CM_TEXTCHANGED, 0, 0);
        if (FMasqueEvenements & ENM_CHANGE)
            Perform(CN_COMMAND, static_cast<WPARAM>(EN_CHANGE) << 16,
                    reinterpret_cast<LPARAM>(Handle()));
    }
}

// Counts each break as one character, as the positions do: "a", break, "b" is 3, while FText holds
// 4. Use this one for comparing with positions or MaxLength.
int32_t TCustomRichEdit::GetTextLen() {
    GETTEXTLENGTHEX g{GTL_DEFAULT, 1200};
    return static_cast<int32_t>(Perform(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&g), 0));
}

void TCustomRichEdit::Clear() {
    SetText(String());
}

int32_t TCustomRichEdit::SelStart() {
    CHARRANGE r;
    Perform(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return r.cpMin;
}

void TCustomRichEdit::SetSelStart(int32_t AValue) {
    CHARRANGE r{AValue, AValue};
    Perform(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

int32_t TCustomRichEdit::SelLength() {
    CHARRANGE r;
    Perform(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return r.cpMax - r.cpMin;
}

void TCustomRichEdit::SetSelLength(int32_t AValue) {
    CHARRANGE r;
    Perform(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    // The start stays and only the end moves: a caret at 5 with a length of 3 selects 5..8.
    r.cpMax = r.cpMin + AValue;
    Perform(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

// The breaks come back as CR LF, so the string can be longer than SelLength, which counts one per
// break.
String TCustomRichEdit::SelText() {
    const QTextCursor c = Editeur()->textCursor();
    const String t = TexteFenetre(FEditeur->document());
    return AvecCrLf(t.substr(static_cast<size_t>(c.selectionStart()),
                             static_cast<size_t>(c.selectionEnd() - c.selectionStart())));
}

void TCustomRichEdit::SetSelText(const String& AValue) {
    RemplacerSelection(AValue, true);
}

void TCustomRichEdit::RemplacerSelection(const String& ATexte, bool) {
    // textCursor() hands out a copy. The insertion goes into the document, but the copy must be
    // set back for the visible caret to stand after the new text.
    QTextCursor c = Editeur()->textCursor();
    c.insertText(VersDocument(ATexte));
    FEditeur->setTextCursor(c);
}

void TCustomRichEdit::SelectAll() {
    Perform(EM_SETSEL, 0, -1);
}

void TCustomRichEdit::ClearSelection() {
    Perform(WM_CLEAR, 0, 0);
}

TPoint TCustomRichEdit::CaretPos() {
    const int32_t p = Editeur()->textCursor().position();
    const int32_t ligne = static_cast<int32_t>(Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(p), 0));
    const int32_t debut =
        static_cast<int32_t>(Perform(EM_LINEINDEX, static_cast<WPARAM>(ligne), 0));
    return {p - debut, ligne};
}

void TCustomRichEdit::SetCaretPos(const TPoint& AValue) {
    const LRESULT debut = Perform(EM_LINEINDEX, static_cast<WPARAM>(AValue.Y), 0);
    // A line past the last one answers -1, and the caret then stays where it is.
    if (debut < 0) return;
    SetSelStart(static_cast<int32_t>(debut) + AValue.X);
}

bool TCustomRichEdit::Modified() {
    return Perform(EM_GETMODIFY, 0, 0) != 0;
}

void TCustomRichEdit::SetModified(bool AValue) {
    Perform(EM_SETMODIFY, AValue ? 1 : 0, 0);
}

bool TCustomRichEdit::CanUndo() {
    return Perform(EM_CANUNDO, 0, 0) != 0;
}

void TCustomRichEdit::Undo() {
    Perform(WM_UNDO, 0, 0);
}

void TCustomRichEdit::CutToClipboard() {
    Perform(WM_CUT, 0, 0);
}

void TCustomRichEdit::CopyToClipboard() {
    Perform(WM_COPY, 0, 0);
}

void TCustomRichEdit::PasteFromClipboard() {
    Perform(WM_PASTE, 0, 0);
}

void TCustomRichEdit::SetMaxLength(int32_t AValue) {
    // A negative limit becomes zero, which means none. The limit concerns later typing and
    // pasting; text already there is not cut.
    FMaxLength = std::max(AValue, 0);
}

void TCustomRichEdit::SetReadOnly(bool AValue) {
    // Remembered as well as applied, because CreateWnd reads it again for a new editor.
    FReadOnly = AValue;
    if (FEditeur) FEditeur->setReadOnly(AValue);
}

void TCustomRichEdit::SetWantTabs(bool AValue) {
    FWantTabs = AValue;
}

void TCustomRichEdit::SetWordWrap(bool AValue) {
    FWordWrap = AValue;
    if (FEditeur) FEditeur->setLineWrapMode(AValue ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TCustomRichEdit::SetScrollBars(TScrollStyle AValue) {
    FScrollBars = AValue;
    AppliquerBarres();
}

void TCustomRichEdit::SetHideScrollBars(bool AValue) {
    FHideScrollBars = AValue;
    AppliquerBarres();
}

void TCustomRichEdit::SetHideSelection(bool AValue) {
    FHideSelection = AValue;
    AppliquerSelectionMasquee();
}

uint32_t TCustomRichEdit::CouleurSoulignement(uint8_t AIndex) {
    // Zero stands for no colour of its own, and a number beyond the table gives it too; the
    // underline is then drawn without a set colour.
    return AIndex < std::size(kCouleursSoulignement) ? kCouleursSoulignement[AIndex] : 0;
}

// Reports what the editor is showing rather than FPlages. The kind comes from the user property,
// the style is Qt's, and a colour of 0 means none was set. Without an editor the list is empty,
// and asking does not create one.
std::vector<TCustomRichEdit::TSoulignement> TCustomRichEdit::Soulignements() {
    std::vector<TSoulignement> r;
    if (!FEditeur) return r;
    for (const QTextEdit::ExtraSelection& s : FEditeur->extraSelections()) {
        if (s.cursor.selectionStart() == s.cursor.selectionEnd()) continue;
        r.push_back({s.cursor.selectionStart(), s.cursor.selectionEnd(),
                     static_cast<uint8_t>(s.format.intProperty(QTextFormat::UserProperty)),
                     static_cast<int32_t>(s.format.underlineStyle()),
                     s.format.hasProperty(QTextFormat::TextUnderlineColor)
                         ? static_cast<uint32_t>(s.format.underlineColor().rgba())
                         : 0});
    }
    std::sort(r.begin(), r.end(),
              [](const TSoulignement& a, const TSoulignement& b) { return a.Debut < b.Debut; });
    return r;
}

// Qt replaces the extra selections as a whole, so the whole list is built again after each change
// of the ranges. Typing needs no rebuild, since the cursors move with the text.
void TCustomRichEdit::ReconstruireSoulignements() {
    QList<QTextEdit::ExtraSelection> selections;
    for (const TPlages::TPlage& p : FPlages->Liste) {
        if (p.Type == CFU_UNDERLINENONE) continue;
        QTextEdit::ExtraSelection s;
        s.cursor = p.Curseur;
        s.format.setProperty(QTextFormat::UserProperty, p.Type);
        s.format.setUnderlineStyle(StyleQt(p.Type));
        if (const uint32_t c = CouleurSoulignement(p.Couleur))
            s.format.setUnderlineColor(QColor::fromRgba(c));
        selections.push_back(s);
    }
    FEditeur->setExtraSelections(selections);
}

namespace {

// The messages the rich edit's window owns, answered or not.
bool MessageDeLaFenetre(uint32_t AMessage) {
    // The last range relies on cut, copy, paste, clear and undo having consecutive message
    // numbers.
    return (AMessage >= EM_GETSEL && AMessage <= EM_CHARFROMPOS) ||
           (AMessage >= WM_USER && AMessage <= WM_USER + 0xFF) ||
           (AMessage >= WM_CUT && AMessage <= WM_UNDO) || AMessage == WM_GETTEXTLENGTH ||
           AMessage == WM_GETDLGCODE;
}

// WParam as a signed number: -1 asks for the caret's line or selection.
int32_t EnEntier(WPARAM AValeur) {
    return static_cast<int32_t>(static_cast<intptr_t>(AValeur));
}

// EM_FINDWORDBREAK's answer for the character at P of T.
LRESULT RuptureMot(const String& T, int32_t P, WPARAM ACode) {
    // A position at the end of the text reads as a zero character, which is neither a delimiter
    // nor a blank.
    const Char c = P < static_cast<int32_t>(T.size()) ? T[static_cast<size_t>(P)] : u'\0';
    switch (ACode) {
    case WB_ISDELIMITER:
        // Blanks and breaks are the first two classes of TClasseCar, so this comparison covers
        // both; a class inserted before them would change the answer.
        return c != u'\0' && Classe(c) <= ccSaut;
    case WB_CLASSIFY:
        return c == u'\0'                   ? 0
               : Classe(c) == ccBlanc       ? WBF_ISWHITE
               : Classe(c) == ccSaut        ? WBF_BREAKLINE | WBF_ISWHITE
               : Classe(c) == ccPonctuation ? 1
                                            : 0;
    case WB_LEFT:
    case WB_MOVEWORDLEFT:
    case WB_LEFTBREAK:
        return MotGauche(T, P);
    // The codes not named above all move to the right.
    default:
        return MotDroite(T, P);
    }
}

} // namespace

void TCustomRichEdit::WndProc(TMessage& AMessage) {
    // The window's own messages, even those it leaves unanswered, make the editor first:
    // making it sets the event mask the handlers read.
    if (MessageDeLaFenetre(AMessage.Msg)) Editeur();
    TWinControl::WndProc(AMessage);
}

// The document counts a closing separator that is not part of the text: an empty document has a
// count of 1 and a length of 0.
int32_t TCustomRichEdit::LongueurFenetre() {
    return static_cast<int32_t>(Editeur()->document()->characterCount() - 1);
}

// The caret ends at APosition, so a smaller second value gives a selection made backwards. Both
// are clamped because Qt refuses a position outside the document and would leave the cursor where
// it was.
void TCustomRichEdit::ChoisirFenetre(int32_t AAncre, int32_t APosition) {
    const int32_t n = LongueurFenetre();
    QTextCursor c(Editeur()->document());
    c.setPosition(std::clamp(AAncre, 0, n));
    c.setPosition(std::clamp(APosition, 0, n), QTextCursor::KeepAnchor);
    FEditeur->setTextCursor(c);
}

// --- selection messages ---

void TCustomRichEdit::EMGetSel(TMessage& M) {
    const QTextCursor c = Editeur()->textCursor();
    if (M.WParam)
        *reinterpret_cast<uint32_t*>(M.WParam) = static_cast<uint32_t>(c.selectionStart());
    if (M.LParam) *reinterpret_cast<uint32_t*>(M.LParam) = static_cast<uint32_t>(c.selectionEnd());
    // The packed answer has the start in the low word and the end in the high one: 3..10 gives
    // 0x000A0003. Positions above 65535 do not fit there, while the two pointers receive them
    // whole.
    M.Result = static_cast<LRESULT>((static_cast<uint32_t>(c.selectionEnd()) << 16) |
                                    (static_cast<uint32_t>(c.selectionStart()) & 0xFFFF));
}

void TCustomRichEdit::EMSetSel(TMessage& M) {
    const int32_t debut = EnEntier(M.WParam);
    const int32_t fin = static_cast<int32_t>(M.LParam);
    // A start of -1 only drops the selection; an end of -1 stands for the end of the text, so 0
    // and -1 select everything, as SelectAll does.
    if (debut != -1) {
        ChoisirFenetre(debut, fin == -1 ? LongueurFenetre() : fin);
        return;
    }
    // No selection; the caret stays where it is.
    QTextCursor c = Editeur()->textCursor();
    c.clearSelection();
    FEditeur->setTextCursor(c);
}

void TCustomRichEdit::EMExGetSel(TMessage& M) {
    auto* r = reinterpret_cast<CHARRANGE*>(M.LParam);
    if (!r) return;
    const QTextCursor c = Editeur()->textCursor();
    r->cpMin = c.selectionStart();
    r->cpMax = c.selectionEnd();
}

void TCustomRichEdit::EMExSetSel(TMessage& M) {
    const auto* r = reinterpret_cast<const CHARRANGE*>(M.LParam);
    if (!r) return;
    const int32_t caret = Editeur()->textCursor().position();
    // Three cases: 0 and -1 take the whole text, a negative start collapses the selection at the
    // caret, and otherwise a negative end stands for the end of the text. The answer is the end
    // really selected, after clamping.
    if (r->cpMin == 0 && r->cpMax == -1)
        ChoisirFenetre(0, LongueurFenetre());
    else if (r->cpMin < 0)
        ChoisirFenetre(caret, caret);
    else
        ChoisirFenetre(r->cpMin, r->cpMax < 0 ? LongueurFenetre() : r->cpMax);
    M.Result = FEditeur->textCursor().selectionEnd();
}

void TCustomRichEdit::EMReplaceSel(TMessage& M) {
    if (M.LParam)
        RemplacerSelection(String(reinterpret_cast<const Char*>(M.LParam)), M.WParam != 0);
}

// --- lengths, lines and positions ---

void TCustomRichEdit::WMGetDlgCode(TMessage& M) {
    // A multi-line edit's keys, less Tab without WantTabs and Enter without WantReturns.
    M.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | (FWantTabs ? DLGC_WANTTAB : 0) |
               (FWantReturns ? DLGC_WANTALLKEYS : 0);
}

void TCustomRichEdit::WMGetTextLength(TMessage& M) {
    // Measures FText, where a break counts two, and so differs from EM_GETTEXTLENGTHEX without
    // GTL_USECRLF.
    M.Result = static_cast<LRESULT>(FText.size());
}

void TCustomRichEdit::EMGetTextLengthEx(TMessage& M) {
    const auto* g = reinterpret_cast<const GETTEXTLENGTHEX*>(M.WParam);
    if (!g) {
        M.Result = E_INVALIDARG_RICHE;
        return;
    }
    int32_t n = LongueurFenetre();
    // One more character for each break, and there is one fewer break than paragraphs: three
    // paragraphs of 2 characters have a length of 8, or 10 with CR LF.
    if (g->flags & GTL_USECRLF) n += static_cast<int32_t>(FEditeur->document()->blockCount() - 1);
    M.Result = n;
}

void TCustomRichEdit::EMGetLineCount(TMessage& M) {
    M.Result = static_cast<LRESULT>(LignesFenetre(Editeur()->document(), FWordWrap).size());
}

void TCustomRichEdit::EMLineFromChar(TMessage& M) {
    const auto lignes = LignesFenetre(Editeur()->document(), FWordWrap);
    int32_t p = EnEntier(M.WParam);
    // A negative position asks for the line where the selection starts. One past the end is cut to
    // the length below and gives the last line.
    if (p < 0) p = FEditeur->textCursor().selectionStart();
    M.Result = LigneDe(lignes, std::min(p, LongueurFenetre()));
}

void TCustomRichEdit::EMExLineFromChar(TMessage& M) {
    const auto lignes = LignesFenetre(Editeur()->document(), FWordWrap);
    M.Result = LigneDe(lignes, std::clamp(static_cast<int32_t>(M.LParam), 0, LongueurFenetre()));
}

void TCustomRichEdit::EMLineIndex(TMessage& M) {
    const auto lignes = LignesFenetre(Editeur()->document(), FWordWrap);
    int32_t l = EnEntier(M.WParam);
    // A negative number asks for the line of the caret, which need not be the selection's start. A
    // line that does not exist answers -1, and SetCaretPos relies on that.
    if (l < 0) l = LigneDe(lignes, FEditeur->textCursor().position());
    M.Result = l < static_cast<int32_t>(lignes.size()) ? lignes[static_cast<size_t>(l)].Debut : -1;
}

void TCustomRichEdit::EMLineLength(TMessage& M) {
    const auto lignes = LignesFenetre(Editeur()->document(), FWordWrap);
    // The parameter is a character position, not a line number; the answer is the length of the
    // line that holds it, without its break.
    int32_t p = EnEntier(M.WParam);
    if (p < 0) p = FEditeur->textCursor().selectionStart();
    M.Result =
        lignes[static_cast<size_t>(LigneDe(lignes, std::min(p, LongueurFenetre())))].Longueur;
}

void TCustomRichEdit::EMCharFromPos(TMessage& M) {
    const auto* pt = reinterpret_cast<const POINTL*>(M.LParam);
    if (!pt) return;
    QTextEdit* e = Editeur();
    // Client coordinates: the widget's less the non-client inset.
    const TRect encart = Encart();
    // Two steps: adding the inset turns client coordinates into the widget's, and mapFrom turns
    // those into the viewport's. With an inset of 2, client (0, 0) is widget (2, 2). A point
    // beside the text gives the nearest position.
    const QPoint v = e->viewport()->mapFrom(e, QPoint(pt->x + encart.Left, pt->y + encart.Top));
    M.Result = e->cursorForPosition(v).position();
}

void TCustomRichEdit::EMPosFromChar(TMessage& M) {
    auto* pt = reinterpret_cast<POINTL*>(M.WParam);
    if (!pt) return;
    const int32_t p = static_cast<int32_t>(M.LParam);
    // The position just after the last character is valid, since the caret can stand there. Any
    // other outside the text answers (0, 0).
    if (p < 0 || p > LongueurFenetre()) {
        *pt = {};
        return;
    }
    QTextEdit* e = Editeur();
    QTextCursor c(e->document());
    c.setPosition(p);
    // The reverse path of EMCharFromPos: viewport to widget, then less the inset. A character
    // scrolled out of view gives coordinates outside the client area.
    const QPoint h = e->viewport()->mapTo(e, e->cursorRect(c).topLeft());
    const TRect encart = Encart();
    *pt = {h.x() - encart.Left, h.y() - encart.Top};
}

void TCustomRichEdit::EMFindWordBreak(TMessage& M) {
    const String t = TexteFenetre(Editeur()->document());
    const int32_t p = std::clamp(static_cast<int32_t>(M.LParam), 0, static_cast<int32_t>(t.size()));
    M.Result = RuptureMot(t, p, M.WParam);
}

// --- scrolling ---

void TCustomRichEdit::EMLineScroll(TMessage& M) {
    QTextEdit* e = Editeur();
    const QFontMetrics fm(e->document()->defaultFont());
    const int32_t colonnes = EnEntier(M.WParam);
    const int32_t lignes = static_cast<int32_t>(M.LParam);
    // A column is worth the font's average character width and a line its line spacing, so text in
    // another size scrolls by an approximate amount. The bars keep the value within their own
    // range.
    e->horizontalScrollBar()->setValue(e->horizontalScrollBar()->value() +
                                       colonnes * fm.averageCharWidth());
    e->verticalScrollBar()->setValue(e->verticalScrollBar()->value() + lignes * fm.lineSpacing());
    M.Result = 1;
}

void TCustomRichEdit::EMScrollCaret(TMessage&) {
    Editeur()->ensureCursorVisible();
}

void TCustomRichEdit::EMGetFirstVisibleLine(TMessage& M) {
    QTextEdit* e = Editeur();
    // The first visible line is the one holding the character at the viewport's top left corner.
    M.Result =
        LigneDe(LignesFenetre(e->document(), FWordWrap), e->cursorForPosition({0, 0}).position());
}

// --- editing ---

void TCustomRichEdit::EMGetModify(TMessage& M) {
    M.Result = Editeur()->document()->isModified() ? 1 : 0;
}

void TCustomRichEdit::EMSetModify(TMessage& M) {
    Editeur()->document()->setModified(M.WParam != 0);
}

void TCustomRichEdit::EMSetReadOnly(TMessage& M) {
    SetReadOnly(M.WParam != 0);
    M.Result = 1;
}

void TCustomRichEdit::EMCanUndo(TMessage& M) {
    M.Result = Editeur()->document()->isUndoAvailable() ? 1 : 0;
}

// EM_UNDO and WM_UNDO: whether there was a step to undo.
void TCustomRichEdit::WMUndo(TMessage& M) {
    QTextEdit* e = Editeur();
    // Read before undoing, because the undo may use up the last step and the answer would then be
    // no.
    M.Result = e->document()->isUndoAvailable() ? 1 : 0;
    e->undo();
}

void TCustomRichEdit::WMCut(TMessage&) {
    if (!FReadOnly) Editeur()->cut();
}

void TCustomRichEdit::WMCopy(TMessage&) {
    Editeur()->copy();
}

void TCustomRichEdit::WMPaste(TMessage&) {
    if (FReadOnly) return;
    auto* editeur = static_cast<plateforme::TEditeurRicheQt*>(Editeur());
    // Tells insertFromMimeData that this paste has already been through the control, so that it
    // inserts. paste() works at once, so the flag covers exactly this insertion.
    editeur->CollageEnCours = true;
    editeur->paste();
    editeur->CollageEnCours = false;
}

void TCustomRichEdit::WMClear(TMessage&) {
    // The cursor is a copy, but removing its selection edits the document, and the editor's own
    // cursor follows the edit.
    if (!FReadOnly) Editeur()->textCursor().removeSelectedText();
}

// EM_LIMITTEXT gives the limit in WParam, EM_EXLIMITTEXT in LParam.
void TCustomRichEdit::EMLimitText(TMessage& M) {
    SetMaxLength(M.Msg == EM_LIMITTEXT ? EnEntier(M.WParam) : static_cast<int32_t>(M.LParam));
}

// --- notifications, OLE and formats ---

void TCustomRichEdit::EMGetEventMask(TMessage& M) {
    M.Result = FMasqueEvenements;
}

void TCustomRichEdit::EMSetEventMask(TMessage& M) {
    // The former mask is the answer, so a caller can change it for a while and put it back.
    M.Result = FMasqueEvenements;
    FMasqueEvenements = static_cast<uint32_t>(M.LParam);
}

void TCustomRichEdit::EMGetOleInterface(TMessage& M) {
    // No OLE: no interface, and the answer says so.
    if (M.LParam) *reinterpret_cast<void**>(M.LParam) = nullptr;
    M.Result = 0;
}

// The callback is held (null unregisters it); its QueryAcceptData is asked before a paste or a
// drop.
void TCustomRichEdit::EMSetOleCallback(TMessage& M) {
    FRappelOle = Ref<IRichEditOleCallback>(reinterpret_cast<IRichEditOleCallback*>(M.LParam));
    M.Result = 1;
}

void TCustomRichEdit::EMSetBkgndColor(TMessage& M) {
    // A non-zero WParam asks for the system's window colour, and LParam is then ignored.
    SetColor(M.WParam ? clWindow : static_cast<TColor>(M.LParam));
}

void TCustomRichEdit::EMSetCharFormat(TMessage& M) {
    M.Result = AppliquerFormat(M.WParam, reinterpret_cast<const CHARFORMAT2*>(M.LParam)) ? 1 : 0;
}

void TCustomRichEdit::EMGetCharFormat(TMessage& M) {
    LireFormat(M.WParam, reinterpret_cast<CHARFORMAT2*>(M.LParam));
}

namespace {

uint32_t VersColorRef(const QColor& AColor) {
    // A COLORREF has red in the low byte, the reverse of Qt's rgba(): red 255, green 128, blue 0
    // gives 0x000080FF.
    return static_cast<uint32_t>(AColor.red() | (AColor.green() << 8) | (AColor.blue() << 16));
}

// The default format: the control's own font carries it.
void AppliquerAPolice(TFont* APolice, uint32_t AMasque, const CHARFORMAT2& AFormat) {
    if (AMasque & CFM_FACE) APolice->SetName(String(AFormat.szFaceName));
    if (AMasque & CFM_SIZE) APolice->SetSize(AFormat.yHeight / 20);
    if (AMasque & CFM_COLOR)
        APolice->SetColor((AFormat.dwEffects & CFE_AUTOCOLOR)
                              ? clWindowText
                              : static_cast<TColor>(AFormat.crTextColor));
    TFontStyles s = APolice->Style();
    // Each effect has the same bit in the mask and in the effects, so one constant serves for both
    // tests. An effect outside the mask leaves the style alone; one inside it is switched on or
    // off.
    const auto effet = [&](uint32_t AEffet, TFontStyle AStyle) {
        if (!(AMasque & AEffet)) return;
        if (AFormat.dwEffects & AEffet)
            s.Inclure(AStyle);
        else
            s.Exclure(AStyle);
    };
    effet(CFM_BOLD, fsBold);
    effet(CFM_ITALIC, fsItalic);
    effet(CFM_UNDERLINE, fsUnderline);
    effet(CFM_STRIKEOUT, fsStrikeOut);
    APolice->SetStyle(s);
}

// The range a scope covers: the whole text, the caret's word or the selection.
std::pair<int32_t, int32_t> EtendueFormat(QTextEdit* AEditeur, WPARAM AEtendue) {
    QTextDocument* doc = AEditeur->document();
    if (AEtendue & SCF_ALL) return {0, static_cast<int32_t>(doc->characterCount() - 1)};
    const QTextCursor c = AEditeur->textCursor();
    // The word counts only when nothing is selected; otherwise the selection wins. The word takes
    // its following blanks along: in "foo bar" a caret at 1 gives 0..4.
    if ((AEtendue & SCF_WORD) && !c.hasSelection()) {
        const String t = TexteFenetre(doc);
        return {MotGauche(t, c.position()), MotDroite(t, c.position())};
    }
    return {c.selectionStart(), c.selectionEnd()};
}

// What the document holds: weight, slant, strike-out, colours, face and size.
QTextCharFormat FormatDocument(uint32_t AMasque, const CHARFORMAT2& AFormat) {
    // Only properties named by the mask are set, and merging leaves the text's others as they
    // were.
    QTextCharFormat cf;
    if (AMasque & CFM_BOLD)
        cf.setFontWeight((AFormat.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (AMasque & CFM_WEIGHT)
        cf.setFontWeight(AFormat.wWeight ? AFormat.wWeight * 1000 / 1000 : 400);
    if (AMasque & CFM_ITALIC) cf.setFontItalic(AFormat.dwEffects & CFE_ITALIC);
    if (AMasque & CFM_STRIKEOUT) cf.setFontStrikeOut(AFormat.dwEffects & CFE_STRIKEOUT);
    if (AMasque & CFM_COLOR) {
        if (AFormat.dwEffects & CFE_AUTOCOLOR)
            cf.clearForeground();
        else
            cf.setForeground(QCouleur(static_cast<TColor>(AFormat.crTextColor)));
    }
    if (AMasque & CFM_BACKCOLOR) {
        if (AFormat.dwEffects & CFE_AUTOBACKCOLOR)
            cf.clearBackground();
        else
            cf.setBackground(QCouleur(static_cast<TColor>(AFormat.crBackColor)));
    }
    if (AMasque & CFM_FACE) cf.setFontFamilies({VersQString(String(AFormat.szFaceName))});
    // Divided as a real number, so half points survive: 210 gives 10.5, where the font path above
    // gives 10.
    if (AMasque & CFM_SIZE) cf.setFontPointSize(AFormat.yHeight / 20.0);
    return cf;
}

void FusionnerFormat(QTextEdit* AEditeur, const QTextCharFormat& AFormat, int32_t ADebut,
                     int32_t AFin) {
    // An empty range has no text to change. The format joins the one at the caret, so the next
    // characters typed take it.
    if (ADebut == AFin) {
        AEditeur->mergeCurrentCharFormat(AFormat);
        return;
    }
    // A separate cursor does the work, so the user's selection and caret stay in place.
    QTextCursor c(AEditeur->document());
    c.setPosition(ADebut);
    c.setPosition(AFin, QTextCursor::KeepAnchor);
    c.mergeCharFormat(AFormat);
}

// An underline: its kind and its colour number.
using TEtatSoulignement = std::pair<uint8_t, uint8_t>;

// The underline a format gives; the older form has the colour in the kind's high nibble.
TEtatSoulignement SoulignementDonne(const CHARFORMAT2& AFormat, bool AEtendu) {
    // The shorter structure has no underline fields, so it can only mean a plain single line with
    // no colour number.
    uint8_t type = AEtendu ? AFormat.bUnderlineType : CFU_UNDERLINE;
    uint8_t couleur = AEtendu ? AFormat.bUnderlineColor : 0;
    // A kind of 0x23 with no colour number is read as colour 2 and kind 3. A colour given in its
    // own field leaves the kind untouched.
    if (couleur == 0 && type >= 0x10) {
        couleur = type >> 4;
        type &= 0x0F;
    }
    return {type, couleur};
}

// A character's underline once the format is applied to it.
TEtatSoulignement NouveauSoulignement(TEtatSoulignement AAvant, TEtatSoulignement ADonne,
                                      uint32_t AMasque, uint32_t AEffets) {
    const bool effetDonne = AMasque & CFM_UNDERLINE;
    const bool effetMis = AEffets & CFE_UNDERLINE;
    // Only the on/off effect was given. Switching on keeps the kind and colour a character already
    // has, or starts a single line; switching off clears both.
    if (!(AMasque & CFM_UNDERLINETYPE))
        return effetMis
                   ? TEtatSoulignement{AAvant.first ? AAvant.first : CFU_UNDERLINE, AAvant.second}
                   : TEtatSoulignement{0, 0};
    // Both were given and the effect is off: off wins over any kind.
    if (effetDonne && !effetMis) return {0, 0};
    // The effect is on but the kind says none: a single line is used, with the colour that was
    // given.
    if (effetDonne && effetMis && ADonne.first == 0) return {CFU_UNDERLINE, ADonne.second};
    return ADonne;
}

} // namespace

bool TCustomRichEdit::AppliquerFormat(WPARAM AEtendue, const CHARFORMAT2* AFormat) {
    if (!AFormat ||
        (AFormat->cbSize != sizeof(CHARFORMAT2) && AFormat->cbSize != TAILLE_CHARFORMAT))
        return false;
    const bool etendu = AFormat->cbSize == sizeof(CHARFORMAT2);
    // Weight, underline kind and background colour lie beyond the shorter structure's end, so
    // their bits are dropped and those fields are not read.
    const uint32_t masque =
        AFormat->dwMask & (etendu ? ~0u : ~(CFM_WEIGHT | CFM_UNDERLINETYPE | CFM_BACKCOLOR));
    QTextEdit* e = Editeur();
    // SCF_DEFAULT is zero, so the scope is compared whole; a bit test would never find it.
    if (AEtendue == SCF_DEFAULT) {
        AppliquerAPolice(Font(), masque, *AFormat);
        return true;
    }
    const auto [a, b] = EtendueFormat(e, AEtendue);
    QTextCharFormat cf = FormatDocument(masque, *AFormat);
    if (!cf.properties().isEmpty()) {
        if (masque & CFM_COLOR && (AFormat->dwEffects & CFE_AUTOCOLOR))
            cf.setForeground(QCouleur(Font()->Color()));
        FusionnerFormat(e, cf, a, b);
    }
    // The underlines: extra selections, outside the document and its undo history.
    if ((masque & (CFM_UNDERLINE | CFM_UNDERLINETYPE)) && a < b)
        AppliquerSoulignements(masque, *AFormat, SoulignementDonne(*AFormat, etendu), a, b);
    return true;
}

void TCustomRichEdit::AppliquerSoulignements(uint32_t AMasque, const CHARFORMAT2& AFormat,
                                             std::pair<uint8_t, uint8_t> ADonne, int32_t ADebut,
                                             int32_t AFin) {
    QTextDocument* doc = FEditeur->document();
    // One state per character from ADebut to AFin, AFin excluded. Working character by character
    // lets a format that gives only part of an underline combine with whatever each character had.
    std::vector<TEtatSoulignement> etats(static_cast<size_t>(AFin - ADebut), {0, 0});
    std::vector<TPlages::TPlage> gardees;
    const auto plage = [doc](int32_t ADepuis, int32_t AJusque, TEtatSoulignement AEtat) {
        TPlages::TPlage p;
        p.Curseur = QTextCursor(doc);
        p.Curseur.setPosition(ADepuis);
        p.Curseur.setPosition(AJusque, QTextCursor::KeepAnchor);
        p.Type = AEtat.first;
        p.Couleur = AEtat.second;
        return p;
    };
    // The ranges outside are kept, those across the bounds cut, the states inside read.
    for (const TPlages::TPlage& p : FPlages->Liste) {
        const int32_t s = p.Curseur.selectionStart(), f = p.Curseur.selectionEnd();
        if (s >= f) continue;
        if (f <= ADebut || s >= AFin) {
            gardees.push_back(p);
            continue;
        }
        // With a range 0..10 and a format on 4..6, characters 4 and 5 get their state here, while
        // 0..4 and 6..10 go back into the list unchanged just below.
        for (int32_t i = std::max(s, ADebut); i < std::min(f, AFin); ++i)
            etats[static_cast<size_t>(i - ADebut)] = {p.Type, p.Couleur};
        if (s < ADebut) gardees.push_back(plage(s, ADebut, {p.Type, p.Couleur}));
        if (f > AFin) gardees.push_back(plage(AFin, f, {p.Type, p.Couleur}));
    }
    for (TEtatSoulignement& etat : etats)
        etat = NouveauSoulignement(etat, ADonne, AMasque, AFormat.dwEffects);
    // One range per run of equal underlines.
    for (size_t i = 0; i < etats.size();) {
        size_t j = i;
        // States 3, 3, 0, 1 from position 20 on make the ranges 20..22 and 23..24; the run without
        // an underline makes none. Both kind and colour must be equal for characters to share a
        // range.
        while (j < etats.size() && etats[j] == etats[i])
            ++j;
        if (etats[i].first != CFU_UNDERLINENONE)
            gardees.push_back(plage(ADebut + static_cast<int32_t>(i),
                                    ADebut + static_cast<int32_t>(j), etats[i]));
        i = j;
    }
    FPlages->Liste = std::move(gardees);
    ReconstruireSoulignements();
}

// Clears the underlines between the two bounds and puts the given marks there instead. Unlike
// AppliquerSoulignements it does not look at what was underlined inside, so passing no marks
// simply erases.
void TCustomRichEdit::RemplacerSoulignements(int32_t ADebut, int32_t AFin,
                                             const std::vector<TMarque>& AMarques) {
    QTextDocument* doc = Editeur()->document();
    const int32_t n = LongueurFenetre();
    ADebut = std::clamp(ADebut, 0, n);
    AFin = std::clamp(AFin, ADebut, n);
    const auto plage = [doc](int32_t ADepuis, int32_t AJusque, uint8_t AType, uint8_t ACouleur) {
        TPlages::TPlage p;
        p.Curseur = QTextCursor(doc);
        p.Curseur.setPosition(ADepuis);
        p.Curseur.setPosition(AJusque, QTextCursor::KeepAnchor);
        p.Type = AType;
        p.Couleur = ACouleur;
        return p;
    };
    std::vector<TPlages::TPlage> gardees;
    gardees.reserve(FPlages->Liste.size() + AMarques.size());
    for (TPlages::TPlage& p : FPlages->Liste) {
        const int32_t s = p.Curseur.selectionStart(), f = p.Curseur.selectionEnd();
        if (s >= f) continue;
        if (f <= ADebut || s >= AFin) {
            // Moving the range out is possible because the old list is replaced as a whole at the
            // end.
            gardees.push_back(std::move(p));
            continue;
        }
        if (s < ADebut) gardees.push_back(plage(s, ADebut, p.Type, p.Couleur));
        if (f > AFin) gardees.push_back(plage(AFin, f, p.Type, p.Couleur));
    }
    for (const TMarque& m : AMarques) {
        // Marks are cut to the bounds: with 10..20, a mark 5..12 becomes 10..12, and one at 25..30
        // shrinks to 20..20 and is left out. Text outside the bounds is thus not touched.
        const int32_t s = std::clamp(m.Debut, ADebut, AFin);
        const int32_t f = std::clamp(m.Fin, s, AFin);
        if (s < f && m.Type != CFU_UNDERLINENONE) gardees.push_back(plage(s, f, m.Type, m.Couleur));
    }
    FPlages->Liste = std::move(gardees);
    ReconstruireSoulignements();
}

void TCustomRichEdit::LireFormat(WPARAM AEtendue, CHARFORMAT2* AFormat) {
    if (!AFormat ||
        (AFormat->cbSize != sizeof(CHARFORMAT2) && AFormat->cbSize != TAILLE_CHARFORMAT))
        return;
    const bool etendu = AFormat->cbSize == sizeof(CHARFORMAT2);
    const uint32_t taille = AFormat->cbSize;
    *AFormat = CHARFORMAT2{};
    AFormat->cbSize = taille;
    QTextEdit* e = Editeur();
    AFormat->dwMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE;
    if (etendu) AFormat->dwMask |= CFM_UNDERLINETYPE | CFM_WEIGHT;
    const TFont* police = Font();
    QTextCharFormat cf;
    // Stays at -1 for the default format. The end of the method uses it to choose between the
    // underline ranges and the font's style.
    int32_t position = -1;
    if (AEtendue != SCF_DEFAULT) {
        QTextCursor c = e->textCursor();
        position = c.selectionStart();
        // A cursor reports the format of the character before it, so with a selection it steps
        // past the first selected one: for 5..9 it stands at 6 and reads character 5.
        c.setPosition(c.hasSelection() ? position + 1 : c.position());
        cf = c.charFormat();
    }
    // A property the text does not set comes from the control's font, here as for the ones below.
    // DemiBold and heavier count as bold.
    const bool gras = cf.hasProperty(QTextFormat::FontWeight) ? cf.fontWeight() >= QFont::DemiBold
                                                              : police->Style().Contient(fsBold);
    if (gras) AFormat->dwEffects |= CFE_BOLD;
    if (cf.hasProperty(QTextFormat::FontItalic) ? cf.fontItalic()
                                                : police->Style().Contient(fsItalic))
        AFormat->dwEffects |= CFE_ITALIC;
    if (cf.hasProperty(QTextFormat::FontStrikeOut) ? cf.fontStrikeOut()
                                                   : police->Style().Contient(fsStrikeOut))
        AFormat->dwEffects |= CFE_STRIKEOUT;
    // A colour set on the text comes first; otherwise the font's colour answers, as automatic when
    // it is clWindowText and as RGB when not.
    if (cf.hasProperty(QTextFormat::ForegroundBrush))
        AFormat->crTextColor = VersColorRef(cf.foreground().color());
    else if (police->Color() == clWindowText)
        AFormat->dwEffects |= CFE_AUTOCOLOR;
    else
        AFormat->crTextColor = ColorToRGB(police->Color());
    const String face =
        cf.hasProperty(QTextFormat::FontFamilies) && !cf.fontFamilies().toStringList().isEmpty()
            ? DeQString(cf.fontFamilies().toStringList().first())
            : police->Name();
    std::copy_n(face.data(), std::min<size_t>(face.size(), 31), AFormat->szFaceName);
    // Back to twentieths of a point: 10.5 points give 210, so a size set on the text keeps its
    // half points.
    AFormat->yHeight = cf.hasProperty(QTextFormat::FontPointSize)
                           ? static_cast<int32_t>(cf.fontPointSize() * 20)
                           : police->Size() * 20;
    // Follows the bold answer, so a weight set to another value reads back as 700 or 400.
    AFormat->wWeight = gras ? 700 : 400;
    if (position >= 0) {
        for (const TPlages::TPlage& p : FPlages->Liste) {
            // The end is excluded: a range 3..7 covers positions 3 to 6, and a caret at 7 reads as
            // not underlined.
            if (p.Curseur.selectionStart() <= position && position < p.Curseur.selectionEnd()) {
                AFormat->dwEffects |= CFE_UNDERLINE;
                if (etendu) {
                    AFormat->bUnderlineType = p.Type;
                    AFormat->bUnderlineColor = p.Couleur;
                }
            }
        }
    } else if (police->Style().Contient(fsUnderline)) {
        AFormat->dwEffects |= CFE_UNDERLINE;
        if (etendu) AFormat->bUnderlineType = CFU_UNDERLINE;
    }
}
