#pragma once
// What the month calendar and the date edit share: the days of the week, the month-list modes,
// the look of a marked date, the calendar's limits through IGestionCalendrier, and the
// optional provider of the calendar's look.

#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <map>
#include <span>

enum TbsDaysOfWeek : uint8_t { Sun, Mon, Tue, Wed, Thu, Fri, Sat };
KT_INFOS_ENUMERATION(TbsDaysOfWeek, Sun, Mon, Tue, Wed, Thu, Fri, Sat)
using TbsDaysOfWeeks = Ensemble<TbsDaysOfWeek>;

// The months the calendar's month list holds: those of the year shown, or every month from the
// minimum to the maximum date (when both are set).
enum TypeModeAffichageMois : uint8_t { MAM_AnneeCivile, MAM_TousEntreMinEtMax };
KT_INFOS_ENUMERATION(TypeModeAffichageMois, MAM_AnneeCivile, MAM_TousEntreMinEtMax)

struct TypeStyleDateMarquees {
    TFontStyles Style;
    TColor CouleurTexte = clNone;
    TColor CouleurCadre = clNone;
    int16_t Bordure = 0;
};

// The provider's styles of the dates shown, by date serial number.
using TStylesDatesMarquees = std::map<double, TypeStyleDateMarquees>;

class IGestionCalendrier : public virtual IInterface {
    KT_INTERFACE(IGestionCalendrier, "{8ED1C7BE-EA83-47CD-B60F-952B7C235967}")
public:
    // The day (its integral part); true when it was not forbidden yet.
    virtual bool AjouterDateInterdite(TDateTime ADate) = 0;
    // Every day from ADebut's to AFin inclusive; the last addition's answer.
    virtual bool AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) = 0;
    virtual void AjouterDatesInterdites(std::span<const TDateTime> ADates) = 0;
    virtual void SetDateMin(TDateTime ADate) = 0;
    virtual void SetDateMax(TDateTime ADate) = 0;
    virtual void SetModeAffichageMois(TypeModeAffichageMois AMode) = 0;
    // Values past Saturday are ignored; the same object comes back, for chained calls.
    virtual IGestionCalendrier* AjouterJourInterdit(TbsDaysOfWeek AJour) = 0;
};

class IPersonnalisationCalendrier : public virtual IInterface {
    KT_INTERFACE(IPersonnalisationCalendrier, "{1FA92DA2-BDFF-4448-9CE2-A1A3DE819E3C}")
public:
    virtual void Attacher(IGestionCalendrier* ACalendrier) = 0;
    // The styles of the 42 dates shown, from ADebut to AFin.
    virtual void RemplirStyles(TDateTime ADebut, TDateTime AFin, TStylesDatesMarquees& AStyles,
                               const TypeStyleDateMarquees& AStyleDefaut) = 0;
    virtual void LireOptions(double& ARatioLargeur, bool& AEncadrerJours, bool& AGriserPasse) = 0;
};
