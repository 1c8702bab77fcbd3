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

// Qt's focus follows ours; the focus events Qt sends meanwhile stand for our own
// WM_KILLFOCUS and WM_SETFOCUS, so that each goes once.
bool gSynchroQt = false;
bool gPerduParQt = false;
bool gRecuParQt = false;
TWinControl* gDernierPerdu = nullptr;

void ChangerFocus(TWinControl* AControle, bool ADejaRecu, bool ADejaPerdu) {
    if (AControle == nullptr || AControle == gFocus) return;
    TWinControl* ancien = gFocus;
    const uint64_t changement = ++gChangements;
    gFocus = AControle;
    gPerduParQt = ADejaPerdu;
    gRecuParQt = ADejaRecu;
    if (!ADejaRecu && AControle->WidgetAllocated()) {
        gSynchroQt = true;
        AControle->Widget()->setFocus(Qt::OtherFocusReason);
        gSynchroQt = false;
        if (changement != gChangements) return;
    }
    if (ancien != nullptr && !gPerduParQt) {
        ancien->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(AControle->Handle()), 0);
        if (changement != gChangements) return;
    }
    if (!gRecuParQt) {
        AControle->Perform(WM_SETFOCUS,
                           ancien != nullptr ? reinterpret_cast<WPARAM>(ancien->Handle()) : 0, 0);
        if (changement != gChangements) return;
    }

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

void DonnerFocus(TWinControl* AControle) {
    ChangerFocus(AControle, false, false);
}

// The peer got or lost Qt's focus: during our own change, it stands for the message we
// would send; otherwise Qt moved it (a native control clicked, a window activated) and our
// focus follows.
void FocusPeerChange(TWinControl* AControle, bool ARecu) {
    if (gSynchroQt) {
        if (ARecu && AControle == gFocus) gRecuParQt = true;
        if (!ARecu) gPerduParQt = true;
        return;
    }
    if (!ARecu) {
        gDernierPerdu = AControle;
        return;
    }
    const bool perdu = gDernierPerdu != nullptr && gDernierPerdu == gFocus;
    gDernierPerdu = nullptr;
    if (AControle != gFocus) ChangerFocus(AControle, true, perdu);
}

TWinControl* ControleFocus() {
    return gFocus;
}

// The form's preview of the keys; the control's own handling follows in the controls unit.
bool ApercuTouche(TWinControl* AControle, TMessage& AMessage) {
    TWinControl* fiche = Fiche(AControle);
    if (fiche == nullptr || fiche == AControle || gApercu == nullptr || !gApercu(fiche))
        return false;
    switch (AMessage.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        auto touche = static_cast<uint16_t>(AMessage.WParam);
        const TShiftState etat = KeyDataToShiftState(AMessage.LParam);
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
    const TRect encart = AControle->Encart();
    const TRect fenetre{-encart.Left, -encart.Top, AControle->Width() - encart.Left,
                        AControle->Height() - encart.Top};
    if (client.Contains(point))
        AMessage.Result = HTCLIENT;
    else if (fenetre.Contains(point))
        AMessage.Result = HTBORDER;
    else
        AMessage.Result = HTNOWHERE;
    return true;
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
    if (gDernierPerdu == AControle) gDernierPerdu = nullptr;
    auto* w = dynamic_cast<TWinControl*>(AControle);
    if (w == nullptr) return;
    gActifs.erase(w);
    for (auto& [fiche, actif] : gActifs)
        if (actif == w) actif = w->Parent() != nullptr ? w->Parent() : fiche;
}

// --- keys: the dialog step before WM_KEYDOWN and WM_CHAR ----------------------------------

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

// A key pressed while AControle has the focus: the parents' CM_CHILDKEY, then, unless the
// control claims the key, the form's dialog keys. True when taken.
bool ToucheDialogue(TWinControl* AControle, TMessage& AMessage) {
    const auto touche = static_cast<uint16_t>(AMessage.WParam);
    for (TWinControl* c = AControle; c != nullptr; c = c->Parent())
        if (c->Perform(CM_CHILDKEY, touche, reinterpret_cast<LPARAM>(AControle)) != 0) return true;
    if (VeutTouche(AControle, touche)) return false;
    TWinControl* fiche = Fiche(AControle);
    if (fiche == nullptr) return false;
    TMessage message{CM_DIALOGKEY, touche, AMessage.LParam, 0};
    message.Result = fiche->Perform(CM_DIALOGKEY, touche, AMessage.LParam);
    return message.Result != 0 || Focus::TraiterToucheDialogue(fiche, message);
}

// A character: an accelerator of the form's controls, with Alt always, without it when the
// control does not take characters.
bool CaractereDialogue(TWinControl* AControle, TMessage& AMessage) {
    const bool systeme = AMessage.Msg == CN_SYSCHAR;
    if (!systeme &&
        (AControle->Perform(WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0)
        return false;
    if (!systeme && AMessage.WParam < 0x20) return false;
    TWinControl* fiche = Fiche(AControle);
    if (fiche == nullptr) return false;
    TMessage message{CM_DIALOGCHAR, AMessage.WParam, AMessage.LParam, 0};
    message.Result = fiche->Perform(CM_DIALOGCHAR, AMessage.WParam, AMessage.LParam);
    return message.Result != 0 || Focus::TraiterCaractereDialogue(fiche, message);
}

bool TraiterTouche(TWinControl* AControle, TMessage& AMessage) {
    switch (AMessage.Msg) {
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        return ToucheDialogue(AControle, AMessage);
    case CN_CHAR:
    case CN_SYSCHAR:
        return CaractereDialogue(AControle, AMessage);
    default:
        return false;
    }
}

// --- Qt's events: the modifiers' state, focus by click -------------------------------------

TWinControl* ControleDuWidget(QObject* AObjet) {
    auto* widget = qobject_cast<QWidget*>(AObjet);
    for (; widget != nullptr; widget = widget->parentWidget())
        if (TWinControl* c = TWinControl::ControleDeWidget(widget)) return c;
    return nullptr;
}

class TFiltreFocus : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
        switch (AEvenement->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            gModificateurs = static_cast<QKeyEvent*>(AEvenement)->modifiers();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* souris = static_cast<QMouseEvent*>(AEvenement);
            gModificateurs = souris->modifiers();
            gBoutons = souris->buttons();
            if (AEvenement->type() == QEvent::MouseButtonPress) Presser(AObjet);
            return false;
        }
        default:
            return false;
        }
    }

private:
    // A press gives the focus to a control of the tab order, before the press itself is
    // handled (as a window takes the focus on its button-down).
    static void Presser(QObject* AObjet) {
        if (GetCaptureControl() != nullptr) return;
        TWinControl* recepteur = ControleDuWidget(AObjet);
        if (recepteur != nullptr && recepteur != gFocus && recepteur->TabStop() &&
            recepteur->CanFocus())
            DonnerFocus(recepteur);
    }
};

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
    const TShiftState etat = KeyDataToShiftState(AMessage.LParam);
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
    // The standard handling takes BorderWidth off; the control's handler works on what is
    // left, and the inset is what it took beyond.
    const TRect fenetre = AControle->BoundsRect();
    const int32_t bord = AControle->BorderWidth();
    NCCALCSIZE_PARAMS parametres;
    parametres.rgrc[0] =
        TRect{fenetre.Left + bord, fenetre.Top + bord, fenetre.Right - bord, fenetre.Bottom - bord};
    parametres.rgrc[1] = fenetre;
    parametres.rgrc[2] = fenetre;
    AControle->Perform(WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&parametres));
    const TRect& client = parametres.rgrc[0];
    auto positif = [](int32_t AValeur) { return AValeur > 0 ? AValeur : 0; };
    AControle->SetBordureNonCliente(TRect{positif(client.Left - fenetre.Left - bord),
                                          positif(client.Top - fenetre.Top - bord),
                                          positif(fenetre.Right - bord - client.Right),
                                          positif(fenetre.Bottom - bord - client.Bottom)});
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
        crochets.ApercuTouche = &ApercuTouche;
        crochets.FocusPeerChange = &FocusPeerChange;
        crochets.TesterNonClient = &TesterNonClient;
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
