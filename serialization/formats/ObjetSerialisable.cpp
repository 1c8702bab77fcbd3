#include "serialization/formats/ObjetSerialisable.h"

KT_DEFINIR_CLASSE(TCustomFormatSerialisation, TObjetInterfacable)
KT_DEFINIR_CLASSE(TFSTout, TCustomFormatSerialisation)
KT_DEFINIR_CLASSE(TFSPourTrace, TFSTout)
KT_DEFINIR_CLASSE(TFSSerialisationGeneriqueV1, TFSTout)
KT_DEFINIR_CLASSE(TFSSerialisationGeneriqueV1SousParametre, TFSSerialisationGeneriqueV1)
KT_DEFINIR_OBJET_SERIALISABLE(TObjetSerialisable, TObjetInterfacable, IFSTout, IAvecMetaInfoClasse)
KT_DEFINIR_CLASSE(TInstanciateurObjetSerialisable, TCustomInstanciateur,
                  IInstanciateurObjetSerialisable)

// --- format classes ----------------------------------------------------------------------

namespace {
// A format class's one instance; the formats hold no state.
template <class F>
TypeClasseFormatSerialisation InstanceFormat() {
    struct TInstance : F {};
    static TInstance instance;
    return &instance;
}
} // namespace

TypeClasseFormatSerialisation TFSTout::Classe() {
    return InstanceFormat<TFSTout>();
}
TypeClasseFormatSerialisation TFSPourTrace::Classe() {
    return InstanceFormat<TFSPourTrace>();
}
TypeClasseFormatSerialisation TFSSerialisationGeneriqueV1::Classe() {
    return InstanceFormat<TFSSerialisationGeneriqueV1>();
}
TypeClasseFormatSerialisation TFSSerialisationGeneriqueV1SousParametre::Classe() {
    return InstanceFormat<TFSSerialisationGeneriqueV1SousParametre>();
}

void TCustomFormatSerialisation::EcrireObjetParInterface(TObject* AObjet, IFormatter* AFormateur) {
    const TEntreeInterface* entree =
        AObjet ? AObjet->ClassType()->ChercherEntreeInterface(IInterface::IID) : nullptr;
    if (entree != nullptr)
        Serialiser(static_cast<IInterface*>(entree->Convertir(AObjet)), AFormateur);
}

void TCustomFormatSerialisation::LireObjetParInterface(TObject* AObjet, IFormatter* AFormateur) {
    const TEntreeInterface* entree =
        AObjet ? AObjet->ClassType()->ChercherEntreeInterface(IInterface::IID) : nullptr;
    if (entree != nullptr)
        Deserialiser(static_cast<IInterface*>(entree->Convertir(AObjet)), AFormateur);
}

void TFSTout::SerialiserPour(IInterface* AInstance, IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) {
    if (Ref<IFSTout> tout = Interroger<IFSTout>(AInstance)) tout->Serialiser(AFormateur, AFormat);
}

void TFSTout::DeserialiserPour(IInterface* AInstance, IFormatter* AFormateur,
                               TypeClasseFormatSerialisation AFormat) {
    if (Ref<IFSTout> tout = Interroger<IFSTout>(AInstance)) tout->Deserialiser(AFormateur, AFormat);
}

void TFSPourTrace::SerialiserPour(IInterface* AInstance, IFormatter* AFormateur,
                                  TypeClasseFormatSerialisation AFormat) {
    if (Ref<IFSPourTrace> trace = Interroger<IFSPourTrace>(AInstance))
        trace->SerialiserPourTrace(AFormateur, AFormat);
    else
        TFSTout::SerialiserPour(AInstance, AFormateur, AFormat);
}

void TFSSerialisationGeneriqueV1::SerialiserPour(IInterface* AInstance, IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation AFormat) {
    if (Ref<IFSSerialisationGeneriqueV1> v1 = Interroger<IFSSerialisationGeneriqueV1>(AInstance))
        v1->SerialiserGeneriqueV1(AFormateur, AFormat);
    else
        TFSTout::SerialiserPour(AInstance, AFormateur, AFormat);
}

void TFSSerialisationGeneriqueV1::DeserialiserPour(IInterface* AInstance, IFormatter* AFormateur,
                                                   TypeClasseFormatSerialisation AFormat) {
    if (Ref<IFSSerialisationGeneriqueV1> v1 = Interroger<IFSSerialisationGeneriqueV1>(AInstance))
        v1->DeserialiserGeneriqueV1(AFormateur, AFormat);
    else
        TFSTout::DeserialiserPour(AInstance, AFormateur, AFormat);
}

void TFSSerialisationGeneriqueV1SousParametre::SerialiserPour(
    IInterface* AInstance, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    if (auto sp = Interroger<IFSSerialisationGeneriqueV1SousParametre>(AInstance))
        sp->SerialiserSousParametre(AFormateur, AFormat);
    else
        TFSSerialisationGeneriqueV1::SerialiserPour(AInstance, AFormateur, AFormat);
}

void TFSSerialisationGeneriqueV1SousParametre::DeserialiserPour(
    IInterface* AInstance, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    if (auto sp = Interroger<IFSSerialisationGeneriqueV1SousParametre>(AInstance))
        sp->DeserialiserSousParametre(AFormateur, AFormat);
    else
        TFSSerialisationGeneriqueV1::DeserialiserPour(AInstance, AFormateur, AFormat);
}

// --- TObjetSerialisable -----------------------------------------------------------------

void TObjetSerialisable::Serialiser(IFormatter*, TypeClasseFormatSerialisation) {}
void TObjetSerialisable::Deserialiser(IFormatter*, TypeClasseFormatSerialisation) {}

Ref<IMetaInfoClasse> TObjetSerialisable::GetMetaInfoClasse() {
    return DeclarerMetaInfoClasse(ClassType());
}

Ref<IMetaInfoClasse> TObjetSerialisable::DeclarerMetaInfoClasse(TClass AClasse) {
    Ref<IMetaInfoClasse> info = TSingletonMetaInfo::GetMetaInfoClasse(AClasse);
    if (info && !Supports<IInstanciateur>(info.Get())) DeclarerInstanciateurs(AClasse, info.Get());
    return info;
}

void TObjetSerialisable::DeclarerInstanciateurs(TClass AClasse, IInterfaceExtensible* AMetaInfo) {
    AMetaInfo->Etendre(IInstanciateur::IID, Creer<TInstanciateurObjetSerialisable>(AClasse));
    AMetaInfo->Etendre(IInstanciateurObjetSerialisable::IID,
                       Creer<TInstanciateurObjetSerialisable>(AClasse));
}

TObjetSerialisable* TObjetSerialisable::CreerInstance(TClass AClasse, bool ALibererAZero) {
    if (AClasse == nullptr || AClasse->Extension == nullptr ||
        !AClasse->HeriteDe(TObjetSerialisable::ClassInfo()))
        return nullptr;
    const auto* methodes = static_cast<const TMethodesClasseObjetSerialisable*>(AClasse->Extension);
    return methodes->Creer ? methodes->Creer(ALibererAZero) : nullptr;
}

TObject* TInstanciateurObjetSerialisable::Instancier() {
    return TObjetSerialisable::CreerInstance(FClasse, false);
}

TObjetSerialisable*
TInstanciateurObjetSerialisable::InstancierObjetSerialisable(bool ALibererAZero) {
    return TObjetSerialisable::CreerInstance(FClasse, ALibererAZero);
}

void ObjetSerialisable::Initialiser() {
    TSingletonMetaInfo::GetMetaInfo(IFSTout::IID, u"IFSTout");
    TSingletonMetaInfo::GetMetaInfo(IFSPourTrace::IID, u"IFSPourTrace");
    TSingletonMetaInfo::GetMetaInfo(IFSSerialisationGeneriqueV1::IID,
                                    u"IFSSerialisationGeneriqueV1");
    TSingletonMetaInfo::GetMetaInfo(IFSSerialisationGeneriqueV1SousParametre::IID,
                                    u"IFSSerialisationGeneriqueV1SousParametre");
    TSingletonMetaInfo::GetMetaInfo(IInstanciateurObjetSerialisable::IID,
                                    u"IInstanciateurObjetSerialisable");
}
