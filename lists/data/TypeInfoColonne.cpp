/*
 * Prepares the base state of a list column and gives neutral answers to the content, drawing and
 * editing hooks. Each Create operation goes through Commencer, which applies the virtual defaults
 * before the identity; titles, width and image come afterwards and so win over the defaults. The
 * Create operations differ mainly in the source of the width: a number, a character count or a
 * string. Later setters keep dependent fields in step, for instance by recomputing the width when
 * the character count changes.
 */
#include "lists/data/TypeInfoColonne.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TAbstractInfoColonneBase, TObject)

TAbstractInfoColonneBase::TAbstractInfoColonneBase() = default;
TAbstractInfoColonneBase::~TAbstractInfoColonneBase() = default;

// Repeats the header's member initializers so that an object can be brought back to the same look.
// Width, titles, visibility and image are left alone, so a caller that needs them reset must do it
// itself.
void TAbstractInfoColonneBase::InitialiserDefauts() {
    NombreMinChar = 3;
    NombreMaxChar = 100;
    Borders = kQuatreBords;
    DrawTitleLine = true;
    FTitrePicTxtPosition = ptpRightPicCenterTxt;
    FTessFontTitre.Reset();
    FShapeInfosTitre.Reset();
    TitrePersonnalise = false;
    StylePolice = {};
    ParametresCouleursTitre = TCtrlColors::CreateMulti(clNone, clNone, clNone, 0);
}

// Fixing a column clears ToujoursVisible, and releasing it does not bring the old value back. A
// caller that wants both must set ToujoursVisible after this call.
void TAbstractInfoColonneBase::SetFixed(bool AValue) {
    FFixed = AValue;
    if (AValue) ToujoursVisible = false;
}

void TAbstractInfoColonneBase::Commencer(const String& ANom,
                                         const String& ADefaultHintCelluleTitre) {
    // Must come first: an override may set any member, and the assignments below have to prevail
    // over it.
    InitialiserDefauts();
    Nom = ANom;
    FDefaultHintCelluleTitre = ADefaultHintCelluleTitre;
    Autorisee = true;
    FEditable = true;
    FCadran = cCentral;
}

void TAbstractInfoColonneBase::CreateNom(const String& ANom, int32_t ALargeur,
                                         const String& ADefaultHintCelluleTitre) {
    Commencer(ANom, ADefaultHintCelluleTitre);
    // A column created by name alone has no title; ToujoursVisible and FImage are not touched on
    // this path.
    TitreCourt.clear();
    TitreLong.clear();
    Largeur = ALargeur;
    FLargeurDefautDPI96 = ALargeur;
}

void TAbstractInfoColonneBase::CreateTitre(const String& ANom, const String& ATitreCourt,
                                           const String& ATitreLong, int32_t ALargeur,
                                           const String& ADefaultHintCelluleTitre,
                                           bool AToujoursVisible, TGraphic* AImage) {
    Commencer(ANom, ADefaultHintCelluleTitre);
    AffecterTitres(ATitreCourt, ATitreLong);
    Largeur = ALargeur;
    // The given width serves both as the current width and as the default kept for 96 DPI; no
    // scaling takes place here.
    FLargeurDefautDPI96 = ALargeur;
    ToujoursVisible = AToujoursVisible;
    FImage = AImage;
}

void TAbstractInfoColonneBase::CreateNbChr(const String& ANom, const String& ATitreCourt,
                                           const String& ATitreLong,
                                           const String& ADefaultHintCelluleTitre,
                                           int32_t ANombreDefaultChar, bool AToujoursVisible,
                                           TGraphic* AImage) {
    Commencer(ANom, ADefaultHintCelluleTitre);
    AffecterTitres(ATitreCourt, ATitreLong);
    // Written directly rather than through SetNombreDefaultChar, so GetLargeurDefaultAuDPI is not
    // called and Largeur keeps its value, 0 on a new object.
    FNombreDefaultChar = ANombreDefaultChar;
    ToujoursVisible = AToujoursVisible;
    FImage = AImage;
}

void TAbstractInfoColonneBase::CreateChaineLargeur(const String& ANom, const String& ATitreCourt,
                                                   const String& ATitreLong,
                                                   const String& AChaineLargeurInitiale,
                                                   const String& ADefaultHintCelluleTitre,
                                                   bool AToujoursVisible, TGraphic* AImage) {
    Commencer(ANom, ADefaultHintCelluleTitre);
    AffecterTitres(ATitreCourt, ATitreLong);
    // Both widths are zeroed because the string is now the source of the width; it is only stored
    // here, not measured.
    Largeur = 0;
    FLargeurDefautDPI96 = 0;
    ChaineLargeurInitialeUC = AChaineLargeurInitiale;
    ToujoursVisible = AToujoursVisible;
    FImage = AImage;
}

bool TAbstractInfoColonneBase::EstCelluleRepetition(uint32_t, int32_t, const TypeInfoCumul&) {
    return false;
}

bool TAbstractInfoColonneBase::EstPremiereCelluleDeNiveau(uint32_t, int32_t, const TypeInfoCumul&) {
    return false;
}

void TAbstractInfoColonneBase::RecupererObjets(std::map<TClass, TObject*>&) {}

bool TAbstractInfoColonneBase::GetInfosCell(uint32_t, TListOrmelDrawState&, TypeInfosCell&) {
    return false;
}

bool TAbstractInfoColonneBase::GetFixedInfosCell(uint32_t, TypeFixedCellKind, int32_t,
                                                 TListOrmelDrawState&, TypeInfosCell&) {
    return false;
}

bool TAbstractInfoColonneBase::GetFixedBottomTitleInfosCell(int32_t, TListOrmelDrawState&,
                                                            TypeInfosCell&) {
    return false;
}

bool TAbstractInfoColonneBase::GetTitleInfosCellAtypique(int32_t, TListOrmelDrawState&,
                                                         TypeInfosCell&) {
    return false;
}

void TAbstractInfoColonneBase::DessinerCellule(int32_t, int32_t, TRect&, TListOrmelDrawState) {}

void TAbstractInfoColonneBase::DessinerCumulPersonnalise(uint32_t, const TRect&, const TRect&,
                                                         TListOrmelDrawState,
                                                         const TypeInfoCumul&) {}

// Answers true, unlike the other bool hooks of this base, and leaves both structures as the caller
// filled them.
bool TAbstractInfoColonneBase::CompleterInfosCumul(uint32_t, TypeInfoCumul&, TypeInfosCell&) {
    return true;
}

void TAbstractInfoColonneBase::DessinerCelluleOverlay(int32_t, int32_t, const TRect&, TCanvas*,
                                                      bool, bool& ARefresh) {
    // Set explicitly because ARefresh is a result: the caller gets a defined answer even when
    // nothing is drawn.
    ARefresh = false;
}

void TAbstractInfoColonneBase::DessinerCelluleTitre(int32_t, int32_t, TRect&, TListOrmelDrawState) {
}

void TAbstractInfoColonneBase::DessinerCelluleCreation(int32_t, int32_t, TRect&,
                                                       TListOrmelDrawState) {}

void TAbstractInfoColonneBase::AppliquerProcedureEdition(int32_t, int32_t, TypeToucheDeValidation&,
                                                         bool&) {}

// Besides answering false, leaves AToucheFinale and AContinuerEdition untouched, so their values
// are those the caller put in.
bool TAbstractInfoColonneBase::AppliquerProcedureEditionInfosCell(uint32_t, const TypeInfosCell&,
                                                                  TypeToucheDeValidation&, bool&) {
    return false;
}

TypeActionEdition TAbstractInfoColonneBase::GetActionEdition(uint32_t, int32_t) {
    return aeDblClick;
}

void TAbstractInfoColonneBase::DessinerFixedBottomRow(int32_t, int32_t, const TRect&,
                                                      TListOrmelDrawState) {}

void TAbstractInfoColonneBase::DoubleClickFixedBottomRow(int32_t, int32_t) {}

String TAbstractInfoColonneBase::HintFixedBottomRow(int32_t) {
    return {};
}

TCursor TAbstractInfoColonneBase::GetFixedBottomCursor(int32_t, int32_t, int32_t, int32_t) {
    // 0 is crDefault in the VCL.
    return 0;
}

TCursor TAbstractInfoColonneBase::GetFixedRightCursor(int32_t, int32_t, int32_t, int32_t) {
    return 0;
}

void TAbstractInfoColonneBase::AffecterTitres(const String& ATitreCourt, const String& ATitreLong) {
    // Both tests read the arguments, not the members. With "" and "Total", both titles become
    // "Total"; with two empty strings both stay empty.
    TitreCourt = ATitreCourt.empty() ? ATitreLong : ATitreCourt;
    TitreLong = ATitreLong.empty() ? ATitreCourt : ATitreLong;
}

void TAbstractInfoColonneBase::ParametrerTessFontTitre(const TypeInfoChar& ATessFontTitre,
                                                       TPicTextPosition APosition) {
    FTessFontTitre = ATessFontTitre;
    // The font character, the image and the shape share this one position, so the last Parametrer
    // call decides it for all three.
    FTitrePicTxtPosition = APosition;
}

void TAbstractInfoColonneBase::ParametrerImageTitre(TGraphic* AImage, TPicTextPosition APosition) {
    FImage = AImage;
    FTitrePicTxtPosition = APosition;
}

void TAbstractInfoColonneBase::ParametrerShapeTitre(const TShapeInfos& AShapeInfosTitre,
                                                    TPicTextPosition APosition) {
    FShapeInfosTitre = AShapeInfosTitre;
    FTitrePicTxtPosition = APosition;
}

void TAbstractInfoColonneBase::SetNombreDefaultChar(int32_t AValue) {
    FNombreDefaultChar = AValue;
    // A count of 0 or less is stored, but the current width, the default width and the width
    // string stay in force.
    if (AValue <= 0) return;
    // The default width and the string are cleared before the width is asked for, so that an
    // override of GetLargeurDefaultAuDPI finds the new count with no competing source.
    FLargeurDefautDPI96 = 0;
    ChaineLargeurInitialeUC.clear();
    // A width marked as read from persistence is kept; only the default changes.
    if (!FLargeurLuePersistance) Largeur = GetLargeurDefaultAuDPI();
}

void TAbstractInfoColonneBase::SetIsListBreaker(bool AValue) {
    FIsListBreaker = AValue;
    // One way only: passing false later does not turn the title line on again.
    if (AValue) DrawTitleLine = false;
}

bool TAbstractInfoColonneBase::GetNiveauxMinMax(int32_t AStart, int32_t& AMin,
                                                int32_t& AMax) const {
    AMin = -1;
    AMax = -1;
    // Clamped before the cast, since a negative start would become a huge size_t and skip every
    // cell.
    const auto debut = static_cast<size_t>(std::max(AStart, 0));
    for (size_t i = debut; i < FStatInfosCell.size(); ++i) {
        const int32_t niveau = FStatInfosCell[i].Level;
        // -1 stands for "none yet", which relies on levels being 0 or more. Levels 2, 0, 3 read
        // from index 1 give first 0 and 0, then a minimum of 0 and a maximum of 3.
        AMin = AMin < 0 ? niveau : std::min(AMin, niveau);
        AMax = AMax < 0 ? niveau : std::max(AMax, niveau);
    }
    return AMin >= 0;
}
