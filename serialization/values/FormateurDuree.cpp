/*
 * Writes durations, held as a double count of days, in several display forms and reads them back.
 * The two hour-and-minute formatters split a whole count of minutes or seconds, and read through
 * TLectureHoraire, which consumes one number and its unit at a time. The decimal, sequence and
 * place formatters read through LireNombreLocal, which strips the thousands separators before
 * parsing. A failed reading leaves the duration undefined and returns an error built by
 * ErreurLecture; success returns null. Number forms follow the global FormatSettings, except in
 * the debugging formatter, which keeps to invariant settings.
 */
#include "serialization/values/FormateurDuree.h"

#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

KT_CHAINE_RESSOURCE(RS_ErreurChaineEnDuree_S,
                    u"Impossible de convertir en durée la chaîne \"%s\".");
KT_CHAINE_RESSOURCE(RS_FormatDureeNegative_S, u"- %s");
// The numbered placeholders let a translation reorder the words; the calls must keep passing the
// arguments in this numbering.
KT_CHAINE_RESSOURCE(RS_CaractereInattendu_SS, u"Caractère inattendu \"%0:s\" après \"%1:s\".");
KT_CHAINE_RESSOURCE(RS_NombreDeMinutesIncorrect_D, u"Nombre de minutes incorrect \"%d\".");
KT_CHAINE_RESSOURCE(RS_NombreDeSecondesIncorrect_D, u"Nombre de secondes incorrect \"%d\".");
KT_CHAINE_RESSOURCE(RS_UniteInconnue_SSS,
                    u"Unité inconnue \"%0:s\", les unités connues sont \"%1:s\" et \"%2:s\".");
KT_CHAINE_RESSOURCE(RS_UniteInconnue_SS,
                    u"Séparateur horaire inconnu \"%0:s\" au lieu de \"%1:s\".");
KT_CHAINE_RESSOURCE(
    RS_UniteInconnue_SSSS,
    u"Unité inconnue \"%0:s\", les unités connues sont \"%1:s\", \"%2:s\" et \"%3:s\".");
// Only the count of characters after the '.' is used, through DecimalesDuModele, so the pattern
// must keep a '.' whatever the locale.
KT_CHAINE_RESSOURCE(RS_FormatNombreDecimalDHeures, u"0.00");
KT_CHAINE_RESSOURCE(RS_DureeSequenceNonDefinie, u"La durée d'une séquence n'est pas définie.");
KT_CHAINE_RESSOURCE(RS_DureePlaceNonDefinie, u"La durée d'une place n'est pas définie.");

KT_DEFINIR_OBJET_SERIALISABLE(TErreurChaineEnDuree, TErreur)
KT_DEFINIR_CLASSE(TCustomFormateurDuree, TObject)
KT_DEFINIR_CLASSE(TFormateurDureeEnHeuresEtMinutes, TCustomFormateurDuree)
KT_DEFINIR_CLASSE(TFormateurDureeEnHeuresEtMinutesEtSecondes, TCustomFormateurDuree)
KT_DEFINIR_CLASSE(TFormateurDureeEnNombreDecimalDHeures, TCustomFormateurDuree)
KT_DEFINIR_CLASSE(TFormateurDureeEnHeuresEtCentiemes, TFormateurDureeEnNombreDecimalDHeures)
KT_DEFINIR_CLASSE(TFormateurDureeEnHeuresEtCentiemesMinimise, TFormateurDureeEnHeuresEtCentiemes)
KT_DEFINIR_CLASSE(TFormateurDureeEnSequences, TCustomFormateurDuree)
KT_DEFINIR_CLASSE(TFormateurDureeEnPlaces, TCustomFormateurDuree)
KT_DEFINIR_CLASSE(TFormateurDureePourDebogage, TCustomFormateurDuree)

namespace {

// Past this, the milliseconds of a duration are no longer whole in a double (2^53 ms).
constexpr double kLimiteDetailDebogage = 9007199254740992.0 / 86400000;

Ref<IErreur> ErreurLecture(const String& AChaine, const String& ADetail = String()) {
    return Ref<IErreur>(Creer<TErreurChaineEnDuree>(AChaine, ADetail));
}

String Majuscules(const String& ATexte) {
    String r;
    // The invariant mapping keeps unit comparison the same under every user locale.
    plateforme::LCMapStringInvariant(plateforme::LCMAP_UPPERCASE, ATexte, r);
    return r;
}

String Minuscules(const String& ATexte) {
    String r;
    plateforme::LCMapStringInvariant(plateforme::LCMAP_LOWERCASE, ATexte, r);
    return r;
}

// Builds a set of characters for Dans, not a word to match: "h" and "mn" give "HhMNmn". Both cases
// are put in so that a run of unit letters is gathered whatever its case; MemeUnite then decides
// whether the run really is a unit.
String Masque(std::initializer_list<const String*> ATextes) {
    String masque;
    for (const String* t : ATextes)
        masque.append(Majuscules(*t)).append(Minuscules(*t));
    return masque;
}

// Two empty texts are the same unit, which is how a bare number matches a minutes unit defined as
// "".
bool MemeUnite(const String& A, const String& B) {
    return A.size() == B.size() && Majuscules(A) == Majuscules(B);
}

bool EstChiffre(Char c) {
    return c >= u'0' && c <= u'9';
}

bool Dans(Char c, std::u16string_view AEnsemble) {
    return AEnsemble.find(c) != std::u16string_view::npos;
}

// Pads with a single zero, enough for the remainders from 0 to 59 that the callers pass: 5 gives
// "05", 0 gives "00".
String DeuxChiffres(int64_t AValeur) {
    String r = IntToStr(AValeur);
    if (r.size() < 2) r.insert(r.begin(), u'0');
    return r;
}

// Callers build the text from an absolute value, so the sign has to come from the duration itself.
String FormeNegative(TypeDuree ADuree, String ATexte) {
    return Duree::EstNegative(ADuree) ? Format(RS_FormatDureeNegative_S, {ATexte}) : ATexte;
}

const TFormatSettings& ReglagesInvariants() {
    static const TFormatSettings reglages = TFormatSettings::Invariant();
    return reglages;
}

// The decimals of a "0.00"-like pattern.
int DecimalesDuModele(std::u16string_view AModele) {
    // "0.00" has 4 characters with the point at index 1, so 4 - 1 - 1 = 2 decimals; a pattern
    // without a point gives 0.
    const size_t point = AModele.find(u'.');
    return point == std::u16string_view::npos ? 0 : static_cast<int>(AModele.size() - point - 1);
}

// The units of a reading: two (hours, minutes) or three (and seconds).
struct TUnitesHoraires {
    // The members refer to the formatter's own strings, so the structure must not outlive the
    // formatter.
    const String& Heures;
    const String& Minutes;
    // Null selects the two-unit reading, where a bare number means minutes. When it is set, a bare
    // number means seconds, unless the minutes unit is itself empty.
    const String* Secondes;
    const String& Masque;
    const String& Separateur;
    const String& MasqueSeparateur;
};

// Three digits at APosition, then no other digit: the group a thousands separator may precede.
bool GroupeDeTroisChiffres(std::u16string_view ATexte, size_t APosition) {
    if (APosition + 3 > ATexte.size()) return false;
    for (size_t i = APosition; i < APosition + 3; ++i)
        if (!EstChiffre(ATexte[i])) return false;
    // A fourth digit disqualifies the group: in "1 2345" the space does not separate thousands.
    return APosition + 3 == ATexte.size() || !EstChiffre(ATexte[APosition + 3]);
}

// A thousands separator stands where the writing puts one: after a first group of one to three
// digits or after a group of three, and before a group of three. Elsewhere ("30 2h" when the
// separator is a space) it is no part of the number.
bool SeparateurEntreGroupes(std::u16string_view ATexte, size_t AChiffresAvant, bool AApresGroupe,
                            size_t AApresSeparateur) {
    // Once a separator has been accepted, the group before the next one must be complete: "1 234
    // 567" passes, while "1234 567" fails on its first group of four.
    const bool avant =
        AApresGroupe ? AChiffresAvant == 3 : AChiffresAvant >= 1 && AChiffresAvant <= 3;
    return avant && GroupeDeTroisChiffres(ATexte, AApresSeparateur);
}

// Groups of digits and units, read as the hours-and-minutes formatters write them.
class TLectureHoraire {
public:
    // Both arguments are kept by reference and must outlive the reader. The reading state is not
    // reset by Lire, so each text needs its own object.
    TLectureHoraire(const String& AChaine, const TUnitesHoraires& AUnites)
        : FChaine(AChaine), FUnites(AUnites) {}

    Ref<IErreur> Lire(TypeDuree& ADuree) {
        // Set before anything is parsed, so that the error return below leaves no stale value with
        // the caller.
        ADuree = Duree::DureeIndefinie;
        const size_t n = FChaine.size();
        // Blanks and opening parentheses are accepted on both sides of the sign, which lets "-
        // 0h30", the form FormeNegative writes, be read back.
        while (FPosition < n && Dans(FChaine[FPosition], u" ("))
            ++FPosition;
        const size_t debutSigne = FPosition;
        while (FPosition < n && Dans(FChaine[FPosition], u"+-"))
            ++FPosition;
        const String signe = FChaine.substr(debutSigne, FPosition - debutSigne);
        while (FPosition < n && Dans(FChaine[FPosition], u" ("))
            ++FPosition;
        // The loop ends even when a group consumes nothing, as on an unknown character: each call
        // either fails or marks a unit as read, and no mark is ever cleared. In "7h05x" the "x"
        // acts as a second bare number and is refused because the minutes are already taken.
        while (FPosition < n && !FErreur)
            LireGroupe();
        // A text with no group at all, such as "" or "-", is no duration. Seconds need no test
        // here because reading them sets the other two marks.
        if (!FErreur && !FHeuresLues && !FMinutesLues) FErreur = true;
        if (FErreur) return ErreurLecture(FChaine, FDetail);
        // The conversion to double comes before the multiplication because the hours may be
        // saturated at the largest int64_t, and multiplying that by 3600 would overflow. "7h05"
        // gives 25200 + 300 = 25500 seconds, then a fraction of a day.
        ADuree = (static_cast<double>(FHeures) * 3600 + static_cast<double>(FMinutes) * 60 +
                  static_cast<double>(FSecondes)) /
                 Duree::FacteurSecondes;
        if (signe == u"-") ADuree = -ADuree;
        return nullptr;
    }

private:
    const String& FChaine;
    const TUnitesHoraires& FUnites;
    size_t FPosition = 0;
    bool FErreur = false;
    // May stay empty on an error: the message then names the whole text alone.
    String FDetail;
    // These marks mean "read or no longer allowed". A smaller unit also sets the marks of the
    // larger ones, which imposes the order hours, minutes, seconds and refuses a unit given twice.
    bool FHeuresLues = false;
    bool FMinutesLues = false;
    bool FSecondesLues = false;
    int64_t FHeures = 0;
    int64_t FMinutes = 0;
    int64_t FSecondes = 0;

    void Echouer(String ADetail = String()) {
        FErreur = true;
        FDetail = std::move(ADetail);
    }

    String Avant(size_t APosition) const { return FChaine.substr(0, APosition); }

    // Reads one number, its unit and the blanks after it, then stores the number or fails. "1
    // 234h05", with a space as separator and units "h" and "", takes two calls: the first gathers
    // 1 and 234 into 1234 and stops at "h", the second finds 05 without a unit and takes it as
    // minutes.
    void LireGroupe() {
        const size_t n = FChaine.size();
        constexpr size_t kAucune = String::npos;
        // Stays 0 when no digit precedes the unit, so "h05" reads as 5 minutes.
        int64_t nombre = 0;
        size_t separateur = kAucune;
        size_t chiffresDuGroupe = 0;
        while (FPosition < n) {
            const Char c = FChaine[FPosition];
            if (EstChiffre(c)) {
                // Saturated: a number that long is refused or out of range anyway.
                const int64_t chiffre = c - u'0';
                // The limit is tested before multiplying, since signed overflow is undefined. Once
                // saturated, the value stays so for the remaining digits.
                nombre = nombre > (std::numeric_limits<int64_t>::max() - chiffre) / 10
                             ? std::numeric_limits<int64_t>::max()
                             : nombre * 10 + chiffre;
                ++chiffresDuGroupe;
                ++FPosition;
                continue;
            }
            // With no thousands separator the mask is empty, and the number ends at its first
            // non-digit.
            if (!Dans(c, FUnites.MasqueSeparateur)) break;
            // Looks ahead without moving FPosition, so that a refused separator stays in the text
            // for the steps below. In "30 2h" the space is then skipped as a blank, 30 becomes the
            // minutes, and the next group fails because hours may no longer follow.
            size_t apres = FPosition;
            while (apres < n && apres - FPosition < FUnites.Separateur.size() &&
                   Dans(FChaine[apres], FUnites.MasqueSeparateur))
                ++apres;
            if (apres - FPosition != FUnites.Separateur.size() ||
                !SeparateurEntreGroupes(FChaine, chiffresDuGroupe, separateur != kAucune, apres))
                break;
            // The first separator is kept both to tell that the number was grouped and to locate
            // it in the error message.
            if (separateur == kAucune) separateur = FPosition;
            chiffresDuGroupe = 0;
            FPosition = apres;
        }
        while (FPosition < n && FChaine[FPosition] == u' ')
            ++FPosition;
        const size_t debutUnite = FPosition;
        while (FPosition < n && Dans(FChaine[FPosition], FUnites.Masque))
            ++FPosition;
        const String unite = FChaine.substr(debutUnite, FPosition - debutUnite);
        size_t parenthese = kAucune;
        // Stops at the first character that is neither blank nor closing parenthesis, which is
        // where the next group starts. The first parenthesis is remembered for the test that
        // follows.
        for (; FPosition < n && Dans(FChaine[FPosition], u" )"); ++FPosition)
            if (FChaine[FPosition] == u')' && parenthese == kAucune) parenthese = FPosition;

        // The order of these tests matters. A closing parenthesis followed by more text fails
        // whatever the unit; hours come before the separator test because they alone may have
        // grouped thousands.
        if (parenthese != kAucune && FPosition < n) {
            Echouer(Format(RS_CaractereInattendu_SS, {u")", Avant(parenthese)}));
        } else if (MemeUnite(unite, FUnites.Heures)) {
            if (FHeuresLues)
                Echouer();
            else {
                // Hours have no upper limit here, unlike minutes and seconds, which must stay
                // below 60.
                FHeures = nombre;
                FHeuresLues = true;
            }
        } else if (separateur != kAucune) {
            // With a space as separator, "7h 1 234" fails here: the message points at the space
            // after "7h 1".
            Echouer(Format(RS_CaractereInattendu_SS,
                           {String(1, FChaine[separateur]), Avant(separateur)}));
        } else if (FUnites.Secondes == nullptr) {
            // A bare number is taken as minutes even when that unit has a name, so "7h05" reads
            // with "h" and "mn". When the minutes unit is empty, the message presents the hours
            // unit as the expected separator, having no second unit to name.
            if (unite.empty() || MemeUnite(unite, FUnites.Minutes))
                PrendreMinutes(nombre);
            else if (!FUnites.Minutes.empty())
                Echouer(Format(RS_UniteInconnue_SSS, {unite, FUnites.Heures, FUnites.Minutes}));
            else
                Echouer(Format(RS_UniteInconnue_SS, {unite, FUnites.Heures}));
        } else if (MemeUnite(unite, FUnites.Minutes)) {
            PrendreMinutes(nombre);
        } else if (!unite.empty() && !MemeUnite(unite, *FUnites.Secondes)) {
            Echouer(Format(RS_UniteInconnue_SSSS,
                           {unite, FUnites.Heures, FUnites.Minutes, *FUnites.Secondes}));
        } else if (FSecondesLues) {
            Echouer();
        } else if (nombre < 60) {
            // Reached with the seconds unit or with none: with the units "h", "mn" and "s", "7h
            // 05mn 09" reads as 9 seconds.
            FSecondes = nombre;
            // Seconds close the reading: any later number is refused, whatever its unit.
            FSecondesLues = FMinutesLues = FHeuresLues = true;
        } else {
            Echouer(Format(RS_NombreDeSecondesIncorrect_D, {nombre}));
        }
    }

    void PrendreMinutes(int64_t ANombre) {
        if (FMinutesLues) {
            Echouer();
        } else if (ANombre < 60) {
            FMinutes = ANombre;
            // Minutes end the hours: a later "2h" is refused.
            FMinutesLues = FHeuresLues = true;
        } else {
            // Minutes do not carry over into hours: "90" alone is refused rather than read as
            // 1h30. Saturated numbers end here too.
            Echouer(Format(RS_NombreDeMinutesIncorrect_D, {ANombre}));
        }
    }
};

// A decimal text in the locale's form, turned into a duration by the caller; the thousands
// separators the writing put are read too, and only where it puts them.
bool LireNombreLocal(const String& ATexte, const String& ASeparateurMilliers, double& AValeur) {
    // Receives the text without separators; the decimal parsing runs only if each separator stood
    // in a valid place.
    String chiffres;
    return FormateurDuree::DegrouperMilliers(String(Trim(ATexte)), ASeparateurMilliers, chiffres) &&
           Duree::LireNombreDecimal(chiffres, FormatSettings.DecimalSeparator, AValeur);
}

// Sequences and places: the number of lengths, to the nearest whole minute.
Ref<IErreur> LireLongueurs(const String& AChaine, int64_t ALongueur, const String& ANonDefinie,
                           TypeDuree& ADuree) {
    ADuree = Duree::DureeIndefinie;
    // An undefined length is reported before the text is even looked at, with its own detail,
    // since no number could be converted.
    if (ALongueur == 0) return ErreurLecture(AChaine, ANonDefinie);
    double nombre = 0;
    // "%n" groups the thousands with the locale's separator.
    if (!LireNombreLocal(AChaine, String(1, FormatSettings.ThousandSeparator), nombre))
        return ErreurLecture(AChaine);
    const double longueur = static_cast<double>(ALongueur);
    // For a length of 55 minutes, "1,5" with a decimal comma gives 82.5 minutes, which the
    // rounding below turns into 82.
    const double minutes = nombre * longueur;
    // The default rounding mode, which the program never changes: halves to even. Past the
    // largest double in minutes the count is whole anyway, and the days may still be finite.
    const TypeDuree duree = std::isfinite(minutes) ? std::nearbyint(minutes) / Duree::FacteurMinutes
                                                   : nombre * (longueur / Duree::FacteurMinutes);
    // A number never reads as an infinite duration.
    if (!std::isfinite(duree)) return ErreurLecture(AChaine);
    ADuree = duree;
    return nullptr;
}

String EcrireLongueurs(TypeDuree ADuree, int64_t ALongueur) {
    // Also keeps the division below from having a zero divisor.
    if (ALongueur == 0) return String();
    return Format(u"%n", {ADuree * Duree::FacteurMinutes / static_cast<double>(ALongueur)});
}

// Each part brings its own leading space and a zero part leaves no trace, so calls can be chained
// without handling separators.
void AjouterPartie(String& ATexte, int64_t ANombre, const Char* ASingulier, const Char* APluriel) {
    if (ANombre == 0) return;
    if (ANombre == 1)
        ATexte.append(u" 1 ").append(ASingulier);
    else
        ATexte.append(u" ").append(IntToStr(ANombre)).append(u" ").append(APluriel);
}

} // namespace

// --- error ----------------------------------------------------------------------------------

TErreurChaineEnDuree::TErreurChaineEnDuree(const String& AChaine, const String& ADetail)
    : TErreur(ADetail.empty() ? Format(RS_ErreurChaineEnDuree_S, {AChaine})
                              : Format(RS_ErreurChaineEnDuree_S, {AChaine}) + u" " + ADetail) {}

// --- hours and minutes ----------------------------------------------------------------------

TFormateurDureeEnHeuresEtMinutes::TFormateurDureeEnHeuresEtMinutes(
    const String& AUniteHeures, const String& AUniteMinutes, const String& ASeparateurMilliers)
    : FUniteHeures(AUniteHeures), FUniteMinutes(AUniteMinutes),
      FSeparateurMilliers(ASeparateurMilliers),
      FMasqueUnites(Masque({&AUniteHeures, &AUniteMinutes})),
      FMasqueSeparateurMilliers(Masque({&ASeparateurMilliers})) {}

String TFormateurDureeEnHeuresEtMinutes::DureeEnChaine(TypeDuree ADuree) {
    // Must precede the conversion to a whole count, as NaN and infinities have no integer value.
    if (!std::isfinite(ADuree)) return String();
    // Counting whole minutes first and splitting them afterwards keeps the remainder between 0 and
    // 59, so "7h60" cannot appear. The sign is dropped for the split and put back by
    // FormeNegative: minus 30 minutes gives "- 0h30".
    const int64_t m = std::abs(Duree::DureeEnUnites(ADuree, Duree::FacteurMinutes));
    return FormeNegative(ADuree,
                         FormateurDuree::GrouperMilliers(IntToStr(m / 60), FSeparateurMilliers) +
                             FUniteHeures + DeuxChiffres(m % 60) + FUniteMinutes);
}

Ref<IErreur> TFormateurDureeEnHeuresEtMinutes::TryChaineEnDuree(const String& AChaine,
                                                                TypeDuree& ADuree) {
    // The null stands for the seconds and selects the two-unit reading. The structure refers to
    // this object's strings and lives only for this call.
    const TUnitesHoraires unites{FUniteHeures,  FUniteMinutes,       nullptr,
                                 FMasqueUnites, FSeparateurMilliers, FMasqueSeparateurMilliers};
    return TLectureHoraire(AChaine, unites).Lire(ADuree);
}

// --- hours, minutes and seconds -------------------------------------------------------------

TFormateurDureeEnHeuresEtMinutesEtSecondes::TFormateurDureeEnHeuresEtMinutesEtSecondes(
    const String& AUniteHeures, const String& AUniteMinutes, const String& AUniteSecondes,
    const String& ASeparateurMilliers)
    : FUniteHeures(AUniteHeures), FUniteMinutes(AUniteMinutes), FUniteSecondes(AUniteSecondes),
      FSeparateurMilliers(ASeparateurMilliers),
      FMasqueUnites(Masque({&AUniteHeures, &AUniteMinutes, &AUniteSecondes})),
      FMasqueSeparateurMilliers(Masque({&ASeparateurMilliers})) {}

String TFormateurDureeEnHeuresEtMinutesEtSecondes::DureeEnChaine(TypeDuree ADuree) {
    if (!std::isfinite(ADuree)) return String();
    // 25509 seconds split into 7 hours, 309 / 60 = 5 minutes and 9 seconds, written "7h 05mn 09s".
    const int64_t s = std::abs(Duree::DureeEnUnites(ADuree, Duree::FacteurSecondes));
    return FormeNegative(ADuree,
                         FormateurDuree::GrouperMilliers(IntToStr(s / 3600), FSeparateurMilliers) +
                             FUniteHeures + u" " + DeuxChiffres(s % 3600 / 60) + FUniteMinutes +
                             u" " + DeuxChiffres(s % 60) + FUniteSecondes);
}

Ref<IErreur> TFormateurDureeEnHeuresEtMinutesEtSecondes::TryChaineEnDuree(const String& AChaine,
                                                                          TypeDuree& ADuree) {
    const TUnitesHoraires unites{FUniteHeures,  FUniteMinutes,       &FUniteSecondes,
                                 FMasqueUnites, FSeparateurMilliers, FMasqueSeparateurMilliers};
    return TLectureHoraire(AChaine, unites).Lire(ADuree);
}

// --- decimal hours --------------------------------------------------------------------------

TFormateurDureeEnNombreDecimalDHeures::TFormateurDureeEnNombreDecimalDHeures(
    const String& ASeparateurMilliers)
    : FSeparateurMilliers(ASeparateurMilliers),
      FMasqueSeparateurMilliers(Masque({&ASeparateurMilliers})) {}

String TFormateurDureeEnNombreDecimalDHeures::DureeEnChaine(TypeDuree ADuree) {
    if (!std::isfinite(ADuree)) return String();
    // The sign is the plain "-" that Format writes, not the "- " of the hour forms;
    // GrouperMilliers steps over it when grouping.
    const String nombre = Format(
        u"%.*f", {DecimalesDuModele(RS_FormatNombreDecimalDHeures), ADuree * Duree::FacteurHeures});
    return FormateurDuree::GrouperMilliers(nombre, FSeparateurMilliers);
}

Ref<IErreur> TFormateurDureeEnNombreDecimalDHeures::TryChaineEnDuree(const String& AChaine,
                                                                     TypeDuree& ADuree) {
    ADuree = Duree::DureeIndefinie;
    double heures = 0;
    if (!LireNombreLocal(AChaine, FSeparateurMilliers, heures)) return ErreurLecture(AChaine);
    // "7,5" hours becomes 7.5 / 24 = 0.3125 day; nothing is rounded to the minute here.
    ADuree = heures / Duree::FacteurHeures;
    return nullptr;
}

// --- hours and hundredths -------------------------------------------------------------------

String TFormateurDureeEnHeuresEtCentiemes::DureeEnChaine(TypeDuree ADuree) {
    // The conversion happens before the inherited formatting, which then writes an ordinary
    // decimal number of hours. TryChaineEnDuree applies the opposite conversion after the
    // inherited reading, and the two must stay a pair.
    return inherited::DureeEnChaine(Duree::VersDureeCentiemes(ADuree));
}

Ref<IErreur> TFormateurDureeEnHeuresEtCentiemes::TryChaineEnDuree(const String& AChaine,
                                                                  TypeDuree& ADuree) {
    Ref<IErreur> erreur = inherited::TryChaineEnDuree(AChaine, ADuree);
    // Converted only on success, so that a failure keeps the undefined value set by the inherited
    // reading.
    if (!erreur) ADuree = Duree::DepuisDureeCentiemes(ADuree);
    return erreur;
}

String TFormateurDureeEnHeuresEtCentiemesMinimise::DureeEnChaine(TypeDuree ADuree) {
    if (!std::isfinite(ADuree)) return String();
    // The whole hundredths are divided as a double to keep the fraction: 750 gives 7.5. Thousands
    // are not grouped in this form; the inherited reading accepts ungrouped digits as well.
    return Format(u"%g", {static_cast<double>(Duree::EnCentiemesDHeure(ADuree)) / 100});
}

// --- sequences and places -------------------------------------------------------------------

String TFormateurDureeEnSequences::DureeEnChaine(TypeDuree ADuree) {
    return EcrireLongueurs(ADuree, FDureeSequence);
}

Ref<IErreur> TFormateurDureeEnSequences::TryChaineEnDuree(const String& AChaine,
                                                          TypeDuree& ADuree) {
    return LireLongueurs(AChaine, FDureeSequence, RS_DureeSequenceNonDefinie, ADuree);
}

String TFormateurDureeEnPlaces::DureeEnChaine(TypeDuree ADuree) {
    // The length is computed at each call, so a change of either setter applies at once; if either
    // factor is 0, the text is empty.
    return EcrireLongueurs(ADuree, Longueur());
}

Ref<IErreur> TFormateurDureeEnPlaces::TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) {
    return LireLongueurs(AChaine, Longueur(), RS_DureePlaceNonDefinie, ADuree);
}

// --- debugging ------------------------------------------------------------------------------

String TFormateurDureePourDebogage::DureeEnChaine(TypeDuree ADuree) {
    // These three texts are compared literally in TryChaineEnDuree and must change together with
    // it.
    if (std::isnan(ADuree)) return u"NAN";
    if (Duree::EstPlusInfini(ADuree)) return u"+ infini";
    if (Duree::EstMoinsInfini(ADuree)) return u"- infini";
    String texte = Format(u"%g", {ADuree}, ReglagesInvariants());
    // Beyond this limit the breakdown would show digits the double does not hold, so the number of
    // days stands alone.
    if (std::fabs(ADuree) > kLimiteDetailDebogage) return texte + u" jours";
    texte.append(u" soit");
    int64_t t = Duree::DureeEnUnites(ADuree, Duree::FacteurMillisecondes);
    // Handled apart because AjouterPartie skips zeros and would leave nothing after "soit".
    if (t == 0) return texte + u" 0 milliseconde";
    if (Duree::EstNegative(ADuree)) texte.append(u"- ");
    t = std::abs(t);
    // Days take the whole quotient, while each smaller unit keeps only the remainder within the
    // next larger one. 1.5 days is 129600000 ms: 1 day, then 36 % 24 = 12 hours, and the zero
    // parts are left out.
    AjouterPartie(texte, t / 86400000, u"jour", u"jours");
    AjouterPartie(texte, t / 3600000 % 24, u"heure", u"heures");
    AjouterPartie(texte, t / 60000 % 60, u"minute", u"minutes");
    AjouterPartie(texte, t / 1000 % 60, u"seconde", u"secondes");
    AjouterPartie(texte, t % 1000, u"milliseconde", u"millisecondes");
    return texte;
}

Ref<IErreur> TFormateurDureePourDebogage::TryChaineEnDuree(const String& AChaine,
                                                           TypeDuree& ADuree) {
    if (AChaine == u"NAN") {
        ADuree = Duree::DureeIndefinie;
        return nullptr;
    }
    // Must be tested before the cut at the first space below, which would reduce "+ infini" to
    // "+".
    if (AChaine == u"+ infini" || AChaine == u"- infini") {
        ADuree = AChaine[0] == u'+' ? std::numeric_limits<double>::infinity()
                                    : -std::numeric_limits<double>::infinity();
        return nullptr;
    }
    ADuree = Duree::DureeIndefinie;
    double valeur = 0;
    // Only the number before the first space counts: "1.5 soit 1 jour 12 heures" reads as 1.5, and
    // the breakdown is neither used nor checked. A text without a space is taken whole.
    if (!Duree::LireNombreDecimal(std::u16string_view(AChaine).substr(0, AChaine.find(u' ')), u'.',
                                  valeur))
        return ErreurLecture(AChaine);
    ADuree = valeur;
    return nullptr;
}

// --- unit routines --------------------------------------------------------------------------

String FormateurDuree::GrouperMilliers(const String& ATexte, const String& ASeparateur) {
    if (ASeparateur.empty()) return ATexte;
    const size_t decimales = ATexte.find(FormatSettings.DecimalSeparator);
    const size_t finEntiers = decimales == String::npos ? ATexte.size() : decimales;
    size_t debutChiffres = 0;
    // Steps over a sign so that it is not counted as a digit; otherwise "-123" would become "-
    // 123" with a space as separator.
    while (debutChiffres < finEntiers && !EstChiffre(ATexte[debutChiffres]))
        ++debutChiffres;
    String r = ATexte.substr(0, debutChiffres);
    const size_t nombreChiffres = finEntiers - debutChiffres;
    for (size_t i = 0; i < nombreChiffres; ++i) {
        // A separator goes before a digit when the digits left, itself included, are a multiple of
        // three. For "1234567" that is at i = 1 (6 left) and i = 4 (3 left); the test on i keeps
        // "123" from starting with one.
        if (i > 0 && (nombreChiffres - i) % 3 == 0) r.append(ASeparateur);
        r.push_back(ATexte[debutChiffres + i]);
    }
    // Copies the decimal separator and the decimals untouched, or nothing when the text ends with
    // the integer part.
    r.append(ATexte, finEntiers, String::npos);
    return r;
}

bool FormateurDuree::DegrouperMilliers(const String& ATexte, const String& ASeparateur,
                                       String& AChiffres) {
    // On a false return this may hold the part copied before the refusal, so callers must test the
    // result first.
    AChiffres.clear();
    // Needed before the loop: an empty separator would match at every position and make each
    // non-empty text fail.
    if (ASeparateur.empty()) {
        AChiffres = ATexte;
        return true;
    }
    const size_t decimales = ATexte.find(FormatSettings.DecimalSeparator);
    const size_t finEntiers = decimales == String::npos ? ATexte.size() : decimales;
    size_t chiffresDuGroupe = 0;
    bool apresGroupe = false;
    for (size_t i = 0; i < ATexte.size();) {
        if (ATexte.compare(i, ASeparateur.size(), ASeparateur) == 0) {
            const size_t apres = i + ASeparateur.size();
            // Separators are refused from the decimal separator onwards, then judged on the digits
            // around them. In "1 234 567" the first follows one digit and the second a full group
            // of three, so both are dropped.
            if (i >= finEntiers ||
                !SeparateurEntreGroupes(ATexte, chiffresDuGroupe, apresGroupe, apres))
                return false;
            apresGroupe = true;
            chiffresDuGroupe = 0;
            i = apres;
            continue;
        }
        if (EstChiffre(ATexte[i])) {
            ++chiffresDuGroupe;
        } else {
            // A sign or a decimal separator starts the count afresh, so in "-1 234" the first
            // group is the single digit 1.
            chiffresDuGroupe = 0;
            apresGroupe = false;
        }
        AChiffres.push_back(ATexte[i++]);
    }
    return true;
}

void FormateurDuree::Initialiser() {
    TObjetSerialisable::DeclarerMetaInfoClasse(TErreurChaineEnDuree::ClassInfo());
}
