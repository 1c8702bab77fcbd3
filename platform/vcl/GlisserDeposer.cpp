/*
 * Runs a drag from arming to drop, through a TGestionGlisser that filters the application's mouse
 * and key events. Commencer records the source and obtains the drag object; Deplacer waits for the
 * threshold, then finds the target, asks it and updates cursor and image; Terminer clears the
 * state and only then notifies target and object. TDragImageList draws its picture in a window of
 * its own, which Actualiser brings in line with the list's fields. The free functions at the end
 * drive the same manager, taken from the controls' environment.
 */
#include "platform/vcl/GlisserDeposer.h"

#include "platform/vcl/Curseurs.h"
#include "platform/vcl/Images.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

KT_DEFINIR_CLASSE(TDragImageList, TComponent)
KT_DEFINIR_CLASSE(TDragObject, TObject)
KT_DEFINIR_CLASSE(TDragObjectEx, TDragObject)
KT_DEFINIR_CLASSE(TBaseDragControlObject, TDragObject)
KT_DEFINIR_CLASSE(TDragControlObject, TBaseDragControlObject)
KT_DEFINIR_CLASSE(TDragControlObjectEx, TDragControlObject)

// --- TDragImageList ----------------------------------------------------------------------------

struct TDragImageList::TEtat {
    // All are FLargeur by FHauteur, since SetSize empties the list when it sets a size.
    std::vector<QImage> Images;
    // Made the first time an image shows, then hidden and reused.
    std::unique_ptr<QLabel> Fenetre;
};

TDragImageList::TDragImageList(TComponent* AOwner)
    : TComponent(AOwner), FEtat(std::make_unique<TEtat>()) {}

// Defaulted here because unique_ptr needs the complete TEtat to delete it.
TDragImageList::~TDragImageList() = default;

void TDragImageList::SetSize(int32_t AWidth, int32_t AHeight) {
    // At least 1, so that AddMasked never creates an image without pixels.
    FLargeur = std::max(AWidth, 1);
    FHauteur = std::max(AHeight, 1);
    FEtat->Images.clear();
    Actualiser();
}

int32_t TDragImageList::Count() const {
    return static_cast<int32_t>(FEtat->Images.size());
}

void TDragImageList::Clear() {
    // FIndex is kept. The window hides because no image has that index any more, and returns if
    // one is added there while the drag goes on.
    FEtat->Images.clear();
    Actualiser();
}

int32_t TDragImageList::AddMasked(TBitmap* AImage, TColor AMaskColor) {
    if (!AImage) return -1;
    QImage source = AImage->ImageQt().convertToFormat(QImage::Format_ARGB32);
    QImage image(FLargeur, FHauteur, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb transparente = plateforme::CouleurArgb(AMaskColor);
    // Copies only the overlap. In a 16 by 16 list, a picture 10 wide and 20 high gives 10 columns
    // of 16 rows; the other 6 columns stay transparent.
    for (int y = 0; y < std::min(FHauteur, source.height()); ++y)
        for (int x = 0; x < std::min(FLargeur, source.width()); ++x) {
            // The mask comparison ignores alpha, and a kept pixel is made fully opaque, so the
            // picture's own transparency is not carried over. With clNone every pixel is kept.
            const QRgb p = source.pixel(x, y);
            if (AMaskColor == clNone || (p & 0xFFFFFF) != (transparente & 0xFFFFFF))
                image.setPixel(x, y, p | 0xFF000000u);
        }
    FEtat->Images.push_back(std::move(image));
    Actualiser();
    return Count() - 1;
}

int32_t TDragImageList::Add(TBitmap* AImage) {
    return AddMasked(AImage, clNone);
}

bool TDragImageList::SetDragImage(int32_t AIndex, int32_t AHotSpotX, int32_t AHotSpotY) {
    // A refused index leaves the former image and hot spot in place.
    if (AIndex < 0 || AIndex >= Count()) return false;
    FIndex = AIndex;
    FPointChaud = {AHotSpotX, AHotSpotY};
    Actualiser();
    return true;
}

void TDragImageList::BeginDrag(const TPoint& APoint) {
    FGlisse = true;
    // A hide left over from an earlier drag must not carry into this one.
    FCache = false;
    FPosition = APoint;
    Actualiser();
}

void TDragImageList::DragMove(const TPoint& APoint) {
    FPosition = APoint;
    Actualiser();
}

void TDragImageList::EndDrag() {
    FGlisse = false;
    Actualiser();
}

void TDragImageList::ShowDragImage() {
    FCache = false;
    Actualiser();
}

void TDragImageList::HideDragImage() {
    FCache = true;
    Actualiser();
}

bool TDragImageList::ImageVisible() const {
    return FEtat->Fenetre && FEtat->Fenetre->isVisible();
}

QWidget* TDragImageList::FenetreImage() const {
    return ImageVisible() ? FEtat->Fenetre.get() : nullptr;
}

// The window follows the list: the chosen image at the mouse point less the hot spot.
void TDragImageList::Actualiser() {
    const bool montrer = FGlisse && !FCache && FIndex >= 0 && FIndex < Count() && qApp;
    if (!montrer) {
        if (FEtat->Fenetre) FEtat->Fenetre->hide();
        return;
    }
    if (!FEtat->Fenetre) {
        // The tool tip type and the mouse transparency also matter to FenetreSousPoint, which
        // skips such windows. Otherwise the image under the mouse would be found in place of the
        // real target.
        FEtat->Fenetre = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                                               Qt::WindowTransparentForInput |
                                                               Qt::WindowDoesNotAcceptFocus);
        // Keeps the user's window active; FenetreSousPoint prefers the active one.
        FEtat->Fenetre->setAttribute(Qt::WA_ShowWithoutActivating);
        FEtat->Fenetre->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QLabel& f = *FEtat->Fenetre;
    const QImage& image = FEtat->Images[static_cast<size_t>(FIndex)];
    f.setPixmap(QPixmap::fromImage(image));
    // With the mouse at (200, 100) and a hot spot of (8, 8), the window goes to (192, 92).
    f.setGeometry(FPosition.X - FPointChaud.X, FPosition.Y - FPointChaud.Y, image.width(),
                  image.height());
    f.show();
    f.raise();
}

// --- drag objects ------------------------------------------------------------------------------

TDragObject::TDragObject() = default;
TDragObject::~TDragObject() = default;

TCursor TDragObject::GetDragCursor(bool AAccepted, int32_t, int32_t) {
    return AAccepted ? crDrag : crNoDrop;
}

// No images by default; the callers test for null.
TDragImageList* TDragObject::GetDragImages() {
    return nullptr;
}

void TDragObject::Finished(TObject*, int32_t, int32_t, bool) {}

void TDragObject::HideDragImage() {
    if (TDragImageList* images = GetDragImages()) images->HideDragImage();
}

void TDragObject::ShowDragImage() {
    if (TDragImageList* images = GetDragImages()) images->ShowDragImage();
}

TBaseDragControlObject::TBaseDragControlObject(TControl* AControl) : FControl(AControl) {}

void TBaseDragControlObject::Finished(TObject* ATarget, int32_t AX, int32_t AY, bool AAccepted) {
    // A refused or cancelled drag reaches the source's DoEndDrag as a null target at (0, 0),
    // whatever control was under the mouse.
    if (!AAccepted) {
        ATarget = nullptr;
        AX = 0;
        AY = 0;
    }
    if (FControl) FControl->DoEndDrag(ATarget, AX, AY);
}

TCursor TDragControlObject::GetDragCursor(bool AAccepted, int32_t, int32_t) {
    return AAccepted && FControl ? FControl->DragCursor : crNoDrop;
}

TDragImageList* TDragControlObject::GetDragImages() {
    // A control opts in by also deriving from the interface. The cast gives null for other
    // controls, and for a null FControl once the control has gone.
    auto* source = dynamic_cast<ISourceImagesGlisser*>(FControl);
    return source ? source->GetDragImages() : nullptr;
}

// --- targets -------------------------------------------------------------------------------

namespace {

QWidget* FenetreSousPoint(const QPoint& APoint) {
    QWidget* choisie = nullptr;
    // Qt's list gives no stacking order, so the first match stands unless a later one is the
    // active window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::ToolTip) continue;
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        if (!w->geometry().contains(APoint)) continue;
        // The active window is above the others.
        if (!choisie || w->isActiveWindow()) choisie = w;
    }
    if (!choisie) return nullptr;
    QWidget* enfant = choisie->childAt(choisie->mapFromGlobal(APoint));
    return enfant ? enfant : choisie;
}

} // namespace

TControl* FindDragTarget(const TPoint& APos, bool AAllowDisabled) {
    if (!qApp) return nullptr;
    TWinControl* fenetre = nullptr;
    // Climbs from the innermost Qt widget until one belongs to a control of ours, so plain Qt
    // widgets nested inside a control still lead to it.
    for (QWidget* w = FenetreSousPoint(QPoint(APos.X, APos.Y)); w && !fenetre;
         w = w->parentWidget())
        fenetre = TWinControl::ControleDeWidget(w);
    if (!fenetre) return nullptr;
    TControl* enfant = fenetre->ControlAtPos(fenetre->ScreenToClient(APos), AAllowDisabled, false);
    return enfant ? enfant : fenetre;
}

// --- the manager -------------------------------------------------------------------------------

namespace {

TPoint PositionSouris() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

// The drag manager of the controls' environment: one per process, main thread.
class TGestionGlisser : public QObject, public plateforme::IGlisserControles {
public:
    void CommencerGlisser(TControl* AControle, bool AImmediat, int32_t ASeuil) override {
        Commencer(AControle, AImmediat, ASeuil, PositionSouris());
    }
    void TerminerGlisser(TControl* AControle, bool ADeposer) override {
        // A control can end only its own drag.
        if (Source == AControle) Terminer(ADeposer);
    }
    bool EnGlisser(const TControl* AControle) const override {
        // Already true while the drag is armed, before the threshold is passed.
        return AControle && Source == AControle;
    }

    // Non-null from arming until Terminer; this is what marks the manager as busy.
    TControl* Source = nullptr;
    TDragObject* Objet = nullptr;
    // The object was made here: it is freed here, and targets are given the source control in
    // place of the object.
    bool Interne = false;
    // False while the drag is only armed.
    bool Commence = false;
    bool Accepte = false;
    TControl* Cible = nullptr;
    TPoint Depart;
    // Terminer takes no point, so the drop happens at this one.
    TPoint Dernier;
    int32_t Seuil = plateforme::kSeuilGlisser;
    // The list that received BeginDrag, and so the one owed an EndDrag even if the object now
    // returns another.
    TDragImageList* Images = nullptr;
    bool CurseurPose = false;
    // Set when the source is being destroyed, so that Terminer does not hand it to the target.
    bool SourcePartie = false;

    void Commencer(TControl* AControle, bool AImmediat, int32_t ASeuil, const TPoint& APoint) {
        // A second drag is ignored while one is armed or under way.
        if (Source || !AControle) return;
        Source = AControle;
        SourcePartie = false;
        Depart = APoint;
        Dernier = APoint;
        // A negative threshold means the default of 5. With 0, the first mouse move starts the
        // drag.
        Seuil = ASeuil < 0 ? plateforme::kSeuilGlisser : ASeuil;
        Commence = false;
        Accepte = false;
        Cible = nullptr;
        TDragObject* objet = nullptr;
        // The handler may supply its own object or leave null to get the standard one. Source is
        // set beforehand, so that ControleDetruit recognises the control if the handler destroys
        // it.
        AControle->DoStartDrag(objet);
        if (Source != AControle) return; // freed by its handler
        Interne = objet == nullptr;
        Objet = objet ? objet : Creer<TDragControlObjectEx>(AControle);
        Objet->DragTarget = nullptr;
        Objet->DragPos = APoint;
        // On the application, the filter sees the events whichever widget receives them. Terminer
        // removes it.
        if (qApp) qApp->installEventFilter(this);
        // Forced past the threshold, so the control under the mouse is asked at once, without
        // waiting for a move.
        if (AImmediat) Deplacer(APoint, true);
    }

    void Deplacer(const TPoint& APoint, bool AForcer = false) {
        if (!Objet) return;
        Dernier = APoint;
        if (!Commence) {
            // Each axis is measured alone: with a threshold of 5, a move of (4, 4) does not start
            // the drag and (5, 0) does.
            if (!AForcer && std::abs(APoint.X - Depart.X) < Seuil &&
                std::abs(APoint.Y - Depart.Y) < Seuil)
                return;
            Commence = true;
            Images = Objet->GetDragImages();
            if (Images) Images->BeginDrag(APoint);
        }
        Objet->DragPos = APoint;
        TControl* cible = FindDragTarget(APoint, false);
        if (cible != Cible) {
            // Sent while Cible is still the old target; its answer is not used.
            if (Cible) DemanderCible(dsDragLeave);
            Cible = cible;
            Objet->DragTarget = cible;
            Accepte = Cible && DemanderCible(dsDragEnter);
        } else {
            // Asked again at each move, since the answer may depend on the position.
            Accepte = Cible && DemanderCible(dsDragMove);
        }
        if (!Objet) return; // a handler ended the drag
        // DemanderCible has just put the point there in the target's client coordinates.
        const TPoint p = Cible ? Objet->DragTargetPos : TPoint{0, 0};
        PoserCurseur(Objet->GetDragCursor(Accepte, p.X, p.Y));
        // The object may have changed its image list while it was asked.
        TDragImageList* images = Objet->GetDragImages();
        if (images != Images) {
            if (Images) Images->EndDrag();
            Images = images;
            if (Images) Images->BeginDrag(APoint);
        }
        if (Images) {
            const bool montrer = Objet->AlwaysShowDragImages ||
                                 (Cible && Cible->ControlStyle.Contient(csDisplayDragImage));
            if (montrer)
                Images->ShowDragImage();
            else
                Images->HideDragImage();
            // The position is recorded even while the image is hidden, so it reappears in the
            // right place.
            Images->DragMove(APoint);
        }
    }

    void Terminer(bool ADeposer) {
        if (!Source) return;
        // The state goes first: the handlers may start another drag.
        TControl* source = Source;
        TDragObject* objet = Objet;
        TControl* cible = Cible;
        const bool commence = Commence;
        // A drop needs the request, a drag past its threshold, a target and that target's last
        // answer. A plain click, released too early, therefore ends as not accepted.
        const bool accepte = ADeposer && commence && cible && Accepte;
        const bool interne = Interne;
        TDragImageList* images = Images;
        const TPoint pointCible = cible ? cible->ScreenToClient(Dernier) : TPoint{0, 0};
        Source = nullptr;
        Objet = nullptr;
        Cible = nullptr;
        Images = nullptr;
        Commence = false;
        Accepte = false;
        if (qApp) qApp->removeEventFilter(this);
        if (images) images->EndDrag();
        EnleverCurseur();
        if (!objet) return;
        objet->Cancelling = !ADeposer;
        objet->Dropped = accepte;
        // What the target sees as the source: the handler's own object if it gave one, otherwise
        // the control, or null when that control is being destroyed.
        TObject* sourceVue = !interne       ? static_cast<TObject*>(objet)
                             : SourcePartie ? nullptr
                                            : static_cast<TObject*>(source);
        // The last target of a started drag gets either the drop or a leave, so it can undo what
        // it showed on enter.
        if (cible && commence) {
            if (accepte) {
                cible->DragDrop(sourceVue, pointCible.X, pointCible.Y);
            } else {
                bool refus = false;
                cible->DragOver(sourceVue, pointCible.X, pointCible.Y, dsDragLeave, refus);
            }
        }
        objet->Finished(cible, pointCible.X, pointCible.Y, accepte);
        // Last, because Finished still uses the object. An object supplied by the handler is freed
        // only if it asks for it.
        if (interne || objet->LibereParGestionnaire()) objet->Free();
    }

    void ControleDetruit(TControl* AControle) override {
        // Handled before the source, so that a control which is both gets no leave from Terminer
        // while it is being destroyed.
        if (AControle == Cible) {
            Cible = nullptr;
            if (Objet) Objet->DragTarget = nullptr;
        }
        if (AControle == Source) {
            // Its control goes: the drag ends without it.
            SourcePartie = true;
            // Must precede Terminer, whose call to Finished would otherwise run DoEndDrag on the
            // dying control.
            if (auto* o = dynamic_cast<TBaseDragControlObject*>(Objet)) o->OublierControle();
            Terminer(false);
        }
    }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
        switch (AEvenement->type()) {
        case QEvent::MouseMove: {
            const QPoint p = static_cast<QMouseEvent*>(AEvenement)->globalPosition().toPoint();
            Deplacer({p.x(), p.y()});
            // Moves are swallowed only once the drag has started; until then the widgets receive
            // them as usual.
            if (Commence) return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            const QPoint p = static_cast<QMouseEvent*>(AEvenement)->globalPosition().toPoint();
            // Copied because Terminer resets Commence, and the release is swallowed only if a drag
            // had started.
            const bool commence = Commence;
            // Asks the target at the release point, so the drop rests on a fresh answer.
            if (commence) Deplacer({p.x(), p.y()});
            Terminer(true);
            if (commence) return true;
            break;
        }
        case QEvent::KeyPress:
            // Escape is consumed even when the drag is only armed.
            if (static_cast<QKeyEvent*>(AEvenement)->key() == Qt::Key_Escape) {
                Terminer(false);
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(AObjet, AEvenement);
    }

private:
    // Target side: the position in the target's client coordinates, and its answer.
    bool DemanderCible(TDragState AEtat) {
        // Copied because the handler may change Cible; the answer counts only if the target is
        // still the same afterwards.
        TControl* cible = Cible;
        const TPoint p = cible->ScreenToClient(Dernier);
        Objet->DragTargetPos = p;
        bool accepte = false;
        TObject* source = Interne ? static_cast<TObject*>(Source) : Objet;
        cible->DragOver(source, p.X, p.Y, AEtat, accepte);
        return accepte && Cible == cible;
    }

    void PoserCurseur(TCursor ACurseur) {
        if (!qGuiApp) return;
        const QCursor& c = plateforme::CurseurQt(plateforme::CurseurDuNumero(ACurseur));
        // Replaces our entry on Qt's stack of override cursors instead of adding one, so the
        // single restore in EnleverCurseur is enough.
        if (CurseurPose) {
            QGuiApplication::changeOverrideCursor(c);
        } else {
            QGuiApplication::setOverrideCursor(c);
            CurseurPose = true;
        }
    }

    void EnleverCurseur() {
        if (CurseurPose && qGuiApp) QGuiApplication::restoreOverrideCursor();
        CurseurPose = false;
    }
};

TGestionGlisser& Glisser() {
    // The cast is unchecked: the environment must hold the service made by CreerServiceGlisser.
    return static_cast<TGestionGlisser&>(plateforme::EnvironnementControles().Glisser());
}

} // namespace

namespace plateforme {

std::unique_ptr<IGlisserControles> CreerServiceGlisser() {
    return std::make_unique<TGestionGlisser>();
}

void CommencerGlisser(TControl* AControle, bool AImmediat, int32_t ASeuil,
                      const TPoint& APointEcran) {
    Glisser().Commencer(AControle, AImmediat, ASeuil, APointEcran);
}

void DeplacerGlisser(const TPoint& APointEcran) {
    Glisser().Deplacer(APointEcran);
}

void TerminerGlisser(bool ADeposer) {
    Glisser().Terminer(ADeposer);
}

TControl* SourceGlisser() {
    return Glisser().Source;
}

TDragObject* ObjetGlisser() {
    return Glisser().Commence ? Glisser().Objet : nullptr;
}

bool CibleAccepte() {
    // False until a target has accepted, as Commencer and Terminer both reset it.
    return Glisser().Accepte;
}

} // namespace plateforme
