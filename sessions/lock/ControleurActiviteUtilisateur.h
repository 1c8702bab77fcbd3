#pragma once
// Inactivity detection: a thread message hook on the main thread sees every keyboard and
// mouse message taken from its queue, whichever loop takes it (the main loop, a modal form's,
// a blocking wait's), and restarts a one-shot countdown; when the countdown runs out,
// SurInactivite says what happens. The delay, in seconds, lives in the application parameter
// file, section "ControleurActiviteUtilisateur".

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Messages.h"

#include <cstdint>

class IPersistanceParametresApplicatif;
class TTimer;
struct HHOOK__;

// "Le délai de verrouillage automatique doit être compris entre 0 et %1:d secondes (%0:d
// demandé)."
extern const TChaineRessource RS_DelaiInactiviteHorsLimites_DD;
// "Le délai de verrouillage automatique n'a pas pu être enregistré dans « %0:s » : %1:s"
extern const TChaineRessource RS_EchecEnregistrementDelaiInactivite_SS;
// "le fichier a été modifié par un autre programme."
extern const TChaineRessource RS_FichierParametresModifieAilleurs;

// A delay outside the bounds, or a delay that could not be saved.
class EDelaiInactivite : public Exception {
    KT_EXCEPTION(EDelaiInactivite, Exception)
};

class IControleurActiviteUtilisateur : public virtual IInterface {
    KT_INTERFACE(IControleurActiviteUtilisateur, "{86D044D6-FE7E-4514-A3D7-0A88B8DB5A63}")
public:
    // Stops the countdown and releases the subscriber.
    virtual void Arreter() = 0;
    // Starts the countdown unless it runs (stops it for a delay of 0); keeps AAbonne.
    virtual void Demarrer(IInterface* AAbonne) = 0;
    // Sets and saves the delay; restarts nothing. EDelaiInactivite outside 0 to
    // cDelaiInactiviteMaximum, or when the parameter file was not written: the delay is
    // then the one before.
    virtual void SetDelai(int32_t ASecondes) = 0;
    // Whether the countdown runs.
    virtual bool EstActif() = 0;
    virtual int32_t GetDelai() = 0;
    // The default delay, not saved.
    virtual void InitialiserDelaiParDefaut() = 0;
    // The local time at which the countdown runs out.
    virtual TDateTime GetEcheance() = 0;
};

// Seconds; 0 means no control.
constexpr int32_t cDelaiInactiviteParDefaut = 180;
constexpr int32_t cDelaiInactiviteMaximum = 86400;

class TControleurActiviteUtilisateur : public TObjetInterfacable,
                                       public virtual IControleurActiviteUtilisateur {
    KT_CLASSE(TControleurActiviteUtilisateur, TObjetInterfacable)
public:
    // Main thread. AParametres may be null (nothing loaded nor saved); ADelai 0 takes the
    // default, a delay outside the bounds raises EDelaiInactivite. The countdown waits for
    // Demarrer.
    TControleurActiviteUtilisateur(IPersistanceParametresApplicatif* AParametres, int32_t ADelai);
    ~TControleurActiviteUtilisateur() override;

    // The delay (given or default, then the stored one) is settled here, once the derived
    // classes can answer InitialiserDelaiParDefaut.
    void AfterConstruction() override;

    void Arreter() override;
    void Demarrer(IInterface* AAbonne) override;
    void SetDelai(int32_t ASecondes) override;
    bool EstActif() override;
    int32_t GetDelai() override;
    void InitialiserDelaiParDefaut() override;
    TDateTime GetEcheance() override { return FEcheance; }

    // The delay the section gives: false when the file has no such section, or its text is
    // not an integer within the bounds.
    static bool LireDelai(IPersistanceParametresApplicatif* AParametres, int32_t& ASecondes);

protected:
    virtual void SurInactivite() = 0;

    Ref<IPersistanceParametresApplicatif> FParametres;

private:
    LRESULT Crochet(int32_t ACode, WPARAM AWParam, LPARAM ALParam);
    void TraiterEntree(const TMsg& AMessage);
    void Relancer();
    void SurMinuterie();
    // Writes the section with that delay; false when the file was not written (the reason
    // in ARaison).
    bool Enregistrer(int32_t ASecondes, String& ARaison);
    void EcrireSection(int32_t ASecondes);

    int32_t FDelai = 0;
    TDateTime FEcheance;
    TTimer* FMinuterie = nullptr; // owned
    HHOOK__* FCrochet = nullptr;
    uint16_t FDernierX = 0;
    uint16_t FDernierY = 0;
    int32_t FDelaiDonne;
    Ref<IInterface> FAbonne;
};
