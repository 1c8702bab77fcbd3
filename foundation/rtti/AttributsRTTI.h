#pragma once
// How values of a type are compared, written to and read from a formatter, and shown as
// text: the comparison functions and serialisation procedures by kind and width, the
// declaration classes through which a type declares its own, and their attributes.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class IFormatter;

class IComparateurNonType : public virtual IInterface {
    KT_INTERFACE(IComparateurNonType, "{1EB112D2-0307-4DA0-83A4-08D86B787C8E}")
public:
    // -1, 0 or 1 for the values at the two addresses.
    virtual int32_t Comparer(const void* A, const void* B) = 0;
};

using TypeFoncComparaisonNonType = int32_t (*)(const void* A, const void* B);

class TComparateurNonTypeFoncComparaison : public TInterfacedObject,
                                           public virtual IComparateurNonType {
    KT_CLASSE(TComparateurNonTypeFoncComparaison, TInterfacedObject)
public:
    explicit TComparateurNonTypeFoncComparaison(TypeFoncComparaisonNonType AFonction)
        : FFonction(AFonction) {}
    int32_t Comparer(const void* A, const void* B) override { return FFonction(A, B); }
    TypeFoncComparaisonNonType Fonction() const { return FFonction; }

private:
    TypeFoncComparaisonNonType FFonction;
};

// Compares a set's bytes in memory order, as unsigned bytes.
class TComparateurEnsemble : public TInterfacedObject, public virtual IComparateurNonType {
    KT_CLASSE(TComparateurEnsemble, TInterfacedObject)
public:
    explicit TComparateurEnsemble(int32_t ASize) : FSize(ASize) {}
    int32_t Comparer(const void* A, const void* B) override;
    int32_t Taille() const { return FSize; }

private:
    int32_t FSize;
};

// The comparison functions by kind and width.
class TBaseComparer : public TClasseNonInstanciable {
public:
    static int32_t ComparerAnsiChar(const void* A, const void* B);
    static int32_t ComparerBoolean(const void* A, const void* B);
    static int32_t ComparerByte(const void* A, const void* B);
    static int32_t ComparerShortInt(const void* A, const void* B);
    static int32_t ComparerWord(const void* A, const void* B);
    static int32_t ComparerSmallInt(const void* A, const void* B);
    static int32_t ComparerChar(const void* A, const void* B);
    static int32_t ComparerCardinal(const void* A, const void* B);
    static int32_t ComparerInteger(const void* A, const void* B);
    static int32_t ComparerInt64(const void* A, const void* B);
    static int32_t ComparerUInt64(const void* A, const void* B);
    // Dates are ordered as doubles are (ComparerDouble), NaNs included, so that a list
    // sorted on a date column has one order whatever its undefined dates.
    static int32_t ComparerDate(const void* A, const void* B);
    // A total order of all doubles: negative NaNs, -inf, finite values, +inf, positive NaNs.
    static int32_t ComparerDouble(const void* A, const void* B);
    static int32_t ComparerSingle(const void* A, const void* B);
    // Locale-aware, case ignored.
    static int32_t ComparerTexte(const void* A, const void* B);
    static int32_t ComparerTObject(const void* A, const void* B);
    static int32_t ComparerTGUID(const void* A, const void* B);
    // Dynamic byte arrays: the shorter first, then byte-wise.
    static int32_t ComparerBlob(const void* A, const void* B);
    static int32_t ComparerEnsembleDeuxOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleQuatreOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleCinqOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleSixOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleSeptOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleHuitOctets(const void* A, const void* B);
    static int32_t ComparerEnsembleNeufOctets(const void* A, const void* B);
};

// Byte-wise comparison of two memory blocks of a size, as unsigned bytes.
int32_t ComparerOctets(const void* A, const void* B, size_t ATaille);

// --- serialisers -----------------------------------------------------------------------------

enum TypeModeSerialisation : uint8_t { mSerialise = 0, mDeserialise = 1 };

using TSerialiseur_ = void (*)(TypeModeSerialisation AMode, void* AContenu, IFormatter* AFormateur);

class TBaseSerialiseur : public TClasseNonInstanciable {
public:
    static void SerialiserBool(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserChar(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserAnsiChar(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserShortInt(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserByte(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserSmallInt(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserInteger(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserWord(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserCardinal(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserSingle(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserDouble(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserTDateTime(TypeModeSerialisation, void*, IFormatter*);
    static void SerialiserString(TypeModeSerialisation, void*, IFormatter*);
};

// --- declaration classes and attributes ---------------------------------------------------------

// A type's own comparer: a declaration class answers it (one shared instance stands for
// the class).
class TComparerDecl {
public:
    virtual ~TComparerDecl() = default;
    virtual Ref<IComparateurNonType> GetComparateur() const = 0;
};
using TClassComparerDecl = const TComparerDecl*;

class TSerializerDecl {
public:
    virtual ~TSerializerDecl() = default;
    virtual TSerialiseur_ GetSerialiseur() const = 0;
};
using TClassSerializerDecl = const TSerializerDecl*;

class TStringReprDecl {
public:
    virtual ~TStringReprDecl() = default;
    virtual String ToStringRepr(const void* AContenu) const = 0;
    // Parses the text into the value; False (value untouched) unless a class can.
    virtual bool FromStrinRepr(const String& ARepr, void* AContenu) const;
};
using TClassStringReprDecl = const TStringReprDecl*;

class DefaultComparer : public TCustomAttribute {
    KT_CLASSE(DefaultComparer, TCustomAttribute)
public:
    explicit DefaultComparer(TClassComparerDecl ADeclComparateur);
    Ref<IComparateurNonType> FComparateur_;
};

class DefaultSerializer : public TCustomAttribute {
    KT_CLASSE(DefaultSerializer, TCustomAttribute)
public:
    explicit DefaultSerializer(TClassSerializerDecl ADeclSerializer);
    TSerialiseur_ FSerialiseur_;
};

class DefaultStringRepr : public TCustomAttribute {
    KT_CLASSE(DefaultStringRepr, TCustomAttribute)
public:
    explicit DefaultStringRepr(TClassStringReprDecl ADeclStringRepr)
        : FStringRepr_(ADeclStringRepr) {}
    TClassStringReprDecl FStringRepr_;
};

// The text in the system's ANSI code page, as Base64 (standard alphabet, padded, no line
// break): the value of an "Authorization: Basic " header.
String EncoderBase64Ansi(const String& ATexte);
