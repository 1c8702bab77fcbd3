#include "platform/vcl/ZonesListe.h"

#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/GeometrieQt.h"

#include <QEvent>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

KT_DEFINIR_CLASSE(plateforme::TLignesControle, TStrings)
KT_DEFINIR_CLASSE(TCustomListBox, TWinControl)
KT_DEFINIR_CLASSE(TListBox, TCustomListBox)

// --- the lines kept by a control ----------------------------------------------------------

namespace plateforme {

TLignesControle::TLignesControle(TWinControl* AControle, TMessagesLignes AMessages,
                                 TLecture ALecture)
    : FControle(AControle), FMessages(AMessages), FLecture(std::move(ALecture)) {}

int TLignesControle::Count() const {
    return FLecture.Nombre();
}

void TLignesControle::Verifier(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) Error(RS_ListIndexError, AIndex);
}

String TLignesControle::Strings(int AIndex) const {
    Verifier(AIndex);
    return FLecture.Ligne(AIndex);
}

void TLignesControle::SetStrings(int AIndex, const String& AValeur) {
    Verifier(AIndex);
    FLecture.Remplacer(AIndex, AValeur);
}

TObject* TLignesControle::Objects(int AIndex) const {
    Verifier(AIndex);
    return reinterpret_cast<TObject*>(FControle->Perform(FMessages.GetDonnee, AIndex, 0));
}

void TLignesControle::SetObjects(int AIndex, TObject* AObjet) {
    Verifier(AIndex);
    FControle->Perform(FMessages.SetDonnee, AIndex, reinterpret_cast<LPARAM>(AObjet));
}

int TLignesControle::Add(const String& ALigne) {
    return static_cast<int>(
        FControle->Perform(FMessages.Ajouter, 0, reinterpret_cast<LPARAM>(ALigne.c_str())));
}

int TLignesControle::AddObject(const String& ALigne, TObject* AObjet) {
    const int place = Add(ALigne);
    if (place >= 0) SetObjects(place, AObjet);
    return place;
}

void TLignesControle::Insert(int AIndex, const String& ALigne) {
    if (AIndex < 0 || AIndex > Count()) Error(RS_ListIndexError, AIndex);
    FControle->Perform(FMessages.Inserer, static_cast<WPARAM>(AIndex),
                       reinterpret_cast<LPARAM>(ALigne.c_str()));
}

void TLignesControle::Delete(int AIndex) {
    Verifier(AIndex);
    FControle->Perform(FMessages.Supprimer, static_cast<WPARAM>(AIndex), 0);
}

void TLignesControle::Clear() {
    FControle->Perform(FMessages.Vider, 0, 0);
}

int PlaceTriee(const TStrings& ALignes, const String& ALigne) {
    int place = ALignes.Count();
    while (place > 0 && ALignes.CompareStrings(ALignes.Strings(place - 1), ALigne) > 0)
        --place;
    return place;
}

// Owner-drawn rows through our canvas: CN_DRAWITEM and CN_MEASUREITEM to the list box.
class TDelegueListe : public QStyledItemDelegate {
public:
    TDelegueListe(TCustomListBox* AListe, QObject* AParent)
        : QStyledItemDelegate(AParent), FListe(AListe) {}

    void paint(QPainter* APeintre, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override {
        if (FListe->FStyle != lbOwnerDrawFixed && FListe->FStyle != lbOwnerDrawVariable &&
            FListe->FStyle != lbVirtualOwnerDraw) {
            QStyledItemDelegate::paint(APeintre, AOption, AIndex);
            return;
        }
        TOwnerDrawState etat;
        if (AOption.state & QStyle::State_Selected) etat.Inclure(odSelected);
        if (AOption.state & QStyle::State_HasFocus) etat.Inclure(odFocused);
        if (!(AOption.state & QStyle::State_Enabled)) etat.Inclure(odDisabled);
        const QRect r = AOption.rect;
        QWidget* vue = FListe->Liste()->viewport();
        APeintre->save();
        TCanevasQt canevas;
        canevas.AttacherPeintre(APeintre, {vue->width(), vue->height()});
        TDrawItemStruct ds;
        ds.CtlType = ODT_LISTBOX;
        ds.itemID = AIndex.row();
        ds.itemState = EtatDessinVersOds(etat);
        ds.hDC = &canevas;
        ds.rcItem = plateforme::RectDeQt(r);
        try {
            FListe->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&ds));
        } catch (...) {
            // Nothing may cross Qt's painting.
        }
        canevas.Detacher();
        APeintre->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
        switch (FListe->FStyle) {
        case lbOwnerDrawFixed:
        case lbVirtualOwnerDraw:
            return {AOption.rect.width(), FListe->FItemHeight};
        case lbOwnerDrawVariable: {
            TMeasureItemStruct ms;
            ms.CtlType = ODT_LISTBOX;
            ms.itemID = AIndex.row();
            ms.itemHeight = FListe->FItemHeight;
            try {
                FListe->Perform(CN_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&ms));
            } catch (...) {
                // A handler's failure must not cross Qt's layout: the default height stays.
            }
            return {AOption.rect.width(), std::max(ms.itemHeight, 0)};
        }
        default:
            return QStyledItemDelegate::sizeHint(AOption, AIndex);
        }
    }

private:
    TCustomListBox* FListe;
};

} // namespace plateforme

// --- TCustomListBox -----------------------------------------------------------------------------

KT_DEFINIR_MESSAGES(
    TCustomListBox, KT_MESSAGE(WM_GETDLGCODE, WMGetDlgCode), KT_MESSAGE(CN_DRAWITEM, CNDrawItem),
    KT_MESSAGE(CN_MEASUREITEM, CNMeasureItem), KT_MESSAGE(LB_ADDSTRING, LBAddString),
    KT_MESSAGE(LB_INSERTSTRING, LBInsertString), KT_MESSAGE(LB_DELETESTRING, LBDeleteString),
    KT_MESSAGE(LB_RESETCONTENT, LBResetContent), KT_MESSAGE(LB_GETCOUNT, LBGetCount),
    KT_MESSAGE(LB_GETCURSEL, LBGetCurSel), KT_MESSAGE(LB_SETCURSEL, LBSetCurSel),
    KT_MESSAGE(LB_GETSEL, LBGetSel), KT_MESSAGE(LB_SETSEL, LBSetSel),
    KT_MESSAGE(LB_GETSELCOUNT, LBGetSelCount), KT_MESSAGE(LB_GETTOPINDEX, LBGetTopIndex),
    KT_MESSAGE(LB_SETTOPINDEX, LBSetTopIndex), KT_MESSAGE(LB_GETITEMRECT, LBGetItemRect),
    KT_MESSAGE(LB_GETITEMHEIGHT, LBGetItemHeight), KT_MESSAGE(LB_SETITEMHEIGHT, LBSetItemHeight),
    KT_MESSAGE(LB_GETITEMDATA, LBGetItemData), KT_MESSAGE(LB_SETITEMDATA, LBSetItemData),
    KT_MESSAGE(LB_ITEMFROMPOINT, LBItemFromPoint), KT_MESSAGE(LB_GETTEXTLEN, LBGetTextLen),
    KT_MESSAGE(LB_FINDSTRING, LBFindString), KT_MESSAGE(LB_FINDSTRINGEXACT, LBFindString))

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner) {
    ControlStyle = {csSetCaption, csDoubleClicks, csOpaque};
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    FItems = std::make_unique<plateforme::TLignesControle>(
        this,
        plateforme::TLignesControle::TMessagesLignes{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING,
                                                     LB_RESETCONTENT, LB_GETITEMDATA,
                                                     LB_SETITEMDATA},
        plateforme::TLignesControle::TLecture{
            [this] { return Liste()->count(); },
            [this](int i) { return plateforme::DeQString(Liste()->item(i)->text()); },
            [this](int i, const String& s) {
                ++FMajInterne;
                Liste()->item(i)->setText(plateforme::VersQString(s));
                --FMajInterne;
            }});
}

TCustomListBox::~TCustomListBox() = default;

QListWidget* TCustomListBox::Liste() {
    return static_cast<QListWidget*>(Widget());
}

void TCustomListBox::CreateParams(TCreateParams& AParams) {
    TWinControl::CreateParams(AParams);
    AParams.Style |= WS_VSCROLL;
    if (FBorderStyle == bsSingle) AParams.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreerWidget() {
    auto* liste = new QListWidget();
    liste->setItemDelegate(new plateforme::TDelegueListe(this, liste));
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(liste, &QListWidget::itemSelectionChanged, liste, [this] {
        if (FMajInterne == 0) SelectionUtilisateur();
    });
    // The system's LBN_DBLCLK, a double click on an item: DblClick. A list with click events
    // has it from the mouse message already.
    QObject::connect(liste, &QListWidget::itemDoubleClicked, liste, [this] {
        if (!ControlStyle.Contient(csClickEvents)) DblClick();
    });
    AdopterWidget(liste);
    AdopterWidgetInterieur(liste->viewport());
    AppliquerModeSelection();
    AppliquerBordure();
}

void TCustomListBox::AppliquerModeSelection() {
    if (!WidgetAllocated()) return;
    QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection;
    if (FMultiSelect)
        mode = FExtendedSelect ? QAbstractItemView::ExtendedSelection
                               : QAbstractItemView::MultiSelection;
    ++FMajInterne;
    Liste()->setSelectionMode(mode);
    --FMajInterne;
}

void TCustomListBox::AppliquerBordure() {
    if (!WidgetAllocated()) return;
    auto* liste = Liste();
    liste->setFrameShape(FBorderStyle == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
    // Client coordinates are the viewport's: the frame is the non-client border.
    const int32_t f = liste->frameWidth();
    SetBordureNonCliente(TRect{f, f, f, f});
}

void TCustomListBox::SetBorderStyle(TBorderStyle AValue) {
    if (FBorderStyle == AValue) return;
    FBorderStyle = AValue;
    AppliquerBordure();
}

void TCustomListBox::HauteursChangees() {
    if (WidgetAllocated()) Liste()->doItemsLayout();
}

void TCustomListBox::SelectionUtilisateur() {
    Click();
}

TCanvas* TCustomListBox::Canvas() {
    if (FCanvasDessin) return FCanvasDessin;
    if (!FCanevasMesure) FCanevasMesure = plateforme::CanevasDeMesure();
    FCanevasMesure->SetFont(Font());
    return FCanevasMesure.get();
}

// --- selection ---

int32_t TCustomListBox::ItemIndex() {
    if (FMultiSelect) return Liste()->currentRow();
    return static_cast<int32_t>(Perform(LB_GETCURSEL, 0, 0));
}

void TCustomListBox::SetItemIndex(int32_t AValue) {
    if (!FMultiSelect) {
        Perform(LB_SETCURSEL, static_cast<WPARAM>(AValue), 0);
        return;
    }
    auto* liste = Liste();
    ++FMajInterne;
    if (AValue >= 0 && AValue < liste->count())
        liste->setCurrentRow(AValue, QItemSelectionModel::Select);
    else
        liste->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    --FMajInterne;
}

void TCustomListBox::SetMultiSelect(bool AValue) {
    if (FMultiSelect == AValue) return;
    FMultiSelect = AValue;
    AppliquerModeSelection();
}

void TCustomListBox::SetExtendedSelect(bool AValue) {
    if (FExtendedSelect == AValue) return;
    FExtendedSelect = AValue;
    AppliquerModeSelection();
}

bool TCustomListBox::Selected(int32_t AIndex) {
    const LRESULT r = Perform(LB_GETSEL, static_cast<WPARAM>(AIndex), 0);
    if (r == LB_ERR) throw EListError(Format(RS_ListIndexError, {AIndex}));
    return r != 0;
}

void TCustomListBox::SetSelected(int32_t AIndex, bool AValue) {
    if (AIndex < 0 || AIndex >= Count()) throw EListError(Format(RS_ListIndexError, {AIndex}));
    if (FMultiSelect)
        Perform(LB_SETSEL, AValue ? 1 : 0, AIndex);
    else if (AValue)
        SetItemIndex(AIndex);
    else if (ItemIndex() == AIndex)
        SetItemIndex(-1);
}

int32_t TCustomListBox::SelCount() {
    return static_cast<int32_t>(Perform(LB_GETSELCOUNT, 0, 0));
}

void TCustomListBox::ClearSelection() {
    if (FMultiSelect)
        Perform(LB_SETSEL, 0, -1);
    else
        SetItemIndex(-1);
}

void TCustomListBox::SelectAll() {
    if (FMultiSelect) Perform(LB_SETSEL, 1, -1);
}

void TCustomListBox::SetSorted(bool AValue) {
    if (FSorted == AValue) return;
    FSorted = AValue;
    if (!FSorted) return;
    auto* liste = Liste();
    std::vector<QListWidgetItem*> elements;
    ++FMajInterne;
    while (liste->count() > 0)
        elements.push_back(liste->takeItem(0));
    std::stable_sort(elements.begin(), elements.end(), [this](auto* a, auto* b) {
        return FItems->CompareStrings(plateforme::DeQString(a->text()),
                                      plateforme::DeQString(b->text())) < 0;
    });
    for (auto* e : elements)
        liste->addItem(e);
    --FMajInterne;
}

// --- style and geometry ---

void TCustomListBox::SetStyle(TListBoxStyle AValue) {
    if (FStyle == AValue) return;
    FStyle = AValue;
    if (WidgetAllocated()) Liste()->setUniformItemSizes(FStyle == lbOwnerDrawFixed);
    HauteursChangees();
    Invalidate();
}

int32_t TCustomListBox::ItemHeight() {
    return static_cast<int32_t>(Perform(LB_GETITEMHEIGHT, 0, 0));
}

void TCustomListBox::SetItemHeight(int32_t AValue) {
    if (AValue > 0) Perform(LB_SETITEMHEIGHT, 0, AValue);
}

int32_t TCustomListBox::TopIndex() {
    return static_cast<int32_t>(Perform(LB_GETTOPINDEX, 0, 0));
}

void TCustomListBox::SetTopIndex(int32_t AValue) {
    Perform(LB_SETTOPINDEX, static_cast<WPARAM>(AValue), 0);
}

int32_t TCustomListBox::ItemAtPos(const TPoint& APos, bool AExisting) {
    const LRESULT r = Perform(LB_ITEMFROMPOINT, 0, PointVersLParam(APos.X, APos.Y));
    if (((r >> 16) & 0xFFFF) == 0) return static_cast<int32_t>(r & 0xFFFF);
    return AExisting ? -1 : Count();
}

TRect TCustomListBox::ItemRect(int32_t AIndex) {
    TRect r;
    const int32_t n = Count();
    if (AIndex >= 0 && AIndex < n) {
        Perform(LB_GETITEMRECT, static_cast<WPARAM>(AIndex), reinterpret_cast<LPARAM>(&r));
    } else if (AIndex == n) {
        if (n > 0) {
            Perform(LB_GETITEMRECT, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(&r));
            r.Offset(0, r.Height());
        } else {
            r = TRect{0, 0, ClientWidth(), ItemHeight()};
        }
    }
    return r;
}

// --- owner drawing ---

void TCustomListBox::DrawItem(int32_t AIndex, const TRect& ARect, TOwnerDrawState AState) {
    if (OnDrawItem) {
        OnDrawItem(this, AIndex, ARect, AState);
        return;
    }
    TCanvas* c = Canvas();
    c->FillRect(ARect);
    if (AIndex >= 0 && AIndex < Count())
        c->TextOut(ARect.Left + 2, ARect.Top, FItems->Strings(AIndex));
}

void TCustomListBox::MeasureItem(int32_t AIndex, int32_t& AHeight) {
    if (OnMeasureItem) OnMeasureItem(this, AIndex, AHeight);
}

void TCustomListBox::CNDrawItem(TMessage& AMessage) {
    if (plateforme::DessinerElementProprietaire(
            reinterpret_cast<TDrawItemStruct*>(AMessage.LParam), Font(), Brush(), FCanvasDessin,
            [this](int32_t AIndex, const TRect& ARect, TOwnerDrawState AEtat) {
                DrawItem(AIndex, ARect, AEtat);
            }))
        AMessage.Result = 1;
}

void TCustomListBox::CNMeasureItem(TMessage& AMessage) {
    if (plateforme::MesurerElementProprietaire(
            reinterpret_cast<TMeasureItemStruct*>(AMessage.LParam),
            [this](int32_t AIndex, int32_t& AHauteur) { MeasureItem(AIndex, AHauteur); }))
        AMessage.Result = 1;
}

// --- the LB_ messages ---

namespace {

bool DansListe(QListWidget* AListe, WPARAM AIndex) {
    const auto i = static_cast<intptr_t>(AIndex);
    return i >= 0 && i < AListe->count();
}

} // namespace

void TCustomListBox::LBAddString(TMessage& AMessage) {
    const String texte = plateforme::TexteDuParametre(AMessage.LParam);
    auto* liste = Liste();
    const int place = FSorted ? plateforme::PlaceTriee(*FItems, texte) : liste->count();
    ++FMajInterne;
    liste->insertItem(place, plateforme::VersQString(texte));
    --FMajInterne;
    AMessage.Result = place;
}

void TCustomListBox::LBInsertString(TMessage& AMessage) {
    auto* liste = Liste();
    auto place = static_cast<intptr_t>(AMessage.WParam);
    if (place < 0 || place > liste->count()) place = liste->count();
    ++FMajInterne;
    liste->insertItem(static_cast<int>(place),
                      plateforme::VersQString(plateforme::TexteDuParametre(AMessage.LParam)));
    --FMajInterne;
    AMessage.Result = place;
}

void TCustomListBox::LBDeleteString(TMessage& AMessage) {
    auto* liste = Liste();
    if (!DansListe(liste, AMessage.WParam)) {
        AMessage.Result = LB_ERR;
        return;
    }
    ++FMajInterne;
    delete liste->takeItem(static_cast<int>(AMessage.WParam));
    --FMajInterne;
    AMessage.Result = liste->count();
}

void TCustomListBox::LBResetContent(TMessage& AMessage) {
    ++FMajInterne;
    Liste()->clear();
    --FMajInterne;
    AMessage.Result = 0;
}

void TCustomListBox::LBGetCount(TMessage& AMessage) {
    AMessage.Result = Liste()->count();
}

void TCustomListBox::LBGetCurSel(TMessage& AMessage) {
    auto* liste = Liste();
    if (FMultiSelect) {
        AMessage.Result = liste->currentRow();
        return;
    }
    const auto choisis = liste->selectedItems();
    AMessage.Result = choisis.isEmpty() ? LB_ERR : liste->row(choisis.first());
}

void TCustomListBox::LBSetCurSel(TMessage& AMessage) {
    auto* liste = Liste();
    ++FMajInterne;
    if (DansListe(liste, AMessage.WParam)) {
        const int i = static_cast<int>(AMessage.WParam);
        liste->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
        liste->scrollToItem(liste->item(i));
        AMessage.Result = i;
    } else {
        liste->clearSelection();
        liste->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        AMessage.Result = LB_ERR;
    }
    --FMajInterne;
}

void TCustomListBox::LBGetSel(TMessage& AMessage) {
    auto* liste = Liste();
    AMessage.Result = DansListe(liste, AMessage.WParam)
                          ? (liste->item(static_cast<int>(AMessage.WParam))->isSelected() ? 1 : 0)
                          : LB_ERR;
}

void TCustomListBox::LBSetSel(TMessage& AMessage) {
    auto* liste = Liste();
    const bool choisir = AMessage.WParam != 0;
    const auto index = static_cast<intptr_t>(AMessage.LParam);
    ++FMajInterne;
    if (index == -1) {
        for (int i = 0; i < liste->count(); ++i)
            liste->item(i)->setSelected(choisir);
        AMessage.Result = 0;
    } else if (index >= 0 && index < liste->count()) {
        liste->item(static_cast<int>(index))->setSelected(choisir);
        AMessage.Result = 0;
    } else {
        AMessage.Result = LB_ERR;
    }
    --FMajInterne;
}

void TCustomListBox::LBGetSelCount(TMessage& AMessage) {
    AMessage.Result = FMultiSelect ? Liste()->selectedItems().size() : LB_ERR;
}

void TCustomListBox::LBGetTopIndex(TMessage& AMessage) {
    auto* liste = Liste();
    const QModelIndex haut = liste->indexAt(QPoint(1, 1));
    AMessage.Result = haut.isValid() ? haut.row() : 0;
}

void TCustomListBox::LBSetTopIndex(TMessage& AMessage) {
    auto* liste = Liste();
    if (!DansListe(liste, AMessage.WParam)) {
        AMessage.Result = LB_ERR;
        return;
    }
    liste->scrollToItem(liste->item(static_cast<int>(AMessage.WParam)),
                        QAbstractItemView::PositionAtTop);
    AMessage.Result = 0;
}

void TCustomListBox::LBGetItemRect(TMessage& AMessage) {
    auto* liste = Liste();
    auto* r = reinterpret_cast<TRect*>(AMessage.LParam);
    if (!r || !DansListe(liste, AMessage.WParam)) {
        AMessage.Result = LB_ERR;
        return;
    }
    liste->doItemsLayout();
    const QRect q = liste->visualItemRect(liste->item(static_cast<int>(AMessage.WParam)));
    *r = plateforme::RectDeQt(q);
    AMessage.Result = 1;
}

void TCustomListBox::LBGetItemHeight(TMessage& AMessage) {
    if (FStyle == lbStandard && WidgetAllocated() && Liste()->count() > 0) {
        AMessage.Result = Liste()->sizeHintForRow(0);
        return;
    }
    AMessage.Result = FItemHeight;
}

void TCustomListBox::LBSetItemHeight(TMessage& AMessage) {
    const auto h = static_cast<int32_t>(AMessage.LParam & 0xFFFF);
    if (h <= 0 || h > 255) {
        AMessage.Result = LB_ERR;
        return;
    }
    FItemHeight = h;
    HauteursChangees();
    Invalidate();
    AMessage.Result = 0;
}

void TCustomListBox::LBGetItemData(TMessage& AMessage) {
    auto* liste = Liste();
    if (!DansListe(liste, AMessage.WParam)) {
        AMessage.Result = LB_ERR;
        return;
    }
    AMessage.Result = static_cast<LRESULT>(
        liste->item(static_cast<int>(AMessage.WParam))->data(Qt::UserRole).value<qintptr>());
}

void TCustomListBox::LBSetItemData(TMessage& AMessage) {
    auto* liste = Liste();
    if (!DansListe(liste, AMessage.WParam)) {
        AMessage.Result = LB_ERR;
        return;
    }
    ++FMajInterne;
    liste->item(static_cast<int>(AMessage.WParam))
        ->setData(Qt::UserRole, QVariant::fromValue<qintptr>(AMessage.LParam));
    --FMajInterne;
    AMessage.Result = 0;
}

void TCustomListBox::LBItemFromPoint(TMessage& AMessage) {
    auto* liste = Liste();
    const TPoint p = LParamVersPoint(AMessage.LParam);
    liste->doItemsLayout();
    const QModelIndex i = liste->indexAt(QPoint(p.X, p.Y));
    const TRect client = ClientRect();
    if (i.isValid() && client.Contains(p)) {
        AMessage.Result = i.row();
        return;
    }
    // Outside every item: the nearest one, flagged in the high word.
    const int n = liste->count();
    int proche = 0;
    if (n > 0 && p.Y > 0) proche = n - 1;
    AMessage.Result = static_cast<LRESULT>(proche) | (LRESULT(1) << 16);
}

void TCustomListBox::LBGetTextLen(TMessage& AMessage) {
    auto* liste = Liste();
    AMessage.Result = DansListe(liste, AMessage.WParam)
                          ? liste->item(static_cast<int>(AMessage.WParam))->text().size()
                          : LB_ERR;
}

// LB_FINDSTRING: the first item from WParam + 1 that starts with the text; LB_FINDSTRINGEXACT:
// equal to it; the case ignored.
void TCustomListBox::LBFindString(TMessage& AMessage) {
    const String texte = plateforme::TexteDuParametre(AMessage.LParam);
    const bool exact = AMessage.Msg == LB_FINDSTRINGEXACT;
    const int n = Count();
    const auto depart = static_cast<intptr_t>(AMessage.WParam);
    for (int k = 1; k <= n; ++k) {
        const int i = static_cast<int>(((depart < 0 ? -1 : depart) + k) % n);
        const String ligne = FItems->Strings(i);
        const String debut = exact ? ligne : ligne.substr(0, texte.size());
        if ((exact || ligne.size() >= texte.size()) && FItems->CompareStrings(debut, texte) == 0) {
            AMessage.Result = i;
            return;
        }
    }
    AMessage.Result = LB_ERR;
}

void TCustomListBox::WMGetDlgCode(TMessage& AMessage) {
    AMessage.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}
