/*
 * Carries send, close and stop requests to the thread that runs the sequencer.
 * TProxySequenceurCommunication wraps each request in an action and queues it through FAvecPile,
 * so a request returns before the sequencer has seen it. The queue is then drained in one of two
 * ways: ExecuterActionsSequenceur applies each action to the sequencer, while
 * AnnulerActionsSequenceur gives up on those left and lets each one report its loss to a
 * subscriber.
 */
#include "communication/PileActionsSequenceurCommunication.h"

#include "communication/PilesActionsCommunication.h"
#include "communication/SequenceurCommunication.h"
#include "communication/TrameCommunication.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Objets.h"

#include <utility>

KT_DEFINIR_CLASSE(TActionSequenceurCommunication, TObjetEmpilable)
KT_DEFINIR_CLASSE(TActionDemanderEnvoiDonnees, TActionSequenceurCommunication)
KT_DEFINIR_CLASSE(TActionDemanderFermetureCanal, TActionSequenceurCommunication)
KT_DEFINIR_CLASSE(TActionDemanderArret, TActionSequenceurCommunication)
KT_DEFINIR_CLASSE(TProxySequenceurCommunication, TObject)

namespace {

// Shared by the run and the cancellation, where its exception acts differently: it stops a run at
// once, whereas a cancellation goes on through the other actions and raises the first error at the
// end.
TActionSequenceurCommunication* ActionSequenceur(TObjetEmpilable* AAction) {
    TActionSequenceurCommunication* action;
    if (!EssayerConvertirObjet(AAction, action))
        throw EInvalidOperation(
            Format(u"Action inattendue dans la pile d'actions du séquenceur de communication (%s).",
                   {AAction->ClassName()}));
    return action;
}

} // namespace

// By default a cancelled request vanishes silently. Of the actions here only the send overrides
// this, as an exchange may be waiting for it.
void TActionSequenceurCommunication::Annuler(IAbonneCommunication*) {}

TActionDemanderEnvoiDonnees::TActionDemanderEnvoiDonnees(THandleCanal ACanal, TTamponEnvoi ADonnees,
                                                         int32_t AIdEchange, bool AEncadre)
    : FCanal(ACanal), FDonnees(std::move(ADonnees)), FIdEchange(AIdEchange), FEncadre(AEncadre) {}

// The bytes are moved out to the sequencer, so an action can be executed only once.
void TActionDemanderEnvoiDonnees::Executer(TSequenceurCommunication* ASequenceur) {
    if (FEncadre)
        ASequenceur->EnvoyerTrame(FCanal, std::move(FDonnees), FIdEchange);
    else
        ASequenceur->DemanderEnvoiDonnees(FCanal, std::move(FDonnees), FIdEchange);
}

void TActionDemanderEnvoiDonnees::Annuler(IAbonneCommunication* AAbonne) {
    // An exchange number of 0 means that nobody is told: a cancelled send numbered 7 raises an
    // error event on its channel, one numbered 0 does not. A null subscriber is accepted and drops
    // the report.
    if (FIdEchange != 0 && AAbonne != nullptr)
        AAbonne->TraiterErreur(FCanal, u"La communication a dû être interrompue.", gecPonctuelle);
}

TActionDemanderFermetureCanal::TActionDemanderFermetureCanal(
    THandleCanal ACanal, const String& ARaison, TypeGraviteErreurCommunication AGravite)
    : FCanal(ACanal), FRaison(ARaison), FGravite(AGravite) {}

void TActionDemanderFermetureCanal::Executer(TSequenceurCommunication* ASequenceur) {
    ASequenceur->DemanderFermetureCanal(FCanal, FRaison, FGravite);
}

TActionDemanderArret::TActionDemanderArret(bool AForcerFermeture)
    : FForcerFermeture(AForcerFermeture) {}

void TActionDemanderArret::Executer(TSequenceurCommunication* ASequenceur) {
    ASequenceur->DemanderArret(FForcerFermeture);
}

TProxySequenceurCommunication::TProxySequenceurCommunication(
    Ref<IAvecPileActionsSequenceurCommunication> AAvecPile)
    : FAvecPile(std::move(AAvecPile)) {}

void TProxySequenceurCommunication::DemanderEnvoiDonnees(THandleCanal ACanal,
                                                         const TBytes& ADonnees,
                                                         int32_t AIdEchange) {
    // The caller keeps its ADonnees, hence the copy. The buffer is built with the frame header's
    // size as well as the byte count, because the false passed below leaves the framing to the
    // sequencer.
    TTamponEnvoi tampon(KTailleEnTeteTrame, ADonnees.size());
    tampon.Ajouter(ADonnees.data(), ADonnees.size());
    FAvecPile->Empiler(
        Creer<TActionDemanderEnvoiDonnees>(ACanal, std::move(tampon), AIdEchange, false));
}

// The buffer is moved at each step from here to the sequencer. The true passed below selects
// EnvoyerTrame there, so the bytes must be framed already.
void TProxySequenceurCommunication::EnvoyerTrame(THandleCanal ACanal, TTamponEnvoi ADonnees,
                                                 int32_t AIdEchange) {
    FAvecPile->Empiler(
        Creer<TActionDemanderEnvoiDonnees>(ACanal, std::move(ADonnees), AIdEchange, true));
}

void TProxySequenceurCommunication::DemanderFermetureCanal(
    THandleCanal ACanal, const String& ARaison, TypeGraviteErreurCommunication AGravite) {
    FAvecPile->Empiler(Creer<TActionDemanderFermetureCanal>(ACanal, ARaison, AGravite));
}

// A stop request is queued in the same way as a send, with no priority given to it here.
void TProxySequenceurCommunication::DemanderArret(bool AForcerFermeture) {
    FAvecPile->Empiler(Creer<TActionDemanderArret>(AForcerFermeture));
}

void ExecuterActionsSequenceur(TPilesActionsCommunication& APiles,
                               TSequenceurCommunication* ASequenceur) {
    // When an action raises, those behind it stay queued, for a later run or for
    // AnnulerActionsSequenceur.
    APiles.ExecuterActions([ASequenceur](TObjetEmpilable* AAction) {
        ActionSequenceur(AAction)->Executer(ASequenceur);
    });
}

void AnnulerActionsSequenceur(TPilesActionsCommunication& APiles, IAbonneCommunication* AAbonne) {
    APiles.AnnulerActions(
        [AAbonne](TObjetEmpilable* AAction) { ActionSequenceur(AAction)->Annuler(AAbonne); });
}
