/*
 * Shows a month calendar whose day table is an HTML document, and a masked date edit that opens
 * such a calendar as a pop-up. Day numbers, counted in whole days, link the two halves: they are
 * the ids of the table cells, so a click is read back from the laid-out document and becomes the
 * calendar's date. The edit keeps its own bounds and forbidden days, copies them into a new pop-up
 * at each opening, and takes the picked date back on closing. In the edit a date becomes text, and
 * a changed text becomes a date again, with a flag breaking that loop. A closed pop-up is freed by
 * a posted message, not on the spot.
 */
#include "CommunProduits/Affichage/controls/KtCalendar.h"

#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "foundation/values/DateFormat.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/ListesSurgissantes.h"
#include "platform/vcl/MasqueSaisie.h"
#include "platform/vcl/Messages.h"

#include <algorithm>
#include <cmath>
#include <utility>

// --- the month calendar ------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TComboCalendar, TKtComboBox)
KT_DEFINIR_CLASSE(TSpinEditCalendar, TKtSpinEdit)
KT_DEFINIR_CLASSE(TKtCustomMonthCalendar, TKtCustomSkinPanel, IGestionCalendrier)
KT_DEFINIR_CLASSE(TKtMonthCalendar, TKtCustomMonthCalendar)

namespace {

constexpr uint32_t CS_SAVEBITS = 0x0800u;
constexpr TColor cGrisInterdit = 0xE2E2E2;
constexpr TColor cGrisTexte = 0x776E6B;
constexpr TColor cFondChoisi = 0xE47501;
constexpr TColor cFondPasse = 0xF8F8F8;

// Cuts off the time of day: 45000.75 gives 45000. NaN and infinities pass through unchanged, so
// they have to be tested for separately.
double Jour(TDateTime ADate) {
    return std::floor(ADate.Valeur);
}

double DateDe(int32_t AAnnee, int32_t AMois, int32_t AJour) {
    return plateforme::DateTimeDepuisElements(AAnnee, AMois, AJour, 0, 0, 0, 0).Valeur;
}

// A day that a date's text can show: not NaN nor an infinity, within the years 1 to 9999.
// Any other value given by the program is refused and what was there stays.
bool EstJourRepresentable(TDateTime ADate) {
    static const double premier = DateDe(1, 1, 1);
    static const double dernier = DateDe(9999, 12, 31);
    // The last day is accepted at any hour, because the time is cut off before the comparison.
    return std::isfinite(ADate.Valeur) && Jour(ADate) >= premier && Jour(ADate) <= dernier;
}

// The day of the month kept where the month has it, else the month's last day.
double DeplacerMois(double ADate, int32_t AMois) {
    const plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(ADate);
    // Counts months from year 0 so that a move across a year needs no special case. January 2024
    // less one month is 2024 * 12 + 0 - 1 = 24287, which gives year 2023 and remainder 11, hence
    // month 12.
    int32_t mois = e.Annee * 12 + (e.Mois - 1) + AMois;
    const int32_t annee = mois / 12;
    mois = mois % 12 + 1;
    // 31 January 2024 plus one month gives 29 February 2024. The time of day is lost.
    return DateDe(annee, mois, std::min(e.Jour, plateforme::JoursDansLeMois(annee, mois)));
}

int32_t AnneeDe(double ADate) {
    return plateforme::DecoderDateTime(ADate).Annee;
}

int32_t MoisDe(double ADate) {
    return plateforme::DecoderDateTime(ADate).Mois;
}

} // namespace

// Keys are intercepted before the combo sees them, and a key set to 0 counts as used up. FEdit is
// null when the calendar does not belong to a date edit; Enter and Escape then keep their usual
// meaning in the combo.
void TComboCalendar::KeyDown(uint16_t& AKey, TShiftState AShift) {
    if (AKey == VK_TAB && FCalendrier != nullptr) {
        FCalendrier->BasculerFocus();
        AKey = 0;
        return;
    }
    if ((AKey == VK_RETURN || AKey == VK_ESCAPE) && FEdit != nullptr) {
        FEdit->FermerCalendrier(AKey == VK_RETURN);
        AKey = 0;
        return;
    }
    TKtComboBox::KeyDown(AKey, AShift);
}

// Same keys as in TComboCalendar::KeyDown, but the key comes by value, so nothing can be used up
// here.
void TSpinEditCalendar::ToucheValidation(uint16_t AKey) {
    if (AKey == VK_TAB && FCalendrier != nullptr)
        FCalendrier->BasculerFocus();
    else if ((AKey == VK_RETURN || AKey == VK_ESCAPE) && FEdit != nullptr)
        FEdit->FermerCalendrier(AKey == VK_RETURN);
}

TKtCustomMonthCalendar::TKtCustomMonthCalendar(TComponent* AOwner)
    : TKtCustomSkinPanel(AOwner), FDocument(std::make_unique<THtmlDocument>()) {
    SetColor(cGrisTexte);
    FDocument->SetColorBack(KtJeuxCouleurs::CouleurFond());
    FZoneJours = new TKtDrawingZone(this);
    FZoneJours->SetParent(this);
    // The zone has no drawing of its own: painting, hovering and clicking all come back to this
    // object, which outlives the zone as its owner.
    FZoneJours->OnCustomDraw = [this](TKtDrawingZone* z, TCanvas* c, TDrawContexts) {
        PeindreZone(z, c);
    };
    FZoneJours->OnMouseMove = [this](TObject*, TShiftState, int32_t X, int32_t Y) {
        SurvolZone(X, Y);
    };
    FZoneJours->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
        ClicZone(X, Y);
    };
    FComboMois = new TComboCalendar(this);
    FComboMois->SetParent(this);
    FComboMois->SetTabStop(true);
    FComboMois->SetTabOrder(0);
    FComboMois->OnChange = [this](TObject* s) { AppliquerMoisChoisi(s); };
    FSpinAnnee = new TSpinEditCalendar(this);
    FSpinAnnee->SetParent(this);
    FSpinAnnee->SetTabStop(true);
    FSpinAnnee->SetTabOrder(1);
    FSpinAnnee->SetValueType(vtInteger);
    FSpinAnnee->SetMinValue(0);
    FSpinAnnee->OnChange = [this](TObject* s) { ChangementAnnee(s); };
    // Null unless the owner is a date edit, as it is for the pop-up. The combo and the year box
    // use it to close the pop-up from the keyboard.
    auto* edit = dynamic_cast<TKtEditDateCalendar*>(AOwner);
    FComboMois->FEdit = FSpinAnnee->FEdit = edit;
    FComboMois->FCalendrier = FSpinAnnee->FCalendrier = this;
    // Written straight to the field: there are no bounds to apply yet and no window to refresh.
    FDate = Jour(plateforme::MaintenantLocal());
    FDateMin = DateDe(1900, 12, 31);
    FDateMax = DateDe(2099, 12, 28);
}

TKtCustomMonthCalendar::~TKtCustomMonthCalendar() = default;

// --- limits --------------------------------------------------------------------------------------

bool TKtCustomMonthCalendar::AjouterDateInterdite(TDateTime ADate) {
    // NaN would break the set's order.
    if (!EstJourRepresentable(ADate)) return false;
    // Stored without the time of day, as EstDateInterdite looks days up that way.
    return FDatesInterdites.Ajouter(Jour(ADate));
}

// Both ends are included. The result is that of the last day added, and false if the end comes
// before the start, when nothing is added.
bool TKtCustomMonthCalendar::AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) {
    // An endless bound would never end the walk.
    if (!EstJourRepresentable(ADebut) || !EstJourRepresentable(AFin)) return false;
    bool r = false;
    for (double j = Jour(ADebut); j <= AFin.Valeur; ++j)
        r = AjouterDateInterdite(j);
    return r;
}

void TKtCustomMonthCalendar::AjouterDatesInterdites(std::span<const TDateTime> ADates) {
    for (const TDateTime d : ADates)
        AjouterDateInterdite(d);
}

// A value beyond Sat is ignored. Returning the interface lets calls be chained.
IGestionCalendrier* TKtCustomMonthCalendar::AjouterJourInterdit(TbsDaysOfWeek AJour) {
    if (AJour <= Sat) FJoursInterdits.Inclure(AJour);
    return this;
}

void TKtCustomMonthCalendar::SetJoursInterdits(TbsDaysOfWeeks AValue) {
    FJoursInterdits = AValue;
    MettreAJourSiCree();
}

// A bound of 0 means no bound on that side. JourDeLaSemaine counts from 1 and TbsDaysOfWeek from
// 0, hence the subtraction.
bool TKtCustomMonthCalendar::EstDateInterdite(TDateTime ADate) const {
    if (FDateMin != 0 && ADate.Valeur < FDateMin.Valeur) return true;
    if (FDateMax != 0 && ADate.Valeur > FDateMax.Valeur) return true;
    const int32_t jour = plateforme::JourDeLaSemaine(Jour(ADate)) - 1;
    return FJoursInterdits.Contient(TbsDaysOfWeek(jour)) || FDatesInterdites.Contient(Jour(ADate));
}

// The date is brought inside the bounds, not refused: with a maximum of 28/12/2099, 31/12/2099
// becomes 28/12/2099. Forbidden days are not tested here, so the calendar can stand on one;
// ConstruireHtml then draws it as forbidden.
void TKtCustomMonthCalendar::SetDate(TDateTime ADate) {
    if (!EstJourRepresentable(ADate)) return;
    double d = Jour(ADate);
    if (FDateMin != 0 && d < FDateMin.Valeur) d = FDateMin.Valeur;
    if (FDateMax != 0 && d > FDateMax.Valeur) d = FDateMax.Valeur;
    FDate = d;
    if (FPersonnalisation) {
        // The styles cover just the 42 days on display, and these follow the month of FDate. So
        // FDate has to be set first, and the styles are asked for again at each change of date.
        const double d0 = PremiereDateAffichee().Valeur;
        FStyles.clear();
        TypeStyleDateMarquees defaut;
        defaut.CouleurTexte = cGrisTexte;
        defaut.CouleurCadre = 0xC5C5C5;
        defaut.Bordure = 1;
        FPersonnalisation->RemplirStyles(d0, d0 + 41, FStyles, defaut);
    }
    MettreAJourSiCree();
}

void TKtCustomMonthCalendar::SetDateMin(TDateTime ADate) {
    if (ADate == FDateMin || (ADate != 0 && !EstJourRepresentable(ADate))) return;
    FDateMin = ADate;
    // The new bound is already in the field, so SetDate applies it while moving the date up.
    if (ADate.Valeur > FDate.Valeur) SetDate(ADate);
    FSpinAnnee->SetMinValue(AnneeDe(ADate.Valeur));
    MettreAJourSiCree();
}

void TKtCustomMonthCalendar::SetDateMax(TDateTime ADate) {
    if (ADate == FDateMax || (ADate != 0 && !EstJourRepresentable(ADate))) return;
    FDateMax = ADate;
    // Without the test for 0, lifting the bound would drag the date to day 0, in 1899.
    if (ADate != 0 && ADate.Valeur < FDate.Valeur) SetDate(ADate);
    FSpinAnnee->SetMaxValue(AnneeDe(ADate.Valeur));
    MettreAJourSiCree();
}

// The bounds may come in either order. They are sorted because std::clamp needs the lower one
// first, and both are in place before the date is set, so the date is never held to an old bound.
void TKtCustomMonthCalendar::DefinirBornes(TDateTime AMin, TDateTime AMax, TDateTime ADate) {
    if (!EstJourRepresentable(AMin) || !EstJourRepresentable(AMax)) return;
    FDateMin = Jour(std::min(AMin.Valeur, AMax.Valeur));
    FDateMax = Jour(std::max(AMin.Valeur, AMax.Valeur));
    SetDate(std::clamp(ADate.Valeur, FDateMin.Valeur, FDateMax.Valeur));
    FSpinAnnee->SetMinValue(AnneeDe(FDateMin.Valeur));
    FSpinAnnee->SetMaxValue(AnneeDe(FDateMax.Valeur));
    MettreAJourSiCree();
}

void TKtCustomMonthCalendar::SetFirstDayOfWeek(TbsDaysOfWeek AValue) {
    FFirstDayOfWeek = AValue;
    MettreAJourSiCree();
}

// Turning it on moves the date to today, within the bounds; turning it off leaves the date where
// it is.
void TKtCustomMonthCalendar::SetTodayDefault(bool AValue) {
    FTodayDefault = AValue;
    if (AValue) SetDate(plateforme::MaintenantLocal());
}

void TKtCustomMonthCalendar::SetBoldDays(bool AValue) {
    FBoldDays = AValue;
    Invalidate();
}

void TKtCustomMonthCalendar::SetModeAffichageMois(TypeModeAffichageMois AMode) {
    if (AMode == FModeAffichageMois) return;
    FModeAffichageMois = AMode;
    // The labels change with the mode even when the months do not. With bounds from March to June
    // 2024 both modes list the same four months, but one adds the year to each label. The flag
    // forces the refill that a comparison of months would skip.
    FListeMoisAReconstruire = true;
    // Before the window exists there is nothing to measure; ApresPremiereCreationHandle does the
    // layout later.
    if (!WidgetAllocated()) return;
    Dimensionner();
    MettreAJourControles();
}

// With null, the options read from the previous object stay in force. The day styles are not
// loaded here but at the next SetDate, so a date should be set afterwards.
void TKtCustomMonthCalendar::SetPersonnalisationCalendrier(IPersonnalisationCalendrier* AValue) {
    FPersonnalisation = AValue;
    if (!AValue) return;
    AValue->Attacher(this);
    AValue->LireOptions(FRatioLargeur, FEncadrerJours, FGriserPasse);
}

void TKtCustomMonthCalendar::DeplacerDate(int32_t AAnnees, int32_t AMois) {
    // The month step goes straight to the field, and only the final date meets the bounds.
    // Otherwise a move of +1 year and -10 months could be stopped halfway. Each step may shorten
    // the day: 31 January 2024 plus one month and one year passes through 29 February 2024 and
    // ends on 28 February 2025.
    FDate = DeplacerMois(FDate.Valeur, AMois);
    SetDate(DeplacerMois(FDate.Valeur, 12 * AAnnees));
}

// --- the day table -------------------------------------------------------------------------------

int32_t TKtCustomMonthCalendar::DecalagePremierJour() const {
    const double premier = DateDe(AnneeDe(FDate.Valeur), MoisDe(FDate.Valeur), 1);
    // The column of the 1st, counted from 1, with 0 standing for the last column. With weeks
    // starting on Monday, a month starting on Wednesday gives (4 - 1 + 7) % 7 = 3.
    const int32_t b = (plateforme::JourDeLaSemaine(premier) - int32_t(FFirstDayOfWeek) + 7) % 7;
    // The result is the day number of the first cell, where 1 is the 1st of the month. Column 3
    // gives -1, so the cells run -1, 0, 1 and the 1st lands in the third. For column 0, 2 - b
    // would start the table on the 2nd and lose the 1st; -5 puts it in the seventh cell.
    return b == 0 ? -5 : 2 - b;
}

TDateTime TKtCustomMonthCalendar::PremiereDateAffichee() const {
    const double premier = DateDe(AnneeDe(FDate.Valeur), MoisDe(FDate.Valeur), 1);
    // Day 1 is the 1st itself, hence the final subtraction: an offset of -1 is two days before it.
    return premier + DecalagePremierJour() - 1;
}

String TKtCustomMonthCalendar::ConstruireHtml() const {
    String html = u"<table style=\"width: 100%; text-align: center;\"><tr>";
    for (int32_t c = 0; c < 7; ++c) {
        // The modulo wraps the week: starting on Monday (1), the last column is (1 + 6) % 7 = 0,
        // Sunday.
        const auto d = TbsDaysOfWeek((int32_t(FFirstDayOfWeek) + c) % 7);
        const String& nom = FormatSettings.ShortDayNames[size_t(d)];
        html += FJoursInterdits.Contient(d)
                    ? Format(u"<td style=\"color: %d;\">%s</td>", {int32_t(cGrisInterdit), nom})
                    : Format(u"<td style=\"color: black;\">%s</td>", {nom});
    }
    html += u"</tr>";
    const double d0 = PremiereDateAffichee().Valeur;
    const double aujourdhui = Jour(plateforme::MaintenantLocal());
    const int32_t mois = MoisDe(FDate.Valeur);
    // Six full weeks hold any month, since at most 6 days come before the 1st and 6 + 31 = 37. The
    // fixed count also gives each month the same number of rows.
    for (int32_t cellule = 0; cellule < 42; ++cellule) {
        if (cellule % 7 == 0) html += u"<tr>";
        const double d = d0 + cellule;
        const bool dansLeMois = MoisDe(d) == mois;
        TColorsArray couleurs{clNone, clNone, clNone};
        TFontStyles style;
        int32_t bordure = 0;
        TColor fondInterieur = clNone;
        // The lookup needs an exact match, so a style is found only under a whole day number.
        const auto marque = FStyles.find(d);
        const bool marquee = marque != FStyles.end();
        // Today counts as past here. With both options on, days up to today get the background and
        // only later ones the frame.
        if (FGriserPasse && d <= aujourdhui)
            fondInterieur = cFondPasse;
        else if (FEncadrerJours)
            couleurs[fcsFrame] = cGrisInterdit;
        const bool interdite = EstDateInterdite(d);
        if (marquee && !interdite) {
            couleurs[fcsFrame] = marque->second.CouleurCadre;
            bordure = marque->second.Bordure;
        }
        // Order of precedence: the chosen day, then forbidden, then marked, then outside the
        // month. A chosen day that is forbidden falls to the second case and is not highlighted.
        if (d == FDate.Valeur && !interdite) {
            couleurs[fcsFont] = clHighlightText;
            fondInterieur = cFondChoisi;
        } else if (interdite) {
            couleurs[fcsFont] = cGrisInterdit;
        } else if (marquee) {
            style = marque->second.Style;
            couleurs[fcsFont] = marque->second.CouleurTexte;
            if (!dansLeMois) style.Inclure(fsItalic);
        } else if (!dansLeMois) {
            style.Inclure(fsItalic);
            couleurs[fcsFont] = cGrisTexte;
        }
        // Comes last so that today's frame replaces the one set by an option or a mark.
        if (!FGriserPasse && d == aujourdhui) couleurs[fcsFrame] = cGrisTexte;
        const String jour = IntToStr(plateforme::DecoderDateTime(d).Jour);
        const String contenu =
            fondInterieur != clNone
                ? Format(u"<div style=\"margin: 1px; background-color:%s;\">%s</div>",
                         {KtHTMLUtils::CouleurHtml(fondInterieur), jour})
                : Format(u"<div style=\"margin: 1px;\">%s</div>", {jour});
        // The id carries the day number, which DateSousPoint reads back. Changing its form breaks
        // hovering and clicking.
        html += Format(u"<td id=\"%d\" border=\"%d\" style=\"%s %s\">%s</td>",
                       {int32_t(d), bordure, KtHTMLUtils::StyleCouleurs(couleurs),
                        KtHTMLUtils::StylePolice(style), contenu});
        if (cellule % 7 == 6) html += u"</tr>";
    }
    return html + u"</table>";
}

int32_t TKtCustomMonthCalendar::HauteurEntete() const {
    return int32_t(KtComCtrls::HauteurParDefaut(this) * 1.5);
}

// Measures the table first, then sizes the control around it and places the header controls. It
// draws on the control's canvas with the current font, so it has to run again when the font, the
// scale or the month mode changes.
void TKtCustomMonthCalendar::Dimensionner() {
    FDocument->SetHTMLString(ConstruireHtml());
    FDocument->PrepareDocument();
    Canvas()->SetFont(Font());
    const int32_t largeurJours = 7 * Canvas()->TextWidth(FormatSettings.LongDayNames[size_t(Sun)]);
    THtmlDocument::TypeDrawErrors erreurs;
    const TRect mesure = FDocument->Draw(Canvas(), Rect(0, 0, largeurJours, 65535),
                                         THtmlDocument::TypeDrawOptions{doCalcSize}, erreurs);
    const int32_t entete = HauteurEntete();
    SetBounds(Left(), Top(), int32_t(mesure.Width() * FRatioLargeur), mesure.Height() + entete);
    const TRect client = ClientRect();
    FZoneJours->SetBounds(client.Left, client.Top + entete, client.Width(),
                          client.Height() - entete);
    const int32_t w = client.Width();
    // When the list runs over all the months between the bounds, its labels carry the year and the
    // year box is hidden.
    const bool avecAnnee =
        !(FModeAffichageMois == MAM_TousEntreMinEtMax && FDateMin != 0 && FDateMax != 0);
    FSpinAnnee->SetVisible(avecAnnee);
    auto centrer = [entete](TControl* c) { return (entete - c->Height()) / 2; };
    if (avecAnnee) {
        const int32_t lCombo = int32_t(0.6 * w);
        const int32_t lSpin = int32_t(0.3 * w);
        const int32_t g = int32_t(0.1 * w);
        // Centres both controls with a small gap. For a width of 300 the combo takes 180, the year
        // box 90 and g is 30, so m = (300 - 180 - 90 - 7) / 2 = 11. The combo ends at 191 and the
        // year box starts at 199.
        const int32_t m = (w - lCombo - lSpin - g / 4) / 2;
        FComboMois->SetBounds(m, centrer(FComboMois), lCombo, FComboMois->Height());
        FSpinAnnee->SetBounds(w - m - lSpin, centrer(FSpinAnnee), lSpin, FSpinAnnee->Height());
    } else {
        const int32_t lCombo = int32_t(0.8 * w);
        FComboMois->SetBounds((w - lCombo) / 2, centrer(FComboMois), lCombo, FComboMois->Height());
    }
}

// Fills FMois and the combo in step: the same index means the same month in both, which
// AppliquerMoisChoisi relies on. Tells whether the months changed; a refill for new labels alone
// returns false.
bool TKtCustomMonthCalendar::ConstruireListeMois(TDateTime ADate) {
    std::vector<double> mois;
    std::vector<String> libelles;
    const bool tous = FModeAffichageMois == MAM_TousEntreMinEtMax && FDateMin != 0 && FDateMax != 0;
    auto ajouter = [&](int32_t AAnnee, int32_t AMois) {
        mois.push_back(DateDe(AAnnee, AMois, 1));
        const String& nom = FormatSettings.LongMonthNames[size_t(AMois - 1)];
        libelles.push_back(tous ? nom + u" " + IntToStr(AAnnee) : nom);
    };
    if (tous) {
        // Steps from the 1st of the month so that the last month is not missed. With bounds 15/03
        // and 10/06, stepping from the 15th would reach 15/06, past the maximum, and drop June.
        for (double m = DateDe(AnneeDe(FDateMin.Valeur), MoisDe(FDateMin.Valeur), 1);
             m <= FDateMax.Valeur; m = DeplacerMois(m, 1))
            ajouter(AnneeDe(m), MoisDe(m));
    } else {
        const int32_t annee = AnneeDe(ADate.Valeur);
        // A bound trims the list only in its own year; in other years all twelve months are
        // listed.
        const int32_t premier =
            FDateMin != 0 && AnneeDe(FDateMin.Valeur) == annee ? MoisDe(FDateMin.Valeur) : 1;
        const int32_t dernier =
            FDateMax != 0 && AnneeDe(FDateMax.Valeur) == annee ? MoisDe(FDateMax.Valeur) : 12;
        for (int32_t m = premier; m <= dernier; ++m)
            ajouter(annee, m);
    }
    const bool change = mois != FMois;
    FMois = std::move(mois);
    if (!change && !FListeMoisAReconstruire) return false;
    TStrings* items = FComboMois->Items();
    items->BeginUpdate();
    items->Clear();
    for (const String& l : libelles)
        items->Add(l);
    items->EndUpdate();
    FListeMoisAReconstruire = false;
    return change;
}

// Index of the month in FMois. If it is not there, the negative result tells MettreAJourControles
// which end to select: -1 the first entry, -2 the last.
int32_t TKtCustomMonthCalendar::PositionMois(int32_t AAnnee, int32_t AMois) const {
    for (size_t i = 0; i < FMois.size(); ++i)
        if (AnneeDe(FMois[i]) == AAnnee && MoisDe(FMois[i]) == AMois) return int32_t(i);
    if (FMois.empty()) return -1;
    const int32_t anneePremier = AnneeDe(FMois.front());
    return anneePremier < AAnnee || AMois >= MoisDe(FMois.front()) ? -2 : -1;
}

void TKtCustomMonthCalendar::MettreAJourControles() {
    // The handler is taken off while the box is filled; otherwise each value set here would run
    // ChangementAnnee and move the date. It is cleared explicitly because moving from it does not
    // guarantee that it is empty.
    const TNotifyEvent evenement = std::move(FSpinAnnee->OnChange);
    FSpinAnnee->OnChange = nullptr;
    FSpinAnnee->SetMinValue(FDateMin != 0 ? AnneeDe(FDateMin.Valeur) : 0);
    FSpinAnnee->SetMaxValue(AnneeDe(FDateMax.Valeur));
    FSpinAnnee->SetValue(AnneeDe(FDate.Valeur));
    FSpinAnnee->OnChange = evenement;
    if (!ComponentState().Contient(csDesigning)) {
        const bool change = ConstruireListeMois(FDate);
        const int32_t i = PositionMois(AnneeDe(FDate.Valeur), MoisDe(FDate.Valeur));
        const int32_t n = FComboMois->Items()->Count();
        FComboMois->SetItemIndex(i == -2 ? n - 1 : i == -1 ? 0 : i);
        // A new list may leave the selection on another month than FDate, and the date then
        // follows it. This leads back here through SetDate, but the second pass finds the list
        // unchanged and stops.
        if (change) AppliquerMoisChoisi(FComboMois);
    }
    if (WidgetAllocated()) FZoneJours->Invalidate();
}

void TKtCustomMonthCalendar::MettreAJourSiCree() {
    if (WidgetAllocated()) MettreAJourControles();
}

void TKtCustomMonthCalendar::ApresPremiereCreationHandle() {
    Dimensionner();
    if (FTodayDefault) SetDate(plateforme::MaintenantLocal());
    // The list is still empty if no date was set above. MettreAJourControles then builds it a
    // second time, finds no change and just selects the month.
    if (FComboMois->Items()->Count() == 0 && !ComponentState().Contient(csDesigning) &&
        ConstruireListeMois(FDate))
        MettreAJourControles();
}

void TKtCustomMonthCalendar::ChangeScale(int32_t AM, int32_t AD) {
    TKtCustomSkinPanel::ChangeScale(AM, AD);
    Dimensionner();
}

// Turns the selected entry into a move relative to FDate, which keeps the day where it can. From
// December 2023 to February 2024 the move is +1 year and -10 months. An index of -1, for no
// selection, is ignored.
void TKtCustomMonthCalendar::AppliquerMoisChoisi(TObject*) {
    const int32_t i = FComboMois->ItemIndex();
    if (i < 0 || size_t(i) >= FMois.size()) return;
    const int32_t annees = AnneeDe(FMois[size_t(i)]) - AnneeDe(FDate.Valeur);
    const int32_t mois = MoisDe(FMois[size_t(i)]) - MoisDe(FDate.Valeur);
    if (annees == 0 && mois == 0) return;
    DeplacerDate(annees, mois);
    FZoneJours->Invalidate();
}

void TKtCustomMonthCalendar::ChangementAnnee(TObject*) {
    const double valeur = FSpinAnnee->Value();
    // Keeps the date still while a year is being typed: on the way to 2024, the values 2, 20 and
    // 202 are all passed over.
    if (valeur < 1761 || valeur > 9999) return;
    const auto annee = int32_t(std::lround(valeur));
    if (annee == AnneeDe(FDate.Valeur)) return;
    DeplacerDate(annee - AnneeDe(FDate.Valeur), 0);
    Repaint();
    FSpinAnnee->Repaint();
}

// Goes from the month combo to the year box, and from anywhere else to the combo.
void TKtCustomMonthCalendar::BasculerFocus() {
    if (FComboMois->Focused())
        FSpinAnnee->DonnerFocus();
    else if (FComboMois->CanFocus())
        FComboMois->SetFocus();
}

// --- painting and the mouse ------------------------------------------------------------------

void TKtCustomMonthCalendar::PeindreZone(TKtDrawingZone* ASender, TCanvas* ACanvas) {
    // Rebuilt at each painting, so a setter that changes the look only has to invalidate. The
    // document left laid out here is the one the mouse methods search.
    FDocument->SetHTMLString(ConstruireHtml());
    FDocument->PrepareDocument();
    THtmlDocument::TypeDrawErrors erreurs;
    FDocument->Draw(ACanvas, ASender->ClientRect(), {}, erreurs);
    // Under the day names.
    THtmlBlock* ligne = nullptr;
    // The first row holds the day names. Its rectangle is known only after Draw, so the search
    // cannot come earlier.
    for (THtmlContent* n : FDocument->FlatChildNodes())
        if (THtmlDocument::TestBlockType(n, TypeHtmlsBlock{hbTr})) {
            ligne = n->CommeBloc();
            break;
        }
    if (ligne == nullptr || ligne->Rects().empty()) return;
    const int32_t y = ligne->Rects().front().Bottom;
    ACanvas->MoveTo(0, y);
    ACanvas->LineTo(Width(), y);
}

// Returns the day number under the point, or 0 for none: outside the cells, on a day name, whose
// cell has no id, or on a forbidden day. ARect is set only when a day is found.
double TKtCustomMonthCalendar::DateSousPoint(int32_t X, int32_t Y, TRect& ARect) const {
    THtmlBlock* cellule = nullptr;
    if (!FDocument->HitTestBlock(X, Y, TypeHtmlsBlock{hbTd}, cellule) || cellule == nullptr)
        return 0;
    int32_t id = 0;
    if (!TryStrToInt(cellule->Id(), id) || EstDateInterdite(double(id))) return 0;
    ARect = cellule->Rects().empty() ? TRect{} : cellule->Rects().front();
    return id;
}

void TKtCustomMonthCalendar::SurvolZone(int32_t X, int32_t Y) {
    THtmlBlock* cellule = nullptr;
    if (!FDocument->HitTestBlock(X, Y, TypeHtmlsBlock{hbTd}, cellule) || cellule == nullptr) return;
    // The frame below is painted over the zone and is not part of the document, so showing the
    // buffer again removes the one from the previous cell. Over a forbidden day the old frame goes
    // and no new one is drawn.
    FZoneJours->AfficherTampon();
    TRect r;
    if (DateSousPoint(X, Y, r) == 0) return;
    TCanvas* c = FZoneJours->Canvas();
    // A clear brush leaves the day's number visible inside the frame.
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(cFondChoisi);
    c->Rectangle(r);
}

void TKtCustomMonthCalendar::ClicZone(int32_t X, int32_t Y) {
    TRect r;
    const double d = DateSousPoint(X, Y, r);
    if (d == 0) return;
    // Set before the event, because the pop-up's handler closes it and reads the date from it.
    SetDate(d);
    if (OnNumberClick) OnNumberClick(this);
}

// --- the date edit -------------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TKtEditDateCalendar, TKtCustomMaskEdit, IGestionCalendrier)
KT_DEFINIR_MESSAGES(TKtEditDateCalendar, KT_MESSAGE(CN_KEYDOWN, CNKeyDown),
                    KT_MESSAGE(CM_EXIT, CMExit),
                    KT_MESSAGE(KtCalendar::KM_LIBERER_CALENDRIER, KMLibererCalendrier))
KT_DEFINIR_CLASSE(TKtPopupMonthCalendar, TKtMonthCalendar)
KT_DEFINIR_MESSAGES(TKtPopupMonthCalendar, KT_MESSAGE(WM_CONTEXTMENU, WMContextMenu),
                    KT_MESSAGE(WM_ACTIVATE, WMActivate), KT_MESSAGE(WM_NCACTIVATE, WMNCActivate),
                    KT_MESSAGE(CN_KEYDOWN, CNKeyDown))

void KtCalendar::Initialiser() {
    // Finaliser undoes this registration and has to name the same class.
    KtComCtrls::InscrireCrochetEdit(TKtEditDateCalendar::ClassInfo());
}

void KtCalendar::Finaliser() {
    KtComCtrls::DesinscrireCrochetEdit(TKtEditDateCalendar::ClassInfo());
}

TKtEditDateCalendar::TKtEditDateCalendar(TComponent* AOwner) : TKtCustomMaskEdit(AOwner) {
    SetIcone(String(1, Char(C_icon_calendar)), clNone);
    // Has to come before SetDate, which writes the date with the format found here.
    PreparerMasque();
    SetDate(plateforme::MaintenantLocal());
    FDateMax = DateDe(2100, 12, 31);
    OnValidateEdit = [this](TObject* s, bool& v) { ValiderSaisie(s, v); };
    KtJeuxCouleurs::InitialiserPoliceGras(Font(), clWindowText);
}

TKtEditDateCalendar::~TKtEditDateCalendar() {
    // Lowered first so that, if destroying the pop-up deactivates it, FermerCalendrier returns at
    // once instead of posting a message to an edit that is going away.
    FCalendrierOuvert = false;
    LibererCalendrier();
}

void TKtEditDateCalendar::PreparerMasque() {
    String masque;
    DateFormat::FormatsDateCourte(FFormat, masque, FTexteVide);
    SetEditMask(masque);
}

// Looks the identifier up in the class's interface table. On failure the caller gets a null
// pointer along with E_NOINTERFACE.
HRESULT TKtEditDateCalendar::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

// --- rules ---------------------------------------------------------------------------------------

bool TKtEditDateCalendar::AjouterDateInterdite(TDateTime ADate) {
    // NaN would break the set's order.
    if (!EstJourRepresentable(ADate)) return false;
    return FDatesInterdites.Ajouter(Jour(ADate));
}

bool TKtEditDateCalendar::AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) {
    // An endless bound would never end the walk.
    if (!EstJourRepresentable(ADebut) || !EstJourRepresentable(AFin)) return false;
    bool r = false;
    // Whole days are compared with an end that may carry a time, so the last day is included
    // either way.
    for (double j = Jour(ADebut); j <= AFin.Valeur; ++j)
        r = AjouterDateInterdite(j);
    return r;
}

void TKtEditDateCalendar::AjouterDatesInterdites(std::span<const TDateTime> ADates) {
    for (const TDateTime d : ADates)
        AjouterDateInterdite(d);
}

IGestionCalendrier* TKtEditDateCalendar::AjouterJourInterdit(TbsDaysOfWeek AJour) {
    if (AJour <= Sat) FJoursInterdits.Inclure(AJour);
    return this;
}

void TKtEditDateCalendar::SetDateMin(TDateTime ADate) {
    if (ADate.Valeur != 0 && !EstJourRepresentable(ADate)) return;
    FDateMin = Jour(ADate);
    // The bounds never cross: a minimum above the maximum takes the maximum with it.
    if (FDateMin.Valeur > FDateMax.Valeur) FDateMax = FDateMin;
    // An empty edit, whose date is 0, stays empty.
    if (FDate.Valeur == 0 || FDate.Valeur >= FDateMin.Valeur) return;
    // Moving the date to the bound is not announced through OnDateChange, but OnDateChanging still
    // runs when the text changes.
    TNotifyEvent garde = std::exchange(OnDateChange, nullptr);
    SetDate(FDateMin);
    OnDateChange = std::move(garde);
}

void TKtEditDateCalendar::SetDateMax(TDateTime ADate) {
    if (ADate.Valeur != 0 && !EstJourRepresentable(ADate)) return;
    FDateMax = Jour(ADate);
    if (FDateMax.Valeur < FDateMin.Valeur) FDateMin = FDateMax;
    // A maximum of 0 means no upper bound, so there is nothing to correct.
    if (FDate.Valeur == 0 || FDateMax.Valeur == 0 || FDate.Valeur <= FDateMax.Valeur) return;
    TNotifyEvent garde = std::exchange(OnDateChange, nullptr);
    SetDate(FDateMax);
    OnDateChange = std::move(garde);
}

void TKtEditDateCalendar::SetPersonnalisationCalendrier(IPersonnalisationCalendrier* AValue) {
    FPersonnalisation = AValue;
}

// Returns a date to use instead and says in ACode why: 0 accepted, 1 outside the bounds, 2 weekday
// forbidden, 3 date forbidden, 4 no day at all. The code is set before each test, so an early
// return carries the right one. Case 1 gives the bound crossed, the others the current date, which
// is 0 in an empty edit.
TDateTime TKtEditDateCalendar::Corriger(TDateTime ADate, int32_t& ACode) const {
    ACode = 4;
    if (!EstJourRepresentable(ADate)) return FDate;
    const double d = Jour(ADate);
    ACode = 1;
    if (FDateMin.Valeur != 0 && d < FDateMin.Valeur) return FDateMin;
    if (FDateMax.Valeur != 0 && d > FDateMax.Valeur) return FDateMax;
    ACode = 2;
    if (FJoursInterdits.Contient(TbsDaysOfWeek(plateforme::JourDeLaSemaine(d) - 1))) return FDate;
    ACode = 3;
    if (FDatesInterdites.Contient(d)) return FDate;
    ACode = 0;
    return ADate;
}

bool TKtEditDateCalendar::EstDateValide(TDateTime ADate) const {
    // Day 0 stands for an empty edit, so it and anything before it are not valid dates.
    if (ADate.Valeur < 1 || !EstJourRepresentable(ADate)) return false;
    const plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(Jour(ADate));
    if (e.Mois < 1 || e.Mois > 12 || e.Jour < 1 ||
        e.Jour > plateforme::JoursDansLeMois(e.Annee, e.Mois))
        return false;
    int32_t code = 0;
    Corriger(ADate, code);
    return code == 0;
}

// Reads the text without applying bounds or forbidden days, which lets MessageErreur tell a
// malformed date from a refused one. ADate is untouched on failure.
bool TKtEditDateCalendar::LireTexte(const String& AText, TDateTime& ADate) const {
    Word annee = 0, mois = 0, jour = 0;
    // The whole text: a day or a month alone is not a date.
    if (!DateFormat::DecomposerDateSaisie(AText, annee, mois, jour) || annee == 0 || mois == 0 ||
        jour == 0)
        return false;
    ADate = DateDe(annee, mois, jour);
    return true;
}

bool TKtEditDateCalendar::EstTexteDateValide(const String& AText) const {
    TDateTime d;
    return LireTexte(AText, d) && EstDateValide(d);
}

// Accepts three forms of emptiness: the empty text that came with the format, the mask with
// nothing typed, and blanks.
bool TKtEditDateCalendar::EstVide() {
    const String texte = Text();
    return texte == FTexteVide || texte == FormatMaskText(EditMask(), String()) ||
           Trim(texte).empty();
}

// --- the date ------------------------------------------------------------------------------------

void TKtEditDateCalendar::SetDate(TDateTime ADate) {
    // 0 is the way to empty the edit. A date that breaks the rules is replaced by what Corriger
    // proposes.
    if (ADate.Valeur == 0) {
        Effacer();
        return;
    }
    // No day at all: refused, the date (or the empty edit) stays.
    if (!EstJourRepresentable(ADate)) return;
    if (!EstDateValide(ADate)) {
        int32_t code = 0;
        ADate = Corriger(ADate, code);
        // Corrected to no date at all: the edit empties.
        if (ADate.Valeur == 0) {
            Effacer();
            return;
        }
    }
    FDate = ADate;
    FDateCalendrier = ADate;
    // A changed text runs TexteModifie, which tells the handlers.
    const String texte = DateFormat::FormaterDateHeure(FFormat, ADate, FormatSettings);
    // When TexteModifie calls back here the text is already the same, so the exchange ends.
    if (texte != Text()) SetText(texte);
}

void TKtEditDateCalendar::SetTodayDefault(bool AValue) {
    FTodayDefault = AValue;
    if (!AValue) return;
    int32_t code = 0;
    // If today is refused, Corriger gives a bound or the current date; if that is 0 the edit
    // empties.
    SetDate(Corriger(plateforme::MaintenantLocal(), code));
}

void TKtEditDateCalendar::Effacer() {
    // Keeps TexteModifie out while the text is replaced. It is lowered before OnDateChange, so a
    // handler may set a date itself.
    FEnCours = true;
    TDateTime n;
    // The handler may put a date in n; the edit then takes that date instead of becoming empty.
    if (OnDateChanging) OnDateChanging(this, FDate, n);
    const String texte = n.Valeur != 0 ? DateFormat::FormaterDateHeure(FFormat, n, FormatSettings)
                                       : FormatMaskText(EditMask(), String());
    if (texte != Text()) SetText(texte);
    FDate = n;
    FEnCours = false;
    if (OnDateChange) OnDateChange(this);
}

void TKtEditDateCalendar::Change() {
    // Runs before the inherited Change so that whatever it triggers finds the date matching the
    // text.
    TexteModifie();
    TKtCustomMaskEdit::Change();
}

// Turns the typed text into the date. A valid text is taken and announced, an emptied edit is
// cleared, and anything else leaves FDate as it was and shows the reason in a tip.
void TKtEditDateCalendar::TexteModifie() {
    if (FEnCours) return;
    const String texte = Text();
    if (EstTexteDateValide(texte)) {
        ShowInfoTip(String());
        // The year sits at the same place in the text as in the format. With dd/mm/yyyy that is
        // index 6, so "05/03/2024" gives "2024".
        const size_t y = FFormat.find(u'y');
        int32_t annee = 0;
        // A year below 1900 is taken as still being typed.
        if (y == String::npos || texte.size() < y + 4 ||
            !TryStrToInt(Trim(texte.substr(y, 4)), annee) || annee < 1900)
            return;
        TDateTime n;
        LireTexte(texte, n);
        // The text of the date being set: its time of day stays.
        if (Jour(FDate) == n.Valeur) n = FDate;
        if (OnDateChanging) OnDateChanging(this, FDate, n);
        // Covers SetDate, which may rewrite the text and so come back here through Change.
        FEnCours = true;
        FDate = n;
        SetDate(n);
        FEnCours = false;
        if (OnDateChange) OnDateChange(this);
        return;
    }
    if (EstVide()) {
        Effacer();
        return;
    }
    ShowInfoTip(MessageErreur(texte));
}

// Asks Corriger again just for its code. A code without a sentence of its own gives an empty text.
String TKtEditDateCalendar::MessageErreur(const String& AText) const {
    TDateTime d;
    if (!LireTexte(AText, d)) return u"Ce format de date n'est pas valide";
    int32_t code = 0;
    Corriger(d, code);
    switch (code) {
    case 1:
        return Format(u"La date doit être comprise entre %s et %s",
                      {DateFormat::FormaterDateHeure(FFormat, FDateMin, FormatSettings),
                       DateFormat::FormaterDateHeure(FFormat, FDateMax, FormatSettings)});
    case 2:
        return Format(u"Ce jour de la semaine (%s) n'est pas autorisé",
                      {FormatSettings.LongDayNames[plateforme::JourDeLaSemaine(Jour(d)) - 1]});
    case 3:
        return u"Cette date ne fait pas partie des dates autorisées";
    default:
        return String();
    }
}

void TKtEditDateCalendar::ValiderSaisie(TObject*, bool& AValid) {
    // An unfinished or refused text is not kept on validation: the last accepted date is written
    // back, or the edit empties if there was none.
    if (!EstTexteDateValide(Text())) {
        if (FDate.Valeur == 0)
            Effacer();
        else
            SetDate(FDate);
    }
    // The mask's own error is never shown.
    AValid = true;
}

void TKtEditDateCalendar::DoExit() {
    TCustomMaskEdit::DoExit();
    if (!OnValidate) return;
    bool valide = true;
    String message;
    OnValidate(this, valide, message);
    if (valide) return;
    // The exit is refused: the focus comes back with the reason.
    DonnerFocus();
    // Kept instead of shown here, because the exit is still being handled; CMExit shows it once
    // that is over.
    FRefusSortie = message;
}

void TKtEditDateCalendar::CMExit(TMessage& AMessage) {
    DispatchHerite(TKtEditDateCalendar::ClassInfo(), AMessage);
    // The exchange empties the field, so the reason is shown only once.
    if (!FRefusSortie.empty()) ShowInfoTip(std::exchange(FRefusSortie, String()));
}

// --- the pop-up ----------------------------------------------------------------------------------

void TKtEditDateCalendar::DoButtonDown() {
    TKtCustomMaskEdit::DoButtonDown();
    if (ComponentState().Contient(csDesigning) || FCalendrierOuvert) return;
    OuvrirCalendrier();
}

void TKtEditDateCalendar::OuvrirCalendrier() {
    // One closed earlier whose freeing message has not come yet.
    LibererCalendrier();
    // Raised before the pop-up is built; FermerCalendrier ignores calls while it is false.
    FCalendrierOuvert = true;
    FCalendrier = new TKtPopupMonthCalendar(this);
    FCalendrier->OnNumberClick = [this](TObject*) { FermerCalendrier(true); };
    // The bounds go in before the dates set below, so that these are held to the edit's limits and
    // not to the calendar's defaults.
    FCalendrier->DefinirBornes(FDateMin, FDateMax, FDateCalendrier);
    FCalendrier->SetJoursInterdits(FJoursInterdits);
    FCalendrier->SetPersonnalisationCalendrier(FPersonnalisation.Get());
    // The pop-up works on a copy: a day forbidden in the edit while it is open does not reach it.
    for (int32_t i = 0; i < int32_t(FDatesInterdites.Nombre()); ++i)
        FCalendrier->AjouterDateInterdite(FDatesInterdites[i]);
    FCalendrier->SetModeAffichageMois(FModeAffichageMois);
    FCalendrier->SetFirstDayOfWeek(FFirstDayOfWeek);
    // Has to come before Dimensionner, which measures text with this font.
    FCalendrier->Font()->SetSize(Font()->Size());
    FCalendrier->SetTodayDefault(FTodayDefault);
    if (!FTodayDefault) {
        if (FDate.Valeur != 0 && EstDateValide(FDate))
            FCalendrier->SetDate(FDate);
        else
            FCalendrier->SetDate(std::clamp(Jour(plateforme::MaintenantLocal()), FDateMin.Valeur,
                                            std::max(FDateMin.Valeur, FDateMax.Valeur)));
    }
    FCalendrier->SetVisible(false);
    // Asking for the handle creates the window while it is hidden, so its real size is known
    // before it is placed.
    FCalendrier->Handle();
    FCalendrier->Dimensionner();

    const int32_t bord = KtComCtrls::LargeurBordure(BorderStyle());
    TPoint p = ClientOrigin();
    // ClientOrigin lies inside the border; stepping back gives the edit's outer corner.
    p.X -= bord;
    p.Y -= bord;
    const int32_t largeur = FCalendrier->Width();
    const int32_t hauteur = FCalendrier->Height();
    if (TMonitor* moniteur = Screen ? Screen->MonitorFromPoint(p, mdNearest) : nullptr) {
        const TRect zone = moniteur->WorkareaRect();
        // Too far right, the pop-up lines up with the edit's right edge. With the edit at 1850,
        // 100 wide, a pop-up of 250 and an area ending at 1920, it moves to 1850 + 100 - 250 =
        // 1700.
        if (p.X + largeur > zone.Right) p.X = p.X + Width() - largeur;
        // Placed under the edit if it fits there, otherwise above it.
        p.Y = p.Y + Height() + hauteur > zone.Bottom ? p.Y - hauteur : p.Y + Height();
    } else {
        p.Y += Height();
    }
    FCalendrier->SetBounds(p.X, p.Y, largeur, hauteur);
    FCalendrier->SetVisible(true);
    FCalendrier->ZoneJours()->Invalidate();
    FCalendrier->SetFocus();

    TDateTime d;
    if (EstTexteDateValide(Text()) && LireTexte(Text(), d)) FDateCalendrier = d;
}

void TKtEditDateCalendar::FermerCalendrier(bool AAccepter) {
    if (!FCalendrierOuvert || FCalendrier == nullptr) return;
    // Lowered before hiding, because hiding deactivates the pop-up and its handlers call back here
    // with false. They then return at once, and the accepted date is still read below.
    FCalendrierOuvert = false;
    FCalendrier->SetVisible(false);
    if (OnCloseUp) OnCloseUp(this);
    // Comes after OnCloseUp, so that handler still sees the previous date in the edit.
    if (AAccepter) SetDate(FCalendrier->Date());
    // Never freed inside its own event handling.
    PostMessage(Handle(), KtCalendar::KM_LIBERER_CALENDRIER, 0, 0);
    DonnerFocus();
}

void TKtEditDateCalendar::LibererCalendrier() {
    // The field is null before destruction starts, so a call arriving meanwhile does not reach a
    // half-destroyed window. Deleting null does nothing.
    delete std::exchange(FCalendrier, nullptr);
}

void TKtEditDateCalendar::KMLibererCalendrier(TMessage&) {
    // The edit may have been opened again before the message came; the calendar held is then a new
    // one in use and must stay.
    if (!FCalendrierOuvert) LibererCalendrier();
}

void TKtEditDateCalendar::CNKeyDown(TMessage& AMessage) {
    if (!FCalendrierOuvert) {
        TKtCustomMaskEdit::CNKeyDown(AMessage);
        return;
    }
    // While the pop-up is open, a key that reaches the edit cancels it and goes no further; the 1
    // marks it as handled.
    AMessage.Result = 1;
    if (OnCancel) OnCancel(this);
    FermerCalendrier(false);
}

// Passing the edit as owner is also what lets the base constructor find it and link the combo and
// the year box to it.
TKtPopupMonthCalendar::TKtPopupMonthCalendar(TKtEditDateCalendar* AEdit)
    : TKtMonthCalendar(AEdit), FEdit(AEdit) {}

void TKtPopupMonthCalendar::CreateParams(TCreateParams& AParams) {
    TKtMonthCalendar::CreateParams(AParams);
    // Makes a bordered top-level window instead of a child, so it can extend beyond the form. The
    // tool-window style keeps it off the taskbar.
    AParams.Style |= WS_POPUP | WS_BORDER;
    AParams.ExStyle |= WS_EX_TOOLWINDOW;
    AParams.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
}

void TKtPopupMonthCalendar::CreateWnd() {
    TKtMonthCalendar::CreateWnd();
    plateforme::RendreFenetreSurgissanteActive(*this);
}

// Swallows the message so that no context menu opens over the pop-up.
void TKtPopupMonthCalendar::WMContextMenu(TMessage&) {}

void TKtPopupMonthCalendar::WMActivate(TMessage& AMessage) {
    DispatchHerite(TKtPopupMonthCalendar::ClassInfo(), AMessage);
    // The low word holds the activation state. Losing activation, for example by a click
    // elsewhere, closes the pop-up without taking its date.
    if ((AMessage.WParam & 0xFFFF) == WA_INACTIVE) FEdit->FermerCalendrier(false);
}

void TKtPopupMonthCalendar::WMNCActivate(TMessage& AMessage) {
    DispatchHerite(TKtPopupMonthCalendar::ClassInfo(), AMessage);
    // 0 means the frame turns inactive. If WM_ACTIVATE has already closed the pop-up, this second
    // call finds it closed and does nothing.
    if (AMessage.WParam == 0) FEdit->FermerCalendrier(false);
}

// A key addressed to the pop-up itself, not to its combo or year box, cancels it.
void TKtPopupMonthCalendar::CNKeyDown(TMessage& AMessage) {
    AMessage.Result = 1;
    FEdit->FermerCalendrier(false);
}
