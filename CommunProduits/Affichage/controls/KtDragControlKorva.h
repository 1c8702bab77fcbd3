#pragma once
// The drag object of drag and drop between lists. Over the class library's drag it builds the
// image that follows the mouse: a title block (what is dragged, plain text or HTML) and under
// it an action block, a glyph and a caption saying what a drop here would do. The host list
// decides while the mouse moves which action applies and whether it is accepted; this object
// turns that into the caption, the glyph and, where drag images do not show, a cursor.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/GlisserDeposer.h"

#include <cstdint>

class TBitmap;
class TDictionnaireExtensions;
class THtmlDocument;

enum TDragAction : uint8_t {
    dlaSuppression,
    dlaChangerPosition,
    dlaDeplacement,
    dlaInsererDedans,
    dlaExtraire,
    dlaAucun
};
KT_INFOS_ENUMERATION(TDragAction, dlaSuppression, dlaChangerPosition, dlaDeplacement,
                     dlaInsererDedans, dlaExtraire, dlaAucun)

// Where the host draws its drop line.
enum TDropLinePosition : uint8_t { dlpNone, dlpBottom, dlpTop, dlpInside };
KT_INFOS_ENUMERATION(TDropLinePosition, dlpNone, dlpBottom, dlpTop, dlpInside)

extern const TChaineRessource RS_Suppression;
extern const TChaineRessource RS_Deplacement;
extern const TChaineRessource RS_DeplacementImpossible;
extern const TChaineRessource RS_InsererAuRang;
extern const TChaineRessource RS_InsererAuRangImpossible;
extern const TChaineRessource RS_IntervertirRang;
extern const TChaineRessource RS_RangDessous;
extern const TChaineRessource RS_RangDessus;
extern const TChaineRessource RS_IntervertirRangImpossible;
extern const TChaineRessource RS_InsererDedans;
extern const TChaineRessource RS_InsererDedansImpossible;
extern const TChaineRessource RS_Extraire;
extern const TChaineRessource RS_ExtraireImpossible;

class TDragControlKorva : public TDragControlObjectEx {
    KT_CLASSE(TDragControlKorva, TDragControlObjectEx)
public:
    using TDropLinePosition = ::TDropLinePosition;

    // The drag of AControl; the image list and the HTML document are the object's.
    TDragControlKorva(TControl* AControl, TDragAction ADefaultAction);
    ~TDragControlKorva() override;

    void Reinitialiser();
    // Over the source list: the title and width saved once, then Reinitialiser.
    void Backup();
    // Elsewhere: the saved title and width back (the copy is kept), then Reinitialiser.
    void Restore();
    // The control under the mouse is the source; none is; another one is.
    bool OnOrigin() const;
    bool NoWhere() const;
    bool SomeWhereElse() const;
    void HintParDefaut() { Hint.clear(); }
    // The action state, 0 to 11, from the action, the place and the acceptance.
    int32_t EtatAction() const;
    // Rebuilds the drag image for ASender; nothing while Title is empty.
    void RecreateImgDrag(TObject* ASender, TDragState AState);

    TCursor GetDragCursor(bool AAccepted, int32_t AX, int32_t AY) override;
    TDragImageList* GetDragImages() override;

    void SetAcceptDrag(bool AValue) { FAcceptDrag = AValue; }
    bool AcceptDrag() const { return FAcceptDrag; }
    void SetLookDragAction(TDragAction AValue) { FDragAction = AValue; }
    TDragAction LookDragAction() const { return FDragAction; }
    TDragAction DefaultAction() const { return FDefaultAction; }
    TDictionnaireExtensions* DicoExtensions() const { return FDicoExtensions; }
    // The glyph of the action block; a glyph set here stays (not recomputed).
    const TypeInfoChar& Icone() const { return FIcone; }
    void SetIcone(const TypeInfoChar& AValue);
    TControl* Target() const { return FTarget; }
    // The caption the last image was built with.
    const String& CaptionAction() const { return FCaption; }
    TNotifyEvent OnNotifyTargetChange;

    // A caption that replaces the computed one.
    String Hint;
    String Title;
    TRect OverlayRect;
    TDropLinePosition OverlayLine = dlpNone;
    // 96-dpi pixels: the largest width of the blocks' text.
    int32_t DefaultWidth = 240;
    // Points.
    int32_t FontSize = 8;

private:
    // The block's size for a text (HTML or plain) with or without glyph.
    TSize MesurerBloc(TCanvas& ACanvas, const String& ATexte, bool AGras, bool AGlyphe,
                      int32_t ALargeur, int32_t AMarge);
    void DessinerBloc(TCanvas& ACanvas, const TRect& ABloc, const String& ATexte, bool AGras,
                      bool AGlyphe, int32_t ALargeur, int32_t AMarge);

    TypeInfoChar FIcone;
    bool FCustomImg = false;
    TControl* FTarget = nullptr;
    THtmlDocument* FHtmlDoc = nullptr;
    TDragImageList* FOpaqueDragImgList = nullptr;
    TDragAction FDefaultAction = dlaAucun;
    TDragAction FDragAction = dlaAucun;
    bool FAcceptDrag = false;
    bool FBkp = false;
    int32_t FBkpDefaultWidth = 0;
    String FBkpTitle;
    TDictionnaireExtensions* FDicoExtensions = nullptr;
    String FCaption;
};

namespace KtDragControlKorva {

// What a state shows: caption (empty for none), glyph (0 for none) and its colour (clNone for
// the text colour), and the cursor where drag images do not show.
struct TypeAspectEtat {
    String Caption;
    TypeCodeChar Glyphe = 0;
    TColor Couleur = clNone;
    TCursor Curseur = 0;
};
// AOverlay chooses the caption of state 6. States outside 0 to 11 look like 0.
TypeAspectEtat AspectEtat(int32_t AEtat, TDropLinePosition AOverlay);

// A drag image list owned by AOwner that shows nothing: one white 1 x 1 image, white
// transparent, hot spot (0, -1).
TDragImageList* CreerListeImagesDragVide(TComponent* AOwner);

} // namespace KtDragControlKorva
