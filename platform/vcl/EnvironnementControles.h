#pragma once
// What a control needs of its environment: its Qt peer, the focus and key dispatch, the
// mouse capture, the hints with the cursor shown, the drag manager, the alignment and the
// popup menus. Each service is one object with one owner; the units above the controls
// implement them and ServicesControles composes them into the one environment of the
// process, made on first use on the main thread, the same with or without an application
// object. The controls reach it through EnvironnementControles(), defined by that unit: a
// link-time seam that keeps the units' includes acyclic.

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

class QWidget;
class TApplication;
class TCanvas;
class TComponent;
class TControl;
class TPopupMenu;
class TWinControl;

namespace plateforme {

// The keyboard modifiers of the last input event a peer translated.
struct TModificateursClavier {
    bool Maj = false;
    bool Ctrl = false;
    bool Alt = false;
};

// What the environment tells every service that keeps state.
class IServiceEnvironnement {
public:
    virtual ~IServiceEnvironnement() = default;
    // A control goes: the service drops its references to it.
    virtual void ControleDetruit(TControl*) {}
    // The Qt application exists now: the service may watch its events. Idempotent.
    virtual void ApplicationQtCreee() {}
};

// The Qt peers: made, adopted, found and let go; the messages they send.
class IPairsControles {
public:
    virtual ~IPairsControles() = default;
    // A plain peer for the control (its events become the control's messages).
    virtual QWidget* CreerPair(TWinControl* AControle) = 0;
    // The widget becomes the control's peer (Qt's own widgets get an event filter).
    virtual void Adopter(TWinControl* AControle, QWidget* AWidget) = 0;
    virtual void AdopterInterieur(TWinControl* AControle, QWidget* AExterieur,
                                  QWidget* AInterieur) = 0;
    virtual TWinControl* ControleDeWidget(const QWidget* AWidget) const = 0;
    // The control goes: its peer forgets it and is freed.
    virtual void Liberer(TWinControl* AControle, QWidget* AWidget) = 0;
    // Perform, with what it raises handled as the message loop handles it.
    virtual LRESULT Envoyer(TWinControl* AControle, uint32_t AMessage, WPARAM AWParam,
                            LPARAM ALParam) = 0;
    virtual TModificateursClavier Modificateurs() const = 0;

    // A peer's place: its parent widget, its bounds in the parent's terms, its clipping zone
    // in its own (empty: none), its stacking among its siblings (on top or at the bottom).
    virtual void ParenterPair(QWidget* AWidget, QWidget* AParent) = 0;
    virtual QWidget* ParentPair(const QWidget* AWidget) const = 0;
    virtual void PlacerPair(QWidget* AWidget, const TRect& ABornes) = 0;
    virtual TRect BornesPair(const QWidget* AWidget) const = 0;
    virtual void DecouperPair(QWidget* AWidget, const TRect& AZone) = 0;
    virtual void OrdonnerPair(QWidget* AWidget, bool ADessus) = 0;
    // A point of the widget (a peer or the window a control sits in) on the screen.
    virtual TPoint PairVersEcran(const QWidget* AWidget, const TPoint& APoint) const = 0;
    virtual void MontrerPair(QWidget* AWidget, bool AVisible) = 0;
    virtual bool PairVisible(const QWidget* AWidget) const = 0;
    virtual void ActiverPair(QWidget* AWidget, bool AActif) = 0;

    // To be repainted: the whole peer (no zone) or the zone; then the window's pending paint
    // done now.
    virtual void InvaliderPair(QWidget* AWidget, const TRect* AZone) = 0;
    virtual void PeindreMaintenant(QWidget* AWidget) = 0;
    // Each zone of the canvas painted as a canvas of its own (origin at the zone's corner,
    // clipped to it); a canvas without a Qt painter is handed as it is.
    virtual void PeindreZones(TCanvas& ACanevas, std::span<const TRect> AZones,
                              const std::function<void(size_t, TCanvas&)>& APeindre) = 0;
};

// The focused control and the key dispatch before a control's own key handling.
class IFocusControles {
public:
    virtual ~IFocusControles() = default;
    // Gives the focus (CM_EXIT/CM_ENTER in order).
    virtual void DonnerFocus(TWinControl* AControle) = 0;
    virtual TWinControl* ControleFocus() const = 0;
    // The peer got (true) or lost the Qt focus.
    virtual void FocusPeerChange(TWinControl* AControle, bool ARecu) = 0;
    // The dialog step before WM_KEYDOWN/WM_CHAR: CN_KEYDOWN/CN_SYSKEYDOWN (child keys,
    // dialog keys, Tab) and CN_CHAR/CN_SYSCHAR (accelerators); true when taken (no WM_
    // message follows).
    virtual bool ToucheDialogue(TWinControl* AControle, TMessage& AMessage) = 0;
    virtual bool CaractereDialogue(TWinControl* AControle, TMessage& AMessage) = 0;
    // The form's KeyPreview before the control's KeyDown, KeyUp and KeyPress: true when
    // taken.
    virtual bool ApercuToucheBas(TWinControl* AControle, TMessage& AMessage) = 0;
    virtual bool ApercuToucheHaut(TWinControl* AControle, TMessage& AMessage) = 0;
    virtual bool ApercuCaractere(TWinControl* AControle, TMessage& AMessage) = 0;
};

// The one mouse capture.
class ICaptureSouris {
public:
    virtual ~ICaptureSouris() = default;
    virtual TControl* Capture() const = 0;
    // The previous holder gets WM_CAPTURECHANGED.
    virtual void DefinirCapture(TControl* AControle) = 0;
};

// The hints: the pointer over a control (the hint pause) or leaving it; the cursor shown.
class IBullesControles : public IServiceEnvironnement {
public:
    virtual void SourisSurControle(TControl* AControle, const TPoint& APointEcran) = 0;
    virtual void SourisQuitteControle(TControl* AControle) = 0;
    virtual void AppliquerCurseur(TWinControl* AControle, int16_t ACurseur) = 0;
    virtual void AnnulerBulle() = 0;
};

// The drag manager.
class IGlisserControles : public IServiceEnvironnement {
public:
    virtual void CommencerGlisser(TControl* AControle, bool AImmediat, int32_t ASeuil) = 0;
    virtual void TerminerGlisser(TControl* AControle, bool ADeposer) = 0;
    virtual bool EnGlisser(const TControl* AControle) const = 0;
};

// The alignment, auto-size and scaling of the controls.
class IAlignementControles {
public:
    virtual ~IAlignementControles() = default;
    virtual void AlignerControles(TWinControl* AParent, TControl* AControle, TRect& ARect) = 0;
    virtual bool TailleAuto(TWinControl* AControle, int32_t& ALargeur, int32_t& AHauteur) = 0;
    virtual void ChangerEchelle(TControl* AControle, int32_t AM, int32_t AD) = 0;
};

// A control's popup menu.
class IMenusControles {
public:
    virtual ~IMenusControles() = default;
    virtual TComponent* Composant(TPopupMenu* AMenu) const = 0;
    virtual bool Automatique(const TPopupMenu* AMenu) const = 0;
    virtual void Montrer(TPopupMenu* AMenu, TControl* AControle, const TPoint& APointEcran) = 0;
};

class TEnvironnementControles {
public:
    virtual ~TEnvironnementControles() = default;
    virtual IPairsControles& Pairs() = 0;
    virtual IFocusControles& Focus() = 0;
    virtual ICaptureSouris& Capture() = 0;
    virtual IBullesControles& Bulles() = 0;
    virtual IGlisserControles& Glisser() = 0;
    virtual IAlignementControles& Alignement() = 0;
    virtual IMenusControles& Menus() = 0;
    // Told at the start of its destructor of every control that goes: the services first,
    // then the subscribers, in subscription order.
    virtual void ControleDetruit(TControl* AControle) = 0;
    virtual void AbonnerDestruction(std::function<void(TControl*)> AAbonne) = 0;
    // The Qt application exists now: the services watch its events. Idempotent.
    virtual void ApplicationQtCreee() = 0;
    // What comes and goes with an application object (the screen).
    virtual void ApplicationCreee(TApplication* AApplication) = 0;
    virtual void ApplicationDetruite(TApplication* AApplication) = 0;
};

// The process's environment; main thread.
TEnvironnementControles& EnvironnementControles();

// Told of every control that goes (one subscription per unit).
inline void AbonnerDestructionControles(std::function<void(TControl*)> AAbonne) {
    EnvironnementControles().AbonnerDestruction(std::move(AAbonne));
}

} // namespace plateforme
