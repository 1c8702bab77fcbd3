/*
 * Implements an edit field that holds an integer, a decimal number, a duration or a time of day.
 * FValeur is the central state: NaN stands for an emptied field, and hours and minutes are stored
 * as hours.minutes, so 8.30 is 8 h 30 and not eight and three tenths. Values from the program, the
 * stepping keys, the wheel and the exit go through AfficherValeur, which bounds the number, stores
 * it and writes its text. Typing goes the other way: KeyPress filters the key, then Change
 * normalises the text and reads FValeur from it. A typed value out of range is only reported while
 * typing and is brought back by Quitter.
 */
#include "CommunProduits/Affichage/controls/KtNumericEdit.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>
#include <utility>

KT_DEFINIR_CLASSE(TKtNumericEdit, TKtCustomEdit)

KT_CHAINE_RESSOURCE(RS_KtNumChiffresSigne, u"Seuls les chiffres et le signe - sont autorisés");
KT_CHAINE_RESSOURCE(RS_KtNumChiffres, u"Seuls les chiffres sont autorisés");
KT_CHAINE_RESSOURCE(RS_KtNumCaracteres,
                    u"Seuls les chiffres et les caractères \"%s\" sont autorisés");
KT_CHAINE_RESSOURCE(RS_KtNumDepasserHeure, u"Les valeurs saisies ne doivent pas dépasser %d%s%d");
KT_CHAINE_RESSOURCE(RS_KtNumEntre, u"Les valeurs saisies doivent être comprises entre %s et %s");
KT_CHAINE_RESSOURCE(RS_KtNumMinutes, u"Le nombre de minutes est limité à 59");
KT_CHAINE_RESSOURCE(RS_KtNumFraction, u"La partie fractionnaire est limitée à %d chiffres");

namespace {

// The widest magnitude an edit holds without limits.
constexpr double BorneSansLimites = 9999999999.0;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool EstChiffre(Char AKey) {
    return AKey >= u'0' && AKey <= u'9';
}

Char Majuscule(Char AKey) {
    return static_cast<Char>(std::towupper(static_cast<wint_t>(AKey)));
}

// The fraction keeps the sign of the value: -1.25 gives -0.25.
double Frac(double AValue) {
    return AValue - std::trunc(AValue);
}

// Rounded to ADecimales decimals: the comparisons near .59 and .99 must not see the
// binary remainders of the hundredths.
double Arrondir(double AValue, int32_t ADecimales) {
    const double facteur = std::pow(10.0, ADecimales);
    return std::round(AValue * facteur) / facteur;
}

// Counts the digits of the integer part, without sign or decimals: -150.5 gives 3. Zero gives 1,
// which is why CalculerChiffresEntiers tests for it before calling.
int32_t NombreChiffres(double AValue) {
    return static_cast<int32_t>(
        IntToStr(static_cast<int64_t>(std::trunc(std::fabs(AValue)))).size());
}

int32_t Longueur(const String& ATexte) {
    return static_cast<int32_t>(ATexte.size());
}

} // namespace

// The unit's picture is the icon image: empty, it shows no icon zone until a unit is drawn.
TKtNumericEdit::TKtNumericEdit(TComponent* AOwner) : TKtCustomEdit(AOwner) {
    SetIconeImage(std::make_unique<TKtPngImage>());
    AfficherValeur(0, true);
}

TKtNumericEdit::~TKtNumericEdit() = default;

// --- value ---------------------------------------------------------------------------------

double TKtNumericEdit::Value() const {
    // An emptied field still gives a number: zero for a time or duration, otherwise the minimum.
    if (std::isnan(FValeur)) return EstHoraire() ? 0 : FMinValue;
    return AvecLimites() ? Borner(FValeur) : FValeur;
}

// A maximum of 0 with another minimum bounds from below only: the display and the reading
// of the value then agree.
double TKtNumericEdit::Borner(double AValue) const {
    if (!AvecLimites()) return std::clamp(AValue, -BorneSansLimites, BorneSansLimites);
    if (FMaxValue == 0) return std::max(AValue, FMinValue);
    // Taking the lower of the two bounds keeps them in the order that clamp requires. With a
    // minimum of 10 and a maximum of 5, both bounds become 5 and so does the result.
    return std::clamp(AValue, std::min(FMinValue, FMaxValue), FMaxValue);
}

void TKtNumericEdit::SetValue(double AValue) {
    AfficherValeur(AValue, true);
}

// The program's text of a time or a duration is taken as the exit takes a typed one: minutes
// beyond 59 and hours beyond the maximum brought back. The edit's own writes go to the base.
void TKtNumericEdit::SetText(const String& AValue) {
    TKtCustomEdit::SetText(AValue);
    // FValeur is here what Change read from the text just written. The text 12:75 is read as
    // 12.75, then stored and shown again as 12:59.
    if (EstHoraire() && !std::isnan(FValeur)) AfficherValeur(FValeur, true);
}

void TKtNumericEdit::SetValueSansEvenement(double AValue) {
    // The handler is taken away during the write and put back on both the normal and the exception
    // path. One assigned to OnChange in the meantime is overwritten by the restored one.
    TNotifyEvent evenement = std::exchange(OnChange, nullptr);
    try {
        SetValue(AValue);
    } catch (...) {
        OnChange = std::move(evenement);
        throw;
    }
    OnChange = std::move(evenement);
}

int32_t TKtNumericEdit::Hours() const {
    return EstHoraire() ? static_cast<int32_t>(std::trunc(Value())) : 0;
}

void TKtNumericEdit::SetHours(int32_t AValue) {
    // Only the hours change: 8.30 with 10 hours becomes 10.30.
    if (EstHoraire()) SetValue(AValue + Frac(Value()));
}

TKtNumericEdit::TMinute TKtNumericEdit::Minutes() const {
    // Rounded and not truncated, because a fraction such as 0.29 times 100 can fall just under 29
    // in binary.
    return EstHoraire() ? static_cast<TMinute>(std::lround(Frac(Value()) * 100)) : 0;
}

void TKtNumericEdit::SetMinutes(int32_t AValue) {
    if (!EstHoraire()) return;
    // Two decimals are set first, since a duration with fewer could not show the minutes. Minutes
    // are then limited to 0 to 59: 75 asked on 8.00 gives 8.59.
    SetDecimal(2);
    SetValue(std::trunc(Value()) + std::clamp(AValue, 0, 59) / 100.0);
}

// Brings a number into the range of its type, then either stores and shows it (AApply) or only
// reports that it had to change. NaN empties the field in both cases.
void TKtNumericEdit::AfficherValeur(double AValue, bool AApply) {
    if (std::isnan(AValue)) {
        TKtCustomEdit::SetText(TexteVide());
        FValeur = NaN;
        ShowInfoTip(String());
        return;
    }
    // An infinity is no time of day nor duration: the value stays. A number takes the
    // widest the edit holds.
    if (std::isinf(AValue)) {
        if (EstHoraire()) {
            // The stored value is written again, which replaces whatever text the field was
            // showing.
            if (AApply && !std::isnan(FValeur)) AfficherValeur(FValeur, true);
            return;
        }
        AValue = AValue > 0 ? BorneSansLimites : -BorneSansLimites;
    }
    double v = AValue;
    if (EstHoraire()) {
        // A time's text always shows two digits of minutes.
        const int32_t chiffresMinutes = FValueType == vtTime ? 2 : std::min<int32_t>(FDecimal, 2);
        // The fraction is turned into whole minutes and rounded to six decimals, so that 0.59 is
        // not seen as slightly more than 59.
        const double minutes = Arrondir(std::fabs(Frac(v)) * std::pow(10.0, chiffresMinutes), 6);
        if (minutes > 59) {
            // The sign is carried to the minutes so that negative durations are cut the same way:
            // 7.75 becomes 7.59 and -7.75 becomes -7.59.
            v = std::trunc(v) + std::copysign(0.59, v);
            DoInputErrors({ieBadRange});
        }
        // Only the hours are brought back, the minutes stay: with the maximum of 23.59, a time of
        // 25.10 becomes 23.10. A maximum of 0 means no upper limit here.
        if (FMaxValue != 0 && std::trunc(v) >= FMaxValue) v = std::trunc(FMaxValue) + Frac(v);
        // Typing gives no time below the minimum (no sign without limits below 0).
        if (AvecLimites() && v < FMinValue) v = FMinValue;
        v = std::clamp(v, -BorneSansLimites, BorneSansLimites);
    } else {
        v = Borner(v);
    }
    if (AApply) {
        // Stored before the text is written, so that code reacting to the text change already
        // finds the new value.
        FValeur = v;
        TKtCustomEdit::SetText(FormaterValeur(v));
    } else if (v != AValue && (FValueType != vtTime || v > 24)) {
        DoInputErrors({ieBadRange});
    }
}

// --- format --------------------------------------------------------------------------------

void TKtNumericEdit::SetValueType(TypeValueType AValue) {
    FValueType = AValue;
    if (AValue == vtFloat) FCustomSeparator = 0;
    // Choosing a time or a duration replaces the separator, the number of decimals, the display of
    // zeros and the maximum. Settings of these made earlier are lost, so the type has to be set
    // before them.
    if (EstHoraire()) {
        FCustomSeparator = FormatSettings.TimeSeparator;
        FShowDigits = true;
        FDecimal = 2;
        FMaxValue = AValue == vtTime ? 23.59 : 0;
    }
    ApresChangementFormat();
}

void TKtNumericEdit::SetDecimal(TypePrecision AValue) {
    FDecimal = std::min<TypePrecision>(AValue, 15);
    ApresChangementFormat();
}

void TKtNumericEdit::SetMinValue(double AValue) {
    FMinValue = std::max(AValue, -BorneSansLimites);
    ApresChangementFormat();
}

void TKtNumericEdit::SetMaxValue(double AValue) {
    FMaxValue = std::min(AValue, BorneSansLimites);
    ApresChangementFormat();
}

// The digits are counted before the value is shown again, so that its text is normalised
// with the new bounds.
void TKtNumericEdit::ApresChangementFormat() {
    CalculerChiffresEntiers();
    // An emptied field stays empty, but takes the empty text of the new format, such as 00:00 for
    // a time.
    AfficherValeur(FValeur, true);
    AjusterLargeur();
}

void TKtNumericEdit::SetShowDigits(bool AValue) {
    if (AValue == FShowDigits) return;
    FShowDigits = AValue;
    if (!std::isnan(FValeur)) TKtCustomEdit::SetText(FormaterValeur(FValeur));
}

void TKtNumericEdit::SetCustomSeparator(Char AValue) {
    // These characters are refused silently and the former separator stays. A digit could not be
    // told from the number around it.
    if (EstChiffre(AValue) || AValue == u',' || AValue == u'.' || AValue == u';' ||
        AValue == FormatSettings.DecimalSeparator)
        return;
    FCustomSeparator = AValue;
    if (!std::isnan(FValeur)) TKtCustomEdit::SetText(FormaterValeur(FValeur));
}

void TKtNumericEdit::CalculerChiffresEntiers() {
    // Ten digits match BorneSansLimites, which is ten nines.
    if (!AvecLimites())
        FChiffresEntiers = 10;
    else if (FValueType == vtTime)
        FChiffresEntiers = 2;
    else
        FChiffresEntiers = std::max(std::trunc(FMinValue) != 0 ? NombreChiffres(FMinValue) : 0,
                                    std::trunc(FMaxValue) != 0 ? NombreChiffres(FMaxValue) : 0);
}

Char TKtNumericEdit::SeparateurAffichage() const {
    // A custom separator wins over the type's own. Zero means that there is none, as for an
    // integer, and callers test for it before searching the text.
    if (FCustomSeparator != 0) return FCustomSeparator;
    switch (FValueType) {
    case vtFloat:
        return FormatSettings.DecimalSeparator;
    case vtHours:
    case vtTime:
        return FormatSettings.TimeSeparator;
    default:
        return 0;
    }
}

// Comma, point and semicolon count as the separator whatever the field shows, so the key of any
// numeric pad works. Case is ignored, so a letter used as separator is recognised in both forms.
bool TKtNumericEdit::EstToucheSeparateur(Char AKey) const {
    const Char touche = Majuscule(AKey);
    const Char separateur = SeparateurAffichage();
    if (touche == u',' || touche == u'.' || touche == u';' ||
        touche == Majuscule(FormatSettings.DecimalSeparator))
        return true;
    if (separateur != 0 && touche == Majuscule(separateur)) return true;
    return EstHoraire() && touche == Majuscule(FormatSettings.TimeSeparator);
}

String TKtNumericEdit::FormaterValeur(double AValue) const {
    const Char separateur = SeparateurAffichage();
    if (FValueType == vtTime) {
        const auto heures = static_cast<int32_t>(std::trunc(AValue));
        // The hundredths are the minutes: 8.05 gives hours 8 and minutes 5, shown as 08:05.
        const auto minutes = static_cast<int32_t>(std::lround(Frac(AValue) * 100));
        return Format(u"%.2d%s%.2d", {heures, String(1, separateur), minutes});
    }
    if (FValueType == vtInteger || (!FShowDigits && Frac(AValue) == 0))
        return IntToStr(static_cast<int64_t>(std::trunc(AValue)));
    // The inner Format builds the pattern, %.2f for two decimals, and the outer one applies it.
    // The decimal separator is then replaced by the displayed one, so a duration of 12.5 becomes
    // 12:50.
    String texte = Format(Format(u"%%.%df", {int32_t(FDecimal)}), {AValue});
    std::replace(texte.begin(), texte.end(), FormatSettings.DecimalSeparator, separateur);
    // Only zeros go, never the separator.
    if (!FShowDigits)
        while (!texte.empty() && texte.back() == u'0')
            texte.pop_back();
    return texte;
}

String TKtNumericEdit::TexteVide() const {
    // The text that stands for no value: zeros around the separator for a time or duration, and
    // nothing for a number.
    const String separateur(1, SeparateurAffichage());
    if (FValueType == vtTime) return u"00" + separateur + u"00";
    if (FValueType == vtHours) return u"0" + separateur + (FShowDigits ? u"00" : u"0");
    return String();
}

bool TKtNumericEdit::LireTexte(const String& ATexte, double& AValue) const {
    String texte = ATexte;
    // The first displayed separator is turned back into the decimal one before the conversion, so
    // 12:30 is read as 12.30. The comparison ignores case, as for the keys.
    const Char separateur = Majuscule(SeparateurAffichage());
    if (separateur != 0) {
        const auto p = std::find_if(texte.begin(), texte.end(),
                                    [separateur](Char c) { return Majuscule(c) == separateur; });
        if (p != texte.end()) *p = FormatSettings.DecimalSeparator;
    }
    return TryStrToFloat(texte, AValue, FormatSettings);
}

// --- messages ------------------------------------------------------------------------------

void TKtNumericEdit::DoInputErrors(TInputErrors AErrors) {
    const String ligne = u"\r\n";
    String texte;
    if (AErrors.Contient(ieBadChar)) {
        if (FValueType == vtInteger) {
            texte += String(NegatifsPermis() ? RS_KtNumChiffresSigne : RS_KtNumChiffres) + ligne;
        } else {
            String liste = NegatifsPermis() ? u", ; . -" : u", ; . ";
            // The separators in use are added to the list of permitted characters, each one only
            // if the list does not hold it yet.
            if (EstHoraire())
                for (Char c : {SeparateurAffichage(), FormatSettings.TimeSeparator, Char(u':')})
                    if (liste.find(c) == String::npos) liste += String(u" ") + c;
            texte += Format(RS_KtNumCaracteres, {liste}) + ligne;
        }
    }
    if (AErrors.Contient(ieBadRange)) {
        if (FValueType == vtTime)
            texte +=
                Format(RS_KtNumDepasserHeure, {23, String(1, SeparateurAffichage()), 59}) + ligne;
        else if (AvecLimites())
            texte += Format(RS_KtNumEntre, {FormaterValeur(FMinValue), FormaterValeur(FMaxValue)}) +
                     ligne;
    }
    if (AErrors.Contient(ieDoublePrecision)) {
        if (EstHoraire())
            texte += String(RS_KtNumMinutes) + ligne;
        else
            texte += Format(RS_KtNumFraction, {int32_t(FDecimal)}) + ligne;
    }
    // An empty set raises no event, but the tip is still updated with an empty text. That is how
    // Change clears a former message once the text is correct.
    if (!AErrors.EstVide() && OnInputErrors) OnInputErrors(this, AErrors, texte);
    ShowInfoTip(String(Trim(texte)));
}

// --- keys ----------------------------------------------------------------------------------

void TKtNumericEdit::KeyPress(Char& AKey) {
    TKtCustomEdit::KeyPress(AKey);
    if (AKey == 0 || AKey == VK_ESCAPE || AKey == VK_RETURN || AKey == VK_TAB || EstChiffre(AKey))
        return;
    const String texte = Text();
    const Char separateur = SeparateurAffichage();
    const size_t dernierSeparateur = separateur != 0 ? texte.rfind(separateur) : String::npos;
    // Simulates the deletion on a copy. If what remains ends with a separator, that goes too: 12,5
    // becomes 12. Left to itself the field would keep 12, with its separator, and
    // NormaliserDecimal would add a zero after it at once, so the decimals could not be erased.
    if (AKey == VK_BACK) {
        String copie = texte;
        const int32_t position = std::max(SelStart(), 1);
        if (position <= Longueur(copie)) copie.erase(size_t(position - 1), 1);
        if (copie.empty() || !EstToucheSeparateur(copie.back())) return;
        copie.pop_back();
        TKtCustomEdit::SetText(copie);
        SetSelStart(Longueur(copie));
        AKey = 0;
        return;
    }
    // From here the key is consumed by default; only the separator branch puts a character back.
    const Char touche = std::exchange(AKey, Char(0));
    // The minus key toggles the sign wherever the caret is: it is added in front when absent and
    // removed when it is already there.
    if (touche == u'-') {
        if (!NegatifsPermis()) {
            DoInputErrors({ieBadRange});
            return;
        }
        // A read-only field keeps its text whatever the key.
        if (ReadOnly()) return;
        const int32_t caret = SelStart();
        if (texte.find(u'-') == String::npos)
            TKtCustomEdit::SetText(u"-" + texte);
        else if (texte.front() == u'-')
            TKtCustomEdit::SetText(texte.substr(1));
        SetSelStart(caret + 1);
        return;
    }
    // An integer refuses the key. When a separator is present the caret just moves behind it,
    // which leaves one in the text. Otherwise the key is replaced by the displayed separator, so a
    // point typed in a duration comes out as a colon.
    if (EstToucheSeparateur(touche)) {
        if (FValueType == vtInteger)
            DoInputErrors({ieBadChar});
        else if (dernierSeparateur != String::npos)
            SetSelStart(static_cast<int32_t>(dernierSeparateur) + 1);
        else
            AKey = separateur;
        return;
    }
    DoInputErrors({ieBadChar});
}

void TKtNumericEdit::KeyDown(uint16_t& AKey, TShiftState AShift) {
    TKtCustomEdit::KeyDown(AKey, AShift);
    if (!EstHoraire() || !AShift.EstVide() || (AKey != VK_END && AKey != VK_HOME)) return;
    // In a time or duration, End selects the last character and Home the first, so that the next
    // digit typed replaces it.
    SetSelStart(AKey == VK_END ? std::max(Longueur(Text()) - 1, 0) : 0);
    SetSelLength(1);
    AKey = 0;
}

void TKtNumericEdit::WndProc(TMessage& AMessage) {
    const auto touche = static_cast<uint16_t>(AMessage.WParam);
    const bool fleche = touche == VK_LEFT || touche == VK_RIGHT;
    const bool sansMaj = (GetKeyState(VK_SHIFT) & 0x8000) == 0;
    switch (AMessage.Msg) {
    case WM_KEYDOWN:
        // Step keys are handled before the base sees them, otherwise the field would also move its
        // caret.
        if (SupportUpDownKeys && ToucheDePas(touche)) {
            AMessage.WParam = 0;
            AMessage.Result = 1;
            return;
        }
        break;
    case CN_KEYDOWN:
        // The one-character selection left by a former arrow key is dropped first, so that the
        // move starts from the caret.
        if (fleche && sansMaj && !ReadOnly() && SelLength() == 1) SetSelLength(0);
        break;
    case WM_MOUSEWHEEL:
        if (Molette(AMessage)) return;
        break;
    case CM_EXIT:
        // Before the base handles the exit, so that exit handlers read the corrected value and
        // text.
        Quitter();
        break;
    default:
        break;
    }
    TKtCustomEdit::WndProc(AMessage);
    switch (AMessage.Msg) {
    case WM_KEYDOWN:
        // The caret moves here rather than in the field, so that one character stays
        // selected after it: typing replaces the character under the caret.
        if (fleche && sansMaj && !ReadOnly() && AMessage.WParam == touche && AMessage.Result == 0) {
            const int32_t caret = SelStart();
            SetSelStart(touche == VK_LEFT ? std::max(caret - 1, 0)
                                          : std::min(caret + 1, Longueur(Text())));
            SetSelLength(1);
            AMessage.Result = 1;
        }
        break;
    case CM_FONTCHANGED:
        CalculerChiffresEntiers();
        AjusterLargeur();
        break;
    default:
        break;
    }
}

// Up, Down, Page Up and Page Down: never the field's; they step a readable value.
bool TKtNumericEdit::ToucheDePas(uint16_t AKey) {
    if (AKey != VK_PRIOR && AKey != VK_NEXT && AKey != VK_UP && AKey != VK_DOWN) return false;
    double valeur = 0;
    // A read-only field or an unreadable text does not step, yet the key still counts as handled.
    if (ReadOnly() || !LireTexte(Text(), valeur)) return true;
    const double pas = TaillePas();
    if (AKey == VK_PRIOR)
        Monter(10 * pas);
    else if (AKey == VK_NEXT)
        Descendre(10 * pas);
    else if (AKey == VK_UP)
        Monter(pas);
    else
        Descendre(pas);
    return true;
}

bool TKtNumericEdit::Molette(TMessage& AMessage) {
    double valeur = 0;
    // Returning false leaves the message to the base, so a wheel turn that cannot step the value
    // is treated as in an ordinary edit.
    if (!Enabled() || !SupportUpDownWheel || !LireTexte(Text(), valeur)) return false;
    // Any drop-down of the forms around closes first.
    for (TWinControl* p = Parent(); p != nullptr; p = p->Parent())
        if (dynamic_cast<TCustomForm*>(p) != nullptr) p->Perform(CM_CANCELMODE, 0, 0);
    // The high word is the signed wheel movement. Only its sign is used: one message makes one
    // step, whatever the distance.
    const auto delta = static_cast<int16_t>((AMessage.WParam >> 16) & 0xFFFF);
    if (delta > 0)
        Monter(TaillePas());
    else
        Descendre(TaillePas());
    AMessage.Result = 1;
    return true;
}

// --- stepping ------------------------------------------------------------------------------

double TKtNumericEdit::TaillePas() {
    const Char separateur = SeparateurAffichage();
    const size_t p = separateur != 0 ? Text().find(separateur) : String::npos;
    // With the caret behind the separator, the step applies to the last decimal: two decimals and
    // an increment of 1 give 0.01, which is one minute in a duration. In front of the separator it
    // is a whole unit.
    if (p != String::npos && SelStart() > static_cast<int32_t>(p))
        return Arrondir(std::pow(10.0, -FDecimal), FDecimal) * Increment;
    return Increment;
}

void TKtNumericEdit::Monter(double APas) {
    const double v = FValeur;
    // Minutes carry at 60 and not at 100: 8.59 plus 0.01 would be 8.60, so the value goes to 9.00.
    // For a decimal number the carry comes after .99, so 1.99 goes to 2. Steps of 1 or more need
    // no carry.
    if (APas < 1 && EstHoraire() && Arrondir(Frac(v) + APas, FDecimal) > 0.59)
        ModifierValeur(std::trunc(v) + 1);
    else if (APas < 1 && FValueType == vtFloat && Arrondir(Frac(v) + APas, FDecimal) > 0.99)
        ModifierValeur(std::trunc(v) + 1);
    else
        ModifierValeur(v + APas);
}

void TKtNumericEdit::Descendre(double APas) {
    const double v = FValeur;
    // The borrow mirrors the carry in Monter: 9.00 minus 0.01 would give a negative fraction, so
    // the value becomes 9 - 1 + 0.59 = 8.59.
    if (APas < 1 && EstHoraire() && Arrondir(Frac(v) - APas, FDecimal) < 0)
        ModifierValeur(std::trunc(v) - 1 + 0.59);
    else
        ModifierValeur(v - APas);
}

void TKtNumericEdit::ModifierValeur(double AValue) {
    const double v = Borner(AValue);
    const double avant = Value();
    // The events come before the value is stored, so a handler that reads Value still gets the
    // former one. At a limit the bounded value equals the present one and no event is raised.
    if (v > avant && OnValueUp) OnValueUp(this);
    if (v < avant && OnValueDown) OnValueDown(this);
    // The caret is restored because TaillePas reads its position: repeated steps then stay on the
    // same side of the separator.
    const int32_t caret = SelStart();
    AfficherValeur(v, true);
    SetSelStart(caret);
}

// --- leaving -------------------------------------------------------------------------------

void TKtNumericEdit::Quitter() {
    // An emptied field stays without a value, and only a time or duration gets its zeros back.
    // Otherwise the text is read again and brought within the limits, and a text that cannot be
    // read becomes the minimum.
    if (std::isnan(FValeur)) {
        if (EstHoraire()) TKtCustomEdit::SetText(TexteVide());
    } else {
        double valeur = 0;
        AfficherValeur(LireTexte(Text(), valeur) ? valeur : FMinValue, true);
    }
    // Also removes the message that the correction just above may have shown.
    ShowInfoTip(String());
}

// --- normalisation -------------------------------------------------------------------------

void TKtNumericEdit::Change() {
    // Ignores the change caused by this method's own rewriting of the text further down.
    if (FMiseAJour) return;
    const bool fenetre = WidgetAllocated();
    int32_t caret = fenetre ? SelStart() : 0;
    int32_t selection = 0;
    String texte = Text();
    if (texte.empty()) {
        texte = TexteVide();
        FValeur = NaN;
        ShowInfoTip(String());
    } else {
        TInputErrors erreurs;
        texte = Normaliser(texte, caret, selection, erreurs);
        double valeur = 0;
        // The value is reported but not corrected, since the entry may be unfinished: with a
        // minimum of 10, typing 15 passes through 1. Value applies the limits in the meantime. The
        // test is skipped when Normaliser has already reported a range error.
        if (!erreurs.Contient(ieBadRange) && AvecLimites() && LireTexte(texte, valeur) &&
            Borner(valeur) != valeur)
            erreurs.Inclure(ieBadRange);
        DoInputErrors(erreurs);
        if (LireTexte(texte, valeur)) {
            FValeur = valeur;
        } else {
            texte = TexteVide();
            FValeur = NaN;
            ShowInfoTip(String());
        }
    }
    // The text is written only when normalisation changed it, so an ordinary keystroke leaves the
    // caret and selection alone.
    if (texte != Text()) {
        FMiseAJour = true;
        try {
            TKtCustomEdit::SetText(texte);
        } catch (...) {
            FMiseAJour = false;
            throw;
        }
        FMiseAJour = false;
        if (fenetre) {
            SetSelStart(std::clamp(caret, 0, Longueur(texte)));
            SetSelLength(selection);
        }
    }
    // Called last, so that whoever is notified finds the text and FValeur in agreement.
    TKtCustomEdit::Change();
}

String TKtNumericEdit::Normaliser(const String& ATexte, int32_t& ACaret, int32_t& ASelection,
                                  TInputErrors& AErreurs) const {
    String texte = ATexte;
    if (FValueType != vtTime) {
        // Leading zeros go, except in a time, whose hours keep two digits: 007 becomes 7 with the
        // caret moved back by two, and 000 becomes a single 0. In 0,5 the zero goes too, but
        // NormaliserDecimal puts it back and moves the caret forward again.
        const size_t zeros = std::min(texte.find_first_not_of(u'0'), texte.size());
        if (zeros > 0) {
            texte.erase(0, zeros);
            if (texte.empty()) {
                texte = u"0";
                ACaret = 1;
            } else {
                ACaret = std::max(ACaret - static_cast<int32_t>(zeros), 0);
            }
        }
    }
    // A minus stays only in front, when negatives are permitted and something follows it. Going
    // from the end means that an erasure does not shift the positions still to visit.
    for (int32_t i = Longueur(texte) - 1; i >= 0; --i) {
        if (texte[size_t(i)] != u'-') continue;
        if (i == 0 && NegatifsPermis() && texte.size() > 1) continue;
        texte.erase(size_t(i), 1);
        if (i < ACaret) --ACaret;
        AErreurs.Inclure(ieBadRange);
    }
    if (FValueType != vtInteger) {
        NormaliserDecimal(texte, ACaret, ASelection, AErreurs);
        return texte;
    }
    const size_t avant = texte.size();
    std::erase_if(texte, [](Char c) { return !EstChiffre(c) && c != u'-'; });
    if (texte.size() != avant) AErreurs.Inclure(ieBadChar);
    const int32_t d = FChiffresEntiers;
    if (d > 0) {
        // The sign does not count as a digit: with a limit of 3, -1234 is cut to -123.
        const int32_t permis = !texte.empty() && texte.front() == u'-' ? d + 1 : d;
        if (Longueur(texte) > permis) {
            texte.resize(size_t(permis));
            AErreurs.Inclure(ieBadRange);
        }
    }
    return texte;
}

void TKtNumericEdit::NormaliserDecimal(String& ATexte, int32_t& ACaret, int32_t& ASelection,
                                       TInputErrors& AErreurs) const {
    String& texte = ATexte;
    const Char separateur = SeparateurAffichage();
    // From the end: the last separator key stands for the value's separator, any earlier
    // one goes silently, anything else that is no digit or sign goes with a message.
    bool separateurVu = false;
    for (int32_t i = Longueur(texte) - 1; i >= 0; --i) {
        const Char c = texte[size_t(i)];
        if (EstToucheSeparateur(c)) {
            // For example 1.2,5 becomes 12,5: the comma is met first and kept, then the point is
            // removed.
            if (!separateurVu) {
                texte[size_t(i)] = separateur;
                separateurVu = true;
                continue;
            }
        } else if (EstChiffre(c) || c == u'-') {
            continue;
        } else {
            AErreurs.Inclure(ieBadChar);
        }
        texte.erase(size_t(i), 1);
        if (i < ACaret) --ACaret;
    }
    size_t p = texte.find(separateur);
    if (p != String::npos) {
        if (p == 0) {
            // The zero put back in front moves what follows, the caret with it.
            texte.insert(0, u"0");
            p = 1;
            ACaret = std::max(ACaret + 1, 2);
        }
        // A separator with nothing behind it gets a zero, which is selected so that the next digit
        // replaces it: 12, becomes 12,0 with the caret at 3.
        if (p + 1 == texte.size()) {
            texte += u"0";
            ACaret = Longueur(texte) - 1;
            ASelection = 1;
        }
        const int32_t decimales = Longueur(texte) - static_cast<int32_t>(p) - 1;
        // Minutes are cut to two digits. Sixty or more is reported but left in the text until the
        // exit or a write by the program brings it back to 59.
        if (EstHoraire() && decimales >= 2) {
            if (decimales > 2) texte.resize(p + 3);
            double minutes = 0;
            if (!TryStrToFloat(texte.substr(p + 1), minutes, FormatSettings) || minutes >= 60)
                AErreurs.Inclure(ieDoublePrecision);
        } else if (decimales > FDecimal) {
            texte.resize(p + 1 + FDecimal);
            ACaret = Longueur(texte);
            AErreurs.Inclure(ieDoublePrecision);
        }
    }
    const int32_t d = FChiffresEntiers;
    if (d <= 0) return;
    const bool signe = !texte.empty() && texte.front() == u'-';
    if (p != String::npos) {
        // The position of the separator is also the number of characters in front of it, sign
        // included, hence d + 1 in the signed case.
        const int32_t entiers = static_cast<int32_t>(p);
        if (signe && entiers > d + 1) {
            texte.erase(size_t(d + 1), size_t(entiers - d - 1));
            ACaret = std::min(ACaret, d + 1);
            AErreurs.Inclure(ieBadRange);
        } else if (!signe && entiers > d) {
            // With a limit of 3, typing 4 after 123 in 123,56 gives 1234,56 with the caret at 4.
            // The extra digit is taken out and replaces the first decimal, which gives 123,46 with
            // the caret at 5.
            if (ACaret == d + 1) {
                // The digit typed past the limit goes on as the first decimal.
                const Char chiffre = texte[size_t(d)];
                texte.erase(size_t(d), size_t(entiers - d));
                const size_t q = size_t(d) + 1;
                if (q < texte.size())
                    texte[q] = chiffre;
                else
                    texte += chiffre;
                ACaret = static_cast<int32_t>(q) + 1;
            } else {
                // Typed or pasted elsewhere, the surplus digits are dropped. Only a decimal number
                // reports it.
                texte.erase(size_t(d), size_t(entiers - d));
                if (FValueType == vtFloat) {
                    ACaret = std::min(ACaret, d);
                    AErreurs.Inclure(ieBadRange);
                }
            }
        }
        return;
    }
    if (signe && Longueur(texte) > d + 1) {
        texte.resize(size_t(d + 1));
        AErreurs.Inclure(ieBadRange);
    } else if (!signe && Longueur(texte) > d) {
        // Without a separator, the digit past the limit opens the decimals: with a limit of 3,
        // 1234 becomes 123,4, and a time typed as 123 becomes 12:3. Further digits are dropped.
        texte = texte.substr(0, size_t(d)) + separateur + texte[size_t(d)];
        ACaret = Longueur(texte);
    }
}

// --- unit and width ------------------------------------------------------------------------

void TKtNumericEdit::SetUnitText(const String& AValue) {
    FUnitText = AValue;
    DessinerUnite();
    SetAlignment(taRightJustify);
    AjusterLargeur();
}

// A new picture handed to the edit, which recomputes its frame for it.
void TKtNumericEdit::DessinerUnite() {
    auto image = std::make_unique<TKtPngImage>();
    if (!FUnitText.empty()) {
        // Measured on the picture's own canvas, which needs a size first.
        image->SetSize(1, 1);
        TCanvas* c = image->Canvas();
        c->Font()->Assign(Font());
        c->Font()->SetName(u"Arial");
        c->Font()->SetStyle({fsBold, fsItalic});
        const TSize taille{c->TextWidth(FUnitText), c->TextHeight(FUnitText)};
        image->SetSize(taille.cx, taille.cy);
        c = image->Canvas();
        c->Brush()->SetStyle(bsSolid);
        // The picture has its own background, taken from the enabled and read-only state at the
        // moment it is drawn.
        c->Brush()->SetColor(KtJeuxCouleurs::CouleurFondSaisie(!Enabled() || ReadOnly()));
        TRect r{0, 0, taille.cx, taille.cy};
        c->FillRect(r);
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(KtJeuxCouleurs::CouleurTexte(false));
        DrawText(*c, FUnitText, r, DT_SINGLELINE);
    }
    SetIconeImage(std::move(image));
}

void TKtNumericEdit::SetAutoSize(bool AValue) {
    TKtCustomEdit::SetAutoSize(AValue);
    AjusterLargeur();
}

void TKtNumericEdit::AjusterLargeur() {
    if (!AutoSize()) return;
    // The width is measured on a sample of the longest content: 3 integer digits and 2 decimals
    // give 999,99. FChiffresEntiers can be 0, and an integer field would then have an empty
    // sample, which is why 999 replaces it below.
    const String neufs(size_t(std::max(FChiffresEntiers, 0)), u'9');
    const String separateur(1, SeparateurAffichage());
    String exemple;
    switch (FValueType) {
    case vtInteger:
        exemple = neufs;
        break;
    case vtFloat:
        exemple = neufs + separateur + String(size_t(FDecimal), u'9');
        break;
    case vtHours:
        exemple = neufs + separateur + u"59";
        break;
    case vtTime:
        exemple = u"23" + separateur + u"59";
        break;
    }
    if (exemple.empty()) exemple = u"999";
    const String cadre =
        FUnitText.empty() ? Format(u" %s ", {exemple}) : Format(u" %s  %s ", {exemple, FUnitText});
    const TSize taille = TailleTexteSelonDPI(Font(), cadre, CurrentPPI());
    // The measured text includes its surrounding spaces; the border is added once for each side.
    SetWidth(taille.cx + 2 * KtComCtrls::LargeurBordure(BorderStyle()));
    SetHeight(KtControlsUtils::MulDiv96(20, CurrentPPI()));
}

namespace KtNumericEdit {

void Initialiser() {
    KtComCtrls::InscrireCrochetEdit(TKtNumericEdit::ClassInfo());
}

void Finaliser() {
    KtComCtrls::DesinscrireCrochetEdit(TKtNumericEdit::ClassInfo());
}

} // namespace KtNumericEdit
