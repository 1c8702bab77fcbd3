#pragma once
// The manager of an HTTP server's listening settings: it keeps what the server last told of
// them (read at the full refresh passes and on every change of the server's state) and
// forwards the administrator's changes. Registered in, and owned by, the server's entity,
// where the screens find it.

#include "administration/servers/I_GestionServeurAdministre.h"
#include "application/ServiceKorvaActualisation.h"
#include "foundation/declarations/ServiceASAdminEcouteHttp.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

class TGestionServeurAdministre;

// "Le serveur n'est pas connecté : la demande n'a pas été transmise."
extern const TChaineRessource RS_DemandeNonTransmiseServeurNonConnecte;

class TGestionASAdminEcouteHttp : public TObjetInterfacable,
                                  public virtual IAbonneGestionServeurAdministre,
                                  public virtual IActualisable {
    KT_CLASSE(TGestionASAdminEcouteHttp, TObjetInterfacable)
public:
    explicit TGestionASAdminEcouteHttp(TGestionServeurAdministre* AServeur);
    ~TGestionASAdminEcouteHttp() override;

    // The settings and the start error, when the server offers the service; else the last
    // ones stay. A failure of the call is not caught.
    void Actualiser() override;

    // --- IAbonneGestionServeurAdministre: a change of state reads the settings again.
    void SurSignalement(IGestionServeurAdministre*) override {}
    void SurChangementEtat(IGestionServeurAdministre* AServeur) override;
    void SurModificationLibelles(IGestionServeurAdministre*) override {}

    // Without the service (not connected) these raise EProxyNonRecense_GraveNePasIgnorer; a
    // failure of the call itself is shown, not raised. The kept settings stay as they are:
    // the caller asks for a refresh.
    void SetSecurise(bool AValeur);
    void SetPortEcoute(uint16_t AValeur);
    void SetAdresseEcoute(const String& AValeur);
    void SetRacine(const String& AValeur);
    // Likewise, then reads the settings again.
    void SetAutoriserLogADistance(bool AValeur);
    // Without the service the user is told that nothing was sent; a failure of the call is
    // shown.
    void SetUrlPubliqueSaisie(const String& AValeur);

    String GetUrlPubliqueServeur() const { return FParametres.GetUrlPublique(); }
    String GetNomServeurPublic() const;

    // Zero-filled until the first read.
    const TypeParametresEcouteHttp& Parametres() const { return FParametres; }
    const String& ErreurDemarrageEcoute() const { return FErreurDemarrageEcoute; }

private:
    TGestionServeurAdministre* FServeur;
    // Kept so that the manager, freed with the entity's dictionary after the entity's own
    // part, can still leave the subscribers.
    Ref<IInvocateurMultiple<IAbonneGestionServeurAdministre>> FAbonnes;
    TypeParametresEcouteHttp FParametres;
    String FErreurDemarrageEcoute;
};

// The URL prefix the HTTP server needs reserved: "https://" or "http://", the address ("+"
// when empty or "0.0.0.0"), ":", the port, "/", then the root without one leading "/" and
// with a trailing "/" when the root is not empty.
String ConstruirePrefixeUrl(bool ASecurise, const String& AAdresse, uint16_t APort,
                            const String& ARacine);

// The server's name in the public URL when there is one (empty when that URL does not
// parse), else the machine's name.
String NomServeurPublic(const TypeParametresEcouteHttp& AParametres);
