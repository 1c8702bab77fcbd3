#pragma once
// The toolkit's month calendar, a skinned panel with a month list and a year spin above a grid
// of days drawn as an HTML table (limits, forbidden days and dates, an optional provider of
// looks), and the date input: a masked edit in the locale's short date order, checked as it is
// typed against the same rules, that opens the calendar in a pop-up under or above itself.

#include "CommunProduits/Affichage/controls/I_PersonnalisationCalendrier.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtEditMask.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtSpinEdit.h"
#include "foundation/containers/GenericsEnsemble.h"
#include "platform/rtl/DateHeure.h"

#include <memory>
#include <vector>

class THtmlDocument;
class TKtCustomMonthCalendar;
class TKtDrawingZone;
class TKtEditDateCalendar;
class TKtPopupMonthCalendar;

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

    // The chosen day, brought within the limits; a value that is no day (NaN, an infinity,
    // beyond the year 9999) is refused by the setters, as a limit too.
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
    void Dimensionner();

private:
    int32_t DecalagePremierJour() const;
    int32_t HauteurEntete() const;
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

// The handler may replace the new date.
using TOnDateChanging =
    std::function<void(TObject* Sender, TDateTime AOldDate, TDateTime& ANewDate)>;

namespace KtCalendar {
// Posted by the date edit to itself: frees the closed pop-up outside its own handling.
constexpr uint32_t KM_LIBERER_CALENDRIER = 0x3400;
// The module's start and end: the edits' style hook for the date edit.
void Initialiser();
void Finaliser();
} // namespace KtCalendar

class TKtEditDateCalendar : public TKtCustomMaskEdit, public virtual IGestionCalendrier {
    KT_CLASSE(TKtEditDateCalendar, TKtCustomMaskEdit)
    KT_TABLE_MESSAGES(TKtEditDateCalendar)
public:
    // Today's date at first, the text in the locale's order, limits 0 and 31/12/2100.
    explicit TKtEditDateCalendar(TComponent* AOwner);
    ~TKtEditDateCalendar() override;

    // A component's interface: no reference counting.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    bool AjouterDateInterdite(TDateTime ADate) override;
    bool AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) override;
    void AjouterDatesInterdites(std::span<const TDateTime> ADates) override;
    // The integral day; the other limit and the date follow, OnDateChange kept quiet. A
    // value that is no day (NaN, an infinity, beyond the year 9999) is refused.
    void SetDateMin(TDateTime ADate) override;
    void SetDateMax(TDateTime ADate) override;
    void SetModeAffichageMois(TypeModeAffichageMois AMode) override { FModeAffichageMois = AMode; }
    IGestionCalendrier* AjouterJourInterdit(TbsDaysOfWeek AJour) override;

    // 0 means no date.
    TDateTime Date() const { return FDate; }
    // 0 empties the edit; a date the rules refuse is brought to them first; a value that is
    // no day (NaN, an infinity, beyond the year 9999) is refused, the date staying.
    void SetDate(TDateTime ADate);
    TDateTime DateMin() const { return FDateMin; }
    TDateTime DateMax() const { return FDateMax; }
    bool TodayDefault() const { return FTodayDefault; }
    void SetTodayDefault(bool AValue);
    TbsDaysOfWeeks JoursInterdits() const { return FJoursInterdits; }
    // The current date is not tested again.
    void SetJoursInterdits(TbsDaysOfWeeks AValue) { FJoursInterdits = AValue; }
    TypeModeAffichageMois ModeAffichageMois() const { return FModeAffichageMois; }
    TbsDaysOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TbsDaysOfWeek AValue) { FFirstDayOfWeek = AValue; }
    void SetPersonnalisationCalendrier(IPersonnalisationCalendrier* AValue);

    // The date brought to the rules: code 1 for the limits, 2 for a forbidden day of the
    // week, 3 for a forbidden date, 4 for no day the text can show (NaN, an infinity, beyond
    // the years 1 to 9999) (these three keeping the current date), else 0 and ADate.
    TDateTime Corriger(TDateTime ADate, int32_t& ACode) const;
    bool EstDateValide(TDateTime ADate) const;
    bool EstTexteDateValide(const String& AText) const;
    bool EstVide();

    void OuvrirCalendrier();
    // Only while open: hidden at once, freed later through a posted message.
    virtual void FermerCalendrier(bool AAccepter);
    bool CalendrierOuvert() const { return FCalendrierOuvert; }
    TKtPopupMonthCalendar* Calendrier() const { return FCalendrier; }

    // The display format ("dd/mm/yyyy" family) and the text of an empty date.
    const String& FormatDate() const { return FFormat; }
    const String& TexteVide() const { return FTexteVide; }

    TNotifyEvent OnCloseUp;
    TNotifyEvent OnCancel;
    TNotifyEvent OnDateChange;
    TOnDateChanging OnDateChanging;

    void DoExit() override;

protected:
    void Change() override;
    void DoButtonDown() override;
    void DoButtonUp() override {}
    void CNKeyDown(TMessage& AMessage);
    // The refusal's tip, once the exit's own handling has ended the previous one.
    void CMExit(TMessage& AMessage);
    void KMLibererCalendrier(TMessage& AMessage);

private:
    void PreparerMasque();
    void Effacer();
    void TexteModifie();
    void ValiderSaisie(TObject* ASender, bool& AValid);
    // The text read with the display format; false when it is not a date.
    bool LireTexte(const String& AText, TDateTime& ADate) const;
    String MessageErreur(const String& AText) const;
    void LibererCalendrier();

    bool FTodayDefault = false;
    String FTexteVide;
    String FFormat;
    TKtPopupMonthCalendar* FCalendrier = nullptr;
    TDateTime FDate;
    TbsDaysOfWeek FFirstDayOfWeek = Mon;
    TDateTime FDateCalendrier;
    TypeEnsemble<double> FDatesInterdites;
    TypeModeAffichageMois FModeAffichageMois = MAM_AnneeCivile;
    bool FEnCours = false;
    TbsDaysOfWeeks FJoursInterdits;
    TDateTime FDateMin;
    TDateTime FDateMax;
    Ref<IPersonnalisationCalendrier> FPersonnalisation;
    bool FCalendrierOuvert = false;
    String FRefusSortie;
};

// The borderless top-most calendar a date edit opens.
class TKtPopupMonthCalendar : public TKtMonthCalendar {
    KT_CLASSE(TKtPopupMonthCalendar, TKtMonthCalendar)
    KT_TABLE_MESSAGES(TKtPopupMonthCalendar)
public:
    explicit TKtPopupMonthCalendar(TKtEditDateCalendar* AEdit);
    TKtEditDateCalendar* Edit() const { return FEdit; }
    void Dimensionner() { TKtMonthCalendar::Dimensionner(); }

protected:
    void CreateParams(TCreateParams& AParams) override;
    void CreateWnd() override;
    void WMContextMenu(TMessage& AMessage);
    void WMActivate(TMessage& AMessage);
    void WMNCActivate(TMessage& AMessage);
    void CNKeyDown(TMessage& AMessage);

private:
    TKtEditDateCalendar* FEdit;
};
