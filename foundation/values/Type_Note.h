#pragma once
// Grades: a double that, besides ordinary numbers, takes a few special values encoded as
// exact NaN patterns (absent, exempt, not graded, ...), so that a grade still fits in one
// double in files, lists and messages. Their texts, the texts of scales, coefficients and
// bonuses, and the order in which grades sort.
//
// TypeNote is a type of its own (as TDateTime is), so that lists and sets of grades sort
// with the grades' order without changing the order of plain doubles.

#include "foundation/rtti/AttributsRTTI.h"
#include "foundation/values/Type_Coefficient.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Interfaces.h"

#include <bit>
#include <cstdint>

struct TypeNote {
    double Valeur = 0;
    constexpr TypeNote() = default;
    constexpr TypeNote(double AValeur) : Valeur(AValeur) {}
    constexpr operator double() const { return Valeur; }
};
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<TypeNote> = detail::DecrireFlottant(u"TypeNote", 8, ftDouble);

extern const TChaineRessource RS_ChaineNonRendu;      // "N.Rdu"
extern const TChaineRessource RS_ChaineAbsent;        // "Abs"
extern const TChaineRessource RS_ChaineInapte;        // "Inap"
extern const TChaineRessource RS_ChaineDispense;      // "Disp"
extern const TChaineRessource RS_ChaineNonNote;       // "N.Not"
extern const TChaineRessource RS_ChaineNonNoteSIDI;   // "NC"
extern const TChaineRessource RS_ChaineZeroNonRendu;  // "N.Rdu" (followed by "*")
extern const TChaineRessource RS_ChaineZeroAbsent;    // "Abs" (followed by "*")
extern const TChaineRessource RS_ChaineFelicitations; // "+"
extern const TChaineRessource RS_ChaineNonNoteIDNB;   // "NN"
extern const TChaineRessource RS_ChaineAbsentIDNB;    // "AB"
extern const TChaineRessource RS_ChaineDispenseIDNB;  // "DI"

// The grading parameters of the list cells.
// Only the operations the cells read are declared (the first, second and fourth of the
// interface's five).
class IParametresNotes : public virtual IInterface {
    KT_INTERFACE(IParametresNotes, "{D5F0DD85-17DE-4F9F-BBEA-BBB3330816C1}")
public:
    virtual TypeNote GetBaremeGeneral() = 0;
    virtual bool GetAvecFelicitations() = 0;
    virtual int32_t GetNbDecimalesASaisir() = 0;
};

namespace Type_Note {

constexpr TypeNote NoteDePattern(uint64_t ABits) {
    return TypeNote(std::bit_cast<double>(ABits));
}

inline constexpr TypeNote NoteNonRendu = NoteDePattern(0xFFF8000000000010ull);
inline constexpr TypeNote NoteAbsent = NoteDePattern(0xFFF8000000000011ull);
inline constexpr TypeNote NoteInapte = NoteDePattern(0xFFF8000000000012ull);
inline constexpr TypeNote NoteDispense = NoteDePattern(0xFFF8000000000013ull);
inline constexpr TypeNote NoteNonNote = NoteDePattern(0xFFF8000000000014ull);
// The "zero" variants count as 0.
inline constexpr TypeNote NoteZeroNonRendu = NoteDePattern(0x7FF8000000000010ull);
inline constexpr TypeNote NoteZeroAbsent = NoteDePattern(0x7FF8000000000011ull);
inline constexpr TypeNote NoteFelicitations = NoteDePattern(0x7FF8000000000012ull);
inline constexpr TypeNote NoteMasquee = NoteDePattern(0xFFF8000000000001ull);

// A plain number: a finite double.
bool EstNumerique(TypeNote ANote);
// The same 64 bits.
bool MemesBits(TypeNote A, TypeNote B);

// The float-formatting pattern: "0." then N characters, '0' when the decimals are always
// displayed, '#' otherwise; one more "0" in front with a leading zero ("00.##").
String FormatNote(bool AAfficherDecimale, bool AAvecZero, int32_t ANbDecimales);
// The value with that pattern and the locale's decimal separator: 12.5 gives "12,5" with
// "0.##", "12,50" with "0.00"; 5.5 gives "05,5" with "00.##". Rounding is half away from
// zero on the value's 15 significant digits (12.125 gives "12,13"). Empty for a value that
// is not a plain number.
String FormaterNote(TypeNote AValeur, int32_t ANbDecimales, bool AAvecZero, bool AAfficherDecimale);

// The sort key: a number stays itself, the zero variants become -0, congratulations
// becomes plus infinity, every other value stays unchanged.
TypeNote CleDeTri(TypeNote ANote);
// A plain number times the factor; a special grade unchanged.
TypeNote MultiplierNote(TypeNote ANote, double AFacteur);
// A > B when both are plain numbers; ADefaut otherwise.
bool EstSuperieure(TypeNote A, TypeNote B, bool ADefaut);

void Initialiser();
void Finaliser();

} // namespace Type_Note

class TUtilitaireNoteString {
public:
    TUtilitaireNoteString() = delete;

    // The special values' texts (the IDNB form's when AAuFormatIDNB; AAuFormatSIDI only
    // changes the not-graded text outside it), congratulations as the general scale with
    // ANbDecimalesASaisir decimals and "+" (when AAvecFelicitations), a number with
    // FormaterNote; empty for any other value.
    static String NoteToStr(TypeNote ANote, bool AAvecZero, int32_t ANbDecimalesASaisir,
                            TypeNote ABaremeGeneral, bool AAvecFelicitations, bool AAuFormatIDNB,
                            bool AAfficherDecimale, bool AAuFormatSIDI);
    // Decimals always displayed, no leading zero; with congratulations, a grade above its
    // scale (or the congratulations value) shows as the scale with "+": "20,00+".
    static String NoteToStrBareme(TypeNote ANote, TypeNote ABareme, int32_t ANbDecimalesASaisir,
                                  TypeNote ABaremeGeneral, bool AAvecFelicitations);
    // Exactly ANbDecimalesASaisir decimals; "xx,xx" when hidden; empty for a special value.
    static String CoefficientToStr(TypeCoefficient ACoefficient, bool AAvecZero,
                                   int32_t ANbDecimalesASaisir);
    // No leading zero; "xx,xx" when hidden; empty for a special value.
    static String BaremeToStr(TypeNote ABareme, bool AAvecDecimale, int32_t ANbDecimalesASaisir);
    // "+1,50", "-2,00"; empty for 0 and for a value that is not a plain number.
    static String BonusToStr(TypeNote ABonus, int32_t ANbDecimalesASaisir, TypeNote ABaremeGeneral,
                             bool AAvecFelicitations);
};

// The order of grades: the sort keys in the total order of doubles. Ascending: not graded,
// exempt, unfit, absent, not handed in, hidden, the numbers (zero variants as 0), then
// congratulations. Registered at start as the comparer of lists and sets of grades and of
// the type's comparer registry.
class TCompareTypeNote : public TInterfacedObject, public virtual IComparateurNonType {
    KT_CLASSE(TCompareTypeNote, TInterfacedObject)
public:
    TCompareTypeNote() = default;
    // -1, 0 or 1.
    static int Compare(const TypeNote& A, const TypeNote& B);
    int32_t Comparer(const void* A, const void* B) override;
};
