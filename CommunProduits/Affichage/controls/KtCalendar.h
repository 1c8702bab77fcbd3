#pragma once
// The toolkit's date input, as far as the value entry frame needs it: a masked edit
// showing the date in the locale's short date order; a typed text that is a whole date
// becomes the date, any other leaves the last valid date in place. The pop-up calendar,
// the limits, the forbidden days and the refusal tips come with the toolkit's calendar.

#include "platform/rtl/DateHeure.h"
#include "platform/vcl/Saisies.h"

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
