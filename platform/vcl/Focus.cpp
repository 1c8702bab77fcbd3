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

TWinControl* ControleDuWidget(QObject* AObjet) {
    auto* widget = qobject_cast<QWidget*>(AObjet);
    for (; widget != nullptr; widget = widget->parentWidget())
        if (TWinControl* c = TWinControl::ControleDeWidget(widget)) return c;
    return nullptr;
}

// The focus and its key dispatch: one focused control, each form's place on the focus
// chain, the subscribers to the changes, the state of the keys.
class TServiceFocus : public plateforme::IFocusControles {
public:
    void DonnerFocus(TWinControl* AControle) override { ChangerFocus(AControle, false, false); }
    TWinControl* ControleFocus() const override { return FFocus; }
    void FocusPeerChange(TWinControl* AControle, bool ARecu) override;
    bool ToucheDialogue(TWinControl* AControle, TMessage& AMessage) override;
    bool CaractereDialogue(TWinControl* AControle, TMessage& AMessage) override;
    bool ApercuToucheBas(TWinControl* AControle, TMessage& AMessage) override {
        TWinControl* fiche = FicheApercu(AControle);
        return fiche != nullptr &&
               ApercuTouche(AMessage, [fiche](uint16_t& ATouche, TShiftState AEtat) {
                   fiche->KeyDown(ATouche, AEtat);
               });
    }
    bool ApercuToucheHaut(TWinControl* AControle, TMessage& AMessage) override {
        TWinControl* fiche = FicheApercu(AControle);
        return fiche != nullptr &&
               ApercuTouche(AMessage, [fiche](uint16_t& ATouche, TShiftState AEtat) {
                   fiche->KeyUp(ATouche, AEtat);
               });
    }
    bool ApercuCaractere(TWinControl* AControle, TMessage& AMessage) override;

    void ControleDetruit(TControl* AControle);
    TWinControl* ControleActif(TWinControl* AFiche) const {
        const auto place = FActifs.find(AFiche);
        if (place == FActifs.end() || place->second == AFiche) return nullptr;
        return place->second;
    }
    void Abonner(Focus::TChangementFocus AAbonne) { FAbonnes.push_back(std::move(AAbonne)); }
    void DefinirApercu(Focus::TApercuClavier AApercu) { FApercu = AApercu; }
    int16_t EtatTouche(int32_t AVirtKey) const;
    // The modifiers and buttons of every input event, and focus by click.
    bool Observer(QObject* AObjet, QEvent* AEvenement);

private:
    void AnnoncerChangement(TWinControl* AFiche, TWinControl* AControle);
    void ChangerFocus(TWinControl* AControle, bool ADejaRecu, bool ADejaPerdu);
    bool EchangerMessagesFocus(TWinControl* AControle, TWinControl* AAncien, uint64_t AChangement);
    void ParcourirChaine(TWinControl* AFiche, TWinControl* AControle, uint64_t AChangement);
    TWinControl* FicheApercu(TWinControl* AControle) const;
    static bool ApercuTouche(TMessage& AMessage,
                             const std::function<void(uint16_t&, TShiftState)>& AApercu);
    void Presser(QObject* AObjet);

    TWinControl* FFocus = nullptr;
    // Each form's position on the focus chain: the control that last received CM_ENTER.
    std::map<TWinControl*, TWinControl*> FActifs;
    Focus::TApercuClavier FApercu = nullptr;
    // Bumped at each focus change, so that a change made from a notification stops the one
    // that sent it.
    uint64_t FChangements = 0;
    std::vector<Focus::TChangementFocus> FAbonnes;
    // Qt's focus follows ours; the focus events Qt sends meanwhile stand for our own
    // WM_KILLFOCUS and WM_SETFOCUS, so that each goes once.
    bool FSynchroQt = false;
    bool FPerduParQt = false;
    bool FRecuParQt = false;
    TWinControl* FDernierPerdu = nullptr;
    Qt::KeyboardModifiers FModificateurs;
    Qt::MouseButtons FBoutons;
};

void TServiceFocus::AnnoncerChangement(TWinControl* AFiche, TWinControl* AControle) {
    const uint64_t changement = FChangements;
    for (const auto& abonne : FAbonnes) {
        abonne(AFiche, AControle);
        if (changement != FChangements) return;
    }
}

void TServiceFocus::ChangerFocus(TWinControl* AControle, bool ADejaRecu, bool ADejaPerdu) {
    if (AControle == nullptr || AControle == FFocus) return;
    TWinControl* ancien = FFocus;
    const uint64_t changement = ++FChangements;
    FFocus = AControle;
    FPerduParQt = ADejaPerdu;
    FRecuParQt = ADejaRecu;
    if (!EchangerMessagesFocus(AControle, ancien, changement)) return;
    TWinControl* fiche = Fiche(AControle);
    if (fiche != nullptr) ParcourirChaine(fiche, AControle, changement);
}

// Qt's focus moved to the peer, WM_KILLFOCUS to the former control, WM_SETFOCUS to the new
// one (those Qt's events did not stand for); false when a handler changed the focus again.
bool TServiceFocus::EchangerMessagesFocus(TWinControl* AControle, TWinControl* AAncien,
                                          uint64_t AChangement) {
    if (!FRecuParQt && AControle->WidgetAllocated()) {
        FSynchroQt = true;
        AControle->Widget()->setFocus(Qt::OtherFocusReason);
        FSynchroQt = false;
        if (AChangement != FChangements) return false;
    }
    if (AAncien != nullptr && !FPerduParQt) {
        AAncien->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(AControle->Handle()), 0);
        if (AChangement != FChangements) return false;
    }
    if (!FRecuParQt) {
        AControle->Perform(WM_SETFOCUS,
                           AAncien != nullptr ? reinterpret_cast<WPARAM>(AAncien->Handle()) : 0, 0);
        if (AChangement != FChangements) return false;
    }
    return true;
}

// Inside the form: exits up to the first control holding the new one, then enters down to
// it. Leaving a form for another sends no CM_EXIT: the first form keeps its place.
void TServiceFocus::ParcourirChaine(TWinControl* AFiche, TWinControl* AControle,
                                    uint64_t AChangement) {
    auto place = FActifs.try_emplace(AFiche, AFiche).first;
    while (place->second != nullptr && !Contient(place->second, AControle)) {
        TWinControl* sortant = place->second;
        place->second = sortant->Parent();
        sortant->Perform(CM_EXIT, 0, 0);
        if (AChangement != FChangements) return;
        place = FActifs.find(AFiche);
        if (place == FActifs.end()) return;
    }
    if (place->second == nullptr) place->second = AFiche;
    while (place->second != AControle) {
        TWinControl* entrant = AControle;
        while (entrant->Parent() != place->second)
            entrant = entrant->Parent();
        place->second = entrant;
        entrant->Perform(CM_ENTER, 0, 0);
        if (AChangement != FChangements) return;
        place = FActifs.find(AFiche);
        if (place == FActifs.end()) return;
    }
    DiffuserChangementFocus(AFiche, AControle);
    if (AChangement == FChangements) AnnoncerChangement(AFiche, AControle);
}

// The peer got or lost Qt's focus: during our own change, it stands for the message we
// would send; otherwise Qt moved it (a native control clicked, a window activated) and our
// focus follows.
void TServiceFocus::FocusPeerChange(TWinControl* AControle, bool ARecu) {
    if (FSynchroQt) {
        if (ARecu && AControle == FFocus) FRecuParQt = true;
        if (!ARecu) FPerduParQt = true;
        return;
    }
    if (!ARecu) {
        FDernierPerdu = AControle;
        return;
    }
    const bool perdu = FDernierPerdu != nullptr && FDernierPerdu == FFocus;
    FDernierPerdu = nullptr;
    if (AControle != FFocus) ChangerFocus(AControle, true, perdu);
}

// The form that previews the control's keys; null when none does.
TWinControl* TServiceFocus::FicheApercu(TWinControl* AControle) const {
    TWinControl* fiche = Fiche(AControle);
    if (fiche == nullptr || fiche == AControle || FApercu == nullptr || !FApercu(fiche))
        return nullptr;
    return fiche;
}

// The form's preview of a key; the control's own handling follows in the controls unit.
bool TServiceFocus::ApercuTouche(TMessage& AMessage,
                                 const std::function<void(uint16_t&, TShiftState)>& AApercu) {
    auto touche = static_cast<uint16_t>(AMessage.WParam);
    AApercu(touche, KeyDataToShiftState(AMessage.LParam));
    AMessage.WParam = touche;
    return touche == 0;
}

bool TServiceFocus::ApercuCaractere(TWinControl* AControle, TMessage& AMessage) {
    TWinControl* fiche = FicheApercu(AControle);
    if (fiche == nullptr) return false;
    auto caractere = static_cast<Char>(AMessage.WParam);
    fiche->KeyPress(caractere);
    AMessage.WParam = caractere;
    return caractere == 0;
}

void TServiceFocus::ControleDetruit(TControl* AControle) {
    if (FFocus == AControle) {
        FFocus = nullptr;
        ++FChangements;
        AnnoncerChangement(nullptr, nullptr);
    }
    if (FDernierPerdu == AControle) FDernierPerdu = nullptr;
    auto* w = dynamic_cast<TWinControl*>(AControle);
    if (w == nullptr) return;
    FActifs.erase(w);
    for (auto& [fiche, actif] : FActifs)
        if (actif == w) actif = w->Parent() != nullptr ? w->Parent() : fiche;
}

// --- keys: the dialog step before WM_KEYDOWN and WM_CHAR ----------------------------------

// A key pressed while AControle has the focus: the parents' CM_CHILDKEY, then, unless the
// control claims the key, the form's dialog keys. True when taken.
bool TServiceFocus::ToucheDialogue(TWinControl* AControle, TMessage& AMessage) {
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
bool TServiceFocus::CaractereDialogue(TWinControl* AControle, TMessage& AMessage) {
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

// --- Qt's events: the modifiers' state, focus by click -------------------------------------

bool TServiceFocus::Observer(QObject* AObjet, QEvent* AEvenement) {
    switch (AEvenement->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        FModificateurs = static_cast<QKeyEvent*>(AEvenement)->modifiers();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* souris = static_cast<QMouseEvent*>(AEvenement);
        FModificateurs = souris->modifiers();
        FBoutons = souris->buttons();
        if (AEvenement->type() == QEvent::MouseButtonPress) Presser(AObjet);
        return false;
    }
    default:
        return false;
    }
}

// A press gives the focus to a control of the tab order, before the press itself is
// handled (as a window takes the focus on its button-down).
void TServiceFocus::Presser(QObject* AObjet) {
    if (GetCaptureControl() != nullptr) return;
    TWinControl* recepteur = ControleDuWidget(AObjet);
    if (recepteur != nullptr && recepteur != FFocus && recepteur->TabStop() &&
        recepteur->CanFocus())
        DonnerFocus(recepteur);
}

int16_t TServiceFocus::EtatTouche(int32_t AVirtKey) const {
    bool enfoncee = false;
    switch (AVirtKey) {
    case VK_SHIFT:
        enfoncee = (FModificateurs & Qt::ShiftModifier) != 0;
        break;
    case VK_CONTROL:
        enfoncee = (FModificateurs & Qt::ControlModifier) != 0;
        break;
    case VK_MENU:
        enfoncee = (FModificateurs & Qt::AltModifier) != 0;
        break;
    case 1:
        enfoncee = (FBoutons & Qt::LeftButton) != 0;
        break;
    case 2:
        enfoncee = (FBoutons & Qt::RightButton) != 0;
        break;
    case 4:
        enfoncee = (FBoutons & Qt::MiddleButton) != 0;
        break;
    default:
        break;
    }
    return enfoncee ? static_cast<int16_t>(0x8000) : 0;
}

// The application-wide watcher of the focus service.
class TFiltreFocus : public QObject {
public:
    explicit TFiltreFocus(TServiceFocus& AService, QObject* AParent)
        : QObject(AParent), FService(AService) {}
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
        return FService.Observer(AObjet, AEvenement);
    }

private:
    TServiceFocus& FService;
};

// The one mouse capture.
class TServiceCapture : public plateforme::ICaptureSouris {
public:
    TControl* Capture() const override { return FCapture; }
    void DefinirCapture(TControl* AControle) override {
        TControl* ancien = FCapture;
        if (ancien == AControle) return;
        FCapture = AControle;
        if (ancien == nullptr) return;
        HWND nouveau = nullptr;
        if (auto* w = dynamic_cast<TWinControl*>(AControle))
            nouveau = w->Handle();
        else if (AControle != nullptr && AControle->Parent() != nullptr)
            nouveau = AControle->Parent()->Handle();
        ancien->Perform(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(nouveau));
    }
    void ControleDetruit(TControl* AControle) {
        if (FCapture == AControle) FCapture = nullptr;
    }

private:
    TControl* FCapture = nullptr;
};

TServiceFocus& Service() {
    return static_cast<TServiceFocus&>(plateforme::EnvironnementControles().Focus());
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
    TWinControl* focus = Service().ControleFocus();
    return focus != nullptr ? focus->Handle() : nullptr;
}

HWND GetCapture() {
    TControl* capture = GetCaptureControl();
    if (capture == nullptr) return nullptr;
    if (auto* w = dynamic_cast<TWinControl*>(capture)) return w->Handle();
    return capture->Parent() != nullptr ? capture->Parent()->Handle() : nullptr;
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
    return Service().EtatTouche(AVirtKey);
}

namespace Focus {

TWinControl* ControleFocalise() {
    return Service().ControleFocus();
}

TWinControl* ControleActif(TWinControl* AFiche) {
    return Service().ControleActif(AFiche);
}

void AbonnerChangementFocus(TChangementFocus AAbonne) {
    Service().Abonner(std::move(AAbonne));
}

void DefinirApercuClavier(TApercuClavier AApercu) {
    Service().DefinirApercu(AApercu);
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

// The two services and their watcher of Qt's events.
class TFocusEtCapture::TEtat {
public:
    TServiceFocus Focus;
    TServiceCapture Capture;
    QPointer<TFiltreFocus> Filtre;
};

TFocusEtCapture::TFocusEtCapture() : FEtat(std::make_unique<TEtat>()) {}
TFocusEtCapture::~TFocusEtCapture() = default;

IFocusControles& TFocusEtCapture::Focus() {
    return FEtat->Focus;
}

ICaptureSouris& TFocusEtCapture::Capture() {
    return FEtat->Capture;
}

void TFocusEtCapture::ControleDetruit(TControl* AControle) {
    FEtat->Capture.ControleDetruit(AControle);
    FEtat->Focus.ControleDetruit(AControle);
}

void TFocusEtCapture::ApplicationQtCreee() {
    if (!FEtat->Filtre.isNull() || QCoreApplication::instance() == nullptr) return;
    // Freed with the Qt application.
    FEtat->Filtre = new TFiltreFocus(FEtat->Focus, QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(FEtat->Filtre);
}

} // namespace plateforme
