#pragma once
// Serialisable objects and their formats. A format is a class reached through its one
// shared instance (its class reference); it writes or reads an instance through the
// interface the instance implements for it, falling back to its parent format.
//
// Two interfaces here have operations of the same shape (formatter, format) as IFSTout's;
// since one C++ class cannot implement two such operations separately, they carry the
// format's name (SerialiserPourTrace, SerialiserGeneriqueV1, ...), in the same slots.
//
// A serialisable class is defined with KT_DEFINIR_OBJET_SERIALISABLE, which gives its
// meta-information the virtual constructor through which a reader creates it: the class
// must be constructible from its free-at-zero flag (bool).

#include "foundation/declarations/I_Formatter.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "foundation/objects/ObjetInterfacable.h"

class TObjetSerialisable;

class IFSTout : public virtual IInterface {
    KT_INTERFACE(IFSTout, "{F6766612-2D48-4121-A057-46E58AF0585A}")
public:
    virtual void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
    virtual void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
};

class IFSPourTrace : public virtual IInterface {
    KT_INTERFACE(IFSPourTrace, "{D4A6F564-CD4E-408B-98B6-96CCB6025934}")
public:
    virtual void SerialiserPourTrace(IFormatter* AFormateur,
                                     TypeClasseFormatSerialisation AFormat) = 0;
};

class IFSSerialisationGeneriqueV1 : public virtual IInterface {
    KT_INTERFACE(IFSSerialisationGeneriqueV1, "{A6E66493-A0F3-40A1-B608-D3DE6A9E895D}")
public:
    virtual void SerialiserGeneriqueV1(IFormatter* AFormateur,
                                       TypeClasseFormatSerialisation AFormat) = 0;
    virtual void DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                         TypeClasseFormatSerialisation AFormat) = 0;
};

class IFSSerialisationGeneriqueV1SousParametre : public virtual IInterface {
    KT_INTERFACE(IFSSerialisationGeneriqueV1SousParametre, "{F18F7CF8-43DF-40B9-A7EB-CBDA817A9AE6}")
public:
    virtual void SerialiserSousParametre(IFormatter* AFormateur,
                                         TypeClasseFormatSerialisation AFormat) = 0;
    virtual void DeserialiserSousParametre(IFormatter* AFormateur,
                                           TypeClasseFormatSerialisation AFormat) = 0;
};

class IInstanciateurObjetSerialisable : public virtual IInterface {
    KT_INTERFACE(IInstanciateurObjetSerialisable, "{A664AAF8-770B-407F-A93F-BDA33DEF5137}")
public:
    virtual TObjetSerialisable* InstancierObjetSerialisable(bool ALibererAZero) = 0;
};

// --- format classes ----------------------------------------------------------------------

class TCustomFormatSerialisation : public TObjetInterfacable {
    KT_CLASSE(TCustomFormatSerialisation, TObjetInterfacable)
public:
    // The class operations, called on the format class F asked for.
    void Serialiser(IInterface* AInstance, IFormatter* AFormateur) {
        SerialiserPour(AInstance, AFormateur, this);
    }
    void Deserialiser(IInterface* AInstance, IFormatter* AFormateur) {
        DeserialiserPour(AInstance, AFormateur, this);
    }

    // Writes the object through its IInterface with this format: no element, no meta
    // name; an object without IInterface writes nothing.
    void EcrireObjetParInterface(TObject* AObjet, IFormatter* AFormateur);
    void LireObjetParInterface(TObject* AObjet, IFormatter* AFormateur);

protected:
    TCustomFormatSerialisation() : TObjetInterfacable(false) {}

    // One step of the resolution: this class's own interface, else the parent format's
    // step, with the format asked for (AFormat) passed on unchanged.
    virtual void SerialiserPour(IInterface* AInstance, IFormatter* AFormateur,
                                TypeClasseFormatSerialisation AFormat) = 0;
    virtual void DeserialiserPour(IInterface* AInstance, IFormatter* AFormateur,
                                  TypeClasseFormatSerialisation AFormat) = 0;
};

class TFSTout : public TCustomFormatSerialisation {
    KT_CLASSE(TFSTout, TCustomFormatSerialisation)
public:
    static TypeClasseFormatSerialisation Classe();

protected:
    TFSTout() = default;
    void SerialiserPour(IInterface*, IFormatter*, TypeClasseFormatSerialisation) override;
    void DeserialiserPour(IInterface*, IFormatter*, TypeClasseFormatSerialisation) override;
};

class TFSPourTrace : public TFSTout {
    KT_CLASSE(TFSPourTrace, TFSTout)
public:
    static TypeClasseFormatSerialisation Classe();

protected:
    TFSPourTrace() = default;
    void SerialiserPour(IInterface*, IFormatter*, TypeClasseFormatSerialisation) override;
    // Reads nothing: the instance is left unchanged.
    void DeserialiserPour(IInterface*, IFormatter*, TypeClasseFormatSerialisation) override {}
};

class TFSSerialisationGeneriqueV1 : public TFSTout {
    KT_CLASSE(TFSSerialisationGeneriqueV1, TFSTout)
public:
    static TypeClasseFormatSerialisation Classe();

protected:
    TFSSerialisationGeneriqueV1() = default;
    void SerialiserPour(IInterface*, IFormatter*, TypeClasseFormatSerialisation) override;
    void DeserialiserPour(IInterface*, IFormatter*, TypeClasseFormatSerialisation) override;
};

class TFSSerialisationGeneriqueV1SousParametre : public TFSSerialisationGeneriqueV1 {
    KT_CLASSE(TFSSerialisationGeneriqueV1SousParametre, TFSSerialisationGeneriqueV1)
public:
    static TypeClasseFormatSerialisation Classe();

protected:
    TFSSerialisationGeneriqueV1SousParametre() = default;
    void SerialiserPour(IInterface*, IFormatter*, TypeClasseFormatSerialisation) override;
    void DeserialiserPour(IInterface*, IFormatter*, TypeClasseFormatSerialisation) override;
};

// --- serialisable objects ------------------------------------------------------------------

// The class-level operations of a serialisable class.
struct TMethodesClasseObjetSerialisable {
    // The virtual constructor; null for an abstract class.
    TObjetSerialisable* (*Creer)(bool ALibererAZero);
};

class TObjetSerialisable : public TObjetInterfacable,
                           public virtual IFSTout,
                           public virtual IAvecMetaInfoClasse {
    KT_CLASSE(TObjetSerialisable, TObjetInterfacable)
public:
    explicit TObjetSerialisable(bool ALibererAZero) : TObjetInterfacable(ALibererAZero) {}

    // The object's state, always in the same field order; empty here.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    Ref<IMetaInfoClasse> GetMetaInfoClasse() override;

    // The meta-information of a serialisable class, with its instantiators.
    static Ref<IMetaInfoClasse> DeclarerMetaInfoClasse(TClass AClasse);
    // Attaches the two instantiators of the class to its meta-information.
    static void DeclarerInstanciateurs(TClass AClasse, IInterfaceExtensible* AMetaInfo);
    // A new instance of the class through its virtual constructor; null when it has none.
    static TObjetSerialisable* CreerInstance(TClass AClasse, bool ALibererAZero);
};

class TInstanciateurObjetSerialisable : public TCustomInstanciateur,
                                        public virtual IInstanciateurObjetSerialisable {
    KT_CLASSE(TInstanciateurObjetSerialisable, TCustomInstanciateur)
public:
    explicit TInstanciateurObjetSerialisable(TClass AClasse) : TCustomInstanciateur(AClasse) {}

    TObject* Instancier() override;
    TObjetSerialisable* InstancierObjetSerialisable(bool ALibererAZero) override;
};

namespace plateforme {
template <class C>
constexpr TMethodesClasseObjetSerialisable MethodesObjetSerialisable{
    std::is_abstract_v<C> ? nullptr : +[](bool ALibererAZero) -> TObjetSerialisable* {
        if constexpr (std::is_abstract_v<C>)
            return nullptr;
        else
            return Creer<C>(ALibererAZero);
    }};
} // namespace plateforme

#define KT_DEFINIR_OBJET_SERIALISABLE(Classe, Parent, ...)                                         \
    KT_DEFINIR_CLASSE_ETENDUE(                                                                     \
        Classe, Parent, &plateforme::MethodesObjetSerialisable<Classe> __VA_OPT__(, ) __VA_ARGS__)

// The start-up of the unit: registers the five format interfaces in the meta-information.
namespace ObjetSerialisable {
void Initialiser();
}
