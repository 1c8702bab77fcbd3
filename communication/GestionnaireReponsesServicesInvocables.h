#pragma once
// The response manager of an interlocutor: whoever expects something back from the peer
// registers a subscriber and gets the exchange id that the request carries; responses,
// exceptions and ends of that id are then delivered to it. Used on the interlocutor's
// thread only; no lock.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

using TBytes = std::vector<uint8_t>;

class IContexteSerialisation;

// The method number of a call's final response (any other is a method called back).
constexpr int32_t INDICE_METHODE_REPONSE_FINALE = -1;

class IAbonneReponseServiceInvocable : public virtual IInterface {
    KT_INTERFACE(IAbonneReponseServiceInvocable, "{0F66AA33-B5A6-48C8-8564-EF2C9076DC5E}")
public:
    // AFlags: those of the message that carried the data.
    virtual void SurReponse(int32_t AIndiceMethode, IContexteSerialisation* AContexte,
                            const TBytes& ADonnees, uint32_t AFlags) = 0;
    // The final response, whose bytes the subscriber may take (the array left empty): as
    // SurReponse unless the subscriber keeps the bytes. They start at ADebut in ADonnees (a
    // header of the floors below lies in front of them).
    virtual void SurReponseAPrendre(IContexteSerialisation* AContexte, TBytes& ADonnees,
                                    uint32_t AFlags, size_t ADebut = 0) {
        RetirerEnTete(ADonnees, ADebut);
        SurReponse(INDICE_METHODE_REPONSE_FINALE, AContexte, ADonnees, AFlags);
    }
    // The bytes before ADebut taken off ADonnees.
    static void RetirerEnTete(TBytes& ADonnees, size_t ADebut) {
        if (ADebut != 0)
            ADonnees.erase(ADonnees.begin(),
                           ADonnees.begin() +
                               static_cast<std::ptrdiff_t>(std::min(ADebut, ADonnees.size())));
    }
    // The subscriber owns the exception.
    virtual void SurException(std::unique_ptr<Exception> AException) = 0;
    virtual void SurFin(bool AErreur, const String& AMessage) = 0;
};

class IGestionnaireReponsesServicesInvocables : public virtual IInterface {
    KT_INTERFACE(IGestionnaireReponsesServicesInvocables, "{CBBD55CE-59C9-4428-91BA-9E91A48FB110}")
public:
    // The new exchange id (1 to 2147483647, then 1 again). An id still pending after a full
    // turn raises and registers nothing.
    virtual int32_t EnregistrerAbonne(IAbonneReponseServiceInvocable* AAbonne) = 0;
    // The recent ids are forgotten; their exchanges stay pending.
    virtual void OublierEchangesRecents() = 0;
    // Ends the exchanges registered since the last OublierEchangesRecents, in order, with
    // the error flag and the message.
    virtual void InterrompreEchangesRecents(const String& AMessage) = 0;
    // Method -1: the final response (data, then end). Any other: one callback call, the
    // exchange stays pending. An id that is not pending is ignored.
    virtual void TransmettreReponse(int32_t AIdEchange, int32_t AIndiceMethode,
                                    IContexteSerialisation* AContexte, const TBytes& ADonnees,
                                    uint32_t AFlags) = 0;
    // The final response, its bytes handed over (the array may be left empty); they start at
    // ADebut in ADonnees.
    virtual void TransmettreReponseAPrendre(int32_t AIdEchange, IContexteSerialisation* AContexte,
                                            TBytes& ADonnees, uint32_t AFlags, size_t ADebut = 0) {
        IAbonneReponseServiceInvocable::RetirerEnTete(ADonnees, ADebut);
        TransmettreReponse(AIdEchange, INDICE_METHODE_REPONSE_FINALE, AContexte, ADonnees, AFlags);
    }
    // The exception then the end; freed when the id is not pending.
    virtual void TransmettreException(int32_t AIdEchange,
                                      std::unique_ptr<Exception> AException) = 0;
    // One exchange, or every one for id 0.
    virtual void TerminerEchange(int32_t AIdEchange, bool AErreur, const String& AMessage) = 0;
    virtual bool EstVide() = 0;
};

class TGestionnaireReponsesServicesInvocables
    : public TObjetInterfacable,
      public virtual IGestionnaireReponsesServicesInvocables {
    KT_CLASSE(TGestionnaireReponsesServicesInvocables, TObjetInterfacable)
public:
    TGestionnaireReponsesServicesInvocables();
    // The subscribers still registered are released without SurFin.
    ~TGestionnaireReponsesServicesInvocables() override;

    int32_t EnregistrerAbonne(IAbonneReponseServiceInvocable* AAbonne) override;
    void OublierEchangesRecents() override;
    void InterrompreEchangesRecents(const String& AMessage) override;
    void TransmettreReponse(int32_t AIdEchange, int32_t AIndiceMethode,
                            IContexteSerialisation* AContexte, const TBytes& ADonnees,
                            uint32_t AFlags) override;
    void TransmettreReponseAPrendre(int32_t AIdEchange, IContexteSerialisation* AContexte,
                                    TBytes& ADonnees, uint32_t AFlags, size_t ADebut = 0) override;
    void TransmettreException(int32_t AIdEchange, std::unique_ptr<Exception> AException) override;
    void TerminerEchange(int32_t AIdEchange, bool AErreur, const String& AMessage) override;
    bool EstVide() override { return FAbonnes.empty(); }

    int32_t DernierIdEchange() const { return FDernierId; }
    // For tests of the turn of ids: the next id given is AId + 1 (or 1 after 2147483647).
    void SetDernierIdEchange(int32_t AId) { FDernierId = AId; }

private:
    // Removes the entry and gives the subscriber; null when the id is not pending.
    Ref<IAbonneReponseServiceInvocable> Retirer(int32_t AIdEchange);

    using TAbonnes = std::unordered_map<int32_t, Ref<IAbonneReponseServiceInvocable>>;
    TAbonnes FAbonnes;
    // The node of the last exchange ended, empty, for the next one: no allocation per call.
    TAbonnes::node_type FNoeudLibre;
    int32_t FDernierId = 0;
    std::vector<int32_t> FIdsRecents;
};
