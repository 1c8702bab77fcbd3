#include "CommunProduits/Affichage/controls/KtNumericEdit.h"

#include "foundation/values/Duree.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

KT_DEFINIR_CLASSE(TKtNumericEdit, TCustomEdit)

namespace {

// The widest magnitude an edit without limits holds.
constexpr double BorneSansLimites = 9999999999.0;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool EstChiffre(Char AKey) {
    return AKey >= u'0' && AKey <= u'9';
}

} // namespace

TKtNumericEdit::TKtNumericEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    Afficher();
}

// --- value ---------------------------------------------------------------------------------

double TKtNumericEdit::Value() const {
    if (std::isnan(FValeur)) return FMinValue;
    return AvecLimites() ? Borner(FValeur) : FValeur;
}

// A maximum of 0 with another minimum bounds from below only.
double TKtNumericEdit::Borner(double AValue) const {
    if (!AvecLimites()) return std::clamp(AValue, -BorneSansLimites, BorneSansLimites);
    if (FMaxValue == 0) return std::max(AValue, FMinValue);
    return std::clamp(AValue, std::min(FMinValue, FMaxValue), FMaxValue);
}

void TKtNumericEdit::SetValue(double AValue) {
    AfficherValeur(AValue);
}

void TKtNumericEdit::AfficherValeur(double AValue) {
    FValeur = std::isnan(AValue) ? NaN : Borner(AValue);
    Afficher();
}

void TKtNumericEdit::Afficher() {
    const String texte = std::isnan(FValeur) ? String() : FormaterValeur(FValeur);
    FMiseAJour = true;
    SetText(texte);
    FMiseAJour = false;
}

void TKtNumericEdit::SetValueType(TypeValueType AValue) {
    FValueType = AValue;
    AfficherValeur(FValeur);
}

void TKtNumericEdit::SetDecimal(TypePrecision AValue) {
    FDecimal = std::min<TypePrecision>(AValue, 15);
    AfficherValeur(FValeur);
}

void TKtNumericEdit::SetShowDigits(bool AValue) {
    if (AValue == FShowDigits) return;
    FShowDigits = AValue;
    Afficher();
}

void TKtNumericEdit::SetMinValue(double AValue) {
    FMinValue = std::max(AValue, -BorneSansLimites);
    AfficherValeur(FValeur);
}

void TKtNumericEdit::SetMaxValue(double AValue) {
    FMaxValue = std::min(AValue, BorneSansLimites);
    AfficherValeur(FValeur);
}

// --- text ----------------------------------------------------------------------------------

Char TKtNumericEdit::SeparateurAffichage() const {
    return FValueType == vtInteger ? Char(0) : FormatSettings.DecimalSeparator;
}

String TKtNumericEdit::FormaterValeur(double AValue) const {
    const double entier = std::trunc(AValue);
    if (FValueType == vtInteger || (!FShowDigits && entier == AValue))
        return IntToStr(static_cast<int64_t>(entier));
    String texte = Format(u"%.*f", {int32_t(FDecimal), AValue});
    const Char separateur = SeparateurAffichage();
    std::replace(texte.begin(), texte.end(), FormatSettings.DecimalSeparator, separateur);
    // Only zeros go, never the separator.
    if (!FShowDigits && texte.find(separateur) != String::npos)
        while (!texte.empty() && texte.back() == u'0')
            texte.pop_back();
    return texte;
}

bool TKtNumericEdit::LireTexte(const String& ATexte, double& AValue) const {
    if (FValueType == vtInteger) {
        plateforme::TEntierLu lu;
        const plateforme::TSyntaxeEntier syntaxe{.BlancsEnTete = true, .Signe = true};
        if (!plateforme::LireEntier(Trim(ATexte), syntaxe, lu)) return false;
        const double magnitude = static_cast<double>(lu.Magnitude);
        AValue = lu.Negatif ? -magnitude : magnitude;
        return true;
    }
    String texte = ATexte;
    const size_t p = texte.find(SeparateurAffichage());
    if (p != String::npos) texte[p] = FormatSettings.DecimalSeparator;
    return Duree::LireNombreDecimal(texte, FormatSettings.DecimalSeparator, AValue);
}

void TKtNumericEdit::Change() {
    double valeur = 0;
    if (!FMiseAJour) FValeur = LireTexte(Text(), valeur) ? valeur : NaN;
    TCustomEdit::Change();
}

// --- keys ----------------------------------------------------------------------------------

bool TKtNumericEdit::EstTouchesSeparateur(Char AKey) const {
    return AKey == u',' || AKey == u'.' || AKey == u';' ||
           AKey == FormatSettings.DecimalSeparator ||
           (SeparateurAffichage() != 0 && AKey == SeparateurAffichage());
}

void TKtNumericEdit::KeyPress(Char& AKey) {
    TCustomEdit::KeyPress(AKey);
    if (AKey < 0x20 || EstChiffre(AKey)) return;
    const Char touche = std::exchange(AKey, Char(0));
    const String texte = Text();
    if (touche == u'-') {
        if (!NegatifsPermis() || ReadOnly()) return;
        const int32_t caret = SelStart();
        if (texte.empty() || texte.front() != u'-')
            SetText(u"-" + texte);
        else
            SetText(texte.substr(1));
        SetSelStart(caret + 1);
        return;
    }
    if (!EstTouchesSeparateur(touche) || FValueType == vtInteger) return;
    const size_t p = texte.find(SeparateurAffichage());
    if (p != String::npos) {
        SetSelStart(static_cast<int32_t>(p) + 1);
        return;
    }
    AKey = SeparateurAffichage();
}

void TKtNumericEdit::KeyDown(uint16_t& AKey, TShiftState AShift) {
    TCustomEdit::KeyDown(AKey, AShift);
    const bool pas = AKey == VK_UP || AKey == VK_DOWN || AKey == VK_PRIOR || AKey == VK_NEXT;
    if (!SupportUpDownKeys || !pas) return;
    double valeur = 0;
    if (!ReadOnly() && LireTexte(Text(), valeur)) {
        // In the decimals, the step is one of the last shown.
        const size_t p = Text().find(SeparateurAffichage());
        double ecart = Increment;
        if (p != String::npos && SelStart() > static_cast<int32_t>(p))
            ecart = std::pow(10.0, -FDecimal) * Increment;
        if (AKey == VK_PRIOR || AKey == VK_NEXT) ecart *= 10;
        Pas(AKey == VK_UP || AKey == VK_PRIOR ? ecart : -ecart);
    }
    AKey = 0;
}

void TKtNumericEdit::Pas(double AEcart) {
    double v = FValeur + AEcart;
    // A rise in the decimals past .99 goes to the next whole number.
    if (FValueType == vtFloat && AEcart > 0 && AEcart < 1 &&
        FValeur - std::trunc(FValeur) + AEcart > 0.99)
        v = std::trunc(FValeur) + 1;
    const int32_t caret = SelStart();
    AfficherValeur(v);
    SetSelStart(caret);
}
