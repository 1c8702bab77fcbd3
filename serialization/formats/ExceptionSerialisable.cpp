#include "serialization/formats/ExceptionSerialisable.h"

#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_ExceptionAbsente,
                    u"Aucune exception n'a été reçue là où une était attendue");
KT_CHAINE_RESSOURCE(RS_ObjetNonException_S,
                    u"L'objet reçu, de classe %s, n'est pas une exception : il est refusé");

namespace {
// The formatter's own texts, for the reading of an exception that checks its class first.
KT_CHAINE_RESSOURCE(RS_PasDInstanciateur_S,
                    u"Pas d'instanciateur pour les méta-informations de nom %s");
KT_CHAINE_RESSOURCE(RS_ObjetNonInterfacable,
                    u"On ne sait desérialiser que des objets interfaçables");
} // namespace

KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionSerialisable, Exception, IInterface, IFSTout,
                                  IAvecMetaInfoClasse)
KT_DEFINIR_CLASSE(TInstanciateurExceptionSerialisable, TCustomInstanciateur)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionSerialisableAvecTitre, EExceptionSerialisable)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionRendueSerialisable, EExceptionSerialisable)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EResultat, EExceptionSerialisable, IExceptionAvecResultat)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EResultatAnnulation, EResultat)
KT_DEFINIR_CLASSE(TInstanciateurEResultat, TCustomInstanciateur)

// --- EExceptionSerialisable ---------------------------------------------------------------

HRESULT EExceptionSerialisable::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    if (entree == nullptr) {
        *AObj = nullptr;
        return E_NOINTERFACE;
    }
    *AObj = entree->Convertir(this);
    return S_OK;
}

void EExceptionSerialisable::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation) {
    AFormateur->EcrireString(Message);
}

void EExceptionSerialisable::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation) {
    Message = AFormateur->LireString();
}

Ref<IMetaInfoClasse> EExceptionSerialisable::GetMetaInfoClasse() {
    return DeclarerMetaInfoClasse(ClassType());
}

void EExceptionSerialisable::DeclarerInstanciateurs(TClass AClasse,
                                                    IInterfaceExtensible* AMetaInfo) {
    AMetaInfo->Etendre(IInstanciateur::IID, Creer<TInstanciateurExceptionSerialisable>(AClasse));
}

Ref<IMetaInfoClasse> EExceptionSerialisable::DeclarerMetaInfoClasse(TClass AClasse) {
    Ref<IMetaInfoClasse> info = TSingletonMetaInfo::GetMetaInfoClasse(AClasse);
    if (info && !Supports<IInstanciateur>(info.Get()))
        if (const auto* methodes = MethodesClasse(AClasse))
            methodes->DeclarerInstanciateurs(AClasse, info.Get());
    return info;
}

const TMethodesClasseExceptionSerialisable* EExceptionSerialisable::MethodesClasse(TClass AClasse) {
    // Only the family's descriptors carry these operations in their Extension.
    if (AClasse == nullptr || AClasse->Extension == nullptr ||
        !AClasse->HeriteDe(EExceptionSerialisable::ClassInfo()))
        return nullptr;
    return static_cast<const TMethodesClasseExceptionSerialisable*>(AClasse->Extension);
}

EExceptionSerialisable* EExceptionSerialisable::CreerInstance(TClass AClasse,
                                                              const String& AMessage) {
    const auto* methodes = MethodesClasse(AClasse);
    return methodes && methodes->Creer ? methodes->Creer(AMessage) : nullptr;
}

TObject* TInstanciateurExceptionSerialisable::Instancier() {
    return EExceptionSerialisable::CreerInstance(FClasse, String());
}

// --- descendants ----------------------------------------------------------------------------

void EExceptionSerialisableAvecTitre::Serialiser(IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FTitre);
}

void EExceptionSerialisableAvecTitre::Deserialiser(IFormatter* AFormateur,
                                                   TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    FTitre = AFormateur->LireString();
}

void EExceptionRendueSerialisable::Serialiser(IFormatter* AFormateur,
                                              TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FNomClasseExceptionOrigine);
}

void EExceptionRendueSerialisable::Deserialiser(IFormatter* AFormateur,
                                                TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    FNomClasseExceptionOrigine = AFormateur->LireString();
}

// --- EResultat ------------------------------------------------------------------------------

EResultat::EResultat(IResultat* AResultat)
    : EExceptionSerialisable(AResultat ? AResultat->GetMessage() : String()), FResultat(AResultat) {
}

void EResultat::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireObjet(FResultat.Get(), AFormat);
}

void EResultat::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    Ref<IInterface> objet = AFormateur->LireObjet(AFormat);
    if (Supports<IResultat>(objet.Get(), FResultat)) {
        Message = FResultat->GetMessage();
    } else {
        // Something else than a result: dropped, the message read stays.
        ExceptionSerialisable::AbandonnerObjetLu(objet);
    }
}

void EResultat::DeclarerInstanciateurs(TClass AClasse, IInterfaceExtensible* AMetaInfo) {
    AMetaInfo->Etendre(IInstanciateur::IID, Creer<TInstanciateurEResultat>(AClasse));
}

EResultat* EResultat::CreerInstanceAvecResultat(TClass AClasse, IResultat* AResultat) {
    if (AClasse == nullptr || !AClasse->HeriteDe(EResultat::ClassInfo())) return nullptr;
    const auto* methodes = static_cast<const TMethodesClasseEResultat*>(MethodesClasse(AClasse));
    return methodes && methodes->CreerAvecResultat ? methodes->CreerAvecResultat(AResultat)
                                                   : nullptr;
}

TObject* TInstanciateurEResultat::Instancier() {
    return EResultat::CreerInstanceAvecResultat(FClasse, nullptr);
}

// --- sending and rebuilding ---------------------------------------------------------------

void ExceptionSerialisable::EcrireException(IFormatter* AFormateur, const Exception& AException) {
    // Writing reads the exception only.
    auto* exception = const_cast<Exception*>(&AException);
    if (exception->InheritsFrom(EExceptionSerialisable::ClassInfo())) {
        AFormateur->EcrireInstance(exception, TFSTout::Classe());
    } else {
        EExceptionRendueSerialisable remplacante(AException.Message, AException.ClassName());
        AFormateur->EcrireInstance(&remplacante, TFSTout::Classe());
    }
}

namespace {

// Reads the meta name and creates the exception of that class, the class being checked
// before anything is created, inside the registry's critical section as the formatter does.
Exception* CreerExceptionLue(IFormatter* AFormateur) {
    TSingletonMetaInfo::EntrerSectionCritique();
    try {
        const TClass classe = AFormateur->LireClasse();
        if (classe == nullptr) throw EReadError(RS_ExceptionAbsente);
        if (!classe->HeriteDe(Exception::ClassInfo()))
            throw EReadError(Format(RS_ObjetNonException_S, {classe->ClassName()}));
        Ref<IInstanciateur> instanciateur =
            Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoClasse(classe));
        if (!instanciateur)
            throw Exception(
                Format(RS_PasDInstanciateur_S, {plateforme::MajusculesAscii(classe->Nom)}));
        TObject* objet = instanciateur->Instancier();
        if (objet == nullptr)
            throw Exception(
                Format(RS_PasDInstanciateur_S, {plateforme::MajusculesAscii(classe->Nom)}));
        Exception* exception = nullptr;
        if (!EssayerConvertirObjet(objet, exception)) {
            const String nom = objet->ClassName();
            objet->Free();
            throw EReadError(Format(RS_ObjetNonException_S, {nom}));
        }
        TSingletonMetaInfo::SortirSectionCritique();
        return exception;
    } catch (...) {
        TSingletonMetaInfo::SortirSectionCritique();
        throw;
    }
}

} // namespace

std::unique_ptr<Exception> ExceptionSerialisable::LireException(IFormatter* AFormateur) {
    AFormateur->DebutLectureElement(u"Objet");
    std::unique_ptr<Exception> exception(CreerExceptionLue(AFormateur));
    const TEntreeInterface* entree =
        exception->ClassType()->ChercherEntreeInterface(IInterface::IID);
    if (entree == nullptr) throw Exception(RS_ObjetNonInterfacable);
    TFSTout::Classe()->Deserialiser(static_cast<IInterface*>(entree->Convertir(exception.get())),
                                    AFormateur);
    AFormateur->FinLectureElement();
    return exception;
}

void ExceptionSerialisable::LeverExceptionLue(IFormatter* AFormateur) {
    const std::unique_ptr<Exception> exception = LireException(AFormateur);
    exception->Lever();
    __builtin_unreachable();
}

void ExceptionSerialisable::AbandonnerObjetLu(Ref<IInterface>& AObjet) {
    if (!AObjet) return;
    // Every implementer of IInterface here is a TObject.
    TObject* objet = dynamic_cast<TObject*>(AObjet.Get());
    TObjetInterfacable* interfacable = nullptr;
    if (EssayerConvertirObjet(objet, interfacable)) {
        // Made without free-at-zero by an instantiator: the last release now frees it.
        interfacable->Liberer();
        AObjet = nullptr;
    } else if (objet != nullptr && objet->InheritsFrom(EExceptionSerialisable::ClassInfo())) {
        // Not counted: freed as an exception.
        AObjet.Detacher();
        objet->Free();
    } else {
        AObjet = nullptr;
    }
}

void ExceptionSerialisable::Initialiser() {
    EExceptionSerialisable::DeclarerMetaInfoClasse(EExceptionSerialisable::ClassInfo());
    EExceptionSerialisable::DeclarerMetaInfoClasse(EExceptionSerialisableAvecTitre::ClassInfo());
    EExceptionSerialisable::DeclarerMetaInfoClasse(EExceptionRendueSerialisable::ClassInfo());
    EExceptionSerialisable::DeclarerMetaInfoClasse(EResultat::ClassInfo());
    EExceptionSerialisable::DeclarerMetaInfoClasse(EResultatAnnulation::ClassInfo());
}
