#include "CommunProduits/Affichage/controls/KtCalendar.h"

#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "foundation/values/DateFormat.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>
#include <utility>

KT_DEFINIR_CLASSE(TKtEditDateCalendar, TCustomMaskEdit)

TKtEditDateCalendar::TKtEditDateCalendar(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    String masque;
    DateFormat::FormatsDateCourte(FFormat, masque, FTexteVide);
    SetEditMask(masque);
    SetDate(plateforme::MaintenantLocal());
}

void TKtEditDateCalendar::SetDate(TDateTime AValue) {
    FDate = AValue;
    const String texte =
        AValue == 0 ? FTexteVide : DateFormat::FormaterDateHeure(FFormat, AValue, FormatSettings);
    FEnCours = true;
    if (texte != Text()) SetText(texte);
    FEnCours = false;
}

void TKtEditDateCalendar::SetTodayDefault(bool AValue) {
    FTodayDefault = AValue;
    if (AValue) SetDate(plateforme::MaintenantLocal());
}

void TKtEditDateCalendar::Change() {
    Word annee = 0, mois = 0, jour = 0;
    // Only a whole date is taken: a day alone leaves the others at 0.
    if (!FEnCours && DateFormat::DecomposerDateSaisie(Text(), annee, mois, jour) && annee != 0 &&
        mois != 0 && jour != 0)
        FDate = plateforme::DateTimeDepuisElements(annee, mois, jour, 0, 0, 0, 0);
    TCustomMaskEdit::Change();
}

// --- the month calendar ------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TComboCalendar, TKtComboBox)
KT_DEFINIR_CLASSE(TSpinEditCalendar, TKtSpinEdit)
KT_DEFINIR_CLASSE(TKtCustomMonthCalendar, TKtCustomSkinPanel, IGestionCalendrier)
KT_DEFINIR_CLASSE(TKtMonthCalendar, TKtCustomMonthCalendar)

namespace {

constexpr TColor cGrisInterdit = 0xE2E2E2;
constexpr TColor cGrisTexte = 0x776E6B;
constexpr TColor cFondChoisi = 0xE47501;
constexpr TColor cFondPasse = 0xF8F8F8;

double Jour(TDateTime ADate) {
    return std::floor(ADate.Valeur);
}

// 1 for Sunday to 7 for Saturday (day 0 was a Saturday).
int32_t JourDeLaSemaine(double AJour) {
    const auto j = int64_t(AJour);
    return int32_t(((j + 6) % 7 + 7) % 7) + 1;
}

int32_t JoursDuMois(int32_t AAnnee, int32_t AMois) {
    static constexpr int32_t jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissextile = (AAnnee % 4 == 0 && AAnnee % 100 != 0) || AAnnee % 400 == 0;
    return AMois == 2 && bissextile ? 29 : jours[AMois - 1];
}

double DateDe(int32_t AAnnee, int32_t AMois, int32_t AJour) {
    return plateforme::DateTimeDepuisElements(AAnnee, AMois, AJour, 0, 0, 0, 0).Valeur;
}

// The day of the month kept where the month has it, else the month's last day.
double DeplacerMois(double ADate, int32_t AMois) {
    const plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(ADate);
    int32_t mois = e.Annee * 12 + (e.Mois - 1) + AMois;
    const int32_t annee = mois / 12;
    mois = mois % 12 + 1;
    return DateDe(annee, mois, std::min(e.Jour, JoursDuMois(annee, mois)));
}

int32_t AnneeDe(double ADate) {
    return plateforme::DecoderDateTime(ADate).Annee;
}

int32_t MoisDe(double ADate) {
    return plateforme::DecoderDateTime(ADate).Mois;
}

} // namespace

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
    auto* edit = dynamic_cast<TKtEditDateCalendar*>(AOwner);
    FComboMois->FEdit = FSpinAnnee->FEdit = edit;
    FComboMois->FCalendrier = FSpinAnnee->FCalendrier = this;
    FDate = Jour(plateforme::MaintenantLocal());
    FDateMin = DateDe(1900, 12, 31);
    FDateMax = DateDe(2099, 12, 28);
}

TKtCustomMonthCalendar::~TKtCustomMonthCalendar() = default;

// --- limits --------------------------------------------------------------------------------------

bool TKtCustomMonthCalendar::AjouterDateInterdite(TDateTime ADate) {
    return FDatesInterdites.Ajouter(Jour(ADate));
}

bool TKtCustomMonthCalendar::AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) {
    bool r = false;
    for (double j = Jour(ADebut); j <= AFin.Valeur; ++j)
        r = AjouterDateInterdite(j);
    return r;
}

void TKtCustomMonthCalendar::AjouterDatesInterdites(std::span<const TDateTime> ADates) {
    for (const TDateTime d : ADates)
        AjouterDateInterdite(d);
}

IGestionCalendrier* TKtCustomMonthCalendar::AjouterJourInterdit(TbsDaysOfWeek AJour) {
    if (AJour <= Sat) FJoursInterdits.Inclure(AJour);
    return this;
}

void TKtCustomMonthCalendar::SetJoursInterdits(TbsDaysOfWeeks AValue) {
    FJoursInterdits = AValue;
    MettreAJourSiCree();
}

bool TKtCustomMonthCalendar::EstDateInterdite(TDateTime ADate) const {
    if (FDateMin != 0 && ADate.Valeur < FDateMin.Valeur) return true;
    if (FDateMax != 0 && ADate.Valeur > FDateMax.Valeur) return true;
    const int32_t jour = JourDeLaSemaine(Jour(ADate)) - 1;
    return FJoursInterdits.Contient(TbsDaysOfWeek(jour)) || FDatesInterdites.Contient(Jour(ADate));
}

void TKtCustomMonthCalendar::SetDate(TDateTime ADate) {
    double d = Jour(ADate);
    if (FDateMin != 0 && d < FDateMin.Valeur) d = FDateMin.Valeur;
    if (FDateMax != 0 && d > FDateMax.Valeur) d = FDateMax.Valeur;
    FDate = d;
    if (FPersonnalisation) {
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
    if (ADate == FDateMin) return;
    FDateMin = ADate;
    if (ADate.Valeur > FDate.Valeur) SetDate(ADate);
    FSpinAnnee->SetMinValue(AnneeDe(ADate.Valeur));
    MettreAJourSiCree();
}

void TKtCustomMonthCalendar::SetDateMax(TDateTime ADate) {
    if (ADate == FDateMax) return;
    FDateMax = ADate;
    if (ADate != 0 && ADate.Valeur < FDate.Valeur) SetDate(ADate);
    FSpinAnnee->SetMaxValue(AnneeDe(ADate.Valeur));
    MettreAJourSiCree();
}

void TKtCustomMonthCalendar::DefinirBornes(TDateTime AMin, TDateTime AMax, TDateTime ADate) {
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
    FListeMoisAReconstruire = true;
    if (!WidgetAllocated()) return;
    Dimensionner();
    MettreAJourControles();
}

void TKtCustomMonthCalendar::SetPersonnalisationCalendrier(IPersonnalisationCalendrier* AValue) {
    FPersonnalisation = AValue;
    if (!AValue) return;
    AValue->Attacher(this);
    AValue->LireOptions(FRatioLargeur, FEncadrerJours, FGriserPasse);
}

void TKtCustomMonthCalendar::DeplacerDate(int32_t AAnnees, int32_t AMois) {
    FDate = DeplacerMois(FDate.Valeur, AMois);
    SetDate(DeplacerMois(FDate.Valeur, 12 * AAnnees));
}

// --- the day table -------------------------------------------------------------------------------

int32_t TKtCustomMonthCalendar::DecalagePremierJour() const {
    const double premier = DateDe(AnneeDe(FDate.Valeur), MoisDe(FDate.Valeur), 1);
    const int32_t b = (JourDeLaSemaine(premier) - int32_t(FFirstDayOfWeek) + 7) % 7;
    return b == 0 ? -5 : 2 - b;
}

TDateTime TKtCustomMonthCalendar::PremiereDateAffichee() const {
    const double premier = DateDe(AnneeDe(FDate.Valeur), MoisDe(FDate.Valeur), 1);
    return premier + DecalagePremierJour() - 1;
}

String TKtCustomMonthCalendar::ConstruireHtml() const {
    String html = u"<table style=\"width: 100%; text-align: center;\"><tr>";
    for (int32_t c = 0; c < 7; ++c) {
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
    for (int32_t cellule = 0; cellule < 42; ++cellule) {
        if (cellule % 7 == 0) html += u"<tr>";
        const double d = d0 + cellule;
        const bool dansLeMois = MoisDe(d) == mois;
        TColorsArray couleurs{clNone, clNone, clNone};
        TFontStyles style;
        int32_t bordure = 0;
        TColor fondInterieur = clNone;
        const auto marque = FStyles.find(d);
        const bool marquee = marque != FStyles.end();
        if (FGriserPasse && d <= aujourdhui)
            fondInterieur = cFondPasse;
        else if (FEncadrerJours)
            couleurs[fcsFrame] = cGrisInterdit;
        const bool interdite = EstDateInterdite(d);
        if (marquee && !interdite) {
            couleurs[fcsFrame] = marque->second.CouleurCadre;
            bordure = marque->second.Bordure;
        }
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
        if (!FGriserPasse && d == aujourdhui) couleurs[fcsFrame] = cGrisTexte;
        const String jour = IntToStr(plateforme::DecoderDateTime(d).Jour);
        const String contenu =
            fondInterieur != clNone
                ? Format(u"<div style=\"margin: 1px; background-color:%s;\">%s</div>",
                         {KtHTMLUtils::CouleurHtml(fondInterieur), jour})
                : Format(u"<div style=\"margin: 1px;\">%s</div>", {jour});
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
    const bool avecAnnee =
        !(FModeAffichageMois == MAM_TousEntreMinEtMax && FDateMin != 0 && FDateMax != 0);
    FSpinAnnee->SetVisible(avecAnnee);
    auto centrer = [entete](TControl* c) { return (entete - c->Height()) / 2; };
    if (avecAnnee) {
        const int32_t lCombo = int32_t(0.6 * w);
        const int32_t lSpin = int32_t(0.3 * w);
        const int32_t g = int32_t(0.1 * w);
        const int32_t m = (w - lCombo - lSpin - g / 4) / 2;
        FComboMois->SetBounds(m, centrer(FComboMois), lCombo, FComboMois->Height());
        FSpinAnnee->SetBounds(w - m - lSpin, centrer(FSpinAnnee), lSpin, FSpinAnnee->Height());
    } else {
        const int32_t lCombo = int32_t(0.8 * w);
        FComboMois->SetBounds((w - lCombo) / 2, centrer(FComboMois), lCombo, FComboMois->Height());
    }
}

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
        for (double m = DateDe(AnneeDe(FDateMin.Valeur), MoisDe(FDateMin.Valeur), 1);
             m <= FDateMax.Valeur; m = DeplacerMois(m, 1))
            ajouter(AnneeDe(m), MoisDe(m));
    } else {
        const int32_t annee = AnneeDe(ADate.Valeur);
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

int32_t TKtCustomMonthCalendar::PositionMois(int32_t AAnnee, int32_t AMois) const {
    for (size_t i = 0; i < FMois.size(); ++i)
        if (AnneeDe(FMois[i]) == AAnnee && MoisDe(FMois[i]) == AMois) return int32_t(i);
    if (FMois.empty()) return -1;
    const int32_t anneePremier = AnneeDe(FMois.front());
    return anneePremier < AAnnee || AMois >= MoisDe(FMois.front()) ? -2 : -1;
}

void TKtCustomMonthCalendar::MettreAJourControles() {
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
    if (FComboMois->Items()->Count() == 0 && !ComponentState().Contient(csDesigning) &&
        ConstruireListeMois(FDate))
        MettreAJourControles();
}

void TKtCustomMonthCalendar::ChangeScale(int32_t AM, int32_t AD) {
    TKtCustomSkinPanel::ChangeScale(AM, AD);
    Dimensionner();
}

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
    if (valeur < 1761 || valeur > 9999) return;
    const auto annee = int32_t(std::lround(valeur));
    if (annee == AnneeDe(FDate.Valeur)) return;
    DeplacerDate(annee - AnneeDe(FDate.Valeur), 0);
    Repaint();
    FSpinAnnee->Repaint();
}

void TKtCustomMonthCalendar::BasculerFocus() {
    if (FComboMois->Focused())
        FSpinAnnee->DonnerFocus();
    else if (FComboMois->CanFocus())
        FComboMois->SetFocus();
}

// --- painting and the mouse ------------------------------------------------------------------

void TKtCustomMonthCalendar::PeindreZone(TKtDrawingZone* ASender, TCanvas* ACanvas) {
    FDocument->SetHTMLString(ConstruireHtml());
    FDocument->PrepareDocument();
    THtmlDocument::TypeDrawErrors erreurs;
    FDocument->Draw(ACanvas, ASender->ClientRect(), {}, erreurs);
    // Under the day names.
    THtmlBlock* ligne = nullptr;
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
    FZoneJours->AfficherTampon();
    TRect r;
    if (DateSousPoint(X, Y, r) == 0) return;
    TCanvas* c = FZoneJours->Canvas();
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(cFondChoisi);
    c->Rectangle(r);
}

void TKtCustomMonthCalendar::ClicZone(int32_t X, int32_t Y) {
    TRect r;
    const double d = DateSousPoint(X, Y, r);
    if (d == 0) return;
    SetDate(d);
    if (OnNumberClick) OnNumberClick(this);
}
