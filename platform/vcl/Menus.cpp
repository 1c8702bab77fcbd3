/*
 * Builds the menu items' tree and shows it through Qt menus made afresh for each showing. Each
 * item takes a 16-bit command number when created; a chosen item is not clicked inside the menu
 * but posted by that number to a hidden window, which looks it up again and calls Click. TMenuQt
 * turns the children of one item into actions, each carrying the address of its item, which the
 * style and the painting use to reach the owner-draw handlers. The command table, the list of
 * shown menus and the shared style live in one state for the whole unit.
 */
#include "platform/vcl/Menus.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>

KT_DEFINIR_CLASSE(EMenuError, Exception)
KT_DEFINIR_CLASSE(TMenuItem, TComponent)
KT_DEFINIR_CLASSE(TMenu, TComponent)
KT_DEFINIR_CLASSE(TMainMenu, TMenu)
KT_DEFINIR_CLASSE(TPopupMenu, TMenu)

using plateforme::VersQString;

namespace {

constexpr char16_t RS_IndiceMenuHorsLimites[] = u"Indice de menu hors limites";
constexpr char16_t RS_MenuReinsere[] = u"Élément de menu inséré deux fois";

// The unit's state, on the main thread.
struct TEtatMenus {
    // Commands number the items as the system's menus do, so that the posted click finds its
    // item again, or nothing when the item went meanwhile.
    std::map<uint16_t, TMenuItem*> Commandes;
    // The last number given out, not the next one: NouvelleCommande increments before testing.
    uint16_t Suivante = 0;
    // The window the posted clicks come to.
    HWND Fenetre = nullptr;
    // The popups shown now, and who is told when one shows.
    std::vector<QPointer<QMenu>> Ouverts;
    std::function<void(QMenu*)> Observateur;
    // One style for every menu, left to the application.
    QPointer<QStyle> Style;
};

TEtatMenus& Etat() {
    // Built on first use, so an item created during static initialisation already finds its table.
    static TEtatMenus etat;
    return etat;
}

std::map<uint16_t, TMenuItem*>& Commandes() {
    return Etat().Commandes;
}

// The counter wraps from 65535 to 0, which is never given out, and skips numbers still held by
// living items. It needs at least one free number to end.
uint16_t NouvelleCommande(TMenuItem* AItem) {
    TEtatMenus& etat = Etat();
    do {
        ++etat.Suivante;
    } while (etat.Suivante == 0 || etat.Commandes.count(etat.Suivante) != 0);
    etat.Commandes[etat.Suivante] = AItem;
    return etat.Suivante;
}

// "&&" is one ampersand, "&x" is x.
String SansAccelerateur(const String& ACaption) {
    String texte;
    for (size_t i = 0; i < ACaption.size(); ++i) {
        // A lone '&' at the very end has nothing to mark and stays in the text.
        if (ACaption[i] == u'&' && i + 1 < ACaption.size()) ++i;
        texte += ACaption[i];
    }
    return texte;
}

// For "A&&B &c" the doubled ampersand is skipped and the letter is 'C'. ALettre is left untouched
// when there is none.
bool AUnAccelerateur(const String& ACaption, char16_t& ALettre) {
    for (size_t i = 0; i + 1 < ACaption.size(); ++i) {
        if (ACaption[i] != u'&') continue;
        if (ACaption[i + 1] == u'&') {
            ++i;
            continue;
        }
        ALettre = QChar(ACaption[i + 1]).toUpper().unicode();
        return true;
    }
    return false;
}

// The posted clicks come to this window after the menu closed.
HWND FenetreCommandes() {
    // A reference into the shared state: a window made below is remembered there and made again
    // only once its handle is no longer valid.
    HWND& fenetre = Etat().Fenetre;
    if (!fenetre || !plateforme::FenetreValide(fenetre)) {
        fenetre = AllocateHWnd([](TMessage& AMessage) {
            if (AMessage.Msg != WM_COMMAND) return;
            const auto it = Commandes().find(static_cast<uint16_t>(AMessage.WParam & 0xFFFF));
            if (it != Commandes().end()) {
                // Nothing uses the iterator after this call, as the handler may free the item and
                // so erase its entry.
                it->second->Click();
                AMessage.Result = 1;
            }
        });
    }
    return fenetre;
}

std::function<void(QMenu*)>& Observateur() {
    return Etat().Observateur;
}

std::vector<QPointer<QMenu>>& MenusOuverts() {
    return Etat().Ouverts;
}

// The dynamic property by which an action leads back to its item; written by Remplir, read by
// ElementDeLAction.
constexpr const char* cProprieteElement = "kt_element_menu";

QImage ImageDeLElement(TMenuItem* AItem) {
    if (!AItem->HasBitmap()) return {};
    TBitmap* image = AItem->Bitmap();
    if (image->Empty()) return {};
    QImage rendu = image->ImageRendu();
    if (image->Transparent()) {
        const QRgb fond = plateforme::CouleurArgb(image->TransparentColor());
        // ARGB32 gives one writable 32-bit value per pixel, which the loop below relies on and
        // which can hold transparency.
        rendu = rendu.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < rendu.height(); ++y) {
            // Colours are compared without their alpha byte; a pixel of the transparent colour
            // becomes 0, fully transparent.
            auto* ligne = reinterpret_cast<QRgb*>(rendu.scanLine(y));
            for (int x = 0; x < rendu.width(); ++x)
                if ((ligne[x] & 0xFFFFFF) == (fond & 0xFFFFFF)) ligne[x] = 0;
        }
    }
    return rendu;
}

// The list's picture as Qt shows it, with the greyed one of a disabled item drawn as the
// list draws it; else the item's own bitmap.
QIcon IconeDeLElement(TMenuItem* AItem) {
    // The list's picture wins over the item's own bitmap when both exist.
    if (AItem->AUneImageDeListe()) {
        TCustomImageList* liste = AItem->GetImageList();
        TBitmap image;
        liste->GetBitmap(AItem->ImageIndex, &image);
        QIcon icone(QPixmap::fromImage(image.ImageQt()));
        QImage grise(liste->Width(), liste->Height(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before the list draws on it.
        grise.fill(Qt::transparent);
        {
            // The inner block ends the canvas, and its drawing, before the image is turned into a
            // pixmap.
            TCanevasQt canevas(&grise);
            liste->Draw(&canevas, 0, 0, AItem->ImageIndex, false);
        }
        // Given for the disabled mode, this pixmap is used instead of the greyed one Qt would
        // derive itself.
        icone.addPixmap(QPixmap::fromImage(grise), QIcon::Disabled);
        return icone;
    }
    const QImage image = ImageDeLElement(AItem);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The platform's sizes of the items, then the owner-drawn ones' measure.
class TStyleMenu : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType AType, const QStyleOption* AOption, const QSize& ATaille,
                           const QWidget* AWidget) const override {
        // The platform's size comes first: it is the answer for ordinary items and the starting
        // value an owner-draw handler may change.
        QSize taille = QProxyStyle::sizeFromContents(AType, AOption, ATaille, AWidget);
        if (AType != CT_MenuItem || !AOption) return taille;
        // styleObject is the action only because TMenuQt::initStyleOption puts it there; without
        // that the item would not be found.
        TMenuItem* element = plateforme::ElementDeLAction(AOption->styleObject);
        if (!element || !element->EstDessinePersonnalise()) return taille;
        int32_t largeur = taille.width();
        int32_t hauteur = taille.height();
        // This one-pixel bitmap is never shown; it only supplies a canvas with the menu font to
        // measure text on.
        TBitmap mesure(1, 1);
        if (Screen) mesure.Canvas()->SetFont(Screen->MenuFont());
        element->MeasureItem(mesure.Canvas(), largeur, hauteur);
        // A handler may leave a negative size; it is brought back to 0.
        return QSize(std::max(largeur, 0), std::max(hauteur, 0));
    }
};

QStyle* StyleMenu() {
    QPointer<QStyle>& style = Etat().Style;
    // QWidget::setStyle takes no ownership, so the style belongs to the application. The QPointer
    // becomes null when it goes, and the next call builds another.
    if (!style) {
        style = new TStyleMenu;
        style->setParent(qApp);
    }
    return style.data();
}

// The Qt menu of one item's children. Its constructor builds the whole tree below it, one nested
// TMenuQt per child that has children.
class TMenuQt : public QMenu {
public:
    TMenuQt(TMenu* AMenu, TMenuItem* ARacine, QWidget* AParent)
        : QMenu(AParent), FMenu(AMenu), FRacine(ARacine) {
        setStyle(StyleMenu());
        // FChoisi is still null here and in the sub-menus built by this call, so the caller sets
        // the target afterwards with SetChoixRecursif.
        Remplir();
    }
    // A menu destroyed while listed must not leave an entry behind.
    ~TMenuQt() override { std::erase(MenusOuverts(), QPointer<QMenu>(this)); }

    TMenuItem* Choisi() const { return FChoisi ? *FChoisi : nullptr; }
    void SetChoix(TMenuItem** AChoix) { FChoisi = AChoix; }

protected:
    void initStyleOption(QStyleOptionMenuItem* AOption, const QAction* AAction) const override {
        QMenu::initStyleOption(AOption, AAction);
        // The measure reads the item through the option.
        AOption->styleObject = const_cast<QAction*>(AAction);
    }

    void showEvent(QShowEvent* AEvent) override {
        QMenu::showEvent(AEvent);
        // Entries are in order of showing, so the last is the innermost open menu; MenuOuvert and
        // EndMenu depend on it.
        MenusOuverts().emplace_back(this);
        QPointer<QMenu> moi(this);
        // The observer runs from the event loop, after the showing is finished; the menu may have
        // closed or gone by then, so both are tested again.
        QTimer::singleShot(0, this, [moi] {
            if (moi && moi->isVisible() && Observateur()) Observateur()(moi.data());
        });
    }

    void hideEvent(QHideEvent* AEvent) override {
        std::erase(MenusOuverts(), QPointer<QMenu>(this));
        QMenu::hideEvent(AEvent);
    }

    void paintEvent(QPaintEvent* AEvent) override {
        // Qt paints the whole menu first; the owner-drawn items are then painted over their own
        // rectangles.
        QMenu::paintEvent(AEvent);
        std::vector<std::pair<QAction*, TMenuItem*>> dessines;
        for (QAction* action : actions()) {
            TMenuItem* element = plateforme::ElementDeLAction(action);
            if (element && element->EstDessinePersonnalise())
                dessines.emplace_back(action, element);
        }
        if (dessines.empty()) return;
        QPainter peintre(this);
        TCanevasQt canevas;
        canevas.AttacherPeintre(&peintre, TSize{width(), height()});
        for (const auto& [action, element] : dessines) {
            const QRect g = actionGeometry(action);
            // Items outside the area being repainted do not have their handlers called.
            if (!g.intersects(AEvent->rect())) continue;
            // Each item starts from the menu font and a solid brush, whatever the previous
            // one left.
            if (Screen) canevas.SetFont(Screen->MenuFont());
            canevas.Brush()->SetStyle(bsSolid);
            TOwnerDrawState etat;
            if (action == activeAction()) etat.Inclure(odSelected);
            // Qt has one disabled state; handlers get both flags, as either one may be tested.
            if (!action->isEnabled()) etat.Inclure(odGrayed).Inclure(odDisabled);
            if (element->Checked()) etat.Inclure(odChecked);
            if (element->Default) etat.Inclure(odDefault);
            // QRect's right and bottom are the last pixel inside, TRect's are one past it: left 2
            // and width 100 give right() 101 and Right 102.
            const TRect r{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
            element->AdvancedDrawItem(&canevas, r, etat, false);
        }
        canevas.Detacher();
    }

private:
    TMenuItemAutoFlag RegleAccelerateurs() const { return FRacine->EffectiveAutoHotkeys(); }

    void Remplir() {
        // The actions decide what shows: their updates run before the items are read.
        FRacine->InitiateAction();
        for (int32_t i = 0; i < FRacine->Count(); ++i)
            FRacine->Items(i)->InitiateAction();
        // Matters on a rebuild: without it the new actions would follow the old ones.
        clear();
        const bool automatique = RegleAccelerateurs() == maAutomatic;
        // Letters marked explicitly by visible siblings are collected before any is chosen, so
        // that an automatic one does not take a letter a later item asks for.
        std::set<char16_t> prises;
        if (automatique) {
            for (int32_t i = 0; i < FRacine->Count(); ++i) {
                char16_t lettre = 0;
                if (FRacine->Items(i)->Visible &&
                    AUnAccelerateur(FRacine->Items(i)->Caption, lettre))
                    prises.insert(lettre);
            }
        }
        for (int32_t i = 0; i < FRacine->Count(); ++i) {
            TMenuItem* element = FRacine->Items(i);
            if (!element->Visible) continue;
            QAction* action = nullptr;
            // An owner-drawn line goes through the ordinary branch instead of becoming Qt's
            // separator.
            if (element->IsLine() && !element->EstDessinePersonnalise()) {
                action = addSeparator();
            } else {
                String texte = element->Caption;
                char16_t lettre = 0;
                // An item set to manual keeps its own caption as written.
                if (automatique && !element->IsLine() && element->AutoHotkeys != maManual &&
                    !AUnAccelerateur(texte, lettre)) {
                    // The first letter not taken by a sibling becomes the accelerator.
                    for (size_t p = 0; p < texte.size(); ++p) {
                        // Given "Ouvrir" then "Options", the first takes O and the second, finding
                        // O taken, becomes "O&ptions".
                        const char16_t c = QChar(texte[p]).toUpper().unicode();
                        if (!QChar(c).isLetterOrNumber() || prises.count(c) != 0) continue;
                        prises.insert(c);
                        // Only this local copy is changed; the item's Caption stays as it was.
                        texte.insert(p, 1, u'&');
                        break;
                    }
                }
                QString libelle = VersQString(texte);
                // Qt shows what follows the tab in the shortcut column. It is text only: no key is
                // bound to the action.
                if (element->ShortCut != scNone)
                    libelle += u'\t' + VersQString(ShortCutToText(element->ShortCut));
                if (element->Count() > 0) {
                    auto* sous = new TMenuQt(FMenu, element, this);
                    // This reaches the direct sub-menu only. Deeper ones receive the target when
                    // that sub-menu rebuilds its items on opening.
                    sous->SetChoix(FChoisi);
                    sous->setTitle(libelle);
                    QObject::connect(sous, &QMenu::aboutToShow, sous,
                                     [sous] { sous->AvantAffichage(); });
                    action = addMenu(sous);
                    FSousMenus.push_back(sous);
                } else {
                    action = addAction(libelle);
                    TMenuItem* vise = element;
                    // Choosing only records the item in Suivre's variable; the click itself is
                    // posted after the menu has closed.
                    QObject::connect(action, &QAction::triggered, this, [this, vise] {
                        if (FChoisi) *FChoisi = vise;
                    });
                }
                action->setEnabled(element->Enabled);
                // Radio and self-checking items are checkable even while unchecked.
                if (element->Checked() || element->RadioItem || element->AutoCheck) {
                    action->setCheckable(true);
                    action->setChecked(element->Checked());
                }
                if (element->Default) {
                    QFont gras = action->font();
                    gras.setBold(true);
                    action->setFont(gras);
                }
                const QIcon icone = IconeDeLElement(element);
                if (!icone.isNull()) action->setIcon(icone);
                if (!element->Hint.empty()) action->setStatusTip(VersQString(element->Hint));
            }
            // Separators carry their item too. The action does not own it: the address is good
            // only while the item lives.
            action->setProperty(cProprieteElement,
                                QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(element)));
        }
    }

public:
    // A sub-menu's item is clicked when the sub-menu opens, and its items are built again
    // after, as the click may have changed them.
    void AvantAffichage() {
        // OnClick is called directly rather than through Click, so opening a sub-menu neither
        // toggles AutoCheck nor executes an action.
        if (FRacine->Enabled && FRacine->OnClick) FRacine->OnClick(FRacine);
        for (TMenuQt* sous : FSousMenus) {
            // The old sub-menus live on until the event loop deletes them; with a null target they
            // can no longer record a choice.
            sous->SetChoixRecursif(nullptr);
            sous->deleteLater();
        }
        // Emptied before Remplir, which adds the new sub-menus to this same vector.
        FSousMenus.clear();
        Remplir();
    }

    void SetChoixRecursif(TMenuItem** AChoix) {
        FChoisi = AChoix;
        for (TMenuQt* sous : FSousMenus)
            sous->SetChoixRecursif(AChoix);
    }

private:
    TMenu* FMenu;
    TMenuItem* FRacine;
    // Points at the variable in Suivre that receives the choice; while null, a triggered action
    // records nothing.
    TMenuItem** FChoisi = nullptr;
    // The direct sub-menus only; each is also a Qt child of this menu, which deletes it.
    std::vector<TMenuQt*> FSousMenus;
};

// Shows ARacine's items at the point until the menu closes; the chosen item's click runs
// from the loop, once the menu is gone, as the system's menus post it.
void Suivre(TMenu* AMenu, TMenuItem* ARacine, int32_t X, int32_t Y, TPopupAlignment AAlignement) {
    // Declared before the menu so that it outlives the menu that writes to it.
    TMenuItem* choisi = nullptr;
    TMenuQt menu(AMenu, ARacine, nullptr);
    menu.SetChoixRecursif(&choisi);
    QPoint point(X, Y);
    // With X at 500 and a menu 200 wide, right alignment starts at 300 and centred at 400.
    const int largeur = menu.sizeHint().width();
    if (AAlignement == paRight)
        point.rx() -= largeur;
    else if (AAlignement == paCenter)
        point.rx() -= largeur / 2;
    // Blocks in its own event loop until the menu closes; choisi is still null when it was
    // dismissed.
    menu.exec(point);
    // The number is posted, not the pointer, so an item freed before the message arrives is simply
    // not found.
    if (choisi) PostMessage(FenetreCommandes(), WM_COMMAND, choisi->Command(), 0);
}

} // namespace

String ShortCutToText(TShortCut AShortCut) {
    // The low byte is the key, the bits above it the modifiers. Letters and digits have their
    // character code as key code, so they are their own name.
    const uint16_t touche = AShortCut & 0xFF;
    String nom;
    if (touche >= u'A' && touche <= u'Z')
        nom = String(1, static_cast<char16_t>(touche));
    else if (touche >= u'0' && touche <= u'9')
        nom = String(1, static_cast<char16_t>(touche));
    else if (touche >= VK_F1 && touche <= VK_F1 + 23)
        nom = u"F" + plateforme::DeUtf8(std::to_string(touche - VK_F1 + 1));
    else {
        switch (touche) {
        case VK_BACK:
            nom = u"Retour arrière";
            break;
        case VK_TAB:
            nom = u"Tab";
            break;
        case VK_RETURN:
            nom = u"Entrée";
            break;
        case VK_ESCAPE:
            nom = u"Echap";
            break;
        case VK_SPACE:
            nom = u"Espace";
            break;
        case VK_PRIOR:
            nom = u"Page préc";
            break;
        case VK_NEXT:
            nom = u"Page suiv";
            break;
        case VK_END:
            nom = u"Fin";
            break;
        case VK_HOME:
            nom = u"Début";
            break;
        case VK_LEFT:
            nom = u"Gauche";
            break;
        case VK_UP:
            nom = u"Haut";
            break;
        case VK_RIGHT:
            nom = u"Droite";
            break;
        case VK_DOWN:
            nom = u"Bas";
            break;
        case VK_INSERT:
            nom = u"Inser";
            break;
        case VK_DELETE:
            nom = u"Suppr";
            break;
        default:
            // An unnamed key gives an empty text even with modifiers, so "Ctrl+" never appears
            // alone; scNone ends here as well.
            return String();
        }
    }
    String texte;
    // The order is fixed: Ctrl, Maj, Alt. The key S with Ctrl and Shift gives "Ctrl+Maj+S".
    if (AShortCut & scCtrl) texte += u"Ctrl+";
    if (AShortCut & scShift) texte += u"Maj+";
    if (AShortCut & scAlt) texte += u"Alt+";
    return texte + nom;
}

TShortCut ShortCut(uint16_t AKey, bool AShift, bool ACtrl, bool AAlt) {
    // A key code above 255 would run into the modifier bits, so it gives no shortcut at all.
    if ((AKey & 0xFF00) != 0) return scNone;
    TShortCut s = AKey;
    if (AShift) s |= scShift;
    if (ACtrl) s |= scCtrl;
    if (AAlt) s |= scAlt;
    return s;
}

// The item's side of its action: copies the action's state into the item at each change.
class TLienActionMenu : public TLienAction {
public:
    TLienActionMenu(TMenuItem* AItem, TBasicAction* AAction) : FItem(AItem), FAction(AAction) {
        // The link is a client of the action from construction to destruction; ActionLiberee
        // clears FAction when the action goes first, so the destructor then leaves it alone.
        FAction->AjouterClient(this);
    }
    ~TLienActionMenu() override {
        if (FAction) FAction->RetirerClient(this);
    }
    TBasicAction* Action() const { return FAction; }

    // Only what changed in the action reaches the item, so that what was set on the item
    // since (a picture renumbered, say) stays until the action changes it again.
    void ActionModifiee(TBasicAction* AAction) override {
        const auto* action = dynamic_cast<const TCustomAction*>(AAction);
        // A plain TBasicAction has no caption or state to copy; the item can still execute it.
        if (!action) return;
        const TEtat etat{action->Caption(), action->Hint(),    action->Checked(),
                         action->Enabled(), action->Visible(), action->ImageIndex()};
        // The first call copies everything, whatever the item held before.
        const bool tout = !FConnu;
        if (tout || etat.Caption != FEtat.Caption) FItem->Caption = etat.Caption;
        if (tout || etat.Hint != FEtat.Hint) FItem->Hint = etat.Hint;
        // Written straight to the field: SetChecked would also uncheck the item's radio siblings.
        if (tout || etat.Checked != FEtat.Checked) FItem->FChecked = etat.Checked;
        if (tout || etat.Enabled != FEtat.Enabled) FItem->Enabled = etat.Enabled;
        if (tout || etat.Visible != FEtat.Visible) FItem->Visible = etat.Visible;
        if (tout || etat.ImageIndex != FEtat.ImageIndex) FItem->ImageIndex = etat.ImageIndex;
        FEtat = etat;
        FConnu = true;
    }
    void ActionLiberee(TBasicAction*) override { FAction = nullptr; }

private:
    struct TEtat {
        String Caption;
        String Hint;
        bool Checked = false;
        bool Enabled = true;
        bool Visible = true;
        int32_t ImageIndex = -1;
    };

    TMenuItem* FItem;
    TBasicAction* FAction;
    // The action's state at the last call, not the item's; comparing with it is what leaves later
    // settings on the item alone.
    TEtat FEtat;
    bool FConnu = false;
};

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(NouvelleCommande(this)) {}

TMenuItem::~TMenuItem() {
    // The link goes first, so the action can no longer write into an item being destroyed.
    FLienAction.reset();
    // From here a click already posted for this item finds nothing.
    Commandes().erase(FCommand);
    // The last added goes first, as components do.
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        FItems.pop_back();
        // Cleared first so that the child's destructor does not look for itself in this list
        // again.
        item->FParent = nullptr;
        FreeAndNil(item);
    }
    if (FParent) std::erase(FParent->FItems, this);
}

void TMenuItem::Detacher(TMenuItem* AItem) {
    std::erase(FItems, AItem);
    AItem->FParent = nullptr;
}

void TMenuItem::Attacher(int32_t AIndex, TMenuItem* AItem) {
    // Neither the item itself nor one of its ancestors may become its child: the walks up through
    // FParent would never end.
    if (AItem == this) throw EMenuError(RS_MenuReinsere);
    for (TMenuItem* p = FParent; p; p = p->FParent)
        if (p == AItem) throw EMenuError(RS_MenuReinsere);
    // An item has one parent at a time, so attaching it here takes it away from the former one.
    if (AItem->FParent) AItem->FParent->Detacher(AItem);
    if (AIndex < 0 || AIndex > Count()) throw EMenuError(RS_IndiceMenuHorsLimites);
    AItem->FParent = this;
    FItems.insert(FItems.begin() + AIndex, AItem);
}

void TMenuItem::Add(TMenuItem* AItem) {
    // Adding an item that is already here moves it to the end.
    if (AItem->FParent == this) Detacher(AItem);
    Attacher(Count() - (AItem->FParent == this ? 1 : 0), AItem);
}

void TMenuItem::Insert(int32_t AIndex, TMenuItem* AItem) {
    // An item already here is not counted, as it is taken out first: with three children, one of
    // them can be moved to 0, 1 or 2.
    if (AIndex < 0 || AIndex > Count() - (AItem->FParent == this ? 1 : 0))
        throw EMenuError(RS_IndiceMenuHorsLimites);
    if (AItem->FParent == this) Detacher(AItem);
    Attacher(AIndex, AItem);
}

void TMenuItem::Delete(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= Count()) throw EMenuError(RS_IndiceMenuHorsLimites);
    // The item is only detached, not freed; it is the caller's from then on. Clear, by contrast,
    // frees its items.
    Detacher(FItems[static_cast<size_t>(AIndex)]);
}

void TMenuItem::Remove(TMenuItem* AItem) {
    if (AItem && AItem->FParent == this) Detacher(AItem);
}

void TMenuItem::Clear() {
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        Detacher(item);
        FreeAndNil(item);
    }
}

int32_t TMenuItem::IndexOf(const TMenuItem* AItem) const {
    const auto it = std::find(FItems.begin(), FItems.end(), AItem);
    return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

int32_t TMenuItem::MenuIndex() const {
    return FParent ? FParent->IndexOf(this) : -1;
}

void TMenuItem::SetMenuIndex(int32_t AValue) {
    if (!FParent) return;
    // Kept in a local because Detacher clears FParent.
    TMenuItem* parent = FParent;
    // The last index once this item is out: among four siblings, a value of 10 is brought down to
    // 3.
    const int32_t n = parent->Count() - 1;
    parent->Detacher(this);
    parent->Attacher(std::clamp(AValue, 0, n), this);
}

TMenuItem* TMenuItem::Find(const String& ACaption) const {
    // Accelerators are removed on both sides and case is ignored, so "ouvrir" finds "&Ouvrir".
    // Only direct children are searched.
    const QString cherche = VersQString(SansAccelerateur(ACaption));
    for (TMenuItem* item : FItems)
        if (VersQString(SansAccelerateur(item->Caption)).compare(cherche, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

// Only a menu's root item has FMenu set, so the walk goes to the top; a tree outside any menu
// gives null.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* racine = this;
    while (racine->FParent)
        racine = racine->FParent;
    return racine->FMenu;
}

void TMenuItem::Click() {
    if (!Enabled) return;
    // The mark changes before the handler runs, so OnClick sees the new state.
    if (AutoCheck) SetChecked(!FChecked);
    // An OnClick on the item replaces the action's execution; they do not both run.
    if (OnClick)
        OnClick(this);
    else if (TBasicAction* action = Action())
        action->Execute();
}

TBasicAction* TMenuItem::Action() const {
    return FLienAction ? FLienAction->Action() : nullptr;
}

void TMenuItem::SetAction(TBasicAction* AValue) {
    if (AValue == Action()) return;
    // The old link unregisters from its action before the new one is made.
    FLienAction.reset();
    if (!AValue) return;
    FLienAction = std::make_unique<TLienActionMenu>(this, AValue);
    // Copies the action's state at once instead of waiting for its next change.
    FLienAction->ActionModifiee(AValue);
}

void TMenuItem::InitiateAction() {
    if (TBasicAction* action = Action()) action->Update();
}

TMenuItemAutoFlag TMenuItem::EffectiveAutoLineReduction() const {
    // The nearest setting that is not maParent decides. At the root the menu's own applies, with
    // maParent there meaning automatic; a tree without a menu is manual.
    for (const TMenuItem* item = this; item; item = item->FParent) {
        if (item->AutoLineReduction != maParent) return item->AutoLineReduction;
        if (item->FMenu)
            return item->FMenu->AutoLineReduction == maParent ? maAutomatic
                                                              : item->FMenu->AutoLineReduction;
    }
    return maManual;
}

void TMenuItem::RethinkLines() {
    if (EffectiveAutoLineReduction() != maAutomatic) return;
    // The line kept last waits for a visible item after it before it shows.
    TMenuItem* ligneEnAttente = nullptr;
    bool contenuAvant = false;
    for (TMenuItem* item : FItems) {
        if (item->IsLine()) {
            // Every line starts hidden and is shown again only between visible items. For A, line,
            // line, B, line: the first line shows when B is reached, the second and the last stay
            // hidden.
            item->Visible = false;
            if (contenuAvant && !ligneEnAttente) ligneEnAttente = item;
        } else if (item->Visible) {
            if (ligneEnAttente) ligneEnAttente->Visible = true;
            ligneEnAttente = nullptr;
            contenuAvant = true;
        }
    }
}

void TMenuItem::SetChecked(bool AValue) {
    FChecked = AValue;
    // Unchecking leaves the siblings alone, so a radio group may end with no item checked.
    if (!AValue || !RadioItem || !FParent) return;
    for (TMenuItem* frere : FParent->FItems)
        if (frere != this && frere->RadioItem && frere->GroupIndex == GroupIndex)
            frere->FChecked = false;
}

TBitmap* TMenuItem::Bitmap() {
    // Created on first request; HasBitmap is the way to test for a picture without creating one.
    if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
    return FBitmap.get();
}

bool TMenuItem::HasBitmap() const {
    return FBitmap && !FBitmap->Empty();
}

void TMenuItem::SetBitmap(TBitmap* AValue) {
    if (!AValue) {
        FBitmap.reset();
        return;
    }
    Bitmap()->Assign(AValue);
}

TCustomImageList* TMenuItem::GetImageList() const {
    // The search starts at the parent: an item's SubMenuImages serve its children, not itself.
    for (const TMenuItem* parent = FParent; parent; parent = parent->FParent)
        if (parent->SubMenuImages) return parent->SubMenuImages;
    const TMenu* menu = GetParentMenu();
    return menu ? menu->Images : nullptr;
}

bool TMenuItem::AUneImageDeListe() const {
    const TCustomImageList* liste = GetImageList();
    return liste && ImageIndex >= 0 && ImageIndex < liste->Count();
}

// Resolved up the parents by the same rule as EffectiveAutoLineReduction.
TMenuItemAutoFlag TMenuItem::EffectiveAutoHotkeys() const {
    for (const TMenuItem* item = this; item; item = item->FParent) {
        if (item->AutoHotkeys != maParent) return item->AutoHotkeys;
        if (item->FMenu)
            return item->FMenu->AutoHotkeys == maParent ? maAutomatic : item->FMenu->AutoHotkeys;
    }
    return maManual;
}

bool TMenuItem::EstDessinePersonnalise() const {
    // A measuring handler alone does not make an item owner-drawn, so it is not called from the
    // style then.
    if (OnAdvancedDrawItem || OnDrawItem) return true;
    const TMenu* menu = GetParentMenu();
    return menu && menu->OwnerDraw;
}

void TMenuItem::AdvancedDrawItem(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState AState,
                                 bool ATopLevel) {
    // The advanced handler comes first, then the simple one; the default drawing below serves
    // menus with OwnerDraw set whose item has neither.
    if (OnAdvancedDrawItem) {
        OnAdvancedDrawItem(this, ACanvas, ARect, AState);
        return;
    }
    if (OnDrawItem) {
        DrawItem(ACanvas, ARect, AState.Contient(odSelected));
        return;
    }
    (void)ATopLevel;
    const bool selectionne = AState.Contient(odSelected);
    const bool grise = AState.Contient(odGrayed) || AState.Contient(odDisabled);
    ACanvas->Brush()->SetColor(selectionne ? clHighlight : clMenu);
    ACanvas->FillRect(ARect);
    if (IsLine()) {
        const int32_t y = (ARect.Top + ARect.Bottom) / 2;
        ACanvas->Pen()->SetColor(clGrayText);
        ACanvas->MoveTo(ARect.Left + 2, y);
        ACanvas->LineTo(ARect.Right - 2, y);
        return;
    }
    // The picture column is a square as wide as the item is high: a 16-pixel picture in a 22-pixel
    // item sits 3 pixels in.
    const int32_t colonne = ARect.Bottom - ARect.Top;
    if (AUneImageDeListe()) {
        TCustomImageList* liste = GetImageList();
        liste->Draw(ACanvas, ARect.Left + (colonne - liste->Width()) / 2,
                    ARect.Top + (colonne - liste->Height()) / 2, ImageIndex, !grise);
    } else if (HasBitmap()) {
        TBitmap* image = FBitmap.get();
        ACanvas->Draw(ARect.Left + (colonne - image->Width()) / 2,
                      ARect.Top + (colonne - image->Height()) / 2, image);
    } else if (FChecked) {
        // A tick in the picture column.
        const int32_t x = ARect.Left + colonne / 3, y = ARect.Top + colonne / 2;
        // In a 24-pixel column the tick runs from (8, 12) down to (11, 16) and up to (16, 8). A
        // checked item with a picture shows the picture only.
        ACanvas->Pen()->SetColor(selectionne ? clHighlightText : clMenuText);
        ACanvas->MoveTo(x, y);
        ACanvas->LineTo(x + colonne / 8, y + colonne / 6);
        ACanvas->LineTo(x + colonne / 3, y - colonne / 6);
    }
    ACanvas->Font()->SetColor(grise ? clGrayText : selectionne ? clHighlightText : clMenuText);
    if (Default) ACanvas->Font()->SetStyle(ACanvas->Font()->Style().Inclure(fsBold));
    // A clear brush keeps the text from painting its own background over the fill.
    ACanvas->Brush()->SetStyle(bsClear);
    TRect texte{ARect.Left + colonne + 4, ARect.Top, ARect.Right - 8, ARect.Bottom};
    uint32_t format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    if (AState.Contient(odNoAccel)) format |= DT_HIDEPREFIX;
    DrawText(*ACanvas, Caption, texte, format);
    if (ShortCut != scNone) {
        // The same area as the caption, but aligned right; DT_NOPREFIX is given because this text
        // holds no accelerator.
        TRect droite{ARect.Left + colonne + 4, ARect.Top, ARect.Right - 8, ARect.Bottom};
        DrawText(*ACanvas, ShortCutToText(ShortCut), droite,
                 DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void TMenuItem::DrawItem(TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
    if (OnDrawItem) OnDrawItem(this, ACanvas, ARect, ASelected);
}

void TMenuItem::MeasureItem(TCanvas* ACanvas, int32_t& AWidth, int32_t& AHeight) {
    // Without a handler the sizes passed in stay as they were.
    if (OnMeasureItem) OnMeasureItem(this, ACanvas, AWidth, AHeight);
}

// The root item has no owner; the menu frees it in its destructor, and the whole tree with it.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(Creer<TMenuItem>(nullptr)) {
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    FreeAndNil(FItems);
}

TMenuItem* TMenu::FindItem(uint16_t ACommand) const {
    const auto it = Commandes().find(ACommand);
    if (it == Commandes().end()) return nullptr;
    // The command table is shared by all menus, so an item found there must still prove to belong
    // to this one.
    return it->second->GetParentMenu() == this ? it->second : nullptr;
}

// True means the item was found here, even if it is disabled and Click did nothing.
bool TMenu::DispatchCommand(uint16_t ACommand) {
    TMenuItem* item = FindItem(ACommand);
    if (!item) return false;
    item->Click();
    return true;
}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
    // Withdraws the free notification, so the component does not later notify a destroyed menu.
    SetPopupComponent(nullptr);
}

void TPopupMenu::SetPopupComponent(TComponent* AValue) {
    if (AValue == FPopupComponent) return;
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = AValue;
    if (FPopupComponent) FPopupComponent->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation AOperation) {
    TMenu::Notification(AComponent, AOperation);
    // The component is going away, so only the reference is dropped; there is no notification left
    // to withdraw.
    if (AOperation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::DoPopup(TObject* Sender) {
    if (OnPopup) OnPopup(Sender);
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
    FPopupPoint = TPoint{X, Y};
    // OnPopup runs before the visibility test and before the Qt menu is built, so it can still
    // add, hide or change items.
    DoPopup(this);
    bool visible = false;
    for (int32_t i = 0; i < Items()->Count(); ++i)
        visible = visible || Items()->Items(i)->Visible;
    if (!visible) return;

    Suivre(this, Items(), X, Y, Alignment);
}

void PopupMenuItem(TMenuItem* AItem, int32_t X, int32_t Y) {
    if (!AItem) return;
    // Plays the part of a sub-menu opening: the handler may fill the item before its children are
    // looked at.
    if (AItem->Enabled && AItem->OnClick) AItem->OnClick(AItem);
    bool visible = false;
    for (int32_t i = 0; i < AItem->Count(); ++i)
        visible = visible || AItem->Items(i)->Visible;
    if (!visible) return;
    TMenu* menu = AItem->GetParentMenu();
    // Only a popup menu has an alignment; items of any other menu, or of none, open to the right
    // of the point.
    const auto* popup = dynamic_cast<const TPopupMenu*>(menu);
    Suivre(menu, AItem, X, Y, popup ? popup->Alignment : paLeft);
}

TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                   TNotifyEvent AOnClick, const String& AName) {
    // Made without an owner: it is freed by the parent it is added to, or by the caller if it is
    // never added.
    auto* item = Creer<TMenuItem>(nullptr);
    item->SetName(AName);
    item->Caption = ACaption;
    item->ShortCut = AShortCut;
    item->SetChecked(AChecked);
    item->Enabled = AEnabled;
    item->OnClick = std::move(AOnClick);
    return item;
}

TMenuItem* NewLine() {
    auto* item = Creer<TMenuItem>(nullptr);
    item->Caption = cLineCaption;
    return item;
}

TRect MargesContenuElementMenu(int32_t ADpi) {
    // The system theme's popup item, normal state: two pixels on each side at 96 dpi.
    const int32_t marge = std::max(1, 2 * ADpi / 96);
    return TRect{marge, marge, marge, marge};
}

void EndMenu() {
    // A copy, because closing a menu runs hideEvent, which erases from the shared list. Walking
    // backwards closes the last shown first.
    auto menus = MenusOuverts();
    for (auto it = menus.rbegin(); it != menus.rend(); ++it)
        if (*it) (*it)->close();
}

bool MenuEnCours() {
    return plateforme::MenuOuvert() != nullptr;
}

// An open menu is a top-level window, so its geometry is in screen coordinates and APoint must be
// too.
bool PointSurMenuEnCours(const TPoint& APoint) {
    for (const QPointer<QMenu>& m : MenusOuverts())
        if (m && m->isVisible() && m->geometry().contains(QPoint(APoint.X, APoint.Y))) return true;
    return false;
}

namespace plateforme {

QMenu* MenuOuvert() {
    auto& menus = MenusOuverts();
    // Entries whose menu was destroyed are dropped first, so the last one left is a living menu.
    std::erase_if(menus, [](const QPointer<QMenu>& m) { return m.isNull(); });
    return menus.empty() ? nullptr : menus.back().data();
}

void DefinirSurMenuAffiche(std::function<void(QMenu*)> AObservateur) {
    Observateur() = std::move(AObservateur);
}

TMenuItem* ElementDeLAction(const QObject* AAction) {
    if (!AAction) return nullptr;
    const QVariant v = AAction->property(cProprieteElement);
    // An action not built by Remplir has no such property and gives null.
    if (!v.isValid()) return nullptr;
    return reinterpret_cast<TMenuItem*>(v.value<quintptr>());
}

} // namespace plateforme
