#include "foundation/rtti/BaseComparer.h"

#include "platform/rtl/TypesBase.h"

#include <memory>

namespace {

Ref<IComparateurNonType> Fonction(TypeFoncComparaisonNonType AFonction) {
    return Ref<IComparateurNonType>(Creer<TComparateurNonTypeFoncComparaison>(AFonction));
}

bool EstSigne(PTypeInfo AType) {
    return AType->TypeOrdinal == otSByte || AType->TypeOrdinal == otSWord ||
           AType->TypeOrdinal == otSLong;
}

} // namespace

Ref<IComparateurNonType> TInfosGlobalesComparateurs::CalculerInfo(PTypeInfo AType,
                                                                  int32_t ALargeur) {
    if (AType == nullptr) return nullptr;
    if (auto attribut = plateforme::CreerAttribut(AType->Attributs, DefaultComparer::ClassInfo()))
        return static_cast<DefaultComparer*>(attribut.get())->FComparateur_;
    switch (AType->Kind) {
    case tkInteger:
        // Each integer type by its own sign.
        switch (ALargeur) {
        case 4:
            return Fonction(EstSigne(AType) ? &TBaseComparer::ComparerInteger
                                            : &TBaseComparer::ComparerCardinal);
        case 2:
            return Fonction(EstSigne(AType) ? &TBaseComparer::ComparerSmallInt
                                            : &TBaseComparer::ComparerWord);
        case 1:
            return Fonction(EstSigne(AType) ? &TBaseComparer::ComparerShortInt
                                            : &TBaseComparer::ComparerByte);
        default:
            return nullptr;
        }
    case tkChar:
        return ALargeur == 1 ? Fonction(&TBaseComparer::ComparerAnsiChar) : nullptr;
    case tkEnumeration:
        if (ALargeur == 1) return Fonction(&TBaseComparer::ComparerByte);
        if (ALargeur == 2) return Fonction(&TBaseComparer::ComparerWord);
        return nullptr;
    case tkFloat:
        if (ALargeur == 8) return Fonction(&TBaseComparer::ComparerDouble);
        if (ALargeur == 4) return Fonction(&TBaseComparer::ComparerSingle);
        return nullptr;
    case tkSet:
        switch (ALargeur) {
        case 1:
            return Fonction(&TBaseComparer::ComparerByte);
        case 2:
            return Fonction(&TBaseComparer::ComparerEnsembleDeuxOctets);
        case 4:
            return Fonction(&TBaseComparer::ComparerEnsembleQuatreOctets);
        case 5:
            return Fonction(&TBaseComparer::ComparerEnsembleCinqOctets);
        case 6:
            return Fonction(&TBaseComparer::ComparerEnsembleSixOctets);
        case 7:
            return Fonction(&TBaseComparer::ComparerEnsembleSeptOctets);
        case 8:
            return Fonction(&TBaseComparer::ComparerEnsembleHuitOctets);
        case 9:
            return Fonction(&TBaseComparer::ComparerEnsembleNeufOctets);
        default:
            return ALargeur > 0 ? Ref<IComparateurNonType>(Creer<TComparateurEnsemble>(ALargeur))
                                : nullptr;
        }
    case tkClass:
        return Fonction(&TBaseComparer::ComparerTObject);
    case tkUString:
        return Fonction(&TBaseComparer::ComparerTexte);
    default:
        return nullptr;
    }
}

namespace BaseComparer {

Ref<IComparateurNonType> ComparateurDuType(PTypeInfo AType, int32_t ALargeur) {
    return TInfosGlobalesComparateurs::GetInfo(AType, ALargeur);
}

void Initialiser() {
    using R = TInfosGlobalesComparateurs;
    R::CreerRegistre();
    R::Recenser(TypeInfo<Cardinal>(), Fonction(&TBaseComparer::ComparerCardinal));
    R::Recenser(TypeInfo<TDateTime>(), Fonction(&TBaseComparer::ComparerDate));
    R::Recenser(TypeInfo<Boolean>(), Fonction(&TBaseComparer::ComparerBoolean));
    R::Recenser(TypeInfo<Integer>(), Fonction(&TBaseComparer::ComparerInteger));
    R::Recenser(TypeInfo<Double>(), Fonction(&TBaseComparer::ComparerDouble));
    R::Recenser(TypeInfo<Word>(), Fonction(&TBaseComparer::ComparerWord));
    R::Recenser(TypeInfo<Char>(), Fonction(&TBaseComparer::ComparerChar));
    R::Recenser(TypeInfo<AnsiChar>(), Fonction(&TBaseComparer::ComparerAnsiChar));
    R::Recenser(TypeInfo<Int64>(), Fonction(&TBaseComparer::ComparerInt64));
    R::Recenser(TypeInfo<TGUID>(), Fonction(&TBaseComparer::ComparerTGUID));
}

void Finaliser() {
    TInfosGlobalesComparateurs::DetruireRegistre();
}

} // namespace BaseComparer
