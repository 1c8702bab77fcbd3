/*
 * Writes and reads objects, class names and typed values on top of the elementary operations that
 * a concrete formatter supplies. An object travels as an element holding its meta name, then the
 * body that the format writes; reading finds the meta-information by that name, creates an empty
 * instance and lets the format fill it. Nested objects come back through the same methods, and a
 * per-formatter counter bounds their depth. Values are dispatched on their type information, and
 * the write and read switches must stay symmetrical, since the stream carries no type tag for
 * them.
 */
#include "serialization/formats/CustomFormateur.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "serialization/formats/ObjetSerialisable.h"

#include <cstring>

KT_CHAINE_RESSOURCE(RS_MetaInfoIncomplete_S,
                    u"Les méta-informations de nom \"%s\" sont incomplètes ou manquantes.");
KT_CHAINE_RESSOURCE(RS_EcritureTypeNonPrisEnCharge_SS,
                    u"%s.Write () ne sait pas écrire une donnée de type %s");
KT_CHAINE_RESSOURCE(RS_LectureTypeNonPrisEnCharge_SS,
                    u"%s.Read () ne sait pas lire une donnée de type %s");

KT_DEFINIR_CLASSE(TCustomFormateur, TObjetInterfacable, IFormatter)

namespace {

const Char* const kNomElementObjet = u"Objet";
const Char* const kNomElementMetaInfo = u"NomMetaInfo";
// Part of the written form: LireMetaInfo compares the name read with it to recognise a null object
// or class, so changing it makes nulls already written unreadable.
const Char* const kNomNil = u"NIL";

KT_CHAINE_RESSOURCE(RS_PasAvecMetaInfoClasse, u"L'interface ne supporte pas IAvecMetaInfoClasse");
KT_CHAINE_RESSOURCE(RS_ClasseSansIInterface_S, u"La classe %s n'implémente pas IInterface");
KT_CHAINE_RESSOURCE(RS_PasDInstanciateur_S,
                    u"Pas d'instanciateur pour les méta-informations de nom %s");
KT_CHAINE_RESSOURCE(RS_ObjetNonInterfacable,
                    u"On ne sait desérialiser que des objets interfaçables");
KT_CHAINE_RESSOURCE(RS_PasUneClasse_S, u"Le type %s n'est pas une classe");

// The object's own IInterface (not counted), as the class declares it; null when none.
IInterface* InterfaceDe(TObject* AObjet) {
    const TEntreeInterface* entree =
        AObjet ? AObjet->ClassType()->ChercherEntreeInterface(IInterface::IID) : nullptr;
    return entree ? static_cast<IInterface*>(entree->Convertir(AObjet)) : nullptr;
}

// Reads the meta name and creates an empty instance through the meta-information's
// instantiator; null for "NIL". The section covers the lookup and the creation only.
TObject* CreerObjetLu(TCustomFormateur* AFormateur, TClass AClasseAttendue = nullptr) {
    TSectionMetaInfo section;
    // The name is consumed from the stream here, so the checks below run with the reader already
    // past it.
    const Ref<IMetaInfo> info = AFormateur->LireMetaInfo();
    if (!info) return nullptr;
    // The class is checked before anything is created, so a refused name leads to no construction
    // and leaves no instance to free. Meta-information that is not that of a class is refused as
    // well.
    if (AClasseAttendue != nullptr) {
        Ref<IMetaInfoClasse> classe;
        if (!Supports(info, classe) || classe->GetClasse() == nullptr ||
            !classe->GetClasse()->HeriteDe(AClasseAttendue))
            throw EReadError(plateforme::RS_ErreurLectureFlux);
    }
    Ref<IInstanciateur> instanciateur;
    if (!Supports(info, instanciateur))
        throw Exception(Format(RS_PasDInstanciateur_S, {info->GetNom()}));
    TObject* objet = instanciateur->Instancier();
    // An instantiator that makes nothing (an abstract class) cannot rebuild the object:
    // that is not the nil the stream would have said.
    if (objet == nullptr) throw Exception(Format(RS_PasDInstanciateur_S, {info->GetNom()}));
    return objet;
}

[[noreturn]] void LeverEcriture() {
    throw ERangeError(plateforme::RS_ErreurEcritureFlux);
}
[[noreturn]] void LeverLecture() {
    throw ERangeError(plateforme::RS_ErreurLectureFlux);
}

// The name of a set member: an enumeration's value name, else the integer.
String NomMembre(PTypeInfo AElement, int64_t AValeur) {
    if (AElement->Kind == tkEnumeration) return plateforme::GetEnumName(AElement, AValeur);
    return IntToStr(AValeur);
}

// The member of that name; false when the element type has none.
bool ValeurMembre(PTypeInfo AElement, std::u16string_view ANom, int64_t& AValeur) {
    if (AElement->Kind == tkEnumeration) {
        // A negative result stands for an unknown name, hence the test on the next line.
        AValeur = plateforme::GetEnumValue(AElement, ANom);
        return AValeur >= 0;
    }
    // Integer elements: plain decimal digits, optionally signed.
    plateforme::TEntierLu lu;
    // For example "-12" gives magnitude 12 with Negatif set, hence -12, which must then lie
    // between the bounds of the element type.
    if (!plateforme::LireEntier(ANom, {.Signe = true, .ChiffresMax = 4}, lu)) return false;
    const auto magnitude = static_cast<int64_t>(lu.Magnitude);
    AValeur = lu.Negatif ? -magnitude : magnitude;
    // The bit index that LireValeur derives from the value relies on this range check.
    return AValeur >= AElement->MinValue && AValeur <= AElement->MaxValue;
}

// Base of the bit numbering of a set over that element type.
int64_t BaseEnsemble(PTypeInfo AElement) {
    // Rounds the lowest value down to a multiple of 8, so that bit 0 of the first byte stands for
    // the base. With a MinValue of 10 the base is 8: member 13 is bit 5 of byte 0, and member 17
    // is bit 9, that is bit 1 of byte 1.
    return (AElement->MinValue / 8) * 8;
}

// Copying the bytes puts no alignment demand on the address given. It suits only trivially
// copyable types, which is why strings are handled through a typed pointer instead.
template <class T>
T LireBrut(const void* AValeur) {
    T v;
    std::memcpy(&v, AValeur, sizeof v);
    return v;
}

template <class T>
void EcrireBrut(void* AValeur, T v) {
    std::memcpy(AValeur, &v, sizeof v);
}

} // namespace

// --- TMethodesParametreesCustomFormateur ---------------------------------------------------

void TMethodesParametreesCustomFormateur::EcrireValeur(const void* AValeur, uint8_t AOptions,
                                                       PTypeInfo AType) {
    // The call goes through the formatter's virtual method, so a descendant's override also serves
    // callers that hold only this helper.
    FFormateur->EcrireValeur(AValeur, AOptions, AType);
}

void TMethodesParametreesCustomFormateur::LireValeur(void* AValeur, uint8_t AOptions,
                                                     PTypeInfo AType) {
    FFormateur->LireValeur(AValeur, AOptions, AType);
}

// --- TCustomFormateur ----------------------------------------------------------------------

TCustomFormateur::TCustomFormateur(const TEncoding* AEncodage, TStream* AFlux,
                                   bool AProprietaireFlux)
    : TObjetInterfacable(false), FProprietaireFlux(AProprietaireFlux), FFlux(AFlux),
      FEncodage(AEncodage) {
    // Ownership is forced here whatever the caller passed, because nobody else knows of the
    // private stream and the destructor must free it.
    if (FFlux == nullptr) {
        FFlux = Creer<TBytesStream>();
        FProprietaireFlux = true;
    }
}

TCustomFormateur::~TCustomFormateur() {
    if (FProprietaireFlux) FreeAndNil(FFlux);
}

void TCustomFormateur::ReserverPlace(int64_t ANombreOctets) {
    // The capacity asked for is a total, not an increment: at position 100, reserving 50 bytes
    // asks for 150.
    FFlux->AjusterCapacite(FFlux->Position() + ANombreOctets);
}

void TCustomFormateur::EcrireMetaInfo(IMetaInfo* AMetaInfo) {
    DebutEcritureElement(kNomElementMetaInfo);
    // The element is closed on failure too, and the exception then goes on to the caller.
    try {
        EcrireString(AMetaInfo ? AMetaInfo->GetNom() : String(kNomNil));
    } catch (...) {
        FinEcritureElement();
        throw;
    }
    FinEcritureElement();
}

// Null means that the stream said "NIL"; a name without meta-information throws instead, so
// callers can tell the two apart. No section is opened here: LireClasse and CreerObjetLu each open
// theirs before calling.
Ref<IMetaInfo> TCustomFormateur::LireMetaInfo() {
    DebutLectureElement(kNomElementMetaInfo);
    const String nom = LireString();
    FinLectureElement();
    if (nom == kNomNil) return nullptr;
    Ref<IMetaInfo> info = TSingletonMetaInfo::GetMetaInfoParNom(nom);
    if (!info) throw Exception(Format(RS_MetaInfoIncomplete_S, {nom}));
    return info;
}

void TCustomFormateur::EcrireClasse(TClass AClasse) {
    // Held until the name is written, so it covers both the lookup of the meta-information and its
    // use.
    TSectionMetaInfo section;
    const Ref<IMetaInfoClasse> info =
        AClasse ? TSingletonMetaInfo::GetMetaInfoClasse(AClasse) : Ref<IMetaInfoClasse>();
    EcrireMetaInfo(info.Get());
}

TClass TCustomFormateur::LireClasse() {
    TSectionMetaInfo section;
    const Ref<IMetaInfo> info = LireMetaInfo();
    if (!info) return nullptr;
    Ref<IMetaInfoClasse> classe;
    // A known name may belong to a type that is not a class; it is refused rather than returned as
    // null, which would read as "NIL".
    if (!Supports(info, classe)) throw Exception(Format(RS_PasUneClasse_S, {info->GetNom()}));
    return classe->GetClasse();
}

// A null object still gets its element and a "NIL" name, but no body, so the reader knows from the
// name alone whether to call the format.
void TCustomFormateur::EcrireObjet(IInterface* AObjet, TypeClasseFormatSerialisation AFormat) {
    DebutEcritureElement(kNomElementObjet);
    if (AObjet == nullptr) {
        EcrireMetaInfo(nullptr);
    } else {
        Ref<IAvecMetaInfoClasse> avecMetaInfo;
        if (!Supports(AObjet, avecMetaInfo)) throw Exception(RS_PasAvecMetaInfoClasse);
        {
            // The section ends before the body is written: the format may write further objects,
            // and each of those opens a section of its own.
            TSectionMetaInfo section;
            const Ref<IMetaInfoClasse> info = avecMetaInfo->GetMetaInfoClasse();
            EcrireMetaInfo(info.Get());
        }
        // The extra reference is dropped before the format takes over.
        avecMetaInfo = nullptr;
        AFormat->Serialiser(AObjet, this);
    }
    FinEcritureElement();
}

namespace {
// Counts the objects being read inside one another.
class TNiveauLecture {
public:
    // The decrement before the throw is needed because the destructor does not run when a
    // constructor throws. With the limit of 256, the 256th nested object is accepted and the 257th
    // is refused, leaving the counter at 256.
    explicit TNiveauLecture(int& AProfondeur) : profondeur_(AProfondeur) {
        if (++profondeur_ > TCustomFormateur::ProfondeurObjetsMax) {
            --profondeur_;
            throw EReadError(plateforme::RS_ErreurLectureFlux);
        }
    }
    ~TNiveauLecture() { --profondeur_; }
    TNiveauLecture(const TNiveauLecture&) = delete;
    TNiveauLecture& operator=(const TNiveauLecture&) = delete;

private:
    int& profondeur_;
};
} // namespace

Ref<IInterface> TCustomFormateur::LireObjet(TypeClasseFormatSerialisation AFormat) {
    return LireObjetDeClasse(AFormat, nullptr);
}

TObject* TCustomFormateur::LireInstance(TypeClasseFormatSerialisation AFormat) {
    return LireInstanceDeClasse(AFormat, nullptr);
}

// Null comes back only for "NIL", and the element is closed in that case too. The expected class
// applies to this object alone; objects nested in it are read by whatever call the format makes.
Ref<IInterface> TCustomFormateur::LireObjetDeClasse(TypeClasseFormatSerialisation AFormat,
                                                    TClass AClasseAttendue) {
    // LireInstanceDeClasse uses the same counter, so nesting that alternates between the two
    // methods is bounded as one chain.
    const TNiveauLecture niveau(FProfondeurLecture);
    DebutLectureElement(kNomElementObjet);
    Ref<IInterface> resultat;
    if (TObject* objet = CreerObjetLu(this, AClasseAttendue)) {
        IInterface* interface = InterfaceDe(objet);
        if (interface == nullptr) {
            // No reference has been taken yet, so nothing else would free the object.
            objet->Free();
            throw Exception(RS_ObjetNonInterfacable);
        }
        // The reference is taken before Liberer and before the body is read, so the object has an
        // owner through both.
        resultat = interface;
        // The reader hands out only a reference: the object lives as long as its
        // references, also when it was created without free-at-zero (and it goes with
        // the reference when reading fails).
        TObjetInterfacable* interfacable = nullptr;
        if (EssayerConvertirObjet(objet, interfacable)) interfacable->Liberer();
        AFormat->Deserialiser(resultat.Get(), this);
    }
    FinLectureElement();
    return resultat;
}

void TCustomFormateur::EcrireInstance(TObject* AObjet, TypeClasseFormatSerialisation AFormat) {
    if (AObjet == nullptr) {
        // Goes through EcrireObjet so that a null instance has the same written form as a null
        // interface, and either reading method accepts it.
        EcrireObjet(nullptr, AFormat);
        return;
    }
    IInterface* interface = InterfaceDe(AObjet);
    if (interface == nullptr)
        throw Exception(Format(RS_ClasseSansIInterface_S, {AObjet->ClassName()}));
    EcrireObjet(interface, AFormat);
}

TObject* TCustomFormateur::LireInstanceDeClasse(TypeClasseFormatSerialisation AFormat,
                                                TClass AClasseAttendue) {
    const TNiveauLecture niveau(FProfondeurLecture);
    DebutLectureElement(kNomElementObjet);
    TObject* objet = CreerObjetLu(this, AClasseAttendue);
    if (objet == nullptr) {
        FinLectureElement();
        return nullptr;
    }
    // An object that frees itself at zero must be held while the format queries it, and
    // is handed over with that reference; the others are the caller's to free.
    TObjetInterfacable* interfacable = nullptr;
    // Settles who frees the object on failure, and must be known before a first reference is
    // taken: taking and dropping one on an object that frees itself at zero would destroy it.
    const bool libereAZero =
        EssayerConvertirObjet(objet, interfacable) && interfacable->LibererAZero();
    Ref<IInterface> garde;
    // Covers everything from the interface lookup to the closing of the element, so a failure at
    // any of these steps frees the object exactly once.
    try {
        IInterface* interface = InterfaceDe(objet);
        if (interface == nullptr) throw Exception(RS_ObjetNonInterfacable);
        if (libereAZero) garde = interface;
        AFormat->Deserialiser(interface, this);
        FinLectureElement();
    } catch (...) {
        // With a reference held, dropping it frees the object, and calling Free as well would free
        // it twice. Without one, Free is the only way.
        if (garde)
            garde = nullptr;
        else
            objet->Free();
        throw;
    }
    // Lets go without releasing: the count stays with the returned object, which a normal release
    // would destroy here. For an object that does not free itself at zero, garde is empty.
    garde.Detacher();
    return objet;
}

// --- values by type information ----------------------------------------------------------

void TCustomFormateur::EcrireValeur(const void* AValeur, uint8_t AOptions, PTypeInfo AType) {
    (void)AOptions; // the names are this form; a compact form is the descendant's
    switch (AType->Kind) {
    case tkInteger:
        // The width and sign come from the type information, so exactly the bytes the variable
        // occupies are read from memory.
        switch (AType->TypeOrdinal) {
        case otSByte:
            EcrireShortInt(LireBrut<int8_t>(AValeur));
            break;
        case otUByte:
            EcrireByte(LireBrut<uint8_t>(AValeur));
            break;
        case otSWord:
            EcrireSmallInt(LireBrut<int16_t>(AValeur));
            break;
        case otUWord:
            EcrireWord(LireBrut<uint16_t>(AValeur));
            break;
        case otSLong:
            EcrireLongInt(LireBrut<int32_t>(AValeur));
            break;
        case otULong:
            EcrireLongWord(LireBrut<uint32_t>(AValeur));
            break;
        }
        break;
    case tkEnumeration: {
        const int64_t ordinal = plateforme::LireOrdinal(AValeur, AType);
        // An ordinal outside the type has no name to write, so it is refused before anything
        // reaches the stream.
        if (ordinal < AType->MinValue || ordinal > AType->MaxValue) LeverEcriture();
        EcrireString(plateforme::GetEnumName(AType, ordinal));
        break;
    }
    case tkFloat:
        if (AType->TypeFlottant == ftSingle)
            EcrireSingle(LireBrut<float>(AValeur));
        else if (AType->TypeFlottant == ftDouble)
            EcrireDouble(LireBrut<double>(AValeur));
        break;
    case tkSet: {
        const PTypeInfo element = AType->TypeBase;
        const int64_t base = BaseEnsemble(element);
        const auto* octets = static_cast<const uint8_t*>(AValeur);
        // Two passes, because the count precedes the names. The first also checks every bit, so an
        // invalid set throws before anything is written. With elements 10 to 20 the base is 8;
        // bits 2 and 5 then give the count 2 followed by "10" and "13".
        int32_t nombre = 0;
        for (uint32_t i = 0; i < AType->Taille * 8; ++i)
            if ((octets[i / 8] >> (i % 8)) & 1) {
                const int64_t valeur = base + i;
                // Rounding the base down leaves bits that stand for no member: with a MinValue of
                // 10, bits 0 and 1 would be 8 and 9.
                if (valeur < element->MinValue || valeur > element->MaxValue) LeverEcriture();
                ++nombre;
            }
        EcrireInteger(nombre);
        for (uint32_t i = 0; i < AType->Taille * 8; ++i)
            if ((octets[i / 8] >> (i % 8)) & 1) EcrireString(NomMembre(element, base + i));
        break;
    }
    case tkClass:
        // An object field gives the class of the object it holds.
        EcrireClasse(LireBrut<TObject*>(AValeur) ? LireBrut<TObject*>(AValeur)->ClassType()
                                                 : nullptr);
        break;
    case tkClassRef:
        EcrireClasse(LireBrut<TClass>(AValeur));
        break;
    case tkInt64:
        // A lower bound of zero marks the unsigned type. LireValeur makes the same test, and the
        // two must agree.
        if (AType->MinValue != 0)
            EcrireInt64(LireBrut<int64_t>(AValeur));
        else
            EcrireUInt64(LireBrut<uint64_t>(AValeur));
        break;
    case tkUString:
        // The address must be that of a live String, not of raw bytes.
        EcrireString(*static_cast<const String*>(AValeur));
        break;
    default:
        throw Exception(Format(RS_EcritureTypeNonPrisEnCharge_SS,
                               {ClassName(), plateforme::NomGenreType(AType->Kind)}));
    }
}

void TCustomFormateur::LireValeur(void* AValeur, uint8_t AOptions, PTypeInfo AType) {
    // With this option an unknown enumeration name becomes the lowest value and an unknown set
    // member is dropped; without it, either one is a read error.
    const bool tolerer = (AOptions & OPTION_VALEUR_TOLERER_INCONNUS) != 0;
    switch (AType->Kind) {
    case tkInteger:
        switch (AType->TypeOrdinal) {
        case otSByte:
            EcrireBrut(AValeur, LireShortInt());
            break;
        case otUByte:
            EcrireBrut(AValeur, LireByte());
            break;
        case otSWord:
            EcrireBrut(AValeur, LireSmallInt());
            break;
        case otUWord:
            EcrireBrut(AValeur, LireWord());
            break;
        case otSLong:
            EcrireBrut(AValeur, LireLongInt());
            break;
        case otULong:
            EcrireBrut(AValeur, LireLongWord());
            break;
        }
        break;
    case tkEnumeration: {
        int64_t ordinal = plateforme::GetEnumValue(AType, LireString());
        if (ordinal < 0) {
            if (!tolerer) LeverLecture();
            ordinal = AType->MinValue;
        }
        plateforme::EcrireOrdinal(AValeur, AType, ordinal);
        break;
    }
    case tkFloat:
        if (AType->TypeFlottant == ftSingle)
            EcrireBrut(AValeur, LireSingle());
        else if (AType->TypeFlottant == ftDouble)
            EcrireBrut(AValeur, LireDouble());
        break;
    case tkSet: {
        const PTypeInfo element = AType->TypeBase;
        const int64_t base = BaseEnsemble(element);
        // Built apart and stored whole, so that a failed read leaves the value as it was.
        uint8_t octets[32] = {};
        const int32_t nombre = LireInteger();
        if (nombre < 0) LeverLecture();
        for (int32_t n = 0; n < nombre; ++n) {
            int64_t valeur = 0;
            if (!ValeurMembre(element, LireString(), valeur)) {
                if (!tolerer) LeverLecture();
                // The unknown name has already been consumed, so the next turn reads the following
                // member.
                continue;
            }
            const int64_t bit = valeur - base;
            // With base 8, member 13 gives bit 5 and sets 0x20 in octets[0]. Since the bits are
            // combined with OR, a member named twice counts once.
            octets[bit / 8] = static_cast<uint8_t>(octets[bit / 8] | (1u << (bit % 8)));
        }
        // The local buffer holds 32 bytes, or 256 bits, so the size of the set type must not
        // exceed that.
        std::memcpy(AValeur, octets, AType->Taille);
        break;
    }
    case tkClass: {
        // An object cannot be made from its class alone: the class read must fit the
        // field, which keeps the object it holds.
        const TClass classe = LireClasse();
        // A "NIL" class fits any field, and a field type that gives no class accepts every class.
        // Nothing is stored in AValeur in any case.
        if (classe != nullptr && AType->Classe != nullptr && !classe->HeriteDe(AType->Classe))
            LeverLecture();
        break;
    }
    case tkClassRef:
        // "NIL" is stored as a null class reference.
        EcrireBrut(AValeur, LireClasse());
        break;
    case tkInt64:
        if (AType->MinValue != 0)
            EcrireBrut(AValeur, LireInt64());
        else
            EcrireBrut(AValeur, LireUInt64());
        break;
    case tkUString:
        *static_cast<String*>(AValeur) = LireString();
        break;
    default:
        throw Exception(Format(RS_LectureTypeNonPrisEnCharge_SS,
                               {ClassName(), plateforme::NomGenreType(AType->Kind)}));
    }
}
