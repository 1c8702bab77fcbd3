#pragma once
// The toolkit's month calendar, a skinned panel with a month list and a year spin above a grid
// of days drawn as an HTML table (limits, forbidden days and dates, an optional provider of
// looks), and the date input. The date input is as far as the value entry frame needs it: a
// masked edit showing the date in the locale's short date order; a typed text that is a whole
// date becomes the date, any other leaves the last valid date in place; its pop-up calendar,
// limits and refusal tips are not there yet.

#include "CommunProduits/Affichage/controls/I_PersonnalisationCalendrier.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtSpinEdit.h"
#include "foundation/containers/GenericsEnsemble.h"
#include "platform/rtl/DateHeure.h"
#include "platform/vcl/Saisies.h"

#include <memory>
#include <vector>

class THtmlDocument;
class TKtCustomMonthCalendar;
class TKtDrawingZone;
class TKtEditDateCalendar;

// Stands in over the class library's masked edit until the toolkit's masked edit exists.
class TKtEditDateCalendar : public TCustomMaskEdit {
    KT_CLASSE(TKtEditDateCalendar, TCustomMaskEdit)
public:
    // Today's date at first, the text in the locale's order.
    explicit TKtEditDateCalendar(TComponent* AOwner);

    // 0 means no date.
    TDateTime Date() const { return FDate; }
    // 0 empties the edit; any other date is shown and kept as given.
    void SetDate(TDateTime AValue);
    bool TodayDefault() const { return FTodayDefault; }
    // When true, today's date is set.
    void SetTodayDefault(bool AValue);
    // Closes the pop-up calendar, taking its date when asked; no pop-up here yet.
    void FermerCalendrier(bool AAccepter) { (void)AAccepter; }
    // The display format ("dd/mm/yyyy" family) and the text of an empty date.
    const String& FormatDate() const { return FFormat; }
    const String& TexteVide() const { return FTexteVide; }

protected:
    void Change() override;

private:
    TDateTime FDate;
    bool FTodayDefault = false;
    bool FEnCours = false;
    String FFormat;
    String FTexteVide;
};

// The calendar's month list.
class TComboCalendar : public TKtComboBox {
    KT_CLASSE(TComboCalendar, TKtComboBox)
public:
    using TKtComboBox::TKtComboBox;
    TKtEditDateCalendar* FEdit = nullptr;
    TKtCustomMonthCalendar* FCalendrier = nullptr;

protected:
    // Tab goes to the year; Enter and Escape close the date edit's pop-up.
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
};

// The calendar's year.
class TSpinEditCalendar : public TKtSpinEdit {
    KT_CLASSE(TSpinEditCalendar, TKtSpinEdit)
public:
    using TKtSpinEdit::TKtSpinEdit;
    TKtEditDateCalendar* FEdit = nullptr;
    TKtCustomMonthCalendar* FCalendrier = nullptr;
    void ToucheValidation(uint16_t AKey) override;
};

class TKtCustomMonthCalendar : public TKtCustomSkinPanel, public virtual IGestionCalendrier {
    KT_CLASSE(TKtCustomMonthCalendar, TKtCustomSkinPanel)
public:
    explicit TKtCustomMonthCalendar(TComponent* AOwner);
    ~TKtCustomMonthCalendar() override;

    bool AjouterDateInterdite(TDateTime ADate) override;
    bool AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) override;
    void AjouterDatesInterdites(std::span<const TDateTime> ADates) override;
    void SetDateMin(TDateTime ADate) override;
    void SetDateMax(TDateTime ADate) override;
    void SetModeAffichageMois(TypeModeAffichageMois AMode) override;
    IGestionCalendrier* AjouterJourInterdit(TbsDaysOfWeek AJour) override;

    // The chosen day, brought within the limits.
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime ADate);
    TDateTime DateMin() const { return FDateMin; }
    TDateTime DateMax() const { return FDateMax; }
    void DefinirBornes(TDateTime AMin, TDateTime AMax, TDateTime ADate);
    TbsDaysOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TbsDaysOfWeek AValue);
    bool TodayDefault() const { return FTodayDefault; }
    void SetTodayDefault(bool AValue);
    bool BoldDays() const { return FBoldDays; }
    void SetBoldDays(bool AValue);
    TbsDaysOfWeeks JoursInterdits() const { return FJoursInterdits; }
    void SetJoursInterdits(TbsDaysOfWeeks AValue);
    TypeModeAffichageMois ModeAffichageMois() const { return FModeAffichageMois; }
    void SetPersonnalisationCalendrier(IPersonnalisationCalendrier* AValue);
    TNotifyEvent OnNumberClick;

    bool EstDateInterdite(TDateTime ADate) const;
    // Months first (the day kept where the month has it, else its last day), then years.
    void DeplacerDate(int32_t AAnnees, int32_t AMois);
    // The day table as given to the renderer.
    String ConstruireHtml() const;
    // The date of the first cell shown.
    TDateTime PremiereDateAffichee() const;

    TComboCalendar* ComboMois() const { return FComboMois; }
    TSpinEditCalendar* SpinAnnee() const { return FSpinAnnee; }
    TKtDrawingZone* ZoneJours() const { return FZoneJours; }
    THtmlDocument* Document() const { return FDocument.get(); }
    // Where the year spin or the month list takes the focus from the other.
    void BasculerFocus();

    void ChangeScale(int32_t AM, int32_t AD) override;

protected:
    void ApresPremiereCreationHandle() override;

private:
    int32_t DecalagePremierJour() const;
    int32_t HauteurEntete() const;
    void Dimensionner();
    bool ConstruireListeMois(TDateTime ADate);
    int32_t PositionMois(int32_t AAnnee, int32_t AMois) const;
    void MettreAJourControles();
    void MettreAJourSiCree();
    void AppliquerMoisChoisi(TObject* ASender);
    void ChangementAnnee(TObject* ASender);
    void PeindreZone(TKtDrawingZone* ASender, TCanvas* ACanvas);
    // The allowed day under the point, 0 when none.
    double DateSousPoint(int32_t X, int32_t Y, TRect& ARect) const;
    void SurvolZone(int32_t X, int32_t Y);
    void ClicZone(int32_t X, int32_t Y);

    double FRatioLargeur = 1.5;
    bool FTodayDefault = true;
    TDateTime FDate;
    TbsDaysOfWeek FFirstDayOfWeek = Mon;
    bool FBoldDays = false;
    TComboCalendar* FComboMois = nullptr;
    TSpinEditCalendar* FSpinAnnee = nullptr;
    std::unique_ptr<THtmlDocument> FDocument;
    TKtDrawingZone* FZoneJours = nullptr;
    TbsDaysOfWeeks FJoursInterdits;
    TDateTime FDateMin;
    TDateTime FDateMax;
    TypeEnsemble<double> FDatesInterdites;
    TStylesDatesMarquees FStyles;
    std::vector<double> FMois;
    bool FEncadrerJours = false;
    bool FGriserPasse = false;
    TypeModeAffichageMois FModeAffichageMois = MAM_AnneeCivile;
    bool FListeMoisAReconstruire = false;
    Ref<IPersonnalisationCalendrier> FPersonnalisation;
};

class TKtMonthCalendar : public TKtCustomMonthCalendar {
    KT_CLASSE(TKtMonthCalendar, TKtCustomMonthCalendar)
public:
    using TKtCustomMonthCalendar::TKtCustomMonthCalendar;
};
