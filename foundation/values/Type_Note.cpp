/*
 * Writes grades as display text and puts them in one order for sorting. A grade is a double whose
 * special values are NaN patterns, so they are recognised by their bits before any arithmetic or
 * formatting. Text goes from the special marks in NoteToStr to TexteNote and FormaterNote, which
 * builds a pattern and applies it; scales and coefficients enter at TexteNote. Sorting replaces
 * each grade by a key, then compares the keys' bits. Initialiser gives that order to lists, sets
 * and the comparer registry, and Finaliser releases the shared comparer.
 */
#include "foundation/values/Type_Note.h"

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"
#include "foundation/rtti/BaseComparer.h"
#include "foundation/values/OrdreDouble.h"
#include "platform/rtl/Format.h"

#include <limits>

KT_CHAINE_RESSOURCE(RS_ChaineNonRendu, u"N.Rdu");
KT_CHAINE_RESSOURCE(RS_ChaineAbsent, u"Abs");
KT_CHAINE_RESSOURCE(RS_ChaineInapte, u"Inap");
KT_CHAINE_RESSOURCE(RS_ChaineDispense, u"Disp");
KT_CHAINE_RESSOURCE(RS_ChaineNonNote, u"N.Not");
KT_CHAINE_RESSOURCE(RS_ChaineNonNoteSIDI, u"NC");
KT_CHAINE_RESSOURCE(RS_ChaineZeroNonRendu, u"N.Rdu");
KT_CHAINE_RESSOURCE(RS_ChaineZeroAbsent, u"Abs");
KT_CHAINE_RESSOURCE(RS_ChaineFelicitations, u"+");
KT_CHAINE_RESSOURCE(RS_ChaineNonNoteIDNB, u"NN");
KT_CHAINE_RESSOURCE(RS_ChaineAbsentIDNB, u"AB");
KT_CHAINE_RESSOURCE(RS_ChaineDispenseIDNB, u"DI");

KT_DEFINIR_CLASSE(TCompareTypeNote, TInterfacedObject, IComparateurNonType)

namespace {

// Fixed text: it follows neither the number of decimals asked for nor the locale's separator.
constexpr Char kTexteMasque[] = u"xx,xx";
constexpr Char kMarqueZero[] = u"*";

// The platform's float formatting for the patterns of grades: '0' and '#' digits and at
// most one '.'; the integer part is always written whole, with at least as many digits
// as it has '0's.
String FormaterSelonMotif(double AValeur, std::u16string_view AMotif) {
    // Without a point, find gives npos and the whole pattern is the integer part. With "0." the
    // decimals are empty, so the value is rounded to a whole number.
    const size_t point = AMotif.find(u'.');
    const std::u16string_view entiers = AMotif.substr(0, point);
    const std::u16string_view decimales =
        point == std::u16string_view::npos ? std::u16string_view() : AMotif.substr(point + 1);
    size_t minEntiers = 0;
    for (Char c : entiers)
        minEntiers += c == u'0';
    const int maxDecimales = static_cast<int>(decimales.size());
    // Decimals up to the last '0' are compulsory, later ones optional. "0.##" gives at most 2 and
    // at least 0, so 12.50 loses its final zero; "0.00" gives 2 and 2 and keeps it.
    const size_t dernierZero = decimales.find_last_of(u'0');
    const size_t minDecimales = dernierZero == std::u16string_view::npos ? 0 : dernierZero + 1;

    // Rounded once, in the invariant form, and the zero sign dropped there.
    static const TFormatSettings kInvariant = TFormatSettings::Invariant();
    String fixe = Format(u"%.*f", {maxDecimales, AValeur}, kInvariant);
    // The sign is taken off before padding and put back last, so -5.5 with "00.##" becomes "-05,5"
    // and the zero goes after the minus.
    const bool negatif = !fixe.empty() && fixe[0] == u'-';
    if (negatif) fixe.erase(0, 1);
    const size_t separateur = fixe.find(u'.');
    String partieEntiere = fixe.substr(0, separateur);
    String partieDecimale = separateur == String::npos ? String() : fixe.substr(separateur + 1);
    while (partieDecimale.size() > minDecimales && partieDecimale.back() == u'0')
        partieDecimale.pop_back();
    if (partieEntiere == u"0" && minEntiers == 0) partieEntiere.clear();
    if (partieEntiere.size() < minEntiers)
        partieEntiere.insert(0, minEntiers - partieEntiere.size(), u'0');

    String texte = negatif ? u"-" : u"";
    texte += partieEntiere;
    // No separator is written once all decimals are gone: 12 with "0.##" gives "12", not "12,".
    if (!partieDecimale.empty()) {
        texte += FormatSettings.DecimalSeparator;
        texte += partieDecimale;
    }
    return texte;
}

// A local static is built on first use, so the reference is ready whatever the order in which
// other globals are initialised.
Ref<IComparateurNonType>& ComparateurUnique() {
    static Ref<IComparateurNonType> comparateur;
    return comparateur;
}

} // namespace

namespace Type_Note {

// Special grades are NaNs and fail this test, and so does the infinity CleDeTri gives to
// congratulations.
bool EstNumerique(TypeNote ANote) {
    return OrdreDouble::ClasseDouble(OrdreDouble::DoubleEnBits(ANote)) == OrdreDouble::cdFini;
}

// A NaN is never equal to itself with ==, so special grades can only be recognised this way. It is
// stricter for zeros: 0.0 and -0.0 differ here.
bool MemesBits(TypeNote A, TypeNote B) {
    return OrdreDouble::DoubleEnBits(A) == OrdreDouble::DoubleEnBits(B);
}

String FormatNote(bool AAfficherDecimale, bool AAvecZero, int32_t ANbDecimales) {
    String motif = AAvecZero ? u"00." : u"0.";
    // A count of zero or less leaves "0." or "00."; the test also keeps a negative count from
    // becoming a huge size in the cast.
    if (ANbDecimales > 0)
        motif.append(static_cast<size_t>(ANbDecimales), AAfficherDecimale ? u'0' : u'#');
    return motif;
}

String FormaterNote(TypeNote AValeur, int32_t ANbDecimales, bool AAvecZero,
                    bool AAfficherDecimale) {
    if (!EstNumerique(AValeur)) return String();
    return FormaterSelonMotif(AValeur, FormatNote(AAfficherDecimale, AAvecZero, ANbDecimales));
}

TypeNote CleDeTri(TypeNote ANote) {
    // Both zero variants share one key, so the order does not separate them from each other.
    if (MemesBits(ANote, NoteZeroAbsent) || MemesBits(ANote, NoteZeroNonRendu)) return -0.0;
    if (MemesBits(ANote, NoteFelicitations)) return std::numeric_limits<double>::infinity();
    // The remaining special grades have the sign bit set, so the total order puts them below the
    // numbers, the larger pattern first: NoteNonNote (ending in 14) comes before NoteAbsent
    // (ending in 11).
    return ANote;
}

TypeNote MultiplierNote(TypeNote ANote, double AFacteur) {
    // Arithmetic on a NaN need not keep its exact bits, and a special grade that lost them would
    // no longer be recognised.
    return EstNumerique(ANote) ? TypeNote(ANote.Valeur * AFacteur) : ANote;
}

bool EstSuperieure(TypeNote A, TypeNote B, bool ADefaut) {
    // The comparison is strict: two equal numbers give false, whatever ADefaut says.
    return EstNumerique(A) && EstNumerique(B) ? A.Valeur > B.Valeur : ADefaut;
}

void Initialiser() {
    // One comparer for the whole process: containers of grades, and look-ups by type.
    ComparateurUnique() = Ref<IComparateurNonType>(Creer<TCompareTypeNote>());
    // Lists and sets take the static function and need no comparer object; only the registry
    // receives the shared one, which must therefore be created first.
    TypeListe<TypeNote>::DefinirComparateur(&TCompareTypeNote::Compare);
    TypeEnsemble<TypeNote>::DefinirComparateur(&TCompareTypeNote::Compare);
    TInfosGlobalesComparateurs::Recenser(TypeInfo<TypeNote>(), ComparateurUnique());
}

void Finaliser() {
    ComparateurUnique() = nullptr;
}

} // namespace Type_Note

// --- texts ------------------------------------------------------------------------------------

namespace {

// A hidden grade's mark, else the value as FormaterNote gives it (nothing when not a number).
String TexteNote(TypeNote ANote, int32_t ANbDecimales, bool AAvecZero, bool AAfficherDecimale) {
    using namespace Type_Note;
    // Tested before formatting, because the hidden grade is a NaN and FormaterNote would return an
    // empty text for it.
    if (MemesBits(ANote, NoteMasquee)) return kTexteMasque;
    return FormaterNote(ANote, ANbDecimales, AAvecZero, AAfficherDecimale);
}

} // namespace

String TUtilitaireNoteString::NoteToStr(TypeNote ANote, bool AAvecZero, int32_t ANbDecimalesASaisir,
                                        TypeNote ABaremeGeneral, bool AAvecFelicitations,
                                        bool AAuFormatIDNB, bool AAfficherDecimale,
                                        bool AAuFormatSIDI) {
    using namespace Type_Note;
    if (MemesBits(ANote, NoteAbsent)) return AAuFormatIDNB ? RS_ChaineAbsentIDNB : RS_ChaineAbsent;
    if (MemesBits(ANote, NoteDispense))
        return AAuFormatIDNB ? RS_ChaineDispenseIDNB : RS_ChaineDispense;
    if (MemesBits(ANote, NoteNonNote)) {
        if (AAuFormatIDNB) return RS_ChaineNonNoteIDNB;
        return AAuFormatSIDI ? RS_ChaineNonNoteSIDI : RS_ChaineNonNote;
    }
    // The IDNB form has fewer texts than there are grades: unfit reads as exempt and not handed in
    // as not graded, so the grade cannot be recovered from that text.
    if (MemesBits(ANote, NoteInapte))
        return AAuFormatIDNB ? RS_ChaineDispenseIDNB : RS_ChaineInapte;
    if (MemesBits(ANote, NoteNonRendu))
        return AAuFormatIDNB ? RS_ChaineNonNoteIDNB : RS_ChaineNonRendu;
    // Outside the IDNB form the star tells this grade from a plain absence, "Abs*" against "Abs";
    // in the IDNB form both read "AB".
    if (MemesBits(ANote, NoteZeroAbsent))
        return AAuFormatIDNB ? String(RS_ChaineAbsentIDNB)
                             : String(RS_ChaineZeroAbsent) + kMarqueZero;
    if (MemesBits(ANote, NoteZeroNonRendu))
        return AAuFormatIDNB ? String(RS_ChaineNonNoteIDNB)
                             : String(RS_ChaineZeroNonRendu) + kMarqueZero;
    if (MemesBits(ANote, NoteFelicitations)) {
        // The caller's leading-zero and decimal choices are not used here. A general scale of 20
        // with two decimals gives "20,00", then "+" if asked for; a scale that is not a number
        // leaves at most the "+".
        String texte = FormaterNote(ABaremeGeneral, ANbDecimalesASaisir, false, true);
        if (AAvecFelicitations) texte += RS_ChaineFelicitations;
        return texte;
    }
    return TexteNote(ANote, ANbDecimalesASaisir, AAvecZero, AAfficherDecimale);
}

String TUtilitaireNoteString::NoteToStrBareme(TypeNote ANote, TypeNote ABareme,
                                              int32_t ANbDecimalesASaisir, TypeNote ABaremeGeneral,
                                              bool AAvecFelicitations) {
    using namespace Type_Note;
    const auto texte = [&](TypeNote AValeur) {
        return NoteToStr(AValeur, false, ANbDecimalesASaisir, ABaremeGeneral, AAvecFelicitations,
                         false, true, false);
    };
    // With a scale of 20 and two decimals, 21 shows as "20,00+", but as "21,00" when
    // congratulations are off. A grade equal to the scale gets no "+". Special grades make
    // EstSuperieure return false and go on to their own text.
    if (AAvecFelicitations &&
        (MemesBits(ANote, NoteFelicitations) || EstSuperieure(ANote, ABareme, false)))
        return texte(ABareme) + RS_ChaineFelicitations;
    return texte(ANote);
}

String TUtilitaireNoteString::CoefficientToStr(TypeCoefficient ACoefficient, bool AAvecZero,
                                               int32_t ANbDecimalesASaisir) {
    // Going straight to TexteNote skips the marks of NoteToStr, so a coefficient never reads "Abs"
    // or "Disp".
    return TexteNote(ACoefficient, ANbDecimalesASaisir, AAvecZero, true);
}

String TUtilitaireNoteString::BaremeToStr(TypeNote ABareme, bool AAvecDecimale,
                                          int32_t ANbDecimalesASaisir) {
    return TexteNote(ABareme, ANbDecimalesASaisir, false, AAvecDecimale);
}

String TUtilitaireNoteString::BonusToStr(TypeNote ABonus, int32_t ANbDecimalesASaisir,
                                         TypeNote ABaremeGeneral, bool AAvecFelicitations) {
    // Special values stop here, before NoteToStr could turn them into marks such as "Abs". The
    // comparison with 0 also catches -0.0.
    if (!Type_Note::EstNumerique(ABonus) || ABonus.Valeur == 0) return String();
    String texte = NoteToStr(ABonus, false, ANbDecimalesASaisir, ABaremeGeneral, AAvecFelicitations,
                             false, true, false);
    // The formatter writes only the minus, so the plus is added here: 1.5 gives "+1,50".
    if (!texte.empty() && texte.find(u'-') == String::npos) texte.insert(0, u"+");
    return texte;
}

// --- order ------------------------------------------------------------------------------------

int TCompareTypeNote::Compare(const TypeNote& A, const TypeNote& B) {
    // Comparing keys as bits gives NaNs a fixed place. With < on doubles they would seem
    // equivalent to every number, which breaks the ordering that sorting relies on.
    return OrdreDouble::ComparerDoubles(OrdreDouble::DoubleEnBits(Type_Note::CleDeTri(A)),
                                        OrdreDouble::DoubleEnBits(Type_Note::CleDeTri(B)));
}

int32_t TCompareTypeNote::Comparer(const void* A, const void* B) {
    // Both addresses must point to a TypeNote; neither is tested for null.
    return Compare(*static_cast<const TypeNote*>(A), *static_cast<const TypeNote*>(B));
}
