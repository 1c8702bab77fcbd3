#include "foundation/rtti/BaseSerializer.h"

#include "platform/rtl/TypesBase.h"

TSerialiseur_ TInfosGlobalesSerialiseurs::CalculerInfo(PTypeInfo AType, int32_t ALargeur) {
    if (AType == nullptr) return nullptr;
    if (auto attribut = plateforme::CreerAttribut(AType->Attributs, DefaultSerializer::ClassInfo()))
        return static_cast<DefaultSerializer*>(attribut.get())->FSerialiseur_;
    switch (AType->Kind) {
    case tkInteger:
        // By width and sign, so that nothing is read or written beyond the value.
        switch (ALargeur) {
        case 4:
            return AType->TypeOrdinal == otULong ? &TBaseSerialiseur::SerialiserCardinal
                                                 : &TBaseSerialiseur::SerialiserInteger;
        case 2:
            return AType->TypeOrdinal == otSWord ? &TBaseSerialiseur::SerialiserSmallInt
                                                 : &TBaseSerialiseur::SerialiserWord;
        case 1:
            return AType->TypeOrdinal == otSByte ? &TBaseSerialiseur::SerialiserShortInt
                                                 : &TBaseSerialiseur::SerialiserByte;
        default:
            return nullptr;
        }
    case tkChar:
        return ALargeur == 1 ? &TBaseSerialiseur::SerialiserAnsiChar : nullptr;
    case tkFloat:
        if (ALargeur == 8) return &TBaseSerialiseur::SerialiserDouble;
        if (ALargeur == 4) return &TBaseSerialiseur::SerialiserSingle;
        return nullptr;
    case tkUString:
        return &TBaseSerialiseur::SerialiserString;
    default:
        return nullptr;
    }
}

namespace BaseSerializer {

TSerialiseur_ SerialiseurDuType(PTypeInfo AType, int32_t ALargeur) {
    return TInfosGlobalesSerialiseurs::GetInfo(AType, ALargeur);
}

void Initialiser() {
    using R = TInfosGlobalesSerialiseurs;
    R::CreerRegistre();
    R::Recenser(TypeInfo<Cardinal>(), &TBaseSerialiseur::SerialiserCardinal);
    R::Recenser(TypeInfo<TDateTime>(), &TBaseSerialiseur::SerialiserTDateTime);
    R::Recenser(TypeInfo<Boolean>(), &TBaseSerialiseur::SerialiserBool);
    R::Recenser(TypeInfo<Integer>(), &TBaseSerialiseur::SerialiserInteger);
    R::Recenser(TypeInfo<Double>(), &TBaseSerialiseur::SerialiserDouble);
    R::Recenser(TypeInfo<Word>(), &TBaseSerialiseur::SerialiserWord);
    R::Recenser(TypeInfo<Char>(), &TBaseSerialiseur::SerialiserChar);
    R::Recenser(TypeInfo<String>(), &TBaseSerialiseur::SerialiserString);
}

void Finaliser() {
    TInfosGlobalesSerialiseurs::DetruireRegistre();
}

} // namespace BaseSerializer
