#include "serialization/options/SauvegardeurProprietes.h"

#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

KT_DEFINIR_CLASSE(EExceptionPropriete, Exception)
KT_DEFINIR_CLASSE(EExceptionProprieteTypeMismatch, EExceptionPropriete)
KT_DEFINIR_CLASSE(EExceptionProprieteInexistante, EExceptionPropriete)
KT_DEFINIR_CLASSE(EExceptionProprietePathInvalide, EExceptionPropriete)
KT_DEFINIR_CLASSE(EExceptionSauvegardeur, EExceptionPropriete)
KT_DEFINIR_CLASSE(TProprietes, TObject)
KT_DEFINIR_CLASSE_NOMMEE(TProprietes::TValeurProp, u"TValeurProp", TObject)
KT_DEFINIR_CLASSE(TSauvegardeur, TObject)

KT_CHAINE_RESSOURCE(RS_SeparateurMalPlace_SS, u"Séparateur \"%s\" mal placé dans \"%s\"");
KT_CHAINE_RESSOURCE(RS_PathInvalideLecture_DD,
                    u"Path invalide : sous-propriété de type %d et non %d (tvProprietes)");
KT_CHAINE_RESSOURCE(RS_PathInvalideEcriture_DD,
                    u"Path invalide : sous-propriete de type %d et non %d (tvProprietes)");
KT_CHAINE_RESSOURCE(RS_ProprieteNonTrouvee_S, u"Propriété non trouvée : %s");
KT_CHAINE_RESSOURCE(RS_IndexProprieteHorsLimites_D, u"Index propriété hors limites (%d)");
KT_CHAINE_RESSOURCE(RS_TypeMismatch_DD, u"Type mismatch : %d attendu %d trouvé");
KT_CHAINE_RESSOURCE(RS_DoublonsInterdits_S, u"La liste de chaînes n'accepte pas de doublons (%s)");
KT_CHAINE_RESSOURCE(RS_TailleInvalide_D, u"Taille de propriété non valide (%d)");

using TypeValeurProp = TProprietes::TypeValeurProp;
using TValeurProp = TProprietes::TValeurProp;

namespace {

constexpr Char kSeparateur = u'.';
constexpr int32_t kTailleEnsemble = static_cast<int32_t>(sizeof(TProprietes::TypeByteSet));

struct TLiberateur {
    void operator()(TObject* AObjet) const { AObjet->Free(); }
};
template <class T>
using TGarde = std::unique_ptr<T, TLiberateur>;

// Cuts the path at its first dot. The message names the path the caller gave.
void Decouper(std::u16string_view AChemin, const String& AComplet, std::u16string_view& ATete,
              std::u16string_view& AReste) {
    const size_t point = AChemin.find(kSeparateur);
    if (point == std::u16string_view::npos) {
        ATete = AChemin;
        AReste = {};
        return;
    }
    if (point == 0)
        throw EExceptionProprietePathInvalide(
            Format(RS_SeparateurMalPlace_SS, {String(1, kSeparateur), AComplet}));
    ATete = AChemin.substr(0, point);
    AReste = AChemin.substr(point + 1);
}

[[noreturn]] void LeverTypeMismatch(TProprietes::TypeTypeProp AAttendu,
                                    TProprietes::TypeTypeProp ATrouve) {
    throw EExceptionProprieteTypeMismatch(Format(
        RS_TypeMismatch_DD, {static_cast<int32_t>(AAttendu), static_cast<int32_t>(ATrouve)}));
}

void VerifierGenre(const TypeValeurProp& AValeur, TProprietes::TypeTypeProp AAttendu) {
    if (AValeur.TypeProp != AAttendu) LeverTypeMismatch(AAttendu, AValeur.TypeProp);
}

[[noreturn]] void LeverTailleInvalide(int32_t ATaille) {
    throw EExceptionPropriete(Format(RS_TailleInvalide_D, {ATaille}));
}

void VerifierTailleEnsemble(int32_t ATaille, const void* ASet) {
    if (ATaille < 0 || ATaille > kTailleEnsemble || (ATaille > 0 && ASet == nullptr))
        LeverTailleInvalide(ATaille);
}

// The payload's bytes, whatever the kind: enumerations and sets are read back from them
// without a check of the kind, and a Boolean keeps its byte as it was.
const uint8_t* Charge(const TypeValeurProp& AValeur) {
    return AValeur.VSet.Octets();
}
uint8_t* Charge(TypeValeurProp& AValeur) {
    return AValeur.VSet.Octets();
}

// The owned payload of a value, to tell two copies of one payload apart.
const void* Possession(const TypeValeurProp& AValeur) {
    switch (AValeur.TypeProp) {
    case TProprietes::tvProprietes:
        return AValeur.VProprietes;
    case TProprietes::tvBlob:
        return AValeur.VBuffer;
    default:
        return nullptr;
    }
}

uint8_t* CopierOctets(const void* ASource, int32_t ATaille) {
    if (ATaille <= 0) return nullptr;
    uint8_t* copie = new uint8_t[static_cast<size_t>(ATaille)];
    std::memcpy(copie, ASource, static_cast<size_t>(ATaille));
    return copie;
}

bool DoublesEgaux(double a, double b) {
    if (a == b) return true;
    const double tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= tolerance;
}

bool ValeursEgales(const TypeValeurProp& A, const TypeValeurProp& B) {
    if (A.TypeProp != B.TypeProp) return false;
    switch (A.TypeProp) {
    case TProprietes::tvInteger:
    case TProprietes::tvCardinal:
        return A.VCardinal == B.VCardinal;
    case TProprietes::tvInt64:
        return A.VInt64 == B.VInt64;
    case TProprietes::tvProprietes:
        return A.VProprietes == B.VProprietes;
    case TProprietes::tvDouble:
        return DoublesEgaux(A.VDouble, B.VDouble);
    case TProprietes::tvString:
        return A.VString == B.VString ||
               plateforme::ComparerChainesLocale(plateforme::DeUtf8(A.VString),
                                                 plateforme::DeUtf8(B.VString)) == 0;
    case TProprietes::tvBoolean:
        return Charge(A)[0] == Charge(B)[0];
    case TProprietes::tvSet:
        return std::memcmp(Charge(A), Charge(B), kTailleEnsemble) == 0;
    case TProprietes::tvBlob:
        return A.VTaille == B.VTaille &&
               (A.VTaille <= 0 ||
                std::memcmp(A.VBuffer, B.VBuffer, static_cast<size_t>(A.VTaille)) == 0);
    case TProprietes::tvTDateTime:
        return A.VTDateTime == B.VTDateTime;
    }
    return false;
}

} // namespace

// --- values ---------------------------------------------------------------------------------

TypeValeurProp::TypeValeurProp(int32_t AValeur) : TypeProp(tvInteger) {
    VInteger = AValeur;
}
TypeValeurProp::TypeValeurProp(uint32_t AValeur) : TypeProp(tvCardinal) {
    VCardinal = AValeur;
}
TypeValeurProp::TypeValeurProp(double AValeur) : TypeProp(tvDouble) {
    VDouble = AValeur;
}
TypeValeurProp::TypeValeurProp(TDateTime AValeur) : TypeProp(tvTDateTime) {
    VTDateTime = AValeur.Valeur;
}
TypeValeurProp::TypeValeurProp(int64_t AValeur) : TypeProp(tvInt64) {
    VInt64 = AValeur;
}
TypeValeurProp::TypeValeurProp(const String& AValeur)
    : VString(plateforme::EnUtf8(AValeur)), TypeProp(tvString) {}
TypeValeurProp::TypeValeurProp(const Char* AValeur)
    : TypeValeurProp(String(AValeur != nullptr ? AValeur : u"")) {}
TypeValeurProp::TypeValeurProp(Boolean AValeur) : TypeProp(tvBoolean) {
    VBoolean = AValeur;
}
TypeValeurProp::TypeValeurProp(TProprietes* AValeur) : TypeProp(tvProprietes) {
    VProprietes = AValeur;
}

int32_t TypeValeurProp::VersInteger() const {
    VerifierGenre(*this, tvInteger);
    return VInteger;
}
uint32_t TypeValeurProp::VersCardinal() const {
    VerifierGenre(*this, tvCardinal);
    return VCardinal;
}
double TypeValeurProp::VersDouble() const {
    VerifierGenre(*this, tvDouble);
    return VDouble;
}
TDateTime TypeValeurProp::VersTDateTime() const {
    VerifierGenre(*this, tvTDateTime);
    return VTDateTime;
}
int64_t TypeValeurProp::VersInt64() const {
    VerifierGenre(*this, tvInt64);
    return VInt64;
}
String TypeValeurProp::VersString() const {
    VerifierGenre(*this, tvString);
    return plateforme::DeUtf8(VString);
}
Boolean TypeValeurProp::VersBoolean() const {
    VerifierGenre(*this, tvBoolean);
    return Charge(*this)[0] != 0;
}
TProprietes* TypeValeurProp::VersProprietes() const {
    VerifierGenre(*this, tvProprietes);
    return VProprietes;
}
TProprietes::TypeByteSet TypeValeurProp::VersByteSet() const {
    VerifierGenre(*this, tvSet);
    return VSet;
}

void TypeValeurProp::Finaliser() {
    if (TypeProp == tvProprietes) {
        TProprietes* arbre = std::exchange(VProprietes, nullptr);
        if (arbre != nullptr) arbre->Free();
    } else if (TypeProp == tvBlob) {
        delete[] std::exchange(VBuffer, nullptr);
        VTaille = 0;
    }
}

bool operator==(TypeValeurProp A, TypeValeurProp B) {
    const bool egales = ValeursEgales(A, B);
    // Both operands may be copies of one payload made on the spot: it is freed once.
    const void* libere = nullptr;
    if (!A.SeraFinalise) {
        libere = Possession(A);
        A.Finaliser();
    }
    if (!B.SeraFinalise && (Possession(B) == nullptr || Possession(B) != libere)) B.Finaliser();
    return egales;
}

// --- value holders ----------------------------------------------------------------------------

TValeurProp* TValeurProp::Create(const TypeValeurProp& AVal) {
    // The holder first, empty: nothing of AVal's is taken until nothing can fail.
    TGarde<TValeurProp> resultat(new TValeurProp());
    TypeValeurProp valeur = AVal;
    if (valeur.TypeProp == tvBlob) {
        if (valeur.VTaille < 0 || (valeur.VTaille > 0 && valeur.VBuffer == nullptr))
            LeverTailleInvalide(valeur.VTaille);
        if (AVal.SeraFinalise) valeur.VBuffer = CopierOctets(AVal.VBuffer, AVal.VTaille);
    } else if (valeur.TypeProp == tvProprietes) {
        // A sub-tree owned elsewhere is copied, so that no two holders free one tree.
        if (AVal.SeraFinalise || valeur.VProprietes == nullptr) {
            TGarde<TProprietes> copie(Creer<TProprietes>());
            if (AVal.SeraFinalise && AVal.VProprietes != nullptr) {
                const auto& source = AVal.VProprietes->FProps;
                copie->FProps.reserve(source.size());
                for (const auto& element : source) {
                    TGarde<TValeurProp> fils(Create(element.Valeur->FValeur));
                    copie->FProps.push_back({element.Nom, fils.get()});
                    fils.release();
                }
            }
            valeur.VProprietes = copie.release();
        }
    }
    valeur.SeraFinalise = true;
    resultat->FValeur = std::move(valeur);
    return resultat.release();
}

TValeurProp* TValeurProp::CreateSet(int32_t ATaille, const void* ASet) {
    VerifierTailleEnsemble(ATaille, ASet);
    TGarde<TValeurProp> resultat(new TValeurProp());
    resultat->FValeur.TypeProp = tvSet;
    resultat->FValeur.SeraFinalise = true;
    if (ATaille > 0) std::memcpy(Charge(resultat->FValeur), ASet, static_cast<size_t>(ATaille));
    return resultat.release();
}

TValeurProp* TValeurProp::CreateBlob(const void* ABuffer, int32_t ATaille) {
    if (ATaille < 0 || (ATaille > 0 && ABuffer == nullptr)) LeverTailleInvalide(ATaille);
    TGarde<TValeurProp> resultat(CreateBlobVide());
    resultat->FValeur.VBuffer = CopierOctets(ABuffer, ATaille);
    resultat->FValeur.VTaille = ATaille;
    return resultat.release();
}

TValeurProp* TValeurProp::CreateBlobVide() {
    TValeurProp* resultat = new TValeurProp();
    resultat->FValeur.TypeProp = tvBlob;
    resultat->FValeur.SeraFinalise = true;
    resultat->FValeur.VBuffer = nullptr;
    resultat->FValeur.VTaille = 0;
    return resultat;
}

TValeurProp::~TValeurProp() {
    FValeur.Finaliser();
}

// --- trees ----------------------------------------------------------------------------------

TProprietes::TProprietes() = default;

TProprietes::~TProprietes() {
    Vider();
}

void TProprietes::Vider() {
    // Emptied before the values are freed, so the tree is never seen holding freed values.
    std::vector<TElementPropriete> elements = std::move(FProps);
    FProps.clear();
    for (TElementPropriete& element : elements)
        element.Valeur->Free();
}

// The names of a level in the locale's order, case ignored.
bool TProprietes::Trouver(std::u16string_view ANom, size_t& AIndice) const {
    auto it = std::lower_bound(FProps.begin(), FProps.end(), ANom,
                               [](const TElementPropriete& e, std::u16string_view c) {
                                   return plateforme::ComparerChainesLocaleSansCasse(e.Nom, c) < 0;
                               });
    AIndice = static_cast<size_t>(it - FProps.begin());
    return it != FProps.end() && plateforme::ComparerChainesLocaleSansCasse(it->Nom, ANom) == 0;
}

bool TProprietes::ContientValeur(const TValeurProp* AValeur) const {
    return std::any_of(FProps.begin(), FProps.end(),
                       [AValeur](const TElementPropriete& e) { return e.Valeur == AValeur; });
}

const TypeValeurProp* TProprietes::Localiser(const String& APathProp,
                                             bool ALeverSousFeuille) const {
    const TProprietes* niveau = this;
    std::u16string_view chemin = APathProp;
    for (;;) {
        std::u16string_view tete, reste;
        Decouper(chemin, APathProp, tete, reste);
        size_t indice;
        if (!niveau->Trouver(tete, indice)) return nullptr;
        const TypeValeurProp& valeur = niveau->FProps[indice].Valeur->FValeur;
        if (reste.empty()) return &valeur;
        if (valeur.TypeProp != tvProprietes) {
            if (!ALeverSousFeuille) return nullptr;
            throw EExceptionProprietePathInvalide(
                Format(RS_PathInvalideLecture_DD, {static_cast<int32_t>(valeur.TypeProp),
                                                   static_cast<int32_t>(tvProprietes)}));
        }
        niveau = valeur.VProprietes;
        chemin = reste;
    }
}

// Walks the path as a store does and raises what the store would raise, so that a store
// that fails changes nothing. Below a missing level only the splitting can fail.
void TProprietes::VerifierStockage(const String& APathProp, bool AModifiable) const {
    const TProprietes* niveau = this;
    std::u16string_view chemin = APathProp;
    for (;;) {
        std::u16string_view tete, reste;
        Decouper(chemin, APathProp, tete, reste);
        size_t indice = 0;
        const bool existe = niveau != nullptr && niveau->Trouver(tete, indice);
        if (reste.empty()) {
            if (existe && !AModifiable)
                throw EListError(Format(RS_DoublonsInterdits_S, {APathProp}));
            return;
        }
        if (existe) {
            const TypeValeurProp& valeur = niveau->FProps[indice].Valeur->FValeur;
            if (valeur.TypeProp != tvProprietes)
                throw EExceptionProprietePathInvalide(
                    Format(RS_PathInvalideEcriture_DD, {static_cast<int32_t>(valeur.TypeProp),
                                                        static_cast<int32_t>(tvProprietes)}));
            niveau = valeur.VProprietes;
        } else {
            niveau = nullptr;
        }
        chemin = reste;
    }
}

void TProprietes::SetValeur(const String& APathProp, TValeurProp* AValeur, bool AModifiable) {
    TGarde<TValeurProp> garde(AValeur);
    VerifierStockage(APathProp, AModifiable);
    TProprietes* niveau = this;
    std::u16string_view chemin = APathProp;
    for (;;) {
        std::u16string_view tete, reste;
        Decouper(chemin, APathProp, tete, reste);
        size_t indice;
        const bool existe = niveau->Trouver(tete, indice);
        if (reste.empty()) {
            if (existe) {
                TValeurProp* ancienne =
                    std::exchange(niveau->FProps[indice].Valeur, garde.release());
                if (ancienne != AValeur && !niveau->ContientValeur(ancienne)) ancienne->Free();
            } else {
                niveau->FProps.insert(niveau->FProps.begin() + static_cast<ptrdiff_t>(indice),
                                      TElementPropriete{String(tete), garde.get()});
                garde.release();
            }
            return;
        }
        if (existe) {
            niveau = niveau->FProps[indice].Valeur->FValeur.VProprietes;
        } else {
            // A missing level: an empty sub-tree, stored as Affecter would.
            TGarde<TValeurProp> groupe(
                TValeurProp::Create(TypeValeurProp(static_cast<TProprietes*>(nullptr))));
            TProprietes* sousArbre = groupe->FValeur.VProprietes;
            niveau->FProps.insert(niveau->FProps.begin() + static_cast<ptrdiff_t>(indice),
                                  TElementPropriete{String(tete), groupe.get()});
            groupe.release();
            niveau = sousArbre;
        }
        chemin = reste;
    }
}

void TProprietes::Ajouter(const String& APathProp, const TypeValeurProp& AVal) {
    SetValeur(APathProp, TValeurProp::Create(AVal), false);
}

void TProprietes::AjouterSet(const String& APathProp, const void* ASet, int32_t ATaille) {
    SetValeur(APathProp, TValeurProp::CreateSet(ATaille, ASet), false);
}

void TProprietes::Affecter(const String& APathProp, const TypeValeurProp& AVal) {
    SetValeur(APathProp, TValeurProp::Create(AVal), true);
}

// --- bindings -------------------------------------------------------------------------------

void TProprietes::Lier(const String& APathProp, int32_t* AVariable, TypeSensLiaison AMode) {
    if (AMode == sEcrire)
        Ajouter(APathProp, TypeValeurProp(*AVariable));
    else if (const TypeValeurProp* valeur = Localiser(APathProp, true))
        *AVariable = valeur->VersInteger();
}

void TProprietes::Lier(const String& APathProp, uint32_t* AVariable, TypeSensLiaison AMode) {
    if (AMode == sEcrire)
        Ajouter(APathProp, TypeValeurProp(*AVariable));
    else if (const TypeValeurProp* valeur = Localiser(APathProp, true))
        *AVariable = valeur->VersCardinal();
}

void TProprietes::Lier(const String& APathProp, int64_t* AVariable, TypeSensLiaison AMode) {
    if (AMode == sEcrire)
        Ajouter(APathProp, TypeValeurProp(*AVariable));
    else if (const TypeValeurProp* valeur = Localiser(APathProp, true))
        *AVariable = valeur->VersInt64();
}

void TProprietes::Lier(const String& APathProp, double* AVariable, TypeSensLiaison AMode) {
    if (AMode == sEcrire)
        Ajouter(APathProp, TypeValeurProp(*AVariable));
    else if (const TypeValeurProp* valeur = Localiser(APathProp, true))
        *AVariable = valeur->VersDouble();
}

void TProprietes::Lier(const String& APathProp, TDateTime* AVariable, TypeSensLiaison AMode) {
    if (AMode == sEcrire)
        Ajouter(APathProp, TypeValeurProp(*AVariable));
    else if (const TypeValeurProp* valeur = Localiser(APathProp, true))
        *AVariable = valeur->VersTDateTime();
}

void TProprietes::Lier(const String& APathProp, String* AVariable, TypeSensLiaison AMode) {
    if (AMode == sEcrire)
        Ajouter(APathProp, TypeValeurProp(*AVariable));
    else if (const TypeValeurProp* valeur = Localiser(APathProp, true))
        *AVariable = valeur->VersString();
}

void TProprietes::Lier(const String& APathProp, Boolean* AVariable, TypeSensLiaison AMode) {
    // The byte is carried as it is: a Boolean may hold any byte.
    if (AMode == sEcrire) {
        TypeValeurProp valeur(false);
        std::memcpy(Charge(valeur), AVariable, 1);
        Ajouter(APathProp, valeur);
    } else if (const TypeValeurProp* valeur = Localiser(APathProp, true)) {
        VerifierGenre(*valeur, tvBoolean);
        std::memcpy(AVariable, Charge(*valeur), 1);
    }
}

void TProprietes::LierEnum(const String& APathProp, void* AVariable, TypeSensLiaison AMode) {
    if (AMode == sEcrire) {
        uint8_t ordinal;
        std::memcpy(&ordinal, AVariable, 1);
        Ajouter(APathProp, TypeValeurProp(static_cast<int32_t>(ordinal)));
    } else if (const TypeValeurProp* valeur = Localiser(APathProp, true)) {
        std::memcpy(AVariable, Charge(*valeur), 1);
    }
}

void TProprietes::LierSet(const String& APathProp, void* ASet, int32_t ATaille,
                          TypeSensLiaison AMode) {
    if (AMode == sEcrire)
        AjouterSet(APathProp, ASet, ATaille);
    else
        GetSet(APathProp, ASet, ATaille);
}

bool TProprietes::LierSelonType(const String& APathProp, void* AVariable, PTypeInfo AType,
                                TypeSensLiaison AMode) {
    if (AType == nullptr || AVariable == nullptr) return false;
    if (AType == TypeInfo<Boolean>()) {
        Lier(APathProp, static_cast<Boolean*>(AVariable), AMode);
    } else if (AType == TypeInfo<String>()) {
        Lier(APathProp, static_cast<String*>(AVariable), AMode);
    } else if (AType == TypeInfo<TDateTime>()) {
        Lier(APathProp, static_cast<TDateTime*>(AVariable), AMode);
    } else if (AType->Kind == tkInteger && AType->Taille == 4) {
        if (AType->TypeOrdinal == otULong)
            Lier(APathProp, static_cast<uint32_t*>(AVariable), AMode);
        else
            Lier(APathProp, static_cast<int32_t*>(AVariable), AMode);
    } else if (AType->Kind == tkInt64 && AType->Taille == 8) {
        Lier(APathProp, static_cast<int64_t*>(AVariable), AMode);
    } else if (AType->Kind == tkFloat && AType->Taille == 8) {
        Lier(APathProp, static_cast<double*>(AVariable), AMode);
    } else if (AType->Kind == tkEnumeration && AType->Taille == 1) {
        LierEnum(APathProp, AVariable, AMode);
    } else if (AType->Kind == tkSet && AType->Taille <= sizeof(TypeByteSet)) {
        LierSet(APathProp, AVariable, static_cast<int32_t>(AType->Taille), AMode);
    } else {
        return false;
    }
    return true;
}

// --- lookups --------------------------------------------------------------------------------

bool TProprietes::GetSet(const String& APathProp, void* ASet, int32_t ATaille) const {
    VerifierTailleEnsemble(ATaille, ASet);
    const TypeValeurProp* valeur = Localiser(APathProp, true);
    if (valeur == nullptr) return false;
    if (ATaille > 0) std::memcpy(ASet, Charge(*valeur), static_cast<size_t>(ATaille));
    return true;
}

TypeValeurProp TProprietes::GetAvecException(const String& APathProp) const {
    const TypeValeurProp* valeur = Localiser(APathProp, true);
    if (valeur == nullptr)
        throw EExceptionProprieteInexistante(Format(RS_ProprieteNonTrouvee_S, {APathProp}));
    return *valeur;
}

bool TProprietes::Chercher(const String& APathProp, TypeValeurProp& AValeur) const {
    const TypeValeurProp* valeur = Localiser(APathProp, true);
    if (valeur == nullptr) return false;
    AValeur = *valeur;
    return true;
}

bool TProprietes::ProprieteExiste(const String& APathProp) const {
    return Localiser(APathProp, false) != nullptr;
}

int32_t TProprietes::NbProprietes() const {
    return static_cast<int32_t>(FProps.size());
}

void TProprietes::GetPropNumero(int32_t ANumero, String& ANom, TypeValeurProp& AValeur) const {
    if (ANumero < 0 || ANumero >= NbProprietes())
        throw EExceptionProprieteInexistante(Format(RS_IndexProprieteHorsLimites_D, {ANumero}));
    const TElementPropriete& element = FProps[static_cast<size_t>(ANumero)];
    ANom = element.Nom;
    AValeur = element.Valeur->FValeur;
}

// --- enumeration ----------------------------------------------------------------------------

TProprietes::TEnumerateurProprietes TProprietes::GetEnumerator() const {
    return TEnumerateurProprietes(this);
}

TProprietes::TIterateurProprietes TProprietes::begin() const {
    return TIterateurProprietes(this);
}

TProprietes::TEnumerateurProprietes::TEnumerateurProprietes(const TProprietes* AProps,
                                                            String APrefixe)
    : Props(AProps), Prefixe(std::move(APrefixe)) {}

bool TProprietes::TEnumerateurProprietes::MoveNext() {
    for (;;) {
        if (Fils) {
            if (Fils->MoveNext()) return true;
            Fils.reset();
        }
        const int32_t nombre = Props->NbProprietes();
        if (Indice >= nombre) return false;
        if (++Indice >= nombre) return false;
        const TElementPropriete& element = Props->FProps[static_cast<size_t>(Indice)];
        const TypeValeurProp& valeur = element.Valeur->Valeur();
        if (valeur.TypeProp != tvProprietes) return true;
        Fils = std::make_unique<TEnumerateurProprietes>(
            valeur.VProprietes,
            Prefixe.empty() ? element.Nom : Prefixe + kSeparateur + element.Nom);
    }
}

TProprietes::TypeCoupleEnumere TProprietes::TEnumerateurProprietes::Current() const {
    if (Fils) return Fils->Current();
    if (Indice < 0 || Indice >= Props->NbProprietes())
        throw EExceptionProprieteInexistante(Format(RS_IndexProprieteHorsLimites_D, {Indice}));
    const TElementPropriete& element = Props->FProps[static_cast<size_t>(Indice)];
    return {Prefixe.empty() ? element.Nom : Prefixe + kSeparateur + element.Nom,
            element.Valeur->Valeur()};
}

TProprietes::TIterateurProprietes::TIterateurProprietes(const TProprietes* AProps)
    : FEnumerateur(AProps), FValide(FEnumerateur.MoveNext()) {}
