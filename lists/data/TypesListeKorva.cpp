/*
 * Builds the records that describe list cells, and turns a cell into display text, parser text,
 * statistics text, CSV text, a hint or a number. The Create methods of TypeInfosCell first blank
 * the record, then set its kind in FDrawCell and the fields that kind uses; later calls branch on
 * that kind. ToString joins the main part from TexteDuGenre with the left, centre and right
 * elements and keeps the result in one cache per export type. Fields and elements must therefore
 * be set after the Create call and before the first ToString. CreateDepuisChaine goes the other
 * way and picks a typed cell from raw text. The rest covers tree levels, the reading of drawn
 * controls and the clearing of grid index tables.
 */
#include "lists/data/TypesListeKorva.h"

#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/controls/KtDrawSaisies.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "foundation/text/Chaine.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>
#include <utility>

KT_DEFINIR_CLASSE(EInvalidListOperation, Exception)

namespace {

// A duration this close to zero counts as zero.
constexpr double kDureeNulle = 1.0 / 86400000.0;

bool EstChiffre(Char c) {
    return c >= u'0' && c <= u'9';
}

void AjouterPartie(std::vector<String>& AParties, String APartie) {
    AParties.push_back(std::move(APartie));
}

// Each part trimmed, the empty ones left out, one space between the others.
String Joindre(const std::vector<String>& AParties) {
    String texte;
    for (const String& partie : AParties) {
        const std::u16string_view p = Trim(partie);
        if (p.empty()) continue;
        if (!texte.empty()) texte.push_back(u' ');
        texte.append(p);
    }
    return texte;
}

// The zero rule of numbers, values with text and durations: true when the zero decided the
// main part (none, or "-").
bool RegleZero(bool AEstZero, TypeAffichageZero AZero, std::vector<String>& AParties) {
    if (!AEstZero || AZero == azDefaut) return false;
    if (AZero == azTiret) AjouterPartie(AParties, u"-");
    return true;
}

// The process-wide settings with the cell's thousands separator. Numbers and amounts are
// written from the separators and the currency fields alone: only those are refreshed, in
// settings made once per thread (the whole record, with its month and day names, is a few
// dozen strings to copy for each cell). The currency string is the caller's to set.
TFormatSettings& ReglagesGroupes(bool AGrouper) {
    // The caller gets a reference to the one record of its thread, and the next call on that
    // thread overwrites it. Use it at once and don't keep it. Since CurrencyString survives from
    // one call to the next, an amount must set it each time.
    thread_local TFormatSettings reglages;
    reglages.DecimalSeparator = FormatSettings.DecimalSeparator;
    // Grouped numbers take a plain space whatever the locale's separator is; character 0 stands
    // for no grouping.
    reglages.ThousandSeparator = AGrouper ? u' ' : Char(0);
    reglages.CurrencyFormat = FormatSettings.CurrencyFormat;
    reglages.NegCurrFormat = FormatSettings.NegCurrFormat;
    reglages.CurrencyDecimals = FormatSettings.CurrencyDecimals;
    return reglages;
}

String TexteNombre(double AValeur, int32_t ADecimales, bool AGrouper) {
    if (AGrouper) return FloatToStrF(AValeur, ffNumber, 10, ADecimales, ReglagesGroupes(true));
    if (ADecimales > 0) return FloatToStrF(AValeur, ffFixed, 10, ADecimales, FormatSettings);
    // The run time's Round: halves to even.
    const double arrondi = std::nearbyint(AValeur);
    // The bound stays under the int64_t maximum of about 9.22e18, because converting a larger
    // double would be undefined. Larger values, and NaN, for which the comparison is false, go to
    // FloatToStrF instead.
    if (std::fabs(arrondi) < 9.0e18) return IntToStr(static_cast<int64_t>(arrondi));
    return FloatToStrF(AValeur, ffFixed, 15, 0, FormatSettings);
}

// A time of day typed as hours and minutes, seconds optional, with the locale's separator.
bool LireHeure(std::u16string_view ATexte, TDateTime& AHeure) {
    uint64_t parties[3] = {0, 0, 0};
    size_t nombre = 0;
    size_t debut = 0;
    while (nombre < 3) {
        const size_t p = ATexte.find(FormatSettings.TimeSeparator, debut);
        const std::u16string_view morceau =
            ATexte.substr(debut, p == std::u16string_view::npos ? p : p - debut);
        if (!plateforme::LireNaturel(morceau, {.ChiffresMax = 2}, parties[nombre])) return false;
        ++nombre;
        if (p == std::u16string_view::npos) break;
        debut = p + 1;
        // A separator after the third part means a fourth one would follow, so the text is refused
        // rather than cut short.
        if (nombre == 3) return false;
    }
    // A lone number such as "14" is not a time; at least hours and minutes are required. Seconds
    // left out stay at 0 and pass the range test.
    if (nombre < 2 || parties[0] > 23 || parties[1] > 59 || parties[2] > 59) return false;
    AHeure = static_cast<double>(parties[0] * 3600 + parties[1] * 60 + parties[2]) / 86400.0;
    return true;
}

// A whole date in the locale's order; a missing year is this year's, two digits this
// century's.
bool LireDate(const String& ATexte, TDateTime& ADate) {
    Word annee = 0, mois = 0, jour = 0;
    // A month of 0 means that no whole date was found. ADate is left untouched on this path.
    if (!DateFormat::DecomposerDateSaisie(ATexte, annee, mois, jour) || mois == 0) return false;
    const int anneeCourante = plateforme::DecoderDateTime(plateforme::MaintenantLocal()).Annee;
    int a = annee;
    if (a == 0)
        a = anneeCourante;
    else if (a < 100)
        a += a + 2000 <= anneeCourante + 50 ? 2000 : 1900;
    ADate = plateforme::DateTimeDepuisElements(a, mois, jour, 0, 0, 0, 0);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TypeInfoSplit, TElementInfo

TypeInfoSplit TypeInfoSplit::CreateChaineRef(const String& ARef) {
    TypeInfoSplit s;
    s.FChaineRef = ARef;
    return s;
}

TypeInfoSplit TypeInfoSplit::CreateRatioPerCent(int32_t ARatio) {
    TypeInfoSplit s;
    s.FRatioPerCent = ARatio;
    return s;
}

// FKind tells which of the other fields count: Texte reads only those of its kind, so each factory
// sets the kind together with its own data.
TElementInfo TElementInfo::CreateTessFont(const TypeInfoChar& AInfoChar,
                                          TVerticalAlignment AVAlign) {
    TElementInfo e;
    e.FKind = pkTess;
    e.FInfoChar = AInfoChar;
    e.FVAlign = AVAlign;
    return e;
}

TElementInfo TElementInfo::CreateShapeText(const TShapeInfos& AInfoShape,
                                           TVerticalAlignment AVAlign) {
    TElementInfo e;
    e.FKind = pkShapeTxt;
    e.FInfoShape = AInfoShape;
    e.FVAlign = AVAlign;
    e.FInfoChar.Reset();
    return e;
}

TElementInfo TElementInfo::CreateShapeTessFont(const TShapeInfos& AInfoShape,
                                               const TypeInfoChar& AInfoChar,
                                               TVerticalAlignment AVAlign) {
    TElementInfo e;
    e.FKind = pkShapeEF;
    e.FInfoShape = AInfoShape;
    e.FInfoChar = AInfoChar;
    e.FVAlign = AVAlign;
    return e;
}

TElementInfo TElementInfo::CreatePng(const String& AResName, const String& AHintPng,
                                     TVerticalAlignment AVAlign) {
    TElementInfo e;
    e.FKind = pkPng;
    e.FText = AResName;
    e.FHintPng = AHintPng;
    e.FVAlign = AVAlign;
    e.FInfoChar.Reset();
    return e;
}

TElementInfo TElementInfo::CreateDrawControl(TDrawControl* ADrawCtrl, TVerticalAlignment AVAlign) {
    TElementInfo e;
    e.FKind = pkDrawCtrl;
    e.FDrawCtrl = ADrawCtrl;
    e.FVAlign = AVAlign;
    return e;
}

// Ignored for kinds without a font character, so a caller may apply it to a mixed list of elements
// without testing them first.
void TElementInfo::SetInfoChar(const TypeInfoChar& AInfoChar) {
    if (FKind == pkTess || FKind == pkShapeEF) FInfoChar = AInfoChar;
}

// Elements add text only to the statistics and CSV exports. For display and parsing they give an
// empty string, which Joindre drops, so a picture leaves no stray space in the cell's text.
String TElementInfo::Texte(TypeInfoCellExport AType) const {
    if (AType != iceStat && AType != iceCsv) return {};
    const bool csv = AType == iceCsv;
    switch (FKind) {
    case pkTess:
    case pkShapeEF:
        return csv ? FInfoChar.HintTessFont : FInfoChar.CharsString();
    case pkShapeTxt:
        // A shape labelled "A" is exported to CSV as "[A]". With no label, or for statistics, its
        // hint stands in.
        if (csv && !FInfoShape.FText.empty()) return u"[" + FInfoShape.FText + u"]";
        return FInfoShape.FHint;
    case pkPng:
        return csv ? FHintPng : FText;
    case pkDrawCtrl:
        return TypesListeKorva::TexteControle(FDrawCtrl);
    case pkEmpty:
        break;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// TypeInfosCell: constructors

void TypeInfosCell::Reinitialiser() {
    // Copied from one blank record rather than moved from a new one: the strings and lists
    // keep their buffers, which a column filling a record per row for a whole column (its
    // measure, its statistics) would otherwise free and take again each time.
    static const TypeInfosCell kVierge{};
    // The assignment below replaces the whole record, so the borders are set aside and put back.
    // Everything else set earlier is lost, including the elements, CustomExportCSV and the cached
    // texts.
    const TypeCellBorders bords = Borders;
    *this = kVierge;
    Borders = bords;
}

// Unlike Reinitialiser, this also brings the borders back to the four sides.
void TypeInfosCell::Vider() {
    Reinitialiser();
    Borders = kQuatreBords;
}

// Call it after Reinitialiser, which would wipe these values. Without parameters the fields keep
// the blank record's values.
void TypeInfosCell::LireParametresNotes(IParametresNotes* AParametresNotes) {
    if (!AParametresNotes) return;
    FBaremeGeneral = AParametresNotes->GetBaremeGeneral();
    FAvecFelicitations = AParametresNotes->GetAvecFelicitations();
    FNbDecimalesASaisir = AParametresNotes->GetNbDecimalesASaisir();
}

// The strings are taken by value, so a caller may pass a field of this same cell: the argument is
// already a copy when Reinitialiser clears the record.
void TypeInfosCell::CreateStd(String ATexte, TAlignment ATxtAlign, String AHint) {
    Reinitialiser();
    FDrawCell = dwTexte;
    FTexte = std::move(ATexte);
    FTxtHAlign = ATxtAlign;
    FHint = std::move(AHint);
}

void TypeInfosCell::CreateNombre(double AValue, int32_t APrecision, TypeAffichageZero AZero,
                                 bool AAvecSeparateurMilliers) {
    Reinitialiser();
    FDrawCell = dwNombre;
    FValue = AValue;
    FDigit = APrecision;
    FAffZero = AZero;
    FThousandSep = AAvecSeparateurMilliers;
    FTxtHAlign = taRightJustify;
}

// The suffix serves as the currency string when the text is written, so the process-wide
// CurrencyFormat decides on which side of the amount it stands.
void TypeInfosCell::CreateMonetaire(Currency AValue, int32_t APrecision, String ASuffix,
                                    bool AAvecSeparateurMilliers) {
    Reinitialiser();
    FDrawCell = dwCurrency;
    FCurrency = AValue;
    FDigit = APrecision;
    FSuffix = std::move(ASuffix);
    FThousandSep = AAvecSeparateurMilliers;
    FTxtHAlign = taRightJustify;
}

// An end date above 0 makes the cell a period; 0 leaves a single date. Formats that begin with a
// day name are left-aligned, the others centred.
void TypeInfosCell::CreateDate(TDateTime ADate, TypeDateTimeFormat AFormat, TDateTime ADateFin) {
    Reinitialiser();
    FDrawCell = dwDate;
    FValue = ADate;
    FStopValue = ADateFin;
    FDateFormat = AFormat;
    FTxtHAlign = AFormat.Contient(dfPrefixeNomJour) || AFormat.Contient(dfPrefixeNomJourLong)
                     ? taLeftJustify
                     : taCenter;
}

void TypeInfosCell::CreateTime(TDateTime ATime) {
    Reinitialiser();
    FDrawCell = dwTime;
    FValue = ATime;
    FTxtHAlign = taRightJustify;
}

// ADuree is in days. Without a tool the text falls back to cumulated hours, so AIOutilDuree may be
// null.
void TypeInfosCell::CreateDuree(double ADuree, Ref<IOutilDureeCP> AIOutilDuree,
                                TypeAffichageZero AZero) {
    Reinitialiser();
    FDrawCell = dwDuree;
    FValue = ADuree;
    FIOutilDuree = AIOutilDuree;
    FAffZero = AZero;
    FAvecFormatDuree = false;
    FTxtHAlign = taRightJustify;
}

void TypeInfosCell::CreateDureeAvecFormat(double ADuree, Ref<IOutilDureeCP> AIOutilDuree,
                                          TypeFormatDureeEnChaine AFormat,
                                          TypeAffichageZero AZero) {
    // This must come first: CreateDuree blanks the record and sets FAvecFormatDuree to false,
    // which would undo the two lines below.
    CreateDuree(ADuree, AIOutilDuree, AZero);
    FFormatDuree = AFormat;
    FAvecFormatDuree = true;
}

// The resource name serves as the element's statistics text and the hint as its CSV text, so an
// image cell shows no text of its own on display.
void TypeInfosCell::CreateImage(String ANomRessource, TAlignment APicHAlign, String AHint,
                                TVerticalAlignment APicVAlign) {
    Reinitialiser();
    FDrawCell = dwImage;
    FNomRes = ANomRessource;
    FSingleElementInfo = TElementInfo::CreatePng(ANomRessource, AHint, APicVAlign);
    FSinglePicHAlign = APicHAlign;
    FVAlign = APicVAlign;
}

void TypeInfosCell::CreateTessFontInfos(TypeInfoChar AInfoChar, TAlignment APicHAlign,
                                        TVerticalAlignment APicVAlign) {
    Reinitialiser();
    FDrawCell = dwTessFont;
    FSingleElementInfo = TElementInfo::CreateTessFont(AInfoChar, APicVAlign);
    FSinglePicHAlign = APicHAlign;
    FVAlign = APicVAlign;
}

void TypeInfosCell::CreateShapeText(TShapeInfos AInfoShape, TAlignment APicHAlign,
                                    TVerticalAlignment APicVAlign, String ATexte,
                                    TAlignment ATxtHAlign) {
    Reinitialiser();
    FDrawCell = dwShapeTxt;
    FSingleElementInfo = TElementInfo::CreateShapeText(AInfoShape, APicVAlign);
    FSinglePicHAlign = APicHAlign;
    FVAlign = APicVAlign;
    FTexte = std::move(ATexte);
    FTxtHAlign = ATxtHAlign;
}

void TypeInfosCell::CreateHtmlStd(String AHTML) {
    Reinitialiser();
    FDrawCell = dwHtml;
    FTexte = std::move(AHTML);
}

// FTexte stays empty here, so the CSV text of such a cell is empty unless CustomExportCSV is set.
// Only ToHint reads the HTML from the document.
void TypeInfosCell::CreateHtmlCache(THtmlDocument* ADoc) {
    Reinitialiser();
    FDrawCell = dwHtml;
    FHtmlDoc = ADoc;
}

void TypeInfosCell::CreateCoche(TypeCocheSelec ACoche, bool AFille) {
    Reinitialiser();
    FDrawCell = dwCoche;
    FTypeCoche = ACoche;
    FCocheFille = AFille;
}

// A number that carries its own wording. AOrigin, when given, is shown as it stands, while FValue
// feeds the statistics: "3/4" is displayed but counts as 0.75. Without it the text is built from
// the value, the precision and the suffix.
void TypeInfosCell::CreateValTexte(double AValue, String ASuffix, String AOrigin,
                                   int32_t APrecision, TypeAffichageZero AZero) {
    CreateNombre(AValue, APrecision, azDefaut, false);
    // The kind and the zero rule replace those just set by CreateNombre. The zero rule is tested
    // before the origin text, so a zero can be hidden even when AOrigin is not empty.
    FDrawCell = dwValTexte;
    FSuffix = std::move(ASuffix);
    FTexte = std::move(AOrigin);
    FAffZero = AZero;
    FVAlign = taVerticalCenter;
}

void TypeInfosCell::CreateNote(IParametresNotes* AParametresNotes, TypeNote ANote, bool AAvecZero,
                               bool AAuFormatIDNB, bool AAfficherDecimale, bool AAuFormatSIDI) {
    Reinitialiser();
    FDrawCell = dwNote;
    FNote = ANote;
    FAvecZero = AAvecZero;
    FAuFormatIDNB = AAuFormatIDNB;
    FAfficherDecimale = AAfficherDecimale;
    FAuFormatSIDI = AAuFormatSIDI;
    FTxtHAlign = taRightJustify;
    LireParametresNotes(AParametresNotes);
}

void TypeInfosCell::CreateNoteBareme(IParametresNotes* AParametresNotes, TypeNote ANote,
                                     TypeNote ABareme) {
    Reinitialiser();
    FDrawCell = dwNoteBareme;
    FNote = ANote;
    FBareme = ABareme;
    FTxtHAlign = taRightJustify;
    LireParametresNotes(AParametresNotes);
}

void TypeInfosCell::CreateCoefficient(IParametresNotes* AParametresNotes,
                                      TypeCoefficient ACoefficient, bool AAvecZero) {
    Reinitialiser();
    FDrawCell = dwCoeff;
    FCoefficient = ACoefficient;
    FAvecZero = AAvecZero;
    FTxtHAlign = taRightJustify;
    // Coefficients and scales are written from the number of decimals alone, so the general scale
    // and the felicitations flag are not read here.
    if (AParametresNotes) FNbDecimalesASaisir = AParametresNotes->GetNbDecimalesASaisir();
}

void TypeInfosCell::CreateBareme(IParametresNotes* AParametresNotes, TypeNote ABareme,
                                 bool AAfficherDecimale) {
    Reinitialiser();
    FDrawCell = dwBareme;
    FBareme = ABareme;
    FAfficherDecimale = AAfficherDecimale;
    FTxtHAlign = taRightJustify;
    if (AParametresNotes) FNbDecimalesASaisir = AParametresNotes->GetNbDecimalesASaisir();
}

void TypeInfosCell::CreateBonus(IParametresNotes* AParametresNotes, TypeNote ABonus) {
    Reinitialiser();
    FDrawCell = dwBonus;
    // A bonus shares FNote with ordinary marks; FDrawCell alone tells them apart when the text is
    // written.
    FNote = ABonus;
    FTxtHAlign = taRightJustify;
    LireParametresNotes(AParametresNotes);
}

void TypeInfosCell::CreateSplit(std::vector<TypeInfosCell> ASplitCells,
                                std::vector<TypeInfoSplit> AInfosSplit, TypeSens ASens) {
    std::vector<TypeInfosCell> cellules = std::move(ASplitCells);
    std::vector<TypeInfoSplit> tailles = std::move(AInfosSplit);
    Reinitialiser();
    FDrawCell = dwSplittedCell;
    FSplittedCells = std::move(cellules);
    FInfosSplit = std::move(tailles);
    FSens = ASens;
}

// A masked number is still stored in full. ToString puts "xxx" in its place, so code that reads
// FTexte directly gets the real number.
void TypeInfosCell::CreateTel(String AInd, String ATelNum, bool AMasque) {
    Reinitialiser();
    FDrawCell = dwTel;
    FPrefix = std::move(AInd);
    FTexte = std::move(ATelNum);
    FXXX = AMasque;
}

void TypeInfosCell::CreateMail(String AMail) {
    Reinitialiser();
    FDrawCell = dwMail;
    FTexte = std::move(AMail);
    FFontStyle = TFontStyles{fsUnderline};
}

void TypeInfosCell::CreateLink(String ALink, TLinkProc ALinkProc) {
    Reinitialiser();
    FDrawCell = dwLink;
    FTexte = std::move(ALink);
    FLinkProc = std::move(ALinkProc);
    FFontStyle = TFontStyles{fsUnderline};
}

void TypeInfosCell::CreateDrawControl(TDrawControl* ADC, TAlignment AHAlign,
                                      TVerticalAlignment AVAlign) {
    Reinitialiser();
    FDrawCell = dwDrawCtrl;
    FSingleElementInfo = TElementInfo::CreateDrawControl(ADC, AVAlign);
    FSinglePicHAlign = AHAlign;
    FVAlign = AVAlign;
}

// ---------------------------------------------------------------------------------------------
// TypeInfosCell: a typed cell from a text

void TypeInfosCell::CreateDepuisChaine(String AText) {
    // An empty text gives a brand new record, borders included, whereas the other paths keep the
    // borders the cell already had.
    if (AText.empty()) {
        *this = TypeInfosCell();
        return;
    }
    // The fallback is set first: whenever a later step returns without a match, the cell stays
    // plain left-aligned text.
    CreateStd(AText, taLeftJustify, {});
    // Only a leading digit or minus sign opens the numeric readings, so "+5" or "A12" stays text.
    if (!EstChiffre(AText[0]) && AText[0] != u'-') return;

    // A decimal number of the locale.
    double valeur = 0;
    if (TryStrToFloat(AText, valeur, FormatSettings)) {
        int32_t decimales = 0;
        // The typed precision is kept: with a decimal comma, "12,50" has its separator at index 2
        // and gives 5 - 3 = 2 decimals. A whole value such as "12,00" gets 0 and is shown as 12.
        if (valeur != std::trunc(valeur)) {
            const size_t p = AText.find(FormatSettings.DecimalSeparator);
            decimales = p == String::npos ? 2 : static_cast<int32_t>(AText.size() - (p + 1));
        }
        CreateNombre(valeur, decimales, azDefaut, false);
        return;
    }

    // A fraction: an integer, "/", digits, and a rest. A whole date ("12/03/2024") would
    // otherwise read as 12/3 followed by "/2024": it is left to the date rule.
    TDateTime date;
    const size_t barre = AText.find(u'/');
    // Both neighbours of the slash must exist and be digits. These bounds also make the index
    // barre - 1 valid.
    if (barre != String::npos && barre > 0 && barre + 1 < AText.size() &&
        EstChiffre(AText[barre - 1]) && EstChiffre(AText[barre + 1])) {
        size_t fin = barre + 1;
        while (fin < AText.size() && EstChiffre(AText[fin]))
            ++fin;
        plateforme::TEntierLu numerateur;
        uint64_t denominateur = 0;
        const std::u16string_view reste = std::u16string_view(AText).substr(fin);
        // For "12/03/2024", with "/" as date separator, the rest is "/2024" and the date reads, so
        // the fraction is skipped. For "3/4 kg" the rest is " kg", which gives 0.75 with the
        // suffix "kg".
        const bool estDate =
            !reste.empty() && reste[0] == FormatSettings.DateSeparator && LireDate(AText, date);
        if (!estDate &&
            plateforme::LireEntier(std::u16string_view(AText).substr(0, barre), {.Signe = true},
                                   numerateur) &&
            plateforme::LireNaturel(std::u16string_view(AText).substr(barre + 1, fin - barre - 1),
                                    {}, denominateur) &&
            denominateur != 0) {
            const double n = static_cast<double>(numerateur.Magnitude);
            CreateValTexte((numerateur.Negatif ? -n : n) / static_cast<double>(denominateur),
                           String(Trim(reste)), AText, 2, azDefaut);
            return;
        }
    }

    if (LireDate(AText, date)) {
        CreateDate(date, TypeDateTimeFormat{dfAnnee4Digits}, 0);
        return;
    }
    TDateTime heure;
    if (LireHeure(AText, heure)) {
        CreateTime(heure);
        return;
    }

    // A number followed by a unit, hours and minutes, or a number with another separator.
    String q;
    q.reserve(AText.size());
    for (const Char c : AText)
        if (c != FormatSettings.ThousandSeparator) q.push_back(c);
    // Starts at 1 because the first character is already known to be a digit or a minus sign. f
    // ends on the first character after the integer part.
    size_t f = 1;
    while (f < q.size() && EstChiffre(q[f]))
        ++f;
    if (f >= q.size()) return;
    const std::u16string_view vue(q);
    // Exactly one character follows the integer: "15%" gives 15 with the suffix "%". "5h" also
    // ends here, as a value with a unit and not as a duration.
    if (f + 1 == q.size()) {
        if (TryStrToFloat(vue.substr(0, f), valeur, FormatSettings))
            CreateValTexte(valeur, String(1, q[f]), AText, 0, azDefaut);
        return;
    }
    // "2h30" gives 2/24 + 30/1440 = 0.104 day. Minutes are not limited to 59, so "2h90" is worth
    // three and a half hours.
    if (q[f] == u'h') {
        int32_t heures = 0;
        uint64_t minutes = 0;
        if (TryStrToInt(vue.substr(0, f), heures) &&
            plateforme::LireNaturel(vue.substr(f + 1), {.Maximum = 0x7FFFFFFF}, minutes)) {
            CreateDuree(heures / 24.0 + static_cast<double>(minutes) / 1440.0, nullptr, azDefaut);
            // Set after CreateDuree, which blanks the record. The typed hours and minutes are kept
            // as they were, though the text of the cell is written from FValue.
            FPrefix = IntToStr(heures);
            FSuffix = UIntToStr(minutes);
            return;
        }
    }
    // The digits after the separator at f are the decimals; the rest is the unit.
    size_t e = f + 1;
    while (e < q.size() && EstChiffre(q[e]))
        ++e;
    // No digit after the separator means letters follow the integer directly, so "12kg" stays
    // text.
    if (e == f + 1) return;
    TFormatSettings reglages = FormatSettings;
    // A private copy is changed, so the process-wide settings keep their separator. In a locale
    // with a decimal comma, "12.5kg" has f = 2 and e = 4: value 12.5, one decimal, unit "kg".
    reglages.DecimalSeparator = q[f];
    if (!TryStrToFloat(vue.substr(0, e), valeur, reglages)) return;
    const auto decimales = static_cast<int32_t>(e - f - 1);
    if (e == q.size())
        CreateNombre(valeur, decimales, azDefaut, false);
    else
        CreateValTexte(valeur, String(Trim(vue.substr(e))), AText, decimales, azDefaut);
}

// ---------------------------------------------------------------------------------------------
// TypeInfosCell: other operations

void TypeInfosCell::DefaultsProps(const TRect& ARect, const TPoint& APos) {
    FCellRect = ARect;
    FCellPos = APos;
}

// The rectangle and position are part of the record, so they can only be set once it has been
// blanked.
void TypeInfosCell::DefaultInfoCell(const TRect& ARect, const TPoint& APos) {
    Reinitialiser();
    DefaultsProps(ARect, APos);
}

// A partial reset, unlike Reinitialiser: the kind, layout, elements and sub-cells go back to their
// defaults, and the borders too, while fields such as FTexte, FValue and FHint keep their content.
void TypeInfosCell::Invalider() {
    FDrawCell = dwDefault;
    CustomIdEditionSplitted = -1;
    Borders = kQuatreBords;
    FTxtHAlign = taLeftJustify;
    FVAlign = taVerticalCenter;
    FFontColor = 0;
    FLeftElementInfos.clear();
    FRightElementInfos.clear();
    FCenterElementInfos.clear();
    FSplittedCells.clear();
    FInfosSplit.clear();
    FLookCell = lcStd;
    NonEditable = false;
}

void TypeInfosCell::AddElementsToCell(const std::vector<TElementInfo>& AElementInfos,
                                      TAlignment AHAlign) {
    std::vector<TElementInfo>& cible = AHAlign == taLeftJustify    ? FLeftElementInfos
                                       : AHAlign == taRightJustify ? FRightElementInfos
                                                                   : FCenterElementInfos;
    // Elements are appended, so repeated calls keep their order within a side. An alignment that
    // is neither left nor right goes to the centre.
    cible.insert(cible.end(), AElementInfos.begin(), AElementInfos.end());
    // An otherwise empty cell must leave dwDefault to count as filled. dwCustom has no main text,
    // so its text comes from the elements alone.
    if (FDrawCell == dwDefault) FDrawCell = dwCustom;
}

void TypeInfosCell::AppliquerLookTotal(TypeTotalStyle AStyle) {
    FTotalStyle = AStyle;
    FLookCell = lcTotal;
    FFontColor = 0;
    FFontStyle = TFontStyles{fsBold};
    FVAlign = taVerticalCenter;
    FTxtHAlign = taRightJustify;
}

// Changes the look only; the kind and value stay, so the cell still gives the same text and
// number.
void TypeInfosCell::ConvertToStat() {
    // The total look comes first because it sets font, colour and alignment for all kinds; the
    // switch then corrects those that differ, such as dates, which go back to the left.
    AppliquerLookTotal(tsDarkTotal);
    Alterne = false;
    NonEditable = false;
    ColSpan = 0;
    switch (FDrawCell) {
    case dwNombre:
    case dwValTexte:
        FTxtHAlign = taRightJustify;
        FFontColor = 0;
        break;
    case dwDate:
    case dwTime:
    case dwDuree:
        FTxtHAlign = taLeftJustify;
        FFontColor = 0;
        break;
    case dwMail:
    case dwLink:
        // Written straight to the field, since SetFontStyle ignores mail and link cells and the
        // total look has just put bold there.
        FFontStyle = TFontStyles{fsUnderline};
        FFontColor = 0xD25214;
        FTxtHAlign = taLeftJustify;
        break;
    default:
        break;
    }
}

// Returns the member itself so that ToString can both read and fill it. The four texts are kept
// apart because elements, HTML and case differ between exports.
String& TypeInfosCell::Cache(TypeInfoCellExport AType) {
    switch (AType) {
    case iceParseur:
        return FStringForParseur;
    case iceStat:
        return FToStringStat;
    case iceCsv:
        return FToStringCsv;
    case iceDefault:
        break;
    }
    return FToString;
}

String TypeInfosCell::ToString(TypeInfoCellExport AType) {
    String& cache = Cache(AType);
    // An empty cache means "not computed yet", so a cell whose text really is empty is worked out
    // again at each call. A text once cached is returned as it is until the record is blanked,
    // even if a field has changed.
    if (!cache.empty()) return cache;
    // A cell of its main part only (most of a grid's cells, which a copy asks one after the
    // other): the same text as the join below, without its list.
    if (!(AType == iceCsv && !CustomExportCSV.empty()) && !FXXX && FLeftElementInfos.empty() &&
        FCenterElementInfos.empty() && FRightElementInfos.empty()) {
        String seul = TexteDuGenre(AType);
        const std::u16string_view p = Trim(seul);
        // Equal sizes mean that Trim removed nothing, so the string can be moved. Otherwise the
        // trimmed view is copied while the string it points into is still alive.
        String texte = p.size() == seul.size() ? std::move(seul) : String(p);
        if (AType == iceParseur)
            texte = Chaine::SupprimerAccents(plateforme::MinusculesUtilisateur(texte));
        cache = texte;
        return texte;
    }
    std::vector<String> parties;
    // The custom CSV text replaces the whole cell, elements and "xxx" mask included.
    if (AType == iceCsv && !CustomExportCSV.empty()) {
        parties.push_back(CustomExportCSV);
    } else {
        for (const TElementInfo& e : FLeftElementInfos)
            parties.push_back(e.Texte(AType));
        if (FXXX)
            parties.push_back(u"xxx");
        else
            parties.push_back(TexteDuGenre(AType));
        for (const TElementInfo& e : FCenterElementInfos)
            parties.push_back(e.Texte(AType));
        for (const TElementInfo& e : FRightElementInfos)
            parties.push_back(e.Texte(AType));
    }
    String texte = Joindre(parties);
    // Lowered and stripped of accents after the join, so the elements and the main part go through
    // the same folding.
    if (AType == iceParseur)
        texte = Chaine::SupprimerAccents(plateforme::MinusculesUtilisateur(texte));
    cache = texte;
    return texte;
}

// Lends the text without a copy when it is exactly FTexte; null tells the caller to use ToString.
// The pointer is into the cell and lasts only while FTexte is unchanged. It doesn't stand for the
// parser text, which is folded, nor for a CSV text replaced by CustomExportCSV.
const String* TypeInfosCell::TexteDirect() const {
    switch (FDrawCell) {
    case dwTexte:
    case dwMail:
    case dwLink:
        break;
    default:
        return nullptr;
    }
    if (FXXX || !FLeftElementInfos.empty() || !FCenterElementInfos.empty() ||
        !FRightElementInfos.empty())
        return nullptr;
    // ToString trims, so a text with outer spaces would differ from FTexte and can't be lent.
    return Trim(FTexte).size() == FTexte.size() ? &FTexte : nullptr;
}

// The main part of the cell's text; several parts are already joined by spaces.
String TypeInfosCell::TexteDuGenre(TypeInfoCellExport AType) {
    std::vector<String> parties;
    switch (FDrawCell) {
    case dwTexte:
    case dwMail:
    case dwLink:
        return FTexte;
    case dwNombre:
        if (RegleZero(FValue == 0, FAffZero, parties)) break;
        return TexteNombre(FValue, FDigit, FThousandSep);
    case dwCurrency: {
        TFormatSettings& reglages = ReglagesGroupes(FThousandSep);
        // The settings record is shared by the thread, so the suffix is set even when empty;
        // otherwise the previous cell's currency would appear.
        reglages.CurrencyString = FSuffix;
        return Format(u"%.*m", {FDigit, FCurrency.EnDouble()}, reglages);
    }
    case dwDate:
        // Zero or less stands for "no date" and gives an empty text.
        if (FValue <= 0) return {};
        if (FStopValue > 0) return DateFormat::PeriodeEnChaine(FValue, FStopValue, FDateFormat);
        return DateFormat::DateEnChaine(FValue, FDateFormat);
    case dwTime:
        return DateFormat::HeureEnChaine(FValue, {});
    case dwImage:
    case dwShapeTxt:
    case dwTessFont:
        // The text keeps its place beside the picture: left-aligned text comes before the
        // element's text, other alignments after it.
        if (FTxtHAlign == taLeftJustify) parties.push_back(FTexte);
        parties.push_back(FSingleElementInfo.Texte(AType));
        if (FTxtHAlign != taLeftJustify) parties.push_back(FTexte);
        break;
    case dwHtml:
        return AType == iceCsv ? FTexte : String();
    case dwDuree:
        if (RegleZero(std::fabs(FValue) <= kDureeNulle, FAffZero, parties)) break;
        if (!FIOutilDuree) return DateFormat::HeuresCumuleesEnChaine(FValue, {});
        return FAvecFormatDuree ? FIOutilDuree->DureeEnChaineAuFormat(FValue, FFormatDuree)
                                : FIOutilDuree->DureeEnChaine(FValue);
    // Only the framed ticks have a text, "[X]" for green and "[/]" for grey; other check states
    // give nothing.
    case dwCoche:
        switch (FTypeCoche) {
        case csCocheVerteAvecCadre:
        case csCocheVerteInactiveAvecCadre:
            return u"[X]";
        case csCocheGriseAvecCadre:
        case csCocheGriseInactiveAvecCadre:
            return u"[/]";
        default:
            return {};
        }
    case dwValTexte: {
        if (RegleZero(FValue == 0, FAffZero, parties)) break;
        if (!FTexte.empty()) return FTexte;
        String texte = Format(u"%.*f", {FDigit, FValue});
        if (!FSuffix.empty()) texte += u" " + FSuffix;
        return texte;
    }
    case dwTel:
        // With prefix "33" and number "612" the text is "(+ 33) 612". A prefix alone gives "+ 33",
        // a number alone is returned as stored.
        if (!FPrefix.empty() && !FTexte.empty()) return Format(u"(+ %s) %s", {FPrefix, FTexte});
        if (!FPrefix.empty()) return u"+ " + FPrefix;
        return FTexte;
    case dwDrawCtrl:
        if (AType == iceStat || AType == iceCsv) return FSingleElementInfo.Texte(AType);
        return {};
    case dwNote:
        return TUtilitaireNoteString::NoteToStr(FNote, FAvecZero, FNbDecimalesASaisir,
                                                FBaremeGeneral, FAvecFelicitations, FAuFormatIDNB,
                                                FAfficherDecimale, FAuFormatSIDI);
    case dwNoteBareme:
        return TUtilitaireNoteString::NoteToStrBareme(FNote, FBareme, FNbDecimalesASaisir,
                                                      FBaremeGeneral, FAvecFelicitations);
    case dwCoeff:
        return TUtilitaireNoteString::CoefficientToStr(FCoefficient, FAvecZero,
                                                       FNbDecimalesASaisir);
    case dwBareme:
        return TUtilitaireNoteString::BaremeToStr(FBareme, FAfficherDecimale, FNbDecimalesASaisir);
    case dwBonus:
        return TUtilitaireNoteString::BonusToStr(FNote, FNbDecimalesASaisir, FBaremeGeneral,
                                                 FAvecFelicitations);
    case dwSplittedCell:
        // Goes through each sub-cell's own ToString, so its mask, elements and cache apply. Nested
        // splits are handled by the same recursion.
        for (TypeInfosCell& c : FSplittedCells)
            parties.push_back(c.ToString(AType));
        break;
    case dwDefault:
    case dwPeriode:
    case dwCustom:
        break;
    }
    return Joindre(parties);
}

// An explicit hint wins, then the HTML, from the document if there is one and from FTexte if not.
// Other kinds fall back to the display text, so a masked number stays masked.
String TypeInfosCell::ToHint() {
    if (!FHint.empty()) return FHint;
    if (FDrawCell == dwHtml)
        return KtHTMLUtils::MarquerHtml(FHtmlDoc ? FHtmlDoc->HTMLString() : FTexte, 0);
    return ToString(iceDefault);
}

// The number behind the cell for totals. Ticks count as 1 or 0, so their sum is the number of
// ticked cells. Kinds without a case of their own give FValue, which holds dates, times and
// durations as well as numbers.
double TypeInfosCell::GetStatDouble() const {
    switch (FDrawCell) {
    case dwCurrency:
        return FCurrency.EnDouble();
    case dwCoche:
    case dwDrawCtrl:
        return EstCoche() ? 1 : 0;
    case dwNote:
    case dwBonus:
        return FNote;
    case dwNoteBareme:
        return Type_Note::MultiplierNote(FNote, FBareme);
    case dwCoeff:
        return FCoefficient;
    case dwBareme:
        return FBareme;
    default:
        return FValue;
    }
}

// Phone, mail and link cells keep the style set at creation, such as the underline of links, when
// a style is applied to a whole row or column.
void TypeInfosCell::SetFontStyle(TFontStyles AStyle) {
    if (FDrawCell == dwTel || FDrawCell == dwMail || FDrawCell == dwLink) return;
    FFontStyle = AStyle;
}

void TypeInfosCell::SetSingleElementInfo(const TElementInfo& AElement) {
    if (FDrawCell == dwImage || FDrawCell == dwTessFont || FDrawCell == dwDrawCtrl)
        FSingleElementInfo = AElement;
}

// A grey tick counts as ticked here although its text is "[/]", not "[X]". Cells that hold a drawn
// control ask the control itself, so the answer follows its current state.
bool TypeInfosCell::EstCoche() const {
    if (FDrawCell == dwDrawCtrl)
        return TypesListeKorva::ControleCoche(FSingleElementInfo.FDrawCtrl);
    if (FDrawCell != dwCoche) return false;
    switch (FTypeCoche) {
    case csCocheVerteAvecCadre:
    case csCocheGriseAvecCadre:
    case csCocheVerteInactiveAvecCadre:
    case csCocheGriseInactiveAvecCadre:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// TypeInfoCumul

TypeInfoCumul TypeInfoCumul::CreateLevel(bool AEstDeploye, int32_t ALevel, int32_t ALevelMax,
                                         TypeDessinCumul ADessinCumul) {
    TypeInfoCumul c;
    c.DessinCumul = ADessinCumul;
    c.OptionsCumul = TypeOptionsCumul{ocDeployable};
    c.FEstDeploye = AEstDeploye;
    c.FLevel = ALevel;
    c.FLevelMax = ALevelMax;
    c.CustomColIndex = -1;
    c.AvecCouleurs = true;
    // Level 0 is raised to 1 when there are levels below, with a maximum of at least 2. For (0, 1)
    // this gives 1 of 2, which EstDeployable accepts; (0, 0) stays as it is and can't be expanded.
    if (ALevel == 0 && ALevelMax > 0) {
        c.FLevel = 1;
        c.FLevelMax = std::max(ALevelMax, 2);
    }
    return c;
}

TypeInfoCumul TypeInfoCumul::CreateLigneSeule(bool AEstDeploye, TypeDessinCumul ADessinCumul) {
    // Level 1 of 2 is the smallest pair that passes the FLevel < FLevelMax test, so a single line
    // can be expanded unless it is drawn as dcTitre.
    return CreateLevel(AEstDeploye, 1, 2, ADessinCumul);
}

// The deepest level has nothing below it to open, hence the strict comparison.
bool TypeInfoCumul::EstDeployable() const {
    return OptionsCumul.Contient(ocDeployable) && DessinCumul != dcTitre && FLevel < FLevelMax;
}

namespace TypesListeKorva {

String LibelleBoutonNiveau(int32_t ANiveau) {
    // The first character lies in Unicode's private use area, so it shows as intended only in a
    // font that defines it.
    return u"\uE95D" + IntToStr(ANiveau);
}

// The first matching control type decides. A null or unknown control matches no cast and gives an
// empty text.
String TexteControle(TDrawControl* AControle) {
    if (auto* groupe = dynamic_cast<TDrawGroupButtons*>(AControle)) {
        std::vector<String> parties;
        // Only checked buttons are listed: with A and C checked out of three, the text is "[A]
        // [C]".
        for (const TDrawGroupButtons::TGroupButton& b : groupe->Boutons)
            if (b.FChecked) parties.push_back(Format(u"[%s]", {b.FCaption}));
        return Joindre(parties);
    }
    if (auto* caseACocher = dynamic_cast<TDrawCheckbox*>(AControle))
        return caseACocher->Checked ? u"\u25A1" : u"\u25A0";
    if (auto* radio = dynamic_cast<TDrawRadioButton*>(AControle))
        return radio->Checked ? u"\u25CF" : u"\u25CB";
    if (auto* combo = dynamic_cast<TDrawCombobox*>(AControle)) return combo->TexteElement();
    if (auto* interrupteur = dynamic_cast<TDrawToggleSwitch*>(AControle))
        return interrupteur->Actif ? interrupteur->LibelleDroit : interrupteur->LibelleGauche;
    return {};
}

// Null is accepted, since dynamic_cast of a null pointer gives null, and counts as not ticked,
// like a control with no checked state.
bool ControleCoche(const TDrawControl* AControle) {
    if (const auto* coche = dynamic_cast<const TDrawCBRB*>(AControle)) return coche->Checked;
    if (const auto* interrupteur = dynamic_cast<const TDrawToggleSwitch*>(AControle))
        return interrupteur->Actif;
    return false;
}

} // namespace TypesListeKorva

// ---------------------------------------------------------------------------------------------
// Grid geometry

void TListOrmelDrawInfo::ReinitialiserColonnes() {
    // -1 marks an entry with no column, as 0 could be a real index. The references matter: by
    // value the loop would only change copies.
    for (auto& partie : FTabIndexCol)
        for (int32_t& indice : partie)
            indice = -1;
}

// Rows are cleared apart from columns, so one table can be rebuilt while the other keeps its
// indices.
void TListOrmelDrawInfo::ReinitialiserRows() {
    for (auto& partie : FTabIndexRow)
        for (int32_t& indice : partie)
            indice = -1;
}

void TypeDelimiteurCadranMatrix::Reinitialiser() {
    // Limits use the same -1 mark for "not set", so a limit must be filled in again before it is
    // used as a position.
    for (auto& cadran : FTabLimitesCadransMatrix)
        for (int32_t& limite : cadran)
            limite = -1;
}
