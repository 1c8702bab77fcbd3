#pragma once
// A drawn band of adjacent coloured zones: proportional bars of values with their
// percentages, numbered boxes of one width, equal segments, or day-like boxes with
// alternating colours and holidays. Zones are selected by clicking and by dragging across
// them; the zone under the mouse is framed.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/controls/KtDrawControls.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Canevas.h"

#include <cstdint>
#include <functional>
#include <vector>

enum TypeZoneState : uint8_t { zsSelected, zsDisabled, zsInvisible, zsFerie };
KT_INFOS_ENUMERATION(TypeZoneState, zsSelected, zsDisabled, zsInvisible, zsFerie)

class TDrawZoneRects : public TDrawControl {
    KT_CLASSE(TDrawZoneRects, TDrawControl)
public:
    using TDrawControl::TDrawControl;

    using TZoneState = TypeZoneState;
    using TZoneStates = Ensemble<TypeZoneState>;

    struct TZoneRect {
        TRect FRect; // computed by each painting
        // The fill; 0 means none in display mode 3.
        TColor FColor = 0;
        String FCaption;
        TAlignment FPicHAlign = taCenter;
        TAlignment FTxtHAlign = taCenter;
        // The number or percentage shown (computed).
        String FNumCaption;
        String FHint;
        TypeInfoChar FTessFont;
        TZoneStates FStates;
        double FValue = 0;
        int32_t FNumeroAffiche = 0;
        // bsSolid a plain fill, bsClear none, a hatch style a hatched overlay.
        TBrushStyle FBrushStyle = bsSolid;
        TColor FHatchColor = 0;
        uint32_t FNumero = 0;
        int32_t FTag = 0;
        TObject* FData = nullptr; // not owned
    };

    using TOnClicZone = std::function<void(TObject* ASender, int32_t AZone)>;
    using TOnSelection = std::function<void(TObject* ASender, int32_t APremiere, int32_t ADerniere,
                                            bool ASelectionne)>;

    std::vector<TZoneRect> Zones;
    // The zones as they were at the press of a range selection.
    std::vector<TZoneRect> Sauvegarde;
    // On release after a press on a zone.
    TOnClicZone OnClicZone;
    TOnSelection OnSelection;
    int32_t ZoneSurvolee = -1;
    int32_t ZoneAppuyee = -1;
    bool AfficherNumeros = false;
    // The captions are rebuilt before the next painting.
    bool LibellesARecalculer = false;
    // The sum of the absolute values, computed at each painting.
    double Total = 0;
    TColor CouleurPaire = 0;
    TColor CouleurImpaire = 0;
    TColor CouleurInactive = 0;
    // 0 proportional, 1 numbered boxes of one width, 2 equal segments, 3 day-like boxes.
    uint8_t ModeAffichage = 0;
    // Above 0 the control is never wider.
    int32_t LargeurMax = 0;
    int32_t LargeurZone = 0;
    // A sample text whose width gives LargeurZone.
    String TexteLargeurZone;
    // Owned: shown right of the zones in display modes 2 and 3.
    TDrawControl* ControleAssocie = nullptr;
    // 0 none; 1 one zone; 2 a range; 3 toggling, ranges painted by dragging.
    uint8_t ModeSelection = 0;

    void Initialiser() override;
    void Finaliser() override;
    void Dessiner() override;
    int32_t GetLargeur() override;
    int32_t GetHauteur() override;
    int32_t LargeurCalculee() override;
    void MouseDown(TShiftState AShift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState AShift, int32_t X, int32_t Y) override;
    // Whether a zone was pressed.
    bool MouseUp(TShiftState AShift, int32_t X, int32_t Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Click() override;
    String GetHintEn(int32_t X, int32_t Y) override;
    TCursor GetCurseur(int32_t X, int32_t Y, TCursor ADefaut) override;
    // Clamps the point inside the zones; False without zones.
    bool AjusterPoint(int32_t& X, int32_t& Y) override;

    // The first zone holding the point, -1 for none or a disabled or invisible one.
    int32_t ZoneEn(int32_t X, int32_t Y) const;
    void SelectionnerSeule(int32_t I);
    void RecalculerLibelles();
    void CadreSelection(const TRect& R);
    // The value with Decimales decimals beyond its integer digits, or an integer.
    static String FormatValeur(double V, int32_t Decimales);

private:
    int32_t Nombre() const { return static_cast<int32_t>(Zones.size()); }
    bool Existe(int32_t I) const { return I >= 0 && I < Nombre(); }
    // Lays out modes 1 to 3; gives the end of the zones.
    int32_t DisposerEgales(const TRect& R, bool& ADebordement);
    void DisposerProportionnelles(const TRect& R);
    void RepartirReste(int32_t AReste);
    TColor CouleurRemplissage(const TZoneRect& Z, int32_t I) const;
    void DessinerZone(TCanvas* C, TZoneRect& Z, int32_t I);
    void DessinerTexteZone(TCanvas* C, TZoneRect& Z, TColor AFond);
    void SurvolerAssocie(int32_t X, int32_t Y);
    void Glisser(int32_t I);
    bool AssocieContient(int32_t X, int32_t Y);

    // The associated control is drawn hovered.
    bool FAssocieSurvole = false;
};
