#pragma once
// The class library's drag manager: a drag starts at once or once the mouse moved past a
// threshold; while it goes on, the control under the mouse is asked whether it accepts the
// source (DragOver with enter, move and leave), the drag object gives the cursor and may
// show a drag image that follows the mouse and may change during the drag; the drop calls
// DragDrop on an accepting target, then the object's Finished and the source's DoEndDrag.
// Escape cancels. Positions in screen pixels unless said otherwise.

#include "platform/vcl/Controles.h"

#include <memory>
#include <vector>

class QWidget;
class TBitmap;

// The images a drag shows: one of them, with its hot spot (the point of the image under the
// mouse), follows the mouse while images are shown. Changing the list or the chosen image
// during a drag shows the change at once.
class TDragImageList : public TComponent {
    KT_CLASSE(TDragImageList, TComponent)
public:
    explicit TDragImageList(TComponent* AOwner);
    ~TDragImageList() override;

    int32_t Width() const { return FLargeur; }
    int32_t Height() const { return FHauteur; }
    // Empties the list and sets the size of its images.
    void SetSize(int32_t AWidth, int32_t AHeight);
    int32_t Count() const;
    void Clear();
    // Adds a copy of the picture (cut or padded to the list's size) where the pixels of
    // AMaskColor are transparent; the index.
    int32_t AddMasked(TBitmap* AImage, TColor AMaskColor);
    int32_t Add(TBitmap* AImage);
    // The image shown while dragging and its hot spot; false for an index out of range.
    bool SetDragImage(int32_t AIndex, int32_t AHotSpotX, int32_t AHotSpotY);
    int32_t DragIndex() const { return FIndex; }
    TPoint DragHotspot() const { return FPointChaud; }

    // The manager's part: show the image at the mouse point, move it, hide it.
    void BeginDrag(const TPoint& APoint);
    void DragMove(const TPoint& APoint);
    void EndDrag();
    void ShowDragImage();
    void HideDragImage();
    bool Dragging() const { return FGlisse; }
    bool ImageVisible() const;

    // The drag image window (null while none shows), for the tests.
    QWidget* FenetreImage() const;

private:
    struct TEtat;
    void Actualiser();

    int32_t FLargeur = 16;
    int32_t FHauteur = 16;
    int32_t FIndex = 0;
    TPoint FPointChaud;
    TPoint FPosition;
    bool FGlisse = false;
    bool FCache = false;
    std::unique_ptr<TEtat> FEtat;
};

// What is dragged. The manager owns the object it made itself, and frees the Ex objects
// once the drag ends; the others are their maker's.
class TDragObject : public TObject {
    KT_CLASSE(TDragObject, TObject)
public:
    TDragObject();
    ~TDragObject() override;

    // Accepted: crDrag; refused: crNoDrop.
    virtual TCursor GetDragCursor(bool AAccepted, int32_t AX, int32_t AY);
    virtual TDragImageList* GetDragImages();
    // The drag ended: on ATarget (null when none) at the target's client point, accepted or
    // not.
    virtual void Finished(TObject* ATarget, int32_t AX, int32_t AY, bool AAccepted);
    virtual void HideDragImage();
    virtual void ShowDragImage();
    // The manager frees the object when the drag ends.
    virtual bool LibereParGestionnaire() const { return false; }

    TPoint DragPos;
    TControl* DragTarget = nullptr;
    TPoint DragTargetPos;
    bool Cancelling = false;
    bool Dropped = false;
    // Images show over every control, not only those that display drag images.
    bool AlwaysShowDragImages = false;
};

class TDragObjectEx : public TDragObject {
    KT_CLASSE(TDragObjectEx, TDragObject)
public:
    bool LibereParGestionnaire() const override { return true; }
};

// A control that offers drag images derives from this too.
class ISourceImagesGlisser {
public:
    virtual ~ISourceImagesGlisser() = default;
    virtual TDragImageList* GetDragImages() = 0;
};

class TBaseDragControlObject : public TDragObject {
    KT_CLASSE(TBaseDragControlObject, TDragObject)
public:
    explicit TBaseDragControlObject(TControl* AControl);
    TControl* Control() const { return FControl; }
    // The control is going: the object no longer refers to it.
    void OublierControle() { FControl = nullptr; }
    void Finished(TObject* ATarget, int32_t AX, int32_t AY, bool AAccepted) override;

protected:
    TControl* FControl;
};

// The control's own drag: its DragCursor when accepted, its drag images.
class TDragControlObject : public TBaseDragControlObject {
    KT_CLASSE(TDragControlObject, TBaseDragControlObject)
public:
    using TBaseDragControlObject::TBaseDragControlObject;
    TCursor GetDragCursor(bool AAccepted, int32_t AX, int32_t AY) override;
    TDragImageList* GetDragImages() override;
};

class TDragControlObjectEx : public TDragControlObject {
    KT_CLASSE(TDragControlObjectEx, TDragControlObject)
public:
    using TDragControlObject::TDragControlObject;
    bool LibereParGestionnaire() const override { return true; }
};

// The windowed control (or its enabled windowless child) under a screen point; null when
// none of ours is there.
TControl* FindDragTarget(const TPoint& APos, bool AAllowDisabled);

namespace plateforme {

// The drag manager, for the environment that owns it.
std::unique_ptr<IGlisserControles> CreerServiceGlisser();

// The distance the mouse moves before a drag armed by BeginDrag(false) starts.
constexpr int32_t kSeuilGlisser = 5;

// What the controls and Qt's mouse events drive: arm or start a drag of the control from the
// mouse point; the mouse at a new point; the drop (or the cancel) at the last point.
void CommencerGlisser(TControl* AControle, bool AImmediat, int32_t ASeuil,
                      const TPoint& APointEcran);
void DeplacerGlisser(const TPoint& APointEcran);
void TerminerGlisser(bool ADeposer);
// The drag in progress: its source, its object (null before the threshold), whether the
// last target accepted.
TControl* SourceGlisser();
TDragObject* ObjetGlisser();
bool CibleAccepte();

} // namespace plateforme
