#pragma once
// Exceptions that cross a channel: a server raises them while it serves a request, the
// console reads them back and raises them again with the same class and fields.
//
// They answer their interfaces without counting references (an exception is freed as an
// exception, never through its interfaces). A class of the family is declared with
// KT_EXCEPTION and defined with KT_DEFINIR_EXCEPTION_SERIALISABLE, which gives its class
// descriptor the virtual constructor through which a reader creates it:
//
//   class EFoo : public EExceptionSerialisable {
//       KT_EXCEPTION(EFoo, EExceptionSerialisable)
//   public: ...
//   };
//   KT_DEFINIR_EXCEPTION_SERIALISABLE(EFoo, EExceptionSerialisable)     // in the .cpp
//
// The constructor from a message (and, under EResultat, the one from a result) is the
// virtual constructor: a descendant may put a default message in place of an empty one,
// declaring it with a `String` parameter so that it hides the inherited one.

#include "foundation/declarations/I_Formatter.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/formats/I_Resultat.h"
#include "serialization/formats/ObjetSerialisable.h"

#include <memory>
#include <type_traits>

class EExceptionSerialisable;
class EResultat;

// The class-level operations of a serialisable exception class.
struct TMethodesClasseExceptionSerialisable {
    // The virtual constructor Create (message); null for an abstract class.
    EExceptionSerialisable* (*Creer)(const String& AMessage);
    // The class's DeclarerInstanciateurs.
    void (*DeclarerInstanciateurs)(TClass AClasse, IInterfaceExtensible* AMetaInfo);
};

// Those of the classes under EResultat, which add the constructor from a result.
struct TMethodesClasseEResultat : TMethodesClasseExceptionSerialisable {
    EResultat* (*CreerAvecResultat)(IResultat* AResultat);
};

namespace plateforme {
template <class C, class... A>
EExceptionSerialisable* CreerExceptionSerialisable(A... arguments) {
    if constexpr (std::is_abstract_v<C>)
        return nullptr;
    else
        return Creer<C>(arguments...);
}
} // namespace plateforme

class EExceptionSerialisable : public Exception,
                               public virtual IFSTout,
                               public virtual IAvecMetaInfoClasse {
    KT_EXCEPTION(EExceptionSerialisable, Exception)
public:
    // Not counted: the answers are always 1.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return 1; }
    int32_t _Release() override { return 1; }

    // The fields, parent's first: here the message.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    Ref<IMetaInfoClasse> GetMetaInfoClasse() override;

    // Extends the meta-information under IInstanciateur with an instantiator on the class.
    static void DeclarerInstanciateurs(TClass AClasse, IInterfaceExtensible* AMetaInfo);
    // The class's meta-information, after its DeclarerInstanciateurs when it has no
    // IInstanciateur yet.
    static Ref<IMetaInfoClasse> DeclarerMetaInfoClasse(TClass AClasse);
    // A new exception of the class through its virtual constructor; null when the class is
    // not of this family or has none.
    static EExceptionSerialisable* CreerInstance(TClass AClasse, const String& AMessage);
    // The class-level operations of a class of the family; null when it has none.
    static const TMethodesClasseExceptionSerialisable* MethodesClasse(TClass AClasse);

    // What KT_DEFINIR_EXCEPTION_SERIALISABLE puts in the descriptor of class C; a family
    // with more class-level operations hides it.
    template <class C>
    static constexpr TMethodesClasseExceptionSerialisable DecrireMethodesClasse() {
        return {&plateforme::CreerExceptionSerialisable<C, const String&>,
                &C::DeclarerInstanciateurs};
    }
};

class TInstanciateurExceptionSerialisable : public TCustomInstanciateur {
    KT_CLASSE(TInstanciateurExceptionSerialisable, TCustomInstanciateur)
public:
    explicit TInstanciateurExceptionSerialisable(TClass AClasse) : TCustomInstanciateur(AClasse) {}

    // The class's virtual constructor with an empty message.
    TObject* Instancier() override;
};

class EExceptionSerialisableAvecTitre : public EExceptionSerialisable {
    KT_EXCEPTION(EExceptionSerialisableAvecTitre, EExceptionSerialisable)
public:
    const String& GetTitre() const { return FTitre; }
    void SetTitre(const String& ATitre) { FTitre = ATitre; }

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    String FTitre;
};

// Stands for an exception that is not serialisable: its message and its class name.
class EExceptionRendueSerialisable : public EExceptionSerialisable {
    KT_EXCEPTION(EExceptionRendueSerialisable, EExceptionSerialisable)
public:
    EExceptionRendueSerialisable(const String& AMessage, const String& ANomClasseExceptionOrigine)
        : EExceptionSerialisable(AMessage), FNomClasseExceptionOrigine(ANomClasseExceptionOrigine) {
    }

    const String& GetNomClasseExceptionOrigine() const { return FNomClasseExceptionOrigine; }

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    String FNomClasseExceptionOrigine;
};

// An exception carrying a result; its message is the result's.
class EResultat : public EExceptionSerialisable, public virtual IExceptionAvecResultat {
    KT_EXCEPTION(EResultat, EExceptionSerialisable)
public:
    // The virtual constructor of the family; the message becomes the result's (empty for
    // no result).
    explicit EResultat(IResultat* AResultat);
    explicit EResultat(const Ref<IResultat>& AResultat) : EResultat(AResultat.Get()) {}

    Ref<IResultat> GetResultat() override { return FResultat; }

    // The message, then the result as a nested object ("NIL" when there is none).
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // Extends the meta-information under IInstanciateur with a TInstanciateurEResultat.
    static void DeclarerInstanciateurs(TClass AClasse, IInterfaceExtensible* AMetaInfo);
    // A new exception of the class through its constructor from a result; null when the
    // class is not of this family or has none.
    static EResultat* CreerInstanceAvecResultat(TClass AClasse, IResultat* AResultat);

    template <class C>
    static constexpr TMethodesClasseEResultat DecrireMethodesClasse() {
        TMethodesClasseEResultat methodes{};
        methodes.Creer = &plateforme::CreerExceptionSerialisable<C, const String&>;
        methodes.DeclarerInstanciateurs = &C::DeclarerInstanciateurs;
        if constexpr (!std::is_abstract_v<C>)
            methodes.CreerAvecResultat =
                +[](IResultat* AResultat) -> EResultat* { return Creer<C>(AResultat); };
        return methodes;
    }

protected:
    Ref<IResultat> FResultat;
};

class EResultatAnnulation : public EResultat {
    KT_EXCEPTION(EResultatAnnulation, EResultat)
};

class TInstanciateurEResultat : public TCustomInstanciateur {
    KT_CLASSE(TInstanciateurEResultat, TCustomInstanciateur)
public:
    explicit TInstanciateurEResultat(TClass AClasse) : TCustomInstanciateur(AClasse) {}

    // The class's constructor from a result, with no result.
    TObject* Instancier() override;
};

namespace plateforme {
template <class C>
inline constexpr auto MethodesExceptionSerialisable = C::template DecrireMethodesClasse<C>();
} // namespace plateforme

#define KT_DEFINIR_EXCEPTION_SERIALISABLE(Classe, Parent, ...)                                     \
    KT_DEFINIR_CLASSE_ETENDUE(Classe, Parent,                                                      \
                              static_cast<const TMethodesClasseExceptionSerialisable*>(            \
                                  &plateforme::MethodesExceptionSerialisable<Classe>)              \
                                  __VA_OPT__(, ) __VA_ARGS__)

extern const TChaineRessource RS_ExceptionAbsente;    // no exception where one was expected
extern const TChaineRessource RS_ObjetNonException_S; // an object that is not an exception

namespace ExceptionSerialisable {

// Writes the exception with EcrireInstance and TFSTout; one that is not serialisable is
// written as an EExceptionRendueSerialisable with its message and class name.
void EcrireException(IFormatter* AFormateur, const Exception& AException);

// Reads what EcrireException wrote and gives the exception, of its own class with its
// fields. The class read is checked before anything is created: only a registered
// exception class is accepted (EReadError otherwise); an unknown meta name fails with the
// formatter's RS_MetaInfoIncomplete_S.
std::unique_ptr<Exception> LireException(IFormatter* AFormateur);

// Reads an exception as LireException does and raises it as its own class.
[[noreturn]] void LeverExceptionLue(IFormatter* AFormateur);

// Drops an object that a reader created but does not keep (it is held by nobody else):
// frees it even when it was created without free-at-zero, or is an exception.
void AbandonnerObjetLu(Ref<IInterface>& AObjet);

// Start-up: declares the meta-information of the exception classes of the unit.
void Initialiser();

} // namespace ExceptionSerialisable
