#pragma once
// The administration console of the product's HTTP server: its images and identity colours,
// its server entities, the duration tools and the UDP search settings. With the switch
// "-offscreen" (the word "--offscreen") the main window is painted once into a PNG beside the
// executable and the application ends; with "--rester-ouvert" as well, it stays open once
// painted (the PNG tells that its window is up) until it is closed or another process asks it
// to stop. With "--premier-ecran" as well, the window is painted once the active server's
// area shows its current display (after the automatic log-on, when the installation has its
// key), or at the deadline or when the log-on cannot go through, which ends with a failure
// code.

#include "administration/console/ApplicationDarudEreradu.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

class TFormePrincipaleDarudEreradu;

// "Ajouter un serveur VELLARY.net ..."
extern const TChaineRessource RS_AjouterUnServeurHttp;

// The exit code of a console that could not start: its message in a box, or on the error
// output offscreen or without a display.
inline constexpr int32_t kCodeSortieEchecDemarrage = 1;
// The UDP port of the network search for servers.
inline constexpr uint16_t kPortRechercheUDP = 55000;

namespace ApplicationDarudEreraduHttpVellary {
// The product's identity colours, "Jeu couleur identité VLY".
TJeuxCouleurs JeuCouleursIdentite();
} // namespace ApplicationDarudEreraduHttpVellary

class TApplicationDarudEreraduHttpVellary : public TApplicationDarudEreradu {
    KT_CLASSE(TApplicationDarudEreraduHttpVellary, TApplicationDarudEreradu)
public:
    using TApplicationDarudEreradu::TApplicationDarudEreradu;

    // The PNG the switch "-offscreen" paints: the executable's path with ".png".
    static String FichierImageHorsEcran();
    // How long "--premier-ecran" waits for the active server's display.
    static constexpr int64_t KDelaiPremierEcranMs = 30000;
    // Whether the window shows a server's display: a server is the active entity, reachable,
    // logged on and unlocked, and its area shows the display its tabs chose.
    static bool PremierEcranAffiche(TFormePrincipaleDarudEreradu* AFenetre);

protected:
    // Inherited, then the duration tools, the user-space kinds, the UDP search settings and
    // the identity colours for every skin.
    void Initialiser() override;
    void Finaliser() override;
    // Inherited; offscreen, the window is painted once it is up. A failure (but a silent
    // abort) sets the process's exit code of a failed run.
    void AvantBouclePrincipale() override;
    void Personnaliser(
        ISessionsClientsHttp* ASessions, IAttente* AAttente, bool AListeADistanceActive,
        TypePersonnalisationAffichage& APersonnalisationAffichage,
        TypePersonnalisationInstanciationServeursAdministres& APersonnalisationServeurs) override;
    // The remote-server list's entity does not exist yet: none, whatever the list.
    TypePersonnalisationInstanciateurServeurs
    PersonnaliserInstanciateurServeurs(ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                       bool AListeADistanceActive) override;
    // A failed start or run ends the process with a non-zero code, its message shown as the
    // base shows it, or written to the error output offscreen.
    void EchecInitialisation(TClass AClasse, const String& AMessage) override;
    void EchecExecution(TClass AClasse, const String& AMessage) override;
    // Offscreen nobody can answer a box: every message and question from then on goes to the
    // error output with the answer it gets.
    void PileMessagesRecensee() override;

private:
    static bool HorsEcran();
    static bool ResterOuvert();
    static bool PremierEcran();
    void PeindreHorsEcran();
    // Turns the console until its active server shows a display; false at the deadline.
    bool AttendrePremierEcran();
};
