/*
 * Turns durations into text and text into durations, and holds the counting, rounding, summing and
 * sorting that go with them. Calls that follow the current format pass FFormat to
 * FormateurDuFormat, which picks one of the cached formatters; the hour-based pair asks
 * FormateurHoraire instead, and calls named after a format go straight to their formatter.
 * Sequence and place settings are kept by the formatters, not by the service, so they reach later
 * texts through the shared instance. The arithmetic needs no formatter and works on plain doubles.
 * The two functions at the end put the service into the extension dictionary and take it out.
 */
#include "serialization/values/UtilitaireVar_Duree.h"

#include "foundation/containers/GenericsCommun.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/values/Mathematique.h"
#include "platform/rtl/Format.h"
#include "serialization/values/FormateurDuree.h"

#include <algorithm>
#include <cmath>
#include <utility>

KT_DEFINIR_CLASSE(TOutilDuree, TObjetInterfacable, IOutilDuree, IOutilDureeCP)

namespace {

// Read at the moment a formatter is created: the separator is handed over as a text, so changing
// FormatSettings afterwards does not pass through here again for a formatter that already exists.
String SeparateurMilliersLocal() {
    return String(1, FormatSettings.ThousandSeparator);
}

// The range is symmetric: -2147483648 is left out, so a result can be negated without overflow.
// 3000000000 gives 2147483647, and -3000000000 gives -2147483647.
int32_t Borner32(int64_t AValeur) {
    return static_cast<int32_t>(std::clamp<int64_t>(AValeur, -2147483647, 2147483647));
}

} // namespace

TOutilDuree::TOutilDuree() : TObjetInterfacable(true) {}

TOutilDuree::~TOutilDuree() {
    // A formatter that no call asked for is still null here, since the accessors create them on
    // demand.
    FreeAndNil(FFormateurHeuresMinutes);
    FreeAndNil(FFormateurHeuresCentiemes);
    FreeAndNil(FFormateurDebogage);
    FreeAndNil(FFormateurHeuresCentiemesMinimise);
    FreeAndNil(FFormateurHeuresMinutesSecondes);
    FreeAndNil(FFormateurSequences);
    FreeAndNil(FFormateurPlaces);
}

// --- formatters -----------------------------------------------------------------------------

TFormateurDureeEnHeuresEtMinutes& TOutilDuree::HeuresMinutes() {
    // The pattern of the accessors below: create on the first call, then hand out the same
    // instance. The reference stays valid as long as the service, which owns the formatter.
    if (!FFormateurHeuresMinutes)
        FFormateurHeuresMinutes = Creer<TFormateurDureeEnHeuresEtMinutes>(
            String(u"h"), String(), SeparateurMilliersLocal());
    return *FFormateurHeuresMinutes;
}

TFormateurDureeEnHeuresEtCentiemes& TOutilDuree::HeuresCentiemes() {
    if (!FFormateurHeuresCentiemes)
        FFormateurHeuresCentiemes = Creer<TFormateurDureeEnHeuresEtCentiemes>(String());
    return *FFormateurHeuresCentiemes;
}

TFormateurDureePourDebogage& TOutilDuree::Debogage() {
    if (!FFormateurDebogage) FFormateurDebogage = Creer<TFormateurDureePourDebogage>();
    return *FFormateurDebogage;
}

TFormateurDureeEnHeuresEtCentiemesMinimise& TOutilDuree::HeuresCentiemesMinimise() {
    if (!FFormateurHeuresCentiemesMinimise)
        FFormateurHeuresCentiemesMinimise =
            Creer<TFormateurDureeEnHeuresEtCentiemesMinimise>(String());
    return *FFormateurHeuresCentiemesMinimise;
}

TFormateurDureeEnHeuresEtMinutesEtSecondes& TOutilDuree::HeuresMinutesSecondes() {
    if (!FFormateurHeuresMinutesSecondes)
        FFormateurHeuresMinutesSecondes = Creer<TFormateurDureeEnHeuresEtMinutesEtSecondes>(
            String(u"h"), String(u"mn"), String(u"s"), SeparateurMilliersLocal());
    return *FFormateurHeuresMinutesSecondes;
}

TFormateurDureeEnSequences& TOutilDuree::Sequences() {
    // SetDureeSequence, GetDureeSequence and the sequence texts must meet on this one instance; a
    // second formatter would not know the length that was set.
    if (!FFormateurSequences) FFormateurSequences = Creer<TFormateurDureeEnSequences>();
    return *FFormateurSequences;
}

TFormateurDureeEnPlaces& TOutilDuree::Places() {
    if (!FFormateurPlaces) FFormateurPlaces = Creer<TFormateurDureeEnPlaces>();
    return *FFormateurPlaces;
}

// Maps a format to its formatter, creating it if needed. The pointer stays owned by the service.
// Callers must test for null, which they turn into an empty text or into "no error".
TCustomFormateurDuree* TOutilDuree::FormateurDuFormat(TypeFormatDureeEnChaine AFormat) {
    switch (AFormat) {
    case fdcHeuresMinutes:
        return &HeuresMinutes();
    case fdcHeuresCentiemes:
        return &HeuresCentiemes();
    case fdcSequences:
        return &Sequences();
    case fdcPersonnalise:
        return &Places();
    }
    // Reached by a value that is none of the enumerators, which a uint8_t enumeration can hold
    // after a cast.
    return nullptr;
}

// Differs from FormateurDuFormat in two cases: fdcSequences is shown as hours and minutes, and
// fdcPersonnalise has no hour-based text at all.
TCustomFormateurDuree* TOutilDuree::FormateurHoraire() {
    switch (FFormat) {
    case fdcHeuresMinutes:
    case fdcSequences:
        return &HeuresMinutes();
    case fdcHeuresCentiemes:
        return &HeuresCentiemes();
    case fdcPersonnalise:
        break;
    }
    return nullptr;
}

// --- texts in the current format ------------------------------------------------------------

String TOutilDuree::DureeEnChaine(TypeDuree ADuree) {
    return DureeEnChaineAuFormat(ADuree, FFormat);
}

Ref<IErreur> TOutilDuree::TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) {
    TCustomFormateurDuree* formateur = FormateurDuFormat(FFormat);
    // A null result means success, so an unknown format looks like a successful reading. Callers
    // should give ADuree a value beforehand, as TryChaineEnMinutes does.
    return formateur ? formateur->TryChaineEnDuree(AChaine, ADuree) : nullptr;
}

String TOutilDuree::DureeEnChaineAuFormat(TypeDuree ADuree, TypeFormatDureeEnChaine AFormat) {
    TCustomFormateurDuree* formateur = FormateurDuFormat(AFormat);
    return formateur ? formateur->DureeEnChaine(ADuree) : String();
}

uint32_t TOutilDuree::GetDureeSequence() {
    // Asking for the length creates the formatter when needed, so before the first
    // SetDureeSequence the answer is the formatter's own starting value.
    return Sequences().GetDureeSequence();
}

void TOutilDuree::SetDureeSequence(uint32_t ADuree) {
    Sequences().SetDureeSequence(ADuree);
}

void TOutilDuree::SetDureePlace(int32_t ADuree) {
    Places().SetDureePlace(ADuree);
}

void TOutilDuree::SetNombrePlace(int32_t ANombre) {
    Places().SetNombrePlace(std::max(ANombre, 1));
}

String TOutilDuree::DureeEnHeuresMinutes(TypeDuree ADuree) {
    return HeuresMinutes().DureeEnChaine(ADuree);
}

Ref<IErreur> TOutilDuree::TryHeuresMinutesEnDuree(const String& AChaine, TypeDuree& ADuree) {
    return HeuresMinutes().TryChaineEnDuree(AChaine, ADuree);
}

String TOutilDuree::DureeEnHeuresMinutesSecondes(TypeDuree ADuree) {
    return HeuresMinutesSecondes().DureeEnChaine(ADuree);
}

String TOutilDuree::DureeEnHeuresCentiemes(TypeDuree ADuree) {
    return HeuresCentiemes().DureeEnChaine(ADuree);
}

Ref<IErreur> TOutilDuree::TryHeuresCentiemesEnDuree(const String& AChaine, TypeDuree& ADuree) {
    return HeuresCentiemes().TryChaineEnDuree(AChaine, ADuree);
}

String TOutilDuree::DureeEnHeuresCentiemesMinimise(TypeDuree ADuree) {
    return HeuresCentiemesMinimise().DureeEnChaine(ADuree);
}

String TOutilDuree::ProduitEnChaine(double A, double B) {
    return DureeEnChaine(A * B);
}

String TOutilDuree::UnitesEnChaine(double X, int32_t N) {
    return DureeEnChaine(UnitesEnDuree(X, N));
}

String TOutilDuree::MinutesEnChaine(int32_t AMinutes) {
    return DureeEnChaine(Duree::UnitesEnDuree(AMinutes, Duree::FacteurMinutes));
}

int32_t TOutilDuree::ChaineEnMinutes(const String& AChaine) {
    bool erreur = false;
    // The error flag is dropped here: an unreadable text and a text of zero minutes both give 0.
    // Call TryChaineEnMinutes where the difference matters.
    return TryChaineEnMinutes(AChaine, erreur);
}

int32_t TOutilDuree::TryChaineEnMinutes(const String& AChaine, bool& AErreur) {
    // The starting value counts: with a format outside the four nothing is written to duree and no
    // error comes back, and the result is then zero minutes.
    TypeDuree duree = Duree::DureeNulle;
    AErreur = static_cast<bool>(TryChaineEnDuree(AChaine, duree));
    if (AErreur) return 0;
    return Borner32(Duree::DureeEnUnites(duree, Duree::FacteurMinutes));
}

String TOutilDuree::MinutesEnHeuresMinutes(int32_t AMinutes) {
    return DureeEnHeuresMinutes(Duree::UnitesEnDuree(AMinutes, Duree::FacteurMinutes));
}

String TOutilDuree::DureeEnChaineDebogage(TypeDuree ADuree) {
    return Debogage().DureeEnChaine(ADuree);
}

String TOutilDuree::DureeEnSequences(TypeDuree ADuree) {
    return Sequences().DureeEnChaine(ADuree);
}

Ref<IErreur> TOutilDuree::TrySequencesEnDuree(const String& AChaine, TypeDuree& ADuree) {
    return Sequences().TryChaineEnDuree(AChaine, ADuree);
}

String TOutilDuree::DureeEnPlaces(TypeDuree ADuree) {
    return Places().DureeEnChaine(ADuree);
}

Ref<IErreur> TOutilDuree::TryPlacesEnDuree(const String& AChaine, TypeDuree& ADuree) {
    return Places().TryChaineEnDuree(AChaine, ADuree);
}

String TOutilDuree::DureeEnChaineHoraire(TypeDuree ADuree) {
    TCustomFormateurDuree* formateur = FormateurHoraire();
    return formateur ? formateur->DureeEnChaine(ADuree) : String();
}

Ref<IErreur> TOutilDuree::TryChaineHoraireEnDuree(const String& AChaine, TypeDuree& ADuree) {
    TCustomFormateurDuree* formateur = FormateurHoraire();
    return formateur ? formateur->TryChaineEnDuree(AChaine, ADuree) : nullptr;
}

// --- arithmetic -----------------------------------------------------------------------------

int32_t TOutilDuree::NombreEntier(double A, double B, uint8_t AOptions) {
    const double q = A / B;
    // The default rounding mode, which the program never changes: halves to even.
    const double n = std::nearbyint(q);
    // Compares A with n * B rather than looking at the fraction of q. For A = 7 and B = 2, q is
    // 3.5 and n is 4; 8 differs from 7, so the options decide: 3 downwards, 4 upwards. A = 0 stops
    // here with 0, even under "at least one".
    if (A == n * B) return TMethodesMathematique::DoubleEnEntier(n, rmNearest);
    // Tested before the direction, so it wins over rounding down: 0.5 in units of 2 gives 1 and
    // not 0. DoubleNombreEntier relies on this when it passes both bits.
    if ((AOptions & OptionNombreEntierAuMoinsUn) && q > 0 && q < 1) return 1;
    const bool versLeHaut =
        (AOptions & OptionNombreEntierVersLeHaut) && !(AOptions & OptionNombreEntierVersLeBas);
    return TMethodesMathematique::DoubleEnEntier(q, versLeHaut ? rmUp : rmDown);
}

double TOutilDuree::MultipleEntier(double A, double B, uint8_t AOptions) {
    return NombreEntier(A, B, AOptions) * B;
}

int32_t TOutilDuree::NombreEntierDuProduit(uint32_t N, double B, double C, uint8_t AOptions) {
    // N becomes a double before the product, so a large count does not wrap at 32 bits.
    return NombreEntier(N * B, C, AOptions);
}

int32_t TOutilDuree::NombreDeFois(TypeDuree ADuree, TypeDuree ALongueur) {
    return Duree::NombreDeFois(ADuree, ALongueur);
}

TypeDuree TOutilDuree::UnitesEnDuree(double X, int32_t N) {
    // One hour is 1 / FacteurHeures, so 90 units with N = 60 give 1.5 / FacteurHeures, an hour and
    // a half.
    return X / (static_cast<double>(N) * Duree::FacteurHeures);
}

int32_t TOutilDuree::DureeEnNombreUnites(TypeDuree ADuree, int32_t N) {
    // N is widened before the multiplication so that the factor is not cut to 32 bits; the result
    // is clamped afterwards.
    return Borner32(Duree::DureeEnUnites(ADuree, int64_t{N} * Duree::FacteurHeures));
}

int32_t TOutilDuree::DoubleNombreEntier(double H, TypeDuree L) {
    // Brings H down to a whole multiple of L, then counts the L in it. With L of one hour, 2.5
    // hours become 2 L and give 4; half an hour is raised to one L and gives 2.
    const double multiple = MultipleEntier(
        H / Duree::FacteurHeures, L, OptionNombreEntierAuMoinsUn | OptionNombreEntierVersLeBas);
    // The doubling is done in 64 bits, so a large count is clamped instead of overflowing.
    return Borner32(int64_t{2} * Duree::NombreDeFois(multiple, L));
}

TypeDuree TOutilDuree::SommeDurees(const TypeTableauDurees& ADurees) {
    TypeDuree somme = Duree::DureeNulle;
    // An empty array gives DureeNulle.
    for (TypeDuree d : ADurees)
        somme += d;
    return somme;
}

TypeTableauDurees TOutilDuree::TrierDurees(const TypeTableauDurees& ADurees, bool ADecroissant) {
    TypeTableauDurees triees = ADurees;
    auto comparer = [ADecroissant](TypeDuree A, TypeDuree B) {
        // Descending order comes from exchanging the two copies, so the tolerance test and the
        // comparison below serve both directions.
        if (ADecroissant) std::swap(A, B);
        if (Duree::EgalesAvecTolerance(A, B)) return 0;
        return A < B ? -1 : 1;
    };
    GenericsCommun::TrierRapide(triees.data(), static_cast<NativeInt>(triees.size()), comparer);
    return triees;
}

// --- registration ---------------------------------------------------------------------------

Ref<IOutilDuree> UtilitaireVar_Duree::RecenserOutilDuree(TDictionnaireExtensions& ADictionnaire) {
    Ref<IOutilDuree> outil(Creer<TOutilDuree>());
    // Registered under IOutilDuree, not under its base IOutilDureeCP, so a lookup has to use the
    // same GUID, as RetirerOutilDuree does.
    ADictionnaire.AjouterExtension(IOutilDuree::IID, outil.Get());
    return outil;
}

void UtilitaireVar_Duree::RetirerOutilDuree(TDictionnaireExtensions& ADictionnaire) {
    // The test makes a second call, or a call without a prior registration, do nothing.
    if (ADictionnaire.Connait(IOutilDuree::IID)) ADictionnaire.SupprimerExtension(IOutilDuree::IID);
}
