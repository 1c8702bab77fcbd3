/*
 * Puts the class library's combo box on top of a QComboBox, with the items, the choice and the
 * heights read and changed through CB_ messages sent with Perform, so a derived class can step in.
 * Qt calls back the other way: showPopup and hidePopup lead to Ouverture and Fermeture, and a
 * user's choice or typing leads to ChoixUtilisateur or EditionUtilisateur. FMajInterne is above
 * zero while the code itself changes the widget, and the handlers of Qt's signals do nothing then.
 * FText is a copy of the widget's text, so changes to the choice or the items end with
 * TexteDepuisWidget. Owner drawing goes from paintEvent or the item delegate through
 * DessinerElement and WM_DRAWITEM to DrawItem.
 */
#include "platform/vcl/ListesDeroulantes.h"

#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/GeometrieQt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <set>
#include <utility>

KT_DEFINIR_CLASSE(TCustomComboBox, TWinControl)
KT_DEFINIR_CLASSE(TComboBox, TCustomComboBox)

namespace plateforme {

namespace {

// The unit's one state, on the main thread: the boxes whose list is dropped down now.
std::set<TCustomComboBox*>& Ouvertes() {
    // Built at the first call, so it does not depend on the order in which static objects are
    // initialised. As a set, it accepts the erasing of a box that is not in it, which the
    // destructor relies on.
    static std::set<TCustomComboBox*> ouvertes;
    return ouvertes;
}

// WM_DRAWITEM to the box with a canvas on APeintre; nothing may cross Qt's painting.
void DessinerElement(TCustomComboBox* ABoite, QPainter* APeintre, const QSize& ATaille, int AIndex,
                     const QRect& ARect, TOwnerDrawState AEtat) {
    // The pair save and restore undoes whatever a handler changes on the painter, which Qt or the
    // delegate goes on using for the next items.
    APeintre->save();
    TCanevasQt canevas;
    canevas.AttacherPeintre(APeintre, {ATaille.width(), ATaille.height()});
    TDrawItemStruct ds;
    ds.CtlType = ODT_COMBOBOX;
    ds.itemID = AIndex;
    ds.itemState = EtatDessinVersOds(AEtat);
    // The message carries the address of a canvas that lives in this call only; a handler must not
    // keep it after WM_DRAWITEM returns.
    ds.hDC = &canevas;
    ds.rcItem = plateforme::RectDeQt(ARect);
    try {
        ABoite->Perform(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&ds));
    } catch (...) {
        // A handler's failure must not cross Qt's painting.
    }
    // Reached after a handler's exception too, since the catch above swallows it. The canvas lets
    // go of the painter before the painter's state is put back.
    canevas.Detacher();
    APeintre->restore();
}

} // namespace

// True from the start of Ouverture, so already during an OnDropDown handler, until Fermeture or
// the box's destruction.
bool UneListeDerouleeOuverte() {
    return !Ouvertes().empty();
}

// The Qt combo box: the list's opening and closing, and the closed box of the owner-drawn
// styles painted through WM_DRAWITEM.
class TComboQt : public QComboBox {
public:
    explicit TComboQt(TCustomComboBox* ABoite) : FBoite(ABoite) {}
    // The box is being freed: Qt's widget, hidden as it goes, calls hidePopup after it.
    void Oublier() { FBoite = nullptr; }

    void showPopup() override {
        // Called before Qt shows the list, so that an OnDropDown handler can still fill the items
        // and the minimum width is set when Qt works out the popup's size.
        if (FBoite) FBoite->Ouverture();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        // Qt hides the list first, so an OnCloseUp handler runs with the popup gone. Qt may also
        // call this with no list open; Fermeture then returns at once.
        QComboBox::hidePopup();
        if (FBoite) FBoite->Fermeture();
    }

protected:
    void paintEvent(QPaintEvent* AEvent) override {
        // After Oublier there is no box left to ask for its style or to send messages to, so
        // nothing is painted.
        if (!FBoite) return;
        const bool proprietaire = FBoite->EstDessineParProprietaire();
        if (!proprietaire) {
            QComboBox::paintEvent(AEvent);
            // A list-only box lets a derived class paint over its empty choice.
            if (FBoite->FStyle == csDropDownList) {
                // Qt's own painting has finished, so a second painter can be opened on the widget.
                // WMDrawItem draws nothing for this style: only a derived class that handles
                // WM_DRAWITEM adds something here. The index is -1 when nothing is chosen.
                QPainter peintre(this);
                QStyleOptionComboBox opt;
                initStyleOption(&opt);
                const QRect champ = style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                            QStyle::SC_ComboBoxEditField, this);
                DessinerElement(FBoite, &peintre, size(), currentIndex(), champ,
                                TOwnerDrawState{odComboBoxEdit});
            }
            return;
        }
        QStylePainter peintre(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        // Text and icon are emptied so that the style draws the frame and the arrow alone; the
        // content of the edit field comes from WM_DRAWITEM.
        opt.currentText.clear();
        opt.currentIcon = QIcon();
        peintre.drawComplexControl(QStyle::CC_ComboBox, opt);
        const QRect champ =
            style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        TOwnerDrawState etat{odComboBoxEdit};
        // The closed box looks selected only while its list is up; once the list is down, the
        // highlight belongs to the list's items.
        if (hasFocus() && !FBoite->FOuverte) {
            etat.Inclure(odSelected);
            etat.Inclure(odFocused);
        }
        if (!isEnabled()) etat.Inclure(odDisabled);
        DessinerElement(FBoite, &peintre, size(), currentIndex(), champ, etat);
    }

private:
    TCustomComboBox* FBoite;
};

// The dropped list's items of the owner-drawn styles.
class TDelegueCombo : public QStyledItemDelegate {
public:
    // The parent given by CreerWidget is the Qt combo box, which deletes the delegate along with
    // itself.
    TDelegueCombo(TCustomComboBox* ABoite, QObject* AParent)
        : QStyledItemDelegate(AParent), FBoite(ABoite) {}

    void paint(QPainter* APeintre, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override {
        // One delegate serves all the styles: the style is looked at on each paint, so SetStyle
        // has no delegate to replace.
        if (!FBoite->EstDessineParProprietaire()) {
            QStyledItemDelegate::paint(APeintre, AOption, AIndex);
            return;
        }
        TOwnerDrawState etat;
        // The item under the mouse is reported as selected as well, so a handler needs to know
        // only odSelected to draw the highlight.
        if (AOption.state & (QStyle::State_Selected | QStyle::State_MouseOver))
            etat.Inclure(odSelected);
        if (AOption.state & QStyle::State_HasFocus) etat.Inclure(odFocused);
        if (!(AOption.state & QStyle::State_Enabled)) etat.Inclure(odDisabled);
        // The item's rectangle is in the coordinates of the view's viewport, so the canvas is
        // given the viewport's size and not the item's.
        const QWidget* vue = FBoite->Combo()->view()->viewport();
        DessinerElement(FBoite, APeintre, vue->size(), AIndex.row(), AOption.rect, etat);
    }

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
        // Fixed height: the same FItemHeight for each row, with no message sent. The variable
        // style below asks for each row, and the other styles keep Qt's measure.
        if (FBoite->FStyle == csOwnerDrawFixed) return {AOption.rect.width(), FBoite->FItemHeight};
        if (FBoite->FStyle == csOwnerDrawVariable) {
            TMeasureItemStruct ms;
            ms.CtlType = ODT_COMBOBOX;
            ms.itemID = AIndex.row();
            // The default goes in with the message, so a handler that leaves the height alone, or
            // throws before changing it, yields FItemHeight.
            ms.itemHeight = FBoite->FItemHeight;
            try {
                FBoite->Perform(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&ms));
            } catch (...) {
                // A handler's failure must not cross Qt's layout: the default height stays.
            }
            // A negative answer becomes 0: -5 gives a row with no height, not an invalid size for
            // Qt's layout.
            return {AOption.rect.width(), std::max(ms.itemHeight, 0)};
        }
        return QStyledItemDelegate::sizeHint(AOption, AIndex);
    }

private:
    TCustomComboBox* FBoite;
};

} // namespace plateforme

// Ties each message to its handler. CB_FINDSTRING and CB_FINDSTRINGEXACT share CBFindString, which
// tells them apart by the message number, so that field must be right even when the handler is
// called directly.
KT_DEFINIR_MESSAGES(
    TCustomComboBox, KT_MESSAGE(WM_GETDLGCODE, WMGetDlgCode), KT_MESSAGE(WM_DRAWITEM, WMDrawItem),
    KT_MESSAGE(WM_MEASUREITEM, WMMeasureItem), KT_MESSAGE(CB_ADDSTRING, CBAddString),
    KT_MESSAGE(CB_INSERTSTRING, CBInsertString), KT_MESSAGE(CB_DELETESTRING, CBDeleteString),
    KT_MESSAGE(CB_RESETCONTENT, CBResetContent), KT_MESSAGE(CB_GETCOUNT, CBGetCount),
    KT_MESSAGE(CB_GETCURSEL, CBGetCurSel), KT_MESSAGE(CB_SETCURSEL, CBSetCurSel),
    KT_MESSAGE(CB_GETDROPPEDSTATE, CBGetDroppedState), KT_MESSAGE(CB_SHOWDROPDOWN, CBShowDropDown),
    KT_MESSAGE(CB_SETDROPPEDWIDTH, CBSetDroppedWidth),
    KT_MESSAGE(CB_GETDROPPEDWIDTH, CBGetDroppedWidth),
    KT_MESSAGE(CB_GETITEMHEIGHT, CBGetItemHeight), KT_MESSAGE(CB_SETITEMHEIGHT, CBSetItemHeight),
    KT_MESSAGE(CB_GETITEMDATA, CBGetItemData), KT_MESSAGE(CB_SETITEMDATA, CBSetItemData),
    KT_MESSAGE(CB_GETLBTEXTLEN, CBGetLBTextLen), KT_MESSAGE(CB_FINDSTRING, CBFindString),
    KT_MESSAGE(CB_FINDSTRINGEXACT, CBFindString), KT_MESSAGE(CB_SELECTSTRING, CBSelectString),
    KT_MESSAGE(CB_LIMITTEXT, CBLimitText), KT_MESSAGE(CM_FONTCHANGED, CMFontChanged))

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner) {
    ControlStyle = {csCaptureMouse, csSetCaption, csDoubleClicks, csFixedHeight};
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    // Items gets the messages for its changes and three functions for direct access: the count,
    // one line's text, and the replacing of a line's text, for which no CB_ message is used.
    FItems = std::make_unique<plateforme::TLignesControle>(
        this,
        plateforme::TLignesControle::TMessagesLignes{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING,
                                                     CB_RESETCONTENT, CB_GETITEMDATA,
                                                     CB_SETITEMDATA},
        plateforme::TLignesControle::TLecture{
            [this] { return Combo()->count(); },
            [this](int i) { return plateforme::DeQString(Combo()->itemText(i)); },
            [this](int i, const String& s) {
                // Replacing the text of the chosen item also changes what the box shows, hence the
                // guard against Qt's signals and the new reading of FText afterwards.
                ++FMajInterne;
                Combo()->setItemText(i, plateforme::VersQString(s));
                --FMajInterne;
                TexteDepuisWidget();
            }});
}

TCustomComboBox::~TCustomComboBox() {
    // A box freed with its list down would otherwise leave a dead pointer in the set, and
    // UneListeDerouleeOuverte would answer true from then on.
    plateforme::Ouvertes().erase(this);
    // The cast relies on CreerWidget having made a TComboQt; a derived class that overrides
    // CreerWidget must keep to that.
    if (WidgetAllocated()) static_cast<plateforme::TComboQt*>(Widget())->Oublier();
}

QComboBox* TCustomComboBox::Combo() {
    return static_cast<QComboBox*>(Widget());
}

void TCustomComboBox::CreerWidget() {
    auto* boite = new plateforme::TComboQt(this);
    boite->setItemDelegate(new plateforme::TDelegueCombo(this, boite));
    // By default Qt adds the text typed in the edit to the items when Enter is pressed; that would
    // change the list without any CB_ message.
    boite->setInsertPolicy(QComboBox::NoInsert);
    boite->setMaxVisibleItems(FDropDownCount);
    // Qt emits activated for the user's choice, even of the item already chosen, and not for
    // setCurrentIndex. A choice made in code therefore raises no event.
    QObject::connect(boite, &QComboBox::activated, boite, [this](int AIndex) {
        if (FMajInterne == 0) ChoixUtilisateur(AIndex);
    });
    // The widget is adopted first: AppliquerStyle and AppliquerPolice return without doing
    // anything while WidgetAllocated is false.
    AdopterWidget(boite);
    AppliquerStyle();
    AppliquerPolice();
}

// The box, its edit and its list in the control's font.
void TCustomComboBox::AppliquerPolice() {
    if (!WidgetAllocated()) return;
    QFont police;
    plateforme::PoliceQt(*Font(), police);
    Combo()->setFont(police);
    Combo()->view()->setFont(police);
}

void TCustomComboBox::CMFontChanged(TMessage& AMessage) {
    AppliquerPolice();
    DispatchHerite(TCustomComboBox::ClassInfo(), AMessage);
}

void TCustomComboBox::AppliquerStyle() {
    if (!WidgetAllocated()) return;
    auto* boite = Combo();
    // Only these two styles have an edit; the list-only style and both owner-drawn ones show the
    // chosen item.
    const bool edition = FStyle == csDropDown || FStyle == csSimple;
    ++FMajInterne;
    const int choisi = boite->currentIndex();
    boite->setEditable(edition);
    if (edition) {
        QLineEdit* ligne = boite->lineEdit();
        // Qt makes a new line edit each time the box turns editable.
        AdopterWidgetInterieur(ligne);
        // A maximum of 0 means no limit of our own and gives 32767, the line edit's default; a
        // maximum of 10 gives 10.
        ligne->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
        ligne->setText(plateforme::VersQString(FText));
        QObject::connect(ligne, &QLineEdit::textEdited, boite, [this](const QString& ATexte) {
            if (FMajInterne == 0) EditionUtilisateur(plateforme::DeQString(ATexte));
        });
    } else {
        boite->setCurrentIndex(choisi);
    }
    --FMajInterne;
    // Brings FText in line with the new style. Free text typed with no item chosen is lost on the
    // way to csDropDownList: the index is -1, so FText becomes empty.
    TexteDepuisWidget();
    boite->update();
}

void TCustomComboBox::TexteDepuisWidget() {
    if (!WidgetAllocated()) return;
    auto* boite = Combo();
    if (boite->isEditable())
        FText = plateforme::DeQString(boite->currentText());
    else
        FText = boite->currentIndex() >= 0 ? plateforme::DeQString(boite->currentText()) : String();
}

void TCustomComboBox::SetStyle(TComboBoxStyle AValue) {
    if (FStyle == AValue) return;
    FStyle = AValue;
    // Without a widget the style is only remembered, and CreerWidget applies it later.
    AppliquerStyle();
}

void TCustomComboBox::Clear() {
    FItems->Clear();
    // CB_RESETCONTENT keeps the edit's text, so emptying the box completely takes this second step
    // when it is editable.
    if (WidgetAllocated() && Combo()->isEditable()) SetText(String());
}

int32_t TCustomComboBox::ItemIndex() {
    return static_cast<int32_t>(Perform(CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int32_t AValue) {
    // Nothing is sent when the choice is already right. An AValue of -1 passes through WPARAM and
    // DansListe turns it back into a negative number, which leaves nothing chosen.
    if (ItemIndex() != AValue) Perform(CB_SETCURSEL, static_cast<WPARAM>(AValue), 0);
}

void TCustomComboBox::SetText(const String& AValue) {
    auto* boite = Combo();
    if (boite->isEditable()) {
        // The guard and the direct return keep this silent: text set in code reaches neither
        // Change nor Select.
        ++FMajInterne;
        boite->setEditText(plateforme::VersQString(AValue));
        --FMajInterne;
        TWinControl::SetText(AValue);
        return;
    }
    // Without an edit, the text can only pick an existing item; a text that is not in the list
    // leaves the choice as it was.
    const int i = FItems->IndexOf(AValue);
    if (i >= 0) SetItemIndex(i);
}

void TCustomComboBox::SetDropDownCount(int32_t AValue) {
    FDropDownCount = AValue;
    if (WidgetAllocated()) Combo()->setMaxVisibleItems(std::max(AValue, 1));
}

bool TCustomComboBox::DroppedDown() {
    return Perform(CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool AValue) {
    Perform(CB_SHOWDROPDOWN, AValue ? 1 : 0, 0);
}

int32_t TCustomComboBox::ItemHeight() {
    return static_cast<int32_t>(Perform(CB_GETITEMHEIGHT, 0, 0));
}

void TCustomComboBox::SetItemHeight(int32_t AValue) {
    // Zero and negative heights are dropped here. A height above 255 is sent, but CBSetItemHeight
    // refuses it and the old one stays.
    if (AValue > 0) Perform(CB_SETITEMHEIGHT, 0, AValue);
}

void TCustomComboBox::SetSorted(bool AValue) {
    if (FSorted == AValue) return;
    FSorted = AValue;
    // Turning the sorting off leaves the items in their present order, and fewer than two items
    // have nothing to sort.
    if (!FSorted || FItems->Count() < 2) return;
    // Each text is paired with its item data, so that the data follows its line to the new place.
    std::vector<std::pair<String, LRESULT>> lignes;
    for (int i = 0; i < FItems->Count(); ++i)
        lignes.emplace_back(FItems->Strings(i), Perform(CB_GETITEMDATA, i, 0));
    const String choisi = ItemIndex() >= 0 ? FItems->Strings(ItemIndex()) : String();
    // Stable, so items that compare as equal keep their relative order.
    std::stable_sort(lignes.begin(), lignes.end(), [this](const auto& a, const auto& b) {
        return FItems->CompareStrings(a.first, b.first) < 0;
    });
    auto* boite = Combo();
    // The list is rebuilt straight on the Qt widget, so a derived class sees no CB_ADDSTRING or
    // CB_RESETCONTENT for a sort.
    ++FMajInterne;
    boite->clear();
    for (const auto& [texte, donnee] : lignes)
        boite->addItem(plateforme::VersQString(texte), QVariant::fromValue<qintptr>(donnee));
    // The choice is found again by its text, as its index may have moved: with c, a, b and c
    // chosen, index 0 becomes 2. It has to follow the loop, because Qt chooses the first item
    // added to an empty box.
    boite->setCurrentIndex(choisi.empty() ? -1 : FItems->IndexOf(choisi));
    --FMajInterne;
    TexteDepuisWidget();
}

void TCustomComboBox::SetMaxLength(int32_t AValue) {
    // Negative values count as 0, no limit. The value is kept in FMaxLength so that AppliquerStyle
    // can give it to a line edit created later.
    FMaxLength = std::max(AValue, 0);
    Perform(CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

int32_t TCustomComboBox::DroppedWidth() {
    return static_cast<int32_t>(Perform(CB_GETDROPPEDWIDTH, 0, 0));
}

TCanvas* TCustomComboBox::Canvas() {
    // FCanvasDessin, which WMDrawItem hands to the drawing helper, wins when it is set. Otherwise
    // callers get a canvas for measuring text, made at the first need and given the control's
    // present font at each call.
    if (FCanvasDessin) return FCanvasDessin;
    if (!FCanevasMesure) FCanevasMesure = plateforme::CanevasDeMesure();
    FCanevasMesure->SetFont(Font());
    return FCanevasMesure.get();
}

// --- events ---

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
    // OnSelect takes the place of OnChange: with OnSelect assigned, a choice in the list does not
    // call Change. Typing in the edit goes to Change directly.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::AdjustDropDown() {}

void TCustomComboBox::ChoixUtilisateur(int) {
    // FText is refreshed before Click and Select, so their handlers already read the new text.
    TexteDepuisWidget();
    Click();
    Select();
}

void TCustomComboBox::EditionUtilisateur(const String& ATexte) {
    FText = ATexte;
    Change();
}

void TCustomComboBox::Ouverture() {
    // A second showPopup while the list is down must not raise OnDropDown again.
    if (FOuverte) return;
    FOuverte = true;
    // State and set are updated before the handlers run, so DroppedDown already answers true
    // inside them.
    plateforme::Ouvertes().insert(this);
    plateforme::SansExceptionVersQt(this, [this] {
        DropDown();
        AdjustDropDown();
    });
    // Read after the handlers, so a width they set with CB_SETDROPPEDWIDTH counts for this
    // opening. A width of 0 sets no minimum and leaves the size to Qt.
    Combo()->view()->setMinimumWidth(std::max(FDroppedWidth, 0));
}

void TCustomComboBox::Fermeture() {
    if (!FOuverte) return;
    // Cleared before CloseUp runs, so a handler that hides the list again finds it closed and does
    // not set off a second OnCloseUp.
    FOuverte = false;
    plateforme::Ouvertes().erase(this);
    plateforme::SansExceptionVersQt(this, [this] { CloseUp(); });
}

// --- owner drawing ---

void TCustomComboBox::DrawItem(int32_t AIndex, const TRect& ARect, TOwnerDrawState AState) {
    // A handler replaces the default drawing entirely, background included.
    if (OnDrawItem) {
        OnDrawItem(this, AIndex, ARect, AState);
        return;
    }
    TCanvas* c = Canvas();
    c->FillRect(ARect);
    // An index of -1, a closed box with nothing chosen, gets the background only.
    if (AIndex >= 0 && AIndex < FItems->Count())
        c->TextOut(ARect.Left + 2, ARect.Top, FItems->Strings(AIndex));
}

void TCustomComboBox::MeasureItem(int32_t AIndex, int32_t& AHeight) {
    // AHeight comes in with the height already in the message; without a handler it stays so.
    if (OnMeasureItem) OnMeasureItem(this, AIndex, AHeight);
}

void TCustomComboBox::WMDrawItem(TMessage& AMessage) {
    auto* ds = reinterpret_cast<TDrawItemStruct*>(AMessage.LParam);
    if (!ds || !ds->hDC) return;
    // The message is answered for each style, but the drawing below is done only for the
    // owner-drawn ones.
    AMessage.Result = 1;
    if (!EstDessineParProprietaire()) return;
    plateforme::DessinerElementProprietaire(
        ds, Font(), Brush(), FCanvasDessin,
        [this](int32_t AIndex, const TRect& ARect, TOwnerDrawState AEtat) {
            DrawItem(AIndex, ARect, AEtat);
        });
}

void TCustomComboBox::WMMeasureItem(TMessage& AMessage) {
    if (plateforme::MesurerElementProprietaire(
            reinterpret_cast<TMeasureItemStruct*>(AMessage.LParam),
            [this](int32_t AIndex, int32_t& AHauteur) { MeasureItem(AIndex, AHauteur); }))
        AMessage.Result = 1;
}

// --- the CB_ messages ---

namespace {

// WPARAM is unsigned, so a caller's -1 arrives as a huge number; read as signed it is negative
// again and is refused, as is an index equal to the count.
bool DansListe(QComboBox* ABoite, WPARAM AIndex) {
    const auto i = static_cast<intptr_t>(AIndex);
    return i >= 0 && i < ABoite->count();
}

} // namespace

// Qt chooses the first item put in an empty box; the class library chooses nothing and
// keeps the edit's text.
void TCustomComboBox::InsererSansChoisir(int APlace, const String& ATexte) {
    auto* boite = Combo();
    const int choisi = boite->currentIndex();
    // Saved because setting the index to -1 empties the edit, and text the user has typed must
    // survive an insertion.
    const QString edition = boite->isEditable() ? boite->currentText() : QString();
    ++FMajInterne;
    boite->insertItem(APlace, plateforme::VersQString(ATexte));
    // Only a box without a choice needs repair. When there is one, Qt moves it along with its
    // item: with item 2 chosen, an insertion at 0 makes it 3.
    if (choisi < 0) {
        boite->setCurrentIndex(-1);
        if (boite->isEditable()) boite->setEditText(edition);
    }
    --FMajInterne;
}

void TCustomComboBox::CBAddString(TMessage& AMessage) {
    const String texte = plateforme::TexteDuParametre(AMessage.LParam);
    auto* boite = Combo();
    // A sorted box works out the place from the text; otherwise the item goes to the end. With
    // three items unsorted, the place and the result are 3.
    const int place = FSorted ? plateforme::PlaceTriee(*FItems, texte) : boite->count();
    InsererSansChoisir(place, texte);
    TexteDepuisWidget();
    AMessage.Result = place;
}

void TCustomComboBox::CBInsertString(TMessage& AMessage) {
    auto* boite = Combo();
    auto place = static_cast<intptr_t>(AMessage.WParam);
    // Here the caller's place is kept even in a sorted box. A negative place, or one past the end,
    // means the end: 7 in a list of three becomes 3.
    if (place < 0 || place > boite->count()) place = boite->count();
    InsererSansChoisir(static_cast<int>(place), plateforme::TexteDuParametre(AMessage.LParam));
    TexteDepuisWidget();
    AMessage.Result = place;
}

void TCustomComboBox::CBDeleteString(TMessage& AMessage) {
    auto* boite = Combo();
    if (!DansListe(boite, AMessage.WParam)) {
        AMessage.Result = CB_ERR;
        return;
    }
    const int i = static_cast<int>(AMessage.WParam);
    // Read before the removal, since Qt moves its current index when an item goes.
    const int choisi = boite->currentIndex();
    ++FMajInterne;
    boite->removeItem(i);
    // The chosen item removed: nothing is chosen, as the system's list does.
    if (i == choisi) boite->setCurrentIndex(-1);
    --FMajInterne;
    TexteDepuisWidget();
    AMessage.Result = boite->count();
}

void TCustomComboBox::CBResetContent(TMessage& AMessage) {
    auto* boite = Combo();
    ++FMajInterne;
    // Clearing a QComboBox empties its edit too; the text is put back, as this message removes
    // only the items.
    const QString edition = boite->isEditable() ? boite->currentText() : QString();
    boite->clear();
    if (boite->isEditable()) boite->setEditText(edition);
    --FMajInterne;
    TexteDepuisWidget();
    AMessage.Result = 0;
}

void TCustomComboBox::CBGetCount(TMessage& AMessage) {
    AMessage.Result = Combo()->count();
}

void TCustomComboBox::CBGetCurSel(TMessage& AMessage) {
    const int i = Combo()->currentIndex();
    AMessage.Result = i >= 0 ? i : CB_ERR;
}

void TCustomComboBox::CBSetCurSel(TMessage& AMessage) {
    auto* boite = Combo();
    ++FMajInterne;
    // An index outside the list, -1 included, clears the choice and the edit, and answers CB_ERR
    // even when clearing was what the caller wanted.
    const bool valide = DansListe(boite, AMessage.WParam);
    boite->setCurrentIndex(valide ? static_cast<int>(AMessage.WParam) : -1);
    if (!valide && boite->isEditable()) boite->setEditText(QString());
    --FMajInterne;
    TexteDepuisWidget();
    boite->update();
    AMessage.Result = valide ? static_cast<LRESULT>(AMessage.WParam) : CB_ERR;
}

void TCustomComboBox::CBGetDroppedState(TMessage& AMessage) {
    AMessage.Result = FOuverte ? 1 : 0;
}

void TCustomComboBox::CBShowDropDown(TMessage& AMessage) {
    auto* boite = Combo();
    // Acts only on a real change of state. FOuverte is not set here: showPopup and hidePopup do it
    // through Ouverture and Fermeture.
    if (AMessage.WParam != 0 && !FOuverte)
        boite->showPopup();
    else if (AMessage.WParam == 0 && FOuverte)
        boite->hidePopup();
    AMessage.Result = 1;
}

void TCustomComboBox::CBSetDroppedWidth(TMessage& AMessage) {
    FDroppedWidth = static_cast<int32_t>(AMessage.WParam);
    if (FOuverte) Combo()->view()->setMinimumWidth(FDroppedWidth);
    // The answer is never below the box's own width: 100 asked for a box of 145 gives 145, while
    // 300 gives 300. FDroppedWidth keeps the value asked for.
    AMessage.Result = std::max(FDroppedWidth, Width());
}

void TCustomComboBox::CBGetDroppedWidth(TMessage& AMessage) {
    AMessage.Result = std::max(FDroppedWidth, Width());
}

void TCustomComboBox::CBGetItemHeight(TMessage& AMessage) {
    // An index of -1 asks for the closed box's height: with the initial height of 21, the answer
    // is 15.
    if (static_cast<intptr_t>(AMessage.WParam) == -1) {
        AMessage.Result = Height() - 6;
        return;
    }
    // When Qt draws the items, the height of its first row is the answer for any index; an empty
    // list falls back on FItemHeight.
    if (!EstDessineParProprietaire() && WidgetAllocated() && Combo()->count() > 0) {
        AMessage.Result = Combo()->view()->sizeHintForRow(0);
        return;
    }
    AMessage.Result = FItemHeight;
}

void TCustomComboBox::CBSetItemHeight(TMessage& AMessage) {
    const auto h = static_cast<int32_t>(AMessage.LParam);
    if (h <= 0 || h > 255) {
        AMessage.Result = CB_ERR;
        return;
    }
    // The closed box's height (-1) follows the control's bounds here.
    if (static_cast<intptr_t>(AMessage.WParam) != -1) FItemHeight = h;
    // Makes the view lay out its rows again, which asks the delegate's sizeHint for the new
    // height.
    if (WidgetAllocated()) Combo()->view()->doItemsLayout();
    AMessage.Result = 0;
}

void TCustomComboBox::CBGetItemData(TMessage& AMessage) {
    auto* boite = Combo();
    if (!DansListe(boite, AMessage.WParam)) {
        AMessage.Result = CB_ERR;
        return;
    }
    // An item that was never given data holds an empty QVariant, which reads as 0.
    AMessage.Result = static_cast<LRESULT>(
        boite->itemData(static_cast<int>(AMessage.WParam), Qt::UserRole).value<qintptr>());
}

void TCustomComboBox::CBSetItemData(TMessage& AMessage) {
    auto* boite = Combo();
    if (!DansListe(boite, AMessage.WParam)) {
        AMessage.Result = CB_ERR;
        return;
    }
    boite->setItemData(static_cast<int>(AMessage.WParam),
                       QVariant::fromValue<qintptr>(AMessage.LParam), Qt::UserRole);
    AMessage.Result = 0;
}

void TCustomComboBox::CBGetLBTextLen(TMessage& AMessage) {
    auto* boite = Combo();
    // The length is counted in QString's UTF-16 units, without a terminating zero.
    AMessage.Result = DansListe(boite, AMessage.WParam)
                          ? boite->itemText(static_cast<int>(AMessage.WParam)).size()
                          : CB_ERR;
}

// CB_FINDSTRING: the first item after WParam that starts with the text; CB_FINDSTRINGEXACT:
// equal to it; the case ignored, the search going round.
void TCustomComboBox::CBFindString(TMessage& AMessage) {
    const String texte = plateforme::TexteDuParametre(AMessage.LParam);
    const bool exact = AMessage.Msg == CB_FINDSTRINGEXACT;
    const int n = FItems->Count();
    const auto depart = static_cast<intptr_t>(AMessage.WParam);
    for (int k = 1; k <= n; ++k) {
        // The search starts after the given item and ends on it: with four items and WParam 2 the
        // order is 3, 0, 1, 2; with -1 it is 0, 1, 2, 3. For an empty list the loop never runs, so
        // there is no division by zero.
        const int i = static_cast<int>(((depart < 0 ? -1 : depart) + k) % n);
        const String ligne = FItems->Strings(i);
        // A line shorter than the text cannot start with it, and is passed over before its
        // beginning is cut out.
        if (!exact && ligne.size() < texte.size()) continue;
        const String debut = exact ? ligne : ligne.substr(0, texte.size());
        if (FItems->CompareStrings(debut, texte) == 0) {
            AMessage.Result = i;
            return;
        }
    }
    AMessage.Result = CB_ERR;
}

void TCustomComboBox::CBSelectString(TMessage& AMessage) {
    // The search works on a copy, so the caller's message keeps its own number. When nothing
    // matches, the choice stays as it was and the result is CB_ERR.
    TMessage recherche = AMessage;
    recherche.Msg = CB_FINDSTRING;
    CBFindString(recherche);
    if (recherche.Result != CB_ERR) Perform(CB_SETCURSEL, static_cast<WPARAM>(recherche.Result), 0);
    AMessage.Result = recherche.Result;
}

void TCustomComboBox::CBLimitText(TMessage& AMessage) {
    // The line edit exists only in the editable styles; otherwise there is nothing to limit and
    // the answer is still 1. FMaxLength is not touched, so a limit sent only as a message is not
    // remembered for a later line edit.
    if (WidgetAllocated() && Combo()->lineEdit())
        Combo()->lineEdit()->setMaxLength(AMessage.WParam > 0 ? static_cast<int>(AMessage.WParam)
                                                              : 32767);
    AMessage.Result = 1;
}

void TCustomComboBox::WMGetDlgCode(TMessage& AMessage) {
    AMessage.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}
