#include "platform/vcl/Focus.h"

#include "platform/rtl/FonctionsNationales.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

namespace {

TWinControl* gFocus = nullptr;
TControl* gCapture = nullptr;
// Each form's position on the focus chain: the control that last received CM_ENTER.
std::map<TWinControl*, TWinControl*> gActifs;
Focus::TApercuClavier gApercu = nullptr;
// Bumped at each focus change, so that a change made from a notification stops the one
// that sent it.
uint64_t gChangements = 0;

std::vector<Focus::TChangementFocus>& Abonnes() {
    static std::vector<Focus::TChangementFocus> abonnes;
    return abonnes;
}

void AnnoncerChangement(TWinControl* AFiche, TWinControl* AControle) {
    const uint64_t changement = gChangements;
    for (const auto& abonne : Abonnes()) {
        abonne(AFiche, AControle);
        if (changement != gChangements) return;
    }
}

Qt::KeyboardModifiers gModificateurs;
// The control whose non-client area is being painted, and the canvas over its window.
TWinControl* gControleNonClient = nullptr;
TCanvas* gCanevasNonClient = nullptr;
Qt::MouseButtons gBoutons;

bool Contient(const TControl* AAncetre, const TControl* AControle) {
    for (const TControl* c = AControle; c != nullptr; c = c->Parent())
        if (c == AAncetre) return true;
    return false;
}

TWinControl* Fiche(TControl* AControle) {
    TWinControl* fiche = GetParentForm(AControle);
    if (fiche != nullptr) return fiche;
    TControl* c = AControle;
    while (c->Parent() != nullptr)
        c = c->Parent();
    return dynamic_cast<TWinControl*>(c);
}

TShiftState EtatModificateurs() {
    TShiftState etat;
    if (gModificateurs & Qt::ShiftModifier) etat.Inclure(ssShift);
    if (gModificateurs & Qt::ControlModifier) etat.Inclure(ssCtrl);
    if (gModificateurs & Qt::AltModifier) etat.Inclure(ssAlt);
    return etat;
}

// CM_FOCUSCHANGED to the form and each of its controls, the new focus in LParam.
void DiffuserChangementFocus(TWinControl* AParent, TWinControl* AFocus) {
    AParent->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(AFocus));
    for (int32_t i = 0; i < AParent->ControlCount(); ++i) {
        TControl* c = AParent->Controls(i);
        if (auto* w = dynamic_cast<TWinControl*>(c))
            DiffuserChangementFocus(w, AFocus);
        else
            c->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(AFocus));
    }
}

// Offers the message to each control under AParent, depth first in z-order, until one
// answers; true then.
bool Diffuser(TWinControl* AParent, TMessage& AMessage) {
    for (int32_t i = 0; i < AParent->ControlCount(); ++i) {
        TControl* c = AParent->Controls(i);
        AMessage.Result = c->Perform(AMessage.Msg, AMessage.WParam, AMessage.LParam);
        if (AMessage.Result != 0) return true;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (Diffuser(w, AMessage)) return true;
    }
    return false;
}

void DonnerFocus(TWinControl* AControle) {
    if (AControle == nullptr || AControle == gFocus) return;
    TWinControl* ancien = gFocus;
    const uint64_t changement = ++gChangements;
    gFocus = AControle;
    if (ancien != nullptr) {
        ancien->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(AControle->Handle()), 0);
        if (changement != gChangements) return;
    }
    AControle->Perform(WM_SETFOCUS,
                       ancien != nullptr ? reinterpret_cast<WPARAM>(ancien->Handle()) : 0, 0);
    if (changement != gChangements) return;
    if (AControle->WidgetAllocated()) AControle->Widget()->setFocus(Qt::OtherFocusReason);

    // Inside the form: exits up to the first control holding the new one, then enters down
    // to it. Leaving a form for another sends no CM_EXIT: the first form keeps its place.
    TWinControl* fiche = Fiche(AControle);
    if (fiche == nullptr) return;
    auto [place, nouvelle] = gActifs.try_emplace(fiche, fiche);
    (void)nouvelle;
    while (place->second != nullptr && !Contient(place->second, AControle)) {
        TWinControl* sortant = place->second;
        place->second = sortant->Parent();
        sortant->Perform(CM_EXIT, 0, 0);
        if (changement != gChangements) return;
        place = gActifs.find(fiche);
        if (place == gActifs.end()) return;
    }
    if (place->second == nullptr) place->second = fiche;
    while (place->second != AControle) {
        TWinControl* entrant = AControle;
        while (entrant->Parent() != place->second)
            entrant = entrant->Parent();
        place->second = entrant;
        entrant->Perform(CM_ENTER, 0, 0);
        if (changement != gChangements) return;
        place = gActifs.find(fiche);
        if (place == gActifs.end()) return;
    }
    DiffuserChangementFocus(fiche, AControle);
    if (changement == gChangements) AnnoncerChangement(fiche, AControle);
}

TWinControl* ControleFocus() {
    return gFocus;
}

// The form's preview of the keys; the control's own handling follows in the controls unit.
bool TraiterTouche(TWinControl* AControle, TMessage& AMessage) {
    TWinControl* fiche = Fiche(AControle);
    if (fiche == nullptr || fiche == AControle || gApercu == nullptr || !gApercu(fiche))
        return false;
    switch (AMessage.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        auto touche = static_cast<uint16_t>(AMessage.WParam);
        const TShiftState etat = KeyDataToShiftState(AMessage.LParam) + EtatModificateurs();
        if (AMessage.Msg == WM_KEYDOWN || AMessage.Msg == WM_SYSKEYDOWN)
            fiche->KeyDown(touche, etat);
        else
            fiche->KeyUp(touche, etat);
        AMessage.WParam = touche;
        return touche == 0;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
        auto caractere = static_cast<Char>(AMessage.WParam);
        fiche->KeyPress(caractere);
        AMessage.WParam = caractere;
        return caractere == 0;
    }
    default:
        return false;
    }
}

// The default answer to WM_NCHITTEST (a screen point in LParam): the client area, the
// border around it, or nowhere.
bool TesterNonClient(TWinControl* AControle, TMessage& AMessage) {
    if (AMessage.Msg != WM_NCHITTEST) return false;
    const TPoint point = AControle->ScreenToClient(LParamVersPoint(AMessage.LParam));
    const TRect client = AControle->ClientRect();
    const TRect inset = AControle->BordureNonCliente();
    const TRect fenetre{-inset.Left, -inset.Top, client.Right + inset.Right,
                        client.Bottom + inset.Bottom};
    if (client.Contains(point))
        AMessage.Result = HTCLIENT;
    else if (fenetre.Contains(point))
        AMessage.Result = HTBORDER;
    else
        AMessage.Result = HTNOWHERE;
    return true;
}

void PeindreNonClient(TWinControl* AControle, TCanvas& ACanevas) {
    TWinControl* controle = gControleNonClient;
    TCanvas* canevas = gCanevasNonClient;
    gControleNonClient = AControle;
    gCanevasNonClient = &ACanevas;
    try {
        AControle->Perform(WM_NCPAINT, 1, 0);
    } catch (...) {
        gControleNonClient = controle;
        gCanevasNonClient = canevas;
        throw;
    }
    gControleNonClient = controle;
    gCanevasNonClient = canevas;
}

void DefinirCapture(TControl* AControle) {
    TControl* ancien = gCapture;
    if (ancien == AControle) return;
    gCapture = AControle;
    if (ancien != nullptr) {
        HWND nouveau = nullptr;
        if (auto* w = dynamic_cast<TWinControl*>(AControle))
            nouveau = w->Handle();
        else if (AControle != nullptr && AControle->Parent() != nullptr)
            nouveau = AControle->Parent()->Handle();
        ancien->Perform(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(nouveau));
    }
}

void ControleDetruit(TControl* AControle) {
    if (gCapture == AControle) gCapture = nullptr;
    if (gFocus == AControle) {
        gFocus = nullptr;
        ++gChangements;
        AnnoncerChangement(nullptr, nullptr);
    }
    if (gControleNonClient == AControle) gControleNonClient = nullptr;
    auto* w = dynamic_cast<TWinControl*>(AControle);
    if (w == nullptr) return;
    gActifs.erase(w);
    for (auto& [fiche, actif] : gActifs)
        if (actif == w) actif = w->Parent() != nullptr ? w->Parent() : fiche;
}

// --- Qt's events --------------------------------------------------------------------------

TWinControl* ControleDuWidget(QObject* AObjet) {
    auto* widget = qobject_cast<QWidget*>(AObjet);
    for (; widget != nullptr; widget = widget->parentWidget())
        if (TWinControl* c = TWinControl::ControleDeWidget(widget)) return c;
    return nullptr;
}

LPARAM DonneesTouche(const QKeyEvent* AEvenement, bool ARelachee) {
    uint32_t donnees = 1;
    if (AEvenement->modifiers() & Qt::AltModifier) donnees |= 1u << 29;
    if (AEvenement->isAutoRepeat() || ARelachee) donnees |= 1u << 30;
    if (ARelachee) donnees |= 1u << 31;
    return static_cast<LPARAM>(donnees);
}

bool VeutTouche(TWinControl* AControle, uint16_t ATouche) {
    LRESULT masque = 0;
    switch (ATouche) {
    case VK_TAB:
        masque = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        masque = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_ESCAPE:
        masque = DLGC_WANTALLKEYS;
        break;
    default:
        return true;
    }
    if (AControle->Perform(CM_WANTSPECIALKEY, ATouche, 0) != 0) return true;
    return (AControle->Perform(WM_GETDLGCODE, 0, 0) & (masque | DLGC_WANTALLKEYS)) != 0;
}

// A key pressed while AControle has the focus: the control's own CN_ message, then the
// parents' CM_CHILDKEY, then the form's dialog keys; true when one of them took it.
bool ToucheDialogue(TWinControl* AControle, uint16_t ATouche, LPARAM ADonnees, bool ASysteme) {
    if (AControle->Perform(ASysteme ? CN_SYSKEYDOWN : CN_KEYDOWN, ATouche, ADonnees) != 0)
        return true;
    for (TWinControl* c = AControle; c != nullptr; c = c->Parent())
        if (c->Perform(CM_CHILDKEY, ATouche, reinterpret_cast<LPARAM>(AControle)) != 0) return true;
    if (VeutTouche(AControle, ATouche)) return false;
    TWinControl* fiche = Fiche(AControle);
    if (fiche == nullptr) return false;
    TMessage message{CM_DIALOGKEY, ATouche, ADonnees, 0};
    message.Result = fiche->Perform(CM_DIALOGKEY, ATouche, ADonnees);
    return message.Result != 0 || Focus::TraiterToucheDialogue(fiche, message);
}

bool CaractereDialogue(TWinControl* AControle, Char ACaractere, LPARAM ADonnees, bool ASysteme) {
    if (AControle->Perform(ASysteme ? CN_SYSCHAR : CN_CHAR, ACaractere, ADonnees) != 0) return true;
    if (!ASysteme &&
        (AControle->Perform(WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0)
        return false;
    TWinControl* fiche = Fiche(AControle);
    if (fiche == nullptr) return false;
    TMessage message{CM_DIALOGCHAR, ACaractere, ADonnees, 0};
    message.Result = fiche->Perform(CM_DIALOGCHAR, ACaractere, ADonnees);
    return message.Result != 0 || Focus::TraiterCaractereDialogue(fiche, message);
}

void TraiterClavier(TWinControl* AControle, QKeyEvent* AEvenement) {
    const bool relachee = AEvenement->type() == QEvent::KeyRelease;
    const uint16_t touche = Focus::ToucheVirtuelle(AEvenement->key());
    const bool alt = (AEvenement->modifiers() & Qt::AltModifier) != 0;
    const LPARAM donnees = DonneesTouche(AEvenement, relachee);
    QPointer<QWidget> garde = AControle->Widget();
    if (relachee) {
        if (touche == 0) return;
        if (AControle->Perform(alt ? CN_BASE + WM_SYSKEYUP : CN_KEYUP, touche, donnees) != 0)
            return;
        AControle->EnvoyerMessagePeer(alt ? WM_SYSKEYUP : WM_KEYUP, touche, donnees);
        return;
    }
    if (touche != 0) {
        if (ToucheDialogue(AControle, touche, donnees, alt)) return;
        if (garde.isNull() || gFocus != AControle) return;
        AControle->EnvoyerMessagePeer(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, touche, donnees);
    }
    const std::u16string texte = AEvenement->text().toStdU16String();
    for (char16_t caractere : texte) {
        if (garde.isNull() || gFocus != AControle) return;
        if (CaractereDialogue(AControle, caractere, donnees, alt)) return;
        if (garde.isNull() || gFocus != AControle) return;
        AControle->EnvoyerMessagePeer(alt ? WM_SYSCHAR : WM_CHAR, caractere, donnees);
    }
}

// Qt's mouse event handed to another widget, at the same screen point.
void Rediriger(QMouseEvent* AEvenement, QWidget* ACible);

class TFiltreFocus : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
        switch (AEvenement->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return Clavier(AObjet, static_cast<QKeyEvent*>(AEvenement));
        case QEvent::ShortcutOverride:
            // Our dispatch decides; Qt's shortcuts never take a key from a peer first.
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return Souris(AObjet, static_cast<QMouseEvent*>(AEvenement));
        default:
            return false;
        }
    }

private:
    bool Clavier(QObject* AObjet, QKeyEvent* AEvenement) {
        TWinControl* recepteur = ControleDuWidget(AObjet);
        if (recepteur == nullptr) return false;
        gModificateurs = AEvenement->modifiers();
        TWinControl* cible = gFocus != nullptr ? gFocus : recepteur;
        TraiterClavier(cible, AEvenement);
        // The dispatch is ours: Qt's Tab chain and shortcuts never see the key.
        return true;
    }

    bool Souris(QObject* AObjet, QMouseEvent* AEvenement) {
        if (FRedirection) return false;
        TWinControl* recepteur = ControleDuWidget(AObjet);
        if (recepteur == nullptr) return false;
        gModificateurs = AEvenement->modifiers();
        gBoutons = AEvenement->buttons();
        const QPoint global = AEvenement->globalPosition().toPoint();

        // Under the capture the events go to the holder wherever the pointer is.
        if (gCapture != nullptr) {
            TWinControl* porteur = dynamic_cast<TWinControl*>(gCapture);
            if (porteur == nullptr) porteur = gCapture->Parent();
            if (porteur != nullptr && porteur != recepteur && porteur->WidgetAllocated()) {
                FRedirection = true;
                Rediriger(AEvenement, porteur->Widget());
                FRedirection = false;
                return true;
            }
            return false;
        }

        // A point outside the client area comes as a non-client message.
        const LPARAM pointEcran = PointVersLParam(global.x(), global.y());
        const auto type = AEvenement->type();
        const bool gauche = AEvenement->button() == Qt::LeftButton;
        if (type == QEvent::MouseButtonPress || FPressionNonCliente || type == QEvent::MouseMove) {
            const LRESULT zone = recepteur->Perform(WM_NCHITTEST, 0, pointEcran);
            if (zone != HTCLIENT && zone > HTNOWHERE) {
                uint32_t message = WM_NCMOUSEMOVE;
                if (type == QEvent::MouseButtonPress && gauche) {
                    message = WM_NCLBUTTONDOWN;
                    FPressionNonCliente = true;
                } else if (type == QEvent::MouseButtonDblClick && gauche) {
                    message = WM_NCLBUTTONDBLCLK;
                } else if (type == QEvent::MouseButtonRelease && gauche) {
                    message = WM_NCLBUTTONUP;
                    FPressionNonCliente = false;
                } else if (type != QEvent::MouseMove) {
                    return true;
                }
                recepteur->EnvoyerMessagePeer(message, static_cast<WPARAM>(zone), pointEcran);
                return true;
            }
            if (type == QEvent::MouseButtonRelease && gauche) FPressionNonCliente = false;
        }

        // A press gives the focus to a control that takes it from the tab order.
        if (type == QEvent::MouseButtonPress && recepteur != gFocus && recepteur->TabStop() &&
            recepteur->CanFocus())
            DonnerFocus(recepteur);
        return false;
    }

    bool FRedirection = false;
    bool FPressionNonCliente = false;
};

void Rediriger(QMouseEvent* AEvenement, QWidget* ACible) {
    const QPointF global = AEvenement->globalPosition();
    QMouseEvent copie(AEvenement->type(), ACible->mapFromGlobal(global), global,
                      AEvenement->button(), AEvenement->buttons(), AEvenement->modifiers(),
                      AEvenement->pointingDevice());
    QApplication::sendEvent(ACible, &copie);
}

QPointer<TFiltreFocus>& Filtre() {
    static QPointer<TFiltreFocus> filtre;
    return filtre;
}

} // namespace

bool IsAccel(uint16_t AKey, const String& ACaption) {
    for (size_t i = 0; i < ACaption.size(); ++i) {
        if (ACaption[i] != u'&') continue;
        if (i + 1 >= ACaption.size()) return false;
        if (ACaption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return plateforme::MajusculeCaractere(ACaption[i + 1]) ==
               plateforme::MajusculeCaractere(static_cast<Char>(AKey));
    }
    return false;
}

HWND GetFocus() {
    return gFocus != nullptr ? gFocus->Handle() : nullptr;
}

HWND GetCapture() {
    if (gCapture == nullptr) return nullptr;
    if (auto* w = dynamic_cast<TWinControl*>(gCapture)) return w->Handle();
    return gCapture->Parent() != nullptr ? gCapture->Parent()->Handle() : nullptr;
}

HWND SetCapture(HWND AFenetre) {
    HWND ancien = GetCapture();
    SetCaptureControl(FindControl(AFenetre));
    return ancien;
}

bool ReleaseCapture() {
    SetCaptureControl(nullptr);
    return true;
}

int16_t GetKeyState(int32_t AVirtKey) {
    bool enfoncee = false;
    switch (AVirtKey) {
    case VK_SHIFT:
        enfoncee = (gModificateurs & Qt::ShiftModifier) != 0;
        break;
    case VK_CONTROL:
        enfoncee = (gModificateurs & Qt::ControlModifier) != 0;
        break;
    case VK_MENU:
        enfoncee = (gModificateurs & Qt::AltModifier) != 0;
        break;
    case 1:
        enfoncee = (gBoutons & Qt::LeftButton) != 0;
        break;
    case 2:
        enfoncee = (gBoutons & Qt::RightButton) != 0;
        break;
    case 4:
        enfoncee = (gBoutons & Qt::MiddleButton) != 0;
        break;
    default:
        break;
    }
    return enfoncee ? static_cast<int16_t>(0x8000) : 0;
}

namespace Focus {

TWinControl* ControleFocalise() {
    return gFocus;
}

TWinControl* ControleActif(TWinControl* AFiche) {
    auto place = gActifs.find(AFiche);
    if (place == gActifs.end() || place->second == AFiche) return nullptr;
    return place->second;
}

void AbonnerChangementFocus(TChangementFocus AAbonne) {
    Abonnes().push_back(std::move(AAbonne));
}

void DefinirApercuClavier(TApercuClavier AApercu) {
    gApercu = AApercu;
}

bool TraiterToucheDialogue(TWinControl* AFiche, TMessage& AMessage) {
    const auto touche = static_cast<uint16_t>(AMessage.WParam);
    const TShiftState etat = KeyDataToShiftState(AMessage.LParam) + EtatModificateurs();
    TWinControl* actif = ControleActif(AFiche);
    switch (touche) {
    case VK_TAB:
        if (etat.Contient(ssCtrl)) break;
        AFiche->SelectNext(actif, !etat.Contient(ssShift), true);
        AMessage.Result = 1;
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (actif == nullptr || actif->Parent() == nullptr) break;
        actif->Parent()->SelectNext(actif, touche == VK_RIGHT || touche == VK_DOWN, false);
        AMessage.Result = 1;
        return true;
    default:
        break;
    }
    if (!Diffuser(AFiche, AMessage)) return false;
    AMessage.Result = 1;
    return true;
}

bool TraiterCaractereDialogue(TWinControl* AFiche, TMessage& AMessage) {
    if (!Diffuser(AFiche, AMessage)) return false;
    AMessage.Result = 1;
    return true;
}

void RecalculerCadre(TWinControl* AControle) {
    NCCALCSIZE_PARAMS parametres;
    const TRect fenetre = AControle->BoundsRect();
    parametres.rgrc[0] = fenetre;
    parametres.rgrc[1] = fenetre;
    parametres.rgrc[2] = fenetre;
    AControle->Perform(WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&parametres));
    const TRect& client = parametres.rgrc[0];
    auto positif = [](int32_t AValeur) { return AValeur > 0 ? AValeur : 0; };
    AControle->SetBordureNonCliente(
        TRect{positif(client.Left - fenetre.Left), positif(client.Top - fenetre.Top),
              positif(fenetre.Right - client.Right), positif(fenetre.Bottom - client.Bottom)});
}

TCanvas* CanevasFenetre(TWinControl* AControle) {
    return AControle != nullptr && AControle == gControleNonClient ? gCanevasNonClient : nullptr;
}

uint16_t ToucheVirtuelle(int32_t AToucheQt) {
    if (AToucheQt >= Qt::Key_A && AToucheQt <= Qt::Key_Z)
        return static_cast<uint16_t>('A' + (AToucheQt - Qt::Key_A));
    if (AToucheQt >= Qt::Key_0 && AToucheQt <= Qt::Key_9)
        return static_cast<uint16_t>('0' + (AToucheQt - Qt::Key_0));
    if (AToucheQt >= Qt::Key_F1 && AToucheQt <= Qt::Key_F24)
        return static_cast<uint16_t>(VK_F1 + (AToucheQt - Qt::Key_F1));
    switch (AToucheQt) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

} // namespace Focus

namespace plateforme {

void InstallerFocus() {
    static const bool abonne = [] {
        AbonnerDestructionControles(&ControleDetruit);
        auto& crochets = CrochetsControles();
        crochets.DonnerFocus = &DonnerFocus;
        crochets.ControleFocus = &ControleFocus;
        crochets.TraiterTouche = &TraiterTouche;
        crochets.TesterNonClient = &TesterNonClient;
        crochets.PeindreNonClient = &PeindreNonClient;
        crochets.DefinirCapture = &DefinirCapture;
        return true;
    }();
    (void)abonne;
    if (Filtre().isNull() && QCoreApplication::instance() != nullptr) {
        Filtre() = new TFiltreFocus(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(Filtre());
    }
}

} // namespace plateforme
