#include "platform/vcl/EditionRiche.h"

#include "platform/rtl/Arrondi.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Themes.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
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
    String t = DeQString(ADocument->toRawText());
    for (Char& c : t)
        if (c == u'\u2029' || c == u'\u2028') c = u'\r';
    return t;
}

// CR LF, lone CR and lone LF become the document's one line break.
QString VersDocument(const String& ATexte) {
    String t;
    t.reserve(ATexte.size());
    for (size_t i = 0; i < ATexte.size(); ++i) {
        const Char c = ATexte[i];
        if (c == u'\r') {
            if (i + 1 < ATexte.size() && ATexte[i + 1] == u'\n') ++i;
            t.push_back(u'\n');
        } else {
            t.push_back(c);
        }
    }
    return VersQString(t);
}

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

int32_t PixelsParPouce() {
    return Screen ? Screen->PixelsPerInch() : 96;
}

// Addresses a click opens, with EnableURLs.
bool EstAdresse(const String& AMot) {
    for (const Char* prefixe : {u"http://", u"https://", u"mailto:", u"www."})
        if (AMot.rfind(prefixe, 0) == 0) return true;
    return false;
}

} // namespace

// --- the Qt peer ---------------------------------------------------------------------------

namespace plateforme {

class TEditeurRicheQt : public QTextEdit {
public:
    explicit TEditeurRicheQt(TCustomRichEdit* ARiche) : FRiche(ARiche) {
        setAcceptRichText(false);
        setTabChangesFocus(false);
    }
    void Oublier() { FRiche = nullptr; }
    // Inside our WM_PASTE's default handling: Qt's paste inserts; otherwise the paste is
    // sent to the control first, so that a derived control can take it.
    bool CollageEnCours = false;
    bool DepotEnCours = false;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override {
        if (!FRiche) return QTextEdit::keyPressEvent(AEvent);
        const bool maj = AEvent->modifiers() & Qt::ShiftModifier;
        if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
            // Without WantReturns only Shift+Enter breaks the line; either way it is a
            // paragraph break (one CR), never Qt's line separator.
            if ((!FRiche->WantReturns() && !maj) || isReadOnly() || !Place(1)) {
                AEvent->ignore();
                return;
            }
            textCursor().insertBlock();
            AEvent->accept();
            return;
        }
        if (AEvent->key() == Qt::Key_Tab && !FRiche->WantTabs()) {
            AEvent->ignore();
            return;
        }
        const QString texte = AEvent->text();
        if (!texte.isEmpty() && texte[0].isPrint() &&
            !(AEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !Place(static_cast<int32_t>(texte.size()))) {
            AEvent->accept();
            return;
        }
        QTextEdit::keyPressEvent(AEvent);
    }
    void contextMenuEvent(QContextMenuEvent* AEvent) override {
        // The control's WM_CONTEXTMENU (its PopupMenu) stands for Qt's own menu.
        AEvent->accept();
    }
    void dropEvent(QDropEvent* AEvent) override {
        DepotEnCours = true;
        QTextEdit::dropEvent(AEvent);
        DepotEnCours = false;
    }
    bool canInsertFromMimeData(const QMimeData* ASource) const override {
        return ASource->hasText();
    }
    void insertFromMimeData(const QMimeData* ASource) override {
        if (!FRiche || !ASource->hasText()) return;
        if (!CollageEnCours && !DepotEnCours) {
            FRiche->Perform(WM_PASTE, 0, 0);
            return;
        }
        String t = DeQString(ASource->text());
        if (FRiche->MaxLength() > 0) {
            const QTextCursor c = textCursor();
            const int32_t place = FRiche->MaxLength() - FRiche->GetTextLen() +
                                  (c.selectionEnd() - c.selectionStart());
            String d = DeQString(VersDocument(t));
            if (static_cast<int32_t>(d.size()) > place) d.resize(std::max(place, 0));
            t = d;
        }
        textCursor().insertText(VersDocument(t));
        ensureCursorVisible();
    }
    void mouseReleaseEvent(QMouseEvent* AEvent) override {
        QTextEdit::mouseReleaseEvent(AEvent);
        if (!FRiche || !FRiche->EnableURLs() || textCursor().hasSelection()) return;
        const TMouseButton bouton = AEvent->button() == Qt::RightButton    ? mbRight
                                    : AEvent->button() == Qt::MiddleButton ? mbMiddle
                                                                           : mbLeft;
        FRiche->CliqueLien(cursorForPosition(AEvent->position().toPoint()).position(), bouton);
    }

private:
    // Room for AAjout more characters under MaxLength, the selection being replaced.
    bool Place(int32_t AAjout) {
        if (FRiche->MaxLength() <= 0) return true;
        const QTextCursor c = textCursor();
        const int32_t longueur =
            FRiche->GetTextLen() - (c.selectionEnd() - c.selectionStart()) + AAjout;
        if (longueur <= FRiche->MaxLength()) return true;
        FRiche->Perform(CN_COMMAND, static_cast<WPARAM>(EN_MAXTEXT) << 16,
                        reinterpret_cast<LPARAM>(FRiche->Handle()));
        return false;
    }

    TCustomRichEdit* FRiche;
};

} // namespace plateforme

// --- the underline ranges ---------------------------------------------------------------------

struct TCustomRichEdit::TPlages {
    struct TPlage {
        QTextCursor Curseur; // its selection is the range; it follows the user's edits
        uint8_t Type = 0;
        uint8_t Couleur = 0;
    };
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
        if (AWrap && l && l->lineCount() > 1) {
            for (int i = 0; i < l->lineCount(); ++i) {
                const QTextLine ligne = l->lineAt(i);
                int32_t longueur = ligne.textLength();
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

class TLignesRichEdit : public TStrings {
public:
    explicit TLignesRichEdit(TCustomRichEdit* ARiche) : FRiche(ARiche) {}

    int Count() const override {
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
        c.setPosition(ADebut);
        c.setPosition(ADebut + ALongueur, QTextCursor::KeepAnchor);
        c.insertText(VersDocument(ATexte));
    }

    TCustomRichEdit* FRiche;
};

// --- TTextAttributes ------------------------------------------------------------------------

TTextAttributes::TTextAttributes(TCustomRichEdit* ARichEdit, TAttributeType AType)
    : FRichEdit(ARichEdit), FType(AType) {}

CHARFORMAT2 TTextAttributes::Lire() const {
    CHARFORMAT2 f;
    FRichEdit->Perform(EM_GETCHARFORMAT, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT,
                       reinterpret_cast<LPARAM>(&f));
    return f;
}

void TTextAttributes::Ecrire(const CHARFORMAT2& AFormat) {
    FRichEdit->Perform(EM_SETCHARFORMAT, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT,
                       reinterpret_cast<LPARAM>(&AFormat));
}

TColor TTextAttributes::Color() const {
    const CHARFORMAT2 f = Lire();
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
    const size_t n = std::min<size_t>(AValue.size(), 31);
    std::copy_n(AValue.data(), n, f.szFaceName);
    Ecrire(f);
}

int32_t TTextAttributes::Size() const {
    return Lire().yHeight / 20;
}

void TTextAttributes::SetSize(int32_t AValue) {
    CHARFORMAT2 f;
    f.dwMask = CFM_SIZE;
    f.yHeight = AValue * 20;
    Ecrire(f);
}

int32_t TTextAttributes::Height() const {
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

KT_DEFINIR_MESSAGES(TCustomRichEdit, KT_MESSAGE(CN_COMMAND, CNCommand),
                    KT_MESSAGE(CN_NOTIFY, CNNotify), KT_MESSAGE(CM_FONTCHANGED, CMFontChanged),
                    KT_MESSAGE(CM_COLORCHANGED, CMColorChanged),
                    KT_MESSAGE(CM_STYLECHANGED, CMStyleChanged))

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
    if (FEditeur) FEditeur->Oublier();
}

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
    QObject::connect(FEditeur->document(), &QTextDocument::contentsChange, FEditeur,
                     [this](int p, int r, int a) { ChangementDocument(p, r, a); });
    QObject::connect(FEditeur, &QTextEdit::cursorPositionChanged, FEditeur,
                     [this] { ChangementSelection(); });
    QObject::connect(FEditeur, &QTextEdit::selectionChanged, FEditeur,
                     [this] { ChangementSelection(); });
}

void TCustomRichEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // The class library's own mask, set as its window is made.
    FMasqueEvenements = ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED | ENM_REQUESTRESIZE;
    if (!FText.empty()) {
        ++FMiseAJourTexte;
        FEditeur->setPlainText(VersDocument(FText));
        --FMiseAJourTexte;
    }
    FEditeur->setReadOnly(FReadOnly);
    SetWordWrap(FWordWrap);
    AppliquerBarres();
    AppliquerPolice();
    AppliquerSelectionMasquee();
    FEditeur->document()->setModified(false);
}

void TCustomRichEdit::AppliquerBarres() {
    if (!FEditeur) return;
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
    AppliquerPolice();
    AppliquerSelectionMasquee();
}

void TCustomRichEdit::CMStyleChanged(TMessage&) {
    AppliquerPolice();
    AppliquerSelectionMasquee();
}

void TCustomRichEdit::ChangementDocument(int, int ARetires, int AAjoutes) {
    if (ARetires == 0 && AAjoutes == 0) return;
    String t = AvecCrLf(TexteFenetre(FEditeur->document()));
    if (t == FText) return; // a format change
    FText = std::move(t);
    if (FMiseAJourTexte > 0) return;
    Perform(CM_TEXTCHANGED, 0, 0);
    if (FMasqueEvenements & ENM_CHANGE)
        Perform(CN_COMMAND, static_cast<WPARAM>(EN_CHANGE) << 16,
                reinterpret_cast<LPARAM>(Handle()));
}

void TCustomRichEdit::ChangementSelection() {
    const QTextCursor c = FEditeur->textCursor();
    const CHARRANGE r{c.selectionStart(), c.selectionEnd()};
    if (r.cpMin == FDerniereSelection.cpMin && r.cpMax == FDerniereSelection.cpMax) return;
    FDerniereSelection = r;
    if (!(FMasqueEvenements & ENM_SELCHANGE)) return;
    SELCHANGE s;
    s.nmhdr = {Handle(), 0, EN_SELCHANGE};
    s.chrg = r;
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
        const auto* lien = reinterpret_cast<const ENLINK*>(AMessage.LParam);
        if (lien->msg != WM_LBUTTONUP && lien->msg != WM_RBUTTONUP) return;
        const String t = TexteFenetre(Editeur()->document());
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

bool TCustomRichEdit::CliqueLien(int32_t APosition, TMouseButton AButton) {
    const String t = TexteFenetre(FEditeur->document());
    const int32_t n = static_cast<int32_t>(t.size());
    if (APosition < 0 || APosition >= n) return false;
    auto bord = [](Char c) {
        return QChar(c).isSpace() || c == u'\r' || c == u'<' || c == u'>' || c == u'"';
    };
    if (bord(t[static_cast<size_t>(APosition)])) return false;
    int32_t a = APosition, b = APosition;
    while (a > 0 && !bord(t[static_cast<size_t>(a - 1)]))
        --a;
    while (b < n && !bord(t[static_cast<size_t>(b)]))
        ++b;
    if (!EstAdresse(t.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)))) return false;
    if (!(FMasqueEvenements & ENM_LINK) && !FEnableURLs) return false;
    ENLINK lien;
    lien.nmhdr = {Handle(), 0, EN_LINK};
    lien.msg = AButton == mbRight ? WM_RBUTTONUP : WM_LBUTTONUP;
    lien.chrg = {a, b};
    Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&lien));
    return true;
}

void TCustomRichEdit::SetText(const String& AValue) {
    QTextEdit* e = Editeur();
    FPlages->Liste.clear();
    e->setExtraSelections({});
    const String avant = FText;
    ++FMiseAJourTexte;
    e->setPlainText(VersDocument(AValue));
    --FMiseAJourTexte;
    FText = AvecCrLf(TexteFenetre(e->document()));
    if (FText != avant) {
        Perform(CM_TEXTCHANGED, 0, 0);
        if (FMasqueEvenements & ENM_CHANGE)
            Perform(CN_COMMAND, static_cast<WPARAM>(EN_CHANGE) << 16,
                    reinterpret_cast<LPARAM>(Handle()));
    }
}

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
    r.cpMax = r.cpMin + AValue;
    Perform(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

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
    FMaxLength = std::max(AValue, 0);
}

void TCustomRichEdit::SetReadOnly(bool AValue) {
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
    return AIndex < std::size(kCouleursSoulignement) ? kCouleursSoulignement[AIndex] : 0;
}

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

void TCustomRichEdit::WndProc(TMessage& AMessage) {
    if (!TraiterMessage(AMessage)) TWinControl::WndProc(AMessage);
}

// The rich edit's own messages, answered as the window does.
bool TCustomRichEdit::TraiterMessage(TMessage& M) {
    const uint32_t m = M.Msg;
    const bool notre = (m >= EM_GETSEL && m <= EM_CHARFROMPOS) ||
                       (m >= WM_USER && m <= WM_USER + 0xFF) || (m >= WM_CUT && m <= WM_UNDO) ||
                       m == WM_GETTEXTLENGTH || m == WM_GETDLGCODE;
    if (!notre) return false;
    QTextEdit* e = Editeur();
    QTextDocument* doc = e->document();
    const auto longueur = [doc] { return static_cast<int32_t>(doc->characterCount() - 1); };
    const auto choisir = [&](int32_t AAncre, int32_t APosition) {
        const int32_t n = longueur();
        QTextCursor c(doc);
        c.setPosition(std::clamp(AAncre, 0, n));
        c.setPosition(std::clamp(APosition, 0, n), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    };
    switch (m) {
    case EM_GETSEL: {
        const QTextCursor c = e->textCursor();
        if (M.WParam)
            *reinterpret_cast<uint32_t*>(M.WParam) = static_cast<uint32_t>(c.selectionStart());
        if (M.LParam)
            *reinterpret_cast<uint32_t*>(M.LParam) = static_cast<uint32_t>(c.selectionEnd());
        M.Result = static_cast<LRESULT>((static_cast<uint32_t>(c.selectionEnd()) << 16) |
                                        (static_cast<uint32_t>(c.selectionStart()) & 0xFFFF));
        return true;
    }
    case EM_SETSEL: {
        const int32_t debut = static_cast<int32_t>(static_cast<intptr_t>(M.WParam));
        int32_t fin = static_cast<int32_t>(M.LParam);
        if (debut == -1) {
            // No selection; the caret stays where it is.
            QTextCursor c = e->textCursor();
            c.clearSelection();
            e->setTextCursor(c);
            return true;
        }
        if (fin == -1) fin = longueur();
        choisir(debut, fin);
        return true;
    }
    case EM_EXGETSEL: {
        if (auto* r = reinterpret_cast<CHARRANGE*>(M.LParam)) {
            const QTextCursor c = e->textCursor();
            r->cpMin = c.selectionStart();
            r->cpMax = c.selectionEnd();
        }
        return true;
    }
    case EM_EXSETSEL: {
        const auto* r = reinterpret_cast<const CHARRANGE*>(M.LParam);
        if (!r) return true;
        if (r->cpMin == 0 && r->cpMax == -1)
            choisir(0, longueur());
        else if (r->cpMin < 0)
            choisir(e->textCursor().position(), e->textCursor().position());
        else
            choisir(r->cpMin, r->cpMax < 0 ? longueur() : r->cpMax);
        M.Result = e->textCursor().selectionEnd();
        return true;
    }
    case EM_REPLACESEL:
        if (M.LParam)
            RemplacerSelection(String(reinterpret_cast<const Char*>(M.LParam)), M.WParam != 0);
        return true;
    case WM_GETDLGCODE:
        // A multi-line edit's keys, less Tab without WantTabs and Enter without WantReturns.
        M.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | (FWantTabs ? DLGC_WANTTAB : 0) |
                   (FWantReturns ? DLGC_WANTALLKEYS : 0);
        return true;
    case WM_GETTEXTLENGTH:
        M.Result = static_cast<LRESULT>(FText.size());
        return true;
    case EM_GETTEXTLENGTHEX: {
        const auto* g = reinterpret_cast<const GETTEXTLENGTHEX*>(M.WParam);
        if (!g) {
            M.Result = E_INVALIDARG_RICHE;
            return true;
        }
        int32_t n = longueur();
        if (g->flags & GTL_USECRLF) n += static_cast<int32_t>(doc->blockCount() - 1);
        M.Result = n;
        return true;
    }
    case EM_GETLINECOUNT:
        M.Result = static_cast<LRESULT>(LignesFenetre(doc, FWordWrap).size());
        return true;
    case EM_LINEFROMCHAR: {
        const auto lignes = LignesFenetre(doc, FWordWrap);
        int32_t p = static_cast<int32_t>(static_cast<intptr_t>(M.WParam));
        if (p < 0) p = e->textCursor().selectionStart();
        M.Result = LigneDe(lignes, std::min(p, longueur()));
        return true;
    }
    case EM_EXLINEFROMCHAR: {
        const auto lignes = LignesFenetre(doc, FWordWrap);
        M.Result = LigneDe(lignes, std::clamp(static_cast<int32_t>(M.LParam), 0, longueur()));
        return true;
    }
    case EM_LINEINDEX: {
        const auto lignes = LignesFenetre(doc, FWordWrap);
        int32_t l = static_cast<int32_t>(static_cast<intptr_t>(M.WParam));
        if (l < 0) l = LigneDe(lignes, e->textCursor().position());
        M.Result =
            l < static_cast<int32_t>(lignes.size()) ? lignes[static_cast<size_t>(l)].Debut : -1;
        return true;
    }
    case EM_LINELENGTH: {
        const auto lignes = LignesFenetre(doc, FWordWrap);
        int32_t p = static_cast<int32_t>(static_cast<intptr_t>(M.WParam));
        if (p < 0) p = e->textCursor().selectionStart();
        M.Result = lignes[static_cast<size_t>(LigneDe(lignes, std::min(p, longueur())))].Longueur;
        return true;
    }
    case EM_CHARFROMPOS: {
        const auto* pt = reinterpret_cast<const POINTL*>(M.LParam);
        if (!pt) return true;
        const QPoint v = e->viewport()->mapFrom(e, QPoint(pt->x, pt->y));
        M.Result = e->cursorForPosition(v).position();
        return true;
    }
    case EM_POSFROMCHAR: {
        auto* pt = reinterpret_cast<POINTL*>(M.WParam);
        if (!pt) return true;
        const int32_t p = static_cast<int32_t>(M.LParam);
        if (p < 0 || p > longueur()) {
            *pt = {};
            return true;
        }
        QTextCursor c(doc);
        c.setPosition(p);
        const QPoint h = e->viewport()->mapTo(e, e->cursorRect(c).topLeft());
        *pt = {h.x(), h.y()};
        return true;
    }
    case EM_FINDWORDBREAK: {
        const String t = TexteFenetre(doc);
        const int32_t p =
            std::clamp(static_cast<int32_t>(M.LParam), 0, static_cast<int32_t>(t.size()));
        const Char c = p < static_cast<int32_t>(t.size()) ? t[static_cast<size_t>(p)] : u'\0';
        switch (M.WParam) {
        case WB_ISDELIMITER:
            M.Result = c != u'\0' && Classe(c) <= ccSaut;
            break;
        case WB_CLASSIFY:
            M.Result = c == u'\0'                   ? 0
                       : Classe(c) == ccBlanc       ? WBF_ISWHITE
                       : Classe(c) == ccSaut        ? WBF_BREAKLINE | WBF_ISWHITE
                       : Classe(c) == ccPonctuation ? 1
                                                    : 0;
            break;
        case WB_LEFT:
        case WB_MOVEWORDLEFT:
        case WB_LEFTBREAK:
            M.Result = MotGauche(t, p);
            break;
        default:
            M.Result = MotDroite(t, p);
            break;
        }
        return true;
    }
    case EM_LINESCROLL: {
        const QFontMetrics fm(doc->defaultFont());
        const int32_t colonnes = static_cast<int32_t>(static_cast<intptr_t>(M.WParam));
        const int32_t lignes = static_cast<int32_t>(M.LParam);
        e->horizontalScrollBar()->setValue(e->horizontalScrollBar()->value() +
                                           colonnes * fm.averageCharWidth());
        e->verticalScrollBar()->setValue(e->verticalScrollBar()->value() +
                                         lignes * fm.lineSpacing());
        M.Result = 1;
        return true;
    }
    case EM_SCROLLCARET:
        e->ensureCursorVisible();
        return true;
    case EM_GETFIRSTVISIBLELINE:
        M.Result = LigneDe(LignesFenetre(doc, FWordWrap), e->cursorForPosition({0, 0}).position());
        return true;
    case EM_GETMODIFY:
        M.Result = doc->isModified() ? 1 : 0;
        return true;
    case EM_SETMODIFY:
        doc->setModified(M.WParam != 0);
        return true;
    case EM_SETREADONLY:
        SetReadOnly(M.WParam != 0);
        M.Result = 1;
        return true;
    case EM_CANUNDO:
        M.Result = doc->isUndoAvailable() ? 1 : 0;
        return true;
    case EM_UNDO:
    case WM_UNDO:
        M.Result = doc->isUndoAvailable() ? 1 : 0;
        e->undo();
        return true;
    case WM_CUT:
        if (!FReadOnly) e->cut();
        return true;
    case WM_COPY:
        e->copy();
        return true;
    case WM_PASTE: {
        if (FReadOnly) return true;
        auto* editeur = static_cast<plateforme::TEditeurRicheQt*>(e);
        editeur->CollageEnCours = true;
        e->paste();
        editeur->CollageEnCours = false;
        return true;
    }
    case WM_CLEAR:
        if (!FReadOnly) e->textCursor().removeSelectedText();
        return true;
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT:
        SetMaxLength(
            static_cast<int32_t>(m == EM_LIMITTEXT ? static_cast<intptr_t>(M.WParam) : M.LParam));
        return true;
    case EM_GETEVENTMASK:
        M.Result = FMasqueEvenements;
        return true;
    case EM_SETEVENTMASK:
        M.Result = FMasqueEvenements;
        FMasqueEvenements = static_cast<uint32_t>(M.LParam);
        return true;
    case EM_GETOLEINTERFACE:
        // No OLE: no interface, and the answer says so.
        if (M.LParam) *reinterpret_cast<void**>(M.LParam) = nullptr;
        M.Result = 0;
        return true;
    case EM_SETOLECALLBACK:
        M.Result = 0;
        return true;
    case EM_SETBKGNDCOLOR:
        SetColor(M.WParam ? clWindow : static_cast<TColor>(M.LParam));
        return true;
    case EM_SETCHARFORMAT:
        M.Result =
            AppliquerFormat(M.WParam, reinterpret_cast<const CHARFORMAT2*>(M.LParam)) ? 1 : 0;
        return true;
    case EM_GETCHARFORMAT:
        LireFormat(M.WParam, reinterpret_cast<CHARFORMAT2*>(M.LParam));
        return true;
    default:
        return false;
    }
}

namespace {

uint32_t VersColorRef(const QColor& AColor) {
    return static_cast<uint32_t>(AColor.red() | (AColor.green() << 8) | (AColor.blue() << 16));
}

} // namespace

bool TCustomRichEdit::AppliquerFormat(WPARAM AEtendue, const CHARFORMAT2* AFormat) {
    if (!AFormat ||
        (AFormat->cbSize != sizeof(CHARFORMAT2) && AFormat->cbSize != TAILLE_CHARFORMAT))
        return false;
    const bool etendu = AFormat->cbSize == sizeof(CHARFORMAT2);
    const uint32_t masque =
        AFormat->dwMask & (etendu ? ~0u : ~(CFM_WEIGHT | CFM_UNDERLINETYPE | CFM_BACKCOLOR));
    QTextEdit* e = Editeur();
    QTextDocument* doc = e->document();
    if (AEtendue == SCF_DEFAULT) {
        // The control's own font carries the default format.
        TFont* f = Font();
        if (masque & CFM_FACE) f->SetName(String(AFormat->szFaceName));
        if (masque & CFM_SIZE) f->SetSize(AFormat->yHeight / 20);
        if (masque & CFM_COLOR)
            f->SetColor((AFormat->dwEffects & CFE_AUTOCOLOR)
                            ? clWindowText
                            : static_cast<TColor>(AFormat->crTextColor));
        TFontStyles s = f->Style();
        const auto effet = [&](uint32_t AMasque, TFontStyle AStyle) {
            if (!(masque & AMasque)) return;
            if (AFormat->dwEffects & AMasque)
                s.Inclure(AStyle);
            else
                s.Exclure(AStyle);
        };
        effet(CFM_BOLD, fsBold);
        effet(CFM_ITALIC, fsItalic);
        effet(CFM_UNDERLINE, fsUnderline);
        effet(CFM_STRIKEOUT, fsStrikeOut);
        f->SetStyle(s);
        return true;
    }
    int32_t a = 0, b = static_cast<int32_t>(doc->characterCount() - 1);
    if (!(AEtendue & SCF_ALL)) {
        QTextCursor c = e->textCursor();
        if ((AEtendue & SCF_WORD) && !c.hasSelection()) {
            const String t = TexteFenetre(doc);
            a = MotGauche(t, c.position());
            b = MotDroite(t, c.position());
        } else {
            a = c.selectionStart();
            b = c.selectionEnd();
        }
    }
    // What the document holds: weight, slant, strike-out, colours, face and size.
    QTextCharFormat cf;
    if (masque & CFM_BOLD)
        cf.setFontWeight((AFormat->dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (masque & CFM_WEIGHT)
        cf.setFontWeight(AFormat->wWeight ? AFormat->wWeight * 1000 / 1000 : 400);
    if (masque & CFM_ITALIC) cf.setFontItalic(AFormat->dwEffects & CFE_ITALIC);
    if (masque & CFM_STRIKEOUT) cf.setFontStrikeOut(AFormat->dwEffects & CFE_STRIKEOUT);
    if (masque & CFM_COLOR) {
        if (AFormat->dwEffects & CFE_AUTOCOLOR)
            cf.clearForeground();
        else
            cf.setForeground(QCouleur(static_cast<TColor>(AFormat->crTextColor)));
    }
    if (masque & CFM_BACKCOLOR) {
        if (AFormat->dwEffects & CFE_AUTOBACKCOLOR)
            cf.clearBackground();
        else
            cf.setBackground(QCouleur(static_cast<TColor>(AFormat->crBackColor)));
    }
    if (masque & CFM_FACE) cf.setFontFamilies({VersQString(String(AFormat->szFaceName))});
    if (masque & CFM_SIZE) cf.setFontPointSize(AFormat->yHeight / 20.0);
    if (!cf.properties().isEmpty()) {
        if (masque & CFM_COLOR && (AFormat->dwEffects & CFE_AUTOCOLOR))
            cf.setForeground(QCouleur(Font()->Color()));
        if (a == b) {
            e->mergeCurrentCharFormat(cf);
        } else {
            QTextCursor c(doc);
            c.setPosition(a);
            c.setPosition(b, QTextCursor::KeepAnchor);
            c.mergeCharFormat(cf);
        }
    }
    // The underlines: extra selections, outside the document and its undo history.
    if (!(masque & (CFM_UNDERLINE | CFM_UNDERLINETYPE)) || a >= b) return true;
    uint8_t type = etendu ? AFormat->bUnderlineType : CFU_UNDERLINE;
    uint8_t couleur = etendu ? AFormat->bUnderlineColor : 0;
    if (couleur == 0 && type >= 0x10) {
        // The older form: the colour in the type's high nibble.
        couleur = type >> 4;
        type &= 0x0F;
    }
    using TEtat = std::pair<uint8_t, uint8_t>;
    std::vector<TEtat> etats(static_cast<size_t>(b - a), TEtat{0, 0});
    std::vector<TPlages::TPlage> gardees;
    const auto plage = [doc](int32_t ADebut, int32_t AFin, TEtat AEtat) {
        TPlages::TPlage p;
        p.Curseur = QTextCursor(doc);
        p.Curseur.setPosition(ADebut);
        p.Curseur.setPosition(AFin, QTextCursor::KeepAnchor);
        p.Type = AEtat.first;
        p.Couleur = AEtat.second;
        return p;
    };
    for (const TPlages::TPlage& p : FPlages->Liste) {
        const int32_t s = p.Curseur.selectionStart(), f = p.Curseur.selectionEnd();
        if (s >= f) continue;
        if (f <= a || s >= b) {
            gardees.push_back(p);
            continue;
        }
        for (int32_t i = std::max(s, a); i < std::min(f, b); ++i)
            etats[static_cast<size_t>(i - a)] = {p.Type, p.Couleur};
        if (s < a) gardees.push_back(plage(s, a, {p.Type, p.Couleur}));
        if (f > b) gardees.push_back(plage(b, f, {p.Type, p.Couleur}));
    }
    const bool effetDonne = masque & CFM_UNDERLINE;
    const bool effetMis = AFormat->dwEffects & CFE_UNDERLINE;
    for (TEtat& etat : etats) {
        if (masque & CFM_UNDERLINETYPE) {
            etat = {type, couleur};
            if (effetDonne && !effetMis) etat = {0, 0};
            if (effetDonne && effetMis && type == 0) etat = {CFU_UNDERLINE, couleur};
        } else {
            etat = effetMis ? TEtat{etat.first ? etat.first : CFU_UNDERLINE, etat.second}
                            : TEtat{0, 0};
        }
    }
    for (size_t i = 0; i < etats.size();) {
        size_t j = i;
        while (j < etats.size() && etats[j] == etats[i])
            ++j;
        if (etats[i].first != CFU_UNDERLINENONE)
            gardees.push_back(
                plage(a + static_cast<int32_t>(i), a + static_cast<int32_t>(j), etats[i]));
        i = j;
    }
    FPlages->Liste = std::move(gardees);
    ReconstruireSoulignements();
    return true;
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
    int32_t position = -1;
    if (AEtendue != SCF_DEFAULT) {
        QTextCursor c = e->textCursor();
        position = c.selectionStart();
        c.setPosition(c.hasSelection() ? position + 1 : c.position());
        cf = c.charFormat();
    }
    const bool gras = cf.hasProperty(QTextFormat::FontWeight) ? cf.fontWeight() >= QFont::DemiBold
                                                              : police->Style().Contient(fsBold);
    if (gras) AFormat->dwEffects |= CFE_BOLD;
    if (cf.hasProperty(QTextFormat::FontItalic) ? cf.fontItalic()
                                                : police->Style().Contient(fsItalic))
        AFormat->dwEffects |= CFE_ITALIC;
    if (cf.hasProperty(QTextFormat::FontStrikeOut) ? cf.fontStrikeOut()
                                                   : police->Style().Contient(fsStrikeOut))
        AFormat->dwEffects |= CFE_STRIKEOUT;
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
    AFormat->yHeight = cf.hasProperty(QTextFormat::FontPointSize)
                           ? static_cast<int32_t>(cf.fontPointSize() * 20)
                           : police->Size() * 20;
    AFormat->wWeight = gras ? 700 : 400;
    if (position >= 0) {
        for (const TPlages::TPlage& p : FPlages->Liste) {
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
