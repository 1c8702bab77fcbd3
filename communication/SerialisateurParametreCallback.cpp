#include "communication/SerialisateurParametreCallback.h"

#include "communication/I_Interlocuteur.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/SerialisationAuto.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/services/CallbackAvecAttente.h"
#include "foundation/services/FabriqueProgression.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "serialization/formats/I_ContexteSerialisation.h"

KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreCallback, TSerialisateurParametreInterface,
                              IAvecInfoServiceInvocable)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurFabriqueProgression, TSerialisateurParametreCallback)
KT_DEFINIR_CLASSE(TConvertisseurFabriqueProgression, TObjetInterfacable,
                  IConvertisseurInterfaceAsync)
KT_DEFINIR_CLASSE(TAbonneReponseCallback, TObjetInterfacable, IAbonneReponseServiceInvocable)

namespace {

// A callback only travels over an interlocutor: the one the formatter's context names.
Ref<IInterlocuteur> InterlocuteurDuContexte(IFormatter* AFormateur) {
    Ref<IInterface> entree;
    if (const Ref<IContexteSerialisation> contexte = AFormateur->GetContexte())
        contexte->TryGetInterface(u"Interlocuteur", entree);
    Ref<IInterlocuteur> interlocuteur = Interroger<IInterlocuteur>(entree.Get());
    if (!interlocuteur) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
    return interlocuteur;
}

// The object's IInterface when it has the interface AGuid, counted, else null: the image
// of an interface value.
IInterface* ImageInterface(IInterface* AValeur, const TGUID& AGuid) {
    if (AValeur == nullptr) return nullptr;
    void* p = nullptr;
    const bool avecInterface = AGuid == TGUID{} || Supports(AValeur, AGuid, &p);
    Ref<IInterface> identite = Interroger<IInterface>(AValeur);
    if (!identite) identite = Ref<IInterface>(AValeur);
    // The reference that the interface pointer carries goes back through the object's
    // identity (a hub's interface answers for its proxy).
    if (p != nullptr) identite->_Release();
    return avecInterface ? identite.Detacher() : nullptr;
}

} // namespace

// --- the callback kind --------------------------------------------------------------------

TSerialisateurParametreCallback::TSerialisateurParametreCallback(bool ALibererAZero)
    : TSerialisateurParametreInterface(ALibererAZero) {}

TSerialisateurParametreCallback::TSerialisateurParametreCallback(
    const TGUID& AGuid, IInfoServiceInvocable* AInfoService)
    : TSerialisateurParametreInterface(AGuid), FInfoService(AInfoService) {
    FConvertisseur = CreerConvertisseur();
}

Ref<IFabriqueInvocateursInterlocuteurs>
TSerialisateurParametreCallback::GetFabriqueInvocateurs() const {
    return Interroger<IFabriqueInvocateursInterlocuteurs>(FFabriqueInvocateurs.Get());
}

Ref<IConvertisseurInterfaceAsync> TSerialisateurParametreCallback::CreerConvertisseur() {
    return nullptr;
}

void TSerialisateurParametreCallback::Serialiser(TConteneurParametre* AConteneur,
                                                 IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation,
                                                 bool AEntreeSortie) {
    if (AEntreeSortie) return;
    IInterface* valeur = *static_cast<IInterface**>(AConteneur->GetAdresseValeur());
    if (valeur == nullptr) {
        AFormateur->EcrireInteger(0);
        return;
    }
    const Ref<IInterlocuteur> interlocuteur = InterlocuteurDuContexte(AFormateur);
    if (!FInfoService) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
    Ref<TProxyGeneriqueServiceInvocable> proxy(Creer<TProxyGeneriqueServiceInvocable>(
        FInfoService.Get(), kTypeClientCallback, true, nullptr));
    Ref<IInterface> cible(valeur);
    if (FConvertisseur) cible = FConvertisseur->VersAsynchrone(valeur);
    proxy->SetCible(cible.Get());
    Ref<IAbonneReponseServiceInvocable> abonne(
        Creer<TAbonneReponseCallback>(static_cast<IProxyServiceInvocable*>(proxy.Get())));
    const Ref<IGestionnaireReponsesServicesInvocables> gestionnaire =
        interlocuteur->GetGestionnaireReponses();
    if (!gestionnaire) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
    AFormateur->EcrireInteger(gestionnaire->EnregistrerAbonne(abonne.Get()));
}

void TSerialisateurParametreCallback::Deserialiser(TConteneurParametre* AConteneur,
                                                   IFormatter* AFormateur,
                                                   TypeClasseFormatSerialisation,
                                                   bool AEntreeSortie) {
    if (AEntreeSortie) return;
    void* adresse = AConteneur->GetAdresseValeur();
    const int32_t id = AFormateur->LireInteger();
    IInterface* nouvelle = nullptr;
    if (id != 0) {
        const Ref<IInterlocuteur> interlocuteur = InterlocuteurDuContexte(AFormateur);
        if (!FInfoService) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
        Ref<TProxyGeneriqueServiceInvocable> proxy(Creer<TProxyGeneriqueServiceInvocable>(
            FInfoService.Get(), kTypeClientCallback, true, nullptr));
        // A kind built on this side (the offering side's own description) was read from no
        // interlocutor: it uses the one of the call.
        Ref<IFabriqueInvocateursInterlocuteurs> fabrique = GetFabriqueInvocateurs();
        if (!fabrique) fabrique = interlocuteur->GetFabriqueInvocateurs();
        if (!fabrique) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
        const uint32_t options = static_cast<uint32_t>(FInfoService->GetAutorisationsSpeciales()) |
                                 kAutorisationCallback;
        const Ref<IInvocateurService> invocateur = fabrique->CreerInvocateur(
            interlocuteur.Get(), interlocuteur->GetIdAppelant(), id, options);
        proxy->SetInvocateur(invocateur.Get());
        Ref<IInterface> valeur(static_cast<IProxyServiceInvocable*>(proxy.Get()));
        if (FConvertisseur)
            nouvelle = ImageInterface(FConvertisseur->DepuisAsynchrone(valeur.Get()).Get(), FGuid);
        // The proxy answers for its description's interface only; asking it would count a
        // reference on its hub that only the hub's interface can give back.
        else if (FInfoService->GetGuidService() == FGuid)
            nouvelle = valeur.Detacher();
    }
    LibererValeur(adresse, false);
    *static_cast<IInterface**>(adresse) = nouvelle;
}

void TSerialisateurParametreCallback::Serialiser(IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    if (!FInfoService) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
    AFormat->Serialiser(static_cast<IInterface*>(FInfoService.Get()), AFormateur);
}

void TSerialisateurParametreCallback::Deserialiser(IFormatter* AFormateur,
                                                   TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    // Checked with the description that holds it, whose service a mismatch refuses.
    Ref<IInfoServiceInvocable> recue(Creer<TInfoServiceInvocable>(0));
    AFormat->Deserialiser(static_cast<IInterface*>(recue.Get()), AFormateur);
    const Ref<IInterlocuteur> interlocuteur = InterlocuteurDuContexte(AFormateur);
    FInfoService = recue;
    FFabriqueInvocateurs = interlocuteur->GetFabriqueInvocateurs();
    FConvertisseur = CreerConvertisseur();
}

void TSerialisateurParametreCallback::SerialiserPourTrace(IFormatter* AFormateur,
                                                          TypeClasseFormatSerialisation AFormat) {
    inherited::SerialiserPourTrace(AFormateur, AFormat);
    AFormateur->DebutEcritureElement(u"InfoService");
    if (Ref<IFSPourTrace> trace = Interroger<IFSPourTrace>(FInfoService))
        trace->SerialiserPourTrace(AFormateur, AFormat);
    AFormateur->FinEcritureElement();
}

// --- the progress-factory kind ------------------------------------------------------------

TSerialisateurFabriqueProgression::TSerialisateurFabriqueProgression(bool ALibererAZero)
    : TSerialisateurParametreCallback(ALibererAZero) {}

Ref<TSerialisateurFabriqueProgression>
TSerialisateurFabriqueProgression::CreerPourOffre(int32_t AAutorisationsSpeciales) {
    Ref<TSerialisateurFabriqueProgression> s(Creer<TSerialisateurFabriqueProgression>());
    s->FGuid = IFabriqueProgression::IID;
    s->FInfoService =
        SerialisationAuto::DecrireInterface<IFabriqueProgressionAsync>(AAutorisationsSpeciales);
    s->FConvertisseur = s->CreerConvertisseur();
    return s;
}

Ref<IConvertisseurInterfaceAsync> TSerialisateurFabriqueProgression::CreerConvertisseur() {
    return Ref<IConvertisseurInterfaceAsync>(Creer<TConvertisseurFabriqueProgression>());
}

TGUID TConvertisseurFabriqueProgression::GetGuidInterface() {
    return IFabriqueProgression::IID;
}

Ref<IInterface> TConvertisseurFabriqueProgression::VersAsynchrone(IInterface* AInterface) {
    const Ref<IFabriqueProgression> fabrique = Interroger<IFabriqueProgression>(AInterface);
    if (!fabrique) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
    return Ref<IInterface>(fabrique->GetFabriqueAsync().Get());
}

Ref<IInterface> TConvertisseurFabriqueProgression::DepuisAsynchrone(IInterface* AInterface) {
    const Ref<IFabriqueProgressionAsync> asynchrone =
        Interroger<IFabriqueProgressionAsync>(AInterface);
    if (!asynchrone) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
    return Ref<IInterface>(FabriqueProgression::CreerFabriqueProgression(asynchrone.Get()).Get());
}

// --- the caller's subscriber --------------------------------------------------------------

TAbonneReponseCallback::TAbonneReponseCallback(IProxyServiceInvocable* AProxy)
    : TObjetInterfacable(true), FProxy(AProxy) {}

TAbonneReponseCallback::~TAbonneReponseCallback() = default;

bool TAbonneReponseCallback::ProxyTenu() const {
    return static_cast<bool>(FProxy);
}

void TAbonneReponseCallback::SurReponse(int32_t AIndiceMethode, IContexteSerialisation* AContexte,
                                        const TBytes& ADonnees, uint32_t AFlags) {
    if (!FProxy) return;
    const Ref<IProxyServiceInvocable> proxy = FProxy;
    proxy->InvoquerMethode(AIndiceMethode, AContexte, ADonnees, AFlags, nullptr);
}

void TAbonneReponseCallback::SurException(std::unique_ptr<Exception>) {}

void TAbonneReponseCallback::SurFin(bool AErreur, const String& AMessage) {
    if (!FProxy) return;
    const Ref<IProxyServiceInvocable> proxy = std::move(FProxy);
    FProxy = nullptr;
    if (const Ref<ICallbackServiceAsynchrone> fin =
            Interroger<ICallbackServiceAsynchrone>(proxy->GetCible().Get()))
        fin->SignalerFinSansReponse(AErreur ? 1 : 0, AMessage);
}

// --- the offering side --------------------------------------------------------------------

int32_t SerialisateurParametreCallback::InstallerSerialisateur(
    IInfoServiceInvocable* AInfoService, TSerialisateurParametreCallback* ASerialisateur) {
    if (AInfoService == nullptr || ASerialisateur == nullptr)
        throw EArgumentException(plateforme::RS_ArgumentNonValide);
    const TGUID guid = ASerialisateur->GetGuid();
    int32_t nombre = 0;
    for (int32_t m = 0; m < AInfoService->NombreMethodes(); ++m) {
        TInfoMethodeServiceInvocable* methode = AInfoService->GetMethode(m);
        for (int32_t i = 0; i < methode->NombreParametres(); ++i) {
            TInfoParametreServiceInvocable* p = methode->Parametre(i);
            Ref<ISerialisateurParametreInterface> actuel;
            if (!Supports(p->GetSerialisateur().Get(), actuel) || actuel->GetGuid() != guid)
                continue;
            p->SetSerialisateur(static_cast<ISerialisateurParametre*>(ASerialisateur));
            ++nombre;
        }
    }
    return nombre;
}

void SerialisateurParametreCallback::Initialiser() {
    for (TClass classe : {TSerialisateurParametreCallback::ClassInfo(),
                          TSerialisateurFabriqueProgression::ClassInfo()})
        TObjetSerialisable::DeclarerMetaInfoClasse(classe);
}
