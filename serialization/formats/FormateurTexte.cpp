#include "serialization/formats/FormateurTexte.h"

#include "platform/rtl/Base64.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

KT_CHAINE_RESSOURCE(RS_PasLeBonNombreDeCaracteres_S,
                    u"L'expression \"%s\" n'a pas le nombre de caractères attendu.");

KT_DEFINIR_CLASSE(TCustomFormateurTexte, TCustomFormateur)
KT_DEFINIR_CLASSE(TFormateurTexte, TCustomFormateurTexte)

using plateforme::TElementsDateHeure;

namespace {

KT_CHAINE_RESSOURCE(RS_BooleenIncorrect_S, u"'%s' n'est pas une valeur booléenne");
KT_CHAINE_RESSOURCE(RS_DebordementEntier, u"Débordement d'entier");
KT_CHAINE_RESSOURCE(RS_FlottantIncorrect_S,
                    u"'%s' n'est pas une valeur en virgule flottante correcte");
KT_CHAINE_RESSOURCE(RS_DateHeureIncorrecte_S, u"'%s' n'est pas une date et heure correcte");

const Char* const kVrai = u"true";
const Char* const kFaux = u"false";

// The run time's zero test on a double (its default tolerance).
constexpr double kToleranceZero = 1e-12;

bool EstChiffre(Char c) {
    return c >= u'0' && c <= u'9';
}

// Decimal digits with an optional sign; false on anything else or beyond 64 bits.
bool LireDecimal(std::u16string_view ATexte, plateforme::TEntierLu& AEntier) {
    return plateforme::LireEntier(ATexte, {.Signe = true}, AEntier);
}

int64_t JetonEnInt64(const String& AJeton) {
    plateforme::TEntierLu lu;
    const uint64_t maximum = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (!LireDecimal(AJeton, lu) || lu.Magnitude > maximum + (lu.Negatif ? 1 : 0))
        throw EConvertError(Format(RS_EntierIncorrect_S, {AJeton}));
    return static_cast<int64_t>(lu.Negatif ? 0 - lu.Magnitude : lu.Magnitude);
}

uint64_t JetonEnUInt64(const String& AJeton) {
    plateforme::TEntierLu lu;
    if (!LireDecimal(AJeton, lu) || (lu.Negatif && lu.Magnitude != 0))
        throw EConvertError(Format(RS_EntierIncorrect_S, {AJeton}));
    return lu.Magnitude;
}

template <class T>
T Restreindre(int64_t AValeur) {
    if (AValeur < std::numeric_limits<T>::min() || AValeur > std::numeric_limits<T>::max())
        throw EConvertError(RS_DebordementEntier);
    return static_cast<T>(AValeur);
}

template <class T>
T RestreindreNonSigne(uint64_t AValeur) {
    if (AValeur > std::numeric_limits<T>::max()) throw EConvertError(RS_DebordementEntier);
    return static_cast<T>(AValeur);
}

// A fixed number of digits at a position of the text.
bool LireChiffres(std::u16string_view t, size_t& i, size_t n, int& valeur) {
    size_t fin = i;
    uint64_t v = 0;
    if (!plateforme::LireNaturelEn(t, fin, {.ChiffresMax = n}, v) || fin != i + n) return false;
    i = fin;
    valeur = static_cast<int>(v);
    return true;
}

bool LireCaractere(std::u16string_view t, size_t& i, Char c) {
    if (i < t.size() && t[i] == c) {
        ++i;
        return true;
    }
    return false;
}

// ISO 8601 in its extended form: date, optionally "T" and the time (minutes at least,
// any digits of fraction), then "Z", an offset "+hh:mm", "+hhmm" or "+hh", or nothing
// (taken as UTC). AMinutes is the offset east of UTC.
bool AnalyserIso8601(std::u16string_view t, TElementsDateHeure& e, int& AMinutes) {
    size_t i = 0;
    AMinutes = 0;
    if (!LireChiffres(t, i, 4, e.Annee) || !LireCaractere(t, i, u'-') ||
        !LireChiffres(t, i, 2, e.Mois) || !LireCaractere(t, i, u'-') ||
        !LireChiffres(t, i, 2, e.Jour))
        return false;
    if (LireCaractere(t, i, u'T')) {
        if (!LireChiffres(t, i, 2, e.Heure) || !LireCaractere(t, i, u':') ||
            !LireChiffres(t, i, 2, e.Minute))
            return false;
        if (LireCaractere(t, i, u':')) {
            if (!LireChiffres(t, i, 2, e.Seconde)) return false;
            if (LireCaractere(t, i, u'.') || LireCaractere(t, i, u',')) {
                const size_t debut = i;
                int poids = 100;
                for (; i < t.size() && EstChiffre(t[i]); ++i, poids /= 10)
                    e.Milliseconde += (t[i] - u'0') * poids;
                if (i == debut) return false;
            }
        }
    }
    if (LireCaractere(t, i, u'Z')) return i == t.size() && plateforme::ElementsDateHeureValides(e);
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        const bool negatif = t[i++] == u'-';
        int heures = 0, minutes = 0;
        if (!LireChiffres(t, i, 2, heures)) return false;
        if (i < t.size()) {
            LireCaractere(t, i, u':');
            if (!LireChiffres(t, i, 2, minutes)) return false;
        }
        if (heures > 23 || minutes > 59) return false;
        AMinutes = (heures * 60 + minutes) * (negatif ? -1 : 1);
    }
    return i == t.size() && plateforme::ElementsDateHeureValides(e);
}

} // namespace

// --- TCustomFormateurTexte -----------------------------------------------------------------

TCustomFormateurTexte::TCustomFormateurTexte(const TEncoding* AEncodage, TStream* AFlux,
                                             bool AProprietaireFlux, const String& AEntete)
    : TCustomFormateur(AEncodage, AFlux, AProprietaireFlux), FEntete(AEntete) {
    // Only the decimal separator is set: the tokens have no grouping, no currency, no
    // date separators.
    FFormatSettings.ThousandSeparator = 0;
    FFormatSettings.DateSeparator = 0;
    FFormatSettings.TimeSeparator = 0;
    FFormatSettings.ListSeparator = 0;
    FFormatSettings.CurrencyDecimals = 0;
    FFormatSettings.DecimalSeparator = u'.';
}

void TCustomFormateurTexte::EcrireJeton(const String& AJeton) {
    if (AJeton.empty()) return;
    const String texte = FFlux->Position() == 0 ? FEntete + AJeton : AJeton;
    const TEncoding* encodage = FEncodage ? FEncodage : TEncoding::UTF8();
    const std::vector<uint8_t> octets = encodage->GetBytes(texte);
    const auto taille = static_cast<int64_t>(octets.size());
    if (taille != 0 && FFlux->Write(octets.data(), taille) != taille)
        throw Exception(plateforme::RS_ErreurEcritureFlux);
}

String TCustomFormateurTexte::LireJeton() {
    return String();
}

void TCustomFormateurTexte::EcrireBoolean(bool AValeur) {
    EcrireJeton(AValeur ? kVrai : kFaux);
}

bool TCustomFormateurTexte::LireBoolean() {
    const String jeton = LireJeton();
    if (jeton == kVrai) return true;
    if (jeton == kFaux) return false;
    throw EConvertError(Format(RS_BooleenIncorrect_S, {jeton}));
}

void TCustomFormateurTexte::EcrireShortInt(int8_t AValeur) {
    EcrireInt64(AValeur);
}
int8_t TCustomFormateurTexte::LireShortInt() {
    return Restreindre<int8_t>(LireInt64());
}
void TCustomFormateurTexte::EcrireSmallInt(int16_t AValeur) {
    EcrireInt64(AValeur);
}
int16_t TCustomFormateurTexte::LireSmallInt() {
    return Restreindre<int16_t>(LireInt64());
}
void TCustomFormateurTexte::EcrireLongInt(int32_t AValeur) {
    EcrireInt64(AValeur);
}
int32_t TCustomFormateurTexte::LireLongInt() {
    return Restreindre<int32_t>(LireInt64());
}

void TCustomFormateurTexte::EcrireInt64(int64_t AValeur) {
    EcrireJeton(IntToStr(AValeur));
}

int64_t TCustomFormateurTexte::LireInt64() {
    return JetonEnInt64(LireJeton());
}

void TCustomFormateurTexte::EcrireByte(uint8_t AValeur) {
    EcrireUInt64(AValeur);
}
uint8_t TCustomFormateurTexte::LireByte() {
    return RestreindreNonSigne<uint8_t>(LireUInt64());
}
void TCustomFormateurTexte::EcrireWord(uint16_t AValeur) {
    EcrireUInt64(AValeur);
}
uint16_t TCustomFormateurTexte::LireWord() {
    return RestreindreNonSigne<uint16_t>(LireUInt64());
}
void TCustomFormateurTexte::EcrireLongWord(uint32_t AValeur) {
    EcrireUInt64(AValeur);
}
uint32_t TCustomFormateurTexte::LireLongWord() {
    return RestreindreNonSigne<uint32_t>(LireUInt64());
}

void TCustomFormateurTexte::EcrireUInt64(uint64_t AValeur) {
    EcrireJeton(UIntToStr(AValeur));
}

uint64_t TCustomFormateurTexte::LireUInt64() {
    return JetonEnUInt64(LireJeton());
}

void TCustomFormateurTexte::EcrireSingle(float AValeur) {
    EcrireDouble(static_cast<double>(AValeur));
}

float TCustomFormateurTexte::LireSingle() {
    return static_cast<float>(LireDouble());
}

String TCustomFormateurTexte::DoubleEnJeton(double AValeur, const TFormatSettings& AReglages) {
    String texte = Format(u"%.15g", {AValeur}, AReglages);
    // The general number format gives the exponent without "+" and without leading zeros
    // ("1E15", "1E-7"); the format specifier pads it to three digits.
    const size_t e = texte.find(u'E');
    if (e != String::npos) {
        size_t i = e + 1;
        String exposant;
        if (i < texte.size() && texte[i] == u'-') exposant.push_back(texte[i]);
        if (i < texte.size() && (texte[i] == u'-' || texte[i] == u'+')) ++i;
        while (i + 1 < texte.size() && texte[i] == u'0')
            ++i;
        exposant.append(texte, i);
        texte.resize(e + 1);
        texte += exposant;
    }
    return texte;
}

double TCustomFormateurTexte::JetonEnDouble(const String& AJeton,
                                            const TFormatSettings& AReglages) {
    if (AJeton == u"NAN") return std::numeric_limits<double>::quiet_NaN();
    if (AJeton == u"INF") return std::numeric_limits<double>::infinity();
    if (AJeton == u"-INF") return -std::numeric_limits<double>::infinity();
    double valeur = 0;
    if (plateforme::LireReel(AJeton, {.Separateur = AReglages.DecimalSeparator}, valeur))
        return valeur;
    throw EConvertError(Format(RS_FlottantIncorrect_S, {AJeton}));
}

void TCustomFormateurTexte::EcrireDouble(double AValeur) {
    EcrireJeton(DoubleEnJeton(AValeur, FFormatSettings));
}

double TCustomFormateurTexte::LireDouble() {
    return JetonEnDouble(LireJeton(), FFormatSettings);
}

String TCustomFormateurTexte::DateTimeEnJeton(TDateTime AValeur, bool AEnUtc) {
    if (std::fabs(AValeur.Valeur) <= kToleranceZero) return u"0";
    const TElementsDateHeure e = plateforme::DecoderDateTime(AValeur);
    if (!std::isfinite(AValeur.Valeur) || !plateforme::ElementsDateHeureValides(e))
        throw EConvertError(
            Format(RS_DateHeureIncorrecte_S, {DoubleEnJeton(AValeur, TFormatSettings())}));
    String texte = Format(u"%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ",
                          {e.Annee, e.Mois, e.Jour, e.Heure, e.Minute, e.Seconde, e.Milliseconde});
    if (!AEnUtc) {
        const int decalage = plateforme::DecalageUtcLocal(AValeur);
        if (decalage != 0) {
            texte.pop_back();
            const int absolu = decalage < 0 ? -decalage : decalage;
            texte = Format(u"%s%s%.02d:%.02d",
                           {texte, decalage < 0 ? u"-" : u"+", absolu / 60, absolu % 60});
        }
    }
    return texte;
}

TDateTime TCustomFormateurTexte::JetonEnDateTime(const String& AJeton, bool AEnUtc) {
    if (AJeton == u"0") return TDateTime(0);
    TElementsDateHeure e;
    int decalage = 0;
    if (!AnalyserIso8601(AJeton, e, decalage))
        throw EConvertError(Format(RS_DateHeureIncorrecte_S, {AJeton}));
    const TDateTime utc = plateforme::AjouterMinutes(
        plateforme::DateTimeDepuisElements(e.Annee, e.Mois, e.Jour, e.Heure, e.Minute, e.Seconde,
                                           e.Milliseconde),
        -decalage);
    return AEnUtc ? utc : plateforme::UtcVersLocal(utc);
}

void TCustomFormateurTexte::EcrireDateTime(TDateTime AValeur, bool AEnUtc) {
    EcrireJeton(DateTimeEnJeton(AValeur, AEnUtc));
}

TDateTime TCustomFormateurTexte::LireDateTime(bool AEnUtc) {
    return JetonEnDateTime(LireJeton(), AEnUtc);
}

void TCustomFormateurTexte::EcrireChar(Char AValeur) {
    EcrireJeton(String(1, AValeur));
}

Char TCustomFormateurTexte::LireChar() {
    const String jeton = LireJeton();
    if (jeton.size() != 1) throw EConvertError(Format(RS_PasLeBonNombreDeCaracteres_S, {jeton}));
    return jeton[0];
}

void TCustomFormateurTexte::EcrireString(const String& AValeur) {
    EcrireJeton(AValeur);
}

String TCustomFormateurTexte::LireString() {
    return LireJeton();
}

void TCustomFormateurTexte::EcrireGUID(const TGUID& AValeur) {
    EcrireJeton(GUIDToString(AValeur));
}

TGUID TCustomFormateurTexte::LireGUID() {
    return StringToGUID(LireJeton());
}

void TCustomFormateurTexte::EcrireOctets(const TBytes& AValeur) {
    EcrireJeton(plateforme::EncoderBase64(AValeur.data(), AValeur.size(), true));
}

TBytes TCustomFormateurTexte::LireOctets() {
    TBytes octets;
    if (!plateforme::DecoderBase64(LireJeton(), octets))
        throw EReadError(plateforme::RS_ErreurLectureFlux);
    return octets;
}

void TCustomFormateurTexte::EcrireBuffer(const void* ABuffer, int32_t ATaille) {
    if (ATaille < 0) throw EWriteError(plateforme::RS_ErreurEcritureFlux);
    EcrireJeton(plateforme::EncoderBase64(static_cast<const uint8_t*>(ABuffer),
                                          static_cast<size_t>(ATaille), true));
}

void TCustomFormateurTexte::LireBuffer(void* ABuffer, int32_t ATaille) {
    TBytes octets;
    if (ATaille < 0 || !plateforme::DecoderBase64(LireJeton(), octets) ||
        octets.size() != static_cast<size_t>(ATaille))
        throw EReadError(plateforme::RS_ErreurLectureFlux);
    if (ATaille > 0) std::memcpy(ABuffer, octets.data(), octets.size());
}

void TCustomFormateurTexte::LireBufferVers(TBytes& ADestination, int32_t ATaille) {
    TBytes octets;
    if (ATaille < 0 || !plateforme::DecoderBase64(LireJeton(), octets) ||
        octets.size() != static_cast<size_t>(ATaille))
        throw EReadError(plateforme::RS_ErreurLectureFlux);
    if (ADestination.empty())
        ADestination = std::move(octets);
    else
        ADestination.insert(ADestination.end(), octets.begin(), octets.end());
}

void TCustomFormateurTexte::EcrireTableauInteger(const std::vector<int32_t>& AValeur) {
    EcrireJeton(IntToStr(static_cast<int32_t>(AValeur.size())));
    for (const int32_t v : AValeur)
        EcrireJeton(IntToStr(v));
}

std::vector<int32_t> TCustomFormateurTexte::LireTableauInteger() {
    const int32_t nombre = Restreindre<int32_t>(JetonEnInt64(LireJeton()));
    if (nombre < 0) throw EReadError(plateforme::RS_ErreurLectureFlux);
    // Grown element by element: the count is not trusted, and a token has no fixed size
    // to check it against what is left.
    std::vector<int32_t> valeurs;
    for (int32_t i = 0; i < nombre; ++i)
        valeurs.push_back(Restreindre<int32_t>(JetonEnInt64(LireJeton())));
    return valeurs;
}

void TCustomFormateurTexte::EcrireTableauCardinal(const std::vector<uint32_t>& AValeur) {
    EcrireJeton(IntToStr(static_cast<int32_t>(AValeur.size())));
    for (const uint32_t v : AValeur)
        EcrireJeton(UIntToStr(v));
}

std::vector<uint32_t> TCustomFormateurTexte::LireTableauCardinal() {
    const int32_t nombre = Restreindre<int32_t>(JetonEnInt64(LireJeton()));
    if (nombre < 0) throw EReadError(plateforme::RS_ErreurLectureFlux);
    std::vector<uint32_t> valeurs;
    for (int32_t i = 0; i < nombre; ++i)
        valeurs.push_back(RestreindreNonSigne<uint32_t>(JetonEnUInt64(LireJeton())));
    return valeurs;
}

// --- TFormateurTexte -----------------------------------------------------------------------

TFormateurTexte::TFormateurTexte(const TEncoding* AEncodage, TStream* AFlux, bool AProprietaireFlux,
                                 const String& AEntete, const String& AIndentation)
    : TCustomFormateurTexte(AEncodage, AFlux, AProprietaireFlux, AEntete),
      FIndentation(AIndentation) {}

void TFormateurTexte::EcrireJeton(const String& AJeton) {
    TCustomFormateurTexte::EcrireJeton(FIndentationCourante + AJeton + u"\r\n");
}

void TFormateurTexte::DebutEcritureElement(const String& ANom) {
    EcrireJeton(ANom);
    FIndentationCourante += FIndentation;
}

void TFormateurTexte::DebutLectureElement(const String&) {
    FIndentationCourante += FIndentation;
}

void TFormateurTexte::FinEcritureElement() {
    Desindenter();
}

void TFormateurTexte::FinLectureElement() {
    Desindenter();
}

void TFormateurTexte::Desindenter() {
    const size_t retrait = std::min(FIndentation.size(), FIndentationCourante.size());
    FIndentationCourante.resize(FIndentationCourante.size() - retrait);
}
