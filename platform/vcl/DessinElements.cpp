/*
 * Converts owner-draw states between set and ODS_ bits, and runs the common steps of drawing and
 * measuring an item around a caller's function. Drawing decodes the record's state, prepares its
 * canvas, calls the function and adds the focus rectangle last, so that it lies over the item.
 */
#include "platform/vcl/DessinElements.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"

#include <utility>

namespace plateforme {

namespace {

struct TCorrespondance {
    TOwnerDrawStateItem Element;
    uint32_t Bit;
};

// Both conversions walk this table: 0x0011 gives odSelected and odFocused, and that set gives
// 0x0011 again. odReserved1 and odReserved2 have no row, so they yield no bit.
constexpr TCorrespondance Correspondances[] = {{odSelected, ODS_SELECTED},
                                               {odGrayed, ODS_GRAYED},
                                               {odDisabled, ODS_DISABLED},
                                               {odChecked, ODS_CHECKED},
                                               {odFocused, ODS_FOCUS},
                                               {odDefault, ODS_DEFAULT},
                                               {odHotLight, ODS_HOTLIGHT},
                                               {odInactive, ODS_INACTIVE},
                                               {odNoAccel, ODS_NOACCEL},
                                               {odNoFocusRect, ODS_NOFOCUSRECT},
                                               {odComboBoxEdit, ODS_COMBOBOXEDIT}};

} // namespace

uint32_t EtatDessinVersOds(TOwnerDrawState AEtat) {
    uint32_t bits = 0;
    for (const auto& c : Correspondances)
        if (AEtat.Contient(c.Element)) bits |= c.Bit;
    return bits;
}

TOwnerDrawState EtatDessinDepuisOds(uint32_t AOds) {
    TOwnerDrawState etat;
    for (const auto& c : Correspondances)
        if (AOds & c.Bit) etat.Inclure(c.Element);
    return etat;
}

bool DessinerElementProprietaire(const TDrawItemStruct* AEnregistrement, TFont* APolice,
                                 TBrush* APinceau, TCanvas*& ACanvasDessin,
                                 const TDessinElement& ADessiner) {
    if (!AEnregistrement || !AEnregistrement->hDC) return false;
    const TOwnerDrawState etat = EtatDessinDepuisOds(AEnregistrement->itemState);
    TCanvas* canevas = AEnregistrement->hDC;
    canevas->SetFont(APolice);
    canevas->SetBrush(APinceau);
    const bool element = AEnregistrement->itemID >= 0;
    // The highlight colours must follow SetFont and SetBrush, which would otherwise replace them.
    // An index below 0 keeps the control's own brush for the fill.
    if (element && etat.Contient(odSelected)) {
        canevas->Brush()->SetColor(clHighlight);
        canevas->Font()->SetColor(clHighlightText);
    }
    // The destructor puts the former canvas back on every way out, even if ADessiner throws, so a
    // drawing nested in another gives the outer one its canvas again.
    struct TRetablir {
        TCanvas*& Place;
        TCanvas* Ancien;
        ~TRetablir() { Place = Ancien; }
    } retablir{ACanvasDessin, std::exchange(ACanvasDessin, canevas)};
    if (element)
        ADessiner(AEnregistrement->itemID, AEnregistrement->rcItem, etat);
    else
        canevas->FillRect(AEnregistrement->rcItem);
    // This also applies to an index below 0, so an empty list can still show focus.
    if (etat.Contient(odFocused) && !etat.Contient(odNoFocusRect))
        canevas->DrawFocusRect(AEnregistrement->rcItem);
    return true;
}

bool MesurerElementProprietaire(TMeasureItemStruct* AEnregistrement,
                                const std::function<void(int32_t, int32_t&)>& AMesurer) {
    if (!AEnregistrement) return false;
    // AMesurer receives the current height and may leave it alone, in which case the record keeps
    // its value.
    int32_t hauteur = AEnregistrement->itemHeight;
    AMesurer(AEnregistrement->itemID, hauteur);
    AEnregistrement->itemHeight = hauteur;
    return true;
}

String TexteDuParametre(LPARAM ALParam) {
    const auto* texte = reinterpret_cast<const Char*>(ALParam);
    return texte ? String(texte) : String();
}

} // namespace plateforme
